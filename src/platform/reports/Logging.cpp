#include "Logging.h"

namespace reports {

// Debug messages stay off unless asked for (QT_LOGGING_RULES="corvale.*.debug=true").
Q_LOGGING_CATEGORY(lcReports, "corvale.reports", QtInfoMsg)

} // namespace reports
