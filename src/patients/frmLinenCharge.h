#pragma once

#include "platform/forms/Form.h"

#include <QDateTime>
#include <QPointer>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace forms {
class CellEditor;
class FlexGrid;
} // namespace forms

namespace patients {

// The charge entry screen "Linen Section: Patient's Accountability Slip": one admitted patient,
// one numbered charge slip, the lines in the charge grid, posted by Save. A child window of the
// main window, one for the run; opening it again brings it to the front.
//
// Normal mode: the user finds the patient by last name and types the lines. Nurse-request mode
// (the nurses' pending requests hand over an admission): the request's lines are loaded as they
// stand and Save also marks them in the nurses' logbook. The mode is fixed when the screen
// loads; a later change of the hand-over flag does not change an open screen. Clear ends
// nurse-request mode: the cleared screen is an ordinary slip.
class frmLinenCharge : public forms::Form {
    Q_OBJECT
public:
    frmLinenCharge();

    // Hand-over for nurse-request mode: AdmNum, then NurseCommuncation = true, then PatientType,
    // then show. The values live with the screen object, so they outlive its window.
    QString AdmNum() const { return strAdmNum; }
    void setAdmNum(const QString& admissionNumber) { strAdmNum = admissionNumber; }
    void setNurseCommuncation(bool on) { blnNurseCommunication = on; }
    void setPatientType(const QString& type) { strPatientType = type; }
    // Which list the charged-items window shows: "" until a list button is used, then "0" (the
    // charged items) or "1" (the extra-bed charges).
    QString SelMode() const { return m_selMode; }

    // Recomputes the total under the grid in the form of the screen's mode.
    void DisplayTotal();
    // The grid's click: brings the editor onto the current cell, dropping what was typed and
    // not yet entered.
    void flgQuery_Click();
    // The central counter's next slip number (advancing the counter).
    QString CheckChargeSlip_Length();

    // True while the screen was loaded in nurse-request mode.
    bool isNurseRequestMode() const { return m_nurseMode; }
    // The admission date kept from the patient search, as the slip posts it.
    QDateTime admissionDate() const { return m_admissionDate; }
    QString roomClass() const { return m_roomClass; }

    // The out-patient picker fills the patient boxes directly and then sets the admission date
    // (a general date text) and the room class ("" prices at 0) it kept with them.
    void setKeptPatientValues(const QDateTime& admissionDate, const QString& roomClass);

    // Controls (valid while loaded).
    QPointer<QLabel> lblHeader;
    QPointer<QLineEdit> txtName;
    QPointer<QLineEdit> txtHospNo;
    QPointer<QLineEdit> txtAdmNo;
    QPointer<QLineEdit> txtDate;
    QPointer<QLineEdit> txtRoomNo;
    QPointer<QLineEdit> txtCSNo;
    QPointer<QLineEdit> txtChargedby;
    QPointer<QLineEdit> txtIssuedby;
    QPointer<forms::FlexGrid> flgQuery;
    QPointer<forms::CellEditor> txtEnter;
    QPointer<QLineEdit> txtTotal;
    QPointer<QPushButton> cmdListChargedItems;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdClear;
    QPointer<QPushButton> cmdClose;
    QPointer<QPushButton> cmdPrint;
    QPointer<QPushButton> cmdListExtraBedCharges;
    QPointer<QCheckBox> chkAutoCharging;

    // The window's size, in twips.
    static constexpr int FormWidth = 11295;
    static constexpr int FormHeight = 7545;

signals:
    // "List of Charged Items" or "List of Extra Bed Charges" was used: SelMode says which list.
    void chargedItemsRequested();

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    // Loading and the patient.
    bool LoadChargeSlipNumber();
    void loadNurseRequest();
    void loadNormal();
    void LoadChargedBy();
    void txtName_Enter();
    void fillPatient();
    bool HasNoUnbilledDischargeNotice(const QString& admissionNumber);

    // Buttons.
    void cmdSave_Click();
    void cmdClear_Click();
    void cmdClose_Click();
    void cmdPrint_Click();
    void cmdListChargedItems_Click();
    void cmdListExtraBedCharges_Click();
    void chkAutoCharging_Click();
    void showSlipReport();
    void clearScreen();
    void closeWithoutQuestion();

    // The charge grid.
    void InitChargeGrid();
    void txtEnter_KeyDown(int key);
    void itemCodeEntered(const QString& text);
    void quantityEntered(const QString& text);
    bool IsItemAlreadyListed();
    void repriceLines();
    void focusEditor();

    // Values the hand-over leaves for the screen.
    QString strAdmNum;
    bool blnNurseCommunication = false;
    QString strPatientType;

    // What the screen keeps while it is open.
    bool m_nurseMode = false;
    QString m_slipNumber;
    QString m_employeeCode;
    QString m_roomClass;
    QDateTime m_admissionDate;
    QString m_chosenCode;
    QString m_chosenDescription;
    double m_rate = 0;
    QString m_selMode;
};

} // namespace patients
