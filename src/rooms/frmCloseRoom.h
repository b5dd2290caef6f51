#pragma once

#include "rooms/RoomEntryDialog.h"

namespace rooms {

// Updates one room that the section holds as closed or waiting for cleaning. With "ACTIVATE" it
// reopens the room and records it cleaned by the Corvaler box's text; without, it saves the
// remarks and who last updated the room, and the room stays closed. Its openers fill the boxes:
// the close-room window from its closed-rooms list (then shows it modally), the room status
// board from its rooms for cleaning (after showing it).
class frmCloseRoom : public RoomEntryDialog {
    Q_OBJECT
public:
    frmCloseRoom();

    // Set by the close-room window before it shows the dialog; nothing reads it.
    QString MotherForm;

protected:
    void Form_Load() override;
    QString saveRoom() override;
};

} // namespace rooms
