#include "shell/frmTransaction_UserValidation.h"

#include "platform/db/Connection.h"
#include "platform/forms/Colours.h"
#include "platform/forms/Guard.h"
#include "platform/forms/KeyFilter.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WaitCursor.h"
#include "platform/settings/Settings.h"
#include "shell/Module1.h"
#include "shell/modFunctions.h"

#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextEdit>

namespace shell {

namespace {

const QString CheckProcedure = QStringLiteral("CORVALE..sp_Check_User_Department_Access");

QFont arial(qreal points, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

bool isEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

QLineEdit* entryBox(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setFont(arial(14.25));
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

    lblTitle = new QLabel(QStringLiteral("Access Code Entry"), window);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setFont(arial(12));
    lblTitle->setAutoFillBackground(true);
    QPalette band = lblTitle->palette();
    band.setColor(QPalette::Window, forms::vbColor(0x009C6110));
    band.setColor(QPalette::WindowText, Qt::white);
    lblTitle->setPalette(band);
    lblTitle->setIndent(forms::twipsToPixels(120));
    forms::setGeometryTwips(lblTitle, 0, 0, FormWidth, 450);

    lblPrompt = new QLabel(QStringLiteral("Please sign in to validate user..."), window);
    lblPrompt->setObjectName(QStringLiteral("lblPrompt"));
    forms::setGeometryTwips(lblPrompt, 120, 540, 3225, 255);

    lblUserID = new QLabel(QStringLiteral("User Code / ID"), window);
    lblUserID->setObjectName(QStringLiteral("lblUserID"));
    forms::setGeometryTwips(lblUserID, 120, 900, 1300, 255);
    txtUserID = entryBox(window, "txtUserID");
    forms::setGeometryTwips(txtUserID, 1560, 840, 1785, 435);

    lblAccessCode = new QLabel(QStringLiteral("User Password"), window);
    lblAccessCode->setObjectName(QStringLiteral("lblAccessCode"));
    forms::setGeometryTwips(lblAccessCode, 120, 1500, 1300, 255);
    txtAccessCode = entryBox(window, "txtAccessCode");
    txtAccessCode->setEchoMode(QLineEdit::Password);
    txtAccessCode->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // "*"
    forms::setGeometryTwips(txtAccessCode, 1560, 1440, 1785, 435);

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
    Command1 = new QPushButton(QStringLiteral("..."), fraRemarks);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setToolTip(QStringLiteral("Search CM Remarks"));
    forms::setGeometryTwips(Command1, 2760, 270, 405, 375);

    cmdOK = new QPushButton(QStringLiteral("OK"), window);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    forms::setGeometryTwips(cmdOK, 2280, 3660, 1065, 375);

    // Enter is this dialog's own key (move on, or check); no button may take it as default.
    for (QPushButton* button : {Command1.data(), cmdOK.data()}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    QWidget::setTabOrder(txtUserID, txtAccessCode);

    forms::attachKeyFilter(txtUserID, forms::KeyRule::EnterSendsTab | forms::KeyRule::SwallowApostrophe);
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
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), dialog->size());
        frame.moveCenter(screen->availableGeometry().center());
        dialog->move(frame.topLeft());
    }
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
        forms::MsgBox(QStringLiteral("Access code settings are not valid."), forms::Icon::Exclamation,
                      QStringLiteral("Application Error"));
        return false;
    }

    const QString userId = txtUserID->text().trimmed();
    QString cipherText = modFunctions::EncryptDecrypt(QStringLiteral("E"), settings.cipherKey(),
                                                      settings.cipherStartValue(),
                                                      txtAccessCode->text().trimmed())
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
