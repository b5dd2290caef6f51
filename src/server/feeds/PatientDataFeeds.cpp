/*
 * Writes patients, admissions and emergency-room admissions, and keeps the cleaning list in step
 * when a patient leaves a room. Each procedure checks and normalises its arguments before its
 * first write, and a refusal is thrown as db::Error. Transfer and discharge first read the stored
 * admission, then update it, and then hand the room left behind to addRoomForCleaning. A procedure
 * that returns an empty recordset has succeeded.
 */
#include "server/feeds/Feeds.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "server/procedures/Common.h"

namespace server::feeds {

namespace {

// Returns the trimmed number, which callers store in place of their raw argument: " 1001 " is
// looked up and saved as "1001". A blank number is refused before any query runs, and the refusal
// quotes the text as it was given.
QString checkPatient(db::Connection& connection, const QString& hospNum) {
    const QString key = hospNum.trimmed();
    if (key.isEmpty() ||
        connection.open(R"(SELECT HospNum FROM PATIENT_DATA..tbPatient WHERE HospNum = ?)", {key})
            .isEmpty())
        throw db::Error(errors::invalidValue(QStringLiteral("HospNum"), hospNum));
    return key;
}

// An admission as it stood before the caller's update; transfer and discharge still need the old
// room after the row has changed.
struct AdmissionState {
    QString patientType;
    QString roomId;
    bool discharged = false;
};

// Does not test for a missing row, so callers pass a number that checkAdmission has already
// returned. There is no separate flag for a discharge: a DischargeDate that is not null means
// discharged.
AdmissionState readAdmission(db::Connection& connection, const QString& idNum) {
    const db::Recordset row = connection.open(
        R"(SELECT PatientType, RoomID, DischargeDate FROM PATIENT_DATA..tbAdmission WHERE IDNum = ?)",
        {idNum});
    return {row.text("PatientType"), row.text("RoomID"), !row.field("DischargeDate").isNull()};
}

} // namespace

// Registers a patient, or corrects the name of one already registered.
db::Recordset savePatient(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString hospNum = requireText(QStringLiteral("HospNum"), args[0]);
    // Called only for its refusal of a missing last name; the insert stores args[1] as given.
    requireText(QStringLiteral("LastName"), args[1]);
    // On a known HospNum all three name parts are overwritten, so a correction must send the full
    // name: an empty first name replaces the stored one. The ON CONFLICT clause relies on HospNum
    // being unique in the table.
    connection.execute(R"(
        INSERT INTO PATIENT_DATA..tbPatient (HospNum, LastName, FirstName, MiddleName)
        VALUES (?, ?, ?, ?)
        ON CONFLICT (HospNum) DO UPDATE SET LastName = excluded.LastName,
            FirstName = excluded.FirstName, MiddleName = excluded.MiddleName)",
                       {hospNum, args[1], args[2], args[3]});
    return {};
}

// Admits a registered patient: an in-patient ("I", the default) into an existing room, an
// out-patient ("O") without one.
db::Recordset admit(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString idNum = requireText(QStringLiteral("IDNum"), args[0]);
    const QString hospNum = checkPatient(connection, args[1]);
    QString patientType = args[2].trimmed().toUpper();
    if (patientType.isEmpty())
        patientType = QStringLiteral("I");
    if (patientType != QLatin1String("I") && patientType != QLatin1String("O"))
        throw db::Error(errors::invalidValue(QStringLiteral("PatientType"), args[2]));
    const QString admDate = toIsoDateTime(args[3]);
    // For an out-patient args[4] is not looked at, so a room sent along with "O" is neither
    // checked nor stored, and RoomID stays null.
    const QVariant roomId =
        patientType == QLatin1String("I") ? QVariant(checkRoom(connection, args[4])) : QVariant();
    refuseExisting(connection,
                   QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbAdmission WHERE IDNum = ?"), idNum,
                   QStringLiteral("Admission %1 already exists.").arg(idNum));

    connection.execute(R"(
        INSERT INTO PATIENT_DATA..tbAdmission
            (IDNum, HospNum, PatientType, AdmDate, RoomID, AttendingDr, AdmDiagnosis)
        VALUES (?, ?, ?, ?, ?, ?, ?))",
                       {idNum, hospNum, patientType, admDate, roomId, args[5], args[6]});
    return {};
}

// Moves a current in-patient to another room; the room left waits for cleaning.
db::Recordset transfer(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString idNum = checkAdmission(connection, args[0]);
    const AdmissionState admission = readAdmission(connection, idNum);
    // Only an in-patient who is still admitted has a room to leave.
    if (admission.patientType != QLatin1String("I") || admission.discharged)
        throw db::Error(errors::invalidValue(QStringLiteral("IDNum"), args[0]));
    const QString newRoom = checkRoom(connection, args[1]);
    // A move to the same room, in whatever letter case, is refused; otherwise the room would be
    // listed for cleaning with the patient still in it.
    if (newRoom.compare(admission.roomId, Qt::CaseInsensitive) == 0)
        throw db::Error(errors::invalidValue(QStringLiteral("NewRoomID"), args[1]));
    const QString transferDate = toIsoDateTime(args[2]);

    connection.execute(R"(UPDATE PATIENT_DATA..tbAdmission SET RoomID = ? WHERE IDNum = ?)",
                       {newRoom, idNum});
    // admission was read before the update, so its roomId is still the room left. Moving from 201
    // to 305 sets RoomID to 305 and opens a cleaning entry for 201 with 305 as its new room.
    addRoomForCleaning(connection,
                       db::ProcedureArgs({idNum, admission.roomId, newRoom,
                                          QStringLiteral("Transferred"), transferDate, QString()}));
    return {};
}

// Discharges an admission once; an in-patient's room then waits for cleaning. An empty final
// diagnosis keeps the one already recorded.
db::Recordset discharge(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString idNum = checkAdmission(connection, args[0]);
    const AdmissionState admission = readAdmission(connection, idNum);
    if (admission.discharged)
        throw db::Error(errors::invalidValue(QStringLiteral("IDNum"), args[0]));
    const QString dischargeDate = toIsoDateTime(args[1]);
    const QVariant disposition = args[2].trimmed().isEmpty() ? QVariant() : QVariant(args[2]);

    // The final diagnosis is bound twice: the trimmed text decides whether there is one, and the
    // text as given is what gets stored, with any outer blanks.
    connection.execute(R"(
        UPDATE PATIENT_DATA..tbAdmission
           SET DischargeDate = ?, Disposition = ?,
               FinalDiagnosis = CASE WHEN ? = '' THEN FinalDiagnosis ELSE ? END
         WHERE IDNum = ?)",
                       {dischargeDate, disposition, args[3].trimmed(), args[3], idNum});
    if (admission.patientType == QLatin1String("I")) {
        // No new room exists here, so the old one is passed for both. An out-patient skips this
        // step because admit gave the admission no room.
        addRoomForCleaning(
            connection, db::ProcedureArgs({idNum, admission.roomId, admission.roomId,
                                           QStringLiteral("Discharged"), dischargeDate, args[2]}));
    }
    return {};
}

// An emergency-room admission waiting for someone of the section to pick the patient up.
db::Recordset addERAdmission(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString idNum = requireText(QStringLiteral("IdNum"), args[0]);
    const QString opdIdNum = args[1].trimmed();
    const QString hospNum = checkPatient(connection, args[2]);
    const QString requestDate = toIsoDateTime(args[3]);
    // A room is optional here, but one that is given must exist. Without one the row gets an empty
    // text, where admit uses a null.
    const QString roomId =
        args[4].trimmed().isEmpty() ? QString("") : checkRoom(connection, args[4]);
    refuseExisting(
        connection,
        QStringLiteral("SELECT 1 FROM PATIENT_DATA..tbER_Admitting_Communication WHERE IdNum = ?"),
        idNum, QStringLiteral("ER admission %1 already exists.").arg(idNum));

    connection.execute(R"(
        INSERT INTO PATIENT_DATA..tbER_Admitting_Communication
            (IdNum, OPDIdNum, HospNum, RequestDate, RoomID, Status, Corvaler)
        VALUES (?, ?, ?, ?, ?, ?, NULL))",
                       {idNum, opdIdNum, hospNum, requestDate, roomId, args[5]});
    return {};
}

} // namespace server::feeds
