#include "rooms/RoomScreens.h"

#include "rooms/frmActivateRoomList.h"
#include "rooms/frmCloseRooms.h"
#include "rooms/frmCorvalers.h"
#include "rooms/frmRmCheckList.h"
#include "rooms/frmRoomAvailability.h"
#include "rooms/frmRoomLog.h"
#include "rooms/frmRoomStatus.h"
#include "rooms/frmRoomsForOccupancy.h"
#include "rooms/frmRoomsforCleaning.h"
#include "rooms/frmUpdateRoomStatus.h"

namespace rooms {

void openRoomsforCleaning() {
    forms::instance<frmRoomsforCleaning>().showModal();
}

void openCorvalers() {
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

void openRoomAvailability() {
    forms::instance<frmRoomAvailability>().showModal();
}

void openRoomsForOccupancy() {
    forms::instance<frmRoomsForOccupancy>().showModal();
}

void openRoomLog() {
    forms::instance<frmRoomLog>().showModal();
}

void openRoomStatus(bool modal, int tab) {
    frmRoomStatus::Open(modal, tab);
}

void openRmCheckList() {
    forms::instance<frmRmCheckList>().showModal();
}

} // namespace rooms
