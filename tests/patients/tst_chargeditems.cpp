/*
 * Drives the charge entry, charged-items and stop screens as a user would, by keys and clicks,
 * against a hospital rebuilt for each test. init posts three charge lines for one admission and
 * wires the entry screen to the list, and openList then walks from a typed name to the open list.
 * Results are checked from three sides: the texts a MessageRecorder caught, the procedure calls in
 * the connection's trace, and the rows in the billing table. The screens are shared instances, so
 * a test must end with cleanup before the next one opens them. Amounts are typed in
 * pesos-and-cents style but stored as whole cents.
 */
#include "ChargingFixture.h"
#include "MessageRecorder.h"
#include "patients/PatientScreens.h"
#include "patients/frmChargedItem.h"
#include "patients/frmLinenCharge.h"
#include "patients/frmStop.h"
#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Guard.h"
#include "platform/forms/ShellHooks.h"

#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QtTest>

using chargingfixture::callsOf;
using chargingfixture::Hospital;
using chargingfixture::roomOfClass;
using patients::frmChargedItem;
using patients::frmLinenCharge;
using testsupport::MessageRecorder;

namespace {

// The condition is pasted into the SQL as it stands, so callers write their own quotes and give
// amounts in cents: -150.50 is looked up as -15050.
int count(db::Connection& c, const QString& where) {
    return c.open("SELECT COUNT(*) AS N FROM BILLING..tbBillDailyBill WHERE " + where)
        .field("N")
        .toInt();
}

} // namespace

// The charged-items list over the charge entry screen: revoking exactly the chosen line, once,
// stopping the admission's extra bed, printing the screen's slip; and the stop screen.
class tst_ChargedItems : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void revokesTheChosenLineOnce();
    void revokeOutcomes_data();
    void revokeOutcomes();
    void failedPostingLeavesNothing();
    void twoWorkstationsRevokeTheSameLines();
    void windowClosesWithTheChargeEntryScreen();
    void stopAndPrintFromTheList();

    void bedStopBillsTheDaysRun_data();
    void bedStopBillsTheDaysRun();
    void stopScreenWritesOnlyAMissingStopDate();

private:
    // Returns the shared list window, so a reference taken earlier and forms::instance name the
    // same object.
    frmChargedItem& openList(const QString& lastName = "santos");
    int lineId(const QString& slip);

    // Owns the connection that the screens and the tests work on; references taken from
    // connection() end with the reset in cleanup.
    std::unique_ptr<Hospital> m_hospital;
    // Read by the confirmation handler when it is called, not when it is installed, so a test can
    // still change it after init.
    bool m_accept = true;
    // Counts how often a posting confirmation was asked for, which tells a revocation that got
    // that far from one that ended sooner.
    int m_confirmations = 0;
};

// Posting order matters here: the list shows the lines in it, so row 1 is the blanket on C00001Z,
// row 2 the bed sheet and row 3 the blanket on C00002Z. The second admission gets no charges and
// serves as the empty list.
void tst_ChargedItems::init() {
    // Fixes the default locale so that dates and amounts formatted through it do not change with
    // the machine that runs the tests.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_hospital = std::make_unique<Hospital>();
    m_hospital->admit("A100", "H100", "SANTOS", roomOfClass('B'));
    m_hospital->admit("A200", "H200", "REYES", roomOfClass('F'));
    m_hospital->installSession();
    auto& c = m_hospital->connection();
    // The blanket on two slips, from two rooms, and a bed sheet on the first.
    c.call("CORVALE..sp_Tamb_UpdateCharging",
           {"C00001Z", "H100", "A100", "R-B", "3/5/2024", "OR-LIN03", "1", "130", "QX001"});
    c.call("CORVALE..sp_Tamb_UpdateCharging",
           {"C00001Z", "H100", "A100", "R-B", "3/5/2024", "OR-LIN01", "2", "90", "QX001"});
    c.call("CORVALE..sp_Tamb_UpdateCharging",
           {"C00002Z", "H100", "A100", "R-A", "3/5/2024", "OR-LIN03", "2", "150.50", "QX001"});
    m_accept = true;
    m_confirmations = 0;
    // The handler holds a pointer to this test object, so cleanup replaces it with an empty one.
    forms::setPostingConfirmation([this](QWidget*, const QString&) {
        ++m_confirmations;
        return m_accept;
    });
    // The entry screen only signals that the list is wanted; this connection does the opening. It
    // is made for each test because cleanup resets the screen instances.
    forms::on(&forms::instance<frmLinenCharge>(), &frmLinenCharge::chargedItemsRequested,
              [] { patients::openChargedItems(); });
}

// The screens are reset before the hospital, so that no screen is left standing over a connection
// that has already gone.
void tst_ChargedItems::cleanup() {
    forms::resetInstances();
    forms::setPostingConfirmation({});
    m_hospital.reset();
}

// Typing the name and pressing Return selects the patient on the entry screen, and the list then
// opens for that patient. The name is typed in lower case while the admission holds SANTOS, so the
// search has to ignore case.
frmChargedItem& tst_ChargedItems::openList(const QString& lastName) {
    patients::openLinenCharge();
    frmLinenCharge& charging = forms::instance<frmLinenCharge>();
    QTest::keyClicks(charging.txtName, lastName);
    QTest::keyClick(charging.txtName, Qt::Key_Return);
    charging.cmdListChargedItems->click();
    return forms::instance<frmChargedItem>();
}

// A revocation carries the slip number of the line it negates, so the amount filter keeps it out.
// With several charges on a slip the smallest key wins: for C00001Z that is the blanket, not the
// bed sheet.
int tst_ChargedItems::lineId(const QString& slip) {
    return m_hospital->connection()
        .open(
            "SELECT MIN(LineID) AS L FROM BILLING..tbBillDailyBill WHERE RefNum = ? AND Amount > 0",
            {slip})
        .field("L")
        .toInt();
}

// The same item on two slips: the line chosen is the one negated, by its own key, with its own
// slip, room and quantity; a second revoke of it is refused, the other slip's line still goes.
void tst_ChargedItems::revokesTheChosenLineOnce() {
    MessageRecorder messages;
    frmChargedItem& list = openList();
    auto* grid = list.flgChargedItemGrid.data();
    // Three charges and the heading row make four.
    QCOMPARE(grid->rows(), 4);
    QCOMPARE(grid->textMatrix(0, 0), QString(" ItemCode "));
    QCOMPARE(grid->colWidth(5), 0);
    QCOMPARE(grid->textMatrix(3, 0), QString("LIN03"));
    QCOMPARE(grid->textMatrix(3, 3), QString("150.50"));
    // The key is read before the trace is cleared, so the trace then starts with what the revoke
    // click itself calls.
    const int second = lineId("C00002Z");
    auto& c = m_hospital->connection();
    c.trace().clear();

    grid->setRow(3);
    list.cmdRevoke->click();
    QCOMPARE(messages.texts(), QStringList{"Are you sure to revoke the charged item? "});
    QCOMPARE(messages.last().title, QString("Corvale"));
    QCOMPARE(m_confirmations, 1);
    // The lookup passes the line key along with the item code. The code alone would fit two lines
    // here, since LIN03 stands on both slips.
    QCOMPARE(callsOf(c, "CORVALE..sp_Tamb_GetChargedItem").first(),
             QString("CORVALE..sp_Tamb_GetChargedItem(2, A100, LIN03, %1)").arg(second));
    // The values come from the stored line: its own slip C00002Z and room R-A, the amount negated,
    // and the key last. The grid's 150.50 goes out as -150.5, so a comparison with the trace must
    // use the short form.
    QCOMPARE(callsOf(c, "CORVALE..sp_Tamb_UpdateCharging"),
             QStringList{QString("CORVALE..sp_Tamb_UpdateCharging(C00002Z, H100, A100, R-A, "
                                 "03/05/2024, OR-LIN03, 2, "
                                 "-150.5, QX001, %1)")
                             .arg(second)});
    QCOMPARE(
        count(c,
              QString("RevokesLineID = %1 AND Amount = -15050 AND RoomID = 'R-A' AND Quantity = 2")
                  .arg(second)),
        1);
    // The list shows the negated line at once.
    QCOMPARE(grid->rows(), 5);
    QCOMPARE(grid->textMatrix(4, 3), QString("-150.50"));

    // The question is asked again even though the line is already revoked; the refusal comes after
    // the answer, and the number of negative lines stays at one.
    messages.clear();
    grid->setRow(3);
    list.cmdRevoke->click();
    QCOMPARE(messages.texts(), (QStringList{"Are you sure to revoke the charged item? ",
                                            "This item is already revoked."}));
    QCOMPARE(messages.last().title, QString("Message"));
    QCOMPARE(count(c, "Amount < 0"), 1);

    // Row 1 has the same item code as the line just revoked. It must still go through, which shows
    // that the check for an earlier revocation goes by line and not by item.
    grid->setRow(1);
    list.cmdRevoke->click();
    QCOMPARE(count(c, QString("RevokesLineID = %1").arg(lineId("C00001Z"))), 1);
    QCOMPARE(grid->rows(), 6);
}

// Each way a started revocation can end, and where nothing is to be started at all.
void tst_ChargedItems::revokeOutcomes_data() {
    // A row of 0 means that no row is chosen, and a negative one makes the test post a revocation
    // first and choose it. The refreshed column tells whether the list is read again after the
    // click: it is after a No or a refused confirmation, but not when nothing could be revoked.
    QTest::addColumn<QString>("patient");
    QTest::addColumn<QString>("list");   // which list button
    QTest::addColumn<int>("row");        // the row chosen (negative: the last)
    QTest::addColumn<QString>("answer"); // to the question
    QTest::addColumn<bool>("accept");    // the posting confirmation
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("refreshed");
    const QString question = "Are you sure to revoke the charged item? ";
    QTest::addRow("No to the question")
        << "santos"
        << "charged" << 1 << "No" << true << QStringList{question} << true;
    QTest::addRow("confirmation refused")
        << "santos"
        << "charged" << 1 << "Yes" << false << QStringList{question} << true;
    QTest::addRow("a revocation itself has nothing to revoke")
        << "santos"
        << "charged" << -1 << "Yes" << true << QStringList{question, "No Items are to be revoked. "}
        << false;
    QTest::addRow("empty list asks nothing")
        << "reyes"
        << "charged" << 0 << "Yes" << true << QStringList{} << false;
    QTest::addRow("extra-bed list has no lines to revoke")
        << "santos"
        << "extra bed" << 1 << "Yes" << true << QStringList{} << false;
}

void tst_ChargedItems::revokeOutcomes() {
    QFETCH(QString, patient);
    QFETCH(QString, list);
    QFETCH(int, row);
    QFETCH(QString, answer);
    QFETCH(bool, accept);
    QFETCH(QStringList, messages);
    QFETCH(bool, refreshed);
    auto& c = m_hospital->connection();
    // Started in every case, so that the extra-bed list has a row to choose; the charged-items
    // cases are not affected by it.
    c.call("CORVALE..sp_Feed_StartExtraBed",
           {"", "A100", "EB01", "Extra bed", "350.00", "2024-03-05 10:00"});
    // lineId gives the blanket on this slip, and the bed sheet was posted right after it, so its
    // key is one higher.
    if (row < 0) // a revocation already in the list
        c.call("CORVALE..sp_Tamb_UpdateCharging",
               {"C00001Z", "H100", "A100", "R-B", "03/05/2024", "OR-LIN01", "2", "-90", "QX001",
                QString::number(lineId("C00001Z") + 1)});
    MessageRecorder recorder;
    recorder.answer(answer == "Yes" ? forms::Answer::Yes : forms::Answer::No);
    m_accept = accept;
    frmChargedItem& window = openList(patient);
    // The entry screen switches the kind of list and the refresh loads it. The first column then
    // holds the admission number instead of an item code, which proves the switch before the
    // revoke is tried.
    if (list == "extra bed") {
        forms::instance<frmLinenCharge>().cmdListExtraBedCharges->click();
        window.cmdRefresh->click();
        QCOMPARE(window.flgChargedItemGrid->textMatrix(1, 0), QString("A100"));
    }
    auto* grid = window.flgChargedItemGrid.data();
    if (row != 0)
        grid->setRow(row < 0 ? grid->rows() - 1 : row);
    // Counted beforehand because one case starts with a negative line; the click must add none,
    // whatever the number was.
    const int negatives = count(c, "Amount < 0");
    c.trace().clear();
    window.cmdRevoke->click();
    QCOMPARE(recorder.texts(), messages);
    QCOMPARE(count(c, "Amount < 0"), negatives);
    // A first argument of 1 is the call that fills the list, while the lookup of a single line
    // passes 2, so the filter counts refreshes alone.
    QCOMPARE(callsOf(c, "CORVALE..sp_Tamb_GetChargedItem").filter("(1,").size(), refreshed ? 1 : 0);
}

// A posting that fails part-way is rolled back whole: no negated line, the error shown.
void tst_ChargedItems::failedPostingLeavesNothing() {
    MessageRecorder messages;
    frmChargedItem& list = openList();
    auto& c = m_hospital->connection();
    // A copy, not a pointer into the registry, because the entry is replaced next and the original
    // is needed both inside the replacement and to restore it.
    const db::Procedure real = *c.procedures().find("CORVALE..sp_Tamb_UpdateCharging");
    // The real procedure runs first, so the negated line has been written when the error is
    // thrown. Finding no such line afterwards therefore shows a rollback, not a posting that never
    // began.
    c.procedures().add("CORVALE..sp_Tamb_UpdateCharging",
                       [&](db::Connection& connection, const db::ProcedureArgs& args) {
                           real(connection, args);
                           throw db::Error("The disk is full.");
                           // Never reached, but it gives the lambda the return type that a
                           // procedure must have.
                           return db::Recordset();
                       });
    list.flgChargedItemGrid->setRow(1);
    list.cmdRevoke->click();
    c.procedures().add("CORVALE..sp_Tamb_UpdateCharging", real);
    QCOMPARE(messages.texts().last(), QString("The disk is full."));
    QCOMPARE(count(c, "Amount < 0"), 0);
    // Row 1 is still chosen. That the same line can now be revoked shows the failed attempt left
    // no trace that would count as an earlier revocation.
    list.cmdRevoke->click();
    QCOMPARE(count(c, "Amount < 0"), 1);
}

// Two workstations revoking the same lines at once: every line is revoked exactly once, and the
// workstation that comes second for a line is told it is already revoked.
void tst_ChargedItems::twoWorkstationsRevokeTheSameLines() {
    auto& c = m_hospital->connection();
    // Forty more lines, on slips C100Z to C139Z, give the two processes enough work to overlap;
    // with the three from init there are 43 to revoke.
    for (int i = 0; i < 40; ++i)
        c.call("CORVALE..sp_Tamb_UpdateCharging",
               {QString("C%1Z").arg(100 + i), "H100", "A100", "R-B", "3/5/2024", "OR-LIN02", "1",
                "12", "QX001"});
    const int lines = count(c, "Amount > 0");
    // Real processes with their own connections to the same data directory. Both are started
    // before either is waited for, otherwise they would run one after the other and never compete.
    QProcess first, second;
    for (QProcess* p : {&first, &second})
        p->start(QStringLiteral(REVOKE_TAKER), {m_hospital->dir().path(), "A100"});
    QMap<QString, QStringList> outcomes;
    for (QProcess* p : {&first, &second}) {
        QVERIFY(p->waitForFinished(120000));
        QVERIFY2(p->exitCode() == 0, p->readAllStandardError().constData());
        // Each output line is a key, a blank and the outcome, so the map gathers under each key
        // what both processes reported.
        for (const QString& line :
             QString::fromUtf8(p->readAllStandardOutput()).split('\n', Qt::SkipEmptyParts))
            outcomes[line.section(' ', 0, 0)] << line.section(' ', 1);
    }
    QCOMPARE(int(outcomes.size()), lines);
    for (auto it = outcomes.cbegin(); it != outcomes.cend(); ++it) {
        // Either process may win a given line, so the two outcomes are sorted before comparing.
        // Two times "revoked" would mean a double revocation, two times "already" a line that
        // nobody got.
        QStringList both = it.value();
        both.sort();
        QCOMPARE(both, (QStringList{"already", "revoked"}));
    }
    QCOMPARE(count(c, "Amount < 0"), lines);
}

// The list belongs to the charge entry screen: it never outlives it.
void tst_ChargedItems::windowClosesWithTheChargeEntryScreen() {
    MessageRecorder messages;
    frmChargedItem& list = openList();
    QVERIFY(list.isLoaded());
    // The list reference is still used after this click, so closing has to unload the window
    // without destroying it.
    forms::instance<frmLinenCharge>().cmdClose->click();
    QVERIFY(!forms::instance<frmLinenCharge>().isLoaded());
    QVERIFY(!list.isLoaded());
}

void tst_ChargedItems::stopAndPrintFromTheList() {
    MessageRecorder messages;
    auto& c = m_hospital->connection();
    c.call("CORVALE..sp_Feed_StartExtraBed",
           {"", "A100", "EB01", "Extra bed", "350.00", "2024-03-05 10:00"});
    frmChargedItem& list = openList();
    c.trace().clear();
    list.cmdStop->click();
    QCOMPARE(messages.texts(), QStringList{"Are you sure to stop charging extra bed ? "});
    // The stop goes by admission and user and takes no line from the grid, which is why no row is
    // chosen before the click.
    QCOMPARE(callsOf(c, "CORVALE..sp_Tamb_UpdateBedCharging"),
             QStringList{"CORVALE..sp_Tamb_UpdateBedCharging(A100, QX001)"});
    // Source B marks the line that a bed stop posts. The start date is fixed, so the days billed
    // grow with the calendar and only the number of lines can be compared.
    QCOMPARE(count(c, "Source = 'B'"), 1);
    QCOMPARE(m_confirmations, 0);

    // Row 3 belongs to slip C00002Z, yet the report is expected to get the slip number shown on
    // the entry screen: printing does not follow the chosen row.
    list.flgChargedItemGrid->setRow(3);
    list.cmdPrint->click();
    QCOMPARE(m_hospital->reports().size(), 1);
    const patients::ReportCall& report = m_hospital->reports().first();
    QCOMPARE(report.file, QString("ChargingLinen.rpt"));
    QVERIFY(!report.inReportsFolder);
    QVERIFY(report.directPrint);
    QCOMPARE(report.values,
             (QStringList{forms::instance<frmLinenCharge>().txtCSNo->text(), "1 Test Street"}));
}

// A stop bills the whole days from the start date to today, at least one, at the daily rate,
// and ends the charge; a second stop bills nothing.
void tst_ChargedItems::bedStopBillsTheDaysRun_data() {
    QTest::addColumn<int>("daysAgo");
    QTest::addColumn<int>("days");
    // Zero days and one day both bill one: the count is the difference between the dates, raised
    // to one when it is zero.
    QTest::addRow("started today bills its first day") << 0 << 1;
    QTest::addRow("started yesterday") << 1 << 1;
    QTest::addRow("started ten days ago") << 10 << 10;
}

void tst_ChargedItems::bedStopBillsTheDaysRun() {
    QFETCH(int, daysAgo);
    QFETCH(int, days);
    auto& c = m_hospital->connection();
    // The time is fixed text in the format. Before eight in the morning a start of today lies
    // ahead of the clock and one day is still expected, because only dates count.
    const QString start =
        QDateTime::currentDateTime().addDays(-daysAgo).toString("yyyy-MM-dd 08:00");
    // With an empty slip number the procedure assigns one and returns it as csnumber; the billed
    // line must carry that same number.
    const QString slip =
        c.call("CORVALE..sp_Feed_StartExtraBed", {"", "A100", "EB01", "Extra bed", "350.00", start})
            .text("csnumber");
    // A second running bed on another admission, which the stop of A100 must leave running and
    // unbilled.
    c.call("CORVALE..sp_Feed_StartExtraBed", {"", "A200", "EB01", "Extra bed", "350.00", start});
    QCOMPARE(c.call("CORVALE..sp_Tamb_WithExtraBed").recordCount(), 2);

    c.call("CORVALE..sp_Tamb_UpdateBedCharging", {"A100", "QX002"});
    const db::Recordset line = c.open("SELECT RefNum, ItemID, Quantity, Amount, UserID, LineID "
                                      "FROM BILLING..tbBillDailyBill WHERE Source = 'B'");
    QCOMPARE(line.recordCount(), 1);
    QCOMPARE(line.text("RefNum"), slip);
    QCOMPARE(line.text("ItemID"), QString("EB01"));
    QCOMPARE(line.field("Quantity").toInt(), days);
    // The rate of 350.00 is 35000 cents a day, so ten days come to 350000.
    QCOMPARE(line.field("Amount").toInt(), days * 35000);
    const db::Recordset stopped = c.open("SELECT stopdate, StoppedBy, PostedLineID FROM "
                                         "CORVALE..tbTambExtraBed WHERE IdNum = 'A100'");
    QCOMPARE(stopped.text("stopdate"), QDate::currentDate().toString(Qt::ISODate));
    // The stopped charge keeps the key of the line that billed it, which ties the two tables
    // together.
    QCOMPARE(stopped.text("PostedLineID"), line.text("LineID"));
    const db::Recordset running = c.call("CORVALE..sp_Tamb_GetWithExtraBedCharges");
    QCOMPARE(running.recordCount(), 1);
    QCOMPARE(running.text("IdNum"), QString("A200"));

    c.call("CORVALE..sp_Tamb_UpdateBedCharging", {"A100", "QX002"});
    QCOMPARE(count(c, "Source = 'B'"), 1);
}

// Update stops every row of the chosen slip, bills nothing, and leaves a stop date that another
// workstation wrote meanwhile as it was.
void tst_ChargedItems::stopScreenWritesOnlyAMissingStopDate() {
    MessageRecorder messages;
    auto& c = m_hospital->connection();
    const QString slip = c.call("CORVALE..sp_Feed_StartExtraBed",
                                {"", "A100", "EB01", "Extra bed", "350.00", "2024-03-05 10:00"})
                             .text("csnumber");
    // Passing the number of the existing slip puts the TV on it as a second row, so one Update has
    // two rows to stop.
    c.call("CORVALE..sp_Feed_StartExtraBed",
           {slip, "A100", "TV01", "TV rental", "150.00", "2024-03-05 10:00"});
    const QString other = c.call("CORVALE..sp_Feed_StartExtraBed",
                                 {"", "A200", "EB01", "Extra bed", "350.00", "2024-03-06 10:00"})
                              .text("csnumber");
    patients::openStop();
    patients::frmStop& screen = forms::instance<patients::frmStop>();
    // The heading and three running charges, two of them on the same slip.
    QCOMPARE(screen.grdTable->rows(), 4);
    QCOMPARE(screen.grdTable->textMatrix(0, 4), QString(" RefNum "));

    screen.grdTable->setRow(1);
    screen.cmdSelect->click();
    QCOMPARE(messages.texts(),
             (QStringList{"Are you sure to stop the bed charging of the SANTOS, MARIA LOPEZ",
                          "Record updated."}));
    QCOMPARE(messages.messages().first().title, QString("Notification"));
    QCOMPARE(c.open("SELECT COUNT(*) AS N FROM CORVALE..tbTambExtraBed WHERE csnumber = ? AND "
                    "stopdate = ?",
                    {slip, QDate::currentDate().toString(Qt::ISODate)})
                 .field("N")
                 .toInt(),
             2);
    QCOMPARE(count(c, "Source = 'B'"), 0);
    // Both rows of the slip are gone after one Update; the heading and the other admission's bed
    // remain.
    QCOMPARE(screen.grdTable->rows(), 2);

    // Stopped yesterday elsewhere, still shown here: Update keeps that date.
    c.execute("UPDATE CORVALE..tbTambExtraBed SET stopdate = '2024-03-07' WHERE csnumber = ?",
              {other});
    // The grid has not been loaded again since the date was written, so the row can still be
    // chosen as if it were running.
    screen.grdTable->setRow(1);
    screen.cmdSelect->click();
    QCOMPARE(c.open("SELECT stopdate FROM CORVALE..tbTambExtraBed WHERE csnumber = ?", {other})
                 .text("stopdate"),
             QString("2024-03-07"));
}

QTEST_MAIN(tst_ChargedItems)
#include "tst_chargeditems.moc"
