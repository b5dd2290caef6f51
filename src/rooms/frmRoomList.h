#pragma once

#include "platform/forms/Form.h"

#include <QPointer>

class QLineEdit;
class QToolButton;

namespace forms {
class FlexGrid;
}

namespace rooms {

// "Room List", the room history's picker: every room, or the one whose number is searched. A
// double-click hands the row's room to the room history and closes the list.
class frmRoomList : public forms::Form {
    Q_OBJECT
public:
    frmRoomList();

    // Replaces the list with the room of the search box's number (trimmed).
    void cmdSearch_Click();

    QPointer<QLineEdit> txtRoomNumber;
    QPointer<QToolButton> cmdSearch;
    QPointer<forms::FlexGrid> flgChargedItemGrid;

    static constexpr int FormWidth = 7200;
    static constexpr int FormHeight = 6900;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    void flgChargedItemGrid_DblClick();
};

} // namespace rooms
