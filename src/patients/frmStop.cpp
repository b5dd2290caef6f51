/*
 * Lists charges from a stored procedure in a resizable grid and writes today's date as the stop
 * date of the row the user confirms. createControls builds the widgets and keeps the layout
 * closure in m_layOut, which Form_Resize runs again; Form_Load fills the grid through LoadList.
 * cmdSelect_Click takes the reference number from the grid's current row, updates the table and
 * calls LoadList again, so the grid itself is the only record of what was listed.
 */
#include "patients/frmStop.h"

#include "patients/Session.h"
#include "platform/db/Connection.h"
#include "platform/forms/Colours.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/Twips.h"

#include <QDate>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace patients {

namespace {

// Positions count from 0 with the blank fixed column first, so they must change along with
// GridFormat: blank 0, HospNum 1, IdNum 2, PatientName 3, RefNum 4.
constexpr int PatientNameColumn = 3;
constexpr int RefNumColumn = 4;

const QString GridFormat = QStringLiteral(
    " | HospNum | IdNum | PatientName | RefNum | Code | Description | Amount | Transdate ");
// One entry for each of the nine GridFormat captions; LoadList sizes as many columns as this array
// has.
const int GridWidths[] = {100, 1500, 1500, 1500, 2000, 1100, 4000, 1000, 5000};

constexpr int HeadingHeight = 450;
constexpr int ButtonRowHeight = 600;

} // namespace

frmStop::frmStop() {
    setObjectName(QStringLiteral("frmStop"));
}

void frmStop::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    window->setObjectName(QStringLiteral("frmStop"));
    window->setWindowTitle(QStringLiteral("Corvale"));
    window->setSizeGripEnabled(true); // a resizable border
    forms::sizeWindow(window, FormWidth, FormHeight);
    window->setMinimumSize(0, 0);
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);

    QLabel* heading = forms::headingBand(
        window, "lblHeading", QStringLiteral(" Stop Automatic Bed/TV Charging"),
        {forms::font(QStringLiteral("Arial"), 12, true), 60}, 0, 0, FormWidth, HeadingHeight);
    QPalette darkRed = heading->palette();
    darkRed.setColor(QPalette::Window, forms::vbColor(0x00000080));
    heading->setPalette(darkRed);

    QFrame* list = forms::frame(window, "fraList", QStringLiteral("List of Patients"), 60,
                                HeadingHeight + 60, FormWidth - 120, 2900, plain);
    grdTable = new forms::FlexGrid(list);
    grdTable->setObjectName(QStringLiteral("grdTable"));
    grdTable->setFont(plain);
    grdTable->setFixedRows(1);
    grdTable->setFixedCols(1);
    forms::setGeometryTwips(grdTable, 90, 270, FormWidth - 300, 2540);

    cmdSelect =
        forms::button(window, "cmdSelect", QStringLiteral("&Update"), 0, 0, 1200, 420, plain);
    cmClose = forms::button(window, "cmClose", QStringLiteral("&Close"), 0, 0, 1200, 420, plain);

    // The list and the buttons follow the border as the user resizes the window.
    const auto layOut = [this, window, list] {
        const QRect inside = forms::pixelsToTwips(window->rect());
        // The list takes what the heading, button row and margins leave: an inside height of 4785
        // gives 4785 - 450 - 600 - 120 = 3615, which puts the buttons at 4215. Below 1770 the
        // floor of 600 holds, and the buttons stay at 1200.
        const int listHeight =
            std::max(600, inside.height() - HeadingHeight - ButtonRowHeight - 120);
        forms::setGeometryTwips(list, 60, HeadingHeight + 60, inside.width() - 120, listHeight);
        // The grid is a child of the frame, so its position counts from the frame's corner; 360 is
        // the 270 above it plus 90 below.
        forms::setGeometryTwips(grdTable, 90, 270, inside.width() - 300, listHeight - 360);
        const int buttonsTop = HeadingHeight + 60 + listHeight + 90;
        // 1320 is the button's width of 1200 plus a right margin of 120; 2580 adds another 1200
        // and a gap of 60.
        forms::moveTwips(cmClose, inside.width() - 1320, buttonsTop);
        forms::moveTwips(cmdSelect, inside.width() - 2580, buttonsTop);
    };
    layOut();
    m_layOut = layOut;

    forms::on(cmdSelect.data(), &QPushButton::clicked, this, [this] { cmdSelect_Click(); });
    // "Close" has never done anything; the window closes through its title bar.
}

void frmStop::Form_Load() {
    forms::centreOnOwner(windowIfLoaded(), forms::mainWindow());
    LoadList();
}

void frmStop::Form_Resize() {
    // Calling an empty std::function throws, so a resize before createControls has stored the
    // layout must do nothing.
    if (m_layOut)
        m_layOut();
}

// A result without rows leaves the grid as it was.
void frmStop::LoadList() {
    const db::Recordset charges =
        connection().call(QStringLiteral("CORVALE..sp_Tamb_WithExtraBed"));
    if (charges.isEmpty())
        return;
    grdTable->clear();
    const auto captions = [this] {
        grdTable->setFormatString(GridFormat);
        for (int col = 0; col < int(std::size(GridWidths)); ++col)
            grdTable->setColWidth(col, GridWidths[col]);
    };
    captions();
    grdTable->bind(charges);
    // Repeated after binding so that the captions and widths set here are the last ones applied.
    captions();
}

void frmStop::cmdSelect_Click() {
    const int row = grdTable->row();
    // Row 0 holds the captions, so a charge needs at least two rows and a current row of 1 or
    // more.
    if (grdTable->rows() < 2 || row < 1)
        return;
    const QString refNum = grdTable->textMatrix(row, RefNumColumn);
    const QString patientName = grdTable->textMatrix(row, PatientNameColumn);
    if (refNum.trimmed().isEmpty())
        return;
    if (forms::MsgBox(QStringLiteral("Are you sure to stop the bed charging of the ") + patientName,
                      forms::Buttons::YesNo, forms::Icon::None,
                      QStringLiteral("Notification")) != forms::Answer::Yes)
        return;
    // Only a charge still running gets the date: a list shown before another workstation
    // stopped it must not move the stop date it already has.
    connection().execute(R"(
        UPDATE CORVALE..tbTambExtraBed SET stopdate = ?, StoppedBy = NULL
         WHERE csnumber = TRIM(?) AND stopdate IS NULL)",
                         {QDate::currentDate().toString(Qt::ISODate), refNum});
    forms::MsgBox(QStringLiteral("Record updated."), forms::Icon::Information,
                  QStringLiteral("Message"));
    // Reached only after a successful update, since a failed statement throws out of execute.
    LoadList();
}

} // namespace patients
