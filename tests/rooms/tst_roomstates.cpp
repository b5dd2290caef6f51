// A room's state as the section's procedures keep it: a room taken through its life (vacated,
// cleaned, closed, reopened, defective, activated, on hold) with every list and the master
// letter checked after each step; the calls each user action sends, in order and with their
// exact texts; the room log and when it is written; one action, one transaction.

#include "RoomsFixture.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "rooms/RoomLog.h"
#include "rooms/RoomStateActions.h"
#include "server/Server.h"
#include "server/demo/Demo.h"

#include <QDate>
#include <QRandomGenerator>
#include <QTest>
#include <functional>

using namespace rooms;
using roomstest::RoomsFixture;

namespace {

using Step = std::function<void(RoomsFixture&)>;

// The life of a room and its snapshot follow this one room. The tests that need another room, such
// as an occupied or a never occupied one, name it themselves.
const QString Room = QStringLiteral("201");
const QString User = QStringLiteral("QX001");

// Returns true only when exactly one row was changed, so an unknown room gives false. The entry is
// recorded before the update runs, and TRIM lets a room number be passed with blanks around it.
bool updateLetter(RoomsFixture& f, const QString& room, const QString& letter) {
    // Stands in for the room object's UpdateStatus: the one writer of the letter besides the
    // procedures. It records itself in the trace so the call order shows it.
    f.c().trace().record({db::TraceEntry::Kind::Call, QStringLiteral("UpdateStatus"), {letter}});
    return f.c().execute(
               QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET Status = ? WHERE RoomID = TRIM(?)"),
               {letter, room}) == 1;
}

// What the screens' lists and the master file say about a room, in one line.
QString snapshot(RoomsFixture& f, const QString& room) {
    // Counts the rows whose first column is the room instead of just finding one, so a room listed
    // twice shows as 2 and fails the comparison. The procedure must therefore give the room number
    // as its first column.
    auto listed = [&](const QString& procedure, const QVariantList& args) {
        const db::Recordset rows = f.c().call(procedure, args);
        int count = 0;
        for (int r = 0; r < rows.recordCount(); ++r)
            count += rows.value(r, 0).toString() == room ? 1 : 0;
        return count;
    };
    // Gives 1 or 0 and no count, so a second matching row would not show here. The SQL must have
    // exactly one placeholder, for the room.
    auto exists = [&](const char* sql) {
        return f.c().open(QString::fromLatin1(sql), {room}).isEmpty() ? 0 : 1;
    };
    const int waiting = listed(QStringLiteral("CORVALE..sp_Tamb_RoomForCleaning"), {"1", ""});
    // The board's "Rooms For Cleaning" tab lists exactly the same rooms.
    const int boardWaiting = listed(QStringLiteral("CORVALE..sp_Tamb_RoomsClosed"), {"2"});
    const int closed = listed(QStringLiteral("CORVALE..sp_Tamb_RoomsClosed"), {"1"});
    const int cleaned =
        exists("SELECT 1 FROM CORVALE..tbTambRoomCleaned WHERE RoomId = ? AND IsCurrent = 1");
    // A period counts as open while DateActivated is null. Kind tells the two sorts apart in the
    // one table: D for defective and H for on hold.
    const int defective = exists("SELECT 1 FROM CORVALE..tbTambDefectiveRoom WHERE RoomID = ? AND "
                                 "DateActivated IS NULL AND Kind = 'D'");
    const int onHold = exists("SELECT 1 FROM CORVALE..tbTambDefectiveRoom WHERE RoomID = ? AND "
                              "DateActivated IS NULL AND Kind = 'H'");
    // This number covers all rooms and not just the one asked about. In the state table it works
    // as a check on the room because no other room there is put on hold.
    const int due = f.c()
                        .call(QStringLiteral("CORVALE..sp_Tamb_LoadActivateRoomCount"))
                        .field("reccount")
                        .toInt();
    const db::Recordset record = f.c().open(
        QStringLiteral("SELECT Status, ForCleaning FROM CORVALE..tbCorvale WHERE RoomId = ?"),
        {room});
    const int log =
        f.c()
            .open(
                QStringLiteral("SELECT COUNT(*) AS n FROM CORVALE..tbCorvaleLog WHERE RoomKey = ?"),
                {room})
            .field("n")
            .toInt();
    // The three texts go in through one arg call, which fills %8, %9 and %10 together, so a
    // percent sign inside one of them cannot be taken for a marker. The single calls fill the
    // lowest marker still open, so their order must match the markers.
    return QStringLiteral("waiting=%1/%2 closed=%3 cleaned=%4 defective=%5 onhold=%6 due=%7 "
                          "letter=%8 status=%9 forcleaning=%10 log=%11")
        .arg(waiting)
        .arg(boardWaiting)
        .arg(closed)
        .arg(cleaned)
        .arg(defective)
        .arg(onHold)
        .arg(due)
        .arg(f.letter(room), record.text("Status"), record.text("ForCleaning"))
        .arg(log);
}

// The room's life, step by step, through the actions the screens send.
const QList<QPair<QString, Step>>& lifeOfARoom() {
    // Each step relies on the ones before it: the closing needs the room vacated, the reopening
    // needs it closed, and the activation needs a defective period. To reach a state, run the
    // steps from the first up to it.
    static const QList<QPair<QString, Step>> steps = {
        {"vacated", [](RoomsFixture& f) { f.vacate(Room); }},
        {"cleaned",
         [](RoomsFixture& f) {
             // The remarks carry blanks at both ends, which the action trims before saving them.
             actions::roomCleaned(f.c(), {Room, "1", "6:00AM-2:00PM", "  linen changed  ", Room});
         }},
        {"closed",
         [](RoomsFixture& f) {
             actions::tagClosed(f.c(), {Room, "Aircon repair", User});
         }},
        {"reopened",
         [](RoomsFixture& f) {
             // Reopening records a cleaning as well, under the name given here, which is why the
             // snapshot after it shows cleaned=1 and no waiting room.
             actions::closedRoomReopened(f.c(), {Room, "Aircon fixed", "SANTOS, ANA CRUZ", User});
         }},
        {"defective",
         [](RoomsFixture& f) {
             actions::tagDefective(f.c(), {Room, "Leaking pipe", User});
         }},
        {"activated",
         [](RoomsFixture& f) {
             actions::defectiveActivatedFromBoard(f.c(), {Room, "Pipe fixed", User});
         }},
        {"on hold",
         [](RoomsFixture& f) {
             actions::MasterStatusSave save;
             save.roomAsShown = Room;
             save.remarks = QStringLiteral("On-Hold");
             save.letter = actions::MasterLetter::OnHold;
             save.untilDate = QDate::currentDate().addDays(7);
             save.employeeCode = User;
             // When QVERIFY fails it returns from the function it stands in, which here is only
             // the lambda. The test is marked as failed, but the steps that follow still run.
             QVERIFY(actions::saveMasterStatus(
                 f.c(), save, [&](const QString& l) { return updateLetter(f, Room, l); }));
         }},
        {"hold date passed",
         [](RoomsFixture& f) {
             // The end date is moved to yesterday directly in the table, since the test cannot
             // wait seven days. Only due changes from 0 to 1; the room stays on hold with letter H
             // until somebody activates it.
             f.c().execute(QStringLiteral("UPDATE CORVALE..tbTambDefectiveRoom SET HoldDateEnd = ? "
                                          "WHERE RoomID = ? AND DateActivated IS NULL"),
                           {QDate::currentDate().addDays(-1), Room});
         }},
    };
    return steps;
}

// Turns the statement constants into QString, so that parameters can be appended and the result
// compared with the trace.
QString statement(const char* sql) {
    return QString::fromLatin1(sql);
}

} // namespace

// Each test starts from a new fixture, or from a new data directory in the demo test, so the order
// of the tests does not matter. A function ending in _data supplies the rows for the test of the
// same name.
class tst_RoomStates : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first data function and the first test.
    void initTestCase() { server::registerAll(); }

    void stateTable_data();
    void stateTable();
    void actionCalls_data();
    void actionCalls();
    void logEntry_data();
    void logEntry();
    void failingCallRollsBackTheAction_data();
    void failingCallRollsBackTheAction();
    void stateTakenAtAnotherWorkstation_data();
    void stateTakenAtAnotherWorkstation();
    void unknownRoomIsRefused_data();
    void unknownRoomIsRefused();
    void unknownModeIsRefused_data();
    void unknownModeIsRefused();
    void closedListNamesTheUserAndKeepsOneRow();
    void cleaningOfATransferredRoom();
    void demoHospitalRoomStates();
};

// The expected lines are matched to the steps by position. A step added to or moved in lifeOfARoom
// needs its line at the same place here, or the rows would check the wrong state or read past the
// end of the list.
void tst_RoomStates::stateTable_data() {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("expected");
    // The log grows only with the moves to C, D and H, ending at 3; the ways back to A by
    // reopening and activation add nothing. The status digit is 1 after a cleaning, reopening or
    // activation, 0 when closed, and 2 when defective or on hold. Forcleaning turns to 1 with the
    // first cleaning and stays there.
    const QStringList expected = {
        "waiting=1/1 closed=0 cleaned=0 defective=0 onhold=0 due=0 letter=A status= forcleaning=0 "
        "log=0",
        "waiting=0/0 closed=0 cleaned=1 defective=0 onhold=0 due=0 letter=A status=1 forcleaning=1 "
        "log=0",
        "waiting=0/0 closed=1 cleaned=0 defective=0 onhold=0 due=0 letter=C status=0 forcleaning=1 "
        "log=1",
        "waiting=0/0 closed=0 cleaned=1 defective=0 onhold=0 due=0 letter=A status=1 forcleaning=1 "
        "log=1",
        "waiting=0/0 closed=0 cleaned=0 defective=1 onhold=0 due=0 letter=D status=2 forcleaning=1 "
        "log=2",
        "waiting=0/0 closed=0 cleaned=0 defective=0 onhold=0 due=0 letter=A status=1 forcleaning=1 "
        "log=2",
        "waiting=0/0 closed=0 cleaned=0 defective=0 onhold=1 due=0 letter=H status=2 forcleaning=1 "
        "log=3",
        "waiting=0/0 closed=0 cleaned=0 defective=0 onhold=1 due=1 letter=H status=2 forcleaning=1 "
        "log=3",
    };
    for (int i = 0; i < lifeOfARoom().size(); ++i)
        QTest::addRow("%s", qPrintable(lifeOfARoom()[i].first)) << i << expected[i];
}

void tst_RoomStates::stateTable() {
    QFETCH(int, step);
    QFETCH(QString, expected);
    RoomsFixture f;
    // Replays the life from the start up to and including the wanted step: row 3, reopened, runs
    // vacated, cleaned, closed and reopened. An error in an early step therefore shows in all the
    // later rows too.
    for (int i = 0; i <= step; ++i)
        lifeOfARoom()[i].second(f);
    QCOMPARE(snapshot(f, Room), expected);
    // The other rooms are untouched.
    QCOMPARE(f.letter("202"), QStringLiteral("A"));
}

// Rooms and remarks are given with blanks around them on purpose. The expected texts then show
// which arguments an action trims and which it passes on as typed, so the blanks in these strings
// must not be tidied away.
void tst_RoomStates::actionCalls_data() {
    QTest::addColumn<Step>("action");
    QTest::addColumn<QStringList>("expected");

    // The blanks inside the brackets belong to the parameter, the room as typed with one blank on
    // each side. The letter is read first because the log text needs the old one.
    const QString read = statement(StatusReadStatement) + " [ 201 ]";
    // Asked for at run time, so a new program version does not break the expected log calls.
    const QString version = programVersion();

    // The procedures get the room and the remarks trimmed, while the log entry keeps the room's
    // blanks. The letter is written last, after the log entry that names both the old and the new
    // one.
    QTest::addRow("master Out of Order / Defective")
        << Step([](RoomsFixture& f) {
               actions::MasterStatusSave s{" 201 ",
                                           " Out Of Order ",
                                           actions::MasterLetter::Defective,
                                           QDate(2026, 3, 1),
                                           QDate(2026, 3, 9),
                                           {},
                                           User};
               actions::saveMasterStatus(
                   f.c(), s, [&](const QString& l) { return updateLetter(f, "201", l); });
           })
        << QStringList{read,
                       "CORVALE..sp_Tamb_SaveDefectiveRoom(1, 201, Out Of Order, QX001)",
                       "CORVALE..sp_Tamb_SaveDefectiveRoomStatus(201, 2, QX001)",
                       statement(actions::statements::CloseDates) +
                           " [2026-03-01, 2026-03-09, 201]",
                       "CORVALE..sp_Corvale_UpdateLogfile( 201 , QX001, Updated Status for Room :  "
                       "201  : from A to D, Corvale, " +
                           version + ")",
                       "UpdateStatus(D)"};
    // One date is given and it is used for both ends of the period: 2026-04-02 appears twice. On
    // hold uses mode 5 where defective uses 1, shares the digit 2 with it, and passes the room to
    // the dates statement with its blanks.
    QTest::addRow("master On Hold")
        << Step([](RoomsFixture& f) {
               actions::MasterStatusSave s{" 201 ", "On-Hold", actions::MasterLetter::OnHold,
                                           {},      {},        QDate(2026, 4, 2),
                                           User};
               actions::saveMasterStatus(
                   f.c(), s, [&](const QString& l) { return updateLetter(f, "201", l); });
           })
        << QStringList{read,
                       "CORVALE..sp_Tamb_SaveDefectiveRoom(5, 201, On-Hold, QX001)",
                       "CORVALE..sp_Tamb_SaveDefectiveRoomStatus(201, 2, QX001)",
                       statement(actions::statements::CloseDates) +
                           " [2026-04-02, 2026-04-02,  201 ]",
                       "CORVALE..sp_Corvale_UpdateLogfile( 201 , QX001, Updated Status for Room :  "
                       "201  : from A to H, Corvale, " +
                           version + ")",
                       "UpdateStatus(H)"};
    // The room already has the letter A, so no log entry is expected. The letter is still written,
    // though it does not change, and no dates are saved.
    QTest::addRow("master Active, letter unchanged")
        << Step([](RoomsFixture& f) {
               actions::MasterStatusSave s{" 201 ", "Active", actions::MasterLetter::Active, {}, {},
                                           {},      User};
               actions::saveMasterStatus(
                   f.c(), s, [&](const QString& l) { return updateLetter(f, "201", l); });
           })
        << QStringList{read, "CORVALE..sp_Tamb_SaveDefectiveRoom(4, 201, Active, QX001)",
                       "CORVALE..sp_Tamb_SaveDefectiveRoomStatus(201, 1, QX001)",
                       "UpdateStatus(A)"};
    // Going inactive touches neither the defective periods nor the status digit. Only the log
    // entry and the letter are written.
    QTest::addRow("master Inactive")
        << Step([](RoomsFixture& f) {
               actions::MasterStatusSave s{
                   " 201 ", "In-Active", actions::MasterLetter::Inactive, {}, {}, {}, User};
               actions::saveMasterStatus(
                   f.c(), s, [&](const QString& l) { return updateLetter(f, "201", l); });
           })
        << QStringList{read,
                       "CORVALE..sp_Corvale_UpdateLogfile( 201 , QX001, Updated Status for Room :  "
                       "201  : from A to I, Corvale, " +
                           version + ")",
                       "UpdateStatus(I)"};
    // Here the log entry comes before the save, unlike on the master screen, and the room and
    // remarks go to the procedures with their blanks. The log text also differs: there is no blank
    // between Room and the colon.
    QTest::addRow("tag closed") << Step([](RoomsFixture& f) {
        actions::tagClosed(f.c(), {" 201 ", " Aircon ", User});
    })
                                << QStringList{
                                       read,
                                       "CORVALE..sp_Corvale_UpdateLogfile( 201 , QX001, Updated "
                                       "Status for Room:  201  : from A to C, Corvale, " +
                                           version + ")",
                                       "CORVALE..sp_Tamb_SaveRoomClosed(1,  201 ,  Aircon , QX001)",
                                       "CORVALE..sp_Tamb_UpdateRoom( 201 , 0, QX001)"};
    // Same order as for closing, but with the defective procedure and the digit 2 in place of 0.
    QTest::addRow("tag defective")
        << Step([](RoomsFixture& f) {
               actions::tagDefective(f.c(), {" 201 ", " Leak ", User});
           })
        << QStringList{read,
                       "CORVALE..sp_Corvale_UpdateLogfile( 201 , QX001, Updated Status for Room:  "
                       "201  : from A to D, Corvale, " +
                           version + ")",
                       "CORVALE..sp_Tamb_SaveDefectiveRoom(1,  201 ,  Leak , QX001)",
                       "CORVALE..sp_Tamb_UpdateRoom( 201 , 2, QX001)"};
    // The remarks lose their blanks and arrive as done, while the cleaner's code keeps its own.
    // UpdateRoom gets an empty digit here with the cleaner in the last place. No letter is read
    // and nothing is logged.
    QTest::addRow("room cleaned")
        << Step([](RoomsFixture& f) {
               actions::roomCleaned(f.c(), {"201", " 1 ", "6:00AM-2:00PM", "  done  ", " 201 "});
           })
        << QStringList{"CORVALE..sp_Tamb_SaveRoomCleaned(1, 201,  1 , 6:00AM-2:00PM)",
                       "CORVALE..sp_Tamb_UpdateRoom(201, ,  1 )",
                       statement(actions::statements::CleaningRemarks) + " [done, 201]",
                       statement(actions::statements::ForCleaning) + " [201]"};
    // Closing from the cleaning record reads no letter and writes no log entry, unlike tagClosed.
    // The digit 0 goes through SaveDefectiveRoomStatus and not through UpdateRoom.
    QTest::addRow("closed from the cleaning record")
        << Step([](RoomsFixture& f) {
               actions::roomClosedFromCleaningRecord(f.c(), {"201", " for cleaning ", User});
           })
        << QStringList{"CORVALE..sp_Tamb_SaveRoomClosed(1, 201,  for cleaning , QX001)",
                       "CORVALE..sp_Tamb_SaveDefectiveRoomStatus(201, 0, QX001)"};
    // The same short path for a defective room: no status read, no log entry, and the digit 2.
    QTest::addRow("defective from the cleaning record")
        << Step([](RoomsFixture& f) {
               actions::roomDefectiveFromCleaningRecord(f.c(), {"201", " broken bed ", User});
           })
        << QStringList{"CORVALE..sp_Tamb_SaveDefectiveRoom(1, 201,  broken bed , QX001)",
                       "CORVALE..sp_Tamb_SaveDefectiveRoomStatus(201, 2, QX001)"};
    // The room has only been vacated and not closed, and the action accepts it, since it may also
    // take a room that waits. The last call has four arguments: the comma in SANTOS, ANA is part
    // of the name, and the shift after it is empty.
    QTest::addRow("closed room reopened")
        << Step([](RoomsFixture& f) {
               actions::closedRoomReopened(f.c(), {" 201 ", " fixed ", "SANTOS, ANA", User});
           })
        << QStringList{"CORVALE..sp_Tamb_SaveRoomClosed(2, 201,  fixed , QX001)",
                       "CORVALE..sp_Tamb_UpdateRoom(201, 1, QX001)",
                       "CORVALE..sp_Tamb_SaveRoomCleaned(1, 201, SANTOS, ANA, )"};
    // Mode 3 gets the person's name in the place where modes 1 and 2 get the user code. The
    // statement after it then stores the user code, with the room passed untrimmed.
    QTest::addRow("closed room saved, not reopened")
        << Step([](RoomsFixture& f) {
               actions::closedRoomSavedNotReopened(
                   f.c(), {" 201 ", " still closed ", "SANTOS, ANA", User});
           })
        << QStringList{"CORVALE..sp_Tamb_SaveRoomClosed(3, 201,  still closed , SANTOS, ANA)",
                       statement(actions::statements::UpdateBy) + " [QX001,  201 ]"};
    // A defective period is needed before one can be activated. It is made inside the action, and
    // the trace is cleared after it so that its calls do not mix with the expected ones.
    QTest::addRow("activated from the board")
        << Step([](RoomsFixture& f) {
               actions::tagDefective(f.c(), {"201", "Leak", User});
               f.c().trace().clear();
               actions::defectiveActivatedFromBoard(f.c(), {" 201 ", " ok ", User});
           })
        << QStringList{"CORVALE..sp_Tamb_SaveDefectiveRoom(3, 201,  ok , QX001)",
                       "CORVALE..sp_Tamb_UpdateRoom(201, 2, QX001)"};
    // The list uses mode 4 where the board uses mode 3. The update that follows is the same for
    // both, with the digit 2.
    QTest::addRow("activated from the activation list")
        << Step([](RoomsFixture& f) {
               actions::tagDefective(f.c(), {"201", "Leak", User});
               f.c().trace().clear();
               actions::defectiveActivatedFromList(f.c(), {" 201 ", " ok ", User});
           })
        << QStringList{"CORVALE..sp_Tamb_SaveDefectiveRoom(4, 201,  ok , QX001)",
                       "CORVALE..sp_Tamb_UpdateRoom(201, 2, QX001)"};
    // Without activation the defective period is left alone. The single call sets the digit 0, and
    // the remarks are not sent.
    QTest::addRow("saved without activation") << Step([](RoomsFixture& f) {
        actions::defectiveSavedWithoutActivation(f.c(), {" 201 ", " later ", User});
    }) << QStringList{"CORVALE..sp_Tamb_UpdateRoom(201, 0, QX001)"};
    // A current cleaning must exist before its checklist can be saved, so one is recorded first
    // and its calls are dropped. With true as the last value the procedure gets a fourth, empty
    // argument.
    QTest::addRow("checklist saved") << Step([](RoomsFixture& f) {
        actions::roomCleaned(f.c(), {"201", "1", "", "", "201"});
        f.c().trace().clear();
        actions::checklistRemarked(f.c(), " 201 ", User, true);
    }) << QStringList{"CORVALE..sp_Tamb_SaveRoomCleaned(2, 201, QX001, )"};
    QTest::addRow("checklist saved and printed: three arguments") << Step([](RoomsFixture& f) {
        actions::roomCleaned(f.c(), {"201", "1", "", "", "201"});
        f.c().trace().clear();
        actions::checklistRemarked(f.c(), " 201 ", User, false);
    }) << QStringList{"CORVALE..sp_Tamb_SaveRoomCleaned(2, 201, QX001)"};
}

void tst_RoomStates::actionCalls() {
    QFETCH(Step, action);
    QFETCH(QStringList, expected);
    RoomsFixture f;
    f.vacate("201"); // a room that waits, and that a closing may take
    f.c().trace().clear();
    action(f);
    // These are the SQL statements the expected lists contain beside the procedure calls. An
    // action that sends a further statement of its own needs it added here as well as in its
    // expected list.
    const QStringList client = {
        statement(StatusReadStatement), statement(actions::statements::CloseDates),
        statement(actions::statements::CleaningRemarks),
        statement(actions::statements::ForCleaning), statement(actions::statements::UpdateBy)};
    QCOMPARE(f.clientTrace(client), expected);
}

// The room box is the text as typed, and the expected entry keeps it unchanged. The UserID is left
// out here and is appended by the test.
void tst_RoomStates::logEntry_data() {
    QTest::addColumn<QString>("storedLetter"); // "null" for a NULL letter
    QTest::addColumn<QString>("roomBox");
    QTest::addColumn<bool>("tagScreen");   // else the master-status screen
    QTest::addColumn<QString>("expected"); // RoomID|Remarks|Module|Version, or "" for none

    const QString v = programVersion();
    QTest::addRow("master: A to D")
        << "A"
        << "201" << false << "201|Updated Status for Room : 201 : from A to D|Corvale|" + v;
    QTest::addRow("tag: A to D, no blank before the colon")
        << "A"
        << "201" << true << "201|Updated Status for Room: 201 : from A to D|Corvale|" + v;
    // A null letter becomes an empty text, so two blanks stand between from and to.
    QTest::addRow("null letter: from nothing")
        << "null"
        << "201" << true << "201|Updated Status for Room: 201 : from  to D|Corvale|" + v;
    // The log text puts its own blanks around the room's. With two blanks before 201 and one
    // after, three blanks follow the first colon and two come before the second.
    QTest::addRow("blanks around the room are kept")
        << "A"
        << "  201 " << true << "  201 |Updated Status for Room:   201  : from A to D|Corvale|" + v;
    // The stored letter is already D, so marking the room defective changes nothing that would be
    // logged, although the save itself still takes place.
    QTest::addRow("same letter: no entry") << "D"
                                           << "201" << true << "";
    QTest::addRow("same letter from the master screen: no entry") << "D"
                                                                  << "201" << false << "";
}

void tst_RoomStates::logEntry() {
    QFETCH(QString, storedLetter);
    QFETCH(QString, roomBox);
    QFETCH(bool, tagScreen);
    QFETCH(QString, expected);
    RoomsFixture f;
    // The starting letter is set directly in the table, which leaves the log empty, so an entry
    // found later can only come from the action under test.
    f.c().execute(QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET Status = ? WHERE RoomID = '201'"),
                  {storedLetter == "null" ? QVariant() : QVariant(storedLetter)});
    // The lookup ignores blanks around the room: two blanks, 201 and one more still give A. A null
    // letter comes back as an empty text, and QString compares null and empty as equal.
    QCOMPARE(CheckOriginalRoomStatus(f.c(), roomBox),
             storedLetter == "null" ? QString() : storedLetter);
    if (tagScreen) {
        actions::tagDefective(f.c(), {roomBox, "Leak", User});
    } else {
        actions::MasterStatusSave s{roomBox,
                                    "Out Of Order",
                                    actions::MasterLetter::Defective,
                                    QDate::currentDate(),
                                    QDate::currentDate(),
                                    {},
                                    User};
        // The callback names 201 itself and does not use the box's text, so the letter is written
        // whatever blanks the row puts around the room.
        actions::saveMasterStatus(f.c(), s,
                                  [&](const QString& l) { return updateLetter(f, "201", l); });
    }
    // The UserID is selected last, so that the fixed user code can be added to the end of the
    // expected text. There is no filter on the room, so an entry for a wrong room would show too.
    const QStringList entries = f.rows(QStringLiteral(
        "SELECT RoomID, Remarks, Module, Version, UserID FROM CORVALE..tbCorvaleLog"));
    if (expected.isEmpty()) {
        QVERIFY2(entries.isEmpty(), qPrintable(entries.join('\n')));
    } else {
        QCOMPARE(entries, QStringList{expected + "|QX001"});
    }
    // The letter must be D whether or not an entry was written: the case without a log entry is
    // still a completed save.
    QCOMPARE(f.letter("201"), QStringLiteral("D"));
}

// The failing column names the procedure that will throw. In these rows earlier calls of the
// action have already written something by then, so a missing rollback would leave traces to find.
void tst_RoomStates::failingCallRollsBackTheAction_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<Step>("action");
    // The cleaning itself has been saved when UpdateRoom throws, so the rollback has to take that
    // row away again and leave the room waiting.
    QTest::addRow("cleaning: second call fails")
        << "CORVALE..sp_Tamb_UpdateRoom" << Step([](RoomsFixture& f) {
               actions::roomCleaned(f.c(), {"201", "1", "", "done", "201"});
           });
    QTest::addRow("reopen: the cleaning fails")
        << "CORVALE..sp_Tamb_SaveRoomCleaned" << Step([](RoomsFixture& f) {
               actions::closedRoomReopened(f.c(), {"201", "fixed", "SANTOS", User});
           });
    // This action writes its log entry first. The entry must disappear with the rest, or the log
    // would report a closing that did not happen.
    QTest::addRow("tag closed: last call fails after the log entry")
        << "CORVALE..sp_Tamb_UpdateRoom" << Step([](RoomsFixture& f) {
               actions::tagClosed(f.c(), {"201", "Aircon", User});
           });
    // UpdateStatus is not a procedure but the callback handed to the action, so this row throws
    // from the callback itself and the test replaces nothing.
    QTest::addRow("master status: the room object fails")
        << "UpdateStatus" << Step([](RoomsFixture& f) {
               actions::MasterStatusSave s{"201",
                                           "Out Of Order",
                                           actions::MasterLetter::Defective,
                                           QDate::currentDate(),
                                           QDate::currentDate(),
                                           {},
                                           User};
               actions::saveMasterStatus(
                   f.c(), s, [](const QString&) -> bool { throw db::Error("disk full"); });
           });
}

void tst_RoomStates::failingCallRollsBackTheAction() {
    QFETCH(QString, failing);
    QFETCH(Step, action);
    RoomsFixture f;
    f.vacate("201");
    // The closing has to be done before the procedure is replaced and before the snapshot is
    // taken, so that it belongs to the state the rollback must return to.
    if (failing == "CORVALE..sp_Tamb_SaveRoomCleaned") // a closed room to reopen
        actions::tagClosed(f.c(), {"201", "Aircon", User});
    const QString before = snapshot(f, "201");
    // The snapshot counts the entries of room 201 only; this counts the whole log, so an entry
    // left behind under another room would be noticed as well.
    const int logBefore = f.rows("SELECT * FROM CORVALE..tbCorvaleLog").size();
    // Registers a throwing procedure under the same name, so the action reaches it through its
    // normal call. The snapshot taken afterwards still works because it calls none of the
    // procedures replaced here.
    if (failing != "UpdateStatus")
        f.c().procedures().add(failing,
                               [](db::Connection&, const db::ProcedureArgs&) -> db::Recordset {
                                   throw db::Error("disk full");
                               });
    bool failed = false;
    try {
        action(f);
    } catch (const db::Error& error) {
        // Only the error thrown on purpose counts. If the action stops earlier for another reason,
        // the description differs, failed stays false and the test fails.
        failed = error.description() == "disk full";
    }
    QVERIFY(failed);
    // The action must have closed its transaction although it was left by an exception; one still
    // open would swallow the next action's work.
    QCOMPARE(f.c().transactionDepth(), 0);
    QCOMPARE(snapshot(f, "201"), before);
    QCOMPARE(f.rows("SELECT * FROM CORVALE..tbCorvaleLog").size(), logBefore);
}

using Take = std::function<actions::Outcome(db::Connection&, const QString& room)>;

// Each row has two actions that need the same state. The first gets it and the second must find it
// gone, even where the two are different actions or come from different screens.
void tst_RoomStates::stateTakenAtAnotherWorkstation_data() {
    QTest::addColumn<QString>("room");
    QTest::addColumn<Step>("arrange");
    QTest::addColumn<Take>("first");  // at the other workstation
    QTest::addColumn<Take>("second"); // here, from a screen that still shows the state

    // These wrap the actions so that any of them can run on either connection. They return the
    // action's outcome, which is how a screen learns that the state was gone.
    const Take cleaned = [](db::Connection& c, const QString& room) {
        return actions::roomCleaned(c, {room, "1", "", "done", room});
    };
    const Take reopened = [](db::Connection& c, const QString& room) {
        return actions::closedRoomReopened(c, {room, "fixed", "SANTOS", User});
    };
    const Take fromBoard = [](db::Connection& c, const QString& room) {
        return actions::defectiveActivatedFromBoard(c, {room, "ok", User});
    };
    const Take fromList = [](db::Connection& c, const QString& room) {
        return actions::defectiveActivatedFromList(c, {room, "ok", User});
    };
    const Step vacate = [](RoomsFixture& f) { f.vacate("201"); };

    QTest::addRow("cleaning recorded twice") << "201" << vacate << cleaned << cleaned;
    // Reopening records a cleaning too, so the waiting state is used up and the second workstation
    // has nothing left to clean.
    QTest::addRow("cleaning recorded after the room was reopened and cleaned")
        << "201" << vacate << reopened << cleaned;
    QTest::addRow("waiting room reopened after its cleaning was recorded")
        << "201" << vacate << cleaned << reopened;
    // 206 was never occupied and so does not wait for cleaning. Its closing is the only thing a
    // reopening can take, which makes the second attempt depend on that alone.
    QTest::addRow("closing reopened twice") << "206" << Step([](RoomsFixture& f) {
        actions::tagClosed(f.c(), {"206", "Aircon", User});
    }) << reopened << reopened;
    // The board and the activation list use different modes on the same period, so activating it
    // from one must also end it for the other.
    QTest::addRow("defective period activated twice") << "201" << Step([](RoomsFixture& f) {
        actions::tagDefective(f.c(), {"201", "Leak", User});
    }) << fromBoard << fromList;
    // The hold ended yesterday, so the room is due for activation. The two screens act in the
    // opposite order to the row above.
    QTest::addRow("on-hold period activated twice") << "201" << Step([](RoomsFixture& f) {
        actions::MasterStatusSave save{"201", "On-Hold", actions::MasterLetter::OnHold,
                                       {},    {},        QDate::currentDate().addDays(-1),
                                       User};
        actions::saveMasterStatus(f.c(), save,
                                  [&](const QString& l) { return updateLetter(f, "201", l); });
    }) << fromList << fromBoard;
}

// Two workstations on one data directory: the second one to take a room's state finds it gone,
// writes nothing, and says so to its screen.
void tst_RoomStates::stateTakenAtAnotherWorkstation() {
    QFETCH(QString, room);
    QFETCH(Step, arrange);
    QFETCH(Take, first);
    QFETCH(Take, second);
    RoomsFixture f;
    arrange(f);
    // A second connection to the same directory plays the other workstation. What it saves has to
    // be visible to the fixture's connection before the second action starts.
    const auto other = db::Connection::openDirectory(f.c().dataDirectory());
    QCOMPARE(first(*other, room), actions::Outcome::Saved);

    // Joins the row counts of five tables into one text such as 1/2/1/0/0, so a single comparison
    // shows that nothing was added or removed in any of them.
    const QString tables = "SELECT (SELECT COUNT(*) FROM CORVALE..tbTambRoomCleaned) || '/' || "
                           "(SELECT COUNT(*) FROM CORVALE..tbTambRoomChkList) || '/' || "
                           "(SELECT COUNT(*) FROM CORVALE..tbTambRoomUpdate) || '/' || "
                           "(SELECT COUNT(*) FROM CORVALE..tbTambRoomClosed) || '/' || "
                           "(SELECT COUNT(*) FROM CORVALE..tbTambDefectiveRoom)";
    // Taken after the first action, so its rows are already included and only the second action
    // could change the counts.
    const QStringList before = f.rows(tables);
    const QString state = snapshot(f, room);
    // The snapshot above makes calls itself, so the trace is cleared after it and not before.
    f.c().trace().clear();
    // Gone is a normal result and not an error. The empty trace after it shows that the action
    // noticed this before it called any procedure.
    QCOMPARE(second(f.c(), room), actions::Outcome::Gone);
    QCOMPARE(f.c().trace().calls(), QStringList{});
    QCOMPARE(f.rows(tables), before);
    QCOMPARE(snapshot(f, room), state);
    QCOMPARE(f.c().transactionDepth(), 0);
}

// The three rooms are empty, blanks only and a number that does not exist. Each is tried with six
// procedures, which gives 18 rows.
void tst_RoomStates::unknownRoomIsRefused_data() {
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("args");
    const char* rooms[] = {"", "  ", "999"};
    for (const char* room : rooms) {
        const QString r = QString::fromLatin1(room);
        QTest::addRow("close '%s'", room)
            << "CORVALE..sp_Tamb_SaveRoomClosed" << QStringList{"1", r, "x", User};
        QTest::addRow("defective '%s'", room)
            << "CORVALE..sp_Tamb_SaveDefectiveRoom" << QStringList{"1", r, "x", User};
        QTest::addRow("status digit '%s'", room)
            << "CORVALE..sp_Tamb_SaveDefectiveRoomStatus" << QStringList{r, "0", User};
        // The digit is left empty and the third argument is a cleaner's code, the same form that
        // recording a cleaning uses.
        QTest::addRow("update room '%s'", room)
            << "CORVALE..sp_Tamb_UpdateRoom" << QStringList{r, "", "1"};
        QTest::addRow("cleaned '%s'", room)
            << "CORVALE..sp_Tamb_SaveRoomCleaned" << QStringList{"1", r, "1", ""};
        QTest::addRow("log '%s'", room)
            << "CORVALE..sp_Corvale_UpdateLogfile" << QStringList{r, User, "x", "Corvale", "1.0.0"};
    }
}

void tst_RoomStates::unknownRoomIsRefused() {
    QFETCH(QString, procedure);
    QFETCH(QStringList, args);
    RoomsFixture f;
    // The counts cover the tables these procedures could write to, the log included, so a row
    // written before the refusal would show.
    const QString tables = "SELECT (SELECT COUNT(*) FROM CORVALE..tbCorvale) || '/' || "
                           "(SELECT COUNT(*) FROM CORVALE..tbTambRoomClosed) || '/' || "
                           "(SELECT COUNT(*) FROM CORVALE..tbTambDefectiveRoom) || '/' || "
                           "(SELECT COUNT(*) FROM CORVALE..tbTambRoomUpdate) || '/' || "
                           "(SELECT COUNT(*) FROM CORVALE..tbTambRoomCleaned) || '/' || "
                           "(SELECT COUNT(*) FROM CORVALE..tbCorvaleLog)";
    const QStringList before = f.rows(tables);
    QVariantList values;
    // The procedure call takes variants, so the texts are converted one by one; modes and digits
    // are passed as text too.
    for (const QString& a : args)
        values << a;
    try {
        f.c().call(procedure, values);
        // If the call returns normally, QFAIL records the failure and leaves the function. An
        // error of another type is not caught here and fails the test as well.
        QFAIL("the call was not refused");
    } catch (const db::Error& error) {
        QCOMPARE(error.description(), QStringLiteral("The Room Number You Entered does not Exist"));
    }
    QCOMPARE(f.rows(tables), before);
}

// Room 201 exists in these rows, so the refusal can only be due to the mode or digit. For
// SaveDefectiveRoom the refused 2 lies between modes in use, since the actions send 1, 3, 4 and 5.
void tst_RoomStates::unknownModeIsRefused_data() {
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QStringList>("args");
    QTest::addRow("close mode 4") << "CORVALE..sp_Tamb_SaveRoomClosed"
                                  << QStringList{"4", "201", "", User};
    QTest::addRow("defective mode 2")
        << "CORVALE..sp_Tamb_SaveDefectiveRoom" << QStringList{"2", "201", "", User};
    QTest::addRow("status digit 3")
        << "CORVALE..sp_Tamb_SaveDefectiveRoomStatus" << QStringList{"201", "3", User};
    QTest::addRow("update room 5")
        << "CORVALE..sp_Tamb_UpdateRoom" << QStringList{"201", "5", User};
    QTest::addRow("cleaned mode 3")
        << "CORVALE..sp_Tamb_SaveRoomCleaned" << QStringList{"3", "201", "1"};
    QTest::addRow("closed list mode 4") << "CORVALE..sp_Tamb_RoomsClosed" << QStringList{"4"};
}

void tst_RoomStates::unknownModeIsRefused() {
    QFETCH(QString, procedure);
    QFETCH(QStringList, args);
    RoomsFixture f;
    QVariantList values;
    for (const QString& a : args)
        values << a;
    // Any db::Error will do, as the wording is not fixed here. The letter is then read back to see
    // that the refused call did not change it.
    QVERIFY_THROWS_EXCEPTION(db::Error, f.c().call(procedure, values));
    QCOMPARE(f.letter("201"), QStringLiteral("A"));
}

void tst_RoomStates::closedListNamesTheUserAndKeepsOneRow() {
    RoomsFixture f;
    f.vacate("203");
    // The room must be vacated first, since an occupied one cannot be closed. The first closing
    // comes from the cleaning record and the second from the tagging action, and both must end up
    // in one row.
    actions::roomClosedFromCleaningRecord(f.c(), {"203", "For cleaning", User});
    actions::tagClosed(f.c(), {"203", "Still closed", User}); // closing it again adds no row
    const db::Recordset closed = f.c().call("CORVALE..sp_Tamb_RoomsClosed", {"1"});
    // The order of the columns counts as well as their names: the snapshot and the demo test read
    // the room number from column 0 of this list.
    QCOMPARE(closed.columns(), (QStringList{"RoomID", "RoomDescription", "Station", "UpdatedBy",
                                            "DateUpdated", "Remarks"}));
    QCOMPARE(closed.recordCount(), 1);
    QCOMPARE(closed.text("RoomID"), QStringLiteral("203"));
    QCOMPARE(closed.text("Station"), QStringLiteral("2nd Floor Station"));
    // The row stores the code QX001, and the list shows the user's name for it.
    QCOMPARE(closed.text("UpdatedBy"), QStringLiteral("Lopez, Carmen Reyes"));
    // Only the date at the start is compared, because the time of the run cannot be known
    // beforehand.
    QVERIFY(closed.text("DateUpdated").startsWith(QDate::currentDate().toString("MM/dd/yyyy")));
    QCOMPARE(closed.text("Remarks"), QStringLiteral("Still closed"));
    // Closed, the room still waits for its cleaning.
    QCOMPARE(f.c().call("CORVALE..sp_Tamb_RoomForCleaning", {"1", ""}).text("RoomID"),
             QStringLiteral("203"));
    // An occupied room cannot be closed.
    try {
        // 204 has not been vacated, so the closing is refused. The action reads the letter and
        // logs before it saves, so the error comes in the middle of it, and the letter checked
        // below must still be A.
        actions::tagClosed(f.c(), {"204", "", User});
        QFAIL("an occupied room was closed");
    } catch (const db::Error& error) {
        QCOMPARE(error.description(), QStringLiteral("You cannot close a room which is occupied."));
    }
    QCOMPARE(f.letter("204"), QStringLiteral("A"));
}

// After a transfer it is the room the patient left that needs cleaning. This follows 204 through
// the cleaning and makes sure that 206, the new room, is not marked as cleaned.
void tst_RoomStates::cleaningOfATransferredRoom() {
    RoomsFixture f;
    f.transfer("204", "206");
    // Mode 2 looks up one waiting room and accepts blanks around its number. The result carries
    // both rooms, and OldRoomID is the one to clean.
    const db::Recordset entry = f.c().call("CORVALE..sp_Tamb_RoomForCleaning", {"2", " 204 "});
    QCOMPARE(entry.text("NewRoomID"), QStringLiteral("206"));
    QCOMPARE(entry.text("OldRoomID"), QStringLiteral("204"));

    // The cleaning is saved for 204 with the old room taken from the entry, the way a screen would
    // pass it on.
    actions::roomCleaned(f.c(),
                         {"204", "2", "2:00PM-10:00PM", "  mopped ", entry.text("OldRoomID")});
    QVERIFY(f.c().call("CORVALE..sp_Tamb_RoomForCleaning", {"1", ""}).isEmpty());
    QCOMPARE(
        f.rows(
            "SELECT RoomId, CleanedBy, Shift, Remarks, IsCurrent FROM CORVALE..tbTambRoomCleaned"),
        QStringList{"204|2|2:00PM-10:00PM|mopped|1"});
    // One checklist line per active catalogue item, unmarked.
    QCOMPARE(f.rows("SELECT ItemID, ItemText, Mark1, Mark2 FROM CORVALE..tbTambRoomChkList ORDER "
                    "BY ItemID"),
             (QStringList{"1|Bed linen changed||", "2|Toilet cleaned||"}));
    // Only 204 has a record, with its cleaning marked as done; the next check confirms that none
    // was made for 206.
    QCOMPARE(f.rows("SELECT RoomId, ForCleaning FROM CORVALE..tbCorvale"), QStringList{"204|1"});
    QCOMPARE(f.rows("SELECT RoomId FROM CORVALE..tbCorvale WHERE RoomId = '206'"), QStringList{});

    // A second cleaning of the room keeps the first one's remarks and makes itself current.
    f.vacate("205");
    actions::roomCleaned(f.c(), {"205", "1", "", "first", "205"});
    // The room has to wait again before a second cleaning is accepted; without this the second
    // action would find the state gone.
    f.waitAgain("205");
    actions::roomCleaned(f.c(), {"205", "1", "", "second", "205"});
    // Both rows remain. In CleanID order, first has been set to 0 and second is 1, so just one
    // cleaning of the room is current.
    QCOMPARE(f.rows("SELECT Remarks, IsCurrent FROM CORVALE..tbTambRoomCleaned WHERE RoomId = "
                    "'205' ORDER BY CleanID"),
             (QStringList{"first|0", "second|1"}));
}

// Builds the demo data in its own directory and checks the finished states through the same lists
// the screens use. A change to the demo rooms has to be carried over into the room numbers here.
void tst_RoomStates::demoHospitalRoomStates() {
    testsupport::TempDataDir dir;
    db::Connection& c = dir.connection();
    // The first value is a random 64-bit number written in base 36, so it differs from run to run
    // and nothing below may depend on it.
    server::demo::build(c,
                        {QString::number(QRandomGenerator::system()->generate64(), 36), QString()});
    auto listed = [&](const QString& procedure, const QVariantList& args) {
        const db::Recordset rows = c.call(procedure, args);
        QStringList rooms;
        for (int r = 0; r < rows.recordCount(); ++r)
            rooms << rows.value(r, 0).toString();
        // Sorted, so the checks are about which rooms are listed and not about the order in which
        // the procedure returns them.
        rooms.sort();
        return rooms;
    };
    QCOMPARE(listed("CORVALE..sp_Tamb_RoomsClosed", {"1"}), QStringList{"201"});
    // The board's tab in mode 2, checked next, must name the same three rooms as this list.
    QCOMPARE(listed("CORVALE..sp_Tamb_RoomForCleaning", {"1", ""}),
             (QStringList{"205", "303", "304"}));
    QCOMPARE(listed("CORVALE..sp_Tamb_RoomsClosed", {"2"}), (QStringList{"205", "303", "304"}));
    QCOMPARE(c.call("CORVALE..sp_Tamb_LoadActivateRoomCount").field("reccount").toInt(), 1);
    // The inner select puts the rooms in order before group_concat joins them. Each item is the
    // room followed by its letter, so 201C means that room 201 is closed; rooms with the letter A
    // are left out.
    const db::Recordset letters = c.open("SELECT group_concat(RoomID || Status, ' ') AS l FROM "
                                         "(SELECT RoomID, Status FROM BUILD_FILE..tbCoRoom "
                                         "WHERE Status <> 'A' ORDER BY RoomID)");
    QCOMPARE(letters.text("l"), QStringLiteral("201C 306I 402D 403D 406H"));
    // Current cleanings only. The same two rooms must come back from the board's cleaned tab
    // below.
    QCOMPARE(c.open("SELECT group_concat(RoomId, ' ') AS r FROM (SELECT RoomId FROM "
                    "CORVALE..tbTambRoomCleaned "
                    "WHERE IsCurrent = 1 ORDER BY RoomId)")
                 .text("r"),
             QStringLiteral("206 305"));
    // The board's tabs show them; 305's checklist was marked and checked by the section user.
    QCOMPARE(listed("CORVALE..sp_Tamb_RoomsCleaned", {"1", "", ""}), (QStringList{"206", "305"}));
    QCOMPARE(listed("CORVALE..sp_Tamb_DefectiveRooms", {"1", "", ""}), (QStringList{"402", "403"}));
    QCOMPARE(listed("CORVALE..sp_Tamb_OnHoldRoom", {"1", "", ""}), QStringList{"406"});
    const db::Recordset checklist = c.call("CORVALE..sp_Tamb_GetCleaned", {"305"});
    QCOMPARE(checklist.recordCount(), 6);
    // Row 5 is the sixth and last checklist line. Its mark and its remark are joined, so the
    // expected text is an X followed directly by the remark.
    QCOMPARE(checklist.value(5, 4).toString() + checklist.value(5, 5).toString(),
             QStringLiteral("XDrain slow, reported to engineering"));
    QCOMPARE(c.open("SELECT CheckedBy FROM CORVALE..tbTambRoomCleaned WHERE RoomId = '305' AND "
                    "IsCurrent = 1")
                 .text("CheckedBy"),
             QStringLiteral("QX001"));
    // One log entry per change of letter, each from the screen that made it.
    QCOMPARE(c.open("SELECT COUNT(*) AS n FROM CORVALE..tbCorvaleLog").field("n").toInt(), 4);
    // The blank between Room and the colon is the master screen's wording, so this also shows that
    // the hold on 406 was saved through the master status and not by tagging.
    QCOMPARE(
        c.open("SELECT Remarks FROM CORVALE..tbCorvaleLog WHERE RoomKey = '406'").text("Remarks"),
        QStringLiteral("Updated Status for Room : 406 : from A to H"));
}

// These tests create no widgets, so a main without a GUI application is enough and they can run
// without a display.
QTEST_GUILESS_MAIN(tst_RoomStates)
#include "tst_roomstates.moc"
