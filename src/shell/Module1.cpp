#include "Module1.h"

#include "MainWindowOpener.h"
#include "platform/codesearch/clsCodeSearch.h"
#include "platform/db/Connection.h"
#include "platform/forms/MsgBox.h"
#include "platform/forms/StepReporter.h"
#include "platform/patientsearch/clsPatientSearch.h"
#include "platform/signin/clsCurrentUser.h"

#include <optional>

namespace Module1 {

namespace {

// The components live as long as the run; Main owns them, the values hold plain pointers.
struct Components {
    std::unique_ptr<signin::clsCurrentUser> currentUser;
    std::unique_ptr<patientsearch::clsPatientSearch> patientSearch;
    std::unique_ptr<codesearch::clsCodeSearch> codeSearch;
};

Components& components() {
    static Components c;
    return c;
}

// The setup table's recordset as the setup read handles it: it can be open or closed, and
// reading a closed one, or a null flag, is an error that the step report names.
class SetupRecordset {
public:
    bool isOpen() const { return m_open; }
    void open(db::Connection& connection, const QString& sql) {
        m_rows = connection.open(sql);
        m_open = true;
    }
    int recordCount() const {
        requireOpen();
        return m_rows.recordCount();
    }
    bool firstRowFlag(const QString& column) const {
        requireOpen();
        if (m_rows.isEmpty())
            throw db::Error(QObject::tr("The recordset has no current row."));
        const QVariant value = m_rows.field(column);
        if (value.isNull())
            throw db::Error(QObject::tr("Invalid use of a null value (%1).").arg(column));
        bool numeric = false;
        const double number = value.toDouble(&numeric);
        if (!numeric)
            throw db::Error(QObject::tr("Type mismatch (%1).").arg(column));
        return number != 0;
    }
    void close() {
        requireOpen();
        m_rows = {};
        m_open = false;
    }

private:
    void requireOpen() const {
        if (!m_open)
            throw db::Error(QObject::tr("The operation is not allowed when the recordset is "
                                        "closed."));
    }
    db::Recordset m_rows;
    bool m_open = false;
};

} // namespace

SignInValuesT& SignInValues() {
    static SignInValuesT values;
    return values;
}

db::Connection& connection() {
    signin::clsCurrentUser* user = SignInValues().objCurrentUser;
    if (!user)
        throw db::Error(QObject::tr("No user is signed in."));
    return user->sqlconnection();
}

bool Main() {
    releaseComponents();
    SignInValuesT& v = SignInValues();
    Components& c = components();

    c.currentUser = std::make_unique<signin::clsCurrentUser>();
    v.objCurrentUser = c.currentUser.get();
    v.objCurrentUser->PasswordDeptCode = "QX";
    v.objCurrentUser->ShowMain();
    if (!v.objCurrentUser->Connected()) {
        forms::MsgBox("Connection Failed", forms::Icon::Information);
        return false;
    }

    // Only the first row counts; a missing row, or a null column, leaves the text empty.
    {
        const db::Recordset rs = connection().open("Select * from PATIENT_DATA..tbhospitalinfo");
        if (!rs.isEmpty()) {
            v.strMTSServer = rs.text("MTSServerName");
            v.strCompanyName = rs.text("Company");
            v.strCompanyAddress = rs.text("Address1");
        }
    }

    // Both components run in this process whatever server the hospital row names.
    c.patientSearch = std::make_unique<patientsearch::clsPatientSearch>();
    v.objPatientSearch = c.patientSearch.get();

    c.codeSearch = std::make_unique<codesearch::clsCodeSearch>();
    v.objCodeSearch = c.codeSearch.get();
    v.objCodeSearch->MTS_Server = v.strMTSServer;
    v.objCodeSearch->SearchMode = true;
    v.objCodeSearch->Initialize_Classes();
    v.objCodeSearch->Connection = &connection();
    v.objCodeSearch->CompanyName = v.strCompanyName;

    // The program ends here; the user is told why rather than seeing it simply vanish.
    if (!v.objPatientSearch->InitConnection(connection(), v.strMTSServer)) {
        forms::MsgBox(v.objPatientSearch->initConnectionError(), forms::Icon::Critical);
        return false;
    }
    shell::openMainWindow();
    return true;
}

void Load_CorvaleSetup() {
    SignInValuesT& v = SignInValues();
    forms::StepReporter steps("Module1", "Load_CorvaleSetup");
    QString sql;
    std::optional<SetupRecordset> rs;

    steps.step(100, [&] { sql = "Select * from CORVALE..tbCorvaleSetup"; });
    steps.step(102, [&] { rs.emplace(); });
    steps.step(104, [&] {
        if (rs->isOpen())
            rs->close();
    });
    // 106 to 110 choose the cursor (client-side, dynamic, optimistic); our recordsets are
    // always read whole on the client, so the steps only keep their numbers.
    steps.step(106, [] {});
    steps.step(108, [] {});
    steps.step(110, [] {});
    steps.step(112, [&] { rs->open(connection(), sql); });
    // A failure in the count test goes on with the copy, as the step after it.
    bool hasRow = true;
    steps.step(114, [&] { hasRow = rs->recordCount() > 0; });
    if (hasRow)
        steps.step(116, [&] {
            v.blnAllowBIRChargeslip = rs->firstRowFlag("isAllowBIRChargeslipSetting");
        });
    steps.step(118, [&] {
        rs->close();
        rs.reset();
    });
    steps.step(120, [&] { rs.reset(); });
}

void releaseComponents() {
    SignInValuesT& v = SignInValues();
    v = SignInValuesT{};
    Components& c = components();
    // The code search holds the connection and the patient search reads through it, so they
    // go before the sign-in component that owns it.
    c.codeSearch.reset();
    c.patientSearch.reset();
    c.currentUser.reset();
}

} // namespace Module1
