// Checklists: a cleaned room's checklist as the user marks it (the two marks exclude each other
// and are set by gesture only, never typed), what its two Saves send, say and open, and that a
// save is whole or nothing; the checklist procedures behind it; the checklist catalogue's codes,
// refusals and sections.

#include "DialogAnswerer.h"
#include "MessageRecorder.h"
#include "RoomsFixture.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/CellEditor.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportOutput.h"
#include "platform/reports/ReportRenderer.h"
#include "rooms/RoomSession.h"
#include "rooms/RoomStateActions.h"
#include "rooms/frmCleanItems.h"
#include "rooms/frmRmCheckList.h"
#include "rooms/frmRoomStatus.h"
#include "server/Server.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace rooms;
using roomstest::RoomsFixture;
using testsupport::DialogAnswerer;
using testsupport::MessageRecorder;

namespace {

// The tests call this procedure directly, look for it in the trace and replace it. Its arguments
// are mode, room, item code, description, first mark, second mark, user and remark; the remark may
// be left out.
const QString SaveLine = QStringLiteral("CORVALE..spTamb_SaveRoomChkList");

// Room 201 cleaned; its checklist has the two active catalogue items, unmarked.
void cleaned201(RoomsFixture& f) {
    // The room has to be waiting before its cleaning can be recorded, so the discharge comes
    // first. The cleaner is staff number 1, SANTOS, whose name the report test looks for.
    f.vacate("201");
    actions::roomCleaned(f.c(), {"201", "1", "6:00AM-2:00PM", "", "201"});
    f.c().trace().clear();
}

// The checklist of the first cleaned room, opened from the board as the user opens it.
frmCleanItems& openChecklist() {
    frmRoomStatus::Open(false);
    // No row is chosen before the double-click, so the board's own current row decides which
    // checklist opens. That is enough while a test has one cleaned room.
    emit forms::instance<frmRoomStatus>().flgRoomsCleaned->DblClick();
    return forms::instance<frmCleanItems>();
}

// The writes of a save, as the trace lists them.
QStringList writes(RoomsFixture& f) {
    QStringList calls = f.c().trace().calls();
    // The whole line is searched, arguments included, so a remark or description with "Save" in it
    // would be kept as well.
    calls.removeIf([](const QString& call) { return !call.contains("Save"); });
    return calls;
}

// One "item|mark 1|mark 2|remark" line for each item, so "1|||" is an untouched line. The query
// does not filter by room: with a second room cleaned, the lines of both would come back mixed.
QStringList marksAndRemarks(RoomsFixture& f) {
    return f.rows("SELECT l.ItemID, l.Mark1, l.Mark2, l.Remarks FROM CORVALE..tbTambRoomChkList l "
                  "JOIN CORVALE..tbTambRoomCleaned k ON k.CleanID = l.CleanID WHERE k.IsCurrent = "
                  "1 ORDER BY l.ItemID");
}

} // namespace

// Each test builds its own RoomsFixture and so starts from the same seed data. Qt Test runs the
// slot named with _data first and then the test once for each row it added.
class tst_Checklists : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test, since the fixture's constructor already calls server
    // procedures.
    void initTestCase() { server::registerAll(); }

    void marksExcludeEachOther_data();
    void marksExcludeEachOther();
    void save_data();
    void save();
    void failingLineSavesNothing();
    void cleanedAgainMeanwhileSavesNothing();
    void closeWritesNothing();
    void linesOfTheCurrentCleaningOnly();
    void lineRefusals_data();
    void lineRefusals();
    void reportShowsMarksAndRemarks();

    void nextCode_data();
    void nextCode();
    void saveRefused_data();
    void saveRefused();
    void catalogueSave_data();
    void catalogueSave();
};

void tst_Checklists::marksExcludeEachOther_data() {
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<QStringList>("marks");
    // Each row starts from a first mark set on line 1.
    QTest::addRow("double-click, second mark") << 5 << "double-click" << QStringList{"", "X"};
    QTest::addRow("Enter, second mark") << 5 << "Enter" << QStringList{"", "X"};
    QTest::addRow("Space, second mark") << 5 << "Space" << QStringList{"", "X"};
    // The mark is not a toggle: the same gesture on a mark that is already set leaves it set.
    QTest::addRow("double-click, first mark again") << 4 << "double-click" << QStringList{"X", ""};
    QTest::addRow("typing on a mark") << 5 << "typing" << QStringList{"X", ""};
    // The Enter that ends the remark editor must not count as the Enter that sets a mark, so the X
    // stays in the first column.
    QTest::addRow("remark editor's Enter over a mark") << 5 << "editor" << QStringList{"X", ""};
}

void tst_Checklists::marksExcludeEachOther() {
    QFETCH(int, col);
    QFETCH(QString, gesture);
    QFETCH(QStringList, marks);
    RoomsFixture f;
    cleaned201(f);
    frmCleanItems& checklist = openChecklist();
    forms::FlexGrid* grid = checklist.grdRoom;
    QCOMPARE(grid->textMatrix(1, 3), QStringLiteral("Bed linen changed"));
    grid->setRow(1);
    grid->setCol(4);
    emit grid->DblClick();

    if (gesture == "editor") {
        // The remark editor is open on line 1 when the user moves onto a mark and presses Enter.
        grid->setCol(6);
        // On the remark column a single click is enough to open the editor.
        emit grid->Click();
        QVERIFY(checklist.txtEnter->isVisible());
        checklist.txtEnter->setText("Oops");
    }
    // In the editor case this moves the current cell while txtEnter is still open with "Oops" in
    // it, so the Enter below arrives with the grid on a mark and not on the remark.
    grid->setCol(col);
    if (gesture == "double-click")
        emit grid->DblClick();
    else if (gesture == "Enter")
        QTest::keyClick(grid, Qt::Key_Return);
    else if (gesture == "Space")
        QTest::keyClick(grid, Qt::Key_Space);
    else if (gesture == "typing")
        QTest::keyClicks(grid, "Y1");
    else
        QTest::keyClick(checklist.txtEnter, Qt::Key_Return);

    QCOMPARE((QStringList{grid->textMatrix(1, 4), grid->textMatrix(1, 5)}), marks);
    // In the editor case this shows that "Oops" was dropped: it reached neither the mark under the
    // cursor nor the remark it was typed for.
    QCOMPARE(grid->textMatrix(1, 6), QString());
    // The other line is left alone.
    QCOMPARE((QStringList{grid->textMatrix(2, 4), grid->textMatrix(2, 5)}), (QStringList{"", ""}));
}

// The two buttons differ in the last call they send. Save passes an empty fourth argument, seen as
// the comma before the bracket, while Save/Print passes three arguments and no trailing comma.
void tst_Checklists::save_data() {
    QTest::addColumn<bool>("print");
    QTest::addColumn<QString>("remarking");
    QTest::addRow("Save: four arguments, the board again")
        << false << "CORVALE..sp_Tamb_SaveRoomCleaned(2, 201, QX001, )";
    QTest::addRow("Save/Print: three arguments, the report")
        << true << "CORVALE..sp_Tamb_SaveRoomCleaned(2, 201, QX001)";
}

void tst_Checklists::save() {
    QFETCH(bool, print);
    QFETCH(QString, remarking);
    RoomsFixture f;
    cleaned201(f);
    QList<ReportCall> reports;
    rooms::Session session;
    // The hook collects the report calls instead of showing a report. It refers to a local list,
    // which is why an empty session is set again at the end.
    session.openReport = [&](const ReportCall& call) { reports << call; };
    rooms::setSession(std::move(session));
    MessageRecorder messages;

    frmCleanItems& checklist = openChecklist();
    forms::FlexGrid* grid = checklist.grdRoom;
    grid->setRow(1);
    grid->setCol(4);
    emit grid->DblClick();
    grid->setRow(2);
    grid->setCol(5);
    emit grid->DblClick();
    grid->setCol(6);
    emit grid->DblClick();
    checklist.txtEnter->setText("Tap leaking");
    QTest::keyClick(checklist.txtEnter, Qt::Key_Return);
    // An edited room box changes nothing: every call goes with the room the board handed over.
    checklist.txtRoomID->setText("202");
    f.c().trace().clear();

    int boardShown = 0;
    int boardTab = -1;
    // Set up before the button is pressed, because the board can come up while click() is still
    // running and has to be closed from here.
    DialogAnswerer answerer(
        [&](QWidget*) {
            ++boardShown;
            boardTab = forms::instance<frmRoomStatus>().SSTab1->currentIndex();
            forms::instance<frmRoomStatus>().cmdClose->click();
        },
        print ? 300 : 5000);
    (print ? checklist.cmdPrin : checklist.cmdSave)->click();

    QCOMPARE(writes(f),
             (QStringList{SaveLine + "(2, 201, 1, Bed linen changed, X, , QX001, )",
                          SaveLine + "(2, 201, 2, Toilet cleaned, , X, QX001, Tap leaking)",
                          remarking}));
    QCOMPARE(marksAndRemarks(f), (QStringList{"1|X||", "2||X|Tap leaking"}));
    QCOMPARE(f.rows("SELECT CheckedBy FROM CORVALE..tbTambRoomCleaned WHERE IsCurrent = 1"),
             QStringList{"QX001"});
    // The last line's cells stay in the shared values.
    QCOMPARE((QStringList{strChkCol1(), strChkCol3(), strChkCol4(), strChkCol5()}),
             (QStringList{"2", "Toilet cleaned", "", "X"}));

    // The first message comes once for the whole checklist, not once for each line.
    QCOMPARE(messages.texts(), (QStringList{"already save", "Room Number 201 is updated"}));
    for (const forms::Message& m : messages.messages()) {
        QCOMPARE(m.icon, forms::Icon::Information);
        QCOMPARE(m.title, forms::programTitle());
    }
    // Either Save closes the checklist, and the difference lies in what follows: Save brings the
    // board back on its first tab, Save/Print asks for the report and shows no board.
    QVERIFY(!checklist.isLoaded());
    if (print) {
        QCOMPARE(boardShown, 0);
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports[0].file, QStringLiteral("Checklist.rpt"));
        QCOMPARE(reports[0].values, QStringList{"201"});
        QVERIFY(!reports[0].showGroupTree);
        QCOMPARE(reports[0].caption, QString());
    } else {
        QCOMPARE(boardShown, 1);
        QCOMPARE(boardTab, 0);
        QVERIFY(reports.isEmpty());
    }
    rooms::setSession({});
}

void tst_Checklists::failingLineSavesNothing() {
    RoomsFixture f;
    cleaned201(f);
    MessageRecorder messages;
    // The first line saves; the second fails.
    const db::Procedure real = *db::ProcedureRegistry::section().find(SaveLine);
    // The wrapper holds its own copy of the real procedure, taken before the name is given a new
    // meaning; looking it up by name inside the wrapper could find the wrapper itself.
    f.c().procedures().add(SaveLine, [real](db::Connection& c, const db::ProcedureArgs& args) {
        // The third argument is the item code, so the failure hits the second of the two lines.
        if (args[2] == QLatin1String("2"))
            throw db::Error("disk full");
        return real(c, args);
    });
    frmCleanItems& checklist = openChecklist();
    checklist.grdRoom->setRow(1);
    checklist.grdRoom->setCol(4);
    emit checklist.grdRoom->DblClick();
    checklist.cmdSave->click();

    // The error is said and nothing claims success; the window stays with the marks made.
    QCOMPARE(messages.texts(), QStringList{"disk full"});
    QVERIFY(checklist.isVisible());
    QCOMPARE(checklist.grdRoom->textMatrix(1, 4), QStringLiteral("X"));
    // The grid has to be painting again even though the save was left by an error; otherwise the
    // window that stays open would show stale cells.
    QVERIFY(checklist.grdRoom->redraw());
    QCOMPARE(marksAndRemarks(f), (QStringList{"1|||", "2|||"}));
    // COALESCE turns a missing checker into "-", which rows() would otherwise show like an empty
    // name.
    QCOMPARE(
        f.rows(
            "SELECT COALESCE(CheckedBy, '-') FROM CORVALE..tbTambRoomCleaned WHERE IsCurrent = 1"),
        QStringList{"-"});
    // A depth above zero would mean that the failed save left its transaction open, and later
    // writes on this connection would fall into it.
    QCOMPARE(f.c().transactionDepth(), 0);
}

// The checklist on screen belongs to one cleaning, not just to a room. When a newer cleaning of
// the room becomes current before Save, the marks must go neither to the new checklist nor to the
// old one.
void tst_Checklists::cleanedAgainMeanwhileSavesNothing() {
    RoomsFixture f;
    cleaned201(f);
    // Gives the first cleaning a date of its own. Both cleanings are recorded within moments of
    // each other here, and this keeps their dates apart. It has to happen before the checklist is
    // opened.
    f.c().execute("UPDATE CORVALE..tbTambRoomCleaned SET DateCleaned = '2026-03-05 08:00:00'");
    MessageRecorder messages;
    frmCleanItems& checklist = openChecklist();
    // Meanwhile the room waits again and another workstation records its next cleaning.
    f.waitAgain("201");
    // This makes a second cleaning current, with staff number 2, while the open window still shows
    // the lines of the first.
    QCOMPARE(actions::roomCleaned(f.c(), {"201", "2", "", "", "201"}), actions::Outcome::Saved);
    checklist.grdRoom->setRow(1);
    checklist.grdRoom->setCol(4);
    emit checklist.grdRoom->DblClick();
    checklist.cmdSave->click();

    QCOMPARE(
        messages.texts(),
        QStringList{"Room Number 201 was cleaned again after this checklist was opened; "
                    "nothing was saved. Open its checklist again from the room status board."});
    QVERIFY(checklist.isVisible());
    // These are the lines of the new cleaning, since marksAndRemarks() reads the current one.
    QCOMPARE(marksAndRemarks(f), (QStringList{"1|||", "2|||"}));
    // Counted over every cleaning, current or not, so a mark written to the older checklist would
    // be found as well.
    QCOMPARE(f.rows("SELECT COUNT(*) FROM CORVALE..tbTambRoomChkList WHERE Mark1 = 'X'"),
             QStringList{"0"});
    QCOMPARE(f.rows("SELECT COUNT(*) FROM CORVALE..tbTambRoomCleaned WHERE CheckedBy IS NOT NULL"),
             QStringList{"0"});
}

void tst_Checklists::closeWritesNothing() {
    RoomsFixture f;
    cleaned201(f);
    frmCleanItems& checklist = openChecklist();
    // A double-click on the grid before closing, so that Close is tested on a checklist that has
    // been touched.
    emit checklist.grdRoom->DblClick();
    checklist.cmdClose->click();
    QVERIFY(!checklist.isLoaded());
    // Unlike Save, Close does not bring the board back.
    QVERIFY(!forms::instance<frmRoomStatus>().isLoaded());
    QVERIFY(writes(f).isEmpty());
}

// Works on the procedures without a screen: how a line is overwritten, how it is read back, and
// what happens to it when the room is closed and later cleaned again.
void tst_Checklists::linesOfTheCurrentCleaningOnly() {
    RoomsFixture f;
    cleaned201(f);
    // The blanks around the room number are deliberate: the line must still land on room 201, and
    // the read below is given the same form.
    f.c().call(SaveLine, {"2", " 201 ", "1", "Bed linen changed", "X", "", "QX001", "Stained"});
    // Seven arguments leave the remark as it is.
    f.c().call(SaveLine, {"2", "201", "1", "Bed linen changed", "", "X", "QX001"});
    const db::Recordset lines = f.c().call("CORVALE..sp_Tamb_GetCleaned", {" 201 "});
    QCOMPARE(lines.columns(),
             (QStringList{"Code", "Section", "Item", "Mark 1", "Mark 2", "Remarks"}));
    QCOMPARE(lines.recordCount(), 2);
    // Columns 1, 3, 4 and 5 are section, both marks and remark. The second call replaced both
    // marks, so the X moved from the first to the second, while "Stained" survived from the first
    // call.
    QCOMPARE((QStringList{lines.value(0, 1).toString(), lines.value(0, 3).toString(),
                          lines.value(0, 4).toString(), lines.value(0, 5).toString()}),
             (QStringList{"BedRoom", "", "X", "Stained"}));
    // The catalogue stores the section as a number and the procedure returns its name: item 1 has
    // "1", read as BedRoom, and item 2 has "2", read as CR.
    QCOMPARE(lines.value(1, 1).toString(), QStringLiteral("CR"));

    // A room closed since has no current checklist; its next cleaning starts a fresh one, and
    // the earlier one keeps its marks.
    actions::tagClosed(f.c(), {"201", "Aircon repair", "QX001"});
    // Closing the room ended its current cleaning without a new one taking its place, so there is
    // nothing to list.
    QVERIFY(f.c().call("CORVALE..sp_Tamb_GetCleaned", {"201"}).isEmpty());
    f.waitAgain("201");
    QCOMPARE(actions::roomCleaned(f.c(), {"201", "1", "", "", "201"}), actions::Outcome::Saved);
    QCOMPARE(marksAndRemarks(f), (QStringList{"1|||", "2|||"}));
    // The older cleaning is now the one with IsCurrent = 0, and its line must be just as the two
    // calls above left it.
    QCOMPARE(f.rows("SELECT l.Mark2, l.Remarks FROM CORVALE..tbTambRoomChkList l JOIN "
                    "CORVALE..tbTambRoomCleaned k "
                    "ON k.CleanID = l.CleanID WHERE k.IsCurrent = 0 AND l.ItemID = 1"),
             QStringList{"X|Stained"});
}

// Each row differs in one value from a call that would be accepted for the cleaned room 201, so
// the error can be traced to that value. Room 202 exists but still has its patient, while 999 is
// no room at all; the two get different messages.
void tst_Checklists::lineRefusals_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    QTest::addRow("room without a cleaning") << QStringList{"2", "202", "1", "x", "X", "", "QX001"}
                                             << "Room Number 202 has no recorded cleaning.";
    QTest::addRow("unknown room") << QStringList{"2", "999", "1", "x", "X", "", "QX001"}
                                  << "The Room Number You Entered does not Exist";
    QTest::addRow("a mark other than X")
        << QStringList{"2", "201", "1", "x", "Y", "", "QX001"} << "Invalid value for Mark1: Y";
    QTest::addRow("not a catalogue item")
        << QStringList{"2", "201", "9", "x", "X", "", "QX001"} << "Invalid value for ItemID: 9";
    QTest::addRow("unknown mode") << QStringList{"1", "201", "1", "x", "X", "", "QX001"}
                                  << "Unknown mode: 1";
}

void tst_Checklists::lineRefusals() {
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    RoomsFixture f;
    cleaned201(f);
    QVariantList values;
    for (const QString& a : args)
        values << a;
    try {
        f.c().call(SaveLine, values);
        // Reached only when the call returns normally, which means that the procedure accepted the
        // bad line.
        QFAIL("the line was stored");
    } catch (const db::Error& e) {
        QCOMPARE(QString::fromUtf8(e.what()), error);
    }
    // A refusal must come before anything is written, so both lines are still as the cleaning
    // created them.
    QCOMPARE(marksAndRemarks(f), (QStringList{"1|||", "2|||"}));
}

void tst_Checklists::reportShowsMarksAndRemarks() {
    RoomsFixture f;
    cleaned201(f);
    // The line is saved inside the callback, on the connection handed to it, so that the line and
    // the checker QX001 are recorded by the same action.
    actions::checklistRemarked(f.c(), "201", "QX001", true, [](db::Connection& c) {
        c.call(SaveLine, {"2", "201", "2", "Toilet cleaned", "", "X", "QX001", "Tap leaking"});
    });
    // The report definition is read from the folder of the test program, so the build has to put
    // Checklist.rpt there.
    const auto definition =
        reports::ReportDefinition::load(QCoreApplication::applicationDirPath() + "/Checklist.rpt");
    const QString text =
        reports::toPlainText(reports::render(definition, QStringList{"201"}, {}, f.c()));
    QVERIFY2(text.contains("Room Number 201"), qPrintable(text));
    // The cleaning holds only staff number 1, so the full name shows that the report looked it up
    // in the roster. The checker's name comes from user QX001 in the same way.
    QVERIFY2(text.contains("SANTOS, ANA CRUZ"), qPrintable(text));    // the cleaner by name
    QVERIFY2(text.contains("Lopez, Carmen Reyes"), qPrintable(text)); // who checked it
    QVERIFY2(text.contains("Tap leaking"), qPrintable(text));
    // Item 1 was never marked, and it has to be printed all the same.
    QVERIFY2(text.contains("Bed linen changed"), qPrintable(text));
}

void tst_Checklists::nextCode_data() {
    QTest::addColumn<QString>("catalogue"); // codes present, "" for none
    QTest::addColumn<QString>("code");
    QTest::addRow("empty catalogue") << ""
                                     << "1";
    QTest::addRow("codes 1 to 3") << "1 2 3"
                                  << "4";
    // Compared as text, "9" would be the highest code and the next one would be 10, which is
    // already taken.
    QTest::addRow("numeric order: 10 follows 9") << "9 10"
                                                 << "11";
}

void tst_Checklists::nextCode() {
    QFETCH(QString, catalogue);
    QFETCH(QString, code);
    RoomsFixture f;
    // The seeded items have codes 1 to 3 and would decide the next code, so they go first.
    f.c().execute("DELETE FROM CORVALE..tbTamb_BuildCheckList");
    // Without SkipEmptyParts the empty catalogue would split into one empty string, and an item
    // with an empty code would be saved.
    for (const QString& c : catalogue.split(' ', Qt::SkipEmptyParts))
        f.c().call("CORVALE..spTamb_SaveRoomCheckList", {c, "Item " + c, "1", "A"});
    auto& screen = forms::loaded<frmRmCheckList>();
    // The entry frame and Save are locked until Add or Edit is pressed, and the status already
    // stands on active.
    QVERIFY(!screen.fraEntry->isEnabled());
    QVERIFY(!screen.cmdSave->isEnabled());
    QVERIFY(screen.optActive->isChecked());
    screen.cmdAdd->click();
    QCOMPARE(screen.txtCode->text(), code);
    QVERIFY(screen.fraEntry->isEnabled());
    QVERIFY(screen.cmdSave->isEnabled());
}

void tst_Checklists::saveRefused_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("emptyCatalogue"); // Edit on an empty list leaves the code empty
    QTest::addRow("no section") << ""
                                << "Curtains" << false;
    QTest::addRow("no description") << "CR"
                                    << "" << false;
    QTest::addRow("no code") << "CR"
                             << "Curtains" << true;
}

void tst_Checklists::saveRefused() {
    QFETCH(QString, section);
    QFETCH(QString, description);
    QFETCH(bool, emptyCatalogue);
    RoomsFixture f;
    if (emptyCatalogue)
        f.c().execute("DELETE FROM CORVALE..tbTamb_BuildCheckList");
    // The whole table is copied before the screen is used, so the comparison at the end notices a
    // changed row as well as an added one.
    const QStringList before = f.rows("SELECT * FROM CORVALE..tbTamb_BuildCheckList");
    MessageRecorder messages;
    auto& screen = forms::loaded<frmRmCheckList>();
    // Add would fill in the next code, so the row without a code has to go through Edit, which
    // finds no item to load.
    if (emptyCatalogue)
        screen.cmdEdit->click();
    else
        screen.cmdAdd->click();
    screen.txtDescription->setText(description);
    // setEditText() types into the box without choosing an entry, which is how the section can be
    // empty or unknown.
    screen.txtSection->setEditText(section);
    screen.cmdSave->click();
    QCOMPARE(messages.texts(), QStringList{"Inclomplete Data Entry."});
    QCOMPARE(messages.last().icon, forms::Icon::Critical);
    QCOMPARE(messages.last().title, QStringLiteral("Message Alert"));
    QCOMPARE(f.rows("SELECT * FROM CORVALE..tbTamb_BuildCheckList"), before);
    // What was entered stays and Save stays enabled, so the user can add what is missing and save
    // again.
    QCOMPARE(screen.txtDescription->text(), description);
    QVERIFY(screen.cmdSave->isEnabled());
}

// The expected text is code, description, section and status. The code is 4 because the seed ends
// at 3. The section name is turned into "1" or "2" only when it matches exactly, so "bedroom" and
// "Kitchen" are saved with an empty section and not refused.
void tst_Checklists::catalogueSave_data() {
    QTest::addColumn<QString>("section");
    QTest::addColumn<bool>("inActive");
    QTest::addColumn<QString>("stored");
    QTest::addRow("BedRoom") << "BedRoom" << false << "4|Curtains|1|A";
    QTest::addRow("CR, in-active") << "CR" << true << "4|Curtains|2|I";
    QTest::addRow("other letter case: no section") << "bedroom" << false << "4|Curtains||A";
    QTest::addRow("typed by hand: no section") << "Kitchen" << false << "4|Curtains||A";
}

void tst_Checklists::catalogueSave() {
    QFETCH(QString, section);
    QFETCH(bool, inActive);
    QFETCH(QString, stored);
    RoomsFixture f;
    MessageRecorder messages;
    auto& screen = forms::loaded<frmRmCheckList>();
    screen.cmdAdd->click();
    // The blanks around the description must be gone in the stored row.
    screen.txtDescription->setText("  Curtains ");
    screen.txtSection->setEditText(section);
    (inActive ? screen.optInActive : screen.optActive)->setChecked(true);
    screen.cmdSave->click();

    QCOMPARE(f.rows("SELECT ItemID, Description, Section, Status FROM "
                    "CORVALE..tbTamb_BuildCheckList WHERE ItemID = 4"),
             QStringList{stored});
    QCOMPARE(messages.texts(), QStringList{"Data Already Saved."});
    QCOMPARE(messages.last().title, QStringLiteral("Message Alert"));
    QCOMPARE(messages.last().icon, forms::Icon::Information);
    // The boxes are emptied and Save waits for the next Add or Edit; the frame and the status stay.
    QCOMPARE(screen.txtCode->text(), QString());
    QCOMPARE(screen.txtDescription->text(), QString());
    QCOMPARE(screen.txtSection->currentText(), QString());
    QVERIFY(!screen.cmdSave->isEnabled());
    QVERIFY(screen.fraEntry->isEnabled());
    QCOMPARE(screen.optInActive->isChecked(), inActive);
    // Listed again, the new item last, its section by name.
    forms::FlexGrid* grid = screen.grdRoomCheckList;
    // The captions, the three seeded items and the new one. The in-active item 3 is counted too,
    // so this list, unlike a room's checklist, shows items of either status.
    QCOMPARE(grid->rows(), 5);
    QCOMPARE(grid->textMatrix(4, 2), QStringLiteral("Curtains"));

    // Edit loads the item back as listed.
    grid->setRow(4);
    emit grid->DblClick();
    QCOMPARE(screen.txtCode->text(), QStringLiteral("4"));
    // Takes the section out of the expected row, counting from 0: for "4|Curtains|2|I" field 2 is
    // "2", so the box must show CR. An item stored without a section loads with an empty box.
    QCOMPARE(screen.txtSection->currentText(),
             stored.section('|', 2, 2) == "1"   ? QStringLiteral("BedRoom")
             : stored.section('|', 2, 2) == "2" ? QStringLiteral("CR")
                                                : QString());
    QCOMPARE(screen.optInActive->isChecked(), inActive);
}

// QTEST_MAIN supplies main(). The .moc include after it is needed because a class with Q_OBJECT is
// defined in this source file and not in a header.
QTEST_MAIN(tst_Checklists)
#include "tst_checklists.moc"
