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
// Newest first, and at most UserUpdatesMaxRows of them: a screen that showed the whole log for
// an empty search would take longer to fill with every year. Entries are stamped when written
// and never changed, so the log's own order is the order of their dates, and reading it
// backwards stops as soon as enough entries have matched.
//
// The log only grows, and text inside remarks is something no index finds, so the remarks are
// read row by row; that reading is what the search's time goes to, so it compares no more than
// it must. The rooms and modules, which compare whole, are found through their own indexes
// instead: each way gives its newest matches, and the newest of all of them are the result.
// The log's users are always accounts (only a signed-in user writes it): the accounts the text
// names are found once per search, and only when there are some does the reading of the
// remarks compare each row's user with them.
db::Recordset searchUserUpdates(db::Connection& c, const db::ProcedureArgs& args) {
    const QString type = args[2].trimmed();
    QString period = QStringLiteral("1 = 1");
    QVariantList periodParams;
    if (type == QLatin1String("2")) {
        period = QStringLiteral("l.TransDate >= ? AND l.TransDate < ?");
        periodParams
            << toIsoDate(args[0])
            << QDate::fromString(toIsoDate(args[1]), Qt::ISODate).addDays(1).toString(Qt::ISODate);
    } else if (type != QLatin1String("1")) {
        throw db::Error(errors::unknownMode(args[2]));
    }
    const QString columns = QStringLiteral(R"(
        SELECT l.RoomID AS RoomID,
               fmt_datetime(l.TransDate) AS TransDate,
               COALESCE(u.LastName || ', ' || u.FirstName || ' ' || COALESCE(u.MiddleName, ''),
                        l.UserID) AS UserName,
               l.Module AS Module,
               l.Remarks AS Remarks,
               l.UserID AS UserID,
               l.Remarks AS Changes
          FROM %1
          LEFT JOIN PASSWORD..tbPasswordMain u ON u.EmployeeID = l.UserID)");
    const QString cap = QString::number(UserUpdatesMaxRows);
    const QString text = args[3].trimmed();
    if (text.isEmpty())
        return c.open(columns.arg(QStringLiteral("CORVALE..tbCorvaleLog l")) +
                          QStringLiteral(" WHERE ") + period +
                          QStringLiteral(" ORDER BY l.LogID DESC LIMIT ") + cap,
                      periodParams);

    // The newest entries of the period that meet `match`, as one of the ways joined below.
    QStringList ways;
    QVariantList params;
    const auto addWay = [&](const QString& match, const QVariantList& matchParams) {
        ways << QStringLiteral("SELECT LogID FROM (SELECT l.LogID FROM CORVALE..tbCorvaleLog l "
                               "WHERE %1 AND (%2) ORDER BY l.LogID DESC LIMIT %3) w%4")
                    .arg(period, match, cap)
                    .arg(ways.size());
        params << periodParams << matchParams;
    };

    const QString pattern = db::likeContains(text);
    QString remarks = db::foldedLikeScan(QStringLiteral("l.Remarks"), text);
    QVariantList remarksParams{pattern};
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
        remarks += QStringLiteral(" OR l.UserID IN (") + marks(int(users.size())) + u')';
        remarksParams << users;
    }
    addWay(remarks, remarksParams);

    const QString folded = db::foldCase(text);
    addWay(db::foldedEquals(QStringLiteral("l.Module")), {folded});

    // The rooms the text names are found in their own small table first, through the folded
    // keys, and then each one's entries through the log's room index.
    QVariantList keys;
    const db::Recordset rooms =
        c.open(QStringLiteral("SELECT RoomID FROM BUILD_FILE..tbCoRoom WHERE ") +
                   db::foldedEquals(QStringLiteral("RoomID")),
               {folded});
    for (const QVariantList& room : rooms.rows())
        keys << room.value(0);
    if (!keys.isEmpty())
        addWay(QStringLiteral("l.RoomKey IN (") + marks(int(keys.size())) + u')', keys);

    const QString found =
        QStringLiteral("(SELECT LogID FROM (%1) m ORDER BY LogID DESC LIMIT %2) f "
                       "JOIN CORVALE..tbCorvaleLog l ON l.LogID = f.LogID")
            .arg(ways.join(QStringLiteral(" UNION ")), cap);
    return c.open(columns.arg(found) + QStringLiteral(" ORDER BY l.LogID DESC"), params);
}

} // namespace

void registerUserUpdateProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..sp_Corvale_SearchUserUpdates"), searchUserUpdates, false);
}

} // namespace server
