#include "app/RoomsWiring.h"

#include "platform/patientsearch/clsPatientSearch.h"
#include "rooms/RoomScreens.h"
#include "rooms/RoomSession.h"
#include "shell/MenuActions.h"
#include "shell/Module1.h"

namespace app {

void wireRooms()
{
    rooms::RoomSession session;
    session.roomObject = []() -> patientsearch::clsRoom* {
        patientsearch::clsPatientSearch* search = Module1::SignInValues().objPatientSearch;
        return search ? &search->patientclass().clsRoom : nullptr;
    };
    session.strDefectiveMode = []() -> QString& {
        return Module1::SignInValues().strDefectiveMode;
    };
    rooms::setRoomSession(std::move(session));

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
}

} // namespace app
