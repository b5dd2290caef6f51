// The room status board as the user meets it: each opener on its tab, reading only the list it
// shows, also while the board is already open; the grid gestures and the edit mode they leave;
// Edit handing the chosen row on to the screen of its tab, and nothing opening for an empty row.

#include "DialogAnswerer.h"
#include "RoomsFixture.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Error.h"
#include "platform/forms/FlexGrid.h"
#include "rooms/RoomSession.h"
#include "rooms/RoomStateActions.h"
#include "rooms/frmCleanItems.h"
#include "rooms/frmCloseRoom.h"
#include "rooms/frmDefectiveRoom.h"
#include "rooms/frmRoomStatus.h"
#include "server/Server.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>

#include <optional>

using namespace rooms;
using roomstest::RoomsFixture;
using testsupport::DialogAnswerer;

namespace {

// Each constant is the text of one trace entry, compared whole with what trace().calls() returns,
// so the spacing and the empty arguments count. The board asks for the lists of cleaned, defective
// and on-hold rooms with a first argument of 1 and two empty ones, whereas listsOverAPeriod()
// passes "2" and two dates.
const QString Cleaned = QStringLiteral("CORVALE..sp_Tamb_RoomsCleaned(1, , )");
const QString ForCleaning = QStringLiteral("CORVALE..sp_Tamb_RoomsClosed(2)");
const QString Defective = QStringLiteral("CORVALE..sp_Tamb_DefectiveRooms(1, , )");
const QString OnHold = QStringLiteral("CORVALE..sp_Tamb_OnHoldRoom(1, , )");

// One room on each tab: 201 cleaned, 202 waiting, 206 defective, 205 on hold.
void roomOnEachTab(RoomsFixture& f) {
    // 201 is vacated and then cleaned, which puts it on the cleaned list. 202 is only vacated, so
    // it stays on the list of rooms waiting to be cleaned.
    f.vacate("201");
    actions::roomCleaned(f.c(), {"201", "1", "6:00AM-2:00PM", "", "201"});
    f.vacate("202");
    actions::tagDefective(f.c(), {"206", "Leaking pipe", RoomsFixture::User});
    f.c().call("CORVALE..sp_Tamb_SaveDefectiveRoom",
               {"5", "205", "Reserved for renovation", RoomsFixture::User});
    // The setup calls are traced too. Clearing them here lets a test compare the whole trace with
    // just the reads the board makes.
    f.c().trace().clear();
}

// The form object outlives its window: the tests go on reading strEditMode(), chosenRow() and
// CleanedRoomID() from it after isLoaded() has turned false.
frmRoomStatus& board() {
    return forms::instance<frmRoomStatus>();
}

// The board must be loaded, because its window is dereferenced without a check. findChild()
// matches on both object name and type, and returns null when nothing fits.
forms::FlexGrid* gridOf(const QString& name) {
    return board().windowIfLoaded()->findChild<forms::FlexGrid*>(name);
}

// The grid of each tab.
forms::FlexGrid* gridOf(int tab) {
    // The order follows the tab index, so 2 gives flgDefectiveRooms. The index must be from 0 to
    // 3.
    static const char* const names[] = {"flgRoomsCleaned", "flgRoomsForCleaning",
                                        "flgDefectiveRooms", "flgRoomsOnHold"};
    return gridOf(QString::fromLatin1(names[tab]));
}

} // namespace

// Qt Test runs the private slots in the order declared and pairs a slot with the one of the same
// name ending in _data, calling it once for each row. Every test builds its own RoomsFixture, so
// rooms set up for one row are not counted on by the next.
class tst_RoomStatus : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { server::registerAll(); }
    // Runs after each test and each data row. The mode lives outside the board, so a value such as
    // "Activate" from gestures() would otherwise carry over into the next row.
    void cleanup() { rooms::strDefectiveMode().clear(); }

    void openers_data();
    void openers();
    void everyTabSelectionReadsItsList();
    void gestures_data();
    void gestures();
    void editHandsTheRowOn_data();
    void editHandsTheRowOn();
    void emptyRowOpensNothing();
    void editModeOutlastsTheWindow();
    void listsOverAPeriod_data();
    void listsOverAPeriod();
};

void tst_RoomStatus::openers_data() {
    QTest::addColumn<bool>("alreadyOpen");
    QTest::addColumn<bool>("modal");
    QTest::addColumn<int>("tab");
    // The exact calls expected, in order, counted from the opening under test and not from the
    // setup.
    QTest::addColumn<QStringList>("reads");
    QTest::addColumn<QString>("firstRoom");
    QTest::addRow("Viewing menu") << false << false << 0 << QStringList{Cleaned} << "201";
    QTest::addRow("toolbar") << false << true << 0 << QStringList{Cleaned} << "201";
    // The board loads on its first tab, then the item selects the defective rooms.
    QTest::addRow("Activate Defective Room")
        << false << true << 2 << QStringList{Cleaned, Defective} << "206";
    // While open, an opener brings the one board to the front on the tab it asks for.
    QTest::addRow("Activate Defective Room, board open")
        << true << true << 2 << QStringList{Defective} << "206";
    // The board stands on the on-hold tab beforehand, so going back to tab 0 is a real change of
    // tab and reads the cleaned list once.
    QTest::addRow("toolbar, board open on another tab")
        << true << true << 0 << QStringList{Cleaned} << "201";
    QTest::addRow("Viewing menu, board open")
        << true << false << 0 << QStringList{Cleaned} << "201";
}

void tst_RoomStatus::openers() {
    QFETCH(bool, alreadyOpen);
    QFETCH(bool, modal);
    QFETCH(int, tab);
    QFETCH(QStringList, reads);
    QFETCH(QString, firstRoom);
    RoomsFixture f;
    roomOnEachTab(f);

    // A QPointer turns null when its object is deleted, so the later comparison fails if the
    // opener replaced the window instead of reusing it.
    QPointer<QDialog> openWindow;
    if (alreadyOpen) {
        frmRoomStatus::Open(false);
        // Both tabs asked for by the board-open rows, 0 and 2, differ from this one, so each of
        // those openings has to switch tabs. The reads made up to here are then cleared from the
        // trace.
        board().SSTab1->setCurrentIndex(frmRoomStatus::OnHoldRooms);
        openWindow = board().windowIfLoaded();
        f.c().trace().clear();
    }
    // What the board shows is copied out while it is open, because in the modal case it is already
    // closed when Open() returns. The starting -1 matches no tab, so a look that never ran cannot
    // pass.
    QStringList seenReads;
    int seenTab = -1;
    QString seenRoom;
    auto look = [&] {
        seenReads = f.c().trace().calls();
        seenTab = board().SSTab1->currentIndex();
        forms::FlexGrid* grid = gridOf(tab);
        // Row 0 holds the captions, so the first room is in row 1, column 0.
        seenRoom = grid->textMatrix(1, 0);
        QCOMPARE(board().windowIfLoaded()->windowTitle(), QStringLiteral("Corvale"));
    };
    // Only a modal opening of a closed board blocks until it is closed. With the board already
    // open, Open(true, tab) returns at once and the other branch can look at it directly.
    if (modal && !alreadyOpen) {
        // The answerer must exist before Open(), which does not return until the callback has
        // looked at the board and clicked Close.
        DialogAnswerer answerer([&](QWidget*) {
            look();
            board().cmdClose->click();
        });
        frmRoomStatus::Open(true, tab);
        QVERIFY(answerer.answered());
    } else {
        frmRoomStatus::Open(modal, tab);
        QVERIFY(board().isVisible());
        look();
        if (alreadyOpen)
            QCOMPARE(board().windowIfLoaded(), openWindow.data());
    }
    QCOMPARE(seenReads, reads);
    QCOMPARE(seenTab, tab);
    QCOMPARE(seenRoom, firstRoom);
}

void tst_RoomStatus::everyTabSelectionReadsItsList() {
    RoomsFixture f;
    roomOnEachTab(f);
    frmRoomStatus::Open(false);
    // Opening reads the cleaned list, and the five selections then add waiting, defective, on
    // hold, cleaned and waiting again, six reads in all. Coming back to a tab reads its list
    // afresh; nothing is kept from the earlier visit.
    for (int tab : {1, 2, 3, 0, 1})
        board().SSTab1->setCurrentIndex(tab);
    QCOMPARE(f.c().trace().calls(),
             (QStringList{Cleaned, ForCleaning, Defective, OnHold, Cleaned, ForCleaning}));
    // Each grid shows the list's columns from column 0, the room first.
    QCOMPARE(gridOf("flgRoomsForCleaning")->textMatrix(1, 0), QStringLiteral("202"));
    QCOMPARE(gridOf("flgRoomsForCleaning")->textMatrix(1, 1), QStringLiteral("A202"));
    QCOMPARE(gridOf("flgRoomsOnHold")->textMatrix(1, 5), QStringLiteral("Reserved for renovation"));
    QCOMPARE(gridOf("flgRoomsCleaned")->colWidth(1), 3000);
    QCOMPARE(gridOf("flgDefectiveRooms")->colWidth(8), 2500);
    // Each caption stands over the column it names, after binding too.
    QCOMPARE(gridOf("flgRoomsCleaned")->textMatrix(0, 0), QStringLiteral(" Room # "));
    QCOMPARE(gridOf("flgRoomsForCleaning")->textMatrix(0, 1), QStringLiteral(" IDnum "));
    QCOMPARE(gridOf("flgRoomsOnHold")->textMatrix(0, 5), QStringLiteral(" Remarks "));
    QCOMPARE(gridOf("flgRoomsOnHold")->textMatrix(0, 6), QStringLiteral(" On Hold Until "));
}

void tst_RoomStatus::gestures_data() {
    QTest::addColumn<QString>("grid");
    QTest::addColumn<bool>("doubleClick");
    QTest::addColumn<QString>("editMode");
    QTest::addColumn<QString>("defectiveMode");
    QTest::addColumn<bool>("boardClosed");
    // Before each gesture a click on the cleaned rooms has set mode "1", and the activation
    // list has left "Activate".
    QTest::addRow("click, Rooms Cleaned") << "flgRoomsCleaned" << false << "1"
                                          << "Activate" << false;
    // A single click here leaves mode "1" from the earlier click, while a double-click on the same
    // grid sets "2".
    QTest::addRow("click, Rooms For Cleaning: no change") << "flgRoomsForCleaning" << false << "1"
                                                          << "Activate" << false;
    // "Active" and "Activate" are two distinct values. The defective and on-hold grids replace the
    // preset "Activate" with "Active"; the other two grids leave it alone.
    QTest::addRow("click, Defective Rooms") << "flgDefectiveRooms" << false << "3"
                                            << "Active" << false;
    QTest::addRow("click, On Hold Rooms") << "flgRoomsOnHold" << false << "4"
                                          << "Active" << false;
    QTest::addRow("double-click, Rooms Cleaned") << "flgRoomsCleaned" << true << "1"
                                                 << "Activate" << true;
    QTest::addRow("double-click, Rooms For Cleaning") << "flgRoomsForCleaning" << true << "2"
                                                      << "Activate" << true;
    QTest::addRow("double-click, Defective Rooms") << "flgDefectiveRooms" << true << "3"
                                                   << "Active" << true;
    QTest::addRow("double-click, On Hold Rooms") << "flgRoomsOnHold" << true << "4"
                                                 << "Active" << true;
}

void tst_RoomStatus::gestures() {
    QFETCH(QString, grid);
    QFETCH(bool, doubleClick);
    QFETCH(QString, editMode);
    QFETCH(QString, defectiveMode);
    QFETCH(bool, boardClosed);
    RoomsFixture f;
    roomOnEachTab(f);
    // Set before the gesture so that a row expecting "Activate" shows the value was kept, and a
    // row expecting "Active" shows it was changed.
    rooms::strDefectiveMode() = QStringLiteral("Activate");
    frmRoomStatus::Open(false);
    // The signal is emitted directly, with no mouse event. It gives every row the same known mode
    // "1" to start from.
    emit gridOf("flgRoomsCleaned")->Click();
    forms::FlexGrid* target = gridOf(grid);
    // setCurrentWidget() needs the tab page itself, which is the grid's direct parent.
    board().SSTab1->setCurrentWidget(target->parentWidget());
    // Edit in modes "3" and "4" shows the defective-room dialog modally; it is closed unsaved.
    std::optional<DialogAnswerer> closeDialog;
    // The answerer is made only for rows that end in the modal dialog, and before the signal is
    // emitted, since DblClick() does not return until that dialog is closed.
    if (doubleClick && (editMode == "3" || editMode == "4"))
        closeDialog.emplace(
            [](QWidget*) { forms::instance<frmDefectiveRoom>().cmdClose->click(); });
    if (doubleClick)
        emit target->DblClick();
    else
        emit target->Click();
    // After a double-click the board is closed by now, yet the mode is still read from the form
    // object.
    QCOMPARE(board().strEditMode(), editMode);
    QCOMPARE(rooms::strDefectiveMode(), defectiveMode);
    QCOMPARE(!board().isLoaded(), boardClosed);
    if (closeDialog)
        QVERIFY(closeDialog->answered());
}

void tst_RoomStatus::editHandsTheRowOn_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QStringList>("row"); // room, station, updated by, remarks; the date apart
    // True only for the waiting rooms, whose date is handed on with spaces around the slashes; for
    // the other tabs it must equal the grid cell unchanged.
    QTest::addColumn<bool>("spacedDate");
    // The screen Edit opens and the boxes it shows: room, station, Corvaler, remarks, heading.
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QStringList>("boxes");
    QTest::addRow("Rooms Cleaned: the cleaner as updated by, the checklist")
        << 0 << QStringList{"201", "2nd Floor Station", "SANTOS, ANA CRUZ", ""} << false
        << "checklist" << QStringList{"201", "", "SANTOS, ANA CRUZ", "", ""};
    QTest::addRow("Rooms For Cleaning: the date as MM / DD / YYYY, the closed-room dialog")
        << 1 << QStringList{"202", "2nd Floor Station", "", ""} << true << "closed room"
        << QStringList{"202", "2nd Floor Station", "", "", "Update Room Status"};
    QTest::addRow("Defective Rooms: the defective-room dialog with its own heading")
        << 2 << QStringList{"206", "2nd Floor Station", "Lopez, Carmen Reyes", "Leaking pipe"}
        << false << "defective room"
        << QStringList{"206", "2nd Floor Station", "Lopez, Carmen Reyes", "Leaking pipe",
                       "Edit/ Activate Defective Rooms"};
    QTest::addRow("On Hold Rooms: the defective-room dialog headed for on-hold rooms")
        << 3
        << QStringList{"205", "2nd Floor Station", "Lopez, Carmen Reyes", "Reserved for renovation"}
        << false << "defective room"
        << QStringList{"205", "2nd Floor Station", "Lopez, Carmen Reyes", "Reserved for renovation",
                       "Edit/ Activate On-Hold Rooms"};
}

void tst_RoomStatus::editHandsTheRowOn() {
    QFETCH(int, tab);
    QFETCH(QStringList, row);
    QFETCH(bool, spacedDate);
    QFETCH(QString, opens);
    QFETCH(QStringList, boxes);
    RoomsFixture f;
    roomOnEachTab(f);
    frmRoomStatus::Open(false, tab);
    // Read now because the double-click closes the board and its grid. The date is in column 5 on
    // the waiting tab and in column 4 on the others.
    const QString dateCell = gridOf(tab)->textMatrix(1, tab == 1 ? 5 : 4);
    board().SSTab1->setCurrentIndex(tab);
    // The defective-room dialog is modal: its boxes are read while it shows.
    QStringList shown;
    QString shownDate;
    // Takes the base type, so the same reading serves both the defective-room and the closed-room
    // dialog.
    auto read = [&](RoomEntryDialog& d) {
        shown = QStringList{d.txtRoomID->text(), d.txtStation->text(), d.txtCorvaler->text(),
                            d.txtRemarks->toPlainText(), d.heading()};
        shownDate = d.txtDateTagged->text();
    };
    std::optional<DialogAnswerer> answerer;
    if (opens == "defective room")
        answerer.emplace([&](QWidget*) {
            read(forms::instance<frmDefectiveRoom>());
            forms::instance<frmDefectiveRoom>().cmdClose->click();
        });
    emit gridOf(tab)->DblClick();

    QVERIFY(!board().isLoaded());
    const clsRoomStateEntry& entry = board().chosenRow();
    QCOMPARE((QStringList{entry.CleanedRoomID, entry.CleanedRoomStation, entry.UpdatedBy,
                          entry.ClosedRoomRemarks}),
             row);
    if (spacedDate) {
        // The cell must hold a date followed by a space and more text. A cell starting "03/07/2025
        // " is expected to arrive as "03 / 07 / 2025", the rest dropped.
        const QRegularExpression listed(QStringLiteral(R"(^(\d\d)/(\d\d)/(\d{4}) )"));
        const QRegularExpressionMatch m = listed.match(dateCell);
        QVERIFY2(m.hasMatch(), qPrintable(dateCell));
        QCOMPARE(entry.DateModified, m.captured(1) + " / " + m.captured(2) + " / " + m.captured(3));
    } else {
        QCOMPARE(entry.DateModified, dateCell);
    }
    auto& checklist = forms::instance<frmCleanItems>();
    // Both checks run for every row, so a row that opens the defective-room dialog also shows that
    // neither of these two screens came up.
    QCOMPARE(checklist.isVisible(), opens == "checklist");
    QCOMPARE(forms::instance<frmCloseRoom>().isVisible(), opens == "closed room");
    if (opens == "checklist") {
        // Only the room and the Corvaler are read from the checklist. The empty strings fill the
        // places of station, remarks and heading so that one comparison fits all the screens.
        shown = QStringList{checklist.txtRoomID->text(), "", checklist.txtCorvaler->text(), "", ""};
        shownDate = checklist.txtDateTagged->text();
    } else if (opens == "closed room") {
        // Shown first, then filled: its own "Vacant Cleaned" gives way to the empty remarks.
        QVERIFY(!forms::instance<frmCloseRoom>().windowIfLoaded()->isModal());
        read(forms::instance<frmCloseRoom>());
    } else {
        QVERIFY(answerer->answered());
    }
    QCOMPARE(shown, boxes);
    // The screen must show the date in the form the chosen row carries it, spaced or not.
    QCOMPARE(shownDate, entry.DateModified);
}

void tst_RoomStatus::emptyRowOpensNothing() {
    RoomsFixture f; // no room on any tab
    frmRoomStatus::Open(false);
    // Each double-click must leave the board open, which also lets the loop go on to the next tab.
    for (int tab = 0; tab < 4; ++tab) {
        board().SSTab1->setCurrentIndex(tab);
        emit gridOf(tab)->DblClick();
        QVERIFY(board().isVisible());
        QCOMPARE(board().CleanedRoomID(), QString());
    }
    QVERIFY(!forms::instance<frmCleanItems>().isLoaded());
}

void tst_RoomStatus::editModeOutlastsTheWindow() {
    RoomsFixture f;
    roomOnEachTab(f);
    // Mode "3" from a click on the defective rooms; the board closes and opens again on its
    // first tab, so the defective rooms are not read: Edit finds no room there.
    frmRoomStatus::Open(false, frmRoomStatus::DefectiveRooms);
    emit gridOf("flgDefectiveRooms")->Click();
    board().cmdClose->click();
    frmRoomStatus::Open(false);
    board().cmdEdit->click();
    QVERIFY(board().isVisible());
    // The mode survived closing and reopening, and the Edit that found no room did not reset it.
    QCOMPARE(board().strEditMode(), QStringLiteral("3"));

    // Mode "1" left by the last opening acts on the first cleaned room, current since opening.
    emit gridOf("flgRoomsCleaned")->Click();
    // The board is still open here because the Edit before it did nothing.
    board().cmdClose->click();
    frmRoomStatus::Open(false);
    board().cmdEdit->click();
    QVERIFY(!board().isLoaded());
    QCOMPARE(board().CleanedRoomID(), QStringLiteral("201"));
    QVERIFY(forms::instance<frmCleanItems>().isVisible());
}

void tst_RoomStatus::listsOverAPeriod_data() {
    QTest::addColumn<QString>("procedure");
    // Days are counted back from today, so negative numbers lie ahead: -1 and -7 give a period
    // from tomorrow to a week from now.
    QTest::addColumn<int>("fromDaysAgo");
    QTest::addColumn<int>("toDaysAgo");
    QTest::addColumn<QStringList>("rooms");
    // Both days of the period count; each list keeps to its own kind.
    QTest::addRow("cleaned today")
        << "CORVALE..sp_Tamb_RoomsCleaned" << 0 << 0 << QStringList{"201"};
    // 201 was cleaned during the setup, today, so a period ending yesterday must leave it out.
    QTest::addRow("cleaned up to yesterday")
        << "CORVALE..sp_Tamb_RoomsCleaned" << 7 << 1 << QStringList{};
    QTest::addRow("defective this week")
        << "CORVALE..sp_Tamb_DefectiveRooms" << 7 << 0 << QStringList{"206"};
    QTest::addRow("on hold this week")
        << "CORVALE..sp_Tamb_OnHoldRoom" << 7 << 0 << QStringList{"205"};
    QTest::addRow("on hold from tomorrow")
        << "CORVALE..sp_Tamb_OnHoldRoom" << -1 << -7 << QStringList{};
}

// Calls the procedures directly, without the board, with "2" as first argument and the period as
// MM/dd/yyyy text.
void tst_RoomStatus::listsOverAPeriod() {
    QFETCH(QString, procedure);
    QFETCH(int, fromDaysAgo);
    QFETCH(int, toDaysAgo);
    QFETCH(QStringList, rooms);
    RoomsFixture f;
    roomOnEachTab(f);
    const QDate today = QDate::currentDate();
    const db::Recordset rows =
        f.c().call(procedure, {"2", today.addDays(-fromDaysAgo).toString("MM/dd/yyyy"),
                               today.addDays(-toDaysAgo).toString("MM/dd/yyyy")});
    QStringList listed;
    // Column 0 is the room, as in the grids. The whole list is compared, so a room of another kind
    // or a repeated one fails the row.
    for (int r = 0; r < rows.recordCount(); ++r)
        listed << rows.value(r, 0).toString();
    QCOMPARE(listed, rooms);
    try {
        // An unreadable date must raise a db::Error naming the text it was given, not return an
        // empty list. If the call returns, QFAIL records the failure and leaves the test.
        f.c().call(procedure, {"2", "someday", ""});
        QFAIL("a period without dates was listed");
    } catch (const db::Error& e) {
        QCOMPARE(e.description(), QStringLiteral("Invalid date: someday"));
    }
}

// Supplies main() with the application object the widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_RoomStatus)
#include "tst_roomstatus.moc"
