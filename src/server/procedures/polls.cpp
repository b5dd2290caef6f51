#include "server/procedures/polls.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "server/procedures/Common.h"

namespace server {

namespace {

// Every query here runs once a second on every workstation, so each one reads only the open
// rows (pending requests, open periods, open waiting entries) through an index that holds just
// those; none of them looks at the history that grows behind them.

// sp_Corvale_CheckPending: one row, TotalPending, the number of the section's pending nurse
// requests, counted by the same view the request list reads.
db::Recordset checkPending(db::Connection& connection, const db::ProcedureArgs&) {
    return connection.open(R"(
        SELECT COUNT(*) AS TotalPending FROM STATION..vwNursePendingRequest)");
}

// sp_Corvale_Communication([last name]): the pending requests, oldest first; with a text, only
// those whose patient's last name starts with it (ignoring case, matched literally). The column
// names are the request grid's captions.
db::Recordset communication(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString lastName = args[0].trimmed();
    return connection.open(QStringLiteral(R"(
        SELECT fmt_datetime(r.RequestDate) AS "Request Date",
               r.IDNum AS "Adm. No.",
               CASE WHEN p.HospNum IS NULL THEN ''
                    ELSE p.LastName || ', ' || p.FirstName || ' ' || p.MiddleName END
                   AS "Patient Name",
               COALESCE(a.RoomID, '') AS "Room",
               COALESCE(s.Station, '') AS "Station",
               r.RequestedBy AS "Requested By",
               (SELECT COUNT(*) FROM STATION..tbNurseLogbook l
                 WHERE l.RequestNo = r.RequestNo AND l.ChargeSlip IS NULL) AS "Items",
               r.RequestNo AS "Request No.",
               COALESCE(a.HospNum, '') AS HospNum,
               r.StationID AS StationID,
               COALESCE(p.LastName, '') AS LastName,
               r.Remarks AS Remarks,
               r.Urgent AS "Urgent"
          FROM STATION..vwNursePendingRequest r
          LEFT JOIN PATIENT_DATA..tbAdmission a ON a.IDNum = r.IDNum
          LEFT JOIN PATIENT_DATA..tbPatient p ON p.HospNum = a.HospNum
          LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
         WHERE ? = '' OR %1
         ORDER BY r.RequestDate, r.RequestNo)")
                               .arg(db::foldedLike(QStringLiteral("p.LastName"))),
                           {lastName, db::likePrefix(lastName)});
}

// sp_Tamb_LoadActivateRoomCount: always one row, reccount, the number of rooms the activation
// list shows.
db::Recordset loadActivateRoomCount(db::Connection& connection, const db::ProcedureArgs&) {
    return connection.open(QStringLiteral("SELECT COUNT(*) AS reccount "
                                          "FROM CORVALE..tbTambDefectiveRoom p WHERE ") +
                           QString::fromLatin1(activationDueCondition()));
}

// sp_Tamb_RoomForCleaning(mode, room): "1" lists the open waiting entries (the vacated rooms,
// oldest discharge first); "2" gives the open entry of one room, or no row.
db::Recordset roomForCleaning(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString mode = args[0].trimmed();
    if (mode == QLatin1String("1")) {
        return connection.open(R"(
            SELECT e.RoomID AS RoomID,
                   e.IDNum AS IDNum,
                   COALESCE(r.RoomDescription, '') AS RoomDescription,
                   COALESCE(s.Station, '') AS Station,
                   e.PatientStatus AS PatientStatus,
                   fmt_datetime(e.Dcrdate) AS Dcrdate
              FROM CORVALE..tbTambRoomForCleaning e
              LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = e.RoomID
              LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
             WHERE e.DateCleaned IS NULL
             ORDER BY e.Dcrdate, e.RoomID)");
    }
    if (mode == QLatin1String("2")) {
        return connection.open(R"(
            SELECT e.IDNum AS IDNum,
                   CASE WHEN p.HospNum IS NULL THEN ''
                        ELSE p.LastName || ', ' || p.FirstName || ' ' || p.MiddleName END
                       AS PatientName,
                   e.NewRoomID AS NewRoomID,
                   e.OldRoomID AS OldRoomID,
                   COALESCE(s.Station, '') AS Station,
                   fmt_datetime(e.Dcrdate) AS Dcrdate,
                   e.Disposition AS Disposition
              FROM CORVALE..tbTambRoomForCleaning e
              LEFT JOIN PATIENT_DATA..tbAdmission a ON a.IDNum = e.IDNum
              LEFT JOIN PATIENT_DATA..tbPatient p ON p.HospNum = a.HospNum
              LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = e.RoomID
              LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
             WHERE e.DateCleaned IS NULL AND e.RoomID = ?)",
                               {args[1].trimmed()});
    }
    throw db::Error(errors::unknownMode(args[0]));
}

// sp_Tamb_RoomsWaitingForCleaning: always one row, RoomsWaiting, 1 while any room waits for its
// cleaning and 0 otherwise. The main window asks this every second only to show or hide its
// panel, so it stops at the first open entry of the open-entry index, however many rooms wait;
// the list itself is read only by the screen that shows it.
db::Recordset roomsWaitingForCleaning(db::Connection& connection, const db::ProcedureArgs&) {
    return connection.open(R"(
        SELECT CASE WHEN EXISTS (SELECT 1 FROM CORVALE..tbTambRoomForCleaning
                                  WHERE DateCleaned IS NULL) THEN 1 ELSE 0 END AS RoomsWaiting)");
}

} // namespace

const char* activationDueCondition() {
    return "p.DateActivated IS NULL AND p.HoldDateEnd IS NOT NULL "
           "AND p.HoldDateEnd < date('now', 'localtime')";
}

void registerPollProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..sp_Corvale_CheckPending"), checkPending, false);
    registry.add(QStringLiteral("CORVALE..sp_Corvale_Communication"), communication, false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_LoadActivateRoomCount"), loadActivateRoomCount,
                 false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_RoomForCleaning"), roomForCleaning, false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_RoomsWaitingForCleaning"),
                 roomsWaitingForCleaning, false);
}

} // namespace server
