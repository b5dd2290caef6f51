#pragma once

#include <QString>

namespace db {
class ProcedureRegistry;
}

namespace server {

// The read-only room lists: availability (all, occupied, available, one room), the rooms ready
// for occupancy, and a room's history with the room list of its picker.
void registerRoomListProcedures(db::ProcedureRegistry& registry);

// The one word a room's state is shown by, over BUILD_FILE..tbCoRoom under `alias`: the first of
// "Occupied", "Closed", "Defective", "On Hold", "Inactive", "For Cleaning" that applies, else
// "Available". Written as SQL so that every list that shows a state word says the same.
QString roomStatusWord(const QString& alias);

} // namespace server
