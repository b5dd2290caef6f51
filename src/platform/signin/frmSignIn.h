#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace signin {

// The sign-in window: user ID, password, OK and Cancel. Enter in the user ID moves to the
// password; Enter in the password signs in. A refusal shows its reason in the window and lets
// the user try again; Cancel (or closing the window) gives up.
class frmSignIn : public QDialog {
    Q_OBJECT
public:
    // Answers a sign-in attempt: an empty text accepts it, anything else is the reason shown.
    using Attempt = std::function<QString(const QString& userId, const QString& password)>;

    frmSignIn(Attempt attempt, QWidget* parent = nullptr);

    // A problem that makes signing in impossible (no usable data directory): it is shown and
    // only Cancel remains.
    void showBlockingProblem(const QString& text);
    QString message() const;

private:
    void tryToSignIn();
    void showMessage(const QString& text);

    Attempt m_attempt;
    QLineEdit* txtUserID;
    QLineEdit* txtPassword;
    QLabel* lblMessage;
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
};

} // namespace signin
