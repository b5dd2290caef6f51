#pragma once

#include "rooms/RoomEntryDialog.h"

namespace rooms {

// Works on one room that the section holds as defective or on hold: with "Activate Room (Open
// Room)" it puts the room back in use, without it it records the room's status unchanged. The
// opener fills the boxes, sets strDefectiveMode ("Active" from the room status board,
// "Activate" from the activation list), which decides how the activation is recorded, and shows
// it modally; the board's On Hold tab also changes the heading to "Edit/ Activate On-Hold Rooms".
class frmDefectiveRoom : public RoomEntryDialog {
    Q_OBJECT
public:
    frmDefectiveRoom();

    // The activation's mode for strDefectiveMode: "3" for "Active", "4" for "Activate", empty
    // for anything else (the activation is then not recorded, only the room update is).
    static QString saveMode(const QString& defectiveMode);

protected:
    QString saveRoom() override;
};

} // namespace rooms
