#include "TempDataDir.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "server/Server.h"
#include "server/schema/Schema.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTest>

using server::schema::kVersion;
using server::schema::Migration;

namespace {

// Every table of the seven files with its columns in order, as the data model names them.
struct ExpectedTable {
    const char* database;
    const char* table;
    const char* columns;
};

// Read in both directions: each table listed must exist with these columns in this order, and each
// database named must hold no other table. A change of schema therefore needs a change here. Where
// a column list is broken over several lines, each piece but the last ends in a blank, because the
// compiler joins the pieces: without it RA and RC would become RARC.
const ExpectedTable kTables[] = {
    {"main", "tbSchemaVersion", "Version AppliedAt"},
    {"CORVALE", "tbCorvaleSetup", "isAllowBIRChargeslipSetting RecentAdmissionHours"},
    {"CORVALE", "tbUserSettings",
     "EmployeeID SR CL CR RO DN RoomAvail RoomStat RecentAdm Cancellation Reprint UpdateRoom RA "
     "RC RoomsCleaned Defective Income Cleaning Engineering Activateroom RoomLog CheckList"},
    {"CORVALE", "tbCorvale", "RoomId Status ForCleaning Updateby DateUpdated"},
    {"CORVALE", "tbTambRoomForCleaning",
     "EntryID RoomID IDNum NewRoomID OldRoomID PatientStatus Dcrdate Disposition Remarks Corvaler "
     "DateEntered DateCleaned CleanedBy"},
    {"CORVALE", "tbTambRoomClosed",
     "ClosedID RoomID Remarks ClosedBy DateClosed Corvaler DateUpdated DateReopened ReopenedBy "
     "ReopenRemarks EndReason"},
    {"CORVALE", "tbTambDefectiveRoom",
     "DefectID RoomID Kind Remarks TaggedBy DateTagged UpdatedBy DateUpdated HoldDateStart "
     "HoldDateEnd DateActivated ActivatedBy ActivateMode ActivateRemarks EndReason"},
    {"CORVALE", "tbTambRoomCleaned",
     "CleanID RoomId EntryID CleanedBy Shift DateCleaned Remarks CheckedBy DateChecked IsCurrent"},
    {"CORVALE", "tbTambRoomChkList",
     "CleanID ItemID Section ItemText Mark1 Mark2 Remarks UpdatedBy DateUpdated"},
    {"CORVALE", "tbTambRoomUpdate", "UpdateID RoomId StatusDigit Who DateUpdated"},
    {"CORVALE", "tbCorvaleLog", "LogID TransDate RoomID RoomKey UserID Remarks Module Version"},
    {"CORVALE", "tbTamb_BuildCheckList", "ItemID Description Section Status"},
    {"CORVALE", "tbTamb_shift", "ShiftID Shift"},
    {"CORVALE", "tbcorvalers", "RecCount LastName FirstName MiddleName Status"},
    {"CORVALE", "tbTambChargeSlip", "ChargeSlip"},
    {"CORVALE", "tbTambSupplyItem",
     "itemid Description Category UnitPriceCents RateACents RateBCents RateCCents RateDCents "
     "RateECents RateFCents OtherRevenueID Active"},
    {"CORVALE", "tbTambExtraBed",
     "ExtraBedID csnumber IdNum Code Description AmountCents Transdate stopdate StoppedBy "
     "PostedLineID"},
    {"CORVALE", "tbTambCancelRequest",
     "RequestID LineID RefNum HospNum IDNum RoomID ItemCode Quantity AmountCents RequestedBy "
     "RequestDate Status ProcessedBy ProcessedDate"},
    {"CORVALE", "tbTambAutoCharging", "IDNum IsAuto UpdatedBy DateUpdated"},
    {"CORVALE", "tbTambDischargeClearance", "IDNum UserID ClearDate ClearRemarks"},
    {"PATIENT_DATA", "tbhospitalinfo", "MTSServerName Company Address1"},
    {"PATIENT_DATA", "tbAdmNewLastNumber", "Corvale Out_QXChargeslip In_QXChargeslip"},
    {"PATIENT_DATA", "tbPatient", "HospNum LastName FirstName MiddleName"},
    {"PATIENT_DATA", "tbAdmission",
     "IDNum HospNum PatientType AdmDate RoomID AttendingDr AdmDiagnosis FinalDiagnosis "
     "DischargeDate Disposition"},
    {"PATIENT_DATA", "tbER_Admitting_Communication",
     "IdNum OPDIdNum HospNum RequestDate RoomID Status Corvaler"},
    {"BILLING", "tbBillDailyBill",
     "LineID RefNum HospNum IDNum RoomID RefDate ItemID SectionItemID Description Quantity Amount "
     "UserID DeptCode Source RevokesLineID TransDate"},
    {"STATION", "tbNurseDischargeNotice",
     "IdNum HospNum NoticeDate OrderedDate DischargeNurse Remarks billeddate"},
    {"STATION", "tbNurseRequest",
     "RequestNo IDNum DeptCode StationID RequestDate RequestedBy Urgent Remarks Status RevokedBy "
     "RevokedDate"},
    {"STATION", "tbNurseLogbook", "RequestLine RequestNo itemid Quantity ChargeSlip ChargedDate"},
    {"BUILD_FILE", "tbCoStation", "StationID Station"},
    {"BUILD_FILE", "tbCoAccomodation", "AccomodationID Accomodation"},
    {"BUILD_FILE", "tbCoService", "ServiceID Service"},
    {"BUILD_FILE", "tbCoRoom",
     "RoomID Status RoomDescription StationID AccomodationID ServiceID RoomClassID TotalBeds "
     "AdditionalBeds RoomRateCents Remarks"},
    {"PASSWORD", "tbPasswordMain",
     "EmployeeID LastName FirstName MiddleName DepartmentID PasswordHash AccessCodeHash "
     "CanEditUserSettings Active"},
};

QStringList columnsOf(db::Connection& connection, const QString& database, const QString& table) {
    const db::Recordset info =
        connection.open(QStringLiteral("PRAGMA %1.table_info(%2)").arg(database, table));
    QStringList names;
    for (int row = 0; row < info.recordCount(); ++row)
        names << info.text(QStringLiteral("name"), row);
    return names;
}

// The bytes of the seven files, to show that a refused or repeated opening wrote nothing.
QByteArray filesDigest(const QString& dir) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString& name : db::Connection::fileNames()) {
        QFile file(QDir(dir).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        hash.addData(file.readAll());
    }
    return hash.result();
}

int schemaVersion(db::Connection& connection) {
    return connection.open(QStringLiteral("SELECT Version FROM main.tbSchemaVersion"))
        .field(QStringLiteral("Version"))
        .toInt();
}

} // namespace

class tst_schema : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();

    void newDirectoryHasEveryTable_data();
    void newDirectoryHasEveryTable();
    void newDirectoryHasNoOtherTable();
    void newDirectoryRecordsItsVersion();

    void constraints_data();
    void constraints();
    void pendingRequestView();

    void reopeningChangesNothing();
    void newerSchemaIsRefused();
    void foreignTablesWithoutVersionAreRefused();

    void olderSchemaIsMigrated_data();
    void olderSchemaIsMigrated();
    void programStepsLeadToCurrentVersion();
    void firstStepAddsTheFoldedIndexes();
    void schemaOneGainsTheDateIndexes();
    void schemaThreeGainsTheHistoryIndexes();

private:
    // Held by pointer so that it is made in initTestCase, after registerAll, where an error can be
    // reported as a failure.
    std::unique_ptr<testsupport::TempDataDir> m_shared; // read-only uses and rolled-back rows
};

void tst_schema::initTestCase() {
    server::registerAll();
    try {
        m_shared = std::make_unique<testsupport::TempDataDir>();
    } catch (const db::Error& e) {
        QFAIL(qPrintable(e.description()));
    }
}

void tst_schema::newDirectoryHasEveryTable_data() {
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    for (const ExpectedTable& t : kTables)
        QTest::addRow("%s.%s", t.database, t.table) << QString(t.database) << QString(t.table)
                                                    << QString(t.columns).split(QLatin1Char(' '));
    // The pending-request view shows the request header as it stands.
    QTest::addRow("STATION.vwNursePendingRequest")
        << QStringLiteral("STATION") << QStringLiteral("vwNursePendingRequest")
        << QString("RequestNo IDNum DeptCode StationID RequestDate RequestedBy Urgent Remarks "
                   "Status RevokedBy RevokedDate")
               .split(QLatin1Char(' '));
}

void tst_schema::newDirectoryHasEveryTable() {
    QFETCH(QString, database);
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    QCOMPARE(columnsOf(m_shared->connection(), database, table), columns);
}

void tst_schema::newDirectoryHasNoOtherTable() {
    QSet<QString> databases;
    for (const ExpectedTable& t : kTables)
        databases << QString(t.database);
    for (const QString& database : databases) {
        QStringList expected;
        for (const ExpectedTable& t : kTables)
            if (database == QLatin1String(t.database))
                expected << QString(t.table);
        const db::Recordset found = m_shared->connection().open(
            QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table' "
                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")
                .arg(database));
        QStringList actual;
        for (int row = 0; row < found.recordCount(); ++row)
            actual << found.text(QStringLiteral("name"), row);
        expected.sort();
        actual.sort();
        QCOMPARE(actual, expected);
    }
}

void tst_schema::newDirectoryRecordsItsVersion() {
    const db::Recordset rows = m_shared->connection().open(
        QStringLiteral("SELECT Version, AppliedAt FROM main.tbSchemaVersion"));
    QCOMPARE(rows.recordCount(), 1);
    QCOMPARE(rows.field(QStringLiteral("Version")).toInt(), kVersion);
    QVERIFY(QDateTime::fromString(rows.text(QStringLiteral("AppliedAt")),
                                  QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                .isValid());
}

// Each row runs its statements in a transaction that is rolled back, on the shared directory.
// An accepted statement changes `changes` rows; a refused one fails with `refusal` in its
// description (an empty `refusal` means the statement is accepted).
void tst_schema::constraints_data() {
    QTest::addColumn<QStringList>("setup");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("changes");
    QTest::addColumn<QString>("refusal");
    const QString unique = QStringLiteral("UNIQUE constraint failed");
    const QString check = QStringLiteral("CHECK constraint failed");
    const QString foreignKey = QStringLiteral("FOREIGN KEY constraint failed");

    const QStringList room = {
        "INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('ST1', 'Station 1')",
        "INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, RoomClassID) VALUES ('R101', 'ST1', "
        "'A')",
    };
    const QStringList admission = {
        "INSERT INTO PATIENT_DATA..tbPatient (HospNum, LastName) VALUES ('H1', 'Reyes')",
        "INSERT INTO PATIENT_DATA..tbAdmission (IDNum, HospNum, AdmDate) VALUES ('A1', 'H1', "
        "'2024-01-02')",
    };
    const QString openClosing = "INSERT INTO CORVALE..tbTambRoomClosed (RoomID, ClosedBy, "
                                "DateClosed, DateUpdated) VALUES ('R101', 'E1', 'd', 'd')";
    const QString line = "INSERT INTO BILLING..tbBillDailyBill (LineID, RefNum, IDNum, ItemID, "
                         "Quantity, Amount, UserID, RevokesLineID) VALUES (%1, 'S1', 'A1', 'L01', "
                         "1, %2, 'E1', %3)";

    QTest::addRow("room numbers are unique without regard to case")
        << room
        << "INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, RoomClassID) VALUES ('r101', "
           "'st1', 'A')"
        << 0 << unique;
    QTest::addRow("a room is found without regard to case")
        << room << "UPDATE BUILD_FILE..tbCoRoom SET Remarks = 'x' WHERE RoomID = 'r101'" << 1
        << QString();
    QTest::addRow("a blank-padded room is refused")
        << room
        << "INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, RoomClassID) VALUES ('R102 ', "
           "'ST1', 'A')"
        << 0 << check;
    QTest::addRow("an empty room is refused") << room
                                              << "INSERT INTO BUILD_FILE..tbCoRoom (RoomID, "
                                                 "StationID, RoomClassID) VALUES ('', 'ST1', 'A')"
                                              << 0 << check;
    QTest::addRow("a room needs a known station")
        << room
        << "INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, RoomClassID) VALUES ('R102', "
           "'ST9', 'A')"
        << 0 << foreignKey;
    QTest::addRow("a lower-case room class is refused")
        << room
        << "INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, RoomClassID) VALUES ('R102', "
           "'ST1', 'a')"
        << 0 << check;
    QTest::addRow("employee IDs are unique without regard to case")
        << QStringList{"INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, DepartmentID) VALUES "
                       "('EMP1', 'QX')"}
        << "INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, DepartmentID) VALUES ('emp1', 'QX')"
        << 0 << unique;
    QTest::addRow("a blank-padded employee ID is refused")
        << QStringList{} << "INSERT INTO CORVALE..tbUserSettings (EmployeeID) VALUES (' EMP1')" << 0
        << check;
    QTest::addRow("admission numbers compare exactly")
        << admission << "UPDATE PATIENT_DATA..tbAdmission SET AttendingDr = 'x' WHERE IDNum = 'a1'"
        << 0 << QString();
    QTest::addRow("an admission needs a known patient")
        << QStringList{}
        << "INSERT INTO PATIENT_DATA..tbAdmission (IDNum, HospNum, AdmDate) VALUES ('A2', 'H9', "
           "'d')"
        << 0 << foreignKey;
    QTest::addRow("a blank-padded admission is refused on a billing line")
        << QStringList{}
        << "INSERT INTO BILLING..tbBillDailyBill (RefNum, IDNum, ItemID, Quantity, Amount, UserID) "
           "VALUES ('S1', 'A1 ', 'L01', 1, 100, 'E1')"
        << 0 << check;
    QTest::addRow("item codes are unique without regard to case")
        << QStringList{"INSERT INTO CORVALE..tbTambSupplyItem (itemid, Description, "
                       "OtherRevenueID) VALUES ('L01', 'Sheet', 'OR1')"}
        << "INSERT INTO CORVALE..tbTambSupplyItem (itemid, Description, OtherRevenueID) VALUES "
           "('l01', 'Sheet', 'OR2')"
        << 0 << unique;
    QTest::addRow("one open closing per room")
        << QStringList{openClosing} << openClosing << 0 << unique;
    QTest::addRow("a reopened closing does not block a new one")
        << QStringList{openClosing, "UPDATE CORVALE..tbTambRoomClosed SET DateReopened = 'd'"}
        << openClosing << 1 << QString();
    QTest::addRow("a line is revoked once only")
        << QStringList{line.arg(1).arg(100).arg("NULL"), line.arg(2).arg(-100).arg(1)}
        << line.arg(3).arg(-100).arg(1) << 0 << unique;
    QTest::addRow("staff number zero is a valid number")
        << QStringList{}
        << "INSERT INTO CORVALE..tbcorvalers (RecCount, LastName) VALUES (0, 'Cruz')" << 1
        << QString();
    QTest::addRow("a checklist line needs its cleaning")
        << QStringList{"INSERT INTO CORVALE..tbTamb_BuildCheckList (ItemID, Description, Section) "
                       "VALUES (1, 'Bed', '1')"}
        << "INSERT INTO CORVALE..tbTambRoomChkList (CleanID, ItemID, Section) VALUES (99, 1, '1')"
        << 0 << foreignKey;
    QTest::addRow("the log keeps the room as sent beside its trimmed key")
        << QStringList{}
        << "INSERT INTO CORVALE..tbCorvaleLog (RoomID, RoomKey, UserID, Remarks, Module, Version) "
           "VALUES (' R101 ', 'R101', 'E1', '', 'Corvale', '1.0.0')"
        << 1 << QString();
}

void tst_schema::constraints() {
    QFETCH(QStringList, setup);
    QFETCH(QString, statement);
    QFETCH(int, changes);
    QFETCH(QString, refusal);

    db::Connection& connection = m_shared->connection();
    db::Transaction transaction(connection); // never committed
    for (const QString& sql : setup)
        connection.execute(sql);
    try {
        const int changed = connection.execute(statement);
        QVERIFY2(refusal.isEmpty(), "accepted, but should have been refused");
        QCOMPARE(changed, changes);
    } catch (const db::Error& e) {
        QVERIFY2(!refusal.isEmpty() && e.description().contains(refusal),
                 qPrintable(e.description()));
    }
}

void tst_schema::pendingRequestView() {
    db::Connection& connection = m_shared->connection();
    db::Transaction transaction(connection); // never committed
    const QString request = "INSERT INTO STATION..tbNurseRequest (RequestNo, IDNum, DeptCode, "
                            "StationID, RequestDate, RequestedBy, Status) VALUES (?, 'A1', ?, "
                            "'ST1', '2024-01-02', 'Nurse', ?)";
    const QString requestLine = "INSERT INTO STATION..tbNurseLogbook (RequestNo, itemid, "
                                "Quantity, ChargeSlip) VALUES (?, 'L01', 1, ?)";
    connection.execute(request, {"RQ-OPEN", "QX", "P"});
    connection.execute(requestLine, {"RQ-OPEN", "S1"});
    connection.execute(requestLine, {"RQ-OPEN", QVariant()});
    connection.execute(request, {"RQ-CHARGED", "QX", "P"});
    connection.execute(requestLine, {"RQ-CHARGED", "S2"});
    connection.execute(request, {"RQ-REVOKED", "QX", "X"});
    connection.execute(requestLine, {"RQ-REVOKED", QVariant()});
    connection.execute(request, {"RQ-OTHER", "PH", "P"});
    connection.execute(requestLine, {"RQ-OTHER", QVariant()});
    connection.execute(request, {"RQ-EMPTY", "QX", "P"});

    const db::Recordset pending =
        connection.open("SELECT RequestNo FROM STATION..vwNursePendingRequest");
    QCOMPARE(pending.recordCount(), 1);
    QCOMPARE(pending.text("RequestNo"), QStringLiteral("RQ-OPEN"));
}

void tst_schema::reopeningChangesNothing() {
    testsupport::TempDataDir data;
    const QByteArray before = filesDigest(data.path());
    QVERIFY(!before.isEmpty());
    db::Connection& again = data.reopen();
    QCOMPARE(filesDigest(data.path()), before);
    QCOMPARE(again.open("SELECT count(*) AS n FROM main.tbSchemaVersion").field("n").toInt(), 1);
    QCOMPARE(schemaVersion(again), kVersion);
}

void tst_schema::newerSchemaIsRefused() {
    testsupport::TempDataDir data;
    data->execute("UPDATE main.tbSchemaVersion SET Version = ?", {kVersion + 1});
    const QByteArray before = filesDigest(data.path());

    QString description;
    try {
        db::Connection::openDirectory(data.path());
    } catch (const db::Error& e) {
        description = e.description();
    }
    QVERIFY2(description.contains(QDir::toNativeSeparators(data.path())), qPrintable(description));
    QVERIFY2(description.contains(
                 QStringLiteral("newer version of the program (schema %1)").arg(kVersion + 1)),
             qPrintable(description));
    QVERIFY2(description.contains(QStringLiteral("this program knows schema %1").arg(kVersion)),
             qPrintable(description));
    QCOMPARE(filesDigest(data.path()), before);
}

// Files that hold tables but no version were not made by this program: nothing is added to them.
void tst_schema::foreignTablesWithoutVersionAreRefused() {
    testsupport::TempDataDir data;
    data->execute("DELETE FROM main.tbSchemaVersion");
    const QByteArray before = filesDigest(data.path());

    QString description;
    try {
        db::Connection::openDirectory(data.path());
    } catch (const db::Error& e) {
        description = e.description();
    }
    QVERIFY2(description.contains(QStringLiteral("has no schema version")),
             qPrintable(description));
    QCOMPARE(filesDigest(data.path()), before);
}

// A directory at this program's schema meets a program at schema `target` with steps from it and
// from the one after. The steps are listed out of order: the second relies on the column the
// first adds.
void tst_schema::olderSchemaIsMigrated_data() {
    QTest::addColumn<int>("target");
    QTest::addColumn<bool>("hasSecondStep");
    QTest::addColumn<bool>("secondStepFails");
    QTest::addColumn<int>("expectedVersion");
    QTest::addColumn<QString>("expectedError");

    const int v = kVersion;
    QTest::addRow("steps run in order and the version follows")
        << v + 2 << true << false << v + 2 << QString();
    QTest::addRow("a failing step undoes the steps before it")
        << v + 2 << true << true << v << QStringLiteral("second step failed");
    QTest::addRow("a missing step changes nothing")
        << v + 2 << false << false << v
        << QStringLiteral("cannot bring up to schema %1").arg(v + 2);
    QTest::addRow("a one-step upgrade leaves the later step alone")
        << v + 1 << true << false << v + 1 << QString();
}

void tst_schema::olderSchemaIsMigrated() {
    QFETCH(int, target);
    QFETCH(bool, hasSecondStep);
    QFETCH(bool, secondStepFails);
    QFETCH(int, expectedVersion);
    QFETCH(QString, expectedError);

    testsupport::TempDataDir data;
    db::Connection& connection = data.connection();
    QCOMPARE(schemaVersion(connection), kVersion);
    connection.execute("INSERT INTO CORVALE..tbCorvale (RoomId, Status) VALUES ('R101', '1')");

    QList<Migration> steps;
    if (hasSecondStep)
        steps << Migration{kVersion + 1, [secondStepFails](db::Connection& c) {
                               c.execute("UPDATE CORVALE..tbCorvale SET Probe = 'migrated'");
                               if (secondStepFails)
                                   throw db::Error("second step failed");
                           }};
    steps << Migration{kVersion, [](db::Connection& c) {
                           c.execute("ALTER TABLE CORVALE..tbCorvale ADD COLUMN Probe TEXT");
                       }};

    QString error;
    try {
        server::schema::install(connection, target, steps);
    } catch (const db::Error& e) {
        error = e.description();
    }
    QVERIFY2(expectedError.isEmpty() ? error.isEmpty() : error.contains(expectedError),
             qPrintable(error));
    QCOMPARE(schemaVersion(connection), expectedVersion);

    const bool probed = columnsOf(connection, "CORVALE", "tbCorvale").contains("Probe");
    QCOMPARE(probed, expectedVersion > kVersion);
    const db::Recordset kept =
        connection.open(probed ? "SELECT RoomId, Status, Probe FROM CORVALE..tbCorvale"
                               : "SELECT RoomId, Status FROM CORVALE..tbCorvale");
    QCOMPARE(kept.recordCount(), 1);
    QCOMPARE(kept.text("Status"), QStringLiteral("1"));
    if (probed)
        QCOMPARE(kept.field("Probe").isNull(), expectedVersion < kVersion + 2);
}

// A new version needs its step: otherwise every directory of the version before stops opening.
void tst_schema::programStepsLeadToCurrentVersion() {
    QList<int> froms;
    for (const Migration& step : server::schema::migrations())
        froms << step.from;
    std::sort(froms.begin(), froms.end());
    QList<int> expected;
    for (int from = 1; from < kVersion; ++from)
        expected << from;
    QCOMPARE(froms, expected);
}

// The indexes of the six databases, as "name: statement".
QStringList indexesOf(db::Connection& connection) {
    QStringList found;
    for (const QString& database : db::Connection::schemaNames()) {
        const db::Recordset rows = connection.open(
            QStringLiteral("SELECT name, sql FROM %1.sqlite_master WHERE type = 'index' "
                           "AND sql IS NOT NULL ORDER BY name")
                .arg(database));
        for (const QVariantList& row : rows.rows())
            found << database + u'.' + row[0].toString() + QStringLiteral(": ") +
                         row[1].toString().simplified();
    }
    return found;
}

// A directory of schema 1 gets the indexes a new directory has, and its rows stay found.
void tst_schema::firstStepAddsTheFoldedIndexes() {
    testsupport::TempDataDir data;
    const QStringList fresh = indexesOf(data.connection());
    data->executeScript(QStringLiteral(R"(
        DROP INDEX PATIENT_DATA..ixAdmissionCurrent;
        DROP INDEX BUILD_FILE..ixCoRoomFolded;
        DROP INDEX CORVALE..ixSupplyItemFolded;
        CREATE INDEX PATIENT_DATA..ixPatientLastName ON tbPatient (LastName COLLATE NOCASE);
        UPDATE main.tbSchemaVersion SET Version = 1;
    )"));
    data->execute("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('S', 'S')");
    data->execute("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, StationID, RoomClassID) "
                  "VALUES ('Ä-1', 'S', 'A')");

    db::Connection& migrated = data.reopen();
    QCOMPARE(schemaVersion(migrated), kVersion);
    QCOMPARE(indexesOf(migrated), fresh);
    QCOMPARE(migrated
                 .open("SELECT RoomID FROM BUILD_FILE..tbCoRoom WHERE " +
                           db::foldedPrefixRange("RoomID"),
                       db::prefixRange("ä"))
                 .text("RoomID"),
             QStringLiteral("Ä-1"));
}

// A directory written before the lists by period were indexed gets the indexes and keeps its rows.
void tst_schema::schemaOneGainsTheDateIndexes() {
    testsupport::TempDataDir data;
    data->execute("DROP INDEX CORVALE.ixRoomCleanedDate");
    data->execute("DROP INDEX CORVALE.ixDefectiveRoomTagged");
    data->execute("UPDATE main.tbSchemaVersion SET Version = 2");
    data->execute("INSERT INTO CORVALE..tbCorvale (RoomId, Status) VALUES ('R101', '1')");
    db::Connection& again = data.reopen();
    QCOMPARE(schemaVersion(again), kVersion);
    QCOMPARE(
        again
            .open(
                "SELECT count(*) AS n FROM CORVALE.sqlite_master WHERE type = 'index' AND name IN "
                "('ixRoomCleanedDate', 'ixDefectiveRoomTagged')")
            .field("n")
            .toInt(),
        2);
    QCOMPARE(
        again.open("SELECT Status FROM CORVALE..tbCorvale WHERE RoomId = 'R101'").text("Status"),
        QStringLiteral("1"));
}

// A directory of schema 3 gets the indexes of the period reports and of the hospital-number
// search, and the search finds its admissions through the new index.
void tst_schema::schemaThreeGainsTheHistoryIndexes() {
    testsupport::TempDataDir data;
    const QStringList fresh = indexesOf(data.connection());
    data->executeScript(QStringLiteral(R"(
        DROP INDEX CORVALE..ixCorvaleLogDate;
        DROP INDEX BILLING..ixBillDailyBillDate;
        DROP INDEX PATIENT_DATA..ixAdmissionCurrentFolded;
        UPDATE main.tbSchemaVersion SET Version = 3;
        INSERT INTO PATIENT_DATA..tbPatient (HospNum, LastName) VALUES ('Hx-1', 'Cruz');
        INSERT INTO PATIENT_DATA..tbAdmission (IDNum, HospNum, AdmDate) VALUES ('A1', 'Hx-1', '2024-01-01');
    )"));
    db::Connection& migrated = data.reopen();
    QCOMPARE(schemaVersion(migrated), kVersion);
    QCOMPARE(indexesOf(migrated), fresh);
    const QString search = "SELECT IDNum FROM PATIENT_DATA..tbAdmission WHERE PatientType = 'I' "
                           "AND DischargeDate IS NULL AND " +
                           db::foldedPrefixRange("HospNum");
    QCOMPARE(migrated.open(search, db::prefixRange("hX")).text("IDNum"), QStringLiteral("A1"));
    QVERIFY(migrated.open("EXPLAIN QUERY PLAN " + search, db::prefixRange("hX"))
                .value(0, 3)
                .toString()
                .contains(QLatin1String("ixAdmissionCurrentFolded")));
}

QTEST_GUILESS_MAIN(tst_schema)
#include "tst_schema.moc"
