// Charge-slip reprint: the admissions a search lists, the pick of an admission whose number holds
// a hyphen, its charge lines, and the slip the reprint asks for.

#include "ChargingFixture.h"

#include "patients/frmReprintChargeSlip.h"
#include "platform/forms/FlexGrid.h"
#include "server/Server.h"

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

using chargingfixture::Hospital;
using patients::frmReprintChargeSlip;

namespace {

// "2024" is the start of "2024-0001": text before the first hyphen would pick the wrong one.
class Reprints {
public:
    // Admissions 2024-0001 and 2024 get charge lines, while 3000 gets none, so a search that lists
    // 3000 is not looking at slips. The two lines of 2024-0001 share slip QX-100.
    Reprints() {
        h.admit("2024-0001", "H1", "DELA-CRUZ", chargingfixture::roomOfClass('A'));
        h.admit("2024", "H2", "SANTOS-REYES", chargingfixture::roomOfClass('B'));
        h.admit("3000", "H3", "REYES", chargingfixture::roomOfClass('C'));
        line("QX-100", "2024-0001", "H1", "LIN01", "Bed sheet", 2, 15000, "2024-03-05 08:00:00");
        line("QX-100", "2024-0001", "H1", "LIN02", "Pillow case", 1, 4000, "2024-03-05 08:00:00");
        line("QX-200", "2024", "H2", "LIN01", "Bed sheet", 1, 7500, "2024-03-06 09:00:00");
        h.installSession();
    }
    // The body runs before h is destroyed, so the form instances are reset while the hospital
    // still exists, and a screen that a test left loaded does not reach the next one.
    ~Reprints() { forms::resetInstances(); }

    // Writes one charge line straight into the billing table. The bound values follow the column
    // list, where the hospital number comes before the admission, the reverse of the parameters;
    // both are plain text, so a swap would still compile.
    void line(const char* slip, const char* admission, const char* hospNum, const char* item,
              const char* description, int quantity, int cents, const char* when) {
        h.connection().execute(
            "INSERT INTO BILLING..tbBillDailyBill (RefNum, HospNum, IDNum, RoomID, ItemID, "
            "Description, Quantity, Amount, UserID, TransDate) VALUES (?, ?, ?, 'R-A', ?, ?, ?, "
            "?, 'QX001', ?)",
            {slip, hospNum, admission, item, description, quantity, cents, when});
    }

    // Public so that the tests can read the reports asked for.
    Hospital h;
};

QStringList entries(const QListWidget* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Runs a search the way a user does, with Return in the text box. The window has to be shown
// first, because Qt reports a child widget as not visible while its window is hidden.
frmReprintChargeSlip& searched(const QString& text) {
    auto& screen = forms::loaded<frmReprintChargeSlip>();
    screen.window()->show();
    screen.txtAdmNum->setText(text);
    QTest::keyClick(screen.txtAdmNum, Qt::Key_Return);
    return screen;
}

// Return acts on the current row, so the row is set before the key is sent.
void pick(frmReprintChargeSlip& screen, int row) {
    screen.lstPatients->setCurrentRow(row);
    QTest::keyClick(screen.lstPatients, Qt::Key_Return);
}

} // namespace

class tst_Reprint : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { server::registerAll(); }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("listed"); // empty: the list stays hidden
        // Text order compares the sixth characters, and '0' sorts before 'S', so 2024-0001 comes
        // ahead of 2024 although its number is longer.
        QTest::addRow("every admission with a slip, sorted as text")
            << ""
            << QStringList{"2024-0001-DELA-CRUZ, MARIA LOPEZ", "2024-SANTOS-REYES, MARIA LOPEZ"};
        // Both entries begin with "2024-", yet one is expected: the text is matched against the
        // admission number, not the entry as displayed.
        QTest::addRow("admission number")
            << "2024-" << QStringList{"2024-0001-DELA-CRUZ, MARIA LOPEZ"};
        // Covers the blanks around the text as well as the case of its letters.
        QTest::addRow("last name, any case")
            << " santos " << QStringList{"2024-SANTOS-REYES, MARIA LOPEZ"};
        QTest::addRow("no slip") << "3000" << QStringList{};
        // Taken as a wildcard, the percent sign would list both admissions with slips.
        QTest::addRow("wildcards match literally") << "%" << QStringList{};
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, listed);
        Reprints r;
        auto& screen = searched(text);
        QCOMPARE(screen.lstPatients->isVisible(), !listed.isEmpty());
        QCOMPARE(entries(screen.lstPatients), listed);
    }

    void pickAndReprint() {
        Reprints r;
        auto& screen = searched("");
        // Down moves from the text box into the list and lands on its first entry.
        QTest::keyClick(screen.txtAdmNum, Qt::Key_Down);
        QCOMPARE(screen.lstPatients->currentRow(), 0);
        QTest::keyClick(screen.lstPatients, Qt::Key_Return);
        QVERIFY(!screen.lstPatients->isVisible());
        QCOMPARE(screen.AdmissionNumber(), QString("2024-0001"));
        QCOMPARE(screen.txtAdmNum->text(), QString("2024-0001"));
        QCOMPARE(screen.txtHospNum->text(), QString("H1"));
        QCOMPARE(screen.txtRoomID->text(), chargingfixture::roomOfClass('A'));
        forms::FlexGrid* grid = screen.GridCharges;
        // The caption row plus the two lines of QX-100.
        QCOMPARE(grid->rows(), 3);
        QCOMPARE(grid->textMatrix(0, 1), QString(" ChargeSlip# "));
        QCOMPARE(grid->textMatrix(1, 1), QString("QX-100"));
        QCOMPARE(grid->textMatrix(2, 3), QString("Pillow case"));
        // The second line is chosen, but what goes to the report is its slip number, so the
        // reprint covers the whole slip.
        grid->setRow(2);
        screen.cmdEnter->click();
        QVERIFY(!screen.isLoaded());
        QCOMPARE(r.h.reports().size(), 1);
        const patients::ReportCall& call = r.h.reports().first();
        QCOMPARE(call.file, QString("ChargingLinen.rpt"));
        QVERIFY(call.inReportsFolder);
        QCOMPARE(call.values, QStringList({"QX-100", "1 Test Street"}));
        QVERIFY(!call.showGroupTree);
        QVERIFY(!call.directPrint);
    }

    // A name with a hyphen shows up to it; the admission is still the entry's own.
    void pickNameWithHyphen() {
        Reprints r;
        auto& screen = searched("santos");
        pick(screen, 0);
        QCOMPARE(screen.AdmissionNumber(), QString("2024"));
        QCOMPARE(screen.txtPatientName->text(), QString("SANTOS"));
        // The caption row and the single line of QX-200. Matching admissions by prefix would bring
        // in the lines of 2024-0001 too and give four rows.
        QCOMPARE(screen.GridCharges->rows(), 2);
        QCOMPARE(screen.GridCharges->textMatrix(1, 1), QString("QX-200"));
    }

    // With no search and no pick, the button still asks for the report, with an empty slip number
    // ahead of the address.
    void enterBeforeAnyLine() {
        Reprints r;
        auto& screen = forms::loaded<frmReprintChargeSlip>();
        screen.cmdEnter->click();
        QCOMPARE(r.h.reports().size(), 1);
        QCOMPARE(r.h.reports().first().values, QStringList({"", "1 Test Street"}));
    }
};

QTEST_MAIN(tst_Reprint)
#include "tst_reprint.moc"
