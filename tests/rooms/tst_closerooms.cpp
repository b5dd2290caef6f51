// Taking rooms out of use and back: the close-room window with its tree, listing, closed rooms
// and splitter; the tag screen; the closed-room and defective-room dialogs, opened by their own
// openers and by a test acting as the room status board; and the activation list.

#include "DialogAnswerer.h"
#include "MessageRecorder.h"
#include "RoomsFixture.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "rooms/RoomLog.h"
#include "rooms/RoomSession.h"
#include "rooms/RoomStateActions.h"
#include "rooms/RoomTree.h"
#include "rooms/frmActivateRoomList.h"
#include "rooms/frmCloseRoom.h"
#include "rooms/frmCloseRooms.h"
#include "rooms/frmDefectiveRoom.h"
#include "rooms/frmRoomStatus.h"
#include "rooms/frmTagRoomClosed.h"
#include "server/Server.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace rooms;
using roomstest::RoomsFixture;
using testsupport::DialogAnswerer;
using testsupport::MessageRecorder;

namespace {

// The text the fixture's data gives station code ST2. The tree test expects it on node BST2, and
// the dialog tests expect it in the station box for room 206, so all of them depend on that one
// lookup row.
const QString Station = QStringLiteral("2nd Floor Station");

// The client's writes of the trace, in order: every call and statement but the lists and the
// room checks the screens read.
QStringList writes(RoomsFixture& f) {
    // The UpdateBy statement is passed because the "saved without ACTIVATE" row of closedRoomSave
    // expects it in the list beside the procedure calls.
    QStringList lines = f.clientTrace({QString::fromLatin1(actions::statements::UpdateBy)});
    // Matching is by prefix, so a read is dropped whatever its arguments. The tests compare the
    // remaining list exactly: a new procedure that a screen merely reads from must be added here,
    // or its line turns up among the expected writes.
    lines.removeIf([](const QString& line) {
        return line.startsWith("CORVALE..sp_Tamb_RoomsClosed") ||
               line.startsWith("CORVALE..sp_Tamb_SearchRoom") ||
               line.startsWith("CORVALE..spTamb_ShowActivatedRooms");
    });
    return lines;
}

// Asks with mode 1, the same call the close-room window makes when it loads, so the answer is what
// a freshly opened window would show. Mode 2 is a different list, used further down for rooms
// waiting to be cleaned.
QStringList closedRooms(RoomsFixture& f) {
    QStringList rooms;
    const db::Recordset closed = f.c().call("CORVALE..sp_Tamb_RoomsClosed", {"1"});
    for (int r = 0; r < closed.recordCount(); ++r)
        rooms << closed.text("RoomID", r);
    return rooms;
}

// What the close-room listing says the room is doing now.
QString statusWord(RoomsFixture& f, const QString& room) {
    // Mode 5 with an empty key is what a click on the tree's root sends. A room the listing leaves
    // out, such as an inactive one, gives an empty string, which matches none of the words the
    // tests expect.
    const db::Recordset rooms = f.c().call("CORVALE..sp_Tamb_SearchRoom", {"5", ""});
    for (int r = 0; r < rooms.recordCount(); ++r)
        if (rooms.text("RoomNo", r) == room)
            return rooms.text("Status", r);
    return {};
}

// Counts the defective periods not yet ended: 1 after a room is tagged defective, 0 once it is
// activated, because activation fills DateActivated and does not need to remove the row.
int openPeriods(RoomsFixture& f, const QString& room) {
    return f
        .rows("SELECT COUNT(*) FROM CORVALE..tbTambDefectiveRoom WHERE RoomID = ? AND "
              "DateActivated IS NULL",
              {room})
        .value(0)
        .toInt();
}

// Starts below the header rows. A grid with nothing in it still has one blank row, so "empty"
// comes back as a list holding one empty string and not as an empty list.
QStringList column(forms::FlexGrid* grid, int col) {
    QStringList cells;
    for (int r = grid->fixedRows(); r < grid->rows(); ++r)
        cells << grid->textMatrix(r, col);
    return cells;
}

// Sets the current row, which the double-click handlers act on. Column 1 holds the room number. If
// the room is not in the grid the current row stays where it was, so fill the grid first.
void selectRow(forms::FlexGrid* grid, const QString& room) {
    for (int r = grid->fixedRows(); r < grid->rows(); ++r)
        if (grid->textMatrix(r, 1) == room)
            grid->setRow(r);
}

// Answers the "post this?" question in place of the user and counts how often it is put. The hook
// keeps the pointer itself, so the counter must outlive every save made while the hook is
// installed.
void acceptConfirmation(bool accepted, int* asked = nullptr) {
    forms::setPostingConfirmation([=](QWidget*, const QString&) {
        if (asked)
            ++*asked;
        return accepted;
    });
}

} // namespace

// Each test builds its own RoomsFixture and so starts from fresh room data. What lies outside the
// fixture has to be set by the test that needs it: the confirmation answer, the shared defective
// mode and the logical dpi. Qt Test pairs a slot with the one of the same name ending in _data and
// runs it once per row.
class tst_CloseRooms : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test, so the procedures are registered by the time
    // a fixture's connection calls them.
    void initTestCase() { server::registerAll(); }
    // Runs before each test and each data row. It puts back 96 dpi after splitterAndWidth, which
    // switches to 72, so the twip measures elsewhere do not depend on the order of the tests.
    void init() { forms::setLogicalDpi(96); }

    void windowLoads();
    void treeListsRooms_data();
    void treeListsRooms();
    void listingDoubleClick_data();
    void listingDoubleClick();
    void enterChecksTheRoomBox_data();
    void enterChecksTheRoomBox();
    void tagSave_data();
    void tagSave();
    void failingTagLeavesNothing();
    void tagScreenRefreshesClosedRooms();
    void splitterAndWidth();

    void closedRoomFromTheClosedList();
    void closedRoomSave_data();
    void closedRoomSave();
    void boardOpensClosedRoomDialog();

    void defectiveRoomSave_data();
    void defectiveRoomSave();
    void boardOpensDefectiveRoomDialog_data();
    void boardOpensDefectiveRoomDialog();
    void activationList();
    void stateTakenAtAnotherWorkstation_data();
    void stateTakenAtAnotherWorkstation();
};

void tst_CloseRooms::windowLoads() {
    RoomsFixture f;
    f.addAccomodations();
    // Room 206 is closed before the window loads, so that the closed-rooms grid has a row to show
    // from the start.
    actions::tagClosed(f.c(), {"206", "Aircon repair", RoomsFixture::User});
    // Drops the calls made by the tagging, which leaves just what the window itself asks for in
    // the comparison at the end.
    f.c().trace().clear();
    auto& form = forms::loaded<frmCloseRooms>();
    QCOMPARE(form.windowIfLoaded()->windowTitle(), QStringLiteral("Corvale"));
    QCOMPARE(form.lblTitle0->text(), QStringLiteral("All Rooms"));
    // The tree: the root open, a folder per lookup, an entry per row keyed by folder and code.
    RoomTree* tree = form.tvTreeView;
    // A key is the folder's letter followed by the lookup code: "B" plus "ST2" makes BST2, "C"
    // plus "PRV" makes CPRV. The bare letters are the folders and "A" is the root.
    QVERIFY(tree->node("A")->isExpanded());
    QCOMPARE(tree->node("BST2")->text(0), Station);
    QCOMPARE(tree->node("BST2")->parent(), tree->node("B"));
    QCOMPARE(tree->node("CPRV")->text(0), QStringLiteral("Private"));
    QCOMPARE(tree->node("C")->childCount(), 2);
    // The listing stays empty until a node is clicked; the closed rooms are read at once.
    QCOMPARE(column(form.GridListing, 1), QStringList{""});
    QCOMPARE(column(form.GridRooms, 1), QStringList{"206"});
    QCOMPARE(form.GridRooms->textMatrix(1, 4), QStringLiteral("Lopez, Carmen Reyes"));
    QCOMPARE(form.GridRooms->textMatrix(1, 6), QStringLiteral("Aircon repair"));
    QCOMPARE(form.GridRooms->colWidth(2), 3000);
    // A single call proves that the listing is not fetched on loading. The tree is filled by then
    // too, yet its lookups do not appear among the procedure calls.
    QCOMPARE(f.c().trace().calls(), QStringList{"CORVALE..sp_Tamb_RoomsClosed(1)"});
}

// The folder letter decides the first argument, 5 for the root and the station branch, 1 for the
// accommodation branch, and the rest of the key becomes the second. CPRV therefore asks for (1,
// PRV), while a bare folder leaves the code empty and gets the full list.
void tst_CloseRooms::treeListsRooms_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QStringList>("listed");
    // Room 205 stands in this list although the test makes it inactive; the test body takes it out
    // again before comparing.
    const QStringList all{"201", "202", "203", "204", "205", "206"};
    QTest::addRow("root lists every room")
        << QStringList{"A"} << QStringList{"CORVALE..sp_Tamb_SearchRoom(5, )"} << all;
    QTest::addRow("station folder itself: empty key")
        << QStringList{"B"} << QStringList{"CORVALE..sp_Tamb_SearchRoom(5, )"} << all;
    QTest::addRow("station entry")
        << QStringList{"BST2"} << QStringList{"CORVALE..sp_Tamb_SearchRoom(5, ST2)"} << all;
    QTest::addRow("accommodation entry")
        << QStringList{"CPRV"} << QStringList{"CORVALE..sp_Tamb_SearchRoom(1, PRV)"}
        << QStringList{"201", "206"};
    QTest::addRow("accommodation folder itself: empty key")
        << QStringList{"C"} << QStringList{"CORVALE..sp_Tamb_SearchRoom(1, )"} << all;
    // A node without rooms leaves the listing as the click before it left it.
    QTest::addRow("no rooms keeps the listing")
        << QStringList{"CPRV", "BST9"}
        << QStringList{"CORVALE..sp_Tamb_SearchRoom(1, PRV)", "CORVALE..sp_Tamb_SearchRoom(5, ST9)"}
        << QStringList{"201", "206"};
}

void tst_CloseRooms::treeListsRooms() {
    QFETCH(QStringList, clicks);
    QFETCH(QStringList, calls);
    QFETCH(QStringList, listed);
    RoomsFixture f;
    f.addAccomodations();
    // Done before the window loads and before a node is clicked, so the listing is read with the
    // room already inactive.
    f.c().execute("UPDATE BUILD_FILE..tbCoRoom SET Status = 'I' WHERE RoomID = '205'");
    f.vacate("205"); // inactive rooms are not listed, whatever else they are
    // Vacating 203 gives the listing a third state to show: 201 is occupied, 206 is available and
    // 203 waits for cleaning.
    f.vacate("203");
    auto& form = forms::loaded<frmCloseRooms>();
    // Loading has already read the closed rooms; without this, that call would head the list
    // compared below.
    f.c().trace().clear();
    for (const QString& key : clicks)
        emit form.tvTreeView->NodeClick(key);
    QCOMPARE(f.c().trace().calls(), calls);
    // Matches the expected rows to the inactive room. For the rows that do not name 205 it changes
    // nothing.
    listed.removeAll("205");
    QCOMPARE(column(form.GridListing, 1), listed);
    QCOMPARE(form.GridListing->colWidth(2), 3000);
    // Real room numbers, and what each room is doing in the Status column.
    const int rowOf206 = int(listed.indexOf("206")) + 1;
    // Row 0 is the header, so a room's place in the list plus one is its grid row. With the root
    // clicked the rooms are 201, 202, 203, 204, 206: index 4, row 5. Under CPRV they are 201 and
    // 206: index 1, row 2.
    QCOMPARE(form.GridListing->textMatrix(rowOf206, 8), QStringLiteral("Available"));
    // Row 1 is room 201 in each data row, and the fixture has a patient in it.
    QCOMPARE(form.GridListing->textMatrix(1, 8), QStringLiteral("Occupied"));
    if (listed.contains("203"))
        QCOMPARE(form.GridListing->textMatrix(int(listed.indexOf("203")) + 1, 8),
                 QStringLiteral("For Cleaning"));
}

// The listing decides by the state of the room: an occupied one gets a message in place of the tag
// screen.
void tst_CloseRooms::listingDoubleClick_data() {
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("opensTagScreen");
    QTest::addRow("occupied room is refused") << "201" << false;
    QTest::addRow("vacant room opens the tag screen") << "206" << true;
    // A room number that begins with "O" is a room like any other.
    QTest::addRow("vacant room numbered O1") << "O1" << true;
}

void tst_CloseRooms::listingDoubleClick() {
    QFETCH(QString, room);
    QFETCH(bool, opensTagScreen);
    RoomsFixture f;
    MessageRecorder messages;
    // The extra room is added before the root is clicked, because the listing is read at the
    // click. It is active and has no patient, so the double-click must treat it as it treats 206.
    f.c().execute("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, Status, RoomDescription, StationID, "
                  "RoomClassID) "
                  "VALUES ('O1', 'A', 'Observation', 'ST2', 'A')");
    auto& form = forms::loaded<frmCloseRooms>();
    emit form.tvTreeView->NodeClick("A");
    selectRow(form.GridListing, room);
    QString handedOver;
    // Starts as true so that the check for a disabled button passes only if the callback ran and
    // found it disabled.
    bool saveEnabled = true;
    // Must exist before the double-click: the tag screen holds up that call until it is closed, so
    // its boxes can be looked at and its Close pressed only from inside this callback.
    DialogAnswerer answerer(
        [&](QWidget*) {
            auto& tag = forms::instance<frmTagRoomClosed>();
            handedOver = tag.txtRoomNo->text();
            saveEnabled = tag.cmdSave2->isEnabled();
            tag.cmdClose2->click();
        },
        opensTagScreen ? 5000 : 300);
    emit form.GridListing->DblClick();
    // The window records the chosen room even when it then refuses to open the tag screen.
    QCOMPARE(form.RoomID(), room);
    if (opensTagScreen) {
        QVERIFY(answerer.answered());
        QCOMPARE(handedOver, room);
        QVERIFY(!saveEnabled); // not checked on the way in
        QVERIFY(messages.isEmpty());
    } else {
        QVERIFY(!answerer.answered());
        // The absence of an answered dialog alone could mean one that came late; this also shows
        // that the tag screen was not loaded.
        QVERIFY(!forms::instance<frmTagRoomClosed>().isLoaded());
        QCOMPARE(messages.texts(), QStringList{"You cannot close a room which is occupied."});
        QCOMPARE(messages.last().title, QStringLiteral("Messgae"));
        QCOMPARE(messages.last().icon, forms::Icon::Information);
    }
}

// The typed text is checked without its surrounding blanks, so " 206 " is found. What the box
// holds is still passed on with its blanks at Save, as the rows of tagSave show.
void tst_CloseRooms::enterChecksTheRoomBox_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("expectedMessages");
    QTest::addRow("room with blanks around it") << " 206 " << true << QStringList{};
    QTest::addRow("unknown room") << "999" << false
                                  << QStringList{"The Room Number You Entered does not Exist"};
}

void tst_CloseRooms::enterChecksTheRoomBox() {
    QFETCH(QString, typed);
    QFETCH(bool, enabled);
    QFETCH(QStringList, expectedMessages);
    RoomsFixture f;
    MessageRecorder messages;
    auto& tag = forms::loaded<frmTagRoomClosed>();
    // The window has to be shown and made active before the key is sent, since
    // QApplication::focusWidget() reports a widget only for the active window.
    tag.windowIfLoaded()->show();
    QApplication::setActiveWindow(tag.windowIfLoaded());
    tag.txtRoomNo->setFocus();
    tag.txtRoomNo->setText(typed);
    QTest::keyClick(tag.txtRoomNo, Qt::Key_Return);
    QCOMPARE(tag.cmdSave2->isEnabled(), enabled);
    QCOMPARE(messages.texts(), expectedMessages);
    if (!expectedMessages.isEmpty())
        QCOMPARE(messages.last().title, forms::programTitle());
    // Enter moves on to the remarks in both rows, also when the room was not found and Save stays
    // disabled.
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tag.txtRemarks2));
    // "Close" enables Save whatever the box holds; "Defective" does not.
    tag.Unload();
    // After Unload the next load starts from the screen's initial state, with Save disabled and
    // the room box empty. Enabling Save through the option therefore says nothing about the room,
    // which is why the room is checked once more at Save.
    auto& again = forms::loaded<frmTagRoomClosed>();
    again.optDefective->click();
    QVERIFY(!again.cmdSave2->isEnabled());
    again.optClosed->click();
    QVERIFY(again.cmdSave2->isEnabled());
}

// Each row gives the state before, what is typed and chosen, and then what must be written, shown
// and kept. The letter is that of the typed room afterwards; an empty letter means there is no
// such room to ask about.
void tst_CloseRooms::tagSave_data() {
    QTest::addColumn<QString>("before"); // "C": the room is closed already
    QTest::addColumn<QString>("room");
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("expectedWrites");
    QTest::addColumn<QStringList>("expectedMessages");
    QTest::addColumn<bool>("boxesEmptied");
    QTest::addColumn<QString>("letter");
    QTest::addColumn<int>("logRows");
    // The log text takes the box as typed. With " 206 " the blank after "Room:" and the one in the
    // box stand together, which explains the double spaces on both sides of the number. The %1 is
    // filled with the new letter, C or D.
    const QString log = "CORVALE..sp_Corvale_UpdateLogfile( 206 , QX001, Updated Status for Room:  "
                        "206  : from A to %1, Corvale, " +
                        programVersion() + ")";
    // The order matters to failingTagLeavesNothing too: the log entry goes first, then the
    // closing, then the room update. The update carries 0 for a closing and 2 for a defect, and
    // the remarks keep their blanks.
    QTest::addRow("close")
        << ""
        << " 206 "
        << "optClosed" << true
        << QStringList{log.arg("C"), "CORVALE..sp_Tamb_SaveRoomClosed(1,  206 ,  Aircon , QX001)",
                       "CORVALE..sp_Tamb_UpdateRoom( 206 , 0, QX001)"}
        << QStringList{"Record Saved"} << true << "C" << 1;
    QTest::addRow("defective")
        << ""
        << " 206 "
        << "optDefective" << true
        << QStringList{log.arg("D"),
                       "CORVALE..sp_Tamb_SaveDefectiveRoom(1,  206 ,  Aircon , QX001)",
                       "CORVALE..sp_Tamb_UpdateRoom( 206 , 2, QX001)"}
        << QStringList{"Record Saved"} << true << "D" << 1;
    // The log records a change of letter. The room is at C already, so no entry is written, but
    // the closing and the room update are sent again.
    QTest::addRow("closed again: no log entry")
        << "C"
        << "206"
        << "optClosed" << true
        << QStringList{"CORVALE..sp_Tamb_SaveRoomClosed(1, 206,  Aircon , QX001)",
                       "CORVALE..sp_Tamb_UpdateRoom(206, 0, QX001)"}
        << QStringList{"Record Saved"} << true << "C" << 1; // the first closing's entry
    // Refusing still empties both boxes, though nothing is written and no message appears.
    QTest::addRow("confirmation refused")
        << ""
        << "206"
        << "optClosed" << false << QStringList{} << QStringList{} << true << "A" << 0;
    // The missing option is noticed after the confirmation, so the question is put once here as
    // well. The boxes keep their text and the user can choose an option and save again.
    QTest::addRow("no option chosen")
        << ""
        << "206"
        << "" << true << QStringList{}
        << QStringList{"Please Select if Room is to be Closed or Defective"} << false << "A" << 0;
    // The box is checked again at Save, before the confirmation: it may hold nothing at all.
    QTest::addRow("empty room box")
        << ""
        << ""
        << "optClosed" << true << QStringList{}
        << QStringList{"The Room Number You Entered does not Exist"} << false << "" << 0;
    QTest::addRow("unknown room") << ""
                                  << "999"
                                  << "optClosed" << true << QStringList{}
                                  << QStringList{"The Room Number You Entered does not Exist"}
                                  << false << "" << 0;
    // A typed number can name a room with a patient in it: closing it is refused, nothing stays.
    QTest::addRow("occupied room typed in")
        << ""
        << "201"
        << "optClosed" << true
        << QStringList{"CORVALE..sp_Corvale_UpdateLogfile(201, QX001, Updated Status for Room: 201 "
                       ": from A to C, Corvale, " +
                           programVersion() + ")",
                       "CORVALE..sp_Tamb_SaveRoomClosed(1, 201,  Aircon , QX001)"}
        << QStringList{"You cannot close a room which is occupied."} << false << "A" << 0;
}

void tst_CloseRooms::tagSave() {
    QFETCH(QString, before);
    QFETCH(QString, room);
    QFETCH(QString, option);
    QFETCH(bool, accepted);
    QFETCH(QStringList, expectedWrites);
    QFETCH(QStringList, expectedMessages);
    QFETCH(bool, boxesEmptied);
    QFETCH(QString, letter);
    QFETCH(int, logRows);
    RoomsFixture f;
    MessageRecorder messages;
    // Closing through the action writes its own log entry, which is the one row counted for
    // "closed again".
    if (before == "C")
        actions::tagClosed(f.c(), {"206", "", RoomsFixture::User});
    int asked = 0;
    acceptConfirmation(accepted, &asked);
    auto& tag = forms::loaded<frmTagRoomClosed>();
    tag.txtRoomNo->setText(room);
    tag.txtRemarks2->setPlainText(" Aircon ");
    // The data rows name the option by the button's object name, so renaming a button on the
    // screen breaks this lookup. An empty name leaves both options unchosen.
    if (!option.isEmpty())
        tag.windowIfLoaded()->findChild<QRadioButton*>(option)->click();
    // A click on a disabled button does nothing. The text is set here without pressing Enter, and
    // one row chooses no option, so Save is enabled by hand to reach the check it makes itself.
    tag.cmdSave2->setEnabled(true);
    f.c().trace().clear();
    tag.cmdSave2->click();

    // Compared first, because the helpers below read through the same connection. The trace shows
    // calls as they were made, including those undone afterwards: the occupied room has two lines
    // here and still ends with no log row.
    QCOMPARE(writes(f), expectedWrites);
    QCOMPARE(messages.texts(), expectedMessages);
    if (!messages.isEmpty())
        QCOMPARE(messages.last().icon, expectedMessages.first().startsWith("You cannot")
                                           ? forms::Icon::Critical
                                           : forms::Icon::Information);
    // Zero where the room check fails, which comes before the question; one otherwise, whatever
    // the answer was and even with no option chosen.
    QCOMPARE(asked, room.trimmed().isEmpty() || room == "999" ? 0 : 1);
    // The empty-box row expects the text to be kept, but there it is empty to begin with, hence
    // the second condition.
    QCOMPARE(tag.txtRoomNo->text().isEmpty(), boxesEmptied || room.isEmpty());
    QCOMPARE(tag.txtRemarks2->toPlainText().isEmpty(), boxesEmptied);
    // The screen stays open for the next room, its option kept.
    QVERIFY(tag.isLoaded());
    if (!option.isEmpty())
        QVERIFY(tag.windowIfLoaded()->findChild<QRadioButton*>(option)->isChecked());
    if (!letter.isEmpty())
        QCOMPARE(f.letter(room.trimmed()), letter);
    // Room 206 is examined in each row, whichever room was typed. Rows that type 201 or 999
    // thereby show that a refused save leaves a neighbouring room available.
    QCOMPARE(closedRooms(f).contains("206"), letter == "C");
    QCOMPARE(openPeriods(f, "206"), letter == "D" ? 1 : 0);
    QCOMPARE(statusWord(f, "206"), letter == "C"   ? "Closed"
                                   : letter == "D" ? "Defective"
                                                   : "Available");
    // Counts what has stayed in the table, unlike the trace. For the occupied room the log call
    // was made, yet the count is 0 because the refusal undid it.
    QCOMPARE(f.rows("SELECT COUNT(*) FROM CORVALE..tbCorvaleLog"),
             QStringList{QString::number(logRows)});
}

void tst_CloseRooms::failingTagLeavesNothing() {
    RoomsFixture f;
    MessageRecorder messages;
    acceptConfirmation(true);
    // Replaces the last of the three calls a closing makes, so that the two before it have
    // succeeded when the error comes. Breaking the first one would prove nothing about undoing
    // earlier work.
    f.c().procedures().add("CORVALE..sp_Tamb_UpdateRoom",
                           [](db::Connection&, const db::ProcedureArgs&) -> db::Recordset {
                               throw db::Error("disk full");
                           });
    auto& tag = forms::loaded<frmTagRoomClosed>();
    tag.txtRoomNo->setText("206");
    tag.txtRemarks2->setPlainText("Aircon");
    // Choosing Close also enables Save, so no Enter in the room box is needed here.
    tag.optClosed->click();
    tag.cmdSave2->click();
    QCOMPARE(messages.texts(), QStringList{"disk full"});
    // The log entry and the closing went before the failing call; neither stays.
    QCOMPARE(f.rows("SELECT COUNT(*) FROM CORVALE..tbCorvaleLog"), QStringList{"0"});
    QVERIFY(closedRooms(f).isEmpty());
    QCOMPARE(f.letter("206"), QStringLiteral("A"));
    // A transaction left open would take in whatever the connection does next, so the depth must
    // be back at zero after the error.
    QCOMPARE(f.c().transactionDepth(), 0);
    // The room stays in its box after a failure, unlike after a successful save, so the user can
    // try again without retyping.
    QCOMPARE(tag.txtRoomNo->text(), QStringLiteral("206"));
}

void tst_CloseRooms::tagScreenRefreshesClosedRooms() {
    RoomsFixture f;
    MessageRecorder messages;
    acceptConfirmation(true);
    // Loaded while no room is closed; the grid therefore starts with its one blank row, and room
    // 206 can get there only through a later read.
    auto& form = forms::loaded<frmCloseRooms>();
    emit form.tvTreeView->NodeClick("A");
    selectRow(form.GridListing, "206");
    // Tagged and closed by Close: the grid shows the room with the tag screen's widths.
    DialogAnswerer tagIt([&](QWidget*) {
        auto& tag = forms::instance<frmTagRoomClosed>();
        tag.txtRemarks2->setPlainText("Aircon");
        tag.optClosed->click();
        tag.cmdSave2->click();
        // The save has been done by this point, so a blank grid shows that the refresh belongs to
        // the closing of the tag screen and not to Save. A check that fails in here leaves the
        // lambda, not the test function.
        QCOMPARE(column(form.GridRooms, 1),
                 QStringList{""}); // not yet: the screen refreshes as it goes
        tag.cmdClose2->click();
    });
    emit form.GridListing->DblClick();
    QVERIFY(tagIt.answered());
    QCOMPARE(column(form.GridRooms, 1), QStringList{"206"});
    // These differ from the widths set on loading, where column 2 is 3000 wide; finding 1800 there
    // shows that the refresh went through the tag screen's own layout.
    const int widths[] = {100, 1300, 1800, 1600, 2200, 2200, 1500};
    for (int col = 0; col < 7; ++col)
        QCOMPARE(form.GridRooms->colWidth(col), widths[col]);
    QCOMPARE(form.GridRooms->textMatrix(1, 6), QStringLiteral("Aircon"));

    // Closed by its close box without a save, it still refreshes the grid.
    f.c().execute("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, Status, RoomDescription, StationID, "
                  "RoomClassID) "
                  "VALUES ('207', 'A', 'Room 207', 'ST2', 'A')");
    // Room 207 is closed behind the window's back, through the action and not the screen. It can
    // appear in the grid only if the grid is read again, which makes the refresh visible although
    // nothing is saved on the screen.
    actions::tagClosed(f.c(), {"207", "", RoomsFixture::User});
    // Closes the dialog as its title bar would, without going through the screen's Close button.
    DialogAnswerer closeBox([&](QWidget* dialog) { dialog->close(); });
    emit form.GridListing->DblClick();
    QVERIFY(closeBox.answered());
    QCOMPARE(column(form.GridRooms, 1), (QStringList{"206", "207"}));
}

// An inch is 1440 twips, so 72 dpi gives 20 twips a pixel and the limits come out whole: 500 is 25
// pixels, 1500 is 75, 1580 is 79 and 3000 is 150. At 96 dpi a pixel is 15 twips and 500 would fall
// between two pixels.
void tst_CloseRooms::splitterAndWidth() {
    RoomsFixture f;
    // Twenty twips a pixel: the limits below are exact and the window fits on the test screen.
    forms::setLogicalDpi(72);
    auto& form = forms::loaded<frmCloseRooms>();
    // The window must be shown, because isVisible() on the drag bar is false as long as its window
    // is hidden, whatever state the bar itself has.
    form.windowIfLoaded()->show();
    QCOMPARE(forms::geometryTwips(form.imgSplitter).x(), frmCloseRooms::SplitterStart);
    // Sends a mouse event straight to the splitter handle, with x in twips measured from the
    // handle's own left edge. On release the set of held buttons is empty, as Qt reports it for a
    // real release.
    auto mouse = [&](QEvent::Type type, int xTwips) {
        const QPointF at(forms::twipsToPixels(xTwips), 5);
        QMouseEvent event(type, at, form.imgSplitter->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(form.imgSplitter, &event);
    };
    // A press starts the drag and shows the bar, which alone follows the mouse until the button is
    // let go.
    mouse(QEvent::MouseButtonPress, 0);
    QVERIFY(form.isDragging());
    QVERIFY(form.picSplitter->isVisible());
    // Half the handle, to the pixel.
    QVERIFY(qAbs(forms::geometryTwips(form.picSplitter).width() -
                 forms::geometryTwips(form.imgSplitter).width() / 2) <= forms::pixelsToTwips(1));
    // Dragged to the far left, the bar stops at 500; the real controls wait for the release.
    mouse(QEvent::MouseMove, -5000);
    QCOMPARE(forms::geometryTwips(form.picSplitter).x(), 500);
    QCOMPARE(forms::geometryTwips(form.tvTreeView).width(), frmCloseRooms::SplitterStart);
    // The limit at release is not the one for the bar: the bar could go to 500, but the tree keeps
    // at least 1500. The listing begins 80 twips to the right of the splitter, at 1580.
    mouse(QEvent::MouseButtonRelease, -5000);
    QVERIFY(!form.isDragging());
    QVERIFY(!form.picSplitter->isVisible());
    QCOMPARE(forms::geometryTwips(form.tvTreeView).width(), 1500);
    QCOMPARE(forms::geometryTwips(form.imgSplitter).x(), 1500);
    QCOMPARE(forms::geometryTwips(form.GridListing).x(), 1580);

    // Narrower than 3000 twips, the window springs back to 3000, the splitter within its limits.
    form.windowIfLoaded()->resize(forms::twipsToPixels(2000), form.windowIfLoaded()->height());
    QCOMPARE(forms::pixelsToTwips(form.windowIfLoaded()->width()), 3000);
    QCOMPARE(forms::geometryTwips(form.imgSplitter).x(), 1500);
    // The listing gets what is left after the splitter position and 240 twips of margins: 3000 -
    // 1740 = 1260.
    QCOMPARE(forms::geometryTwips(form.GridListing).width(), 3000 - (1500 + 240));
}

void tst_CloseRooms::closedRoomFromTheClosedList() {
    RoomsFixture f;
    actions::tagClosed(f.c(), {"206", "Aircon repair", RoomsFixture::User});
    auto& form = forms::loaded<frmCloseRooms>();
    // The tagging time comes from the moment of the call, so the dialog is compared with the
    // grid's text and not with a time the test works out.
    const QString dateTagged = form.GridRooms->textMatrix(1, 5);
    QVERIFY(!dateTagged.isEmpty());
    DialogAnswerer answerer([&](QWidget*) {
        auto& dialog = forms::instance<frmCloseRoom>();
        QCOMPARE(dialog.txtRoomID->text(), QStringLiteral("206"));
        QCOMPARE(dialog.txtStation->text(), Station);
        QCOMPARE(dialog.txtCorvaler->text(), QStringLiteral("Lopez, Carmen Reyes"));
        QCOMPARE(dialog.txtDateTagged->text(), dateTagged);
        QCOMPARE(dialog.txtRemarks->toPlainText(), QStringLiteral("Aircon repair"));
        QCOMPARE(dialog.MotherForm, QStringLiteral("A"));
        QCOMPARE(dialog.heading(), QStringLiteral("Update Room Status"));
        // The dialog opens with nothing chosen and status digit 0. Choosing ACTIVATE turns the
        // digit into 1, which is what the room update then receives.
        QVERIFY(!dialog.optActivate->isChecked());
        QCOMPARE(dialog.statusDigit(), QStringLiteral("0"));
        dialog.cmdClose->click();
    });
    // Cleared after loading and before the double-click, so that an empty trace at the end covers
    // the opening of the dialog as well: its boxes are filled without a procedure call.
    f.c().trace().clear();
    emit form.GridRooms->DblClick();
    QVERIFY(answerer.answered());
    // Close writes nothing, and the close-room window reads nothing again.
    QCOMPARE(f.c().trace().calls(), QStringList{});
}

// The mode of SaveRoomClosed follows from ACTIVATE: 2 reopens the room, 3 saves new remarks and
// leaves it closed. The room number is trimmed for the procedures, while the remarks keep their
// blank.
void tst_CloseRooms::closedRoomSave_data() {
    QTest::addColumn<QString>("room");
    QTest::addColumn<bool>("activate");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("expectedWrites");
    QTest::addColumn<QStringList>("expectedMessages");
    QTest::addColumn<bool>("stillClosed");
    QTest::addColumn<bool>("dialogStays");
    const QString updateBy = QString::fromLatin1(actions::statements::UpdateBy);
    // Reopening hands the user's code to the first two calls, but the cleaning record gets the
    // text of the Corvaler box and, as its last argument, an empty shift.
    QTest::addRow("ACTIVATE reopens and records the cleaning")
        << " 206 " << true << true
        << QStringList{"CORVALE..sp_Tamb_SaveRoomClosed(2, 206, Fixed , QX001)",
                       "CORVALE..sp_Tamb_UpdateRoom(206, 1, QX001)",
                       "CORVALE..sp_Tamb_SaveRoomCleaned(1, 206, Ana S., )"}
        << QStringList{"Room Number 206 is updated"} << false << false;
    // The section's record is keyed on the box with its blanks, and still found.
    QTest::addRow("saved without ACTIVATE")
        << " 206 " << false << true
        << QStringList{"CORVALE..sp_Tamb_SaveRoomClosed(3, 206, Fixed , Ana S.)",
                       updateBy + " [QX001,  206 ]"}
        << QStringList{"Room Number 206 is updated"} << true << false;
    // Refusing the question closes the dialog without a message, whereas a failed room check keeps
    // it open for correction.
    QTest::addRow("confirmation refused")
        << "206" << true << false << QStringList{} << QStringList{} << true << false;
    QTest::addRow("empty room box")
        << "" << true << true << QStringList{}
        << QStringList{"The Room Number You Entered does not Exist"} << true << true;
    QTest::addRow("unknown room") << "999" << true << true << QStringList{}
                                  << QStringList{"The Room Number You Entered does not Exist"}
                                  << true << true;
}

void tst_CloseRooms::closedRoomSave() {
    QFETCH(QString, room);
    QFETCH(bool, activate);
    QFETCH(bool, accepted);
    QFETCH(QStringList, expectedWrites);
    QFETCH(QStringList, expectedMessages);
    QFETCH(bool, stillClosed);
    QFETCH(bool, dialogStays);
    RoomsFixture f;
    MessageRecorder messages;
    // Tagged by another user than the one who saves, so that the UpdatedBy check further down can
    // tell a real change from the value that was there before.
    actions::tagClosed(f.c(), {"206", "Aircon", "QX002"});
    int asked = 0;
    acceptConfirmation(accepted, &asked);
    auto& dialog = forms::loaded<frmCloseRoom>();
    dialog.txtRoomID->setText(room);
    dialog.txtCorvaler->setText("Ana S.");
    dialog.txtRemarks->setPlainText("Fixed ");
    if (activate) {
        dialog.optActivate->click();
        QCOMPARE(dialog.statusDigit(), QStringLiteral("1"));
    }
    f.c().trace().clear();
    dialog.cmdSave->click();

    QCOMPARE(writes(f), expectedWrites);
    QCOMPARE(messages.texts(), expectedMessages);
    // The title tells the two kinds of message apart: the room check speaks under the program's
    // title, the success message under its own.
    if (!messages.isEmpty())
        QCOMPARE(messages.last().title,
                 dialogStays ? forms::programTitle() : QStringLiteral("MESSAGE"));
    // The room check comes before the question, so a dialog that stays open has not asked. The
    // other rows ask once, including the one that is refused.
    QCOMPARE(asked, dialogStays ? 0 : 1);
    QCOMPARE(dialog.isLoaded(), dialogStays);
    QCOMPARE(closedRooms(f).contains("206"), stillClosed);
    if (!stillClosed) {
        // Reopened: cleaned by the Corvaler box's text, available again.
        QCOMPARE(f.letter("206"), QStringLiteral("A"));
        QCOMPARE(statusWord(f, "206"), QStringLiteral("Available"));
        // The fixture joins the columns of a row with a bar, so nothing after the bar stands for
        // the empty shift.
        QCOMPARE(f.rows("SELECT CleanedBy, Shift FROM CORVALE..tbTambRoomCleaned WHERE RoomId = "
                        "'206' AND IsCurrent = 1"),
                 QStringList{"Ana S.|"});
    } else if (!expectedWrites.isEmpty()) {
        // Room 206 is the one closed room, so the first record is the right one. Mode 3 was sent
        // with the Corvaler text, and the separate UpdateBy statement then puts in the saving
        // user, whose name appears here.
        const db::Recordset closed = f.c().call("CORVALE..sp_Tamb_RoomsClosed", {"1"});
        QCOMPARE(closed.text("Remarks"), QStringLiteral("Fixed "));
        QCOMPARE(closed.text("UpdatedBy"), QStringLiteral("Lopez, Carmen Reyes"));
    }
}

// Covers the second way into the closed-room dialog. A room that waits for cleaning is not closed,
// yet it is released through the same dialog and the same three calls.
void tst_CloseRooms::boardOpensClosedRoomDialog() {
    RoomsFixture f;
    MessageRecorder messages;
    acceptConfirmation(true);
    f.vacate("203");
    // The board's Edit on a room for cleaning shows the dialog modeless.
    frmRoomStatus::Open(false, frmRoomStatus::RoomsForCleaning);
    // Returns at once because the dialog is modeless, so the test goes on by itself and no
    // DialogAnswerer is needed.
    emit forms::instance<frmRoomStatus>().flgRoomsForCleaning->DblClick();
    auto& dialog = forms::instance<frmCloseRoom>();
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.txtRoomID->text(), QStringLiteral("203"));
    dialog.optActivate->click();
    f.c().trace().clear();
    dialog.cmdSave->click();
    // The remarks and the Corvaler box are left blank, which shows as empty arguments. A blank
    // name does not stop the cleaning from being recorded.
    QCOMPARE(writes(f), (QStringList{"CORVALE..sp_Tamb_SaveRoomClosed(2, 203, , QX001)",
                                     "CORVALE..sp_Tamb_UpdateRoom(203, 1, QX001)",
                                     "CORVALE..sp_Tamb_SaveRoomCleaned(1, 203, , )"}));
    QCOMPARE(messages.texts(), QStringList{"Room Number 203 is updated"});
    QVERIFY(!dialog.isLoaded());
    // The room no longer waits; the next opening starts afresh.
    QVERIFY(f.c().call("CORVALE..sp_Tamb_RoomsClosed", {"2"}).isEmpty());
    // ACTIVATE was chosen in the dialog just closed; a digit of 0 shows that the choice is not
    // carried over into the next load.
    QCOMPARE(forms::loaded<frmCloseRoom>().statusDigit(), QStringLiteral("0"));
}

// The shared mode picks the procedure's first argument: "Active" gives 3, "Activate" gives 4, and
// another value skips the call so the period stays open. The room update follows in each case that
// passes the check and the question, with 2 if activation was chosen and 0 if not.
void tst_CloseRooms::defectiveRoomSave_data() {
    QTest::addColumn<QString>("defectiveMode");
    QTest::addColumn<bool>("activate");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("room");
    QTest::addColumn<QStringList>("expectedWrites");
    QTest::addColumn<QStringList>("expectedMessages");
    QTest::addColumn<bool>("activated");
    // The message quotes the box as typed, blanks included, so " 206 " gives two spaces on either
    // side. The procedures get the trimmed number. The same text is shown for a save without
    // activation.
    const QStringList ready{"Room Number  206  is now ready to use!"};
    QTest::addRow("from the board, activated")
        << "Active" << true << true << " 206 "
        << QStringList{"CORVALE..sp_Tamb_SaveDefectiveRoom(3, 206,  Fan fixed, QX001)",
                       "CORVALE..sp_Tamb_UpdateRoom(206, 2, QX001)"}
        << ready << true;
    QTest::addRow("from the activation list, activated")
        << "Activate" << true << true << " 206 "
        << QStringList{"CORVALE..sp_Tamb_SaveDefectiveRoom(4, 206,  Fan fixed, QX001)",
                       "CORVALE..sp_Tamb_UpdateRoom(206, 2, QX001)"}
        << ready << true;
    QTest::addRow("saved without activation")
        << "Active" << false << true << " 206 "
        << QStringList{"CORVALE..sp_Tamb_UpdateRoom(206, 0, QX001)"} << ready << false;
    QTest::addRow("another mode: the room update alone")
        << "" << true << true << " 206 "
        << QStringList{"CORVALE..sp_Tamb_UpdateRoom(206, 2, QX001)"} << ready << false;
    QTest::addRow("confirmation refused")
        << "Active" << true << false << "206" << QStringList{} << QStringList{} << false;
    QTest::addRow("empty room box")
        << "Active" << true << true << "" << QStringList{}
        << QStringList{"The Room Number You Entered does not Exist"} << false;
}

void tst_CloseRooms::defectiveRoomSave() {
    QFETCH(QString, defectiveMode);
    QFETCH(bool, activate);
    QFETCH(bool, accepted);
    QFETCH(QString, room);
    QFETCH(QStringList, expectedWrites);
    QFETCH(QStringList, expectedMessages);
    QFETCH(bool, activated);
    RoomsFixture f;
    MessageRecorder messages;
    actions::tagDefective(f.c(), {"206", "Fan broken", RoomsFixture::User});
    acceptConfirmation(accepted);
    // The accessor returns a reference to a value shared by the openers and the dialog, so this
    // assignment stands in for the opener. It is set for each row, since a value from an earlier
    // one would otherwise choose the mode.
    strDefectiveMode() = defectiveMode;
    auto& dialog = forms::loaded<frmDefectiveRoom>();
    dialog.txtRoomID->setText(room);
    dialog.txtRemarks->setPlainText(" Fan fixed");
    if (activate) {
        // Chosen without a click (the arrow keys, a screen reader) it counts all the same.
        dialog.optActivate->setChecked(true);
        // The digit follows the state of the button and not its click signal; for this dialog an
        // activation is 2, where the closed-room dialog uses 1.
        QCOMPARE(dialog.statusDigit(), QStringLiteral("2"));
    }
    f.c().trace().clear();
    dialog.cmdSave->click();
    QCOMPARE(writes(f), expectedWrites);
    QCOMPARE(messages.texts(), expectedMessages);
    // Only the failed room check keeps the dialog open; a refused confirmation closes it as a save
    // does.
    QCOMPARE(dialog.isLoaded(), room.isEmpty());
    // Activation has to show in three places at once: the period is ended, the room's letter goes
    // back to A and the listing says Available. A room update without the period being ended
    // changes none of them.
    QCOMPARE(openPeriods(f, "206"), activated ? 0 : 1);
    QCOMPARE(f.letter("206"), activated ? QStringLiteral("A") : QStringLiteral("D"));
    QCOMPARE(statusWord(f, "206"),
             activated ? QStringLiteral("Available") : QStringLiteral("Defective"));
}

void tst_CloseRooms::boardOpensDefectiveRoomDialog_data() {
    QTest::addColumn<bool>("onHoldTab");
    QTest::addColumn<QString>("heading");
    QTest::addRow("defective rooms tab") << false << "Edit/ Activate Defective Rooms";
    QTest::addRow("on-hold rooms tab") << true << "Edit/ Activate On-Hold Rooms";
}

// Both tabs lead to the same dialog and the same writes; what differs is the tagging beforehand,
// mode 5 for a room on hold, and the heading.
void tst_CloseRooms::boardOpensDefectiveRoomDialog() {
    QFETCH(bool, onHoldTab);
    QFETCH(QString, heading);
    RoomsFixture f;
    MessageRecorder messages;
    acceptConfirmation(true);
    if (onHoldTab)
        f.c().call("CORVALE..sp_Tamb_SaveDefectiveRoom",
                   {"5", "206", "Fan broken", RoomsFixture::User});
    else
        actions::tagDefective(f.c(), {"206", "Fan broken", RoomsFixture::User});
    strDefectiveMode() = "Activate"; // the board's double-click leaves "Active"
    // Fetching the instance does not open the dialog; the board does that. The reference is taken
    // early so that the callback can use it.
    auto& dialog = forms::instance<frmDefectiveRoom>();
    // Installed before the board is asked to open the dialog, as the double-click does not come
    // back until the dialog is closed. The trace is cleared inside, right before Save, to leave
    // out the reads made while opening.
    DialogAnswerer answerer([&](QWidget*) {
        QCOMPARE(dialog.heading(), heading);
        QCOMPARE(dialog.txtCorvaler->text(), QStringLiteral("Lopez, Carmen Reyes"));
        QCOMPARE(dialog.txtRemarks->toPlainText(), QStringLiteral("Fan broken"));
        dialog.optActivate->click();
        f.c().trace().clear();
        dialog.cmdSave->click();
    });
    frmRoomStatus::Open(false,
                        onHoldTab ? frmRoomStatus::OnHoldRooms : frmRoomStatus::DefectiveRooms);
    auto& board = forms::instance<frmRoomStatus>();
    // The double-click has to come from the grid of the tab that was opened, since that grid holds
    // the row for 206 and decides the heading.
    emit(onHoldTab ? board.flgRoomsOnHold : board.flgDefectiveRooms)->DblClick();
    QVERIFY(answerer.answered());
    QCOMPARE(strDefectiveMode(), QStringLiteral("Active"));
    QCOMPARE(writes(f),
             (QStringList{"CORVALE..sp_Tamb_SaveDefectiveRoom(3, 206, Fan broken, QX001)",
                          "CORVALE..sp_Tamb_UpdateRoom(206, 2, QX001)"}));
    QCOMPARE(messages.texts(), QStringList{"Room Number 206 is now ready to use!"});
    QCOMPARE(openPeriods(f, "206"), 0);
    // Every opening starts from the dialog's own heading.
    QCOMPARE(forms::loaded<frmDefectiveRoom>().heading(),
             QStringLiteral("Edit/ Activate Defective Rooms"));
}

void tst_CloseRooms::activationList() {
    RoomsFixture f;
    MessageRecorder messages;
    acceptConfirmation(true);
    // Taken once, so both periods are measured from the same day. They start ten days ago; 206
    // ends at today - 1 and is due for activation, 201 ends at today + 5 and must stay off the
    // list.
    const QDate today = QDate::currentDate();
    // 206's period ended yesterday; 201's runs on.
    for (const auto& [room, to] : {std::pair{QStringLiteral("206"), today.addDays(-1)},
                                   std::pair{QStringLiteral("201"), today.addDays(5)}}) {
        actions::MasterStatusSave save;
        save.roomAsShown = room;
        save.remarks = "Leak";
        save.letter = actions::MasterLetter::Defective;
        save.fromDate = today.addDays(-10);
        save.toDate = to;
        save.employeeCode = RoomsFixture::User;
        // The last argument answers the action's questions; returning true accepts them without a
        // window.
        actions::saveMasterStatus(f.c(), save, [](const QString&) { return true; });
    }
    // Set to the board's value first, so that finding "Activate" at the end proves the list
    // changed it. The first argument 4 in the expected write depends on that change.
    strDefectiveMode() = "Active";
    auto& list = forms::loaded<frmActivateRoomList>();
    QCOMPARE(list.windowIfLoaded()->windowTitle(), QStringLiteral("Form1"));
    forms::FlexGrid* grid = list.grdActivateRooms;
    QCOMPARE(column(grid, 1), QStringList{"206"});
    // No captions of its own: the list's column names.
    QCOMPARE(grid->textMatrix(0, 1), QStringLiteral("Room #"));
    QCOMPARE(grid->textMatrix(0, 4), QStringLiteral("Updated By"));
    QCOMPARE(grid->colWidth(2), 2500);
    const QString dateTagged = grid->textMatrix(1, 3);

    // The list closes before the dialog comes up, so the dialog must already have the row's values
    // by then. The tagging date is compared with the text read from the grid earlier, while the
    // list was still loaded.
    DialogAnswerer answerer([&](QWidget*) {
        auto& dialog = forms::instance<frmDefectiveRoom>();
        QVERIFY(!list.isLoaded());
        QCOMPARE(dialog.txtRoomID->text(), QStringLiteral("206"));
        QCOMPARE(dialog.txtStation->text(), Station);
        QCOMPARE(dialog.txtCorvaler->text(), QStringLiteral("Lopez, Carmen Reyes"));
        QCOMPARE(dialog.txtDateTagged->text(), dateTagged);
        QCOMPARE(dialog.txtRemarks->toPlainText(), QStringLiteral("Leak"));
        dialog.optActivate->click();
        f.c().trace().clear();
        dialog.cmdSave->click();
    });
    grid->setRow(1);
    list.cmdSelect->click();
    QVERIFY(answerer.answered());
    QCOMPARE(strDefectiveMode(), QStringLiteral("Activate"));
    QCOMPARE(writes(f), (QStringList{"CORVALE..sp_Tamb_SaveDefectiveRoom(4, 206, Leak, QX001)",
                                     "CORVALE..sp_Tamb_UpdateRoom(206, 2, QX001)"}));
    QCOMPARE(messages.texts(), QStringList{"Room Number 206 is now ready to use!"});
    // The list and its count are separate procedures, and both must agree that nothing is due any
    // more. Room 201 is still within its period and adds to neither.
    QVERIFY(f.c().call("CORVALE..spTamb_ShowActivatedRooms").isEmpty());
    QCOMPARE(f.c().call("CORVALE..sp_Tamb_LoadActivateRoomCount").text("reccount"),
             QStringLiteral("0"));
}

void tst_CloseRooms::stateTakenAtAnotherWorkstation_data() {
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("defectiveMode");
    QTest::addRow("closed room reopened elsewhere") << true << "";
    QTest::addRow("defective period activated elsewhere, from the board") << false << "Active";
    QTest::addRow("defective period activated elsewhere, from the activation list")
        << false << "Activate";
}

// The dialog still shows the room while another workstation reopens or activates it: its own
// activation writes nothing, says "No data found." and no success.
void tst_CloseRooms::stateTakenAtAnotherWorkstation() {
    // Runs the same story for both dialogs through their common base: the room is shown, the other
    // workstation acts first, and then the shown dialog is saved.
    QFETCH(bool, closed);
    QFETCH(QString, defectiveMode);
    RoomsFixture f;
    MessageRecorder messages;
    acceptConfirmation(true);
    if (closed)
        actions::tagClosed(f.c(), {"206", "Aircon repair", RoomsFixture::User});
    else
        actions::tagDefective(f.c(), {"206", "Fan broken", RoomsFixture::User});
    strDefectiveMode() = defectiveMode;
    // The cast on one branch gives both sides the base type, so the reference binds to the dialog
    // itself and no copy is made.
    RoomEntryDialog& shown = closed ? static_cast<RoomEntryDialog&>(forms::loaded<frmCloseRoom>())
                                    : forms::loaded<frmDefectiveRoom>();
    shown.txtRoomID->setText("206");
    shown.txtRemarks->setPlainText("Done");
    shown.optActivate->click();

    // A second connection to the same data directory plays the other workstation. It changes the
    // same tables, but it is a different connection from the one whose writes are compared below.
    const auto other = db::Connection::openDirectory(f.c().dataDirectory());
    // The other side has to report Saved, otherwise the room would still be closed or defective
    // and the dialog's own save would rightly go through.
    if (closed)
        QCOMPARE(actions::closedRoomReopened(*other, {"206", "first", "", "QX002"}),
                 actions::Outcome::Saved);
    else
        QCOMPARE(actions::defectiveActivatedFromBoard(*other, {"206", "first", "QX002"}),
                 actions::Outcome::Saved);
    auto logRows = [&] {
        return f.c().open("SELECT COUNT(*) AS n FROM CORVALE..tbCorvaleLog").text("n");
    };
    // Taken after the other workstation has finished, because its action and the tagging may have
    // logged entries of their own. The comparison afterwards covers just the late save.
    const QString logBefore = logRows();

    f.c().trace().clear();
    shown.cmdSave->click();
    // Not even an attempt is traced, unlike the occupied room in tagSave, where calls are made and
    // then undone: here the save stops before its first write.
    QCOMPARE(writes(f), QStringList{});
    QCOMPARE(messages.texts(), QStringList{"No data found."});
    QCOMPARE(messages.last().title, QStringLiteral("Message"));
    QCOMPARE(messages.last().icon, forms::Icon::Information);
    // The dialog closes although nothing was saved, since the state it shows no longer exists.
    QVERIFY(!shown.isLoaded());
    QCOMPARE(logRows(), logBefore);
    // The result of the other workstation stands: the late save neither reverts the room nor marks
    // it a second time.
    QCOMPARE(f.letter("206"), QStringLiteral("A"));
    QCOMPARE(statusWord(f, "206"), QStringLiteral("Available"));
}

// Supplies main() with the application object the forms need. The moc file is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(tst_CloseRooms)
#include "tst_closerooms.moc"
