#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The checklist procedures: the checklist the cleaning record shows for a room.
void registerChecklistProcedures(db::ProcedureRegistry& registry);

} // namespace server
