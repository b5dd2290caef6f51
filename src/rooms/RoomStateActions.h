#pragma once

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Connection;
}

// Every user action that changes a room's state, as the calls it sends in their order, with
// which text goes trimmed and which as shown. The screens hand over their boxes' texts exactly
// as they stand; these functions send them as each call's contract says.
//
// Each action runs in one transaction: a failing call rolls the whole action back and the error
// goes to the caller, so a room is never left half changed (reopened without its cleaning, a
// log entry without its change). The posting confirmation, where an action asks for one, comes
// before: it is slow and must never hold the write lock.
namespace rooms::actions {

// What an action that takes over a state found once its transaction had begun. Another
// workstation may have taken the same state first (recorded the room's cleaning, reopened the
// closing, activated the period) while this one still showed it; the state is then checked again
// under the write lock, and an action that finds it gone writes nothing and says so.
enum class Outcome {
    Saved,
    Gone, // another workstation took the state first; nothing was written
};

// --- Master status (the room master-status screen) ---

enum class MasterLetter { Defective, OnHold, Active, Inactive };
QString letterOf(MasterLetter letter); // "D", "H", "A", "I"

struct MasterStatusSave {
    QString roomAsShown; // txtRoom
    QString remarks;     // the remarks box
    MasterLetter letter = MasterLetter::Active;
    QDate fromDate, toDate; // the close period (Defective)
    QDate untilDate;        // the hold date (On Hold)
    QString employeeCode;
};
// The letter goes to the master file through the room object (its UpdateStatus with the letter);
// its answer is returned. A false answer keeps what was written before it.
using UpdateStatusFn = std::function<bool(const QString& letter)>;
// The steps of the save, in order, for a caller that reports which one failed: onStep hears of
// each before it runs (the status read counts with the log entry that it is for).
enum class MasterStep { SectionCalls, LogEntry, UpdateStatus };
bool saveMasterStatus(db::Connection& connection, const MasterStatusSave& save,
                      const UpdateStatusFn& updateStatus,
                      const std::function<void(MasterStep)>& onStep = {});

// --- Tagging a room closed or defective (the tag screen) ---

struct TagSave {
    QString roomAsShown; // txtRoomNo
    QString remarks;     // as shown
    QString employeeCode;
};
void tagClosed(db::Connection& connection, const TagSave& save);
void tagDefective(db::Connection& connection, const TagSave& save);

// --- The cleaning record ---

struct CleaningSave {
    QString room;        // the room handed over by the list, trimmed
    QString cleanerText; // txtSearch as shown: the staff number
    QString shift;       // the chosen shift's text, "" when none
    QString remarks;     // Text1; sent trimmed
    QString oldRoomId;   // txtRmNo2 (the waiting entry's OldRoomID); sent trimmed
};
// Gone when the room no longer waits for cleaning: its cleaning was recorded elsewhere.
Outcome roomCleaned(db::Connection& connection, const CleaningSave& save);

struct ClosingSave {
    QString room;    // the room being cleaned, trimmed
    QString remarks; // txtRemarks2 as typed
    QString employeeCode;
};
void roomClosedFromCleaningRecord(db::Connection& connection, const ClosingSave& save);
void roomDefectiveFromCleaningRecord(db::Connection& connection, const ClosingSave& save);

// --- The closed-room dialog ---

struct ClosedRoomSave {
    QString roomAsShown;  // the room box
    QString remarks;      // as shown
    QString corvalerText; // the dialog's Corvaler box: free text, never an identity
    QString employeeCode;
};
// Gone when the room is neither closed nor waiting for cleaning any more (the dialog is opened
// for one or the other): it was reopened or recorded cleaned elsewhere.
Outcome closedRoomReopened(db::Connection& connection, const ClosedRoomSave& save);
void closedRoomSavedNotReopened(db::Connection& connection, const ClosedRoomSave& save);

// --- The defective-room dialog ---

struct DefectiveRoomSave {
    QString roomAsShown;
    QString remarks; // as shown
    QString employeeCode;
};
// Gone when the room has no open defective or on-hold period any more: it was activated elsewhere.
Outcome defectiveActivatedFromBoard(db::Connection& connection, const DefectiveRoomSave& save);
Outcome defectiveActivatedFromList(db::Connection& connection, const DefectiveRoomSave& save);
void defectiveSavedWithoutActivation(db::Connection& connection, const DefectiveRoomSave& save);

// --- A cleaned room's checklist ---

// saveLines writes the checklist lines inside the same transaction, before the re-marking call;
// withShift false sends the call with three arguments (the Save and Print button does).
void checklistRemarked(db::Connection& connection, const QString& cleanedRoom,
                       const QString& employeeCode, bool withShift,
                       const std::function<void(db::Connection&)>& saveLines = {});

// The plain statements the actions send, as the connection's trace records them.
namespace statements {
extern const char* const CloseDates;      // the close period or hold date of the open period
extern const char* const CleaningRemarks; // the current cleaning's remarks
extern const char* const ForCleaning;     // the section's record: cleaned
extern const char* const UpdateBy;        // the section's record: who saved the closed room
// The checks of the states the actions take over, each read under the action's write lock.
extern const char* const StillWaiting;         // the room's open waiting entry
extern const char* const StillClosedOrWaiting; // its open closing or open waiting entry
extern const char* const StillOutOfUse;        // its open defective or on-hold period
} // namespace statements

} // namespace rooms::actions
