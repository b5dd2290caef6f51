#pragma once

#include <QString>

namespace db {
class ProcedureRegistry;
}

namespace server {

// The room lists of the close-room window, the master-status screen and the activation list:
// all active rooms with what each is doing now, the hospital's room list by station and
// accommodation, and the defective or on-hold rooms whose period is over.
void registerRoomListProcedures(db::ProcedureRegistry& registry);

// The one word that says what a room is doing now, first match wins: "Occupied", "Closed",
// "Defective", "On Hold", "Inactive", "For Cleaning", "Available". `room` is the alias of the
// BUILD_FILE..tbCoRoom row. Every list that shows a room's state uses it, so they never disagree.
QString roomStatusWord(const QString& room);

} // namespace server
