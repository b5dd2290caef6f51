/*
 * Puts a default remark in the dialog on load and, on save, runs one of two room actions depending
 * on whether "ACTIVATE" is checked.
 */
#include "rooms/frmCloseRoom.h"

#include "platform/forms/ShellHooks.h"
#include "rooms/RoomStateActions.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace rooms {

frmCloseRoom::frmCloseRoom()
    : RoomEntryDialog(
          {"frmCloseRoom", "Update Room Status", "Close Room Status", "ACTIVATE", "1"}) {}

void frmCloseRoom::Form_Load() {
    RoomEntryDialog::Form_Load();
    // Both openers replace it with what they hand over.
    txtRemarks->setPlainText(QStringLiteral("Vacant Cleaned"));
}

// Only a reopening can end in stateGone(), when the action answers Gone. Otherwise the trimmed
// room number goes into the message: " 12 " gives "Room Number 12 is updated".
QString frmCloseRoom::saveRoom() {
    const actions::ClosedRoomSave save{txtRoomID->text(), txtRemarks->toPlainText(),
                                       txtCorvaler->text(), forms::strEmployeeCode()};
    if (!optActivate->isChecked())
        actions::closedRoomSavedNotReopened(forms::sessionConnection(), save);
    else if (actions::closedRoomReopened(forms::sessionConnection(), save) ==
             actions::Outcome::Gone)
        return stateGone();
    return QStringLiteral("Room Number ") + txtRoomID->text().trimmed() +
           QStringLiteral(" is updated");
}

} // namespace rooms
