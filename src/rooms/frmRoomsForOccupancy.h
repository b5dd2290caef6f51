#pragma once

#include "platform/forms/Form.h"

#include <QPointer>

class QLineEdit;

namespace forms {
class FlexGrid;
}

namespace rooms {

// "List of Rooms Ready for Occupancy": the rooms the section has cleaned and that nothing holds,
// with their count, read once as the window opens. Nothing else happens in this window.
class frmRoomsForOccupancy : public forms::Form {
    Q_OBJECT
public:
    frmRoomsForOccupancy();

    QPointer<forms::FlexGrid> flgGrid;
    QPointer<QLineEdit> txtNorec;

    static constexpr int FormWidth = 6300;
    static constexpr int FormHeight = 6600;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
};

} // namespace rooms
