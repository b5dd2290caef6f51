#include "frmSignIn.h"

#include <QApplication>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

namespace signin {

frmSignIn::frmSignIn(Attempt attempt, QWidget* parent)
    : QDialog(parent), m_attempt(std::move(attempt)) {
    setObjectName("frmSignIn");
    setWindowTitle(tr("Sign In"));
    setModal(true);

    txtUserID = new QLineEdit(this);
    txtUserID->setObjectName("txtUserID");
    txtUserID->setMaxLength(64);
    txtPassword = new QLineEdit(this);
    txtPassword->setObjectName("txtPassword");
    txtPassword->setEchoMode(QLineEdit::Password);
    txtPassword->setMaxLength(256);

    lblMessage = new QLabel(this);
    lblMessage->setObjectName("lblMessage");
    lblMessage->setTextFormat(Qt::PlainText);
    lblMessage->setWordWrap(true);
    lblMessage->setStyleSheet("color: #a00000;");
    lblMessage->hide();

    cmdOK = new QPushButton(tr("OK"), this);
    cmdOK->setObjectName("cmdOK");
    cmdCancel = new QPushButton(tr("Cancel"), this);
    cmdCancel->setObjectName("cmdCancel");
    // Enter is handled by the boxes themselves (move on, then sign in), so neither button may
    // take it as the dialog's default.
    for (QPushButton* b : {cmdOK, cmdCancel}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    auto* form = new QFormLayout;
    form->addRow(tr("User ID:"), txtUserID);
    form->addRow(tr("Password:"), txtPassword);

    // Not in a button box: it would make OK the window's default when the window shows, and
    // Enter in the user ID would then also sign in with an empty password.
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblMessage);
    layout->addLayout(buttons);
    setMinimumWidth(340);

    connect(txtUserID, &QLineEdit::returnPressed, this, [this] {
        txtPassword->setFocus();
        txtPassword->selectAll();
    });
    connect(txtPassword, &QLineEdit::returnPressed, this, &frmSignIn::tryToSignIn);
    connect(cmdOK, &QPushButton::clicked, this, &frmSignIn::tryToSignIn);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);

    txtUserID->setFocus();
}

void frmSignIn::showBlockingProblem(const QString& text) {
    txtUserID->setEnabled(false);
    txtPassword->setEnabled(false);
    // This also blocks tryToSignIn, which returns at once while OK is disabled, so nothing enables
    // the button again.
    cmdOK->setEnabled(false);
    showMessage(text);
    cmdCancel->setFocus();
}

QString frmSignIn::message() const {
    // isHidden() reflects only the label's own hiding, so the message can be read before the
    // dialog is on screen, when isVisible() would still be false.
    return lblMessage->isHidden() ? QString() : lblMessage->text();
}

void frmSignIn::showMessage(const QString& text) {
    lblMessage->setText(text);
    lblMessage->setVisible(!text.isEmpty());
}

void frmSignIn::tryToSignIn() {
    // The password box calls this directly on Enter, so a disabled button alone would not stop an
    // attempt.
    if (!cmdOK->isEnabled())
        return;
    // Trimming serves only this test; the callback gets the user ID as typed. An empty password is
    // passed on to the check like any other.
    if (txtUserID->text().trimmed().isEmpty()) {
        showMessage(tr("Please enter your user ID."));
        txtUserID->setFocus();
        return;
    }
    QString reason;
    {
        // The check takes a noticeable moment on purpose (slow hash); keep the window from
        // taking a second attempt meanwhile.
        cmdOK->setEnabled(false);
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        try {
            reason = m_attempt(txtUserID->text(), txtPassword->text());
        } catch (const std::exception& e) {
            // A failure such as the runtime_error from PasswordCheck becomes the reason shown.
            // Catching it here lets the lines below restore the cursor and the button.
            reason = QString::fromUtf8(e.what());
        }
        // Override cursors are stacked, so each set needs exactly one restore.
        QGuiApplication::restoreOverrideCursor();
        cmdOK->setEnabled(true);
    }
    if (reason.isEmpty()) {
        txtPassword->clear();
        accept();
        return;
    }
    // The user ID stays in its box, so only the password has to be typed again.
    txtPassword->clear();
    showMessage(reason);
    txtPassword->setFocus();
}

} // namespace signin
