#pragma once

#include <QLoggingCategory>

namespace reports {

// The report engine's log: a print or an export that failed in the report viewer, written before
// its message box.
Q_DECLARE_LOGGING_CATEGORY(lcReports)

} // namespace reports
