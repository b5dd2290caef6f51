/*
 * Joins the patient screens to the shell in both directions. Sign-in values and report printing
 * reach the screens through a session of callbacks, while the shell reaches the screens through
 * openers registered under its screen identifiers. The callbacks hold no values of their own: each
 * reads Module1::SignInValues() when it is called, so a change of user after the wiring is still
 * seen.
 */
#include "app/PatientsWiring.h"

#include "patients/PatientScreens.h"
#include "patients/Session.h"
#include "patients/frmLinenCharge.h"
#include "platform/forms/Form.h"
#include "platform/forms/Guard.h"
#include "platform/signin/clsCurrentUser.h"
#include "shell/MenuActions.h"
#include "shell/Module1.h"
#include "shell/ReportRequests.h"

namespace app {

void wirePatients() {
    patients::Session session;
    session.employeecode = [] {
        // With no current user the result is an empty string, so a caller can't tell that case
        // from a user whose code is empty.
        const signin::clsCurrentUser* user = Module1::SignInValues().objCurrentUser;
        return user ? user->employeecode() : QString();
    };
    session.EmployeeName = [] {
        const signin::clsCurrentUser* user = Module1::SignInValues().objCurrentUser;
        return user ? user->EmployeeName() : QString();
    };
    session.strCompanyAddress = [] { return Module1::SignInValues().strCompanyAddress; };
    session.blnAllowBIRChargeslip = [] { return Module1::SignInValues().blnAllowBIRChargeslip; };
    session.objPatientSearch = [] { return Module1::SignInValues().objPatientSearch; };
    session.openReport = [](const patients::ReportCall& call) {
        shell::ReportRequest request;
        request.file = call.file;
        // The flag becomes one of two folders: true gives Reports, false gives Program.
        request.folder =
            call.inReportsFolder ? shell::ReportFolder::Reports : shell::ReportFolder::Program;
        request.values = call.values;
        request.showGroupTree = call.showGroupTree;
        request.caption = call.caption;
        request.directPrint = call.directPrint;
        shell::requestReport(request);
    };
    // The session is moved away here, so every callback has to be assigned above this line.
    patients::setSession(std::move(session));

    // The openers registered here ignore their ScreenRequest, so nothing a caller puts in it
    // reaches the patient screen.
    shell::registerScreen(shell::Screen::frmLinenCharge,
                          [](const shell::ScreenRequest&) { patients::openLinenCharge(); });
    // Charged items have no screen identifier here; they open when the linen charge form asks. The
    // handler is attached to the object that forms::instance returns at this moment.
    forms::on(&forms::instance<patients::frmLinenCharge>(),
              &patients::frmLinenCharge::chargedItemsRequested,
              [] { patients::openChargedItems(); });
    shell::registerScreen(shell::Screen::frmStop,
                          [](const shell::ScreenRequest&) { patients::openStop(); });
    shell::registerScreen(shell::Screen::frmDischargeNotice,
                          [](const shell::ScreenRequest&) { patients::openDischargeNotice(); });
    shell::registerScreen(shell::Screen::frmCancellation,
                          [](const shell::ScreenRequest&) { patients::openCancellation(); });
    shell::registerScreen(shell::Screen::frmCommunication,
                          [](const shell::ScreenRequest&) { patients::openCommunication(); });
    shell::registerScreen(shell::Screen::frmERComm,
                          [](const shell::ScreenRequest&) { patients::openERComm(); });
    shell::registerScreen(shell::Screen::frmReprintChargeSlip,
                          [](const shell::ScreenRequest&) { patients::openReprintChargeSlip(); });
    shell::registerScreen(shell::Screen::frmRecentAdmission,
                          [](const shell::ScreenRequest&) { patients::openRecentAdmission(); });
}

} // namespace app
