#include "Guard.h"

#include "Error.h"
#include "Logging.h"
#include "MsgBox.h"
#include "platform/db/Error.h"

#include <exception>

namespace forms {

QString describeCurrentException() noexcept {
    try {
        // Rethrows the exception being handled so the clauses below can sort it by type; with
        // none, the program would end here.
        throw;
    } catch (const db::Error& e) {
        return e.description();
    } catch (const forms::Error& e) {
        return e.description();
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("An unexpected error occurred.");
    }
}

QString currentExceptionContext() noexcept {
    try {
        throw;
    } catch (const db::Error& e) {
        try {
            return e.context();
        } catch (...) {
        }
    } catch (...) {
    }
    return {};
}

void reportUncaughtError(const QString& description, const QString& context) noexcept {
    try {
        qCWarning(lcForms).noquote() << errorLogText(description, context);
        MsgBox(description, Icon::Critical);
    } catch (...) {
        // Nothing more can be told; the program goes on.
    }
}

void reportCurrentException() noexcept {
    reportUncaughtError(describeCurrentException(), currentExceptionContext());
}

void logIgnoredException() noexcept {
    try {
        qCDebug(lcForms).noquote()
            << "Passed over:"
            << errorLogText(describeCurrentException(), currentExceptionContext());
    } catch (...) {
    }
}

} // namespace forms
