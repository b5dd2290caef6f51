#pragma once

// How the main window opens this subsystem's screens. The application wires these to the main
// window's menu items, so the room screens never depend on the main window itself.
namespace rooms {

// Communication, "Room for Cleaning": the rooms waiting for cleaning, modal.
void openRoomsforCleaning();
// File Maintenance, "Build Corvaler Names": the staff roster, modal.
void openCorvalers();
// File, "Close Room / For Cleaning": the close-room window, modal.
void openCloseRooms();
// File Maintenance, "Update Room Status": the master-status screen, modal. After Exit it shows
// again as it was left.
void openUpdateRoomStatus();
// Communication, "Activate Defective Rooms": the activation list, modal.
void openActivateRoomList();

} // namespace rooms
