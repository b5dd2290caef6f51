#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>

class QFrame;

namespace forms {
class FlexGrid;
}

namespace rooms {

// The rooms vacated after a discharge or a transfer and waiting for cleaning, as the server
// lists them when the window opens. A double-click hands the row's room to the cleaning record.
class frmRoomsforCleaning : public forms::Form {
    Q_OBJECT
public:
    frmRoomsforCleaning();

    // The room (grid column 1, untrimmed) of the row last double-clicked; kept after the window
    // has closed, for the cleaning record to read.
    QString RoomtoClean() const { return m_roomToClean; }

    void InitGrid();

    QPointer<QFrame> fraRooms;
    QPointer<forms::FlexGrid> flgRoomsGrid;

    static constexpr int FormWidth = 14280;
    static constexpr int FormHeight = 5790;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    void flgRoomsGrid_DblClick();

    QString m_roomToClean;
};

} // namespace rooms
