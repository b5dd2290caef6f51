#include "rooms/RoomSession.h"

#include "platform/forms/ShellHooks.h"
#include "platform/patientsearch/clsPatientSearch.h"

namespace rooms {

namespace {

RoomSession& current() {
    static RoomSession session;
    return session;
}

QString& ownDefectiveMode() {
    static QString mode;
    return mode;
}

} // namespace

void setRoomSession(RoomSession session) {
    current() = std::move(session);
}

patientsearch::clsRoom& roomObject() {
    if (current().roomObject) {
        if (patientsearch::clsRoom* room = current().roomObject())
            return *room;
    }
    static patientsearch::clsRoom own;
    own.setConnection(&forms::sessionConnection());
    return own;
}

QString strDefectiveMode() {
    return current().strDefectiveMode ? current().strDefectiveMode() : ownDefectiveMode();
}

void setStrDefectiveMode(const QString& mode) {
    (current().strDefectiveMode ? current().strDefectiveMode() : ownDefectiveMode()) = mode;
}

} // namespace rooms
