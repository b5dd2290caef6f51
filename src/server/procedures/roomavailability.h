#pragma once

#include <QString>

namespace db {
class ProcedureRegistry;
}

namespace server {

// Room availability (all rooms, the occupied, the available, one room) and the rooms ready for
// occupancy.
void registerRoomAvailabilityProcedures(db::ProcedureRegistry& registry);

// The one word a room's state is shown by, over BUILD_FILE..tbCoRoom under `alias`: the first of
// "Occupied", "Closed", "Defective", "On Hold", "Inactive", "For Cleaning" that applies, else
// "Available". Written as SQL so that every list that shows a state word says the same.
QString roomStatusWord(const QString& alias);

// Who cleaned a room, over the stored cleaner text `cleanedBy` (an SQL expression): the staff
// member's name for a staff number, else the text as it was sent.
QString cleanerDisplayName(const QString& cleanedBy);

} // namespace server
