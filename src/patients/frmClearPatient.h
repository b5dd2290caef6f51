#pragma once

#include "patients/clsDischargeNotice.h"
#include "platform/forms/Form.h"

#include <QPointer>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace forms {
class FlexGrid;
}

namespace patients {

// "Clear Patient": the discharge notice chosen in the notice list, with the admission's linen
// charges. A notice not yet cleared takes the section's remarks and is cleared by Save, after
// the posting confirmation; a cleared one is shown read-only. Save and Ignore lead back to the
// notice list (ReturnToList); the window's own close box ends the round.
class frmClearPatient : public forms::Form {
    Q_OBJECT
public:
    frmClearPatient();

    // True once Save or Ignore has closed the screen: the notice list opens again. False at
    // load, so closing the window any other way leaves the user in the main window.
    bool ReturnToList() const { return m_returnToList; }
    // The notice as loaded; every field empty when the load procedure returned none.
    const clsDischargeNotice& notice() const { return m_notice; }

    static constexpr int MostClearRemarks = 30;

    QPointer<QLineEdit> txtSname;
    QPointer<QLineEdit> txtFname;
    QPointer<QLineEdit> txtMname;
    QPointer<QLineEdit> txtHospNo;
    QPointer<QLineEdit> txtAdmNo;
    QPointer<QLineEdit> txtRoomNo;
    QPointer<QLineEdit> txtAdmDate;
    QPointer<QLineEdit> txtDoctor;
    QPointer<QLineEdit> txtNoticeDate;
    QPointer<QLineEdit> txtOrderDate;
    QPointer<QLineEdit> txtDischargeNurse;
    QPointer<QPlainTextEdit> txtRemarks;
    QPointer<QLineEdit> txtClearedBy;
    QPointer<QLineEdit> txtClearDate;
    QPointer<QPlainTextEdit> txtClearRemarks;
    QPointer<forms::FlexGrid> GridCharges;
    QPointer<QPushButton> cmdSave;
    QPointer<QPushButton> cmdIgnore;

    static constexpr int FormWidth = 9675;
    static constexpr int FormHeight = 5535;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    void LoadCharges();
    void cmdSave_Click();
    void cmdIgnore_Click();
    void backToList();

    clsDischargeNotice m_notice;
    bool m_returnToList = false;
};

} // namespace patients
