/*
 * Opens two room screens modally, each through the one instance that the forms layer hands out.
 */
#include "rooms/RoomScreens.h"

#include "rooms/frmCorvalers.h"
#include "rooms/frmRoomsforCleaning.h"

namespace rooms {

void openRoomsforCleaning()
{
    forms::instance<frmRoomsforCleaning>().showModal();
}

void openCorvalers()
{
    forms::instance<frmCorvalers>().showModal();
}

} // namespace rooms
