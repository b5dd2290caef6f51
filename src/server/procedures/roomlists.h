#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The room status board's lists: the rooms cleaned, the defective rooms and the rooms on hold,
// each as it stands now (mode "1") or over a period for the reports (mode "2").
void registerRoomListProcedures(db::ProcedureRegistry& registry);

} // namespace server
