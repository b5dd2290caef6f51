#include "server/procedures/admissions.h"

#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "server/procedures/Common.h"

#include <QDateTime>

namespace server {

namespace {

// The setup row's window of recent admissions, in hours; the default when the row or the value
// is missing or not a positive number.
int recentAdmissionHours(db::Connection& c) {
    // The section keeps one setup row; a reader takes the first.
    const db::Recordset setup =
        c.open(QStringLiteral("SELECT RecentAdmissionHours FROM CORVALE..tbCorvaleSetup"));
    bool isNumber = false;
    const int hours = setup.field(QStringLiteral("RecentAdmissionHours")).toInt(&isNumber);
    return isNumber && hours > 0 ? hours : DefaultRecentAdmissionHours;
}

// sp_Tamb_GetNewAdmission: the patients admitted within the setup's window who are still in
// their rooms, newest first: admission, hospital number, name, room, admission date.
//
// Current in-patients are read room by room through the admission's room index, so the list
// costs the same however many past admissions the hospital keeps.
db::Recordset getNewAdmission(db::Connection& c, const db::ProcedureArgs&) {
    const QString since = QDateTime::currentDateTime()
                              .addSecs(-3600LL * recentAdmissionHours(c))
                              .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return c.open(QStringLiteral(R"(
        SELECT a.IDNum AS IDNum,
               a.HospNum AS HospNum,
               COALESCE(p.LastName || ', ' || p.FirstName || ' ' || p.MiddleName, '') AS PatientName,
               a.RoomID AS RoomID,
               fmt_datetime(a.AdmDate) AS AdmDate
          FROM BUILD_FILE..tbCoRoom r
         CROSS JOIN PATIENT_DATA..tbAdmission a
          LEFT JOIN PATIENT_DATA..tbPatient p ON p.HospNum = a.HospNum
         WHERE a.RoomID = r.RoomID AND a.DischargeDate IS NULL
           AND a.PatientType = 'I' AND a.AdmDate >= ?
         ORDER BY a.AdmDate DESC, a.IDNum)"),
                  {since});
}

} // namespace

void registerAdmissionProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..sp_Tamb_GetNewAdmission"), getNewAdmission, false);
}

} // namespace server
