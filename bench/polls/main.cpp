// Measures what one second of the main window's polling costs the database: the pending-request
// count, then the rooms poll (activation count, rooms waiting for cleaning and, while rooms
// wait, the signed-in user's switch row), through the very functions the window calls. Prints
// the figures for a fresh directory and for directories grown to years of history, to show the
// cost and that it grows neither with the history nor with the rooms waiting. "full list" is the
// waiting list the cleaning screen reads, for comparison: the poll no longer reads it.

#include "GrownDataDir.h"
#include "Timing.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "server/Server.h"
#include "shell/PollLogic.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

QString line(const char* what, const bench::Figures& f) {
    return QStringLiteral("  %1 median %2 us, p95 %3 us, p99 %4 us\n")
        .arg(QString::fromLatin1(what), -10)
        .arg(f.median, 0, 'f', 1)
        .arg(f.p95, 0, 'f', 1)
        .arg(f.p99, 0, 'f', 1);
}

void tick(db::Connection& c) {
    shell::polls::readPendingCount(c);
    shell::polls::readRooms(c, QStringLiteral("BENCH01"));
}

void measure(QTextStream& out, const QString& label, const bench::Growth& growth, int ticks) {
    QTemporaryDir dir;
    QElapsedTimer build;
    build.start();
    {
        auto feed = db::Connection::openDirectory(dir.path(), db::Connection::OpenPolicy::CreateNew,
                                                  db::Connection::Mode::Feed);
        bench::growDataDirectory(*feed, growth);
    }
    const qint64 buildMs = build.elapsed();

    auto c = db::Connection::openDirectory(dir.path());
    c->trace().setEnabled(
        false); // the window's connection keeps a trace; its cost is not the database's
    for (int i = 0; i < 200; ++i)
        tick(*c);

    std::vector<qint64> wall, cpu;
    wall.reserve(size_t(ticks));
    cpu.reserve(size_t(ticks));
    QElapsedTimer t;
    for (int i = 0; i < ticks; ++i) {
        const qint64 c0 = bench::threadCpuNs();
        t.start();
        tick(*c);
        wall.push_back(t.nsecsElapsed());
        cpu.push_back(bench::threadCpuNs() - c0);
    }
    out << label << ": " << growth.rooms << " rooms, " << growth.pastCleanings
        << " past cleanings, " << growth.logRows << " log rows, " << growth.pastPeriods
        << " past periods, " << growth.pastRequests
        << " past requests; open now: " << growth.roomsWaiting << " rooms waiting, "
        << growth.requestsPending << " requests pending, " << growth.periodsOpen
        << " periods (built in " << buildMs << " ms)\n";
    // What a tick used to read to learn whether rooms wait: the whole waiting list, formatted.
    std::vector<qint64> list;
    list.reserve(size_t(ticks / 10 + 1));
    for (int i = 0; i < ticks / 10 + 1; ++i) {
        t.start();
        c->call(QStringLiteral("CORVALE..sp_Tamb_RoomForCleaning"),
                {QStringLiteral("1"), QString()});
        list.push_back(t.nsecsElapsed());
    }
    out << line("tick wall", bench::figuresOf(wall, 1000))
        << line("tick cpu", bench::figuresOf(cpu, 1000))
        << line("full list", bench::figuresOf(list, 1000));
    out.flush();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    server::registerAll();
    QTextStream out(stdout);
    const int ticks = argc > 1 ? std::max(10, QString::fromLocal8Bit(argv[1]).toInt()) : 5000;

    bench::Growth fresh;
    fresh.pastCleanings = fresh.logRows = fresh.pastPeriods = fresh.pastRequests = 0;
    measure(out, QStringLiteral("fresh"), fresh, ticks);
    measure(out, QStringLiteral("grown"), bench::Growth{}, ticks);
    const bench::Growth twice = bench::grownTwice();
    measure(out, QStringLiteral("grown twice"), twice, ticks);
    // A day when every room waits at once: the tick must not read what waits.
    bench::Growth allWaiting;
    allWaiting.roomsWaiting = allWaiting.rooms;
    measure(out, QStringLiteral("all rooms waiting"), allWaiting, ticks);
    return 0;
}
