#pragma once

#include "platform/forms/Form.h"

#include <QPointer>
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace rooms {

// Tags one room closed or defective, with remarks, after the posting confirmation. The
// close-room window writes the room number into the room box and shows it modally; the user may
// type another number and check it with Enter. The window stays open after a Save so several
// rooms can be tagged in a row. When it goes it refreshes the close-room window's closed rooms.
class frmTagRoomClosed : public forms::Form {
    Q_OBJECT
public:
    frmTagRoomClosed();

    // The stored master letter of the room in the room box ("" when none).
    QString CheckOriginalRoomStatus();
    void SaveQXLogFile(const QString& strRoomID, const QString& strUserID,
                       const QString& strRemarks);
    // Whether the master file holds the room in the room box, blanks around it ignored.
    bool ValidateRoomNo();
    // Gives the close-room window's closed-rooms grid this screen's captions and widths.
    static void FormatClosedRoomsGrid();

    QPointer<QLineEdit> txtRoomNo;
    QPointer<QRadioButton> optClosed, optDefective;
    QPointer<QPlainTextEdit> txtRemarks2;
    QPointer<QPushButton> cmdSave2, cmdClose2;

    static constexpr int FormWidth = 6900;
    static constexpr int FormHeight = 4200;

protected:
    void createControls(QDialog* window) override;
    void Form_Load() override;
    void Form_Unload() override;

private:
    void txtRoomNo_Enter();
    void cmdSave2_Click();
    void clearBoxes();
};

} // namespace rooms
