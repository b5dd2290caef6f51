#include "ShellHooks.h"

#include "Error.h"

namespace forms {

namespace {
PostingConfirmation& postingConfirmation() {
    static PostingConfirmation confirmation;
    return confirmation;
}
SessionValues& session() {
    static SessionValues values;
    return values;
}
} // namespace

void setPostingConfirmation(PostingConfirmation confirmation) {
    postingConfirmation() = std::move(confirmation);
}

bool confirmPosting(QWidget* parent, const QString& postOrCancel) {
    const auto& confirmation = postingConfirmation();
    return confirmation ? confirmation(parent, postOrCancel) : false;
}

// Replaces both callbacks at once: one left empty in `values` becomes unset, even if an earlier
// call had set it.
void setSession(SessionValues values) {
    session() = std::move(values);
}

db::Connection& sessionConnection() {
    if (!session().connection)
        throw Error(QStringLiteral("There is no connection to the database."));
    return session().connection();
}

QString strEmployeeCode() {
    return session().employeeCode ? session().employeeCode() : QString();
}

} // namespace forms
