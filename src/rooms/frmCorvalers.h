#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <array>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace forms {
class FlexGrid;
}

namespace rooms {

// The roster of the cleaning staff: the active (or in-active) members, a new member under the
// next free staff number, and a member's names and status edited; a save asks for the posting
// confirmation.
class frmCorvalers : public forms::Form {
    Q_OBJECT
public:
    frmCorvalers();

    // The next free staff number (highest + 1; 1 for an empty roster), as last computed.
    qint16 nextNumber() const { return m_nextNumber; }

    void GetNextCorvalerNumber();
    void DisplayCorvaler();
    // The active members, the window's load and what follows a save.
    void ListCorvalers();

    QPointer<QPushButton> cmdNew, cmdEdit;
    QPointer<QTabWidget> SSTab1;
    QPointer<forms::FlexGrid> MSHFlexGrid1;
    QPointer<QLineEdit> txtNum;
    std::array<QPointer<QLineEdit>, 3> Text1; // first, middle, last name
    QPointer<QRadioButton> Opt, Opt2;
    QPointer<QPushButton> cmdSave, cmdExit;
    QPointer<QCheckBox> chkInActive;

    static constexpr int FormWidth = 7005;
    static constexpr int FormHeight = 5520;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    void setGridLayout();
    void setNewEntryEnabled(bool enabled);
    void cmdNew_Click();
    void cmdSave_Click();
    void chkInActive_Click();

    qint16 m_nextNumber = 0;
};

} // namespace rooms
