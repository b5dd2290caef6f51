#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The recent admissions the section sees to ready linen for.
void registerAdmissionProcedures(db::ProcedureRegistry& registry);

// The window of "recent" when the setup row gives none.
constexpr int DefaultRecentAdmissionHours = 24;

} // namespace server
