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

// What the charging screens read of the run: the sign-in values the shell keeps, and the one
// place their report requests go. The screens of this library may not reach into the shell, so
// the application hands these over at start-up; a test hands over its own.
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
    std::function<db::Connection&()> connection;
    // The signed-in user's code as the sign-in component gives it (`employeecode`), read at the
    // moment of asking, and the trimmed strEmployeeCode of the sign-in values.
    std::function<QString()> employeecode;
    std::function<QString()> strEmployeeCode;
    std::function<QString()> strCompanyAddress;
    std::function<bool()> blnAllowBIRChargeslip;
    std::function<patientsearch::clsPatientSearch*()> objPatientSearch;
    std::function<void(const ReportCall&)> openReport;
};

void setSession(Session session);

// Each throws forms::Error when the application has not handed the value over, except the
// texts and the flag, which read as empty and false then.
db::Connection& connection();
QString employeecode();
QString strEmployeeCode();
QString strCompanyAddress();
bool blnAllowBIRChargeslip();
patientsearch::clsPatientSearch& objPatientSearch();
void openReport(const ReportCall& call);

} // namespace patients
