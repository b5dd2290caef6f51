/*
 * Plays the emergency-room waiting list and the pick-up screen against a small test hospital by
 * clicking their buttons, then checks the screens, the messages and the rows left in the database.
 * init() builds a fresh hospital with two waiting patients before each test, and cleanup() takes
 * the screens and the hospital down again. Tests that begin at the pick-up screen reach it through
 * handOver(). The round between the two screens uses nested dialog answerers, because each screen
 * there opens the next.
 */
#include "ChargingFixture.h"
#include "DialogAnswerer.h"
#include "MessageRecorder.h"
#include "patients/PatientScreens.h"
#include "patients/frmERComm.h"
#include "patients/frmPickUp.h"
#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ShellHooks.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using chargingfixture::Hospital;
using patients::frmERComm;
using patients::frmPickUp;
using testsupport::MessageRecorder;

namespace {

// Reads the value straight from the table, so the check does not lean on what a screen shows. It
// stays a QVariant because NULL, nobody has picked the patient up, must be told from an empty
// text.
QVariant corvalerOf(db::Connection& c, const QString& key) {
    return c
        .open("SELECT Corvaler FROM PATIENT_DATA..tbER_Admitting_Communication WHERE IdNum = ?",
              {key})
        .field("Corvaler");
}

} // namespace

// The emergency-room pick-up: the waiting list, the hand-over to the pick-up screen, the pick-up
// stored under the signed-in user, and the patient picked up meanwhile or gone.
class tst_ERPickUp : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listAndHandOver();
    void updateOnAnEmptyListDoesNothing();
    void saveWithoutTheTickDoesNothing();
    void pickUp_data();
    void pickUp();
    void roundBetweenListAndPickUp();
    void demoHospital();

private:
    // The key must belong to a waiting row: when none matches, the grid's current row is left as
    // it was and Update acts on that one.
    frmPickUp& handOver(const QString& key);

    std::unique_ptr<Hospital> m_hospital;
};

void tst_ERPickUp::init() {
    m_hospital = std::make_unique<Hospital>();
    auto& c = m_hospital->connection();
    c.call("PATIENT_DATA..sp_Feed_SavePatient", {"H500", "GARCIA", "ANA", "LUNA"});
    c.call("PATIENT_DATA..sp_Feed_SavePatient", {"H600", "TAN", "LEO", "SY"});
    // E2 is added first although its request is two hours later than E1's, so a list in order of
    // insertion would put E2 on row 1 and fail the order check.
    c.call("PATIENT_DATA..sp_Feed_AddERAdmission",
           {"E2", "ER2", "H600", "2024-03-05 11:00", "R-B", "For admission"});
    c.call("PATIENT_DATA..sp_Feed_AddERAdmission",
           {"E1", "ER1", "H500", "2024-03-05 09:00", "R-A", "Stable"});
    m_hospital->installSession();
}

// The screens are dropped while the hospital they were filled from still exists.
void tst_ERPickUp::cleanup() {
    forms::resetInstances();
    m_hospital.reset();
}

// The pick-up screen as Update leaves it for the list's row with this key.
frmPickUp& tst_ERPickUp::handOver(const QString& key) {
    frmERComm& list = forms::loaded<frmERComm>();
    for (int row = 1; row < list.grdTable->rows(); ++row)
        if (list.grdTable->textMatrix(row, 9) == key)
            list.grdTable->setRow(row);
    list.cmdUpdate->click();
    return forms::instance<frmPickUp>();
}

// Oldest request first; Update copies the row into the pick-up screen and closes the list.
void tst_ERPickUp::listAndHandOver() {
    frmERComm& list = forms::loaded<frmERComm>();
    forms::FlexGrid& grid = *list.grdTable;
    QCOMPARE(grid.rows(), 3);
    QCOMPARE(grid.textMatrix(0, 1).trimmed(), QString("RequestDate"));
    QCOMPARE(grid.textMatrix(1, 9), QString("E1"));
    QCOMPARE(grid.colWidth(9), 0);
    // Row 2 is chosen rather than the first, so a hand-over that ignored the current row would
    // bring E1's data and fail.
    grid.setRow(2);
    list.cmdUpdate->click();
    QVERIFY(!list.isLoaded());
    QVERIFY(list.Valid());
    frmPickUp& pickUp = forms::instance<frmPickUp>();
    QVERIFY(pickUp.isLoaded());
    QCOMPARE(
        (QStringList{pickUp.txtHospNum->text(), pickUp.txtLastName->text(),
                     pickUp.txtFirstName->text(), pickUp.txtMiddleName->text(),
                     pickUp.txtRoomID->text(), pickUp.txtStatus->text(), pickUp.txtIdNum->text()}),
        (QStringList{"H600", "TAN", "LEO", "SY", "R-B", "For admission", "E2"}));
}

void tst_ERPickUp::updateOnAnEmptyListDoesNothing() {
    m_hospital->connection().execute(
        "UPDATE PATIENT_DATA..tbER_Admitting_Communication SET Corvaler = 'QX002'");
    frmERComm& list = forms::loaded<frmERComm>();
    QCOMPARE(list.grdTable->rows(), 2); // the caption row and one empty row
    list.cmdUpdate->click();
    QVERIFY(list.isLoaded());
    QVERIFY(!list.Valid());
    QVERIFY(!forms::instance<frmPickUp>().isLoaded());
}

void tst_ERPickUp::saveWithoutTheTickDoesNothing() {
    frmPickUp& pickUp = handOver("E1");
    MessageRecorder messages;
    pickUp.cmdSave->click();
    QVERIFY(messages.isEmpty());
    QVERIFY(pickUp.isLoaded());
    QVERIFY(corvalerOf(m_hospital->connection(), "E1").isNull());
}

void tst_ERPickUp::pickUp_data() {
    QTest::addColumn<QString>("before"); // what happened to the row after the list was read
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("corvaler"); // who is recorded afterwards
    // An empty text leaves the row alone, "delete" removes it, and any other text is stored as the
    // one who picked the patient up.
    QTest::newRow("waiting") << ""
                             << "Record Saved"
                             << "QX001";
    QTest::newRow("picked up meanwhile") << "QX002"
                                         << "This patient was already picked up by QX002."
                                         << "QX002";
    QTest::newRow("gone") << "delete"
                          << "No data found."
                          << "";
}

// The tick stores the signed-in user as who picked the patient up, and the patient leaves the
// list; a patient another workstation picked up meanwhile keeps who did it; a key that matches
// no row claims nothing. Typing into the boxes changes nothing stored.
void tst_ERPickUp::pickUp() {
    QFETCH(QString, before);
    QFETCH(QString, message);
    QFETCH(QString, corvaler);
    auto& c = m_hospital->connection();
    frmPickUp& pickUp = handOver("E1");
    pickUp.txtLastName->setText("CHANGED");
    // The row changes after the hand-over, so the screen works from data that is out of date, as
    // when another workstation was quicker.
    if (before == QLatin1String("delete"))
        c.execute("DELETE FROM PATIENT_DATA..tbER_Admitting_Communication WHERE IdNum = 'E1'");
    else if (!before.isEmpty())
        c.execute("UPDATE PATIENT_DATA..tbER_Admitting_Communication SET Corvaler = ? "
                  "WHERE IdNum = 'E1'",
                  {before});
    pickUp.chkPickUp->setChecked(true);
    MessageRecorder messages;
    pickUp.cmdSave->click();
    QCOMPARE(messages.texts(), QStringList{message});
    QVERIFY(!pickUp.isLoaded());
    QVERIFY(pickUp.ReturnToList());
    // toString() turns the missing row of the "gone" case into the empty text expected there.
    QCOMPARE(corvalerOf(c, "E1").toString(), corvaler);
    // In each of the three cases E1 has left the waiting list, whether claimed now, claimed
    // earlier or deleted, so one row remains.
    const db::Recordset waiting = c.call("CORVALE..sp_Tamb_ERAdmCommunication");
    QCOMPARE(waiting.recordCount(), 1);
    QCOMPARE(waiting.text("IdNum"), QString("E2"));
    QCOMPARE(c.open("SELECT LastName FROM PATIENT_DATA..tbPatient WHERE HospNum = 'H500'")
                 .text("LastName"),
             QString("GARCIA"));
}

// The station-link round: Save opens the list again, loaded afresh; the pick-up screen's
// Close ends the round.
void tst_ERPickUp::roundBetweenListAndPickUp() {
    frmERComm& list = forms::instance<frmERComm>();
    frmPickUp& pickUp = forms::instance<frmPickUp>();
    QStringList seen;
    MessageRecorder messages;
    // The answerers are declared outside the handlers so that each outlives the handler that
    // creates it. Each is armed before the click that opens its dialog, because the nested dialog
    // is dealt with inside that click.
    std::unique_ptr<testsupport::DialogAnswerer> second, third, fourth;
    testsupport::DialogAnswerer first([&](QWidget*) {
        second = std::make_unique<testsupport::DialogAnswerer>([&](QWidget*) {
            seen << "pick up " + pickUp.txtIdNum->text();
            third = std::make_unique<testsupport::DialogAnswerer>([&](QWidget*) {
                // The caption row is taken off the count. An empty list also has one blank row and
                // would read "list of 1", so it is the next entry, "pick up E2", that proves a
                // patient was left.
                seen << QString("list of %1").arg(list.grdTable->rows() - 1);
                fourth = std::make_unique<testsupport::DialogAnswerer>([&](QWidget*) {
                    seen << "pick up " + pickUp.txtIdNum->text();
                    pickUp.cmdClose->click();
                });
                list.cmdUpdate->click();
            });
            pickUp.chkPickUp->setChecked(true);
            pickUp.cmdSave->click();
        });
        seen << QString("list of %1").arg(list.grdTable->rows() - 1);
        list.cmdUpdate->click();
    });
    patients::openERComm();
    QVERIFY(fourth && fourth->answered());
    QCOMPARE(seen, (QStringList{"list of 2", "pick up E1", "list of 1", "pick up E2"}));
    QCOMPARE(messages.texts(), QStringList{"Record Saved"});
    QVERIFY(!list.isLoaded());
    QVERIFY(!pickUp.isLoaded());
}

void tst_ERPickUp::demoHospital() {
    // The hospital from init() is taken down first, so that the demo hospital replaces it.
    cleanup();
    chargingfixture::DemoHospital demo;
    frmERComm& list = forms::loaded<frmERComm>();
    QCOMPARE(list.grdTable->rows(), 3); // the two patients still waiting
    QVERIFY(chargingfixture::showAndKeepPicture(list.window(), "frmERComm"));
    list.cmdUpdate->click();
    frmPickUp& pickUp = forms::instance<frmPickUp>();
    QVERIFY(!pickUp.txtLastName->text().isEmpty());
    QVERIFY(chargingfixture::showAndKeepPicture(pickUp.window(), "frmPickUp"));
    // The screens must go before demo is destroyed at the end of this function; the cleanup() that
    // follows would be too late.
    forms::resetInstances();
}

QTEST_MAIN(tst_ERPickUp)
#include "tst_erpickup.moc"
