/*
 * Holds the callbacks through which the charging screens reach sign-in values, patient search and
 * reports. Each accessor runs its callback anew, so results follow the current sign-in. The
 * connection and strEmployeeCode come from the forms toolkit's shared session instead.
 */
#include "patients/Session.h"

#include "platform/forms/Error.h"
#include "platform/forms/ShellHooks.h"

namespace patients {

namespace {

Session& current() {
    static Session session;
    return session;
}

// Hands back the same callable it was given, so a caller can check and invoke it in one
// expression. Unset text and flag callbacks fall back to empty or false instead of coming through
// here.
template <class Fn> const Fn& required(const Fn& fn, const char* what) {
    if (!fn)
        throw forms::Error(
            QStringLiteral("The charging screens have no %1.").arg(QLatin1String(what)));
    return fn;
}

} // namespace

void setSession(Session session) {
    current() = std::move(session);
}

db::Connection& connection() {
    return forms::sessionConnection();
}

QString employeecode() {
    return current().employeecode ? current().employeecode() : QString();
}

QString EmployeeName() {
    return current().EmployeeName ? current().EmployeeName() : QString();
}

QString strEmployeeCode() {
    return forms::strEmployeeCode();
}

QString strCompanyAddress() {
    return current().strCompanyAddress ? current().strCompanyAddress() : QString();
}

bool blnAllowBIRChargeslip() {
    return current().blnAllowBIRChargeslip ? current().blnAllowBIRChargeslip() : false;
}

patientsearch::clsPatientSearch& objPatientSearch() {
    patientsearch::clsPatientSearch* search =
        required(current().objPatientSearch, "patient search")();
    // The callback may be set and still return null, which needs its own error before the pointer
    // is dereferenced.
    if (!search)
        throw forms::Error(QStringLiteral("The patient search is not available."));
    return *search;
}

void openReport(const ReportCall& call) {
    required(current().openReport, "report output")(call);
}

} // namespace patients
