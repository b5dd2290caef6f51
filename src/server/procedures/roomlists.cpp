#include "server/procedures/roomlists.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "server/procedures/Common.h"
#include "server/procedures/staff.h"

#include <QDate>
#include <QVariantList>

namespace server {

namespace {

// "Last, First Middle" of a signed-in user (alias of PASSWORD..tbPasswordMain), or the stored
// code itself when the code names no account.
QString userName(const QString& alias, const QString& code) {
    return QStringLiteral("COALESCE(CASE WHEN %1.EmployeeID IS NULL THEN NULL ELSE "
                          "COALESCE(%1.LastName, '') || ', ' || COALESCE(%1.FirstName, '') || ' ' "
                          "|| COALESCE(%1.MiddleName, '') END, %2)")
        .arg(alias, code);
}

// What a list is asked for: "1" what stands now; "2" what happened from..to, both days included.
struct ListRequest {
    bool period = false;
    QString from; // ISO date-times bounding the period: from <= stamp < to
    QString to;
};

ListRequest listRequest(const db::ProcedureArgs& args) {
    const QString mode = args[0].trimmed();
    if (mode == QLatin1String("1"))
        return {};
    if (mode != QLatin1String("2"))
        throw db::Error(errors::unknownMode(args[0]));
    const QDate from = QDate::fromString(toIsoDate(args[1]), Qt::ISODate);
    const QDate to = QDate::fromString(toIsoDate(args[2]), Qt::ISODate);
    // Stamps compare as text; a half-open range on whole days keeps the column's index usable.
    return {true, from.toString(Qt::ISODate), to.addDays(1).toString(Qt::ISODate)};
}

// sp_Tamb_RoomsCleaned(mode, from, to): "1" the rooms' current cleanings, newest first; "2" every
// cleaning of the period. The order is by an expression so that the planner finds the rows
// through the current cleanings or the period, never by walking the whole history in date order.
// The cleaner is shown by name when the cleaning record saved a staff number, else as the text
// typed; who checked the checklist by the user's name.
db::Recordset roomsCleaned(db::Connection& c, const db::ProcedureArgs& args) {
    const ListRequest request = listRequest(args);
    const QString filter = request.period
                               ? QStringLiteral("k.DateCleaned >= ? AND k.DateCleaned < ?")
                               : QStringLiteral("k.IsCurrent = 1");
    QVariantList params;
    if (request.period)
        params << request.from << request.to;
    return c.open(QStringLiteral(R"(
        -- The roster is read once and looked up by number; joined directly, it would be read
        -- again for every cleaning listed.
        WITH roster AS MATERIALIZED (
            SELECT CAST(m.RecCount AS TEXT) AS Number, %1 AS Name FROM CORVALE..tbcorvalers m)
        SELECT k.RoomId AS RoomID,
               COALESCE(r.RoomDescription, '') AS RoomDescription,
               COALESCE(s.Station, '') AS Station,
               COALESCE(st.Name, k.CleanedBy) AS UpdatedBy,
               fmt_datetime(k.DateCleaned) AS DateUpdated,
               k.Remarks AS Remarks,
               k.Shift AS Shift,
               %2 AS CheckedBy,
               fmt_datetime(k.DateChecked) AS DateChecked
          FROM CORVALE..tbTambRoomCleaned k
          LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = k.RoomId
          LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
          LEFT JOIN PASSWORD..tbPasswordMain u ON u.EmployeeID = k.CheckedBy
          LEFT JOIN roster st ON st.Number = k.CleanedBy
         WHERE %3
         ORDER BY COALESCE(k.DateCleaned, '') DESC, k.RoomId)")
                      .arg(corvalerDisplayName(QStringLiteral("m")),
                           userName(QStringLiteral("u"), QStringLiteral("k.CheckedBy, ''")),
                           filter),
                  params);
}

// The defective and the on-hold list share their rows: the open periods of one kind by room, or
// the periods of that kind tagged within the period. The last three columns carry the period's
// dates under the names the board's captions give them.
db::Recordset periods(db::Connection& c, const db::ProcedureArgs& args, const char* kind,
                      const char* startName, const char* endName) {
    const ListRequest request = listRequest(args);
    QVariantList params{QString::fromLatin1(kind)};
    QString filter = QStringLiteral("p.DateActivated IS NULL");
    QString order = QStringLiteral("p.RoomID");
    if (request.period) {
        filter = QStringLiteral("p.DateTagged >= ? AND p.DateTagged < ?");
        order = QStringLiteral("p.DateTagged, p.RoomID");
        params << request.from << request.to;
    }
    return c.open(QStringLiteral(R"(
        SELECT p.RoomID AS RoomID,
               COALESCE(r.RoomDescription, '') AS RoomDescription,
               COALESCE(s.Station, '') AS Station,
               %1 AS UpdatedBy,
               fmt_datetime(p.DateUpdated) AS DateUpdated,
               p.Remarks AS Remarks,
               fmt_date(p.HoldDateEnd) AS OnHoldUntil,
               fmt_date(p.HoldDateStart) AS %2,
               fmt_date(p.HoldDateEnd) AS %3
          FROM CORVALE..tbTambDefectiveRoom p
          LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID
          LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
          LEFT JOIN PASSWORD..tbPasswordMain u ON u.EmployeeID = p.UpdatedBy
         WHERE p.Kind = ? AND %4
         ORDER BY %5)")
                      .arg(userName(QStringLiteral("u"), QStringLiteral("p.UpdatedBy")),
                           QLatin1String(startName), QLatin1String(endName), filter, order),
                  params);
}

// sp_Tamb_DefectiveRooms(mode, from, to): the rooms out of order.
db::Recordset defectiveRooms(db::Connection& c, const db::ProcedureArgs& args) {
    return periods(c, args, "D", "CloseDateStart", "CloseDateEnd");
}

// sp_Tamb_OnHoldRoom(mode, from, to): the rooms kept out of use until a date.
db::Recordset onHoldRooms(db::Connection& c, const db::ProcedureArgs& args) {
    return periods(c, args, "H", "HoldDateStart", "HoldDateEnd");
}

} // namespace

void registerRoomListProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..sp_Tamb_RoomsCleaned"), roomsCleaned, false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_DefectiveRooms"), defectiveRooms, false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_OnHoldRoom"), onHoldRooms, false);
}

} // namespace server
