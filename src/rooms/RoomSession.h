#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace patientsearch {
class clsRoom;
}

// What the room screens need from the application shell besides the connection and the
// employee code (forms::sessionConnection, forms::strEmployeeCode): the sign-in values one room
// screen leaves for another, the room object of the patient-search component, and the one place
// their report requests go. The screens of this
// library may not reach into the shell, so the application hands these over at start-up; a test
// hands over its own. Until then the values are kept here.
namespace rooms {

// A report from the program folder, shown in a new viewer window.
struct ReportCall {
    QString file;
    QStringList values;
    bool showGroupTree = false;
    QString caption;
};

struct Session {
    // The shell's own texts of these sign-in values; null keeps them here.
    QString* strDefectiveMode = nullptr;
    QString* strChkCol1 = nullptr;
    QString* strChkCol3 = nullptr;
    QString* strChkCol4 = nullptr;
    QString* strChkCol5 = nullptr;
    std::function<void(const ReportCall&)> openReport;
    // The patient-search component's room object, which the master-status screen loads rooms
    // into and stores the master letter through; null (or none) keeps one on the connection.
    std::function<patientsearch::clsRoom*()> roomObject;
};

void setSession(Session session);

// "Active" or "Activate": how the defective-room dialog saves, set by whoever opens it.
QString& strDefectiveMode();
// The cells of the checklist line being saved; after a save they hold the last line's.
QString& strChkCol1();
QString& strChkCol3();
QString& strChkCol4();
QString& strChkCol5();
patientsearch::clsRoom& roomObject();
// Throws forms::Error when the application has handed over no report opener.
void openReport(const ReportCall& call);

} // namespace rooms
