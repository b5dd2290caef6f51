// The user-settings screen: the users of the two departments, the literal search, the 21 boxes
// and their save; and the password prompt that nothing opens.

#include "DialogAnswerer.h"
#include "MessageRecorder.h"
#include "ShellSession.h"
#include "SignInFixture.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/settings/Settings.h"
#include "server/procedures/usersettings.h"
#include "shell/Module1.h"
#include "shell/UserSettingsSwitches.h"
#include "shell/frmPassword.h"
#include "shell/frmUserSettings.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <sodium.h>

using shell::frmUserSettings;

namespace {

QStringList listedIds(const forms::FlexGrid& grid) {
    QStringList ids;
    for (int r = 1; r < grid.rows(); ++r)
        if (!grid.textMatrix(r, 1).isEmpty())
            ids << grid.textMatrix(r, 1);
    return ids;
}

int rowOf(const forms::FlexGrid& grid, const QString& id) {
    for (int r = 1; r < grid.rows(); ++r)
        if (grid.textMatrix(r, 1) == id)
            return r;
    return -1;
}

} // namespace

class tst_usersettings : public QObject {
    Q_OBJECT

    std::unique_ptr<shelltest::Session> m_session;
    std::unique_ptr<testsupport::MessageRecorder> m_messages;

private slots:
    void initTestCase() {
        m_session = std::make_unique<shelltest::Session>(true);
        db::Connection& c = m_session->feed();
        // Users of the section, of the administration, and of a department the screen leaves out.
        signinfixture::addUser(c, "QX002", "QX", {}, false, true, "Cruz_%", "Ana", "Lim");
        signinfixture::addUser(c, "QX003", "QX", {}, false, true, "CruzX", "Ben", "");
        signinfixture::addUser(c, "AD001", "00", {}, false, true, "O'Neil", "Carl", "Ty");
        signinfixture::addUser(c, "NR001", "NR", {}, false, true, "Cruz", "Nora", "");
    }
    void cleanupTestCase() { m_session.reset(); }
    void init() {
        m_session->clearSwitches();
        m_messages = std::make_unique<testsupport::MessageRecorder>();
    }
    void cleanup() {
        forms::instance<frmUserSettings>().Unload();
        m_messages.reset();
    }

    void listsTheSectionsUsers() {
        frmUserSettings& screen = forms::loaded<frmUserSettings>();
        QCOMPARE(listedIds(*screen.grdUsers), (QStringList{"QX001", "QX002", "QX003", "AD001"}));
        // First and middle name run together, as the list has always shown them.
        QCOMPARE(screen.grdUsers->textMatrix(rowOf(*screen.grdUsers, "QX002"), 2),
                 QString("Cruz_%, AnaLim"));
        // Bound, the caption row keeps the screen's captions; the widths stay.
        QCOMPARE(screen.grdUsers->textMatrix(0, 1), QString(" Employee Code "));
        QCOMPARE(screen.grdUsers->textMatrix(0, 2), QString(" Employee Name "));
        QCOMPARE(screen.grdUsers->colWidth(0), 0);
        QCOMPARE(screen.grdUsers->colWidth(1), 2000);
        QVERIFY(screen.strEmployeeID.isEmpty());
        // No user is highlighted beside boxes that are not that user's: none is current until
        // one is picked, and the keyboard picks the first with Down.
        QCOMPARE(screen.grdUsers->row(), 0);
        QVERIFY(!screen.grdUsers->currentIndex().isValid());
        m_session->setSwitches("QX001", {{"Reprint", 0}});
        screen.grdUsers->setFocus();
        QTest::keyClick(screen.grdUsers, Qt::Key_Down);
        QCOMPARE(screen.strEmployeeID, QString("QX001"));
        int checked = 0;
        for (const QPointer<QCheckBox>& box : screen.switchBoxes)
            checked += box->isChecked();
        QCOMPARE(checked, int(screen.switchBoxes.size()) - 1);
        QCOMPARE(screen.windowIfLoaded()->windowTitle(), QString(" Corvale"));
    }

    void searchMatchesTheTypedTextLiterally_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("listed");
        QTest::addRow("part of a name") << "ruz" << QStringList{"QX002", "QX003"};
        QTest::addRow("underscore is itself") << "z_" << QStringList{"QX002"};
        QTest::addRow("percent is itself") << "%" << QStringList{"QX002"};
        QTest::addRow("quote is itself") << "O'N" << QStringList{"AD001"};
        QTest::addRow("nothing matches") << "zz" << QStringList{};
    }
    void searchMatchesTheTypedTextLiterally() {
        QFETCH(QString, typed);
        QFETCH(QStringList, listed);
        frmUserSettings& screen = forms::loaded<frmUserSettings>();
        db::CallTrace& trace = m_session->client().trace();
        trace.clear();
        QTest::keyClicks(screen.txtSearch, typed);
        QCOMPARE(listedIds(*screen.grdUsers), listed);
        // One search per letter typed, with the text as it stood, bound as a literal pattern.
        QStringList patterns;
        for (const db::TraceEntry& e : trace.entries())
            if (e.kind == db::TraceEntry::Kind::Statement && e.name.contains("tbPasswordMain"))
                patterns << e.args.join("");
        QCOMPARE(patterns.size(), typed.size());
        QCOMPARE(patterns.last(), db::likeContains(typed));
        QVERIFY(m_messages->isEmpty());
        screen.txtSearch->clear();
        QCOMPARE(listedIds(*screen.grdUsers).size(), 4);
    }

    // Pasted text: a name in another script is found whatever its case; a page of text finds
    // nobody, and the search never fails.
    void pastedSearchText_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QStringList>("listed");
        QTest::addRow("name in another script") << "muñ" << QStringList{"QX004"};
        QTest::addRow("a page of Cyrillic") << QString(100000, QChar(0x0416)) << QStringList{};
        QTest::addRow("a page of underscores") << QString(100000, u'_') << QStringList{};
    }
    void pastedSearchText() {
        QFETCH(QString, pasted);
        QFETCH(QStringList, listed);
        signinfixture::addUser(m_session->feed(), "QX004", "QX", {}, false, true, "MUÑOZ", "Eva",
                               "");
        frmUserSettings& screen = forms::loaded<frmUserSettings>();
        screen.txtSearch->setText(pasted);
        const QStringList shown = listedIds(*screen.grdUsers);
        m_session->feed().execute(
            "DELETE FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'QX004'");
        QCOMPARE(shown, listed);
        QVERIFY(m_messages->isEmpty());
    }

    void boxesShowTheChosenUsersRow_data() {
        QTest::addColumn<bool>("row");
        QTest::addColumn<QString>("nullColumn");
        QTest::addRow("no row: every box cleared") << false << "";
        QTest::addRow("a row: on and off as stored") << true << "";
        QTest::addRow("a null switch shows checked") << true << "Reprint";
    }
    void boxesShowTheChosenUsersRow() {
        QFETCH(bool, row);
        QFETCH(QString, nullColumn);
        if (row) {
            QMap<QString, QVariant> values{{"CL", 0}, {"Engineering", 0}, {"CheckList", 0}};
            if (!nullColumn.isEmpty())
                values[nullColumn] = QVariant();
            m_session->setSwitches("QX002", values);
        }
        frmUserSettings& screen = forms::loaded<frmUserSettings>();
        screen.grdUsers->setRow(rowOf(*screen.grdUsers, "QX002"));
        QCOMPARE(screen.strEmployeeID, QString("QX002"));
        const auto& switches = shell::userSettingsSwitches();
        for (int i = 0; i < switches.size(); ++i) {
            const QString column = switches[i].column;
            const bool expected =
                row && column != "CL" && column != "Engineering" && column != "CheckList";
            QCOMPARE(screen.switchBoxes[i]->isChecked(), expected);
        }
    }

    void saveSendsTheTwentyTwoValues() {
        frmUserSettings& screen = forms::loaded<frmUserSettings>();
        screen.grdUsers->setRow(rowOf(*screen.grdUsers, "QX003"));
        // SR, RoomStat, Activateroom and RoomLog on; the others off.
        for (int i = 0; i < screen.switchBoxes.size(); ++i)
            screen.switchBoxes[i]->setChecked(i == 0 || i == 6 || i == 18 || i == 19);
        m_session->client().trace().clear();
        QTest::mouseClick(screen.cmdSave, Qt::LeftButton);

        QCOMPARE(
            m_session->client().trace().calls(),
            QStringList{
                "CORVALE..spSave_UserSettings(QX003, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, "
                "0, 0, 0, 0, 1, True, False)"});
        QCOMPARE(m_messages->texts(), QStringList{"User Settings Has Been Saved."});
        QCOMPARE(m_messages->last().title, QString("Message"));
        QCOMPARE(m_messages->last().icon, forms::Icon::Information);
        QVERIFY(!screen.isLoaded());

        const db::Recordset stored = m_session->feed().open(
            "SELECT * FROM CORVALE..tbUserSettings WHERE EmployeeID = 'QX003'");
        QString read;
        for (const QString& column : server::userSettingsColumns())
            read += stored.text(column);
        QCOMPARE(read, QString("100000100000000000110"));

        // Reopened, the screen shows what was saved.
        frmUserSettings& again = forms::loaded<frmUserSettings>();
        again.grdUsers->setRow(rowOf(*again.grdUsers, "QX003"));
        QVERIFY(again.switchBoxes[0]->isChecked());
        QVERIFY(!again.switchBoxes[1]->isChecked());
        QVERIFY(again.switchBoxes[19]->isChecked());
        QVERIFY(!again.switchBoxes[20]->isChecked());
    }

    void saveWithNoUserChosenStoresNothing() {
        frmUserSettings& screen = forms::instance<frmUserSettings>();
        screen.strEmployeeID.clear();
        screen.Load();
        QTest::mouseClick(screen.cmdSave, Qt::LeftButton);
        QCOMPARE(m_messages->texts(), QStringList{"User Settings Has Been Saved."});
        QVERIFY(m_session->feed().open("SELECT * FROM CORVALE..tbUserSettings").isEmpty());
    }

    void passwordPromptComparesWithTheStoredHash_data() {
        QTest::addColumn<bool>("right");
        QTest::addRow("right password opens the settings") << true;
        QTest::addRow("wrong password opens nothing") << false;
    }
    void passwordPromptComparesWithTheStoredHash() {
        QFETCH(bool, right);
        const QString password = signinfixture::randomPassword().left(6);
        char hash[crypto_pwhash_STRBYTES];
        const QByteArray clear = password.toUtf8();
        QVERIFY(crypto_pwhash_str(hash, clear.constData(), quint64(clear.size()),
                                  crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                  crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0);
        QTemporaryDir config;
        QFile ini(config.filePath("corvale.ini"));
        QVERIFY(ini.open(QIODevice::WriteOnly));
        ini.write("[Prompt]\nPasswordHash=" + QByteArray(hash) + "\n");
        ini.close();
        const settings::Settings before = settings::Settings::current();
        settings::Settings::install(settings::Settings::loadFile(ini.fileName()));

        shell::frmPassword& prompt = forms::loaded<shell::frmPassword>();
        testsupport::DialogAnswerer answerer(
            [](QWidget*) {
                QTest::mouseClick(forms::instance<frmUserSettings>().cmdExit, Qt::LeftButton);
            },
            right ? 5000 : 300);
        QTest::keyClicks(prompt.Text1, right ? password : password.left(5) + "#");
        QTest::keyClick(prompt.Text1, Qt::Key_Return);

        QCOMPARE(prompt.strActivated, QString(right ? "True" : "False"));
        QCOMPARE(answerer.answered(), right);
        QVERIFY(prompt.Text1->text().isEmpty());
        QCOMPARE(prompt.isVisible(), false);
        settings::Settings::install(before);
        prompt.Unload();
    }
};

QTEST_MAIN(tst_usersettings)
#include "tst_usersettings.moc"
