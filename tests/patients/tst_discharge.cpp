#include "ChargingFixture.h"
#include "DialogAnswerer.h"
#include "MessageRecorder.h"
#include "patients/PatientScreens.h"
#include "patients/frmClearPatient.h"
#include "patients/frmDischargeNotice.h"
#include "patients/frmLinenCharge.h"
#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ShellHooks.h"
#include "server/demo/Demo.h"

#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTreeWidget>
#include <QtTest>

using chargingfixture::Hospital;
using chargingfixture::roomOfClass;
using patients::frmClearPatient;
using patients::frmDischargeNotice;
using testsupport::DialogAnswerer;
using testsupport::MessageRecorder;

namespace {

// The procedure calls of the trace, with their arguments exactly as sent.
QList<QPair<QString, QStringList>> callsIn(db::Connection& c) {
    QList<QPair<QString, QStringList>> calls;
    for (const db::TraceEntry& entry : c.trace().entries())
        if (entry.kind == db::TraceEntry::Kind::Call)
            calls.append({entry.name.section(QStringLiteral(".."), 1), entry.args});
    return calls;
}

QString clearDateOf(db::Connection& c, const QString& admission) {
    return c.call("CORVALE..sp_Tamb_LoadDischargeNoticePatient", {admission}).text("ClearDate");
}

int bedLines(db::Connection& c) {
    return c.open("SELECT COUNT(*) AS N FROM BILLING..tbBillDailyBill WHERE Source = 'B'")
        .field("N")
        .toInt();
}

} // namespace

// Discharge notices and clearing a patient for discharge: the list and its icons, the clearing
// with its extra-bed slip and stop as one transaction, the read-only and empty cases, a notice
// cleared at another workstation, and the round between the list and the clearing screen.
class tst_Discharge : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listShowsTheNoticesOfPatientsInTheHouse();
    void clearingSendsTheCallsAsTheContractSays();
    void extraBedSlip_data();
    void extraBedSlip();
    void aFailingStopLeavesThePatientNotCleared();
    void clearedOrMissingNoticeCannotBeSaved();
    void noticeClearedMeanwhileWritesNothing();
    void refusedConfirmationWritesNothing();
    void roundBetweenListAndClearing();
    void clearingDoesNotBill();
    void demoHospital();

private:
    frmClearPatient& openClearing(const QString& admission);

    std::unique_ptr<Hospital> m_hospital;
    bool m_accept = true;
};

void tst_Discharge::init() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_hospital = std::make_unique<Hospital>();
    m_hospital->admit("A100", "H100", "SANTOS", roomOfClass('B'), "2024-03-01 10:00");
    m_hospital->admit("A200", "H200", "REYES", roomOfClass('F'), "2024-03-02 10:00");
    m_hospital->addDischargeNotice("A100", true);
    m_hospital->addDischargeNotice("A200", false);
    m_hospital->installSession();
    m_accept = true;
    forms::setPostingConfirmation([this](QWidget*, const QString&) { return m_accept; });
}

void tst_Discharge::cleanup() {
    forms::resetInstances();
    forms::setPostingConfirmation({});
    m_hospital.reset();
}

// The clearing screen as the list's Select leaves it: loaded for the chosen admission.
frmClearPatient& tst_Discharge::openClearing(const QString& admission) {
    frmDischargeNotice& list = forms::loaded<frmDischargeNotice>();
    const auto found = list.lvwRequest->findItems(admission, Qt::MatchExactly, 2);
    if (!found.isEmpty()) {
        list.lvwRequest->setCurrentItem(found.first());
        list.cmdSelect->click();
    }
    frmClearPatient& clearing = forms::loaded<frmClearPatient>();
    m_hospital->connection().trace().clear();
    return clearing;
}

// Every notice of an admission still in the house, under the list's headers, with the cleared
// or open icon; a notice without a date shows an empty time; a discharged patient's is gone.
void tst_Discharge::listShowsTheNoticesOfPatientsInTheHouse() {
    auto& c = m_hospital->connection();
    m_hospital->admit("A300", "H300", "CRUZ", roomOfClass('C'));
    c.call("STATION..sp_Feed_AddDischargeNotice", {"A300", "", "", "", ""});
    m_hospital->admit("A400", "H400", "LIM", roomOfClass('D'));
    m_hospital->addDischargeNotice("A400", true);
    c.call("PATIENT_DATA..sp_Feed_Discharge", {"A400", "2024-03-07 10:00", "Home", ""});
    c.call("CORVALE..sp_Tamb_ClearPatientForDischarge", {"A100", "QX001", ""});

    frmDischargeNotice& list = forms::loaded<frmDischargeNotice>();
    QTreeWidget* view = list.lvwRequest;
    QStringList headers;
    for (int col = 0; col < view->columnCount(); ++col)
        headers << view->headerItem()->text(col);
    QCOMPARE(headers,
             (QStringList{"Patient", "Room", "Admition No.", "Discharge Nurse", "Notice Time"}));
    QCOMPARE(view->topLevelItemCount(), 3);
    const auto row = [&](int i) {
        QStringList cells;
        for (int col = 0; col < 5; ++col)
            cells << view->topLevelItem(i)->text(col);
        return cells;
    };
    QCOMPARE(row(0),
             (QStringList{"SANTOS, MARIA LOPEZ", "R-B", "A100", "Nurse", "3/6/2024 8:00:00 AM"}));
    QCOMPARE(row(1).at(2), QString("A200"));
    QCOMPARE(row(2), (QStringList{"CRUZ, MARIA LOPEZ", "R-C", "A300", "", ""}));
    const auto icon = [&](int i) { return view->topLevelItem(i)->icon(0).cacheKey(); };
    QCOMPARE(icon(0), frmDischargeNotice::imlStatus("clear").cacheKey());
    QCOMPARE(icon(1), frmDischargeNotice::imlStatus("open").cacheKey());

    // The first notice comes up chosen; Select needs a chosen notice; Close (Esc) forgets it.
    QVERIFY(view->topLevelItem(0)->isSelected());
    view->setCurrentItem(nullptr);
    list.cmdSelect->click();
    QVERIFY(list.isLoaded());
    QCOMPARE(list.IDNum(), QString());
    view->setCurrentItem(view->topLevelItem(1));
    list.cmdSelect->click();
    QVERIFY(!list.isLoaded());
    QCOMPARE(list.IDNum(), QString("A200"));
    QVERIFY(list.Valid());
    list.showModeless();
    QTest::keyClick(list.windowIfLoaded(), Qt::Key_Escape);
    QVERIFY(!list.isLoaded());
    QCOMPARE(list.IDNum(), QString());
    QVERIFY(!list.Valid());
}

// The clearing gets the admission as shown and the sign-in code as returned, both untrimmed,
// and the remarks (30 characters at most) with apostrophes as grave accents; the search and the
// stop get the admission trimmed, the stop the trimmed code.
void tst_Discharge::clearingSendsTheCallsAsTheContractSays() {
    auto& c = m_hospital->connection();
    c.call("CORVALE..sp_Feed_StartExtraBed",
           {"C00009Z", "A200", "EB01", "Extra bed", "350.00", "2024-03-05 10:00"});
    patients::Session session;
    session.employeecode = [] { return QStringLiteral(" QX001 "); };
    session.EmployeeName = [] { return QStringLiteral("DELA CRUZ, JUAN SANTOS"); };
    session.strCompanyAddress = [] { return QStringLiteral("1 Test Street"); };
    session.openReport = [](const patients::ReportCall&) {};
    patients::setSession(std::move(session));

    MessageRecorder messages;
    frmClearPatient& clearing = openClearing("A200");
    QCOMPARE(clearing.txtClearedBy->text(), QString("( QX001 ) DELA CRUZ, JUAN SANTOS"));
    QCOMPARE(clearing.txtClearDate->text(), QString("For clearing"));
    QCOMPARE(clearing.txtAdmDate->text(), QString("3/2/2024 10:00:00 AM"));
    QVERIFY(!clearing.txtSname->isEnabled());
    QVERIFY(clearing.txtHospNo->isReadOnly());
    QTest::keyClicks(clearing.txtClearRemarks, "it's the nurse's bed, 'ok' and more words");
    QCOMPARE(clearing.txtClearRemarks->toPlainText(), QString("it's the nurse's bed, 'ok' and"));
    clearing.txtAdmNo->setText(" A200 ");
    c.trace().clear();

    clearing.cmdSave->click();
    const auto calls = callsIn(c);
    QCOMPARE(calls.size(), 4);
    QCOMPARE(calls[0].first, QString("sp_Tamb_LoadDischargeNoticePatient"));
    QCOMPARE(calls[1],
             qMakePair(QString("sp_Tamb_ClearPatientForDischarge"),
                       QStringList{" A200 ", " QX001 ", "it`s the nurse`s bed, `ok` and"}));
    QCOMPARE(calls[2], qMakePair(QString("sp_Tamb_SearchExtraBedCharge"), QStringList{"A200"}));
    QCOMPARE(calls[3],
             qMakePair(QString("sp_Tamb_UpdateBedCharging"), QStringList{"A200", "QX001"}));
    QCOMPARE(messages.texts(), QStringList{"Patient has been cleared for discharge."});
    QCOMPARE(messages.last().icon, forms::Icon::Information);
    const db::Recordset cleared = c.call("CORVALE..sp_Tamb_LoadDischargeNoticePatient", {"A200"});
    QCOMPARE(cleared.text("UserID"), QString("QX001"));
    QCOMPARE(cleared.text("ClearRemarks"), QString("it`s the nurse`s bed, `ok` and"));
    QVERIFY(!clearing.isLoaded());
    QVERIFY(clearing.ReturnToList());
}

void tst_Discharge::extraBedSlip_data() {
    QTest::addColumn<QStringList>("rows"); // slip and start of each extra-bed row
    QTest::addColumn<bool>("stopped");     // the rows were stopped before the clearing
    QTest::addColumn<QString>("slip");     // the slip shown, "" for no viewer

    QTest::newRow("no extra bed") << QStringList{} << false << "";
    QTest::newRow("bed and TV on one slip")
        << QStringList{"C00007Z", "C00007Z"} << false << "C00007Z";
    QTest::newRow("a running bed before a stopped one")
        << QStringList{"C00003Z", "C00004Z"} << false << "C00004Z";
    QTest::newRow("stopped earlier") << QStringList{"C00005Z"} << true << "C00005Z";
}

// The slip of the first extra-bed row is shown in a viewer after the commit, and the admission's
// bed charging is stopped once; without a row, no viewer and no stop, and the message still
// follows.
void tst_Discharge::extraBedSlip() {
    QFETCH(QStringList, rows);
    QFETCH(bool, stopped);
    QFETCH(QString, slip);
    auto& c = m_hospital->connection();
    for (int i = 0; i < rows.size(); ++i)
        c.call("CORVALE..sp_Feed_StartExtraBed",
               {rows[i], "A100", QString("EB0%1").arg(i), "Extra bed", "350.00",
                QString("2024-03-0%1 10:00").arg(i + 1)});
    if (stopped)
        c.call("CORVALE..sp_Tamb_UpdateBedCharging", {"A100", "QX001"});
    const int billedBefore = bedLines(c);

    MessageRecorder messages;
    openClearing("A100").cmdSave->click();
    QCOMPARE(messages.texts(), QStringList{"Patient has been cleared for discharge."});
    QVERIFY(!clearDateOf(c, "A100").isEmpty());
    int stops = 0;
    for (const auto& call : callsIn(c))
        stops += call.first == QLatin1String("sp_Tamb_UpdateBedCharging");
    QCOMPARE(stops, slip.isEmpty() ? 0 : 1);
    QCOMPARE(bedLines(c) - billedBefore, stopped ? 0 : int(rows.size()));
    const auto& reports = m_hospital->reports();
    if (slip.isEmpty()) {
        QVERIFY(reports.isEmpty());
        return;
    }
    QCOMPARE(reports.size(), 1);
    QCOMPARE(reports[0].file, QString("ChargingLinen.rpt"));
    QVERIFY(!reports[0].inReportsFolder);
    QCOMPARE(reports[0].values, (QStringList{slip, "1 Test Street"}));
    QCOMPARE(reports[0].caption, QString("Print ExtraBed Charges"));
    QVERIFY(!reports[0].showGroupTree);
    QVERIFY(!reports[0].directPrint);
}

// The clearing, the search and the stop commit together: a stop that fails leaves the patient
// not cleared, the bed running and billed for nothing, no slip shown, and the screen open.
void tst_Discharge::aFailingStopLeavesThePatientNotCleared() {
    auto& c = m_hospital->connection();
    c.call("CORVALE..sp_Feed_StartExtraBed",
           {"C00007Z", "A100", "EB01", "Extra bed", "350.00", "2024-03-05 10:00"});
    c.procedures().add("CORVALE..sp_Tamb_UpdateBedCharging",
                       [](db::Connection&, const db::ProcedureArgs&) -> db::Recordset {
                           throw db::Error("disk I/O error");
                       });
    MessageRecorder messages;
    frmClearPatient& clearing = openClearing("A100");
    clearing.cmdSave->click();
    QCOMPARE(messages.texts(), QStringList{"disk I/O error"});
    QVERIFY(clearDateOf(c, "A100").isEmpty());
    QCOMPARE(c.call("CORVALE..sp_Tamb_SearchExtraBedCharge", {"A100"}).field("withcharge").toInt(),
             1);
    QCOMPARE(bedLines(c), 0);
    QVERIFY(m_hospital->reports().isEmpty());
    QVERIFY(clearing.isLoaded());
    QVERIFY(!clearing.ReturnToList());
}

// A cleared notice opens read-only with Close in place of Ignore; without a notice nothing can
// be saved, and the procedure itself refuses to clear an admission no notice names.
void tst_Discharge::clearedOrMissingNoticeCannotBeSaved() {
    auto& c = m_hospital->connection();
    c.call("CORVALE..sp_Tamb_ClearPatientForDischarge", {"A100", "QX001", "done `ok`"});
    frmClearPatient& cleared = openClearing("A100");
    QVERIFY(!cleared.cmdSave->isEnabled());
    QCOMPARE(cleared.cmdIgnore->text(), QString("&Close"));
    QVERIFY(cleared.txtClearRemarks->isReadOnly());
    QCOMPARE(cleared.txtClearRemarks->toPlainText(), QString("done `ok`"));
    QCOMPARE(cleared.txtClearedBy->text(), QString("QX001"));
    QVERIFY(cleared.txtClearDate->text() != QLatin1String("For clearing"));
    QCOMPARE(cleared.GridCharges->rows(), 1); // no charges: the grid stays empty
    cleared.cmdIgnore->click();
    QVERIFY(cleared.ReturnToList());

    forms::resetInstances();
    frmClearPatient& missing = openClearing("A999");
    QVERIFY(!missing.cmdSave->isEnabled());
    QCOMPARE(missing.txtAdmNo->text(), QString());
    QCOMPARE(missing.txtClearDate->text(), QString());
    QVERIFY_THROWS_EXCEPTION(
        db::Error, c.call("CORVALE..sp_Tamb_ClearPatientForDischarge", {"", "QX001", ""}));
    QVERIFY_THROWS_EXCEPTION(
        db::Error, c.call("CORVALE..sp_Tamb_ClearPatientForDischarge", {"A999", "QX001", ""}));
}

// Cleared at another workstation while this screen was open: this Save writes nothing (the first
// clearing stands) and says so, then the list opens again.
void tst_Discharge::noticeClearedMeanwhileWritesNothing() {
    auto& c = m_hospital->connection();
    c.call("CORVALE..sp_Feed_StartExtraBed",
           {"C00007Z", "A100", "EB01", "Extra bed", "350.00", "2024-03-05 10:00"});
    MessageRecorder messages;
    frmClearPatient& clearing = openClearing("A100");
    QTest::keyClicks(clearing.txtClearRemarks, "second");
    c.call("CORVALE..sp_Tamb_ClearPatientForDischarge", {"A100", "QX002", "first"});
    c.trace().clear();

    clearing.cmdSave->click();
    QCOMPARE(messages.texts(), QStringList{"This patient has already been cleared for discharge."});
    const db::Recordset notice = c.call("CORVALE..sp_Tamb_LoadDischargeNoticePatient", {"A100"});
    QCOMPARE(notice.text("UserID"), QString("QX002"));
    QCOMPARE(notice.text("ClearRemarks"), QString("first"));
    QCOMPARE(callsIn(c).size(), 2); // the re-read inside the Save, and the one just above
    QCOMPARE(bedLines(c), 0);
    QVERIFY(m_hospital->reports().isEmpty());
    QVERIFY(clearing.ReturnToList());
}

// Leaving the confirmation with Esc: nothing written, no slip, no message, back to the list.
void tst_Discharge::refusedConfirmationWritesNothing() {
    m_accept = false;
    MessageRecorder messages;
    frmClearPatient& clearing = openClearing("A100");
    clearing.cmdSave->click();
    QVERIFY(messages.isEmpty());
    QVERIFY(callsIn(m_hospital->connection()).isEmpty());
    QVERIFY(clearDateOf(m_hospital->connection(), "A100").isEmpty());
    QVERIFY(!clearing.isLoaded());
    QVERIFY(clearing.ReturnToList());
}

// Select opens the clearing screen, Ignore the list again (loaded afresh), Close ends; the
// clearing screen's close box ends the round too. Only one of the two is ever open.
void tst_Discharge::roundBetweenListAndClearing() {
    frmDischargeNotice& list = forms::instance<frmDischargeNotice>();
    frmClearPatient& clearing = forms::instance<frmClearPatient>();
    QStringList seen;
    const auto choose = [&](const QString& admission) {
        seen << "list";
        QVERIFY(!clearing.isLoaded());
        list.lvwRequest->setCurrentItem(
            list.lvwRequest->findItems(admission, Qt::MatchExactly, 2).first());
        list.cmdSelect->click();
    };

    {
        std::unique_ptr<DialogAnswerer> second, third;
        DialogAnswerer first([&](QWidget*) {
            second = std::make_unique<DialogAnswerer>([&](QWidget*) {
                seen << "clearing " + clearing.txtAdmNo->text();
                QVERIFY(!list.isLoaded());
                third = std::make_unique<DialogAnswerer>([&](QWidget*) {
                    seen << "list";
                    list.cmdClose->click();
                });
                clearing.cmdIgnore->click();
            });
            choose("A200");
        });
        patients::openDischargeNotice();
        QVERIFY(third && third->answered());
    }
    QCOMPARE(seen, (QStringList{"list", "clearing A200", "list"}));

    seen.clear();
    {
        std::unique_ptr<DialogAnswerer> second;
        DialogAnswerer first([&](QWidget*) {
            second = std::make_unique<DialogAnswerer>([&](QWidget* window) {
                seen << "clearing " + clearing.txtAdmNo->text();
                window->close();
            });
            choose("A100");
        });
        patients::openDischargeNotice();
        QVERIFY(second && second->answered());
    }
    QCOMPARE(seen, (QStringList{"list", "clearing A100"}));
    QVERIFY(!list.isLoaded());
    QVERIFY(!clearing.isLoaded());
}

// Clearing is not billing: the charge entry screen still takes a patient whose notice is billed
// and cleared, and still refuses one whose notice is unbilled, cleared or not.
void tst_Discharge::clearingDoesNotBill() {
    auto& c = m_hospital->connection();
    c.call("CORVALE..sp_Tamb_ClearPatientForDischarge", {"A100", "QX001", ""});
    c.call("CORVALE..sp_Tamb_ClearPatientForDischarge", {"A200", "QX001", ""});
    const auto charge = [&](const QString& lastName) {
        patients::openLinenCharge();
        patients::frmLinenCharge& screen = forms::instance<patients::frmLinenCharge>();
        QTest::keyClicks(screen.txtName, lastName);
        QTest::keyClick(screen.txtName, Qt::Key_Return);
        const QString admission = screen.isLoaded() ? screen.txtAdmNo->text() : QString();
        screen.Unload();
        return admission;
    };
    MessageRecorder messages;
    QCOMPARE(charge("santos"), QString("A100"));
    QCOMPARE(charge("reyes"), QString());
}

// The demo hospital: 204's, 301's and 401's notices, only 401's cleared; slip 2's blanket asked
// back, so the cancellation list no longer offers it.
void tst_Discharge::demoHospital() {
    testsupport::TempDataDir dir;
    server::demo::build(dir.connection(),
                        {QString::number(QRandomGenerator::global()->generate64(), 36), {}});
    auto& c = dir.connection();
    const db::Recordset notices = c.call("CORVALE..sp_Tamb_LoadDischargeNotice");
    QStringList shown;
    for (int row = 0; row < notices.recordCount(); ++row)
        shown << notices.text("RoomID", row) +
                     (notices.text("ClearDate", row).isEmpty() ? "" : "*");
    shown.sort();
    QCOMPARE(shown, (QStringList{"204", "301", "401*"}));
    QCOMPARE(c.call("CORVALE..sp_Tamb_LoadDischargeNoticePatient", {"A1011"}).text("UserID"),
             QString("QX001"));
    const db::Recordset request =
        c.open("SELECT q.RefNum, q.ItemCode, q.Status, b.LineID FROM CORVALE..tbTambCancelRequest q"
               " JOIN BILLING..tbBillDailyBill b ON b.LineID = q.LineID");
    QCOMPARE(request.recordCount(), 1);
    QCOMPARE(request.text("RefNum"),
             c.open("SELECT RefNum FROM BILLING..tbBillDailyBill WHERE IDNum = 'A1006'"
                    " GROUP BY RefNum ORDER BY MIN(LineID) LIMIT 1 OFFSET 1")
                 .text("RefNum"));
    QCOMPARE(request.text("ItemCode"), QString("LIN03"));
    QCOMPARE(request.text("Status"), QString("P"));
    const db::Recordset open = c.call("CORVALE..sp_Tamb_GetLinenCharges", {""});
    for (int row = 0; row < open.recordCount(); ++row)
        QVERIFY(open.text("LineID", row) != request.text("LineID"));
}

QTEST_MAIN(tst_Discharge)
#include "tst_discharge.moc"
