// The main window: its status bar, the per-user switches on menus and toolbar, the polls and
// their indicators, the toolbar's re-reading of the switches, the administration gate and the
// exit question.

#include "MessageRecorder.h"
#include "ShellSession.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/Form.h"
#include "shell/MDICorvale.h"
#include "shell/MenuActions.h"
#include "shell/MenuTable.h"
#include "shell/Module1.h"
#include "shell/ReportRequests.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFrame>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>
#include <QToolButton>

using shell::MDICorvale;
using shell::Screen;

namespace {

// The seconds are there on purpose: the third status panel is expected to show "(05 March 2024)
// 14:07", so 14:07:31 must come out cut to the minute.
const QDateTime FixedClock(QDate(2024, 3, 5), QTime(14, 7, 31));

// Builds a one-column result with one row per value. An empty list gives a result that has its
// column but no row, which the poll tests use for "the procedure answered nothing"; that is a
// different case from a row holding 0.
db::Recordset rows(const QString& column, const QList<QVariant>& values) {
    QList<QVariantList> list;
    for (const QVariant& v : values)
        list << QVariantList{v};
    return db::Recordset({column}, list);
}

// A stand-in for a procedure: answers what the test says at the moment it is called.
db::Procedure answering(std::function<db::Recordset()> answer) {
    // The answer function is copied into the procedure and run anew at every call, with connection
    // and arguments ignored. A test whose lambda captures a variable by reference can therefore
    // change the answer later just by assigning to that variable.
    return [answer](db::Connection&, const db::ProcedureArgs&) { return answer(); };
}

// Every menu item and toolbar button as one text each. `asShown`: what the user sees (a hidden
// item is just hidden); otherwise the item's own enabled state too, hidden or not.
QStringList itemStates(const MDICorvale& w, bool asShown = true) {
    // Menu items come first, then toolbar buttons, in table order. Expected lists in the tests
    // must follow that order, because they are compared as whole lists.
    QStringList states;
    for (const shell::MainMenuItem& item : shell::mainMenuItems()) {
        const QAction* a = w.menuItem(item.name);
        if (asShown)
            states << QString("%1 %2").arg(item.name, !a->isVisible()  ? "hidden"
                                                      : a->isEnabled() ? "shown"
                                                                       : "shown greyed");
        else
            states << QString("%1 %2%3").arg(item.name, a->isVisible() ? "shown" : "hidden",
                                             w.isItemEnabled(item.name) ? "" : " greyed");
    }
    // Entries with a null key have no name to look up and are skipped. Buttons are written the
    // same way in both modes, without "shown": "btnRoomSearch" when enabled, "btnRoomSearch
    // greyed" when not.
    for (const shell::ToolbarButton& b : shell::toolbarButtons())
        if (b.key)
            states << QString("%1%2").arg(b.key, w.isItemEnabled(b.key) ? "" : " greyed");
    return states;
}

// Works one way: it returns the texts of `states` that `from` lacks, in their own order. As both
// lists name the same items, a changed item appears once, with its new text: "mnuSearchRoom shown
// greyed" against "mnuSearchRoom shown" yields the first.
QStringList differences(const QStringList& states, const QStringList& from) {
    QStringList out;
    for (const QString& s : states)
        if (!from.contains(s))
            out << s;
    return out;
}

} // namespace

// The session and the recording screen handlers are set up once for the whole run, while the
// message recorder, the opened list and the end counter start afresh for every test and every data
// row.
class tst_mainwindow : public QObject {
    Q_OBJECT

    std::unique_ptr<shelltest::Session> m_session;
    // Stands in for the user at message boxes: it keeps what was shown and gives the answer a test
    // has set beforehand. It lives from init() to cleanup().
    std::unique_ptr<testsupport::MessageRecorder> m_messages;
    QStringList m_opened; // screens the window asked to open, with how
    // Counts the calls of the window's program-end hook, so that a test can go on and check the
    // state after the program would have ended.
    int m_programEnds = 0;

    // Returns a loaded window that is not yet shown; tests that need visibility or layout call
    // show() themselves. Loading applies the user's switches, so a test must store its switch row
    // before calling this.
    std::unique_ptr<MDICorvale> openWindow() {
        auto w = std::make_unique<MDICorvale>();
        // Clock and program end are installed before the load, because the load already fills the
        // status bar, and the tests compare its time with FixedClock.
        w->setClock([] { return FixedClock; });
        w->setProgramEnd([this] { ++m_programEnds; });
        w->MDIForm_Load();
        return w;
    }

    // The replacement stays in force after the test body ends, until restoreProcedures() runs in
    // the next init() or in the test itself. It affects windows that are already open, since the
    // procedure is looked up by the poll or click that needs it.
    void replace(const char* procedure, std::function<db::Recordset()> answer) {
        m_session->client().procedures().add(procedure, answering(std::move(answer)), false);
    }

private slots:
    void initTestCase() {
        // The expected date text contains the English month name "March", so the default locale is
        // set before the first window is made instead of being taken from the machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        m_session = std::make_unique<shelltest::Session>();
        // Every screen the window can open is recorded instead of opened.
        for (int s = int(Screen::frmLinenCharge); s <= int(Screen::frmERComm); ++s) {
            // Each request becomes one text of name, mode and tab, such as "frmRoomStatus modal 2"
            // or "frmLinenCharge modeless -1". The loop counts through the enumerators from
            // frmLinenCharge to frmERComm, both included, so a screen whose value lies outside
            // that range gets no recorder here.
            shell::registerScreen(Screen(s), [this](const shell::ScreenRequest& r) {
                m_opened << QString("%1 %2 %3")
                                .arg(shell::screenName(r.screen))
                                .arg(r.openAs == shell::OpenAs::Modal ? "modal" : "modeless")
                                .arg(r.tab);
            });
        }
    }
    // Runs after the last cleanup(), so the windows and the message recorder of the tests are gone
    // before the session is.
    void cleanupTestCase() { m_session.reset(); }
    // Qt Test calls this before every data row too, not just once per test function. Each row thus
    // begins with no switch row for the user and with the session's own procedures, whatever the
    // row before it replaced.
    void init() {
        m_session->clearSwitches();
        m_session->restoreProcedures();
        m_messages = std::make_unique<testsupport::MessageRecorder>();
        m_opened.clear();
        m_programEnds = 0;
    }
    void cleanup() { m_messages.reset(); }

    void statusBarShowsTheUserAndTheClock_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("panel");
        QTest::addRow("trimmed code") << "QX001"
                                      << "User Name:  (QX001)  Lopez, Carmen Diaz";
        QTest::addRow("code with blanks around it") << "  QX001 "
                                                    << "User Name:  (QX001)  Lopez, Carmen Diaz";
    }
    void statusBarShowsTheUserAndTheClock() {
        QFETCH(QString, code);
        QFETCH(QString, panel);
        // The data rows differ just in this direct call, where "  QX001 " must lose its blanks.
        // The window below takes its code from the session, so its expected panel text is the same
        // for both rows.
        QCOMPARE(MDICorvale::userPanelText(code, "Lopez, Carmen Diaz"), panel);

        const auto w = openWindow();
        QCOMPARE(w->windowTitle(), QString("Corvale Section"));
        QCOMPARE(w->statusPanelText(1), QString("Veskar : Corvale Section"));
        QCOMPARE(w->statusPanelText(2), QString("User Name:  (QX001)  Lopez, Carmen Diaz"));
        QCOMPARE(w->statusPanelText(3), QString("(05 March 2024)  14:07"));
        QCOMPARE(Module1::SignInValues().strEmployeeCode, QString("QX001"));
    }

    // Each row turns one switch off in an otherwise all-on row and lists the items whose visible
    // state changes. The cases fall into three kinds: greyed in place, hidden, or no visible
    // effect.
    void switchesSetMenuItemsAndToolbar_data() {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QVariant>("value");      // invalid: NULL
        QTest::addColumn<QStringList>("changed"); // states that differ from an all-on row

        QTest::addRow("SR off greys Search Room and Room Search")
            << "SR" << QVariant(0)
            << QStringList{"mnuSearchRoom shown greyed", "btnRoomSearch greyed"};
        // A stored NULL has to act like 0, not like a missing row; with no row at all the window
        // keeps its design states.
        QTest::addRow("CL null reads as off")
            << "CL" << QVariant()
            << QStringList{"mnuChargeLinen shown greyed", "btnChargeLinen greyed"};
        QTest::addRow("RoomStat off greys its twin too")
            << "RoomStat" << QVariant(0)
            << QStringList{"mnuViewRoomStatus shown greyed", "btnRoomStatus greyed"};
        QTest::addRow("CR off") << "CR" << QVariant(0) << QStringList{"mnuCloseRoom shown greyed"};
        QTest::addRow("Income off")
            << "Income" << QVariant(0) << QStringList{"mnuRptIncomeReport shown greyed"};
        QTest::addRow("Engineering off")
            << "Engineering" << QVariant(0) << QStringList{"mnuDefectiveRoom shown greyed"};
        QTest::addRow("Cleaning off hides Room for Cleaning")
            << "Cleaning" << QVariant(0) << QStringList{"mnuRmCleaning hidden"};
        QTest::addRow("RoomLog off hides Room Log")
            << "RoomLog" << QVariant(0) << QStringList{"mnuRoomLog hidden"};
        QTest::addRow("CheckList null hides Room CheckList")
            << "CheckList" << QVariant() << QStringList{"mnuRmCheckList hidden"};
        // The item that follows this switch is hidden in any case, so the user sees no difference.
        // Its enabled state is checked separately in the test body.
        QTest::addRow("RoomsCleaned off shows nothing")
            << "RoomsCleaned" << QVariant(0) << QStringList{};
        QTest::addRow("Activateroom off changes nothing")
            << "Activateroom" << QVariant(0) << QStringList{};
    }
    void switchesSetMenuItemsAndToolbar() {
        QFETCH(QString, column);
        QFETCH(QVariant, value);
        QFETCH(QStringList, changed);

        // The baseline is a window loaded with all switches on, not the design, so that the
        // comparison shows the effect of the one switch alone.
        m_session->setSwitches("QX001");
        const auto allOnWindow = openWindow();
        // Rewriting the row does not disturb the baseline window: it read its switches when it
        // loaded, and nothing here makes it read them again.
        m_session->setSwitches("QX001", {{column, value}});
        const auto w = openWindow();
        QCOMPARE(differences(itemStates(*w), itemStates(*allOnWindow)), changed);
        if (column == "Activateroom")
            QCOMPARE(itemStates(*w, false), itemStates(*allOnWindow, false));
        // The discharge timer hangs on the Engineering switch alone: it must stop for that row and
        // keep running for the other columns.
        QCOMPARE(w->tmrDischargeNotice.isActive(), column != "Engineering");
        // Rooms Closed follows its switch but stays hidden whatever it says.
        QCOMPARE(w->isItemEnabled("mnuRptRoomsClosed"), column != "RoomsCleaned");
        QVERIFY(!w->menuItem("mnuRptRoomsClosed")->isVisible());
    }

    // init() has removed the switch row and this test stores none, so the load finds nothing to
    // apply.
    void withoutASwitchRowTheDesignStays() {
        const auto w = openWindow();
        // The expected list is built straight from the two tables, in the order and wording of
        // itemStates(w, false). A change to the wording there has to be made here as well, or
        // every entry differs.
        QStringList design;
        for (const shell::MainMenuItem& item : shell::mainMenuItems())
            design << QString("%1 %2%3").arg(item.name, item.visible ? "shown" : "hidden",
                                             item.enabled ? "" : " greyed");
        for (const shell::ToolbarButton& b : shell::toolbarButtons())
            if (b.key)
                design << QString("%1%2").arg(b.key, b.available ? "" : " greyed");
        QCOMPARE(itemStates(*w, false), design);
        // "File" ends with its separator, drawn although nothing follows it.
        QVERIFY(!w->menu("mnuFile")->actionGeometry(w->menuItem("mnuSep")).isEmpty());
        // The three entries stored as not available cannot be used.
        QVERIFY(!w->menuItem("btnRecentAdmission")->isEnabled());
        QVERIFY(!w->menuItem("btnReports")->isEnabled());
        QVERIFY(!w->menuItem("bmnuRptCharges")->isEnabled());
    }

    void toolbarClickReadsTheSwitchesAgain() {
        m_session->setSwitches("QX001", {{"SR", 0}});
        const auto w = openWindow();
        QVERIFY(!w->menuItem("btnRoomSearch")->isEnabled());

        // Switched on meanwhile: the next click on any button picks it up.
        m_session->setSwitches("QX001");
        // The clicked button has nothing to do with the SR switch. One click re-reads the whole
        // row, which is why both the Room Search button and its menu twin come back.
        w->toolbarClick("btnClosedBill");
        QVERIFY(w->menuItem("btnRoomSearch")->isEnabled());
        QVERIFY(w->menuItem("mnuSearchRoom")->isEnabled());

        // Switched off meanwhile: the very click that reads it does not act.
        m_session->setSwitches("QX001", {{"CL", 0}});
        // The button is still enabled when the click arrives. The row must be read before the
        // click is acted on: CL is now 0, so the button greys and no screen is requested. Acting
        // first would open frmLinenCharge once more than allowed.
        w->toolbarClick("btnChargeLinen");
        QVERIFY(!w->menuItem("btnChargeLinen")->isEnabled());
        QCOMPARE(m_opened, QStringList{});
        m_session->setSwitches("QX001");
        w->toolbarClick("btnChargeLinen");
        QCOMPARE(m_opened, QStringList{"frmLinenCharge modeless -1"});
    }

    // Each row sets what three procedures answer and one switch, then lists the indicators in the
    // order the test reads them. An indicator missing from the list means it is off, except "timer
    // stopped", whose absence means the discharge timer runs.
    void pollsShowWhatTheDatabaseSays_data() {
        QTest::addColumn<QVariant>("pending"); // invalid: the count gives no row
        QTest::addColumn<int>("roomsWaiting");
        QTest::addColumn<QVariant>("toActivate"); // invalid: no row
        QTest::addColumn<QString>("switchOff");   // a switch stored off; "no row": no switch row
        QTest::addColumn<QStringList>("expected");

        // What the test reads back: button / flashing / panel / menu states.
        QTest::addRow("3 pending") << QVariant(3) << 0 << QVariant(0) << ""
                                   << QStringList{"button", "flashing", "mnuRmCleaning shown",
                                                  "mnuActivate hidden", "mnuDefectiveRoom enabled"};
        QTest::addRow("0 pending")
            << QVariant(0) << 0 << QVariant(0) << ""
            << QStringList{"mnuRmCleaning shown", "mnuActivate hidden", "mnuDefectiveRoom enabled"};
        // No row is not the same as 0: the button stays as the earlier poll left it, shown and
        // flashing, whereas a count of 0 hides it.
        QTest::addRow("pending count without a row keeps the button")
            << QVariant() << 0 << QVariant(0) << ""
            << QStringList{"button", "flashing", "mnuRmCleaning shown", "mnuActivate hidden",
                           "mnuDefectiveRoom enabled"};
        // With activations due the item becomes visible but remains greyed, so it serves as a
        // notice and cannot be chosen.
        QTest::addRow("rooms waiting, 2 to activate")
            << QVariant(0) << 2 << QVariant(2) << ""
            << QStringList{"panel", "mnuRmCleaning shown", "mnuActivate shown greyed",
                           "mnuDefectiveRoom enabled"};
        QTest::addRow("rooms waiting, none to activate")
            << QVariant(0) << 1 << QVariant(0) << ""
            << QStringList{"panel", "mnuRmCleaning shown", "mnuActivate hidden",
                           "mnuDefectiveRoom enabled"};
        // Unlike the pending count, an activation count without a row reads as 0, so the item is
        // hidden and not left as it was.
        QTest::addRow("rooms waiting, activation count without a row")
            << QVariant(0) << 1 << QVariant() << ""
            << QStringList{"panel", "mnuRmCleaning shown", "mnuActivate hidden",
                           "mnuDefectiveRoom enabled"};
        QTest::addRow("rooms waiting, Engineering off")
            << QVariant(0) << 1 << QVariant(0) << "Engineering"
            << QStringList{"panel", "mnuRmCleaning shown", "mnuActivate hidden",
                           "mnuDefectiveRoom greyed", "timer stopped"};
        // A waiting room outweighs the switch: the load hides Room for Cleaning because Cleaning
        // is 0, and the poll then shows it again.
        QTest::addRow("rooms waiting, Cleaning off: shown all the same")
            << QVariant(0) << 1 << QVariant(0) << "Cleaning"
            << QStringList{"panel", "mnuRmCleaning shown", "mnuActivate hidden",
                           "mnuDefectiveRoom enabled"};
        // Two activations are due here, yet Activate stays hidden, because the count has an effect
        // only while a room is waiting. Compare "rooms waiting, 2 to activate", where the same
        // count shows it.
        QTest::addRow("no room waiting, Cleaning off: stays hidden")
            << QVariant(0) << 0 << QVariant(2) << "Cleaning"
            << QStringList{"mnuRmCleaning hidden", "mnuActivate hidden",
                           "mnuDefectiveRoom enabled"};
        QTest::addRow("rooms waiting, no switch row")
            << QVariant(0) << 1 << QVariant(2) << "no row"
            << QStringList{"panel", "mnuRmCleaning shown", "mnuActivate shown greyed",
                           "mnuDefectiveRoom enabled"};
    }
    void pollsShowWhatTheDatabaseSays() {
        QFETCH(QVariant, pending);
        QFETCH(int, roomsWaiting);
        QFETCH(QVariant, toActivate);
        QFETCH(QString, switchOff);
        QFETCH(QStringList, expected);

        // An empty text stores an all-on row and a column name stores that switch as 0. For "no
        // row" nothing is stored, as init() has already cleared the row.
        if (switchOff != "no row")
            m_session->setSwitches("QX001", switchOff.isEmpty()
                                                ? QMap<QString, QVariant>{}
                                                : QMap<QString, QVariant>{{switchOff, 0}});
        const auto w = openWindow();
        // A first poll saw 3 pending requests, so the button was shown and flashing.
        replace("CORVALE..sp_Corvale_CheckPending", [] { return rows("TotalPending", {3}); });
        w->CheckPendingRequests();
        QVERIFY(w->requestButtonShown());

        // An invalid value is turned into a result without rows, not into a row with a null field,
        // since the two are read differently.
        replace("CORVALE..sp_Corvale_CheckPending", [&] {
            return pending.isValid() ? rows("TotalPending", {pending}) : rows("TotalPending", {});
        });
        replace("CORVALE..sp_Tamb_LoadActivateRoomCount", [&] {
            return toActivate.isValid() ? rows("reccount", {toActivate}) : rows("reccount", {});
        });
        // The procedure answers a flag and not a number: 2 rooms waiting in the data row become 1
        // here.
        replace("CORVALE..sp_Tamb_RoomsWaitingForCleaning",
                [&] { return rows("RoomsWaiting", {roomsWaiting > 0 ? 1 : 0}); });
        // The first call decides the request button and its flashing, the second the panel and the
        // two menu items. Both are called directly, so the test does not wait for a timer.
        w->CheckPendingRequests();
        w->Get_Communication();

        QStringList seen;
        if (w->requestButtonShown())
            seen << "button";
        if (w->Timer3.isActive())
            seen << "flashing";
        if (w->pendingPanelShown())
            seen << "panel";
        // The panel's flash timer must run exactly while the panel is shown; a timer left running
        // would keep working on a hidden panel.
        QCOMPARE(w->tmrFlashAll.isActive(), w->pendingPanelShown());
        for (const char* name : {"mnuRmCleaning", "mnuActivate"}) {
            const QAction* a = w->menuItem(name);
            // The greyed mark is added for visible items only, so a hidden item reads "mnuActivate
            // hidden" whatever its enabled state.
            seen << QString("%1 %2%3").arg(name, a->isVisible() ? "shown" : "hidden",
                                           a->isVisible() && !a->isEnabled() ? " greyed" : "");
        }
        seen << QString("mnuDefectiveRoom %1")
                    .arg(w->menuItem("mnuDefectiveRoom")->isEnabled() ? "enabled" : "greyed");
        if (!w->tmrDischargeNotice.isActive())
            seen << "timer stopped";
        QCOMPARE(seen, expected);
        QVERIFY(m_messages->isEmpty());
    }

    void panelHidesWhenTheLastRoomIsCleaned() {
        m_session->setSwitches("QX001", {{"Cleaning", 0}});
        const auto w = openWindow();
        // Captured by reference below, so setting it to 0 later changes the next answer without
        // another replacement.
        int waiting = 1;
        replace("CORVALE..sp_Tamb_RoomsWaitingForCleaning",
                [&] { return rows("RoomsWaiting", {waiting}); });
        w->Get_Communication();
        QVERIFY(w->pendingPanelShown());
        waiting = 0;
        // The discharge poll looks at the waiting rooms as well: it takes the panel away with no
        // further Get_Communication() call.
        w->Get_Discharges();
        QVERIFY(!w->pendingPanelShown());
        // Once shown, Room for Cleaning stays until the switches are applied again.
        QVERIFY(w->menuItem("mnuRmCleaning")->isVisible());
        // Applying the stored row again, with Cleaning at 0, undoes what the poll did and hides
        // the item.
        w->UserSettings();
        QVERIFY(!w->menuItem("mnuRmCleaning")->isVisible());
    }

    // However narrow the main window, the request button and the panel stay in sight: they
    // never go into the toolbar's overflow menu, whose items a user does not see.
    void indicatorsStayInSightInANarrowWindow() {
        const auto w = openWindow();
        replace("CORVALE..sp_Corvale_CheckPending", [] { return rows("TotalPending", {3}); });
        replace("CORVALE..sp_Tamb_RoomsWaitingForCleaning",
                [] { return rows("RoomsWaiting", {1}); });
        w->show();
        // Visibility and positions mean something only once the window is on screen and laid out,
        // hence the wait before the polls run.
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        w->CheckPendingRequests();
        w->Get_Communication();
        QVERIFY(w->pendingPanelShown() && w->requestButtonShown());
        w->resize(500, 400);
        // Lets the layout take up the new size first; otherwise the positions below could still be
        // those of the wide window.
        QApplication::processEvents();
        for (QWidget* indicator : {static_cast<QWidget*>(w->cmdCommunication.data()),
                                   static_cast<QWidget*>(w->Picture3.data())}) {
            QVERIFY2(indicator->isVisible(), qPrintable(indicator->objectName()));
            // A widget can count as visible and yet lie outside the window's edge, so its
            // rectangle is moved into window coordinates and must fit in completely.
            const QRect place(indicator->mapTo(w.get(), QPoint()), indicator->size());
            QVERIFY2(w->rect().contains(place), qPrintable(indicator->objectName()));
        }
    }

    void requestButtonColourGoesOnWhereItStopped() {
        const auto w = openWindow();
        int pending = 3;
        replace("CORVALE..sp_Corvale_CheckPending",
                [&] { return rows("TotalPending", {pending}); });
        w->CheckPendingRequests();
        QVERIFY(w->Timer3.isActive());
        // Five ticks use the colours of steps 0 to 4. The button then shows colour 4, while the
        // cycle already stands at step 5, the one to be used next.
        for (int i = 0; i < 5; ++i)
            w->Timer3_Timer();
        QCOMPARE(w->requestButtonColour(), shell::polls::RequestButtonCycle::colourOfStep(4));

        pending = 0;
        w->CheckPendingRequests();
        QVERIFY(!w->Timer3.isActive());
        QVERIFY(!w->requestButtonShown());
        // A hidden button keeps the colour last set, and the step waits.
        QCOMPARE(w->requestButtonCycle().step(), 5);
        QCOMPARE(w->requestButtonColour(), shell::polls::RequestButtonCycle::colourOfStep(4));

        pending = 2;
        w->CheckPendingRequests();
        // One tick after the pause must give colour 5. Had hiding the button reset the cycle, this
        // would be colour 0.
        w->Timer3_Timer();
        QCOMPARE(w->requestButtonColour(), shell::polls::RequestButtonCycle::colourOfStep(5));
    }

    // The click asks the database again and does not rely on the last poll: requests may have been
    // dealt with since the button appeared. An empty result gives a message and opens no screen,
    // while a single row is enough to open it.
    void requestButtonWithNoRequestsLeft() {
        const auto w = openWindow();
        w->cmdCommunication_Click();
        QCOMPARE(m_messages->texts(), QStringList{"No data found."});
        QCOMPARE(m_messages->last().title, QString("Message"));
        QCOMPARE(m_messages->last().icon, forms::Icon::Information);
        QVERIFY(m_opened.isEmpty());
        replace("CORVALE..sp_Corvale_Communication", [] { return rows("Adm. No.", {"A1"}); });
        w->cmdCommunication_Click();
        QCOMPARE(m_opened, QStringList{"frmCommunication modeless -1"});
    }

    void failingPollIsReportedOnce() {
        const auto w = openWindow();
        bool failing = true;
        // Makes an answer that throws while `failing` is true and otherwise returns no rows. The
        // column name is captured by value because the parameter ends with this call, while the
        // flag is captured by reference so that both polls follow it.
        auto failingOr = [&](const QString& column) {
            return [&failing, column] {
                if (failing)
                    throw db::Error("database disk image is malformed");
                return rows(column, {});
            };
        };
        replace("CORVALE..sp_Corvale_CheckPending", failingOr("TotalPending"));
        replace("CORVALE..sp_Tamb_RoomsWaitingForCleaning", failingOr("RoomsWaiting"));
        // Ten rounds of two failing polls make twenty failures, which must produce one message,
        // not one per poll or per tick.
        for (int second = 0; second < 10; ++second) {
            w->CheckPendingRequests();
            w->Get_Communication();
        }
        QCOMPARE(m_messages->texts(), QStringList{"database disk image is malformed"});
        failing = false;
        // Both polls have to succeed before the outage counts as over; one recovering while the
        // other still fails would not allow a new message. The failure after that is a new outage
        // and brings the count to 2.
        w->CheckPendingRequests();
        w->Get_Communication();
        failing = true;
        w->CheckPendingRequests();
        QCOMPARE(m_messages->count(), 2);
    }

    void lockedDatabaseCostsATickNotTheWindow() {
        const auto w = openWindow();
        replace("CORVALE..sp_Corvale_CheckPending", [] { return rows("TotalPending", {3}); });
        replace("CORVALE..sp_Tamb_RoomsWaitingForCleaning",
                [] { return rows("RoomsWaiting", {1}); });
        // Both indicators are brought up first, so that a poll wrongly treating a locked database
        // as "nothing pending" would be noticed by hiding them.
        w->CheckPendingRequests();
        w->Get_Communication();
        QVERIFY(w->requestButtonShown());
        QVERIFY(w->pendingPanelShown());
        // The replaced procedures never touch the database and so could not meet the lock; the
        // session's own ones must be back before it is taken.
        m_session->restoreProcedures();

        // Another program holds every file of the data directory locked.
        const auto other = db::Connection::openDirectory(m_session->client().dataDirectory());
        // In SQLite an exclusive transaction keeps the lock until it is committed or rolled back,
        // so all three polls below run into it.
        other->executeScript("BEGIN EXCLUSIVE");
        QElapsedTimer timer;
        timer.start();
        w->CheckPendingRequests();
        w->Get_Communication();
        w->Get_Discharges();
        const qint64 elapsed = timer.elapsed();
        // The time is taken before this, so it covers the polls alone. The lock is released ahead
        // of the checks because a failing QVERIFY2 leaves the function at once.
        other->executeScript("ROLLBACK");

        // Three short waits, nowhere near one user action's wait; no message, nothing changed.
        QVERIFY2(elapsed < 2000, qPrintable(QString::number(elapsed) + " ms"));
        // A busy database counts as an unanswered tick and not as a failure until it has lasted as
        // long as a user action would wait. Three short ticks stay well below that, so nothing is
        // reported.
        QVERIFY(m_messages->isEmpty());
        QVERIFY(w->requestButtonShown());
        QVERIFY(w->pendingPanelShown());
        // User actions keep their longer wait.
        QCOMPARE(m_session->client().busyTimeout(), 5000);
        // Once the lock is gone the polls answer again: nothing is pending, no room waits.
        w->CheckPendingRequests();
        w->Get_Communication();
        QVERIFY(!w->requestButtonShown());
        QVERIFY(!w->pendingPanelShown());
    }

    void administrationGate_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<QStringList>("opened");
        QTest::addRow("User Settings refused") << "mnuUser" << false << QStringList{};
        QTest::addRow("User Updates refused") << "mnuUserUpdates" << false << QStringList{};
        QTest::addRow("User Settings allowed")
            << "mnuUser" << true << QStringList{"frmUserSettings modal -1"};
        QTest::addRow("User Updates allowed")
            << "mnuUserUpdates" << true << QStringList{"frmUserUpdate modal -1"};
    }
    void administrationGate() {
        QFETCH(QString, item);
        QFETCH(bool, allowed);
        QFETCH(QStringList, opened);
        // Written before the window is opened, and set to 1 or 0 explicitly by every row, so no
        // row depends on what the previous one left in the table.
        m_session->feed().execute("UPDATE PASSWORD..tbPasswordMain SET CanEditUserSettings = ? "
                                  "WHERE EmployeeID = 'QX001'",
                                  {allowed ? 1 : 0});
        const auto w = openWindow();
        w->menuItem(item)->trigger();
        QCOMPARE(m_opened, opened);
        // The checks below read the last message, and there is none when access is allowed, so
        // this case ends here.
        if (allowed) {
            QVERIFY(m_messages->isEmpty());
            return;
        }
        QCOMPARE(m_messages->texts(), QStringList{"Invalid Password!"});
        QCOMPARE(m_messages->last().icon, forms::Icon::Information);
        QCOMPARE(m_messages->last().buttons, forms::Buttons::OKOnly);
        QCOMPARE(m_messages->last().title, forms::programTitle());
    }

    // The two ways out differ in order: the close box closes the children first and then asks, the
    // Exit button asks without touching them. The rows cross both ways with Yes and No and with
    // the kind of child window.
    void exitQuestion_data() {
        QTest::addColumn<bool>("closeBox"); // false: the Exit button
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QString>("screen"); // the child is one of the program's screens that
                                             // "closes" or "refuses"; empty: a plain window
        QTest::addRow("Exit, Yes") << false << true << "";
        QTest::addRow("Exit, No") << false << false << "";
        QTest::addRow("close box, Yes") << true << true << "";
        QTest::addRow("close box, No") << true << false << "";
        // A screen unloads by hiding its sub-window and deleting it later; until then the area
        // still lists it, and the first click of the close box must ask all the same.
        QTest::addRow("close box, screen open, Yes") << true << true << "closes";
        QTest::addRow("close box, screen open, No") << true << false << "closes";
        QTest::addRow("Exit, screen open, No") << false << false << "closes";
        // A screen that will not close keeps the program open, and nothing is asked.
        QTest::addRow("close box, screen refuses") << true << true << "refuses";
    }
    void exitQuestion() {
        QFETCH(bool, closeBox);
        QFETCH(bool, yes);
        QFETCH(QString, screen);
        const auto w = openWindow();
        w->show();
        // A child window (the charging screen, a report viewer) with its own closing handler.
        int childAsked = 0;
        // Counts how often it is asked to close and always agrees. It stands for a child that is
        // an ordinary widget and not one of the program's forms.
        struct Child : QWidget {
            int* asked;
            void closeEvent(QCloseEvent* e) override {
                ++*asked;
                e->accept();
            }
        };
        // The same counter for a real form, which is asked through Form_QueryUnload(). Returning
        // false there keeps the form loaded and must stop the main window from closing.
        struct ChildScreen : forms::Form {
            int* asked;
            bool refuses;
            void createControls(QDialog*) override {}
            bool Form_QueryUnload() override {
                ++*asked;
                return !refuses;
            }
        };
        // Declared after the window, so it is destroyed before the window and its MDI area are.
        ChildScreen childScreen;
        childScreen.asked = &childAsked;
        childScreen.refuses = screen == "refuses";
        if (!screen.isEmpty()) {
            childScreen.showMdiChild();
        } else {
            auto* child = new Child;
            child->asked = &childAsked;
            // The area wraps the widget in a sub-window that takes ownership, which is why the
            // child is created with new and not deleted here.
            w->mdiArea()->addSubWindow(child)->show();
        }

        // The answer has to be set beforehand, because the question is put and answered inside the
        // close() or trigger() call below.
        m_messages->answer(yes ? forms::Answer::Yes : forms::Answer::No);
        if (closeBox)
            w->close();
        else
            w->menuItem("btnExit")->trigger();

        if (screen == "refuses") {
            QVERIFY(m_messages->isEmpty());
            QCOMPARE(m_programEnds, 0);
            QVERIFY(w->isVisible());
            QVERIFY(childScreen.isVisible());
            // The remaining checks expect a question to have been asked; here the closing stopped
            // before it.
            return;
        }
        QCOMPARE(m_messages->texts(), QStringList{"Are you sure to close the program ? "});
        QCOMPARE(m_messages->last().title, QString("MESSAGE"));
        QCOMPARE(m_messages->last().icon, forms::Icon::Information);
        QCOMPARE(m_messages->last().buttons, forms::Buttons::YesNo);
        // Yes ends the program exactly once by either way, and No never does.
        QCOMPARE(m_programEnds, yes ? 1 : 0);
        // Only the close box with Yes makes the window disappear. Exit with Yes leaves it visible,
        // because the replaced program end merely counts.
        QCOMPARE(w->isVisible(), !(closeBox && yes));
        // From the close box the children have gone first, also when the answer is No; from the
        // Exit button nothing is asked of them.
        QCOMPARE(childAsked, closeBox ? 1 : 0);
        // A closed screen is judged by isLoaded(), as its hidden sub-window may stay in the area's
        // list until its delayed deletion. For the plain child the list itself must be empty.
        if (!screen.isEmpty())
            QCOMPARE(childScreen.isLoaded(), !closeBox);
        else
            QCOMPARE(w->mdiArea()->subWindowList().isEmpty(), closeBox);
    }

    void menuOpenersGoWhereTheyShould() {
        m_session->setSwitches("QX001");
        // The closed-bills report passes this address on as its only value, so it shows up between
        // the brackets in the expected request.
        Module1::SignInValues().strCompanyAddress = "1 Sample Street";
        QStringList requests;
        shell::setReportRequestObserver([&](const shell::ReportRequest& r) {
            // One text per request: file, folder, values in brackets and the group tree, for
            // example "RoomsClosed.rpt program [3] tree".
            requests << QString("%1 %2 [%3] %4")
                            .arg(r.file,
                                 r.folder == shell::ReportFolder::Reports ? "Reports" : "program",
                                 r.values.join(","), r.showGroupTree ? "tree" : "no tree");
        });
        const auto w = openWindow();
        // Four of the eight items open screens and four request reports, so their results land in
        // two separate lists, each in the order of triggering. Both Rooms Cleaned entries go
        // through the date screen and leave "RoomsCleaned" as the report name.
        for (const char* item : {"mnuDefectiveRoom", "mnuViewRoomStatus", "mnuRptRoomsCleaned",
                                 "mnuRptRoomsAvailability", "mnuDischargewithDiagnosis",
                                 "btnClosedBill", "bmnuRptRooomsCleaned", "bmnuRptRoomsClosed"})
            w->menuItem(item)->trigger();
        // The observer holds references to local variables, so it is removed before the
        // comparisons, any of which may leave the function early.
        shell::setReportRequestObserver(nullptr);
        QCOMPARE(m_opened, (QStringList{"frmRoomStatus modal 2", "frmRoomStatus modeless -1",
                                        "frmReportDate modal -1", "frmReportDate modal -1"}));
        QCOMPARE(Module1::SignInValues().strReportName, QString("RoomsCleaned"));
        QCOMPARE(requests,
                 (QStringList{"RoomAvailability.rpt Reports [] tree",
                              "DischargewithDiagnosis.rpt Reports [] tree",
                              "AdmissionsWithClosedBills.rpt Reports [1 Sample Street] no tree",
                              "RoomsClosed.rpt program [3] tree"}));
    }

    void incomeReportAsksForTheDates_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        QTest::addColumn<QStringList>("requested");
        QTest::addRow("dates chosen")
            << "03/01/2024"
            << "03/31/2024" << QStringList{"ExtraLinenIncome.rpt 03/01/2024,03/31/2024"};
        // The word "CANCEL" in the start date is how the prompt reports that it was called off;
        // the item must then request no report at all.
        QTest::addRow("prompt cancelled") << "CANCEL"
                                          << "" << QStringList{};
    }
    void incomeReportAsksForTheDates() {
        QFETCH(QString, start);
        QFETCH(QString, end);
        QFETCH(QStringList, requested);
        QStringList requests;
        shell::setReportRequestObserver(
            [&](const shell::ReportRequest& r) { requests << r.file + " " + r.values.join(","); });
        // The date prompt leaves its answer in the run-wide values.
        shell::registerScreen(Screen::frmDateEntry, [&](const shell::ScreenRequest&) {
            // Replaces the recorder for this one screen and plays the user's part. The opener
            // reads both values once the request returns, so they must be set inside this call.
            Module1::SignInValues().strStartDate = start;
            Module1::SignInValues().strEndDate = end;
        });
        const auto w = openWindow();
        w->menuItem("mnuRptIncomeReport")->trigger();
        shell::setReportRequestObserver(nullptr);
        // This handler refers to the test's local variables and must not remain registered after
        // they are gone.
        shell::unregisterScreen(Screen::frmDateEntry);
        QCOMPARE(requests, requested);
    }

    // Unlike the other message boxes tested here, this one carries no icon; its title is the
    // program's.
    void versionBox() {
        const auto w = openWindow();
        w->menuItem("mnuAbout")->trigger();
        QCOMPARE(m_messages->texts(), QStringList{"Version 1.0.0"});
        QCOMPARE(m_messages->last().icon, forms::Icon::None);
        QCOMPARE(m_messages->last().title, forms::programTitle());
    }
};

QTEST_MAIN(tst_mainwindow)
#include "tst_mainwindow.moc"
