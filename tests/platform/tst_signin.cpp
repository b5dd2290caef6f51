/*
 * Tests clsCurrentUser at two levels: by calling signIn directly on a connection the test hands
 * over, and by driving the real window that ShowMain opens. One temporary data directory, filled
 * with accounts by initTestCase, serves the sign-in tests, so they depend on those accounts and on
 * the two random passwords kept beside them. The window tests install settings first, because
 * ShowMain finds the data directory through them, then arm a DialogAnswerer that acts on the
 * window while ShowMain is still running. What the answerer sees is stored in local variables and
 * mostly checked after ShowMain returns.
 */
#include "DialogAnswerer.h"
#include "SignInFixture.h"
#include "TempDataDir.h"
#include "TestSettings.h"
#include "platform/db/CallTrace.h"
#include "platform/settings/Settings.h"
#include "platform/signin/clsCurrentUser.h"
#include "server/Server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

using signin::clsCurrentUser;
using namespace signinfixture;

namespace {
// One text serves a wrong password, an unknown user and an account without a password, so the
// reply does not show which of them applied.
const QString kRefused = "The user ID or password is not correct.";

// Follows the sign-in window from the moment it is answered, to see that it and its native
// window are gone, and nothing of it is left on screen, once ShowMain has returned.
class WindowWatch {
public:
    // Must run while the window is on screen: a widget has no windowHandle until its native window
    // exists, and m_answered would then stay false.
    void watch(QWidget* window) {
        m_window = window;
        m_handle = window->windowHandle();
        m_answered = m_handle != nullptr;
    }
    void verifyGone() const {
        // Comes first because both pointers are also null when watch was never called; without
        // this check a window that never appeared would pass as one that was closed.
        QVERIFY(m_answered); // it was seen while shown
        QVERIFY(m_window.isNull());
        QVERIFY(m_handle.isNull());
        // The two pointers cover only the watched window. This loop also catches any other window
        // of the application with "Sign In" in its title.
        for (const QWindow* w : QGuiApplication::allWindows())
            QVERIFY2(!w->title().contains("Sign In"), qPrintable(w->title()));
    }

private:
    // QPointer turns null by itself when its object is destroyed, so these can be tested after the
    // window has gone, where a plain pointer would dangle.
    QPointer<QWidget> m_window;
    QPointer<QWindow> m_handle;
    bool m_answered = false;
};
} // namespace

class tst_signin : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempDataDir> m_dir;
    // Holds the settings, apart from the data directory, so a test can name a missing or damaged
    // data directory and still have settings to read.
    QTemporaryDir m_config;
    QString m_password; // QX001's, new for every run
    // QX002's password. It doubles as the wrong password for the other accounts, which shows that
    // a password valid for one user does not open another's account.
    QString m_otherPassword;

    // Gives a user object that holds a connection but is not signed in. Each caller gets a new
    // one, so no signed-in state passes from one data row to the next.
    std::unique_ptr<clsCurrentUser> userOnDirectory() {
        auto user = std::make_unique<clsCurrentUser>();
        // The department that accounts are checked against: with QX, the NR account is refused
        // even with its right password, while ADM01 of department 00 is let in.
        user->PasswordDeptCode = "QX";
        user->setConnection(db::Connection::openDirectory(m_dir->path()));
        return user;
    }
    void installSettings(const QString& dataDirectory) {
        testsupport::installTestSettings(m_config.path(), dataDirectory);
    }

private slots:
    // Qt Test runs this once, before the other tests. registerAll comes ahead of the first use of
    // a database connection.
    void initTestCase() {
        server::registerAll();
        m_dir = std::make_unique<testsupport::TempDataDir>();
        m_password = randomPassword();
        m_otherPassword = randomPassword();
        db::Connection& c = m_dir->connection();
        // The first flag is the right that CheckUserSettings reports, the second says whether the
        // account is active. QX001 has both, QX002 lacks the right, and QX003 lacks both.
        addUser(c, "QX001", "QX", m_password, true, true, "DELA CRUZ", "JUAN", "SANTOS");
        addUser(c, "QX002", "QX", m_otherPassword, false, true, "REYES", "ANA", "");
        addUser(c, "QX003", "QX", m_password, false, false);
        addUser(c, "NR001", "NR", m_password);
        // NR001 and ADM01 give no name and take addUser's default; the ADM01 row in signIn_data
        // expects that default to be DELA CRUZ, JUAN SANTOS.
        addUser(c, "ADM01", "00", m_password, true);
        addUser(c, "QX009", "QX", QString()); // an account whose password was never set
    }

    void signIn_data() {
        QTest::addColumn<QString>("userId");
        // The passwords are random and made at run time, so rows carry marks that signIn replaces.
        // Text after a mark is kept: "* " becomes QX001's password followed by one blank.
        QTest::addColumn<QString>("password"); // "*" = QX001's password, "**" = QX002's
        // An empty reason means the sign-in succeeds; a refused row also expects an empty code and
        // name.
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("employeeCode");
        QTest::addColumn<QString>("employeeName");
        QTest::addRow("right password") << "QX001"
                                        << "*"
                                        << ""
                                        << "QX001"
                                        << "DELA CRUZ, JUAN SANTOS";
        QTest::addRow("user ID typed with blanks, lower case") << "  qx001 "
                                                               << "*"
                                                               << ""
                                                               << "QX001"
                                                               << "DELA CRUZ, JUAN SANTOS";
        // An empty middle name must leave no trailing blank after ANA.
        QTest::addRow("no middle name") << "QX002"
                                        << "**"
                                        << ""
                                        << "QX002"
                                        << "REYES, ANA";
        QTest::addRow("administration department") << "ADM01"
                                                   << "*"
                                                   << ""
                                                   << "ADM01"
                                                   << "DELA CRUZ, JUAN SANTOS";
        QTest::addRow("wrong password") << "QX001"
                                        << "**" << kRefused << ""
                                        << "";
        QTest::addRow("password with a blank added") << "QX001"
                                                     << "* " << kRefused << ""
                                                     << "";
        QTest::addRow("empty password") << "QX001"
                                        << "" << kRefused << ""
                                        << "";
        QTest::addRow("unknown user") << "QX777"
                                      << "*" << kRefused << ""
                                      << "";
        // Nothing stored and nothing typed must not count as a match.
        QTest::addRow("account without password") << "QX009"
                                                  << "" << kRefused << ""
                                                  << "";
        // This row and the next belong together: the account's state is told only to someone who
        // gave the right password, and a wrong one gets the general refusal. The two NR001 rows do
        // the same for the department.
        QTest::addRow("inactive account, right password") << "QX003"
                                                          << "*"
                                                          << "This account is not active."
                                                          << ""
                                                          << "";
        QTest::addRow("inactive account, wrong password") << "QX003"
                                                          << "**" << kRefused << ""
                                                          << "";
        QTest::addRow("other department, right password")
            << "NR001"
            << "*"
            << "This user ID has no access to department QX."
            << ""
            << "";
        QTest::addRow("other department, wrong password") << "NR001"
                                                          << "**" << kRefused << ""
                                                          << "";
    }
    void signIn() {
        QFETCH(QString, userId);
        QFETCH(QString, password);
        QFETCH(QString, reason);
        QFETCH(QString, employeeCode);
        QFETCH(QString, employeeName);
        // The longer mark has to be tested first, since "**" also starts with "*". In the other
        // order, "**" would become QX001's password plus a star.
        if (password.startsWith("**"))
            password = m_otherPassword + password.mid(2);
        else if (password.startsWith("*"))
            password = m_password + password.mid(1);

        auto user = userOnDirectory();
        QCOMPARE(user->signIn(userId, password), reason);
        // Connected means signed in, not merely holding a connection: the user object has had one
        // since userOnDirectory, yet must answer false after a refusal.
        QCOMPARE(user->Connected(), reason.isEmpty());
        QCOMPARE(user->employeecode(), employeeCode);
        QCOMPARE(user->EmployeeName(), employeeName);
        // Expected to be empty on every row, after a successful sign-in as well.
        QCOMPARE(user->ServerPassword(), QString());
        // After a refusal the connection must stay out of reach, so asking for it throws instead
        // of handing over the one that was set.
        if (!user->Connected())
            QVERIFY_THROWS_EXCEPTION(db::Error, user->sqlconnection());
    }

    // The password reaches neither the database nor the connection's trace: only the user ID
    // is bound.
    void passwordNeverTraced() {
        clsCurrentUser user;
        user.PasswordDeptCode = "QX";
        auto connection = db::Connection::openDirectory(m_dir->path());
        // Taken before the connection is moved into the user, as the local pointer can't be used
        // afterwards. The trace belongs to the connection object, which lives on inside user.
        db::CallTrace& trace = connection->trace();
        user.setConnection(std::move(connection));
        // One refused and one accepted attempt, so both passwords pass through the code before the
        // trace is searched for them.
        QCOMPARE(user.signIn("QX001", m_otherPassword), kRefused);
        QCOMPARE(user.signIn("QX001", m_password), QString());
        // With an empty trace the loop below would check nothing and still pass.
        QVERIFY(!trace.entries().isEmpty());
        for (const db::TraceEntry& e : trace.entries()) {
            QVERIFY(!e.name.contains(m_password) && !e.name.contains(m_otherPassword));
            for (const QString& arg : e.args)
                QVERIFY(!arg.contains(m_password) && !arg.contains(m_otherPassword));
        }
    }

    void checkUserSettings_data() {
        QTest::addColumn<QString>("userId");
        QTest::addColumn<bool>("expected");
        QTest::addRow("right recorded") << "QX001" << true;
        QTest::addRow("administration department with the right") << "ADM01" << true;
        QTest::addRow("no right recorded") << "QX002" << false;
        QTest::addRow("not signed in") << "" << false;
    }
    void checkUserSettings() {
        QFETCH(QString, userId);
        QFETCH(bool, expected);
        auto user = userOnDirectory();
        // An empty ID stands for a user who never signs in; CheckUserSettings must then answer
        // false without a sign-in before it.
        if (!userId.isEmpty())
            QCOMPARE(user->signIn(userId, userId == "QX002" ? m_otherPassword : m_password),
                     QString());
        QCOMPARE(user->CheckUserSettings(), expected);
    }

    // An unknown user ID must cost about as much as a wrong password; a refusal that skips the
    // slow hash tells an attacker which IDs exist.
    void unknownUserTakesHashTime() {
        auto user = userOnDirectory();
        // Kept out of the timing, because making that hash is extra work that would lengthen the
        // unknown-user time and could hide a missing one.
        user->signIn("NOSUCH1", "x"); // the first refusal makes the stand-in hash
        QElapsedTimer t;
        t.start();
        user->signIn("QX001", "wrong");
        // restart returns the time so far and begins again from zero, so the two attempts are
        // timed one after the other.
        const qint64 wrongPassword = t.restart();
        user->signIn("NOSUCH2", "wrong");
        const qint64 unknownUser = t.elapsed();
        // The limit is loose, to bear with a busy machine, and one-sided: if a wrong password
        // takes 90 ms, an unknown user must take at least 30 ms, and taking longer is no failure.
        QVERIFY2(unknownUser * 3 >= wrongPassword,
                 qPrintable(QString("unknown %1 ms, wrong password %2 ms")
                                .arg(unknownUser)
                                .arg(wrongPassword)));
    }

    // The window: Enter moves from the user ID to the password, Enter in the password signs
    // in, a refusal is shown in the window and the user tries again.
    void windowRefusesThenAccepts() {
        // No connection is set on the user here. ShowMain opens it from these settings, which the
        // dataDirectory comparison at the end confirms.
        installSettings(m_dir->path());
        clsCurrentUser user;
        user.PasswordDeptCode = "QX";
        QString shownAfterRefusal;
        bool focusMoved = false;
        bool noAttemptYet = false;
        bool stillOpen = false;
        WindowWatch watch;
        // Must exist before ShowMain, which does not return until the window is done. The lambda
        // writes to the locals by reference, so they are declared ahead of it.
        testsupport::DialogAnswerer answer1([&](QWidget* w) {
            watch.watch(w);
            auto* id = w->findChild<QLineEdit*>("txtUserID");
            auto* pw = w->findChild<QLineEdit*>("txtPassword");
            QTest::keyClicks(id, "QX001");
            QTest::keyClick(id, Qt::Key_Return);
            focusMoved = w->focusWidget() == pw;
            // Enter in the user ID only moves on: no sign-in with an empty password.
            noAttemptYet = w->findChild<QLabel*>("lblMessage")->isHidden();
            QTest::keyClicks(pw, m_otherPassword);
            QTest::keyClick(pw, Qt::Key_Return);
            // Read between the two attempts: the refusal must leave the same window open for the
            // second password.
            stillOpen = w->isVisible();
            shownAfterRefusal = w->findChild<QLabel*>("lblMessage")->text();
            QCOMPARE(pw->text(), QString()); // the refused password does not stay in the box
            QTest::keyClicks(pw, m_password);
            QTest::keyClick(pw, Qt::Key_Return);
        });
        user.ShowMain();
        // Signed in: the window is gone before the main window opens.
        watch.verifyGone();
        // These flags start as false, so a lambda that never ran fails here too.
        QVERIFY(focusMoved);
        QVERIFY(noAttemptYet);
        QVERIFY(stillOpen);
        QCOMPARE(shownAfterRefusal, kRefused);
        QVERIFY(user.Connected());
        QCOMPARE(user.employeecode(), QString("QX001"));
        QCOMPARE(user.sqlconnection().dataDirectory(), m_dir->path());
    }

    // Cancel ends ShowMain without a sign-in, and the window must be gone just as after a
    // successful one.
    void windowCancelled() {
        installSettings(m_dir->path());
        clsCurrentUser user;
        user.PasswordDeptCode = "QX";
        WindowWatch watch;
        testsupport::DialogAnswerer answer2([&](QWidget* w) {
            watch.watch(w);
            QTest::mouseClick(w->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        });
        user.ShowMain();
        QVERIFY(!user.Connected());
        watch.verifyGone();
    }

    // A data directory that cannot be opened: the window says so and only Cancel is left.
    void windowWithoutDataDirectory_data() {
        // "@damaged" is a mark for a directory whose path is known only at run time; the test
        // replaces it in both columns.
        QTest::addColumn<QString>("directory");
        QTest::addColumn<QString>("shown");
        QTest::addRow("directory missing") << "/nonexistent/corvale-data"
                                           << "The data directory cannot be opened: ";
        // An empty setting has its own message, different from the one for a directory that is
        // named but cannot be opened.
        QTest::addRow("directory not set") << ""
                                           << "The program's settings do not name a usable data "
                                              "directory:";
        // The operator restores the file the message names.
        QTest::addRow("main.db damaged")
            << "@damaged"
            << "The data directory cannot be opened: @damaged/main.db: ";
    }
    void windowWithoutDataDirectory() {
        QFETCH(QString, directory);
        QFETCH(QString, shown);
        QTemporaryDir damaged;
        if (directory == "@damaged") {
            directory = damaged.filePath("data");
            // Creates a valid data directory and closes it at once through reset, so that main.db
            // is no longer held open when its length is changed.
            db::Connection::openDirectory(directory, db::Connection::OpenPolicy::CreateNew).reset();
            QVERIFY(QFile::resize(directory + "/main.db", 4096));
            // The expected text must carry the real path: with /tmp/x as the temporary directory
            // it becomes "The data directory cannot be opened: /tmp/x/data/main.db: ".
            shown.replace("@damaged", directory);
        }
        installSettings(directory);
        clsCurrentUser user;
        user.PasswordDeptCode = "QX";
        QString message;
        // Starts as true, the failing value, so the test can't pass unless the lambda has really
        // looked at the button.
        bool okEnabled = true;
        testsupport::DialogAnswerer answer3([&](QWidget* w) {
            message = w->findChild<QLabel*>("lblMessage")->text();
            okEnabled = w->findChild<QPushButton*>("cmdOK")->isEnabled();
            QTest::mouseClick(w->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        });
        user.ShowMain();
        // Only the beginning is compared, since the rows leave out the details that follow; on
        // failure the whole message is printed.
        QVERIFY2(message.startsWith(shown), qPrintable(message));
        QVERIFY(!okEnabled);
        QVERIFY(!user.Connected());
    }
};

// Supplies main with the application object that widgets need. The moc include below is required
// because a class with Q_OBJECT is defined in this .cpp and not in a header.
QTEST_MAIN(tst_signin)
#include "tst_signin.moc"
