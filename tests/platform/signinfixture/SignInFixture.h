#pragma once

#include <QString>

namespace db {
class Connection;
}

// Rows and helpers shared by the tests of the sign-in and patient-search components and of the
// start-up that uses them.
namespace signinfixture {

// A fresh random password for one test run; no test holds a fixed one.
QString randomPassword();

// A user account made the way the administration tool makes it (feed procedures, so the
// password is stored as the administration tool's hash). An empty password leaves none set.
void addUser(db::Connection& c, const QString& id, const QString& department,
             const QString& password, bool canEditUserSettings = false, bool active = true,
             const QString& lastName = "DELA CRUZ", const QString& firstName = "JUAN",
             const QString& middleName = "SANTOS");

void addStation(db::Connection& c, const QString& id, const QString& name);
void addAccomodation(db::Connection& c, const QString& id, const QString& name);
void addRoom(db::Connection& c, const QString& id, const QString& station,
             const QString& accomodation, const QString& roomClass, const QVariant& status,
             const QString& remarks = {});
void addPatient(db::Connection& c, const QString& hospNum, const QString& lastName,
                const QString& firstName = {}, const QString& middleName = {});
// An in-patient admission; a non-empty dischargeDate makes it a past one.
void admit(db::Connection& c, const QString& idNum, const QString& hospNum, const QString& room,
           const QString& isoAdmDate, const QString& isoDischargeDate = {});

} // namespace signinfixture
