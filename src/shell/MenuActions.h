#pragma once

#include "shell/ReportRequests.h"

#include <QString>
#include <functional>

namespace shell {

// Every screen the main window opens. The screens of the other subsystems register how they
// open (registerScreen) from their own library; until one has registered, its menu item does
// nothing.
enum class Screen {
    frmLinenCharge,
    frmCloseRooms,
    frmRoomsForOccupancy,
    frmDischargeNotice,
    frmStop,
    frmRoomAvailability,
    frmRoomStatus,
    frmRecentAdmission,
    frmCancellation,
    frmReprintChargeSlip,
    frmUpdateRoomStatus,
    frmRoomLog,
    frmRmCheckList,
    frmCorvalers,
    frmUserSettings,
    frmUserUpdate,
    frmReportDate,
    frmReportbyShift,
    frmDateEntry,
    frmRoomsforCleaning,
    frmActivateRoomList,
    frmCommunication,
    frmERComm,
};
const char* screenName(Screen screen);

enum class OpenAs {
    Modal,    // returns when the screen has closed
    Modeless, // a window of its own; brought to the front when already open
    MdiChild  // a modeless child window of the main window
};

struct ScreenRequest {
    Screen screen;
    OpenAs openAs = OpenAs::Modal;
    int tab = -1; // the tab (from 0) a tabbed screen shows first; -1: its own choice
};

using ScreenOpener = std::function<void(const ScreenRequest&)>;
// Registers (or replaces) how a screen opens.
void registerScreen(Screen screen, ScreenOpener opener);
void unregisterScreen(Screen screen);
bool isScreenRegistered(Screen screen);
// Opens the screen; false when no opener is registered.
bool openScreen(const ScreenRequest& request);

// What a main-window menu item, toolbar button or drop-down entry does.
enum class ActionKind {
    Nothing,
    OpenScreen, // screen (after setting strReportName when reportName is given)
    Report,     // a report request
    RoomSearch, // the patient-search component's room search
    PatientSearch,
    AdminGate,    // the sign-in component's check, then screen
    IncomeReport, // the date prompt, then the income report
    VersionBox,
    ExitQuestion,
};

struct MenuAction {
    ActionKind kind = ActionKind::Nothing;
    ScreenRequest screen{Screen::frmLinenCharge};
    const char* reportName = nullptr; // strReportName for the report prompts
    ReportRequest report;             // the fixed part of a report request
    bool reportWithAddress = false;   // the hospital address is the one parameter value
};

// The action of an opener, by its objectName ("mnuChargeLinen", "btnClosedBill",
// "bmnuRptRoomsClosed", ...). An unknown name does nothing.
const MenuAction& menuAction(const QString& opener);

} // namespace shell
