/*
 * Connects the room screens to the shell in both directions. The screens get a session of pointers
 * into the sign-in values plus two callbacks, one for report output and one for the room object.
 * The shell gets an opener for each screen, which it runs when that screen is requested. Nothing
 * is opened here: the values and callbacks are used later, so what they refer to must outlive this
 * function.
 */
#include "app/RoomsWiring.h"

#include "platform/forms/Form.h"
#include "platform/forms/Guard.h"
#include "platform/patientsearch/clsPatientSearch.h"
#include "rooms/RoomScreens.h"
#include "rooms/RoomSession.h"
#include "rooms/frmUpdateRoom.h"
#include "shell/MDICorvale.h"
#include "shell/MenuActions.h"
#include "shell/Module1.h"
#include "shell/ReportRequests.h"

namespace app {

void wireRooms() {
    // Must be a reference: the session keeps the addresses of these members after the function
    // returns, and a local copy would leave them dangling. Through the pointers the screens see
    // values that sign-in fills in later.
    Module1::SignInValuesT& values = Module1::SignInValues();
    rooms::Session session;
    session.strDefectiveMode = &values.strDefectiveMode;
    session.strChkCol1 = &values.strChkCol1;
    session.strChkCol3 = &values.strChkCol3;
    session.strChkCol4 = &values.strChkCol4;
    session.strChkCol5 = &values.strChkCol5;
    session.openReport = [](const rooms::ReportCall& call) {
        shell::ReportRequest request;
        request.file = call.file;
        // Room reports are requested from the program folder whatever the call holds; the other
        // fields are carried over unchanged.
        request.folder = shell::ReportFolder::Program;
        request.values = call.values;
        request.showGroupTree = call.showGroupTree;
        request.caption = call.caption;
        shell::requestReport(request);
    };
    // Looks the search object up at each call instead of capturing it, so one set after wiring is
    // still found. Until then the result is null, which the caller has to expect.
    session.roomObject = []() -> patientsearch::clsRoom* {
        patientsearch::clsPatientSearch* search = Module1::SignInValues().objPatientSearch;
        return search ? &search->patientclass().clsRoom : nullptr;
    };
    // The session is moved away here, so its fields have to be filled in above this line.
    rooms::setSession(std::move(session));

    shell::registerScreen(shell::Screen::frmRoomsforCleaning,
                          [](const shell::ScreenRequest&) { rooms::openRoomsforCleaning(); });
    shell::registerScreen(shell::Screen::frmCorvalers,
                          [](const shell::ScreenRequest&) { rooms::openCorvalers(); });
    shell::registerScreen(shell::Screen::frmCloseRooms,
                          [](const shell::ScreenRequest&) { rooms::openCloseRooms(); });
    shell::registerScreen(shell::Screen::frmUpdateRoomStatus,
                          [](const shell::ScreenRequest&) { rooms::openUpdateRoomStatus(); });
    shell::registerScreen(shell::Screen::frmActivateRoomList,
                          [](const shell::ScreenRequest&) { rooms::openActivateRoomList(); });
    shell::registerScreen(shell::Screen::frmRoomAvailability,
                          [](const shell::ScreenRequest&) { rooms::openRoomAvailability(); });
    shell::registerScreen(shell::Screen::frmRoomsForOccupancy,
                          [](const shell::ScreenRequest&) { rooms::openRoomsForOccupancy(); });
    shell::registerScreen(shell::Screen::frmRoomLog,
                          [](const shell::ScreenRequest&) { rooms::openRoomLog(); });
    // The one opener here that reads its request: it passes on whether to open modally and which
    // tab to show. A negative tab means none was chosen and becomes 0, so -1 opens tab 0 while 2
    // stays 2.
    shell::registerScreen(shell::Screen::frmRoomStatus, [](const shell::ScreenRequest& request) {
        rooms::openRoomStatus(request.openAs == shell::OpenAs::Modal,
                              request.tab < 0 ? 0 : request.tab);
    });
    shell::registerScreen(shell::Screen::frmRmCheckList,
                          [](const shell::ScreenRequest&) { rooms::openRmCheckList(); });

    // The cleaning record is one object for the whole run, so this connection holds for it.
    forms::on(&forms::instance<rooms::frmUpdateRoom>(),
              &rooms::frmUpdateRoom::dischargesRefreshRequested, [] {
                  // The main window is looked up when the signal arrives; if there is none, the
                  // refresh is skipped.
                  if (shell::MDICorvale* main = shell::MDICorvale::instance())
                      main->Get_Discharges();
              });
}

} // namespace app
