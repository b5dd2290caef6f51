#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <functional>

class QPushButton;

namespace forms {
class FlexGrid;
}

namespace patients {

// "Patients for Admission (for pick up from ER)": the emergency-room admissions no one of the
// section has picked up yet. Update (or a double-click) hands the chosen row to the pick-up
// screen and closes the list; the round between the two is run by openERComm (PatientScreens.h).
class frmERComm : public forms::Form {
    Q_OBJECT
public:
    frmERComm();

    // True after Update handed a row over; false at load and after Close.
    bool Valid() const { return m_valid; }

    QPointer<forms::FlexGrid> grdTable;
    QPointer<QPushButton> cmdUpdate;
    QPointer<QPushButton> cmdClose;

    static constexpr int FormWidth = 10425;
    static constexpr int FormHeight = 4890;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    void Form_Resize() override;

private:
    void cmdUpdate_Click();

    bool m_valid = false;
    std::function<void()> m_layOut;
};

} // namespace patients
