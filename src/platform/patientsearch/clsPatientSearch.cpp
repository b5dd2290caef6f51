/*
 * Carries out the searches for rooms, admissions and patients and keeps the admission chosen last.
 * InitConnection has to succeed first, since the queries take their connection from Impl::db(),
 * which throws without one. Each search then reads rows through the queries namespace, shows a
 * list or details window where needed, and stores the result in Impl::admission, where Admission()
 * finds it; a cancelled or empty search leaves the earlier admission in place. A db::Error raised
 * inside a search window is shown there, while one from a query made directly here goes on to the
 * caller.
 */
#include "clsPatientSearch.h"

#include "DetailsWindow.h"
#include "PatientQueries.h"
#include "SearchListWindow.h"
#include "platform/db/Connection.h"
#include "platform/forms/MsgBox.h"

#include <QApplication>
#include <QPointer>
#include <QtDebug>

namespace patientsearch {

namespace {

// "2024-03-05 14:30:00" is shown as 03/05/2024. Text that cannot be read as a date is shown as
// stored rather than hidden, and a null value gives an empty text.
QString asDate(const QVariant& stored) {
    const QDateTime when = queries::parseStoredDateTime(stored.toString());
    return when.isValid() ? when.date().toString("MM/dd/yyyy") : stored.toString();
}

QList<GridColumn> admissionColumns() {
    return {{"Admission No.", "IDNum", 110}, {"Hospital No.", "HospNum", 100},
            {"Patient", "PatientName", 240}, {"Admitted", "AdmDate", 90, asDate},
            {"Room", "RoomID", 70},          {"Class", "RoomClassID", 50}};
}

// A table each schema must hold; a missing one means the schema is not attached or too old.
// The section's setup table is not one of them: the main window reads it itself and reports,
// step by step, when it cannot, then opens with the setup flag off.
const QStringList kSchemaProbes{
    "CORVALE..tbTambRoomForCleaning",  "PATIENT_DATA..tbAdmission", "BILLING..tbBillDailyBill",
    "STATION..tbNurseDischargeNotice", "BUILD_FILE..tbCoRoom",      "PASSWORD..tbPasswordMain",
};

} // namespace

struct clsPatientSearch::Impl {
    db::Connection* connection = nullptr;
    QString initError;
    clsAdmission admission;
    clsPatientClass patientclass;
    // Turns null by itself when the widget is destroyed, so parentWidget() falls back to the
    // active window instead of returning a dangling pointer.
    QPointer<QWidget> parent;

    // Reports a missing connection as a db::Error, so it takes the same path as a failed query:
    // runSearch catches it in a search window, and elsewhere the caller gets it.
    db::Connection& db() {
        if (!connection)
            throw db::Error(QObject::tr("The patient search has no connection."));
        return *connection;
    }
    QWidget* parentWidget() const { return parent ? parent.data() : QApplication::activeWindow(); }

    // The order matters to chooseAdmission, which picks the last-name search by its index 0. The
    // functions hold this Impl, so they must not outlive it; the windows given them are local to a
    // call.
    QList<SearchListWindow::SearchBy> admissionSearches() {
        return {{QObject::tr("Last name"),
                 [this](const QString& t) { return queries::admissionsByLastName(db(), t); }},
                {QObject::tr("Hospital number"),
                 [this](const QString& t) { return queries::admissionsByHospitalNumber(db(), t); }},
                {QObject::tr("Admission number"), [this](const QString& t) {
                     return queries::admissionsByAdmissionNumber(db(), t);
                 }}};
    }

    // The admission search window, listing `rows` when given, else searching at once.
    bool chooseAdmission(const QString& title, const QString& hint, const QString& text,
                         const db::Recordset* rows) {
        SearchListWindow window(title, admissionSearches(), admissionColumns(), parentWidget());
        window.setHint(hint);
        if (rows) {
            // Only fills the box, because the rows have been read already. Pressing Search with
            // the text unchanged repeats the last-name search that produced them.
            window.setSearchText(0, text);
            window.showRows(*rows);
        } else {
            window.search(0, text);
        }
        if (window.exec() != QDialog::Accepted)
            return false;
        // The row number counts in the window's own recordset, which may by now come from another
        // search than the rows passed in.
        admission = queries::admissionFromRow(window.recordset(), window.chosenRow());
        return true;
    }
};

clsPatientSearch::clsPatientSearch() : d(std::make_unique<Impl>()) {}
// Defined here because deleting Impl through the unique_ptr needs its full definition, which the
// header does not have.
clsPatientSearch::~clsPatientSearch() = default;

bool clsPatientSearch::InitConnection(db::Connection& connection, QString& serverName) {
    Q_UNUSED(serverName); // everything runs on the one connection; there is no other server
    // Dropped before the checks, so a failed second call does not leave the searches running on
    // the connection of an earlier one.
    d->connection = nullptr;
    d->initError.clear();
    try {
        // The false condition makes each probe return no rows, however large the table. A table
        // that cannot be read throws, and the catch below turns that into initError.
        for (const QString& table : kSchemaProbes)
            connection.open("SELECT 1 FROM " + table + " WHERE 1 = 0");
        const db::Recordset version =
            connection.open("SELECT MAX(Version) AS V FROM tbSchemaVersion");
        // MAX over an empty table still returns one row, holding null, so testing for a missing
        // row is not enough. Null converts to 0 and is refused like any version below 1.
        if (version.isEmpty() || version.field("V").toInt() < 1) {
            d->initError = QObject::tr("The patient search cannot use the data directory: it has "
                                       "no schema version.");
            qWarning("%s", qPrintable(d->initError));
            return false;
        }
    } catch (const db::Error& e) {
        d->initError =
            QObject::tr("The patient search cannot use the data directory, which is incomplete: %1")
                .arg(e.description());
        qWarning("%s", qPrintable(d->initError));
        return false;
    }
    // Only borrowed: the connection must stay alive as long as searches or the room record use it.
    d->connection = &connection;
    d->patientclass.clsRoom.setConnection(&connection);
    return true;
}

// With blank texts this is a search that stores the chosen room's patient as the admission.
// Otherwise it only shows a room: true then means that one was found and displayed, and
// Admission() is unchanged.
bool clsPatientSearch::ValidateRoom(const QString& a, const QString& b) {
    if (a.trimmed().isEmpty() && b.trimmed().isEmpty()) {
        SearchListWindow window(
            QObject::tr("Room Search"),
            {{QObject::tr("Room number"),
              [this](const QString& t) { return queries::roomsByNumber(d->db(), t); }}},
            {{"Room", "RoomID", 70},
             {"Station", "Station", 150},
             {"Accommodation", "Accomodation", 110},
             {"Class", "RoomClassID", 50},
             {"Status", "StatusText", 90},
             {"Patient", "PatientName", 220},
             {"Admission No.", "IDNum", 110}},
            d->parentWidget());
        window.setHint(QObject::tr("Rooms without a patient are vacant; choose an occupied room "
                                   "to see its patient."));
        // A vacant room has no admission joined to its row, so its IDNum is empty and OK stays
        // disabled on it.
        window.setChoosable(
            [](const db::Recordset& rs, int row) { return !rs.text("IDNum", row).isEmpty(); });
        window.search(0, QString());
        if (window.exec() != QDialog::Accepted)
            return false;
        // The admission is read again because a room row has no admission date or separate name
        // fields. It may also have ended while the window was open; then no row comes back and
        // nothing is stored.
        const db::Recordset rs = queries::currentAdmissionByNumber(
            d->db(), window.recordset().text("IDNum", window.chosenRow()));
        if (rs.isEmpty())
            return false;
        d->admission = queries::admissionFromRow(rs, 0);
        return true;
    }

    // A hospital number: a read-only view of the room the patient is in now.
    const db::Recordset room = queries::currentRoomOfPatient(d->db(), a);
    if (room.isEmpty())
        return false;
    DetailsWindow window(QObject::tr("Room %1").arg(room.text("RoomID")), d->parentWidget());
    window.addField("txtRoomID", QObject::tr("Room:"), room.text("RoomID"));
    window.addField("txtStation", QObject::tr("Station:"), room.text("Station"));
    window.addField("txtAccomodation", QObject::tr("Accommodation:"), room.text("Accomodation"));
    window.addField("txtRoomClass", QObject::tr("Class:"), room.text("RoomClassID"));
    window.addField("txtStatus", QObject::tr("Status:"), room.text("StatusText"));
    window.addField("txtRemarks", QObject::tr("Remarks:"), room.text("Remarks"));
    // Lists everyone now in the room, including the patient whose number led here.
    window.setList(QObject::tr("Patients in the room:"), admissionColumns(),
                   queries::occupantsOfRoom(d->db(), room.text("RoomID")));
    window.exec();
    return true;
}

bool clsPatientSearch::ValidateAdmission(const QString& text, const QString& unused) {
    if (text.trimmed().isEmpty() && unused.trimmed().isEmpty())
        return d->chooseAdmission(QObject::tr("Patient Search"), QString(), QString(), nullptr);
    // The other overload takes a non-const reference, which the const text cannot bind to. It does
    // not change the string.
    QString copy = text;
    return ValidateAdmission(copy);
}

// Tries the text as a complete admission number first and as the start of a last name second.
// "Cruz" matches no number, so it goes on to the names: no match gives a message, one is taken at
// once, and several open the chooser.
bool clsPatientSearch::ValidateAdmission(QString& lastNameOrAdmissionNumber) {
    const QString text = lastNameOrAdmissionNumber;
    if (!text.trimmed().isEmpty()) {
        const db::Recordset byNumber = queries::currentAdmissionByNumber(d->db(), text);
        if (byNumber.recordCount() == 1) {
            d->admission = queries::admissionFromRow(byNumber, 0);
            return true;
        }
    }
    // Blank text comes straight here, without the number lookup.
    const db::Recordset matches = queries::admissionsByLastName(d->db(), text);
    if (matches.isEmpty()) {
        // Said, not left to a silence the user cannot tell from a search still running.
        forms::MsgBox(QObject::tr("No patient found."), forms::Icon::Information);
        return false;
    }
    if (matches.recordCount() == 1) {
        d->admission = queries::admissionFromRow(matches, 0);
        return true;
    }
    // The count is filled in first and the typed text last, so a "%1" or "%2" typed by the user is
    // not taken for a place to fill.
    return d->chooseAdmission(QObject::tr("Choose the Patient"),
                              QObject::tr("%1 admitted patients match \"%2\". Choose one.")
                                  .arg(matches.recordCount())
                                  .arg(text.trimmed()),
                              text.trimmed(), &matches);
}

// An unknown number returns without showing anything. The window is only a view and does not touch
// Admission().
void clsPatientSearch::ValidatePatient(const QString& hospitalNumber) {
    const db::Recordset p = queries::patient(d->db(), hospitalNumber);
    if (p.isEmpty())
        return;
    DetailsWindow window(QObject::tr("Patient %1").arg(p.text("HospNum")), d->parentWidget());
    window.addField("txtHospNum", QObject::tr("Hospital No.:"), p.text("HospNum"));
    window.addField("txtLastName", QObject::tr("Last name:"), p.text("LastName"));
    window.addField("txtFirstName", QObject::tr("First name:"), p.text("FirstName"));
    window.addField("txtMiddleName", QObject::tr("Middle name:"), p.text("MiddleName"));
    window.setList(QObject::tr("Admissions:"),
                   {{"Admission No.", "IDNum", 110},
                    {"Admitted", "AdmDate", 90, asDate},
                    {"Room", "RoomID", 70},
                    {"Class", "RoomClassID", 50},
                    {"Discharged", "DischargeDate", 90, asDate}},
                   queries::admissionsOfPatient(d->db(), hospitalNumber));
    window.exec();
}

const QString& clsPatientSearch::initConnectionError() const {
    return d->initError;
}

// Refers to the stored admission itself, which the next successful choice overwrites; a caller
// that needs the values for longer has to copy them.
const clsAdmission& clsPatientSearch::Admission() const {
    return d->admission;
}

// Handed out for change, since loading a room fills its fields. Its clsRoom gets a connection only
// through a successful InitConnection.
clsPatientClass& clsPatientSearch::patientclass() {
    return d->patientclass;
}

// The widget is not owned. Passing null makes later windows open over whichever window is active.
void clsPatientSearch::setParentWindow(QWidget* parent) {
    d->parent = parent;
}

} // namespace patientsearch
