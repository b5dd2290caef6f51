#pragma once

#include <QLoggingCategory>

namespace db {

// The database layer's log: failing statements and procedure calls, at debug level (their
// errors reach the user, and the log, through the screen that called them).
Q_DECLARE_LOGGING_CATEGORY(lcDb)

} // namespace db
