#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
}
namespace forms {
class CellEditor;
class FlexGrid;
} // namespace forms

namespace rooms {

// The checklist of a cleaned room, opened from the room status board: one line per checklist
// item with two marks, which exclude each other, and a remark. A save sends every line and then
// records who checked the checklist, all in one transaction; "Save/Print" then shows the room's
// checklist report, "Save" the board again.
class frmCleanItems : public forms::Form {
    Q_OBJECT
public:
    frmCleanItems();

    // The room of every call, of the message and of the report: the board's chosen room,
    // trimmed, read when the window loads. The room box may be edited; it is never read back.
    QString room() const { return m_room; }

    void SaveCheckList(bool print);

    QPointer<QLineEdit> txtRoomID, txtStation, txtCorvaler, txtDateTagged;
    QPointer<QGroupBox> fraRoom;
    QPointer<forms::FlexGrid> grdRoom;
    QPointer<forms::CellEditor> txtEnter;
    QPointer<QPushButton> cmdPrin, cmdSave, cmdClose;

    // The grid's columns: the item key, the two item texts, the two marks, the remark.
    enum Column { Key = 1, Section = 2, Item = 3, FirstMark = 4, SecondMark = 5, Remark = 6 };

    static constexpr int FormWidth = 8490;
    static constexpr int FormHeight = 6390;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    void requireShownCleaning(db::Connection& connection) const;
    void grdRoom_Click();
    void grdRoom_DblClick();

    QString m_room;
    // When the cleaning shown was recorded, as the board listed it: the save checks that it is
    // still the room's current cleaning.
    QString m_cleanedAt;
};

} // namespace rooms
