/*
 * Builds a benchmark database in SQL alone: each bulk insert derives its columns from a row
 * counter, so rows with the same number in different tables belong together. growDataDirectory
 * comes first and expects an empty directory; it lays down rooms and users, then the history, then
 * what is open now, and the last group corrects flags the history set. growChecklists multiplies
 * the cleanings found there, and admitCurrentPatients adds patients to rooms created there. Each
 * of the three commits its own transaction. Most dates count back from the moment of the run, so
 * the data keeps its age whenever it is built.
 */
#include "GrownDataDir.h"

#include "platform/db/Connection.h"

#include <QString>
#include <QVariantList>

namespace bench {

namespace {

// Rows are made in bulk inside SQLite from a counter 1..n, so a directory of several hundred
// thousand rows builds in seconds.
// `{k}` in the text stands for the number k: a count this program chose, never outside input.
void fill(db::Connection& c, int n, QString insertSelect, int k = 0) {
    // The recursive query yields its first row before it tests the limit, so without this check a
    // count of 0 would still insert row 1. Growth settings without history depend on it.
    if (n <= 0)
        return;
    // `{k}` is replaced as text wherever it occurs, while n is bound as a value. The statement is
    // taken by value because it is changed here.
    insertSelect.replace(QStringLiteral("{k}"), QString::number(k));
    c.execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                             "WHERE i < ?) ") +
                  insertSelect,
              {n});
}

} // namespace

void growDataDirectory(db::Connection& c, const Growth& g) {
    db::Transaction transaction(c);

    c.execute(
        R"(INSERT INTO PATIENT_DATA..tbhospitalinfo VALUES ('', 'Bench Hospital', '1 Bench Road'))");
    c.execute(R"(INSERT INTO CORVALE..tbCorvaleSetup (isAllowBIRChargeslipSetting) VALUES (0))");
    fill(c, 20, R"(INSERT INTO BUILD_FILE..tbCoStation (StationID, Station)
                   SELECT printf('ST%02d', i), printf('Station %d', i) FROM n)");
    // Stations cycle through the 20 made above: room 19 belongs to ST20 and room 20 to ST01. Later
    // inserts rebuild the same R%04d keys instead of looking rooms up, so the format must stay the
    // same throughout.
    fill(
        c, g.rooms,
        R"(INSERT INTO BUILD_FILE..tbCoRoom (RoomID, Status, RoomDescription, StationID, RoomClassID)
                        SELECT printf('R%04d', i), 'A', printf('Room %d', i), printf('ST%02d', 1 + i % 20),
                               substr('ABCDEF', 1 + i % 6, 1) FROM n)");

    // Accounts with their switch rows; BENCH01 is the one the polls read.
    fill(c, g.users,
         R"(INSERT INTO PASSWORD..tbPasswordMain (EmployeeID, LastName, FirstName, DepartmentID)
                        SELECT printf('BENCH%02d', i), printf('User%d', i), 'Bench', 'QX' FROM n)");
    // There is no column list, so the SELECT has to supply a value for every column in table
    // order. A column added to the table means a value added here.
    fill(c, g.users, R"(INSERT INTO CORVALE..tbUserSettings
                        SELECT printf('BENCH%02d', i), 1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1 FROM n)");

    // Every past cleaning ended a waiting entry left by a discharged patient.
    fill(c, g.pastCleanings, R"(INSERT INTO PATIENT_DATA..tbPatient (HospNum, LastName, FirstName)
                                SELECT printf('H%06d', i), printf('Patient%d', i), 'Past' FROM n)");
    // Each stay lasts 72 hours and ends 4 hours before the next newer one: admission 1 ran from 76
    // to 4 hours ago. Rooms are dealt in turn, so with 2000 rooms row 1 is in R0002 and row 2000
    // in R0001.
    fill(c, g.pastCleanings, R"(INSERT INTO PATIENT_DATA..tbAdmission
                                    (IDNum, HospNum, AdmDate, RoomID, DischargeDate, Disposition)
                                SELECT printf('A%06d', i), printf('H%06d', i),
                                       datetime('now', 'localtime', printf('-%d hours', 4 * i + 72)),
                                       printf('R%04d', 1 + i % {k}),
                                       datetime('now', 'localtime', printf('-%d hours', 4 * i)), 'Home'
                                  FROM n)",
         g.rooms);
    // EntryID is set to the counter so that cleaning i below can name entry i. The entry begins at
    // the discharge and is cleaned two hours later: entry 1 dates from 4 hours ago and was cleaned
    // 2 hours ago.
    fill(c, g.pastCleanings, R"(INSERT INTO CORVALE..tbTambRoomForCleaning
                                    (EntryID, RoomID, IDNum, NewRoomID, OldRoomID, PatientStatus, Dcrdate,
                                     Disposition, DateEntered, DateCleaned, CleanedBy)
                                SELECT i, printf('R%04d', 1 + i % {k}), printf('A%06d', i),
                                       printf('R%04d', 1 + i % {k}), printf('R%04d', 1 + i % {k}), 'Discharged',
                                       datetime('now', 'localtime', printf('-%d hours', 4 * i)), 'Home',
                                       datetime('now', 'localtime', printf('-%d hours', 4 * i)),
                                       datetime('now', 'localtime', printf('-%d hours', 4 * i - 2)), '1'
                                  FROM n)",
         g.rooms);
    // The newest cleaning of each room is its current one.
    fill(c, g.pastCleanings, R"(INSERT INTO CORVALE..tbTambRoomCleaned
                                    (CleanID, RoomId, EntryID, CleanedBy, Shift, DateCleaned, IsCurrent)
                                SELECT i, printf('R%04d', 1 + i % {k}), i, '1', '6:00AM-2:00PM',
                                       datetime('now', 'localtime', printf('-%d hours', 4 * i - 2)),
                                       CASE WHEN i <= {k} THEN 1 ELSE 0 END
                                  FROM n)",
         g.rooms);
    // The log is written as things happen, so its later entries carry the later dates.
    fill(c, g.logRows,
         QString::fromLatin1(R"(INSERT INTO CORVALE..tbCorvaleLog
                              (TransDate, RoomID, RoomKey, UserID, Remarks, Module, Version)
                          SELECT datetime('now', 'localtime', printf('-%d minutes', 30 * ({rows} + 1 - i))),
                                 printf('R%04d', 1 + i % {k}), printf('R%04d', 1 + i % {k}), 'BENCH01',
                                 'Updated Status for Room : ' || printf('R%04d', 1 + i % {k}) || ' : from A to D',
                                 'Corvale', '1.0.0'
                            FROM n)")
             .replace(QStringLiteral("{rows}"), QString::number(g.logRows)),
         g.rooms);
    // Period 1 was tagged 11 days ago, was held until 6 days ago and was activated 5 days ago.
    // Every third one is 'H', the rest 'D'. DateActivated is always filled, which keeps these rows
    // out of the room status update at the end.
    fill(c, g.pastPeriods, R"(INSERT INTO CORVALE..tbTambDefectiveRoom
                                  (RoomID, Kind, Remarks, TaggedBy, DateTagged, UpdatedBy, DateUpdated,
                                   HoldDateStart, HoldDateEnd, DateActivated, ActivatedBy, ActivateMode, EndReason)
                              SELECT printf('R%04d', 1 + i % {k}), CASE WHEN i % 3 = 0 THEN 'H' ELSE 'D' END,
                                     'Past', 'BENCH01', datetime('now', 'localtime', printf('-%d days', i + 10)),
                                     'BENCH01', datetime('now', 'localtime', printf('-%d days', i + 10)),
                                     date('now', 'localtime', printf('-%d days', i + 10)),
                                     date('now', 'localtime', printf('-%d days', i + 5)),
                                     datetime('now', 'localtime', printf('-%d days', i + 4)), 'BENCH01', '3',
                                     'activated'
                                FROM n)",
         g.rooms);
    // Requests are spread over the past admissions. std::max keeps the divisor of the modulo above
    // zero when there are no past cleanings.
    fill(c, g.pastRequests, R"(INSERT INTO STATION..tbNurseRequest
                                   (RequestNo, IDNum, StationID, RequestDate, RequestedBy, Status)
                               SELECT printf('PR%06d', i), printf('A%06d', 1 + i % {k}), printf('ST%02d', 1 + i % 20),
                                      datetime('now', 'localtime', printf('-%d hours', 3 * i)), 'Nurse',
                                      CASE WHEN i % 5 = 0 THEN 'X' ELSE 'C' END
                                 FROM n)",
         std::max(1, g.pastCleanings));
    // Integer division gives each request two lines: rows 1 and 2 belong to PR000001, rows 9 and
    // 10 to PR000005. The slip is NULL where the request number divides by 5, the same requests
    // that got status 'X' above.
    fill(
        c, 2 * g.pastRequests,
        R"(INSERT INTO STATION..tbNurseLogbook (RequestNo, itemid, Quantity, ChargeSlip, ChargedDate)
                                   SELECT printf('PR%06d', 1 + (i - 1) / 2), 'LIN01', 1,
                                          CASE WHEN ((i - 1) / 2 + 1) % 5 = 0 THEN NULL ELSE printf('C%06dZ', i) END,
                                          datetime('now', 'localtime', printf('-%d hours', i))
                                     FROM n)");

    // What is open now: rooms just vacated, requests waiting, periods running.
    const int firstCurrent = g.pastCleanings + 1;
    // Numbering continues after the past patients, so the two sets never share a key: with 50000
    // past cleanings the first waiting patient is H050001, without history H000001.
    fill(c, g.roomsWaiting, R"(INSERT INTO PATIENT_DATA..tbPatient (HospNum, LastName, FirstName)
                               SELECT printf('H%06d', {k} + i), printf('Waiting%d', i), 'Now' FROM n)",
         firstCurrent - 1);
    fill(
        c, g.roomsWaiting,
        R"(INSERT INTO PATIENT_DATA..tbAdmission (IDNum, HospNum, AdmDate, RoomID, DischargeDate, Disposition)
                               SELECT printf('A%06d', {k} + i), printf('H%06d', {k} + i),
                                      datetime('now', 'localtime', '-3 days'), printf('R%04d', i),
                                      datetime('now', 'localtime', printf('-%d minutes', 10 * i)), 'Home'
                                 FROM n)",
        firstCurrent - 1);
    // DateCleaned is left out, and the update below recognises a waiting room by its being NULL.
    // Rooms are taken from R0001 up, so roomsWaiting must not exceed the number of rooms.
    fill(c, g.roomsWaiting, R"(INSERT INTO CORVALE..tbTambRoomForCleaning
                                   (RoomID, IDNum, NewRoomID, OldRoomID, PatientStatus, Dcrdate, Disposition, DateEntered)
                               SELECT printf('R%04d', i), printf('A%06d', {k} + i), printf('R%04d', i),
                                      printf('R%04d', i), 'Discharged',
                                      datetime('now', 'localtime', printf('-%d minutes', 10 * i)), 'Home',
                                      datetime('now', 'localtime', printf('-%d minutes', 10 * i))
                                 FROM n)",
         firstCurrent - 1);
    // The history marked the newest cleaning of each room as current, but a room that waits again
    // has none. With the defaults this clears R0001 to R0025 and leaves 1975 current cleanings. It
    // has to follow both inserts it compares.
    c.execute(R"(UPDATE CORVALE..tbTambRoomCleaned SET IsCurrent = 0
                  WHERE IsCurrent = 1 AND RoomId IN (SELECT RoomID FROM CORVALE..tbTambRoomForCleaning
                                                      WHERE DateCleaned IS NULL))");
    // The RQ prefix keeps pending requests apart from the PR ones of the past. Status is not
    // given, and the single logbook line added next carries no slip or charge date.
    fill(
        c, g.requestsPending,
        R"(INSERT INTO STATION..tbNurseRequest (RequestNo, IDNum, StationID, RequestDate, RequestedBy)
                                  SELECT printf('RQ%04d', i), printf('A%06d', i), 'ST01',
                                         datetime('now', 'localtime', printf('-%d minutes', 5 * i)), 'Nurse' FROM n)");
    fill(c, g.requestsPending, R"(INSERT INTO STATION..tbNurseLogbook (RequestNo, itemid, Quantity)
                                  SELECT printf('RQ%04d', i), 'LIN02', 2 FROM n)");
    // `{k}` is the number of periods already due: with 3 of 12, R1001 to R1003 ended yesterday and
    // R1004 to R1012 run five more days. The rooms start at R1001, so at least 1000 + periodsOpen
    // rooms are needed for them to exist.
    fill(c, g.periodsOpen, R"(INSERT INTO CORVALE..tbTambDefectiveRoom
                                  (RoomID, Kind, Remarks, TaggedBy, DateTagged, UpdatedBy, DateUpdated,
                                   HoldDateStart, HoldDateEnd)
                              SELECT printf('R%04d', 1000 + i), 'D', 'Open', 'BENCH01',
                                     datetime('now', 'localtime', '-10 days'), 'BENCH01',
                                     datetime('now', 'localtime', '-10 days'),
                                     date('now', 'localtime', '-10 days'),
                                     CASE WHEN i <= {k} THEN date('now', 'localtime', '-1 days')
                                          ELSE date('now', 'localtime', '+5 days') END
                                FROM n)",
         g.periodsDue);
    // Brings the rooms in line with the periods just opened, so it must run after them. Past
    // periods have an activation date, and their rooms keep status 'A'.
    c.execute(R"(UPDATE BUILD_FILE..tbCoRoom SET Status = 'D'
                  WHERE RoomID IN (SELECT RoomID FROM CORVALE..tbTambDefectiveRoom WHERE DateActivated IS NULL))");

    // No ANALYZE: the program never runs one, so the planner works without statistics here too.
    transaction.commit();
}

void growChecklists(db::Connection& c) {
    db::Transaction transaction(c);
    c.execute(QStringLiteral(
        "INSERT INTO CORVALE..tbTamb_BuildCheckList (ItemID, Description, Section, Status) VALUES "
        "(1, 'Bed linen changed', '1', 'A'), (2, 'Floor mopped', '1', 'A'), "
        "(3, 'Furniture wiped', '1', 'A'), (4, 'Bin emptied', '1', 'A'), "
        "(5, 'Toilet cleaned', '2', 'A'), (6, 'Sink cleaned', '2', 'A'), "
        "(7, 'Mirror polished', '2', 'I')"));
    // The tables are joined without a linking condition, so every cleaning is paired with every
    // active item: 50000 cleanings and 6 items give 300000 lines. Cleanings have to be there
    // first; without them nothing is inserted.
    c.execute(QStringLiteral(
        "INSERT INTO CORVALE..tbTambRoomChkList (CleanID, ItemID, Section, ItemText, Mark1) "
        "SELECT k.CleanID, b.ItemID, b.Section, b.Description, 'X' "
        "FROM CORVALE..tbTambRoomCleaned k, CORVALE..tbTamb_BuildCheckList b WHERE b.Status = "
        "'A'"));
    transaction.commit();
}

// What is admitted now: patients in most rooms, a few of them within the last day.
void admitCurrentPatients(db::Connection& c, int patients, int recent) {
    // The HC and AC prefixes keep these patients and admissions apart from the H and A numbers of
    // the history, so the order of the two fills does not matter for the keys.
    db::Transaction transaction(c);
    c.execute(QStringLiteral(
                  "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                  "INSERT INTO PATIENT_DATA..tbPatient (HospNum, LastName, FirstName) "
                  "SELECT printf('HC%05d', i), printf('Current%d', i), 'Now' FROM n"),
              {patients});
    // Rooms start at R0101, clear of the 25 rooms that wait for cleaning by default. The last one
    // is 100 + patients, so 2000 rooms hold at most 1900 patients.
    c.execute(
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
            "INSERT INTO PATIENT_DATA..tbAdmission (IDNum, HospNum, AdmDate, RoomID) "
            "SELECT printf('AC%05d', i), printf('HC%05d', i), "
            "CASE WHEN i <= ? THEN datetime('now', 'localtime', printf('-%d minutes', 20 * i)) "
            "ELSE datetime('now', 'localtime', printf('-%d hours', 30 + i % 500)) END, "
            "printf('R%04d', 100 + i) FROM n"),
        {patients, recent});
    transaction.commit();
}

} // namespace bench
