#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}
namespace patientsearch {
class clsPatientSearch;
}

// What the charging screens read of the run beyond the shared session of platform/forms (the
// connection and strEmployeeCode, forms::sessionConnection and forms::strEmployeeCode): the
// other sign-in values the shell keeps, and the one place their report requests go. The screens
// of this library may not reach into the shell, so the application hands these over at
// start-up; a test hands over its own.
namespace patients {

// A report to open: the file (in the program folder, or its Reports folder), its positional
// parameter values, and how it is shown.
struct ReportCall {
    QString file;
    bool inReportsFolder = true;
    QStringList values;
    bool showGroupTree = false;
    QString caption;
    bool directPrint = false;
};

struct Session {
    // The signed-in user's code as the sign-in component gives it (`employeecode`), read at the
    // moment of asking.
    std::function<QString()> employeecode;
    // The signed-in user's name as the sign-in component gives it ("Last, First Middle").
    std::function<QString()> EmployeeName;
    std::function<QString()> strCompanyAddress;
    std::function<bool()> blnAllowBIRChargeslip;
    std::function<patientsearch::clsPatientSearch*()> objPatientSearch;
    std::function<void(const ReportCall&)> openReport;
};

void setSession(Session session);

// The shared session's connection (forms::sessionConnection).
db::Connection& connection();
// The others throw forms::Error when the application has not handed the value over, except the
// texts and the flag, which read as empty and false then.
QString employeecode();
QString EmployeeName();
QString strEmployeeCode(); // the shared session's forms::strEmployeeCode
QString strCompanyAddress();
bool blnAllowBIRChargeslip();
patientsearch::clsPatientSearch& objPatientSearch();
void openReport(const ReportCall& call);

} // namespace patients
