#pragma once

namespace server {

// Registers the database side with the connection: the schema installer, the section's
// procedures and the feed procedures. Call it once before the first data directory is opened.
void registerAll();

} // namespace server
