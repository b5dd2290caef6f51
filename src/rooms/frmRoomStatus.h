#pragma once

#include "platform/forms/Form.h"
#include "rooms/clsRoomStateEntry.h"

#include <QPointer>
#include <QString>
#include <array>

class QLabel;
class QPushButton;
class QTabWidget;

namespace forms {
class FlexGrid;
}

namespace rooms {

// The room status board: the rooms cleaned, waiting for cleaning, defective and on hold, one
// list per tab, each read afresh whenever its tab is selected. From a row the user opens the
// dialog that works on that room; the board itself writes nothing.
//
// The edit mode and the chosen row belong to the board object, so they outlast its window: the
// checklist reads the chosen row after the board has closed.
class frmRoomStatus : public forms::Form {
    Q_OBJECT
public:
    enum Tab { RoomsCleaned = 0, RoomsForCleaning = 1, DefectiveRooms = 2, OnHoldRooms = 3 };

    frmRoomStatus();

    // Shows the board on the tab asked for, modal or not. While the board is open, any opener
    // brings it to the front and selects its tab instead: there is never a second board.
    static void Open(bool modal, int tab = RoomsCleaned);

    // Selects a tab of SSTab1 and reads its list (also when it is the tab already shown).
    void SelectTab(int tab);
    // Reads the list of the selected tab into its grid; the other grids keep what they show.
    void LoadList();
    // Works on the current row of the grid the edit mode names, whichever tab is showing.
    void Edit();

    // "1" Rooms Cleaned, "2" Rooms For Cleaning, "3" Defective Rooms, "4" On Hold Rooms; empty
    // until the first gesture on a grid.
    QString strEditMode() const { return m_editMode; }

    const clsRoomStateEntry& chosenRow() const { return m_entry; }
    QString CleanedRoomID() const { return m_entry.CleanedRoomID; }
    QString CleanedRoomStation() const { return m_entry.CleanedRoomStation; }
    QString UpdatedBy() const { return m_entry.UpdatedBy; }
    QString DateModified() const { return m_entry.DateModified; }
    QString ClosedRoomRemarks() const { return m_entry.ClosedRoomRemarks; }

    QPointer<QTabWidget> SSTab1;
    QPointer<forms::FlexGrid> flgRoomsCleaned, flgRoomsForCleaning, flgDefectiveRooms,
        flgRoomsOnHold;
    QPointer<QLabel> lblInstruction;
    QPointer<QPushButton> cmdEdit, cmdClose;

    static constexpr int FormWidth = 14280;
    static constexpr int FormHeight = 7440;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    forms::FlexGrid* grid(int tab) const;
    void FormatGrid(int tab);
    void gesture(const char* mode, bool defective, bool edit);

    void EditCleaned();
    void EditForCleaning();
    void EditDefective(int tab);
    // The closed-room dialog and the defective-room dialog take the chosen row from here: the
    // closed-room dialog is shown first and then filled; the defective-room dialog is filled,
    // given the heading (empty: its own) and then shown modally.
    void showCloseRoom();
    void showDefectiveRoom(const QString& heading);

    QString m_editMode;
    clsRoomStateEntry m_entry;
};

} // namespace rooms
