#pragma once

#include <QString>

namespace db {
class Recordset;
}

namespace patients {

// Where a discharge notice stands for the section.
enum class DischargeNoticeState {
    NotCleared, // no clearing date yet: the patient waits to be cleared
    Cleared,    // the section has cleared the patient; the notice is read-only
};

// One discharge notice as the section's procedures return it: the notice list gives the
// admission, name, room, nurse and the notice and clearing dates, the single notice every
// field but the full name. A field the result does not hold, or holds as null, is empty text.
// Dates are kept as the database returns them.
struct clsDischargeNotice {
    QString IDNum;
    QString PatientName;
    QString Lastname;
    QString Firstname;
    QString MiddleName;
    QString HospNum;
    QString RoomID;
    QString AdmDate;
    QString Doctor;
    QString DischargeNurse;
    QString NoticeDate;
    QString OrderedDate;
    QString Remarks;
    QString UserID;
    QString ClearDate;
    QString ClearRemarks;

    static clsDischargeNotice fromRecord(const db::Recordset& result, int row = 0);

    DischargeNoticeState state() const {
        return ClearDate.isEmpty() ? DischargeNoticeState::NotCleared
                                   : DischargeNoticeState::Cleared;
    }
};

// A date as the database returns it, in the general date form (the workstation's short date,
// then its long time unless midnight); empty text for a null or unreadable date.
QString generalDateText(const QString& databaseDate);

} // namespace patients
