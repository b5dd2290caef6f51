/*
 * Clears a discharge notice and stops extra-bed charging as one unit of work. The notice is read
 * again first, and the outcome tells the caller whether anything was written and which slip held
 * the extra bed.
 */
#include "patients/DischargeClearing.h"

#include "patients/clsDischargeNotice.h"
#include "platform/db/Connection.h"

namespace patients {

QString clearingRemarks(const QString& typed) {
    QString remarks = typed;
    remarks.replace(QLatin1Char('\''), QLatin1Char('`'));
    return remarks;
}

ClearingOutcome clearPatientForDischarge(db::Connection& connection,
                                         const ClearingRequest& request) {
    ClearingOutcome outcome;
    const QString trimmed = request.admission.trimmed();
    db::Transaction transaction(connection);
    const db::Recordset notice = connection.call(
        QStringLiteral("CORVALE..sp_Tamb_LoadDischargeNoticePatient"), {request.admission});
    // Only a notice found and already cleared stops the work; when the lookup returns no row, the
    // clearing still goes ahead.
    if (!notice.isEmpty() &&
        clsDischargeNotice::fromRecord(notice).state() == DischargeNoticeState::Cleared)
        return outcome; // cleared at another workstation since this screen read it
    connection.call(QStringLiteral("CORVALE..sp_Tamb_ClearPatientForDischarge"),
                    {request.admission, request.employeecode, clearingRemarks(request.remarks)});
    const db::Recordset extraBeds =
        connection.call(QStringLiteral("CORVALE..sp_Tamb_SearchExtraBedCharge"), {trimmed});
    if (!extraBeds.isEmpty()) {
        outcome.extraBedSlip = extraBeds.text(QStringLiteral("CSNumber"));
        connection.call(QStringLiteral("CORVALE..sp_Tamb_UpdateBedCharging"),
                        {trimmed, request.strEmployeeCode});
    }
    transaction.commit();
    // Set only after the commit has succeeded, so a call that throws on the way never reports a
    // cleared patient.
    outcome.cleared = true;
    return outcome;
}

} // namespace patients
