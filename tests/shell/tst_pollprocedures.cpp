// The procedures behind the main window's polls and the per-user switches, on a real data
// directory.

#include "TempDataDir.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "server/feeds/Feeds.h"
#include "server/procedures/usersettings.h"

#include <QTest>

namespace names = server::feeds::names;

namespace {

// Builds the positional arguments of a procedure call. An empty string still takes its place in
// the list, so the values after it keep their positions.
QVariantList texts(const QStringList& values) {
    QVariantList list;
    for (const QString& value : values)
        list << value;
    return list;
}

// Three rooms of one station, a supply item, two accounts, and three admitted patients.
void seed(db::Connection& c) {
    c.execute(
        "INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('ST2', '2nd Floor')");
    c.execute(
        "INSERT INTO BUILD_FILE..tbCoRoom (RoomID, Status, RoomDescription, StationID, "
        "RoomClassID) "
        "VALUES ('201', 'A', 'Private 201', 'ST2', 'A'), ('202', 'A', 'Private 202', 'ST2', 'B'), "
        "('203', 'A', 'Ward 203', 'ST2', 'C')");
    c.execute("INSERT INTO CORVALE..tbTambSupplyItem (itemid, Description, OtherRevenueID) "
              "VALUES ('LIN01', 'Bed sheet', 'OR-LIN01')");
    c.call(names::SaveUser, texts({"QX001", "Lopez", "Carmen", "", "QX", "1", "1"}));
    c.call(names::SaveUser, texts({"NR001", "Nurse", "Nora", "", "NR", "0", "1"}));
    // The second last name ends in both SQL LIKE wildcards, which lets the search test tell a
    // literal match from a pattern match.
    const QStringList patients{"Reyes", "Cruz_%", "Santos"};
    // The numbers run together: i = 1 gives patient H2, admission A2 and room 202. The tests rely
    // on this pairing when they name an admission and expect its room.
    for (int i = 0; i < 3; ++i) {
        const QString n = QString::number(i + 1);
        c.call(names::SavePatient, texts({"H" + n, patients[i], "Ana", "B"}));
        c.call(names::Admit, texts({"A" + n, "H" + n, "I", "3/1/2024 8:00 AM",
                                    QString::number(201 + i), "", ""}));
    }
}

} // namespace

// Each test, and each row of a data-driven test, makes its own data directory and seeds it, so
// nothing one case changes can reach the next.
class tst_pollprocedures : public QObject {
    Q_OBJECT

private slots:
    // The change column is a key the test body compares, not SQL. An empty key applies no change,
    // and "all" applies the three changes together, hence 3 - 3 = 0 pending.
    void pendingCountMatchesTheRequestList_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("pending");
        QTest::addRow("three requests waiting") << "" << 3;
        QTest::addRow("one request charged in full") << "charge RQ1" << 2;
        QTest::addRow("one request revoked") << "revoke RQ2" << 2;
        QTest::addRow("one request for another section") << "other RQ3" << 2;
        QTest::addRow("none waiting") << "all" << 0;
    }
    // The count and the list are two procedures that must agree on what is waiting, so both are
    // called on the same data and held to the same number.
    void pendingCountMatchesTheRequestList() {
        QFETCH(QString, change);
        QFETCH(int, pending);
        testsupport::TempDataDir dir;
        db::Connection& c = dir.connection();
        seed(c);
        // One request for each admission, at 8, 9 and 10 AM. Each has a single supply line, so
        // putting a charge slip on that line charges the whole request.
        for (int i = 1; i <= 3; ++i) {
            const QString rq = "RQ" + QString::number(i);
            c.call(names::AddNurseRequest,
                   texts({rq, "A" + QString::number(i), "ST2", "Nurse Joy",
                          QString("3/2/2024 %1:00 AM").arg(i + 7), "N", ""}));
            c.call(names::AddNurseRequestLine, texts({rq, "LIN01", "2"}));
        }
        // The three updates take away different requests by different conditions: a charge slip on
        // the logbook line, status X on the request, and another department code. None touches a
        // request that another one removes.
        if (change == "charge RQ1" || change == "all")
            c.execute("UPDATE STATION..tbNurseLogbook SET ChargeSlip = 'C00001Z' WHERE RequestNo = "
                      "'RQ1'");
        if (change == "revoke RQ2" || change == "all")
            c.execute("UPDATE STATION..tbNurseRequest SET Status = 'X' WHERE RequestNo = 'RQ2'");
        if (change == "other RQ3" || change == "all")
            c.execute("UPDATE STATION..tbNurseRequest SET DeptCode = 'RX' WHERE RequestNo = 'RQ3'");

        const db::Recordset count = c.call("CORVALE..sp_Corvale_CheckPending");
        // The count comes back as one row even when nothing is waiting, so a caller can read the
        // field without testing for an empty result.
        QCOMPARE(count.recordCount(), 1);
        QCOMPARE(count.field("TotalPending").toInt(), pending);
        const db::Recordset list = c.call("CORVALE..sp_Corvale_Communication");
        QCOMPARE(list.recordCount(), pending);
        // The width is checked for the empty list too: a result without rows still has its 13
        // columns.
        QCOMPARE(list.columnCount(), 13);
    }

    void requestListSearchesTheLastNameLiterally_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("admissions");
        // Only the seeded admissions are named here; the test body adds A4, which it creates
        // itself.
        QTest::addRow("empty lists all, oldest first") << "" << QStringList{"A1", "A2", "A3"};
        QTest::addRow("prefix, any case") << "  rey" << QStringList{"A1"};
        // A4 has a last name with X where A2 has the underscore. Read as a wildcard, the
        // underscore would find both, so A2 alone proves it is taken literally.
        QTest::addRow("underscore is itself") << "Cruz_" << QStringList{"A2"};
        // No last name starts with a percent sign, although A2's contains one. The empty result
        // therefore shows both that the sign is no wildcard and that the search looks at the start
        // of the name.
        QTest::addRow("percent is itself") << "%" << QStringList{};
        // Nothing matches, but the call must still run: a quote pasted into the SQL text unescaped
        // would end the string early and raise an error.
        QTest::addRow("quote is itself") << "O'" << QStringList{};
    }
    void requestListSearchesTheLastNameLiterally() {
        QFETCH(QString, text);
        QFETCH(QStringList, admissions);
        testsupport::TempDataDir dir;
        db::Connection& c = dir.connection();
        seed(c);
        // A patient whose name an unescaped "_" or "%" would also match.
        c.call(names::SavePatient, texts({"H4", "CruzX", "Leo", ""}));
        c.call(names::Admit, texts({"A4", "H4", "I", "3/1/2024 8:00 AM", "201", "", ""}));
        // The hours run from 8 to 11 AM, so oldest first is the order A1 to A4. Only the first
        // request is marked urgent.
        for (int i = 1; i <= 4; ++i) {
            const QString rq = "RQ" + QString::number(i);
            c.call(names::AddNurseRequest,
                   texts({rq, "A" + QString::number(i), "ST2", "Nurse Joy",
                          QString("3/2/2024 %1:00 AM").arg(i + 7), i == 1 ? "Y" : "N", ""}));
            c.call(names::AddNurseRequestLine, texts({rq, "LIN01", "1"}));
        }
        // Its request is the latest of the four, so A4 belongs at the end of the expected order.
        if (text.isEmpty())
            admissions << "A4";
        const db::Recordset list = c.call("CORVALE..sp_Corvale_Communication", {text});
        QStringList found;
        // Column 1 holds the admission number. It is read by position, so moving the columns of
        // the list breaks this loop.
        for (int r = 0; r < list.recordCount(); ++r)
            found << list.value(r, 1).toString();
        QCOMPARE(found, admissions);
        if (!list.isEmpty()) {
            QCOMPARE(list.columns().first(), QString("Request Date"));
            QCOMPARE(list.columns().last(), QString("Urgent"));
        }
    }

    // A period counts once its end date lies before today and it has not been activated. A period
    // ending today is still running.
    void activationCountCountsOnlyPeriodsThatAreOver() {
        testsupport::TempDataDir dir;
        db::Connection& c = dir.connection();
        seed(c);
        // With no tagged rooms the procedure must still give a row holding 0.
        QCOMPARE(c.call("CORVALE..sp_Tamb_LoadActivateRoomCount").field("reccount").toInt(), 0);
        // Ended yesterday (due), ends today, runs on, open without an end, and already activated.
        const char* periods[] = {
            "('201', 'D', date('now','localtime','-1 day'), NULL)",
            "('202', 'H', date('now','localtime'), NULL)",
            "('203', 'D', date('now','localtime','+5 days'), NULL)",
            "('201', 'D', date('now','localtime','-9 days'), datetime('now','localtime','-8 "
            "days'))",
        };
        // The dates are SQL expressions, so they are placed in the statement text instead of being
        // bound as values, which would store them as plain strings. SQLite names the columns of a
        // VALUES list column1, column2 and so on.
        for (const char* p : periods)
            c.execute(
                QString("INSERT INTO CORVALE..tbTambDefectiveRoom (RoomID, Kind, HoldDateEnd, "
                        "DateActivated, "
                        "TaggedBy, DateTagged, UpdatedBy, DateUpdated) SELECT column1, column2, "
                        "column3, "
                        "column4, 'QX001', '2024-01-01', 'QX001', '2024-01-01' FROM (VALUES %1)")
                    .arg(p));
        const db::Recordset count = c.call("CORVALE..sp_Tamb_LoadActivateRoomCount");
        QCOMPARE(count.recordCount(), 1);
        // Only the period that ended yesterday is left. The one that ended nine days ago is over
        // as well, but it was activated a day later.
        QCOMPARE(count.field("reccount").toInt(), 1);
    }

    // Mode 1 lists the open entries and mode 2 looks up the entry of one room. Entries come from
    // discharges and transfers, not from direct inserts, so this also covers what those procedures
    // write.
    void roomsForCleaningListsTheOpenWaitingEntries() {
        testsupport::TempDataDir dir;
        db::Connection& c = dir.connection();
        seed(c);
        QVERIFY(c.call("CORVALE..sp_Tamb_RoomForCleaning", {"1", ""}).isEmpty());
        QCOMPARE(c.call("CORVALE..sp_Tamb_RoomsWaitingForCleaning").field("RoomsWaiting").toInt(),
                 0);

        // A2 leaves 202, A1 leaves 201 and A3 leaves 203, giving three entries. The transfer comes
        // last because A3 moves into 201, which A1 has to leave first.
        c.call(names::Discharge, texts({"A2", "3/5/2024 2:30 PM", "Recovered", ""}));
        c.call(names::Discharge, texts({"A1", "3/4/2024 9:00 AM", "", ""}));
        c.call(names::Transfer, texts({"A3", "201", "3/6/2024 7:00 AM"}));
        // An entry that has been cleaned is history, not a waiting room.
        c.execute("UPDATE CORVALE..tbTambRoomForCleaning SET DateCleaned = '2024-03-06 10:00:00' "
                  "WHERE RoomID = '202'");

        const db::Recordset list = c.call("CORVALE..sp_Tamb_RoomForCleaning", {"1", ""});
        QCOMPARE(list.columns(), (QStringList{"RoomID", "IDNum", "RoomDescription", "Station",
                                              "PatientStatus", "Dcrdate"}));
        // Three rooms were left and 202 has been cleaned, so 201 and 203 remain.
        QCOMPARE(list.recordCount(), 2);
        QCOMPARE(list.text("RoomID", 0), QString("201"));
        QCOMPARE(list.text("Station", 0), QString("2nd Floor"));
        QCOMPARE(list.text("Dcrdate", 0), QString("03/04/2024 09:00:00 AM"));
        QCOMPARE(list.text("RoomID", 1), QString("203"));
        QCOMPARE(list.text("PatientStatus", 1), QString("Transferred"));
        const db::Recordset waiting = c.call("CORVALE..sp_Tamb_RoomsWaitingForCleaning");
        QCOMPARE(waiting.recordCount(), 1);
        // The count is not the length of the list: two entries are open, yet one room is waiting.
        // By now A3 occupies 201, while 203 stands empty.
        QCOMPARE(waiting.field("RoomsWaiting").toInt(), 1);

        // The room number is padded on purpose; the lookup must trim it to find 203.
        const db::Recordset one = c.call("CORVALE..sp_Tamb_RoomForCleaning", {"2", " 203 "});
        QCOMPARE(one.recordCount(), 1);
        QCOMPARE(one.text("PatientName"), QString("Santos, Ana B"));
        QCOMPARE(one.text("OldRoomID"), QString("203"));
        QCOMPARE(one.text("NewRoomID"), QString("201"));
        // A transfer records no disposition, so the field is null and not an empty text.
        QVERIFY(one.field("Disposition").isNull());
        // A room already cleaned and a room that does not exist both give an empty result, not an
        // error.
        QVERIFY(c.call("CORVALE..sp_Tamb_RoomForCleaning", {"2", "202"}).isEmpty());
        QVERIFY(c.call("CORVALE..sp_Tamb_RoomForCleaning", {"2", "999"}).isEmpty());
        // QFAIL is reached only when the call returns normally. The catch takes database errors
        // alone, so an exception of another type is not mistaken for the refusal.
        try {
            c.call("CORVALE..sp_Tamb_RoomForCleaning", {"3", ""});
            QFAIL("an unknown mode was accepted");
        } catch (const db::Error& e) {
            QCOMPARE(e.description(), QString("Unknown mode: 3"));
        }
    }

    void saveUserSettingsStoresTheRow_data() {
        QTest::addColumn<QString>("employee");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("stored");  // the 21 columns read back, "" when no row
        QTest::addColumn<QString>("refusal"); // the description of a refusal

        QStringList mixed;
        // Every third value from the first is 0, so the 19 digits read 0110110110110110110. The
        // two words after them add 1 and 0, which makes the 21 characters expected below.
        for (int i = 0; i < 19; ++i)
            mixed << (i % 3 == 0 ? "0" : "1");
        mixed << "True"
              << "False";
        QTest::addRow("new user, digits then words") << "QX001" << mixed << "011011011011011011010"
                                                     << "";
        // The one False at index 2 gives the 0 in third place of the expected string; the digit at
        // the end mixes both forms in one call.
        QStringList words(21, "True");
        words[2] = "False";
        words[20] = "1";
        QTest::addRow("either form in any place, padded ID")
            << "  QX001 " << words << "110111111111111111111"
            << "";
        // An empty employee ID is no error: the call returns quietly and leaves the table empty.
        QTest::addRow("no user chosen stores nothing") << "" << QStringList(21, "1") << ""
                                                       << "";
        QTest::addRow("unknown user refused") << "ZZ999" << QStringList(21, "1") << ""
                                              << "Unknown employee ID: ZZ999";
        QStringList bad(21, "1");
        // Index 17 is the 18th switch, and the refusal names it by its column. One bad value
        // refuses the whole row, so the 20 good ones are not stored either.
        bad[17] = "yes";
        QTest::addRow("a value that is no switch refused") << "QX001" << bad << ""
                                                           << "Invalid value for Engineering: yes";
    }
    void saveUserSettingsStoresTheRow() {
        QFETCH(QString, employee);
        QFETCH(QStringList, values);
        QFETCH(QString, stored);
        QFETCH(QString, refusal);
        testsupport::TempDataDir dir;
        db::Connection& c = dir.connection();
        seed(c);

        QString description;
        // The description stays empty unless the call throws, so the single comparison below
        // covers both success and refusal.
        try {
            c.call("CORVALE..spSave_UserSettings", texts(QStringList{employee} + values));
        } catch (const db::Error& e) {
            description = e.description();
        }
        QCOMPARE(description, refusal);

        const db::Recordset rows = c.open("SELECT * FROM CORVALE..tbUserSettings");
        // An empty expectation means no row at all, which also proves that a refused call left
        // nothing behind.
        if (stored.isEmpty()) {
            QVERIFY(rows.isEmpty());
            return;
        }
        QCOMPARE(rows.recordCount(), 1);
        // The padded ID of the second row must be stored trimmed.
        QCOMPARE(rows.text("EmployeeID"), QString("QX001"));
        QString read;
        // Reading the columns in the server's own order gives one character for each switch, so a
        // value stored in the wrong column shows up as a shifted digit.
        for (const QString& column : server::userSettingsColumns())
            read += rows.text(column);
        QCOMPARE(read, stored);
    }
};

QTEST_GUILESS_MAIN(tst_pollprocedures)
#include "tst_pollprocedures.moc"
