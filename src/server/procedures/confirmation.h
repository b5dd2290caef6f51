#pragma once

#include <QStringList>

namespace db {
class ProcedureRegistry;
}

namespace server {

// The posting confirmation's check: CORVALE..sp_Check_User_Department_Access.
void registerConfirmationProcedures(db::ProcedureRegistry& registry);

// The departments whose users may confirm a posting: the section itself and the hospital's
// administration, the same two whose users the user list shows. One list, so the check and
// anything that explains it never drift apart.
const QStringList& confirmingDepartments();

} // namespace server
