#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// Cancellation requests: the posted linen charges of the patients still in the house that can
// still be asked back, and the request for one of them, which billing decides on.
void registerCancellationProcedures(db::ProcedureRegistry& registry);

} // namespace server
