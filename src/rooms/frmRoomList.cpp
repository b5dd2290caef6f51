#include "rooms/frmRoomList.h"

#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/InputParts.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "rooms/frmRoomLog.h"

#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

namespace rooms {

namespace {
constexpr int HeadingHeight = 600;
// The accommodation (column 4) is carried for the room history, not shown.
const int GridWidths[] = {110, 1100, 2700, 2700, 1};
const QString Procedure = QStringLiteral("CORVALE..spTamb_CorvaleLog_Per_RoomID");
} // namespace

frmRoomList::frmRoomList() {
    setObjectName(QStringLiteral("frmRoomList"));
}

void frmRoomList::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    forms::fixedWindow(window, QStringLiteral("frmRoomList"), QStringLiteral("CORVALE"), FormWidth,
                       FormHeight);
    forms::headingBand(window, "lblHeading", QStringLiteral("Room List"),
                       {forms::font(QStringLiteral("Arial"), 14.25, true), 120, true}, 0, 0,
                       FormWidth, HeadingHeight);

    QFrame* search = forms::frame(window, "fraSearch", QStringLiteral("Search Room :"), 60,
                                  HeadingHeight + 60, FormWidth - 120, 780, bold);
    forms::label(search, QStringLiteral("Room No. :"), 180, 330, 1080, 255, plain);
    txtRoomNumber = forms::textBox(search, "txtRoomNumber", 1260, 270, 1800, 345, plain);
    cmdSearch =
        forms::pictureButton(search, "cmdSearch", QStyle::SP_FileDialogContentsView, 3120, 255);

    const int gridTop = HeadingHeight + 900;
    const int inside = FormHeight - forms::TitleAndBorders;
    flgChargedItemGrid = new forms::FlexGrid(window);
    flgChargedItemGrid->setObjectName(QStringLiteral("flgChargedItemGrid"));
    flgChargedItemGrid->setFont(plain);
    flgChargedItemGrid->setFixedRows(1);
    flgChargedItemGrid->setFixedCols(1);
    forms::setGeometryTwips(flgChargedItemGrid, 60, gridTop, FormWidth - 120,
                            inside - gridTop - 60);

    forms::on(cmdSearch.data(), &QToolButton::clicked, this, [this] { cmdSearch_Click(); });
    forms::on(txtRoomNumber.data(), &QLineEdit::returnPressed, this, [this] { cmdSearch_Click(); });
    forms::on(flgChargedItemGrid.data(), &forms::FlexGrid::DblClick, this,
              [this] { flgChargedItemGrid_DblClick(); });
}

void frmRoomList::Form_Load() {
    flgChargedItemGrid->setFormatString(
        QStringLiteral(" | Room Number | Room Description | Station "));
    for (int col = 0; col < int(std::size(GridWidths)); ++col)
        flgChargedItemGrid->setColWidth(col, GridWidths[col]);
    flgChargedItemGrid->bind(forms::sessionConnection().call(
        Procedure, {QStringLiteral("1"), QString(), QString(), QString()}));
    flgChargedItemGrid->setColWidth(4, GridWidths[4]);
}

void frmRoomList::cmdSearch_Click() {
    flgChargedItemGrid->bind(forms::sessionConnection().call(
        Procedure, {QStringLiteral("2"), txtRoomNumber->text().trimmed(), QString(), QString()}));
    flgChargedItemGrid->setColWidth(4, GridWidths[4]);
}

void frmRoomList::flgChargedItemGrid_DblClick() {
    forms::FlexGrid* grid = flgChargedItemGrid;
    const int row = grid->row();
    if (row < grid->fixedRows() || grid->cols() < 5)
        return;
    frmRoomLog& history = forms::loaded<frmRoomLog>();
    history.txtRoom->setText(grid->textMatrix(row, 1));
    history.txtRoomDesc->setText(grid->textMatrix(row, 2));
    history.txtStation->setText(grid->textMatrix(row, 3));
    history.txtAccomodation->setText(grid->textMatrix(row, 4));
    history.cmdView->setEnabled(true);
    Unload();
}

} // namespace rooms
