/*
 * Builds a signed-in session for shell tests on a temporary data directory. Rows are arranged
 * through the directory's own connection, while the user signs in over a second connection opened
 * on the same path. The constructor publishes the user as a plain pointer in the run-wide values,
 * and the destructor resets them.
 */
#include "ShellSession.h"

#include "SignInFixture.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/signin/clsCurrentUser.h"
#include "server/procedures/usersettings.h"
#include "shell/Module1.h"

#include <QStringList>

namespace shelltest {

Session::Session(bool canEditUserSettings) : m_user(std::make_unique<signin::clsCurrentUser>()) {
    const QString password = signinfixture::randomPassword();
    signinfixture::addUser(feed(), "QX001", "QX", password, canEditUserSettings, true, "Lopez",
                           "Carmen", "Diaz");
    m_user->PasswordDeptCode = "QX";
    m_user->setConnection(db::Connection::openDirectory(m_dir.path()));
    const QString refusal = m_user->signIn("QX001", password);
    if (!refusal.isEmpty())
        throw db::Error("The test user could not sign in: " + refusal);
    // Reached only after a successful sign-in; blanking first drops whatever an earlier test left
    // in the run-wide values.
    Module1::SignInValues() = {};
    Module1::SignInValues().objCurrentUser = m_user.get();
}

Session::~Session() {
    // Runs before m_user is destroyed, so the run-wide pointer never outlives its user.
    Module1::SignInValues() = {};
}

db::Connection& Session::client() {
    return m_user->sqlconnection();
}

void Session::setSwitches(const QString& employee, const QMap<QString, QVariant>& values) {
    QStringList names{"EmployeeID"}, marks{"?"};
    QVariantList row{employee};
    for (const QString& column : server::userSettingsColumns()) {
        names << column;
        marks << "?";
        // The default 1 applies only to an absent key; a given invalid QVariant passes through.
        row << values.value(column, 1);
    }
    feed().execute("INSERT OR REPLACE INTO CORVALE..tbUserSettings (" + names.join(", ") +
                       ") VALUES (" + marks.join(", ") + ")",
                   row);
}

void Session::clearSwitches() {
    feed().execute("DELETE FROM CORVALE..tbUserSettings");
}

void Session::restoreProcedures() {
    client().procedures().addAll(db::ProcedureRegistry::section());
}

} // namespace shelltest
