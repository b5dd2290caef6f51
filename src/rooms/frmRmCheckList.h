#pragma once

#include "platform/forms/Form.h"

#include <QPointer>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace forms {
class FlexGrid;
}

namespace rooms {

// The catalogue of the items a room cleaning covers: the list, a new item under the next code,
// an item loaded for editing, and the item saved under its code.
class frmRmCheckList : public forms::Form {
    Q_OBJECT
public:
    frmRmCheckList();

    void LoadCheckList();

    QPointer<forms::FlexGrid> grdRoomCheckList;
    QPointer<QPushButton> cmdAdd, cmdEdit;
    QPointer<QGroupBox> fraEntry;
    QPointer<QLineEdit> txtCode, txtDescription;
    QPointer<QComboBox> txtSection;
    QPointer<QRadioButton> optActive, optInActive;
    QPointer<QPushButton> cmdSave, cmdExit;

    static constexpr int FormWidth = 6615;
    static constexpr int FormHeight = 7110;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    void setEntryEnabled();
    void cmdAdd_Click();
    void cmdEdit_Click();
    void cmdSave_Click();
};

} // namespace rooms
