#include "clsCurrentUser.h"

#include "PasswordCheck.h"
#include "frmSignIn.h"
#include "platform/db/Connection.h"
#include "platform/settings/Settings.h"

#include <QApplication>
#include <QSysInfo>

namespace signin {

namespace {

// Departments whose staff may use the section's program besides the one the sign-in is made
// for: "00" is the hospital's administration.
const QString kAdministrationDepartment = QStringLiteral("00");

const QString kRefused = QStringLiteral("The user ID or password is not correct.");

QString displayName(const db::Recordset& row) {
    const QString name = row.text("LastName").trimmed() + ", " + row.text("FirstName").trimmed() +
                         " " + row.text("MiddleName").trimmed();
    return name.trimmed();
}

} // namespace

struct clsCurrentUser::Impl {
    std::unique_ptr<db::Connection> connection;
    bool connected = false;
    QString employeeCode;
    QString employeeName;

    // Opens the data directory the settings name; on failure returns the reason to show.
    QString openConfiguredConnection() {
        const settings::Settings& s = settings::Settings::current();
        const QString dir = s.dataDirectory();
        if (dir.isEmpty()) {
            QStringList why = s.errors();
            if (why.isEmpty())
                why << QObject::tr("[Program] DataDirectory is not set.");
            return QObject::tr("The program's settings do not name a usable data directory:") +
                   "\n" + why.join("\n");
        }
        try {
            connection = db::Connection::openDirectory(
                dir, db::Connection::OpenPolicy::ExistingOnly, db::Connection::Mode::Client);
        } catch (const db::Error& e) {
            return QObject::tr("The data directory cannot be opened: %1").arg(e.description());
        }
        return {};
    }
};

clsCurrentUser::clsCurrentUser() : d(std::make_unique<Impl>()) {}
clsCurrentUser::~clsCurrentUser() = default;

void clsCurrentUser::ShowMain() {
    auto window = std::make_unique<frmSignIn>(
        [this](const QString& userId, const QString& password) { return signIn(userId, password); },
        QApplication::activeWindow());
    const QString title = settings::Settings::current().title();
    if (!title.isEmpty())
        window->setWindowTitle(title + " - " + window->windowTitle());
    if (!d->connection) {
        const QString problem = d->openConfiguredConnection();
        if (!problem.isEmpty())
            window->showBlockingProblem(problem);
    }
    window->exec();
    // The caller goes straight on to open the main window and its dialogs, often without
    // returning to the event loop for a while. So the window is closed (whichever way exec
    // ended) and destroyed here, and the window system is handed the unmapping now rather than
    // at the caller's next turn of the event loop: the sign-in window must not linger on screen
    // over whatever opens next.
    window->close();
    window.reset();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool clsCurrentUser::Connected() const {
    return d->connected;
}

db::Connection& clsCurrentUser::sqlconnection() const {
    if (!d->connected || !d->connection)
        throw db::Error(QObject::tr("No user is signed in."));
    return *d->connection;
}

QString clsCurrentUser::employeecode() const {
    return d->employeeCode;
}

QString clsCurrentUser::EmployeeName() const {
    return d->employeeName;
}

bool clsCurrentUser::CheckUserSettings() const {
    if (!d->connected)
        return false;
    const db::Recordset rs = d->connection->open(
        "SELECT CanEditUserSettings FROM PASSWORD..tbPasswordMain WHERE EmployeeID = TRIM(?)",
        {d->employeeCode});
    return !rs.isEmpty() && rs.field("CanEditUserSettings").toInt() == 1;
}

QString clsCurrentUser::ServerName() const {
    return QSysInfo::machineHostName();
}

QString clsCurrentUser::Database() const {
    return d->connection ? d->connection->dataDirectory() : QString();
}

QString clsCurrentUser::UserID() const {
    return d->employeeCode;
}

QString clsCurrentUser::ServerPassword() const {
    return {};
}

QString clsCurrentUser::signIn(const QString& userId, const QString& password) {
    d->connected = false;
    d->employeeCode.clear();
    d->employeeName.clear();
    if (!d->connection)
        return QObject::tr("The data directory is not open.");

    // Only the user ID is bound here: the password never reaches the database, its trace or
    // any log.
    const db::Recordset rs = d->connection->open(
        "SELECT EmployeeID, LastName, FirstName, MiddleName, DepartmentID, PasswordHash, Active "
        "FROM PASSWORD..tbPasswordMain WHERE EmployeeID = TRIM(?)",
        {userId});
    if (rs.isEmpty()) {
        PasswordCheck::refuse(password);
        return kRefused;
    }
    if (!PasswordCheck::verify(rs.text("PasswordHash"), password))
        return kRefused;

    // Past the password check the reason may be told: the person knows the account's password.
    if (rs.field("Active").toInt() != 1)
        return QObject::tr("This account is not active.");
    const QString department = rs.text("DepartmentID").trimmed();
    const QString wanted = PasswordDeptCode.trimmed();
    if (department.compare(wanted, Qt::CaseInsensitive) != 0 &&
        department != kAdministrationDepartment)
        return QObject::tr("This user ID has no access to department %1.").arg(wanted);

    d->connected = true;
    d->employeeCode = rs.text("EmployeeID");
    d->employeeName = displayName(rs);
    return {};
}

void clsCurrentUser::setConnection(std::unique_ptr<db::Connection> connection) {
    d->connected = false;
    d->connection = std::move(connection);
}

} // namespace signin
