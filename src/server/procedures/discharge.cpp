#include "server/procedures/discharge.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "server/procedures/Common.h"

namespace server {

namespace {

// The clearing remarks the screen allows; longer text would be cut off on the notice.
constexpr int MostClearRemarks = 30;

// sp_Tamb_LoadDischargeNotice: the notice of every admission not yet discharged, with its
// clearing date once the section has cleared it, oldest notice first. The current admissions
// are read through their own index, so the notices of past years are never read.
db::Recordset loadDischargeNotice(db::Connection& connection, const db::ProcedureArgs&) {
    return connection.open(R"(
        SELECT a.IDNum AS IDNum,
               COALESCE(p.LastName || ', ' || p.FirstName || ' ' || p.MiddleName, '')
                   AS PatientName,
               a.RoomID AS RoomID, fmt_datetime(a.AdmDate) AS AdmDate,
               fmt_datetime(n.NoticeDate) AS NoticeDate, fmt_datetime(n.billeddate) AS BillUpTo,
               n.DischargeNurse AS DischargeNurse, fmt_datetime(c.ClearDate) AS ClearDate
          FROM PATIENT_DATA..tbAdmission a
          JOIN STATION..tbNurseDischargeNotice n ON n.IdNum = a.IDNum
          LEFT JOIN PATIENT_DATA..tbPatient p ON p.HospNum = a.HospNum
          LEFT JOIN CORVALE..tbTambDischargeClearance c ON c.IDNum = a.IDNum
         WHERE a.PatientType IN ('I', 'O') AND a.DischargeDate IS NULL
         ORDER BY CASE WHEN n.NoticeDate IS NULL THEN 1 ELSE 0 END, n.NoticeDate, a.IDNum)");
}

// sp_Tamb_LoadDischargeNoticePatient(admission): one notice with the patient, the admission and
// the section's clearing (UserID, ClearDate and ClearRemarks stay null until cleared); no row
// for an admission without a notice.
db::Recordset loadDischargeNoticePatient(db::Connection& connection,
                                         const db::ProcedureArgs& args) {
    return connection.open(R"(
        SELECT p.LastName AS Lastname, p.FirstName AS Firstname, p.MiddleName AS MiddleName,
               n.HospNum AS HospNum, n.IdNum AS IDNum, a.RoomID AS RoomID,
               fmt_datetime(a.AdmDate) AS AdmDate, a.AttendingDr AS Doctor,
               fmt_datetime(n.NoticeDate) AS NoticeDate, fmt_datetime(n.OrderedDate) AS OrderedDate,
               n.DischargeNurse AS DischargeNurse, n.Remarks AS Remarks,
               c.UserID AS UserID, fmt_datetime(c.ClearDate) AS ClearDate,
               c.ClearRemarks AS ClearRemarks
          FROM STATION..tbNurseDischargeNotice n
          LEFT JOIN PATIENT_DATA..tbAdmission a ON a.IDNum = n.IdNum
          LEFT JOIN PATIENT_DATA..tbPatient p ON p.HospNum = n.HospNum
          LEFT JOIN CORVALE..tbTambDischargeClearance c ON c.IDNum = n.IdNum
         WHERE n.IdNum = ?)",
                           {args[0].trimmed()});
}

// sp_Tamb_ClearPatientForDischarge(admission, user, remarks): the section clears the notice's
// patient for discharge, now. A notice already cleared keeps its first clearing. An admission
// without a notice is refused, so nothing is ever cleared that no nurse station asked for.
db::Recordset clearPatientForDischarge(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString admission = args[0].trimmed();
    const QString user = requireText(QStringLiteral("user"), args[1]);
    const QString remarks = args[2];
    if (remarks.size() > MostClearRemarks)
        throw db::Error(errors::invalidValue(QStringLiteral("remarks"), remarks));
    if (admission.isEmpty() ||
        connection
            .open(R"(SELECT IdNum FROM STATION..tbNurseDischargeNotice WHERE IdNum = ?)",
                  {admission})
            .isEmpty())
        throw db::Error(errors::noDischargeNotice(admission));
    connection.execute(R"(
        INSERT INTO CORVALE..tbTambDischargeClearance (IDNum, UserID, ClearDate, ClearRemarks)
        VALUES (?, ?, ?, ?)
        ON CONFLICT (IDNum) DO NOTHING)",
                       {admission, user, nowIso(), remarks});
    return {};
}

// sp_Tamb_GetCharges(admission): every line the section posted for the admission, charges,
// revocations and billed extra beds alike, in the order they were posted.
db::Recordset getCharges(db::Connection& connection, const db::ProcedureArgs& args) {
    return connection.open(R"(
        SELECT RefNum AS ChargeSlip, COALESCE(SectionItemID, ItemID) AS Code,
               Description AS Particular, Quantity AS Quantity, fmt_money(Amount) AS Amount,
               fmt_datetime(TransDate) AS IssueDate
          FROM BILLING..tbBillDailyBill
         WHERE IDNum = ? AND DeptCode = 'QX'
         ORDER BY TransDate, LineID)",
                           {args[0].trimmed()});
}

// sp_Tamb_SearchExtraBedCharge(admission): the admission's extra-bed and TV rows, the running
// ones first (withcharge 1), then the stopped ones (0), newest first.
db::Recordset searchExtraBedCharge(db::Connection& connection, const db::ProcedureArgs& args) {
    return connection.open(R"(
        SELECT csnumber AS CSNumber, CASE WHEN stopdate IS NULL THEN 1 ELSE 0 END AS withcharge,
               Code AS Code, Description AS Description, fmt_money(AmountCents) AS Amount,
               fmt_datetime(Transdate) AS Transdate, fmt_date(stopdate) AS stopdate
          FROM CORVALE..tbTambExtraBed
         WHERE IdNum = ?
         ORDER BY CASE WHEN stopdate IS NULL THEN 0 ELSE 1 END, Transdate DESC, ExtraBedID DESC)",
                           {args[0].trimmed()});
}

} // namespace

void registerDischargeProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..sp_Tamb_LoadDischargeNotice"), loadDischargeNotice,
                 false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_LoadDischargeNoticePatient"),
                 loadDischargeNoticePatient, false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_ClearPatientForDischarge"),
                 clearPatientForDischarge, true);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_GetCharges"), getCharges, false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_SearchExtraBedCharge"), searchExtraBedCharge,
                 false);
}

} // namespace server
