#pragma once

#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

// What every procedure of the database side shares: the refusal texts, the checks of keys
// against the reference tables, and the conversion of the text a caller sends into what the
// tables store. One copy here so that every procedure refuses and converts alike.
namespace server {

namespace errors {
// The descriptions a refused call carries. Screens show them as they stand.
QString unknownRoom();                                           // E-ROOM
QString occupiedRoom();                                          // E-OCCUPIED
QString unknownMode(const QString& value);                       // E-MODE
QString invalidValue(const QString& name, const QString& value); // E-ARG
QString invalidDate(const QString& text);                        // E-DATE
QString invalidAmount(const QString& text);                      // E-AMOUNT
QString unknownEmployee(const QString& value);                   // E-EMPID
QString unknownAdmission(const QString& value);                  // E-ADM
QString noBillingItem(const QString& code);                      // E-NOITEM
QString noLineToRevoke();                                        // E-NOLINE
QString alreadyRevoked();                                        // E-REVOKED
QString notPending();                                            // E-NOTPENDING
QString noCleaning(const QString& room);                         // E-NOCLEANING
QString noDischargeNotice(const QString& admission);             // E-NONOTICE
QString slipNumberUnavailable();                                 // E-SLIP
} // namespace errors

// The trimmed room as stored in BUILD_FILE..tbCoRoom, typed in any case; an empty or unknown room
// throws E-ROOM.
QString checkRoom(db::Connection& connection, const QString& room);
// The trimmed admission number; one that PATIENT_DATA..tbAdmission does not hold throws E-ADM.
QString checkAdmission(db::Connection& connection, const QString& admission);
// The trimmed text; empty text throws E-ARG naming the argument.
QString requireText(const QString& name, const QString& value);

// Dates as callers send them: M/D/YYYY (one or two digits for month and day), optionally
// followed by h:mm or h:mm:ss and optionally AM/PM; or the ISO forms YYYY-MM-DD and
// YYYY-MM-DD HH:MM[:SS] (also with a "T"). Surrounding blanks are ignored.
// Each throws E-DATE for text that is not such a date, empty text included.
QString toIsoDate(const QString& text);     // "YYYY-MM-DD"; a time part is dropped
QString toIsoDateTime(const QString& text); // "YYYY-MM-DD HH:MM:SS"; a date alone is midnight
// The same for columns that allow NULL: empty (or blank) text gives a null value.
QVariant toIsoDateOrNull(const QString& text);
QVariant toIsoDateTimeOrNull(const QString& text);
// The workstation's general date form (its short date with a four-digit year, then its long
// time unless the time is midnight), as the charge slip sends the admission date. The
// procedures run in the client's process, so its locale is the workstation's. The forms above
// are read too, after the general form. Empty text gives null; anything else throws E-DATE.
QVariant generalDateToIsoDateTimeOrNull(const QString& text);
// The local time now, in the stored date-time form.
QString nowIso();

// Whole numbers sent as text (blanks around are ignored): E-ARG names the argument when the
// text is not digits or the value is below the minimum.
qint64 toInteger(const QString& name, const QString& text, qint64 minimum = 0);
// "0" or "1"; empty text gives the default. Anything else throws E-ARG.
int toFlag(const QString& name, const QString& text, int defaultValue);
// Decimal text with an optional "-" and at most two fraction digits, as cents; E-AMOUNT otherwise.
qint64 toCents(const QString& text);

// Passwords and access codes are kept only as Argon2id strings (libsodium, interactive limits).
// The plain text is wiped from the working copies once hashed or checked.
QString hashSecret(const QString& secret);
bool verifySecret(const QString& hash, const QString& secret);

} // namespace server
