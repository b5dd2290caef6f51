/*
 * Builds the demo hospital by running a fixed table of steps in one transaction, each step getting
 * the same Context, so the relative dates come from a single clock reading. build() checks its
 * preconditions before the transaction starts and commits only after the last step. The accounts
 * that users() lists come from the same table the account step writes.
 */
#include "server/demo/DemoSteps.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

namespace server::demo {

namespace {

struct Step {
    const char* name;
    void (*run)(Context&);
};

// In build order: reference rows first, then the rows the hospital's other programs feed
// through the feed procedures, then the rows the section's own procedures make.
const Step steps[] = {
    {"reference rows", referenceRows},
    {"user accounts", userAccounts},
    {"patients and admissions", patientsAndAdmissions},
    {"discharges and transfers", departures},
    {"room states", roomStates},
    {"running extra beds", extraBeds},
    {"discharge notices", dischargeNotices},
    {"nurses' requests", nurseRequests},
    {"charge slips", chargeSlips},
    {"revocations and stops", revocationsAndStops},
    {"clearings and cancellations", clearingsAndCancellations},
    {"ER pick-ups", emergencyRoomPickUps},
};

} // namespace

QString Context::ago(int days, int hours) const {
    // Negative arguments move forward, which is how ahead() works: ago(1, 4) is 28 hours or 100800
    // seconds back, ago(-2, 0) is 172800 seconds ahead.
    return now.addSecs(-(qint64(days) * 24 + hours) * 3600)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

void Context::call(const char* procedure, const QStringList& args) const {
    QVariantList values;
    for (const QString& arg : args)
        values << arg;
    connection.call(QString::fromLatin1(procedure), values);
}

QList<DemoUser> users() {
    QList<DemoUser> list;
    for (const DemoAccount& account : demoAccounts())
        list.append({QString::fromLatin1(account.id), QString::fromUtf8(account.note)});
    return list;
}

void build(db::Connection& connection, const DemoCredentials& credentials) {
    if (credentials.password.isEmpty())
        throw db::Error(QStringLiteral("The demo hospital needs a password for its users."));
    // One room row is enough to refuse the directory, and this runs before any step writes.
    if (!connection.open(R"(SELECT RoomID FROM BUILD_FILE..tbCoRoom LIMIT 1)").isEmpty())
        throw db::Error(
            QStringLiteral("The demo hospital is built only into a new data directory: ") +
            connection.dataDirectory() + QStringLiteral(" already holds rooms."));

    Context context{connection, credentials, QDateTime::currentDateTime()};
    db::Transaction transaction(connection);
    for (const Step& step : steps) {
        try {
            step.run(context);
        } catch (const db::Error& error) {
            // The step name goes in front of the message and the error's own context is kept; a
            // failure in the second step reads "Demo hospital, user accounts: ...".
            throw db::Error(QStringLiteral("Demo hospital, %1: %2")
                                .arg(QString::fromLatin1(step.name), error.description()),
                            error.context());
        }
    }
    transaction.commit();
}

} // namespace server::demo
