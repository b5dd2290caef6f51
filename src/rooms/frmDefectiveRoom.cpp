#include "rooms/frmDefectiveRoom.h"

#include "platform/db/Connection.h"
#include "platform/forms/ShellHooks.h"
#include "rooms/RoomSession.h"
#include "rooms/RoomStateActions.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace rooms {

frmDefectiveRoom::frmDefectiveRoom()
    : RoomEntryDialog({"frmDefectiveRoom", "Edit/ Activate Defective Rooms", "Room Status",
                       "Activate Room (Open Room)", "2"}) {}

QString frmDefectiveRoom::saveMode(const QString& defectiveMode) {
    if (defectiveMode == QLatin1String("Active"))
        return QStringLiteral("3");
    if (defectiveMode == QLatin1String("Activate"))
        return QStringLiteral("4");
    return {};
}

QString frmDefectiveRoom::saveRoom() {
    db::Connection& c = forms::sessionConnection();
    const actions::DefectiveRoomSave save{txtRoomID->text(), txtRemarks->toPlainText(),
                                          forms::strEmployeeCode()};
    const QString mode = saveMode(strDefectiveMode());
    if (!optActivate->isChecked()) {
        actions::defectiveSavedWithoutActivation(c, save);
    } else if (mode == QLatin1String("3")) {
        if (actions::defectiveActivatedFromBoard(c, save) == actions::Outcome::Gone)
            return stateGone();
    } else if (mode == QLatin1String("4")) {
        if (actions::defectiveActivatedFromList(c, save) == actions::Outcome::Gone)
            return stateGone();
    } else {
        // No opener leaves any other mode; the room update alone is sent, as for an activation.
        db::Transaction transaction(c);
        c.call(QStringLiteral("CORVALE..sp_Tamb_UpdateRoom"),
               {txtRoomID->text().trimmed(), statusDigit(), forms::strEmployeeCode()});
        transaction.commit();
    }
    return QStringLiteral("Room Number ") + txtRoomID->text() +
           QStringLiteral(" is now ready to use!");
}

} // namespace rooms
