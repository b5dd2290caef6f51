#include "StepReporter.h"

#include "Logging.h"
#include "MsgBox.h"

namespace forms {

QString StepReporter::text(const QString& description, const QString& object,
                           const QString& procedure, int line) {
    return description + QStringLiteral("\r\n") + QStringLiteral("in prjCorvale.") + object +
           QLatin1Char('.') + procedure + QLatin1Char(' ') + QStringLiteral("at line ") +
           QString::number(line);
}

void StepReporter::report(int line, const QString& description,
                          const QString& context) const noexcept {
    try {
        const QString place = QStringLiteral("in prjCorvale.") + m_object + u'.' + m_procedure +
                              QStringLiteral(" at line ") + QString::number(line);
        qCWarning(lcForms).noquote() << errorLogText(
            description, context.isEmpty() ? place : context + QStringLiteral(", ") + place);
        MsgBox(text(description, m_object, m_procedure, line), Icon::Exclamation,
               QStringLiteral("Application Error"));
    } catch (...) {
    }
}

} // namespace forms
