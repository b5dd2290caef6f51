#include "rooms/RoomScreens.h"

#include "rooms/frmActivateRoomList.h"
#include "rooms/frmCloseRooms.h"
#include "rooms/frmCorvalers.h"
#include "rooms/frmRoomsforCleaning.h"
#include "rooms/frmUpdateRoomStatus.h"

namespace rooms {

void openRoomsforCleaning()
{
    forms::instance<frmRoomsforCleaning>().showModal();
}

void openCorvalers()
{
    forms::instance<frmCorvalers>().showModal();
}

void openCloseRooms() {
    forms::instance<frmCloseRooms>().showModal();
}

void openUpdateRoomStatus() {
    forms::instance<frmUpdateRoomStatus>().showModal();
}

void openActivateRoomList() {
    forms::instance<frmActivateRoomList>().showModal();
}

} // namespace rooms
