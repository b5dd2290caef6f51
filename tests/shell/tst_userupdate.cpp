// The user-updates log: what a search sends and finds, the message when it finds nothing, the
// changes box after a search and after a move, and New Search.

#include "MessageRecorder.h"
#include "TempDataDir.h"

#include "platform/db/CallTrace.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Formats.h"
#include "platform/forms/ShellHooks.h"
#include "server/Server.h"
#include "shell/frmUserUpdate.h"

#include <QCheckBox>
#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using shell::frmUserUpdate;
using testsupport::MessageRecorder;

namespace {

const QString Search = QStringLiteral("CORVALE..sp_Corvale_SearchUserUpdates");

// Two rooms tagged by two users through the room log, 402 first.
class LogFixture {
public:
    LogFixture() {
        db::Connection& c = m_dir.connection();
        c.execute("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('STP', "
                  "'Pediatric Station')");
        for (const char* room : {"402", "403"})
            c.execute("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, Status, StationID, RoomClassID) "
                      "VALUES (?, 'A', 'STP', 'D')",
                      {room});
        c.call("PASSWORD..sp_Feed_SaveUser", {"QX001", "Lopez", "Carmen", "Reyes", "QX", "0", "1"});
        c.call("PASSWORD..sp_Feed_SaveUser", {"QX002", "Muñoz", "Ana", "", "QX", "0", "0"});
        c.call("CORVALE..sp_Corvale_UpdateLogfile",
               {"402", "QX001", "Updated Status for Room: 402 : from A to D", "Corvale", "1.0.0"});
        c.call("CORVALE..sp_Corvale_UpdateLogfile",
               {"403 ", "QX002", "Updated Status for Room: 403 : from A to C", "Corvale", "1.0.0"});
        c.trace().clear();
        forms::setSession({[this]() -> db::Connection& { return m_dir.connection(); },
                           [] { return QStringLiteral("QX001"); }});
    }
    ~LogFixture() {
        forms::resetInstances();
        forms::setSession({});
    }
    db::Connection& c() { return m_dir.connection(); }

private:
    testsupport::TempDataDir m_dir;
};

void addRoom402(db::Connection& c) {
    c.execute("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('STP', "
              "'Pediatric Station')");
    c.execute("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, Status, StationID, RoomClassID) "
              "VALUES ('402', 'A', 'STP', 'D')");
}

QString today() {
    return forms::toMmDYyyy(QDate::currentDate());
}

} // namespace

class tst_UserUpdate : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { server::registerAll(); }

    void search_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("rooms"); // grid column 0, in order
        QTest::addRow("empty text lists every entry, newest first")
            << "" << QStringList{"403 ", "402"};
        QTest::addRow("room") << "402" << QStringList{"402"};
        QTest::addRow("user name, blanks and case aside") << " muñoz " << QStringList{"403 "};
        QTest::addRow("user name, case aside beyond A to Z") << "MUÑ" << QStringList{"403 "};
        QTest::addRow("user ID") << "qx001" << QStringList{"402"};
        QTest::addRow("remarks") << "to C" << QStringList{"403 "};
        QTest::addRow("underscore is no wildcard") << "4_2" << QStringList{};
        QTest::addRow("percent is no wildcard") << "%" << QStringList{};
        QTest::addRow("quote") << "402'" << QStringList{};
    }
    void search() {
        QFETCH(QString, typed);
        QFETCH(QStringList, rooms);
        LogFixture f;
        MessageRecorder messages;
        auto& screen = forms::loaded<frmUserUpdate>();
        screen.txtSearch->setText(typed);
        QTest::keyClick(screen.txtSearch, Qt::Key_Return);

        QCOMPARE(f.c().trace().calls(),
                 QStringList{Search + "(" + today() + ", " + today() + ", 1, " + typed + ")"});
        forms::FlexGrid* grid = screen.grdLog;
        QCOMPARE(grid->cols(), 7);
        QCOMPARE(grid->textMatrix(0, 0), QStringLiteral("Room # "));
        QCOMPARE(grid->textMatrix(0, 1), QStringLiteral("Transaction Date "));
        QCOMPARE(grid->colWidth(2), 2800);
        QCOMPARE(grid->colWidth(5), 1);
        if (rooms.isEmpty()) {
            QCOMPARE(messages.texts(), QStringList{"'" + typed + "',Result search not found!"});
            QCOMPARE(messages.last().icon, forms::Icon::None);
            QCOMPARE(messages.last().title, forms::programTitle());
            QCOMPARE(grid->rows(), 2);
            QCOMPARE(grid->textMatrix(1, 0), QString());
            QCOMPARE(screen.txtChanges->toPlainText(), QString());
            return;
        }
        QVERIFY(messages.isEmpty());
        QStringList shown;
        for (int r = 1; r < grid->rows(); ++r)
            shown << grid->textMatrix(r, 0);
        QCOMPARE(shown, rooms);
        const int last = grid->rows() - 1;
        QCOMPARE(grid->textMatrix(last, 2), rooms.last() == "402"
                                                ? QStringLiteral("Lopez, Carmen Reyes")
                                                : QStringLiteral("Muñoz, Ana "));
        QCOMPARE(grid->textMatrix(last, 3), QStringLiteral("Corvale"));
        QCOMPARE(screen.txtChanges->toPlainText(), grid->textMatrix(1, 6));
    }

    // The ways an entry is found: inside its remarks, by its user, or by its whole room number or
    // module name, each entry once, newest first, within the period when one is given.
    void searchWays_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("remarks"); // in the order found
        const QString tagged = QStringLiteral("Updated Status for Room: 402 : from A to D");
        QTest::addRow("room by its number, remarks naming it")
            << "1"
            << ""
            << ""
            << "402"
            << QStringList{tagged, "Bed of 402 fixed", "Bed of 402 fixed", "Vacant Cleaned"};
        QTest::addRow("module whole, in any case")
            << "1"
            << ""
            << ""
            << "HOUSEKEEPING" << QStringList{"Bed of 402 fixed"};
        QTest::addRow("part of a module finds nothing") << "1"
                                                        << ""
                                                        << ""
                                                        << "house" << QStringList{};
        QTest::addRow("user") << "1"
                              << ""
                              << ""
                              << "ana" << QStringList{tagged, "Bed of 402 fixed"};
        QTest::addRow("period, room number only") << "2"
                                                  << "01/01/2024"
                                                  << "01/31/2024"
                                                  << "402" << QStringList{"Vacant Cleaned"};
        QTest::addRow("period, remarks only") << "2"
                                              << "3/1/2024"
                                              << "3/5/2024"
                                              << "402" << QStringList{"Bed of 402 fixed"};
    }
    void searchWays() {
        QFETCH(QString, type);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, text);
        QFETCH(QStringList, remarks);
        testsupport::TempDataDir dir;
        db::Connection& c = dir.connection();
        addRoom402(c);
        c.call("PASSWORD..sp_Feed_SaveUser", {"QX002", "Muñoz", "Ana", "", "QX", "0", "0"});
        c.execute("INSERT INTO CORVALE..tbCorvaleLog "
                  "(TransDate, RoomID, RoomKey, UserID, Remarks, Module, Version) VALUES "
                  "('2024-01-10 08:00:00', '402', '402', 'QX001', 'Vacant Cleaned', 'Corvale', "
                  "'1.0.0'), "
                  "('2024-03-05 23:59:00', '403', '403', 'QX001', 'Bed of 402 fixed', "
                  "'Housekeeping', '1.0.0'), "
                  "('2024-03-06 00:00:00', '403', '403', 'QX002', 'Bed of 402 fixed', "
                  "'Corvale', '1.0.0')");
        c.call("CORVALE..sp_Corvale_UpdateLogfile",
               {"402", "QX002", "Updated Status for Room: 402 : from A to D", "Corvale", "1.0.0"});
        const db::Recordset found = c.call(Search, {from, to, type, text});
        QStringList shown;
        for (int r = 0; r < found.recordCount(); ++r)
            shown << found.value(r, 4).toString();
        QCOMPARE(shown, remarks);
    }

    // The cap keeps the newest entries of all the ways together, not of each one.
    void capOverSeveralWays() {
        testsupport::TempDataDir dir;
        db::Connection& c = dir.connection();
        addRoom402(c);
        // Odd entries are room 402's and do not name it (but for #402); even ones are 403's and
        // name it.
        c.execute(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1500) "
            "INSERT INTO CORVALE..tbCorvaleLog "
            "(LogID, RoomID, RoomKey, UserID, Remarks, Module, Version) "
            "SELECT i, CASE WHEN i % 2 = 1 THEN '402' ELSE '403' END, "
            "CASE WHEN i % 2 = 1 THEN '402' ELSE '403' END, 'QX001', "
            "CASE WHEN i % 2 = 1 THEN 'Cleaned #' ELSE 'Moved from 402 #' END || i, 'Corvale', "
            "'1.0.0' FROM n");
        const db::Recordset found = c.call(Search, {"", "", "1", "402"});
        QCOMPARE(found.recordCount(), 1000);
        for (int r = 0; r < found.recordCount(); ++r) {
            const int id = 1500 - r;
            QCOMPARE(
                found.value(r, 4).toString(),
                (id % 2 == 1 ? QStringLiteral("Cleaned #") : QStringLiteral("Moved from 402 #")) +
                    QString::number(id));
        }
    }

    // The changes box reads column 6 after a search and column 4 after a move; whatever the
    // entries hold is shown as text.
    void changesBox() {
        LogFixture f;
        f.c().procedures().add(
            Search,
            [](db::Connection&, const db::ProcedureArgs&) {
                const QStringList columns{"RoomID",  "TransDate", "UserName", "Module",
                                          "Remarks", "UserID",    "Changes"};
                return db::Recordset(
                    columns, {{"402", "", "", "Corvale", "remarks 1", "QX001", "<b>changes</b> 1"},
                              {"403", "", "", "Corvale", "remarks 2", "QX002", "changes 2"}});
            },
            false);
        auto& screen = forms::loaded<frmUserUpdate>();
        screen.cmdSearch->click();
        QCOMPARE(screen.txtChanges->toPlainText(), QStringLiteral("<b>changes</b> 1"));
        screen.grdLog->setRow(2);
        QCOMPARE(screen.txtChanges->toPlainText(), QStringLiteral("remarks 2"));
        screen.grdLog->setCol(3);
        QCOMPARE(screen.txtChanges->toPlainText(), QStringLiteral("remarks 2"));
    }

    void newSearchAndTheDateOptions() {
        LogFixture f;
        MessageRecorder messages;
        auto& screen = forms::loaded<frmUserUpdate>();
        QVERIFY(screen.chkAll->isChecked() && !screen.chkDate->isChecked());
        QVERIFY(!screen.StartDate->isEnabled() && !screen.EndDate->isEnabled());
        QCOMPARE(screen.grdLog->rows(), 2);

        screen.txtSearch->setText("402");
        screen.cmdSearch->click();
        QCOMPARE(screen.grdLog->rows(), 2);
        screen.chkDate->click();
        screen.cmdNewSearch->click();
        QCOMPARE(screen.txtSearch->text(), QString());
        QVERIFY(screen.chkAll->isChecked() && !screen.chkDate->isChecked());
        QCOMPARE(screen.grdLog->rows(), 2);
        QCOMPARE(screen.grdLog->textMatrix(1, 0), QString());
        QCOMPARE(screen.grdLog->textMatrix(0, 4), QStringLiteral("Remarks"));

        // Unticking "All (Default)" changes nothing: the search still covers every date.
        screen.chkAll->click();
        QVERIFY(!screen.chkAll->isChecked());
        QVERIFY(!screen.StartDate->isEnabled() && !screen.EndDate->isEnabled());
        QCOMPARE(screen.SearchType(), QStringLiteral("1"));
        f.c().trace().clear();
        screen.cmdSearch->click();
        QCOMPARE(f.c().trace().calls(),
                 QStringList{Search + "(" + today() + ", " + today() + ", 1, )"});
        QCOMPARE(screen.grdLog->rows(), 3);
        QVERIFY(messages.isEmpty());
    }
};

QTEST_MAIN(tst_UserUpdate)
#include "tst_userupdate.moc"
