/*
 * Ties the names in Feeds.h to the functions that do the work, so that a call by name in the feed
 * registry reaches them, and gives those functions one shared refusal for duplicate keys.
 */
#include "server/feeds/Feeds.h"
#include "server/feeds/AccessCode.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

namespace server::feeds {

void refuseExisting(db::Connection& connection, const QString& existsSql, const QString& key,
                    const QString& refusal) {
    if (!connection.open(existsSql, {key}).isEmpty())
        throw db::Error(refusal);
}

void registerFeeds() {
    db::ProcedureRegistry& feeds = db::ProcedureRegistry::feeds();
    feeds.add(names::AddRoomForCleaning, addRoomForCleaning);
    feeds.add(names::StartExtraBed, startExtraBed);
    feeds.add(names::SavePatient, savePatient);
    feeds.add(names::Admit, admit);
    feeds.add(names::Transfer, transfer);
    feeds.add(names::Discharge, discharge);
    feeds.add(names::AddERAdmission, addERAdmission);
    feeds.add(names::AddNurseRequest, addNurseRequest);
    feeds.add(names::AddNurseRequestLine, addNurseRequestLine);
    feeds.add(names::AddDischargeNotice, addDischargeNotice);
    feeds.add(names::SetNoticeBilled, setNoticeBilled);
    feeds.add(names::SaveUser, saveUser);
    feeds.add(names::SetPassword, setPassword);
    // The access code's name and function are declared in AccessCode.h, whose own registration
    // also handles its trace secrecy; for the password that is the separate call below.
    registerAccessCodeFeed(feeds);
    markPasswordSecrets();
}

} // namespace server::feeds
