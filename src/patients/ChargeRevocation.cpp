/*
 * Revokes a charge by posting a negative counterpart and leaving the original line in place. That
 * negative line is also the mark by which a later attempt recognises the revocation, so lookup,
 * test and posting share one transaction.
 */
#include "patients/ChargeRevocation.h"

#include "platform/db/Connection.h"
#include "platform/forms/Formats.h"

namespace patients {

bool hasRevocation(db::Connection& connection, const QString& admission, const QString& itemId,
                   const QString& refNum) {
    return !connection
                .open(R"(SELECT IDNum FROM BILLING..tbBillDailyBill
                          WHERE IDNum = TRIM(?) AND ItemID = TRIM(?) AND RefNum = TRIM(?)
                            AND Amount < 0)",
                      {admission, itemId, refNum})
                .isEmpty();
}

QString negatedAmount(const QString& amountText) {
    const double amount = amountText.trimmed().isEmpty() ? 0 : amountText.trimmed().toDouble();
    // Zero is handled apart because negating a floating-point zero gives minus zero.
    return amount == 0 ? QStringLiteral("0") : forms::plainNumber(-amount);
}

RevokeOutcome revokeChargedLine(db::Connection& connection, const ChargedLineChoice& choice) {
    db::Transaction transaction(connection);
    const db::Recordset line =
        connection.call(QStringLiteral("CORVALE..sp_Tamb_GetChargedItem"),
                        {QStringLiteral("2"), choice.admission, choice.itemCode, choice.lineId});
    // This return and the next leave before the commit, when only lookups have run.
    if (line.isEmpty())
        return RevokeOutcome::NoLine;
    // The test needs the slip and billing item as stored on the line, so the lookup has to come
    // first; the item code in the user's choice serves only to find the line.
    const QString refNum = line.text(QStringLiteral("RefNum"));
    const QString itemId = line.text(QStringLiteral("itemid"));
    if (hasRevocation(connection, choice.admission, itemId, refNum))
        return RevokeOutcome::AlreadyRevoked;
    connection.call(QStringLiteral("CORVALE..sp_Tamb_UpdateCharging"),
                    {refNum, choice.hospitalNumber, choice.admission,
                     line.text(QStringLiteral("RoomID")), choice.admissionDate, itemId,
                     line.text(QStringLiteral("Quantity")), negatedAmount(choice.amountText),
                     choice.employeeCode, line.text(QStringLiteral("LineID"))});
    transaction.commit();
    return RevokeOutcome::Revoked;
}

} // namespace patients
