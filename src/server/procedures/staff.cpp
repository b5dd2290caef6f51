#include "server/procedures/staff.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "server/procedures/Common.h"

#include <QRegularExpression>

namespace server {

QString corvalerDisplayName(const QString& alias) {
    return QStringLiteral("COALESCE(%1.LastName, '') || ', ' || COALESCE(%1.FirstName, '') || ' ' "
                          "|| COALESCE(%1.MiddleName, '')")
        .arg(alias);
}

namespace {

// Save_Corvalers(number, last name, middle name, first name, status): stores the member under
// the number, adding a new one or replacing the names and status of an existing one. The names
// are kept exactly as typed. Number 0 is a number like any other: the roster shows it for an
// empty row, and the user confirms what is saved.
db::Recordset saveCorvalers(db::Connection& c, const db::ProcedureArgs& args) {
    const qint64 number = toInteger(QStringLiteral("RecCount"), args[0]);
    const QString status = args[4].trimmed();
    if (status != QLatin1String("0") && status != QLatin1String("1"))
        throw db::Error(errors::invalidValue(QStringLiteral("Status"), args[4]));
    c.execute(R"(
        INSERT INTO CORVALE..tbcorvalers (RecCount, LastName, MiddleName, FirstName, Status)
        VALUES (?, ?, ?, ?, ?)
        ON CONFLICT (RecCount) DO UPDATE SET
            LastName = excluded.LastName, MiddleName = excluded.MiddleName,
            FirstName = excluded.FirstName, Status = excluded.Status)",
              {number, args[1], args[2], args[3], status.toInt()});
    return {};
}

// sp_Load_Corvalers(mode, text): mode "1" lists the active members; an empty text lists them
// all, a staff number the member with that number (the cleaning record opens the picker with
// one), any other text those whose last name contains it, ignoring case and matched literally.
db::Recordset loadCorvalers(db::Connection& c, const db::ProcedureArgs& args) {
    if (args[0].trimmed() != QLatin1String("1"))
        throw db::Error(errors::unknownMode(args[0]));
    const QString text = args[1].trimmed();
    static const QRegularExpression digits(QStringLiteral(R"(^\d{1,18}$)"));

    QString filter;
    QVariantList params;
    if (text.isEmpty()) {
        filter = QStringLiteral("1 = 1");
    } else if (digits.match(text).hasMatch()) {
        filter = QStringLiteral("k.RecCount = ?");
        params << text.toLongLong();
    } else {
        filter = db::foldedLike(QStringLiteral("k.LastName"));
        params << db::likeContains(text);
    }
    return c.open(QStringLiteral("SELECT %1 AS Corvalers, k.RecCount AS ID "
                                 "FROM CORVALE..tbcorvalers k WHERE k.Status = 1 AND %2 "
                                 "ORDER BY k.LastName, k.FirstName, k.MiddleName, k.RecCount")
                      .arg(corvalerDisplayName(QStringLiteral("k")), filter),
                  params);
}

} // namespace

void registerStaffProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..Save_Corvalers"), saveCorvalers);
    registry.add(QStringLiteral("CORVALE..sp_Load_Corvalers"), loadCorvalers, false);
}

} // namespace server
