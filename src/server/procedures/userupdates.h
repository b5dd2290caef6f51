#pragma once

namespace db {
class ProcedureRegistry;
}

namespace server {

// The search of the room log that the user-updates screen shows.
void registerUserUpdateProcedures(db::ProcedureRegistry& registry);

// The most rows one search returns, newest first.
constexpr int UserUpdatesMaxRows = 1000;

} // namespace server
