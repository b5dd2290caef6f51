// Measures what recording one cleaning costs, as the cleaning record's Save sends it after the
// posting confirmation: the cleaning, the room-update audit, the remarks and the section's
// record, in one transaction that is on the disk when it returns. Runs on a data directory
// grown to years of history, and on one grown twice as far, so it shows that the cost does not
// grow with the history.

#include "GrownDataDir.h"
#include "Timing.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "rooms/RoomStateActions.h"
#include "server/Server.h"
#include "server/feeds/Feeds.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

void measure(QTextStream& out, const QString& label, const bench::Growth& growth, int cleanings) {
    QTemporaryDir dir;
    {
        auto feed = db::Connection::openDirectory(dir.path(), db::Connection::OpenPolicy::CreateNew,
                                                  db::Connection::Mode::Feed);
        bench::growDataDirectory(*feed, growth);
        bench::growChecklists(*feed);
    }
    // The program's own connection for the Save; a feed connection puts the rooms back on the
    // waiting list between two measurements, as discharges do.
    auto client = db::Connection::openDirectory(dir.path());
    auto feed = db::Connection::openDirectory(dir.path(), db::Connection::OpenPolicy::ExistingOnly,
                                              db::Connection::Mode::Feed);
    client->trace().setEnabled(false);
    feed->trace().setEnabled(false);

    std::vector<qint64> wall, cpu;
    wall.reserve(size_t(cleanings));
    cpu.reserve(size_t(cleanings));
    QElapsedTimer timer;
    for (int i = 0; i < cleanings; ++i) {
        const int n = 1 + i % growth.roomsWaiting;
        const QString room = QStringLiteral("R%1").arg(n, 4, 10, QLatin1Char('0'));
        const QString admission =
            QStringLiteral("A%1").arg(growth.pastCleanings + n, 6, 10, QLatin1Char('0'));
        const qint64 cpu0 = bench::threadCpuNs();
        timer.start();
        const rooms::actions::Outcome outcome = rooms::actions::roomCleaned(
            *client, {room, QStringLiteral("1"), QStringLiteral("6:00AM-2:00PM"),
                      QStringLiteral("Linen changed, floor mopped"), room});
        wall.push_back(timer.nsecsElapsed());
        cpu.push_back(bench::threadCpuNs() - cpu0);
        // A refused Save writes nothing and would make the figures look better than they are.
        if (outcome != rooms::actions::Outcome::Saved) {
            out << "room " << room << " was not waiting: the figures would not be a cleaning's\n";
            out.flush();
            std::exit(1);
        }
        // The room waits again (outside the measurement), as after the next discharge.
        feed->call(QString::fromLatin1(server::feeds::names::AddRoomForCleaning),
                   {admission, room, room, QStringLiteral("Discharged"),
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                    QStringLiteral("Home")});
    }
    auto line = [](const char* what, const bench::Figures& f) {
        return QStringLiteral("  %1 (ms): mean %2  median %3  p95 %4  p99 %5  max %6\n")
            .arg(QLatin1String(what))
            .arg(f.mean, 0, 'f', 2)
            .arg(f.median, 0, 'f', 2)
            .arg(f.p95, 0, 'f', 2)
            .arg(f.p99, 0, 'f', 2)
            .arg(f.max, 0, 'f', 2);
    };
    out << label << ": " << growth.rooms << " rooms, " << growth.pastCleanings
        << " past cleanings (with " << 6 * growth.pastCleanings << " checklist lines), "
        << growth.logRows << " log rows; " << cleanings << " cleanings recorded\n";
    out << line("cleaning Save, durable, wall", bench::figuresOf(wall, 1e6))
        << line("cleaning Save, cpu", bench::figuresOf(cpu, 1e6));
    out.flush();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    server::registerAll();
    QTextStream out(stdout);
    const int cleanings = argc > 1 ? std::max(10, QString::fromLocal8Bit(argv[1]).toInt()) : 500;

    measure(out, QStringLiteral("grown"), bench::Growth{}, cleanings);
    const bench::Growth twice = bench::grownTwice();
    measure(out, QStringLiteral("grown twice"), twice, cleanings);
    return 0;
}
