#pragma once

#include "platform/forms/Form.h"
#include "rooms/RoomStateActions.h"

#include <QPointer>
#include <QString>

class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace forms {
class CellEditor;
class FlexGrid;
} // namespace forms

namespace rooms {

// A room's waiting entry as the cleaning record shows it; every field as text, a null
// disposition as empty text.
struct clsRoomForCleaning {
    QString IDNum;
    QString PatientName;
    QString NewRoomID;
    QString OldRoomID;
    QString Station;
    QString Dcrdate;
    QString Disposition;
};

// The cleaning record: what became of a room that waited for cleaning. The user records the
// cleaning (who, which shift, remarks; after the posting confirmation), or closes the room for
// cleaning, or tags it defective. The main window's panel of waiting rooms is refreshed whenever
// the cleaning's Save ends.
class frmUpdateRoom : public forms::Form {
    Q_OBJECT
public:
    frmUpdateRoom();

    // Loads the record for the room the list handed over and shows it modally. A room that no
    // longer waits (recorded meanwhile) is said so and nothing opens.
    static void Open();

    // The search text handed to the staff picker, which reads it when it loads.
    QString strSearchLastName;

    // The room of every call and message: the list's RoomtoClean, trimmed, read at the load.
    QString room() const { return m_room; }
    // "1" Cleaned, "0" Closed / For Cleaning, "2" Defective; empty until an option is chosen.
    QString status() const { return m_status; }
    bool hasWaitingEntry() const { return m_hasEntry; }
    const clsRoomForCleaning& waitingEntry() const { return m_entry; }

    // The window's place and size in twips, as the options set them.
    int topTwips() const { return m_top; }
    int heightTwips() const { return m_height; }
    int widthTwips() const { return m_width; }

    void LoadShifts();
    actions::Outcome SaveRoomCleaned();
    void SaveRoomClosed();
    void SaveRoomDefective();

signals:
    // The cleaning's Save ended, saved or not: the main window refreshes its panel of waiting
    // rooms (the application connects it; the room screens never reach the main window).
    void dischargesRefreshRequested();

public:
    // Controls (valid while loaded).
    QPointer<QFrame> fraRoom;
    QPointer<QLineEdit> txtIdNum, txtPatientName, txtRmNo, txtRmNo2, txtStation, txtDcrDate,
        txtDisposition;
    QPointer<QRadioButton> optCleaned, optClosed, optDefective;
    QPointer<QLineEdit> txtSearch;
    QPointer<QPushButton> cmdSearch;
    QPointer<QLineEdit> txtCleanedby;
    QPointer<QComboBox> DataComboShift;
    QPointer<QGroupBox> FmeCleanItems;
    QPointer<QPlainTextEdit> Text1;
    QPointer<QPushButton> cmdSave, cmdClose;
    QPointer<forms::FlexGrid> grdRoom;
    QPointer<forms::CellEditor> txtEnter;
    QPointer<QGroupBox> fmeClosedRooms;
    QPointer<QPlainTextEdit> txtRemarks2;
    QPointer<QPushButton> cmdSave2, cmdClose2;

    static constexpr int Left = 3990;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;

private:
    void buildRoomFrame(QDialog* window);
    void buildCleaningFrame(QDialog* window);
    void buildClosingFrame(QDialog* window);
    // Gives the window its size in twips, and its left edge and top when asked.
    void applyWindowPlace(bool left, bool top);
    void chooseOption(const QString& status);

    void cmdSearch_Click();
    void txtSearch_Enter();
    void cmdSave_Click();
    void cmdSave2_Click();
    void grdRoom_DblClick();
    void grdRoom_Click();

    QString m_room;
    QString m_status;
    bool m_hasEntry = false;
    clsRoomForCleaning m_entry;
    int m_top = 2000;
    int m_height = 4395;
    int m_width = 12540;
};

} // namespace rooms
