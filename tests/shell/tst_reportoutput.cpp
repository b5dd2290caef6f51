/*
 * Takes the one report that Module1 holds through preparing, viewing, printing and failing, with
 * real windows and a temporary data directory. Before each case a user is signed in and a main
 * window with an MDI area is registered; PrepareReport then fills objReport(), and ShowReport
 * opens a viewer on it in that area or prints it. What a report shows is checked on its plain
 * text, where a printed line becomes cells separated by tabs. Errors are thrown as far as
 * forms::guard, which turns them into a recorded message. Cleanup takes everything down again,
 * windows first and the data directory last.
 */
#include "MessageRecorder.h"
#include "SignInFixture.h"
#include "TempDataDir.h"
#include "platform/db/Connection.h"
#include "platform/forms/Form.h"
#include "platform/forms/Guard.h"
#include "platform/reports/ReportOutput.h"
#include "platform/reports/ReportViewerWidget.h"
#include "platform/signin/clsCurrentUser.h"
#include "server/Server.h"
#include "shell/Module1.h"
#include "shell/Module1Reports.h"
#include "shell/ReportRequests.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

using namespace signinfixture;

namespace {

// Both go into the sign-in values, from which the report headings take them. The address is also
// passed as a value to the reports whose callers supply it.
const QString Hospital = QStringLiteral("St. Example General Hospital");
const QString Address = QStringLiteral("12 Sample Road, Testville");

// A report file beside the test program, as the program finds its own.
QString programReport(const QString& folder, const QString& file) {
    // The path starts from the program's directory, not the working directory. An empty folder
    // means the program folder itself, so the same file name can stand for two different reports.
    QDir dir(QCoreApplication::applicationDirPath());
    return folder.isEmpty() ? dir.filePath(file) : dir.filePath(folder + "/" + file);
}

// True when one printed line holds these cells in this order (the plain-text form separates the
// texts of a line by tabs; a wrapped text gives one cell per line it takes).
bool hasLine(const QString& text, const QStringList& cells) {
    for (const QString& line : text.split('\n')) {
        const QStringList got = line.split('\t');
        qsizetype at = 0;
        bool all = true;
        for (const QString& cell : cells) {
            // Cells are compared whole, and the search goes on from the last match. Other cells
            // may stand between the wanted ones, but their order counts: {"202", "Available"}
            // matches a longer line that has them in that order.
            at = got.indexOf(cell, at);
            if (at < 0) {
                all = false;
                break;
            }
            // Moving past the match makes a repeated cell need a second occurrence, so {"1", "1"}
            // does not match a line with a single 1.
            ++at;
        }
        if (all)
            return true;
    }
    return false;
}

// The rows the main window's reports read: two stations, five rooms in every state a report
// tells apart, three patients, charges inside and outside March 2024, a closing, a defective
// tag, a cleaning, notices billed and unbilled, a room-log entry.
void fillFixture(db::Connection& c) {
    addStation(c, "ST2", "2nd Floor Station");
    addStation(c, "ST3", "3rd Floor Station");
    addAccomodation(c, "PRV", "Private");
    addAccomodation(c, "WRD", "Ward");
    // Rates are in cents, so 250000 prints as 2,500.00. The beds of a room are its total and
    // additional beds together: room 301 has 4 + 1 = 5, and the others have 1 each.
    const QList<QVariantList> rooms = {
        {"201", "A", "Corner room", "ST2", "PRV", "A", 1, 0, 250000},
        {"202", "A", "Garden view", "ST2", "PRV", "B", 1, 0, 200000},
        {"301", "A", "Men's ward", "ST3", "WRD", "F", 4, 1, 50000},
        {"302", "C", "Near lift", "ST3", "PRV", "C", 1, 0, 180000},
        {"303", "D", "End of hall", "ST3", "PRV", "C", 1, 0, 180000},
    };
    for (const QVariantList& r : rooms)
        c.execute("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, Status, RoomDescription, StationID, "
                  "AccomodationID, RoomClassID, TotalBeds, AdditionalBeds, RoomRateCents) "
                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                  r);
    addPatient(c, "H1", "REYES", "ANA", "CRUZ");
    addPatient(c, "H2", "O'BRIEN", "LIAM");
    addPatient(c, "H3", "SANTOS", "MARIA");
    // A null discharge date means the patient is still in the room, so A1 occupies 201 and A2
    // occupies 301. A3 has left, which makes 202 available again.
    const QList<QVariantList> admissions = {
        {"A1", "H1", "2024-03-01 08:00:00", "201", "DR. LIM", "Pneumonia", "", QVariant(),
         QVariant()},
        {"A2", "H2", "2024-03-02 09:30:00", "301", "DR. TAN", "Appendicitis", "", QVariant(),
         QVariant()},
        {"A3", "H3", "2024-02-26 10:00:00", "202", "DR. LIM", "Fever", "Dengue fever",
         "2024-03-05 15:00:00", "Recovered"},
    };
    for (const QVariantList& a : admissions)
        c.execute("INSERT INTO PATIENT_DATA..tbAdmission (IDNum, HospNum, PatientType, AdmDate, "
                  "RoomID, AttendingDr, AdmDiagnosis, FinalDiagnosis, DischargeDate, Disposition) "
                  "VALUES (?, ?, 'I', ?, ?, ?, ?, ?, ?, ?)",
                  a);
    addUser(c, "QX001", "QX", QString(), false, true, "DIAZ", "ROSA", "");
    // The number 2 is what the cleaning entry below stores as CleanedBy; the cleaning report
    // prints this name for it.
    c.execute("INSERT INTO CORVALE..tbcorvalers (RecCount, LastName, FirstName, MiddleName) "
              "VALUES (2, 'LOPEZ', 'ROSA', '')");
    c.execute("INSERT INTO CORVALE..tbTamb_shift (ShiftID, Shift) VALUES (1, '6:00AM-2:00PM')");

    // The closing is spread over two tables: the remarks and the time here, and the room's current
    // status in the row after it.
    c.execute("INSERT INTO CORVALE..tbTambRoomClosed (RoomID, Remarks, ClosedBy, DateClosed, "
              "DateUpdated) VALUES ('302', 'Aircon repair pending', 'QX001', "
              "'2024-03-04 11:00:00', '2024-03-04 11:00:00')");
    c.execute("INSERT INTO CORVALE..tbCorvale (RoomId, Status, Updateby, DateUpdated) "
              "VALUES ('302', '0', 'QX001', '2024-03-04 11:00:00')");
    // The tag falls on 10 March, so the defective-rooms report must show it for March and leave it
    // out for February.
    c.execute("INSERT INTO CORVALE..tbTambDefectiveRoom (RoomID, Kind, Remarks, TaggedBy, "
              "DateTagged, UpdatedBy, DateUpdated, HoldDateStart, HoldDateEnd) VALUES ('303', 'D', "
              "'Leaking pipe', 'QX001', '2024-03-10 13:00:00', 'QX001', '2024-03-10 13:00:00', "
              "'2024-03-10', '2024-03-20')");
    c.execute("INSERT INTO CORVALE..tbTambRoomCleaned (RoomId, CleanedBy, Shift, DateCleaned, "
              "Remarks) VALUES ('202', '2', '6:00AM-2:00PM', '2024-03-06 10:00:00', 'Deep clean')");
    c.execute("INSERT INTO CORVALE..tbCorvaleLog (TransDate, RoomID, RoomKey, UserID, Remarks, "
              "Module, Version) VALUES ('2024-03-04 11:00:00', '302', '302', 'QX001', "
              "'Room tagged closed', 'Corvale', '1.0.0')");

    const QList<QVariantList> lines = {
        {"CS1", "A1", "201", "OR-LIN01", "LIN01", "Bed sheet", 2, 30000, QVariant(),
         "2024-03-07 09:00:00"},
        {"CS1", "A1", "201", "OR-LIN01", "LIN01", "Bed sheet", 1, -15000, 1, "2024-03-07 10:00:00"},
        {"CS2", "A2", "301", "OR-LIN04", "LIN04", "Towel", 3, 4500, QVariant(),
         "2024-03-08 14:00:00"},
        {"CS3", "A2", "301", "OR-LIN03", "LIN03", "Blanket", 9, 99999, QVariant(),
         "2024-04-01 08:00:00"},
    };
    for (const QVariantList& l : lines)
        c.execute("INSERT INTO BILLING..tbBillDailyBill (RefNum, IDNum, RoomID, ItemID, "
                  "SectionItemID, Description, Quantity, Amount, RevokesLineID, UserID, Source, "
                  "TransDate) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'QX001', 'L', ?)",
                  l);
    // The notice without a billed date keeps A1 off the closed-bills report, while A2's billed
    // notice puts it there.
    c.execute("INSERT INTO STATION..tbNurseDischargeNotice (IdNum, HospNum, NoticeDate, "
              "billeddate) VALUES ('A1', 'H1', '2024-03-08 08:00:00', NULL)");
    c.execute("INSERT INTO STATION..tbNurseDischargeNotice (IdNum, HospNum, NoticeDate, "
              "billeddate) VALUES ('A2', 'H2', '2024-03-08 09:00:00', '2024-03-09 16:00:00')");
}

// QMdiArea lists its windows in the order they were created, so the tests can take index 0 as the
// viewer opened first. Windows that are hidden or hold no viewer are skipped.
QList<reports::ReportViewerWidget*> openViewers(QMdiArea* area) {
    QList<reports::ReportViewerWidget*> out;
    for (QMdiSubWindow* sub : area->subWindowList())
        if (sub->isVisible())
            if (auto* v = sub->findChild<reports::ReportViewerWidget*>("CRViewer1"))
                out << v;
    return out;
}

} // namespace

// Report output: the values a report's fields receive, the viewer windows, direct printing, the
// failures a user is told about, and the report definitions of the main window.
class tst_reportoutput : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempDataDir> m_dir;
    // The sign-in values keep a plain pointer to this user, so it has to live as long as reports
    // are prepared.
    std::unique_ptr<signin::clsCurrentUser> m_user;
    std::unique_ptr<QMainWindow> m_main;
    // Owned by the main window, its parent, and deleted with it; each init sets it anew.
    QMdiArea* m_area = nullptr;
    std::unique_ptr<testsupport::MessageRecorder> m_messages;
    // Unlike the data directory this one lasts for the whole run, so a report written under the
    // same name again replaces the earlier one.
    QTemporaryDir m_files;

    // A report file of the test's own with the given text; returns its path.
    QString writeReport(const QString& name, const QString& text) {
        const QString path = m_files.filePath(name);
        QFile f(path);
        // A helper that returns a value cannot use QVERIFY, whose failure path returns nothing, so
        // a file that cannot be written ends the run.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write %s", qPrintable(path));
        f.write(text.toUtf8());
        // The file is flushed and closed when f goes out of scope, before the caller can open the
        // path.
        return path;
    }

    // A report whose fields First, Second, ... (defaults d1, d2, ...) come back as one row.
    QString probeReport(int fields) {
        // Each field is selected back into a column of its own, so the printed row shows what the
        // query really received. Two fields give SELECT {F1} AS C1, {F2} AS C2 with the defaults
        // d1 and d2.
        QString text = "[Report]\nTitle = Probe\n[Parameters]\n";
        QStringList select, columns;
        for (int i = 1; i <= fields; ++i) {
            text += QString("Param = F%1 | Text | d%1\n").arg(i);
            select << QString("{F%1} AS C%1").arg(i);
            columns << QString("Column = C%1 | C%1\n").arg(i);
        }
        text +=
            "[Source]\nSelect = SELECT " + select.join(", ") + "\n[Columns]\n" + columns.join("");
        // The number of fields is part of the name, so probes of different sizes do not overwrite
        // each other.
        return writeReport(QString("Probe%1.rpt").arg(fields), text);
    }

    // PrepareReport as a test step: a report error fails the test with its description.
    static bool prepare(const QString& path, const QVariantList& values) {
        // Only prepares the report and opens no viewer; the caller reads the result from the
        // module-wide report.
        try {
            Module1::PrepareReport(path, values);
            return true;
        } catch (const db::Error& e) {
            // The description is passed as an argument and not as the format, since it may contain
            // percent signs.
            qWarning("%s", qPrintable(e.description()));
            return false;
        }
    }

    // Needs a report that was prepared successfully: without one, objReport() is empty and must
    // not be dereferenced.
    QString renderedText() const { return reports::toPlainText(Module1::objReport()->document()); }

private slots:
    void initTestCase() {
        server::registerAll();
        // Stops the run early when there is no folder to write reports to.
        QVERIFY(m_files.isValid());
    }

    void init() {
        // Qt Test calls init before every data row, so each row starts on an empty hospital of its
        // own.
        m_dir = std::make_unique<testsupport::TempDataDir>();
        const QString password = randomPassword();
        addUser(m_dir->connection(), "QX900", "QX", password);
        m_user = std::make_unique<signin::clsCurrentUser>();
        m_user->PasswordDeptCode = "QX";
        // The user gets a second connection to the same directory. Fixture rows go in through the
        // first one and must be visible to the reports through this one.
        m_user->setConnection(db::Connection::openDirectory(m_dir->path()));
        // signIn returns the refusal as text, so an empty string means success.
        QCOMPARE(m_user->signIn("QX900", password), QString());
        Module1::SignInValuesT& v = Module1::SignInValues();
        v.objCurrentUser = m_user.get();
        v.strCompanyName = Hospital;
        v.strCompanyAddress = Address;

        m_main = std::make_unique<QMainWindow>();
        m_area = new QMdiArea(m_main.get());
        m_main->setCentralWidget(m_area);
        m_main->resize(1000, 700);
        // The window has to be shown, because a child counts as visible only while its parents
        // are, and openViewers skips what is not visible.
        m_main->show();
        forms::setMainWindow(m_main.get());
        forms::setMdiArea(m_area);
        // The recorder comes last, so it holds only what the test itself causes; the tests count
        // on it being empty at the start.
        m_messages = std::make_unique<testsupport::MessageRecorder>();
    }

    void cleanup() {
        m_messages.reset();
        // The windows are closed while the main window, the report and the user still exist,
        // because closing a viewer also touches the module-wide report.
        m_area->closeAllSubWindows();
        // Closed windows are deleted later by the event loop, which does not run between tests, so
        // the pending deletions are carried out by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The forms layer lets go of both pointers before the widgets behind them are destroyed.
        forms::setMdiArea(nullptr);
        forms::setMainWindow(nullptr);
        m_main.reset();
        Module1::objReport().reset();
        Module1::releaseComponents();
        // The user holds a connection to the data directory, so it goes before the directory is
        // removed.
        m_user.reset();
        m_dir.reset();
    }

    // Values are matched to fields by position alone. Surplus values are dropped and missing ones
    // fall back to the default, both without an error.
    void valuesToFields_data() {
        QTest::addColumn<int>("fields");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QStringList>("received"); // each field's value, in order
        QTest::addColumn<QList<bool>>("given");    // whether the caller gave it

        QTest::addRow("three values for two fields: the third is ignored")
            << 2 << QVariantList{"v1", "v2", "v3"} << QStringList{"v1", "v2"}
            << QList<bool>{true, true};
        QTest::addRow("two values for three fields: the third keeps its default")
            << 3 << QVariantList{"v1", "v2"} << QStringList{"v1", "v2", "d3"}
            << QList<bool>{true, true, false};
        QTest::addRow("an empty list: every field keeps its default")
            << 3 << QVariantList{} << QStringList{"d1", "d2", "d3"}
            << QList<bool>{false, false, false};
    }
    void valuesToFields() {
        QFETCH(int, fields);
        QFETCH(QVariantList, values);
        QFETCH(QStringList, received);
        QFETCH(QList<bool>, given);

        QVERIFY(prepare(probeReport(fields), values));
        QVERIFY(Module1::objReport());
        QStringList got;
        QList<bool> gotGiven;
        // The value alone cannot tell a default from a caller who passes the same text, so the
        // given flag is compared as well.
        for (const reports::ParameterValue& p : Module1::objReport()->parameters) {
            got << p.callValue;
            gotGiven << p.given;
        }
        QCOMPARE(got, received);
        QCOMPARE(gotGiven, given);
        // What the fields received is what the report's data source ran with.
        QVERIFY2(hasLine(renderedText(), received), qPrintable(renderedText()));
        QVERIFY(m_messages->isEmpty());
    }

    // Each viewed report gets a window of its own; closing one leaves the others showing theirs.
    void viewers() {
        // Only the first report has a group. Its single station value gives the tree one top-level
        // entry, and the second report has nothing to put in a tree.
        const QString first = writeReport(
            "First.rpt", "[Report]\nTitle = First Report\n[Source]\nSelect = SELECT 'one' AS "
                         "Station, 'alpha' AS Item\n[Columns]\nColumn = Item | Item\n"
                         "[Groups]\nGroup = Station | Station {Station} | Total\n");
        const QString second = writeReport(
            "Second.rpt",
            "[Report]\nTitle = Second Report\n[Source]\nSelect = SELECT 'beta' AS Item\n"
            "[Columns]\nColumn = Item | Item\n");

        Module1::PrepareReport(first, {});
        // The arguments are whether to show the group tree, the window caption, and whether to
        // print directly instead of opening a viewer.
        Module1::ShowReport(true, QString(), false);
        Module1::PrepareReport(second, {});
        Module1::ShowReport(false, "Second caption", false);
        QVERIFY(m_messages->isEmpty());

        QList<reports::ReportViewerWidget*> open = openViewers(m_area);
        QCOMPARE(open.size(), 2);
        // The first viewer must still show its own report after the second was prepared, so a
        // viewer cannot depend on what objReport() holds now.
        QCOMPARE(open[0]->document().title, QString("First Report"));
        QCOMPARE(open[1]->document().title, QString("Second Report"));
        QVERIFY(open[0]->isGroupTreeVisible());
        QCOMPARE(open[0]->groupTree()->topLevelItemCount(), 1);
        QVERIFY(!open[1]->isGroupTreeVisible());
        // Without a tree the control is disabled too, not merely hidden.
        QVERIFY(!open[1]->groupTree()->isEnabled());
        QVERIFY(m_area->activeSubWindow()->isMaximized()); // each opens maximised
        QCOMPARE(m_area->subWindowList()[0]->widget()->windowTitle(), QString());
        QCOMPARE(m_area->subWindowList()[1]->widget()->windowTitle(), QString("Second caption"));
        // The module-wide report is the one prepared last, whichever viewers are open.
        QCOMPARE(Module1::objReport()->document().title, QString("Second Report"));

        // The viewer fills its window, also after the window changes size.
        QWidget* window = m_area->subWindowList()[1]->widget();
        // The window is taken out of its maximised state first, so that the size set next is the
        // one it really has.
        m_area->subWindowList()[1]->showNormal();
        m_area->subWindowList()[1]->resize(500, 400);
        QCoreApplication::processEvents();
        // The viewer's geometry equals the whole inner area, so there is no margin around it.
        QCOMPARE(open[1]->geometry(), window->rect());

        // The first viewer is closed although the module-wide report belongs to the second, which
        // shows that it is dropped whichever viewer goes.
        m_area->subWindowList()[0]->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Module1::objReport()); // any viewer closing drops the module-wide report
        open = openViewers(m_area);
        QCOMPARE(open.size(), 1);
        QCOMPARE(open[0]->document().title, QString("Second Report"));
        // The viewer left open keeps its own document, so it can still be read after objReport()
        // has become empty.
        QVERIFY(reports::toPlainText(open[0]->document()).contains("beta"));
        QCOMPARE(open[0]->pageCount(), 1);
    }

    // A viewer has the keyboard when it opens; its shortcuts act only while it has the focus
    // and Save as PDF is not the main window's Ctrl+S; Esc closes it.
    void viewerKeys() {
        const QString file = writeReport(
            "Keys.rpt", "[Report]\nTitle = Keys\n[Source]\nSelect = SELECT 'a' AS Item\n"
                        "[Columns]\nColumn = Item | Item\n");
        Module1::PrepareReport(file, {});
        Module1::ShowReport(false, QString(), false);
        // Lets the pending show and focus events run before the focus is looked at.
        QApplication::processEvents();
        const QList<reports::ReportViewerWidget*> open = openViewers(m_area);
        QCOMPARE(open.size(), 1);
        // Asks the main window and not the application, since this answer does not depend on the
        // desktop making the window active.
        QWidget* focus = m_main->focusWidget();
        QVERIFY(focus && open[0]->isAncestorOf(focus));
        auto* save = open[0]->findChild<QAction*>("actSavePdf");
        QVERIFY(save);
        QCOMPARE(save->shortcut(), QKeySequence(QKeySequence::SaveAs));
        QVERIFY(save->shortcut() != QKeySequence(QKeySequence::Save));
        // With this context the shortcut acts only while the viewer or one of its children has the
        // focus, so it does not take keys from other windows.
        QCOMPARE(save->shortcutContext(), Qt::WidgetWithChildrenShortcut);
        // The key goes to the focused child, not to the viewer, so Esc has to work from wherever
        // the focus is inside it.
        QTest::keyClick(focus, Qt::Key_Escape);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(openViewers(m_area).isEmpty());
    }

    // Closing the viewer on top leaves the one under it filling the main window, as each viewer
    // opens; and a viewer put back to its normal size is still large enough to read.
    void viewerUnderneathFillsTheWindowAgain() {
        const QString path =
            writeReport("Plain.rpt", "[Report]\nTitle = Plain\n[Source]\nSelect = SELECT "
                                     "'x' AS Item\n[Columns]\nColumn = Item | Item\n");
        // Three windows, so that after the top one closes there are two candidates and the test
        // can see which of them comes forward.
        for (const QString caption : {"first", "second", "third"}) {
            Module1::PrepareReport(path, {});
            Module1::ShowReport(true, caption, false);
        }
        const QList<QMdiSubWindow*> subs = m_area->subWindowList();
        QCOMPARE(subs.size(), 3);
        QCOMPARE(m_area->activeSubWindow(), subs[2]);
        QVERIFY(subs[2]->isMaximized());

        // The list was taken before this, so its last pointer must not be used from here on; the
        // other two stay valid.
        subs[2]->close();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(m_area->subWindowList().size(), 2);
        QMdiSubWindow* left = m_area->activeSubWindow();
        // The window opened just before the closed one takes over, not the oldest.
        QCOMPARE(left, subs[1]);
        QVERIFY(left->isMaximized());
        QCOMPARE(left->widget()->windowTitle(), QString("second"));

        left->showNormal();
        QCoreApplication::processEvents();
        // The lower bound is half of the area in both directions. On failure the message gives the
        // measured sizes, which depend on the platform's window style.
        QVERIFY2(left->width() >= m_area->width() / 2 && left->height() >= m_area->height() / 2,
                 qPrintable(QStringLiteral("%1 x %2 in %3 x %4")
                                .arg(left->width())
                                .arg(left->height())
                                .arg(m_area->width())
                                .arg(m_area->height())));
        QVERIFY(m_messages->isEmpty());
    }

    // The one function every screen sends its report requests to opens the file from the folder
    // the request names and shows it as asked.
    void requestReport_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<bool>("groupTree");
        QTest::addColumn<QStringList>("line");

        // The two rows differ in the group tree flag as well, so both of its settings are carried
        // through a request.
        QTest::addRow("Rooms Availability")
            << "RoomAvailability.rpt" << QStringList{} << true
            << QStringList{"302", "Near lift", "Private", "C", "Closed"};
        QTest::addRow("Closed Bill") << "AdmissionsWithClosedBills.rpt" << QStringList{Address}
                                     << false << QStringList{"A2", "H2", "O'BRIEN, LIAM"};
    }
    void requestReport() {
        QFETCH(QString, file);
        QFETCH(QStringList, values);
        QFETCH(bool, groupTree);
        QFETCH(QStringList, line);

        fillFixture(m_dir->connection());
        // The fields in order are the file, the folder it lies in, the values, the group tree
        // flag, the caption and direct printing.
        shell::ReportRequest request{
            file, shell::ReportFolder::Reports, values, groupTree, QString(), false};
        // guard returns true only when nothing was thrown. Requesting inside it is how a failure
        // would end up as a recorded message instead of leaving the test.
        QVERIFY(forms::guard([&] { shell::requestReport(request); }));
        QVERIFY2(m_messages->isEmpty(), qPrintable(m_messages->texts().join("\n")));
        const QList<reports::ReportViewerWidget*> open = openViewers(m_area);
        QCOMPARE(open.size(), 1);
        QCOMPARE(open[0]->isGroupTreeVisible(), groupTree);
        const QString text = reports::toPlainText(open[0]->document());
        // The room report is given no values, so the address it prints can only come from the
        // sign-in values.
        QVERIFY2(hasLine(text, {Address}), qPrintable(text));
        QVERIFY2(hasLine(text, line), qPrintable(text));
    }

    void directPrintWithoutPrinter() {
        // With a default printer the test would really print a page, so it runs only where there
        // is none.
        if (!QPrinterInfo::defaultPrinter().isNull())
            QSKIP("this workstation has a default printer");
        const bool done = forms::guard([&] {
            Module1::PrepareReport(probeReport(1), {"v1"});
            Module1::ShowReport(false, QString(), true);
        });
        QVERIFY(!done); // never reported as printed
        // Exactly one message: the failure must not be told twice, by the printing code and again
        // by guard.
        QCOMPARE(m_messages->count(), 1);
        QVERIFY2(m_messages->last().text.contains("no default printer"),
                 qPrintable(m_messages->last().text));
        QCOMPARE(m_messages->last().icon, forms::Icon::Critical);
        QVERIFY(m_area->subWindowList().isEmpty());
        // The report that could not be printed is dropped, so a later call cannot pick it up by
        // mistake.
        QVERIFY(!Module1::objReport());
    }

    // A report that cannot be opened or run is named in the message, opens no viewer and leaves
    // no report behind, not even the one prepared before it.
    void failingReport_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("text"); // empty: the file does not exist
        QTest::addColumn<QString>("says");

        QTest::addRow("missing file") << "Missing.rpt" << QString() << "was not found";
        // The entry without an equals sign is the third line of the report text, and the message
        // has to give that position.
        QTest::addRow("malformed entry") << "Malformed.rpt"
                                         << "[Report]\nTitle = X\nColumns Item\n"
                                         << "line 3";
        // This file reads without error and fails only when its query runs, so the message must
        // name the table the database could not find.
        QTest::addRow("data source fails")
            << "BadSource.rpt"
            << "[Report]\nTitle = X\n[Source]\nSelect = SELECT Nope FROM CORVALE..tbNothing\n"
               "[Columns]\nColumn = Item | Nope\n"
            << "tbNothing";
    }
    void failingReport() {
        QFETCH(QString, file);
        QFETCH(QString, text);
        QFETCH(QString, says);

        const QString path = text.isEmpty() ? m_files.filePath(file) : writeReport(file, text);
        // A good report is prepared first, so the final check shows that a failure clears it and
        // does not leave it to be shown in place of the one asked for.
        Module1::PrepareReport(probeReport(1), {});
        QVERIFY(Module1::objReport());

        // A failing PrepareReport throws, so ShowReport is not reached and no empty viewer opens.
        const bool done = forms::guard([&] {
            Module1::PrepareReport(path, {});
            Module1::ShowReport(true, QString(), false);
        });
        QVERIFY(!done);
        QCOMPARE(m_messages->count(), 1);
        const QString message = m_messages->last().text;
        // The full path is expected, because reports of the same name can lie in two folders.
        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY2(message.contains(says), qPrintable(message));
        QVERIFY(m_area->subWindowList().isEmpty());
        QVERIFY(!Module1::objReport());
    }

    // Every report the main window opens, from the folder its opener uses, with the values it
    // passes, on the small fixture.
    void mainWindowReports_data() {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QVariantList>("values");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QList<QStringList>>("lines"); // each: cells on one printed line
        QTest::addColumn<QStringList>("absent");

        using L = QList<QStringList>;
        // The totals are rooms, beds, occupied and free. The 3rd floor has 3 rooms with 5 + 1 + 1
        // = 7 beds, one of them taken, so 6 are free; the 2nd floor adds 2 rooms, 2 beds and 1
        // taken, which gives 5, 9, 2 and 7. Beds of closed and defective rooms are counted as free
        // here.
        const L availability = {
            {"2nd Floor Station"},
            {"201", "Corner room", "Private", "A", "Occupied", "1", "1", "0", "2,500.00"},
            {"202", "Garden view", "Available"},
            {"301", "Men's ward", "Ward", "F", "Occupied", "5", "1", "4", "500.00"},
            {"302", "Closed"},
            {"303", "Defective"},
            {"Total for 3rd Floor Station"},
            {"3", "7", "1", "6"},
            {"All Stations"},
            {"5", "9", "2", "7"}};
        // Both folders carry this report and must give the same lines for the same data.
        for (const QString& folder : {QString("Reports"), QString()})
            QTest::addRow("RoomAvailability, %s",
                          folder.isEmpty() ? "program folder" : "Reports folder")
                << folder << "RoomAvailability.rpt" << QVariantList{} << "Room Availability"
                << availability << QStringList{};
        const L closed = {{"3rd Floor Station"},
                          {"302", "Near lift", "03/04/2024 11:00 AM", "DIAZ, ROSA", "DIAZ, ROSA",
                           "Aircon repair pending"},
                          {"Rooms closed"}};
        for (const QString& folder : {QString("Reports"), QString()})
            QTest::addRow("RoomsClosed, %s", folder.isEmpty() ? "program folder" : "Reports folder")
                << folder << "RoomsClosed.rpt" << QVariantList{"3"} << "Rooms Closed" << closed
                << QStringList{"201", "303"};
        // The stay from 26 February to 5 March 2024 counts 8 days, because that February has 29.
        // A1 and A2 are not discharged and must not appear.
        QTest::addRow("DischargewithDiagnosis")
            << "Reports"
            << "DischargewithDiagnosis.rpt" << QVariantList{} << "Discharges with Diagnosis"
            << L{{"Discharged in March 2024"},
                 {"A3", "SANTOS, MARIA", "202", "02/26/2024", "03/05/2024 03:00 PM", "8",
                  "Recovered", "DR. LIM", "Dengue fever"},
                 {"Discharges in March 2024"}}
            << QStringList{"A1", "A2"};
        // A3 has left, so neither the admission nor its final diagnosis may show.
        QTest::addRow("PatientAdmDiagnosis")
            << "Reports"
            << "PatientAdmDiagnosis.rpt" << QVariantList{} << "Admissions with Admitting Diagnosis"
            << L{{"2nd Floor Station"},
                 {"201", "A1", "H1", "REYES, ANA CRUZ", "03/01/2024 08:00 AM", "DR. LIM",
                  "Pneumonia"},
                 {"301", "A2", "H2", "O'BRIEN, LIAM", "DR. TAN", "Appendicitis"},
                 {"Patients admitted"},
                 {"2"}}
            << QStringList{"A3", "Dengue"};
        // The columns are charged, revoked, net and amount. Sheets give 2 - 1 = 1 and 300.00 -
        // 150.00 = 150.00; with 45.00 for towels the total is 195.00. The April blanket must not
        // be counted.
        QTest::addRow("ExtraLinenIncome, Reports folder, March")
            << "Reports"
            << "ExtraLinenIncome.rpt" << QVariantList{"03/01/2024", "03/31/2024"}
            << "Extra Linen Income"
            << L{{"From 03/01/2024 to 03/31/2024"},
                 {"2nd Floor Station"},
                 {"LIN01", "Bed sheet", "2", "1", "1", "150.00"},
                 {"LIN04", "Towel", "3", "0", "3", "45.00"},
                 {"Total income", "5", "1", "4", "195.00"}}
            << QStringList{"Blanket", "999.99"};
        // Called without dates, the report falls back to its own default period, the current
        // month, in which the fixture has no charges.
        QTest::addRow("ExtraLinenIncome, program folder, this month")
            << QString() << "ExtraLinenIncome.rpt" << QVariantList{} << "Extra Linen Income"
            << L{{"No records to show."}} << QStringList{"Bed sheet"};
        QTest::addRow("AdmissionsWithClosedBills")
            << "Reports"
            << "AdmissionsWithClosedBills.rpt" << QVariantList{Address}
            << "Admissions with Closed Bills"
            << L{{"A2", "H2", "O'BRIEN, LIAM", "301", "3rd Floor Station", "03/02/2024",
                  "03/08/2024", "03/09/2024 04:00 PM", "Waiting"},
                 {"Admissions with closed bills"}}
            << QStringList{"A1", "REYES"};
        QTest::addRow("RoomsCleaned, Reports folder, a period")
            << "Reports"
            << "RoomsCleaned.rpt" << QVariantList{"2", "03/01/2024", "03/31/2024"}
            << "Rooms Cleaned"
            << L{{"From 03/01/2024 to 03/31/2024"},
                 {"Cleaned on 03/06/2024"},
                 {"202", "Garden view", "2nd Floor Station", "03/06/2024 10:00 AM", "6:00AM-2:00PM",
                  "LOPEZ, ROSA", "Deep clean"}}
            << QStringList{};
        // The file in the program folder takes a single date and groups by shift, while the one
        // under Reports takes a period and groups by day.
        QTest::addRow("RoomsCleaned, program folder, one day")
            << QString() << "RoomsCleaned.rpt" << QVariantList{"2", "03/06/2024"} << "Rooms Cleaned"
            << L{{"On 03/06/2024"}, {"Shift 6:00AM-2:00PM"}, {"202", "LOPEZ, ROSA", "Deep clean"}}
            << QStringList{};
        QTest::addRow("RoomsCleaned, program folder, a day without cleanings")
            << QString() << "RoomsCleaned.rpt" << QVariantList{"2", "03/07/2024"} << "Rooms Cleaned"
            << L{{"No records to show."}} << QStringList{"Garden view"};
        QTest::addRow("DefectiveRooms, Reports folder, a period")
            << "Reports"
            << "DefectiveRooms.rpt" << QVariantList{"03/01/2024", "03/31/2024"} << "Defective Rooms"
            << L{{"Tagged from 03/01/2024 to 03/31/2024"},
                 {"303", "End of hall", "03/10/2024 01:00 PM", "DIAZ, ROSA", "03/10/2024",
                  "03/20/2024", "Leaking pipe", "Defective"}}
            << QStringList{};
        QTest::addRow("DefectiveRooms, Reports folder, another period")
            << "Reports"
            << "DefectiveRooms.rpt" << QVariantList{"02/01/2024", "02/29/2024"} << "Defective Rooms"
            << L{{"No records to show."}} << QStringList{"303"};
        // This one takes no period and lists the rooms that are defective, whenever they were
        // tagged.
        QTest::addRow("DefectiveRooms, program folder")
            << QString() << "DefectiveRooms.rpt" << QVariantList{} << "Defective Rooms"
            << L{{"3rd Floor Station"},
                 {"303", "End of hall", "03/10/2024 01:00 PM", "DIAZ, ROSA", "DIAZ, ROSA",
                  "03/10/2024", "03/20/2024", "Leaking pipe"},
                 {"Rooms defective"}}
            << QStringList{};
        QTest::addRow("CorvaleLog")
            << "Reports"
            << "CorvaleLog.rpt" << QVariantList{"03/01/2024", "03/31/2024"} << "Room History Log"
            << L{{"Room 302 (3rd Floor Station)"},
                 {"03/04/2024 11:00 AM", "DIAZ, ROSA", "Room tagged closed", "Corvale 1.0.0"}}
            << QStringList{};
        // The shift from 6 AM to 2 PM on 7 March holds both CS1 lines. The revoked sheet prints as
        // -1 and -150.00, so the total is 2 - 1 = 1 piece and 300.00 - 150.00 = 150.00. The towels
        // were charged a day later. The times are passed as QDateTime values, not as text.
        QTest::addRow("ChargesReport, a shift")
            << QString() << "ChargesReport.rpt"
            << QVariantList{QDateTime(QDate(2024, 3, 7), QTime(6, 0)),
                            QDateTime(QDate(2024, 3, 7), QTime(14, 0)), Address}
            << "Charges Report"
            << L{{"From 03/07/2024 06:00 AM to 03/07/2024 02:00 PM"},
                 {"Charge slip CS1"},
                 {"03/07/2024 09:00 AM", "A1", "201", "REYES, ANA CRUZ", "LIN01", "Bed sheet",
                  "DIAZ, ROSA", "2", "300.00"},
                 {"03/07/2024 10:00 AM", "A1", "LIN01", "-1", "-150.00"},
                 {"Total charges", "1", "150.00"}}
            << QStringList{"Towel", "CS2"};
    }
    void mainWindowReports() {
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QVariantList, values);
        QFETCH(QString, title);
        QFETCH(QList<QStringList>, lines);
        QFETCH(QStringList, absent);

        fillFixture(m_dir->connection());
        QVERIFY(prepare(programReport(folder, file), values));
        const QString text = renderedText();
        QVERIFY2(hasLine(text, {Hospital}), qPrintable(text));
        QVERIFY2(hasLine(text, {Address}), qPrintable(text));
        QVERIFY2(hasLine(text, {title}), qPrintable(text));
        for (const QStringList& line : lines)
            QVERIFY2(hasLine(text, line), qPrintable(line.join(" | ") + "\n---\n" + text));
        // The character is the ellipsis that marks a shortened text, so a column too narrow for
        // its content fails here.
        QVERIFY2(!text.contains(QChar(0x2026)), qPrintable("a text is cut short\n---\n" + text));
        // Absent words are looked for in the whole text, headings included, so a word that also
        // occurs in a title or a date cannot be used.
        for (const QString& word : absent)
            QVERIFY2(!text.contains(word), qPrintable(word + "\n---\n" + text));
    }

    // On a hospital without any rows yet, every report still opens and says it has nothing.
    void emptyHospital_data() {
        QTest::addColumn<QString>("path");
        const QStringList program = {"RoomAvailability.rpt", "RoomsClosed.rpt",
                                     "DefectiveRooms.rpt",   "RoomsCleaned.rpt",
                                     "ExtraLinenIncome.rpt", "ChargesReport.rpt"};
        // The folders do not hold the same set: five reports are in both, the charges report is
        // only in the program folder and four are only under Reports.
        const QStringList folder = {
            "RoomAvailability.rpt",    "RoomsClosed.rpt",      "DischargewithDiagnosis.rpt",
            "PatientAdmDiagnosis.rpt", "ExtraLinenIncome.rpt", "AdmissionsWithClosedBills.rpt",
            "RoomsCleaned.rpt",        "DefectiveRooms.rpt",   "CorvaleLog.rpt"};
        for (const QString& f : program)
            QTest::addRow("%s", qPrintable(f)) << programReport(QString(), f);
        for (const QString& f : folder)
            QTest::addRow("Reports/%s", qPrintable(f)) << programReport("Reports", f);
    }
    void emptyHospital() {
        QFETCH(QString, path);
        // Prepared without values, each report has to manage with the defaults of its parameters.
        // Only the user added by init is in the database.
        QVERIFY(prepare(path, {}));
        const QString text = renderedText();
        QVERIFY2(text.contains("No records to show."), qPrintable(text));
        // A report without rows still prints its heading.
        QVERIFY(text.contains(Hospital));
    }
};

// The viewers are widgets, so the test needs the full QApplication that this macro creates.
QTEST_MAIN(tst_reportoutput)
#include "tst_reportoutput.moc"
