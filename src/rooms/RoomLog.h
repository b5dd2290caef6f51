#pragma once

#include <QString>

namespace db {
class Connection;
}

// The room log that the two status screens write: one entry per change of a room's master
// letter, naming the room as the screen shows it, the user, the change, and this program with
// its version, so that a log shared with other programs can tell our entries apart.
namespace rooms {

// The two screens word the change text slightly differently (the blank before the first colon);
// both forms are part of what readers of the log search for.
enum class LogScreen {
    MasterStatus, // "Updated Status for Room : ..."
    Tag,          // "Updated Status for Room: ..."
};
QString roomChangeText(LogScreen screen, const QString& roomAsShown, const QString& storedLetter,
                       const QString& newLetter);

// The program's version as the log keeps it: major.minor.revision in plain decimal.
QString programVersion();
// The module name every entry carries.
inline QString logModule() {
    return QStringLiteral("Corvale");
}

// The stored master letter of the room box's room; "" for a null letter and for a room the
// master file does not hold. Reads only.
QString CheckOriginalRoomStatus(db::Connection& connection, const QString& roomAsShown);
// Whether the master file holds the room in the room box, blanks around it ignored: the check
// the room screens make before they ask for a confirmation or write anything.
bool roomExists(db::Connection& connection, const QString& roomAsShown);
// Writes one entry: room as shown, user, remarks, "Corvale", the version.
void SaveQXLogFile(db::Connection& connection, const QString& strRoomID, const QString& strUserID,
                   const QString& strRemarks);

// The rule both screens follow: an entry only when the letter read before the change differs
// from the one about to be set. Returns whether an entry was written.
bool logStatusChange(db::Connection& connection, LogScreen screen, const QString& roomAsShown,
                     const QString& storedLetter, const QString& newLetter,
                     const QString& employeeCode);

// The statement of the status read, as the connection's trace records it.
extern const char* const StatusReadStatement;

} // namespace rooms
