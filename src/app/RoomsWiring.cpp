#include "app/RoomsWiring.h"

#include "platform/forms/Form.h"
#include "platform/forms/Guard.h"
#include "rooms/RoomScreens.h"
#include "rooms/frmUpdateRoom.h"
#include "shell/MDICorvale.h"
#include "shell/MenuActions.h"

namespace app {

void wireRooms()
{
    shell::registerScreen(shell::Screen::frmRoomsforCleaning,
                          [](const shell::ScreenRequest&) { rooms::openRoomsforCleaning(); });
    shell::registerScreen(shell::Screen::frmCorvalers,
                          [](const shell::ScreenRequest&) { rooms::openCorvalers(); });

    // The cleaning record is one object for the whole run, so this connection holds for it.
    forms::on(&forms::instance<rooms::frmUpdateRoom>(),
              &rooms::frmUpdateRoom::dischargesRefreshRequested, [] {
                  if (shell::MDICorvale* main = shell::MDICorvale::instance())
                      main->Get_Discharges();
              });
}

} // namespace app
