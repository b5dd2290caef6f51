/*
 * Asks for a period and requests the rooms report that strReportName selects. The selector is
 * looked up in a small table, which gives the report file, whether a list mode goes ahead of the
 * dates, and whether the group tree shows. The main window must therefore set strReportName before
 * Enter is pressed. Adding a report of this kind takes one more table row, as long as its
 * parameters follow the same pattern.
 */
#include "shell/frmReportDate.h"

#include "platform/forms/Formats.h"
#include "platform/forms/Guard.h"
#include "platform/forms/InputParts.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/Twips.h"
#include "shell/Module1.h"
#include "shell/ReportRequests.h"

#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QPushButton>

namespace shell {

namespace {

// The report of each selector: the cleanings take the list mode "2" ahead of the period, the
// room log is shown without its group tree.
struct DateReport {
    // Compared exactly, including upper and lower case, with strReportName.
    const char* selector;
    const char* file;
    // Parameters are matched by position, so this flag also decides whether the start date is the
    // first value or the second.
    bool withListMode;
    bool showGroupTree;
};
constexpr DateReport DateReports[] = {
    {"RoomsCleaned", "RoomsCleaned.rpt", true, true},
    {"DefectiveRooms", "DefectiveRooms.rpt", false, true},
    {"RoomLog", "CorvaleLog.rpt", false, false},
};

} // namespace

frmReportDate::frmReportDate() {
    setObjectName(QStringLiteral("frmReportDate"));
}

void frmReportDate::createControls(QDialog* window) {
    forms::fixedWindow(window, QStringLiteral("frmReportDate"), QStringLiteral("Corvale"),
                       FormWidth, FormHeight);
    const QFont heading = forms::font(QStringLiteral("Bookman Old Style"), 11.25, true);
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    forms::label(window, QStringLiteral("Start Date "), 240, 240, 1500, 315, heading);
    StartDate = forms::datePicker(window, "StartDate", 1800, 210, 2340, plain);
    forms::label(window, QStringLiteral("End Date "), 240, 720, 1500, 315, heading);
    EndDate = forms::datePicker(window, "EndDate", 1800, 690, 2340, plain);

    auto* rule = new QFrame(window);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    forms::setGeometryTwips(rule, 120, 1140, FormWidth - 360, 30);

    const QFont buttons = forms::font(QStringLiteral("Arial"), 9, true);
    cmdEnter =
        forms::button(window, "cmdEnter", QStringLiteral("&Enter"), 1740, 1200, 1200, 330, buttons);
    cmdClose =
        forms::button(window, "cmdClose", QStringLiteral("&Close"), 3000, 1200, 1200, 330, buttons);
    forms::on(cmdEnter.data(), &QPushButton::clicked, this, [this] { cmdEnter_Click(); });
    forms::on(cmdClose.data(), &QPushButton::clicked, this, [this] { Unload(); });
    setEscapeCloses();
}

// Both dates start at today, so pressing Enter straight away asks for a one-day period.
void frmReportDate::Form_Load() {
    forms::centreOnOwner(windowIfLoaded(), forms::mainWindow());
    StartDate->setDate(QDate::currentDate());
    EndDate->setDate(QDate::currentDate());
    StartDate->setFocus();
}

// For "RoomsCleaned" the values are "2", start, end; for "DefectiveRooms" they are just start and
// end.
void frmReportDate::cmdEnter_Click() {
    const QString& selector = Module1::SignInValues().strReportName;
    for (const DateReport& report : DateReports) {
        if (selector != QLatin1String(report.selector))
            continue;
        QStringList values;
        if (report.withListMode)
            values << QStringLiteral("2");
        // The dates are copied into values before the window unloads, since the pickers are its
        // children. The table row is static, so the request after Unload needs nothing from the
        // window.
        values << forms::toMmDdYyyy(StartDate->date()) << forms::toMmDdYyyy(EndDate->date());
        // The viewer is a child of the main window: this modal window goes first.
        Unload();
        // The request comes after the window has closed, so an error thrown while the report is
        // opened finds this window already gone.
        requestReport({QLatin1String(report.file), ReportFolder::Reports, values,
                       report.showGroupTree, QString(), false});
        return;
    }
}

} // namespace shell
