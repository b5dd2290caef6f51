#include "server/procedures/userupdates.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "platform/db/TextMatch.h"
#include "server/procedures/Common.h"

#include <QDate>

namespace server {

namespace {

// "?, ?, ..." for a list of n bound values.
QString marks(int n) {
    QStringList list;
    for (int k = 0; k < n; ++k)
        list << QStringLiteral("?");
    return list.join(QStringLiteral(", "));
}

// sp_Corvale_SearchUserUpdates(start, end, type, text): the room-log entries that hold the text
// (trimmed, ignoring case, matched literally; empty text matches every entry): anywhere in their
// remarks or in their user's ID or name, or as their whole room number or module name. Type "1"
// searches every date, which is what the screen's "All (Default)" means; type "2" only the
// entries from the start day to the end day.
//
// The log only grows, so each entry gets one comparison of text within text, on its remarks
// (which name the room as well); rooms and modules compare whole, and users are matched through
// their accounts once per search. The log's users are always accounts: only a signed-in user
// writes it.
//
// Newest first, and at most UserUpdatesMaxRows of them: a screen that showed the whole log for
// an empty search would take longer to fill with every year. Entries are stamped when written
// and never changed, so the log's own order is the order of their dates, and reading it
// backwards stops as soon as enough entries have matched.
db::Recordset searchUserUpdates(db::Connection& c, const db::ProcedureArgs& args) {
    const QString type = args[2].trimmed();
    QString period = QStringLiteral("1 = 1");
    QVariantList params;
    if (type == QLatin1String("2")) {
        period = QStringLiteral("l.TransDate >= ? AND l.TransDate < ?");
        params
            << toIsoDate(args[0])
            << QDate::fromString(toIsoDate(args[1]), Qt::ISODate).addDays(1).toString(Qt::ISODate);
    } else if (type != QLatin1String("1")) {
        throw db::Error(errors::unknownMode(args[2]));
    }
    const QString text = args[3].trimmed();
    QString match;
    if (!text.isEmpty()) {
        const QString pattern = db::likeContains(text);
        const QString folded = db::foldCase(text);
        match = QStringLiteral(" AND (") + db::foldedLikeScan(QStringLiteral("l.Remarks"), text) +
                QStringLiteral(" OR ") + db::foldedLikeScan(QStringLiteral("l.Module"), text);
        params << pattern << db::likeWhole(text);
        // The rooms and users the text names are found in their own small tables first, through
        // the folded keys, so the log's entries are only compared with the few keys found.
        QVariantList keys;
        const db::Recordset rooms =
            c.open(QStringLiteral("SELECT RoomID FROM BUILD_FILE..tbCoRoom WHERE ") +
                       db::foldedEquals(QStringLiteral("RoomID")),
                   {folded});
        for (const QVariantList& room : rooms.rows())
            keys << room.value(0);
        if (!keys.isEmpty()) {
            match += QStringLiteral(" OR l.RoomKey IN (") + marks(int(keys.size())) + u')';
            params << keys;
        }
        QVariantList users;
        const db::Recordset accounts =
            c.open(QStringLiteral("SELECT EmployeeID FROM PASSWORD..tbPasswordMain WHERE ") +
                       db::foldedLike(QStringLiteral("EmployeeID")) + QStringLiteral(" OR ") +
                       db::foldedLike(QStringLiteral(
                           "COALESCE(LastName, '') || ', ' || COALESCE(FirstName, '') || ' ' || "
                           "COALESCE(MiddleName, '')")),
                   {pattern, pattern});
        for (const QVariantList& account : accounts.rows())
            users << account.value(0);
        if (!users.isEmpty()) {
            match += QStringLiteral(" OR l.UserID IN (") + marks(int(users.size())) + u')';
            params << users;
        }
        match += QLatin1Char(')');
    }
    return c.open(QStringLiteral(R"(
        SELECT l.RoomID AS RoomID,
               fmt_datetime(l.TransDate) AS TransDate,
               COALESCE(u.LastName || ', ' || u.FirstName || ' ' || COALESCE(u.MiddleName, ''),
                        l.UserID) AS UserName,
               l.Module AS Module,
               l.Remarks AS Remarks,
               l.UserID AS UserID,
               l.Remarks AS Changes
          FROM CORVALE..tbCorvaleLog l
          LEFT JOIN PASSWORD..tbPasswordMain u ON u.EmployeeID = l.UserID
         WHERE %1%2
         ORDER BY l.LogID DESC
         LIMIT %3)")
                      .arg(period, match)
                      .arg(UserUpdatesMaxRows),
                  params);
}

} // namespace

void registerUserUpdateProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..sp_Corvale_SearchUserUpdates"), searchUserUpdates, false);
}

} // namespace server
