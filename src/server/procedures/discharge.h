#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The discharge notices of the patients still in the house and the section's clearing of one,
// the linen charges the clearing screen shows beside a notice, and the admission's extra-bed
// rows that decide whether a clearing shows an extra-bed slip and stops the charging.
void registerDischargeProcedures(db::ProcedureRegistry& registry);

} // namespace server
