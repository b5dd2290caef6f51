#pragma once

#include <QString>
#include <functional>

namespace patientsearch {
class clsRoom;
}

// The run's values the room screens share with the rest of the program beyond the connection
// and the employee code: the room object of the patient-search component, which the
// master-status screen loads rooms into and stores the master letter through, and
// strDefectiveMode, which the board and the activation list set and the defective-room dialog
// reads when it saves. The application points these at its own values; without that (a test)
// the screens keep a room object on the session's connection and a value of their own.
namespace rooms {

struct RoomSession {
    std::function<patientsearch::clsRoom*()> roomObject;
    std::function<QString&()> strDefectiveMode;
};
void setRoomSession(RoomSession session);

patientsearch::clsRoom& roomObject();
QString strDefectiveMode();
void setStrDefectiveMode(const QString& mode);

} // namespace rooms
