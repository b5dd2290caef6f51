/*
 * Finds one room by its ID and changes the status and remarks of the room last found. loadroom
 * fills the object's fields from the joined row, and UpdateStatus writes by the RoomID kept there,
 * so a successful load has to come first. Both return false when there is no connection.
 */
#include "clsPatientSearch.h"

#include "platform/db/Connection.h"

namespace patientsearch {

bool clsRoom::loadroom(QString& roomId) {
    // A failed load forgets the room held before, so a later UpdateStatus cannot change a room
    // other than the one last found.
    RoomID.clear();
    Station.Description.clear();
    Accomodation.Description.clear();
    Remarks.clear();
    RoomStatus.clear();
    if (!m_connection)
        return false;
    // The folded comparison can match more than one row, so the ordering puts a RoomID equal to
    // the trimmed input first and LIMIT 1 keeps it. A room without an accommodation still loads,
    // but one without a station row does not.
    const db::Recordset rs = m_connection->open(
        "SELECT r.RoomID, s.Station, a.Accomodation, r.Remarks, r.Status "
        "FROM BUILD_FILE..tbCoRoom r "
        "JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID "
        "LEFT JOIN BUILD_FILE..tbCoAccomodation a ON a.AccomodationID = r.AccomodationID "
        "WHERE " +
            db::foldedEquals("r.RoomID") + " ORDER BY r.RoomID = ? DESC LIMIT 1",
        {db::foldCase(roomId.trimmed()), roomId.trimmed()});
    if (rs.isEmpty())
        return false;
    RoomID = rs.text("RoomID");
    Station.Description = rs.text("Station");
    Accomodation.Description = rs.text("Accomodation");
    Remarks = rs.text("Remarks");
    RoomStatus = rs.text("Status");
    return true;
}

bool clsRoom::UpdateStatus(const QString& statusLetter, const QString& remarks) {
    static const QStringList kLetters{"A", "I", "D", "H"};
    if (!m_connection || RoomID.isEmpty() || !kLetters.contains(statusLetter))
        return false;
    const int changed = m_connection->execute(
        "UPDATE BUILD_FILE..tbCoRoom SET Status = ?, Remarks = ? WHERE RoomID = ?",
        {statusLetter, remarks, RoomID});
    // The fields below change only after exactly one row was updated, so on failure the object
    // keeps its former values.
    if (changed != 1)
        return false;
    RoomStatus = statusLetter;
    Remarks = remarks;
    return true;
}

} // namespace patientsearch
