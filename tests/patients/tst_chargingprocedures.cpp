/*
 * Calls the charging procedures directly, without screens, and checks the rows they return, the
 * errors they raise and what they leave in the tables. Each test starts from a new hospital with
 * one admission in a class B room; the last one builds the demo hospital in a data directory of
 * its own. Amounts go in as decimal text and are stored as whole cents, so both forms appear in
 * the checks. Refusals are compared by their text, which errorOf turns from an exception into a
 * string.
 */
#include "ChargingFixture.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportOutput.h"
#include "platform/reports/ReportRenderer.h"
#include "server/demo/Demo.h"

#include <QRandomGenerator>
#include <QtTest>

using chargingfixture::Hospital;
using chargingfixture::roomOfClass;

namespace {

// Keeps the order of the rows, so comparing the result checks the sorting as well as the
// selection.
QStringList codes(const db::Recordset& rows) {
    QStringList list;
    for (int i = 0; i < rows.recordCount(); ++i)
        list << rows.text("itemid", i);
    return list;
}

// Returns an empty string when nothing was thrown, so the accepted case can be compared like a
// refusal. Other kinds of exception pass through and fail the test.
QString errorOf(const std::function<void()>& fn) {
    try {
        fn();
    } catch (const db::Error& error) {
        return error.description();
    }
    return {};
}

} // namespace

// The procedures behind a charge slip, called by name as the screens call them.
class tst_ChargingProcedures : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup() { m_hospital.reset(); }
    void showItems_data();
    void showItems();
    void chargeLineRefusals_data();
    void chargeLineRefusals();
    void revocationNegatesItsOwnLine();
    void processRequestPricesByRoomClass();
    void logbookMarkOfALineNoLongerPending();
    void slipReportShowsTheSlip();
    void demoHospitalSlips();

private:
    std::unique_ptr<Hospital> m_hospital;
};

void tst_ChargingProcedures::init() {
    m_hospital = std::make_unique<Hospital>();
    // The class of this room decides the prices that a nurse's request gets in
    // processRequestPricesByRoomClass.
    m_hospital->admit("A100", "H100", "SANTOS", roomOfClass('B'));
    // Two items made for the search: one with a percent sign in its description, and an inactive
    // one that must not be found even by its exact code.
    m_hospital->connection().execute(
        R"(INSERT INTO CORVALE..tbTambSupplyItem (itemid, Description, OtherRevenueID, Active)
                                        VALUES ('PCT01', 'Sheet 100% cotton', 'OR-PCT01', 1),
                                               ('OLD01', 'Old sheet', 'OR-OLD01', 0))");
}

void tst_ChargingProcedures::showItems_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    // The order follows the description, not the code: LIN03 comes before LIN02, whose description
    // is "Pillow case".
    QTest::addRow("empty text lists every active item by description")
        << "" << QStringList{"LIN01", "LIN03", "LIN02", "PCT01", "SUP01", "SUP02", "LIN04"};
    // The text is trimmed and compared without case. It matches one code exactly, so nothing else
    // is listed.
    QTest::addRow("a code alone, ignoring case and blanks") << " lin02 " << QStringList{"LIN02"};
    QTest::addRow("code prefix") << "LIN0" << QStringList{"LIN01", "LIN03", "LIN02", "LIN04"};
    QTest::addRow("description part") << "soap" << QStringList{"SUP01", "SUP02"};
    QTest::addRow("an exact code beats the prefix") << "SUP01" << QStringList{"SUP01"};
    // Used as a LIKE wildcard the sign would list every active item; taken literally it finds only
    // "Sheet 100% cotton".
    QTest::addRow("percent sign matches literally") << "%" << QStringList{"PCT01"};
    QTest::addRow("inactive items are not listed") << "OLD01" << QStringList{};
}

void tst_ChargingProcedures::showItems() {
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    const db::Recordset rows =
        m_hospital->connection().call("CORVALE..sp_Tamb_ShowItems", {"1", text});
    QCOMPARE(codes(rows), items);
    // Checked for each case, also the one without rows: an empty result still has its columns.
    QCOMPARE(rows.columns(), (QStringList{"itemid", "Description", "UnitPrice"}));
    // This is the price shown in the list. A request for the same item from the class B room comes
    // to 12.50 each, so the two must not be mixed up.
    if (items == QStringList{"LIN02"})
        QCOMPARE(rows.text("UnitPrice"), QString("20.00"));
}

// A charge line the procedure cannot store whole is refused and stores nothing.
void tst_ChargingProcedures::chargeLineRefusals_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("error");
    // The tests below change one value by its position: 0 is the slip number, 2 the admission, 4
    // the date, 5 the billing item, 6 the quantity and 7 the amount.
    const QStringList good{"C00001Z",  "H100", "A100", "R-B",  "3/5/2024",
                           "OR-LIN01", "2",    "90",   "QX001"};
    QTest::addRow("accepted") << good << "";
    // Changes a copy and leaves the good line as it was, so each case differs from an accepted
    // line in exactly one value and the error can only come from that.
    auto with = [&](int i, const QString& v) {
        QStringList a = good;
        a[i] = v;
        return a;
    };
    // A blank counts as no number, but the message repeats the value as given, hence the two
    // blanks at its end.
    QTest::addRow("no slip number") << with(0, " ") << "Invalid value for slip number:  ";
    QTest::addRow("unknown admission") << with(2, "A999") << "Unknown admission number: A999";
    QTest::addRow("billing item not in the catalogue")
        << with(5, "OR-NONE") << "No billing item for Item Code OR-NONE.";
    // Three decimals would be 100.5 cents, which whole cents cannot hold; the line is refused
    // instead of rounded.
    QTest::addRow("amount with three decimals") << with(7, "1.005") << "Invalid amount: 1.005";
    QTest::addRow("a date that is none") << with(4, "13/45/2024") << "Invalid date: 13/45/2024";
    QTest::addRow("quantity not a number") << with(6, "two") << "Invalid value for quantity: two";
    // A negative amount is taken as a revocation. The bill is still empty, so there is no line it
    // could negate.
    QTest::addRow("negative amount with no line to revoke")
        << with(7, "-90") << "No Items are to be revoked. ";
}

void tst_ChargingProcedures::chargeLineRefusals() {
    QFETCH(QStringList, args);
    QFETCH(QString, error);
    QVariantList values;
    for (const QString& a : args)
        values << a;
    QCOMPARE(
        errorOf([&] { m_hospital->connection().call("CORVALE..sp_Tamb_UpdateCharging", values); }),
        error);
    // Besides the message, the table must show that a refused line left nothing behind: one line
    // when accepted, none otherwise.
    QCOMPARE(m_hospital->billingLines(), error.isEmpty() ? 1 : 0);
}

// The same item on two slips: a revocation by line key negates that line and no other, once.
void tst_ChargingProcedures::revocationNegatesItsOwnLine() {
    auto& c = m_hospital->connection();
    // The loop variable is a character pointer; comparing it through QString compares the text and
    // not the address. The two lines differ in slip and room only.
    for (const char* slip : {"C00001Z", "C00002Z"})
        c.call("CORVALE..sp_Tamb_UpdateCharging",
               {slip, "H100", "A100", slip == QString("C00001Z") ? "R-B" : "R-A", "3/5/2024",
                "OR-LIN03", "1", "130", "QX001"});
    // The key of the second line is used, so that a revocation which simply took the first line
    // with this item would be noticed.
    const int second =
        c.open("SELECT LineID FROM BILLING..tbBillDailyBill WHERE RefNum = 'C00002Z'")
            .field("LineID")
            .toInt();
    // The tenth value is the key of the line to negate. Without it the procedure has to find the
    // line itself, as the last call of this test shows.
    c.call("CORVALE..sp_Tamb_UpdateCharging",
           {"C00002Z", "H100", "A100", "R-A", "03/05/2024", "OR-LIN03", "1", "-130", "QX002",
            QString::number(second)});
    const db::Recordset revocation = c.open("SELECT RefNum, RoomID, Amount, RevokesLineID, UserID "
                                            "FROM BILLING..tbBillDailyBill WHERE Amount < 0");
    QCOMPARE(revocation.recordCount(), 1);
    QCOMPARE(revocation.text("RefNum"), QString("C00002Z"));
    QCOMPARE(revocation.text("RoomID"), QString("R-A"));
    QCOMPARE(revocation.field("Amount").toInt(), -13000);
    QCOMPARE(revocation.field("RevokesLineID").toInt(), second);
    // The same call once more: the line named by the key already has its revocation, so it is
    // refused although the other slip's line with this item is still open.
    QCOMPARE(errorOf([&] {
                 c.call("CORVALE..sp_Tamb_UpdateCharging",
                        {"C00002Z", "H100", "A100", "R-A", "03/05/2024", "OR-LIN03", "1", "-130",
                         "QX002", QString::number(second)});
             }),
             QString("This item is already revoked."));
    // The first slip's line is still there to revoke, found without a key.
    c.call("CORVALE..sp_Tamb_UpdateCharging",
           {"C00001Z", "H100", "A100", "R-B", "03/05/2024", "OR-LIN03", "1", "-130", "QX002"});
    // One revocation by key and one found without it; the refused call in between added none.
    QCOMPARE(
        c.open("SELECT COUNT(*) AS N FROM BILLING..tbBillDailyBill WHERE RevokesLineID IS NOT NULL")
            .field("N")
            .toInt(),
        2);
}

// A nurse's request is priced at the room class of the admission's room, lines in order.
void tst_ChargingProcedures::processRequestPricesByRoomClass() {
    // Returns the keys of the request lines in the order they were given, which the checks below
    // rely on.
    const QList<int> lines =
        m_hospital->addNurseRequest("RQ1", "A100", {{"LIN02", 3}, {"LIN03", 1}});
    // The blanks around the admission number are deliberate: the procedure has to trim them to
    // find the request.
    const db::Recordset rows =
        m_hospital->connection().call("CORVALE..sp_Corvale_Process_Request", {" A100 "});
    QCOMPARE(rows.columns(),
             (QStringList{"itemid", "Description", "Quantity", "Amount", "RequestLine"}));
    QCOMPARE(rows.recordCount(), 2);
    // The amount is for the whole line: three at 12.50 make 37.50. The second line is for one
    // piece, so there price and amount are the same.
    QCOMPARE(rows.text("Amount", 0), QString("37.50"));
    QCOMPARE(rows.text("Amount", 1), QString("130.00"));
    QCOMPARE(rows.field("RequestLine", 1).toInt(), lines[1]);
}

void tst_ChargingProcedures::logbookMarkOfALineNoLongerPending() {
    auto& c = m_hospital->connection();
    const QList<int> lines = m_hospital->addNurseRequest("RQ1", "A100", {{"LIN02", 1}});
    const QString line = QString::number(lines[0]);
    // Marking the line moves the request's status to C and notes the slip number in the logbook.
    c.call("CORVALE..sp_Tamb_Update_Nurse_Logbook", {"A100", line, "C00001Z"});
    QCOMPARE(c.open("SELECT Status FROM STATION..tbNurseRequest").text("Status"), QString("C"));
    // A second mark with another slip number is refused, so one request line cannot end up on two
    // slips. The logbook keeps the first number.
    QCOMPARE(errorOf([&] {
                 c.call("CORVALE..sp_Tamb_Update_Nurse_Logbook", {"A100", line, "C00002Z"});
             }),
             QString("The request is no longer pending."));
    QCOMPARE(c.open("SELECT ChargeSlip FROM STATION..tbNurseLogbook").text("ChargeSlip"),
             QString("C00001Z"));
}

// The printed slip: hospital, slip number, patient, room, each line and the total, charged by.
void tst_ChargingProcedures::slipReportShowsTheSlip() {
    auto& c = m_hospital->connection();
    // The amount is the total of the line and not a unit price: three pillow cases for 37 print as
    // 37.00, not 111.00.
    for (const auto& [item, quantity, amount] :
         {std::tuple{"OR-LIN02", "3", "37"}, std::tuple{"OR-SUP02", "1", "1000"}})
        c.call("CORVALE..sp_Tamb_UpdateCharging",
               {"C00007Z", "H100", "A100", "R-B", "3/5/2024", item, quantity, amount, "QX001"});
    // A slip of the same patient, room and day, so only the slip number can keep its line out of
    // the report.
    c.call("CORVALE..sp_Tamb_UpdateCharging",
           {"C00008Z", "H100", "A100", "R-B", "3/5/2024", "OR-LIN01", "1", "45", "QX001"});
    const auto definition = reports::ReportDefinition::load(QStringLiteral(SLIP_REPORT));
    // The address expected on the slip is the second parameter; the CompanyAddress setting gets a
    // different text so that the two can be told apart.
    const QString text = reports::toPlainText(
        reports::render(definition, QStringList{"C00007Z", "1 Test Street"},
                        {{"CompanyName", "Test Hospital"}, {"CompanyAddress", "unused"}}, c));
    // Columns are separated by tabs in the plain text, so an item's code, description, quantity
    // and amount are checked as one run and cannot come from different lines.
    for (const QString expected :
         {"Test Hospital", "1 Test Street", "Charge Slip #: C00007Z", "SANTOS, MARIA LOPEZ", "A100",
          "H100", "R-B", "03/05/2024", "DELA CRUZ, JUAN SANTOS", "LIN02\tPillow case\t3\t37.00",
          "SUP02\tSoap dish\t1\t1,000.00", "TOTAL"})
        QVERIFY2(text.contains(expected), qPrintable(expected + " not in:\n" + text));
    // The two lines add up: 37.00 and 1,000.00 make 1,037.00.
    QVERIFY(text.contains("1,037.00"));
    QVERIFY(!text.contains("Bed sheet")); // another slip's line
}

// The demo's slips are what the screen posts: lines under the second number of each opening, the
// nurse's request charged whole and done, the patient's later request still pending; then what
// the lists did: one line revoked, one request turned down, one extra bed stopped.
void tst_ChargingProcedures::demoHospitalSlips() {
    // Uses a data directory of its own instead of the hospital from init, so the counts below are
    // those of the demo alone.
    testsupport::TempDataDir dir;
    server::demo::build(dir.connection(),
                        {QString::number(QRandomGenerator::global()->generate64(), 36), {}});
    auto& c = dir.connection();
    // Source L selects the slip lines and leaves out billed beds, and the amount filter leaves out
    // the revocation, which would otherwise count as another line of its slip. Sorting by the
    // smallest key gives the slips in posting order, so the indexes used below are stable.
    const db::Recordset slips =
        c.open(R"(SELECT RefNum, IDNum, COUNT(*) AS Lines, SUM(Amount) AS Cents
        FROM BILLING..tbBillDailyBill WHERE Source = 'L' AND Amount > 0 GROUP BY RefNum ORDER BY MIN(LineID))");
    QCOMPARE(slips.recordCount(), 4);
    QStringList shape;
    for (int i = 0; i < slips.recordCount(); ++i)
        shape << slips.text("IDNum", i) + ":" + slips.text("Lines", i);
    // Each entry is an admission and its number of lines: three slips for A1006 and one for A1001.
    QCOMPARE(shape, (QStringList{"A1006:2", "A1006:1", "A1001:2", "A1006:2"}));
    // Counted without the amount filter, so the revocation is included; still four, because it
    // reuses the number of the slip it belongs to.
    QCOMPARE(
        c.open(
             "SELECT COUNT(DISTINCT RefNum) AS N FROM BILLING..tbBillDailyBill WHERE Source = 'L'")
            .field("N")
            .toInt(),
        4);
    // Slip 1's bed sheets are revoked by their own line; 203's extra bed is billed for its day.
    const db::Recordset revocation =
        c.open(R"(SELECT r.RefNum, r.Amount, l.Amount AS Charged FROM BILLING..tbBillDailyBill r
        JOIN BILLING..tbBillDailyBill l ON l.LineID = r.RevokesLineID)");
    QCOMPARE(revocation.recordCount(), 1);
    QCOMPARE(revocation.text("RefNum"), slips.text("RefNum", 0));
    // The revocation is joined to the line it names by key, and the two amounts must cancel out to
    // zero.
    QCOMPARE(revocation.field("Amount").toInt(), -revocation.field("Charged").toInt());
    const db::Recordset bed = c.open(R"(SELECT b.Quantity, b.Amount FROM CORVALE..tbTambExtraBed e
        JOIN BILLING..tbBillDailyBill b ON b.LineID = e.PostedLineID WHERE e.IdNum = 'A1002' AND e.stopdate IS NOT NULL)");
    QCOMPARE(bed.recordCount(), 1);
    // One day at the daily rate of 350.00, in cents.
    QCOMPARE(bed.field("Amount").toInt(), 35000);
    QCOMPARE(c.call("CORVALE..sp_Tamb_WithExtraBed").recordCount(),
             3); // 302's and 405's bed and TV
    // No slip shares its number with a running extra bed.
    QVERIFY(
        c.open(
             R"(SELECT 1 FROM BILLING..tbBillDailyBill b JOIN CORVALE..tbTambExtraBed e ON e.csnumber = b.RefNum
                      WHERE b.Source = 'L')")
            .isEmpty());
    const db::Recordset requests =
        c.open("SELECT RequestNo, Status FROM STATION..tbNurseRequest WHERE RequestNo IN "
               "('RQ0002', 'RQ0004', 'RQ0005') ORDER BY RequestNo");
    // Sorted by number, so the rows are RQ0002 still pending, RQ0004 charged and RQ0005 turned
    // down.
    QCOMPARE(requests.text("Status", 0), QString("P"));
    QCOMPARE(requests.text("Status", 1), QString("C"));
    QCOMPARE(requests.text("Status", 2), QString("X"));
    QCOMPARE(c.call("CORVALE..sp_Corvale_CheckPending").field("TotalPending").toInt(), 3);
    // Index 3 is the last slip, the one with two lines for A1006. Both logbook lines of the
    // charged request must carry its number, so the request went onto one slip whole.
    QCOMPARE(c.open("SELECT COUNT(*) AS N FROM STATION..tbNurseLogbook WHERE RequestNo = 'RQ0004' "
                    "AND ChargeSlip = ?",
                    {slips.text("RefNum", 3)})
                 .field("N")
                 .toInt(),
             2);
}

QTEST_MAIN(tst_ChargingProcedures)
#include "tst_chargingprocedures.moc"
