#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// A room's history between two days, with the room lookup and the room list of its picker.
void registerRoomHistoryProcedures(db::ProcedureRegistry& registry);

} // namespace server
