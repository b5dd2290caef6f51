#include "rooms/frmRoomAvailability.h"

#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/InputParts.h"
#include "platform/forms/RecordCount.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"

#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace rooms {

namespace {

constexpr int HeadingHeight = 600;
const int GridWidths[] = {110, 1100, 2700, 1500, 1300};

} // namespace

frmRoomAvailability::frmRoomAvailability() {
    setObjectName(QStringLiteral("frmRoomAvailability"));
}

void frmRoomAvailability::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    forms::fixedWindow(window, QStringLiteral("frmRoomAvailability"), QStringLiteral("Corvale"),
                       FormWidth, FormHeight);
    forms::headingBand(window, "lblHeading", QStringLiteral("Room Availability"),
                       {forms::font(QStringLiteral("Arial"), 14.25, true), 120, true}, 0, 0,
                       FormWidth, HeadingHeight);

    QFrame* search = forms::frame(window, "fraSearch", QStringLiteral("Search Room :"), 60,
                                  HeadingHeight + 60, FormWidth - 120, 900, bold);
    optAvailable = new QRadioButton(QStringLiteral("Available"), search);
    optAvailable->setObjectName(QStringLiteral("optAvailable"));
    optAvailable->setFont(plain);
    forms::setGeometryTwips(optAvailable, 180, 360, 1200, 300);
    optClosed = new QRadioButton(QStringLiteral("Occupied"), search);
    optClosed->setObjectName(QStringLiteral("optClosed"));
    optClosed->setFont(plain);
    forms::setGeometryTwips(optClosed, 1440, 360, 1200, 300);
    forms::label(search, QStringLiteral("Room No. :"), 2700, 390, 1080, 255, plain);
    txtRoomNumber = forms::textBox(search, "txtRoomNumber", 3780, 330, 1620, 345, plain);
    cmdSearch =
        forms::pictureButton(search, "cmdSearch", QStyle::SP_FileDialogContentsView, 5520, 315);
    cmdAll = forms::pictureButton(search, "cmdAll", QStyle::SP_FileDialogListView, 6060, 315);

    const int gridTop = HeadingHeight + 1020;
    const int inside = FormHeight - forms::TitleAndBorders;
    flgChargedItemGrid = new forms::FlexGrid(window);
    flgChargedItemGrid->setObjectName(QStringLiteral("flgChargedItemGrid"));
    flgChargedItemGrid->setFont(plain);
    flgChargedItemGrid->setFixedRows(1);
    flgChargedItemGrid->setFixedCols(1);
    forms::setGeometryTwips(flgChargedItemGrid, 60, gridTop, FormWidth - 120,
                            inside - gridTop - 540);

    forms::label(window, QStringLiteral("No. of Records : "), 120, inside - 420, 1500, 255, bold);
    txtNumRecords = forms::countBox(window, "txtNumRecords", 1620, inside - 450, 1200, 315, plain);

    // Would close the window; it is never shown, so the close box is the way out.
    cmdX = forms::button(window, "cmdX", QStringLiteral("X"), FormWidth - 600, 60, 400, 375);
    cmdX->hide();

    forms::on(optAvailable.data(), &QRadioButton::clicked, this,
              [this] { LoadRooms(QStringLiteral("3"), QString()); });
    forms::on(optClosed.data(), &QRadioButton::clicked, this,
              [this] { LoadRooms(QStringLiteral("2"), QString()); });
    const auto searchRoom = [this] {
        LoadRooms(QStringLiteral("3"), txtRoomNumber->text().trimmed());
    };
    forms::on(cmdSearch.data(), &QToolButton::clicked, this, searchRoom);
    forms::on(txtRoomNumber.data(), &QLineEdit::returnPressed, this, searchRoom);
    forms::on(cmdAll.data(), &QToolButton::clicked, this,
              [this] { LoadRooms(QStringLiteral("1"), QString()); });
    forms::on(cmdX.data(), &QPushButton::clicked, this, [this] { Unload(); });
}

void frmRoomAvailability::Form_Load() {
    flgChargedItemGrid->setFormatString(
        QStringLiteral(" | Room Number | Room Description | Station | Status "));
    for (int col = 0; col < int(std::size(GridWidths)); ++col)
        flgChargedItemGrid->setColWidth(col, GridWidths[col]);
    LoadRooms(QStringLiteral("1"), QString());
}

void frmRoomAvailability::LoadRooms(const QString& mode, const QString& room) {
    const db::Recordset rooms = forms::sessionConnection().call(
        QStringLiteral("CORVALE..sp_Tamb_RoomAvailability"), {mode, room});
    forms::showCount(txtNumRecords, rooms.recordCount());
    // A list without rows empties the grid: the count 0 stands above no room.
    flgChargedItemGrid->bind(rooms, forms::FlexGrid::EmptyResult::Show);
}

} // namespace rooms
