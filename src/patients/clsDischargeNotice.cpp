/*
 * Copies one row of a discharge-notice result into a plain record by column name, and turns the
 * database's date text into the general date form for display.
 */
#include "patients/clsDischargeNotice.h"

#include "platform/db/Recordset.h"
#include "platform/forms/Formats.h"

namespace patients {

clsDischargeNotice clsDischargeNotice::fromRecord(const db::Recordset& result, int row) {
    // Fields are fetched by name, so the result's column order does not matter, but a renamed
    // column must be renamed here too.
    const auto text = [&](const char* name) { return result.text(QLatin1String(name), row); };
    clsDischargeNotice notice;
    notice.IDNum = text("IDNum");
    notice.PatientName = text("PatientName");
    notice.Lastname = text("Lastname");
    notice.Firstname = text("Firstname");
    notice.MiddleName = text("MiddleName");
    notice.HospNum = text("HospNum");
    notice.RoomID = text("RoomID");
    notice.AdmDate = text("AdmDate");
    notice.Doctor = text("Doctor");
    notice.DischargeNurse = text("DischargeNurse");
    notice.NoticeDate = text("NoticeDate");
    notice.OrderedDate = text("OrderedDate");
    notice.Remarks = text("Remarks");
    notice.UserID = text("UserID");
    notice.ClearDate = text("ClearDate");
    notice.ClearRemarks = text("ClearRemarks");
    return notice;
}

QString generalDateText(const QString& databaseDate) {
    // Tested before formatting, so a date that cannot be parsed becomes empty text.
    const QDateTime when = forms::parseDbDate(databaseDate);
    return when.isValid() ? forms::generalDate(when) : QString();
}

} // namespace patients
