#pragma once

// How the main window opens this subsystem's screens. The application wires these to the main
// window's menu items, so the room screens never depend on the main window itself.
namespace rooms {

// Communication, "Room for Cleaning": the rooms waiting for cleaning, modal.
void openRoomsforCleaning();
// File Maintenance, "Build Corvaler Names": the staff roster, modal.
void openCorvalers();
// Viewing, "Room Availability": the room lists by state, modal.
void openRoomAvailability();
// File, "Rooms for Occupancy": the rooms ready for occupancy, modal.
void openRoomsForOccupancy();
// File Maintenance, "Room Log": a room's history between two dates, modal.
void openRoomLog();

} // namespace rooms
