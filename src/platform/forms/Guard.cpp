/*
 * Supplies the two steps guard() takes in its catch block: finding a text for the current
 * exception, then showing it.
 */
#include "Guard.h"

#include "Error.h"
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

void reportUncaughtError(const QString& description) noexcept {
    try {
        MsgBox(description, Icon::Critical);
    } catch (...) {
        // Nothing more can be told; the program goes on.
    }
}

} // namespace forms
