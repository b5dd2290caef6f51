#include "rooms/frmRoomLog.h"

#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Formats.h"
#include "platform/forms/Guard.h"
#include "platform/forms/InputParts.h"
#include "platform/forms/KeyFilter.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "rooms/frmRoomList.h"

#include <QDate>
#include <QDateEdit>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>

namespace rooms {

namespace {

constexpr int HeadingHeight = 600;
const QString Procedure = QStringLiteral("CORVALE..spTamb_CorvaleLog_Per_RoomID");

} // namespace

frmRoomLog::frmRoomLog() {
    setObjectName(QStringLiteral("frmRoomLog"));
}

void frmRoomLog::createControls(QDialog* window) {
    const QFont plain = forms::font(QStringLiteral("Arial"), 9);
    const QFont bold = forms::font(QStringLiteral("Arial"), 9, true);
    forms::fixedWindow(window, QStringLiteral("frmRoomLog"), QStringLiteral("CORVALE"), FormWidth,
                       FormHeight);
    forms::headingBand(window, "lblHeading", QStringLiteral("Room Log"),
                       {forms::font(QStringLiteral("Arial"), 14.25, true), 120, true}, 0, 0,
                       FormWidth, HeadingHeight);

    QFrame* room =
        forms::frame(window, "fraRoom", {}, 60, HeadingHeight + 60, FormWidth - 120, 1320, bold);
    forms::label(room, QStringLiteral("Room No."), 120, 180, 1100, 255, bold);
    txtRoom = forms::textBox(room, "txtRoom", 1260, 120, 1500, 345, plain);
    forms::attachKeyFilter(txtRoom, forms::KeyRule::UpperCase);
    forms::label(room, QStringLiteral("Room Desc."), 2940, 180, 1100, 255, bold);
    txtRoomDesc = forms::textBox(room, "txtRoomDesc", 4080, 120, 3600, 345, plain, true);
    forms::label(room, QStringLiteral("Station"), 120, 660, 1100, 255, bold);
    txtStation = forms::textBox(room, "txtStation", 1260, 600, 2900, 345, plain, true);
    forms::label(room, QStringLiteral("Accomodation"), 4320, 660, 1300, 255, bold);
    txtAccomodation = forms::textBox(room, "txtAccomodation", 5640, 600, 2040, 345, plain, true);

    forms::label(room, QStringLiteral("Discharge Date"), 8040, 180, 1400, 255, bold);
    StartDate = forms::datePicker(room, "StartDate", 9480, 120, 1600, plain);
    forms::label(room, QStringLiteral("To"), 8040, 660, 1400, 255, bold);
    EndDate = forms::datePicker(room, "EndDate", 9480, 600, 1600, plain);
    cmdView = forms::button(room, "cmdView", QStringLiteral("View"), 11400, 360, 1200, 480, bold);

    const int gridTop = HeadingHeight + 1500;
    const int inside = FormHeight - forms::TitleAndBorders;
    MSHFlexGrid1 = new forms::FlexGrid(window);
    MSHFlexGrid1->setObjectName(QStringLiteral("MSHFlexGrid1"));
    MSHFlexGrid1->setFont(plain);
    MSHFlexGrid1->setFixedRows(1);
    MSHFlexGrid1->setFixedCols(1);
    forms::setGeometryTwips(MSHFlexGrid1, 60, gridTop, FormWidth - 120, inside - gridTop - 60);

    forms::on(txtRoom.data(), &QLineEdit::returnPressed, this, [this] { LookupRoom(); });
    forms::on(cmdView.data(), &QPushButton::clicked, this, [this] { cmdView_Click(); });
}

void frmRoomLog::Form_Load() {
    StartDate->setDate(QDate::currentDate());
    EndDate->setDate(QDate::currentDate());
    cmdView->setEnabled(false);
}

void frmRoomLog::LookupRoom() {
    const db::Recordset found = forms::sessionConnection().call(
        Procedure, {QStringLiteral("2"), txtRoom->text().trimmed(), QString(), QString()});
    if (found.isEmpty()) {
        // A number that names no room is no error: the user picks the room from the list.
        forms::instance<frmRoomList>().showModal();
        return;
    }
    txtRoom->setText(found.text(QStringLiteral("RoomID")));
    txtRoomDesc->setText(found.text(QStringLiteral("RoomDescription")));
    txtStation->setText(found.text(QStringLiteral("Station")));
    txtAccomodation->setText(found.text(QStringLiteral("Accomodation")));
    cmdView->setEnabled(true);
}

void frmRoomLog::cmdView_Click() {
    const db::Recordset history = forms::sessionConnection().call(
        Procedure, {QStringLiteral("3"), txtRoom->text().trimmed(),
                    forms::toMmDdYyyy(StartDate->date()), forms::toMmDdYyyy(EndDate->date())});
    MSHFlexGrid1->bind(history, forms::FlexGrid::EmptyResult::Show);
    setLogWidths();
}

void frmRoomLog::setLogWidths() {
    MSHFlexGrid1->setColWidth(0, 100);
    MSHFlexGrid1->setColWidth(1, 900);
    for (int col = 2; col <= 15; ++col)
        MSHFlexGrid1->setColWidth(col, col % 2 == 0 ? 2500 : 1200);
}

} // namespace rooms
