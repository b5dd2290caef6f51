#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The procedures the main window polls every second: the nurses' pending-request count and
// list, the count of rooms whose out-of-use period is over, and the rooms waiting for cleaning.
void registerPollProcedures(db::ProcedureRegistry& registry);

// The one condition of "a room to activate": an open defective or on-hold period whose end date
// lies before today. The activation count and the activation list both read it, so the count a
// poll shows always matches the list the user then opens. Alias of the period table: `p`.
const char* activationDueCondition();

} // namespace server
