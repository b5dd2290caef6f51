#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace forms {
class FlexGrid;
}

namespace rooms {

// "Room Availability": every room, the occupied rooms, the available rooms or one room number,
// with the number of rows shown. Read-only.
class frmRoomAvailability : public forms::Form {
    Q_OBJECT
public:
    frmRoomAvailability();

    // Replaces the list with the rooms of the mode ("1" all, "2" occupied, "3" available or,
    // with a room number, that room) and shows how many there are.
    void LoadRooms(const QString& mode, const QString& room);

    QPointer<QRadioButton> optAvailable;
    QPointer<QRadioButton> optClosed;
    QPointer<QLineEdit> txtRoomNumber;
    QPointer<QToolButton> cmdSearch;
    QPointer<QToolButton> cmdAll;
    QPointer<forms::FlexGrid> flgChargedItemGrid;
    QPointer<QLineEdit> txtNumRecords;
    QPointer<QPushButton> cmdX;

    static constexpr int FormWidth = 7500;
    static constexpr int FormHeight = 7800;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
};

} // namespace rooms
