#pragma once

#include <QLoggingCategory>
#include <QString>

namespace forms {

// The screens' log: every error a screen reports to the user, written before its message box,
// so a dismissed box still leaves a trace; errors passed over on purpose at debug level.
Q_DECLARE_LOGGING_CATEGORY(lcForms)

// One log line for an error: its description (line breaks become blanks) and, in brackets, where
// it came from: `disk full (in CORVALE..sp_Tamb_UpdateRoom, at "UPDATE CORVALE..tbCoRoom SET
// ...")`.
QString errorLogText(const QString& description, const QString& context);

} // namespace forms
