/*
 * Checks how Module1::Load_CorvaleSetup turns a table value into the run-wide
 * blnAllowBIRChargeslip flag, and which messages it raises on the way. Each data row gets a fresh
 * data directory, fills or drops the table, signs a user in and runs the load once. The recorded
 * message texts are then taken apart to compare the reported line numbers in order.
 */
#include "MessageRecorder.h"
#include "SignInFixture.h"
#include "TempDataDir.h"
#include "platform/forms/MsgBox.h"
#include "platform/signin/clsCurrentUser.h"
#include "server/Server.h"
#include "shell/Module1.h"

#include <QTest>

using namespace signinfixture;

// The section's setup flag, read while the main window loads, with its numbered-step reports.
class tst_load_corvalesetup : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::MessageRecorder> m_recorder;

private slots:
    void initTestCase() { server::registerAll(); }
    // Renewed for each data row, so messages of one row are not counted in the next.
    void init() { m_recorder = std::make_unique<testsupport::MessageRecorder>(); }
    void cleanup() {
        m_recorder.reset();
        Module1::releaseComponents();
    }

    void setupFlag_data() {
        QTest::addColumn<QString>("rows"); // "missing" for no table, else ";"-separated values
        QTest::addColumn<bool>("flag");
        QTest::addColumn<QList<int>>("reportedLines");
        QTest::addRow("flag 1") << "1" << true << QList<int>{};
        QTest::addRow("flag 0") << "0" << false << QList<int>{};
        QTest::addRow("any non-zero value") << "2" << true << QList<int>{};
        QTest::addRow("only the first row counts") << "0;1" << false << QList<int>{};
        QTest::addRow("flag null") << "NULL" << false << QList<int>{116};
        QTest::addRow("empty table") << "" << false << QList<int>{};
        // Four reports from one load: it goes on after a failed step, and the steps that follow
        // fail in turn.
        QTest::addRow("table missing") << "missing" << false << QList<int>{112, 114, 116, 118};
    }
    void setupFlag() {
        QFETCH(QString, rows);
        QFETCH(bool, flag);
        QFETCH(QList<int>, reportedLines);

        testsupport::TempDataDir dir;
        const QString password = randomPassword();
        addUser(dir.connection(), "QX001", "QX", password);
        if (rows == "missing") {
            dir->execute("DROP TABLE CORVALE..tbCorvaleSetup");
        } else {
            // Skipping empty parts makes "" insert nothing, while "0;1" inserts two rows in that
            // order.
            for (const QString& value : rows.split(';', Qt::SkipEmptyParts))
                dir->execute("INSERT INTO CORVALE..tbCorvaleSetup (isAllowBIRChargeslipSetting) "
                             "VALUES (?)",
                             {value == "NULL" ? QVariant() : QVariant(value.toInt())});
        }

        signin::clsCurrentUser user;
        user.PasswordDeptCode = "QX";
        user.setConnection(db::Connection::openDirectory(dir.path()));
        QCOMPARE(user.signIn("QX001", password), QString());
        Module1::SignInValues().objCurrentUser = &user;

        Module1::Load_CorvaleSetup();
        // Cleared before the comparisons, since a failing one returns at once and would leave the
        // run-wide pointer on a local user that no longer exists.
        Module1::SignInValues().objCurrentUser = nullptr;

        QCOMPARE(Module1::SignInValues().blnAllowBIRChargeslip, flag);
        QList<int> lines;
        for (const forms::Message& m : m_recorder->messages()) {
            QCOMPARE(m.title, QString("Application Error"));
            QCOMPARE(m.icon, forms::Icon::Exclamation);
            QCOMPARE(m.buttons, forms::Buttons::OKOnly);
            const QString place = "\r\nin prjCorvale.Module1.Load_CorvaleSetup at line ";
            const qsizetype at = m.text.indexOf(place);
            QVERIFY2(at > 0, qPrintable(m.text)); // a description comes first
            lines << m.text.mid(at + place.size()).toInt();
            // Rebuilding the end from the parsed number proves that nothing follows it: "116"
            // passes, but "116." would parse as 0 and fail here.
            QVERIFY(m.text.endsWith(place + QString::number(lines.last())));
        }
        QCOMPARE(lines, reportedLines);
    }
};

QTEST_MAIN(tst_load_corvalesetup)
#include "tst_load_corvalesetup.moc"
