/*
 * Words the report of a failed step and shows it in a message box.
 */
#include "StepReporter.h"

#include "MsgBox.h"

namespace forms {

QString StepReporter::text(const QString& description, const QString& object,
                           const QString& procedure, int line) {
    return description + QStringLiteral("\r\n") + QStringLiteral("in prjCorvale.") + object +
           QLatin1Char('.') + procedure + QLatin1Char(' ') + QStringLiteral("at line ") +
           QString::number(line);
}

void StepReporter::report(int line, const QString& description) const noexcept {
    // step() is noexcept and calls this from its catch block, so an exception leaving here would
    // end the program.
    try {
        MsgBox(text(description, m_object, m_procedure, line), Icon::Exclamation,
               QStringLiteral("Application Error"));
    } catch (...) {
    }
}

} // namespace forms
