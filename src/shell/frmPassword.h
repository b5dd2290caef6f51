#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>

class QLineEdit;

namespace shell {

// A password prompt in front of the user-settings screen. Nothing in the program opens it; it
// is kept complete for the day something does. The typed text is checked against the hash the
// settings hold, never against a clear password.
class frmPassword : public forms::Form {
    Q_OBJECT
public:
    frmPassword();

    // "True" after a matching password, "False" after any other; nothing reads it.
    QString strActivated;

    QPointer<QLineEdit> Text1;

    // What Enter in the box does.
    void Text1_Enter();

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace shell
