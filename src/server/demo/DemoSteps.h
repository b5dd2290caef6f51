#pragma once

#include "server/demo/Demo.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

namespace server::demo {

// What every step of the builder works with.
struct Context {
    db::Connection& connection;
    const DemoCredentials& credentials;
    QDateTime now; // the build moment; every demo date is relative to it

    // The stored date-time form of "now minus so many days and hours".
    QString ago(int days, int hours = 0) const;
    QString ahead(int days, int hours = 0) const { return ago(-days, -hours); }
    void call(const char* procedure, const QStringList& args) const;
};

// The steps, each filling one kind of rows. They run in this order (DemoBuilder.cpp): a step
// relies only on the rows of the steps before it.
void referenceRows(Context& context);
void userAccounts(Context& context);
void patientsAndAdmissions(Context& context);
void departures(Context& context);
// What the section's screens made of the rooms: closed, cleaned, defective, on hold.
void roomStates(Context& context);
void extraBeds(Context& context);
void dischargeNotices(Context& context);
void nurseRequests(Context& context);
// What the charge entry screen posted: 301's patient's slips (one of them a nurse's request) and
// 202's patient's slip.
void chargeSlips(Context& context);
// What the charged-items list and the request list did afterwards: slip 1's bed sheets revoked,
// 302's patient's request turned down, 203's extra bed stopped and billed.
void revocationsAndStops(Context& context);
// What the discharge and cancellation screens did: 401's patient cleared for discharge, and
// slip 2's blanket asked back from billing.
void clearingsAndCancellations(Context& context);
void emergencyRoomPickUps(Context& context);

// The demo accounts in full (the builder's source for users()).
struct DemoAccount {
    const char* id;
    const char* lastName;
    const char* firstName;
    const char* middleName;
    const char* department;
    int canEditUserSettings;
    int active;
    const char* note;
};
const QList<DemoAccount>& demoAccounts();

} // namespace server::demo
