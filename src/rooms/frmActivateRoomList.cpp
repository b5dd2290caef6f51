/*
 * Lists the rooms returned by a stored procedure and hands the chosen one to the defective-room
 * dialog. The controls have to exist before Form_Load, which fills the grid straight away. A
 * double-click and the Select button share one handler: it sets the shared mode, copies the row
 * into the dialog's boxes, closes this list and then opens the dialog.
 */
#include "rooms/frmActivateRoomList.h"

#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "rooms/RoomSession.h"
#include "rooms/frmDefectiveRoom.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace rooms {

namespace {
constexpr int HeadingHeight = 600;
} // namespace

frmActivateRoomList::frmActivateRoomList() {
    setObjectName(QStringLiteral("frmActivateRoomList"));
}

void frmActivateRoomList::createControls(QDialog* window) {
    forms::fixedWindow(window, QStringLiteral("frmActivateRoomList"), QStringLiteral("Form1"),
                       FormWidth, FormHeight);
    forms::headingBand(window, "lblHeading", QStringLiteral("List of Defective Rooms to Activate"),
                       {forms::scaledFont(window->font(), 1.4, true), 120, true}, 0, 0, FormWidth,
                       HeadingHeight);
    // The 1020 twips taken off pay for the gaps and the button row: 120 above the grid, 180 below
    // it and 720 from the buttons' top to the window's lower edge, so the 375 high buttons keep
    // 345 beneath them.
    const int gridHeight = FormHeight - forms::TitleAndBorders - HeadingHeight - 1020;
    grdActivateRooms = new forms::FlexGrid(window);
    grdActivateRooms->setObjectName(QStringLiteral("grdActivateRooms"));
    grdActivateRooms->setFixedRows(1);
    grdActivateRooms->setFixedCols(1);
    forms::setGeometryTwips(grdActivateRooms, 120, HeadingHeight + 120, FormWidth - 240,
                            gridHeight);
    const int bottom = HeadingHeight + 120 + gridHeight + 180;
    forms::label(window,
                 QStringLiteral("Select/Double Double click ROOM from the list to Activate."), 120,
                 bottom + 60, 6000, 315);
    // Select runs from 9360 to 10560 and Exit from 10620 to 11820, which leaves a gap of 60 and a
    // right margin of 180.
    cmdSelect = forms::button(window, "cmdSelect", QStringLiteral("Select"), FormWidth - 2640,
                              bottom, 1200, 375);
    cmdExit = forms::button(window, "cmdExit", QStringLiteral("Exit"), FormWidth - 1380, bottom,
                            1200, 375);

    forms::on(grdActivateRooms.data(), &forms::FlexGrid::DblClick,
              [this] { grdActivateRooms_DblClick(); });
    forms::on(cmdSelect.data(), &QPushButton::clicked, [this] { grdActivateRooms_DblClick(); });
    forms::on(cmdExit.data(), &QPushButton::clicked, [this] { Unload(); });
    setEscapeCloses();
}

void frmActivateRoomList::Form_Load() {
    Show_Rooms();
}

void frmActivateRoomList::Show_Rooms() {
    const db::Recordset rooms =
        forms::sessionConnection().call(QStringLiteral("CORVALE..spTamb_ShowActivatedRooms"));
    // No captions of its own: the list's column names head the grid.
    if (!rooms.isEmpty())
        grdActivateRooms->bind(rooms);
    // Column 0 is one twip wide and so practically hidden. Columns 1 to 5 are the ones the
    // double-click handler reads by position, so a change in the procedure's column order must be
    // followed there.
    const int widths[] = {1, 1000, 2500, 2000, 3000, 3000};
    for (int col = 0; col < int(std::size(widths)); ++col)
        grdActivateRooms->setColWidth(col, widths[col]);
}

void frmActivateRoomList::grdActivateRooms_DblClick() {
    // Set before the dialog is loaded, so that code run while it loads can already read the mode.
    strDefectiveMode() = QStringLiteral("Activate");
    const int row = grdActivateRooms->row();
    // A position outside the grid reads as empty text. When the list came back empty the grid was
    // not bound, and the dialog then gets blanks for the cells that do not exist.
    auto cell = [&](int col) {
        return col < grdActivateRooms->cols() && row < grdActivateRooms->rows()
                   ? grdActivateRooms->textMatrix(row, col)
                   : QString();
    };
    frmDefectiveRoom& dialog = forms::loaded<frmDefectiveRoom>();
    dialog.txtRoomID->setText(cell(1));
    // The boxes do not follow the grid's order: column 3 goes to the date and column 4 to the
    // corvaler.
    dialog.txtStation->setText(cell(2));
    dialog.txtCorvaler->setText(cell(4));
    dialog.txtDateTagged->setText(cell(3));
    dialog.txtRemarks->setPlainText(cell(5));
    // Every cell has been copied by now, so the list can close before the dialog appears.
    Unload();
    dialog.showModal();
}

} // namespace rooms
