#include "rooms/frmRoomsforCleaning.h"

#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "rooms/frmUpdateRoom.h"

#include <QDialog>
#include <QFrame>

namespace rooms {

namespace {
constexpr int HeadingHeight = 600;
} // namespace

frmRoomsforCleaning::frmRoomsforCleaning() {
    setObjectName(QStringLiteral("frmRoomsforCleaning"));
}

void frmRoomsforCleaning::createControls(QDialog* window) {
    forms::fixedWindow(window, QStringLiteral("frmRoomsforCleaning"), QStringLiteral("Corvale"),
                       FormWidth, FormHeight);

    forms::headingBand(window, "lblHeading", QStringLiteral("Rooms for Cleaning"),
                       {forms::scaledFont(window->font(), 1.4, true), 120, true}, 0, 0, FormWidth,
                       HeadingHeight);

    fraRooms = new QFrame(window);
    fraRooms->setObjectName(QStringLiteral("fraRooms"));
    fraRooms->setFrameShape(QFrame::StyledPanel);
    forms::setGeometryTwips(fraRooms, 60, HeadingHeight + 60, FormWidth - 120,
                            FormHeight - forms::TitleAndBorders - HeadingHeight - 120);

    flgRoomsGrid = new forms::FlexGrid(fraRooms);
    flgRoomsGrid->setObjectName(QStringLiteral("flgRoomsGrid"));
    const QRect inside = forms::geometryTwips(fraRooms);
    forms::setGeometryTwips(flgRoomsGrid, 60, 60, inside.width() - 120, inside.height() - 120);

    forms::on(flgRoomsGrid.data(), &forms::FlexGrid::DblClick, [this] { flgRoomsGrid_DblClick(); });
    // The list has no button: Esc closes it as its close box does, Enter opens the current row.
    setEscapeCloses();
}

void frmRoomsforCleaning::InitGrid() {
    flgRoomsGrid->setFormatString(QStringLiteral(" | Room # | Adm. # | Room Description | Station "
                                                 "| Patient Status | Discharge/TransferDate "));
    const int widths[] = {0, 1000, 1000, 3000, 1700, 1500, 1500};
    for (int col = 0; col < int(std::size(widths)); ++col)
        flgRoomsGrid->setColWidth(col, widths[col]);
}

void frmRoomsforCleaning::Form_Load() {
    InitGrid();
    const db::Recordset rooms = forms::sessionConnection().call(
        QStringLiteral("CORVALE..sp_Tamb_RoomForCleaning"), {QStringLiteral("1"), QString("")});
    // With no room waiting the grid keeps its captions and its one empty row.
    flgRoomsGrid->bind(rooms, forms::FlexGrid::EmptyResult::KeepGrid);
}

void frmRoomsforCleaning::flgRoomsGrid_DblClick() {
    const QString room = flgRoomsGrid->textMatrix(flgRoomsGrid->row(), 1);
    // An empty row (no room waits) has nothing to clean; opening the record would show nothing.
    if (room.trimmed().isEmpty())
        return;
    m_roomToClean = room;
    Unload();
    frmUpdateRoom::Open();
}

} // namespace rooms
