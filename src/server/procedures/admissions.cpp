#include "server/procedures/admissions.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextMatch.h"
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

// sp_Tamb_ERAdmCommunication: the emergency-room admissions no one of the section has picked up
// yet, oldest request first, with the hidden key last. The waiting rows have an index of their
// own, so the list never reads the years of rows already picked up.
db::Recordset erAdmCommunication(db::Connection& c, const db::ProcedureArgs&) {
    return c.open(QStringLiteral(R"(
        SELECT fmt_datetime(e.RequestDate) AS RequestDate, e.HospNum AS HospNum,
               p.LastName AS LastName, p.FirstName AS FirstName, p.MiddleName AS MiddleName,
               e.OPDIdNum AS OPDIdNum, e.RoomID AS RoomID, e.Status AS Status, e.IdNum AS IdNum
          FROM PATIENT_DATA..tbER_Admitting_Communication e
          LEFT JOIN PATIENT_DATA..tbPatient p ON p.HospNum = e.HospNum
         WHERE (e.Corvaler IS NULL OR e.Corvaler = '')
         ORDER BY e.RequestDate, e.IdNum)"));
}

// spQX_LoadOutPatients(mode, last name, admission [, reserved]): the registered out-patients
// not yet discharged, by name. Mode "A" lists them all, "B" those whose last name starts with
// the text (in any case), "" those whose admission number starts with the third argument (none
// when it is empty). The open out-patients are read through their own index, so a search costs
// the same however many past registrations the hospital keeps.
db::Recordset loadOutPatients(db::Connection& c, const db::ProcedureArgs& args) {
    const QString mode = args[0].trimmed();
    QString condition;
    QVariantList values;
    if (mode.compare(QLatin1String("A"), Qt::CaseInsensitive) == 0) {
        condition = QStringLiteral("1 = 1");
    } else if (mode.compare(QLatin1String("B"), Qt::CaseInsensitive) == 0) {
        condition = db::foldedLike(QStringLiteral("p.LastName"));
        values << db::likePrefix(args[1].trimmed());
    } else if (mode.isEmpty()) {
        const QString admission = args[2].trimmed();
        if (admission.isEmpty())
            condition = QStringLiteral("1 = 0");
        else {
            condition = db::foldedLike(QStringLiteral("a.IDNum"));
            values << db::likePrefix(admission);
        }
    } else {
        throw db::Error(errors::unknownMode(args[0]));
    }
    return c.open(QStringLiteral(R"(
        SELECT a.IDNum AS IDNum, p.LastName AS LastName, p.FirstName AS FirstName,
               p.MiddleName AS MiddleName, fmt_date(a.AdmDate) AS AdmDate, a.HospNum AS HospNum
          FROM PATIENT_DATA..tbAdmission a
          LEFT JOIN PATIENT_DATA..tbPatient p ON p.HospNum = a.HospNum
         WHERE a.PatientType = 'O' AND a.DischargeDate IS NULL AND %1
         ORDER BY p.LastName, p.FirstName, a.IDNum)")
                      .arg(condition),
                  values);
}

} // namespace

void registerAdmissionProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..sp_Tamb_GetNewAdmission"), getNewAdmission, false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_ERAdmCommunication"), erAdmCommunication, false);
    registry.add(QStringLiteral("CORVALE..spQX_LoadOutPatients"), loadOutPatients, false);
}

} // namespace server
