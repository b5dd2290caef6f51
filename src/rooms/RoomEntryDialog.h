#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>

class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace rooms {

// What the closed-room dialog and the defective-room dialog share: five boxes that their openers
// fill (room number, station, Corvaler, date tagged, remarks), one option that reopens or
// activates the room and stays chosen once chosen, Save and Close, and the order of a Save. The
// room box is checked against the master file before anything is asked, so an empty or unknown
// room writes nothing and the dialog stays open for a correction; a refused confirmation writes
// nothing and closes the dialog; an accepted one runs the dialog's calls in one transaction,
// says so and closes it.
class RoomEntryDialog : public forms::Form {
    Q_OBJECT
public:
    // The text of the heading band above the boxes.
    QString heading() const;
    void setHeading(const QString& text);

    QPointer<QLineEdit> txtRoomID, txtStation, txtCorvaler, txtDateTagged;
    QPointer<QPlainTextEdit> txtRemarks;
    QPointer<QGroupBox> fraStatus;
    QPointer<QRadioButton> optActivate;
    QPointer<QPushButton> cmdSave, cmdClose;

    // The status digit that the room-update call gets: "0" until the option is chosen.
    QString statusDigit() const { return m_statusDigit; }

    static constexpr int FormWidth = 8400;
    static constexpr int FormHeight = 4650;

protected:
    struct Captions {
        const char* name;
        const char* heading;
        const char* frame;
        const char* option;
        const char* digitWhenChosen;
    };
    explicit RoomEntryDialog(const Captions& captions);

    void createControls(QDialog* window) override;
    void Form_Load() override;

    // The dialog's calls for the room box's room, after the confirmation was accepted; returns
    // the message that says it was done, or empty text when nothing was done and the user has
    // already been told why (the room's state was taken by another workstation meanwhile).
    virtual QString saveRoom() = 0;
    // For saveRoom when another workstation took the room's state first (reopened the closing,
    // activated the period): says so and returns the empty text that leaves out the success.
    static QString stateGone();

private:
    void cmdSave_Click();

    Captions m_captions;
    QString m_statusDigit;
};

} // namespace rooms
