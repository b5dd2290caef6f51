#include "ChargingFixture.h"
#include "MessageRecorder.h"
#include "patients/frmCancellation.h"
#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ShellHooks.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using chargingfixture::Hospital;
using chargingfixture::roomOfClass;
using patients::frmCancellation;
using testsupport::MessageRecorder;

namespace {

QList<QStringList> requestCalls(db::Connection& c) {
    QList<QStringList> calls;
    for (const db::TraceEntry& entry : c.trace().entries())
        if (entry.kind == db::TraceEntry::Kind::Call &&
            entry.name.endsWith(QLatin1String("sp_Tamb_RequestCancellation"), Qt::CaseInsensitive))
            calls.append(entry.args);
    return calls;
}

int requests(db::Connection& c) {
    return c.open("SELECT COUNT(*) AS N FROM CORVALE..tbTambCancelRequest").field("N").toInt();
}

QStringList admissionsListed(db::Connection& c, const QString& text) {
    const db::Recordset rows = c.call("CORVALE..sp_Tamb_GetLinenCharges", {text});
    QStringList found;
    for (int row = 0; row < rows.recordCount(); ++row)
        found << rows.text("IDNum", row) + "/" + rows.text("RefNum", row);
    return found;
}

} // namespace

// Cancellation requests: the list of charges that can still be asked back and its search, the
// request's eight arguments, and one open request per line.
class tst_Cancellation : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void searchIsLiteral_data();
    void searchIsLiteral();
    void requestSendsTheLineAsShown();
    void secondRequestForALineStoresNothing();
    void revokedMeanwhileIsRefused();
    void nothingWithoutALineOrConfirmation();

private:
    frmCancellation& open(const QString& search = {});
    int rowOf(frmCancellation& screen, const QString& slip, const QString& code);

    std::unique_ptr<Hospital> m_hospital;
    bool m_accept = true;
};

void tst_Cancellation::init() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_hospital = std::make_unique<Hospital>();
    m_hospital->admit("A100", "H100", "SANTOS", roomOfClass('B'));
    m_hospital->admit("A200", "H200", "O'BRIEN", roomOfClass('C'));
    m_hospital->admit("A300", "H300", "S_NTOS", roomOfClass('D'));
    m_hospital->admit("A400", "H400", "SANTOS", roomOfClass('E'));
    m_hospital->admit("A500", "H500", "MUÑOZ", roomOfClass('F'));
    m_hospital->installSession();
    auto& c = m_hospital->connection();
    const auto post = [&](const char* slip, const char* hosp, const char* adm, const char* room,
                          const char* item, const char* qty, const char* amount) {
        c.call("CORVALE..sp_Tamb_UpdateCharging",
               {slip, hosp, adm, room, "3/5/2024", item, qty, amount, "QX001"});
    };
    post("C00001Z", "H100", "A100", "R-B", "OR-LIN03", "2", "300");
    post("C00001Z", "H100", "A100", "R-B", "OR-LIN01", "1", "45");
    post("C00002Z", "H200", "A200", "R-C", "OR-LIN02", "1", "15");
    post("C00003Z", "H300", "A300", "R-D", "OR-LIN02", "1", "12");
    post("C00004Z", "H400", "A400", "R-E", "OR-LIN04", "1", "22");
    post("C00005Z", "H500", "A500", "R-F", "OR-LIN01", "1", "25");
    // Revoked lines and a discharged patient's lines cannot be asked back.
    post("C00001Z", "H100", "A100", "R-B", "OR-LIN01", "1", "-45");
    c.call("PATIENT_DATA..sp_Feed_Discharge", {"A400", "2024-03-07 10:00", "Home", ""});
    m_accept = true;
    forms::setPostingConfirmation([this](QWidget*, const QString&) { return m_accept; });
}

void tst_Cancellation::cleanup() {
    forms::resetInstances();
    forms::setPostingConfirmation({});
    m_hospital.reset();
}

frmCancellation& tst_Cancellation::open(const QString& search) {
    frmCancellation& screen = forms::loaded<frmCancellation>();
    if (!search.isEmpty()) {
        QTest::keyClicks(screen.txtSearch, search);
        QTest::keyClick(screen.txtSearch, Qt::Key_Return);
    }
    m_hospital->connection().trace().clear();
    return screen;
}

int tst_Cancellation::rowOf(frmCancellation& screen, const QString& slip, const QString& code) {
    for (int row = 1; row < screen.GridCharges->rows(); ++row)
        if (screen.GridCharges->textMatrix(row, 3) == slip &&
            screen.GridCharges->textMatrix(row, 4) == code)
            return row;
    return -1;
}

void tst_Cancellation::searchIsLiteral_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("listed"); // admission/slip, newest line first

    QTest::newRow("empty: every open line in the house")
        << "" << QStringList{"A500/C00005Z", "A300/C00003Z", "A200/C00002Z", "A100/C00001Z"};
    QTest::newRow("last name, any case") << "  santos " << QStringList{"A100/C00001Z"};
    QTest::newRow("underscore is no wildcard") << "S_N" << QStringList{"A300/C00003Z"};
    QTest::newRow("percent is no wildcard") << "%" << QStringList{};
    QTest::newRow("apostrophe") << "o'b" << QStringList{"A200/C00002Z"};
    QTest::newRow("case beyond A to Z") << "muñ" << QStringList{"A500/C00005Z"};
    QTest::newRow("slip number") << "c00002" << QStringList{"A200/C00002Z"};
    QTest::newRow("admission number") << "A1" << QStringList{"A100/C00001Z"};
}

// The search text matches the start of the admission number, slip number or last name,
// ignoring case and with quotes and wildcards taken as typed; revoked lines and the lines of
// discharged patients are not offered.
void tst_Cancellation::searchIsLiteral() {
    QFETCH(QString, text);
    QFETCH(QStringList, listed);
    QStringList distinct = admissionsListed(m_hospital->connection(), text);
    distinct.removeDuplicates();
    QCOMPARE(distinct, listed);
}

// Revoke sends the chosen line as the grid shows it: slip, hidden hospital number, admission,
// hidden room, code, quantity and the amount negated, with the user who opened the screen; the
// request takes the line out of the list.
void tst_Cancellation::requestSendsTheLineAsShown() {
    MessageRecorder messages;
    frmCancellation& screen = open();
    auto* grid = screen.GridCharges.data();
    QCOMPARE(grid->textMatrix(0, 1), QString(" Adm.Number "));
    QCOMPARE(grid->colWidth(9), 0);
    QCOMPARE(grid->colWidth(10), 0);
    const int row = rowOf(screen, "C00001Z", "LIN03");
    QVERIFY(row > 0);
    QCOMPARE(grid->textMatrix(row, 7), QString("300.00"));
    grid->setRow(row);
    auto& c = m_hospital->connection();

    screen.cmdRevoke->click();
    QCOMPARE(requestCalls(c), (QList<QStringList>{{"C00001Z", "H100", "A100", "R-B", "LIN03", "2",
                                                   "-300", "QX001"}}));
    QCOMPARE(messages.texts(), QStringList{"Data Successfully Revoked!"});
    QCOMPARE(messages.last().title, QString("Message"));
    const db::Recordset stored =
        c.open("SELECT RefNum, IDNum, ItemCode, Quantity, AmountCents, RequestedBy, Status"
               " FROM CORVALE..tbTambCancelRequest");
    QCOMPARE(stored.rows(),
             (QList<QVariantList>{{"C00001Z", "A100", "LIN03", 2, -30000, "QX001", "P"}}));
    QCOMPARE(rowOf(screen, "C00001Z", "LIN03"), -1);
}

// The list keeps a line shown when the reload finds nothing (or another workstation asked first):
// asking for it again stores no second request and still reports the request made.
void tst_Cancellation::secondRequestForALineStoresNothing() {
    MessageRecorder messages;
    frmCancellation& screen = open("O'B");
    QCOMPARE(screen.GridCharges->rows(), 2);
    screen.GridCharges->setRow(1);
    screen.cmdRevoke->click();
    QCOMPARE(screen.GridCharges->rows(), 2); // nothing left to list: the line stays shown
    screen.cmdRevoke->click();
    QCOMPARE(requestCalls(m_hospital->connection()).size(), 2);
    QCOMPARE(requests(m_hospital->connection()), 1);
    QCOMPARE(messages.texts(),
             (QStringList{"Data Successfully Revoked!", "Data Successfully Revoked!"}));
}

// A line revoked at the charged-items list after this list was read gets no request.
void tst_Cancellation::revokedMeanwhileIsRefused() {
    MessageRecorder messages;
    frmCancellation& screen = open("O'B");
    m_hospital->connection().call(
        "CORVALE..sp_Tamb_UpdateCharging",
        {"C00002Z", "H200", "A200", "R-C", "3/5/2024", "OR-LIN02", "1", "-15", "QX001"});
    screen.GridCharges->setRow(1);
    screen.cmdRevoke->click();
    QCOMPARE(messages.texts(), QStringList{"This item is already revoked."});
    QCOMPARE(requests(m_hospital->connection()), 0);
}

// Before any line is listed, or when the confirmation is refused, nothing is sent or said.
void tst_Cancellation::nothingWithoutALineOrConfirmation() {
    MessageRecorder messages;
    m_hospital->connection().execute("DELETE FROM BILLING..tbBillDailyBill");
    frmCancellation& empty = open();
    QCOMPARE(empty.GridCharges->rows(), 1);
    empty.cmdRevoke->click();
    QVERIFY(messages.isEmpty());
    forms::resetInstances();

    m_hospital->connection().call(
        "CORVALE..sp_Tamb_UpdateCharging",
        {"C00009Z", "H100", "A100", "R-B", "3/5/2024", "OR-LIN03", "1", "150", "QX001"});
    m_accept = false;
    frmCancellation& screen = open();
    screen.GridCharges->setRow(1);
    screen.cmdRevoke->click();
    QVERIFY(messages.isEmpty());
    QVERIFY(requestCalls(m_hospital->connection()).isEmpty());
    QCOMPARE(screen.GridCharges->rows(), 2);
}

QTEST_MAIN(tst_Cancellation)
#include "tst_cancellation.moc"
