#include "app/RoomsWiring.h"

#include "rooms/RoomScreens.h"
#include "shell/MenuActions.h"

namespace app {

void wireRooms()
{
    shell::registerScreen(shell::Screen::frmRoomsforCleaning,
                          [](const shell::ScreenRequest&) { rooms::openRoomsforCleaning(); });
    shell::registerScreen(shell::Screen::frmCorvalers,
                          [](const shell::ScreenRequest&) { rooms::openCorvalers(); });
    shell::registerScreen(shell::Screen::frmRoomAvailability,
                          [](const shell::ScreenRequest&) { rooms::openRoomAvailability(); });
    shell::registerScreen(shell::Screen::frmRoomsForOccupancy,
                          [](const shell::ScreenRequest&) { rooms::openRoomsForOccupancy(); });
    shell::registerScreen(shell::Screen::frmRoomLog,
                          [](const shell::ScreenRequest&) { rooms::openRoomLog(); });
}

} // namespace app
