// The master-status screen: the tree's filters, loading a room from the grid or by typing, the
// four options, Save with what it sends in order, its refusals and failures, and Exit keeping the
// screen as it was for the next opening.

#include "DialogAnswerer.h"
#include "MessageRecorder.h"
#include "RoomsFixture.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ShellHooks.h"
#include "rooms/RoomLog.h"
#include "rooms/RoomScreens.h"
#include "rooms/RoomStateActions.h"
#include "rooms/RoomTree.h"
#include "rooms/frmUpdateRoomStatus.h"
#include "server/Server.h"

#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace rooms;
using roomstest::RoomsFixture;
using testsupport::DialogAnswerer;
using testsupport::MessageRecorder;

namespace {

// The trace assertions compare whole entries, statement text followed by the bound values in
// brackets, so a single changed blank in the store statement makes save() fail.
const char* const StoreLetter =
    "UPDATE BUILD_FILE..tbCoRoom SET Status = ?, Remarks = ? WHERE RoomID = ?";

// Names the three plain SQL statements that save() looks for between the procedure calls. The
// close-dates statement appears only for out of order and on hold, and each entry keeps its place
// in the order sent.
QStringList saveTrace(RoomsFixture& f) {
    return f.clientTrace({QString::fromLatin1(StatusReadStatement),
                          QString::fromLatin1(actions::statements::CloseDates),
                          QString::fromLatin1(StoreLetter)});
}

// Row 0 is skipped as the heading and the room number is taken from column 2. A grid of two or
// fewer columns gives an empty list, while a grid with one blank row gives a list holding one
// empty string; firstOpening() relies on that difference.
QStringList listedRooms(forms::FlexGrid* grid) {
    QStringList rooms;
    for (int r = 1; grid->cols() > 2 && r < grid->rows(); ++r)
        rooms << grid->textMatrix(r, 2);
    return rooms;
}

// Clicks the grid row of the room, as the user picks a room.
void clickRoom(frmUpdateRoomStatus& form, const QString& room) {
    forms::FlexGrid* grid = form.grdRooms;
    // Click carries no room, so the row has to be current before the signal goes out. If the room
    // is not listed, no row is set and Click still fires on whichever row was current, so callers
    // must filter the tree to a list that contains the room.
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->textMatrix(r, 2) == room)
            grid->setRow(r);
    emit grid->Click();
}

// The station click comes first because it fills the grid that clickRoom() searches. It also
// leaves ST2 as the station filter, which is why save() expects the list to be read again with
// "ST2, , , Y". Only rooms of that station can be opened this way, and the fixture must exist
// before the call.
frmUpdateRoomStatus& openOnRoom(const QString& room) {
    auto& form = forms::loaded<frmUpdateRoomStatus>();
    emit form.tvTreeView->NodeClick("BST2");
    clickRoom(form, room);
    return form;
}

} // namespace

// Each test builds its own RoomsFixture before touching the form, then drives the real widgets and
// compares three things: the calls in the connection's trace, the rows left in the database and
// the messages shown. The _data slots supply the rows for the test of the same name.
class tst_RoomStatus : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, so the server side is registered by the time a fixture or
    // form needs it.
    void initTestCase() { server::registerAll(); }

    void firstOpening();
    void treeFilters_data();
    void treeFilters();
    void loadingARoom_data();
    void loadingARoom();
    void save_data();
    void save();
    void saveRefused_data();
    void saveRefused();
    void failingStepUndoesTheSave_data();
    void failingStepUndoesTheSave();
    void letterNotStored();
    void exitKeepsTheScreen_data();
    void exitKeepsTheScreen();
};

void tst_RoomStatus::firstOpening() {
    RoomsFixture f;
    // The accommodations go in before the form is loaded, since the tree is checked for an
    // accommodation node straight after loading.
    f.addAccomodations();
    auto& form = forms::loaded<frmUpdateRoomStatus>();
    RoomTree* tree = form.tvTreeView;
    QCOMPARE(tree->node("A")->text(0), QStringLiteral("Patient List"));
    QCOMPARE(tree->node("R")->text(0), QStringLiteral("Room Availability"));
    QVERIFY(!tree->node("A")->isExpanded() && !tree->node("R")->isExpanded());
    QCOMPARE(tree->node("D")->text(0), QStringLiteral("Service"));
    // A node key is a folder letter followed by the code, so one code can hang in several places:
    // PRV is CPRV under one folder and FPRV under another, and ST2 is both BST2 and EST2.
    QCOMPARE(tree->node("FPRV")->parent(), tree->node("F"));
    QCOMPARE(tree->node("EST2")->text(0), QStringLiteral("2nd Floor Station"));
    QCOMPARE(listedRooms(form.grdRooms), QStringList{""}); // one empty row
    QVERIFY(!form.cmdOptions[0]->isEnabled());
    for (QDateEdit* picker : form.DTPicker1)
        QCOMPARE(picker->date(), QDate::currentDate());
    QCOMPARE(form.lblTitle[1]->text(), QStringLiteral("All Patients"));
}

// The first two arguments of the traced call are station and accommodation. CPRV followed by BST2
// therefore ends in "(ST2, PRV, , Y)": the second click adds its filter and leaves the first one
// standing.
void tst_RoomStatus::treeFilters_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QString>("lastCall");
    QTest::addColumn<QStringList>("listed");
    QTest::addRow("accommodation then station: both filter")
        << QStringList{"CPRV", "BST2"} << "PATIENT_DATA..sp_Adm_LoadRooms(ST2, PRV, , Y)"
        << QStringList{"201", "206"};
    // After CPRV and BST3 both filters are set; clicking the bare folder C empties the second
    // argument and keeps ST3, which leaves only room 301.
    QTest::addRow("the accommodation folder clears only the accommodation")
        << QStringList{"CPRV", "BST3", "C"} << "PATIENT_DATA..sp_Adm_LoadRooms(ST3, , , Y)"
        << QStringList{"301"};
    // The mirror case of the folder click: root A empties the station and keeps PRV, so the
    // private rooms of both stations are listed.
    QTest::addRow("a root clears only the station")
        << QStringList{"BST3", "CPRV", "A"} << "PATIENT_DATA..sp_Adm_LoadRooms(, PRV, , Y)"
        << QStringList{"201", "206", "301"};
    QTest::addRow("an accommodation under Room Availability filters alike")
        << QStringList{"FPRV"} << "PATIENT_DATA..sp_Adm_LoadRooms(, PRV, , Y)"
        << QStringList{"201", "206", "301"};
    // A service's code goes as the station; it names none, so the grid keeps its rows.
    QTest::addRow("a service keeps the grid")
        << QStringList{"BST3", "DMED"} << "PATIENT_DATA..sp_Adm_LoadRooms(MED, , , Y)"
        << QStringList{"301"};
}

void tst_RoomStatus::treeFilters() {
    QFETCH(QStringList, clicks);
    QFETCH(QString, lastCall);
    QFETCH(QStringList, listed);
    RoomsFixture f;
    f.addAccomodations();
    // A second station with one private room of its own lets the results tell the filters apart:
    // 301 appears only when the station filter is ST3 or empty. The rows must be in place before
    // the form loads and the clicks query them.
    f.c().execute("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES ('ST3', '3rd "
                  "Floor Station')");
    f.c().execute("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, Status, RoomDescription, StationID, "
                  "AccomodationID, RoomClassID) "
                  "VALUES ('301', 'I', 'Room 301', 'ST3', 'PRV', 'A')");
    auto& form = forms::loaded<frmUpdateRoomStatus>();
    // Filters build up over the clicks, so only the last call and the final grid are compared; the
    // earlier calls are steps towards that state.
    for (const QString& key : clicks)
        emit form.tvTreeView->NodeClick(key);
    QCOMPARE(f.c().trace().calls().last(), lastCall);
    QCOMPARE(listedRooms(form.grdRooms), listed);
    // Checked after the clicks rather than on opening, so a refill that lost the column width
    // would show here.
    QCOMPARE(form.grdRooms->colWidth(3), 2000);
}

void tst_RoomStatus::loadingARoom_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("chosen"); // -1: none of Active, Out of Order and Inactive
    QTest::addColumn<QString>("remarks");
    QTest::addRow("active") << "A" << 0 << "Active";
    QTest::addRow("defective") << "D" << 1 << "Out Of Order";
    QTest::addRow("inactive") << "I" << 2 << "In-Active";
    QTest::addRow("on hold keeps the stored remarks") << "H" << -1 << "Leaking pipe";
    QTest::addRow("closed keeps the stored remarks") << "C" << -1 << "Leaking pipe";
}

void tst_RoomStatus::loadingARoom() {
    QFETCH(QString, letter);
    QFETCH(int, chosen);
    QFETCH(QString, remarks);
    RoomsFixture f;
    f.addAccomodations();
    // The letter is written before the form loads the room, so what the screen shows comes from
    // the master file and not from an earlier click on an option.
    f.c().execute(
        "UPDATE BUILD_FILE..tbCoRoom SET Status = ?, Remarks = 'Leaking pipe' WHERE RoomID = '206'",
        {letter});
    auto& form = forms::loaded<frmUpdateRoomStatus>();
    form.windowIfLoaded()->show();
    // Each key loads the text before it: the number typed, then Enter.
    QTest::keyClicks(form.txtRoom, " 206");
    // The last key typed is 6, and it loads the text that stood before it, " 20". That is no room,
    // so the station is still empty until Enter loads the full number. The leading blank is gone
    // from the box afterwards.
    QCOMPARE(form.txtStation->text(), QString());
    QTest::keyClick(form.txtRoom, Qt::Key_Return);
    QCOMPARE(form.txtRoom->text(), QStringLiteral("206"));
    QCOMPARE(form.txtStation->text(), QStringLiteral("2nd Floor Station"));
    QCOMPARE(form.txtAccomodation->text(), QStringLiteral("Private"));
    QVERIFY(form.txtStation->isReadOnly() && form.txtAccomodation->isReadOnly());
    QCOMPARE(form.txtRemarks->toPlainText(), remarks);
    // With chosen at -1 the comparison is false for all four indexes, so a room on hold must leave
    // even the on-hold option, index 3, unchecked.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(form.optRoomStatus[size_t(i)]->isChecked(), i == chosen);
    // Save becomes available on loading only when the room's letter selected an option; for H and
    // C the user has to pick one first.
    QCOMPARE(form.cmdOptions[0]->isEnabled(), chosen >= 0);
    // A number the master file does not hold changes nothing.
    form.txtRoom->setText("999");
    QTest::keyClick(form.txtRoom, Qt::Key_Return);
    QCOMPARE(form.txtStation->text(), QStringLiteral("2nd Floor Station"));
}

// Each expected list holds the calls in the order Save sends them: read the status, section calls,
// period dates, log entry, store. Steps that do not apply to an option are missing from its list.
// save() appends the final reading of the room list itself.
void tst_RoomStatus::save_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("option");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("period"); // kind|start|end of the open period, "" for none
    // Three different offsets from today make the pickers distinguishable: yesterday and three
    // days ahead are the out-of-order start and end, seven days ahead is the hold date. A value
    // taken from the wrong picker would change the trace and the stored period.
    const QDate today = QDate::currentDate();
    const QString from = today.addDays(-1).toString(Qt::ISODate);
    const QString to = today.addDays(3).toString(Qt::ISODate);
    const QString until = today.addDays(7).toString(Qt::ISODate);
    // The test puts blanks around the number in the box. The status read and the log entry carry
    // it with those blanks, while the section calls and the store carry plain 206; the expected
    // strings keep that difference on purpose.
    const QString read = QString::fromLatin1(StatusReadStatement) + " [ 206 ]";
    const QString dates = QString::fromLatin1(actions::statements::CloseDates);
    const QString store = QString::fromLatin1(StoreLetter);
    const QString log = "CORVALE..sp_Corvale_UpdateLogfile( 206 , QX001, Updated Status for Room : "
                        " 206  : from %1 to %2, Corvale, " +
                        programVersion() + ")";
    // An out-of-order room takes the full path: both section calls, then the dates keyed on the
    // trimmed number, then the log entry from A to D, and the letter last. Remarks reach the store
    // with their blanks but the section call without them.
    QTest::addRow("out of order")
        << "A" << 1
        << QStringList{read,
                       "CORVALE..sp_Tamb_SaveDefectiveRoom(1, 206, Out Of Order, QX001)",
                       "CORVALE..sp_Tamb_SaveDefectiveRoomStatus(206, 2, QX001)",
                       dates + " [" + from + ", " + to + ", 206]",
                       log.arg("A", "D"),
                       store + " [D,  Out Of Order , 206]"}
        << "D"
        << "D|" + from + "|" + to;
    // The hold date keys on the box as shown, blanks and all, and still finds the period.
    QTest::addRow("on hold")
        << "A" << 3
        << QStringList{read,
                       "CORVALE..sp_Tamb_SaveDefectiveRoom(5, 206, On-Hold, QX001)",
                       "CORVALE..sp_Tamb_SaveDefectiveRoomStatus(206, 2, QX001)",
                       dates + " [" + until + ", " + until + ",  206 ]",
                       log.arg("A", "H"),
                       store + " [H,  On-Hold , 206]"}
        << "H"
        << "H|" + until + "|" + until;
    // The room starts with an open defective period, and the empty last column demands that none
    // is open afterwards. No dates are sent, so the period must be ended by the section calls.
    QTest::addRow("active again")
        << "D" << 0
        << QStringList{read, "CORVALE..sp_Tamb_SaveDefectiveRoom(4, 206, Active, QX001)",
                       "CORVALE..sp_Tamb_SaveDefectiveRoomStatus(206, 1, QX001)", log.arg("D", "A"),
                       store + " [A,  Active , 206]"}
        << "A"
        << "";
    // Without a section call or dates, the log entry directly follows the read.
    // failingStepUndoesTheSave() uses this short path to reach a failure in the store itself.
    QTest::addRow("inactive: no section call")
        << "A" << 2 << QStringList{read, log.arg("A", "I"), store + " [I,  In-Active , 206]"} << "I"
        << "";
    // Going from A to A drops only the log entry. The section calls still run, and so does the
    // store, which carries the remarks as well as the letter.
    QTest::addRow("the letter it has: no log entry")
        << "A" << 0
        << QStringList{read, "CORVALE..sp_Tamb_SaveDefectiveRoom(4, 206, Active, QX001)",
                       "CORVALE..sp_Tamb_SaveDefectiveRoomStatus(206, 1, QX001)",
                       store + " [A,  Active , 206]"}
        << "A"
        << "";
}

void tst_RoomStatus::save() {
    QFETCH(QString, before);
    QFETCH(int, option);
    QFETCH(QStringList, expected);
    QFETCH(QString, letter);
    QFETCH(QString, period);
    RoomsFixture f;
    MessageRecorder messages;
    // Tagging through the action, rather than just writing the letter, gives the room an open
    // period that "active again" can end. The other rows start from the fixture's own state, where
    // 206 has letter A.
    if (before == "D")
        actions::tagDefective(f.c(), {"206", "Broken fan", RoomsFixture::User});
    int asked = 0;
    // The comma expression counts the question and then answers yes, so the test can show that the
    // user is asked exactly once.
    forms::setPostingConfirmation([&](QWidget*, const QString&) { return ++asked, true; });
    auto& form = openOnRoom("206");
    form.optRoomStatus[size_t(option)]->click();
    QVERIFY(form.cmdOptions[0]->isEnabled());
    // The blanks are added after the option is clicked, because that click puts the option's text
    // in the remarks: choosing out of order gives "Out Of Order", which becomes " Out Of Order "
    // here. In the other order the click would replace the padded text. The padded number still
    // counts as the loaded room.
    form.txtRoom->setText(" 206 ");
    form.txtRemarks->setPlainText(" " + form.txtRemarks->toPlainText() + " ");
    const QDate today = QDate::currentDate();
    form.DTPicker1[1]->setDate(today.addDays(-1));
    form.DTPicker1[2]->setDate(today.addDays(3));
    form.DTPicker1[0]->setDate(today.addDays(7));
    // Drops the calls made while opening the form and loading the room, so the trace compared
    // below begins with Save's own status read.
    f.c().trace().clear();
    form.cmdOptions[0]->click();

    expected << "PATIENT_DATA..sp_Adm_LoadRooms(ST2, , , Y)"; // the list read again
    QCOMPARE(saveTrace(f), expected);
    QCOMPARE(asked, 1);
    QCOMPARE(messages.texts(), QStringList{"Room record successfully updated."});
    QCOMPARE(messages.last().title, QStringLiteral("MESSAGE"));
    QCOMPARE(f.letter("206"), letter);
    // Only a period without an activation date counts as open. When no row matches, value(0) of
    // the empty list is an empty string, which equals the empty period expected for active and
    // inactive rooms.
    QCOMPARE(f.rows("SELECT Kind, HoldDateStart, HoldDateEnd FROM CORVALE..tbTambDefectiveRoom "
                    "WHERE RoomID = '206' AND DateActivated IS NULL")
                 .value(0),
             period);
    // Cleared for the next room.
    QCOMPARE(form.txtRoom->text(), QString());
    QCOMPARE(form.txtStation->text(), QString());
    QCOMPARE(form.txtRemarks->toPlainText(), QString());
    for (QRadioButton* opt : form.optRoomStatus)
        QVERIFY(!opt->isChecked());
    for (QDateEdit* picker : form.DTPicker1)
        QVERIFY(!picker->isEnabled());
    // Save stays enabled although the box is now empty, so a second click is possible; the "again"
    // row of saveRefused() shows that it only asks for a room.
    QVERIFY(form.cmdOptions[0]->isEnabled());
}

// The asked column separates the two kinds of refusal: without a loaded room the message comes
// before the confirmation, so the count is 0, while a user who declines has been asked once and
// sees no message.
void tst_RoomStatus::saveRefused_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("expectedMessages");
    QTest::addColumn<int>("asked");
    QTest::addRow("a number typed and not loaded")
        << "typed" << QStringList{"Please select a room."} << 0;
    QTest::addRow("the empty box after a save")
        << "again" << QStringList{"Please select a room."} << 0;
    QTest::addRow("confirmation refused") << "refused" << QStringList{} << 1;
}

void tst_RoomStatus::saveRefused() {
    QFETCH(QString, how);
    QFETCH(QStringList, expectedMessages);
    QFETCH(int, asked);
    RoomsFixture f;
    int askedNow = 0;
    auto& form = openOnRoom("206");
    form.optRoomStatus[2]->click();
    if (how == "typed") {
        // Setting the text without pressing Enter leaves 206 as the loaded room, so the box and
        // the loaded room disagree when Save is clicked.
        form.txtRoom->setText("205");
    } else if (how == "again") {
        // The first save must succeed to empty the box. Its recorder lives only in this branch, so
        // its success message does not end up in the recorder used for the refused attempt.
        forms::setPostingConfirmation([](QWidget*, const QString&) { return true; });
        MessageRecorder first;
        form.cmdOptions[0]->click();
        QCOMPARE(first.texts(), QStringList{"Room record successfully updated."});
    }
    forms::setPostingConfirmation([&](QWidget*, const QString&) { return ++askedNow, false; });
    MessageRecorder messages;
    // The "again" row has already logged its first, successful save, so the count is compared with
    // its own earlier value and not with zero.
    const QStringList logBefore = f.rows("SELECT COUNT(*) FROM CORVALE..tbCorvaleLog");
    // Joining the letters of all rooms into one string catches a change to any room, not just to
    // 206.
    const QString letters =
        f.rows("SELECT group_concat(Status, '') FROM BUILD_FILE..tbCoRoom").value(0);
    f.c().trace().clear();
    form.cmdOptions[0]->click();
    QCOMPARE(messages.texts(), expectedMessages);
    if (!messages.isEmpty())
        QCOMPARE(messages.last().title, QStringLiteral("MESSAGE"));
    QCOMPARE(askedNow, asked);
    // An empty trace means the refusal comes before even the status read that starts a normal
    // save.
    QCOMPARE(f.c().trace().calls(), QStringList{});
    QCOMPARE(f.rows("SELECT COUNT(*) FROM CORVALE..tbCorvaleLog"), logBefore);
    QCOMPARE(f.rows("SELECT group_concat(Status, '') FROM BUILD_FILE..tbCoRoom").value(0), letters);
    if (how != "again")
        QCOMPARE(form.txtRoom->text(),
                 how == "typed" ? QStringLiteral("205") : QStringLiteral("206"));
}

// The two options fail at different depths. Out of order runs the section calls, so it meets the
// failing procedure; inactive makes none and fails at the store, when its log entry has already
// been written. The line column is the number that the error message must report.
void tst_RoomStatus::failingStepUndoesTheSave_data() {
    QTest::addColumn<int>("option");
    QTest::addColumn<QString>("failing");
    QTest::addColumn<int>("line");
    QTest::addRow("a section call fails") << 1 << "procedure" << 128;
    QTest::addRow("storing the letter fails") << 2 << "letter" << 180;
}

void tst_RoomStatus::failingStepUndoesTheSave() {
    QFETCH(int, option);
    QFETCH(QString, failing);
    QFETCH(int, line);
    RoomsFixture f;
    MessageRecorder messages;
    forms::setPostingConfirmation([](QWidget*, const QString&) { return true; });
    // Replaces the second of the two section calls, so the first has already run when the error is
    // thrown. The empty defective-room table checked at the end shows that its work was undone
    // too. The trigger in the other branch aborts only when the new letter is I, so it fails the
    // store and nothing before it.
    if (failing == "procedure")
        f.c().procedures().add("CORVALE..sp_Tamb_SaveDefectiveRoomStatus",
                               [](db::Connection&, const db::ProcedureArgs&) -> db::Recordset {
                                   throw db::Error("disk full");
                               });
    else
        f.c().execute("CREATE TRIGGER BUILD_FILE.trgNoInactive BEFORE UPDATE OF Status ON tbCoRoom "
                      "WHEN NEW.Status = 'I' BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    auto& form = openOnRoom("206");
    form.optRoomStatus[size_t(option)]->click();
    form.cmdOptions[0]->click();

    QCOMPARE(
        messages.texts(),
        QStringList{"disk full\r\nin prjCorvale.frmUpdateRoomStatus.cmdOptions_Click at line " +
                    QString::number(line)});
    QCOMPARE(messages.last().title, QStringLiteral("Application Error"));
    QCOMPARE(messages.last().icon, forms::Icon::Exclamation);
    // Nothing of the save stays, and the screen keeps what the user entered.
    QCOMPARE(f.letter("206"), QStringLiteral("A"));
    QCOMPARE(f.rows("SELECT COUNT(*) FROM CORVALE..tbCorvaleLog"), QStringList{"0"});
    QCOMPARE(f.rows("SELECT COUNT(*) FROM CORVALE..tbTambDefectiveRoom"), QStringList{"0"});
    // Depth 0 shows that the failed save closed its transaction; one left open would take in
    // whatever the connection does next.
    QCOMPARE(f.c().transactionDepth(), 0);
    QCOMPARE(form.txtRoom->text(), QStringLiteral("206"));
    QVERIFY(form.optRoomStatus[size_t(option)]->isChecked());
}

// Contrast with the aborting trigger above: RAISE(IGNORE) skips the row without raising an error.
// Nothing is thrown, so there is no error message and no rollback, and the log entry survives
// while the letter stays A.
void tst_RoomStatus::letterNotStored() {
    RoomsFixture f;
    MessageRecorder messages;
    forms::setPostingConfirmation([](QWidget*, const QString&) { return true; });
    // The master file takes no "I" for this room: the room object answers false.
    f.c().execute("CREATE TRIGGER BUILD_FILE.trgKeepActive BEFORE UPDATE OF Status ON tbCoRoom "
                  "WHEN NEW.Status = 'I' BEGIN SELECT RAISE(IGNORE); END");
    auto& form = openOnRoom("206");
    form.optRoomStatus[2]->click();
    form.cmdOptions[0]->click();
    // Save ends without a word; the log entry written before it stays, and so does the screen.
    QVERIFY(messages.isEmpty());
    QCOMPARE(f.rows("SELECT Remarks FROM CORVALE..tbCorvaleLog"),
             QStringList{"Updated Status for Room : 206 : from A to I"});
    QCOMPARE(f.letter("206"), QStringLiteral("A"));
    QCOMPARE(form.txtRoom->text(), QStringLiteral("206"));
    QVERIFY(form.optRoomStatus[2]->isChecked());
}

void tst_RoomStatus::exitKeepsTheScreen_data() {
    QTest::addColumn<bool>("escape");
    QTest::addRow("Exit") << false;
    QTest::addRow("Esc, as Exit") << true;
}

void tst_RoomStatus::exitKeepsTheScreen() {
    QFETCH(bool, escape);
    RoomsFixture f;
    f.addAccomodations();
    auto& form = forms::loaded<frmUpdateRoomStatus>();
    emit form.tvTreeView->NodeClick("CPRV");
    clickRoom(form, "206");
    // Leaves an unsaved choice on the screen, so the second opening has something to show that
    // could not have come from the database.
    form.optRoomStatus[3]->click();

    // Exit hides the window; the next opening shows it as it was, reading nothing again.
    DialogAnswerer exitFirst([&](QWidget* window) {
        if (escape)
            QTest::keyClick(window, Qt::Key_Escape);
        else
            form.cmdOptions[1]->click();
    });
    // The answerer has to exist before this call, because it acts while the screen is open. On
    // return the form must be hidden but still loaded, which is what lets the next opening find
    // its state.
    openUpdateRoomStatus();
    QVERIFY(exitFirst.answered());
    QVERIFY(form.isLoaded() && !form.isVisible());
    // Cleared between the two openings, so the empty trace expected at the end covers the
    // reopening alone.
    f.c().trace().clear();
    DialogAnswerer reopened([&](QWidget* window) {
        QCOMPARE(form.accomodationFilter(), QStringLiteral("PRV"));
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments.
        QCOMPARE(listedRooms(form.grdRooms), (QStringList{"201", "206"}));
        QCOMPARE(form.txtRoom->text(), QStringLiteral("206"));
        QVERIFY(form.optRoomStatus[3]->isChecked());
        QVERIFY(form.cmdOptions[0]->isEnabled());
        window->close(); // the close box ends the screen
    });
    openUpdateRoomStatus();
    QVERIFY(reopened.answered());
    QCOMPARE(f.c().trace().calls(), QStringList{});
    // Closing the window unloads the form, where Exit only hid it. The next request for the form
    // therefore yields a new one with a single blank row, no filter and Save disabled.
    QVERIFY(!form.isLoaded());
    auto& fresh = forms::loaded<frmUpdateRoomStatus>();
    QCOMPARE(listedRooms(fresh.grdRooms), QStringList{""});
    QCOMPARE(fresh.accomodationFilter(), QString());
    QVERIFY(!fresh.cmdOptions[0]->isEnabled());
}

// Widgets need a full application object, which this macro creates. The moc output is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_MAIN(tst_RoomStatus)
#include "tst_updateroomstatus.moc"
