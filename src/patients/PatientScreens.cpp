#include "patients/PatientScreens.h"

#include "patients/frmCancellation.h"
#include "patients/frmChargedItem.h"
#include "patients/frmClearPatient.h"
#include "patients/frmCommunication.h"
#include "patients/frmDischargeNotice.h"
#include "patients/frmERComm.h"
#include "patients/frmLinenCharge.h"
#include "patients/frmPickUp.h"
#include "patients/frmRecentAdmission.h"
#include "patients/frmReprintChargeSlip.h"
#include "patients/frmStop.h"
#include "platform/forms/Twips.h"

#include <QDialog>
#include <QMdiSubWindow>

namespace patients {

void openLinenCharge() {
    frmLinenCharge& screen = forms::instance<frmLinenCharge>();
    if (screen.isLoaded()) {
        screen.showMdiChild();
        return;
    }
    screen.Load();
    // The load closes the screen again when it cannot take a slip number or the patient is
    // refused; then there is nothing to show.
    if (!screen.isLoaded())
        return;
    screen.showMdiChild();
    QWidget* window = screen.windowIfLoaded();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window ? window->parentWidget() : nullptr)) {
        // A fixed single border: no minimise or maximise button.
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        sub->setWindowTitle(window->windowTitle());
        sub->showNormal(); // also when another child window is maximised
        sub->adjustSize();
        forms::moveTwips(sub, 80, 80);
    }
    // Changing the frame and the state above moved the focus: the charge begins where the load
    // put it ("Name of Patient", or the grid of a nurse's request).
    screen.restoreLoadFocus();
}

void openChargedItems() {
    forms::instance<frmChargedItem>().showModeless();
}

void openStop() {
    forms::instance<frmStop>().showModeless();
}

void openDischargeNotice() {
    frmDischargeNotice& list = forms::instance<frmDischargeNotice>();
    frmClearPatient& clearing = forms::instance<frmClearPatient>();
    for (;;) {
        list.showModal();
        if (list.isLoaded() || !list.Valid())
            return; // closed, or already open and brought to the front
        clearing.showModal();
        if (clearing.isLoaded() || !clearing.ReturnToList())
            return;
    }
}

void openERComm() {
    frmERComm& list = forms::instance<frmERComm>();
    frmPickUp& pickUp = forms::instance<frmPickUp>();
    for (;;) {
        list.showModal();
        if (list.isLoaded() || !list.Valid())
            return; // closed, or already open and brought to the front
        pickUp.showModal();
        if (pickUp.isLoaded() || !pickUp.ReturnToList())
            return;
    }
}

void openCancellation() {
    forms::instance<frmCancellation>().showModal();
}

void openCommunication() {
    forms::instance<frmCommunication>().showModeless();
}

void openReprintChargeSlip() {
    forms::instance<frmReprintChargeSlip>().showModal();
}

void openRecentAdmission() {
    forms::instance<frmRecentAdmission>().showModal();
}

} // namespace patients
