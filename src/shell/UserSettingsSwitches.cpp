/*
 * Holds the fixed table that ties each per-user switch to its settings column, its check box and
 * the main-window item it governs, together with the list of frames those check boxes sit in. Both
 * are built on first use and handed out by reference, so callers share one copy that stays valid
 * while the program runs. The two are linked by text alone: a row belongs to the frame whose
 * caption it repeats.
 */
#include "shell/UserSettingsSwitches.h"

namespace shell {

// Row order matters, because saving passes the switches by position: a new or moved row shifts
// every argument after it. Go by the whole row and not by the column name, since "RC" governs
// Rooms Cleaned while "RoomsCleaned" governs Rooms Closed. Code that walks the table must allow
// for nullptr in menuItem and toolbarButton; the Activateroom row has neither.
const QList<UserSettingsSwitch>& userSettingsSwitches() {
    using E = SwitchEffect;
    // Captions are kept exactly as the users know them, misspellings included.
    static const QList<UserSettingsSwitch> table{
        {"SR", "chkFile", 0, "Search Room", "File", "mnuSearchRoom", "btnRoomSearch", E::Enabled},
        {"CL", "chkFile", 1, "Charge Linen", "File", "mnuChargeLinen", "btnChargeLinen",
         E::Enabled},
        {"CR", "chkFile", 2, "Close Room", "File", "mnuCloseRoom", nullptr, E::Enabled},
        {"RO", "chkFile", 3, "Rooms for Occupancy", "File", "mnuRoomsforOccupancy", nullptr,
         E::Enabled},
        {"DN", "chkFile", 4, "With Discharge Notice", "File", "mnuWithDischargeNotice", nullptr,
         E::Enabled},
        {"RoomAvail", "chkViewing", 0, "Room Availabilty", "Viewing", "mnuViewRoomAvailability",
         nullptr, E::Enabled},
        {"RoomStat", "chkViewing", 1, "Room Status", "Viewing", "mnuViewRoomStatus",
         "btnRoomStatus", E::Enabled},
        {"RecentAdm", "chkViewing", 2, "Recent Admission", "Viewing", "mnuViewRecentAdmission",
         nullptr, E::Enabled},
        {"Cancellation", "chkMaintenance", 0, "Cancellation", "File Maintenance", "mnuCancellation",
         nullptr, E::Enabled},
        {"Reprint", "chkMaintenance", 1, "Reprint ChargeSlip", "File Maintenance", "mnuRePrint",
         nullptr, E::Enabled},
        {"UpdateRoom", "chkMaintenance", 2, "Update Room Status", "File Maintenance",
         "mnuUpdateRoomStatus", nullptr, E::Enabled},
        {"RA", "chkReport", 0, "Room Availability", "Reprot", "mnuRptRoomsAvailability", nullptr,
         E::Enabled},
        {"RC", "chkReport", 1, "Rooms Cleaned", "Reprot", "mnuRptRoomsCleaned", nullptr,
         E::Enabled},
        // Enables "Rooms Closed", which stays hidden, so this switch shows no effect.
        {"RoomsCleaned", "chkReport", 2, "Rooms Closed", "Reprot", "mnuRptRoomsClosed", nullptr,
         E::Enabled},
        {"Defective", "chkReport", 3, "Defective Rooms", "Reprot", "mnuRptDefectiveRooms", nullptr,
         E::Enabled},
        {"Income", "chkReport", 4, "Income Report", "Reprot", "mnuRptIncomeReport", nullptr,
         E::Enabled},
        {"Cleaning", "chkComm", 0, "Rooms For Cleaning", "Communication", "mnuRmCleaning", nullptr,
         E::Visible},
        // When off, also stops tmrDischargeNotice (the window does that beside the table).
        {"Engineering", "chkComm", 1, "Engineering", "Communication", "mnuDefectiveRoom", nullptr,
         E::Enabled},
        {"Activateroom", "chkComm", 2, "Activate Room", "Communication", nullptr, nullptr, E::None},
        {"RoomLog", "chkRoomLog", -1, "Room Log", "Others", "mnuRoomLog", nullptr, E::Visible},
        {"CheckList", "chkCheckList", -1, "Check List", "Others", "mnuRmCheckList", nullptr,
         E::Visible},
    };
    return table;
}

// The order differs from the table's, where the File Maintenance rows come before the Reprot ones.
// Each caption must match the frame text in the rows letter for letter, "Reprot" included, so a
// spelling changed in one place has to change in the other.
const QList<const char*>& userSettingsFrames() {
    static const QList<const char*> frames{"File",          "Viewing", "Reprot", "File Maintenance",
                                           "Communication", "Others"};
    return frames;
}

} // namespace shell
