#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The room lists of the close-room window, the master-status screen and the activation list:
// all active rooms with what each is doing now, the hospital's room list by station and
// accommodation, and the defective or on-hold rooms whose period is over.
void registerRoomSearchProcedures(db::ProcedureRegistry& registry);

} // namespace server
