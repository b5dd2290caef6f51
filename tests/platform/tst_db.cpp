/*
 * Drives the database layer with Qt Test through real SQLite files in temporary folders. A typical
 * test takes a fresh TempDataDir, runs SQL in the `CORVALE..t` spelling through its Connection,
 * and compares the rows, the error text or the transaction depth with what it expects. Where it
 * matters what reached the disk, the test reopens the folder and reads from the new connection.
 * Tests of opening and creating folders call openDirectory themselves and compare snapshots taken
 * before and after. The schema installer, the list of secret arguments and the feed registry are
 * set through static calls, so what a test puts there can outlive it.
 */
#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"

#include "TempDataDir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

using db::Connection;
using testsupport::TempDataDir;

namespace {

// The table name is pasted into the text because a placeholder can stand for a value but not for a
// table. Callers pass the double-dot spelling, which open() rewrites. A missing table throws
// instead of counting as 0.
int count(Connection& connection, const QString& table) {
    return connection.open("SELECT count(*) FROM " + table).value(0, 0).toInt();
}

// Gives one column as text in row order; `index` starts at 0. No rows give an empty list, so a
// test can compare with `QStringList{}`. A NULL turns into empty text here and can't be told from
// "".
QStringList column(const db::Recordset& rows, int index = 0) {
    QStringList values;
    for (int row = 0; row < rows.recordCount(); ++row)
        values.append(rows.value(row, index).toString());
    return values;
}

// Names, sizes and times of everything in a folder: equal snapshots mean nothing was touched.
QStringList snapshot(const QString& dir) {
    QStringList entries;
    // Hidden and system entries are included so that any stray file shows up, and the sort by name
    // lets two snapshots be compared with ==.
    const auto infos = QDir(dir).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& info : infos)
        entries.append(QStringLiteral("%1 %2 %3")
                           .arg(info.fileName())
                           .arg(info.size())
                           .arg(info.lastModified().toMSecsSinceEpoch()));
    return entries;
}

// Replaces whatever the file held. QVERIFY returns from the function it stands in, so a failed
// open is recorded as a test failure but ends this helper, not the calling test.
void writeFile(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Two small tables in two different files, enough to see a transaction span files.
void createTwoTables(Connection& connection) {
    // Tests depend on both constraints: UNIQUE makes a second 1 fail in
    // transactionEndedByDatabase, and NOT NULL yields the "t.x" message expected in
    // errorsKnowWhereTheyCameFrom_data.
    connection.execute("CREATE TABLE CORVALE..t (x INTEGER NOT NULL UNIQUE)");
    connection.execute("CREATE TABLE BILLING..b (x INTEGER NOT NULL)");
}

// Restores the schema installer even when a check in the middle fails.
struct InstallerGuard {
    // Sets an empty installer, not the one that was there before. QVERIFY and QCOMPARE leave a
    // test by returning, so a destructor is what still runs after a failed check.
    ~InstallerGuard() { Connection::setSchemaInstaller({}); }
};

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in `_data` isn't a
// test: it fills the table for the slot of the same name, which then runs once per row with QFETCH
// reading that row.
class tst_db : public QObject {
    Q_OBJECT

private slots:
    void rewriteNames_data();
    void rewriteNames();
    void boundParameters_data();
    void boundParameters();
    void likePatterns_data();
    void likePatterns();
    void sqlFunctions_data();
    void sqlFunctions();

    void transactionAcrossFiles_data();
    void transactionAcrossFiles();
    void nestedTransactionRollsBackInnerOnly();
    void transactionEndedByDatabase();

    void failingProcedureLeavesNothing_data();
    void failingProcedureLeavesNothing();
    void procedureLookupAndArguments();
    void readerProcedureRunsBesideAWriter();
    void feedProceduresOnlyInFeedMode();
    void traceRedactsSecretsAndStaysBounded();
    void errorsKnowWhereTheyCameFrom_data();
    void errorsKnowWhereTheyCameFrom();

    void existingOnlyRefusesDamagedDirectory_data();
    void existingOnlyRefusesDamagedDirectory();
    void existingOnlyRefusesReadOnlyDirectory();
    void createNewNeverOverwrites_data();
    void createNewNeverOverwrites();
    void schemaInstallerRunsOnOpen();
};

// The rows pin down the rewriting: a known file name followed by two dots becomes upper case with
// one dot, and the rest of the text keeps its case and spacing. So `billing..tbBillDailyBill`
// turns into `BILLING.tbBillDailyBill`.
void tst_db::rewriteNames_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("expected");
    QTest::addRow("upper case") << "SELECT * FROM CORVALE..tbCorvale"
                                << "SELECT * FROM CORVALE.tbCorvale";
    QTest::addRow("lower case") << "select * from billing..tbBillDailyBill"
                                << "select * from BILLING.tbBillDailyBill";
    QTest::addRow("mixed case") << "Select StationID FROM Build_File..tbCoStation Order by 1"
                                << "Select StationID FROM BUILD_FILE.tbCoStation Order by 1";
    // Commas stand directly against the names here, so a name has to be recognised without blanks
    // around it.
    QTest::addRow("all six") << "CORVALE..a,PATIENT_DATA..b,BILLING..c,STATION..d,BUILD_FILE..e,"
                                "PASSWORD..f"
                             << "CORVALE.a,PATIENT_DATA.b,BILLING.c,STATION.d,BUILD_FILE.e,"
                                "PASSWORD.f";
    QTest::addRow("inside a literal") << "SELECT 'CORVALE..x' FROM STATION..t"
                                      << "SELECT 'CORVALE..x' FROM STATION.t";
    // The doubled quote is an escaped one, so the literal runs on to the quote after x and the
    // name inside it stays. The name after FROM lies outside and loses a dot; the last literal is
    // left alone again.
    QTest::addRow("doubled quote in a literal")
        << "SELECT 'it''s CORVALE..x' FROM PASSWORD..t WHERE a = 'PASSWORD..'"
        << "SELECT 'it''s CORVALE..x' FROM PASSWORD.t WHERE a = 'PASSWORD..'";
    // The apostrophe in "don't" must not open a literal. If it did, the name on the next line
    // would count as quoted text and keep both dots.
    QTest::addRow("apostrophe in a comment") << "SELECT 1 -- don't\nFROM CORVALE..t"
                                             << "SELECT 1 -- don't\nFROM CORVALE.t";
    QTest::addRow("unknown name") << "SELECT * FROM OTHER..t"
                                  << "SELECT * FROM OTHER..t";
    // Names match as whole identifiers: neither a letter in front nor a suffix behind may be taken
    // for CORVALE.
    QTest::addRow("longer identifier") << "SELECT * FROM XCORVALE..t, CORVALE_OLD..t"
                                       << "SELECT * FROM XCORVALE..t, CORVALE_OLD..t";
    QTest::addRow("single dot kept") << "SELECT CORVALE.t.x FROM CORVALE.t"
                                     << "SELECT CORVALE.t.x FROM CORVALE.t";
}

void tst_db::rewriteNames() {
    QFETCH(QString, sql);
    QFETCH(QString, expected);
    QCOMPARE(Connection::rewriteNames(sql), expected);
    QCOMPARE(Connection::rewriteNames(sql), expected); // the cached text is the same
}

// Each value would change the statement or match too much if it were pasted into the SQL or read
// as a pattern. Bound to a placeholder, it has to come back unchanged.
void tst_db::boundParameters_data() {
    QTest::addColumn<QString>("value");
    QTest::addRow("quote") << "O'Brien";
    QTest::addRow("statement end and comment") << "x'; DROP TABLE t; --";
    QTest::addRow("double quote") << "say \"hi\"";
    QTest::addRow("percent") << "100%";
    QTest::addRow("underscore") << "a_b";
    QTest::addRow("backslash") << "c:\\dir";
    // Empty but not null, which makes it a different QString from the one in the next row.
    QTest::addRow("empty text") << QString("");
    // A text box can hand over a null QString; it must store as "" and not become NULL.
    QTest::addRow("null text") << QString();
}

// Stores one value and looks it up with the same binding. The NOT NULL column makes the insert
// fail if a null QString is bound as NULL.
void tst_db::boundParameters() {
    QFETCH(QString, value);
    TempDataDir data;
    Connection& c = data.connection();
    c.execute("CREATE TABLE CORVALE..t (v TEXT NOT NULL)");
    // This second row shows that the lookup finds the bound value alone, and that the table still
    // holds both rows at the end.
    c.execute("INSERT INTO CORVALE..t (v) VALUES ('other')");
    // execute() returns the number of rows changed, here 1.
    QCOMPARE(c.execute("INSERT INTO CORVALE..t (v) VALUES (?)", {value}), 1);

    const db::Recordset found = c.open("SELECT v FROM CORVALE..t WHERE v = ?", {value});
    QCOMPARE(found.recordCount(), 1);
    QCOMPARE(found.text("v"), value.isNull() ? QString("") : value);
    // The text comparison can't settle this, because Qt treats a null QString as equal to an empty
    // one. Asking the field itself tells NULL from "".
    QVERIFY(!found.field("v").isNull());
    QCOMPARE(count(c, "CORVALE..t"), 2);
}

// Expected lists follow `ORDER BY v`, which compares by character code: a blank sorts before %, an
// underscore before x, and a backslash before d.
void tst_db::likePatterns_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("prefix");
    QTest::addColumn<QStringList>("expected");
    // Unescaped, the pattern would be `%%%` and match all six rows instead of the one with a
    // percent sign.
    QTest::addRow("contains percent") << "%" << false << QStringList{"100% cotton"};
    QTest::addRow("contains underscore") << "_" << false << QStringList{"a_b"};
    QTest::addRow("contains backslash") << "\\" << false << QStringList{"c:\\dir"};
    // LIKE in SQLite ignores case for ASCII letters by default, so COTTON finds the lower-case
    // rows.
    QTest::addRow("contains plain text, any case")
        << "COTTON" << false << QStringList{"100 cotton", "100% cotton"};
    QTest::addRow("contains nothing matches all")
        << "" << false
        << QStringList{"100 cotton", "100% cotton", "a_b", "axb", "c:\\dir", "c:dir"};
    QTest::addRow("prefix with percent") << "100%" << true << QStringList{"100% cotton"};
    // An unescaped underscore stands for any one character, so `a_%` would find "axb" as well.
    QTest::addRow("prefix with underscore") << "a_" << true << QStringList{"a_b"};
    QTest::addRow("prefix is not contains") << "cotton" << true << QStringList{};
}

// Runs each search twice, with the pattern built in C++ and then in SQL, and expects the same
// rows, so the two ways of escaping can't drift apart unnoticed.
void tst_db::likePatterns() {
    QFETCH(QString, text);
    QFETCH(bool, prefix);
    QFETCH(QStringList, expected);
    TempDataDir data;
    Connection& c = data.connection();
    c.execute("CREATE TABLE CORVALE..t (v TEXT)");
    // The values come in pairs that differ just at the special character, such as "a_b" and "axb".
    // A pattern that isn't escaped shows up as an extra row.
    for (const char* v : {"100% cotton", "100 cotton", "a_b", "axb", "c:\\dir", "c:dir"})
        c.execute("INSERT INTO CORVALE..t (v) VALUES (?)", {QString(v)});

    const QString pattern = prefix ? db::likePrefix(text) : db::likeContains(text);
    // ESCAPE has to name the backslash because SQLite's LIKE has no escape character by default.
    // The C++ source doubles it; SQL sees one.
    QCOMPARE(
        column(c.open("SELECT v FROM CORVALE..t WHERE v LIKE ? ESCAPE '\\' ORDER BY v", {pattern})),
        expected);
    // The SQL function escapes the same way, for procedures that build the pattern in SQL.
    const QString sql = prefix ? "SELECT v FROM CORVALE..t WHERE v LIKE like_arg(?) || '%' "
                                 "ESCAPE '\\' ORDER BY v"
                               : "SELECT v FROM CORVALE..t WHERE v LIKE '%' || like_arg(?) || "
                                 "'%' ESCAPE '\\' ORDER BY v";
    // The raw text is bound this time. Passing `pattern` here would escape it twice.
    QCOMPARE(column(c.open(sql, {text})), expected);
}

void tst_db::sqlFunctions_data() {
    QTest::addColumn<QString>("function");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<QVariant>("expected");
    // An invalid QVariant, which is bound as SQL NULL and also serves as the expected result for
    // NULL input.
    const QVariant null;
    QTest::addRow("date") << "fmt_date" << QVariant("2024-03-07") << QVariant("03/07/2024");
    QTest::addRow("date of a date-time")
        << "fmt_date" << QVariant("2024-03-07 14:05:09") << QVariant("03/07/2024");
    QTest::addRow("date null") << "fmt_date" << null << null;
    // Text that can't be read as a date comes back as it was, not as NULL or an error.
    QTest::addRow("date not a date") << "fmt_date" << QVariant("soon") << QVariant("soon");
    QTest::addRow("afternoon") << "fmt_datetime" << QVariant("2024-03-07 14:05:09")
                               << QVariant("03/07/2024 02:05:09 PM");
    // The twelve-hour clock has no hour 0: 00:00:00 is shown as 12:00:00 AM, while 12:30:00 in the
    // next row stays 12 and becomes PM.
    QTest::addRow("midnight") << "fmt_datetime" << QVariant("2024-12-31 00:00:00")
                              << QVariant("12/31/2024 12:00:00 AM");
    QTest::addRow("noon") << "fmt_datetime" << QVariant("2024-01-01 12:30:00")
                          << QVariant("01/01/2024 12:30:00 PM");
    // A missing time counts as midnight.
    QTest::addRow("date only as date-time")
        << "fmt_datetime" << QVariant("2024-01-01") << QVariant("01/01/2024 12:00:00 AM");
    QTest::addRow("date-time null") << "fmt_datetime" << null << null;
    // Amounts go in as whole cents, so 15050 gives 150.50.
    QTest::addRow("money") << "fmt_money" << QVariant(15050) << QVariant("150.50");
    QTest::addRow("money negative") << "fmt_money" << QVariant(-3700) << QVariant("-37.00");
    QTest::addRow("money zero") << "fmt_money" << QVariant(0) << QVariant("0.00");
    // Dividing -5 by 100 in whole numbers gives 0 and loses the sign, so the minus has to be
    // handled apart from the units.
    QTest::addRow("money cents only") << "fmt_money" << QVariant(-5) << QVariant("-0.05");
    // This amount doesn't fit in 32 bits and checks that the function works with 64-bit integers.
    QTest::addRow("money large") << "fmt_money" << QVariant(qlonglong(123456789012))
                                 << QVariant("1234567890.12");
    QTest::addRow("money null") << "fmt_money" << null << null;
    // The percent sign, the underscore and the backslash each gain a backslash in front: `50%_a\b`
    // becomes `50\%\_a\\b`.
    QTest::addRow("like_arg") << "like_arg" << QVariant("50%_a\\b") << QVariant("50\\%\\_a\\\\b");
    QTest::addRow("like_arg null") << "like_arg" << null << null;
}

void tst_db::sqlFunctions() {
    QFETCH(QString, function);
    QFETCH(QVariant, input);
    QFETCH(QVariant, expected);
    TempDataDir data;
    // The function name has to be part of the SQL text, while the input is bound and so keeps its
    // type: a number for fmt_money, text for the date functions.
    const QVariant result = data->open("SELECT " + function + "(?)", {input}).value(0, 0);
    // Compared before the text, because NULL and empty text both read as "" through toString().
    QCOMPARE(result.isNull(), expected.isNull());
    if (!expected.isNull())
        QCOMPARE(result.toString(), expected.toString());
}

void tst_db::transactionAcrossFiles_data() {
    QTest::addColumn<bool>("fail");
    QTest::addRow("a failure undoes both files") << true;
    QTest::addRow("a commit keeps both files") << false;
}

// The inner block ends the Transaction's life before the checks. When commit() hasn't been called
// by then, its destructor rolls back.
void tst_db::transactionAcrossFiles() {
    QFETCH(bool, fail);
    TempDataDir data;
    createTwoTables(data.connection());
    {
        db::Transaction transaction(data.connection());
        data->execute("INSERT INTO CORVALE..t VALUES (1)");
        data->execute("INSERT INTO BILLING..b VALUES (1)");
        if (fail) {
            // The table doesn't exist, so this statement fails after both files have been written
            // to. The exception is caught here and the block is left without a commit.
            QVERIFY_THROWS_EXCEPTION(db::Error,
                                     data->execute("INSERT INTO BILLING..nowhere VALUES (1)"));
        } else {
            transaction.commit();
        }
    }
    QCOMPARE(data->transactionDepth(), 0);
    // Reading through a new connection shows what reached the files rather than what the old
    // connection still had in view.
    Connection& reopened = data.reopen();
    QCOMPARE(count(reopened, "CORVALE..t"), fail ? 0 : 1);
    QCOMPARE(count(reopened, "BILLING..b"), fail ? 0 : 1);
}

// Each value marks its level: 1 is written by the outer transaction, 2 by an inner one that is
// dropped, and 3 by an inner one that commits. After the outer commit, 1 and 3 must remain.
void tst_db::nestedTransactionRollsBackInnerOnly() {
    TempDataDir data;
    createTwoTables(data.connection());
    {
        db::Transaction outer(data.connection());
        data->execute("INSERT INTO CORVALE..t VALUES (1)");
        {
            // Has no commit(), so both of its inserts are undone at the closing brace while the
            // outer insert of 1 stays.
            db::Transaction inner(data.connection());
            QCOMPARE(data->transactionDepth(), 2);
            data->execute("INSERT INTO CORVALE..t VALUES (2)");
            data->execute("INSERT INTO BILLING..b VALUES (2)");
        }
        {
            db::Transaction kept(data.connection());
            data->execute("INSERT INTO BILLING..b VALUES (3)");
            // An inner commit hands its work to the outer transaction. The row with 3 becomes
            // permanent with outer.commit() below.
            kept.commit();
        }
        QCOMPARE(data->transactionDepth(), 1);
        outer.commit();
    }
    Connection& reopened = data.reopen();
    QCOMPARE(column(reopened.open("SELECT x FROM CORVALE..t")), QStringList{"1"});
    QCOMPARE(column(reopened.open("SELECT x FROM BILLING..b")), QStringList{"3"});
}

void tst_db::transactionEndedByDatabase() {
    // OR ROLLBACK makes SQLite end the whole transaction itself, as a full disk would. The rest
    // of the action must not then run statement by statement outside any transaction.
    TempDataDir data;
    createTwoTables(data.connection());
    {
        db::Transaction transaction(data.connection());
        data->execute("INSERT INTO CORVALE..t VALUES (1)");
        // The value 1 is already there, so the UNIQUE constraint fails and SQLite drops the
        // earlier insert along with the transaction.
        QVERIFY_THROWS_EXCEPTION(db::Error,
                                 data->execute("INSERT OR ROLLBACK INTO CORVALE..t VALUES (1)"));
        // Nothing is wrong with this statement itself. It must be refused because the transaction
        // it belongs to is gone; run now, it would be kept on its own.
        QVERIFY_THROWS_EXCEPTION(db::Error, data->execute("INSERT INTO BILLING..b VALUES (2)"));
        // commit() has to report the loss too, or the caller would believe the work was saved.
        QVERIFY_THROWS_EXCEPTION(db::Error, transaction.commit());
    }
    QCOMPARE(data->transactionDepth(), 0);
    QCOMPARE(count(data.connection(), "CORVALE..t"), 0);
    QCOMPARE(count(data.connection(), "BILLING..b"), 0);
    // Once the Transaction object is gone, the connection accepts statements again; the refusal
    // lasts no longer than the action it protects.
    data->execute("INSERT INTO BILLING..b VALUES (3)");
    QCOMPARE(count(data.connection(), "BILLING..b"), 1);
}

void tst_db::failingProcedureLeavesNothing_data() {
    QTest::addColumn<bool>("insideTransaction");
    QTest::addColumn<bool>("databaseError");
    QTest::addRow("own transaction, refusal") << false << true;
    QTest::addRow("own transaction, other exception") << false << false;
    QTest::addRow("inside a transaction, refusal") << true << true;
}

// A procedure writes to two files and then throws. The call must undo both writes, restore the
// transaction depth it started from, and let the exception through with its type unchanged.
void tst_db::failingProcedureLeavesNothing() {
    QFETCH(bool, insideTransaction);
    QFETCH(bool, databaseError);
    TempDataDir data;
    createTwoTables(data.connection());
    data->procedures().add("CORVALE..sp_Half",
                           [databaseError](Connection& c, const db::ProcedureArgs&) {
                               // This write belongs to the call's own level and the next one to
                               // the level opened below, so the undo has to cover two levels.
                               c.execute("INSERT INTO CORVALE..t VALUES (10)");
                               // A procedure's own nested transaction left open by the exception
                               // must not survive.
                               c.beginTransaction();
                               c.execute("INSERT INTO BILLING..b VALUES (10)");
                               if (databaseError)
                                   throw db::Error("Refused half-way");
                               throw std::runtime_error("unexpected");
                               // Not reached, but it gives the lambda its return type. With throw
                               // statements alone the type would be deduced as void.
                               return db::Recordset();
                           });

    // Held by pointer because the transaction is optional and must live on past the `if` block
    // that starts it.
    std::unique_ptr<db::Transaction> outer;
    if (insideTransaction) {
        outer = std::make_unique<db::Transaction>(data.connection());
        data->execute("INSERT INTO CORVALE..t VALUES (1)");
    }
    try {
        data->call("CORVALE..sp_Half");
        QFAIL("the call did not fail");
    } catch (const db::Error& error) {
        QVERIFY(databaseError);
        QCOMPARE(error.description(), QString("Refused half-way"));
    } catch (const std::runtime_error&) {
        QVERIFY(!databaseError);
    }
    // Back to the depth before the call: 1 with the outer transaction still open, otherwise 0.
    QCOMPARE(data->transactionDepth(), insideTransaction ? 1 : 0);
    // The outer transaction must still be fit to commit. The row with 1 then survives, which shows
    // that the failed call took back its own work and no more.
    if (outer)
        outer->commit();

    Connection& reopened = data.reopen();
    QCOMPARE(column(reopened.open("SELECT x FROM CORVALE..t")),
             insideTransaction ? QStringList{"1"} : QStringList{});
    QCOMPARE(count(reopened, "BILLING..b"), 0);
}

void tst_db::procedureLookupAndArguments() {
    TempDataDir data;
    // Returns its arguments as one row, together with the number the caller sent, so the test can
    // see what a procedure receives.
    data->procedures().add("CORVALE..sp_Echo", [](Connection&, const db::ProcedureArgs& args) {
        return db::Recordset({"sent", "a0", "a1", "a2", "a3"},
                             {{args.sent(), args[0], args[1], args[2], args[3]}});
    });
    // The name is registered in another case, so this lookup also shows that case is ignored. The
    // invalid QVariant counts as sent, making 4, and reads as empty text.
    const db::Recordset echoed =
        data->call("corvale..SP_ECHO", {1, QVariant(), 1.5, QString("x y")});
    QCOMPARE(echoed.field("sent").toInt(), 4);
    QCOMPARE(echoed.text("a0"), QString("1"));
    QCOMPARE(echoed.text("a1"), QString(""));
    QCOMPARE(echoed.text("a2"), QString("1.5"));
    QCOMPARE(echoed.text("a3"), QString("x y"));

    // One argument is sent, yet the procedure reads args[1] to args[3]. Indexes past the end have
    // to be allowed and give empty text.
    const db::Recordset short_ = data->call("CORVALE..sp_Echo", {"only"});
    QCOMPARE(short_.field("sent").toInt(), 1);
    QCOMPARE(short_.text("a1"), QString(""));
    // An omitted argument must arrive as "" and not as a null string.
    QVERIFY(!short_.field("a1").toString().isNull());

    try {
        data->call("CORVALE..sp_Missing", {"1"});
        QFAIL("an unknown procedure was called");
    } catch (const db::Error& error) {
        QVERIFY2(error.description().contains("CORVALE..sp_Missing"),
                 qPrintable(error.description()));
    }
    QCOMPARE(data->transactionDepth(), 0);
}

void tst_db::readerProcedureRunsBesideAWriter() {
    TempDataDir data;
    createTwoTables(data.connection());
    data->execute("INSERT INTO CORVALE..t VALUES (1)");
    auto list = [](Connection& c, const db::ProcedureArgs&) {
        return c.open("SELECT x FROM CORVALE..t");
    };
    auto write = [](Connection& c, const db::ProcedureArgs&) {
        c.execute("INSERT INTO CORVALE..t VALUES (2)");
        return db::Recordset();
    };
    // The last argument `false` sets sp_List apart as a procedure that may run while another
    // connection is writing. sp_Write is added without it and is refused in the same situation.
    data->procedures().add("CORVALE..sp_List", list, false);
    data->procedures().add("CORVALE..sp_Write", write);

    // A second program instance on the same files, while this one holds the write lock.
    std::unique_ptr<Connection> other = Connection::openDirectory(data.path());
    other->procedures().add("CORVALE..sp_List", list, false);
    other->procedures().add("CORVALE..sp_Write", write);
    // Limits the wait for a lock to 50 milliseconds, so the refusal expected below comes quickly.
    other->execute("PRAGMA busy_timeout=50");
    db::Transaction writing(data.connection());
    // This writes to BILLING while sp_Write goes to CORVALE. The refusal below therefore shows
    // that transactions claim more than the file they change.
    data->execute("INSERT INTO BILLING..b VALUES (1)");

    // The reader gets the committed row without waiting for the writer.
    QCOMPARE(column(other->call("CORVALE..sp_List")), QStringList{"1"});
    QVERIFY_THROWS_EXCEPTION(db::Error, other->call("CORVALE..sp_Write"));
    QCOMPARE(other->transactionDepth(), 0);
    writing.commit();
    // The same call succeeds once the lock is released, so the earlier refusal came from the lock
    // and left `other` usable. Rows 1 and 2 make the count 2.
    other->call("CORVALE..sp_Write");
    QCOMPARE(count(data.connection(), "CORVALE..t"), 2);
}

void tst_db::feedProceduresOnlyInFeedMode() {
    const QString name = "PATIENT_DATA..sp_Feed_TestOnly";
    // Has to come before the connections are opened, because a Feed connection picks up the shared
    // feed procedures at that point.
    db::ProcedureRegistry::feeds().add(
        name, [](Connection&, const db::ProcedureArgs&) { return db::Recordset(); });
    TempDataDir feed(Connection::Mode::Feed);
    TempDataDir client(Connection::Mode::Client);
    // Removed before the first check, since a failed check returns at once and would leave the
    // name in the shared registry. The feed connection keeps the procedure it already took over.
    db::ProcedureRegistry::feeds().remove(name);

    QVERIFY(feed->procedures().contains(name));
    feed->call(name);
    QVERIFY(!client->procedures().contains(name));
    QVERIFY_THROWS_EXCEPTION(db::Error, client->call(name));
}

void tst_db::traceRedactsSecretsAndStaysBounded() {
    TempDataDir data;
    // Positions count from 0, so 1 marks the second argument. The call below uses other letter
    // case and must still be masked.
    db::CallTrace::markSecret("CORVALE..sp_Check_Secret", {1});
    data->procedures().add("CORVALE..sp_Check_Secret",
                           [](Connection& c, const db::ProcedureArgs& args) {
                               return c.open("SELECT ? AS employee", {args[0]});
                           });
    data->call("corvale..sp_check_secret", {"EMP01", "CIPHERTEXT", "x"});
    // With one argument sent there is nothing at position 1, and the trace must not invent a
    // masked value.
    data->call("CORVALE..sp_Check_Secret", {"EMP02"});

    QCOMPARE(data->trace().calls(), (QStringList{"corvale..sp_check_secret(EMP01, ***, x)",
                                                 "CORVALE..sp_Check_Secret(EMP02)"}));
    for (const db::TraceEntry& entry : data->trace().entries())
        QVERIFY(!entry.args.contains("CIPHERTEXT") && !entry.name.contains("CIPHERTEXT"));
    QCOMPARE(data->trace().entries().size(), 4); // two calls, each with its statement

    db::CallTrace trace;
    // The loop runs one time more than the limit, from 0 to MaxEntries. The oldest entry, "0", has
    // to give way, which leaves "1" in first place.
    for (int i = 0; i <= db::CallTrace::MaxEntries; ++i)
        trace.record({db::TraceEntry::Kind::Statement, QString::number(i), {}});
    QCOMPARE(trace.entries().size(), db::CallTrace::MaxEntries);
    QCOMPARE(trace.entries().first().name, QString("1"));
}

void tst_db::errorsKnowWhereTheyCameFrom_data() {
    QTest::addColumn<QString>("procedure"); // empty: a statement run directly
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("context");
    // The description is SQLite's own text, while the context quotes the statement as the caller
    // wrote it, with two dots.
    QTest::addRow("statement run directly") << ""
                                            << "NOT NULL constraint failed: t.x"
                                            << R"x(at "INSERT INTO CORVALE..t VALUES (NULL)")x";
    // SQLite names the table in its rewritten form with one dot. The context keeps the two dots
    // and quotes the first line of the statement, without the WHERE line.
    QTest::addRow("statement in a procedure, secret argument")
        << "CORVALE..sp_Check_Code"
        << "no such table: CORVALE.tbMissing"
        << R"(in CORVALE..sp_Check_Code, at "SELECT Code FROM CORVALE..tbMissing")";
    // The innermost procedure comes first, followed by the one that called it.
    QTest::addRow("refusal in a nested procedure") << "CORVALE..sp_Outer"
                                                   << "Refused"
                                                   << "in CORVALE..sp_Inner from CORVALE..sp_Outer";
    QTest::addRow("unknown procedure") << "CORVALE..sp_Missing"
                                       << "Unknown procedure: CORVALE..sp_Missing"
                                       << "in CORVALE..sp_Missing";
}

void tst_db::errorsKnowWhereTheyCameFrom() {
    QFETCH(QString, procedure);
    QFETCH(QString, description);
    QFETCH(QString, context);
    TempDataDir data;
    createTwoTables(data.connection());
    // Marks the second argument, which the test sends as SECRET-CODE, so that it can be looked for
    // in the context afterwards.
    db::CallTrace::markSecret("CORVALE..sp_Check_Code", {1});
    data->procedures().add("CORVALE..sp_Check_Code",
                           [](Connection& c, const db::ProcedureArgs& args) {
                               return c.open(R"(
                                   SELECT Code FROM CORVALE..tbMissing
                                   WHERE EmployeeCode = ? AND Code = ?)",
                                             {args[0], args[1]});
                           });
    // The return type is spelled out because a body that only throws would otherwise be deduced as
    // void.
    data->procedures().add(
        "CORVALE..sp_Inner",
        [](Connection&, const db::ProcedureArgs&) -> db::Recordset { throw db::Error("Refused"); });
    data->procedures().add("CORVALE..sp_Outer", [](Connection& c, const db::ProcedureArgs&) {
        return c.call("CORVALE..sp_Inner");
    });

    try {
        if (procedure.isEmpty())
            data->execute("INSERT INTO CORVALE..t VALUES (NULL)");
        else
            data->call(procedure, {"EMP01", "SECRET-CODE"});
        QFAIL("nothing failed");
    } catch (const db::Error& error) {
        // The user is told the description alone; the context is for the log.
        QCOMPARE(error.description(), description);
        // what() has to carry the description alone as well, so code that catches std::exception
        // doesn't show the context to the user.
        QCOMPARE(QString::fromStdString(error.what()), description);
        QCOMPARE(error.context(), context);
        QVERIFY(!error.context().contains("SECRET-CODE"));
    }
}

// `damage` selects a branch in the test below, so a new kind needs a branch there too. "remove"
// has none of its own: deleting the file is the whole damage.
void tst_db::existingOnlyRefusesDamagedDirectory_data() {
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("named"); // the path the message must name, under the directory
    QTest::addRow("directory missing") << "no directory"
                                       << "missing";
    QTest::addRow("main file missing") << "remove"
                                       << "main.db";
    QTest::addRow("attached file missing") << "remove"
                                           << "station.db";
    QTest::addRow("file is not a database") << "garbage"
                                            << "corvale.db";
    // A SQLite header in front of damaged pages: only reading the file finds the damage.
    QTest::addRow("main file truncated") << "truncate"
                                         << "main.db";
    QTest::addRow("main file garbled") << "garble"
                                       << "main.db";
    QTest::addRow("attached file garbled") << "garble"
                                           << "patient_data.db";
    QTest::addRow("file is empty") << "empty"
                                   << "billing.db";
    QTest::addRow("file is a folder") << "folder"
                                      << "password.db";
    QTest::addRow("path is a file") << "file as directory"
                                    << "main.db";
}

void tst_db::existingOnlyRefusesDamagedDirectory() {
    QFETCH(QString, damage);
    QFETCH(QString, named);
    QTemporaryDir temp;
    QString dir = temp.path() + "/data";
    // Creates a complete, valid folder; reset() closes the connection at once so the files can be
    // altered with nothing holding them open.
    Connection::openDirectory(dir, Connection::OpenPolicy::CreateNew).reset();
    const QString target = dir + "/" + named;
    if (damage == "no directory") {
        // Points the open at a folder that doesn't exist. The next branch points it at main.db,
        // which exists but isn't a folder.
        dir = target;
    } else if (damage == "file as directory") {
        dir = target;
    } else if (damage == "truncate") {
        QVERIFY(QFile::resize(target, 4096));
    } else if (damage == "garble") {
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The SQLite header takes up the first 100 bytes. Writing from there on leaves the file
        // recognisable as a database while the content behind the header is destroyed.
        QVERIFY(file.seek(100));
        file.write(QByteArray(3000, '\xff'));
    } else {
        QVERIFY(QFile::remove(target));
        if (damage == "garbage")
            writeFile(target, QByteArray(4096, 'x'));
        else if (damage == "empty")
            writeFile(target, {});
        else if (damage == "folder")
            QVERIFY(QDir().mkdir(target));
    }
    // Taken after the damage and from the data folder itself, because `dir` may by now point at
    // something inside it.
    const QStringList before = snapshot(temp.path() + "/data");

    try {
        Connection::openDirectory(dir);
        QFAIL("the damaged directory was opened");
    } catch (const db::Error& error) {
        // The message must give the full path, so that whoever reads it knows which file to
        // restore.
        QVERIFY2(error.description().contains(target), qPrintable(error.description()));
    }
    // A refused open may not repair, create or touch a thing, not even leave a journal behind.
    QCOMPARE(snapshot(temp.path() + "/data"), before);
    QVERIFY(!QFileInfo::exists(temp.path() + "/data/missing"));
}

void tst_db::existingOnlyRefusesReadOnlyDirectory() {
    QTemporaryDir temp;
    const QString dir = temp.path() + "/data";
    Connection::openDirectory(dir, Connection::OpenPolicy::CreateNew).reset();
    // QTemporaryDir gives access to its owner alone. Others need to read and enter it here, or the
    // child process below would fail on the path before reaching the check.
    QVERIFY(QFile::setPermissions(temp.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                   QFileDevice::ExeOther));
    QVERIFY(QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadOther | QFileDevice::ExeOther));
    // Returns a number because it doubles as the child's exit status: 0 for the expected refusal,
    // 1 if the folder was opened, 2 for another error. The child adds 3 for a failed change of
    // user.
    auto refused = [&dir]() -> int {
        try {
            Connection::openDirectory(dir);
            return 1;
        } catch (const db::Error& error) {
            return error.description().contains("not writable: " + dir) ? 0 : 2;
        }
    };
    int result = 0;
    if (geteuid() != 0) {
        result = refused();
    } else {
        // Root writes anywhere, so the check runs in a child that has become an ordinary user.
        const pid_t child = fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            // The group has to change first: after setuid() the process no longer has the right to
            // change it.
            const bool dropped = setgid(65534) == 0 && setuid(65534) == 0;
            // _exit() skips destructors and exit handlers. With a normal return the child would
            // delete the temporary folder and carry on with the test run alongside its parent.
            _exit(dropped ? refused() : 3);
        }
        int status = 0;
        QCOMPARE(waitpid(child, &status, 0), child);
        // A child ended by a signal has no exit status, so this must hold before WEXITSTATUS is
        // read.
        QVERIFY(WIFEXITED(status));
        result = WEXITSTATUS(status);
    }
    // Write access comes back before the result is checked, because a failed check returns at once
    // and QTemporaryDir couldn't then empty the folder.
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(result, 0);
}

void tst_db::createNewNeverOverwrites_data() {
    QTest::addColumn<QString>("existing");
    QTest::addRow("main file") << "main.db";
    QTest::addRow("attached file") << "patient_data.db";
    // SQLite ties a journal to its database by name, so a new billing.db could be taken for the
    // one this journal belongs to. It has to block creation like a database file.
    QTest::addRow("left-over journal") << "billing.db-journal";
}

void tst_db::createNewNeverOverwrites() {
    QFETCH(QString, existing);
    QTemporaryDir temp;
    const QString path = temp.path() + "/" + existing;
    writeFile(path, "keep me");
    const QStringList before = snapshot(temp.path());
    try {
        Connection::openDirectory(temp.path(), Connection::OpenPolicy::CreateNew);
        QFAIL("an existing file was overwritten");
    } catch (const db::Error& error) {
        QVERIFY2(error.description().contains(path), qPrintable(error.description()));
    }
    // Also shows that no other database file was created before the refusal.
    QCOMPARE(snapshot(temp.path()), before);
    // Equal size and time don't prove equal bytes, so the content is read as well.
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep me"));
}

void tst_db::schemaInstallerRunsOnOpen() {
    // Declared before the installers are set, so that leaving the test at any point clears them.
    InstallerGuard guard;
    QStringList seen;
    Connection::setSchemaInstaller([&seen](Connection& c) {
        // Records the depth at each run. The single "0" expected below shows that the installer
        // ran once and outside any transaction, which leaves it free to open its own.
        seen.append(QString::number(c.transactionDepth()));
        db::Transaction transaction(c);
        // Creates one table without a file name, which SQLite puts in the main file, and one in an
        // attached file, so both must be ready when the installer runs.
        c.executeScript("CREATE TABLE IF NOT EXISTS tbSchemaVersion (Version INTEGER);\n"
                        "CREATE TABLE IF NOT EXISTS CORVALE..tbInstalled (x INTEGER);");
        transaction.commit();
    });
    // Not TempDataDir: it installs the real schema, which would replace this installer.
    QTemporaryDir home;
    auto data = Connection::openDirectory(home.path(), Connection::OpenPolicy::CreateNew,
                                          Connection::Mode::Feed);
    QCOMPARE(seen, QStringList{"0"});
    QVERIFY(data->trace().entries().isEmpty()); // what the installer ran is not a test's concern
    // The count of 0 stands for an empty table that exists; had the installer's work been lost,
    // the query would throw.
    QCOMPARE(count(*data, "CORVALE..tbInstalled"), 0);

    // A new directory whose schema could not be installed is removed again, so a second
    // attempt is not refused for files that hold nothing.
    Connection::setSchemaInstaller([](Connection&) { throw db::Error("schema refused"); });
    QTemporaryDir temp;
    // Names a folder that doesn't exist yet, so that openDirectory creates it and the removal can
    // be seen.
    const QString dir = temp.path() + "/new";
    QVERIFY_THROWS_EXCEPTION(db::Error,
                             Connection::openDirectory(dir, Connection::OpenPolicy::CreateNew));
    QVERIFY(!QFileInfo::exists(dir));
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(tst_db)
#include "tst_db.moc"
