#include "shell/MenuActions.h"

#include <QHash>

namespace shell {

const char* screenName(Screen screen) {
    switch (screen) {
    case Screen::frmLinenCharge:
        return "frmLinenCharge";
    case Screen::frmCloseRooms:
        return "frmCloseRooms";
    case Screen::frmRoomsForOccupancy:
        return "frmRoomsForOccupancy";
    case Screen::frmDischargeNotice:
        return "frmDischargeNotice";
    case Screen::frmStop:
        return "frmStop";
    case Screen::frmRoomAvailability:
        return "frmRoomAvailability";
    case Screen::frmRoomStatus:
        return "frmRoomStatus";
    case Screen::frmRecentAdmission:
        return "frmRecentAdmission";
    case Screen::frmCancellation:
        return "frmCancellation";
    case Screen::frmReprintChargeSlip:
        return "frmReprintChargeSlip";
    case Screen::frmUpdateRoomStatus:
        return "frmUpdateRoomStatus";
    case Screen::frmRoomLog:
        return "frmRoomLog";
    case Screen::frmRmCheckList:
        return "frmRmCheckList";
    case Screen::frmCorvalers:
        return "frmCorvalers";
    case Screen::frmUserSettings:
        return "frmUserSettings";
    case Screen::frmUserUpdate:
        return "frmUserUpdate";
    case Screen::frmReportDate:
        return "frmReportDate";
    case Screen::frmReportbyShift:
        return "frmReportbyShift";
    case Screen::frmDateEntry:
        return "frmDateEntry";
    case Screen::frmRoomsforCleaning:
        return "frmRoomsforCleaning";
    case Screen::frmActivateRoomList:
        return "frmActivateRoomList";
    case Screen::frmCommunication:
        return "frmCommunication";
    case Screen::frmERComm:
        return "frmERComm";
    }
    return "";
}

namespace {

QHash<int, ScreenOpener>& openers() {
    static QHash<int, ScreenOpener> table;
    return table;
}

MenuAction screen(Screen s, OpenAs how = OpenAs::Modal, int tab = -1) {
    MenuAction a;
    a.kind = ActionKind::OpenScreen;
    a.screen = {s, how, tab};
    return a;
}

// A report prompt that reads strReportName to know which report it asks the dates for.
MenuAction prompt(const char* reportName) {
    MenuAction a = screen(Screen::frmReportDate);
    a.reportName = reportName;
    return a;
}

MenuAction gate(Screen s) {
    MenuAction a = screen(s);
    a.kind = ActionKind::AdminGate;
    return a;
}

MenuAction report(const char* file, ReportFolder folder, QStringList values, bool groupTree) {
    MenuAction a;
    a.kind = ActionKind::Report;
    // Every report of the main window opens in a new viewer with an empty caption.
    a.report = {QString::fromLatin1(file), folder, std::move(values), groupTree, QString(), false};
    return a;
}

MenuAction kind(ActionKind k) {
    MenuAction a;
    a.kind = k;
    return a;
}

// The one map from each opener of the main window to what it does.
const QHash<QString, MenuAction>& actions() {
    using F = ReportFolder;
    static const QHash<QString, MenuAction> table = [] {
        QHash<QString, MenuAction> t;
        // File
        t[QStringLiteral("mnuSearchRoom")] = kind(ActionKind::RoomSearch);
        t[QStringLiteral("mnuChargeLinen")] = screen(Screen::frmLinenCharge, OpenAs::MdiChild);
        t[QStringLiteral("mnuCloseRoom")] = screen(Screen::frmCloseRooms);
        t[QStringLiteral("mnuRoomsforOccupancy")] = screen(Screen::frmRoomsForOccupancy);
        t[QStringLiteral("mnuWithDischargeNotice")] = screen(Screen::frmDischargeNotice);
        t[QStringLiteral("mnuStop")] = screen(Screen::frmStop, OpenAs::Modeless);
        // Viewing
        t[QStringLiteral("mnuViewRoomAvailability")] = screen(Screen::frmRoomAvailability);
        t[QStringLiteral("mnuViewRoomStatus")] = screen(Screen::frmRoomStatus, OpenAs::Modeless);
        t[QStringLiteral("mnuViewRecentAdmission")] = screen(Screen::frmRecentAdmission);
        // File Maintenance
        t[QStringLiteral("mnuCancellation")] = screen(Screen::frmCancellation);
        t[QStringLiteral("mnuRePrint")] = screen(Screen::frmReprintChargeSlip);
        t[QStringLiteral("mnuUpdateRoomStatus")] = screen(Screen::frmUpdateRoomStatus);
        t[QStringLiteral("mnuRoomLog")] = screen(Screen::frmRoomLog);
        t[QStringLiteral("mnuRmCheckList")] = screen(Screen::frmRmCheckList);
        t[QStringLiteral("mnuCorvaler_Names")] = screen(Screen::frmCorvalers);
        t[QStringLiteral("mnuUser")] = gate(Screen::frmUserSettings);
        t[QStringLiteral("mnuUserUpdates")] = gate(Screen::frmUserUpdate);
        // Reports
        t[QStringLiteral("mnuRmLog")] = prompt("RoomLog");
        t[QStringLiteral("mnuRptRoomsAvailability")] =
            report("RoomAvailability.rpt", F::Reports, {}, true);
        t[QStringLiteral("mnuRptRoomsCleaned")] = prompt("RoomsCleaned");
        t[QStringLiteral("mnuRptRoomsClosed")] =
            report("RoomsClosed.rpt", F::Reports, {QStringLiteral("3")}, true);
        t[QStringLiteral("mnuRptDefectiveRooms")] = prompt("DefectiveRooms");
        t[QStringLiteral("mnuDischargewithDiagnosis")] =
            report("DischargewithDiagnosis.rpt", F::Reports, {}, true);
        t[QStringLiteral("mnuAdmDiagnosis")] =
            report("PatientAdmDiagnosis.rpt", F::Reports, {}, true);
        t[QStringLiteral("mnuRptCharges")] = screen(Screen::frmReportbyShift);
        t[QStringLiteral("mnuRptReprintCS")] = screen(Screen::frmReprintChargeSlip);
        MenuAction income = kind(ActionKind::IncomeReport);
        income.report = {
            QStringLiteral("ExtraLinenIncome.rpt"), F::Reports, {}, true, QString(), false};
        t[QStringLiteral("mnuRptIncomeReport")] = income;
        // Help
        t[QStringLiteral("mnuAbout")] = kind(ActionKind::VersionBox);
        // Communication
        t[QStringLiteral("mnuRmCleaning")] = screen(Screen::frmRoomsforCleaning);
        t[QStringLiteral("mnuDischargeNotice")] = screen(Screen::frmDischargeNotice);
        t[QStringLiteral("mnuActivate")] = screen(Screen::frmActivateRoomList);
        // The room status board on its third tab, "Defective Rooms".
        t[QStringLiteral("mnuDefectiveRoom")] = screen(Screen::frmRoomStatus, OpenAs::Modal, 2);

        // Toolbar
        t[QStringLiteral("btnRoomSearch")] = kind(ActionKind::RoomSearch);
        t[QStringLiteral("btnPatientSearch")] = kind(ActionKind::PatientSearch);
        t[QStringLiteral("btnRoomStatus")] = screen(Screen::frmRoomStatus, OpenAs::Modal);
        t[QStringLiteral("btnChargeLinen")] = screen(Screen::frmLinenCharge, OpenAs::MdiChild);
        t[QStringLiteral("btnRecentAdmission")] = screen(Screen::frmRecentAdmission);
        MenuAction closedBill = report("AdmissionsWithClosedBills.rpt", F::Reports, {}, false);
        closedBill.reportWithAddress = true;
        t[QStringLiteral("btnClosedBill")] = closedBill;
        t[QStringLiteral("btnExit")] = kind(ActionKind::ExitQuestion);

        // The toolbar's report drop-down
        t[QStringLiteral("bmnuRptRoomAvailability")] =
            report("RoomAvailability.rpt", F::Program, {}, true);
        // Sets the report name as the menu's "Rooms Cleaned" does, so the prompt never runs
        // whatever report was chosen last.
        t[QStringLiteral("bmnuRptRooomsCleaned")] = prompt("RoomsCleaned");
        t[QStringLiteral("bmnuRptRoomsClosed")] =
            report("RoomsClosed.rpt", F::Program, {QStringLiteral("3")}, true);
        t[QStringLiteral("bmnuRptDefectiveRooms")] =
            report("DefectiveRooms.rpt", F::Program, {}, true);
        t[QStringLiteral("bmnuRptCharges")] = screen(Screen::frmReportbyShift);
        t[QStringLiteral("bmnuRptIncomeReport")] = income;

        // Hidden buttons and characters that are never shown
        t[QStringLiteral("cmdStationLink")] = screen(Screen::frmERComm);
        return t;
    }();
    return table;
}

} // namespace

void registerScreen(Screen s, ScreenOpener opener) {
    openers().insert(int(s), std::move(opener));
}

void unregisterScreen(Screen s) {
    openers().remove(int(s));
}

bool isScreenRegistered(Screen s) {
    return openers().contains(int(s));
}

bool openScreen(const ScreenRequest& request) {
    const auto it = openers().constFind(int(request.screen));
    if (it == openers().constEnd() || !*it)
        return false;
    // A copy, so an opener that re-registers its screen while open is safe.
    const ScreenOpener opener = *it;
    opener(request);
    return true;
}

const MenuAction& menuAction(const QString& opener) {
    static const MenuAction nothing;
    const auto& table = actions();
    const auto it = table.constFind(opener);
    return it == table.constEnd() ? nothing : *it;
}

} // namespace shell
