/*
 * Drives the pending-request list and the charge slip screen with simulated keys and clicks
 * against a hospital built anew for each test. Requests are added through the fixture, the list is
 * opened, and Process or Revoke acts on the grid's current row. Results are checked from three
 * sides: what the screens show, which procedure calls the connection's trace holds, and the
 * request status left in the database. The trace is cumulative, so a test clears it just before
 * the step whose calls it examines. Both screens are shared instances, which is how a test reaches
 * the charge slip that Process has opened.
 */
#include "ChargingFixture.h"
#include "MessageRecorder.h"
#include "patients/PatientScreens.h"
#include "patients/frmCommunication.h"
#include "patients/frmLinenCharge.h"
#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/forms/CellEditor.h"
#include "platform/forms/Colours.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ShellHooks.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using chargingfixture::callsOf;
using chargingfixture::Hospital;
using chargingfixture::roomOfClass;
using patients::frmCommunication;
using patients::frmLinenCharge;
using testsupport::MessageRecorder;

namespace {

// Reads the table directly, so the check doesn't rest on what a screen displays. The tests meet
// three values: P while pending, C once charged, X once revoked.
QString statusOf(db::Connection& c, const QString& requestNo) {
    return c.open("SELECT Status FROM STATION..tbNurseRequest WHERE RequestNo = ?", {requestNo})
        .text("Status");
}

} // namespace

// The nurses' pending requests: the list as typed, Process into a charge slip, Revoke.
class tst_Communication : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listFollowsTheTextBeforeEachKey();
    void processChargesTheRequest();
    void processWithAChargeSlipOpenHandsNothingOver();
    void clearedRequestSlipIsAnOrdinarySlip();
    void revoke_data();
    void revoke();
    void emptyListDoesNothing();

private:
    frmCommunication& open();

    std::unique_ptr<Hospital> m_hospital;
    QList<int> m_lines; // RQ1's request lines
};

// Qt Test runs this before each test function and again before each data row, so no request or
// status carries over. The two surnames share only their first letter: a search for "S" finds both
// patients, "SA" only SANTOS.
void tst_Communication::init() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_hospital = std::make_unique<Hospital>();
    m_hospital->admit("A100", "H100", "SANTOS", roomOfClass('B'));
    m_hospital->admit("A200", "H200", "SMITH", roomOfClass('F'), "2024-03-04 14:30", "JOSE", "");
    m_hospital->installSession();
    // Answers yes to the posting confirmation, so Save runs through without a dialog waiting for
    // input.
    forms::setPostingConfirmation([](QWidget*, const QString&) { return true; });
}

// The screens go first and the hospital last, so no screen outlives the database it was working
// on.
void tst_Communication::cleanup() {
    forms::resetInstances();
    forms::setPostingConfirmation({});
    m_hospital.reset();
}

// Opening reads the list afresh, so a test can call this again to see what has become of a
// request.
frmCommunication& tst_Communication::open() {
    patients::openCommunication();
    return forms::instance<frmCommunication>();
}

// Each key reads the list with the text as it stood before that key; the urgent request's row
// is highlighted, the other's not.
void tst_Communication::listFollowsTheTextBeforeEachKey() {
    m_hospital->addNurseRequest("RQ1", "A100", {{"LIN02", 3}});
    m_hospital->addNurseRequest("RQ2", "A200", {{"LIN01", 1}});
    m_hospital->connection().execute(
        "UPDATE STATION..tbNurseRequest SET Urgent = 'Y' WHERE RequestNo = 'RQ2'");
    frmCommunication& screen = open();
    auto* grid = screen.grdPending.data();
    // Row 0 holds the headers, so two requests make three rows and the first request is row 1.
    QCOMPARE(grid->rows(), 3);
    QCOMPARE(grid->textMatrix(2, 8), QString("RQ2"));
    for (int col : {0, 2, 13}) {
        const forms::CellStyle urgent = grid->cellStyle(2, col);
        QCOMPARE(urgent.back, forms::vbColor(0x00C0FFC0));
        QCOMPARE(urgent.fore, forms::vbColor(0x000000FF));
        QVERIFY(urgent.bold);
        QVERIFY(grid->cellStyle(1, col).isPlain());
    }
    QVERIFY(grid->cellStyle(0, 13).isPlain());

    auto& c = m_hospital->connection();
    // Drops the read made by opening the screen; only the reads caused by keys are compared below.
    c.trace().clear();
    // S reads with the empty text and A reads with "S", which still matches both patients. Return
    // adds no character but triggers the read with "SA", leaving SANTOS alone.
    QTest::keyClicks(screen.txtSearch, "SA");
    QCOMPARE(grid->rows(), 3); // still the list of "S"
    QTest::keyClick(screen.txtSearch, Qt::Key_Return);
    QCOMPARE(
        callsOf(c, "CORVALE..sp_Corvale_Communication"),
        (QStringList{"CORVALE..sp_Corvale_Communication()", "CORVALE..sp_Corvale_Communication(S)",
                     "CORVALE..sp_Corvale_Communication(SA)"}));
    QCOMPARE(grid->rows(), 2);
    QCOMPARE(grid->textMatrix(1, 8), QString("RQ1"));
}

// Process opens the charge entry screen for the request's admission; Save posts the request's
// lines, marks them charged, and the request leaves the list.
void tst_Communication::processChargesTheRequest() {
    MessageRecorder messages;
    const QList<int> lines =
        m_hospital->addNurseRequest("RQ1", "A100", {{"LIN02", 3}, {"LIN03", 1}});
    frmCommunication& screen = open();
    screen.grdPending->setRow(1);
    screen.cmdProcess->click();
    QVERIFY(!screen.isLoaded());
    frmLinenCharge& charging = forms::instance<frmLinenCharge>();
    QVERIFY(charging.isLoaded());
    QVERIFY(charging.isNurseRequestMode());
    QCOMPARE(charging.txtAdmNo->text(), QString("A100"));
    // Row 2 holds the request's second item, so the whole request was handed over and not just its
    // first line.
    QCOMPARE(charging.flgQuery->textMatrix(2, 1), QString("LIN03"));
    const QString slip = charging.txtCSNo->text();
    charging.cmdSave->click();
    QCOMPARE(messages.texts(), QStringList{"Record Has Been Saved."});
    // Billing lines count items, not quantities: 3 of LIN02 and 1 of LIN03 give two lines.
    QCOMPARE(m_hospital->billingLines(slip), 2);
    QCOMPARE(statusOf(m_hospital->connection(), "RQ1"), QString("C"));
    // Column 8 holds the request number; an empty list still has a row 1 to read, with blank
    // cells.
    QCOMPARE(open().grdPending->textMatrix(1, 8), QString());
}

// An open slip is not taken over: nothing is handed over, the request stays pending and its
// list stays open.
void tst_Communication::processWithAChargeSlipOpenHandsNothingOver() {
    MessageRecorder messages;
    m_hospital->addNurseRequest("RQ1", "A100", {{"LIN02", 3}});
    // The slip has to be open before Process is clicked; it has no patient yet, and that alone is
    // enough to turn the request away.
    patients::openLinenCharge();
    frmLinenCharge& charging = forms::instance<frmLinenCharge>();
    frmCommunication& screen = open();
    screen.grdPending->setRow(1);
    screen.cmdProcess->click();
    QCOMPARE(messages.texts(), QStringList{"Please close the open Charge Slip first."});
    QVERIFY(screen.isLoaded());
    QVERIFY(!charging.isNurseRequestMode());
    QCOMPARE(charging.AdmNum(), QString());
    charging.cmdClose->click();
    QCOMPARE(statusOf(m_hospital->connection(), "RQ1"), QString("P"));
}

// Clear on a request's slip leaves an ordinary slip: the next patient's lines are entered and
// posted as usual, and the request stays pending.
void tst_Communication::clearedRequestSlipIsAnOrdinarySlip() {
    MessageRecorder messages;
    m_hospital->addNurseRequest("RQ1", "A100", {{"LIN02", 3}});
    frmCommunication& screen = open();
    screen.grdPending->setRow(1);
    screen.cmdProcess->click();
    frmLinenCharge& charging = forms::instance<frmLinenCharge>();
    charging.cmdClear->click();
    QVERIFY(!charging.isNurseRequestMode());
    QTest::keyClicks(charging.txtName, "smith");
    QTest::keyClick(charging.txtName, Qt::Key_Return);
    // Item code and quantity go through the same box in turn, each ended by Return: 2 of LIN01,
    // then 1 of LIN04.
    for (const char* text : {"LIN01", "2", "LIN04", "1"}) {
        QTest::keyClicks(charging.txtEnter, text);
        QTest::keyClick(charging.txtEnter, Qt::Key_Return);
    }
    // LIN04 in row 2 shows that the request's LIN02 is gone; had it stayed in row 1, LIN04 would
    // be in row 3.
    QCOMPARE(charging.flgQuery->textMatrix(2, 1), QString("LIN04"));
    const QString slip = charging.txtCSNo->text();
    auto& c = m_hospital->connection();
    c.trace().clear();
    charging.cmdSave->click();
    QCOMPARE(messages.texts(), QStringList{"Record Has Been Saved."});
    QCOMPARE(m_hospital->billingLines(slip), 2);
    // This procedure is what turns a request's status to C, so a slip cut loose from its request
    // must not call it.
    QVERIFY(callsOf(c, "CORVALE..sp_Tamb_Update_Nurse_Logbook").isEmpty());
    QCOMPARE(statusOf(c, "RQ1"), QString("P"));
}

// Revoke asks nothing; a request charged elsewhere since the list was read is not reported as
// revoked. Either way the list is read again.
void tst_Communication::revoke_data() {
    QTest::addColumn<bool>("chargedMeanwhile");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("status");
    // The status column is the one expected after the click. In the second row C is already set
    // beforehand and must survive the attempt.
    QTest::addRow("pending") << false << "Data Successfully Revoked!"
                             << "X";
    QTest::addRow("charged meanwhile") << true << "The request is no longer pending."
                                       << "C";
}

void tst_Communication::revoke() {
    QFETCH(bool, chargedMeanwhile);
    QFETCH(QString, message);
    QFETCH(QString, status);
    MessageRecorder messages;
    const QList<int> lines = m_hospital->addNurseRequest("RQ1", "A100", {{"LIN02", 3}});
    frmCommunication& screen = open();
    auto& c = m_hospital->connection();
    // Charges the request behind the open list's back. RQ1 has a single line, so charging lines[0]
    // charges all of it.
    if (chargedMeanwhile)
        c.call("CORVALE..sp_Tamb_Update_Nurse_Logbook",
               {"A100", QString::number(lines[0]), "C00009Z"});
    c.trace().clear();
    screen.grdPending->setRow(1);
    screen.cmdRevoke->click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(messages.last().title, QString("Message"));
    // The call goes out in both cases: the list on screen may be stale, so the outcome is only
    // known after asking the database.
    QCOMPARE(callsOf(c, "CORVALE..sp_Tamb_CancelNurseRequest"),
             QStringList{"CORVALE..sp_Tamb_CancelNurseRequest(A100, QX001, RQ1)"});
    QCOMPARE(statusOf(c, "RQ1"), status);
    QCOMPARE(callsOf(c, "CORVALE..sp_Corvale_Communication").size(), 1);
    QCOMPARE(screen.grdPending->textMatrix(1, 8), QString());
}

// A search that matches nothing leaves no request to act on.
void tst_Communication::emptyListDoesNothing() {
    MessageRecorder messages;
    m_hospital->addNurseRequest("RQ1", "A100", {{"LIN02", 3}});
    frmCommunication& screen = open();
    QTest::keyClicks(screen.txtSearch, "XY");
    // End leaves the text alone but triggers one more read, now with the full "XY"; after the two
    // letters the list was only that of "X".
    QTest::keyClick(screen.txtSearch, Qt::Key_End);
    QCOMPARE(screen.grdPending->textMatrix(1, 2), QString());
    auto& c = m_hospital->connection();
    c.trace().clear();
    screen.cmdProcess->click();
    screen.cmdRevoke->click();
    QVERIFY(messages.isEmpty());
    QVERIFY(c.trace().calls().isEmpty());
    // Asking for the instance doesn't load it, so this check can't itself open the screen.
    QVERIFY(!forms::instance<frmLinenCharge>().isLoaded());
    QCOMPARE(statusOf(c, "RQ1"), QString("P"));
}

// Supplies main and runs the private slots as tests. The include after it must stay, because a
// Q_OBJECT class declared in a .cpp file needs its generated code compiled in the same file.
QTEST_MAIN(tst_Communication)
#include "tst_communication.moc"
