#pragma once

#include "platform/forms/Form.h"

#include <QPointer>

class QLineEdit;
class QPushButton;

namespace forms {
class FlexGrid;
}

namespace patients {

// "List of Pending Request/s": the nurses' pending requests, narrowed by the patient's last
// name, the urgent ones highlighted. Process opens the charge entry screen in nurse-request mode
// for the request's admission, which charges its lines and closes the request; Revoke turns the
// request down.
class frmCommunication : public forms::Form {
    Q_OBJECT
public:
    frmCommunication();

    // Reads the list for the search box's text as it stands.
    void LoadList();

    QPointer<QLineEdit> txtSearch;
    QPointer<forms::FlexGrid> grdPending;
    QPointer<QPushButton> cmdProcess;
    QPointer<QPushButton> cmdRevoke;
    QPointer<QPushButton> cmdClose;

    static constexpr int FormWidth = 15720;
    static constexpr int FormHeight = 7395;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdProcess_Click();
    void cmdRevoke_Click();
    // The current row when it is a request (an empty list has none): its grid row, else -1.
    int requestRow() const;
};

} // namespace patients
