/*
 * Lays out a heading, a grid and a record count in createControls, then fills the grid and the
 * count from one stored procedure call in Form_Load. Loading writes through the control pointers,
 * so the controls must be created first.
 */
#include "rooms/frmRoomsForOccupancy.h"

#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/RecordCount.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"

#include <QDialog>
#include <QLineEdit>

namespace rooms {

namespace {
constexpr int HeadingHeight = 600;
// Columns 0 to 3. Together they take 5800 of the grid's 6180 (FormWidth less 120).
const int GridWidths[] = {100, 1100, 1900, 2700};
} // namespace

frmRoomsForOccupancy::frmRoomsForOccupancy() {
    setObjectName(QStringLiteral("frmRoomsForOccupancy"));
}

void frmRoomsForOccupancy::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    forms::fixedWindow(window, QStringLiteral("frmRoomsForOccupancy"), QStringLiteral("Corvale"),
                       FormWidth, FormHeight);
    forms::headingBand(window, "lblHeading", QStringLiteral("List of Rooms Ready for Occupancy"),
                       {forms::font(QStringLiteral("Arial"), 12, true), 120, true}, 0, 0, FormWidth,
                       HeadingHeight);

    // The lower parts are measured up from this inner height: the grid starts at 660 and ends at
    // inside - 540, so the count box at inside - 450 sits 90 below it.
    const int inside = FormHeight - forms::TitleAndBorders;
    flgGrid = new forms::FlexGrid(window);
    flgGrid->setObjectName(QStringLiteral("flgGrid"));
    flgGrid->setFont(plain);
    flgGrid->setFixedRows(1);
    flgGrid->setFixedCols(1);
    forms::setGeometryTwips(flgGrid, 60, HeadingHeight + 60, FormWidth - 120,
                            inside - HeadingHeight - 600);

    forms::label(window, QStringLiteral("No. of Records : "), 120, inside - 420, 1500, 255, bold);
    txtNorec = forms::countBox(window, "txtNorec", 1620, inside - 450, 1200, 315, plain);
}

void frmRoomsForOccupancy::Form_Load() {
    // The blank first caption belongs to the fixed column, which puts "Room No." over column 1.
    flgGrid->setFormatString(QStringLiteral(" | ^Room No. | Date Updated | Updated By "));
    for (int col = 0; col < int(std::size(GridWidths)); ++col)
        flgGrid->setColWidth(col, GridWidths[col]);
    const db::Recordset rooms =
        forms::sessionConnection().call(QStringLiteral("CORVALE..sp_Tamb_RoomforOccupancy"));
    flgGrid->bind(rooms, forms::FlexGrid::EmptyResult::Show);
    // Counted from the recordset, because the grid's own rows include the caption row.
    forms::showCount(txtNorec, rooms.recordCount());
}

} // namespace rooms
