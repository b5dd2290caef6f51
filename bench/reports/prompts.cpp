// Times the reports the report prompts ask for, and the reprint list, on the demo hospital grown
// to a million billing lines (one every minute, back almost two years, over forty thousand past
// admissions): the income report for one month, the charges report for one shift and for a
// span of 5,000 lines, laid out in pages, and the reprint screen's search and pick of an admission
// with 200 charge lines; and the room reports of a month on the grown room history.
// Run: QT_QPA_PLATFORM=offscreen bench_reportprompts

#include "GrownDataDir.h"
#include "Timing.h"
#include "patients/Session.h"
#include "patients/frmReprintChargeSlip.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ShellHooks.h"
#include "platform/patientsearch/clsPatientSearch.h"
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportRenderer.h"
#include "server/Server.h"
#include "server/demo/Demo.h"

#include <QApplication>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>

#include <functional>
#include <vector>

namespace {

// Each past patient gets 25 lines, one a minute, so a million lines need 40000 patients and reach
// back about 694 days.
constexpr int BillingLines = 1000000;
// These lines go to admission A1006, which the demo data has to contain: the insert takes patient
// and room from that row and would add nothing without it.
constexpr int ReprintLines = 200;

void grow(db::Connection& c) {
    db::Transaction transaction(c);
    // The counter starts at 0 and runs to 40000 inclusive, because the last billing line, 1000000
    // / 25, belongs to patient 40000.
    c.execute(R"(WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
        INSERT INTO PATIENT_DATA..tbPatient (HospNum, LastName, FirstName)
        SELECT printf('HP%06d', i), printf('Past%d', i), 'Bench' FROM n)",
              {BillingLines / 25});
    // The admission number reuses the digits of the patient number, HP000123 becoming AP000123, so
    // the billing lines can compute both keys from their counter without a join.
    c.execute(R"(INSERT INTO PATIENT_DATA..tbAdmission (IDNum, HospNum, PatientType, AdmDate,
            RoomID, DischargeDate)
        SELECT 'AP' || substr(HospNum, 3), HospNum, 'I', '2020-01-01 08:00:00', '301',
               '2020-01-05 08:00:00'
          FROM PATIENT_DATA..tbPatient WHERE HospNum LIKE 'HP%')");
    c.execute(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
        INSERT INTO BILLING..tbBillDailyBill (RefNum, HospNum, IDNum, RoomID, ItemID, SectionItemID,
            Description, Quantity, Amount, UserID, TransDate)
        SELECT printf('H%07dZ', i / 5), printf('HP%06d', i / 25), printf('AP%06d', i / 25), '301',
               printf('OR-LIN%02d', 1 + i % 4), printf('LIN%02d', 1 + i % 4),
               printf('Bench linen %d', 1 + i % 4), 1 + i % 3, 1500 * (1 + i % 4), 'QX001',
               datetime('now', 'localtime', printf('-%d minutes', i))
          FROM n)",
              {BillingLines});
    // 301's patient with 200 lines over 40 slips.
    c.execute(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?)
        INSERT INTO BILLING..tbBillDailyBill (RefNum, HospNum, IDNum, RoomID, ItemID, SectionItemID,
            Description, Quantity, Amount, UserID, TransDate)
        SELECT printf('L%05dZ', i / 5), a.HospNum, a.IDNum, a.RoomID, 'OR-LIN01', 'LIN01',
               'Bed sheet', 1, 12000, 'QX001', datetime('now', 'localtime', printf('-%d hours', i))
          FROM n CROSS JOIN PATIENT_DATA..tbAdmission a WHERE a.IDNum = 'A1006')",
              {ReprintLines});
    transaction.commit();
}

// Returns the raw samples and leaves the statistics to print(). There is no warm-up run, so the
// first sample includes whatever was not yet cached.
std::vector<qint64> time(int runs, const std::function<void()>& fn) {
    std::vector<qint64> ns;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer t;
        t.start();
        fn();
        ns.push_back(t.nsecsElapsed());
    }
    return ns;
}

// `more` is called here, after the timings passed as an argument have been taken, so it can report
// a result the timed work left behind, such as the page count.
void print(QTextStream& out, const char* what, const std::vector<qint64>& ns,
           const std::function<QString()>& more = {}) {
    // The index of p95 is rounded down: of 20 or 5 runs it is the second slowest, and of 3 runs it
    // equals the median.
    const bench::Figures f = bench::figuresOf(ns, 1e6);
    out << QStringLiteral("  %1: median %2 ms, p95 %3 ms, max %4 ms%5\n")
               .arg(QLatin1String(what))
               .arg(f.median, 0, 'f', 1)
               .arg(f.p95, 0, 'f', 1)
               .arg(f.max, 0, 'f', 1)
               .arg(more ? more() : QString());
    out.flush();
}

} // namespace

int main(int argc, char* argv[]) {
    // An empty setting counts as unset. This has to come before QApplication, which picks the
    // platform as it is built.
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTextStream out(stdout);
    server::registerAll();

    QTemporaryDir dir;
    {
        auto feed = db::Connection::openDirectory(dir.path(), db::Connection::OpenPolicy::CreateNew,
                                                  db::Connection::Mode::Feed);
        // The demo data goes in before grow(), which adds lines to one of its admissions.
        server::demo::build(*feed, {QStringLiteral("bench-password-1"), {}});
        grow(*feed);
    }
    auto connection = db::Connection::openDirectory(dir.path());
    db::Connection& c = *connection;
    const reports::ReportTexts texts{{"CompanyName", "Bench Hospital"},
                                     {"CompanyAddress", "1 Bench Street"}};
    const QString folder = QStringLiteral(REPORT_DEFINITIONS);

    out << "Reports (" << BillingLines << " billing lines):\n";
    const auto income = reports::ReportDefinition::load(folder + "/ExtraLinenIncome.rpt");
    // The last day is found by going one month on and one day back, which holds for any month
    // length. The month's billing lines stop at the present, so the load depends on the date:
    // about 13700 lines by noon on the 10th. Compare figures from the same day of the month.
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    // Shared by the page reports below: each timed run overwrites it, and the closing lambda reads
    // the last run's count.
    int pages = 0;
    print(out, "income report, this month",
          time(5,
               [&] {
                   pages = reports::render(
                               income,
                               QStringList{first.toString("MM/dd/yyyy"),
                                           first.addMonths(1).addDays(-1).toString("MM/dd/yyyy")},
                               texts, c)
                               .pageCount();
               }),
          [&] { return QStringLiteral(" (%1 pages)").arg(pages); });

    const auto charges = reports::ReportDefinition::load(folder + "/ChargesReport.rpt");
    // Taken once, so each run asks for the same period.
    const QDateTime now = QDateTime::currentDateTime();
    const auto span = [&](qint64 minutes) {
        return QStringList{now.addSecs(-60 * minutes).toString("MM/dd/yyyy hh:mm:ss AP"),
                           now.toString("MM/dd/yyyy hh:mm:ss AP"), "1 Bench Street"};
    };
    print(out, "charges report, one 8-hour shift",
          time(5, [&] { pages = reports::render(charges, span(8 * 60), texts, c).pageCount(); }),
          [&] { return QStringLiteral(" (%1 pages)").arg(pages); });
    print(out, "charges report, 5,000 lines",
          time(5, [&] { pages = reports::render(charges, span(5000), texts, c).pageCount(); }),
          [&] { return QStringLiteral(" (%1 pages)").arg(pages); });

    // The room reports of a month on the grown room history (50,000 past cleanings, 200,000
    // log entries, 10,000 past defective periods).
    QTemporaryDir roomsDir;
    {
        auto feed = db::Connection::openDirectory(
            roomsDir.path(), db::Connection::OpenPolicy::CreateNew, db::Connection::Mode::Feed);
        // A second directory with the default growth; the billing reports keep using the first
        // one.
        bench::growDataDirectory(*feed);
    }
    auto roomsConnection = db::Connection::openDirectory(roomsDir.path());
    const QStringList month{first.toString("MM/dd/yyyy"),
                            first.addMonths(1).addDays(-1).toString("MM/dd/yyyy")};
    const struct {
        const char* what;
        const char* file;
        QStringList values;
    } roomReports[] = {
        {"rooms cleaned, this month", "/Reports/RoomsCleaned.rpt", QStringList{"2"} + month},
        {"defective rooms, this month", "/Reports/DefectiveRooms.rpt", month},
        {"room history log, this month", "/Reports/CorvaleLog.rpt", month},
    };
    // A 30-day month holds about 180 cleanings at one every 4 hours and 1440 log rows at one every
    // 30 minutes. The definition is loaded before the timing, so the figures cover binding,
    // reading and layout but not the parsing of the file.
    for (const auto& report : roomReports) {
        const auto definition = reports::ReportDefinition::load(folder + report.file);
        print(out, report.what,
              time(5,
                   [&] {
                       pages = reports::render(definition, report.values, texts, *roomsConnection)
                                   .pageCount();
                   }),
              [&] { return QStringLiteral(" (%1 pages)").arg(pages); });
    }

    patientsearch::clsPatientSearch search;
    QString server;
    search.InitConnection(c, server);
    // The hooks hold the connection and the search object by reference, so both must outlive the
    // screen's use of them. openReport does nothing, which keeps the opening of a report out of
    // the timings.
    forms::setSession(
        {[&c]() -> db::Connection& { return c; }, [] { return QStringLiteral("QX001"); }});
    patients::Session session;
    session.strCompanyAddress = [] { return QStringLiteral("1 Bench Street"); };
    session.objPatientSearch = [&search] { return &search; };
    session.openReport = [](const patients::ReportCall&) {};
    patients::setSession(std::move(session));

    // The screen is loaded once and kept for the searches that follow, so its opening is not in
    // their figures.
    auto& reprint = forms::loaded<patients::frmReprintChargeSlip>();
    reprint.window()->show();
    // Goes through the text field and the Return key as a user would. keyClick delivers the key
    // before it returns, so the handlers it triggers run inside the timed call.
    const auto searchFor = [&](const QString& text) {
        reprint.txtAdmNum->setText(text);
        QTest::keyClick(reprint.txtAdmNum, Qt::Key_Return);
    };
    print(out, "reprint search by admission number", time(20, [&] { searchFor("A1006"); }));
    print(out, "reprint search by last name", time(20, [&] { searchFor("santos"); }));
    // The pick alone: the search before it is not timed.
    std::vector<qint64> picks;
    // Searching again before each pick gives every run a fresh list, with its first entry selected
    // before the timer starts.
    for (int i = 0; i < 20; ++i) {
        searchFor("A1006");
        reprint.lstPatients->setCurrentRow(0);
        QElapsedTimer t;
        t.start();
        reprint.PickPatient();
        picks.push_back(t.nsecsElapsed());
    }
    // One row is taken off for the grid's heading.
    print(out, "reprint pick, charge lines read and bound", picks,
          [&] { return QStringLiteral(" (%1 lines)").arg(reprint.GridCharges->rows() - 1); });
    print(out, "reprint search, every admission with slips", time(3, [&] { searchFor(""); }),
          [&] { return QStringLiteral(" (%1 entries)").arg(reprint.lstPatients->count()); });
    return 0;
}
