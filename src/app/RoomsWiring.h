#pragma once

namespace app {

// Registers how the main window opens the room screens.
void wireRooms();

} // namespace app
