/*
 * Writes test rows through the connection it is given: users by way of stored procedures,
 * everything else by INSERT statements with bound values. It keeps no state of its own, so the
 * rows live only in the caller's database. Rooms refer to stations and accomodations, and
 * admissions to patients and rooms, by id; nothing here checks that those ids exist, so the caller
 * has to pass matching ones.
 */
#include "SignInFixture.h"

#include "platform/db/Connection.h"

#include <QRandomGenerator>
#include <QVariant>

namespace signinfixture {

QString randomPassword() {
    // Leaves out characters that are easily mistaken for one another: l, o, I, O, 0 and 1.
    static const QString chars = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    QString out;
    // bounded() excludes its upper limit, so the index always falls inside chars.
    for (int i = 0; i < 16; ++i)
        out += chars[QRandomGenerator::global()->bounded(int(chars.size()))];
    return out;
}

void addUser(db::Connection& c, const QString& id, const QString& department,
             const QString& password, bool canEditUserSettings, bool active,
             const QString& lastName, const QString& firstName, const QString& middleName) {
    // The user is saved first because the password call below identifies the account by id alone.
    // Both flags travel as the texts "1" and "0".
    c.call("PASSWORD..sp_Feed_SaveUser", {id, lastName, firstName, middleName, department,
                                          canEditUserSettings ? "1" : "0", active ? "1" : "0"});
    if (!password.isEmpty())
        c.call("PASSWORD..sp_Feed_SetPassword", {id, password});
}

void addStation(db::Connection& c, const QString& id, const QString& name) {
    c.execute("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES (?, ?)", {id, name});
}

void addAccomodation(db::Connection& c, const QString& id, const QString& name) {
    c.execute("INSERT INTO BUILD_FILE..tbCoAccomodation (AccomodationID, Accomodation) "
              "VALUES (?, ?)",
              {id, name});
}

void addRoom(db::Connection& c, const QString& id, const QString& station,
             const QString& accomodation, const QString& roomClass, const QVariant& status,
             const QString& remarks) {
    c.execute("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, Status, StationID, AccomodationID, "
              "RoomClassID, Remarks) VALUES (?, ?, ?, ?, ?, ?)",
              {id, status, station, accomodation, roomClass, remarks});
}

void addPatient(db::Connection& c, const QString& hospNum, const QString& lastName,
                const QString& firstName, const QString& middleName) {
    c.execute("INSERT INTO PATIENT_DATA..tbPatient (HospNum, LastName, FirstName, MiddleName) "
              "VALUES (?, ?, ?, ?)",
              {hospNum, lastName, firstName, middleName});
}

void admit(db::Connection& c, const QString& idNum, const QString& hospNum, const QString& room,
           const QString& isoAdmDate, const QString& isoDischargeDate) {
    // The patient type is fixed to 'I'. A missing discharge date is bound as an empty QVariant,
    // not as an empty text, so that an open admission has no date at all.
    c.execute("INSERT INTO PATIENT_DATA..tbAdmission (IDNum, HospNum, PatientType, AdmDate, "
              "RoomID, DischargeDate) VALUES (?, ?, 'I', ?, ?, ?)",
              {idNum, hospNum, isoAdmDate, room,
               isoDischargeDate.isEmpty() ? QVariant() : QVariant(isoDischargeDate)});
}

} // namespace signinfixture
