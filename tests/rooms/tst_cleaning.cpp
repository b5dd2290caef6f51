// Rooms waiting for cleaning and the cleaning record, driven as the user drives them: the list,
// the double-click, the cleaner picked from the roster, the shift, and the two Saves with what
// they send, say and refresh.

#include "DialogAnswerer.h"
#include "LogRecorder.h"
#include "MessageRecorder.h"
#include "RoomsFixture.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"
#include "platform/forms/WindowRules.h"
#include "rooms/RoomStateActions.h"
#include "rooms/frmLoad_Corvalers.h"
#include "rooms/frmRoomsforCleaning.h"
#include "rooms/frmUpdateRoom.h"
#include "server/Server.h"

#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <QTest>

using namespace rooms;
using roomstest::RoomsFixture;
using testsupport::DialogAnswerer;
using testsupport::MessageRecorder;

namespace {

// The calls of a cleaning record's Saves, without the reads of its load.
QStringList writes(RoomsFixture& f) {
    // Two of the writes are plain SQL sent by the client, so they have to be named here or
    // clientTrace() would leave them out. A statement added to a Save later has to be added here
    // too.
    QStringList calls = f.clientTrace({QString::fromLatin1(actions::statements::CleaningRemarks),
                                       QString::fromLatin1(actions::statements::ForCleaning)});
    // The reads are matched by the start of the line, so they are dropped whatever their arguments
    // are.
    calls.removeIf([](const QString& line) {
        return line.startsWith("CORVALE..sp_Tamb_RoomForCleaning") ||
               line.startsWith("CORVALE..spCorvale_CheckList") ||
               line.startsWith("CORVALE..sp_Load_Corvalers");
    });
    return calls;
}

// Opens the list, double-clicks the row of `room` and hands the cleaning record that opens to
// `work`, which ends by closing or saving it.
void openRecordFromList(const QString& room, const std::function<void(frmUpdateRoom&)>& work) {
    auto& list = forms::loaded<frmRoomsforCleaning>();
    forms::FlexGrid* grid = list.flgRoomsGrid;
    // Row 0 holds the captions. If the room is not listed the grid keeps its current row, and the
    // double-click opens whatever stands there.
    for (int r = 1; r < grid->rows(); ++r)
        if (grid->textMatrix(r, 1) == room)
            grid->setRow(r);
    grid->setCol(3); // any column: the room is taken from column 1
    // The answerer has to exist before the double-click, because the record runs as a dialog
    // inside it: the emit returns only when work has closed the record. Checks placed after this
    // helper therefore see the state with the record gone.
    DialogAnswerer answerer([&](QWidget*) { work(forms::instance<frmUpdateRoom>()); });
    emit grid->DblClick();
    // A failed check here returns from the helper only; the test that called it is marked as
    // failed but goes on.
    QVERIFY(answerer.answered());
}

} // namespace

// The tests empty a room first where they need a list entry, since a room appears in the list once
// its patient has left. The screens are shared single instances, so a test can connect to a record
// before it opens and can read the list after it has closed.
class tst_Cleaning : public QObject {
    Q_OBJECT

private slots:
    // The fixture's constructor saves a user and admits patients through server procedures, so
    // they are registered before the first test.
    void initTestCase() { server::registerAll(); }

    void listShowsTheWaitingRooms();
    void emptyListOpensNothing();
    void recordShowsTheWaitingEntry();
    void roomNoLongerWaiting();
    void cleaningSave_data();
    void cleaningSave();
    void failedCleaningSaveClaimsNothing();
    void cleaningRecordedAtAnotherWorkstation();
    void closingSave_data();
    void closingSave();
    void optionsSetTheLayout();
    void optionsKeepThePlaceTheUserChose_data();
    void optionsKeepThePlaceTheUserChose();
    void cleanerFromThePicker();
    void pickerCentresOnTheCleaningRecord();
    void enterOnAStaffNumberOpensThePicker_data();
    void enterOnAStaffNumberOpensThePicker();
};

void tst_Cleaning::listShowsTheWaitingRooms() {
    RoomsFixture f;
    f.vacate("203");
    f.vacate("201");
    f.c().trace().clear();
    auto& list = forms::loaded<frmRoomsforCleaning>();
    forms::FlexGrid* grid = list.flgRoomsGrid;
    // The captions and the two vacated rooms. The three rooms that still have patients, and 206,
    // which never had one, must not be listed.
    QCOMPARE(grid->rows(), 3);
    QStringList rooms{grid->textMatrix(1, 1), grid->textMatrix(2, 1)};
    // Sorted before comparing, so the test does not depend on the order in which the rooms are
    // listed.
    rooms.sort();
    QCOMPARE(rooms, (QStringList{"201", "203"}));
    QCOMPARE(grid->textMatrix(1, 4), QStringLiteral("2nd Floor Station"));
    QCOMPARE(grid->colWidth(3), 3000);
    // Loading the list costs a single call: mode 1 with an empty room asks for every waiting room.
    QCOMPARE(f.c().trace().calls(), QStringList{"CORVALE..sp_Tamb_RoomForCleaning(1, )"});
    QCOMPARE(list.windowIfLoaded()->windowTitle(), QStringLiteral("Corvale"));
}

void tst_Cleaning::emptyListOpensNothing() {
    RoomsFixture f;
    MessageRecorder messages;
    auto& list = forms::loaded<frmRoomsforCleaning>();
    forms::FlexGrid* grid = list.flgRoomsGrid;
    // The captions and one empty row.
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->textMatrix(0, 1), QStringLiteral(" Room # "));
    // The current row is the empty one, so there is no room to take from column 1: the list stays
    // open, no record opens and no message appears.
    emit grid->DblClick();
    QVERIFY(list.isLoaded());
    QVERIFY(!forms::instance<frmUpdateRoom>().isLoaded());
    QCOMPARE(list.RoomtoClean(), QString());
    QVERIFY(messages.isEmpty());
}

// Uses a transfer because it is the case with two rooms: Garcia moves from 204 to 206, and 204 is
// the room that waits. The record has to keep them apart, since it shows both.
void tst_Cleaning::recordShowsTheWaitingEntry() {
    RoomsFixture f;
    f.transfer("204", "206");
    // The list is loaded before the trace is cleared. openRecordFromList() then finds it loaded
    // already, so the listing call does not show up in the trace compared at the end.
    forms::loaded<frmRoomsforCleaning>();
    f.c().trace().clear();
    openRecordFromList("204", [&](frmUpdateRoom& record) {
        // The list closes when it opens the record, and still remembers the chosen room
        // afterwards, as the check after the dialog shows.
        QVERIFY(!forms::instance<frmRoomsforCleaning>().isLoaded());
        QCOMPARE(record.room(), QStringLiteral("204"));
        QCOMPARE(record.txtIdNum->text(), QStringLiteral("A204"));
        QCOMPARE(record.txtPatientName->text(), QStringLiteral("Garcia, Maria Santos"));
        // The new room beside "Room Number :", the vacated one beside "New Room Number :".
        QCOMPARE(record.txtRmNo->text(), QStringLiteral("206"));
        QCOMPARE(record.txtRmNo2->text(), QStringLiteral("204"));
        QCOMPARE(record.txtStation->text(), QStringLiteral("2nd Floor Station"));
        QCOMPARE(record.txtDisposition->text(), QString()); // a transfer has none
        QVERIFY(!record.txtDcrDate->text().isEmpty());
        QVERIFY(!record.optCleaned->isChecked() && !record.optClosed->isChecked() &&
                !record.optDefective->isChecked());
        QVERIFY(!record.FmeCleanItems->isVisible() && !record.fmeClosedRooms->isVisible());
        // Every shift, none chosen.
        QCOMPARE(record.DataComboShift->count(), 2);
        QCOMPARE(record.DataComboShift->itemText(0), QStringLiteral("6:00AM-2:00PM"));
        // An index of -1 means that no shift is preselected, so the user has to choose one
        // knowingly.
        QCOMPARE(record.DataComboShift->currentIndex(), -1);
        // The hidden checklist of the active items.
        QCOMPARE(record.grdRoom->rows(), 3);
        QCOMPARE(record.grdRoom->textMatrix(1, 2), QStringLiteral("Bed linen changed"));
        record.cmdClose->click();
    });
    QCOMPARE(forms::instance<frmRoomsforCleaning>().RoomtoClean(), QStringLiteral("204"));
    // Mode 2 with a room reads that one waiting entry, and the checklist items are read after it.
    // Opening and closing the record sends nothing else.
    QCOMPARE(f.c().trace().calls(), (QStringList{"CORVALE..sp_Tamb_RoomForCleaning(2, 204)",
                                                 "CORVALE..spCorvale_CheckList()"}));
}

void tst_Cleaning::roomNoLongerWaiting() {
    RoomsFixture f;
    MessageRecorder messages;
    f.vacate("201");
    forms::loaded<frmRoomsforCleaning>();                     // listed while it waited
    actions::roomCleaned(f.c(), {"201", "1", "", "", "201"}); // recorded at another workstation
    // The list on screen still shows 201. Opening has to ask the server again and not rely on the
    // listed row, which is how the missing entry is noticed. No answerer is set up, since no
    // record may open.
    forms::instance<frmRoomsforCleaning>().flgRoomsGrid->DblClick();
    QCOMPARE(messages.texts(), QStringList{"No data found."});
    QCOMPARE(messages.last().title, QStringLiteral("Message"));
    QVERIFY(!forms::instance<frmUpdateRoom>().isLoaded());
}

// The accepted row pins the order of the four writes and how each value is sent. The cleaner goes
// out as typed, "2 " with its blank, while the remark is trimmed from "  Floor mopped  " before it
// is bound. The refused row expects neither a write nor a message.
void tst_Cleaning::cleaningSave_data() {
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("expectedWrites");
    QTest::addColumn<QStringList>("expectedMessages");
    QTest::addRow("accepted")
        << true
        << QStringList{"CORVALE..sp_Tamb_SaveRoomCleaned(1, 201, 2 , 2:00PM-10:00PM)",
                       "CORVALE..sp_Tamb_UpdateRoom(201, , 2 )",
                       QString::fromLatin1(actions::statements::CleaningRemarks) +
                           " [Floor mopped, 201]",
                       QString::fromLatin1(actions::statements::ForCleaning) + " [201]"}
        << QStringList{"Room Number 201 is updated"};
    // Refused and left with Esc are one answer to the record: nothing was accepted.
    QTest::addRow("refused or left with Esc") << false << QStringList{} << QStringList{};
}

void tst_Cleaning::cleaningSave() {
    QFETCH(bool, accepted);
    QFETCH(QStringList, expectedWrites);
    QFETCH(QStringList, expectedMessages);
    RoomsFixture f;
    MessageRecorder messages;
    f.vacate("201");
    int asked = 0;
    // Stands in for the confirmation dialog: it gives the row's answer and counts how often it was
    // asked, which must be once.
    forms::setPostingConfirmation([&](QWidget*, const QString&) {
        ++asked;
        return accepted;
    });
    int refreshes = 0;
    bool recordClosedFirst = false;
    QObject receiver;
    // The receiver object ties the connection to this test. When it goes out of scope the
    // connection ends, so the lambda cannot run later with references to dead locals.
    QObject::connect(&forms::instance<frmUpdateRoom>(), &frmUpdateRoom::dischargesRefreshRequested,
                     &receiver, [&] {
                         ++refreshes;
                         // Looked at inside the signal, because afterwards it could no longer be
                         // told whether the record closed before or after asking for the refresh.
                         recordClosedFirst = !forms::instance<frmUpdateRoom>().isLoaded();
                     });

    openRecordFromList("201", [&](frmUpdateRoom& record) {
        record.optCleaned->click();
        QVERIFY(record.FmeCleanItems->isVisible());
        record.txtSearch->setText("2 ");
        record.DataComboShift->setCurrentIndex(1);
        record.Text1->setPlainText("  Floor mopped  ");
        // Cleared after the fields are filled, so what remains in the trace comes from Save.
        f.c().trace().clear();
        record.cmdSave->click();
    });

    QCOMPARE(asked, 1);
    QCOMPARE(writes(f), expectedWrites);
    QCOMPARE(messages.texts(), expectedMessages);
    if (accepted) {
        QCOMPARE(messages.last().title, QStringLiteral("MESSAGE"));
        QCOMPARE(messages.last().icon, forms::Icon::Information);
        // Once its cleaning is saved the room must be gone from the waiting list.
        QVERIFY(f.c().call("CORVALE..sp_Tamb_RoomForCleaning", {"1", ""}).isEmpty());
        // The stored cleaner is "2" without the blank it was sent with, and the shift is kept as
        // its text, not as its number.
        QCOMPARE(f.rows("SELECT CleanedBy, Shift, Remarks FROM CORVALE..tbTambRoomCleaned WHERE "
                        "IsCurrent = 1"),
                 QStringList{"2|2:00PM-10:00PM|Floor mopped"});
    } else {
        // After a refusal the room still waits, although the record has closed.
        QCOMPARE(f.c().call("CORVALE..sp_Tamb_RoomForCleaning", {"1", ""}).recordCount(), 1);
    }
    // The record closes and the main window's panel is refreshed, in either case.
    QVERIFY(!forms::instance<frmUpdateRoom>().isLoaded());
    QCOMPARE(refreshes, 1);
    QVERIFY(recordClosedFirst);
}

// The cleaning is made of several writes that have to stand or fall together. The first one
// succeeds and the second one throws, so a cleaning row left in the table would mean that the
// first was not undone.
void tst_Cleaning::failedCleaningSaveClaimsNothing() {
    RoomsFixture f;
    MessageRecorder messages;
    testsupport::LogRecorder log;
    f.vacate("201");
    forms::setPostingConfirmation([](QWidget*, const QString&) { return true; });
    QSignalSpy refreshes(&forms::instance<frmUpdateRoom>(),
                         &frmUpdateRoom::dischargesRefreshRequested);
    // The second of the four writes fails, after the cleaning itself was sent.
    f.c().procedures().add("CORVALE..sp_Tamb_UpdateRoom",
                           [](db::Connection&, const db::ProcedureArgs&) -> db::Recordset {
                               // The return type is spelled out above because the body only
                               // throws; the lambda would otherwise be deduced to return nothing
                               // and would not fit a procedure.
                               throw db::Error("disk full");
                           });

    openRecordFromList("201", [&](frmUpdateRoom& record) {
        record.optCleaned->click();
        record.txtSearch->setText("2");
        record.cmdSave->click();
        // The error is said, and nothing claims the room was updated; the record stays open
        // with what was entered, so the user can try again or close it.
        QCOMPARE(messages.texts(), QStringList{"disk full"});
        // The log keeps which procedure failed, though the message does not say.
        QCOMPARE(log.texts(), QStringList{"disk full (in CORVALE..sp_Tamb_UpdateRoom)"});
        QVERIFY(record.isVisible());
        QCOMPARE(record.txtSearch->text(), QStringLiteral("2"));
        // The failed Save left the record open, so it has to be closed here or the double-click
        // that opened it would not return.
        record.cmdClose->click();
    });

    // Nothing of the cleaning stays: the room still waits, with no cleaning recorded.
    QCOMPARE(f.c().call("CORVALE..sp_Tamb_RoomForCleaning", {"1", ""}).recordCount(), 1);
    QCOMPARE(f.rows("SELECT COUNT(*) FROM CORVALE..tbTambRoomCleaned"), QStringList{"0"});
    // A transaction left open would swallow the user's next attempt, so the depth has to be back
    // at zero.
    QCOMPARE(f.c().transactionDepth(), 0);
    // Neither the failed Save nor Close asks for a refresh, because nothing has changed for the
    // main window to show.
    QCOMPARE(refreshes.count(), 0);
}

void tst_Cleaning::cleaningRecordedAtAnotherWorkstation() {
    RoomsFixture f;
    MessageRecorder messages;
    f.vacate("201");
    forms::setPostingConfirmation([](QWidget*, const QString&) { return true; });
    QSignalSpy refreshes(&forms::instance<frmUpdateRoom>(),
                         &frmUpdateRoom::dischargesRefreshRequested);
    // A second connection on the same data directory plays the other workstation: it sees the same
    // rooms but is not the connection the screens use.
    const auto other = db::Connection::openDirectory(f.c().dataDirectory());

    openRecordFromList("201", [&](frmUpdateRoom& record) {
        record.optCleaned->click();
        record.txtSearch->setText("2");
        // Recorded at the other workstation while this record still shows the room.
        QCOMPARE(actions::roomCleaned(*other, {"201", "1", "", "first", "201"}),
                 actions::Outcome::Saved);
        f.c().trace().clear();
        // The user confirms, but the room was cleaned in the meantime. The save has to notice that
        // before its first write, so that it does not record a second cleaning.
        record.cmdSave->click();
    });

    QCOMPARE(messages.texts(), QStringList{"No data found."});
    QCOMPARE(messages.last().title, QStringLiteral("Message"));
    QCOMPARE(messages.last().icon, forms::Icon::Information);
    QCOMPARE(writes(f), QStringList{});
    // The first cleaning stands alone: still current, with its own checklist.
    QCOMPARE(f.rows("SELECT CleanedBy, Remarks, IsCurrent FROM CORVALE..tbTambRoomCleaned"),
             QStringList{"1|first|1"});
    // Two lines for the two active items. Four would mean that a second cleaning had created a
    // checklist of its own.
    QCOMPARE(f.rows("SELECT COUNT(*) FROM CORVALE..tbTambRoomChkList"), QStringList{"2"});
    QVERIFY(!forms::instance<frmUpdateRoom>().isLoaded());
    // Here the record closes and asks for the refresh, unlike after a failed write: the room
    // really has changed, and the list behind it is out of date.
    QCOMPARE(refreshes.count(), 1);
}

// The option column is the object name of a radio button. The remark is sent with the blanks
// around it, unlike the remark of a cleaning. In the second call the middle argument is the status
// the option stands for: 0 for closed, 2 for defective.
void tst_Cleaning::closingSave_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QStringList>("expectedWrites");
    QTest::addColumn<QString>("letter");
    QTest::addRow("closed / for cleaning")
        << "optClosed"
        << QStringList{"CORVALE..sp_Tamb_SaveRoomClosed(1, 201,  needs deep cleaning , QX001)",
                       "CORVALE..sp_Tamb_SaveDefectiveRoomStatus(201, 0, QX001)"}
        << "C";
    QTest::addRow("defective")
        << "optDefective"
        << QStringList{"CORVALE..sp_Tamb_SaveDefectiveRoom(1, 201,  needs deep cleaning , QX001)",
                       "CORVALE..sp_Tamb_SaveDefectiveRoomStatus(201, 2, QX001)"}
        << "D";
}

void tst_Cleaning::closingSave() {
    QFETCH(QString, option);
    QFETCH(QStringList, expectedWrites);
    QFETCH(QString, letter);
    RoomsFixture f;
    MessageRecorder messages;
    f.vacate("201");
    int asked = 0;
    // The comma expression counts the question and then answers yes. The count is expected to stay
    // 0, since these two Saves do not ask.
    forms::setPostingConfirmation([&](QWidget*, const QString&) { return ++asked, true; });
    QSignalSpy refreshes(&forms::instance<frmUpdateRoom>(),
                         &frmUpdateRoom::dischargesRefreshRequested);

    openRecordFromList("201", [&](frmUpdateRoom& record) {
        // The button is found by its object name, so the name in the data row has to match it
        // exactly.
        record.windowIfLoaded()->findChild<QRadioButton*>(option)->click();
        QVERIFY(record.fmeClosedRooms->isVisible());
        QVERIFY(!record.FmeCleanItems->isVisible());
        record.txtRemarks2->setPlainText(" needs deep cleaning ");
        f.c().trace().clear();
        // The closed and defective options share one frame with its own remark box and its own
        // Save, so this is cmdSave2 and not the cmdSave of the cleaning frame.
        record.cmdSave2->click();
    });

    QCOMPARE(writes(f), expectedWrites);
    QCOMPARE(messages.texts(), QStringList{"Room Number 201 is updated"});
    QCOMPARE(messages.last().title, forms::programTitle()); // no title of its own
    QCOMPARE(asked, 0);
    // The main window's panel is not refreshed here, in contrast to a saved cleaning.
    QCOMPARE(refreshes.count(), 0);
    QVERIFY(!forms::instance<frmUpdateRoom>().isLoaded());
    QCOMPARE(f.letter("201"), letter);
    // Closed or defective, the room still waits for its cleaning.
    QCOMPARE(f.c().call("CORVALE..sp_Tamb_RoomForCleaning", {"1", ""}).recordCount(), 1);
}

// Follows the record through its sizes in twips. It opens with top 2000, height 4395 and width
// 12540. Defective sets all three, and Cleaned then sets the height to 4350 and leaves top 2500
// and width 12570 as Defective made them. The order of the clicks therefore matters for the
// expected numbers.
void tst_Cleaning::optionsSetTheLayout() {
    RoomsFixture f;
    f.vacate("201");
    forms::instance<frmRoomsforCleaning>().Load();
    f.c().trace().clear();
    QSignalSpy refreshes(&forms::instance<frmUpdateRoom>(),
                         &frmUpdateRoom::dischargesRefreshRequested);
    openRecordFromList("201", [&](frmUpdateRoom& record) {
        QCOMPARE(record.topTwips(), 2000);
        QCOMPARE(record.heightTwips(), 4395);
        QCOMPARE(record.widthTwips(), 12540);
        record.optDefective->click();
        // The status is kept as text: "2" for defective, "1" for cleaned and "0" for closed.
        QCOMPARE(record.status(), QStringLiteral("2"));
        QCOMPARE(record.topTwips(), 2500);
        QCOMPARE(record.heightTwips(), 6540);
        QCOMPARE(record.widthTwips(), 12570);
        record.optCleaned->click();
        // Only the height changes back.
        QCOMPARE(record.status(), QStringLiteral("1"));
        QCOMPARE(record.topTwips(), 2500);
        QCOMPARE(record.heightTwips(), 4350);
        QCOMPARE(record.widthTwips(), 12570);
        QVERIFY(record.FmeCleanItems->isVisible());
        QVERIFY(!record.fmeClosedRooms->isVisible());
        record.cmdClose->click();
    });
    // Choosing options and then closing is not a change: there is no refresh and no write.
    QCOMPARE(refreshes.count(), 0);
    QCOMPARE(writes(f), QStringList{});
}

// The two ways differ in the signals they raise. click() raises clicked and toggled, setChecked()
// only toggled, so a record that listened to clicks alone would fail the second row.
void tst_Cleaning::optionsKeepThePlaceTheUserChose_data() {
    QTest::addColumn<QString>("how");
    QTest::addRow("clicked") << "click";
    QTest::addRow("chosen through the accessibility bus") << "set";
}

// However an option is chosen, it shows its frame, and it moves only what its layout names:
// Cleaned changes the height alone, Closed the top but never the left edge.
void tst_Cleaning::optionsKeepThePlaceTheUserChose() {
    QFETCH(QString, how);
    RoomsFixture f;
    f.vacate("201");
    forms::instance<frmRoomsforCleaning>().Load();
    f.c().trace().clear();
    // Small enough at half the DPI to lie wholly on the test screen, where it can be dragged.
    forms::setLogicalDpi(48);
    // Done in a destructor because a failing check returns early, and the setting must not leak
    // into the tests that follow.
    struct RestoreDpi {
        ~RestoreDpi() { forms::setLogicalDpi(0); }
    } restoreDpi;
    const auto choose = [&](QRadioButton* option) {
        if (how == "click")
            option->click();
        else
            option->setChecked(true);
    };
    openRecordFromList("201", [&](frmUpdateRoom& record) {
        QDialog* window = record.windowIfLoaded();
        // The user drags the record aside.
        window->move(window->x() + 60, window->y() + 9);
        // Read back after the move and not computed, so the comparisons start from where the
        // window really ended up.
        const QPoint placed = window->pos();
        choose(record.optClosed);
        QVERIFY(record.fmeClosedRooms->isVisible());
        // Only the left edge is compared, since Closed is allowed to move the top.
        QCOMPARE(window->x(), placed.x());
        QCOMPARE(record.status(), QStringLiteral("0"));
        const QPoint afterClosed = window->pos();
        choose(record.optCleaned);
        QCOMPARE(record.status(), QStringLiteral("1"));
        QVERIFY(record.FmeCleanItems->isVisible());
        QVERIFY(!record.fmeClosedRooms->isVisible());
        // Cleaned may change neither coordinate, so the whole position is compared with the one
        // Closed left behind.
        QCOMPARE(window->pos(), afterClosed);
        record.cmdClose->click();
    });
    QCOMPARE(writes(f), QStringList{});
}

void tst_Cleaning::cleanerFromThePicker() {
    RoomsFixture f;
    f.vacate("201");
    openRecordFromList("201", [&](frmUpdateRoom& record) {
        // The picker lists the active members; a click on REYES hands him back.
        DialogAnswerer pick([](QWidget*) {
            auto& picker = forms::instance<frmLoad_Corvalers>();
            forms::FlexGrid* grid = picker.MSHFlexGrid1;
            QCOMPARE(grid->rows(), 3);
            // Names are built as last name, comma, first name, blank, middle name. BEN has no
            // middle name, so the blank before it stays at the end. OLDMAN has status 0 and is
            // missing from the list.
            QCOMPARE(grid->textMatrix(1, 1), QStringLiteral("REYES, BEN "));
            QCOMPARE(grid->textMatrix(2, 1), QStringLiteral("SANTOS, ANA CRUZ"));
            grid->setRow(1);
            // A single click is enough: it picks the row and ends the picker, so the handler does
            // not close it.
            emit grid->Click();
        });
        record.cmdSearch->click();
        QVERIFY(pick.answered());
        QCOMPARE(record.txtCleanedby->text(), QStringLiteral("REYES, BEN "));
        QCOMPARE(record.txtSearch->text(), QStringLiteral("2"));
        // Closed without a click, the picker hands back what it holds: the last pick.
        DialogAnswerer close([](QWidget* dialog) { dialog->close(); });
        record.cmdSearch->click();
        QVERIFY(close.answered());
        // Closing the picker without choosing must not empty the cleaner that was already there.
        QCOMPARE(record.txtSearch->text(), QStringLiteral("2"));
        record.cmdClose->click();
    });
}

void tst_Cleaning::pickerCentresOnTheCleaningRecord() {
    RoomsFixture f;
    f.vacate("201");
    openRecordFromList("201", [&](frmUpdateRoom& record) {
        // Taken before the picker opens, while the record is in its place; the picker's own centre
        // can only be read while it is on screen, so that happens inside the answerer.
        const QPoint recordCentre = record.windowIfLoaded()->frameGeometry().center();
        QPoint pickerCentre;
        DialogAnswerer pick([&](QWidget* dialog) {
            pickerCentre = dialog->frameGeometry().center();
            dialog->close();
        });
        record.cmdSearch->click();
        QVERIFY(pick.answered());
        // manhattanLength() adds the horizontal and vertical distances. Being 2 off each way
        // passes, 3 and 2 fails, which leaves room for rounding to whole pixels but not for a
        // picker centred on something else.
        QVERIFY2((pickerCentre - recordCentre).manhattanLength() <= 4,
                 qPrintable(QStringLiteral("picker centred at %1,%2, cleaning record at %3,%4")
                                .arg(pickerCentre.x())
                                .arg(pickerCentre.y())
                                .arg(recordCentre.x())
                                .arg(recordCentre.y())));
        record.cmdClose->click();
    });
}

// Only a number opens the picker. A name or an empty box must leave Enter without effect, so those
// rows expect no dialog.
void tst_Cleaning::enterOnAStaffNumberOpensThePicker_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("opens");
    QTest::addRow("staff number") << "1" << true;
    QTest::addRow("name") << "SAN" << false;
    QTest::addRow("empty") << "" << false;
}

void tst_Cleaning::enterOnAStaffNumberOpensThePicker() {
    QFETCH(QString, typed);
    QFETCH(bool, opens);
    RoomsFixture f;
    MessageRecorder messages;
    f.vacate("201");
    openRecordFromList("201", [&](frmUpdateRoom& record) {
        record.txtSearch->setFocus();
        QTest::keyClicks(record.txtSearch, typed);
        // Set up before the key press, since the picker runs inside it. In the rows without a
        // picker the answerer must stay unanswered.
        DialogAnswerer close([](QWidget* dialog) { dialog->close(); }, 500);
        QTest::keyClick(record.txtSearch, Qt::Key_Return);
        QCOMPARE(close.answered(), opens);
        if (opens) {
            // The number goes into strSearchLastName, and the picker looks it up from there
            // although the field is meant for a last name.
            QCOMPARE(record.strSearchLastName, typed);
            // The picker's load found the member with that number and handed it back.
            QCOMPARE(record.txtCleanedby->text(), QStringLiteral("SANTOS, ANA CRUZ"));
            // Closed without a click, the picker still hands back number 1, because its load had
            // already found SANTOS under it.
            QCOMPARE(record.txtSearch->text(), QStringLiteral("1"));
        } else {
            QCOMPARE(record.strSearchLastName, QString());
            // What was typed stays in the box, so the user can correct it.
            QCOMPARE(record.txtSearch->text(), typed);
        }
        record.cmdClose->click();
    });
    if (opens) {
        // The live search looks for the number in the last names and finds nobody.
        QCOMPARE(messages.texts(), QStringList{"Corvaler not found!"});
        // Searched for in the trace and not compared with the whole of it, because the trace also
        // holds the calls of the list and the record.
        QVERIFY(f.c().trace().calls().contains("CORVALE..sp_Load_Corvalers(1, 1)"));
    }
}

// The test program needs a widget application for its screens, which QTEST_MAIN creates when Qt
// Widgets is in use. The .moc include has to follow the class because Q_OBJECT is used in this
// source file.
QTEST_MAIN(tst_Cleaning)
#include "tst_cleaning.moc"
