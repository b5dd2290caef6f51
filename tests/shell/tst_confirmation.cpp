/*
 * Drives the posting confirmation dialog with simulated keys and checks its answers, its traces
 * and the database check behind it. Accounts with random access codes are stored once over the
 * data directory's own connection, while the dialog works over the signed-in user's connection to
 * the same directory. confirmWhile opens the dialog and runs a test's actions while it is open;
 * the test then reads the result fields left on the form. Before each test, init puts back valid
 * cipher settings, the real procedures and empty traces. A test that stores a new code also
 * updates m_codes, so the tests after it keep working.
 */
#include "TempDataDir.h"

#include "platform/cipher/Cipher.h"
#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/Form.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ShellHooks.h"
#include "platform/settings/Settings.h"
#include "platform/signin/clsCurrentUser.h"
#include "server/feeds/AccessCode.h"
#include "server/feeds/Feeds.h"
#include "shell/Module1.h"
#include "shell/frmTransaction_UserValidation.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using shell::frmTransaction_UserValidation;

namespace {

const QString Check = QStringLiteral("CORVALE..sp_Check_User_Department_Access");

// Codes of the test accounts: random for each run, as no code may be written into a test.
QString randomCode() {
    // The alphabet leaves out look-alikes such as I, O, l, 0 and 1. It also holds no blank and no
    // apostrophe, so trimming cannot change a code and the dialog's boxes accept every character.
    // sizeof counts the closing null too: 56 bytes less one gives an exclusive bound of 55, so the
    // index runs from 0 to 54 and the null is never drawn.
    static const char alphabet[] = "ABCDEFGHJKLMNPQRSTUVWXYZabcdefghjkmnpqrstuvwxyz23456789";
    QString code;
    for (int i = 0; i < 10; ++i)
        code +=
            QLatin1Char(alphabet[QRandomGenerator::global()->bounded(int(sizeof alphabet) - 1)]);
    return code;
}

// One row for the feed's SaveUser call, with the active flag as the text "1" or "0". Where
// withCode is false no code is stored and m_codes gets no entry, so looking the account up there
// gives an empty string.
struct Account {
    const char* id;
    const char* lastName;
    const char* firstName;
    const char* middleName;
    const char* department;
    const char* active;
    bool withCode;
};

// Who may confirm: active accounts of the section ("QX") and the administration ("00") that
// have an access code; the others are there to be refused.
const Account accounts[] = {
    {"QX001", "Lopez", "Carmen", "Reyes", "QX", "1", true},
    {"QX005", "Ferrer", "Dante", "", "QX", "1", true},
    {"ADM01", "Velasco", "Ramona", "Cruz", "00", "1", true},
    {"QX003", "Santos", "Lea", "Go", "QX", "0", true},
    {"NR001", "Pascual", "Nora", "Diaz", "NR", "1", true},
    {"QX009", "Uy", "Marco", "Tan", "QX", "1", false},
};

// Looks at the form's window without opening it. The result may be null, which box() and
// confirmWhile test for.
QDialog* dialogWindow() {
    return forms::instance<frmTransaction_UserValidation>().windowIfLoaded();
}

} // namespace

// The accounts and the signed-in user last for the whole run, while settings, procedures, traces
// and recorded messages are renewed before every test and every data row. Qt Test runs the slots
// in the order they are declared, so codes changed by a late test are seen by the ones after it.
class tst_Confirmation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void acceptedPairSendsTrimmedIdAndCipherText();
    void acceptedByTheRealCheck_data();
    void acceptedByTheRealCheck();
    void refusedPairShowsNothingAndMayBeRetried();
    void escapeAfterAnEarlierAcceptanceReadsFalse();
    void enterInTheUserBoxRunsNoCheck();
    void apostropheCannotBeTyped();
    void tallLayoutOnlyWhenAsked();
    void invalidCipherSettingsCheckNothing_data();
    void invalidCipherSettingsCheckNothing();

    void checkProcedure_data();
    void checkProcedure();
    void setAccessCodeKeepsNoCodeAnywhere();
    void setAccessCodeRefusesWithoutCipherSettings();
    void adminToolSetsAnAccessCode();

private:
    // Opens the confirmation as a posting screen does; `act` runs while it is open. Whatever
    // `act` leaves open is closed with Esc afterwards, so a failed check cannot hang the test.
    bool confirmWhile(const std::function<void(frmTransaction_UserValidation&)>& act,
                      bool tall = false);
    // type and press check that the box exists with QVERIFY, which on failure leaves only the
    // helper itself. The calling lambda goes on with its next step, but the test is already marked
    // as failed.
    void type(const char* box, const QString& text);
    void press(const char* box, Qt::Key key);
    QLineEdit* box(const char* name);
    // True when any trace entry (call or statement) carries the text.
    bool traceMentions(const QString& text) const;
    QString cipherOf(const QString& code) const;
    settings::Settings writeSettings(const QString& cipherLines, bool privateFile);

    // Declared before m_user, and so destroyed after it: the directory must outlive the connection
    // that the user holds on it.
    std::unique_ptr<testsupport::TempDataDir> m_data;
    std::unique_ptr<signin::clsCurrentUser> m_user;
    QTemporaryDir m_configDir;
    // One key and start value for the whole run. The accounts' codes were stored under this pair,
    // so the settings file that init writes has to carry the same two values for the real check to
    // match.
    server::feeds::CipherSettings m_cipher;
    // Plain access codes by employee ID. The database keeps only a hash, so this is the one place
    // from which a test can take a code to type.
    QHash<QString, QString> m_codes;
    QList<forms::Message> m_messages;
};

void tst_Confirmation::initTestCase() {
    m_data = std::make_unique<testsupport::TempDataDir>();
    m_cipher = server::feeds::randomCipherSettings();
    QVERIFY(cipher::isValidKey(m_cipher.key) && cipher::isValidStartValue(m_cipher.startValue));
    // SetAccessCode throws without valid cipher settings, so they are in place before the accounts
    // are stored and cleared again once the last code is set.
    server::feeds::setCipherSettings(m_cipher.key, m_cipher.startValue);

    db::Connection& feed = m_data->connection();
    for (const Account& a : accounts) {
        feed.call(server::feeds::names::SaveUser,
                  {a.id, a.lastName, a.firstName, a.middleName, a.department, "0", a.active});
        if (a.withCode) {
            m_codes[a.id] = randomCode();
            feed.call(server::feeds::names::SetAccessCode, {a.id, m_codes[a.id]});
        }
    }
    // The sign-in password is drawn separately from QX001's access code. Only this account signs
    // in; the others are there to be entered in the dialog or passed to the check.
    const QString password = randomCode();
    feed.call(server::feeds::names::SetPassword, {"QX001", password});
    server::feeds::clearCipherSettings();

    // The program's own connection, as the sign-in component holds it.
    m_user = std::make_unique<signin::clsCurrentUser>();
    m_user->PasswordDeptCode = QStringLiteral("QX");
    m_user->setConnection(db::Connection::openDirectory(m_data->path()));
    QCOMPARE(m_user->signIn("QX001", password), QString());
    Module1::SignInValues().objCurrentUser = m_user.get();

    // Puts the shell's dialog behind forms::confirmPosting(), which confirmWhile calls as a
    // posting screen would.
    shell::installPostingConfirmation();
    // Message boxes are recorded and answered with OK at once, so none of them waits for a person.
    // Tests read m_messages to prove that a message came, or that none did.
    forms::setMsgBoxSink([this](const forms::Message& message) {
        m_messages << message;
        return forms::Answer::OK;
    });
}

void tst_Confirmation::init() {
    // The file must be private to its owner, as settings that others can read count as invalid.
    settings::Settings::install(writeSettings(
        QStringLiteral("Key=%1\nStartValue=%2\n").arg(m_cipher.key).arg(m_cipher.startValue),
        true));
    QVERIFY(settings::Settings::current().cipherValid());
    db::Connection& client = Module1::connection();
    client.procedures().addAll(db::ProcedureRegistry::section()); // drops a fake of the last test
    // Both traces start empty because tests compare exact call counts and search the entries for
    // secrets. The calls made while the accounts were stored would otherwise be found as well.
    client.trace().clear();
    m_data->connection().trace().clear();
    m_messages.clear();
}

void tst_Confirmation::cleanup() {
    // Some tests set the feeds' cipher settings themselves. Clearing them here works even when a
    // check fails halfway, since Qt Test runs cleanup after a failed test too.
    server::feeds::clearCipherSettings();
}

bool tst_Confirmation::confirmWhile(const std::function<void(frmTransaction_UserValidation&)>& act,
                                    bool tall) {
    bool shown = false;
    // The confirmation call below does not return until the dialog is closed, so the actions are
    // queued beforehand. The zero timer fires in the dialog's own event loop, when the window is
    // open and can take keys.
    QTimer::singleShot(0, [act, &shown] {
        auto& dialog = forms::instance<frmTransaction_UserValidation>();
        shown = dialog.isVisible();
        if (shown)
            act(dialog);
        // The window is looked up again because act may have closed the dialog and unloaded the
        // form. Esc is sent only to one still visible, and the confirmation then reads false.
        if (QDialog* open = dialogWindow(); open && open->isVisible())
            QTest::keyClick(open, Qt::Key_Escape);
    });
    // The way a posting screen asks: one call of the hook (the tall layout only through the
    // shell's own function, as no screen asks for it).
    const bool accepted = tall ? shell::confirmPosting(true) : forms::confirmPosting();
    // If the dialog never showed, act did not run and its checks were skipped, which would
    // otherwise pass unnoticed. qFail is called directly because the QFAIL macro returns without a
    // value, which a bool function does not allow.
    if (!shown)
        QTest::qFail("the confirmation was not shown modally", __FILE__, __LINE__);
    return accepted;
}

// Finds an entry box by its object name, or gives null when the form is not loaded or has no such
// box.
QLineEdit* tst_Confirmation::box(const char* name) {
    QDialog* window = dialogWindow();
    return window ? window->findChild<QLineEdit*>(QLatin1String(name)) : nullptr;
}

void tst_Confirmation::type(const char* name, const QString& text) {
    QLineEdit* target = box(name);
    QVERIFY(target);
    // Each character arrives as a key event instead of the text being set at once, so the box's
    // own filtering takes part. apostropheCannotBeTyped depends on this.
    QTest::keyClicks(target, text);
}

void tst_Confirmation::press(const char* name, Qt::Key key) {
    QLineEdit* target = box(name);
    QVERIFY(target);
    QTest::keyClick(target, key);
}

// Searches both the client's and the feed's connection, since a secret may reach either trace.
// Arguments are joined with a null character so that the end of one and the start of the next
// cannot form a false match.
bool tst_Confirmation::traceMentions(const QString& text) const {
    for (db::Connection* c : {&Module1::connection(), &m_data->connection()})
        for (const db::TraceEntry& entry : c->trace().entries())
            if (entry.name.contains(text) || entry.args.join(QChar(0)).contains(text))
                return true;
    return false;
}

// Works out the text the dialog is expected to send for a code, under the run's own key and start
// value. It is trimmed because the dialog trims its cipher text as well. The code itself is taken
// as given, so callers pass it already trimmed.
QString tst_Confirmation::cipherOf(const QString& code) const {
    return cipher::encryptDecrypt("E", m_cipher.key, m_cipher.startValue, code).trimmed();
}

settings::Settings tst_Confirmation::writeSettings(const QString& cipherLines, bool privateFile) {
    // A new file each time: QSettings caches what it parsed by file name.
    static int written = 0;
    const QString path = m_configDir.filePath(QStringLiteral("corvale-%1.ini").arg(++written));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("cannot write the test settings");
    // The file is narrowed to its owner before the key is written into it.
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Both values go in through a single arg() call, so a "%2" inside the directory path would not
    // be taken for the second placeholder. Empty cipherLines leave a [Cipher] section without
    // entries.
    file.write(QStringLiteral("[Program]\nTitle=Corvale\nDataDirectory=%1\n[Cipher]\n%2")
                   .arg(m_data->path(), cipherLines)
                   .toUtf8());
    file.close();
    // The mode is widened before loadFile runs, because the validity of the cipher settings
    // depends on the permissions found then.
    if (!privateFile)
        file.setPermissions(file.permissions() | QFile::ReadOther);
    return settings::Settings::loadFile(path);
}

// The dialog sends the trimmed ID and the trimmed cipher text of the trimmed code, and builds the
// name from the row, a null middle name reading as empty text.
void tst_Confirmation::acceptedPairSendsTrimmedIdAndCipherText() {
    QStringList received;
    // Replaces the real check on the client connection to capture what the dialog sends and to
    // return a row with a null middle name. The next init puts the real procedure back.
    Module1::connection().procedures().add(
        Check,
        [&received](db::Connection&, const db::ProcedureArgs& args) {
            received = args.values();
            return db::Recordset({"Lastname", "Firstname", "MiddleName"},
                                 {{QVariant("Cruz"), QVariant("Ana"), QVariant()}});
        },
        false);

    const bool accepted = confirmWhile([this](frmTransaction_UserValidation&) {
        // Only the outer blanks may go: "  qx 07 " must arrive as "qx 07", and " a b9 " as the
        // cipher text of "a b9". Losing the inner blanks would fail the comparison below.
        type("txtUserID", "  qx 07 ");
        type("txtAccessCode", " a b9 ");
        press("txtAccessCode", Qt::Key_Return);
    });

    const auto& dialog = forms::instance<frmTransaction_UserValidation>();
    QVERIFY(accepted);
    QVERIFY(dialog.blnUserVerifies);
    QCOMPARE(received, QStringList({"qx 07", cipherOf("a b9")}));
    // The cipher text opens with the start value in upper-case hexadecimal; a start value of 171,
    // for example, gives "AB".
    QVERIFY(received[1].startsWith(QString::number(m_cipher.startValue, 16).toUpper()));
    QCOMPARE(dialog.strUserCode_Transaction, QString("qx 07"));
    // The name is last name, comma, first name, blank, middle name. With the middle name empty the
    // blank stays, so "Cruz" and "Ana" give "Cruz, Ana " with a blank at the end.
    QCOMPARE(dialog.strUserName_Transaction, QString("Cruz, Ana "));
    // The form has unloaded its window, yet the result fields are still there to be read. A
    // posting screen needs this, as it gets the answer only after the dialog has closed.
    QVERIFY(!dialog.isLoaded());
    // Exactly one call was made, and its trace entry shows stars in place of both arguments.
    QCOMPARE(Module1::connection().trace().calls(), QStringList({Check + "(***, ***)"}));
    QVERIFY(!traceMentions(cipherOf("a b9")));
    QVERIFY(m_messages.isEmpty());
}

// typedId goes into the box as it stands, while account picks the code from m_codes. The two
// differ only in the row with blanks around the ID.
void tst_Confirmation::acceptedByTheRealCheck_data() {
    QTest::addColumn<QString>("typedId");
    QTest::addColumn<QString>("account");
    QTest::addColumn<bool>("clickOK");
    QTest::addColumn<QString>("name");

    QTest::addRow("section user, Enter") << "QX001"
                                         << "QX001" << false << "Lopez, Carmen Reyes";
    QTest::addRow("blanks around the ID, OK button") << "  QX001 "
                                                     << "QX001" << true << "Lopez, Carmen Reyes";
    QTest::addRow("empty middle name keeps the blank") << "QX005"
                                                       << "QX005" << false << "Ferrer, Dante ";
    QTest::addRow("administration department") << "ADM01"
                                               << "ADM01" << false << "Velasco, Ramona Cruz";
}

void tst_Confirmation::acceptedByTheRealCheck() {
    QFETCH(QString, typedId);
    QFETCH(QString, account);
    QFETCH(bool, clickOK);
    QFETCH(QString, name);
    const QString code = m_codes.value(account);

    const bool accepted = confirmWhile(
        [&](frmTransaction_UserValidation& dialog) {
            type("txtUserID", typedId);
            // Generated codes contain no blanks, so the added ones must be trimmed before
            // encryption; otherwise the cipher text would not match the stored code.
            type("txtAccessCode", "  " + code + " ");
            if (clickOK) {
                QVERIFY(dialog.cmdOK);
                dialog.cmdOK->click();
            } else {
                // This is the keypad's Enter, where the other tests press Return; both keys have
                // to submit.
                press("txtAccessCode", Qt::Key_Enter);
            }
        },
        clickOK); // the OK button is reachable only in the tall layout

    const auto& dialog = forms::instance<frmTransaction_UserValidation>();
    QVERIFY(accepted);
    QCOMPARE(dialog.strUserCode_Transaction, typedId.trimmed());
    QCOMPARE(dialog.strUserName_Transaction, name);
    QVERIFY(!traceMentions(code));
    QVERIFY(!traceMentions(cipherOf(code)));
}

// Follows one opening of the dialog through three checks: the wrong code, the same wrong code
// again, and the corrected one. A refusal must leave the dialog open with its entries untouched
// and raise no message.
void tst_Confirmation::refusedPairShowsNothingAndMayBeRetried() {
    const QString code = m_codes.value("QX001");
    const bool accepted = confirmWhile([&](frmTransaction_UserValidation& dialog) {
        type("txtUserID", "QX001");
        type("txtAccessCode", code + "x");
        press("txtAccessCode", Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.blnUserVerifies);
        QCOMPARE(dialog.strUserName_Transaction, QString());
        QCOMPARE(box("txtUserID")->text(), QString("QX001"));
        QCOMPARE(box("txtAccessCode")->text(), code + "x");

        press("txtAccessCode", Qt::Key_Return); // the same entries are checked again
        QCOMPARE(Module1::connection().trace().calls().size(), 2);
        QVERIFY(dialog.isVisible());

        // Takes off the added "x", so the third check carries the right code. This works only
        // while a refusal leaves the text in place with the cursor at its end and nothing
        // selected; with the text selected, Backspace would empty the box.
        press("txtAccessCode", Qt::Key_Backspace);
        press("txtAccessCode", Qt::Key_Return);
    });

    QVERIFY(accepted);
    QCOMPARE(Module1::connection().trace().calls().size(), 3);
    QVERIFY(m_messages.isEmpty());
}

// Both openings use the same form instance, so the first acceptance would still show in its fields
// if a new opening did not reset them. A stale true in blnUserVerifies would make a cancelled
// posting look confirmed.
void tst_Confirmation::escapeAfterAnEarlierAcceptanceReadsFalse() {
    const QString code = m_codes.value("QX001");
    QVERIFY(confirmWhile([&](frmTransaction_UserValidation&) {
        type("txtUserID", "QX001");
        type("txtAccessCode", code);
        press("txtAccessCode", Qt::Key_Return);
    }));

    const bool second = confirmWhile([&](frmTransaction_UserValidation& dialog) {
        QCOMPARE(box("txtUserID")->text(), QString()); // fresh boxes at every opening
        QCOMPARE(box("txtAccessCode")->text(), QString());
        QVERIFY(!dialog.blnUserVerifies);
        // An ID is typed but never checked, so strUserCode_Transaction must still be empty after
        // Esc.
        type("txtUserID", "QX001");
        press("txtUserID", Qt::Key_Escape);
    });

    const auto& dialog = forms::instance<frmTransaction_UserValidation>();
    QVERIFY(!second);
    QVERIFY(!dialog.blnUserVerifies);
    QCOMPARE(dialog.strUserCode_Transaction, QString());
    QCOMPARE(dialog.strUserName_Transaction, QString());
    QVERIFY(!dialog.isLoaded());
}

void tst_Confirmation::enterInTheUserBoxRunsNoCheck() {
    const QString code = m_codes.value("QX001");
    const bool accepted = confirmWhile([&](frmTransaction_UserValidation& dialog) {
        type("txtUserID", "QX001");
        type("txtAccessCode", code);
        // Simulated keys go to the named box whether or not it has the focus, so the focus is set
        // here by hand to make its move to the code box visible.
        box("txtUserID")->setFocus();
        press("txtUserID", Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialogWindow()->focusWidget(), box("txtAccessCode"));
        QCOMPARE(box("txtUserID")->text(), QString("QX001"));
    });
    // Nothing was submitted although both boxes were filled; the dialog was closed by the Esc that
    // confirmWhile sends.
    QVERIFY(!accepted);
    QVERIFY(Module1::connection().trace().calls().isEmpty());
}

void tst_Confirmation::apostropheCannotBeTyped() {
    // The answer is not used: nothing is submitted, and confirmWhile closes the dialog with Esc.
    confirmWhile([&](frmTransaction_UserValidation& dialog) {
        type("txtUserID", "O'QX");
        type("txtAccessCode", "a'b");
        QCOMPARE(box("txtUserID")->text(), QString("OQX"));
        QCOMPARE(box("txtAccessCode")->text(), QString("ab"));
        QCOMPARE(box("txtAccessCode")->echoMode(), QLineEdit::Password);
        QVERIFY(dialog.isVisible());
    });
    QVERIFY(Module1::connection().trace().calls().isEmpty());
}

// The remarks frame and OK lie below the short height; PostOrCancel opens the tall layout once
// and is false again after the dialog unloads.
void tst_Confirmation::tallLayoutOnlyWhenAsked() {
    // The tall pass comes first on purpose: the short pass after it would fail if PostOrCancel
    // were still set from the opening before.
    for (bool tall : {true, false}) {
        confirmWhile(
            [&](frmTransaction_UserValidation& dialog) {
                QDialog* window = dialogWindow();
                QVERIFY(dialog.fraRemarks && dialog.cmdOK);
                const QRect shown = window->rect();
                // The controls exist in both layouts. Only whether their geometry meets the
                // window's visible rectangle tells the two apart.
                QCOMPARE(shown.intersects(dialog.cmdOK->geometry()), tall);
                QCOMPARE(shown.intersects(dialog.fraRemarks->geometry()), tall);
            },
            tall);
        QVERIFY(!forms::instance<frmTransaction_UserValidation>().PostOrCancel());
    }
}

// From the second row on, one thing is wrong at a time. The 12-letter key comes with a start value
// of 100, and the start value of 15 with a key of 13 letters. The last row uses the run's own
// valid pair, so only the file's permissions can cause the refusal.
void tst_Confirmation::invalidCipherSettingsCheckNothing_data() {
    QTest::addColumn<QString>("cipherLines");
    QTest::addColumn<bool>("privateFile");
    QTest::addRow("no cipher settings") << QString() << true;
    QTest::addRow("key of 12 letters") << "Key=ABCDEFGHIJKL\nStartValue=100\n" << true;
    QTest::addRow("start value below 16") << "Key=ABCDEFGHIJKLM\nStartValue=15\n" << true;
    QTest::addRow("file readable by others")
        << QStringLiteral("Key=%1\nStartValue=%2\n").arg(m_cipher.key).arg(m_cipher.startValue)
        << false;
}

void tst_Confirmation::invalidCipherSettingsCheckNothing() {
    QFETCH(QString, cipherLines);
    QFETCH(bool, privateFile);
    settings::Settings::install(writeSettings(cipherLines, privateFile));
    QVERIFY(!settings::Settings::current().cipherValid());

    const bool accepted = confirmWhile([&](frmTransaction_UserValidation& dialog) {
        type("txtUserID", "QX001");
        // The ID and code are right, so a refusal can come only from the settings.
        type("txtAccessCode", m_codes.value("QX001"));
        press("txtAccessCode", Qt::Key_Return);
        QVERIFY(dialog.isVisible());
        QVERIFY(!dialog.blnUserVerifies);
    });

    QVERIFY(!accepted);
    // Looks at all entries and not just the calls: neither a procedure nor a statement may run on
    // the client connection. One press of Return must also give exactly one message.
    QVERIFY(Module1::connection().trace().entries().isEmpty());
    QCOMPARE(m_messages.size(), 1);
    QCOMPARE(m_messages[0].text, QString("Access code settings are not valid."));
    QCOMPARE(m_messages[0].title, QString("Application Error"));
    QCOMPARE(m_messages[0].icon, forms::Icon::Exclamation);
}

// The database side of the check, called as the dialog calls it.
void tst_Confirmation::checkProcedure_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("cipherText");
    QTest::addColumn<bool>("accepted");

    // QX001's right cipher text is reused for the unknown and the empty user ID, so those rows can
    // be refused only because of the ID.
    const QString qx001 = cipherOf(m_codes.value("QX001"));
    QTest::addRow("right code") << "QX001" << qx001 << true;
    QTest::addRow("user ID in other case") << "qx001" << qx001 << true;
    QTest::addRow("wrong code") << "QX001" << cipherOf(m_codes.value("QX001") + "1") << false;
    QTest::addRow("code in other case")
        << "QX001" << cipherOf(m_codes.value("QX001").toUpper()) << false;
    QTest::addRow("another user's code") << "QX001" << cipherOf(m_codes.value("QX005")) << false;
    // The procedure expects cipher text, so the code in plain form must not be accepted in its
    // place.
    QTest::addRow("the plain code itself") << "QX001" << m_codes.value("QX001") << false;
    // This row and the next pass each account's own right code, so the refusal comes from the
    // inactive flag or the department and not from a mismatch.
    QTest::addRow("inactive user") << "QX003" << cipherOf(m_codes.value("QX003")) << false;
    QTest::addRow("other department") << "NR001" << cipherOf(m_codes.value("NR001")) << false;
    // An account without a stored code must not be opened by the cipher text of an empty one.
    QTest::addRow("no access code set") << "QX009" << cipherOf("") << false;
    QTest::addRow("unknown user") << "QX404" << qx001 << false;
    QTest::addRow("empty user ID") << "" << qx001 << false;
}

void tst_Confirmation::checkProcedure() {
    QFETCH(QString, id);
    QFETCH(QString, cipherText);
    QFETCH(bool, accepted);

    const db::Recordset result = Module1::connection().call(Check, {id, cipherText});
    // A refusal is an empty set with the same three columns, not an error, so the caller tells the
    // outcome from the row count alone.
    QCOMPARE(result.columns(), QStringList({"Lastname", "Firstname", "MiddleName"}));
    QCOMPARE(result.recordCount(), accepted ? 1 : 0);
    QVERIFY(!traceMentions(cipherText));
}

// R40: no column ever equals the code or its cipher text, and neither reaches a trace.
void tst_Confirmation::setAccessCodeKeepsNoCodeAnywhere() {
    server::feeds::setCipherSettings(m_cipher.key, m_cipher.startValue);
    const QString code = randomCode();
    // The blanks around the ID and the code must both be trimmed by the procedure: the row is
    // looked up as 'QX005' below, and the check at the end passes the cipher text of the bare
    // code.
    m_data->connection().call(server::feeds::names::SetAccessCode, {" QX005 ", "  " + code + " "});
    m_codes["QX005"] = code;

    QVERIFY(!traceMentions(code));
    QVERIFY(!traceMentions(cipherOf(code)));
    const db::Recordset row = m_data->connection().open(
        "SELECT * FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'QX005'");
    // Every column is searched, so one added to the table later is covered without a change here.
    for (const QVariant& value : row.rows().value(0)) {
        QVERIFY(!value.toString().contains(code));
        QVERIFY(!value.toString().contains(cipherOf(code)));
    }
    // The prefix marks an Argon2id hash. Such a hash cannot be turned back into the code, so only
    // a call of the real check can show that the right code was stored.
    QVERIFY(row.text("AccessCodeHash").startsWith("$argon2id$"));
    QCOMPARE(Module1::connection().call(Check, {"QX005", cipherOf(code)}).recordCount(), 1);
}

void tst_Confirmation::setAccessCodeRefusesWithoutCipherSettings() {
    const QString before =
        m_data->connection()
            .open("SELECT AccessCodeHash FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'QX001'")
            .text("AccessCodeHash");
    // Two cases must throw: settings that are present but malformed, here a key of 8 letters, and
    // then no settings at all. The hash read beforehand must come back unchanged after both.
    server::feeds::setCipherSettings(QStringLiteral("SHORTKEY"), 100);
    QVERIFY_THROWS_EXCEPTION(
        db::Error,
        m_data->connection().call(server::feeds::names::SetAccessCode, {"QX001", randomCode()}));
    server::feeds::clearCipherSettings();
    QVERIFY_THROWS_EXCEPTION(
        db::Error,
        m_data->connection().call(server::feeds::names::SetAccessCode, {"QX001", randomCode()}));
    QCOMPARE(
        m_data->connection()
            .open("SELECT AccessCodeHash FROM PASSWORD..tbPasswordMain WHERE EmployeeID = 'QX001'")
            .text("AccessCodeHash"),
        before);
}

// The administration tool reads the code from standard input and the cipher settings from the
// program's settings file, and says nothing of the code; with settings others can read it
// refuses and changes nothing.
void tst_Confirmation::adminToolSetsAnAccessCode() {
    QTemporaryDir home;
    // The path has to match where the tool looks: runTool points XDG_CONFIG_HOME at this temporary
    // directory, which keeps the settings of whoever runs the test out of it.
    const QString config = home.filePath("corvale/corvale.ini");
    QVERIFY(QDir().mkpath(home.filePath("corvale")));
    auto runTool = [&](const QString& code, bool privateFile) {
        QFile file(config);
        file.remove();
        file.open(QIODevice::WriteOnly);
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner |
                            (privateFile ? QFile::Permissions() : QFile::ReadOther));
        file.write(QStringLiteral("[Cipher]\nKey=%1\nStartValue=%2\n")
                       .arg(m_cipher.key)
                       .arg(m_cipher.startValue)
                       .toUtf8());
        file.close();
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("XDG_CONFIG_HOME", home.path());
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral(CORVALE_ADMIN), {"set-access-code", m_data->path(), "ADM01"});
        tool.write(code.toUtf8() + '\n');
        // Ends the tool's input, so it cannot wait for more after the one line with the code.
        tool.closeWriteChannel();
        tool.waitForFinished(60000);
        // Both output streams are joined, so a code or key printed on either one is found.
        const QString output =
            QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
        return std::make_pair(tool.exitCode(), output);
    };

    const QString refused = randomCode();
    const auto [refusedExit, refusedOutput] = runTool(refused, false);
    QCOMPARE(refusedExit, 1);
    QVERIFY2(refusedOutput.contains("not valid"), qPrintable(refusedOutput));
    QVERIFY(!refusedOutput.contains(m_cipher.key));

    const QString code = randomCode();
    const auto [exitCode, output] = runTool(code, true);
    QVERIFY2(exitCode == 0, qPrintable(output));
    QVERIFY(!output.contains(code));

    db::Connection& client = Module1::connection();
    // Checked over the client connection, which was already open when the tool changed the data
    // from another process. Of the three codes only the new one may pass: not the refused one, and
    // not the one from initTestCase.
    QCOMPARE(client.call(Check, {"ADM01", cipherOf(code)}).recordCount(), 1);
    QCOMPARE(client.call(Check, {"ADM01", cipherOf(refused)}).recordCount(), 0);
    QCOMPARE(client.call(Check, {"ADM01", cipherOf(m_codes.value("ADM01"))}).recordCount(), 0);
    m_codes["ADM01"] = code;
}

QTEST_MAIN(tst_Confirmation)
#include "tst_confirmation.moc"
