// The report prompts and the report menu: which report each asks for (file, folder, values in
// order, group tree), what Cancel, Esc and the close box leave behind, the shift hours, and the
// report menu's buttons as the user's switches enable them.

#include "ShellSession.h"

#include "platform/forms/Form.h"
#include "platform/forms/Formats.h"
#include "shell/Module1.h"
#include "shell/ReportRequests.h"
#include "shell/ShiftHours.h"
#include "shell/frmDateEntry.h"
#include "shell/frmReportDate.h"
#include "shell/frmReportbyShift.h"
#include "shell/frmReports.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using shell::ReportFolder;
using shell::ReportRequest;

namespace {

// "file folder values tree": one line per request, as the tables compare them.
QString describe(const ReportRequest& r) {
    // The multi-argument arg() fills all four places in one pass, so a percent sign inside a value
    // is not taken for another place. Two dates after a leading 2 print as
    // "[2|03/01/2024|03/31/2024]", and a request without values prints "[]".
    return QStringLiteral("%1 %2 [%3] %4")
        .arg(r.file, r.folder == ReportFolder::Reports ? "Reports" : "program",
             r.values.join(QStringLiteral("|")), r.showGroupTree ? "tree" : "no-tree");
}

// Records every report request made during its lifetime. Create it before the click under test,
// and keep it a local of the test so that the observer is removed when the test returns.
class Requests {
public:
    Requests() {
        // The observer captures this, so the object must stay where it was built for as long as it
        // is registered.
        shell::setReportRequestObserver([this](const ReportRequest& r) {
            // These two fields are checked here because describe() leaves them out; otherwise a
            // request with a caption or a direct print would compare equal.
            QVERIFY(r.caption.isEmpty());
            QVERIFY(!r.directPrint);
            m_seen << describe(r);
        });
    }
    // Unregistering is required: a later request would otherwise call into a destroyed recorder.
    ~Requests() { shell::setReportRequestObserver(nullptr); }
    // Requests are kept in order of arrival, so comparing the whole list also catches an extra or
    // a repeated request.
    const QStringList& seen() const { return m_seen; }

private:
    QStringList m_seen;
};

// Shows the default instance's window without blocking, as its modal opening would.
template <class T> T& opened() {
    T& form = forms::loaded<T>();
    // A child widget counts as visible only while its window is shown, so the frame checks in the
    // menu tests depend on this call.
    form.window()->show();
    return form;
}

// Picks an hour the way a user would. The text must match a list entry exactly, as findText()
// gives -1 otherwise.
void choose(QComboBox* list, const QString& hour) {
    const int index = list->findText(hour);
    QVERIFY2(index >= 0, qPrintable(hour));
    list->setCurrentIndex(index);
    // setCurrentIndex() does not emit activated(), which Qt keeps for a user's choice, so it is
    // emitted by hand for code that listens to that signal.
    emit list->activated(index);
}

// Builds the expected text with the shell's own shiftValue(), so the tests that use it check the
// day and hour of a request and not how the text is formatted.
QString todayAt(int hour) {
    return shell::shiftValue(QDateTime(QDate::currentDate(), QTime(hour, 0)));
}

// Written out as a literal, unlike todayAt(), so the text sent for an unchosen hour is itself
// pinned down.
const QString Zero = QStringLiteral("12/30/1899 12:00:00 AM");

} // namespace

// Covers the prompts that open on their own and the shift hour helpers. None of these tests sets
// up a session; what they need comes from SignInValues().
class tst_ReportPrompts : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test and after each data row. The forms keep choices between openings, as
    // shiftReport() shows, so without the reset one row's picks would reach the next.
    void cleanup() {
        forms::resetInstances();
        Module1::SignInValues() = {};
    }

    void reportDate_data() {
        QTest::addColumn<QString>("selector");
        QTest::addColumn<QString>("requested"); // empty: nothing, and the window stays open
        // This is the one row here with a value ahead of the two dates.
        QTest::addRow("rooms cleaned") << "RoomsCleaned"
                                       << "RoomsCleaned.rpt Reports [2|03/01/2024|03/31/2024] tree";
        QTest::addRow("defective rooms")
            << "DefectiveRooms"
            << "DefectiveRooms.rpt Reports [03/01/2024|03/31/2024] tree";
        // The selector is not always the file's base name: RoomLog asks for CorvaleLog.rpt, and it
        // is also the row without a group tree.
        QTest::addRow("room log") << "RoomLog"
                                  << "CorvaleLog.rpt Reports [03/01/2024|03/31/2024] no-tree";
        QTest::addRow("none chosen") << ""
                                     << "";
        // The selector is case sensitive, so a lower-case spelling counts as no choice at all.
        QTest::addRow("compared exactly") << "roomscleaned"
                                          << "";
    }
    void reportDate() {
        QFETCH(QString, selector);
        QFETCH(QString, requested);
        Module1::SignInValues().strReportName = selector;
        Requests requests;
        auto& prompt = opened<shell::frmReportDate>();
        // Both pickers open on today. The fixed dates set next differ from that, so the request
        // can only carry them if it reads the pickers.
        QCOMPARE(prompt.StartDate->date(), QDate::currentDate());
        QCOMPARE(prompt.EndDate->date(), QDate::currentDate());
        prompt.StartDate->setDate(QDate(2024, 3, 1));
        prompt.EndDate->setDate(QDate(2024, 3, 31));
        prompt.cmdEnter->click();
        QCOMPARE(requests.seen(), requested.isEmpty() ? QStringList{} : QStringList{requested});
        // A request comes only after the window has gone: the viewer never opens under it.
        QCOMPARE(prompt.isLoaded(), requested.isEmpty());
    }

    void reportDateCloseAsksNothing() {
        Module1::SignInValues().strReportName = QStringLiteral("RoomsCleaned");
        Requests requests;
        auto& prompt = opened<shell::frmReportDate>();
        prompt.cmdClose->click();
        QVERIFY(!prompt.isLoaded());
        // The second opening loads the same default instance, which is why the first reference can
        // still be used to check that Esc unloaded it.
        opened<shell::frmReportDate>();
        QTest::keyClick(prompt.window(), Qt::Key_Escape);
        QVERIFY(!prompt.isLoaded());
        QVERIFY(requests.seen().isEmpty());
    }

    void dateEntry_data() {
        QTest::addColumn<QString>("leave"); // ok, cancel, esc, closebox
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");
        // Each row starts from an earlier Ok for 02/01/2024 to 02/29/2024.
        QTest::addRow("Ok") << "ok"
                            << "03/01/2024"
                            << "03/31/2024";
        // Cancel writes its marker over the start date only, so a caller has to test the start
        // date before trusting the end date.
        QTest::addRow("Cancel keeps the end date") << "cancel"
                                                   << "CANCEL"
                                                   << "02/29/2024";
        QTest::addRow("Esc keeps the earlier Ok") << "esc"
                                                  << "02/01/2024"
                                                  << "02/29/2024";
        QTest::addRow("close box keeps the earlier Ok") << "closebox"
                                                        << "02/01/2024"
                                                        << "02/29/2024";
    }
    void dateEntry() {
        QFETCH(QString, leave);
        QFETCH(QString, start);
        QFETCH(QString, end);
        // Known earlier values let each row tell three outcomes apart: overwritten by the new
        // picks, replaced by the marker, or left alone.
        Module1::SignInValues().strStartDate = QStringLiteral("02/01/2024");
        Module1::SignInValues().strEndDate = QStringLiteral("02/29/2024");
        auto& prompt = opened<shell::frmDateEntry>();
        QCOMPARE(prompt.dtStart->date(), QDate::currentDate());
        // The pickers are moved before every way of leaving, so the rows other than Ok also prove
        // that the new picks are dropped.
        prompt.dtStart->setDate(QDate(2024, 3, 1));
        prompt.dtEnd->setDate(QDate(2024, 3, 31));
        // The button array holds Ok at 0 and Cancel at 1. Any text other than ok, cancel or esc
        // closes the window.
        if (leave == "ok")
            prompt.cmdDate[0]->click();
        else if (leave == "cancel")
            prompt.cmdDate[1]->click();
        else if (leave == "esc")
            QTest::keyClick(prompt.window(), Qt::Key_Escape);
        else
            prompt.window()->close();
        QVERIFY(!prompt.isLoaded());
        QCOMPARE(Module1::SignInValues().strStartDate, start);
        QCOMPARE(Module1::SignInValues().strEndDate, end);
    }

    // The marker must not outlast the next Ok. The pickers are left untouched here, so the second
    // opening stores today's date over CANCEL.
    void okAfterCancel() {
        auto& prompt = opened<shell::frmDateEntry>();
        prompt.cmdDate[1]->click();
        QCOMPARE(Module1::SignInValues().strStartDate, QString("CANCEL"));
        opened<shell::frmDateEntry>().cmdDate[0]->click();
        QCOMPARE(Module1::SignInValues().strStartDate, forms::toMmDdYyyy(QDate::currentDate()));
    }

    void shiftHours_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QTime>("time");
        QTest::addRow("morning") << "6:00AM" << QTime(6, 0);
        QTest::addRow("noon") << "12:00PM" << QTime(12, 0);
        QTest::addRow("evening") << "10:00PM" << QTime(22, 0);
        QTest::addRow("midnight") << "12:00AM" << QTime(0, 0);
        QTest::addRow("night") << "5:00AM" << QTime(5, 0);
    }
    // The hour is placed on the given date with no roll-over: 12:00AM with March 5 gives 00:00 at
    // the start of March 5, and 5:00AM also stays on that day.
    void shiftHours() {
        QFETCH(QString, text);
        QFETCH(QTime, time);
        QVERIFY(shell::shiftHourTexts().contains(text));
        QCOMPARE(shell::shiftDateTime(text, QDate(2024, 3, 5)), QDateTime(QDate(2024, 3, 5), time));
    }

    // The list starts at 6:00AM and wraps past midnight, so entry n is hour (6 + n) mod 24: entry
    // 17 is 23 or 11:00PM, entry 18 is 0 or 12:00AM, and entry 23 is 5:00AM.
    void shiftListOrder() {
        const QStringList& hours = shell::shiftHourTexts();
        QCOMPARE(hours.size(), 24);
        QCOMPARE(hours.mid(0, 3), QStringList({"6:00AM", "7:00AM", "8:00AM"}));
        QCOMPARE(hours.mid(17, 3), QStringList({"11:00PM", "12:00AM", "1:00AM"}));
        QCOMPARE(hours.last(), QString("5:00AM"));
    }

    void shiftReport() {
        Module1::SignInValues().strCompanyAddress = QStringLiteral("1 Test Street");
        Requests requests;
        auto& prompt = opened<shell::frmReportbyShift>();
        QCOMPARE(prompt.cmbStartTime->count(), 24);
        // An index of -1 means nothing is selected, so the first request below goes out with no
        // stop hour.
        QCOMPARE(prompt.cmbStopTime->currentIndex(), -1);
        // An hour never chosen goes as the empty date-time.
        choose(prompt.cmbStartTime, "10:00PM");
        prompt.Image1->click();
        QVERIFY(!prompt.isLoaded());
        // A night shift's stop lies before its start, both today; the start chosen in the
        // earlier opening is kept.
        choose(opened<shell::frmReportbyShift>().cmbStopTime, "6:00AM");
        prompt.Image1->click();
        // The third opening leaves through Image2, which closes the window and adds no request:
        // the list below still holds just two.
        opened<shell::frmReportbyShift>().Image2->click();
        QVERIFY(!prompt.isLoaded());
        QCOMPARE(requests.seen(), QStringList({"ChargesReport.rpt program [" + todayAt(22) + "|" +
                                                   Zero + "|1 Test Street] tree",
                                               "ChargesReport.rpt program [" + todayAt(22) + "|" +
                                                   todayAt(6) + "|1 Test Street] tree"}));
    }
};

// The report menu reads the user's switch row through the signed-in connection.
class tst_ReportMenu : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test and data row. The employee code has to match the one switches() stores
    // its row under, as the menu looks the row up for the signed-in user.
    void init() {
        m_session = std::make_unique<shelltest::Session>();
        Module1::SignInValues().strEmployeeCode = QStringLiteral("QX001");
        Module1::SignInValues().strCompanyAddress = QStringLiteral("1 Test Street");
    }
    void cleanup() {
        // The forms go first, while the session they were loaded under still exists.
        forms::resetInstances();
        m_session.reset();
    }

    void switches_data() {
        QTest::addColumn<bool>("row");
        QTest::addColumn<QStringList>("off"); // switches stored false
        QTest::addColumn<QStringList>("greyed");
        QTest::addRow("no row: all enabled") << false << QStringList{} << QStringList{};
        // The column names do not line up with the buttons: RoomsCleaned controls
        // cmdRptRoomsClosed, while RC in the next row controls cmdRptRoomsCleaned.
        QTest::addRow("RC on, RoomsCleaned off: only Rooms Closed greyed")
            << true << QStringList{"RoomsCleaned"} << QStringList{"cmdRptRoomsClosed"};
        QTest::addRow("RC off greys Rooms Cleaned")
            << true << QStringList{"RC"} << QStringList{"cmdRptRoomsCleaned"};
        // The expected names are in alphabetical order, not in the order of the switches, because
        // switches() sorts what it finds.
        QTest::addRow("report switches off")
            << true << QStringList{"RA", "Defective", "Income"}
            << QStringList{"cmdRptDefectiveRooms", "cmdRptIncomeReport", "cmdRptRoomAvailability"};
    }
    void switches() {
        QFETCH(bool, row);
        QFETCH(QStringList, off);
        QFETCH(QStringList, greyed);
        // Without a row setSwitches() is not called at all, which is a different case from a row
        // with nothing switched off.
        if (row) {
            QMap<QString, QVariant> values;
            for (const QString& column : off)
                values[column] = 0;
            m_session->setSwitches("QX001", values);
        }
        // The switch row must be stored before the menu loads. The window is not shown, since
        // isEnabled() does not depend on visibility.
        auto& menu = forms::loaded<shell::frmReports>();
        QStringList seen;
        // The search goes through all nested widgets, so a button greyed by mistake anywhere in
        // the window, frames included, fails the comparison.
        for (const QPushButton* b : menu.window()->findChildren<QPushButton*>())
            if (!b->isEnabled())
                seen << b->objectName();
        seen.sort();
        QCOMPARE(seen, greyed);
    }

    void buttons_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("requested");
        QTest::addRow("Room Availabity") << "cmdRptRoomAvailability"
                                         << "RoomAvailability.rpt program [] tree";
        // Of the buttons that ask at once, this one alone sends a value.
        QTest::addRow("Rooms Closed") << "cmdRptRoomsClosed"
                                      << "RoomsClosed.rpt program [3] tree";
        // The date prompt asks for the same file name from the Reports folder with two dates; the
        // menu takes it from the program folder with none.
        QTest::addRow("Defective Rooms") << "cmdRptDefectiveRooms"
                                         << "DefectiveRooms.rpt program [] tree";
        QTest::addRow("Monthly Income Report") << "cmdRptIncomeReport"
                                               << "ExtraLinenIncome.rpt program [] tree";
        QTest::addRow("Close") << "cmdClose"
                               << "";
    }
    // Covers the buttons that finish in one click: each unloads the menu, whether or not it asks
    // for a report. The two that first open a frame have their own tests below.
    void buttons() {
        QFETCH(QString, button);
        QFETCH(QString, requested);
        Requests requests;
        auto& menu = opened<shell::frmReports>();
        menu.window()->findChild<QPushButton*>(button)->click();
        QVERIFY(!menu.isLoaded());
        QCOMPARE(requests.seen(), requested.isEmpty() ? QStringList{} : QStringList{requested});
    }

    void dateFrame() {
        Requests requests;
        auto& menu = opened<shell::frmReports>();
        QVERIFY(!menu.fmeReporDate->isVisible());
        QCOMPARE(menu.cmdRptRoomAvailability->text(), QString("Room Availabity"));
        // The first click asks for nothing yet. It shows the date frame in place of Image2 and
        // keeps the menu loaded until Enter.
        menu.cmdRptRoomsCleaned->click();
        QVERIFY(menu.fmeReporDate->isVisible());
        QVERIFY(!menu.Image2->isVisible());
        QVERIFY(menu.isLoaded());
        menu.DTPicker1->setDate(QDate(2024, 3, 6));
        menu.cmdEnter->click();
        QVERIFY(!menu.isLoaded());
        // The menu sends a single date after the 2, whereas the date prompt sends a start and an
        // end.
        QCOMPARE(requests.seen(), QStringList{"RoomsCleaned.rpt program [2|03/06/2024] tree"});
    }

    // The charges button works in two steps as well: it shows the shift frame, and EnterShift
    // sends both hours on today's date, so 2:00PM goes out as hour 14, followed by the company
    // address.
    void shiftFrame() {
        Requests requests;
        auto& menu = opened<shell::frmReports>();
        menu.cmdRptChargesReport->click();
        QVERIFY(menu.fmeShift->isVisible());
        QCOMPARE(menu.cmbStartTime->count(), 24);
        choose(menu.cmbStartTime, "6:00AM");
        choose(menu.cmbStopTime, "2:00PM");
        menu.EnterShift->click();
        QVERIFY(!menu.isLoaded());
        QCOMPARE(requests.seen(), QStringList{"ChargesReport.rpt program [" + todayAt(6) + "|" +
                                              todayAt(14) + "|1 Test Street] tree"});
    }

    void helpTexts_data() {
        QTest::addColumn<QString>("over"); // a button, or "" for the window
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("description");
        QTest::addColumn<bool>("dateFrameStays");
        QTest::addColumn<bool>("shiftFrameStays");
        QTest::addRow("window") << ""
                                << " Reports Menu"
                                << " Click the Available Buttons to produce report. " << true
                                << true;
        QTest::addRow("Close") << "cmdClose"
                               << " Close Button"
                               << " Click this Button to unload the form." << true << true;
        // Hovering this button puts the date frame away but leaves the shift frame, which is the
        // one its click opens.
        QTest::addRow("Charges Report")
            << "cmdRptChargesReport"
            << " Printing of Charges"
            << "Prints the charges being entered on a particular span of time." << false << true;
        QTest::addRow("Defective Rooms")
            << "cmdRptDefectiveRooms"
            << " Defective Rooms Report"
            << "Shows the rooms beging tagged as Defective" << false << false;
        QTest::addRow("Monthly Income Report")
            << "cmdRptIncomeReport"
            << " Monthly Income Report"
            << "A report that will show the total amount and quantity of Extra Linens Acquired of "
               "a particular month."
            << false << false;
        QTest::addRow("Room Availabity keeps the texts")
            << "cmdRptRoomAvailability"
            << " Room Availability Report"
            << " Shows the Number of Total Beds and the beds left in a room. Also shows the room "
               "rate."
            << false << false;
        // Both frames stay here, as they do for the window and Close; the report buttons without a
        // frame of their own hide both.
        QTest::addRow("Rooms Cleaned")
            << "cmdRptRoomsCleaned"
            << " Rooms Cleaned Report"
            << "Shows the rooms cleaned for a Particular date" << true << true;
        QTest::addRow("Rooms Closed")
            << "cmdRptRoomsClosed"
            << " Rooms Closed Report"
            << "Shows the rooms being tagged as closed." << false << false;
    }
    void helpTexts() {
        QFETCH(QString, over);
        QFETCH(QString, title);
        QFETCH(QString, description);
        QFETCH(bool, dateFrameStays);
        QFETCH(bool, shiftFrameStays);
        auto& menu = opened<shell::frmReports>();
        // Every row starts from the opposite of what hovering may change: both frames shown and
        // Image2 hidden. A frame hidden afterwards, or Image2 shown, is then the work of the enter
        // event.
        menu.fmeReporDate->show();
        menu.fmeShift->show();
        menu.Image2->hide();
        QWidget* target = over.isEmpty() ? static_cast<QWidget*>(menu.window())
                                         : menu.window()->findChild<QPushButton*>(over);
        QEvent enter(QEvent::Enter);
        // sendEvent() delivers at once and does not take ownership, so the event can live on the
        // stack and the labels can be checked on the next line. No real pointer movement is
        // needed.
        QCoreApplication::sendEvent(target, &enter);
        QCOMPARE(menu.lblTitle->text(), title);
        QCOMPARE(menu.lblDescription->text(), description);
        QCOMPARE(menu.fmeReporDate->isVisible(), dateFrameStays);
        QCOMPARE(menu.fmeShift->isVisible(), shiftFrameStays);
        QVERIFY(menu.Image2->isVisible());
    }

private:
    // Rebuilt for every test and data row, so switches stored by one row are not carried over in
    // this object.
    std::unique_ptr<shelltest::Session> m_session;
};

// Runs both test classes in one process. The application object comes first because widgets cannot
// be created without it.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    int failed = 0;
    {
        tst_ReportPrompts prompts;
        // qExec() returns 0 when nothing failed. Combining the results with OR keeps the exit code
        // nonzero if either class fails, though it is not a count: 1 and 1 still give 1.
        failed |= QTest::qExec(&prompts, argc, argv);
    }
    {
        tst_ReportMenu menu;
        failed |= QTest::qExec(&menu, argc, argv);
    }
    return failed;
}

#include "tst_reportprompts.moc"
