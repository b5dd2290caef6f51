// Measures the room status board and a cleaned room's checklist on a data directory grown to
// years of history, and on one grown twice as far, so that it shows the costs do not grow with
// the history:
// - each of the board's four lists, read through its procedure and bound to its grid, exactly as
//   a tab selection does it;
// - the save of a 20-line checklist: every line and the re-marking in one transaction that is on
//   the disk when it returns.
// Then prints the query plan of every statement those calls run.

#include "GrownDataDir.h"
#include "Timing.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "platform/forms/ShellHooks.h"
#include "rooms/RoomStateActions.h"
#include "rooms/frmRoomStatus.h"
#include "server/Server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextStream>

#include <vector>

namespace {

constexpr int ChecklistLines = 20;
const char* const User = "BENCH01";

QString roomName(int n) {
    return QStringLiteral("R%1").arg(n, 4, 10, QLatin1Char('0'));
}

// What the grown directory lacks for the board and the checklist: a catalogue of twenty active
// items, a roster of 200 cleaners, and some of the open periods on hold rather than defective.
void growForTheBoard(db::Connection& c) {
    bench::growChecklists(c);
    db::Transaction transaction(c);
    for (int item = 8; item < 8 + ChecklistLines - 6; ++item)
        c.execute(QStringLiteral(
                      "INSERT INTO CORVALE..tbTamb_BuildCheckList (ItemID, Description, Section, "
                      "Status) VALUES (?, ?, ?, 'A')"),
                  {item, QStringLiteral("Item %1").arg(item),
                   item % 2 ? QStringLiteral("1") : QStringLiteral("2")});
    for (int number = 1; number <= 200; ++number)
        c.execute(
            QStringLiteral(
                "INSERT INTO CORVALE..tbcorvalers (RecCount, LastName, FirstName, MiddleName, "
                "Status) VALUES (?, ?, 'Staff', '', 1)"),
            {number, QStringLiteral("Cleaner%1").arg(number)});
    c.execute(QStringLiteral("UPDATE CORVALE..tbTambDefectiveRoom SET Kind = 'H' "
                             "WHERE DateActivated IS NULL AND DefectID % 2 = 0"));
    transaction.commit();
}

QString line(const QString& what, const bench::Figures& f) {
    return QStringLiteral("  %1 (ms): mean %2  median %3  p95 %4  max %5\n")
        .arg(what, -38)
        .arg(f.mean, 0, 'f', 2)
        .arg(f.median, 0, 'f', 2)
        .arg(f.p95, 0, 'f', 2)
        .arg(f.max, 0, 'f', 2);
}

// The plan of every statement the call runs, one line per step.
void printPlans(QTextStream& out, db::Connection& c, const QString& procedure,
                const QVariantList& args) {
    c.trace().setEnabled(true);
    c.trace().clear();
    c.call(procedure, args);
    const QList<db::TraceEntry> entries = c.trace().entries();
    c.trace().setEnabled(false);
    out << "  " << procedure << "\n";
    for (const db::TraceEntry& entry : entries) {
        const QString sql = entry.name.trimmed();
        const bool planned = sql.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive) ||
                             sql.startsWith(QLatin1String("WITH"), Qt::CaseInsensitive) ||
                             sql.startsWith(QLatin1String("UPDATE"), Qt::CaseInsensitive);
        if (entry.kind != db::TraceEntry::Kind::Statement || !planned)
            continue;
        QVariantList params;
        for (const QString& a : entry.args)
            params << a;
        const db::Recordset plan =
            c.open(QStringLiteral("EXPLAIN QUERY PLAN ") + entry.name, params);
        for (int r = 0; r < plan.recordCount(); ++r)
            out << "      " << plan.value(r, plan.columnCount() - 1).toString() << "\n";
    }
}

void measure(QTextStream& out, const QString& label, const bench::Growth& growth, int runs,
             bool plans) {
    QTemporaryDir dir;
    {
        auto feed = db::Connection::openDirectory(dir.path(), db::Connection::OpenPolicy::CreateNew,
                                                  db::Connection::Mode::Feed);
        bench::growDataDirectory(*feed, growth);
        growForTheBoard(*feed);
    }
    auto client = db::Connection::openDirectory(dir.path());
    client->trace().setEnabled(false);
    forms::setSession(
        {[&]() -> db::Connection& { return *client; }, [] { return QString::fromLatin1(User); }});

    // The rooms waiting now are cleaned, so each has a current cleaning with twenty lines.
    for (int n = 1; n <= growth.roomsWaiting; ++n)
        rooms::actions::roomCleaned(
            *client, {roomName(n), QStringLiteral("1"), QString(), QString(), roomName(n)});

    out << label << ": " << growth.rooms << " rooms, " << growth.pastCleanings
        << " past cleanings (with " << 6 * growth.pastCleanings << " checklist lines), "
        << growth.logRows << " log rows, " << growth.pastPeriods << " past periods\n";

    auto& board = forms::instance<rooms::frmRoomStatus>();
    board.Open(false);
    const char* const tabs[] = {"Rooms Cleaned", "Rooms For Cleaning", "Defective Rooms",
                                "On Hold Rooms"};
    for (int tab = 0; tab < 4; ++tab) {
        board.SSTab1->setCurrentIndex(tab);
        std::vector<qint64> wall;
        QElapsedTimer timer;
        for (int i = 0; i < runs; ++i) {
            timer.start();
            board.LoadList();
            wall.push_back(timer.nsecsElapsed());
        }
        out << line(QStringLiteral("%1 list, read and bound").arg(QLatin1String(tabs[tab])),
                    bench::figuresOf(wall, 1e6));
    }
    board.Unload();

    std::vector<qint64> wall, cpu;
    QElapsedTimer timer;
    for (int i = 0; i < runs; ++i) {
        const QString room = roomName(1 + i % growth.roomsWaiting);
        const qint64 cpu0 = bench::threadCpuNs();
        timer.start();
        rooms::actions::checklistRemarked(
            *client, room, QString::fromLatin1(User), true, [&](db::Connection& c) {
                for (int item = 1; item <= ChecklistLines + 1; ++item) {
                    if (item == 7)
                        continue; // the in-active item has no line
                    c.call(QStringLiteral("CORVALE..spTamb_SaveRoomChkList"),
                           {QStringLiteral("2"), room, QString::number(item),
                            QStringLiteral("Item"), i % 2 ? QStringLiteral("X") : QString(),
                            i % 2 ? QString() : QStringLiteral("X"), QString::fromLatin1(User),
                            QStringLiteral("Remark %1").arg(i)});
                }
            });
        wall.push_back(timer.nsecsElapsed());
        cpu.push_back(bench::threadCpuNs() - cpu0);
    }
    out << line(QStringLiteral("20-line checklist save, durable, wall"),
                bench::figuresOf(wall, 1e6))
        << line(QStringLiteral("20-line checklist save, cpu"), bench::figuresOf(cpu, 1e6));

    if (plans) {
        out << "query plans:\n";
        printPlans(out, *client, QStringLiteral("CORVALE..sp_Tamb_RoomsCleaned"), {"1", "", ""});
        printPlans(out, *client, QStringLiteral("CORVALE..sp_Tamb_RoomsCleaned"),
                   {"2", "01/01/2026", "01/31/2026"});
        printPlans(out, *client, QStringLiteral("CORVALE..sp_Tamb_RoomsClosed"), {"2"});
        printPlans(out, *client, QStringLiteral("CORVALE..sp_Tamb_DefectiveRooms"), {"1", "", ""});
        printPlans(out, *client, QStringLiteral("CORVALE..sp_Tamb_DefectiveRooms"),
                   {"2", "01/01/2026", "01/31/2026"});
        printPlans(out, *client, QStringLiteral("CORVALE..sp_Tamb_OnHoldRoom"), {"1", "", ""});
        printPlans(out, *client, QStringLiteral("CORVALE..sp_Tamb_GetCleaned"), {roomName(1)});
        printPlans(out, *client, QStringLiteral("CORVALE..spTamb_SaveRoomChkList"),
                   {"2", roomName(1), "1", "Item", "X", "", User, "r"});
    }
    forms::setSession({});
    forms::resetInstances();
    out.flush();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    server::registerAll();
    QTextStream out(stdout);
    const int runs = argc > 1 ? std::max(5, QString::fromLocal8Bit(argv[1]).toInt()) : 100;

    measure(out, QStringLiteral("grown"), bench::Growth{}, runs, true);
    measure(out, QStringLiteral("grown twice"), bench::grownTwice(), runs, false);
    return 0;
}
