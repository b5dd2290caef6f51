#pragma once

#include "platform/forms/Form.h"

#include <QPointer>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace forms {
class FlexGrid;
}

namespace rooms {

// The history of one room between two dates. The user names the room by its number and Enter,
// or picks it from the room list, which opens when the number is not found; View then shows the
// room's events in the grid, under the column names the history gives them.
class frmRoomLog : public forms::Form {
    Q_OBJECT
public:
    frmRoomLog();

    // Looks up the room box's number: fills the room's boxes and enables View, or opens the
    // room list when no room has that number.
    void LookupRoom();
    // The history of the room box's room (trimmed) from StartDate to EndDate.
    void cmdView_Click();

    QPointer<QLineEdit> txtRoom;
    QPointer<QLineEdit> txtRoomDesc;
    QPointer<QLineEdit> txtStation;
    QPointer<QLineEdit> txtAccomodation;
    QPointer<QDateEdit> StartDate;
    QPointer<QDateEdit> EndDate;
    QPointer<QPushButton> cmdView;
    QPointer<forms::FlexGrid> MSHFlexGrid1;

    static constexpr int FormWidth = 14000;
    static constexpr int FormHeight = 8400;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    void setLogWidths();
};

} // namespace rooms
