// Measures how long each read-only list takes to open and bind, as its screen does it (the
// window's controls, the procedure call, the grid), on a data directory grown to years of
// history: room availability and its other lists, the rooms ready for occupancy, the recent
// admissions, the user-updates search and a room's history over a year. Before the timings it
// prints the query plan of every statement the lists run, marking a full scan of a table.

#include "GrownDataDir.h"
#include "Timing.h"

#include "patients/Session.h"
#include "patients/frmRecentAdmission.h"
#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ShellHooks.h"
#include "rooms/frmRoomAvailability.h"
#include "rooms/frmRoomLog.h"
#include "rooms/frmRoomsForOccupancy.h"
#include "server/Server.h"
#include "shell/frmUserUpdate.h"

#include <QApplication>
#include <QDate>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTextStream>
#include <QToolButton>

#include <functional>
#include <sqlite3.h>
#include <vector>

namespace {

// What is admitted now: patients in most rooms, a few of them within the last day.
void admitCurrentPatients(db::Connection& c, int patients, int recent) {
    db::Transaction transaction(c);
    c.execute(QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                  "INSERT INTO PATIENT_DATA..tbPatient (HospNum, LastName, FirstName) "
                  "SELECT printf('HC%05d', i), printf('Current%d', i), 'Now' FROM n"),
              {patients});
    // The first value bounds the counter, the second splits the rows by age. With 1500 and 60, row
    // 60 was admitted 20 * 60 = 1200 minutes ago, 20 hours and so within the day, while later rows
    // lie 30 to 529 hours back. Above 72 the 20-minute steps would pass 24 hours. Rooms run from
    // R0101 to R1600, which the grown 2000 rooms cover.
    c.execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO PATIENT_DATA..tbAdmission (IDNum, HospNum, AdmDate, RoomID) "
            "SELECT printf('AC%05d', i), printf('HC%05d', i), "
            "CASE WHEN i <= ? THEN datetime('now', 'localtime', printf('-%d minutes', 20 * i)) "
            "ELSE datetime('now', 'localtime', printf('-%d hours', 30 + i % 500)) END, "
            "printf('R%04d', 100 + i) FROM n"),
        {patients, recent});
    transaction.commit();
}

// The statements the database runs while `work` runs, with their values filled in.
QStringList statementsOf(db::Connection& c, const std::function<void()>& work) {
    QStringList statements;
    // SQLite keeps one trace callback per connection, so this replaces any earlier one. The
    // callback receives the address of the list as its context and sees the SQL that `work` runs
    // on this connection without changes to the code that issues it.
    sqlite3_trace_v2(
        c.handle(), SQLITE_TRACE_STMT,
        [](unsigned, void* context, void* statement, void*) {
            // The expanded text has the bound values written in, so it can be explained later
            // without binding anything. SQLite returns a string the caller must free, or null when
            // it cannot build one; sqlite3_free accepts null.
            char* sql = sqlite3_expanded_sql(static_cast<sqlite3_stmt*>(statement));
            if (sql) {
                const QString text = QString::fromUtf8(sql).simplified();
                // simplified() has already dropped leading blanks and line breaks, so a query laid
                // out over several lines still begins with SELECT. Writes, and queries that open
                // with WITH, are not collected.
                if (text.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive))
                    static_cast<QStringList*>(context)->append(text);
            }
            sqlite3_free(sql);
            return 0;
        },
        &statements);
    work();
    // Tracing must end before the return: the callback holds the address of a local list, and a
    // later statement would write into a dead object.
    sqlite3_trace_v2(c.handle(), 0, nullptr, nullptr);
    statements.removeDuplicates();
    return statements;
}

// The plan lines of each statement; a full scan of a table is marked "<<".
void printPlans(QTextStream& out, db::Connection& c, const QString& what,
                const std::function<void()>& work) {
    out << "plan of " << what << ":\n";
    for (const QString& statement : statementsOf(c, work)) {
        out << "  " << statement.left(90) << " ...\n";
        const db::Recordset plan = c.open(QStringLiteral("EXPLAIN QUERY PLAN ") + statement);
        for (int r = 0; r < plan.recordCount(); ++r) {
            // Column 3 is the readable text of a plan row; before it come the row's id, its
            // parent's id and an unused number.
            const QString detail = plan.value(r, 3).toString();
            // "SCAN t" reads the whole table and is marked. "SCAN t USING INDEX ..." walks an
            // index, "SCAN CONSTANT ROW" reads no table and "SEARCH ..." starts differently, so
            // these stay unmarked.
            const bool fullScan = detail.startsWith(QLatin1String("SCAN ")) &&
                                  !detail.contains(QLatin1String("USING")) &&
                                  !detail.contains(QLatin1String("CONSTANT"));
            out << "    " << detail << (fullScan ? "   <<" : "") << "\n";
        }
    }
    out.flush();
}

// Keeps a wall and a CPU figure for each timed run. CPU time counts this thread alone, so a wall
// time well above it points to waiting or to work on other threads.
void time(QTextStream& out, const char* what, int runs, const std::function<void()>& work) {
    work(); // warm the cache as a workstation's second opening would
    std::vector<qint64> wall, cpu;
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        const qint64 c0 = bench::threadCpuNs();
        t.start();
        work();
        wall.push_back(t.nsecsElapsed());
        cpu.push_back(bench::threadCpuNs() - c0);
    }
    // Dividing by 1e6 gives milliseconds. Percentiles are picked from the sorted runs by an index
    // rounded down: with 30 runs the median is index 14 and p95 index 27, the third slowest; with
    // 5 runs p95 is index 3, the second slowest.
    const bench::Figures w = bench::figuresOf(wall, 1e6);
    const bench::Figures p = bench::figuresOf(cpu, 1e6);
    out << QStringLiteral("  %1 wall median %2 ms, p95 %3 ms; cpu median %4 ms, p95 %5 ms\n")
               .arg(QString::fromLatin1(what), -44)
               .arg(w.median, 0, 'f', 2)
               .arg(w.p95, 0, 'f', 2)
               .arg(p.median, 0, 'f', 2)
               .arg(p.p95, 0, 'f', 2);
    out.flush();
}

// Loads the screen, runs the optional step on it and unloads it, so a timing covers the closing
// too. The step is tested first because calling an empty std::function throws.
template <class Screen> void openAndClose(const std::function<void(Screen&)>& then = {}) {
    Screen& screen = forms::loaded<Screen>();
    if (then)
        then(screen);
    screen.Unload();
}

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform plugin when QApplication is built, so the default has to be in the
    // environment before that. A value set by the caller wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    server::registerAll();
    QTextStream out(stdout);
    // Text that is not a number converts to 0 and so ends up at the minimum of 5 runs.
    const int runs = argc > 1 ? std::max(5, QString::fromLocal8Bit(argv[1]).toInt()) : 30;

    // Declared before the connection and therefore destroyed after it, so the directory is deleted
    // last.
    QTemporaryDir dir;
    const bench::Growth growth;
    {
        auto feed = db::Connection::openDirectory(dir.path(), db::Connection::OpenPolicy::CreateNew,
                                                  db::Connection::Mode::Feed);
        bench::growDataDirectory(*feed, growth);
        admitCurrentPatients(*feed, 1500, 60);
    }
    auto c = db::Connection::openDirectory(dir.path());
    c->trace().setEnabled(false);
    // The screens get their connection and user through these hooks, so they are set before the
    // first screen is loaded. The lambda holds `c` by reference, which works because `c` lives
    // until main returns.
    forms::setSession(
        {[&]() -> db::Connection& { return *c; }, [] { return QStringLiteral("BENCH01"); }});
    patients::Session session;
    session.employeecode = [] { return QStringLiteral("BENCH01"); };
    patients::setSession(std::move(session));

    // This room holds current patient 50 and gets one log row in every 2000. At 30 minutes per log
    // row that is one about every 42 days, so a year of its history has eight or nine rows.
    const QString room = QStringLiteral("R0150");
    const auto yearOfHistory = [&](rooms::frmRoomLog& log) {
        log.txtRoom->setText(room);
        log.LookupRoom();
        log.StartDate->setDate(QDate::currentDate().addYears(-1));
        log.cmdView_Click();
    };
    const auto searchLog = [](const QString& text) {
        return [text](shell::frmUserUpdate& screen) {
            screen.txtSearch->setText(text);
            screen.Load_Grid();
        };
    };

    out << growth.rooms << " rooms, " << growth.logRows << " log rows, " << growth.pastCleanings
        << " past cleanings, 1500 patients admitted now (60 within the day)\n";
    printPlans(out, *c, "room availability, all lists", [&] {
        for (const char* mode : {"1", "2", "3"})
            c->call(QStringLiteral("CORVALE..sp_Tamb_RoomAvailability"), {mode, ""});
        c->call(QStringLiteral("CORVALE..sp_Tamb_RoomAvailability"), {"3", room});
    });
    printPlans(out, *c, "rooms ready for occupancy",
               [&] { c->call(QStringLiteral("CORVALE..sp_Tamb_RoomforOccupancy")); });
    printPlans(out, *c, "recent admissions",
               [&] { c->call(QStringLiteral("CORVALE..sp_Tamb_GetNewAdmission")); });
    printPlans(out, *c, "user updates", [&] {
        c->call(QStringLiteral("CORVALE..sp_Corvale_SearchUserUpdates"), {"", "", "1", "R0150"});
    });
    printPlans(out, *c, "room history", [&] {
        c->call(QStringLiteral("CORVALE..spTamb_CorvaleLog_Per_RoomID"), {"2", room, "", ""});
        c->call(QStringLiteral("CORVALE..spTamb_CorvaleLog_Per_RoomID"),
                {"3", room, QDate::currentDate().addYears(-1).toString("MM/dd/yyyy"),
                 QDate::currentDate().toString("MM/dd/yyyy")});
    });

    out << "open and bind, " << runs << " runs each:\n";
    time(out, "room availability (all rooms)", runs,
         [] { openAndClose<rooms::frmRoomAvailability>(); });
    time(out, "room availability, then Occupied", runs,
         [] { openAndClose<rooms::frmRoomAvailability>([](auto& s) { s.optClosed->click(); }); });
    time(out, "room availability, then Available", runs, [] {
        openAndClose<rooms::frmRoomAvailability>([](auto& s) { s.optAvailable->click(); });
    });
    time(out, "rooms ready for occupancy", runs,
         [] { openAndClose<rooms::frmRoomsForOccupancy>(); });
    time(out, "recent admissions", runs, [] { openAndClose<patients::frmRecentAdmission>(); });
    time(out, "user updates, empty search (newest 1000)", runs,
         [&] { openAndClose<shell::frmUserUpdate>(searchLog(QString())); });
    time(out, "user updates, one room", runs,
         [&] { openAndClose<shell::frmUserUpdate>(searchLog(room)); });
    // The sink answers a message box with OK at once, so a search that reports finding nothing
    // does not wait for a user. It stays in place for the room history runs below.
    time(out, "user updates, text found nowhere", runs, [&] {
        forms::setMsgBoxSink([](const forms::Message&) { return forms::Answer::OK; });
        openAndClose<shell::frmUserUpdate>(searchLog(QStringLiteral("no such text")));
    });
    time(out, "room history, lookup and a year", runs,
         [&] { openAndClose<rooms::frmRoomLog>(yearOfHistory); });
    return 0;
}
