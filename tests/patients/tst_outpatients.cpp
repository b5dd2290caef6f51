#include "ChargingFixture.h"
#include "MessageRecorder.h"
#include "patients/PatientScreens.h"
#include "patients/frmLinenCharge.h"
#include "patients/frmRegisteredOP.h"
#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ShellHooks.h"

#include "platform/forms/CellEditor.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using chargingfixture::Hospital;
using chargingfixture::roomOfClass;
using patients::frmLinenCharge;
using patients::frmRegisteredOP;
using testsupport::MessageRecorder;

// The out-patient picker: its searches and their calls, Select into the charge entry screen,
// and an out-patient's slip posted after an in-patient's.
class tst_OutPatients : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void searches_data();
    void searches();
    void outPatientSlipAfterAnInPatientSlip();
    void demoHospital();

private:
    std::unique_ptr<Hospital> m_hospital;
};

void tst_OutPatients::init() {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_hospital = std::make_unique<Hospital>();
    m_hospital->admit("A100", "H100", "SANTOS", roomOfClass('A'), "2024-03-01 10:00");
    auto& c = m_hospital->connection();
    const auto register_ = [&](const char* id, const char* hosp, const char* last,
                               const char* first, const char* date) {
        c.call("PATIENT_DATA..sp_Feed_SavePatient", {hosp, last, first, "CRUZ"});
        c.call("PATIENT_DATA..sp_Feed_Admit", {id, hosp, "O", date, "", "Dr. Test", ""});
    };
    register_("O100", "H700", "Dizon", "Paolo", "2024-03-04 09:00");
    register_("O200", "H800", "Diaz", "Sofia", "2024-03-05 09:00");
    register_("O300", "H900", "MORALES", "CARMEN", "2024-03-06 09:00");
    register_("O400", "H950", "DIMAANO", "ROSA", "2024-02-01 09:00");
    c.call("PATIENT_DATA..sp_Feed_Discharge", {"O400", "2024-02-01 12:00", "Home", ""});
    m_hospital->installSession();
    forms::setPostingConfirmation([](QWidget*, const QString&) { return true; });
}

void tst_OutPatients::cleanup() {
    forms::resetInstances();
    forms::setPostingConfirmation({});
    m_hospital.reset();
}

void tst_OutPatients::searches_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("searchBy"); // 0 last name, 1 admission number
    QTest::addColumn<QStringList>("sent");
    QTest::addColumn<QStringList>("listed");
    QTest::newRow("empty: all, whatever the list shows")
        << "" << 1 << QStringList{"A", "", "", ""} << QStringList{"O200", "O100", "O300"};
    QTest::newRow("last name, typed in small letters, any case stored")
        << "di" << 0 << QStringList{"B", "DI", ""} << QStringList{"O200", "O100"};
    QTest::newRow("admission number")
        << "o3" << 1 << QStringList{"", "", "O3"} << QStringList{"O300"};
    QTest::newRow("percent is a letter") << "%" << 0 << QStringList{"B", "%", ""} << QStringList{};
}

// Each search sends its call form and lists the open out-patients it matches; a search that
// finds nothing leaves one empty row and Select disabled. The text survives reopening, and the
// picker then searches by last name again.
void tst_OutPatients::searches() {
    QFETCH(QString, typed);
    QFETCH(int, searchBy);
    QFETCH(QStringList, sent);
    QFETCH(QStringList, listed);
    auto& c = m_hospital->connection();
    frmRegisteredOP& picker = forms::loaded<frmRegisteredOP>();
    QCOMPARE(picker.cmbSearch->currentText(), QString("Last Name"));
    picker.cmbSearch->setCurrentIndex(searchBy);
    c.trace().clear();
    QTest::keyClicks(picker.txtSearch, typed);
    QTest::keyClick(picker.txtSearch, Qt::Key_Return);

    QStringList args;
    for (const db::TraceEntry& entry : c.trace().entries())
        if (entry.name.endsWith(QLatin1String("spQX_LoadOutPatients")))
            args = entry.args;
    QCOMPARE(args, sent);
    forms::FlexGrid& grid = *picker.grdTable;
    QStringList shown;
    for (int row = 1; row < grid.rows(); ++row)
        if (!grid.textMatrix(row, 1).isEmpty())
            shown << grid.textMatrix(row, 1);
    QCOMPARE(shown, listed);
    QCOMPARE(grid.rows(), listed.isEmpty() ? 2 : int(listed.size()) + 1);
    QCOMPARE(grid.cols(), 7);
    QCOMPARE(grid.textMatrix(0, 1), QString("Adm #"));
    QCOMPARE(grid.colWidth(6), 0);
    QCOMPARE(picker.cmdSelect->isEnabled(), !listed.isEmpty());
    // Down goes from the search box to the list's first row.
    picker.window()->show();
    picker.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(picker.window()));
    picker.txtSearch->setFocus();
    QTest::keyClick(picker.txtSearch, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(picker.grdTable.data()));
    QCOMPARE(grid.row(), 1);

    picker.Unload();
    forms::loaded<frmRegisteredOP>();
    QCOMPARE(picker.txtSearch->text(), typed.toUpper());
    QCOMPARE(picker.cmbSearch->currentText(), QString("Last Name"));
}

// The charge entry screen keeps the last patient's class and date when it closes; Select drops
// the class and takes the out-patient's date, so the out-patient's line is dated the
// out-patient's day, with room "OPD", at 0.
void tst_OutPatients::outPatientSlipAfterAnInPatientSlip() {
    auto& c = m_hospital->connection();
    MessageRecorder messages;
    const auto enterLine = [](frmLinenCharge& screen, const char* code, const char* quantity) {
        for (const char* text : {code, quantity}) {
            QWidget* editor = screen.txtEnter.data();
            for (const char* c = text; *c; ++c)
                QTest::keyClick(editor, *c);
            QTest::keyClick(editor, Qt::Key_Return);
        }
    };

    frmLinenCharge& screen = forms::instance<frmLinenCharge>();
    frmRegisteredOP& picker = forms::loaded<frmRegisteredOP>();
    picker.grdTable->setRow(2); // O100, Dizon
    picker.cmdSelect->click();  // opens the charge entry screen
    QVERIFY(screen.isLoaded());
    QVERIFY(!picker.isLoaded());
    screen.Unload();

    patients::openLinenCharge();
    QTest::keyClicks(screen.txtName, "santos");
    QTest::keyClick(screen.txtName, Qt::Key_Return);
    enterLine(screen, "LIN01", "2");
    screen.cmdSave->click();
    QVERIFY(!screen.isLoaded());

    patients::openLinenCharge();
    enterLine(screen, "LIN01", "1");
    frmRegisteredOP& again = forms::loaded<frmRegisteredOP>();
    again.grdTable->setRow(2);
    again.cmdSelect->click();
    QCOMPARE((QStringList{screen.txtName->text(), screen.txtHospNo->text(), screen.txtAdmNo->text(),
                          screen.txtDate->text(), screen.txtRoomNo->text()}),
             (QStringList{"Dizon, Paolo CRUZ", "H700", "O100", "03/04/2024", "OPD"}));
    QCOMPARE(screen.roomClass(), QString());
    QCOMPARE(screen.admissionDate().date(), QDate(2024, 3, 4));
    // The line typed before the choice is this patient's now, priced at 0.
    QCOMPARE(screen.flgQuery->textMatrix(1, 4), QString("0"));
    const QString slip = screen.txtCSNo->text();
    screen.cmdSave->click();

    const db::Recordset posted =
        c.open("SELECT IDNum, RoomID, Amount, RefDate FROM BILLING..tbBillDailyBill"
               " WHERE RefNum = ?",
               {slip});
    QCOMPARE(posted.recordCount(), 1);
    QCOMPARE(posted.text("IDNum"), QString("O100"));
    QCOMPARE(posted.text("RoomID"), QString("OPD"));
    QCOMPARE(posted.field("Amount").toInt(), 0);
    QVERIFY2(posted.text("RefDate").startsWith("2024-03-04"), qPrintable(posted.text("RefDate")));
    const db::Recordset inPatient =
        c.open("SELECT Amount FROM BILLING..tbBillDailyBill WHERE IDNum = 'A100'");
    QVERIFY(inPatient.field("Amount").toInt() > 0);
}

void tst_OutPatients::demoHospital() {
    cleanup();
    chargingfixture::DemoHospital demo;
    frmRegisteredOP& picker = forms::loaded<frmRegisteredOP>();
    QCOMPARE(picker.grdTable->rows(), 3); // the two registered out-patients
    QVERIFY(chargingfixture::showAndKeepPicture(picker.window(), "frmRegisteredOP"));
    forms::resetInstances();
}

QTEST_MAIN(tst_OutPatients)
#include "tst_outpatients.moc"
