#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <functional>

class QPushButton;

namespace forms {
class FlexGrid;
}

namespace patients {

// "Patients for Discharge (With Discharge Notice)": the patients with a discharge notice, the
// rows whose extra-bed or TV charge still runs marked in magenta. "Clear Patients" stops the
// chosen admission's extra-bed charging and then prints, straight to the printer, the extra-bed
// slip of every listed patient who has one.
class frmWithDischargeNotices : public forms::Form {
    Q_OBJECT
public:
    frmWithDischargeNotices();

    QPointer<forms::FlexGrid> GridPatient;
    QPointer<QPushButton> cmdClear;

    static constexpr int FormWidth = 8730;
    static constexpr int FormHeight = 5505;
    // Column 1 holds the admission number every step of the screen uses.
    static constexpr int AdmissionColumn = 1;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    void Form_Resize() override;

private:
    void LoadList();
    void MarkRunningCharges();
    void cmdClear_Click();

    std::function<void()> m_layOut;
};

} // namespace patients
