/*
 * Collects a room number, a choice of closed or defective and remarks, and hands them with the
 * current employee code to the shared tagging actions. Enter in the room box and the Close option
 * merely enable Save; the Save handler does the binding checks itself. A successful save empties
 * the text boxes for the next room. On unload the code reaches across to the close-room window and
 * rebinds its grid.
 */
#include "rooms/frmTagRoomClosed.h"

#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ScreenParts.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "rooms/RoomLog.h"
#include "rooms/RoomStateActions.h"
#include "rooms/frmCloseRooms.h"

#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>

namespace rooms {

namespace {
constexpr int HeadingHeight = 600;
} // namespace

frmTagRoomClosed::frmTagRoomClosed() {
    setObjectName(QStringLiteral("frmTagRoomClosed"));
}

void frmTagRoomClosed::createControls(QDialog* window) {
    forms::fixedWindow(window, QStringLiteral("frmTagRoomClosed"), QStringLiteral("Corvale"),
                       FormWidth, FormHeight);
    forms::headingBand(window, "lblHeading", QStringLiteral("Close Room"),
                       {forms::scaledFont(window->font(), 1.4, true), 120, true}, 0, 0, FormWidth,
                       HeadingHeight);

    forms::label(window, QStringLiteral("Room Number : "), 120, HeadingHeight + 180, 1500, 315);
    txtRoomNo = forms::textBox(window, "txtRoomNo", 1680, HeadingHeight + 150, 1800, 315);
    optClosed = new QRadioButton(QStringLiteral("Close"), window);
    optClosed->setObjectName(QStringLiteral("optClosed"));
    forms::setGeometryTwips(optClosed, 3720, HeadingHeight + 150, 1300, 315);
    optDefective = new QRadioButton(QStringLiteral("Defective"), window);
    optDefective->setObjectName(QStringLiteral("optDefective"));
    forms::setGeometryTwips(optDefective, 5100, HeadingHeight + 150, 1500, 315);

    auto* remarks = new QGroupBox(QStringLiteral("Remarks"), window);
    remarks->setObjectName(QStringLiteral("fraRemarks"));
    forms::setGeometryTwips(remarks, 120, HeadingHeight + 600, FormWidth - 240, 1800);
    txtRemarks2 = new QPlainTextEdit(remarks);
    txtRemarks2->setObjectName(QStringLiteral("txtRemarks2"));
    txtRemarks2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of typing a tab into the remarks.
    txtRemarks2->setTabChangesFocus(true);
    // Leaves 120 on each side of the 6660 wide group box and 120 below (300 + 1380 of 1800); the
    // 300 on top clears its title.
    forms::setGeometryTwips(txtRemarks2, 120, 300, FormWidth - 480, 1380);

    const int buttonsTop = HeadingHeight + 2520;
    cmdSave2 = forms::button(window, "cmdSave2", QStringLiteral("&Save"), FormWidth - 2520,
                             buttonsTop, 1140, 375);
    cmdClose2 = forms::button(window, "cmdClose2", QStringLiteral("&Close"), FormWidth - 1320,
                              buttonsTop, 1140, 375);

    forms::on(txtRoomNo.data(), &QLineEdit::returnPressed, [this] { txtRoomNo_Enter(); });
    // Choosing Close enables Save without a lookup. Defective has no such handler, so with it Save
    // waits for a number found by Enter, unless Close was chosen before.
    forms::onChosen(optClosed.data(), [this] { cmdSave2->setEnabled(true); });
    forms::on(cmdSave2.data(), &QPushButton::clicked, [this] { cmdSave2_Click(); });
    forms::on(cmdClose2.data(), &QPushButton::clicked, [this] { Unload(); });
    setEscapeCloses();
}

void frmTagRoomClosed::Form_Load() {
    // Nothing in this class disables Save again after loading, so an enabled button does not prove
    // that the box holds an existing room.
    cmdSave2->setEnabled(false);
    forms::centreOnOwner(windowIfLoaded(), forms::instance<frmCloseRooms>().windowIfLoaded());
}

QString frmTagRoomClosed::CheckOriginalRoomStatus() {
    // The rooms:: prefix is needed: inside the class the plain name finds this member, which takes
    // no arguments, and hides the namespace function. SaveQXLogFile below needs it for the same
    // reason.
    return rooms::CheckOriginalRoomStatus(forms::sessionConnection(), txtRoomNo->text());
}

void frmTagRoomClosed::SaveQXLogFile(const QString& strRoomID, const QString& strUserID,
                                     const QString& strRemarks) {
    rooms::SaveQXLogFile(forms::sessionConnection(), strRoomID, strUserID, strRemarks);
}

bool frmTagRoomClosed::ValidateRoomNo() {
    return roomExists(forms::sessionConnection(), txtRoomNo->text());
}

void frmTagRoomClosed::txtRoomNo_Enter() {
    if (ValidateRoomNo())
        cmdSave2->setEnabled(true);
    else
        forms::MsgBox(QStringLiteral("The Room Number You Entered does not Exist"),
                      forms::Icon::Information);
    // Focus goes to the remarks whether or not the room was found; a failed lookup leaves Save as
    // it was.
    txtRemarks2->setFocus();
}

void frmTagRoomClosed::cmdSave2_Click() {
    // Checked again here, before anything is asked or written: after a save has emptied the box,
    // or a number was typed and "Close" clicked without Enter, the box may hold no room at all.
    if (!ValidateRoomNo()) {
        forms::MsgBox(QStringLiteral("The Room Number You Entered does not Exist"),
                      forms::Icon::Information);
        return;
    }
    // Declining drops the typed number and remarks but keeps the window open and the option
    // chosen.
    if (!forms::confirmPosting(windowIfLoaded())) {
        clearBoxes();
        return;
    }
    // Returns with the boxes untouched, so the user can pick an option and press Save again; the
    // confirmation is then asked once more.
    if (!optClosed->isChecked() && !optDefective->isChecked()) {
        forms::MsgBox(QStringLiteral("Please Select if Room is to be Closed or Defective"),
                      forms::Icon::Information);
        return;
    }
    const actions::TagSave save{txtRoomNo->text(), txtRemarks2->toPlainText(),
                                forms::strEmployeeCode()};
    // The check above guarantees that one option is chosen, so the else branch can only mean
    // defective.
    if (optClosed->isChecked())
        actions::tagClosed(forms::sessionConnection(), save);
    else
        actions::tagDefective(forms::sessionConnection(), save);
    // Reached only when the action returns normally: if it throws, the typed text is not cleared.
    forms::MsgBox(QStringLiteral("Record Saved"), forms::Icon::Information);
    clearBoxes();
}

// The option buttons and Save's enabled state are left alone, so the next room starts with the
// same choice.
void frmTagRoomClosed::clearBoxes() {
    txtRoomNo->clear();
    txtRemarks2->clear();
}

// Writes straight into the other window's grid, so the caller first makes sure that window is
// loaded, as Form_Unload does.
void frmTagRoomClosed::FormatClosedRoomsGrid() {
    forms::FlexGrid* grid = forms::instance<frmCloseRooms>().GridRooms;
    grid->clear();
    grid->setFormatString(frmCloseRooms::ClosedRoomsFormat);
    const int widths[] = {100, 1300, 1800, 1600, 2200, 2200, 1500};
    for (int col = 0; col < int(std::size(widths)); ++col)
        grid->setColWidth(col, widths[col]);
}

void frmTagRoomClosed::Form_Unload() {
    // The rooms just tagged show in the close-room window as soon as this window goes.
    frmCloseRooms& closeRooms = forms::instance<frmCloseRooms>();
    // The close-room window may already be gone, and then there is no grid to refresh.
    if (!closeRooms.isLoaded())
        return;
    const db::Recordset closed = forms::sessionConnection().call(
        QStringLiteral("CORVALE..sp_Tamb_RoomsClosed"), {QStringLiteral("1")});
    // Must come before the formatting, which clears the grid: with an empty result the grid keeps
    // the rows it already shows.
    if (closed.isEmpty())
        return;
    FormatClosedRoomsGrid();
    closeRooms.GridRooms->bind(closed);
}

} // namespace rooms
