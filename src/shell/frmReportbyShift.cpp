/*
 * Asks for the start and stop hour of a shift and requests the charges report for it. Choosing an
 * hour in either list stores a full date-time in m_start or m_stop, and the print button formats
 * those stored values, not the texts showing in the lists. The window then unloads before the
 * request goes out.
 */
#include "shell/frmReportbyShift.h"

#include "platform/forms/Guard.h"
#include "platform/forms/InputParts.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/Twips.h"
#include "shell/Module1.h"
#include "shell/ReportRequests.h"
#include "shell/ShiftHours.h"

#include <QComboBox>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace shell {

frmReportbyShift::frmReportbyShift() {
    setObjectName(QStringLiteral("frmReportbyShift"));
}

QDateTime frmReportbyShift::zeroDateTimeValue() {
    return zeroDateTime();
}

void frmReportbyShift::createControls(QDialog* window) {
    forms::fixedWindow(window, QStringLiteral("frmReportbyShift"), QStringLiteral("Corvale"),
                       FormWidth, FormHeight);
    const QFont heading = forms::font(QStringLiteral("MS Sans Serif"), 12, true);
    const QFont plain = forms::font(QStringLiteral("MS Sans Serif"), 9.75);
    forms::label(window, QStringLiteral("Enter Shift : "), 240, 180, 3000, 330, heading);

    // Both lists share their size, font and top edge and differ in name and left position. They
    // are not editable, so a chosen text always comes from the items loaded into the list.
    const auto shiftList = [&](const char* name, int left) {
        auto* list = new QComboBox(window);
        list->setObjectName(QLatin1String(name));
        list->setFont(plain);
        list->setEditable(false);
        forms::setGeometryTwips(list, left, 660, 1560, 330);
        return list;
    };
    cmbStartTime = shiftList("cmbStartTime", 240);
    forms::label(window, QStringLiteral("TO"), 1920, 705, 420, 255, plain)
        ->setAlignment(Qt::AlignCenter);
    cmbStopTime = shiftList("cmbStopTime", 2400);

    QFrame* box = forms::frame(window, "fraButtons", QString(), 2640, 1080, 1500, 600);
    Image1 = forms::pictureButton(box, "Image1", QStyle::SP_DialogSaveButton, 180, 150);
    Image1->setToolTip(QStringLiteral("Print"));
    Image2 = forms::pictureButton(box, "Image2", QStyle::SP_DialogCloseButton, 840, 150);
    Image2->setToolTip(QStringLiteral("Close"));

    // The activated signal comes from a choice by the user and not from code that sets the index,
    // so filling the lists and clearing their selection leaves m_start and m_stop alone. The date
    // is today's at the moment of the choice.
    forms::on(cmbStartTime.data(), &QComboBox::activated, this, [this](int index) {
        m_start = shiftDateTime(cmbStartTime->itemText(index), QDate::currentDate());
    });
    forms::on(cmbStopTime.data(), &QComboBox::activated, this, [this](int index) {
        m_stop = shiftDateTime(cmbStopTime->itemText(index), QDate::currentDate());
    });
    forms::on(Image1.data(), &QToolButton::clicked, this, [this] { Image1_Click(); });
    forms::on(Image2.data(), &QToolButton::clicked, this, [this] { Unload(); });
    setEscapeCloses();
}

// The lists open with nothing selected, but m_start and m_stop are not reset here.
void frmReportbyShift::Form_Load() {
    forms::centreOnOwner(windowIfLoaded(), forms::mainWindow());
    LoadShiftHours(cmbStartTime);
    LoadShiftHours(cmbStopTime);
    cmbStartTime->setFocus();
}

// The report takes three values by position: start, stop and company address. A 10:00PM start goes
// as that day's date followed by "10:00:00 PM".
void frmReportbyShift::Image1_Click() {
    // An end never chosen goes as it stands: the empty date-time, or an earlier opening's hour.
    const QStringList values = {shiftValue(m_start), shiftValue(m_stop),
                                Module1::SignInValues().strCompanyAddress};
    Unload();
    // Unlike the reports that take a period of dates, this file lies beside the program and not in
    // the Reports folder, hence ReportFolder::Program.
    requestReport({QStringLiteral("ChargesReport.rpt"), ReportFolder::Program, values, true,
                   QString(), false});
}

} // namespace shell
