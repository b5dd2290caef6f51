#pragma once

#include <QString>

namespace db {
class ProcedureRegistry;
}

namespace server {

// The room-state procedures: closing, reopening, defective and on-hold periods, activation,
// the section's status digit, the audit of the room-update digit, cleanings, the closed-room
// list, and the room log that the two status screens write.
void registerRoomStateProcedures(db::ProcedureRegistry& registry);

// The one condition of "a patient is in the room": a current in-patient admission in the room
// that `roomExpression` names (a column such as "r.RoomID", or "?"). Written as SQL so that the
// closing check and the room lists agree on what occupied means.
QString occupiedCondition(const QString& roomExpression);

} // namespace server
