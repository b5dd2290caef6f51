#pragma once

#include <QDateTime>
#include <QString>
#include <memory>

class QWidget;

namespace db {
class Connection;
}

namespace patientsearch {

struct clsPatient {
    QString Lastname, Firstname, MiddleName, HospitalNumber;
};

struct clsAdmissionRoom {
    QString RoomID;
    QString RoomClassID; // class letter "A".."F" that charges are priced by
};

// The admission last chosen in one of the component's searches.
struct clsAdmission {
    QString IDNumber;        // admission number
    QDateTime AdmissionDate; // the admission's date and time of day, as stored
    QString HospitalNumber;
    clsPatient Patient;
    clsAdmissionRoom room;
};

struct clsStation {
    QString Description;
};
struct clsAccomodation {
    QString Description;
};

// A room's master record in BUILD_FILE..tbCoRoom.
class clsRoom {
public:
    void setConnection(db::Connection* connection) { m_connection = connection; }
    // True when the room exists; the fields below then describe it.
    bool loadroom(QString& roomId);
    // Writes the loaded room's master status letter and remarks; true when it was written.
    bool UpdateStatus(const QString& statusLetter, const QString& remarks);

    QString RoomID;
    clsStation Station;
    clsAccomodation Accomodation;
    QString Remarks;
    QString RoomStatus; // one letter, "" when none is stored

private:
    db::Connection* m_connection = nullptr;
};

struct clsPatientClass {
    patientsearch::clsRoom clsRoom;
};

// The patient-search component: search windows for rooms, admissions and patients, the
// admission last chosen, and a room's master record.
class clsPatientSearch {
public:
    clsPatientSearch();
    ~clsPatientSearch();

    bool InitConnection(db::Connection& connection, QString& serverName);
    // Why the last InitConnection refused the connection, for the user; empty after a success.
    const QString& initConnectionError() const;

    // Two empty texts: the room search window; true when an occupied room was chosen.
    bool ValidateRoom(const QString& a = {}, const QString& b = {});
    // Two empty texts: the patient search window. One text: a typed last name, or an
    // admission number. Either way only a current in-patient admission is found. True when an
    // admission was chosen; Admission() then describes it.
    bool ValidateAdmission(const QString& text, const QString& unused);
    bool ValidateAdmission(QString& lastNameOrAdmissionNumber);
    void ValidatePatient(const QString& hospitalNumber);

    const clsAdmission& Admission() const;
    clsPatientClass& patientclass();

    // The window the search windows are shown over (the main window).
    void setParentWindow(QWidget* parent);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace patientsearch
