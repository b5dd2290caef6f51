#include "server/procedures/checklists.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "server/procedures/Common.h"

namespace server {

namespace {

// The section digit as the lists show it.
const char* const SectionName = "CASE %1 WHEN '1' THEN 'BedRoom' WHEN '2' THEN 'CR' ELSE '' END";

QString sectionName(const QString& column) {
    return QString::fromLatin1(SectionName).arg(column);
}

// spCorvale_CheckList(): the active catalogue items, bedroom items first, as an empty checklist
// (no marks, no remarks) for the cleaning record to show.
db::Recordset checkList(db::Connection& c, const db::ProcedureArgs&) {
    return c.open(R"(
        SELECT ItemID, Description, '' AS Mark1, '' AS Mark2, '' AS Remarks
          FROM CORVALE..tbTamb_BuildCheckList
         WHERE Status = 'A'
         ORDER BY Section, ItemID)");
}

// spTamb_ShowRoomCheckList(): the whole catalogue by code, the section by its name.
db::Recordset showRoomCheckList(db::Connection& c, const db::ProcedureArgs&) {
    return c.open(QStringLiteral(R"(
        SELECT ItemID, Description, %1 AS Section, Status
          FROM CORVALE..tbTamb_BuildCheckList
         ORDER BY ItemID)")
                      .arg(sectionName(QStringLiteral("Section"))));
}

// spTamb_SaveRoomCheckList(code, description, section digit, status): stores the item under its
// code, adding it or replacing the one there. A section the screen could not name is stored as
// no section; the description is kept as sent, empty too.
db::Recordset saveRoomCheckList(db::Connection& c, const db::ProcedureArgs& args) {
    const qint64 code = toInteger(QStringLiteral("ItemID"), args[0], 1);
    const QString section = args[2].trimmed();
    if (!section.isEmpty() && section != QLatin1String("1") && section != QLatin1String("2"))
        throw db::Error(errors::invalidValue(QStringLiteral("Section"), args[2]));
    const QString status = args[3].trimmed();
    if (status != QLatin1String("A") && status != QLatin1String("I"))
        throw db::Error(errors::invalidValue(QStringLiteral("Status"), args[3]));
    c.execute(R"(
        INSERT INTO CORVALE..tbTamb_BuildCheckList (ItemID, Description, Section, Status)
        VALUES (?, ?, ?, ?)
        ON CONFLICT (ItemID) DO UPDATE SET
            Description = excluded.Description, Section = excluded.Section,
            Status = excluded.Status)",
              {code, args[1], section, status});
    return {};
}

// sp_Tamb_GetCleaned(room): the checklist of the room's current cleaning, bedroom items first.
// A room without a current cleaning has none.
db::Recordset getCleaned(db::Connection& c, const db::ProcedureArgs& args) {
    return c.open(QStringLiteral(R"(
        SELECT l.ItemID AS ItemID, %1 AS Section, l.ItemText AS Item,
               l.Mark1 AS Mark1, l.Mark2 AS Mark2, l.Remarks AS Remarks
          FROM CORVALE..tbTambRoomCleaned k
          JOIN CORVALE..tbTambRoomChkList l ON l.CleanID = k.CleanID
         WHERE k.RoomId = ? AND k.IsCurrent = 1
         ORDER BY l.Section, l.ItemID)")
                      .arg(sectionName(QStringLiteral("l.Section"))),
                  {args[0].trimmed()});
}

QString mark(const QString& name, const QString& value) {
    const QString text = value.trimmed();
    if (!text.isEmpty() && text != QLatin1String("X"))
        throw db::Error(errors::invalidValue(name, value));
    return text;
}

// spTamb_SaveRoomChkList(mode, room, item, item text, mark 1, mark 2, user [, remark]): mode "2"
// stores one line of the checklist of the room's current cleaning: its text, its two marks and
// who changed it, and the remark when one is sent. A catalogue item the cleaning's checklist
// lacks (added to the catalogue since) gets its line.
db::Recordset saveRoomChkList(db::Connection& c, const db::ProcedureArgs& args) {
    if (args[0].trimmed() != QLatin1String("2"))
        throw db::Error(errors::unknownMode(args[0]));
    const QString room = checkRoom(c, args[1]);
    const qint64 item = toInteger(QStringLiteral("ItemID"), args[2], 1);
    const QString mark1 = mark(QStringLiteral("Mark1"), args[4]);
    const QString mark2 = mark(QStringLiteral("Mark2"), args[5]);
    const QString user = args[6].trimmed();
    const bool withRemark = args.sent() >= 8;

    const QVariant cleaning =
        c.open(
             R"(SELECT CleanID FROM CORVALE..tbTambRoomCleaned WHERE RoomId = ? AND IsCurrent = 1)",
             {room})
            .field(QStringLiteral("CleanID"));
    if (cleaning.isNull())
        throw db::Error(errors::noCleaning(room));
    const QVariant section =
        c.open(R"(SELECT Section FROM CORVALE..tbTamb_BuildCheckList WHERE ItemID = ?)", {item})
            .field(QStringLiteral("Section"));
    if (section.isNull())
        throw db::Error(errors::invalidValue(QStringLiteral("ItemID"), args[2]));

    const QString now = nowIso();
    const int updated = c.execute(
        QStringLiteral(R"(
            UPDATE CORVALE..tbTambRoomChkList
               SET ItemText = ?, Mark1 = ?, Mark2 = ?, UpdatedBy = ?, DateUpdated = ?%1
             WHERE CleanID = ? AND ItemID = ?)")
            .arg(withRemark ? QStringLiteral(", Remarks = ?") : QString()),
        withRemark ? QVariantList{args[3], mark1, mark2, user, now, args[7], cleaning, item}
                   : QVariantList{args[3], mark1, mark2, user, now, cleaning, item});
    if (updated == 0) {
        c.execute(R"(
            INSERT INTO CORVALE..tbTambRoomChkList
                (CleanID, ItemID, Section, ItemText, Mark1, Mark2, Remarks, UpdatedBy, DateUpdated)
            VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?))",
                  {cleaning, item, section, args[3], mark1, mark2,
                   withRemark ? args[7] : QString(""), user, now});
    }
    return {};
}

} // namespace

void registerChecklistProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..spCorvale_CheckList"), checkList, false);
    registry.add(QStringLiteral("CORVALE..spTamb_ShowRoomCheckList"), showRoomCheckList, false);
    registry.add(QStringLiteral("CORVALE..spTamb_SaveRoomCheckList"), saveRoomCheckList);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_GetCleaned"), getCleaned, false);
    registry.add(QStringLiteral("CORVALE..spTamb_SaveRoomChkList"), saveRoomChkList);
}

} // namespace server
