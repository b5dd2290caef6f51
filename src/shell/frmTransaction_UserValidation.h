#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace shell {

// The posting confirmation: before a screen writes a posting, the person at the keyboard types
// a user ID and an access code, and the database's check says whether the pair is accepted.
// One instance for the run (forms::instance); each opening starts with nothing accepted, so an
// acceptance from an earlier opening never counts. The calling screen posts only when
// blnUserVerifies is true once the modal call has returned.
class frmTransaction_UserValidation : public forms::Form {
    Q_OBJECT
public:
    frmTransaction_UserValidation();

    // Public values: cleared when the dialog loads, set by the check.
    bool blnUserVerifies = false;
    QString strUserCode_Transaction; // the accepted user ID, trimmed
    QString strUserName_Transaction; // "Lastname, Firstname MiddleName" of the accepted user

    // Opens the dialog in its tall layout (with the cancellation-reason frame); false again
    // whenever the dialog unloads.
    bool PostOrCancel() const { return m_postOrCancel; }
    void setPostOrCancel(bool tall) { m_postOrCancel = tall; }

    // The check of the two boxes; true when the pair was accepted.
    bool ValidateUser();

    // Controls (valid while loaded).
    QPointer<QLabel> lblTitle;
    QPointer<QLabel> lblPrompt;
    QPointer<QLabel> lblUserID;
    QPointer<QLabel> lblAccessCode;
    QPointer<QLineEdit> txtUserID;
    QPointer<QLineEdit> txtAccessCode;
    QPointer<QFrame> fraRemarks;
    QPointer<QTextEdit> txtRemarks;
    QPointer<QPushButton> Command1;
    QPointer<QPushButton> cmdOK;

    // The shown heights, in twips.
    static constexpr int ShortHeight = 2505;
    static constexpr int TallHeight = 4155;
    static constexpr int FormWidth = 3465;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    void Form_Unload() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void txtAccessCode_Enter();
    void leaveWithNothingAccepted();

    bool m_postOrCancel = false;
    QPointer<QFrame> m_border;
};

// Asks for the posting confirmation and returns whether it was accepted (blnUserVerifies).
// Every screen that posts calls this once, before its posting's transaction opens: the
// Argon2id check is slow and must not run while a write lock is held.
// `tall` opens the tall layout with the cancellation-reason frame; no screen uses it today.
bool confirmPosting(bool tall = false);

// Makes forms::confirmPosting (the hook the room and patient screens call) open this dialog.
// Called once at start-up. The hook's parent and postOrCancel word are not needed: the dialog
// centres on the screen and always opens in the short layout, as no screen asks for the tall one.
void installPostingConfirmation();

} // namespace shell
