#include "rooms/clsCorvalers.h"

#include "platform/db/Connection.h"

namespace rooms {

const char* const CorvalerDisplayName =
    "COALESCE(LastName,'') || ', ' || COALESCE(FirstName,'') || ' ' || COALESCE(MiddleName,'')";

namespace {

// The leading digits of a text as a number, 0 when it has none: what the roster's grid cell
// holds is a staff number, or nothing on an empty row.
qint64 leadingNumber(const QString& text) {
    const QString t = text.trimmed();
    qsizetype n = 0;
    while (n < t.size() && n < 18 && t.at(n).isDigit())
        ++n;
    return n == 0 ? 0 : t.left(n).toLongLong();
}

} // namespace

void clsCorvalers::Load(db::Connection& connection, const QString& CorvaleID) {
    const db::Recordset rows =
        connection.open(QStringLiteral("SELECT * FROM CORVALE..tbcorvalers WHERE RecCount = ?"),
                        {leadingNumber(CorvaleID)});
    if (rows.isEmpty()) {
        *this = clsCorvalers();
        return;
    }
    m_reccount = qint16(rows.field(QStringLiteral("RecCount")).toInt());
    m_lastName = rows.text(QStringLiteral("LastName"));
    m_middleName = rows.text(QStringLiteral("MiddleName"));
    m_firstName = rows.text(QStringLiteral("FirstName"));
    m_status = rows.field(QStringLiteral("Status")).toInt() != 0;
}

} // namespace rooms
