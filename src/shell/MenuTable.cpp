#include "shell/MenuTable.h"

namespace shell {

const QList<MainMenu>& mainMenus() {
    static const QList<MainMenu> menus{
        {"mnuFile", "&File"},
        {"mnuViewing", "Viewing"},
        {"mnuFileMaintenance", "File Maintenance"},
        {"mnuReports", "&Reports"},
        {"mnuHelp", "&Help"},
        {"mnuCommunication", "Communication"},
    };
    return menus;
}

const QList<MainMenuItem>& mainMenuItems() {
    constexpr bool shown = true, hidden = false, on = true, off = false;
    static const QList<MainMenuItem> items{
        {"mnuFile", "mnuSearchRoom", "Search Room", "Ctrl+S", shown, on},
        {"mnuFile", "mnuChargeLinen", "Charge Linen", "Ctrl+C", shown, on},
        {"mnuFile", "mnuCloseRoom", "Close Room / For Cleaning", nullptr, shown, on},
        {"mnuFile", "mnuRoomsforOccupancy", "Rooms for Occupancy", nullptr, shown, on},
        {"mnuFile", "mnuWithDischargeNotice", "Patients with Discharge Notice", nullptr, shown, on},
        {"mnuFile", "mnuSep", "-", nullptr, shown, on},
        {"mnuFile", "mnuStop", "Stop TV/Bed Charging", nullptr, hidden, on},

        {"mnuViewing", "mnuViewRoomAvailability", "Room Availability", "Ctrl+V", shown, on},
        {"mnuViewing", "mnuViewRoomStatus", "Room Status", "Ctrl+T", shown, on},
        {"mnuViewing", "mnuViewRecentAdmission", "Recent Admission", "Ctrl+D", shown, on},

        {"mnuFileMaintenance", "mnuCancellation", "Cancellation", nullptr, shown, on},
        {"mnuFileMaintenance", "mnuRePrint", "RePrint ChargeSlip", nullptr, shown, on},
        {"mnuFileMaintenance", "mnuUpdateRoomStatus", "Update Room Status", nullptr, shown, on},
        {"mnuFileMaintenance", "mnuRoomLog", "Room Log", nullptr, shown, on},
        {"mnuFileMaintenance", "mnu1", "-", nullptr, shown, on},
        {"mnuFileMaintenance", "mnuRmCheckList", "Room CheckList", nullptr, shown, on},
        {"mnuFileMaintenance", "mnuCorvaler_Names", "Build Corvaler Names", nullptr, shown, on},
        {"mnuFileMaintenance", "mnuUser", "User Settings", nullptr, shown, on},
        {"mnuFileMaintenance", "mnuUserUpdates", "User Updates", nullptr, shown, on},

        {"mnuReports", "mnuRmLog", "Room History Log", nullptr, hidden, off},
        {"mnuReports", "mnuRptRoomsAvailability", "Rooms Availability", nullptr, shown, on},
        {"mnuReports", "mnuRptRoomsCleaned", "Rooms Cleaned", nullptr, shown, on},
        {"mnuReports", "mnuRptRoomsClosed", "Rooms Closed", nullptr, hidden, off},
        {"mnuReports", "mnuRptDefectiveRooms", "Defective Rooms", nullptr, shown, on},
        {"mnuReports", "mnuDischargewithDiagnosis", "Discharge with Diagnosis", nullptr, shown, on},
        {"mnuReports", "mnuAdmDiagnosis", "Admission Admitting Diagnosis", nullptr, hidden, off},
        {"mnuReports", "mnuRoomReservation", "Room Reservation", nullptr, hidden, off},
        {"mnuReports", "mnuRptCharges", "Charges Report", nullptr, hidden, on},
        {"mnuReports", "mnuRptReprintCS", "Reprint ChargeSlip", nullptr, hidden, on},
        {"mnuReports", "mnuRptIncomeReport", "Income Report", nullptr, shown, on},

        {"mnuHelp", "mnuContents", "Contents", nullptr, shown, on},
        {"mnuHelp", "mnuSeparator3", "-", nullptr, shown, on},
        {"mnuHelp", "mnuAbout", "About", nullptr, shown, on},

        {"mnuCommunication", "mnuRmCleaning", "Room for Cleaning", nullptr, shown, on},
        {"mnuCommunication", "mnuDischargeNotice", "Discharge Notice", nullptr, hidden, on},
        {"mnuCommunication", "mnuActivate", "Activate Defective Rooms", nullptr, hidden, off},
        {"mnuCommunication", "mnuDefectiveRoom", "Activate Defective Room", nullptr, shown, on},
    };
    return items;
}

const QList<ToolbarButton>& toolbarButtons() {
    static const QList<ToolbarButton> buttons{
        {"btnRoomSearch", "Room Search", "Shows if the Room is Occupied or not.", true, false},
        {"btnPatientSearch", "Patient Search", nullptr, true, false},
        {"btnRoomStatus", "Room Status", "Show if the room is tagged as cleaned or closed", true,
         false},
        {"btnChargeLinen", "Post Charges", "Charge extra linen to the patient", true, false},
        {"btnRecentAdmission", "Recent Admission", "Show the recent admission", false, false},
        {"btnClosedBill", "Closed Bill", "Report Generator", true, false},
        {"btnReports", "Reports", "Close the Program", false, true},
        {nullptr, nullptr, nullptr, true, false},
        {"btnExit", "Exit", nullptr, true, false},
    };
    return buttons;
}

const QList<DropDownEntry>& reportsDropDown() {
    static const QList<DropDownEntry> entries{
        {"bmnuRptRoomAvailability", "Room Availability", true},
        {"bmnuRptRooomsCleaned", "Rooms Cleaned", true},
        {"bmnuRptRoomsClosed", "Rooms Closed", true},
        {"bmnuRptDefectiveRooms", "Defective Rooms", true},
        {"bmnuRptCharges", "Charges Report", false},
        {"bmnuRptIncomeReport", "Income Report", true},
    };
    return entries;
}

} // namespace shell
