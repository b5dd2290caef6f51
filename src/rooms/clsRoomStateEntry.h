#pragma once

#include <QString>

namespace rooms {

// The row chosen on the room status board, as the board hands it to the dialog that works on
// the room. Every value is the grid's text as shown.
struct clsRoomStateEntry {
    QString CleanedRoomID;      // room number
    QString CleanedRoomStation; // station
    QString UpdatedBy;          // who last updated the room's entry
    QString DateModified;       // date of the entry
    QString ClosedRoomRemarks;  // remarks
};

} // namespace rooms
