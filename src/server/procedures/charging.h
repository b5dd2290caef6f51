#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The procedures behind a charge slip: the supplies list and the item's rates by room class,
// the billing item of a section item, the billing line itself (a charge, or the revocation of
// one), the hidden auto-charging switch, and for a nurse's request charged on a slip the
// request's uncharged lines of an admission and the mark that a line has been charged.
void registerChargingProcedures(db::ProcedureRegistry& registry);

} // namespace server
