#include "shell/frmTransaction_UserValidation.h"

#include "platform/db/Connection.h"
#include "platform/forms/Colours.h"
#include "platform/forms/Guard.h"
#include "platform/forms/KeyFilter.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WaitCursor.h"
#include "platform/settings/Settings.h"
#include "shell/Module1.h"
#include "shell/modFunctions.h"

#include <QDialog>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

namespace shell {

namespace {

const QString CheckProcedure = QStringLiteral("CORVALE..sp_Check_User_Department_Access");

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// A sign-in box: large Arial in red.
QLineEdit* entryBox(QWidget* parent, const char* name, int left, int top, int width, int height) {
    QLineEdit* box = forms::textBox(parent, name, left, top, width, height,
                                    forms::font(QStringLiteral("Arial"), 14.25));
    QPalette palette = box->palette();
    palette.setColor(QPalette::Text, forms::vbColor(0xFF0000));
    box->setPalette(palette);
    return box;
}

} // namespace

frmTransaction_UserValidation::frmTransaction_UserValidation() {
    setObjectName(QStringLiteral("frmTransaction_UserValidation"));
}

void frmTransaction_UserValidation::createControls(QDialog* window) {
    window->setObjectName(QStringLiteral("frmTransaction_UserValidation"));
    // No title bar, caption or control box: the only ways out are acceptance and Esc.
    window->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    // The fixed border; Form_Load fits it to the height of the layout shown.
    m_border = new QFrame(window);
    m_border->setObjectName(QStringLiteral("fraBorder"));
    m_border->setFrameShape(QFrame::Box);

    lblTitle =
        forms::headingBand(window, "lblTitle", QStringLiteral("Access Code Entry"),
                           {forms::font(QStringLiteral("Arial"), 12), 120}, 0, 0, FormWidth, 450);

    lblPrompt = new QLabel(QStringLiteral("Please sign in to validate user..."), window);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    forms::setGeometryTwips(lblPrompt, 120, 540, 3225, 255);

    lblUserID = new QLabel(QStringLiteral("User Code / ID"), window);
    lblUserID->setObjectName(QStringLiteral("lblUserID"));
    forms::setGeometryTwips(lblUserID, 120, 900, 1300, 255);
    txtUserID = entryBox(window, "txtUserID", 1560, 840, 1785, 435);

    lblAccessCode = new QLabel(QStringLiteral("User Password"), window);
    lblAccessCode->setObjectName(QStringLiteral("lblAccessCode"));
    forms::setGeometryTwips(lblAccessCode, 120, 1500, 1300, 255);
    txtAccessCode = entryBox(window, "txtAccessCode", 1560, 1440, 1785, 435);
    txtAccessCode->setEchoMode(QLineEdit::Password);
    txtAccessCode->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"

    // Below the short height: seen only in the tall layout.
    fraRemarks = new QFrame(window);
    fraRemarks->setObjectName(QStringLiteral("fraRemarks"));
    fraRemarks->setFrameShape(QFrame::StyledPanel);
    forms::setGeometryTwips(fraRemarks, 120, 2580, 3225, 1020);
    auto* remarksCaption = new QLabel(QStringLiteral("Reason of Cancellation/Return"), fraRemarks);
    forms::setGeometryTwips(remarksCaption, 60, 30, 3100, 225);
    txtRemarks = new QTextEdit(fraRemarks);
    txtRemarks->setObjectName(QStringLiteral("txtRemarks"));
    txtRemarks->setAcceptRichText(false);
    txtRemarks->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    forms::setGeometryTwips(txtRemarks, 60, 270, 2640, 690);
    // Enter is this dialog's own key (move on, or check); no button may take it as default.
    Command1 = forms::button(fraRemarks, "Command1", QStringLiteral("..."), 2760, 270, 405, 375);
    Command1->setToolTip(QStringLiteral("Search CM Remarks"));

    cmdOK = forms::button(window, "cmdOK", QStringLiteral("OK"), 2280, 3660, 1065, 375);

    QWidget::setTabOrder(txtUserID, txtAccessCode);

    forms::attachKeyFilter(txtUserID,
                           forms::KeyRule::EnterSendsTab | forms::KeyRule::SwallowApostrophe);
    forms::attachKeyFilter(txtAccessCode, forms::KeyRule::SwallowApostrophe);
    // The form previews every key: installed after the boxes' own filters, this one runs first.
    window->installEventFilter(this);
    for (QWidget* child : window->findChildren<QWidget*>())
        child->installEventFilter(this);

    // Command1's click does nothing: nothing reads the remarks.
    forms::on(cmdOK.data(), &QPushButton::clicked, this, [this] { txtAccessCode_Enter(); });
}

void frmTransaction_UserValidation::Form_Load() {
    blnUserVerifies = false;
    strUserCode_Transaction.clear();
    strUserName_Transaction.clear();

    QDialog* dialog = windowIfLoaded();
    const int height = m_postOrCancel ? TallHeight : ShortHeight;
    dialog->setFixedSize(forms::twipsToPixels(FormWidth), forms::twipsToPixels(height));
    forms::setGeometryTwips(m_border, 0, 0, FormWidth, height);
    forms::centreOnScreen(dialog);
    txtUserID->setFocus();
}

void frmTransaction_UserValidation::Form_Unload() {
    // The typed code leaves memory with the box rather than waiting for the widget to go.
    if (txtAccessCode)
        txtAccessCode->clear();
    m_postOrCancel = false;
}

bool frmTransaction_UserValidation::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape) {
        forms::guard([this] { leaveWithNothingAccepted(); });
        return true;
    }
    if (watched == txtAccessCode && isEnter(key)) {
        forms::guard([this] { txtAccessCode_Enter(); });
        return true;
    }
    // The remarks box has no key filter of its own; the apostrophe is swallowed there too.
    if (txtRemarks && (watched == txtRemarks.data() || watched == txtRemarks->viewport())) {
        if (key->text().contains(QLatin1Char('\'')))
            return true;
    }
    return false;
}

void frmTransaction_UserValidation::leaveWithNothingAccepted() {
    strUserCode_Transaction.clear();
    Unload();
}

void frmTransaction_UserValidation::txtAccessCode_Enter() {
    if (!ValidateUser())
        return; // refused: no message, both boxes keep what was typed
    strUserCode_Transaction = txtUserID->text().trimmed();
    Unload();
}

bool frmTransaction_UserValidation::ValidateUser() {
    const settings::Settings& settings = settings::Settings::current();
    if (!settings.cipherValid()) {
        // A key or start value that does not fit the cipher would send a cipher text no stored
        // code was made with; nothing is checked until the settings are mended.
        blnUserVerifies = false;
        strUserName_Transaction.clear();
        forms::MsgBox(QStringLiteral("Access code settings are not valid."),
                      forms::Icon::Exclamation, QStringLiteral("Application Error"));
        return false;
    }

    const QString userId = txtUserID->text().trimmed();
    QString cipherText =
        modFunctions::EncryptDecrypt(QStringLiteral("E"), settings.cipherKey(),
                                     settings.cipherStartValue(), txtAccessCode->text().trimmed())
            .trimmed();
    db::Recordset result;
    {
        const forms::WaitCursor wait; // the check is a deliberately slow hash
        result = Module1::connection().call(CheckProcedure, {userId, cipherText});
    }
    cipherText.fill(QChar(u'\0'));

    if (result.isEmpty()) {
        blnUserVerifies = false;
        strUserName_Transaction.clear();
        return false;
    }
    blnUserVerifies = true;
    // A null column counts as empty text, so a missing middle name leaves the trailing blank.
    strUserName_Transaction = result.text(QStringLiteral("Lastname")) + QStringLiteral(", ") +
                              result.text(QStringLiteral("Firstname")) + QStringLiteral(" ") +
                              result.text(QStringLiteral("MiddleName"));
    return true;
}

bool confirmPosting(bool tall) {
    auto& dialog = forms::instance<frmTransaction_UserValidation>();
    if (tall)
        dialog.setPostOrCancel(true);
    dialog.showModal();
    return dialog.blnUserVerifies;
}

void installPostingConfirmation() {
    forms::setPostingConfirmation([](QWidget*, const QString&) { return confirmPosting(); });
}

} // namespace shell
