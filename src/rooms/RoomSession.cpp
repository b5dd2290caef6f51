#include "rooms/RoomSession.h"

#include "platform/forms/Error.h"
#include "platform/forms/ShellHooks.h"
#include "platform/patientsearch/clsPatientSearch.h"

namespace rooms {

namespace {

struct State {
    Session session;
    // Used while the application has pointed a value nowhere.
    QString defectiveMode, chkCol1, chkCol3, chkCol4, chkCol5;
};

State& state() {
    static State s;
    return s;
}

QString& either(QString* shared, QString& own) {
    return shared ? *shared : own;
}

} // namespace

void setSession(Session session) {
    state().session = std::move(session);
}

QString& strDefectiveMode() {
    return either(state().session.strDefectiveMode, state().defectiveMode);
}
QString& strChkCol1() {
    return either(state().session.strChkCol1, state().chkCol1);
}
QString& strChkCol3() {
    return either(state().session.strChkCol3, state().chkCol3);
}
QString& strChkCol4() {
    return either(state().session.strChkCol4, state().chkCol4);
}
QString& strChkCol5() {
    return either(state().session.strChkCol5, state().chkCol5);
}

patientsearch::clsRoom& roomObject() {
    if (state().session.roomObject) {
        if (patientsearch::clsRoom* room = state().session.roomObject())
            return *room;
    }
    static patientsearch::clsRoom own;
    own.setConnection(&forms::sessionConnection());
    return own;
}

void openReport(const ReportCall& call) {
    if (!state().session.openReport)
        throw forms::Error(QStringLiteral("The room screens cannot open reports."));
    state().session.openReport(call);
}

} // namespace rooms
