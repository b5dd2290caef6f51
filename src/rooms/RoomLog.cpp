#include "rooms/RoomLog.h"

#include "platform/db/Connection.h"

namespace rooms {

// Blanks around the room are ignored in the comparison, so a room box with a stray blank still
// reads the room's letter instead of "" (which would log a change from nothing).
const char* const StatusReadStatement =
    "SELECT RoomID, Status FROM BUILD_FILE..tbCoRoom WHERE RoomID = TRIM(?)";

QString roomChangeText(LogScreen screen, const QString& roomAsShown, const QString& storedLetter,
                       const QString& newLetter) {
    const QString head = screen == LogScreen::MasterStatus
                             ? QStringLiteral("Updated Status for Room : ")
                             : QStringLiteral("Updated Status for Room: ");
    return head + roomAsShown + QStringLiteral(" : from ") + storedLetter + QStringLiteral(" to ") +
           newLetter;
}

QString programVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(CORVALE_VERSION_MAJOR)
        .arg(CORVALE_VERSION_MINOR)
        .arg(CORVALE_VERSION_PATCH);
}

QString CheckOriginalRoomStatus(db::Connection& connection, const QString& roomAsShown) {
    return connection.open(QString::fromLatin1(StatusReadStatement), {roomAsShown})
        .text(QStringLiteral("Status"));
}

bool roomExists(db::Connection& connection, const QString& roomAsShown) {
    return !connection
                .open(QStringLiteral(
                          "SELECT RoomID FROM BUILD_FILE..tbCoRoom WHERE RoomID = TRIM(?)"),
                      {roomAsShown})
                .isEmpty();
}

void SaveQXLogFile(db::Connection& connection, const QString& strRoomID, const QString& strUserID,
                   const QString& strRemarks) {
    connection.call(QStringLiteral("CORVALE..sp_Corvale_UpdateLogfile"),
                    {strRoomID, strUserID, strRemarks, logModule(), programVersion()});
}

bool logStatusChange(db::Connection& connection, LogScreen screen, const QString& roomAsShown,
                     const QString& storedLetter, const QString& newLetter,
                     const QString& employeeCode) {
    if (storedLetter == newLetter)
        return false;
    SaveQXLogFile(connection, roomAsShown, employeeCode,
                  roomChangeText(screen, roomAsShown, storedLetter, newLetter));
    return true;
}

} // namespace rooms
