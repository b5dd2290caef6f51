#pragma once

#include <QString>
#include <functional>

class QWidget;
namespace db {
class Connection;
}

namespace forms {

// The few calls the room and patient screens make into the application shell. The shell sets
// them at start-up; the subsystems call them without depending on the shell.

// The posting confirmation: shows the modal user-ID-and-access-code dialog and returns whether a
// pair was accepted (the dialog's blnUserVerifies). `postOrCancel` is the caller's word for what
// is being confirmed. Runs before any write transaction opens: the check is slow and must never
// hold the write lock. Without a shell (a test that sets nothing) nothing is confirmed.
using PostingConfirmation = std::function<bool(QWidget* parent, const QString& postOrCancel)>;
void setPostingConfirmation(PostingConfirmation confirmation);
bool confirmPosting(QWidget* parent = nullptr, const QString& postOrCancel = {});

// The run's values the subsystems read: the one connection and the signed-in user's trimmed
// employee code (strEmployeeCode), the acting user of the postings. The shell sets them once
// the user has signed in; a test sets its own.
struct SessionValues {
    std::function<db::Connection&()> connection;
    std::function<QString()> employeeCode;
};
void setSession(SessionValues values);
// The connection; throws forms::Error when nothing has set it.
db::Connection& sessionConnection();
// strEmployeeCode; empty text when nothing has set it.
QString strEmployeeCode();

} // namespace forms
