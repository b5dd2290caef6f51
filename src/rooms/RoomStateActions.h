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
void roomCleaned(db::Connection& connection, const CleaningSave& save);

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
void closedRoomReopened(db::Connection& connection, const ClosedRoomSave& save);
void closedRoomSavedNotReopened(db::Connection& connection, const ClosedRoomSave& save);

// --- The defective-room dialog ---

struct DefectiveRoomSave {
    QString roomAsShown;
    QString remarks; // as shown
    QString employeeCode;
};
void defectiveActivatedFromBoard(db::Connection& connection, const DefectiveRoomSave& save);
void defectiveActivatedFromList(db::Connection& connection, const DefectiveRoomSave& save);
void defectiveSavedWithoutActivation(db::Connection& connection, const DefectiveRoomSave& save);

// --- A cleaned room's checklist ---

// saveLines writes the checklist lines inside the same transaction, before the re-marking call;
// withShift false sends the call with three arguments (the Save and Print button does).
void checklistRemarked(db::Connection& connection, const QString& cleanedRoom,
                       const QString& employeeCode, bool withShift,
                       const std::function<void(db::Connection&)>& saveLines = {});

// The plain statements the actions send, as the connection's trace records them.
namespace statements {
extern const char* const CloseDates;        // the close period or hold date of the open period
extern const char* const CleaningRemarks;   // the current cleaning's remarks
extern const char* const ForCleaning;       // the section's record: cleaned
extern const char* const UpdateBy;          // the section's record: who saved the closed room
} // namespace statements

} // namespace rooms::actions
