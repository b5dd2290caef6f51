#include "server/procedures/usersettings.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "server/procedures/Common.h"

#include <QVariantList>

namespace server {

const QStringList& userSettingsColumns() {
    static const QStringList columns{QStringLiteral("SR"),           QStringLiteral("CL"),
                                     QStringLiteral("CR"),           QStringLiteral("RO"),
                                     QStringLiteral("DN"),           QStringLiteral("RoomAvail"),
                                     QStringLiteral("RoomStat"),     QStringLiteral("RecentAdm"),
                                     QStringLiteral("Cancellation"), QStringLiteral("Reprint"),
                                     QStringLiteral("UpdateRoom"),   QStringLiteral("RA"),
                                     QStringLiteral("RC"),           QStringLiteral("RoomsCleaned"),
                                     QStringLiteral("Defective"),    QStringLiteral("Income"),
                                     QStringLiteral("Cleaning"),     QStringLiteral("Engineering"),
                                     QStringLiteral("Activateroom"), QStringLiteral("RoomLog"),
                                     QStringLiteral("CheckList")};
    return columns;
}

namespace {

// The screen sends "1"/"0" for most switches and "True"/"False" for the last two; either form
// is taken in any position, anything else is refused before a row is touched.
int switchValue(const QString& column, const QString& text) {
    const QString value = text.trimmed();
    if (value == QLatin1String("1") ||
        value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return 1;
    if (value == QLatin1String("0") ||
        value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return 0;
    throw db::Error(errors::invalidValue(column, text));
}

// spSave_UserSettings(employee ID, 21 switches): stores the row of the trimmed employee ID,
// creating it for a user who has none. No ID chosen (empty text) stores nothing and is not an
// error, since the screen saves whatever is chosen; an ID that is not a user account is refused.
db::Recordset saveUserSettings(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString id = args[0].trimmed();
    const QStringList& columns = userSettingsColumns();
    QVariantList values;
    for (int i = 0; i < columns.size(); ++i)
        values << switchValue(columns[i], args[i + 1]);
    if (id.isEmpty())
        return {};

    const db::Recordset account = connection.open(
        R"(SELECT EmployeeID FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?)", {id});
    if (account.isEmpty())
        throw db::Error(errors::unknownEmployee(id));
    values.prepend(account.text(QStringLiteral("EmployeeID")));

    QStringList placeholders, updates;
    for (const QString& column : columns) {
        placeholders << QStringLiteral("?");
        updates << column + QStringLiteral(" = excluded.") + column;
    }
    // Column names come from the fixed list above, never from the caller.
    connection.execute(QStringLiteral("INSERT INTO CORVALE..tbUserSettings (EmployeeID, ") +
                           columns.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (?, ") +
                           placeholders.join(QStringLiteral(", ")) +
                           QStringLiteral(") ON CONFLICT (EmployeeID) DO UPDATE SET ") +
                           updates.join(QStringLiteral(", ")),
                       values);
    return {};
}

} // namespace

void registerUserSettingsProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..spSave_UserSettings"), saveUserSettings, true);
}

} // namespace server
