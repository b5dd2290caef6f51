// Measures the charge road on a data directory the size a hospital's billing reaches: the demo
// hospital (built as corvale-admin builds it) grown to 1,000,000 billing lines. Prints, for the
// charge entry screen's own calls:
//   - the item step (sp_Tamb_ShowItems for a typed code),
//   - pricing (the rate for the patient's room class through sp_Tamb_ItemCharge),
//   - posting a slip of 20 lines as Save does once the confirmation has accepted (the billing item
//     of every line, then the 20 charge lines in one transaction),
//   - Save on the screen itself with 20 lines entered (confirmation answered at once), which also
//     shows the message, asks for the slip report, takes the next slip number and closes,
//   - listing one admission's charged items (the procedure, and Refresh of the charged-items
//     window) for a long stay of 300 lines,
//   - revoking one line: the lookup, the already-revoked test and the negated posting in one
//     durable transaction,
//   - the nurses' pending-request list with 500 requests pending (behind 30,000 done ones), read
//     and bound with its urgent rows highlighted,
//   - the discharge-notice list and clearing a patient (with the extra bed stopped) behind 40,000
//     past admissions whose notices are cleared, and the cancellation list of the lines of the
//     patients in the house, in full and by last name.
// Run it under QT_QPA_PLATFORM=offscreen.

#include "Timing.h"
#include "patients/ChargePricing.h"
#include "patients/ChargeRevocation.h"
#include "patients/ChargeSlipNumber.h"
#include "patients/DischargeClearing.h"
#include "patients/PatientScreens.h"
#include "patients/Session.h"
#include "patients/frmCancellation.h"
#include "patients/frmChargedItem.h"
#include "patients/frmCommunication.h"
#include "patients/frmDischargeNotice.h"
#include "patients/frmLinenCharge.h"
#include "platform/db/Connection.h"
#include "platform/forms/CellEditor.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/ShellHooks.h"
#include "platform/patientsearch/clsPatientSearch.h"
#include "server/Server.h"
#include "server/demo/Demo.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace {

// Recursion bound of the billing insert in grow. Other sizes hang on it: 25 lines go to an
// admission and 5 to a slip, so a smaller number also shrinks the past patients, admissions and
// notices.
constexpr int BillingLines = 1000000;
// Also the number of supplies added, which the SQL in grow writes out as the literal 20. codes in
// main asks for BN01 up to this number, so a larger value needs more supplies inserted there as
// well.
constexpr int SlipLines = 20;
constexpr int LongStayLines = 300;
constexpr int PendingRequests = 500;
constexpr int PastRequests = 30000;
constexpr int PastAdmissions = BillingLines / 25; // discharged, each with its notice cleared
constexpr int NoticesToClear = 60; // current, each with a notice and a running extra bed

// The limit is printed beside the figures and compared with nothing, so a slow run shows only in
// the text and leaves the exit code at 0. The label goes through the first of several chained arg
// calls, so it must not contain a percent sign followed by a digit.
void print(QTextStream& out, const char* what, const bench::Figures& f, double limitMs) {
    out << QStringLiteral("  %1 median %2 ms, p95 %3 ms, max %4 ms (limit %5 ms)\n")
               .arg(QString::fromLatin1(what), -34)
               .arg(f.median, 0, 'f', 3)
               .arg(f.p95, 0, 'f', 3)
               .arg(f.max, 0, 'f', 3)
               .arg(limitMs, 0, 'f', 0);
    // Flushed line by line, because qFatal in a later measurement aborts the process and would
    // take buffered results with it.
    out.flush();
}

// Calls fn with the run index, 0 to runs - 1, and times each call on its own, so fn can pick a
// different item, slip or patient per run. There is no warm-up: the first call counts in the
// figures like the others. 1e6 is the number of nanoseconds in a millisecond, the unit print
// shows.
template <class Fn> bench::Figures time(int runs, Fn&& fn) {
    std::vector<qint64> ns;
    ns.reserve(size_t(runs));
    QElapsedTimer t;
    for (int i = 0; i < runs; ++i) {
        t.start();
        fn(i);
        ns.push_back(t.nsecsElapsed());
    }
    return bench::figuresOf(std::move(ns), 1e6);
}

// Gives a new text on each call: 64 random bits written in base 36, which makes at most 13 digits
// and lower-case letters.
QString randomText() {
    return QString::number(QRandomGenerator::system()->generate64(), 36);
}

// Twenty more supplies, so a slip of twenty lines has twenty different items, and a million
// billing lines over forty thousand past admissions and their slips.
void grow(db::Connection& c) {
    // A single transaction spans the whole growth, so the inserts are not committed one by one.
    // The order of the statements matters: logbook rows are selected from the requests, admissions
    // from the patients, and notices, clearances and extra beds from the admissions, each by the
    // prefix of its number.
    db::Transaction transaction(c);
    // Prices are multiples of i: BN03 gets a unit price of 3000, a RateACents of 4500 and the
    // revenue item OR-BN03. The billing lines below compute their Amount with the same factor of
    // 1500.
    c.execute(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
        INSERT INTO CORVALE..tbTambSupplyItem (itemid, Description, UnitPriceCents, RateACents, RateBCents,
            RateCCents, RateDCents, RateECents, RateFCents, OtherRevenueID)
        SELECT printf('BN%02d', i), printf('Bench supply %d', i), 1000 * i, 1500 * i, 1400 * i, 1300 * i,
               1200 * i, 1100 * i, 1000 * i, printf('OR-BN%02d', i) FROM n)");
    c.execute(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
        INSERT INTO BILLING..tbBillDailyBill (RefNum, HospNum, IDNum, RoomID, RefDate, ItemID, SectionItemID,
            Description, Quantity, Amount, UserID, TransDate)
        SELECT printf('H%07dZ', i / 5), printf('HP%06d', i / 25), printf('AP%06d', i / 25), '301',
               datetime('now', 'localtime', printf('-%d minutes', i + 600000)),
               printf('OR-BN%02d', 1 + i % 20), printf('BN%02d', 1 + i % 20), printf('Bench supply %d', 1 + i % 20),
               1 + i % 3, 1500 * (1 + i % 20), 'QX001',
               datetime('now', 'localtime', printf('-%d minutes', i))
          FROM n)",
              {BillingLines});
    // 301's patient on a long stay: 300 lines over 60 slips.
    c.execute(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
        INSERT INTO BILLING..tbBillDailyBill (RefNum, HospNum, IDNum, RoomID, RefDate, ItemID, SectionItemID,
            Description, Quantity, Amount, UserID, TransDate)
        SELECT printf('L%05dZ', i / 5), a.HospNum, a.IDNum, a.RoomID, a.AdmDate,
               printf('OR-BN%02d', 1 + i % 20), printf('BN%02d', 1 + i % 20), printf('Bench supply %d', 1 + i % 20),
               1, 1500 * (1 + i % 20), 'QX001', datetime('now', 'localtime', printf('-%d minutes', i))
          FROM n CROSS JOIN PATIENT_DATA..tbAdmission a WHERE a.IDNum = 'A1006')",
              {LongStayLines});
    // Requests of the demo's current patients: 30,000 long charged, 500 waiting.
    c.execute(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
        INSERT INTO STATION..tbNurseRequest (RequestNo, IDNum, DeptCode, StationID, RequestDate, RequestedBy,
            Urgent, Remarks, Status)
        SELECT printf('BR%06d', i), CASE i % 3 WHEN 0 THEN 'A1001' WHEN 1 THEN 'A1006' ELSE 'A1012' END, 'QX',
               'ST3', datetime('now', 'localtime', printf('-%d minutes', i + 1000)), 'Bench nurse',
               CASE WHEN i % 7 = 0 THEN 'Y' ELSE 'N' END, '', CASE WHEN i > ? THEN 'C' ELSE 'P' END
          FROM n)",
              {PastRequests + PendingRequests, PendingRequests});
    // One row of item LIN02 for each bench request. The CASE expressions have no ELSE, so
    // ChargeSlip and ChargedDate are NULL for the 500 requests with status P and filled for the
    // 30,000 with status C.
    c.execute(
        R"(INSERT INTO STATION..tbNurseLogbook (RequestNo, itemid, Quantity, ChargeSlip, ChargedDate)
        SELECT RequestNo, 'LIN02', 1, CASE Status WHEN 'C' THEN 'C99999Z' END,
               CASE Status WHEN 'C' THEN RequestDate END
          FROM STATION..tbNurseRequest WHERE RequestNo LIKE 'BR%')");
    // The patients behind those lines, discharged long ago, so the name box searches through a
    // hospital's worth of last names.
    c.execute(R"(WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
        INSERT INTO PATIENT_DATA..tbPatient (HospNum, LastName, FirstName)
        SELECT printf('HP%06d', i), printf('Santoso%d', i), 'Past' FROM n)",
              {BillingLines / 25});
    // substr(HospNum, 3) drops the HP, so HP000123 is admitted as AP000123, the same IDNum its
    // billing lines carry.
    c.execute(R"(INSERT INTO PATIENT_DATA..tbAdmission (IDNum, HospNum, PatientType, AdmDate,
            RoomID, DischargeDate)
        SELECT 'AP' || substr(HospNum, 3), HospNum, 'I', '2020-01-01 08:00:00', '301',
               '2020-01-05 08:00:00'
          FROM PATIENT_DATA..tbPatient WHERE HospNum LIKE 'HP%')");
    // Each of those past admissions with its discharge notice billed and cleared; and patients
    // now in the house whose notices wait, each with an extra bed running.
    c.execute(R"(INSERT INTO STATION..tbNurseDischargeNotice
            (IdNum, HospNum, NoticeDate, OrderedDate, DischargeNurse, Remarks, billeddate)
        SELECT IDNum, HospNum, '2020-01-08 10:00:00', '2020-01-08 09:00:00', 'Bench nurse', '',
               '2020-01-09 08:00:00'
          FROM PATIENT_DATA..tbAdmission WHERE IDNum LIKE 'AP%')");
    // Only the past admissions get a clearance here. The AC admissions added below go without one,
    // since clearing them is what main measures.
    c.execute(
        R"(INSERT INTO CORVALE..tbTambDischargeClearance (IDNum, UserID, ClearDate, ClearRemarks)
        SELECT IDNum, 'QX001', '2020-01-09 09:00:00', '' FROM PATIENT_DATA..tbAdmission
         WHERE IDNum LIKE 'AP%')");
    // The prefix HC keeps these patients out of the HP and AP selections above, so they get
    // neither a past discharge nor a cleared notice.
    c.execute(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
        INSERT INTO PATIENT_DATA..tbPatient (HospNum, LastName, FirstName, MiddleName)
        SELECT printf('HC%04d', i), printf('NOW%04d', i), 'BEN', 'REYES' FROM n)",
              {NoticesToClear});
    // HC0001 becomes admission AC0001, and so on up to AC0060. main builds the same four-digit
    // numbers when it clears the patients, so the two formats must stay alike. No DischargeDate is
    // written, unlike for the past admissions.
    c.execute(
        R"(INSERT INTO PATIENT_DATA..tbAdmission (IDNum, HospNum, PatientType, AdmDate, RoomID)
        SELECT 'AC' || substr(HospNum, 3), HospNum, 'I', datetime('now', 'localtime', '-3 days'),
               '405'
          FROM PATIENT_DATA..tbPatient WHERE HospNum LIKE 'HC%')");
    c.execute(R"(INSERT INTO STATION..tbNurseDischargeNotice
            (IdNum, HospNum, NoticeDate, OrderedDate, DischargeNurse, Remarks, billeddate)
        SELECT IDNum, HospNum, datetime('now', 'localtime', '-1 hours'),
               datetime('now', 'localtime', '-2 hours'), 'Bench nurse', '', NULL
          FROM PATIENT_DATA..tbAdmission WHERE IDNum LIKE 'AC%')");
    // The csnumber is X plus the admission number, such as XAC0001, so each bed has its own. Each
    // AC admission needs its bed, because main aborts when clearing a patient returns no
    // extraBedSlip.
    c.execute(R"(INSERT INTO CORVALE..tbTambExtraBed
            (csnumber, IdNum, Code, Description, AmountCents, Transdate)
        SELECT 'X' || IDNum, IDNum, 'EB01', 'Extra bed', 35000,
               datetime('now', 'localtime', '-2 days')
          FROM PATIENT_DATA..tbAdmission WHERE IDNum LIKE 'AC%')");
    transaction.commit();
}

} // namespace

// Builds the data on a feed connection, reopens it on an ordinary one, answers the screens' hooks
// and runs the measurements in turn on that one database. Later steps see what earlier ones wrote,
// so their order counts. It returns 1 or aborts when a check finds that a step did not do its full
// work.
int main(int argc, char* argv[]) {
    // Must come before QApplication, which picks its platform plugin while it is constructed. A
    // platform already set by the caller is kept; only an unset or empty one becomes offscreen.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTextStream out(stdout);
    server::registerAll();

    // Declared before the connection, so on return the connection is destroyed first and the
    // directory is removed after it. qFatal runs no destructors and leaves the directory behind.
    QTemporaryDir dir;
    QElapsedTimer build;
    build.start();
    {
        // The feed connection lives only in this block, so it is gone before the measurements open
        // theirs.
        auto feed = db::Connection::openDirectory(dir.path(), db::Connection::OpenPolicy::CreateNew,
                                                  db::Connection::Mode::Feed);
        server::demo::build(*feed, {randomText(), {}});
        grow(*feed);
        // Counted from the table and not taken from BillingLines, so the figure also includes the
        // demo's own lines and the 300 of the long stay.
        const int lines =
            feed->open("SELECT COUNT(*) AS N FROM BILLING..tbBillDailyBill").field("N").toInt();
        out << "Demo hospital grown to " << lines << " billing lines in " << build.elapsed()
            << " ms\n";
        out.flush();
    }

    auto connection = db::Connection::openDirectory(dir.path());
    db::Connection& c = *connection;
    patientsearch::clsPatientSearch search;
    QString server;
    search.InitConnection(c, server);
    // The hooks hold references to c and search, both locals of main, so they are valid only as
    // long as main runs.
    forms::setSession(
        {[&c]() -> db::Connection& { return c; }, [] { return QStringLiteral("QX001"); }});
    patients::Session session;
    session.employeecode = [] { return QStringLiteral("QX001"); };
    session.strCompanyAddress = [] { return QStringLiteral("1 Sample Street, Sample City"); };
    session.objPatientSearch = [&search] { return &search; };
    // Save still asks for its slip report, but the request ends here, so the Save figure covers
    // the asking and not the making of a report.
    session.openReport = [](const patients::ReportCall&) {};
    patients::setSession(std::move(session));
    // Confirmation and message box are answered in code. With nobody at the screen, a real dialog
    // would wait for ever inside the timed click.
    forms::setPostingConfirmation([](QWidget*, const QString&) { return true; });
    forms::setMsgBoxSink([](const forms::Message&) { return forms::Answer::OK; });

    QStringList codes;
    // Zero-padded to two digits to match printf('BN%02d') in grow; codes[0] is BN01 and codes[19]
    // is BN20.
    for (int i = 1; i <= SlipLines; ++i)
        codes << QStringLiteral("BN%1").arg(i, 2, 10, QLatin1Char('0'));

    out << "Charge road (" << BillingLines << " billing lines):\n";
    // The remainder walks through the codes, so 400 runs look up each of the 20 items 20 times and
    // not one item over and over.
    print(out, "item step (sp_Tamb_ShowItems)",
          time(400,
               [&](int i) {
                   c.call(QStringLiteral("CORVALE..sp_Tamb_ShowItems"),
                          {QStringLiteral("1"), codes[i % SlipLines]});
               }),
          5);
    // The text occurs in eleven of the added descriptions, Bench supply 1 and 10 to 19, so this
    // search has several rows to find where the item step names a single code.
    print(out, "item search by description",
          time(400,
               [&](int) {
                   c.call(QStringLiteral("CORVALE..sp_Tamb_ShowItems"),
                          {QStringLiteral("1"), QStringLiteral("supply 1")});
               }),
          5);
    // The past patients are called Santoso0 to Santoso40000, names that differ from SANTOS only in
    // case and in what follows, so the search meets a crowd of near matches.
    print(out, "patient by last name (name box)",
          time(400,
               [&](int) {
                   QString name = QStringLiteral("SANTOS");
                   search.ValidateAdmission(name);
               }),
          5);
    print(
        out, "pricing (sp_Tamb_ItemCharge)",
        time(400,
             [&](int i) { patients::LoadItemRate(c, QStringLiteral("A"), codes[i % SlipLines]); }),
        5);

    print(out, "slip number take (own transaction)",
          time(40, [&](int) { patients::takeSectionSlipNumber(c); }), 30);

    // A slip as Save posts it, each under a slip number of its own.
    print(out, "slip of 20 lines, database",
          time(40,
               [&](int i) {
                   const QString slip = QStringLiteral("B%1Z").arg(i, 5, 10, QLatin1Char('0'));
                   QStringList items;
                   // The revenue items are looked up before the transaction opens but inside the
                   // timed call. items keeps the order of codes, so items[2] is the one for BN03.
                   for (const QString& code : codes)
                       items << c.call(QStringLiteral("CORVALE..sp_Tamb_GetOtherRevenueID"), {code})
                                    .text("OtherRevenueID");
                   db::Transaction transaction(c);
                   for (int l = 0; l < SlipLines; ++l)
                       c.call(QStringLiteral("CORVALE..sp_Tamb_UpdateCharging"),
                              {slip, QStringLiteral("H10006"), QStringLiteral("A1006"),
                               QStringLiteral("301"), QStringLiteral("12/14/2026"), items[l],
                               QStringLiteral("2"), QString::number(30 * (l + 1)),
                               QStringLiteral("QX001")});
                   // Committed inside the timed call, so the figure includes the commit's wait for
                   // the disk.
                   transaction.commit();
               }),
          30);

    // Save on the screen: the lines are typed in beforehand, only the click is timed.
    std::vector<qint64> saves;
    // Save closes the screen, so each run opens it again and enters the patient and the lines from
    // the start.
    for (int run = 0; run < 10; ++run) {
        patients::openLinenCharge();
        auto& screen = forms::instance<patients::frmLinenCharge>();
        screen.txtName->setText(QStringLiteral("SANTOS"));
        QTest::keyClick(screen.txtName, Qt::Key_Return);
        // txtEnter takes the code and then the quantity, each ended by Return, so the four key
        // steps must stay in this order.
        for (const QString& code : codes) {
            QTest::keyClicks(screen.txtEnter, code);
            QTest::keyClick(screen.txtEnter, Qt::Key_Return);
            QTest::keyClicks(screen.txtEnter, QStringLiteral("2"));
            QTest::keyClick(screen.txtEnter, Qt::Key_Return);
        }
        // The full grid has two rows besides the 20 lines. Checked before the click, so that a
        // shorter slip is never timed as one of 20.
        if (screen.flgQuery->rows() != SlipLines + 2) {
            out << "  the screen did not take the 20 lines (" << screen.flgQuery->rows()
                << " rows)\n";
            return 1;
        }
        QElapsedTimer t;
        t.start();
        // click() runs the connected slots before it returns, so the elapsed time covers the work
        // Save does in them.
        screen.cmdSave->click();
        saves.push_back(t.nsecsElapsed());
        // Events queued by the Save are delivered here, outside the timing and before the next run
        // opens the screen.
        QCoreApplication::processEvents();
    }
    print(out, "slip of 20 lines, Save on the screen", bench::figuresOf(saves, 1e6), 30);

    out << "Charged items and revocation (" << LongStayLines << " lines of one admission):\n";
    print(out, "charged items (sp_Tamb_GetChargedItem)",
          time(100,
               [&](int) {
                   c.call(QStringLiteral("CORVALE..sp_Tamb_GetChargedItem"),
                          {QStringLiteral("1"), QStringLiteral("A1006"), QString()});
               }),
          30);
    {
        patients::openLinenCharge();
        auto& charging = forms::instance<patients::frmLinenCharge>();
        charging.txtName->setText(QStringLiteral("SANTOS"));
        QTest::keyClick(charging.txtName, Qt::Key_Return);
        // The charging screen only emits a signal for its list button. The connection has to exist
        // before the click below, or no charged-items window would be shown.
        QObject::connect(&charging, &patients::frmLinenCharge::chargedItemsRequested,
                         [] { forms::instance<patients::frmChargedItem>().showModeless(); });
        charging.cmdListChargedItems->click();
        auto& list = forms::instance<patients::frmChargedItem>();
        // More rows than LongStayLines are accepted, because the slips posted to A1006 further up
        // are in the same database.
        if (list.flgChargedItemGrid->rows() < LongStayLines) {
            out << "  the charged-items list did not show the admission's lines\n";
            return 1;
        }
        print(out, "charged items, Refresh of the window",
              time(50, [&](int) { list.cmdRefresh->click(); }), 30);
        charging.Unload();
    }
    // Read once, after the slips were posted. The revocations below add postings, but this copy
    // keeps its rows, so the row numbers stay valid through all 100 runs.
    const db::Recordset toRevoke =
        c.call(QStringLiteral("CORVALE..sp_Tamb_GetChargedItem"),
               {QStringLiteral("1"), QStringLiteral("A1006"), QString()});
    print(out, "revoke one line (one transaction)",
          time(100,
               [&](int i) {
                   // Goes backwards from the last row, so no line is picked twice: with 300 rows
                   // the runs take rows 299 down to 200. The list must hold at least as many rows
                   // as there are runs.
                   const int row = toRevoke.recordCount() - 1 - i;
                   patients::ChargedLineChoice choice{
                       QStringLiteral("A1006"),
                       QStringLiteral("H10006"),
                       QStringLiteral("12/14/2026"),
                       QStringLiteral("QX001"),
                       toRevoke.text(QStringLiteral("ItemCode"), row),
                       toRevoke.text(QStringLiteral("LineID"), row),
                       toRevoke.text(QStringLiteral("Amount"), row)};
                   // Any other outcome stops the bench, since a call that posts nothing would
                   // count as a fast revocation.
                   if (patients::revokeChargedLine(c, choice) != patients::RevokeOutcome::Revoked)
                       qFatal("a line was not revoked");
               }),
          30);

    out << "Nurses' pending requests (" << PendingRequests << " pending, " << PastRequests
        << " done):\n";
    {
        patients::openCommunication();
        auto& requests = forms::instance<patients::frmCommunication>();
        // Checked once before timing, so that LoadList is not measured on a list that lacks the
        // pending requests.
        if (requests.grdPending->rows() < PendingRequests) {
            out << "  the request list did not show the pending requests\n";
            return 1;
        }
        print(out, "pending-request list, read and bound",
              time(50, [&](int) { requests.LoadList(); }), 50);
        requests.Unload();
    }

    out << "Discharge notices and cancellation (" << PastAdmissions
        << " past admissions with their notices, " << NoticesToClear << " notices waiting):\n";
    // Has to run before the clearing below: it expects at least 60 waiting notices on each run,
    // and clearing uses them up. Load, the count and Unload are all inside the timed call.
    print(out, "notice list, read and shown",
          time(50,
               [&](int) {
                   auto& list = forms::instance<patients::frmDischargeNotice>();
                   list.Load();
                   if (list.lvwRequest->topLevelItemCount() < NoticesToClear)
                       qFatal("the notice list did not show the waiting notices");
                   list.Unload();
               }),
          50);
    // One run per waiting patient, from AC0001 for i = 0 to AC0060 for i = 59. A patient can be
    // cleared only once here, so the number of runs is tied to NoticesToClear.
    print(out, "clear a patient, extra bed stopped",
          time(NoticesToClear,
               [&](int i) {
                   patients::ClearingRequest request;
                   request.admission = QStringLiteral("AC%1").arg(i + 1, 4, 10, QLatin1Char('0'));
                   request.employeecode = QStringLiteral("QX001");
                   request.strEmployeeCode = QStringLiteral("QX001");
                   const patients::ClearingOutcome done =
                       patients::clearPatientForDischarge(c, request);
                   if (!done.cleared || done.extraBedSlip.isEmpty())
                       qFatal("a patient was not cleared");
               }),
          30);
    {
        auto& cancellation = forms::instance<patients::frmCancellation>();
        cancellation.Load();
        if (cancellation.GridCharges->rows() < LongStayLines)
            qFatal("the cancellation list did not show the lines of the patients in the house");
        print(out, "cancellation list, every open line",
              time(30, [&](int) { cancellation.LoadList(); }), 50);
        // The name is set outside the timing, so the two cancellation figures both time LoadList
        // alone and differ by the text in the search box.
        cancellation.txtSearch->setText(QStringLiteral("SANTOS"));
        print(out, "cancellation list, a last name",
              time(30, [&](int) { cancellation.LoadList(); }), 50);
        cancellation.Unload();
    }
    return 0;
}
