/*
 * Runs the feed procedures by name against a temporary data directory and reads the tables back
 * with plain SQL. Registration happens once, before the first test; after that, each test that
 * needs a database opens its own directory and seeds it, so no rows pass from one test to the
 * next. Successful calls are checked by the rows they leave. Refused calls are checked by the
 * exact error text and by equal snapshots taken before and after. The date parser and the password
 * check are also called directly.
 */
#include "TempDataDir.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "server/Server.h"
#include "server/feeds/Feeds.h"
#include "server/procedures/Common.h"

#include <QTest>

#include <sodium.h>

namespace names = server::feeds::names;

namespace {

// Dates, amounts and flags all travel as text, so "350" or "3/1/2024 8:00 AM" reaches a procedure
// as a string and the procedure's own parsing is what gets tested.
QVariantList texts(const QStringList& values) {
    QVariantList list;
    for (const QString& value : values)
        list << value;
    return list;
}

// Two rooms of one station, a supply item, a user, and patient H1 admitted to room 201 (A1).
void seed(db::Connection& c) {
    // Station, rooms and item are inserted directly, while user, patient and admission go through
    // the feeds. The order matters: Admit refuses an in-patient whose patient or room is not there
    // yet.
    c.execute(
        "INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('ST2', '2nd Floor')");
    // Room 202 starts empty, which leaves it free as the target of a transfer or for a second
    // admission.
    c.execute("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, Status, StationID, RoomClassID) VALUES "
              "('201', 'A', 'ST2', 'A'), ('202', 'A', 'ST2', 'B')");
    c.execute("INSERT INTO CORVALE..tbTambSupplyItem (itemid, Description, OtherRevenueID) "
              "VALUES ('LIN01', 'Bed sheet', 'OR-LIN01')");
    // The fifth value is the department; SaveUser refuses an empty one. SetPassword needs this
    // account to exist, since it refuses an unknown employee ID.
    c.call(names::SaveUser, texts({"QX001", "Lopez", "Carmen", "", "QX", "1", "1"}));
    c.call(names::SavePatient, texts({"H1", "Reyes", "Maria", ""}));
    c.call(names::Admit, texts({"A1", "H1", "I", "3/1/2024 8:00 AM", "201", "", ""}));
}

// Everything the feeds write, row by row, so a refusal can be shown to leave nothing behind.
QStringList snapshot(db::Connection& c) {
    // Tables outside this list are not compared. A feed that begins to write another table needs
    // that table added here, or a half-finished write to it would go unnoticed.
    const char* const tables[] = {"CORVALE..tbTambRoomForCleaning",
                                  "CORVALE..tbTambRoomCleaned",
                                  "CORVALE..tbCorvale",
                                  "CORVALE..tbTambExtraBed",
                                  "CORVALE..tbTambChargeSlip",
                                  "PATIENT_DATA..tbPatient",
                                  "PATIENT_DATA..tbAdmission",
                                  "PATIENT_DATA..tbER_Admitting_Communication",
                                  "STATION..tbNurseRequest",
                                  "STATION..tbNurseLogbook",
                                  "STATION..tbNurseDischargeNotice",
                                  "PASSWORD..tbPasswordMain"};
    QStringList lines;
    for (const char* table : tables) {
        // Ordering by rowid gives both snapshots the same row order, so a difference between them
        // means that the data changed.
        const db::Recordset rows =
            c.open(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(table)));
        for (const QVariantList& row : rows.rows()) {
            QStringList values;
            // NULL gets its own mark because toString() would turn it into the same empty text as
            // an empty string, hiding a change from one to the other.
            for (const QVariant& value : row)
                values << (value.isNull() ? QStringLiteral("<null>") : value.toString());
            // The table name in front keeps equal rows of two tables apart and shows in a failure
            // message where the difference lies.
            lines << QLatin1String(table) + QLatin1Char('|') + values.join(QLatin1Char('|'));
        }
    }
    return lines;
}

// An entry counts as open while DateCleaned is NULL. Sorting by EntryID makes the order of several
// open entries predictable.
db::Recordset openEntries(db::Connection& c) {
    return c.open("SELECT RoomID, IDNum, NewRoomID, OldRoomID, PatientStatus, Dcrdate, Disposition "
                  "FROM CORVALE..tbTambRoomForCleaning WHERE DateCleaned IS NULL ORDER BY EntryID");
}

} // namespace

// QtTest calls a slot ending in _data first and then runs the slot of the same name once per row.
// A failed check returns from the slot at once, so later checks in it are not reached.
class tst_feeds : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs this slot before all the others, so the procedures are registered by the time a
    // test calls one by name.
    void initTestCase() { server::registerAll(); }

    void dischargeLeavesTheRoomWaitingForCleaning() {
        testsupport::TempDataDir dir;
        db::Connection& c = dir.connection();
        seed(c);
        // An earlier cleaning of the room stops being current once the room is vacated again.
        c.execute("INSERT INTO CORVALE..tbTambRoomCleaned (RoomId, CleanedBy, Shift, DateCleaned, "
                  "IsCurrent) "
                  "VALUES ('201', '2', '', '2024-02-28 10:00:00', 1)");

        // The blanks around A1 must be ignored, and 2:30 PM must be stored on the 24-hour clock as
        // 14:30:00.
        c.call(names::Discharge, texts({" A1 ", "3/5/2024 2:30 PM", "Recovered", "Pneumonia"}));

        const db::Recordset entry = openEntries(c);
        QCOMPARE(entry.recordCount(), 1);
        QCOMPARE(entry.text("RoomID"), QString("201"));
        QCOMPARE(entry.text("IDNum"), QString("A1"));
        // Nobody moves to another room on a discharge, so the new and the old room are both the
        // vacated one. A transfer gives two different values here.
        QCOMPARE(entry.text("NewRoomID"), QString("201"));
        QCOMPARE(entry.text("OldRoomID"), QString("201"));
        QCOMPARE(entry.text("PatientStatus"), QString("Discharged"));
        QCOMPARE(entry.text("Dcrdate"), QString("2024-03-05 14:30:00"));
        QCOMPARE(entry.text("Disposition"), QString("Recovered"));
        QCOMPARE(c.open("SELECT ForCleaning FROM CORVALE..tbCorvale WHERE RoomId = '201'")
                     .text("ForCleaning"),
                 QString("0"));
        // The cleaning row went in with IsCurrent 1, so reading 0 shows that the discharge itself
        // changed it.
        QCOMPARE(
            c.open("SELECT IsCurrent FROM CORVALE..tbTambRoomCleaned").field("IsCurrent").toInt(),
            0);
        // The call writes to two places: the disposition goes to the cleaning entry, while the
        // diagnosis goes to the admission. The discharge date must be the same in both.
        const db::Recordset admission = c.open("SELECT DischargeDate, FinalDiagnosis FROM "
                                               "PATIENT_DATA..tbAdmission WHERE IDNum = 'A1'");
        QCOMPARE(admission.text("DischargeDate"), QString("2024-03-05 14:30:00"));
        QCOMPARE(admission.text("FinalDiagnosis"), QString("Pneumonia"));
    }

    void transferMovesThePatientAndLeavesTheOldRoomWaiting() {
        testsupport::TempDataDir dir;
        db::Connection& c = dir.connection();
        seed(c);

        // A padded room number and an ISO time without seconds are used here, so a second input
        // form is covered besides the month-first one.
        c.call(names::Transfer, texts({"A1", " 202 ", "2024-03-02 09:15"}));

        QCOMPARE(c.open("SELECT RoomID FROM PATIENT_DATA..tbAdmission WHERE IDNum = 'A1'")
                     .text("RoomID"),
                 QString("202"));
        const db::Recordset entry = openEntries(c);
        QCOMPARE(entry.recordCount(), 1);
        // RoomID names the room that was left and needs cleaning, not the one the patient now
        // occupies.
        QCOMPARE(entry.text("RoomID"), QString("201"));
        QCOMPARE(entry.text("OldRoomID"), QString("201"));
        QCOMPARE(entry.text("NewRoomID"), QString("202"));
        QCOMPARE(entry.text("PatientStatus"), QString("Transferred"));
        // A transfer has no disposition, and the column must hold NULL rather than an empty
        // string.
        QVERIFY(entry.field("Disposition").isNull());

        // Leaving the new room later gives that room its own entry; the first one stays open.
        c.call(names::Discharge, texts({"A1", "2024-03-04 10:00", "", ""}));
        // Two entries are open now: 201 from the transfer and 202 from the discharge.
        QCOMPARE(openEntries(c).recordCount(), 2);
    }

    // Each row names a procedure, its arguments and the exact error text. The records A2, RQ1 and
    // E1 are created in the test body, so the rows and that setup have to be changed together.
    void refusedCallLeavesNothingBehind_data() {
        QTest::addColumn<QString>("procedure");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("description");

        const QString date = "3/2/2024";
        QTest::addRow("discharge of an unknown admission")
            << names::Discharge << QStringList{"A404", date} << "Unknown admission number: A404";
        // The message quotes the date as given, so for an empty one it ends right after the colon
        // and space.
        QTest::addRow("discharge without a date")
            << names::Discharge << QStringList{"A1", ""} << "Invalid date: ";
        // A2 exists but is already discharged, so the error is about the value of IDNum. A404 is
        // not known at all and gets the other message.
        QTest::addRow("second discharge")
            << names::Discharge << QStringList{"A2", date} << "Invalid value for IDNum: A2";
        QTest::addRow("transfer to an unknown room")
            << names::Transfer << QStringList{"A1", "999", date}
            << "The Room Number You Entered does not Exist";
        // A room of blanks only is treated as an unknown room and gets the same message.
        QTest::addRow("transfer to a blank room")
            << names::Transfer << QStringList{"A1", "   ", date}
            << "The Room Number You Entered does not Exist";
        QTest::addRow("transfer with an impossible date")
            << names::Transfer << QStringList{"A1", "202", "2/30/2024"}
            << "Invalid date: 2/30/2024";
        QTest::addRow("transfer of a discharged admission")
            << names::Transfer << QStringList{"A2", "202", date} << "Invalid value for IDNum: A2";
        QTest::addRow("waiting entry for an unknown room")
            << names::AddRoomForCleaning << QStringList{"A1", "999", "", "Discharged", date}
            << "The Room Number You Entered does not Exist";
        QTest::addRow("waiting entry for an unknown admission")
            << names::AddRoomForCleaning << QStringList{"A404", "201", "", "Discharged", date}
            << "Unknown admission number: A404";
        // The last two arguments are left out here, while the seed passes them as empty strings;
        // the refusal must come out the same with the shorter list.
        QTest::addRow("in-patient admitted to an unknown room")
            << names::Admit << QStringList{"A3", "H1", "I", date, "999"}
            << "The Room Number You Entered does not Exist";
        QTest::addRow("admission of an unregistered patient")
            << names::Admit << QStringList{"A3", "H404", "I", date, "201"}
            << "Invalid value for HospNum: H404";
        // Patient H1 and room 201 are both valid, which leaves the type X as the only reason to
        // refuse.
        QTest::addRow("admission of an unknown patient type")
            << names::Admit << QStringList{"A3", "H1", "X", date, "201"}
            << "Invalid value for PatientType: X";
        QTest::addRow("notice for an unknown admission")
            << names::AddDischargeNotice << QStringList{"A404", date}
            << "Unknown admission number: A404";
        // Only A2 gets a notice in the setup, so A1 is a known admission with nothing to bill.
        QTest::addRow("billing a notice that does not exist")
            << names::SetNoticeBilled << QStringList{"A1", date}
            << "No discharge notice for admission A1";
        QTest::addRow("request at an unknown station")
            << names::AddNurseRequest << QStringList{"RQ9", "A1", "XX", "Nurse", date}
            << "Invalid value for StationID: XX";
        // RQ1 is pending and LIN01 is in the catalogue, so the quantity alone decides this case.
        QTest::addRow("request line of quantity 0")
            << names::AddNurseRequestLine << QStringList{"RQ1", "LIN01", "0"}
            << "Invalid value for Quantity: 0";
        QTest::addRow("request line of an unknown item")
            << names::AddNurseRequestLine << QStringList{"RQ1", "LIN99", "1"}
            << "Invalid value for itemid: LIN99";
        // Amounts are kept as whole cents, and 12.345 would be 1234.5 cents. It must be refused,
        // not rounded.
        QTest::addRow("extra bed with three fraction digits")
            << names::StartExtraBed << QStringList{"", "A1", "EB01", "Extra bed", "12.345", date}
            << "Invalid amount: 12.345";
        // A second row for a unique key names the record, never the constraint.
        QTest::addRow("second admission of one number")
            << names::Admit << QStringList{"A1", "H1", "O", date} << "Admission A1 already exists.";
        QTest::addRow("second ER admission of one number")
            << names::AddERAdmission << QStringList{"E1", "", "H1", date}
            << "ER admission E1 already exists.";
        QTest::addRow("second request of one number")
            << names::AddNurseRequest << QStringList{"RQ1", "A1", "ST2", "Nurse", date}
            << "Nurse request RQ1 already exists.";
        QTest::addRow("second discharge notice")
            << names::AddDischargeNotice << QStringList{"A2", date}
            << "Admission A2 already has a discharge notice.";
        QTest::addRow("password of an unknown user")
            << names::SetPassword << QStringList{"NOBODY", "pw"} << "Unknown employee ID: NOBODY";
        QTest::addRow("user without a department")
            << names::SaveUser << QStringList{"QX009", "Tan", "", "", ""}
            << "Invalid value for DepartmentID: ";
    }

    // A refusal has to satisfy two conditions: the error text must match, and every table in the
    // snapshot must be as it was before the call.
    void refusedCallLeavesNothingBehind() {
        QFETCH(QString, procedure);
        QFETCH(QStringList, args);
        QFETCH(QString, description);

        testsupport::TempDataDir dir;
        db::Connection& c = dir.connection();
        seed(c);
        // This block builds what the rows refer to, in dependent order: A2 is admitted before it
        // is discharged, and its notice comes last. A1 stays admitted in room 201.
        c.call(names::SavePatient, texts({"H2", "Cruz", "", ""}));
        c.call(names::Admit, texts({"A2", "H2", "I", "3/1/2024", "202", "", ""}));
        c.call(names::Discharge, texts({"A2", "3/2/2024", "", ""}));
        c.call(names::AddNurseRequest, texts({"RQ1", "A1", "ST2", "Nurse", "3/2/2024", "N", ""}));
        c.call(names::AddERAdmission, texts({"E1", "", "H1", "3/2/2024", "", ""}));
        c.call(names::AddDischargeNotice, texts({"A2", "3/2/2024", "", "", ""}));
        // Taken after all the setup calls, so that the refused call is the only thing between the
        // two snapshots.
        const QStringList before = snapshot(c);

        // Only db::Error counts as a refusal. If the call returns normally, QFAIL ends the test;
        // an exception of another type is not caught here.
        try {
            c.call(procedure, texts(args));
            QFAIL("the call was not refused");
        } catch (const db::Error& error) {
            QCOMPARE(error.description(), description);
        }
        // This catches a procedure that writes one table and then refuses because of a later check
        // without undoing the first write.
        QCOMPARE(snapshot(c), before);
    }

    // The counter holds the next free number. Starting at 41, two slips take 41 and 42 and leave
    // 43; starting at 1001, they take 1001 and 1002 and leave 1003. The prefix in counterAfter
    // says which table is read.
    void extraBedTakesTheNextSlipNumber_data() {
        QTest::addColumn<int>("centralCounter");
        QTest::addColumn<QStringList>("slips");
        QTest::addColumn<QString>("counterAfter");

        QTest::addRow("section counter") << 0 << QStringList{"C00041Z", "C00042Z"} << "CORVALE:43";
        QTest::addRow("central counter")
            << 1 << QStringList{"QX1001", "QX1002"} << "PATIENT_DATA:1003";
    }

    void extraBedTakesTheNextSlipNumber() {
        QFETCH(int, centralCounter);
        QFETCH(QStringList, slips);
        QFETCH(QString, counterAfter);

        testsupport::TempDataDir dir;
        db::Connection& c = dir.connection();
        seed(c);
        // This setting chooses the counter: 0 takes numbers from the section's own table, 1 from
        // the one in PATIENT_DATA.
        c.execute("INSERT INTO CORVALE..tbCorvaleSetup (isAllowBIRChargeslipSetting) VALUES (?)",
                  {centralCounter});
        // Both counters are filled in both cases, with values far apart, so a number drawn from
        // the wrong one shows in the slip.
        c.execute("INSERT INTO CORVALE..tbTambChargeSlip (ChargeSlip) VALUES (41)");
        // A1 was admitted with type I, and the In_ column is the one expected to advance. Out_
        // starts at 0, so a slip numbered from it could not read QX1001.
        c.execute("INSERT INTO PATIENT_DATA..tbAdmNewLastNumber (Corvale, Out_QXChargeslip, "
                  "In_QXChargeslip) "
                  "VALUES ('QX', 0, 1001)");

        QStringList taken;
        // An empty first argument asks for a new slip number; the procedure returns the one it
        // took as csnumber.
        for (int i = 0; i < 2; ++i)
            taken << c.call(names::StartExtraBed,
                            texts({"", "A1", "EB01", "Extra bed", "350", "3/2/2024"}))
                         .text("csnumber");
        // A slip number given is kept and takes no number.
        QCOMPARE(
            c.call(names::StartExtraBed, texts({taken[0], "A1", "TV01", "TV", "150.5", "3/2/2024"}))
                .text("csnumber"),
            taken[0]);
        QCOMPARE(taken, slips);

        // Read after the third call, the one that brought its own slip number. Had that call taken
        // a number too, the counter would stand one higher than expected.
        const QString section =
            c.open("SELECT ChargeSlip FROM CORVALE..tbTambChargeSlip").text("ChargeSlip");
        const QString central =
            c.open("SELECT In_QXChargeslip FROM PATIENT_DATA..tbAdmNewLastNumber")
                .text("In_QXChargeslip");
        QCOMPARE(centralCounter ? "PATIENT_DATA:" + central : "CORVALE:" + section, counterAfter);
        // The text 150.5 must become 150.50, that is 15050 cents. TV01 was charged once, so the
        // query finds a single row.
        QCOMPARE(c.open("SELECT AmountCents FROM CORVALE..tbTambExtraBed WHERE Code = 'TV01'")
                     .field("AmountCents")
                     .toInt(),
                 15050);
    }

    void nurseRequestLinesNumberedAndOnlyWhilePending() {
        testsupport::TempDataDir dir;
        db::Connection& c = dir.connection();
        seed(c);
        // Station and urgent flag are given in lower case and must be stored as ST2 and Y.
        c.call(names::AddNurseRequest,
               texts({"RQ1", "A1", "st2", "Nora Pascual", "3/2/2024 7:00 PM", "y", "rush"}));
        // The item is given as lin01 here and as LIN01 in the next call; both must find the same
        // catalogue row.
        const int first = c.call(names::AddNurseRequestLine, texts({"RQ1", "lin01", "2"}))
                              .field("RequestLine")
                              .toInt();
        const int second = c.call(names::AddNurseRequestLine, texts({"RQ1", "LIN01", "1"}))
                               .field("RequestLine")
                               .toInt();
        // Only the growing order is required; the numbers need not follow each other without gaps.
        QVERIFY(second > first);
        const db::Recordset request = c.open(
            "SELECT DeptCode, StationID, Urgent, Status, RequestDate FROM STATION..tbNurseRequest");
        // Four columns are joined and compared at once: QX, ST2, Y and P. Department and status
        // are not among the arguments, so the procedure must fill them in itself.
        QCOMPARE(request.text("DeptCode") + request.text("StationID") + request.text("Urgent") +
                     request.text("Status"),
                 QString("QXST2YP"));
        QCOMPARE(request.text("RequestDate"), QString("2024-03-02 19:00:00"));

        // The status is changed by direct SQL to something other than P. The same line that was
        // accepted before must then be refused.
        c.execute("UPDATE STATION..tbNurseRequest SET Status = 'X'");
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 c.call(names::AddNurseRequestLine, texts({"RQ1", "LIN01", "1"})));
    }

    void passwordStoredAsArgon2idAndNeverTraced() {
        testsupport::TempDataDir dir;
        db::Connection& c = dir.connection();
        seed(c);
        // libsodium has to be initialised before its other functions are used. It returns 0 the
        // first time, 1 if that was already done and -1 on failure, hence the test for 0 or more.
        QVERIFY(sodium_init() >= 0);
        unsigned char random[12];
        randombytes_buf(random, sizeof random);
        // The 12 random bytes become 24 hex digits, a text that will not turn up in the trace by
        // chance. The accented letter tests the encoding, and the outer blanks test that nothing
        // is trimmed.
        const QString password =
            QString::fromLatin1(
                QByteArray(reinterpret_cast<char*>(random), sizeof random).toHex()) +
            " é ";

        // Clearing the trace leaves out the seed's calls, so the checks below concern SetPassword
        // and the query after it.
        c.trace().clear();
        // The employee ID is trimmed, but the password must be hashed exactly as given.
        c.call(names::SetPassword, texts({" QX001 ", password}));
        const QString hash =
            c.open("SELECT PasswordHash FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'QX001'")
                .text("PasswordHash");
        QVERIFY(hash.startsWith("$argon2id$"));
        QVERIFY(server::verifySecret(hash, password));
        // If the password had been trimmed before hashing, the trimmed text would verify here.
        QVERIFY(!server::verifySecret(hash, password.trimmed()));

        for (const db::TraceEntry& entry : c.trace().entries()) {
            for (const QString& arg : entry.args) {
                // Looking for the first 8 characters also finds a password that was shortened or
                // cut off in the trace. The next check does the same for the hash.
                QVERIFY2(!arg.contains(password.left(8)), qPrintable(entry.name));
                QVERIFY2(!arg.contains("$argon2"), qPrintable(entry.name));
            }
        }
        // Without this check the loop above would also pass on an empty trace. The mask proves
        // that the call was recorded with its secret replaced.
        QVERIFY(c.trace().calls().join('\n').contains("***"));

        // Saving the account again changes its names and rights, never its password.
        c.call(names::SaveUser, texts({"QX001", "Lopez", "Carmen", "R", "QX", "0", "0"}));
        QCOMPARE(c.open("SELECT PasswordHash FROM PASSWORD..tbPasswordMain").text("PasswordHash"),
                 hash);
        // An empty password is refused even for an account that exists.
        QVERIFY_THROWS_EXCEPTION(db::Error, c.call(names::SetPassword, texts({"QX001", ""})));
    }

    void acceptedDateForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("stored"); // "" = refused

        QTest::addRow("one-digit month and day") << "3/7/2024"
                                                 << "2024-03-07 00:00:00";
        QTest::addRow("two digits with 24-hour time") << "03/07/2024 17:05"
                                                      << "2024-03-07 17:05:00";
        QTest::addRow("PM with seconds") << "3/7/2024 1:05:09 PM"
                                         << "2024-03-07 13:05:09";
        // On the 12-hour clock 12 AM is hour 0, so 12:30 AM becomes 00:30. Simply keeping the 12
        // would store a time shortly after noon.
        QTest::addRow("12 AM is midnight") << "12/31/2024 12:30 AM"
                                           << "2024-12-31 00:30:00";
        // 12 PM stays 12, while other PM hours gain 12, as 1 PM becomes 13 above. The lower-case
        // pm must work as well.
        QTest::addRow("12 PM is noon") << "12/31/2024 12:30 pm"
                                       << "2024-12-31 12:30:00";
        QTest::addRow("ISO date") << " 2024-02-29 "
                                  << "2024-02-29 00:00:00";
        QTest::addRow("ISO date-time with T") << "2024-02-29T08:09"
                                              << "2024-02-29 08:09:00";
        // February 2024 has 29 days. The 30th is refused and does not roll over into March.
        QTest::addRow("day after the month's end") << "2/30/2024"
                                                   << "";
        // The first number is the month, so 13 is refused and not read again as the 13th of
        // January.
        QTest::addRow("day-first text") << "13/1/2024"
                                        << "";
        QTest::addRow("two-digit year") << "3/7/24"
                                        << "";
        // With AM or PM the hour runs from 1 to 12, so 0:30 AM is refused although 00:30 is a
        // valid 24-hour time.
        QTest::addRow("hour 0 on a 12-hour clock") << "3/7/2024 0:30 AM"
                                                   << "";
        // The last hour of the day is 23; 24:00 is not taken as midnight of the next day.
        QTest::addRow("hour 24") << "3/7/2024 24:00"
                                 << "";
        QTest::addRow("words") << "yesterday"
                               << "";
        QTest::addRow("empty") << ""
                               << "";
    }

    void acceptedDateForms() {
        QFETCH(QString, text);
        QFETCH(QString, stored);
        if (stored.isEmpty()) {
            try {
                server::toIsoDateTime(text);
                QFAIL("accepted");
            } catch (const db::Error& error) {
                // The message repeats the text untouched, including the empty text.
                QCOMPARE(error.description(), "Invalid date: " + text);
            }
            return;
        }
        QCOMPARE(server::toIsoDateTime(text), stored);
        // The date-only function must agree with the first 10 characters of the stored form, for
        // example 2024-03-07.
        QCOMPARE(server::toIsoDate(text), stored.left(10));
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc output
// is included below because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(tst_feeds)
#include "tst_feeds.moc"
