#include "rooms/RoomStateActions.h"

#include "platform/db/Connection.h"
#include "rooms/RoomLog.h"

namespace rooms::actions {

namespace statements {
// Only the open period is changed: earlier periods of the room keep their dates.
const char* const CloseDates = "UPDATE CORVALE..tbTambDefectiveRoom SET HoldDateStart = ?, "
                               "HoldDateEnd = ? WHERE RoomID = TRIM(?) AND DateActivated IS NULL";
// Only the current cleaning: earlier cleanings of the room keep their remarks.
const char* const CleaningRemarks = "UPDATE CORVALE..tbTambRoomCleaned SET Remarks = ? "
                                    "WHERE RoomId = TRIM(?) AND IsCurrent = 1";
const char* const ForCleaning =
    "UPDATE CORVALE..tbCorvale SET ForCleaning = '1' WHERE RoomId = TRIM(?)";
const char* const UpdateBy =
    "UPDATE CORVALE..tbCorvale SET Updateby = TRIM(?) WHERE RoomId = TRIM(?)";
const char* const StillWaiting =
    "SELECT 1 FROM CORVALE..tbTambRoomForCleaning WHERE RoomID = ? AND DateCleaned IS NULL";
const char* const StillClosedOrWaiting =
    "SELECT 1 FROM CORVALE..tbTambRoomClosed WHERE RoomID = ? AND DateReopened IS NULL "
    "UNION ALL "
    "SELECT 1 FROM CORVALE..tbTambRoomForCleaning WHERE RoomID = ? AND DateCleaned IS NULL";
const char* const StillOutOfUse =
    "SELECT 1 FROM CORVALE..tbTambDefectiveRoom WHERE RoomID = ? AND DateActivated IS NULL";
} // namespace statements

namespace {

// One procedure serves several actions, told apart by its first argument: SaveDefectiveRoom is
// sent "1", "3", "4" or "5" and SaveRoomClosed "1", "2" or "3". The codes are passed as text.
const QString SaveRoomClosed = QStringLiteral("CORVALE..sp_Tamb_SaveRoomClosed");
const QString SaveDefectiveRoom = QStringLiteral("CORVALE..sp_Tamb_SaveDefectiveRoom");
const QString SaveDefectiveRoomStatus = QStringLiteral("CORVALE..sp_Tamb_SaveDefectiveRoomStatus");
const QString UpdateRoom = QStringLiteral("CORVALE..sp_Tamb_UpdateRoom");
const QString SaveRoomCleaned = QStringLiteral("CORVALE..sp_Tamb_SaveRoomCleaned");

QString sql(const char* statement) {
    return QString::fromLatin1(statement);
}

// One action, one transaction: committed only when every call of the action went through.
template <class Fn> void inOneTransaction(db::Connection& connection, Fn&& action) {
    db::Transaction transaction(connection);
    action();
    transaction.commit();
}

// The same for an action that takes over a state: the check runs first, inside the write
// transaction, so no other workstation can take the state between the check and the writes.
template <class Fn>
Outcome takingOver(db::Connection& connection, const char* check, const QVariantList& params,
                   Fn&& action) {
    db::Transaction transaction(connection);
    if (connection.open(sql(check), params).isEmpty())
        return Outcome::Gone;
    action();
    transaction.commit();
    return Outcome::Saved;
}

} // namespace

QString letterOf(MasterLetter letter) {
    switch (letter) {
    case MasterLetter::Defective:
        return QStringLiteral("D");
    case MasterLetter::OnHold:
        return QStringLiteral("H");
    case MasterLetter::Active:
        return QStringLiteral("A");
    case MasterLetter::Inactive:
        return QStringLiteral("I");
    }
    return QStringLiteral("A");
}

bool saveMasterStatus(db::Connection& c, const MasterStatusSave& save,
                      const UpdateStatusFn& updateStatus,
                      const std::function<void(MasterStep)>& onStep) {
    const auto step = [&](MasterStep next) {
        if (onStep)
            onStep(next);
    };
    const QString room = save.roomAsShown.trimmed();
    const QString remarks = save.remarks.trimmed();
    const QString letter = letterOf(save.letter);
    bool updated = false;
    inOneTransaction(c, [&] {
        // Read before any write: the procedures below already move the master letter, and the
        // log entry must name the letter the room had before this save.
        step(MasterStep::LogEntry);
        const QString stored = CheckOriginalRoomStatus(c, save.roomAsShown);
        step(MasterStep::SectionCalls);
        switch (save.letter) {
        case MasterLetter::Defective:
            c.call(SaveDefectiveRoom, {QStringLiteral("1"), room, remarks, save.employeeCode});
            c.call(SaveDefectiveRoomStatus, {room, QStringLiteral("2"), save.employeeCode});
            c.execute(sql(statements::CloseDates), {save.fromDate, save.toDate, room});
            break;
        case MasterLetter::OnHold:
            c.call(SaveDefectiveRoom, {QStringLiteral("5"), room, remarks, save.employeeCode});
            c.call(SaveDefectiveRoomStatus, {room, QStringLiteral("2"), save.employeeCode});
            c.execute(sql(statements::CloseDates),
                      {save.untilDate, save.untilDate, save.roomAsShown});
            break;
        case MasterLetter::Active:
            c.call(SaveDefectiveRoom, {QStringLiteral("4"), room, remarks, save.employeeCode});
            c.call(SaveDefectiveRoomStatus, {room, QStringLiteral("1"), save.employeeCode});
            break;
        case MasterLetter::Inactive:
            break;
        }
        step(MasterStep::LogEntry);
        logStatusChange(c, LogScreen::MasterStatus, save.roomAsShown, stored, letter,
                        save.employeeCode);
        step(MasterStep::UpdateStatus);
        updated = updateStatus ? updateStatus(letter) : false;
    });
    return updated;
}

void tagClosed(db::Connection& c, const TagSave& save) {
    inOneTransaction(c, [&] {
        const QString stored = CheckOriginalRoomStatus(c, save.roomAsShown);
        logStatusChange(c, LogScreen::Tag, save.roomAsShown, stored, QStringLiteral("C"),
                        save.employeeCode);
        c.call(SaveRoomClosed,
               {QStringLiteral("1"), save.roomAsShown, save.remarks, save.employeeCode});
        c.call(UpdateRoom, {save.roomAsShown, QStringLiteral("0"), save.employeeCode});
    });
}

void tagDefective(db::Connection& c, const TagSave& save) {
    inOneTransaction(c, [&] {
        const QString stored = CheckOriginalRoomStatus(c, save.roomAsShown);
        logStatusChange(c, LogScreen::Tag, save.roomAsShown, stored, QStringLiteral("D"),
                        save.employeeCode);
        c.call(SaveDefectiveRoom,
               {QStringLiteral("1"), save.roomAsShown, save.remarks, save.employeeCode});
        c.call(UpdateRoom, {save.roomAsShown, QStringLiteral("2"), save.employeeCode});
    });
}

Outcome roomCleaned(db::Connection& c, const CleaningSave& save) {
    const QString room = save.room.trimmed();
    const QString oldRoom = save.oldRoomId.trimmed();
    return takingOver(c, statements::StillWaiting, {room}, [&] {
        c.call(SaveRoomCleaned, {QStringLiteral("1"), room, save.cleanerText, save.shift});
        c.call(UpdateRoom, {room, QString(""), save.cleanerText});
        c.execute(sql(statements::CleaningRemarks), {save.remarks.trimmed(), oldRoom});
        c.execute(sql(statements::ForCleaning), {oldRoom});
    });
}

void roomClosedFromCleaningRecord(db::Connection& c, const ClosingSave& save) {
    const QString room = save.room.trimmed();
    inOneTransaction(c, [&] {
        c.call(SaveRoomClosed, {QStringLiteral("1"), room, save.remarks, save.employeeCode});
        c.call(SaveDefectiveRoomStatus, {room, QStringLiteral("0"), save.employeeCode});
    });
}

void roomDefectiveFromCleaningRecord(db::Connection& c, const ClosingSave& save) {
    const QString room = save.room.trimmed();
    inOneTransaction(c, [&] {
        c.call(SaveDefectiveRoom, {QStringLiteral("1"), room, save.remarks, save.employeeCode});
        c.call(SaveDefectiveRoomStatus, {room, QStringLiteral("2"), save.employeeCode});
    });
}

Outcome closedRoomReopened(db::Connection& c, const ClosedRoomSave& save) {
    const QString room = save.roomAsShown.trimmed();
    return takingOver(c, statements::StillClosedOrWaiting, {room, room}, [&] {
        c.call(SaveRoomClosed, {QStringLiteral("2"), room, save.remarks, save.employeeCode});
        c.call(UpdateRoom, {room, QStringLiteral("1"), save.employeeCode});
        c.call(SaveRoomCleaned, {QStringLiteral("1"), room, save.corvalerText, QString("")});
    });
}

void closedRoomSavedNotReopened(db::Connection& c, const ClosedRoomSave& save) {
    const QString room = save.roomAsShown.trimmed();
    inOneTransaction(c, [&] {
        c.call(SaveRoomClosed, {QStringLiteral("3"), room, save.remarks, save.corvalerText});
        c.execute(sql(statements::UpdateBy), {save.employeeCode, save.roomAsShown});
    });
}

Outcome defectiveActivatedFromBoard(db::Connection& c, const DefectiveRoomSave& save) {
    const QString room = save.roomAsShown.trimmed();
    return takingOver(c, statements::StillOutOfUse, {room}, [&] {
        c.call(SaveDefectiveRoom, {QStringLiteral("3"), room, save.remarks, save.employeeCode});
        c.call(UpdateRoom, {room, QStringLiteral("2"), save.employeeCode});
    });
}

Outcome defectiveActivatedFromList(db::Connection& c, const DefectiveRoomSave& save) {
    const QString room = save.roomAsShown.trimmed();
    return takingOver(c, statements::StillOutOfUse, {room}, [&] {
        c.call(SaveDefectiveRoom, {QStringLiteral("4"), room, save.remarks, save.employeeCode});
        c.call(UpdateRoom, {room, QStringLiteral("2"), save.employeeCode});
    });
}

void defectiveSavedWithoutActivation(db::Connection& c, const DefectiveRoomSave& save) {
    inOneTransaction(c, [&] {
        c.call(UpdateRoom, {save.roomAsShown.trimmed(), QStringLiteral("0"), save.employeeCode});
    });
}

void checklistRemarked(db::Connection& c, const QString& cleanedRoom, const QString& employeeCode,
                       bool withShift, const std::function<void(db::Connection&)>& saveLines) {
    const QString room = cleanedRoom.trimmed();
    inOneTransaction(c, [&] {
        if (saveLines)
            saveLines(c);
        if (withShift)
            c.call(SaveRoomCleaned, {QStringLiteral("2"), room, employeeCode, QString("")});
        else
            c.call(SaveRoomCleaned, {QStringLiteral("2"), room, employeeCode});
    });
}

} // namespace rooms::actions
