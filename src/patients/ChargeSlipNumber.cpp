#include "patients/ChargeSlipNumber.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QRandomGenerator>
#include <QThread>

namespace patients {

namespace {

// Under heavy contention (many workstations taking numbers and posting back to back) a take can
// wait out the whole busy timeout behind the others and fail although nothing is wrong. A take
// that fails changes nothing, so it is tried again, after a short pause of random length so
// that the same workstations do not meet again, before the user is told. Inside a caller's
// transaction the lock is the caller's to wait for: no retry there.
constexpr int takeAttempts = 3;

template <class Take> QString retriedWhenBusy(db::Connection& connection, Take take) {
    for (int attempt = 1;; ++attempt) {
        try {
            return take();
        } catch (const db::Error& error) {
            if (!error.busy() || attempt == takeAttempts || connection.transactionDepth() > 0)
                throw;
        }
        QThread::msleep(20 + QRandomGenerator::global()->bounded(80));
    }
}

} // namespace

// One attempt of each take, in its own short write transaction. The transaction is deferred and
// its first statement writes the counter, so it locks only the counter's file, at once and
// waiting for it as a user action does; it reads no other file, so no other writer can be
// waiting for it while it waits. Its commit then changes one file: no super-journal, and a sync
// of the directory (synchronous=EXTRA) makes it durable.
QString takeCentralOnce(db::Connection& connection);
QString takeSectionOnce(db::Connection& connection);

QString slipNumberUnavailableText() {
    return QStringLiteral("Charge Slip number not available.");
}

QString sectionSlipNumber(qint64 counter) {
    return QStringLiteral("C%1Z").arg(counter, 5, 10, QLatin1Char('0'));
}

QString centralSlipNumber(const QString& prefix, qint64 counter) {
    return prefix + QString::number(counter);
}

QString takeCentralSlipNumber(db::Connection& connection) {
    return retriedWhenBusy(connection, [&] { return takeCentralOnce(connection); });
}

QString takeCentralOnce(db::Connection& connection) {
    db::Transaction transaction(connection, false);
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

QString takeSectionSlipNumber(db::Connection& connection) {
    return retriedWhenBusy(connection, [&] { return takeSectionOnce(connection); });
}

QString takeSectionOnce(db::Connection& connection) {
    db::Transaction transaction(connection, false);
    const db::Recordset taken = connection.open(R"(
        UPDATE CORVALE..tbTambChargeSlip SET ChargeSlip = ChargeSlip + 1
         WHERE rowid = (SELECT MIN(rowid) FROM CORVALE..tbTambChargeSlip)
        RETURNING ChargeSlip - 1 AS Number)");
    qint64 counter = 1;
    if (taken.isEmpty())
        connection.execute(R"(INSERT INTO CORVALE..tbTambChargeSlip (ChargeSlip) VALUES (2))");
    else
        counter = taken.field(QStringLiteral("Number")).toLongLong();
    transaction.commit();
    return sectionSlipNumber(counter);
}

QString takeSlipNumber(db::Connection& connection, bool central) {
    return central ? takeCentralSlipNumber(connection) : takeSectionSlipNumber(connection);
}

} // namespace patients
