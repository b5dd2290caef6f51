#include "Server.h"

#include "feeds/Feeds.h"
#include "platform/db/Connection.h"
#include "platform/db/ProcedureRegistry.h"
#include "schema/Schema.h"

// Each area's registration header goes here, one line per area.
#include "procedures/admissions.h"
#include "procedures/cancellation.h"
#include "procedures/charging.h"
#include "procedures/checklists.h"
#include "procedures/confirmation.h"
#include "procedures/discharge.h"
#include "procedures/extrabed.h"
#include "procedures/polls.h"
#include "procedures/roomavailability.h"
#include "procedures/roomhistory.h"
#include "procedures/roomlists.h"
#include "procedures/roomsearch.h"
#include "procedures/roomstates.h"
#include "procedures/staff.h"
#include "procedures/usersettings.h"
#include "procedures/userupdates.h"

namespace server {

void registerAll() {
    // Registering twice only registers the same functions again, so tests may call this freely.
    db::Connection::setSchemaInstaller(
        [](db::Connection& connection) { schema::install(connection); });

    // The procedures of each area register themselves here, one call per area (the feed
    // procedures too: the connection loads them only in Feed mode).
    registerConfirmationProcedures(db::ProcedureRegistry::section());
    registerPollProcedures(db::ProcedureRegistry::section());
    registerUserSettingsProcedures(db::ProcedureRegistry::section());
    registerRoomStateProcedures(db::ProcedureRegistry::section());
    registerRoomSearchProcedures(db::ProcedureRegistry::section());
    registerStaffProcedures(db::ProcedureRegistry::section());
    registerChecklistProcedures(db::ProcedureRegistry::section());
    registerRoomListProcedures(db::ProcedureRegistry::section());
    registerChargingProcedures(db::ProcedureRegistry::section());
    registerExtraBedProcedures(db::ProcedureRegistry::section());
    registerDischargeProcedures(db::ProcedureRegistry::section());
    registerCancellationProcedures(db::ProcedureRegistry::section());
    registerRoomAvailabilityProcedures(db::ProcedureRegistry::section());
    registerRoomHistoryProcedures(db::ProcedureRegistry::section());
    registerUserUpdateProcedures(db::ProcedureRegistry::section());
    registerAdmissionProcedures(db::ProcedureRegistry::section());
    feeds::registerFeeds();
}

} // namespace server
