#pragma once

#include "platform/forms/Form.h"

#include <QPointer>

class QPushButton;

namespace forms {
class FlexGrid;
}

namespace rooms {

// The defective or on-hold rooms whose period is over, to be activated: the chosen room goes to
// the defective-room dialog, which records its activation as one from this list.
class frmActivateRoomList : public forms::Form {
    Q_OBJECT
public:
    frmActivateRoomList();

    void Show_Rooms();

    QPointer<forms::FlexGrid> grdActivateRooms;
    QPointer<QPushButton> cmdSelect, cmdExit;

    static constexpr int FormWidth = 12000;
    static constexpr int FormHeight = 6600;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    void grdActivateRooms_DblClick();
};

} // namespace rooms
