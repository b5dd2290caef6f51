#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The checklist procedures: the catalogue of checklist items, the empty checklist the cleaning
// record shows, and the checklist of a cleaned room with its marks and remarks.
void registerChecklistProcedures(db::ProcedureRegistry& registry);

} // namespace server
