#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>

class QFrame;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace forms {
class FlexGrid;
}

namespace patients {

// "RePrint ChargeSlip": finds an admission the section has charged, lists its charge lines with
// their slip numbers, and shows the chosen line's slip again in a viewer.
class frmReprintChargeSlip : public forms::Form {
    Q_OBJECT
public:
    frmReprintChargeSlip();

    // The admission of the last pick.
    QString AdmissionNumber() const { return m_admission; }

    // Enter in the admission box: the admissions with charge slips matching its trimmed text.
    void Search();
    // Enter or a double-click on the result list: the selected admission and its charge lines.
    void PickPatient();
    // Enter: closes the screen and shows the current line's slip in a viewer.
    void cmdEnter_Click();

    QPointer<QLineEdit> txtAdmNum;
    QPointer<QLineEdit> txtHospNum;
    QPointer<QLineEdit> txtPatientName;
    QPointer<QLineEdit> txtRoomID;
    QPointer<QListWidget> lstPatients;
    QPointer<QFrame> fraSearch;
    QPointer<QFrame> fraCharges;
    QPointer<forms::FlexGrid> GridCharges;
    QPointer<QPushButton> cmdEnter;
    QPointer<QPushButton> cmdClose;

    static constexpr int FormWidth = 8940;
    static constexpr int FormHeight = 7005;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void LoadCharges();

    QString m_admission;
};

} // namespace patients
