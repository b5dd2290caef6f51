#include "Logging.h"

namespace db {

// Debug messages stay off unless asked for (QT_LOGGING_RULES="corvale.*.debug=true").
Q_LOGGING_CATEGORY(lcDb, "corvale.db", QtInfoMsg)

} // namespace db
