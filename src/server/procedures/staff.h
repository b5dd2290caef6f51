#pragma once

#include <QString>

namespace db {
class ProcedureRegistry;
}

namespace server {

// The cleaning staff (corvalers): saving a member of the roster and the picker's list.
void registerStaffProcedures(db::ProcedureRegistry& registry);

// A member's display name, "Last, First Middle", over the roster columns of the table alias
// given; the roster screen, the picker and the cleaning lists all show this one form.
QString corvalerDisplayName(const QString& alias);

} // namespace server
