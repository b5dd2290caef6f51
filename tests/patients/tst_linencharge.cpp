/*
 * Plays the linen charging screen as a user would, with keystrokes and clicks, from opening it to
 * posting a slip, and checks the screen, the messages, the traced procedure calls and the stored
 * rows. init() gives each test a fresh hospital with two in-patients and replaces the posting
 * confirmation by a callback that answers m_accept and counts itself in m_confirmations. The usual
 * path is open(), choose(), enterLine() and a click on Save. Nurse-request tests set the screen's
 * properties before open() instead, because the load reads them.
 */
#include "ChargingFixture.h"
#include "DialogAnswerer.h"
#include "LogRecorder.h"
#include "MessageRecorder.h"
#include "patients/PatientScreens.h"
#include "patients/frmItemList.h"
#include "patients/frmLinenCharge.h"
#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/forms/CellEditor.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/ShellHooks.h"
#include "platform/forms/Twips.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QtTest>

using chargingfixture::callsOf;
using chargingfixture::Hospital;
using chargingfixture::roomOfClass;
using patients::frmLinenCharge;
using testsupport::MessageRecorder;

namespace {

// Reads the hospital's own slip counter, which holds the next number to give out: after an opening
// that shows C00002Z it reads 3. The central scheme counts in another table, so this value says
// nothing about it.
QString counterOf(db::Connection& c) {
    return c.open("SELECT ChargeSlip AS N FROM CORVALE..tbTambChargeSlip").text("N");
}

} // namespace

class tst_LinenCharge : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init() and cleanup() around every test function and again for each data row, so
    // no row sees what an earlier one stored. A function named with the ending _data supplies the
    // rows of the test with the same name.
    void init();
    void cleanup();

    void slipNumbersTaken_data();
    void slipNumbersTaken();
    void noSlipNumberClosesTheScreen();
    void chargedBy_data();
    void chargedBy();
    void choosingThePatient_data();
    void choosingThePatient();
    void admissionNumberOfNoCurrentInPatient_data();
    void admissionNumberOfNoCurrentInPatient();

    void itemStep_data();
    void itemStep();
    void pickerKeys_data();
    void pickerKeys();
    void pickerCentresOnTheChargingScreen();
    void opensWithTheFocusInTheName();
    void quantityStep_data();
    void quantityStep();
    void editorOpensOnTheFirstCodeCell();
    void editorKeys_data();
    void editorKeys();
    void pricesAndTotal();
    void secondPatientRepricesTheLines();
    void lineEdits_data();
    void lineEdits();

    void acceptedPostingIsReadBack();
    void afternoonAdmissionIsPostedWithItsTime();
    void failingSecondLineLeavesNoLine();
    void escapeAtTheConfirmationWritesNothing();
    void refusedBeforeTheConfirmation_data();
    void refusedBeforeTheConfirmation();
    void nurseRequestPostingMarksTheLogbook();
    void nurseRequestTakenAtAnotherWorkstation_data();
    void nurseRequestTakenAtAnotherWorkstation();
    void closeAsksWhenChargesWereEntered();

private:
    // Returns the one shared instance, the same object a test may already have fetched to set
    // properties on before the load. The reference stays usable when the screen has closed itself
    // during opening.
    frmLinenCharge& open();
    void choose(frmLinenCharge& screen, const QString& lastName);
    void typeInEditor(frmLinenCharge& screen, const QString& text);
    void enterLine(frmLinenCharge& screen, const QString& code, const QString& quantity);

    std::unique_ptr<Hospital> m_hospital;
    // What the posting confirmation answers; a test that wants a refusal sets it to false before
    // clicking Save.
    bool m_accept = true;
    // Counts how often the confirmation was asked, so a test can tell a slip refused before the
    // question from one refused after it.
    int m_confirmations = 0;
};

void tst_LinenCharge::init() {
    // The expected texts, such as 1,037.50 and 2:30:00 PM, are in the United States form, so the
    // default locale is fixed instead of being taken from the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    m_hospital = std::make_unique<Hospital>();
    // The two patients lie in rooms of different classes so that one item has two prices: LIN03
    // costs 130 in class B and 60 in class F. The second admission is also given a time of day,
    // 14:30, which the posting test for afternoon admissions needs.
    m_hospital->admit("A100", "H100", "SANTOS", roomOfClass('B'));
    m_hospital->admit("A200", "H200", "REYES", roomOfClass('F'), "2024-03-04 14:30", "JOSE", "");
    m_hospital->installSession();
    m_accept = true;
    m_confirmations = 0;
    // The hook is global and the callback captures this test object, so cleanup() takes it out
    // again. It ignores the text it is given and opens no dialog, which keeps Save from waiting
    // for a user.
    forms::setPostingConfirmation([this](QWidget*, const QString&) {
        ++m_confirmations;
        return m_accept;
    });
}

// The screens are reset first, while the hospital behind them still exists; then the confirmation
// hook is emptied and the hospital destroyed.
void tst_LinenCharge::cleanup() {
    forms::resetInstances();
    forms::setPostingConfirmation({});
    m_hospital.reset();
}

frmLinenCharge& tst_LinenCharge::open() {
    patients::openLinenCharge();
    return forms::instance<frmLinenCharge>();
}

// The keys are added to whatever the name box already holds, so a test that chooses a second
// patient has to clear the box first. Return starts the search, and an admission number can be
// typed in place of a last name.
void tst_LinenCharge::choose(frmLinenCharge& screen, const QString& lastName) {
    screen.txtName->setFocus();
    QTest::keyClicks(screen.txtName, lastName);
    QTest::keyClick(screen.txtName, Qt::Key_Return);
}

// The keys go to the editor wherever it stands at the moment, so the caller must have brought it
// to the right cell. An empty text sends no key at all. toLatin1() gives 0 for a character outside
// Latin-1, which limits this helper to such text.
void tst_LinenCharge::typeInEditor(frmLinenCharge& screen, const QString& text) {
    for (QChar c : text)
        QTest::keyClick(screen.txtEnter, c.toLatin1());
}

// Expects the editor in the code column of an empty line. The first Return accepts the code and
// moves to the quantity; the second completes the line and puts the editor on the code of a new
// one, so calls can follow one another. With a quantity above 10 the screen asks a question, which
// the caller would have to answer beforehand.
void tst_LinenCharge::enterLine(frmLinenCharge& screen, const QString& code,
                                const QString& quantity) {
    typeInEditor(screen, code);
    QTest::keyClick(screen.txtEnter, Qt::Key_Return);
    typeInEditor(screen, quantity);
    QTest::keyClick(screen.txtEnter, Qt::Key_Return);
}

// How many slip numbers each action uses, and which one the screen shows.
void tst_LinenCharge::slipNumbersTaken_data() {
    // The test looks at how this word begins: "nurse" sets the screen up before opening, "clear"
    // and "save" act after it, and "open" does nothing more.
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("central");
    QTest::addColumn<QString>("shown");   // after the action, "" when the screen closed
    QTest::addColumn<QString>("counter"); // the stored counter afterwards
    // The counter starts at 1 here. An opening takes 1 and 2, shows the second as C00002Z and
    // leaves 3 as the next number.
    QTest::addRow("normal opening takes two, shows the second") << "open" << false << "C00002Z"
                                                                << "3";
    QTest::addRow("central: opening from 41 shows 42, leaves 43") << "open" << true << "QX42"
                                                                  << "43";
    QTest::addRow("clear takes one more") << "clear" << false << "C00003Z"
                                          << "4";
    QTest::addRow("clearing twice takes two more") << "clear twice" << false << "C00004Z"
                                                   << "5";
    QTest::addRow("nurse opening takes one") << "nurse" << false << "C00001Z"
                                             << "2";
    QTest::addRow("nurse opening for an unknown admission still takes one")
        << "nurse unknown" << false << "C00001Z"
        << "2";
    // The opening leaves the counter at 3 and the clearing after the save takes that number, which
    // gives 4. The screen has closed by then, so nothing is shown.
    QTest::addRow("accepted save takes one through its clear") << "save" << false << ""
                                                               << "4";
    QTest::addRow("refused save takes none") << "save refused" << false << ""
                                             << "3";
}

void tst_LinenCharge::slipNumbersTaken() {
    QFETCH(QString, action);
    QFETCH(bool, central);
    QFETCH(QString, shown);
    QFETCH(QString, counter);
    MessageRecorder messages;
    m_hospital->setCentralScheme(central);
    // Fetches the screen without loading it, so that the nurse properties below are in place when
    // open() runs the load.
    frmLinenCharge& screen = forms::instance<frmLinenCharge>();
    if (action.startsWith("nurse")) {
        m_hospital->addNurseRequest("RQ1", "A100", {{"LIN01", 1}});
        // The request belongs to A100. With "NOSUCH" the screen opens for an admission that has
        // none, and a number is still used up.
        screen.setAdmNum(action == "nurse" ? "A100" : "NOSUCH");
        screen.setNurseCommuncation(true);
        screen.setPatientType("I");
    }
    open();
    if (action.startsWith("clear")) {
        // Clear is enabled once a line has been entered.
        choose(screen, "santos");
        enterLine(screen, "LIN01", "1");
        screen.cmdClear->click();
    }
    // The second click comes without a new line. click() does nothing on a disabled button, so the
    // expected counter of 5 also shows that the first Clear left the button enabled.
    if (action == "clear twice")
        screen.cmdClear->click();
    if (action.startsWith("save")) {
        // Has to be set before Save is clicked, because the confirmation is answered inside that
        // click.
        m_accept = action == "save";
        choose(screen, "santos");
        enterLine(screen, "LIN01", "1");
        screen.cmdSave->click();
    }
    // A closed screen counts as showing no number, which is how the data rows for saving write it.
    QCOMPARE(screen.isLoaded() ? screen.txtCSNo->text() : QString(), shown);
    // The two schemes keep their counters in different tables, so the one that belongs to the
    // row's scheme is read.
    const QString stored =
        central ? m_hospital->connection()
                      .open("SELECT In_QXChargeslip AS N FROM PATIENT_DATA..tbAdmNewLastNumber")
                      .text("N")
                : counterOf(m_hospital->connection());
    QCOMPARE(stored, counter);
}

// Nothing is ever posted without a number: when none can be taken the screen says so and closes.
void tst_LinenCharge::noSlipNumberClosesTheScreen() {
    // Both recorders are in place before the opening, since the message and the log entry come
    // while the screen loads.
    MessageRecorder messages;
    testsupport::LogRecorder log;
    m_hospital->setCentralScheme(true);
    // Emptying this column is enough to make the central number unavailable, although
    // In_QXChargeslip still holds 41. The last check shows that the failed opening did not move
    // that counter on.
    m_hospital->connection().execute("UPDATE PATIENT_DATA..tbAdmNewLastNumber SET Corvale = NULL");
    frmLinenCharge& screen = open();
    QCOMPARE(messages.texts(), QStringList{"Charge Slip number not available."});
    QCOMPARE(log.texts(), QStringList{"Charge Slip number not available."}); // the log keeps why
    QCOMPARE(messages.last().title, QString("Message"));
    QVERIFY(!screen.isLoaded());
    QCOMPARE(m_hospital->connection()
                 .open("SELECT In_QXChargeslip AS N FROM PATIENT_DATA..tbAdmNewLastNumber")
                 .text("N"),
             QString("41"));
}

void tst_LinenCharge::chargedBy_data() {
    QTest::addColumn<QString>("employee");
    QTest::addColumn<QString>("shown");
    QTest::addRow("last, first middle") << "QX001"
                                        << "DELA CRUZ, JUAN SANTOS";
    // The employee code matches no account, and the box is then left empty; the screen opens all
    // the same.
    QTest::addRow("no account row leaves it empty") << "QX999"
                                                    << "";
}

void tst_LinenCharge::chargedBy() {
    QFETCH(QString, employee);
    QFETCH(QString, shown);
    // Only the employee code differs from the fixture's session.
    patients::Session changed;
    // The code is captured by value because the session keeps this function after the test's own
    // variables are gone.
    changed.employeecode = [employee] { return employee; };
    patients::setSession(changed);
    frmLinenCharge& screen = open();
    QCOMPARE(screen.txtChargedby->text(), shown);
}

// The patient is found by last name; an unbilled discharge notice refuses the charge.
void tst_LinenCharge::choosingThePatient_data() {
    QTest::addColumn<QString>("notice"); // "", "billed", "unbilled"
    QTest::addColumn<bool>("stays");
    QTest::addRow("no discharge notice") << "" << true;
    QTest::addRow("billed notice does not block") << "billed" << true;
    QTest::addRow("unbilled notice refuses and closes") << "unbilled" << false;
}

void tst_LinenCharge::choosingThePatient() {
    QFETCH(QString, notice);
    QFETCH(bool, stays);
    // An empty notice adds nothing. Otherwise the second argument says whether the notice is
    // billed, and "unbilled" passes false.
    if (!notice.isEmpty())
        m_hospital->addDischargeNotice("A100", notice == "billed");
    MessageRecorder messages;
    frmLinenCharge& screen = open();
    screen.txtName->setFocus();
    QTest::keyClicks(screen.txtName, "santos");
    // Checked before Return, while the box still holds what was typed; a successful search
    // replaces it with the full name.
    QCOMPARE(screen.txtName->text(), QString("SANTOS")); // typed letters become capitals
    QTest::keyClick(screen.txtName, Qt::Key_Return);
    QCOMPARE(screen.isLoaded(), stays);
    // The refusal closes the screen, so the patient's details below cannot be looked at and the
    // test ends here.
    if (!stays) {
        QCOMPARE(messages.texts(),
                 QStringList{"Patient was already billed or cleared by your department"});
        QCOMPARE(messages.last().title, QString("Message"));
        return;
    }
    QVERIFY(messages.isEmpty());
    QCOMPARE(screen.txtName->text(), QString("SANTOS, MARIA LOPEZ"));
    QCOMPARE(screen.txtName->cursorPosition(), 0); // a long name shows its last name
    QCOMPARE(screen.txtHospNo->text(), QString("H100"));
    QCOMPARE(screen.txtAdmNo->text(), QString("A100"));
    QCOMPARE(screen.txtRoomNo->text(), roomOfClass('B'));
    QCOMPARE(screen.txtDate->text(), QString("03/05/2024"));
    QCOMPARE(screen.roomClass(), QString("B"));
    // The list of charged items and the grid's editor are checked here because both depend on
    // having a patient on the screen.
    QVERIFY(screen.cmdListChargedItems->isEnabled());
    QVERIFY(screen.txtEnter->isVisible());
}

// Only a current in-patient can be charged: the number of a discharged admission or of an
// out-patient typed into the name box finds no patient, so nothing can be saved to it.
void tst_LinenCharge::admissionNumberOfNoCurrentInPatient_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("found");
    QTest::addRow("current in-patient") << "A100" << true;
    QTest::addRow("discharged admission") << "A300" << false;
    QTest::addRow("out-patient") << "O400" << false;
}

void tst_LinenCharge::admissionNumberOfNoCurrentInPatient() {
    QFETCH(QString, typed);
    QFETCH(bool, found);
    db::Connection& c = m_hospital->connection();
    // Both unsuitable admissions are created for each data row, so A100 too is searched for while
    // they are present. A300 is admitted and then discharged; O400 is admitted with the type "O"
    // instead of as an in-patient.
    m_hospital->admit("A300", "H300", "CRUZ", roomOfClass('C'));
    c.call("PATIENT_DATA..sp_Feed_Discharge", {"A300", "2024-03-06 10:00"});
    c.call("PATIENT_DATA..sp_Feed_SavePatient", {"H400", "LIM", "ROSA", ""});
    c.call("PATIENT_DATA..sp_Feed_Admit", {"O400", "H400", "O", "2024-03-05 09:00"});
    MessageRecorder messages;
    frmLinenCharge& screen = open();
    bool pickerOpened = false;
    // No dialog is expected. The answerer is there to notice one and to close it, since an open
    // dialog could otherwise hold the test up.
    testsupport::DialogAnswerer answer([&](QWidget* w) {
        pickerOpened = true;
        w->close();
    });
    choose(screen, typed);
    // Gives a dialog that opens a little later the time to appear before the check that none did.
    QTest::qWait(30);
    QVERIFY(!pickerOpened);
    // For a number that is not found the boxes must stay empty, which leaves Save without an
    // admission to charge.
    QCOMPARE(screen.txtAdmNo->text(), found ? typed : QString());
    QCOMPARE(screen.txtHospNo->text(), found ? QString("H100") : QString());
    QCOMPARE(screen.cmdListChargedItems->isEnabled(), found);
    QCOMPARE(messages.texts(), found ? QStringList() : QStringList{"No patient found."});
}

// Enter in the code column: one match is taken at once, anything else goes through the picker.
void tst_LinenCharge::itemStep_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("picker");     // "" not opened, "select" the first row, "close"
    QTest::addColumn<QString>("pickerText"); // the picker's search text
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("description");
    QTest::addRow("one match by code, any case") << "lin01"
                                                 << ""
                                                 << ""
                                                 << "LIN01"
                                                 << "Bed sheet";
    QTest::addRow("one match by description writes its code") << "BLANK"
                                                              << ""
                                                              << ""
                                                              << "LIN03"
                                                              << "Blanket";
    // "SUP" fits more than one item, so the picker opens with that text already in its search box,
    // and its first row, SUP01, is taken.
    QTest::addRow("several matches open the picker") << "SUP"
                                                     << "select"
                                                     << "SUP"
                                                     << "SUP01"
                                                     << "Soap";
    QTest::addRow("no match, picker closed: nothing written") << "XYZ"
                                                              << "close"
                                                              << "XYZ"
                                                              << ""
                                                              << "";
    // Return on an empty cell is no mistake here: the search is left empty and the picker's first
    // row is LIN01.
    QTest::addRow("empty code opens the picker on everything") << ""
                                                               << "select"
                                                               << ""
                                                               << "LIN01"
                                                               << "Bed sheet";
}

void tst_LinenCharge::itemStep() {
    QFETCH(QString, typed);
    QFETCH(QString, picker);
    QFETCH(QString, pickerText);
    QFETCH(QString, code);
    QFETCH(QString, description);
    MessageRecorder messages;
    frmLinenCharge& screen = open();
    choose(screen, "santos");
    bool pickerOpened = false;
    QString searchedWith;
    // Armed after the patient has been chosen, so it deals with the dialog of the item step.
    testsupport::DialogAnswerer answerer([&](QWidget*) {
        pickerOpened = true;
        auto& list = forms::instance<patients::frmItemList>();
        // Read before either button is clicked, because both of them end the picker.
        searchedWith = list.txtItem->text();
        if (picker == "select")
            list.cmdSelect->click();
        else
            list.cmdClose->click();
    });
    typeInEditor(screen, typed);
    QTest::keyClick(screen.txtEnter, Qt::Key_Return);
    QCOMPARE(pickerOpened, !picker.isEmpty());
    if (pickerOpened)
        QCOMPARE(searchedWith, pickerText);
    // Column 1 of the grid holds the code, 2 the description, 3 the quantity, 4 the amount and 5
    // the line number of a nurse request. Row 0 is the caption row, so the first charge is on row
    // 1.
    QCOMPARE(screen.flgQuery->textMatrix(1, 1), code);
    QCOMPARE(screen.flgQuery->textMatrix(1, 2), description);
    // An accepted code sends the editor past the description to the quantity in column 3. When
    // nothing was picked it stays in column 1.
    QCOMPARE(screen.flgQuery->col(), code.isEmpty() ? 1 : 3);
    QVERIFY(messages.isEmpty());
}

// The picker searches with its starting text trimmed; a character key, Space or Enter in the
// grid picks the current row, the arrow keys only move.
void tst_LinenCharge::pickerKeys_data() {
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<QString>("picked");
    QTest::addRow("Enter picks the first row") << QList<int>{Qt::Key_Return} << "LIN01";
    QTest::addRow("Space picks") << QList<int>{Qt::Key_Space} << "LIN01";
    QTest::addRow("a letter picks") << QList<int>{Qt::Key_X} << "LIN01";
    // The rows are in order of description, Bed sheet before Blanket, so one step down from LIN01
    // reaches LIN03 and not LIN02.
    QTest::addRow("Down moves, then Enter picks")
        << QList<int>{Qt::Key_Down, Qt::Key_Return} << "LIN03";
    // Down and Up bring the grid back to its first row, and neither may choose an item or close
    // the picker on the way.
    QTest::addRow("arrows alone pick nothing") << QList<int>{Qt::Key_Down, Qt::Key_Up} << "";
}

void tst_LinenCharge::pickerKeys() {
    QFETCH(QList<int>, keys);
    QFETCH(QString, picked);
    auto& picker = forms::instance<patients::frmItemList>();
    picker.setStartText("  lin0 ");
    // Loaded directly instead of through the charging screen, so the test can send keys to the
    // grid itself without a dialog answerer.
    picker.Load();
    // Four items match the trimmed "lin0", and the caption row makes five. With the spaces kept
    // the search would not find them.
    QCOMPARE(picker.flgItemGrid->rows(), 5); // LIN01, LIN03, LIN02, LIN04 by description
    QCOMPARE(picker.ItemCode(), QString());
    for (int key : keys)
        QTest::keyClick(picker.flgItemGrid, Qt::Key(key));
    // The picked code has to remain readable after the picker has closed, since the check on the
    // next line expects a pick to close it.
    QCOMPARE(picker.ItemCode(), picked);
    QCOMPARE(picker.isLoaded(), picked.isEmpty());
    if (!picked.isEmpty())
        QCOMPARE(picker.ItemDescription(),
                 picked == "LIN01" ? QString("Bed sheet") : QString("Blanket"));
}

// In the program the charging screen is a child window of the main window: the picker it opens
// comes up over that child window, not in the middle of the main window.
void tst_LinenCharge::pickerCentresOnTheChargingScreen() {
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1200, 900);
    main.show();
    // The positions compared below mean something only when the windows are really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    // Both hooks are set before open(), which makes the charging screen a child window of this
    // area instead of a window of its own.
    forms::setMainWindow(&main);
    forms::setMdiArea(area);
    frmLinenCharge& screen = open();
    // The screen's widget sits inside the child window's frame, so its parent is the window whose
    // centre is wanted. The cast gives null if the screen was not placed in the area, and the next
    // check stops the test.
    auto* child = qobject_cast<QMdiSubWindow*>(screen.windowIfLoaded()->parentWidget());
    QVERIFY(child);
    choose(screen, "santos");
    QPoint pickerCentre;
    testsupport::DialogAnswerer answerer([&](QWidget* dialog) {
        // Taken inside the handler while the dialog is still open. As a top-level window its
        // geometry is already in screen coordinates, which is why the child window's centre is
        // mapped to the same system below.
        pickerCentre = dialog->geometry().center();
        forms::instance<patients::frmItemList>().cmdClose->click();
    });
    QTest::keyClick(screen.txtEnter, Qt::Key_Return); // an empty code opens the picker
    const QPoint childCentre = child->mapToGlobal(child->rect().center());
    QVERIFY(answerer.answered());
    // The distance is the horizontal and the vertical difference added up: 2 pixels off each way
    // makes 4 and still passes. That leaves room for halves lost when odd sizes are centred.
    QVERIFY2((pickerCentre - childCentre).manhattanLength() <= 4,
             qPrintable(QStringLiteral("picker at %1,%2, charging screen at %3,%4")
                            .arg(pickerCentre.x())
                            .arg(pickerCentre.y())
                            .arg(childCentre.x())
                            .arg(childCentre.y())));
    // No line was entered, so Close asks nothing. The screen has to be gone, and both hooks
    // emptied, before the local main window is destroyed, or later tests would be left with
    // pointers to it.
    screen.cmdClose->click();
    forms::setMdiArea(nullptr);
    forms::setMainWindow(nullptr);
}

// Opened over a maximised child window (a report viewer), the screen still begins in "Name of
// Patient": a typed last name never goes into the grid's item search.
void tst_LinenCharge::opensWithTheFocusInTheName() {
    QMainWindow main;
    auto* area = new QMdiArea;
    main.setCentralWidget(area);
    main.resize(1000, 700);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    forms::setMainWindow(&main);
    forms::setMdiArea(area);
    // A plain line edit stands for the viewer because it takes the keyboard focus, which the
    // charging screen then has to win from it.
    auto* viewer = new QLineEdit;
    QMdiSubWindow* under = area->addSubWindow(viewer);
    under->showMaximized();
    viewer->setFocus();
    // Lets the pending focus and window events run before the screen opens, and the same is done
    // afterwards, so that the check sees where the focus came to rest.
    QApplication::processEvents();
    frmLinenCharge& screen = open();
    QApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), screen.txtName.data());
    screen.Unload();
    forms::setMdiArea(nullptr);
    forms::setMainWindow(nullptr);
}

void tst_LinenCharge::quantityStep_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QList<forms::Answer>>("answers");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("quantity"); // written into the line, "" for nothing
    const QString zero = "Quantity to enter should be greater than Zero";
    const QString question = "Is the Quantity you entered Correct?";
    QTest::addRow("zero refused") << "0" << QList<forms::Answer>{} << QStringList{zero} << "";
    QTest::addRow("00 refused") << "00" << QList<forms::Answer>{} << QStringList{zero} << "";
    QTest::addRow("10 asks nothing") << "10" << QList<forms::Answer>{} << QStringList{} << "10";
    // The quantity is compared as a number: 010 is 10, which is still below the first value that
    // asks, 11, and it is written without the leading zero.
    QTest::addRow("010 is taken as 10") << "010" << QList<forms::Answer>{} << QStringList{} << "10";
    QTest::addRow("11 answered Yes")
        << "11" << QList<forms::Answer>{forms::Answer::Yes} << QStringList{question} << "11";
    QTest::addRow("11 answered No")
        << "11" << QList<forms::Answer>{forms::Answer::No} << QStringList{question} << "";
    QTest::addRow("letters and punctuation do not reach the box")
        << "1a-." << QList<forms::Answer>{} << QStringList{} << "1";
    // The box stops after the fourth digit, leaving 1234. That is above 10, so the question comes
    // and needs an answer.
    QTest::addRow("at most four digits")
        << "123456" << QList<forms::Answer>{forms::Answer::Yes} << QStringList{question} << "1234";
}

void tst_LinenCharge::quantityStep() {
    QFETCH(QString, typed);
    QFETCH(QList<forms::Answer>, answers);
    QFETCH(QStringList, messages);
    QFETCH(QString, quantity);
    MessageRecorder recorder;
    // The answers are queued before the quantity is entered, because the question is asked and
    // answered inside the key click.
    for (forms::Answer a : answers)
        recorder.answer(a);
    frmLinenCharge& screen = open();
    choose(screen, "santos");
    typeInEditor(screen, "LIN01");
    QTest::keyClick(screen.txtEnter, Qt::Key_Return);
    typeInEditor(screen, typed);
    QTest::keyClick(screen.txtEnter, Qt::Key_Return);
    QCOMPARE(recorder.texts(), messages);
    QCOMPARE(screen.flgQuery->textMatrix(1, 3), quantity);
    // A refused quantity leaves just the caption row and the unfinished line. The editor is
    // emptied but stays in the quantity column, ready for another try.
    if (quantity.isEmpty()) {
        QCOMPARE(screen.flgQuery->rows(), 2);
        QCOMPARE(screen.txtEnter->text(), QString());
        QCOMPARE(screen.flgQuery->col(), 3);
    } else {
        QCOMPARE(screen.flgQuery->rows(), 3); // a completed line adds the next, empty one
        QCOMPARE(screen.flgQuery->row(), 2);
        QCOMPARE(screen.flgQuery->col(), 1);
        // LIN01 costs 45 in class B, so 10 gives 450 and 1234 gives 55530. The cell holds the
        // plain number without a thousands separator.
        QCOMPARE(screen.flgQuery->textMatrix(1, 4), QString::number(quantity.toInt() * 45));
        QVERIFY(screen.cmdClear->isEnabled());
    }
}

// The editor's moves, and the keys it lets through.
void tst_LinenCharge::editorKeys_data() {
    QTest::addColumn<int>("key");
    // Each case starts on row 2, the empty line after the one entered, at this column; the two
    // columns that follow give the cell where the grid should end.
    QTest::addColumn<int>("startCol");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<bool>("placed"); // the editor was placed again, dropping what was typed
    QTest::addRow("Down on the last row stays") << int(Qt::Key_Down) << 1 << 2 << 1 << true;
    QTest::addRow("Up goes to the line above") << int(Qt::Key_Up) << 1 << 1 << 1 << true;
    QTest::addRow("Right in AMOUNT stays") << int(Qt::Key_Right) << 4 << 2 << 4 << true;
    QTest::addRow("Right moves on") << int(Qt::Key_Right) << 1 << 2 << 2 << true;
    // There is no column for the editor to go to, and it is not placed again either, so text typed
    // but not entered survives. This is where it differs from Down on the last row.
    QTest::addRow("Left in CODE does not move") << int(Qt::Key_Left) << 1 << 2 << 1 << false;
}

// The load places the editor before the window is first shown: it stands on row 1, CODE, as the
// grid set-up places it (10 twips wider than the cell), and stays there once the window shows.
void tst_LinenCharge::editorOpensOnTheFirstCodeCell() {
    frmLinenCharge& screen = open();
    QVERIFY(QTest::qWaitForWindowExposed(screen.windowIfLoaded()));
    QCoreApplication::processEvents();
    QCOMPARE(screen.flgQuery->row(), 1);
    QCOMPARE(screen.flgQuery->col(), 1);
    // Everything is measured in twips, the unit of the grid's own cell rectangle.
    const QRect editor = forms::geometryTwips(screen.txtEnter);
    const QRect grid = forms::geometryTwips(screen.flgQuery);
    const QRect cell = screen.flgQuery->cellRectTwips(1, 1);
    // One pixel of difference is allowed, because a widget stands on whole pixels and a position
    // in twips may have been rounded.
    const int pixel = forms::pixelsToTwips(1);
    // The cell rectangle is counted from the grid's corner while the editor shares the grid's
    // parent, so the grid's own position is added.
    QVERIFY2(qAbs(editor.x() - (grid.x() + cell.x())) <= pixel,
             qPrintable(QString::number(editor.x())));
    // The editor stands 20 twips higher than the cell it covers.
    QVERIFY2(qAbs(editor.y() - (grid.y() + cell.y() - 20)) <= pixel,
             qPrintable(QString::number(editor.y())));
    QVERIFY(qAbs(editor.width() - (cell.width() + 10)) <= pixel);
    QVERIFY(qAbs(editor.height() - cell.height()) <= pixel);
}

void tst_LinenCharge::editorKeys() {
    QFETCH(int, key);
    QFETCH(int, startCol);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(bool, placed);
    frmLinenCharge& screen = open();
    choose(screen, "santos");
    QVERIFY(!screen.cmdSave->isEnabled());
    // One finished line gives the grid a line above and an empty last line, the two rows that the
    // key cases move between.
    enterLine(screen, "LIN01", "2");
    QVERIFY(screen.cmdSave->isEnabled()); // any key in the editor enables Save
    screen.flgQuery->setRow(2);
    screen.flgQuery->setCol(startCol);
    // Changing the grid's row and column does not by itself count as moving the editor; it is
    // placed over the new current cell explicitly.
    screen.txtEnter->placeOverCurrentCell();
    // The text serves as a marker. Placing the editor loads the cell's own text over it, so
    // finding it afterwards means the editor was not placed again.
    screen.txtEnter->setText("typed, not entered");
    QTest::keyClick(screen.txtEnter, Qt::Key(key));
    QCOMPARE(screen.flgQuery->row(), row);
    QCOMPARE(screen.flgQuery->col(), col);
    // For Up the editor must now show LIN01, the code of the line above. The other placed cases
    // end on cells of the empty line, so there the marker has simply gone.
    QCOMPARE(screen.txtEnter->text(),
             placed ? screen.flgQuery->textMatrix(row, col) : QString("typed, not entered"));

    screen.flgQuery->setRow(2);
    screen.flgQuery->setCol(1);
    screen.txtEnter->placeOverCurrentCell();
    // The code column lets an apostrophe through, unlike the quantity column, which takes digits
    // only.
    QTest::keyClicks(screen.txtEnter, "ab'");
    QCOMPARE(screen.txtEnter->text(), QString("AB'")); // capitals in the code column
}

// Class B: 12.50 × 3 = 37.5; a second line at 1000.00 brings the total to 1,037.50.
void tst_LinenCharge::pricesAndTotal() {
    MessageRecorder messages;
    frmLinenCharge& screen = open();
    choose(screen, "santos");
    enterLine(screen, "LIN02", "3");
    QCOMPARE(screen.flgQuery->textMatrix(1, 3), QString("3"));
    // The line amount is written as a bare number, 37.5, while the total box shows two decimals
    // and, from a thousand on, a separator.
    QCOMPARE(screen.flgQuery->textMatrix(1, 4), QString("37.5"));
    QCOMPARE(screen.txtTotal->text(), QString("37.50"));
    enterLine(screen, "SUP02", "1");
    QCOMPARE(screen.flgQuery->textMatrix(2, 4), QString("1000"));
    QCOMPARE(screen.txtTotal->text(), QString("1,037.50"));
    QCOMPARE(screen.flgQuery->row(), 3);
    QCOMPARE(screen.flgQuery->col(), 1);
    // A quantity changed on the first line counts every line, not only those above it.
    screen.flgQuery->setRow(1);
    screen.flgQuery->setCol(3);
    screen.txtEnter->placeOverCurrentCell();
    // The editor was loaded with the cell's 3, so without clearing it the typed 4 would be added
    // to that digit.
    screen.txtEnter->clear();
    typeInEditor(screen, "4");
    QTest::keyClick(screen.txtEnter, Qt::Key_Return);
    // 4 × 12.50 is 50, and with the 1000 of the line below the total becomes 1,050.00.
    QCOMPARE(screen.flgQuery->textMatrix(1, 4), QString("50"));
    QCOMPARE(screen.txtTotal->text(), QString("1,050.00"));
    // Entering an item already on an earlier line is refused, nothing written.
    screen.flgQuery->setRow(screen.flgQuery->rows() - 1);
    screen.flgQuery->setCol(1);
    screen.txtEnter->placeOverCurrentCell();
    typeInEditor(screen, "LIN02");
    QTest::keyClick(screen.txtEnter, Qt::Key_Return);
    // The list covers the whole test, so it also shows that entering the first two lines and
    // changing the quantity gave no message.
    QCOMPARE(messages.texts(), QStringList{"You have already selected that item"});
    QCOMPARE(messages.last().title, QString("MESSAGE"));
    QCOMPARE(screen.flgQuery->textMatrix(screen.flgQuery->rows() - 1, 1), QString());
    QCOMPARE(screen.txtEnter->text(), QString());
}

// Lines entered for one patient are priced again when another patient is chosen.
void tst_LinenCharge::secondPatientRepricesTheLines() {
    frmLinenCharge& screen = open();
    choose(screen, "santos"); // class B
    // Two blankets at the class B rate of 130 make 260.
    enterLine(screen, "LIN03", "2");
    QCOMPARE(screen.txtTotal->text(), QString("260.00"));
    // choose() adds to the box, which now holds the first patient's full name, so it is emptied
    // before the next name is typed.
    screen.txtName->clear();
    choose(screen, "reyes"); // class F
    QCOMPARE(screen.txtAdmNo->text(), QString("A200"));
    // The same two blankets cost 60 each in class F. The quantity stays, and both the line amount
    // and the total follow the new patient's class.
    QCOMPARE(screen.flgQuery->textMatrix(1, 4), QString("120"));
    QCOMPARE(screen.txtTotal->text(), QString("120.00"));
}

// A line is priced by its own item: a changed item prices it again; a quantity needs an item with
// a rate on its own line, otherwise nothing is written.
void tst_LinenCharge::lineEdits_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("line"); // row 1: code, quantity, amount
    QTest::addColumn<QString>("total");
    QTest::addColumn<QStringList>("messages");
    // The quantity of 3 entered for LIN02 is kept and multiplied by the rate of the new item: 3 ×
    // 130 = 390.
    QTest::addRow("another item on a priced line prices it again")
        << "change item" << QStringList{"LIN03", "3", "390"} << "390.00" << QStringList{};
    QTest::addRow("a quantity on a line without an item writes nothing")
        << "quantity first" << QStringList{"", "", ""} << "0.00" << QStringList{};
    // The code stays on the line, but neither a quantity nor an amount is written beside it, so
    // the total does not change.
    QTest::addRow("an item without a rate is refused")
        << "no rate" << QStringList{"LIN01", "", ""} << "0.00"
        << QStringList{"No rate found for this item."};
}

void tst_LinenCharge::lineEdits() {
    QFETCH(QString, edit);
    QFETCH(QStringList, line);
    QFETCH(QString, total);
    QFETCH(QStringList, messages);
    MessageRecorder recorder;
    frmLinenCharge& screen = open();
    choose(screen, "santos"); // class B
    if (edit == "change item") {
        enterLine(screen, "LIN02", "3");
        screen.flgQuery->setRow(1);
        screen.flgQuery->setCol(1);
        // Calls the grid's click handler directly, after setting the cell, as a mouse click on
        // that cell would. The editor then holds LIN02 and is cleared before the new code is
        // typed.
        screen.flgQuery_Click();
        screen.txtEnter->clear();
        typeInEditor(screen, "LIN03");
        QTest::keyClick(screen.txtEnter, Qt::Key_Return);
    }
    if (edit == "quantity first") {
        // The first line is still empty here and only the column is changed, so the quantity is
        // typed with no item to price it by.
        screen.flgQuery->setCol(3);
        screen.flgQuery_Click();
        typeInEditor(screen, "2");
        QTest::keyClick(screen.txtEnter, Qt::Key_Return);
        QCOMPARE(screen.flgQuery->col(), 1); // the editor goes to the line's code
    }
    if (edit == "no rate") {
        // Replaces the rate procedure by one that returns an empty record set, which is what the
        // screen meets when an item has no rate. The code itself is still found, so the refusal
        // comes at the quantity.
        m_hospital->connection().procedures().add(
            "CORVALE..sp_Tamb_ItemCharge",
            [](db::Connection&, const db::ProcedureArgs&) { return db::Recordset(); });
        enterLine(screen, "LIN01", "1");
    }
    QCOMPARE(recorder.texts(), messages);
    // The description in column 2 is left out; the code, the quantity and the amount are what
    // these cases change.
    QCOMPARE((QStringList{screen.flgQuery->textMatrix(1, 1), screen.flgQuery->textMatrix(1, 3),
                          screen.flgQuery->textMatrix(1, 4)}),
             line);
    QCOMPARE(screen.txtTotal->text(), total);
}

void tst_LinenCharge::acceptedPostingIsReadBack() {
    MessageRecorder messages;
    frmLinenCharge& screen = open();
    // Kept before saving, because the clearing after a save takes a new number and the old one
    // would no longer be on the screen.
    const QString slip = screen.txtCSNo->text();
    choose(screen, "santos");
    enterLine(screen, "LIN02", "3");
    enterLine(screen, "LIN03", "1");
    auto& c = m_hospital->connection();
    // Drops the calls made while opening and entering, so the trace holds what Save does and
    // nothing earlier.
    c.trace().clear();
    screen.cmdSave->click();

    QCOMPARE(m_confirmations, 1);
    const QStringList posted = callsOf(c, "CORVALE..sp_Tamb_UpdateCharging");
    // One call per line, in the order of the grid. The screen's 37.5 for LIN02 goes out as the
    // whole number 37, the item code is sent with OR- before it, and the admission's date has no
    // time because it lies at midnight.
    QCOMPARE(posted, (QStringList{"CORVALE..sp_Tamb_UpdateCharging(" + slip +
                                      ", H100, A100, R-B, 3/5/2024, OR-LIN02, 3, 37, QX001)",
                                  "CORVALE..sp_Tamb_UpdateCharging(" + slip +
                                      ", H100, A100, R-B, 3/5/2024, OR-LIN03, 1, 130, QX001)"}));
    QCOMPARE(messages.texts(), QStringList{"Record Has Been Saved."});
    QCOMPARE(messages.last().title, QString("Record Save"));
    QCOMPARE(messages.last().icon, forms::Icon::None);
    // One report is printed for the whole slip and not one for each line; it is given the slip
    // number and the hospital's address.
    QCOMPARE(m_hospital->reports().size(), 1);
    QCOMPARE(m_hospital->reports().first().file, QString("ChargingLinen.rpt"));
    QVERIFY(m_hospital->reports().first().inReportsFolder);
    QCOMPARE(m_hospital->reports().first().values, (QStringList{slip, "1 Test Street"}));
    QVERIFY(!m_hospital->reports().first().showGroupTree);
    QVERIFY(!m_hospital->reports().first().directPrint);
    QVERIFY(!screen.isLoaded());

    // The trace shows what was sent; this query shows what was stored from it, with the lines in
    // the order of their posting.
    const db::Recordset lines =
        c.open(R"(SELECT RefNum, HospNum, IDNum, RoomID, RefDate, ItemID, SectionItemID,
        Description, Quantity, Amount, UserID, Source FROM BILLING..tbBillDailyBill ORDER BY LineID)");
    QCOMPARE(lines.recordCount(), 2);
    QCOMPARE(lines.text("RefNum"), slip);
    QCOMPARE(lines.text("RefDate"), QString("2024-03-05 00:00:00"));
    QCOMPARE(lines.text("ItemID"), QString("OR-LIN02"));
    QCOMPARE(lines.text("SectionItemID"), QString("LIN02"));
    QCOMPARE(lines.text("Description"), QString("Pillow case"));
    QCOMPARE(lines.field("Quantity").toInt(), 3);
    QCOMPARE(lines.field("Amount").toInt(), 3700); // rounded down as posted, in cents
    QCOMPARE(lines.text("UserID"), QString("QX001"));
    QCOMPARE(lines.text("Source"), QString("L"));
    // The second argument picks the record, counted from 0, so this is LIN03: 130 becomes 13000 in
    // cents.
    QCOMPARE(lines.field("Amount", 1).toInt(), 13000);
}

// All lines of a slip post together: a failure on the second leaves none, and the screen stays
// open with its lines.
// The line carries the admission's date in the general date form: an admission in the afternoon
// keeps its time of day (SANTOS's at midnight sends the date alone, above).
void tst_LinenCharge::afternoonAdmissionIsPostedWithItsTime() {
    MessageRecorder messages;
    frmLinenCharge& screen = open();
    const QString slip = screen.txtCSNo->text();
    choose(screen, "reyes");
    // The screen shows the day alone, so the time of day can be missed here; it appears only in
    // the posted call and the stored date.
    QCOMPARE(screen.txtDate->text(), QString("03/04/2024"));
    enterLine(screen, "LIN03", "1");
    auto& c = m_hospital->connection();
    c.trace().clear();
    screen.cmdSave->click();
    // A class F room prices the blanket at 60, and 14:30 is sent in the twelve-hour form as
    // 2:30:00 PM.
    QCOMPARE(callsOf(c, "CORVALE..sp_Tamb_UpdateCharging"),
             QStringList{"CORVALE..sp_Tamb_UpdateCharging(" + slip + ", H200, A200, " +
                         roomOfClass('F') + ", 3/4/2024 2:30:00 PM, OR-LIN03, 1, 60, QX001)"});
    QCOMPARE(c.open("SELECT RefDate FROM BILLING..tbBillDailyBill WHERE RefNum = ?", {slip})
                 .text("RefDate"),
             QString("2024-03-04 14:30:00"));
}

void tst_LinenCharge::failingSecondLineLeavesNoLine() {
    MessageRecorder messages;
    frmLinenCharge& screen = open();
    choose(screen, "santos");
    enterLine(screen, "LIN01", "1");
    enterLine(screen, "LIN03", "1");
    auto& c = m_hospital->connection();
    // A copy is taken before the name is registered again, so that the first call can still run
    // the real procedure.
    const db::Procedure real = *c.procedures().find("CORVALE..sp_Tamb_UpdateCharging");
    int calls = 0;
    // The first line is really posted and the second call throws. Without that first success,
    // finding no billing line afterwards would not show that anything was undone. The function
    // refers to variables of this test, so it must not be called once the test has ended.
    c.procedures().add("CORVALE..sp_Tamb_UpdateCharging",
                       [&](db::Connection& connection, const db::ProcedureArgs& args) {
                           if (++calls == 2)
                               throw db::Error("The disk is full.");
                           return real(connection, args);
                       });
    screen.cmdSave->click();
    QCOMPARE(calls, 2);
    QCOMPARE(m_hospital->billingLines(), 0);
    QCOMPARE(messages.texts(), QStringList{"The disk is full."});
    // The user can try again: the screen is still loaded, its second line is still in the grid,
    // and no report was printed.
    QVERIFY(screen.isLoaded());
    QCOMPARE(screen.flgQuery->textMatrix(2, 1), QString("LIN03"));
    QVERIFY(m_hospital->reports().isEmpty());
}

void tst_LinenCharge::escapeAtTheConfirmationWritesNothing() {
    MessageRecorder messages;
    frmLinenCharge& screen = open();
    choose(screen, "santos");
    enterLine(screen, "LIN01", "1");
    // Read before the trace is cleared, so that this query cannot be taken for something Save did.
    const QString counter = counterOf(m_hospital->connection());
    m_hospital->connection().trace().clear();
    m_accept = false;
    screen.cmdSave->click();
    // Refusing the confirmation leaves the trace without a single call. The screen closes
    // nevertheless, without a message and without using up a slip number.
    QVERIFY(m_hospital->connection().trace().calls().isEmpty());
    QCOMPARE(m_hospital->billingLines(), 0);
    QVERIFY(messages.isEmpty());
    QVERIFY(m_hospital->reports().isEmpty());
    QVERIFY(!screen.isLoaded());
    QCOMPARE(counterOf(m_hospital->connection()), counter);
}

// A slip that cannot be posted whole is refused before anything is asked or written.
void tst_LinenCharge::refusedBeforeTheConfirmation_data() {
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("message");
    // Tells whether the confirmation was reached. The first two cases are noticed before it; the
    // missing billing item comes to light only after the user has accepted, and still leaves no
    // line.
    QTest::addColumn<bool>("confirmed");
    QTest::addRow("no patient") << "no patient"
                                << "Enter Patient to be Charge." << false;
    QTest::addRow("a line without its quantity") << "partial"
                                                 << "Inclomplete Data Entry." << false;
    QTest::addRow("a line whose item has no billing item")
        << "no billing item"
        << "No billing item for Item Code GONE." << true;
}

void tst_LinenCharge::refusedBeforeTheConfirmation() {
    QFETCH(QString, setup);
    QFETCH(QString, message);
    QFETCH(bool, confirmed);
    MessageRecorder messages;
    frmLinenCharge& screen = open();
    // The charge line is entered even without a patient, so that the missing patient is the one
    // thing left to refuse.
    if (setup != "no patient")
        choose(screen, "santos");
    enterLine(screen, "LIN01", "1");
    // The first line is complete and the second has a code without a quantity; one such line is
    // enough to refuse the slip.
    if (setup == "partial") {
        typeInEditor(screen, "LIN03");
        QTest::keyClick(screen.txtEnter, Qt::Key_Return);
    }
    if (setup == "no billing item") {
        // The code is written straight into the grid, because typing an unknown one would open the
        // picker instead of leaving it on the line.
        screen.flgQuery->setTextMatrix(1, 1, "GONE");
    }
    screen.cmdSave->click();
    QCOMPARE(messages.texts(), QStringList{message});
    QCOMPARE(m_confirmations, confirmed ? 1 : 0);
    QCOMPARE(m_hospital->billingLines(), 0);
    // In each of these refusals the screen stays open, so the user can correct the slip.
    QVERIFY(screen.isLoaded());
}

void tst_LinenCharge::nurseRequestPostingMarksTheLogbook() {
    MessageRecorder messages;
    // The numbers returned belong to the request's lines, in the order the items are given here,
    // and are compared with the grid and the logbook calls below.
    const QList<int> requestLines =
        m_hospital->addNurseRequest("RQ1", "A100", {{"LIN01", 2}, {"LIN02", 1}, {"SUP01", 3}});
    frmLinenCharge& screen = forms::instance<frmLinenCharge>();
    // All three properties are set before open(), because the load decides from them whether to
    // fill the grid from a request.
    screen.setAdmNum("A100");
    screen.setNurseCommuncation(true);
    screen.setPatientType("I");
    open();
    QVERIFY(screen.isNurseRequestMode());
    QCOMPARE(screen.txtAdmNo->text(), QString("A100"));
    QCOMPARE(screen.flgQuery->rows(), 4);
    QCOMPARE(screen.flgQuery->textMatrix(1, 1), QString("LIN01"));
    // Column 5 carries the request line's own number, which Save needs to mark the right logbook
    // line. Row 3 goes with index 2 because of the caption row.
    QCOMPARE(screen.flgQuery->textMatrix(3, 5), QString::number(requestLines[2]));
    QCOMPARE(screen.txtTotal->text(), QString("144.50")); // 2 × 45 + 12.50 + 3 × 14, no separators
    // The lines come from the request and are not typed, so there is no editor, and Save is
    // enabled without a key having been pressed.
    QVERIFY(!screen.txtEnter->isVisible());
    QVERIFY(screen.cmdSave->isEnabled());
    QCOMPARE(screen.txtChargedby->text(), QString());

    const QString slip = screen.txtCSNo->text();
    auto& c = m_hospital->connection();
    c.trace().clear();
    screen.cmdSave->click();
    QStringList expected;
    // Each request line is marked by a call of its own, with the slip number that charged it, in
    // the order of the grid.
    for (int i = 0; i < 3; ++i)
        expected << "CORVALE..sp_Tamb_Update_Nurse_Logbook(A100, " +
                        QString::number(requestLines[i]) + ", " + slip + ")";
    QCOMPARE(callsOf(c, "CORVALE..sp_Tamb_Update_Nurse_Logbook"), expected);
    QCOMPARE(m_hospital->billingLines(slip), 3);
    QCOMPARE(
        c.open("SELECT COUNT(*) AS N FROM STATION..tbNurseLogbook WHERE ChargeSlip = ?", {slip})
            .field("N")
            .toInt(),
        3);
    // With its three lines charged the request itself becomes "C", and the next check finds
    // nothing more to process for the admission.
    QCOMPARE(
        c.open("SELECT Status FROM STATION..tbNurseRequest WHERE RequestNo = 'RQ1'").text("Status"),
        QString("C"));
    QVERIFY(c.call("CORVALE..sp_Corvale_Process_Request", {"A100"}).isEmpty());
    QVERIFY(!screen.isLoaded());
    // Closing ends nurse-request mode: the next opening is an ordinary one.
    open();
    QVERIFY(!screen.isNurseRequestMode());
}

void tst_LinenCharge::nurseRequestTakenAtAnotherWorkstation_data() {
    QTest::addColumn<bool>("wholeRequest"); // else one of its lines only
    QTest::addColumn<bool>("revoked");      // else processed into another slip
    // In the "revoked" case the request's status is changed as a whole, and wholeRequest is not
    // looked at.
    QTest::addRow("processed") << true << false;
    QTest::addRow("one line processed") << false << false;
    QTest::addRow("revoked") << true << true;
}

void tst_LinenCharge::nurseRequestTakenAtAnotherWorkstation() {
    QFETCH(bool, wholeRequest);
    QFETCH(bool, revoked);
    MessageRecorder messages;
    const QList<int> requestLines =
        m_hospital->addNurseRequest("RQ1", "A100", {{"LIN01", 2}, {"LIN02", 1}});
    frmLinenCharge& screen = forms::instance<frmLinenCharge>();
    screen.setAdmNum("A100");
    screen.setNurseCommuncation(true);
    screen.setPatientType("I");
    open();
    QCOMPARE(screen.flgQuery->rows(), 3);

    // The other workstation takes the request while this screen still shows its lines.
    auto& c = m_hospital->connection();
    // A second connection on the same data directory plays the other workstation: it changes the
    // stored data without the open screen being told.
    const auto other = db::Connection::openDirectory(c.dataDirectory());
    if (revoked) {
        other->execute("UPDATE STATION..tbNurseRequest SET Status = 'X' WHERE RequestNo = 'RQ1'");
    } else {
        // Marks both lines or just the first, under a slip number that is not this screen's, so a
        // later count by this screen's number cannot include them.
        for (int i = 0; i < (wholeRequest ? 2 : 1); ++i)
            other->call("CORVALE..sp_Tamb_Update_Nurse_Logbook",
                        {"A100", requestLines[i], "C00099Z"});
    }
    const QString slip = screen.txtCSNo->text();
    c.trace().clear();
    screen.cmdSave->click();

    QCOMPARE(messages.texts(), QStringList{"The request is no longer pending."});
    QCOMPARE(messages.last().title, QString("Message"));
    QCOMPARE(messages.last().icon, forms::Icon::Information);
    // Not one line is sent, not even the line that is still free when the other workstation took
    // only one. The slip is posted whole or not at all.
    QCOMPARE(callsOf(c, "CORVALE..sp_Tamb_UpdateCharging"), QStringList{});
    QCOMPARE(m_hospital->billingLines(slip), 0);
    QCOMPARE(
        c.open("SELECT COUNT(*) AS N FROM STATION..tbNurseLogbook WHERE ChargeSlip = ?", {slip})
            .field("N")
            .toInt(),
        0);
    QCOMPARE(m_hospital->reports().size(), 0);
    // Unlike the refusals of a typed slip, this one closes the screen, since the lines it shows no
    // longer match what is pending.
    QVERIFY(!screen.isLoaded());
}

void tst_LinenCharge::closeAsksWhenChargesWereEntered() {
    MessageRecorder messages;
    frmLinenCharge& screen = open();
    screen.cmdClose->click(); // nothing entered: closes at once
    QVERIFY(messages.isEmpty());
    QVERIFY(!screen.isLoaded());

    open();
    choose(screen, "santos");
    enterLine(screen, "LIN01", "1");
    // The answers are used in the order given: the first click on Close gets No and the screen
    // stays, the second gets Yes and it closes.
    messages.answer(forms::Answer::No).answer(forms::Answer::Yes);
    screen.cmdClose->click();
    QCOMPARE(messages.texts(),
             QStringList{"Entered Charges will not be saved. Do you want to exit?"});
    QVERIFY(screen.isLoaded());
    screen.cmdClose->click();
    QVERIFY(!screen.isLoaded());

    // Only the Close button asks: the window's close box closes at once, as the main window's
    // own closing expects of its child windows.
    open();
    choose(screen, "santos");
    enterLine(screen, "LIN01", "1");
    // The recorder still holds the questions from above, so the number is kept and compared
    // instead of expecting an empty list.
    const qsizetype asked = messages.texts().size();
    // Closes the window itself without going through the Close button. The entered line is given
    // up without a question.
    screen.windowIfLoaded()->close();
    QCOMPARE(messages.texts().size(), asked);
    QVERIFY(!screen.isLoaded());
}

// The test class with its Q_OBJECT is declared in a source file and not in a header, so the
// generated moc code has to be included at the end, after the class.
QTEST_MAIN(tst_LinenCharge)
#include "tst_linencharge.moc"
