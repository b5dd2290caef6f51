#include "patients/PatientScreens.h"

#include "patients/frmChargedItem.h"
#include "patients/frmCommunication.h"
#include "patients/frmLinenCharge.h"
#include "patients/frmRecentAdmission.h"
#include "patients/frmStop.h"
#include "platform/forms/Twips.h"

#include <QDialog>
#include <QMdiSubWindow>

namespace patients {

void openLinenCharge()
{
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
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                            | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
        sub->setWindowTitle(window->windowTitle());
        sub->showNormal(); // also when another child window is maximised
        sub->adjustSize();
        forms::moveTwips(sub, 80, 80);
    }
}

void openChargedItems() {
    forms::instance<frmChargedItem>().showModeless();
}

void openStop() {
    forms::instance<frmStop>().showModeless();
}

void openCommunication() {
    forms::instance<frmCommunication>().showModeless();
}

void openRecentAdmission() {
    forms::instance<frmRecentAdmission>().showModal();
}

} // namespace patients
