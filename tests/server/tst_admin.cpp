/*
 * Runs the built command-line tool as a separate process and checks its exit code, its output and
 * what it leaves on disk. Each test works in a temporary directory of its own: admin() performs
 * the commands, and a connection opened directly on the directory, or a hash of its files, shows
 * the effect. Passwords go in through standard input and are then searched for in the output and
 * in the files. The initial setup must run first, because random passwords and hash checks depend
 * on libsodium.
 */
#include "platform/db/Connection.h"
#include "server/Server.h"
#include "server/procedures/Common.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sodium.h>

namespace {

// An exitCode of -1 means that the tool did not start or did not end normally; if it did not
// start, err holds the process error instead of the tool's own output.
struct Run {
    int exitCode;
    QString out;
    QString err;
};

// Runs the built tool with the given standard input (never a terminal here).
Run admin(const QStringList& args, const QByteArray& input = {}) {
    QProcess process;
    process.start(QStringLiteral(CORVALE_ADMIN), args);
    if (!process.waitForStarted())
        return {-1, {}, process.errorString()};
    process.write(input);
    // Closing the channel gives the tool an end of input, so a command that reads further than the
    // bytes supplied does not wait for more.
    process.closeWriteChannel();
    process.waitForFinished(120000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Sixteen random bytes become 24 Base64 characters, plain ASCII without blanks or line ends, so
// the value passes through standard input unchanged and is long enough not to turn up in output by
// chance. Needs sodium_init() to have run.
QString randomPassword() {
    unsigned char random[16];
    randombytes_buf(random, sizeof random);
    return QString::fromLatin1(
        QByteArray(reinterpret_cast<char*>(random), sizeof random).toBase64());
}

// Name and content of every file below a directory, to show that nothing changed.
QStringList fingerprint(const QString& dir) {
    QStringList files;
    // Hidden files and subdirectories are included, so a stray temporary or journal file changes
    // the result as well.
    QDirIterator it(dir, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        files << file.fileName() + ' ' +
                     QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256).toHex();
    }
    // The iterator promises no order, so the list is sorted to make two runs comparable.
    files.sort();
    return files;
}

// Reads the first column of the first row, so it suits queries that return a single number.
int count(db::Connection& c, const char* sql) {
    return c.open(QString::fromLatin1(sql)).value(0, 0).toInt();
}

} // namespace

class tst_admin : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        // sodium_init() returns 0 on first use, 1 if the library was already initialised and -1 on
        // failure, hence the test for at least 0.
        QVERIFY(sodium_init() >= 0);
        server::registerAll();
    }

    void demoBuildsOnceAndIsNeverOverwritten() {
        QTemporaryDir root;
        const QString dir = root.filePath("xdg/corvale/demo"); // parents do not exist yet
        const QString password = randomPassword();

        const Run first = admin({"demo", dir}, password.toUtf8() + '\n');
        QVERIFY2(first.exitCode == 0, qPrintable(first.err));
        QVERIFY(first.out.contains("QX001"));
        QVERIFY(!first.out.contains(password) && !first.err.contains(password));
        {
            // The inner block ends this connection before the fingerprint is taken and the tool
            // opens the directory again.
            const auto c = db::Connection::openDirectory(dir);
            QCOMPARE(count(*c, "SELECT COUNT(*) FROM BUILD_FILE..tbCoRoom"), 18);
            QCOMPARE(count(*c, "SELECT COUNT(*) FROM PATIENT_DATA..tbPatient"), 18);
            QCOMPARE(count(*c, "SELECT COUNT(*) FROM PATIENT_DATA..tbAdmission "
                               "WHERE PatientType = 'I' AND DischargeDate IS NULL"),
                     9);
            // Five rooms were vacated; 206's and 305's cleanings are recorded.
            QCOMPARE(count(*c, "SELECT COUNT(*) FROM CORVALE..tbTambRoomForCleaning WHERE "
                               "DateCleaned IS NULL"),
                     3);
            // A room's section record says "waiting" exactly when it has an open waiting entry.
            QCOMPARE(count(*c, "SELECT COUNT(*) FROM CORVALE..tbCorvale v WHERE (v.ForCleaning = "
                               "'0') <> EXISTS "
                               "(SELECT 1 FROM CORVALE..tbTambRoomForCleaning e "
                               " WHERE e.RoomID = v.RoomId AND e.DateCleaned IS NULL)"),
                     0);
            // All five demo users get the one password that was passed in, so each stored hash
            // must verify against it.
            const db::Recordset users =
                c->open("SELECT EmployeeID, PasswordHash FROM PASSWORD..tbPasswordMain");
            QCOMPARE(users.recordCount(), 5);
            for (int row = 0; row < users.recordCount(); ++row)
                QVERIFY(server::verifySecret(users.text("PasswordHash", row), password));
        }

        const QStringList before = fingerprint(dir);
        // A different password is used on purpose: had the second run touched the users, their
        // hashes would change and the fingerprints would differ.
        const Run second = admin({"demo", dir}, randomPassword().toUtf8() + '\n');
        QCOMPARE(second.exitCode, 1);
        QVERIFY2(second.err.contains("already exists"), qPrintable(second.err));
        QCOMPARE(fingerprint(dir), before);

        // The feed commands work on what the demo built: 202's patient leaves, 202 waits.
        const Run discharged =
            admin({"discharge", dir, "A1001", "Recovered", "--date", "2024-03-05 10:00"});
        QVERIFY2(discharged.exitCode == 0, qPrintable(discharged.err));
        const auto c = db::Connection::openDirectory(dir);
        QCOMPARE(
            c->open("SELECT PatientStatus FROM CORVALE..tbTambRoomForCleaning WHERE RoomID = '202' "
                    "AND DateCleaned IS NULL")
                .text("PatientStatus"),
            QString("Discharged"));
    }

    void demoWithoutPasswordLeavesNoDirectory() {
        QTemporaryDir root;
        const QString dir = root.filePath("demo");
        // The bare line end stands for a user who enters nothing. The listing of the parent
        // directory, hidden entries included, then shows that no partly built directory was left
        // beside the target either.
        const Run run = admin({"demo", dir}, "\n");
        QCOMPARE(run.exitCode, 1);
        QVERIFY(!QFileInfo::exists(dir));
        QCOMPARE(
            QDir(root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList());
    }

    void setPasswordStoresOnlyAnArgon2idHash() {
        QTemporaryDir root;
        const QString dir = root.filePath("data");
        QCOMPARE(admin({"init", dir}).exitCode, 0);
        QCOMPARE(admin({"add-user", dir, "QX010", "Tan", "Roberto", "", "QX", "--admin"}).exitCode,
                 0);
        // The two trailing blanks belong to the password, while the "\r\n" sent after it does not.
        // Trimming the whole line would lose the blanks and make the verification below fail.
        const QString password = randomPassword() + "  ";

        const Run run = admin({"set-password", dir, "QX010"}, password.toUtf8() + "\r\n");
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
        // Searches for the trimmed form, so a password printed without its trailing blanks is
        // still found. The search through the data files below does the same.
        QVERIFY(!run.out.contains(password.trimmed()) && !run.err.contains(password.trimmed()));

        const auto c = db::Connection::openDirectory(dir);
        const db::Recordset user = c->open(
            "SELECT PasswordHash, CanEditUserSettings, Active FROM PASSWORD..tbPasswordMain");
        QVERIFY(user.text("PasswordHash").startsWith("$argon2id$"));
        QVERIFY(server::verifySecret(user.text("PasswordHash"),
                                     password)); // blanks kept, line end dropped
        QCOMPARE(user.field("CanEditUserSettings").toInt(), 1);
        QCOMPARE(user.field("Active").toInt(), 1);
        for (const QString& file : QDir(dir).entryList(QDir::Files)) {
            QFile f(QDir(dir).filePath(file));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QVERIFY(!f.readAll().contains(password.trimmed().toUtf8()));
        }
    }

    // A damaged main.db is reported under its own name, so the operator restores that file.
    void damagedMainFileIsNamed_data() {
        QTest::addColumn<bool>("truncate"); // false: pages overwritten behind an intact header
        QTest::addRow("truncated") << true;
        QTest::addRow("garbled") << false;
    }
    void damagedMainFileIsNamed() {
        QFETCH(bool, truncate);
        QTemporaryDir root;
        const QString dir = root.filePath("data");
        QCOMPARE(admin({"init", dir}).exitCode, 0);
        QFile main(QDir(dir).filePath("main.db"));
        if (truncate) {
            // Keeps only the first 4096 bytes, so the file still begins as a database but the
            // pages behind them are gone.
            QVERIFY(main.resize(4096));
        } else {
            QVERIFY(main.open(QIODevice::ReadWrite));
            // An SQLite header takes the first 100 bytes, so writing starts right after it: bytes
            // 100 to 3099 become 0xFF and the header stays readable.
            QVERIFY(main.seek(100));
            main.write(QByteArray(3000, '\xff'));
            main.close();
        }
        const Run run = admin({"save-patient", dir, "H1", "Reyes"});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains(QDir(dir).filePath("main.db") + ": "), qPrintable(run.err));
        // The error must not mention the other database file, or the operator would restore the
        // wrong one.
        QVERIFY2(!run.err.contains("corvale.db"), qPrintable(run.err));
    }

    // Mistakes in the command line itself give exit code 2; commands that are well formed but
    // refused because of the data or a value give 1. "@dir" is replaced with the real path in the
    // test, since the directory does not exist when these rows are built.
    void badInputIsRefused_data() {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        QTest::addRow("no command") << QStringList{} << 2 << "";
        QTest::addRow("unknown command")
            << QStringList{"drop-everything"} << 2 << "unknown command";
        QTest::addRow("missing argument")
            << QStringList{"discharge", "@dir"} << 2 << "usage: corvale-admin discharge";
        QTest::addRow("unknown option") << QStringList{"transfer", "@dir", "A1", "202", "--force"}
                                        << 2 << "unknown option --force";
        QTest::addRow("option of another command")
            << QStringList{"save-patient", "@dir", "H1", "Reyes", "--admin"} << 2
            << "unknown option";
        QTest::addRow("not a data directory")
            << QStringList{"discharge", "@dir/missing", "A1"} << 1 << "missing";
        QTest::addRow("init over a data directory")
            << QStringList{"init", "@dir"} << 1 << "already exists";
        QTest::addRow("unknown admission")
            << QStringList{"discharge", "@dir", "A404"} << 1 << "Unknown admission number: A404";
        QTest::addRow("bad date") << QStringList{"admit", "@dir",   "A1",        "H1",
                                                 "O",     "--date", "31/12/2024"}
                                  << 1 << "Invalid date: 31/12/2024";
        // Refused because the setup has already given admission A1 its first notice.
        QTest::addRow("second discharge notice")
            << QStringList{"add-discharge-notice", "@dir", "A1"} << 1
            << "Admission A1 already has a discharge notice.";
        QTest::addRow("password for an unknown user")
            << QStringList{"set-password", "@dir", "NOBODY"} << 1 << "Unknown employee ID: NOBODY";
    }

    void badInputIsRefused() {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);

        QTemporaryDir root;
        const QString dir = root.filePath("data");
        // Builds the smallest state that the rows refer to: patient H1, admission A1 and its
        // discharge notice. The fingerprint is taken after these steps, so it covers only the
        // command under test.
        QCOMPARE(admin({"init", dir}).exitCode, 0);
        QCOMPARE(admin({"save-patient", dir, "H1", "Reyes"}).exitCode, 0);
        QCOMPARE(admin({"admit", dir, "A1", "H1", "O"}).exitCode, 0);
        QCOMPARE(admin({"add-discharge-notice", dir, "A1"}).exitCode, 0);
        const QStringList before = fingerprint(dir);
        // Replaces the marker inside longer strings too, so "@dir/missing" becomes a path below
        // the real directory.
        args.replaceInStrings("@dir", dir);

        const Run run = admin(args, "some password\n");
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QCOMPARE(fingerprint(dir), before);
    }
};

// The tests use processes, files and databases but no widgets, so an application without a GUI is
// enough and no display is needed.
QTEST_GUILESS_MAIN(tst_admin)
#include "tst_admin.moc"
