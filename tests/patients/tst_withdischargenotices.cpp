#include "ChargingFixture.h"
#include "MessageRecorder.h"
#include "patients/frmWithDischargeNotices.h"
#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/Colours.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ShellHooks.h"

#include <QDialog>
#include <QPushButton>
#include <QtTest>

using chargingfixture::Hospital;
using chargingfixture::roomOfClass;
using patients::frmWithDischargeNotices;
using testsupport::MessageRecorder;

namespace {

const QString NoPendingCharges =
    QStringLiteral("Patient's with Discharge Notices Don't Have Pending Extra Bed Charges");

// The admissions the extra-bed stop was sent for, with the user, in the order sent.
QList<QStringList> stopsIn(db::Connection& c) {
    QList<QStringList> stops;
    for (const db::TraceEntry& entry : c.trace().entries())
        if (entry.kind == db::TraceEntry::Kind::Call &&
            entry.name.endsWith(QLatin1String("sp_Tamb_UpdateBedCharging")))
            stops.append(entry.args);
    return stops;
}

} // namespace

// The second discharge-notice list: the marks of running extra-bed charges, the stop of the
// chosen admission, the direct prints of every listed patient with an extra-bed row, the message
// for each without, and a print that fails.
class tst_WithDischargeNotices : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void marksRunningChargesWithoutMovingTheCurrentRow();
    void clearPatients_data();
    void clearPatients();
    void aFailedPrintIsReported();
    void withoutNoticesNothingIsStopped();
    void demoHospital();

private:
    std::unique_ptr<Hospital> m_hospital;
};

// A100's extra bed was stopped already, A200's still runs, A300 has none.
void tst_WithDischargeNotices::init() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_hospital = std::make_unique<Hospital>();
    m_hospital->admit("A100", "H100", "SANTOS", roomOfClass('B'), "2024-03-01 10:00");
    m_hospital->admit("A200", "H200", "REYES", roomOfClass('C'), "2024-03-02 10:00");
    m_hospital->admit("A300", "H300", "CRUZ", roomOfClass('D'), "2024-03-03 10:00");
    for (const char* admission : {"A100", "A200", "A300"})
        m_hospital->addDischargeNotice(admission, false);
    auto& c = m_hospital->connection();
    c.call("CORVALE..sp_Feed_StartExtraBed",
           {"C00011Z", "A100", "EB01", "Extra bed", "350.00", "2024-03-02 10:00"});
    c.call("CORVALE..sp_Tamb_UpdateBedCharging", {"A100", "QX009"});
    c.call("CORVALE..sp_Feed_StartExtraBed",
           {"C00012Z", "A200", "EB01", "Extra bed", "350.00", "2024-03-03 10:00"});
    m_hospital->installSession();
}

void tst_WithDischargeNotices::cleanup() {
    forms::resetInstances();
    m_hospital.reset();
}

void tst_WithDischargeNotices::marksRunningChargesWithoutMovingTheCurrentRow() {
    frmWithDischargeNotices& list = forms::loaded<frmWithDischargeNotices>();
    forms::FlexGrid& grid = *list.GridPatient;
    QCOMPARE(grid.rows(), 4);
    QCOMPARE(grid.textMatrix(0, 2).trimmed(), QString("Patient Name"));
    QCOMPARE(grid.textMatrix(2, 1), QString("A200"));
    QCOMPARE(grid.row(), 1);
    const forms::CellStyle marked = grid.cellStyle(2, 1);
    QCOMPARE(marked.back, forms::vbColor(0x00FF00FF));
    QCOMPARE(marked.fore, forms::vbColor(0x00C0C0C0));
    QVERIFY(marked.bold);
    // A stopped charge (withcharge 0) and no charge at all leave their rows plain.
    QVERIFY(grid.cellStyle(1, 1).isPlain());
    QVERIFY(grid.cellStyle(3, 1).isPlain());
}

void tst_WithDischargeNotices::clearPatients_data() {
    QTest::addColumn<int>("chosenRow");
    QTest::addColumn<QString>("stopped");
    QTest::newRow("no row chosen: the first patient") << 0 << "A100";
    QTest::newRow("the chosen patient") << 2 << "A200";
}

// The stop goes to the chosen admission alone; then every row with an extra-bed row, stopped
// or running, prints its slip (slip number, then address) straight to the printer, and each row
// without one gets the message.
void tst_WithDischargeNotices::clearPatients() {
    QFETCH(int, chosenRow);
    QFETCH(QString, stopped);
    auto& c = m_hospital->connection();
    frmWithDischargeNotices& list = forms::loaded<frmWithDischargeNotices>();
    if (chosenRow > 0)
        list.GridPatient->setRow(chosenRow);
    c.trace().clear();
    MessageRecorder messages;
    list.cmdClear->click();

    QCOMPARE(stopsIn(c), (QList<QStringList>{{stopped, "QX001"}}));
    const bool a200Runs = stopped != QLatin1String("A200");
    QCOMPARE(c.call("CORVALE..sp_Tamb_SearchExtraBedCharge", {"A200"}).field("withcharge").toInt(),
             a200Runs ? 1 : 0);
    QCOMPARE(messages.texts(), QStringList{NoPendingCharges});
    QCOMPARE(messages.last().title, QString("Message"));
    const auto& reports = m_hospital->reports();
    QCOMPARE(reports.size(), 2);
    const QStringList slips{"C00011Z", "C00012Z"};
    for (int i = 0; i < reports.size(); ++i) {
        QCOMPARE(reports[i].file, QString("ChargingLinen.rpt"));
        QVERIFY(!reports[i].inReportsFolder);
        QCOMPARE(reports[i].values, (QStringList{slips[i], "1 Test Street"}));
        QCOMPARE(reports[i].caption, QString("Print ExtraBed Charges"));
        QVERIFY(reports[i].directPrint);
        QVERIFY(!reports[i].showGroupTree);
    }
    // The list loaded again keeps no marks.
    QVERIFY(list.GridPatient->cellStyle(2, 1).isPlain());
}

// Without a printer the print fails: the user sees why, and nothing claims the slips printed.
void tst_WithDischargeNotices::aFailedPrintIsReported() {
    patients::Session session;
    session.strCompanyAddress = [] { return QStringLiteral("1 Test Street"); };
    session.openReport = [](const patients::ReportCall&) {
        throw db::Error("No printer is installed.");
    };
    patients::setSession(std::move(session));
    MessageRecorder messages;
    forms::loaded<frmWithDischargeNotices>().cmdClear->click();
    QCOMPARE(messages.texts(), QStringList{"No printer is installed."});
}

// With no notices the grid keeps its one empty row: it names no admission, so nothing is
// stopped, and it has no extra-bed rows, so the message comes once.
void tst_WithDischargeNotices::withoutNoticesNothingIsStopped() {
    auto& c = m_hospital->connection();
    for (const char* admission : {"A100", "A200", "A300"})
        c.call("PATIENT_DATA..sp_Feed_Discharge", {admission, "2024-03-07 10:00", "Home", ""});
    frmWithDischargeNotices& list = forms::loaded<frmWithDischargeNotices>();
    QCOMPARE(list.GridPatient->rows(), 2);
    c.trace().clear();
    MessageRecorder messages;
    list.cmdClear->click();
    QVERIFY(stopsIn(c).isEmpty());
    QCOMPARE(messages.texts(), QStringList{NoPendingCharges});
    QVERIFY(m_hospital->reports().isEmpty());
}

void tst_WithDischargeNotices::demoHospital() {
    cleanup();
    chargingfixture::DemoHospital demo;
    frmWithDischargeNotices& list = forms::loaded<frmWithDischargeNotices>();
    QCOMPARE(list.GridPatient->rows(), 4); // 204's, 301's and 401's notices
    QVERIFY(chargingfixture::showAndKeepPicture(list.window(), "frmWithDischargeNotices"));
    forms::resetInstances();
}

QTEST_MAIN(tst_WithDischargeNotices)
#include "tst_withdischargenotices.moc"
