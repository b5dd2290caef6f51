#include "server/procedures/roomsearch.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "server/procedures/Common.h"
#include "server/procedures/polls.h"
#include "server/procedures/roomavailability.h"
#include "server/procedures/staff.h"

namespace server {

namespace {

// sp_Tamb_SearchRoom(mode, key): every room not inactive, "5" of the station named by key, "1"
// of the accommodation named by key, all of them for an empty key; by station, then room. Room
// numbers are the real ones; an occupied room says "Occupied" in its Status, which is what the
// close-room window refuses to close.
db::Recordset searchRoom(db::Connection& c, const db::ProcedureArgs& args) {
    const QString mode = args[0].trimmed();
    QString filter;
    if (mode == QLatin1String("5"))
        filter = QStringLiteral("r.StationID");
    else if (mode == QLatin1String("1"))
        filter = QStringLiteral("r.AccomodationID");
    else
        throw db::Error(errors::unknownMode(args[0]));
    const QString key = args[1].trimmed();
    const QString where = key.isEmpty() ? QString() : QStringLiteral(" AND %1 = ?").arg(filter);
    const QString occupants = QStringLiteral(
        "(SELECT COUNT(*) FROM PATIENT_DATA..tbAdmission ad WHERE ad.RoomID = r.RoomID "
        "AND ad.PatientType = 'I' AND ad.DischargeDate IS NULL)");
    const QString sql = QStringLiteral(R"(
        SELECT r.RoomID AS RoomNo,
               r.RoomDescription AS RoomDescription,
               COALESCE(s.Station, '') AS Station,
               COALESCE(a.Accomodation, '') AS Accomodation,
               r.TotalBeds AS TotalBeds,
               r.AdditionalBeds AS AdditionalBeds,
               r.TotalBeds + r.AdditionalBeds - %1 AS BedsLeft,
               %2 AS Status,
               fmt_datetime(COALESCE(
                   (SELECT e.Dcrdate FROM CORVALE..tbTambRoomForCleaning e
                     WHERE e.RoomID = r.RoomID AND e.DateCleaned IS NULL),
                   (SELECT ad.DischargeDate FROM PATIENT_DATA..tbAdmission ad
                     WHERE ad.RoomID = r.RoomID AND ad.DischargeDate IS NOT NULL
                     ORDER BY ad.DischargeDate DESC LIMIT 1))) AS DischargeDate,
               r.Remarks AS Remarks
          FROM BUILD_FILE..tbCoRoom r
          LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
          LEFT JOIN BUILD_FILE..tbCoAccomodation a ON a.AccomodationID = r.AccomodationID
         WHERE (r.Status IS NULL OR r.Status <> 'I')%3
         ORDER BY s.Station, r.RoomID)")
                            .arg(occupants, roomStatusWord(QStringLiteral("r")), where);
    return key.isEmpty() ? c.open(sql) : c.open(sql, {key});
}

// PATIENT_DATA..sp_Adm_LoadRooms(station, accommodation, service, flag): the hospital's rooms,
// filtered by each code that is not empty; flag "Y" lists every status letter, any other flag
// the active rooms only. The room number is the second column.
db::Recordset loadRooms(db::Connection& c, const db::ProcedureArgs& args) {
    QString where = QStringLiteral("1 = 1");
    QVariantList params;
    const struct {
        const char* column;
        QString value;
    } filters[] = {{"r.StationID", args[0].trimmed()},
                   {"r.AccomodationID", args[1].trimmed()},
                   {"r.ServiceID", args[2].trimmed()}};
    for (const auto& filter : filters) {
        if (filter.value.isEmpty())
            continue;
        where += QStringLiteral(" AND %1 = ?").arg(QLatin1String(filter.column));
        params << filter.value;
    }
    if (args[3].trimmed().compare(QLatin1String("Y"), Qt::CaseInsensitive) != 0)
        where += QStringLiteral(" AND r.Status = 'A'");
    return c.open(QStringLiteral(R"(
        SELECT COALESCE(r.Status, '') AS Status,
               r.RoomID AS RoomID,
               r.RoomDescription AS RoomDescription,
               COALESCE(s.Station, '') AS Station,
               COALESCE(a.Accomodation, '') AS Accomodation,
               r.RoomClassID AS RoomClassID,
               r.TotalBeds AS TotalBeds,
               r.Remarks AS Remarks
          FROM BUILD_FILE..tbCoRoom r
          LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
          LEFT JOIN BUILD_FILE..tbCoAccomodation a ON a.AccomodationID = r.AccomodationID
         WHERE %1
         ORDER BY s.Station, r.RoomID)")
                      .arg(where),
                  params);
}

// spTamb_ShowActivatedRooms(): the defective or on-hold rooms whose period is over, the ones
// the activation count counts, soonest ended first. The list's grid shows these column names as
// its captions.
db::Recordset showActivatedRooms(db::Connection& c, const db::ProcedureArgs&) {
    return c.open(QStringLiteral(R"(
        SELECT p.RoomID AS "Room #",
               COALESCE(s.Station, '') AS "Station",
               fmt_datetime(p.DateTagged) AS "Date Tagged",
               COALESCE(CASE WHEN u.EmployeeID IS NULL THEN NULL ELSE %2 END,
                        p.UpdatedBy) AS "Updated By",
               p.Remarks AS "Remarks",
               fmt_date(p.HoldDateEnd) AS "Until"
          FROM CORVALE..tbTambDefectiveRoom p
          LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = p.RoomID
          LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
          LEFT JOIN PASSWORD..tbPasswordMain u ON u.EmployeeID = p.UpdatedBy
         WHERE %1
         ORDER BY p.HoldDateEnd, p.RoomID)")
                      .arg(QLatin1String(activationDueCondition()),
                           corvalerDisplayName(QStringLiteral("u"))));
}

} // namespace

void registerRoomSearchProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..sp_Tamb_SearchRoom"), searchRoom, false);
    registry.add(QStringLiteral("PATIENT_DATA..sp_Adm_LoadRooms"), loadRooms, false);
    registry.add(QStringLiteral("CORVALE..spTamb_ShowActivatedRooms"), showActivatedRooms, false);
}

} // namespace server
