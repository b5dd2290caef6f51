#include "Logging.h"

namespace forms {

// Debug messages stay off unless asked for (QT_LOGGING_RULES="corvale.*.debug=true").
Q_LOGGING_CATEGORY(lcForms, "corvale.forms", QtInfoMsg)

QString errorLogText(const QString& description, const QString& context) {
    QString line = description.simplified();
    if (!context.isEmpty())
        line += QStringLiteral(" (") + context + u')';
    return line;
}

} // namespace forms
