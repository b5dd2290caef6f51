// Measures what the room lists cost as history grows: the close-room window's listing of every
// room and of one station, its closed rooms, the master-status screen's room list, and the
// activation list. Each runs on a data directory grown to years of history and on one grown
// twice as far; the query plan of every statement a list runs is printed once, so a full scan of
// a table that grows shows at a glance.

#include "GrownDataDir.h"
#include "Timing.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "server/Server.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextStream>

#include <vector>

namespace {

struct List {
    const char* what;
    const char* procedure;
    QVariantList args;
};

const List lists[] = {
    {"close-room listing, all rooms", "CORVALE..sp_Tamb_SearchRoom", {"5", ""}},
    {"close-room listing, one station", "CORVALE..sp_Tamb_SearchRoom", {"5", "ST03"}},
    {"closed rooms", "CORVALE..sp_Tamb_RoomsClosed", {"1"}},
    {"master-status room list, one station",
     "PATIENT_DATA..sp_Adm_LoadRooms",
     {"ST03", "", "", "Y"}},
    {"activation list", "CORVALE..spTamb_ShowActivatedRooms", {}},
};

// The plan of every statement the call runs, one line per step.
void printPlans(QTextStream& out, db::Connection& c, const List& list) {
    c.trace().clear();
    c.trace().setEnabled(true);
    c.call(QString::fromLatin1(list.procedure), list.args);
    c.trace().setEnabled(false);
    for (const db::TraceEntry& entry : c.trace().entries()) {
        if (entry.kind != db::TraceEntry::Kind::Statement)
            continue;
        QVariantList params;
        for (const QString& arg : entry.args)
            params << arg;
        const db::Recordset plan =
            c.open(QStringLiteral("EXPLAIN QUERY PLAN ") + entry.name, params);
        out << "  plan of " << list.what << ":\n";
        for (int r = 0; r < plan.recordCount(); ++r)
            out << "    " << plan.text(QStringLiteral("detail"), r) << "\n";
    }
}

void measure(QTextStream& out, const QString& label, const bench::Growth& growth, int runs,
             bool plans) {
    QTemporaryDir dir;
    {
        auto feed = db::Connection::openDirectory(dir.path(), db::Connection::OpenPolicy::CreateNew,
                                                  db::Connection::Mode::Feed);
        bench::growDataDirectory(*feed, growth);
    }
    auto c = db::Connection::openDirectory(dir.path());
    c->trace().setEnabled(false);
    out << label << ": " << growth.rooms << " rooms, " << growth.pastCleanings
        << " past cleanings, " << growth.pastPeriods << " past periods\n";
    for (const List& list : lists) {
        if (plans)
            printPlans(out, *c, list);
        std::vector<qint64> wall;
        QElapsedTimer timer;
        int rows = 0;
        for (int i = 0; i < runs; ++i) {
            timer.start();
            rows = c->call(QString::fromLatin1(list.procedure), list.args).recordCount();
            wall.push_back(timer.nsecsElapsed());
        }
        const bench::Figures f = bench::figuresOf(wall, 1e6);
        out << QStringLiteral("  %1 (%2 rows): median %3 ms, p95 %4 ms\n")
                   .arg(QLatin1String(list.what))
                   .arg(rows)
                   .arg(f.median, 0, 'f', 2)
                   .arg(f.p95, 0, 'f', 2);
    }
    out.flush();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    server::registerAll();
    QTextStream out(stdout);
    const int runs = argc > 1 ? std::max(5, QString::fromLocal8Bit(argv[1]).toInt()) : 50;
    measure(out, QStringLiteral("grown"), bench::Growth{}, runs, true);
    const bench::Growth twice = bench::grownTwice();
    measure(out, QStringLiteral("grown twice"), twice, runs, false);
    return 0;
}
