#pragma once

#include <QString>

namespace db {
class Connection;
}

// The charge-slip numbers. Two counters exist and the section's setup flag chooses one for the
// whole run: the hospital's central counter (a prefix and a number, shared with the hospital's
// other programs) or the section's own. Every take reads and advances its counter in one
// statement inside its own short write transaction, so two workstations never get one number;
// numbers taken and never posted are simply skipped.
namespace patients {

// What the screen shows when no number can be taken.
QString slipNumberUnavailableText();

// The section's form: "C", the counter with at least five digits, "Z" (7 gives "C00007Z",
// 123456 gives "C123456Z").
QString sectionSlipNumber(qint64 counter);
// The central form: the prefix followed by the counter's plain digits ("QX" and 41 give "QX41").
QString centralSlipNumber(const QString& prefix, qint64 counter);

// Takes the next number of the central counter (PATIENT_DATA..tbAdmNewLastNumber, first row)
// and leaves the counter one higher. A missing row, prefix or counter throws db::Error with
// slipNumberUnavailableText(): nothing is handed out.
QString takeCentralSlipNumber(db::Connection& connection);
// Takes the next number of the section's counter (CORVALE..tbTambChargeSlip, first row) and
// leaves it one higher; an empty table hands out 1 and keeps 2.
QString takeSectionSlipNumber(db::Connection& connection);
// The scheme the setup flag chooses.
QString takeSlipNumber(db::Connection& connection, bool central);

} // namespace patients
