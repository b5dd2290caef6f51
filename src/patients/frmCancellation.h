#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>
#include <functional>

class QLineEdit;
class QPushButton;

namespace forms {
class FlexGrid;
}

namespace patients {

// " Corvale", "Charge Cancellation and Stop Bed Charging": finds posted linen charges by a
// search text and sends billing a cancellation request for the chosen one, after the posting
// confirmation. The stop-bed-charging half is a button that is never shown.
class frmCancellation : public forms::Form {
    Q_OBJECT
public:
    frmCancellation();

    // Reads the charges matching the search box; a read without rows keeps the list shown.
    void LoadList();

    QPointer<QLineEdit> txtSearch;
    QPointer<forms::FlexGrid> GridCharges;
    QPointer<QPushButton> cmdRevoke;
    QPointer<QPushButton> cmdStop;
    QPointer<QPushButton> cmdClose;

    static constexpr int FormWidth = 10830;
    static constexpr int FormHeight = 6225;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    void Form_Resize() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int chargeRow() const;
    void cmdRevoke_Click();
    void cmdStop_Click();

    // The acting user, read when the screen loads.
    QString m_actingUser;
    std::function<void()> m_layOut;
};

} // namespace patients
