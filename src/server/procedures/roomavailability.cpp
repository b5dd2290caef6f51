#include "server/procedures/roomavailability.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextMatch.h"
#include "server/procedures/Common.h"
#include "server/procedures/roomstates.h"
#include "server/procedures/staff.h"

namespace server {

QString roomStatusWord(const QString& alias) {
    const QString room = alias + QStringLiteral(".RoomID");
    const QString letter = alias + QStringLiteral(".Status");
    return QStringLiteral("CASE WHEN %1 THEN 'Occupied' "
                          "WHEN %3 = 'C' OR EXISTS (SELECT 1 FROM CORVALE..tbTambRoomClosed sk "
                          "WHERE sk.RoomID = %2 AND sk.DateReopened IS NULL) THEN 'Closed' "
                          "WHEN %3 = 'D' OR EXISTS (SELECT 1 FROM CORVALE..tbTambDefectiveRoom sp "
                          "WHERE sp.RoomID = %2 AND sp.DateActivated IS NULL AND sp.Kind = 'D') "
                          "THEN 'Defective' "
                          "WHEN %3 = 'H' OR EXISTS (SELECT 1 FROM CORVALE..tbTambDefectiveRoom sp "
                          "WHERE sp.RoomID = %2 AND sp.DateActivated IS NULL AND sp.Kind = 'H') "
                          "THEN 'On Hold' "
                          "WHEN %3 = 'I' THEN 'Inactive' "
                          "WHEN EXISTS (SELECT 1 FROM CORVALE..tbTambRoomForCleaning se "
                          "WHERE se.RoomID = %2 AND se.DateCleaned IS NULL) THEN 'For Cleaning' "
                          "ELSE 'Available' END")
        .arg(occupiedCondition(room), room, letter);
}

// Who cleaned: a staff number names a member of the roster; any other text (the Corvaler box of
// the reopening) is shown as it was sent. `cleanedBy` is the SQL expression of the stored text.
// The member is found by its key, then the stored text must be its number exactly ("07" or
// "7 " name nobody); the roster's alias is one no caller uses for its own tables.
QString cleanerDisplayName(const QString& cleanedBy) {
    return QStringLiteral("COALESCE((SELECT %1 FROM CORVALE..tbcorvalers roster_member "
                          "WHERE roster_member.RecCount = CAST(%2 AS INTEGER) "
                          "AND CAST(roster_member.RecCount AS TEXT) = %2), %2)")
        .arg(corvalerDisplayName(QStringLiteral("roster_member")), cleanedBy);
}

namespace {

// A room is available when its master letter is "A" and nothing else holds it: no patient, no
// waiting entry, no closing and no open period. Alias of the room table: `r`.
QString availableCondition() {
    return QStringLiteral("r.Status = 'A' AND ") + roomStatusWord(QStringLiteral("r")) +
           QStringLiteral(" = 'Available'");
}

// sp_Tamb_RoomAvailability(mode, room): "1" every room, "2" the occupied rooms, "3" the
// available rooms, or, with a room number, that one room whatever its state, so that its status
// word says why it is or is not available. By station, then room.
db::Recordset roomAvailability(db::Connection& c, const db::ProcedureArgs& args) {
    const QString mode = args[0].trimmed();
    const QString room = args[1].trimmed();
    QString where;
    QVariantList params;
    if (mode == QLatin1String("1")) {
        where = QStringLiteral("1 = 1");
    } else if (mode == QLatin1String("2")) {
        where = occupiedCondition(QStringLiteral("r.RoomID"));
    } else if (mode == QLatin1String("3") && room.isEmpty()) {
        where = availableCondition();
    } else if (mode == QLatin1String("3")) {
        // The room typed in any case, as every room box finds it.
        where = db::foldedEquals(QStringLiteral("r.RoomID"));
        params << db::foldCase(room);
    } else {
        throw db::Error(errors::unknownMode(args[0]));
    }
    return c.open(QStringLiteral(R"(
        SELECT r.RoomID AS RoomID,
               r.RoomDescription AS RoomDescription,
               COALESCE(s.Station, '') AS Station,
               %1 AS Status
          FROM BUILD_FILE..tbCoRoom r
          LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
         WHERE %2
         ORDER BY s.Station, r.RoomID)")
                      .arg(roomStatusWord(QStringLiteral("r")), where),
                  params);
}

// sp_Tamb_RoomforOccupancy: the rooms cleaned since they were last used and available now, with
// when and by whom they were cleaned, by room.
db::Recordset roomForOccupancy(db::Connection& c, const db::ProcedureArgs&) {
    return c.open(
        QStringLiteral(R"(
        SELECT r.RoomID AS RoomID,
               fmt_datetime(k.DateCleaned) AS DateUpdated,
               %1 AS UpdatedBy
          FROM CORVALE..tbTambRoomCleaned k
          JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = k.RoomId
         WHERE k.IsCurrent = 1 AND %2
         ORDER BY r.RoomID)")
            .arg(cleanerDisplayName(QStringLiteral("k.CleanedBy")), availableCondition()));
}

} // namespace

void registerRoomAvailabilityProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..sp_Tamb_RoomAvailability"), roomAvailability, false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_RoomforOccupancy"), roomForOccupancy, false);
}

} // namespace server
