/*
 * Builds the SQL behind the patient search and turns result rows into admission values. The
 * admission queries put different conditions behind one shared select text, so their rows carry
 * the same columns and admissionFromRow can read a row from any of them; room rows lack the
 * separate names and the date it needs. No state is kept between calls, and a db::Error thrown
 * while a query runs is left to the caller.
 */
#include "PatientQueries.h"

#include "platform/db/Connection.h"

namespace patientsearch::queries {

namespace {

// One admission row per admission, with its patient and its room's class letter.
const QString kAdmissionSelect = QStringLiteral(R"(
SELECT ad.IDNum, ad.HospNum, p.LastName, p.FirstName, p.MiddleName,
       TRIM(p.LastName || ', ' || p.FirstName || ' ' || p.MiddleName) AS PatientName,
       ad.AdmDate, ad.RoomID, r.RoomClassID, ad.DischargeDate
FROM PATIENT_DATA..tbAdmission ad
JOIN PATIENT_DATA..tbPatient p ON p.HospNum = ad.HospNum
LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = ad.RoomID
)");

// Written for the alias ad, so it fits only statements that give tbAdmission that name. The room
// queries spell the same test out themselves; a change to what counts as current has to be made
// there too.
const QString kCurrent = QStringLiteral("ad.PatientType = 'I' AND ad.DischargeDate IS NULL");
// IDNum comes last so that patients with the same full name keep a fixed order.
const QString kAdmissionOrder =
    QStringLiteral(" ORDER BY p.LastName, p.FirstName, p.MiddleName, ad.IDNum");

// A room row, one per current occupant (a ward lists each of its patients), or one row without
// occupant for an empty room.
const QString kRoomSelect = QStringLiteral(R"(
SELECT r.RoomID, s.Station, a.Accomodation, r.RoomClassID, r.Status,
       CASE r.Status WHEN 'A' THEN 'Active' WHEN 'I' THEN 'In-Active' WHEN 'D' THEN 'Out Of Order'
                     WHEN 'H' THEN 'On-Hold' WHEN 'C' THEN 'Closed' ELSE '' END AS StatusText,
       r.Remarks, ad.IDNum, ad.HospNum,
       TRIM(p.LastName || ', ' || p.FirstName || ' ' || p.MiddleName) AS PatientName
FROM BUILD_FILE..tbCoRoom r
JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
LEFT JOIN BUILD_FILE..tbCoAccomodation a ON a.AccomodationID = r.AccomodationID
LEFT JOIN PATIENT_DATA..tbAdmission ad
       ON ad.RoomID = r.RoomID AND ad.PatientType = 'I' AND ad.DischargeDate IS NULL
LEFT JOIN PATIENT_DATA..tbPatient p ON p.HospNum = ad.HospNum
)");

} // namespace

// The admission searches read only the current in-patients (an index holds just those), so they
// stay fast however many patients share a name's first letters; hospital numbers and rooms go
// through the indexes on their folded text, as a range that holds every text with the prefix.
db::Recordset admissionsByLastName(db::Connection& c, const QString& lastName) {
    return c.open(kAdmissionSelect + " WHERE " + kCurrent + " AND " + db::foldedLike("p.LastName") +
                      kAdmissionOrder,
                  {db::likePrefix(lastName.trimmed())});
}

db::Recordset admissionsByHospitalNumber(db::Connection& c, const QString& hospitalNumber) {
    // foldedPrefixRange writes the condition and prefixRange supplies the values bound to it, so
    // the two must be used as a pair on the same prefix; foldedLike and likePrefix belong together
    // in the same way.
    return c.open(kAdmissionSelect + " WHERE " + kCurrent + " AND " +
                      db::foldedPrefixRange("ad.HospNum") + kAdmissionOrder,
                  db::prefixRange(hospitalNumber.trimmed()));
}

db::Recordset admissionsByAdmissionNumber(db::Connection& c, const QString& admissionNumber) {
    // Sorted afterwards (the "+"): walking the whole table in number order would read every
    // admission ever made to spare sorting the few current ones.
    return c.open(kAdmissionSelect + " WHERE " + kCurrent + " AND " + db::foldedLike("ad.IDNum") +
                      " ORDER BY +ad.IDNum",
                  {db::likePrefix(admissionNumber.trimmed())});
}

db::Recordset currentAdmissionByNumber(db::Connection& c, const QString& admissionNumber) {
    // The whole number must match here: the first digits of one, which admissionsByAdmissionNumber
    // accepts, find nothing. TRIM is applied to the bound text, not to the column.
    return c.open(kAdmissionSelect + " WHERE ad.IDNum = TRIM(?) AND " + kCurrent,
                  {admissionNumber});
}

db::Recordset admissionsOfPatient(db::Connection& c, const QString& hospitalNumber) {
    // kCurrent is left out because discharged admissions belong in this list too.
    return c.open(kAdmissionSelect + " WHERE ad.HospNum = TRIM(?) ORDER BY ad.AdmDate DESC",
                  {hospitalNumber});
}

db::Recordset patient(db::Connection& c, const QString& hospitalNumber) {
    return c.open("SELECT HospNum, LastName, FirstName, MiddleName FROM PATIENT_DATA..tbPatient "
                  "WHERE HospNum = TRIM(?)",
                  {hospitalNumber});
}

// The test for a current patient sits in the join inside kRoomSelect. Moved to this WHERE, it
// would drop the empty rooms.
db::Recordset roomsByNumber(db::Connection& c, const QString& roomPrefix) {
    return c.open(kRoomSelect + " WHERE " + db::foldedPrefixRange("r.RoomID") +
                      " ORDER BY r.RoomID, PatientName",
                  db::prefixRange(roomPrefix.trimmed()));
}

// Starts from the admission and joins the room strictly, so a patient who is not admitted now, or
// whose RoomID matches no room, gives no row. LIMIT 1 keeps a single row even when several
// admissions are current.
db::Recordset currentRoomOfPatient(db::Connection& c, const QString& hospitalNumber) {
    return c.open(R"(
SELECT r.RoomID, s.Station, a.Accomodation, r.RoomClassID, r.Status,
       CASE r.Status WHEN 'A' THEN 'Active' WHEN 'I' THEN 'In-Active' WHEN 'D' THEN 'Out Of Order'
                     WHEN 'H' THEN 'On-Hold' WHEN 'C' THEN 'Closed' ELSE '' END AS StatusText,
       r.Remarks
FROM PATIENT_DATA..tbAdmission ad
JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = ad.RoomID
JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
LEFT JOIN BUILD_FILE..tbCoAccomodation a ON a.AccomodationID = r.AccomodationID
WHERE ad.HospNum = TRIM(?) AND ad.PatientType = 'I' AND ad.DischargeDate IS NULL
ORDER BY ad.AdmDate DESC LIMIT 1)",
                  {hospitalNumber});
}

db::Recordset occupantsOfRoom(db::Connection& c, const QString& roomId) {
    return c.open(kAdmissionSelect + " WHERE " + kCurrent + " AND ad.RoomID = TRIM(?)" +
                      kAdmissionOrder,
                  {roomId});
}

QDateTime parseStoredDateTime(const QString& text) {
    const QString t = text.trimmed();
    // The first ten characters decide the branch. "2024-03-05T14:30" gives a valid date and leaves
    // "T14:30", which becomes 14:30 once the T is removed; "3/5/2024 2:30:00 PM" gives no ISO date
    // and goes on to the month-first formats.
    const QDate isoDate = QDate::fromString(t.left(10), Qt::ISODate);
    if (isoDate.isValid()) {
        QString rest = t.mid(10);
        if (rest.startsWith(u'T'))
            rest.remove(0, 1);
        rest = rest.trimmed();
        if (rest.isEmpty())
            return QDateTime(isoDate, QTime(0, 0));
        for (const char* format : {"HH:mm:ss", "HH:mm", "HH:mm:ss.zzz"}) {
            const QTime time = QTime::fromString(rest, QLatin1String(format));
            if (time.isValid())
                return QDateTime(isoDate, time);
        }
        // The date was readable but the time was not, as in "2024-03-05 25:00", so the whole value
        // is refused.
        return {};
    }
    // Each format must match the entire text, so the order does not let a short format swallow a
    // longer value. "3/5/2024" matches the first one and gets midnight.
    for (const char* format : {"M/d/yyyy", "M/d/yyyy h:mm:ss AP", "M/d/yyyy h:mm AP",
                               "M/d/yyyy H:mm:ss", "M/d/yyyy H:mm"}) {
        const QDateTime when = QDateTime::fromString(t, QLatin1String(format));
        if (when.isValid())
            return when;
    }
    return {};
}

// The row must come from a select that carries these column names, and must exist in the
// recordset. An unreadable AdmDate does not stop the row: the admission gets an invalid
// AdmissionDate.
clsAdmission admissionFromRow(const db::Recordset& rs, int row) {
    clsAdmission a;
    a.IDNumber = rs.text("IDNum", row);
    a.AdmissionDate = parseStoredDateTime(rs.text("AdmDate", row));
    a.HospitalNumber = rs.text("HospNum", row);
    a.Patient.Lastname = rs.text("LastName", row);
    a.Patient.Firstname = rs.text("FirstName", row);
    a.Patient.MiddleName = rs.text("MiddleName", row);
    a.Patient.HospitalNumber = a.HospitalNumber;
    a.room.RoomID = rs.text("RoomID", row);
    a.room.RoomClassID = rs.text("RoomClassID", row);
    return a;
}

} // namespace patientsearch::queries
