// The cleaning staff: the roster window (next number, lists, New, Edit, Save after the
// confirmation), its two procedures, and the staff picker with its live search.

#include "DialogAnswerer.h"
#include "MessageRecorder.h"
#include "RoomsFixture.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Error.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ShellHooks.h"
#include "rooms/frmCorvalers.h"
#include "rooms/frmLoad_Corvalers.h"
#include "rooms/frmUpdateRoom.h"
#include "server/Server.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace rooms;
using roomstest::RoomsFixture;
using testsupport::MessageRecorder;

namespace {

// Starts at row 1 because row 0 holds the column headings. Both column bounds are included, and a
// lastCol past the grid's last column is cut off, so such rows have fewer cells instead of
// failing. Cells are not trimmed: "REYES, BEN |2" keeps the blank before the bar, and a blank row
// read over columns 1 to 3 gives "||".
QStringList gridRows(forms::FlexGrid* grid, int firstCol, int lastCol) {
    QStringList rows;
    for (int r = 1; r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = firstCol; c <= lastCol && c < grid->cols(); ++c)
            cells << grid->textMatrix(r, c);
        rows << cells.join('|');
    }
    return rows;
}

// Filters a local list, so the trace itself stays as it was. The match is on the start of the
// line, so the arguments after the name remain for comparison. Calls made before the last
// trace().clear() are included unless the test clears first.
QStringList callsNamed(RoomsFixture& f, const QString& name) {
    QStringList calls = f.c().trace().calls();
    calls.removeIf([&](const QString& line) { return !line.startsWith(name); });
    return calls;
}

} // namespace

// Qt Test runs the private slots in the order declared here; a slot ending in _data supplies the
// rows for the slot of the same name, which then runs once per row. Each test builds its own
// RoomsFixture, and the expected values rest on its three members: 1 SANTOS, ANA CRUZ and 2 REYES,
// BEN are active, 3 OLDMAN, CARL DEE is in-active. A change to that data shifts most expected
// lists and next numbers below.
class tst_Corvalers : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test function and its data.
    void initTestCase() { server::registerAll(); }

    // The procedures
    void saveCorvalersStoresOneRowPerNumber();
    void saveCorvalersRefuses_data();
    void saveCorvalersRefuses();
    void loadCorvalers_data();
    void loadCorvalers();

    // The roster
    void nextNumber_data();
    void nextNumber();
    void opensOnTheActiveList();
    void inActiveList();
    void save_data();
    void save();
    void editingAnInActiveMember();
    void emptyRowShowsNumberZero();

    // The picker
    void liveSearch_data();
    void liveSearch();
    void pastedText_data();
    void pastedText();
    void loadTakesTheHandedOverText_data();
    void loadTakesTheHandedOverText();
    void pickHidesAndCloseUnloads();
    void clickWithoutAStaffNumber();
};

void tst_Corvalers::saveCorvalersStoresOneRowPerNumber() {
    RoomsFixture f;
    f.c().call("CORVALE..Save_Corvalers", {"4", " DELA CRUZ ", "", "JUAN", "1"});
    // The number with blanks around it must be read as 4 and hit the row stored by the call
    // before. The expected row therefore shows this call's values, middle name P and status 0. A
    // second row for number 4 would appear as an extra line in the query below.
    f.c().call("CORVALE..Save_Corvalers", {" 4 ", "DELA CRUZ", "P", "JUAN", "0"});
    f.c().call("CORVALE..Save_Corvalers", {"0", "", "", "", "1"}); // the empty row's number
    QCOMPARE(f.rows("SELECT RecCount, LastName, MiddleName, FirstName, Status FROM "
                    "CORVALE..tbcorvalers WHERE RecCount IN (0, 4) ORDER BY RecCount"),
             (QStringList{"0||||1", "4|DELA CRUZ|P|JUAN|0"}));
}

// Each row has one bad argument among otherwise ordinary ones. The status rows use 9, a number
// none of the fixture's members has, so that only the status can be the reason for the refusal.
void tst_Corvalers::saveCorvalersRefuses_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addRow("number not a number") << QStringList{"A1", "X", "", "Y", "1"};
    QTest::addRow("negative number") << QStringList{"-1", "X", "", "Y", "1"};
    QTest::addRow("empty number") << QStringList{"", "X", "", "Y", "1"};
    QTest::addRow("status 2") << QStringList{"9", "X", "", "Y", "2"};
    QTest::addRow("status empty") << QStringList{"9", "X", "", "Y", ""};
}

void tst_Corvalers::saveCorvalersRefuses() {
    QFETCH(QStringList, args);
    RoomsFixture f;
    QVariantList values;
    for (const QString& a : args)
        values << a;
    // Passes only for db::Error or a class derived from it; a call that returns normally, or
    // throws something else, fails the test.
    QVERIFY_THROWS_EXCEPTION(db::Error, f.c().call("CORVALE..Save_Corvalers", values));
    // The three members of the fixture are still the only rows, so a refused call has added
    // nothing.
    QCOMPARE(f.rows("SELECT COUNT(*) FROM CORVALE..tbcorvalers"), QStringList{"3"});
}

// The expected names are last name, comma, first name, blank, middle name. A member without a
// middle name therefore ends in a blank, as in "REYES, BEN ". The order is by name, not by number:
// REYES (2) comes before SANTOS (1).
void tst_Corvalers::loadCorvalers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    QTest::addRow("one blank: every active member")
        << " " << QStringList{"REYES, BEN |2", "SANTOS, ANA CRUZ|1"};
    QTest::addRow("staff number") << "1" << QStringList{"SANTOS, ANA CRUZ|1"};
    QTest::addRow("in-active staff number") << "3" << QStringList{};
    QTest::addRow("part of a last name, any case") << "ant" << QStringList{"SANTOS, ANA CRUZ|1"};
    QTest::addRow("percent matches literally") << "%" << QStringList{};
}

void tst_Corvalers::loadCorvalers() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    RoomsFixture f;
    const db::Recordset list = f.c().call("CORVALE..sp_Load_Corvalers", {1, text});
    // The order of the columns matters as well as their names, because the loop below reads them
    // by position: 0 is the name, 1 the staff number.
    QCOMPARE(list.columns(), (QStringList{"Corvalers", "ID"}));
    QStringList rows;
    for (int r = 0; r < list.recordCount(); ++r)
        rows << list.value(r, 0).toString() + '|' + list.value(r, 1).toString();
    QCOMPARE(rows, expected);
}

void tst_Corvalers::nextNumber_data() {
    QTest::addColumn<QString>("roster"); // statements run before the roster opens
    QTest::addColumn<int>("next");
    QTest::addRow("empty roster") << "DELETE FROM CORVALE..tbcorvalers" << 1;
    QTest::addRow("three members") << "" << 4;
    // Leaves the numbers 1, 3 and 10. The highest plus one gives 11, where counting the three rows
    // would give 4, a number not above those already given.
    QTest::addRow("highest number counts, not the count")
        << "UPDATE CORVALE..tbcorvalers SET RecCount = 10 WHERE RecCount = 2" << 11;
}

void tst_Corvalers::nextNumber() {
    QFETCH(QString, roster);
    QFETCH(int, next);
    RoomsFixture f;
    if (!roster.isEmpty())
        f.c().execute(roster);
    auto& screen = forms::loaded<frmCorvalers>();
    // The cast gives both sides of QCOMPARE the same type, which the macro needs.
    QCOMPARE(int(screen.nextNumber()), next);
    screen.cmdNew->click();
    QCOMPARE(screen.txtNum->text(), QString::number(next));
    QCOMPARE(screen.SSTab1->currentIndex(), 1);
    // The number is given: the user goes on typing the first name.
    QCOMPARE(screen.windowIfLoaded()->focusWidget(), screen.Text1[0].data());
}

// Grid columns 1 to 3 are number, name and status. The roster lists by number, unlike the picker,
// which lists by name.
void tst_Corvalers::opensOnTheActiveList() {
    RoomsFixture f;
    auto& screen = forms::loaded<frmCorvalers>();
    QCOMPARE(screen.windowIfLoaded()->windowTitle(), QStringLiteral("Build File for Corvalers"));
    QCOMPARE(screen.SSTab1->currentIndex(), 0);
    // The entry tab cannot be reached by clicking it when the window opens; New and Edit are the
    // ways into it.
    QVERIFY(!screen.SSTab1->tabBar()->isTabEnabled(1));
    QCOMPARE(gridRows(screen.MSHFlexGrid1, 1, 3),
             (QStringList{"1|SANTOS, ANA CRUZ|1", "2|REYES, BEN |1"}));
    QCOMPARE(screen.MSHFlexGrid1->textMatrix(0, 2),
             QStringLiteral(" CORVALER NAME                 "));
    QCOMPARE(screen.MSHFlexGrid1->colWidth(2), 3000);
}

// The tick box switches between two lists rather than adding to one: ticked shows only member 3,
// unticked shows only 1 and 2.
void tst_Corvalers::inActiveList() {
    RoomsFixture f;
    auto& screen = forms::loaded<frmCorvalers>();
    screen.chkInActive->click();
    QCOMPARE(gridRows(screen.MSHFlexGrid1, 1, 3), QStringList{"3|OLDMAN, CARL DEE|0"});
    screen.chkInActive->click();
    QCOMPARE(gridRows(screen.MSHFlexGrid1, 1, 1), (QStringList{"1", "2"}));
    // With nobody in-active the active list stays on screen.
    f.c().execute("DELETE FROM CORVALE..tbcorvalers WHERE Status = 0");
    // The box ends up ticked while active members are on screen, so its state alone does not tell
    // which list the grid holds.
    screen.chkInActive->click();
    QVERIFY(screen.chkInActive->isChecked());
    QCOMPARE(gridRows(screen.MSHFlexGrid1, 1, 1), (QStringList{"1", "2"}));
}

void tst_Corvalers::save_data() {
    QTest::addColumn<bool>("accepted");
    QTest::addRow("accepted") << true;
    QTest::addRow("refused") << false;
}

void tst_Corvalers::save() {
    QFETCH(bool, accepted);
    RoomsFixture f;
    MessageRecorder messages;
    // The hook stands in for the user's answer, so it has to be set before Save is clicked. It
    // gives the same answer however often it is asked.
    forms::setPostingConfirmation([&](QWidget*, const QString&) { return accepted; });
    auto& screen = forms::loaded<frmCorvalers>();
    screen.chkInActive->click(); // stays ticked through the save
    screen.cmdNew->click();
    QVERIFY(screen.SSTab1->tabBar()->isTabEnabled(1));
    // The blanks at the ends are deliberate: they show whether the window passes the text on as
    // typed. Boxes 0, 1 and 2 are first, middle and last name, while the procedure takes last,
    // middle, first.
    screen.Text1[0]->setText("JUAN ");
    screen.Text1[1]->setText("");
    screen.Text1[2]->setText(" DELA CRUZ");
    screen.Opt->setChecked(true);
    // Drops the calls made by opening the window, ticking the box and clicking New, so that what
    // follows comes from Save alone.
    f.c().trace().clear();
    screen.cmdSave->click();

    if (accepted) {
        // Number 4 is the highest number, 3, plus one. Two blanks stand before DELA CRUZ: one
        // belongs to the separator, the other to the typed text, which reaches the procedure
        // untrimmed.
        QCOMPARE(callsNamed(f, "CORVALE..Save_Corvalers"),
                 QStringList{"CORVALE..Save_Corvalers(4,  DELA CRUZ, , JUAN , 1)"});
        QCOMPARE(messages.texts(), QStringList{"Information was successfully saved!"});
        QCOMPARE(messages.last().title, QStringLiteral("MESSAGE"));
    } else {
        QCOMPARE(callsNamed(f, "CORVALE..Save_Corvalers"), QStringList{});
        QVERIFY(messages.isEmpty());
    }
    // Back on the active list either way, the box still ticked.
    QCOMPARE(screen.SSTab1->currentIndex(), 0);
    QVERIFY(screen.chkInActive->isChecked());
    QVERIFY(!screen.SSTab1->tabBar()->isTabEnabled(1));
    // The in-active list was on screen before New, so both outcomes must switch the grid. After an
    // accepted save it shows 1, 2 and 4; number 3 is absent because that member is in-active.
    QCOMPARE(gridRows(screen.MSHFlexGrid1, 1, 1),
             (accepted ? QStringList{"1", "2", "4"} : QStringList{"1", "2"}));
    // An accepted save must move the next number on to 5, or the next New would offer 4 again and
    // overwrite the member just saved. After a refusal 4 is still free.
    QCOMPARE(int(screen.nextNumber()), accepted ? 5 : 4);
}

void tst_Corvalers::editingAnInActiveMember() {
    RoomsFixture f;
    forms::setPostingConfirmation([](QWidget*, const QString&) { return true; });
    MessageRecorder messages;
    auto& screen = forms::loaded<frmCorvalers>();
    // An active member first, so "Active" is selected before the in-active one is shown.
    screen.MSHFlexGrid1->setRow(1);
    // Raises the grid's signal directly instead of sending a mouse click, so the row has to be set
    // beforehand.
    emit screen.MSHFlexGrid1->Click();
    QVERIFY(screen.Opt->isChecked());
    // Replaces the list, so row 1 now stands for member 3 instead of member 1. The row is set
    // again before Edit.
    screen.chkInActive->click();
    screen.MSHFlexGrid1->setRow(1);
    screen.cmdEdit->click();
    QCOMPARE(screen.SSTab1->currentIndex(), 1);
    QCOMPARE(screen.txtNum->text(), QStringLiteral("3"));
    QCOMPARE(screen.Text1[0]->text(), QStringLiteral("CARL"));
    QCOMPARE(screen.Text1[1]->text(), QStringLiteral("DEE"));
    QCOMPARE(screen.Text1[2]->text(), QStringLiteral("OLDMAN"));
    // "Active" cleared without "In-Active" being chosen.
    QVERIFY(!screen.Opt->isChecked());
    // Qt by default does not let the checked radio button of an exclusive group be unchecked
    // directly. Leaving both off after "Active" was on is thus a state the window has to bring
    // about on purpose, and a plain setChecked(false) would not do it.
    QVERIFY(!screen.Opt2->isChecked());
    // The boxes of the tab can be typed into, though the tab itself cannot be clicked.
    QVERIFY(screen.Text1[0]->isEnabled());
    f.c().trace().clear();
    // Saved with neither button chosen, the status goes out as 0, so the member stays in-active.
    // Treating "no choice" as active would bring back a member who was only opened for editing.
    screen.cmdSave->click();
    QCOMPARE(callsNamed(f, "CORVALE..Save_Corvalers"),
             QStringList{"CORVALE..Save_Corvalers(3, OLDMAN, DEE, CARL, 0)"});
}

// With no active member the grid still has one blank row below the headings. Edit on that row
// shows number 0, not an empty number, which matters because Save_Corvalers refuses an empty
// number but accepts 0.
void tst_Corvalers::emptyRowShowsNumberZero() {
    RoomsFixture f;
    f.c().execute("UPDATE CORVALE..tbcorvalers SET Status = 0");
    auto& screen = forms::loaded<frmCorvalers>();
    QCOMPARE(gridRows(screen.MSHFlexGrid1, 1, 3), QStringList{"||"});
    screen.cmdEdit->click();
    QCOMPARE(screen.txtNum->text(), QStringLiteral("0"));
    QCOMPARE(screen.Text1[2]->text(), QString());
    QVERIFY(!screen.Opt->isChecked());
}

void tst_Corvalers::liveSearch_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QStringList>("expected"); // the grid after the last keystroke
    QTest::addColumn<int>("notFound");         // "Corvaler not found!" messages
    QTest::addRow("typing narrows, as capitals") << "san"
                                                 << "SAN" << QStringList{"SANTOS, ANA CRUZ|1"} << 0;
    QTest::addRow("a letter in both")
        << "s"
        << "S" << QStringList{"REYES, BEN |2", "SANTOS, ANA CRUZ|1"} << 0;
    // S matches both REYES and SANTOS; SX matches nobody, so the two rows found for S stay and one
    // message appears.
    QTest::addRow("no match keeps the last rows")
        << "sx"
        << "SX" << QStringList{"REYES, BEN |2", "SANTOS, ANA CRUZ|1"} << 1;
    QTest::addRow("percent is literal")
        << "%"
        << "%" << QStringList{"REYES, BEN |2", "SANTOS, ANA CRUZ|1"} << 1;
    QTest::addRow("apostrophe is dropped") << "re'y"
                                           << "REY" << QStringList{"REYES, BEN |2"} << 0;
    // O finds only SANTOS. OL and OLD find nobody, since OLDMAN is in-active, which makes two
    // messages while the SANTOS row stays.
    QTest::addRow("in-active members are not found")
        << "old"
        << "OLD" << QStringList{"SANTOS, ANA CRUZ|1"} << 2;
}

void tst_Corvalers::liveSearch() {
    QFETCH(QString, typed);
    QFETCH(QString, boxText);
    QFETCH(QStringList, expected);
    QFETCH(int, notFound);
    RoomsFixture f;
    MessageRecorder messages;
    auto& picker = forms::instance<frmLoad_Corvalers>();
    picker.showModeless();
    picker.txtSearch->setFocus();
    // Sends one key at a time, and every change of the text searches anew. This is why the message
    // count depends on the keystrokes and not just on the final text.
    QTest::keyClicks(picker.txtSearch, typed);
    QCOMPARE(picker.txtSearch->text(), boxText);
    QCOMPARE(gridRows(picker.MSHFlexGrid1, 1, 2), expected);
    QCOMPARE(messages.count(), notFound);
    for (const forms::Message& m : messages.messages()) {
        QCOMPARE(m.text, QStringLiteral("Corvaler not found!"));
        QCOMPARE(m.title, QStringLiteral("MESSAGE"));
    }
    // Typing changes nothing that the cleaning record takes: the load's first row.
    QCOMPARE(picker.strName, QStringLiteral("REYES, BEN "));
    // A search that narrows the grid to SANTOS still leaves 2 here. The choice changes only with a
    // click on the grid, so a caller reading these fields before a click gets the first row of the
    // load.
    QCOMPARE(int(picker.intID), 2);
}

// Pasted text: a name in another script is found whatever its case; a page of text only finds
// nobody, and the database never refuses it.
void tst_Corvalers::pastedText_data() {
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QStringList>("expected"); // the grid afterwards
    QTest::addColumn<int>("notFound");
    // The pasted letters are small while the stored name begins with a capital, so the match has
    // to ignore case outside the Latin letters too.
    QTest::addRow("name in another script") << "ив" << QStringList{"Иванов, Олег |4"} << 0;
    QTest::addRow("a page of percent signs")
        << QString(100000, u'%')
        << QStringList{"REYES, BEN |2", "SANTOS, ANA CRUZ|1", "Иванов, Олег |4"} << 1;
}

void tst_Corvalers::pastedText() {
    QFETCH(QString, pasted);
    QFETCH(QStringList, expected);
    QFETCH(int, notFound);
    RoomsFixture f;
    // Inserted before the picker is shown, so that its load already lists this fourth member. No
    // middle name is given, and the name must still come out as last and first name with the
    // closing blank.
    f.c().execute("INSERT INTO CORVALE..tbcorvalers (RecCount, LastName, FirstName, Status) "
                  "VALUES (4, 'Иванов', 'Олег', 1)");
    MessageRecorder messages;
    auto& picker = forms::instance<frmLoad_Corvalers>();
    picker.showModeless();
    // Sets the whole text in one change, unlike typing, so a text that finds nobody gives one
    // message and not one for each character.
    picker.txtSearch->setText(pasted);
    QCOMPARE(gridRows(picker.MSHFlexGrid1, 1, 2), expected);
    QCOMPARE(messages.count(), notFound);
    for (const forms::Message& m : messages.messages())
        QCOMPARE(m.text, QStringLiteral("Corvaler not found!"));
}

void tst_Corvalers::loadTakesTheHandedOverText_data() {
    QTest::addColumn<QString>("handedOver");
    QTest::addColumn<QString>("loadCall");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("name");
    // Nothing handed over is sent as a single blank, the text that lists every active member. The
    // expected call therefore shows two blanks after the comma: the separator's and the
    // argument's.
    QTest::addRow("nothing handed over")
        << ""
        << "CORVALE..sp_Load_Corvalers(1,  )" << QStringList{"REYES, BEN |2", "SANTOS, ANA CRUZ|1"}
        << "REYES, BEN ";
    QTest::addRow("a staff number") << "1"
                                    << "CORVALE..sp_Load_Corvalers(1, 1)"
                                    << QStringList{"SANTOS, ANA CRUZ|1"} << "SANTOS, ANA CRUZ";
    // The blanks are dropped only in the call; the box still shows the text exactly as handed
    // over.
    QTest::addRow("leading blanks are dropped")
        << "  SANTOS"
        << "CORVALE..sp_Load_Corvalers(1, SANTOS)" << QStringList{"SANTOS, ANA CRUZ|1"}
        << "SANTOS, ANA CRUZ";
}

void tst_Corvalers::loadTakesTheHandedOverText() {
    QFETCH(QString, handedOver);
    QFETCH(QString, loadCall);
    QFETCH(QStringList, expected);
    QFETCH(QString, name);
    RoomsFixture f;
    MessageRecorder messages;
    // Has to be set before the picker loads, because the load takes its text from here.
    forms::instance<frmUpdateRoom>().strSearchLastName = handedOver;
    auto& picker = forms::loaded<frmLoad_Corvalers>();
    QCOMPARE(picker.txtSearch->text(), handedOver);
    // Comparing with a one-element list also proves that filling the box does not cause a second
    // load call.
    QCOMPARE(callsNamed(f, "CORVALE..sp_Load_Corvalers"), QStringList{loadCall});
    QCOMPARE(gridRows(picker.MSHFlexGrid1, 1, 2), expected);
    QCOMPARE(picker.strName, name);
    QCOMPARE(picker.MSHFlexGrid1->colWidth(1), 4000);
}

// Follows the picker through its two ways of disappearing. A pick only hides it, keeping text,
// rows and choice for the next showing; the close box unloads it, so the next showing starts
// afresh.
void tst_Corvalers::pickHidesAndCloseUnloads() {
    RoomsFixture f;
    MessageRecorder messages;
    auto& picker = forms::instance<frmLoad_Corvalers>();
    picker.showModeless();
    QTest::keyClicks(picker.txtSearch, "san");
    picker.MSHFlexGrid1->setRow(1);
    emit picker.MSHFlexGrid1->Click();
    QCOMPARE(picker.strName, QStringLiteral("SANTOS, ANA CRUZ"));
    QCOMPARE(int(picker.intID), 1);
    QVERIFY(picker.isLoaded());
    QVERIFY(!picker.isVisible());

    // Shown again after a pick: as it was, without a new load.
    forms::instance<frmUpdateRoom>().strSearchLastName = "REY";
    f.c().trace().clear();
    picker.showModeless();
    QCOMPARE(picker.txtSearch->text(), QStringLiteral("SAN"));
    // Compares the whole trace, not just the load procedure: showing the picker again must not
    // touch the database at all.
    QCOMPARE(f.c().trace().calls(), QStringList{});

    // Closed by its close box: the next showing loads again with the handed-over text.
    picker.windowIfLoaded()->close();
    QVERIFY(!picker.isLoaded());
    // The chosen name outlives the window, so a caller can still read it after the picker has
    // closed. Only the next load replaces it.
    QCOMPARE(picker.strName, QStringLiteral("SANTOS, ANA CRUZ"));
    picker.showModeless();
    QCOMPARE(picker.txtSearch->text(), QStringLiteral("REY"));
    QCOMPARE(picker.strName, QStringLiteral("REYES, BEN "));
}

void tst_Corvalers::clickWithoutAStaffNumber() {
    RoomsFixture f;
    MessageRecorder messages;
    f.c().execute("UPDATE CORVALE..tbcorvalers SET Status = 0");
    auto& picker = forms::instance<frmLoad_Corvalers>();
    // A marker set before the load. It must survive both a load that finds nobody and the click on
    // a row without a number, so a caller never gets a made-up staff number.
    picker.intID = 7;
    picker.showModeless();
    QCOMPARE(messages.texts(), QStringList{"Corvaler not found!"});
    emit picker.MSHFlexGrid1->Click();
    // Without a staff number the click is no pick, so the picker stays open for another search.
    QVERIFY(picker.isVisible());
    QCOMPARE(int(picker.intID), 7);
}

// Supplies main() with the application object the widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(tst_Corvalers)
#include "tst_corvalers.moc"
