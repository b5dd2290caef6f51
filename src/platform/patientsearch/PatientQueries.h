#pragma once

#include "clsPatientSearch.h"
#include "platform/db/Recordset.h"

namespace db {
class Connection;
}

// What the patient-search component reads. Every typed text is a bound value matched through the
// database layer's folded matches (db::foldedLike, db::foldedPrefixRange): case is ignored in
// every script, and `%`, `_`, `\` and `'` match literally.
namespace patientsearch::queries {

// Admission rows carry: IDNum, HospNum, LastName, FirstName, MiddleName, PatientName, AdmDate,
// AdmittedOn (mm/dd/yyyy), RoomID, RoomClassID.

// Current in-patient admissions whose patient's last name starts with the text.
db::Recordset admissionsByLastName(db::Connection& c, const QString& lastName);
// Current in-patient admissions whose hospital number starts with the text.
db::Recordset admissionsByHospitalNumber(db::Connection& c, const QString& hospitalNumber);
// Current in-patient admissions whose admission number starts with the text.
db::Recordset admissionsByAdmissionNumber(db::Connection& c, const QString& admissionNumber);
// The current in-patient admission with exactly this admission number (blanks ignored); no row
// for a discharged admission or an out-patient, which nothing of the section may charge.
db::Recordset currentAdmissionByNumber(db::Connection& c, const QString& admissionNumber);
// Every admission of one patient, newest first.
db::Recordset admissionsOfPatient(db::Connection& c, const QString& hospitalNumber);
db::Recordset patient(db::Connection& c, const QString& hospitalNumber);

// Room rows carry: RoomID, Station, Accomodation, RoomClassID, Status, StatusText, Remarks, and
// for an occupied room one row per current occupant with IDNum, HospNum, PatientName.
db::Recordset roomsByNumber(db::Connection& c, const QString& roomPrefix);
// The room of a patient's current in-patient admission (at most one row, without occupant).
db::Recordset currentRoomOfPatient(db::Connection& c, const QString& hospitalNumber);
db::Recordset occupantsOfRoom(db::Connection& c, const QString& roomId);

// The admission described by one admission row.
clsAdmission admissionFromRow(const db::Recordset& rs, int row);
// A stored date or date-time as a date-time: ISO ("2024-03-05 14:30:00", a date alone counting
// as midnight), or month-first with an optional time ("3/5/2024 2:30:00 PM"). Invalid for
// anything else, so that a time that cannot be read is never silently made midnight.
QDateTime parseStoredDateTime(const QString& text);

} // namespace patientsearch::queries
