#include "server/feeds/Feeds.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "server/procedures/Common.h"

namespace server::feeds {

namespace {
// The hash is no password, but it is what an attacker would guess against: kept out of the
// trace as well (see markPasswordSecrets).
const QString storePasswordHash =
    QStringLiteral("UPDATE PASSWORD..tbPasswordMain SET PasswordHash = ? WHERE EmployeeID = ?");
} // namespace

void markPasswordSecrets() {
    db::CallTrace::markSecret(QString::fromLatin1(names::SetPassword), {1});
    db::CallTrace::markSecret(storePasswordHash, {0});
}

// Creates a user account or updates its names, department and rights; its password and access
// code stay as they were.
db::Recordset saveUser(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString employeeId = requireText(QStringLiteral("EmployeeID"), args[0]);
    const QString departmentId = requireText(QStringLiteral("DepartmentID"), args[4]);
    const int canEdit = toFlag(QStringLiteral("CanEditUserSettings"), args[5], 0);
    const int active = toFlag(QStringLiteral("Active"), args[6], 1);

    connection.execute(R"(
        INSERT INTO PASSWORD..tbPasswordMain
            (EmployeeID, LastName, FirstName, MiddleName, DepartmentID, CanEditUserSettings, Active)
        VALUES (?, ?, ?, ?, ?, ?, ?)
        ON CONFLICT (EmployeeID) DO UPDATE SET LastName = excluded.LastName,
            FirstName = excluded.FirstName, MiddleName = excluded.MiddleName,
            DepartmentID = excluded.DepartmentID,
            CanEditUserSettings = excluded.CanEditUserSettings, Active = excluded.Active)",
                       {employeeId, args[1], args[2], args[3], departmentId, canEdit, active});
    return {};
}

// Sets a user's sign-in password. Only its Argon2id hash is stored; the password is taken as
// typed (blanks included) and never written anywhere.
db::Recordset setPassword(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString employeeId = args[0].trimmed();
    const db::Recordset user = connection.open(
        R"(SELECT EmployeeID FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?)", {employeeId});
    if (employeeId.isEmpty() || user.isEmpty())
        throw db::Error(errors::unknownEmployee(employeeId));
    // The value is never put in the message: an empty password is the only one refused.
    if (args[1].isEmpty())
        throw db::Error(errors::invalidValue(QStringLiteral("password"), QString()));

    connection.execute(storePasswordHash, {hashSecret(args[1]), user.text("EmployeeID")});
    return {};
}

} // namespace server::feeds
