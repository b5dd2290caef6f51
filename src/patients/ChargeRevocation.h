#pragma once

#include <QString>

namespace db {
class Connection;
}

// Revoking one charged line: the line is posted again under its own slip, room, billing item
// and quantity with the amount negated. The lookup of the line, the test that it is not revoked
// yet and the posting run in one write transaction, so of two workstations revoking the same
// line at once one posts and the other is told the line is already revoked.
namespace patients {

// The line the user chose in the charged-items list, with the values the list keeps from the
// charge entry screen.
struct ChargedLineChoice {
    QString admission;      // trimmed
    QString hospitalNumber; // trimmed
    QString admissionDate;  // "mm/dd/yyyy", as the charge entry screen shows it
    QString employeeCode;   // trimmed
    QString itemCode;       // the list's item code, trimmed
    QString lineId;         // the list's hidden line key
    QString amountText;     // the list's amount, as shown; empty reads as 0
};

enum class RevokeOutcome {
    Revoked,
    NoLine,        // the lookup found no line to revoke: nothing posted
    AlreadyRevoked // a negative line for the admission, item and slip is already there
};

RevokeOutcome revokeChargedLine(db::Connection& connection, const ChargedLineChoice& choice);

// True when the admission already has a negative line of the billing item on the slip: the
// line has been revoked.
bool hasRevocation(db::Connection& connection, const QString& admission, const QString& itemId,
                   const QString& refNum);

// The amount a revocation posts: the shown amount negated, in plain decimal form ("-150.5");
// zero (also for an empty amount) is "0".
QString negatedAmount(const QString& amountText);

} // namespace patients
