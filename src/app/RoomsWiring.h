#pragma once

namespace app {

// Registers how the main window opens the room screens, and connects the cleaning record's
// refresh request to the main window's panel of waiting rooms.
void wireRooms();

} // namespace app
