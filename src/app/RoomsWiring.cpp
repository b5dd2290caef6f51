/*
 * Registers one callback for each of the two room screens, which the shell runs when that screen
 * is asked for.
 */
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
}

} // namespace app
