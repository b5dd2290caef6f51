/*
 * Hands out charge-slip numbers from two database counters and formats them as text.
 * takeSlipNumber picks the counter; each take function updates it, reads the number, commits and
 * returns the finished text. An exception before the commit leaves the transaction uncommitted, so
 * the counter does not move.
 */
#include "patients/ChargeSlipNumber.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

namespace patients {

QString slipNumberUnavailableText() { return QStringLiteral("Charge Slip number not available."); }

QString sectionSlipNumber(qint64 counter)
{
    return QStringLiteral("C%1Z").arg(counter, 5, 10, QLatin1Char('0'));
}

QString centralSlipNumber(const QString& prefix, qint64 counter)
{
    return prefix + QString::number(counter);
}

QString takeCentralSlipNumber(db::Connection& connection)
{
    db::Transaction transaction(connection);
    // RETURNING sees the row after the update, so 1 is taken off again: a stored 41 becomes 42 and
    // 41 is handed out. A null prefix or counter fails the WHERE and returns no row.
    const db::Recordset taken = connection.open(R"(
        UPDATE PATIENT_DATA..tbAdmNewLastNumber SET In_QXChargeslip = In_QXChargeslip + 1
         WHERE rowid = (SELECT MIN(rowid) FROM PATIENT_DATA..tbAdmNewLastNumber)
           AND Corvale IS NOT NULL AND In_QXChargeslip IS NOT NULL
        RETURNING Corvale AS QX, In_QXChargeslip - 1 AS Number)");
    if (taken.isEmpty())
        throw db::Error(slipNumberUnavailableText());
    const QString number = centralSlipNumber(taken.text(QStringLiteral("QX")),
                                             taken.field(QStringLiteral("Number")).toLongLong());
    transaction.commit();
    return number;
}

QString takeSectionSlipNumber(db::Connection& connection)
{
    db::Transaction transaction(connection);
    const db::Recordset taken = connection.open(R"(
        UPDATE CORVALE..tbTambChargeSlip SET ChargeSlip = ChargeSlip + 1
         WHERE rowid = (SELECT MIN(rowid) FROM CORVALE..tbTambChargeSlip)
        RETURNING ChargeSlip - 1 AS Number)");
    // Stays 1 only when the table has no row; the slip then reads C00001Z.
    qint64 counter = 1;
    if (taken.isEmpty())
        connection.execute(R"(INSERT INTO CORVALE..tbTambChargeSlip (ChargeSlip) VALUES (2))");
    else
        counter = taken.field(QStringLiteral("Number")).toLongLong();
    transaction.commit();
    return sectionSlipNumber(counter);
}

QString takeSlipNumber(db::Connection& connection, bool central)
{
    return central ? takeCentralSlipNumber(connection) : takeSectionSlipNumber(connection);
}

} // namespace patients
