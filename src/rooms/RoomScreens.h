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
// Viewing, "Room Availability": the room lists by state, modal.
void openRoomAvailability();
// File, "Rooms for Occupancy": the rooms ready for occupancy, modal.
void openRoomsForOccupancy();
// File Maintenance, "Room Log": a room's history between two dates, modal.
void openRoomLog();
// The room status board on the tab asked for (0 "Rooms Cleaned" ... 3 "On Hold Rooms"): from
// Viewing "Room Status" modeless, from the toolbar and from "Activate Defective Room" modal.
void openRoomStatus(bool modal, int tab);
// File Maintenance, "Room CheckList": the checklist catalogue, modal.
void openRmCheckList();

} // namespace rooms
