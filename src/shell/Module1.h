#pragma once

#include <QString>
#include <memory>

namespace signin {
class clsCurrentUser;
}
namespace patientsearch {
class clsPatientSearch;
}
namespace codesearch {
class clsCodeSearch;
}
namespace reports {
class ReportRequestState;
}
namespace db {
class Connection;
}

namespace Module1 {

// The run-wide values every screen reads. One set for the whole run; texts start empty,
// Booleans false, objects empty.
struct SignInValuesT {
    signin::clsCurrentUser* objCurrentUser = nullptr;
    QString strMTSServer;
    patientsearch::clsPatientSearch* objPatientSearch = nullptr;
    codesearch::clsCodeSearch* objCodeSearch = nullptr;
    QString strCompanyName;
    QString strCompanyAddress;
    QString strEmployeeCode; // trimmed
    QString strEmployeeName;
    bool blnAllowBIRChargeslip = false;
    // Values one screen leaves for the next.
    QString strStartDate, strEndDate;
    QString strReportName;
    QString strDefectiveMode;
    QString strChkCol1, strChkCol3, strChkCol4, strChkCol5;
    QString strOPSearch;
    QString strAdmNum;
    bool blnNurseCommunication = false;
};

SignInValuesT& SignInValues();

// The run's one connection (the sign-in component's sqlconnection).
db::Connection& connection();

// The program's entry: signs in, reads the hospital row, creates the components and opens the
// main window. Returns false when the program should end at once.
bool Main();
// Reads the section's setup flag; called by the main window's load.
void Load_CorvaleSetup();

// Releases the three components (the connection with them) and empties the values. The program
// calls it once its event loop has ended, while Qt is still up; Main calls it first, so every
// run starts from empty values.
void releaseComponents();

} // namespace Module1
