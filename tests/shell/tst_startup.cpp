#include "DialogAnswerer.h"
#include "MessageRecorder.h"
#include "SignInFixture.h"
#include "TempDataDir.h"
#include "TestSettings.h"
#include "platform/codesearch/clsCodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/patientsearch/clsPatientSearch.h"
#include "platform/settings/Settings.h"
#include "platform/signin/clsCurrentUser.h"
#include "server/Server.h"
#include "shell/Module1.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace signinfixture;

namespace {

// Looks for a visible top-level window with the main window's object name and gives null when
// there is none. A window that is closed but not yet destroyed does not count as open.
QWidget* openMainWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "MDICorvale" && w->isVisible())
            return w;
    return nullptr;
}

} // namespace

// Start-up: sign-in, the hospital row, the two search components, then the main window or the
// end of the program.
class tst_startup : public QObject {
    Q_OBJECT

    QTemporaryDir m_config;
    // Made anew in init(), so messages from one data row are never counted in the next.
    std::unique_ptr<testsupport::MessageRecorder> m_recorder;

    // The configuration directory is shared by the whole class while the data directory changes
    // with each call, so this has to run before every Main().
    void installSettings(const QString& dataDirectory) {
        testsupport::installTestSettings(m_config.path(), dataDirectory);
    }

private slots:
    void initTestCase() { server::registerAll(); }
    void init() { m_recorder = std::make_unique<testsupport::MessageRecorder>(); }
    void cleanup() {
        // Closing the main window asks the exit question, which the recorder answers.
        if (QWidget* w = openMainWindow())
            w->close();
        m_recorder.reset();
        QTest::qWait(1);
        Module1::releaseComponents();
    }

    void main_data() {
        QTest::addColumn<QString>("hospitalRows"); // "|"-separated rows of "server;name;address"
        QTest::addColumn<bool>("signIn");          // false: the user cancels the sign-in window
        QTest::addColumn<QString>("dropped");      // a table the data directory lacks
        QTest::addColumn<bool>("mainWindow");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<QStringList>("hospital"); // strMTSServer, strCompanyName, address

        const QString one = "SRV1;Sample General Hospital;1 Sample Street";
        const QStringList sample{"SRV1", "Sample General Hospital", "1 Sample Street"};
        QTest::addRow("sign-in given up")
            << one << false << "" << false << QStringList{"i Corvale Test: Connection Failed"}
            << QStringList{"", "", ""};
        QTest::addRow("one hospital row") << one << true << "" << true << QStringList{} << sample;
        QTest::addRow("two hospital rows: the first counts")
            << one + "|SRV2;Other Hospital;2 Other Street" << true << "" << true << QStringList{}
            << sample;
        QTest::addRow("no hospital row")
            << "" << true << "" << true << QStringList{} << QStringList{"", "", ""};
        QTest::addRow("null hospital columns")
            << "NULL;NULL;NULL" << true << "" << true << QStringList{} << QStringList{"", "", ""};
        // The program ends, and says why first.
        QTest::addRow("patient search refuses the connection")
            << one << true << "STATION..tbNurseDischargeNotice" << false
            << QStringList{"c Corvale Test: The patient search cannot use the data directory, "
                           "which is incomplete: no such table: STATION.tbNurseDischargeNotice"}
            << sample;
        // Only the setup read misses it: its four reports, then the main window opens.
        QStringList reports;
        for (int line : {112, 114, 116, 118})
            reports << QString("e Application Error: in prjCorvale.Module1.Load_CorvaleSetup at "
                               "line %1")
                           .arg(line);
        QTest::addRow("setup table missing")
            << one << true << "CORVALE..tbCorvaleSetup" << true << reports << sample;
    }
    void main() {
        QFETCH(QString, hospitalRows);
        QFETCH(bool, signIn);
        QFETCH(QString, dropped);
        QFETCH(bool, mainWindow);
        QFETCH(QStringList, messages);
        QFETCH(QStringList, hospital);

        testsupport::TempDataDir dir;
        const QString password = randomPassword();
        addUser(dir.connection(), "QX001", "QX", password);
        for (const QString& row : hospitalRows.split('|', Qt::SkipEmptyParts)) {
            QVariantList values;
            for (const QString& v : row.split(';'))
                values << (v == "NULL" ? QVariant() : QVariant(v));
            dir->execute("INSERT INTO PATIENT_DATA..tbhospitalinfo (MTSServerName, Company, "
                         "Address1) VALUES (?, ?, ?)",
                         values);
        }
        if (!dropped.isEmpty())
            dir->execute("DROP TABLE " + dropped);
        installSettings(dir.path());

        testsupport::DialogAnswerer answer([&](QWidget* w) {
            if (!signIn) {
                QTest::mouseClick(w->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
                return;
            }
            QTest::keyClicks(w->findChild<QLineEdit*>("txtUserID"), "QX001");
            QTest::keyClicks(w->findChild<QLineEdit*>("txtPassword"), password);
            QTest::mouseClick(w->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        const bool started = Module1::Main();

        QVERIFY(answer.answered());
        QCOMPARE(started, mainWindow);
        QCOMPARE(openMainWindow() != nullptr, mainWindow);
        if (mainWindow)
            QCOMPARE(openMainWindow()->windowTitle(), QString("Corvale Section"));
        // Each message as "<icon> <title>: <its last line>".
        QStringList shown;
        for (const forms::Message& m : m_recorder->messages()) {
            const char icon = m.icon == forms::Icon::Information   ? 'i'
                              : m.icon == forms::Icon::Exclamation ? 'e'
                              : m.icon == forms::Icon::Critical    ? 'c'
                                                                   : '?';
            shown << QString("%1 %2: %3").arg(icon).arg(m.title, m.text.split("\r\n").last());
        }
        QCOMPARE(shown, messages);
        QVERIFY(!Module1::SignInValues().blnAllowBIRChargeslip);

        const Module1::SignInValuesT& v = Module1::SignInValues();
        QCOMPARE(v.strMTSServer, hospital[0]);
        QCOMPARE(v.strCompanyName, hospital[1]);
        QCOMPARE(v.strCompanyAddress, hospital[2]);
        QVERIFY(v.objCurrentUser);
        QCOMPARE(v.objCurrentUser->Connected(), signIn);
        QCOMPARE(v.objCurrentUser->PasswordDeptCode, QString("QX"));
        if (!signIn) {
            // Nothing else has been created.
            QVERIFY(!v.objPatientSearch);
            QVERIFY(!v.objCodeSearch);
            return;
        }
        // The code search got the start-up's five values in order.
        QVERIFY(v.objCodeSearch);
        QCOMPARE(v.objCodeSearch->MTS_Server, hospital[0]);
        QVERIFY(v.objCodeSearch->SearchMode);
        QVERIFY(v.objCodeSearch->classesInitialized());
        QCOMPARE(v.objCodeSearch->Connection, &Module1::connection());
        QCOMPARE(v.objCodeSearch->CompanyName, hospital[1]);
        QVERIFY(v.objPatientSearch);
        // Set by the main window's load, when the main window opens.
        QCOMPARE(v.strEmployeeCode, mainWindow ? QString("QX001") : QString());
    }

    // A hospital table that cannot be read stops start-up with the error (the program's entry
    // shows it and ends); no main window opens.
    void hospitalRowUnreadable() {
        // The user is still added, so that sign-in succeeds and the dropped hospital table is what
        // makes Main() throw.
        testsupport::TempDataDir dir;
        const QString password = randomPassword();
        addUser(dir.connection(), "QX001", "QX", password);
        dir->execute("DROP TABLE PATIENT_DATA..tbhospitalinfo");
        installSettings(dir.path());
        testsupport::DialogAnswerer answer([&](QWidget* w) {
            QTest::keyClicks(w->findChild<QLineEdit*>("txtUserID"), "QX001");
            QTest::keyClicks(w->findChild<QLineEdit*>("txtPassword"), password);
            QTest::mouseClick(w->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        });
        QVERIFY_THROWS_EXCEPTION(db::Error, Module1::Main());
        QVERIFY(!openMainWindow());
        QVERIFY(m_recorder->isEmpty());
    }
};

QTEST_MAIN(tst_startup)
#include "tst_startup.moc"
