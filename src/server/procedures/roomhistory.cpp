#include "server/procedures/roomhistory.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextMatch.h"
#include "server/procedures/Common.h"
#include "server/procedures/roomavailability.h"
#include "server/procedures/roomstates.h"
#include "server/procedures/staff.h"

#include <QDate>

namespace server {

namespace {

// The kinds of event a room's history gathers, one branch of its query each.
constexpr int HistoryBranches = 8;

// A user's name as the lists show it, "Last, First Middle", or the code itself for a code that
// names no account. `code` is the SQL expression of the employee code.
QString userName(const QString& code) {
    return QStringLiteral("COALESCE((SELECT COALESCE(u.LastName, '') || ', ' || "
                          "COALESCE(u.FirstName, '') || ' ' || COALESCE(u.MiddleName, '') "
                          "FROM PASSWORD..tbPasswordMain u WHERE u.EmployeeID = %1), %1)")
        .arg(code);
}

// The history of one room between two days, both included: every event of its waiting entries,
// closings, periods, cleanings and status changes, oldest first. `At` is the stored date-time
// each event is ordered and filtered by. The window gives its columns wide and narrow widths in
// turn, so the short columns (admission, shift) sit where the narrow ones fall.
QString roomHistorySql() {
    const QString patient = QStringLiteral(
        "(SELECT p.LastName || ', ' || p.FirstName || ' ' || p.MiddleName "
        "FROM PATIENT_DATA..tbAdmission a JOIN PATIENT_DATA..tbPatient p ON p.HospNum = a.HospNum "
        "WHERE a.IDNum = e.IDNum)");
    // The first branch names the columns for all of them. Every branch binds the room and the
    // two bounds, in that order. Events of the same second keep the order of a room's round:
    // vacated, cleaned, checked or logged, taken out of use, back in use.
    const QString branches[HistoryBranches] = {
        QStringLiteral("SELECT e.RoomID AS RoomID, e.DateEntered AS At, 'Vacated' AS Event, "
                       "e.IDNum AS IDNum, COALESCE(%1, '') AS PatientName, "
                       "fmt_datetime(e.Dcrdate) AS Dcrdate, '' AS CleanedBy, '' AS Shift, "
                       "'' AS UpdatedBy, e.PatientStatus AS Remarks, 1 AS Seq "
                       "FROM CORVALE..tbTambRoomForCleaning e WHERE e.RoomID = ? "
                       "AND e.DateEntered >= ? AND e.DateEntered < ?")
            .arg(patient),
        QStringLiteral(
            "SELECT k.RoomID, k.DateClosed, 'Closed', '', '', '', '', '', %1, k.Remarks, 4 "
            "FROM CORVALE..tbTambRoomClosed k WHERE k.RoomID = ? "
            "AND k.DateClosed >= ? AND k.DateClosed < ?")
            .arg(userName(QStringLiteral("k.ClosedBy"))),
        QStringLiteral("SELECT k.RoomID, k.DateReopened, 'Reopened', '', '', '', '', '', %1, "
                       "COALESCE(k.ReopenRemarks, ''), 5 FROM CORVALE..tbTambRoomClosed k "
                       "WHERE k.RoomID = ? AND k.DateReopened >= ? AND k.DateReopened < ?")
            .arg(userName(QStringLiteral("k.ReopenedBy"))),
        QStringLiteral("SELECT d.RoomID, d.DateTagged, CASE d.Kind WHEN 'H' THEN 'On hold' "
                       "ELSE 'Defective' END, '', '', '', '', '', %1, d.Remarks, 4 "
                       "FROM CORVALE..tbTambDefectiveRoom d WHERE d.RoomID = ? "
                       "AND d.DateTagged >= ? AND d.DateTagged < ?")
            .arg(userName(QStringLiteral("d.TaggedBy"))),
        QStringLiteral("SELECT d.RoomID, d.DateActivated, 'Activated', '', '', '', '', '', %1, "
                       "COALESCE(d.ActivateRemarks, ''), 5 FROM CORVALE..tbTambDefectiveRoom d "
                       "WHERE d.RoomID = ? AND d.DateActivated >= ? AND d.DateActivated < ?")
            .arg(userName(QStringLiteral("d.ActivatedBy"))),
        QStringLiteral("SELECT c.RoomId, c.DateCleaned, 'Cleaned', '', '', '', %1, c.Shift, '', "
                       "c.Remarks, 2 FROM CORVALE..tbTambRoomCleaned c WHERE c.RoomId = ? "
                       "AND c.DateCleaned >= ? AND c.DateCleaned < ?")
            .arg(cleanerDisplayName(QStringLiteral("c.CleanedBy"))),
        QStringLiteral("SELECT c.RoomId, c.DateChecked, 'Checklist', '', '', '', '', '', %1, '', 3 "
                       "FROM CORVALE..tbTambRoomCleaned c WHERE c.RoomId = ? "
                       "AND c.DateChecked >= ? AND c.DateChecked < ?")
            .arg(userName(QStringLiteral("c.CheckedBy"))),
        QStringLiteral("SELECT l.RoomKey, l.TransDate, 'Status change', '', '', '', '', '', %1, "
                       "l.Remarks, 3 FROM CORVALE..tbCorvaleLog l WHERE l.RoomKey = ? "
                       "AND l.TransDate >= ? AND l.TransDate < ?")
            .arg(userName(QStringLiteral("l.UserID"))),
    };
    QStringList parts(std::begin(branches), std::end(branches));
    return QStringLiteral(R"(
        SELECT h.RoomID AS "Room #", fmt_datetime(h.At) AS "Date", h.IDNum AS "Adm. #",
               h.Event AS "Event", h.Shift AS "Shift", h.PatientName AS "Patient Name",
               h.CleanedBy AS "Cleaned By", h.UpdatedBy AS "Updated By",
               h.Dcrdate AS "Discharge/Transfer Date", h.Remarks AS "Remarks"
          FROM ()") +
           parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(R"() h
         ORDER BY h.At, h.Seq)");
}

// spTamb_CorvaleLog_Per_RoomID(mode, room, from, to): "1" every room and "2" one room (number,
// description, station, accommodation, which may be null), for the history's room box and its
// picker; "3" the room's history from one day to another, both included.
db::Recordset corvaleLogPerRoom(db::Connection& c, const db::ProcedureArgs& args) {
    const QString mode = args[0].trimmed();
    const QString room = args[1].trimmed();
    const QString rooms = QStringLiteral(R"(
        SELECT r.RoomID AS RoomID, r.RoomDescription AS RoomDescription,
               COALESCE(s.Station, '') AS Station, a.Accomodation AS Accomodation
          FROM BUILD_FILE..tbCoRoom r
          LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
          LEFT JOIN BUILD_FILE..tbCoAccomodation a ON a.AccomodationID = r.AccomodationID)");
    if (mode == QLatin1String("1"))
        return c.open(rooms + QStringLiteral(" ORDER BY r.RoomID"));
    if (mode == QLatin1String("2"))
        return c.open(rooms + QStringLiteral(" WHERE ") +
                          db::foldedEquals(QStringLiteral("r.RoomID")),
                      {db::foldCase(room)});
    if (mode != QLatin1String("3"))
        throw db::Error(errors::unknownMode(args[0]));
    const QString from = toIsoDate(args[2]);
    // The end day counts whole: everything before the next day's midnight.
    const QString beforeNextDay =
        QDate::fromString(toIsoDate(args[3]), Qt::ISODate).addDays(1).toString(Qt::ISODate);
    // The room typed in any case is the room as stored; the events are kept under that.
    const db::Recordset stored =
        c.open(QStringLiteral("SELECT RoomID FROM BUILD_FILE..tbCoRoom WHERE ") +
                   db::foldedEquals(QStringLiteral("RoomID")),
               {db::foldCase(room)});
    const QString key = stored.isEmpty() ? room : stored.text(QStringLiteral("RoomID"));
    QVariantList params;
    for (int branch = 0; branch < HistoryBranches; ++branch)
        params << key << from << beforeNextDay;
    return c.open(roomHistorySql(), params);
}

} // namespace

void registerRoomHistoryProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..spTamb_CorvaleLog_Per_RoomID"), corvaleLogPerRoom, false);
}

} // namespace server
