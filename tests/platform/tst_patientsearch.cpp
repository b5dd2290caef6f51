/*
 * Drives the patient search against a temporary data directory with known admissions and checks
 * which admission, room or message comes out. A search call that opens a window returns only once
 * that window is closed, so a test first sets up an answerer whose callback works the window's
 * widgets, then makes the call, then checks what the callback noted. One search object serves
 * nearly the whole class, so an admission or room loaded by one test is still there in the next;
 * tests that depend on a starting state set it themselves.
 */
#include "DialogAnswerer.h"
#include "MessageRecorder.h"
#include "SignInFixture.h"
#include "TempDataDir.h"
#include "platform/patientsearch/PatientQueries.h"
#include "platform/patientsearch/clsPatientSearch.h"
#include "server/Server.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

using patientsearch::clsPatientSearch;
using namespace signinfixture;

namespace {

// Picks the row of the list window whose first column shows `firstCell`, then OK; an empty
// text presses Cancel.
void chooseInList(QWidget* window, const QString& firstCell, QString* shownRows = nullptr) {
    // The widgets are found by object name, so renaming one in the window breaks this helper at
    // run time, not at compile time.
    auto* grid = window->findChild<QTableView*>("grdList");
    QAbstractItemModel* m = grid->model();
    // The rows are copied before any click, because a click can close the window. Joined in
    // display order, they let a caller check order and repeats too: two patients in one room read
    // "201,201".
    if (shownRows) {
        QStringList rows;
        for (int r = 0; r < m->rowCount(); ++r)
            rows << m->index(r, 0).data().toString();
        *shownRows = rows.join(",");
    }
    if (firstCell.isEmpty()) {
        QTest::mouseClick(window->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
        return;
    }
    // The first row that matches wins. Where several rows show the same first cell, as for a room
    // with two occupants, the caller cannot tell which of them was taken.
    for (int r = 0; r < m->rowCount(); ++r) {
        if (m->index(r, 0).data().toString() == firstCell) {
            grid->setCurrentIndex(m->index(r, 0));
            QTest::mouseClick(window->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
            return;
        }
    }
    // The wanted row is not there. The window must still be closed, or the search call waiting on
    // it would never return; the caller's own comparison then fails.
    QTest::mouseClick(window->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot with a _data partner
// once per data row. Later tests therefore see what earlier ones left in the data directory and in
// m_search.
class tst_patientsearch : public QObject {
    Q_OBJECT

    std::unique_ptr<testsupport::TempDataDir> m_dir;
    // Declared after m_dir, so it is destroyed first, while the directory and its connection still
    // exist.
    clsPatientSearch m_search;

    // Usable only once initTestCase has filled m_dir; before that the pointer is null.
    db::Connection& c() { return m_dir->connection(); }

private slots:
    // Runs once before the tests. If a check in here fails, Qt Test runs none of them, so they may
    // all rely on this data.
    void initTestCase() {
        server::registerAll();
        m_dir = std::make_unique<testsupport::TempDataDir>();
        addStation(c(), "ST2", "2nd Floor Station");
        addAccomodation(c(), "PRV", "Private");
        addAccomodation(c(), "WRD", "Ward");
        addRoom(c(), "201", "ST2", "PRV", "A", "A", "Window side");
        addRoom(c(), "202", "ST2", "WRD", "F", "A");
        // Room 203 is the case of a room without a status: loadroom has to report it as empty text
        // and still find the room.
        addRoom(c(), "203", "ST2", "PRV", "B", QVariant()); // no letter stored
        addRoom(c(), "204", "ST2", "PRV", "C", "D", "Leaking sink");

        // Last names that a LIKE built from the typed text would mix up.
        addPatient(c(), "H001", "O'BRIEN", "PAT", "Q");
        // Each of these names is a near miss for its neighbour. As a LIKE pattern, 100% would also
        // find 1000, and DE_ would also find DEXLA; two hits would open the chooser instead of
        // accepting one patient.
        addPatient(c(), "H002", "OXBRIEN", "LEE");
        addPatient(c(), "H003", "100%", "TEST");
        addPatient(c(), "H004", "1000", "TEST");
        addPatient(c(), "H005", "DE_LA", "ROSA");
        addPatient(c(), "H006", "DEXLA", "ROSA");
        addPatient(c(), "H007", "SANTOS", "MARIA", "L");
        // SANTOSO begins with SANTOS, so typing SANTOS matches both H007 and H008. This is the
        // pair the chooser tests work with.
        addPatient(c(), "H008", "SANTOSO", "BUDI");
        addPatient(c(), "H009", "GONE", "ALREADY");
        admit(c(), "A001", "H001", "201", "2026-03-05 14:07:00");
        admit(c(), "A002", "H002", "202", "2026-03-06 08:00:00");
        admit(c(), "A003", "H003", "202", "2026-03-07 09:00:00");
        admit(c(), "A004", "H004", "203", "2026-03-07 10:00:00");
        admit(c(), "A005", "H005", "201", "2026-03-08 10:00:00");
        admit(c(), "A006", "H006", "203", "2026-03-08 11:00:00");
        admit(c(), "A007", "H007", "202", "2026-03-09 12:00:00");
        admit(c(), "A008", "H008", "203", "2026-03-09 13:00:00");
        // The second date ends this admission. It serves two cases: A009 must not be offered as a
        // current patient, and room 204, which has no other admission, counts as vacant.
        admit(c(), "A009", "H009", "204", "2026-01-02 10:00:00", "2026-01-10 10:00:00");
        addPatient(c(), "H010", "WALKIN", "OMAR");
        // Written directly because this admission needs PatientType 'O'. It has no discharge date,
        // so only its type keeps it out of the search.
        c().execute("INSERT INTO PATIENT_DATA..tbAdmission (IDNum, HospNum, PatientType, AdmDate) "
                    "VALUES ('O010', 'H010', 'O', '2026-03-09 09:00:00')");

        QString server;
        QVERIFY(m_search.InitConnection(c(), server));
    }

    // Typed text matches literally: an apostrophe is an apostrophe, `%` and `_` are no
    // wildcards. Exactly one match is accepted at once.
    void lastNameMatchedLiterally_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("admission");
        // The typed text matches the beginning of a last name: O'B finds O'BRIEN, while OXBRIEN
        // differs at the second character.
        QTest::addRow("apostrophe") << "O'B"
                                    << "A001";
        QTest::addRow("percent sign") << "100%"
                                      << "A003";
        QTest::addRow("underscore") << "DE_"
                                    << "A005";
        // Blanks around the text and the case of its letters do not count; the underscore inside
        // still does.
        QTest::addRow("lower case and blanks") << " de_la "
                                               << "A005";
        QTest::addRow("no match for a wildcard") << "%"
                                                 << "";
        // Read as a pattern, this would match both DE_LA and DEXLA. Taken literally, no name
        // begins with an underscore.
        QTest::addRow("no match for a single-character wildcard") << "_E_LA"
                                                                  << "";
        QTest::addRow("discharged patient not offered") << "GONE"
                                                        << "";
    }
    void lastNameMatchedLiterally() {
        QFETCH(QString, typed);
        QFETCH(QString, admission);
        bool windowOpened = false;
        // No window is expected here. Should one open all the same, it is cancelled, so the test
        // fails on windowOpened instead of hanging.
        testsupport::DialogAnswerer answer1([&](QWidget* w) {
            windowOpened = true;
            chooseInList(w, {});
        });
        testsupport::MessageRecorder messages;
        QString text = typed;
        QCOMPARE(m_search.ValidateAdmission(text), !admission.isEmpty());
        // The admission is compared only after a success. After a failure m_search still holds
        // whatever an earlier row found.
        if (!admission.isEmpty())
            QCOMPARE(m_search.Admission().IDNumber, admission);
        // Finding nobody is said, never left to silence.
        if (admission.isEmpty()) {
            // The whole list is compared, so a second message would fail the test as much as a
            // missing one.
            QCOMPARE(messages.texts(), QStringList{"No patient found."});
            QCOMPARE(messages.last().icon, forms::Icon::Information);
            QCOMPARE(messages.last().title, forms::programTitle());
        } else {
            QVERIFY(messages.isEmpty());
        }
        // Lets pending events run, so that a window opened a moment after the call would still be
        // noticed.
        QTest::qWait(30);
        QVERIFY(!windowOpened);
    }

    // Several admissions match: the chooser lists them and the user's pick becomes the
    // admission; Cancel chooses none.
    void severalMatchesOpenChooser_data() {
        // The pick is both the row to click and the admission expected afterwards; without a pick
        // the window is cancelled.
        QTest::addColumn<QString>("pick");
        QTest::addRow("second one picked") << "A008";
        QTest::addRow("cancelled") << "";
    }
    void severalMatchesOpenChooser() {
        QFETCH(QString, pick);
        // Read before the call, because a cancelled chooser must leave the earlier admission in
        // place.
        QString before = m_search.Admission().IDNumber;
        QString listed;
        testsupport::DialogAnswerer answer2([&](QWidget* w) { chooseInList(w, pick, &listed); });
        QString text = "SANTOS";
        const bool chosen = m_search.ValidateAdmission(text);
        QCOMPARE(listed, QString("A007,A008"));
        QCOMPARE(chosen, !pick.isEmpty());
        QCOMPARE(m_search.Admission().IDNumber, pick.isEmpty() ? before : pick);
    }

    // By keyboard: the chooser opens with the cursor in its search box; Enter there searches
    // again and never takes a row; Down goes into the list, Down again to the second match, and
    // Enter chooses it.
    void chooserByKeyboard() {
        // The callback only notes what it sees, and the checks come after the call. A QVERIFY
        // inside it would return from the callback alone and leave the window open. Both flags
        // start false, so a window that never opens fails the test.
        bool focusInBox = false;
        bool openAfterEnter = false;
        testsupport::DialogAnswerer answer([&](QWidget* w) {
            auto* box = w->findChild<QLineEdit*>("txtSearch");
            auto* grid = w->findChild<QTableView*>("grdList");
            // Asked before any key is sent, since the keys below move the focus. focusWidget() is
            // asked of the window itself, so the answer does not depend on the window being the
            // active one.
            focusInBox = w->focusWidget() == box;
            QTest::keyClick(box, Qt::Key_Return);
            openAfterEnter = w->isVisible();
            // The first Down enters the list at the first match, A007; the second, sent to the
            // list, moves on to A008, which Return then takes.
            QTest::keyClick(box, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Down);
            QTest::keyClick(grid, Qt::Key_Return);
        });
        QString text = "SANTOS";
        QVERIFY(m_search.ValidateAdmission(text));
        QVERIFY(answer.answered());
        QVERIFY(focusInBox);
        QVERIFY(openAfterEnter);
        QCOMPARE(m_search.Admission().IDNumber, QString("A008"));
    }

    // Stored dates come as ISO text or month-first text, with or without a time. A
    // default-constructed QDateTime is invalid, so the rows expecting one ask for "no value", not
    // for some substitute date.
    void storedAdmissionDate_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QDateTime>("expected");
        const QDate day(2026, 3, 5);
        QTest::addRow("ISO with seconds")
            << "2026-03-05 14:07:09" << QDateTime(day, QTime(14, 7, 9));
        QTest::addRow("ISO with minutes") << "2026-03-05 14:07" << QDateTime(day, QTime(14, 7));
        QTest::addRow("ISO with T") << "2026-03-05T14:07:00" << QDateTime(day, QTime(14, 7));
        QTest::addRow("ISO date alone is midnight") << "2026-03-05" << QDateTime(day, QTime(0, 0));
        QTest::addRow("month-first, afternoon")
            << "3/5/2026 2:07:00 PM" << QDateTime(day, QTime(14, 7));
        // 12:30 AM is half past midnight, hour 0; a parser that ignored the AM would give 12:30.
        QTest::addRow("month-first, 12 AM")
            << "03/05/2026 12:30:00 AM" << QDateTime(day, QTime(0, 30));
        QTest::addRow("month-first date alone") << "3/5/2026" << QDateTime(day, QTime(0, 0));
        // A missing time means midnight, but a time that is present and impossible spoils the
        // whole value. Otherwise a damaged entry would pass for a real midnight.
        QTest::addRow("unreadable time is no midnight") << "2026-03-05 25:99" << QDateTime();
        QTest::addRow("empty") << "" << QDateTime();
    }
    void storedAdmissionDate() {
        QFETCH(QString, stored);
        QFETCH(QDateTime, expected);
        QCOMPARE(patientsearch::queries::parseStoredDateTime(stored), expected);
    }

    // A typed admission number is taken only for a current in-patient admission, as a last
    // name is: a discharged admission or an out-patient is no patient to charge.
    void admissionNumber_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("found");
        QTest::addRow("current, blanks around") << " A001 " << true;
        QTest::addRow("discharged admission") << "A009" << false;
        QTest::addRow("out-patient") << "O010" << false;
        QTest::addRow("unknown number") << "A999" << false;
    }
    void admissionNumber() {
        QFETCH(QString, typed);
        QFETCH(bool, found);
        // Starts each row from a known admission, A002. A refused number must leave it there, and
        // the accepted one must visibly replace it with A001.
        QString none = "A002";
        QVERIFY(m_search.ValidateAdmission(none));
        bool windowOpened = false;
        testsupport::DialogAnswerer answer([&](QWidget* w) {
            windowOpened = true;
            chooseInList(w, {});
        });
        QString number = typed;
        // Created after the set-up search above, so it records only the messages of the call under
        // test.
        testsupport::MessageRecorder messages;
        QCOMPARE(m_search.ValidateAdmission(number), found);
        QTest::qWait(30);
        QVERIFY(!windowOpened);
        if (!found) {
            QCOMPARE(messages.texts(), QStringList{"No patient found."});
            QCOMPARE(m_search.Admission().IDNumber, QString("A002")); // left as it was
            return;
        }
        QVERIFY(messages.texts().isEmpty());
        const patientsearch::clsAdmission& a = m_search.Admission();
        QCOMPARE(a.IDNumber, QString("A001"));
        QCOMPARE(a.HospitalNumber, QString("H001"));
        // The hospital number stands in the admission and again in its patient; both have to be
        // filled from the same search.
        QCOMPARE(a.Patient.HospitalNumber, QString("H001"));
        QCOMPARE(a.Patient.Lastname, QString("O'BRIEN"));
        QCOMPARE(a.Patient.Firstname, QString("PAT"));
        QCOMPARE(a.Patient.MiddleName, QString("Q"));
        QCOMPARE(a.room.RoomID, QString("201"));
        QCOMPARE(a.room.RoomClassID, QString("A"));
        // The time of day stays: the charge lines carry the admission's date and time.
        QCOMPARE(a.AdmissionDate, QDateTime(QDate(2026, 3, 5), QTime(14, 7)));
    }

    // The room search lists every room with its occupants; only an occupied room can be
    // chosen, and choosing it makes its patient's admission the admission.
    void roomSearch() {
        QString listed;
        // Both flags start at the failing value. If room 204 is not listed at all, vacantChoosable
        // stays true and the test fails instead of passing unnoticed.
        bool vacantChoosable = true;
        bool allColumnsShown = false;
        testsupport::DialogAnswerer answer3([&](QWidget* w) {
            auto* grid = w->findChild<QTableView*>("grdList");
            // Every column fits in the window, the occupant's admission number included.
            allColumnsShown = grid->horizontalHeader()->length() <= grid->viewport()->width();
            QAbstractItemModel* m = grid->model();
            for (int r = 0; r < m->rowCount(); ++r)
                if (m->index(r, 0).data().toString() == "204") {
                    grid->setCurrentIndex(m->index(r, 0));
                    vacantChoosable = w->findChild<QPushButton*>("cmdOK")->isEnabled();
                }
            auto* box = w->findChild<QLineEdit*>("txtSearch");
            // Setting the text does not send a key, so Return is sent to run the search. Only then
            // does the list hold just the rows of room 201.
            box->setText("201");
            QTest::keyClick(box, Qt::Key_Return);
            chooseInList(w, "201", &listed);
        });
        QVERIFY(m_search.ValidateRoom("", ""));
        QVERIFY(allColumnsShown);
        QVERIFY(!vacantChoosable);
        QCOMPARE(listed, QString("201,201")); // two patients in 201
        // Both rows show 201 and chooseInList takes the first, so either occupant is a right
        // answer; the order of the two is not fixed here.
        QVERIFY(QStringList({"A001", "A005"}).contains(m_search.Admission().IDNumber));
        QCOMPARE(m_search.Admission().room.RoomID, QString("201"));
    }

    void roomSearchCancelled() {
        testsupport::DialogAnswerer answer4([&](QWidget* w) { chooseInList(w, {}); });
        QVERIFY(!m_search.ValidateRoom("", ""));
    }

    // The patient search window searches current admissions by hospital number too.
    void patientSearchByHospitalNumber() {
        testsupport::DialogAnswerer answer5([&](QWidget* w) {
            // Index 1 is the hospital number. This goes by position, so reordering the entries of
            // the box changes what this test searches by.
            w->findChild<QComboBox*>("cboSearchBy")->setCurrentIndex(1);
            auto* box = w->findChild<QLineEdit*>("txtSearch");
            box->setText("H004");
            QTest::keyClick(box, Qt::Key_Return);
            chooseInList(w, "A004");
        });
        QVERIFY(m_search.ValidateAdmission("", ""));
        QCOMPARE(m_search.Admission().IDNumber, QString("A004"));
        QCOMPARE(m_search.Admission().room.RoomID, QString("203"));
    }

    // The views after a search only show: every box is read-only.
    void viewsAreReadOnly() {
        QStringList roomBoxes, patientBoxes;
        bool allReadOnly = true;
        // Builds one callback per view. The list pointer is captured by value because the
        // parameter is gone by the time the callback runs; allReadOnly is shared by reference, so
        // one writable box in either view turns it false for good.
        auto look = [&](QStringList* into) {
            return [&allReadOnly, into](QWidget* w) {
                for (QLineEdit* box : w->findChildren<QLineEdit*>()) {
                    *into << box->objectName() + "=" + box->text();
                    allReadOnly = allReadOnly && box->isReadOnly();
                }
                QTest::mouseClick(w->findChild<QPushButton*>("cmdClose"), Qt::LeftButton);
            };
        };
        testsupport::DialogAnswerer answer6(look(&roomBoxes));
        m_search.ValidateRoom("H001");
        testsupport::DialogAnswerer answer7(look(&patientBoxes));
        m_search.ValidatePatient("H001");
        // This alone would also hold if no view had opened. The lists below would then be empty,
        // and their checks fail.
        QVERIFY(allReadOnly);
        QVERIFY(roomBoxes.contains("txtRoomID=201"));
        QVERIFY(roomBoxes.contains("txtStation=2nd Floor Station"));
        QVERIFY(patientBoxes.contains("txtLastName=O'BRIEN"));
    }

    void loadroom_data() {
        QTest::addColumn<QString>("room");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("roomId");
        QTest::addColumn<QString>("station");
        QTest::addColumn<QString>("accomodation");
        QTest::addColumn<QString>("remarks");
        QTest::addColumn<QString>("status");
        QTest::addRow("found") << "201" << true << "201"
                               << "2nd Floor Station"
                               << "Private"
                               << "Window side"
                               << "A";
        QTest::addRow("found with blanks") << " 204 " << true << "204"
                                           << "2nd Floor Station"
                                           << "Private"
                                           << "Leaking sink"
                                           << "D";
        QTest::addRow("no letter stored") << "203" << true << "203"
                                          << "2nd Floor Station"
                                          << "Private"
                                          << ""
                                          << "";
        QTest::addRow("not found") << "999" << false << ""
                                   << ""
                                   << ""
                                   << ""
                                   << "";
        // As a pattern, 20% would fit rooms 201 to 204; as a room number it fits none.
        QTest::addRow("wildcard is no room") << "20%" << false << ""
                                             << ""
                                             << ""
                                             << ""
                                             << "";
    }
    void loadroom() {
        QFETCH(QString, room);
        QFETCH(bool, found);
        patientsearch::clsRoom& r = m_search.patientclass().clsRoom;
        // Room 202 is loaded first so that every row starts with filled fields. A room that is not
        // found has to clear them, not leave the values of 202 behind.
        QString first = "202";
        QVERIFY(r.loadroom(first));
        QCOMPARE(r.loadroom(room), found);
        // QTEST compares with the column of that name in the current data row, so these columns
        // need no QFETCH.
        QTEST(r.RoomID, "roomId");
        QTEST(r.Station.Description, "station");
        QTEST(r.Accomodation.Description, "accomodation");
        QTEST(r.Remarks, "remarks");
        QTEST(r.RoomStatus, "status");
    }

    void updateStatus_data() {
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("written");
        QTest::addRow("active") << "A" << true;
        QTest::addRow("inactive") << "I" << true;
        QTest::addRow("defective") << "D" << true;
        QTest::addRow("on hold") << "H" << true;
        QTest::addRow("closed is not the master's to set") << "C" << false;
        QTest::addRow("unknown letter") << "X" << false;
        QTest::addRow("empty") << "" << false;
    }
    void updateStatus() {
        QFETCH(QString, letter);
        QFETCH(bool, written);
        // Earlier rows may have changed room 202, so each row puts it back to a known letter and
        // remark before loading it.
        c().execute("UPDATE BUILD_FILE..tbCoRoom SET Status = 'A', Remarks = 'before' "
                    "WHERE RoomID = '202'");
        patientsearch::clsRoom& r = m_search.patientclass().clsRoom;
        QString room = "202";
        QVERIFY(r.loadroom(room));
        QCOMPARE(r.UpdateStatus(letter, "new remarks"), written);
        // Read back from the table, so the test sees what was stored and not what the object
        // believes. A refused letter must leave the remark alone as well.
        const db::Recordset stored =
            c().open("SELECT Status, Remarks FROM BUILD_FILE..tbCoRoom WHERE RoomID = '202'");
        QCOMPARE(stored.text("Status"), written ? letter : QString("A"));
        QCOMPARE(stored.text("Remarks"), written ? QString("new remarks") : QString("before"));
        // Other rooms keep their letters.
        QCOMPARE(
            c().open("SELECT Status FROM BUILD_FILE..tbCoRoom WHERE RoomID = '204'").text("Status"),
            QString("D"));
    }

    // After a room that is not found, UpdateStatus has no room and writes nothing.
    void updateStatusWithoutLoadedRoom() {
        patientsearch::clsRoom& r = m_search.patientclass().clsRoom;
        QString missing = "999";
        // The shared room object still holds 202 from the tests before. The failed load has to
        // drop it, or the update below would write to that room.
        QVERIFY(!r.loadroom(missing));
        QVERIFY(!r.UpdateStatus("I", "x"));
        // Zero is right only because each updateStatus row first sets room 202 back to 'A', and
        // the last one writes nothing.
        QCOMPARE(c().open("SELECT COUNT(*) AS n FROM BUILD_FILE..tbCoRoom WHERE Status = 'I'")
                     .field("n")
                     .toInt(),
                 0);
    }

    // Uses a directory of its own, since dropping a table from the shared one would break other
    // tests. The first InitConnection shows that the directory was complete, so the refusal comes
    // from the missing table.
    void initConnectionRefusesIncompleteDirectory() {
        testsupport::TempDataDir other;
        QString server;
        clsPatientSearch search;
        QVERIFY(search.InitConnection(other.connection(), server));
        other->execute("DROP TABLE BUILD_FILE..tbCoRoom");
        clsPatientSearch again;
        QVERIFY(!again.InitConnection(other.connection(), server));
    }
};

// The test class is declared in this source file, so the moc output for it has to be included
// below for the program to link.
QTEST_MAIN(tst_patientsearch)
#include "tst_patientsearch.moc"
