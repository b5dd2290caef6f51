// The read-only room lists and a room's history, driven as the user drives them: the calls each
// action sends, what the lists then show and count, and the history's room box and picker.

#include "DialogAnswerer.h"
#include "RoomsFixture.h"

#include "platform/db/CallTrace.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Formats.h"
#include "rooms/frmRoomAvailability.h"
#include "rooms/frmRoomList.h"
#include "rooms/frmRoomLog.h"
#include "rooms/frmRoomsForOccupancy.h"
#include "server/Server.h"

#include <QDate>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace rooms;
using roomstest::RoomsFixture;
using testsupport::DialogAnswerer;

namespace {

// One room in each state: 201 occupied, 202 waiting for cleaning, 203 cleaned and free, 204
// closed, 205 defective, 206 (never occupied) inactive.
void arrangeStates(RoomsFixture& f) {
    // 201 is left out, so it stays occupied, and 206 was never occupied. These four now wait for
    // cleaning, and vacating 204 first matters because the closing procedure refuses an occupied
    // room.
    for (const char* room : {"202", "203", "204", "205"})
        f.vacate(room);
    // Recording a cleaning ends the wait. 202 is left waiting. 205 and 206 are cleaned so that
    // only Defective and Inactive can explain what the lists show for them, and not a cleaning
    // still due.
    for (const char* room : {"203", "205", "206"})
        f.c().call("CORVALE..sp_Tamb_SaveRoomCleaned", {"1", room, "1", "6:00AM-2:00PM"});
    // 204 was vacated but not cleaned, so it is both waiting and closed. The availability list is
    // expected to show Closed for it, which pins which of the two states wins.
    f.c().call("CORVALE..sp_Tamb_SaveRoomClosed",
               {"1", "204", "Aircon repair", RoomsFixture::User});
    f.c().call("CORVALE..sp_Tamb_SaveDefectiveRoom",
               {"1", "205", "Leaking pipe", RoomsFixture::User});
    // The letter is written straight to the master table, so this step makes no procedure call and
    // leaves no entry in the room log.
    f.c().execute("UPDATE BUILD_FILE..tbCoRoom SET Status = 'I' WHERE RoomID = '206'");
    // The trace is emptied last. The tests compare the whole list of calls, so the calls made here
    // to set the rooms up would otherwise be counted as the screen's.
    f.c().trace().clear();
}

// The grid's data rows as "col1|col2|..." from column 1; an empty grid gives one empty line.
QStringList gridRows(forms::FlexGrid* grid) {
    // Cells are joined with bars, so a blank row of four columns comes out as three bars and a
    // blank row of three columns as two. The tests use those strings to recognise an empty list.
    QStringList lines;
    // Starting at fixedRows leaves the caption row out, so the expected rows hold data only. The
    // inner loop skips the fixed columns in the same way.
    for (int r = grid->fixedRows(); r < grid->rows(); ++r) {
        QStringList cells;
        for (int c = grid->fixedCols(); c < grid->cols(); ++c)
            cells << grid->textMatrix(r, c);
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

// Same format as the screens show, for comparing with a date cell. It is read when the check runs,
// so a test that crosses midnight would compare with the next day.
QString today() {
    return forms::toMmDdYyyy(QDate::currentDate());
}

} // namespace

// Each test builds its own RoomsFixture and loads its screen after that, so no test depends on the
// rooms another one arranged. Qt Test feeds availability with the rows of availability_data.
class tst_RoomLists : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test function, ahead of any fixture or procedure
    // call.
    void initTestCase() { server::registerAll(); }

    void availability_data();
    void availability();
    void readyForOccupancy();
    void historyOfARoom();
    void pickerWhenTheRoomIsNotFound();
};

// The action column names the control to use, or "load" for the form's own first fill. The call
// column holds just the text between the parentheses, so "1, " stands for two arguments of which
// the second is empty.
void tst_RoomLists::availability_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("call");
    QTest::addColumn<QStringList>("rows");

    // Room order is fixed here, and the rows below pick from it by index: all[0] is 201, all[2] is
    // 203, all[3] is 204 and all[4] is 205.
    const QStringList all{
        "201|Room 201|2nd Floor Station|Occupied",  "202|Room 202|2nd Floor Station|For Cleaning",
        "203|Room 203|2nd Floor Station|Available", "204|Room 204|2nd Floor Station|Closed",
        "205|Room 205|2nd Floor Station|Defective", "206|Room 206|2nd Floor Station|Inactive"};
    QTest::addRow("load lists every room") << "load"
                                           << ""
                                           << "1, " << all;
    QTest::addRow("all rooms") << "cmdAll"
                               << ""
                               << "1, " << all;
    // Despite its name, optClosed brings the occupied rooms: mode 2 gives 201, and the closed room
    // 204 is not in the list.
    QTest::addRow("occupied") << "optClosed"
                              << ""
                              << "2, " << QStringList{all[0]};
    QTest::addRow("available") << "optAvailable"
                               << ""
                               << "3, " << QStringList{all[2]};
    // Mode 3 with a room number finds 205 although it is defective, whereas mode 3 with an empty
    // number gives only the available 203. The blanks typed around the number do not reach the
    // call.
    QTest::addRow("one room, trimmed, whatever its state") << "cmdSearch"
                                                           << " 205 "
                                                           << "3, 205" << QStringList{all[4]};
    QTest::addRow("Enter searches") << "Enter"
                                    << "204"
                                    << "3, 204" << QStringList{all[3]};
    // Three blanks trim to nothing, so the call is the same as the one the available option sends.
    QTest::addRow("blank search is the available list") << "cmdSearch"
                                                        << "   "
                                                        << "3, " << QStringList{all[2]};
    // As a LIKE pattern, 20% would match all six rooms. Expecting one blank row shows that the
    // typed text is compared as it is.
    QTest::addRow("wildcards match literally") << "cmdSearch"
                                               << "20%"
                                               << "3, 20%" << QStringList{"|||"};
    // The quote has to travel as part of the argument. If it were pasted into SQL text it would
    // end the string there and the call would fail instead of finding nothing.
    QTest::addRow("quote matches literally") << "Enter"
                                             << "20'"
                                             << "3, 20'" << QStringList{"|||"};
}

void tst_RoomLists::availability() {
    QFETCH(QString, action);
    QFETCH(QString, typed);
    QFETCH(QString, call);
    QFETCH(QStringList, rows);
    RoomsFixture f;
    arrangeStates(f);
    auto& screen = forms::loaded<frmRoomAvailability>();
    // For "load" the trace is left alone, because the call to be checked is the one the form sent
    // while it was loading.
    if (action != QLatin1String("load")) {
        // Start from another list, so that the action's list is seen to replace it.
        screen.optAvailable->click();
        // Drops the calls made by the load and by the click above, leaving just the action's own.
        // In the "available" row the option is already marked by then, so a second click on it
        // must send the call again.
        f.c().trace().clear();
        screen.txtRoomNumber->setText(typed);
        if (action == QLatin1String("cmdAll"))
            screen.cmdAll->click();
        else if (action == QLatin1String("optClosed"))
            screen.optClosed->click();
        else if (action == QLatin1String("optAvailable"))
            screen.optAvailable->click();
        else if (action == QLatin1String("cmdSearch"))
            screen.cmdSearch->click();
        else
            QTest::keyClick(screen.txtRoomNumber, Qt::Key_Return);
    }
    QCOMPARE(f.c().trace().calls(), QStringList{"CORVALE..sp_Tamb_RoomAvailability(" + call + ")"});
    QCOMPARE(gridRows(screen.flgChargedItemGrid), rows);
    // An empty list still has one blank row in the grid, which the record count must not include.
    // So one row of bars stands for 0 records, while a real single row stands for 1.
    const int count = rows == QStringList{"|||"} ? 0 : int(rows.size());
    QCOMPARE(screen.txtNumRecords->text(), QString::number(count));
    QCOMPARE(screen.flgChargedItemGrid->colWidth(2), 2700);
    // The option chosen before keeps its mark above a list it did not select.
    if (action == QLatin1String("cmdAll") || action == QLatin1String("cmdSearch"))
        QVERIFY(screen.optAvailable->isChecked());
}

// The screen is loaded twice: first while no room is ready, to see the empty list, then after
// rooms have been cleaned, to see who cleaned them and which cleaned rooms are held back.
void tst_RoomLists::readyForOccupancy() {
    RoomsFixture f;
    {
        auto& screen = forms::loaded<frmRoomsForOccupancy>();
        QCOMPARE(f.c().trace().calls(), QStringList{"CORVALE..sp_Tamb_RoomforOccupancy()"});
        QCOMPARE(gridRows(screen.flgGrid), QStringList{"||"});
        QCOMPARE(screen.txtNorec->text(), QStringLiteral("0"));
        QCOMPARE(screen.flgGrid->colWidth(3), 2700);
        // Unloading ends the first visit, so that the second one below loads the form again and
        // fetches a new list.
        screen.Unload();
    }
    arrangeStates(f);
    // Cleaned by a member of the roster, and by a name typed when a closed room was reopened.
    f.vacate("201");
    // The third argument is a name here, where arrangeStates passes the code 1. The list shows the
    // name as typed, but turns the code 1 into SANTOS, ANA CRUZ.
    f.c().call("CORVALE..sp_Tamb_SaveRoomCleaned", {"1", "201", "Pedro Cruz", ""});
    auto& screen = forms::loaded<frmRoomsForOccupancy>();
    const QStringList rows = gridRows(screen.flgGrid);
    QCOMPARE(rows.size(), 2);
    // Only the start and the end of the row are compared. The cells between depend on the moment
    // of the run, so the row as a whole cannot be written down here.
    QVERIFY(rows[0].startsWith("201|") && rows[0].endsWith("|Pedro Cruz"));
    // Cleaned, yet held: 205 is defective and 206 inactive, so only 203 of them is ready.
    QVERIFY(rows[1].startsWith("203|" + today()) && rows[1].endsWith("|SANTOS, ANA CRUZ"));
    QCOMPARE(screen.txtNorec->text(), QStringLiteral("2"));
}

// Four events are made for room 202 in a known order, so the history's rows can be addressed by
// number: 1 is the vacating, 2 the cleaning, 3 the status change and 4 the closing.
void tst_RoomLists::historyOfARoom() {
    RoomsFixture f;
    f.vacate("202");
    f.c().call("CORVALE..sp_Tamb_SaveRoomCleaned", {"1", "202", "2", "2:00PM-10:00PM"});
    // A status change logged with blanks around the room, as the tagging screen sends the box.
    f.c().call("CORVALE..sp_Corvale_UpdateLogfile",
               {" 202 ", RoomsFixture::User, "Updated Status for Room: 202 : from A to C",
                "Corvale", "1.0.0"});
    f.c().call("CORVALE..sp_Tamb_SaveRoomClosed",
               {"1", "202", "Aircon repair", RoomsFixture::User});
    f.c().trace().clear();

    auto& screen = forms::loaded<frmRoomLog>();
    // View stays disabled until a room has been found. Setting the text alone is not enough to
    // look it up; the Enter key below does that, trims the box and fills the description and
    // station.
    QVERIFY(!screen.cmdView->isEnabled());
    QCOMPARE(screen.StartDate->date(), QDate::currentDate());
    QCOMPARE(screen.EndDate->date(), QDate::currentDate());
    screen.txtRoom->setText(" 202 ");
    QTest::keyClick(screen.txtRoom, Qt::Key_Return);
    QCOMPARE(screen.txtRoom->text(), QStringLiteral("202"));
    QCOMPARE(screen.txtRoomDesc->text(), QStringLiteral("Room 202"));
    QCOMPARE(screen.txtStation->text(), QStringLiteral("2nd Floor Station"));
    QCOMPARE(screen.txtAccomodation->text(), QString()); // none recorded
    QVERIFY(screen.cmdView->isEnabled());

    screen.cmdView->click();
    forms::FlexGrid* grid = screen.MSHFlexGrid1;
    // The caption row shows the history's own column names, from column 1.
    QCOMPARE(grid->textMatrix(0, 4), QStringLiteral("Event"));
    QStringList events;
    // Row 0 is the caption. The room is trimmed before it is compared because the status change
    // was logged as 202 with a blank on both sides and still has to appear in this room's history.
    for (int r = 1; r < grid->rows(); ++r) {
        events << grid->textMatrix(r, 4);
        QCOMPARE(grid->textMatrix(r, 1).trimmed(), QStringLiteral("202"));
    }
    QCOMPARE(events, (QStringList{"Vacated", "Cleaned", "Status change", "Closed"}));
    // The cleaning was saved with the code 2, and the history shows the roster name for it. The
    // blank at the end belongs to the expected text.
    QCOMPARE(grid->textMatrix(2, 7), QStringLiteral("REYES, BEN "));
    QCOMPARE(grid->textMatrix(2, 5), QStringLiteral("2:00PM-10:00PM"));
    QCOMPARE(grid->textMatrix(3, 8), QStringLiteral("Lopez, Carmen Reyes"));
    QCOMPARE(grid->textMatrix(3, 10), QStringLiteral("Updated Status for Room: 202 : from A to C"));
    QCOMPARE(grid->colWidth(1), 900);
    QCOMPARE(grid->colWidth(4), 2500);
    QCOMPARE(grid->colWidth(5), 1200);

    // View asks for the box's text as it stands, without looking it up again; the period ends
    // before today, so nothing is listed.
    screen.txtRoom->setText("203 ");
    // Both boxes started at today. Moving the end to yesterday shuts out all four events, which
    // were made just now.
    screen.StartDate->setDate(QDate::currentDate().addDays(-30));
    screen.EndDate->setDate(QDate::currentDate().addDays(-1));
    f.c().trace().clear();
    screen.cmdView->click();
    // The typed text had a blank after 203 and the argument has none. The description box, checked
    // next, still says Room 202, because View did not look the new number up.
    QCOMPARE(f.c().trace().calls(),
             QStringList{"CORVALE..spTamb_CorvaleLog_Per_RoomID(3, 203, " +
                         forms::toMmDdYyyy(QDate::currentDate().addDays(-30)) + ", " +
                         forms::toMmDdYyyy(QDate::currentDate().addDays(-1)) + ")"});
    QCOMPARE(screen.txtRoomDesc->text(), QStringLiteral("Room 202"));
    // Two rows are the caption and the one blank row an empty grid keeps.
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->textMatrix(1, 4), QString());
}

void tst_RoomLists::pickerWhenTheRoomIsNotFound() {
    RoomsFixture f;
    auto& history = forms::loaded<frmRoomLog>();
    history.txtRoom->setText("999");
    QStringList listed, searched, unmatched;
    // The answerer is set up before the Enter key is sent, because the picker opens during that
    // key press and the test cannot act again until it closes. What the picker shows is copied
    // into the three lists and compared afterwards.
    DialogAnswerer answerer([&](QWidget*) {
        auto& picker = forms::instance<frmRoomList>();
        listed = gridRows(picker.flgChargedItemGrid);
        picker.txtRoomNumber->setText(" 204 ");
        picker.cmdSearch->click();
        searched = gridRows(picker.flgChargedItemGrid);
        // In a LIKE pattern the underscore stands for any one character, so 20_ would match 201 to
        // 206. An empty result shows that it is taken literally.
        picker.txtRoomNumber->setText("20_");
        QTest::keyClick(picker.txtRoomNumber, Qt::Key_Return);
        unmatched = gridRows(picker.flgChargedItemGrid);
        // The search before this left only a blank row. 204 is fetched again so that the double
        // click has a room to pick.
        picker.txtRoomNumber->setText("204");
        picker.cmdSearch->click();
        emit picker.flgChargedItemGrid->DblClick();
    });
    QTest::keyClick(history.txtRoom, Qt::Key_Return);
    QVERIFY(answerer.answered());
    QVERIFY(!forms::instance<frmRoomList>().isLoaded());
    // First the failed lookup of 999, then the picker's full list, then its three searches. No
    // call follows the double click: the history fills its boxes without looking 204 up again.
    QCOMPARE(f.c().trace().calls(),
             (QStringList{"CORVALE..spTamb_CorvaleLog_Per_RoomID(2, 999, , )",
                          "CORVALE..spTamb_CorvaleLog_Per_RoomID(1, , , )",
                          "CORVALE..spTamb_CorvaleLog_Per_RoomID(2, 204, , )",
                          "CORVALE..spTamb_CorvaleLog_Per_RoomID(2, 20_, , )",
                          "CORVALE..spTamb_CorvaleLog_Per_RoomID(2, 204, , )"}));
    QCOMPARE(listed.size(), 6);
    QCOMPARE(listed.first(), QStringLiteral("201|Room 201|2nd Floor Station|"));
    QCOMPARE(searched, QStringList{"204|Room 204|2nd Floor Station|"});
    QCOMPARE(unmatched, QStringList{"|||"});
    QCOMPARE(history.txtRoom->text(), QStringLiteral("204"));
    QCOMPARE(history.txtRoomDesc->text(), QStringLiteral("Room 204"));
    QCOMPARE(history.txtStation->text(), QStringLiteral("2nd Floor Station"));
    QVERIFY(history.cmdView->isEnabled());
}

// The tests create real forms, so a main with a GUI application is needed. The moc file is
// included below because the class with Q_OBJECT is defined in this source file.
QTEST_MAIN(tst_RoomLists)
#include "tst_roomlists.moc"
