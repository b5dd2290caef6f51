#include "server/procedures/checklists.h"

#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"

namespace server {

namespace {

// spCorvale_CheckList(): the active catalogue items, bedroom items first, as an empty checklist
// (no marks, no remarks) for the cleaning record to show.
db::Recordset checkList(db::Connection& c, const db::ProcedureArgs&)
{
    return c.open(R"(
        SELECT ItemID, Description, '' AS Mark1, '' AS Mark2, '' AS Remarks
          FROM CORVALE..tbTamb_BuildCheckList
         WHERE Status = 'A'
         ORDER BY Section, ItemID)");
}

} // namespace

void registerChecklistProcedures(db::ProcedureRegistry& registry)
{
    registry.add(QStringLiteral("CORVALE..spCorvale_CheckList"), checkList, false);
}

} // namespace server
