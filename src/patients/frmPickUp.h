#pragma once

#include "platform/forms/Form.h"

#include <QPointer>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace patients {

// "Pick Up Patient from Ward": the emergency-room patient the list handed over. Save with
// "Pick up patient" ticked records the signed-in user as the one who picked the patient up; the
// boxes only show the patient, nothing typed in them is stored.
class frmPickUp : public forms::Form {
    Q_OBJECT
public:
    frmPickUp();

    // True after a Save that ended the pick-up (the list is then opened again); false at load
    // and after Close.
    bool ReturnToList() const { return m_returnToList; }

    QPointer<QLineEdit> txtHospNum;
    QPointer<QLineEdit> txtLastName;
    QPointer<QLineEdit> txtFirstName;
    QPointer<QLineEdit> txtMiddleName;
    QPointer<QLineEdit> txtRoomID;
    QPointer<QLineEdit> txtStatus;
    QPointer<QLineEdit> txtIdNum; // the hidden key
    QPointer<QCheckBox> chkPickUp;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdClose;

    static constexpr int FormWidth = 4530;
    static constexpr int FormHeight = 3930;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    void cmdSave_Click();

    bool m_returnToList = false;
};

} // namespace patients
