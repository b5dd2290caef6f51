#include "shell/frmReports.h"

#include "platform/forms/Colours.h"
#include "platform/forms/Formats.h"
#include "platform/forms/Guard.h"
#include "platform/forms/InputParts.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/Twips.h"
#include "shell/Module1.h"
#include "shell/PollLogic.h"
#include "shell/ReportRequests.h"
#include "shell/ShiftHours.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QStyle>

namespace shell {

namespace {

constexpr int BandHeight = 600;
constexpr int ButtonWidth = 2160;
constexpr int ButtonHeight = 435;

// Which entry frames the mouse over a button hides.
enum class Hides { None, DateFrame, Both };

struct HelpText {
    const char* title;       // nullptr: the panel keeps its text
    const char* description; // nullptr: the panel keeps its text
    Hides hides;
};

} // namespace

frmReports::frmReports() {
    setObjectName(QStringLiteral("frmReports"));
}

void frmReports::createControls(QDialog* window) {
    forms::fixedWindow(window, QStringLiteral("frmReports"), QStringLiteral("Corvale"), FormWidth,
                       FormHeight);
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    forms::headingBand(window, "lblHeading", QStringLiteral("Reports"),
                       {forms::font(QStringLiteral("Arial"), 14.25, true), 180}, 0, 0, FormWidth,
                       BandHeight);
    const int inside = FormHeight - forms::TitleAndBorders;

    QFrame* buttons = forms::frame(window, "fraButtons", QString(), 120, BandHeight + 120,
                                   ButtonWidth + 240, inside - BandHeight - 240);
    const auto reportButton = [&](const char* name, const QString& caption, int row) {
        QPushButton* b = forms::button(buttons, name, caption, 120, 150 + row * (ButtonHeight + 90),
                                       ButtonWidth, ButtonHeight, bold);
        b->installEventFilter(this);
        return b;
    };
    cmdRptRoomAvailability =
        reportButton("cmdRptRoomAvailability", QStringLiteral("Room Availabity"), 0);
    cmdRptRoomsCleaned = reportButton("cmdRptRoomsCleaned", QStringLiteral("Rooms Cleaned"), 1);
    cmdRptRoomsClosed = reportButton("cmdRptRoomsClosed", QStringLiteral("Rooms Closed"), 2);
    cmdRptDefectiveRooms =
        reportButton("cmdRptDefectiveRooms", QStringLiteral("Defective Rooms"), 3);
    cmdRptChargesReport = reportButton("cmdRptChargesReport", QStringLiteral("Charges Report"), 4);
    cmdRptIncomeReport =
        reportButton("cmdRptIncomeReport", QStringLiteral("Monthly Income Report"), 5);
    cmdClose = reportButton("cmdClose", QStringLiteral("&Close"), 6);

    const int right = 120 + ButtonWidth + 360;
    const int rightWidth = FormWidth - right - 180;
    Image2 = new QLabel(window);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setAlignment(Qt::AlignCenter);
    Image2->setPixmap(
        QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView).pixmap(64, 64));
    forms::setGeometryTwips(Image2, right, BandHeight + 120, rightWidth, 1500);

    fmeLabel =
        forms::frame(window, "fmeLabel", QString(), right, BandHeight + 1740, rightWidth, 1320);
    lblTitle = forms::label(fmeLabel, QStringLiteral(" Room Availability Report"), 120, 120,
                            rightWidth - 240, 285, bold);
    lblDescription = forms::label(
        fmeLabel,
        QStringLiteral(" Shows the Number of Total Beds and the beds left in a room. Also shows "
                       "the room rate."),
        120, 450, rightWidth - 240, 780, plain);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The two entry frames share one place, under the help panel.
    const int entryTop = BandHeight + 3180;
    fmeReporDate =
        forms::frame(window, "fmeReporDate", QString(), right, entryTop, rightWidth, 900);
    forms::label(fmeReporDate, QStringLiteral("Enter Report Date :"), 120, 150, 1800, 285, bold);
    DTPicker1 = forms::datePicker(fmeReporDate, "DTPicker1", 1920, 105, 1560, plain);
    cmdEnter = forms::button(fmeReporDate, "cmdEnter", QStringLiteral("&Enter"), 3600, 90, 1020,
                             375, bold);

    fmeShift = forms::frame(window, "fmeShift", QString(), right, entryTop, rightWidth, 900);
    forms::label(fmeShift, QStringLiteral("Enter Shift : "), 120, 150, 1200, 285, bold);
    const auto shiftList = [&](const char* name, int left) {
        auto* list = new QComboBox(fmeShift);
        list->setObjectName(QLatin1String(name));
        list->setFont(plain);
        forms::setGeometryTwips(list, left, 105, 1200, 330);
        return list;
    };
    cmbStartTime = shiftList("cmbStartTime", 1320);
    forms::label(fmeShift, QStringLiteral("TO"), 2550, 150, 360, 285, bold)
        ->setAlignment(Qt::AlignCenter);
    cmbStopTime = shiftList("cmbStopTime", 2940);
    EnterShift =
        forms::button(fmeShift, "EnterShift", QStringLiteral("Enter"), 4200, 90, 700, 375, bold);

    window->setMouseTracking(true);
    window->installEventFilter(this);

    const auto request = [this](QPushButton* button, const char* file, QStringList values) {
        forms::on(button, &QPushButton::clicked, this,
                  [this, file, values] { closeAndRequest(QLatin1String(file), values); });
    };
    request(cmdRptRoomAvailability, "RoomAvailability.rpt", {});
    request(cmdRptRoomsClosed, "RoomsClosed.rpt", {QStringLiteral("3")});
    request(cmdRptDefectiveRooms, "DefectiveRooms.rpt", {});
    request(cmdRptIncomeReport, "ExtraLinenIncome.rpt", {});
    forms::on(cmdRptRoomsCleaned.data(), &QPushButton::clicked, this, [this] {
        fmeReporDate->show();
        fmeShift->hide();
        Image2->hide();
    });
    forms::on(cmdRptChargesReport.data(), &QPushButton::clicked, this, [this] {
        fmeShift->show();
        fmeShift->raise();
        Image2->hide();
    });
    forms::on(cmdClose.data(), &QPushButton::clicked, this, [this] { Unload(); });
    forms::on(cmdEnter.data(), &QPushButton::clicked, this, [this] {
        closeAndRequest(QStringLiteral("RoomsCleaned.rpt"),
                        {QStringLiteral("2"), forms::toMmDdYyyy(DTPicker1->date())});
    });
    forms::on(cmbStartTime.data(), &QComboBox::activated, this, [this](int index) {
        m_start = shiftDateTime(cmbStartTime->itemText(index), QDate::currentDate());
    });
    forms::on(cmbStopTime.data(), &QComboBox::activated, this, [this](int index) {
        m_stop = shiftDateTime(cmbStopTime->itemText(index), QDate::currentDate());
    });
    forms::on(EnterShift.data(), &QPushButton::clicked, this, [this] { EnterShift_Click(); });
    setEscapeCloses();
}

void frmReports::Form_Load() {
    forms::centreOnOwner(windowIfLoaded(), forms::mainWindow());
    fmeReporDate->hide();
    fmeShift->hide();
    LoadShiftHours(cmbStartTime);
    LoadShiftHours(cmbStopTime);
    DTPicker1->setDate(QDate::currentDate());

    const Module1::SignInValuesT& v = Module1::SignInValues();
    const db::Recordset row = polls::readSwitchRow(Module1::connection(), v.strEmployeeCode);
    if (row.isEmpty())
        return; // no row: every button stays enabled
    const std::pair<const char*, QPushButton*> switches[] = {
        {"RA", cmdRptRoomAvailability},      {"RC", cmdRptRoomsCleaned},
        {"RoomsCleaned", cmdRptRoomsClosed}, {"Defective", cmdRptDefectiveRooms},
        {"Income", cmdRptIncomeReport},
    };
    for (const auto& [column, button] : switches)
        button->setEnabled(polls::switchOf(row, QLatin1String(column)).value_or(false));
}

bool frmReports::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Enter || event->type() == QEvent::MouseMove)
        if (auto* widget = qobject_cast<QWidget*>(watched))
            forms::guard([&] { mouseOver(widget); });
    return forms::Form::eventFilter(watched, event);
}

void frmReports::mouseOver(QWidget* target) {
    HelpText help{nullptr, nullptr, Hides::None};
    if (target == windowIfLoaded())
        help = {" Reports Menu", " Click the Available Buttons to produce report. ", Hides::None};
    else if (target == cmdClose)
        help = {" Close Button", " Click this Button to unload the form.", Hides::None};
    else if (target == cmdRptChargesReport)
        help = {" Printing of Charges",
                "Prints the charges being entered on a particular span of time.", Hides::DateFrame};
    else if (target == cmdRptDefectiveRooms)
        help = {" Defective Rooms Report", "Shows the rooms beging tagged as Defective",
                Hides::Both};
    else if (target == cmdRptIncomeReport)
        help = {" Monthly Income Report",
                "A report that will show the total amount and quantity of Extra Linens Acquired "
                "of a particular month.",
                Hides::Both};
    else if (target == cmdRptRoomAvailability)
        help = {nullptr, nullptr, Hides::Both};
    else if (target == cmdRptRoomsCleaned)
        help = {" Rooms Cleaned Report", "Shows the rooms cleaned for a Particular date",
                Hides::None};
    else if (target == cmdRptRoomsClosed)
        help = {" Rooms Closed Report", "Shows the rooms being tagged as closed.", Hides::Both};
    else
        return;
    Image2->show();
    if (help.title)
        lblTitle->setText(QLatin1String(help.title));
    if (help.description)
        lblDescription->setText(QLatin1String(help.description));
    if (help.hides != Hides::None)
        fmeReporDate->hide();
    if (help.hides == Hides::Both)
        fmeShift->hide();
}

void frmReports::closeAndRequest(const QString& file, const QStringList& values) {
    Unload();
    requestReport({file, ReportFolder::Program, values, true, QString(), false});
}

void frmReports::EnterShift_Click() {
    // The request goes first and the window closes after it: the viewer opens behind this
    // window and can be used as soon as it has gone.
    requestReport({QStringLiteral("ChargesReport.rpt"),
                   ReportFolder::Program,
                   {shiftValue(m_start.isValid() ? m_start : zeroDateTime()),
                    shiftValue(m_stop.isValid() ? m_stop : zeroDateTime()),
                    Module1::SignInValues().strCompanyAddress},
                   true,
                   QString(),
                   false});
    Unload();
}

} // namespace shell
