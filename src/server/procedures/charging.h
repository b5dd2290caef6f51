#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The procedures behind a charge slip: the supplies list and the item's rates by room class,
// the billing item of a section item, the billing line itself (a charge, or the revocation of
// one), an admission's charged lines and the one a revocation negates, the hidden auto-charging
// switch, and for a nurse's request charged on a slip the request's uncharged lines of an
// admission, the mark that a line has been charged, and the section turning a request down.
void registerChargingProcedures(db::ProcedureRegistry& registry);

} // namespace server
