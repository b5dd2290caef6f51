#include "server/procedures/confirmation.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "server/procedures/Common.h"

#include <QRandomGenerator>
#include <QVariantList>

namespace server {

namespace {

constexpr char CheckUserDepartmentAccess[] = "CORVALE..sp_Check_User_Department_Access";

constexpr char AccountQuery[] = R"(
    SELECT LastName AS Lastname, FirstName AS Firstname, MiddleName, AccessCodeHash
      FROM PASSWORD..tbPasswordMain
     WHERE EmployeeID = ? AND Active = 1 AND DepartmentID IN (?, ?)
       AND AccessCodeHash IS NOT NULL)";

// A verifier of a value nobody knows, so that a refusal for an unknown, inactive or foreign
// account costs the same Argon2id work as a wrong code and the time taken tells nothing.
const QString& decoyHash() {
    static const QString hash = [] {
        QByteArray noise(32, Qt::Uninitialized);
        QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(noise.data()),
                                              noise.size() / int(sizeof(quint32)));
        return hashSecret(QString::fromLatin1(noise.toHex()));
    }();
    return hash;
}

// sp_Check_User_Department_Access(user ID, access cipher text): one row with the confirmer's
// Lastname, Firstname and MiddleName when the account is active, belongs to a confirming
// department, has an access code and that code's stored Argon2id verifier matches the cipher
// text sent; no row otherwise. Only the verifier is stored, so the cipher text is compared by
// verification, never by equality. Nothing is written; neither argument is kept or logged.
db::Recordset checkUserDepartmentAccess(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString userId = args[0].trimmed();
    const QStringList& departments = confirmingDepartments();
    const db::Recordset account = connection.open(QString::fromLatin1(AccountQuery),
                                                  {userId, departments.at(0), departments.at(1)});

    const QStringList columns{QStringLiteral("Lastname"), QStringLiteral("Firstname"),
                              QStringLiteral("MiddleName")};
    if (account.isEmpty()) {
        verifySecret(decoyHash(), args[1].trimmed());
        return db::Recordset(columns, {});
    }
    if (!verifySecret(account.text(QStringLiteral("AccessCodeHash")), args[1].trimmed()))
        return db::Recordset(columns, {});
    return db::Recordset(columns, {{account.field(QStringLiteral("Lastname")),
                                    account.field(QStringLiteral("Firstname")),
                                    account.field(QStringLiteral("MiddleName"))}});
}

} // namespace

const QStringList& confirmingDepartments() {
    static const QStringList departments{QStringLiteral("QX"), QStringLiteral("00")};
    return departments;
}

void registerConfirmationProcedures(db::ProcedureRegistry& registry) {
    // A reader: the slow verification runs in a deferred transaction, so it never holds the
    // write lock; postings on other workstations wait at most for the one verification.
    registry.add(QString::fromLatin1(CheckUserDepartmentAccess), checkUserDepartmentAccess, false);
    // Who confirms and with what stay out of the trace alike.
    db::CallTrace::markSecret(QString::fromLatin1(CheckUserDepartmentAccess), {0, 1});
    db::CallTrace::markSecret(QString::fromLatin1(AccountQuery), {0});
}

} // namespace server
