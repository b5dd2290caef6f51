/*
 * Turns the text arguments of procedures into checked keys, ISO date text, whole numbers and
 * cents, and handles the hashing of secrets. Text is trimmed first, then matched whole, and
 * whatever does not fit ends in a db::Error built from one of the errors texts. The date functions
 * share one path: parseDateTime reads, requireDateTime throws, and the public functions format the
 * result. checkRoom and checkAdmission also query the reference tables through the caller's
 * connection. hashSecret and verifySecret belong together, since a stored hash can only be
 * compared through the latter.
 */
#include "server/procedures/Common.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <sodium.h>

namespace server {

namespace errors {
// The errors functions only build the text; the caller wraps it in db::Error and throws.
QString unknownRoom() {
    return QStringLiteral("The Room Number You Entered does not Exist");
}
QString occupiedRoom() {
    return QStringLiteral("You cannot close a room which is occupied.");
}
QString unknownMode(const QString& value) {
    return QStringLiteral("Unknown mode: ") + value;
}
QString invalidValue(const QString& name, const QString& value) {
    return QStringLiteral("Invalid value for ") + name + QStringLiteral(": ") + value;
}
QString invalidDate(const QString& text) {
    return QStringLiteral("Invalid date: ") + text;
}
QString invalidAmount(const QString& text) {
    return QStringLiteral("Invalid amount: ") + text;
}
QString unknownEmployee(const QString& value) {
    return QStringLiteral("Unknown employee ID: ") + value;
}
QString unknownAdmission(const QString& value) {
    return QStringLiteral("Unknown admission number: ") + value;
}
QString noBillingItem(const QString& code) {
    return QStringLiteral("No billing item for Item Code ") + code + QStringLiteral(".");
}
QString noLineToRevoke() {
    return QStringLiteral("No Items are to be revoked. ");
}
QString alreadyRevoked() {
    return QStringLiteral("This item is already revoked.");
}
QString notPending() {
    return QStringLiteral("The request is no longer pending.");
}
QString noCleaning(const QString& room) {
    return QStringLiteral("Room Number ") + room + QStringLiteral(" has no recorded cleaning.");
}
QString noDischargeNotice(const QString& admission) {
    return QStringLiteral("No discharge notice for admission ") + admission;
}
QString slipNumberUnavailable() {
    return QStringLiteral("Charge Slip number not available.");
}
} // namespace errors

// Returns the stored spelling, not the typed one, so that later queries can compare RoomID by
// plain equality. The comparison in ORDER BY yields 1 for an exact match and DESC puts it first:
// with "icu-1" and "ICU-1" both stored, typing "ICU-1" gives "ICU-1". Blank input skips the query
// and meets the same refusal as an unknown room.
QString checkRoom(db::Connection& connection, const QString& room) {
    const QString key = room.trimmed();
    if (!key.isEmpty()) {
        // Typed in any case, in any script; a room stored exactly as typed comes first.
        const db::Recordset found =
            connection.open("SELECT RoomID FROM BUILD_FILE..tbCoRoom WHERE " +
                                db::foldedEquals("RoomID") + " ORDER BY RoomID = ? DESC LIMIT 1",
                            {db::foldCase(key), key});
        if (!found.isEmpty())
            return found.text("RoomID");
    }
    throw db::Error(errors::unknownRoom());
}

QString checkAdmission(db::Connection& connection, const QString& admission) {
    const QString key = admission.trimmed();
    if (!key.isEmpty()) {
        const db::Recordset found = connection.open(
            R"(SELECT IDNum FROM PATIENT_DATA..tbAdmission WHERE IDNum = ?)", {key});
        if (!found.isEmpty())
            return key;
    }
    throw db::Error(errors::unknownAdmission(key));
}

QString requireText(const QString& name, const QString& value) {
    const QString text = value.trimmed();
    if (text.isEmpty())
        throw db::Error(errors::invalidValue(name, value));
    return text;
}

namespace {

// Month-first with an optional time, or ISO. Both are matched whole; nothing is guessed.
const QRegularExpression& monthFirstForm() {
    // The AM/PM group sits inside the optional time group, so "3/5/2024 1:30PM" matches but
    // "3/5/2024 PM" does not.
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?)"
                       R"((?:\s*([AaPp][Mm]))?)?$)"));
    return re;
}

const QRegularExpression& isoForm() {
    static const QRegularExpression re(
        QStringLiteral(R"(^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2}))?)?$)"));
    return re;
}

// Reports failure by an invalid QDateTime and never throws; requireDateTime turns that into the
// refusal.
QDateTime parseDateTime(const QString& text) {
    const QString t = text.trimmed();
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    QString half;
    if (const auto m = monthFirstForm().match(t); m.hasMatch()) {
        month = m.captured(1).toInt();
        day = m.captured(2).toInt();
        year = m.captured(3).toInt();
        // A group that took no part in the match is captured as an empty string, and toInt gives 0
        // for it. A date alone therefore becomes midnight, and a time without seconds gets second
        // 0.
        hour = m.captured(4).toInt();
        minute = m.captured(5).toInt();
        second = m.captured(6).toInt();
        half = m.captured(7).toUpper();
    } else if (const auto i = isoForm().match(t); i.hasMatch()) {
        year = i.captured(1).toInt();
        month = i.captured(2).toInt();
        day = i.captured(3).toInt();
        hour = i.captured(4).toInt();
        minute = i.captured(5).toInt();
        second = i.captured(6).toInt();
    } else {
        return {};
    }
    if (!half.isEmpty()) {
        // A 12-hour clock runs 12, 1, ... 11: "12:30 AM" is half past midnight.
        if (hour < 1 || hour > 12)
            return {};
        // The remainder turns 12 into 0 before the half day is added: 12 PM gives 0 + 12 = 12, and
        // 1 PM gives 1 + 12 = 13.
        hour = hour % 12 + (half == QLatin1String("PM") ? 12 : 0);
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // The patterns check only the number of digits; this is what refuses 2/30/2024 or 10:75.
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

QDateTime requireDateTime(const QString& text) {
    const QDateTime parsed = parseDateTime(text);
    if (!parsed.isValid())
        throw db::Error(errors::invalidDate(text));
    return parsed;
}

// Fixed width with the largest unit first, so stored values compare as text in time order.
const QString isoDateTimeFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

} // namespace

QString toIsoDate(const QString& text) {
    return requireDateTime(text).date().toString(Qt::ISODate);
}

QString toIsoDateTime(const QString& text) {
    return requireDateTime(text).toString(isoDateTimeFormat);
}

// Only blank text becomes null; a malformed date still throws.
QVariant toIsoDateOrNull(const QString& text) {
    if (text.trimmed().isEmpty())
        return QVariant();
    return toIsoDate(text);
}

QVariant toIsoDateTimeOrNull(const QString& text) {
    if (text.trimmed().isEmpty())
        return QVariant();
    return toIsoDateTime(text);
}

// Tries the locale's date and time, then its date alone, then the fixed forms. The order matters:
// under a day-first locale "05/03/2024" is 5 March here, while the month-first form would read May
// 3.
QVariant generalDateToIsoDateTimeOrNull(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return QVariant();
    // The same formats the client's general date is written with: the short date with its
    // year widened to four digits, and the long time without the zone name.
    const QLocale locale;
    QString dateFormat = locale.dateFormat(QLocale::ShortFormat);
    if (!dateFormat.contains(QLatin1String("yyyy"))) {
        // The lookarounds accept exactly two y's, so "M/d/yy" becomes "M/d/yyyy".
        static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
        dateFormat.replace(twoDigitYear, QStringLiteral("yyyy"));
    }
    // Removes a zone field standing on its own, with the blanks before it: "h:mm:ss AP t" becomes
    // "h:mm:ss AP". Left in, it would make the parser expect a zone in the text.
    static const QRegularExpression zone(QStringLiteral("(^|\\s+)t+(?=\\s|$)"));
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat.replace(zone, QString());
    timeFormat = timeFormat.trimmed();
    QDateTime parsed = locale.toDateTime(t, dateFormat + QLatin1Char(' ') + timeFormat);
    if (!parsed.isValid()) {
        const QDate date = locale.toDate(t, dateFormat);
        if (date.isValid())
            parsed = QDateTime(date, QTime(0, 0));
    }
    if (parsed.isValid())
        return parsed.toString(isoDateTimeFormat);
    // Last resort, and the place where text that fits no form throws.
    return toIsoDateTime(t);
}

QString nowIso() {
    return QDateTime::currentDateTime().toString(isoDateTimeFormat);
}

// Eighteen digits always fit in a qint64, so the conversion cannot overflow. The pattern has no
// sign, so negative text is refused whatever the minimum.
qint64 toInteger(const QString& name, const QString& text, qint64 minimum) {
    static const QRegularExpression digits(QStringLiteral(R"(^\d{1,18}$)"));
    const QString t = text.trimmed();
    if (digits.match(t).hasMatch()) {
        const qint64 value = t.toLongLong();
        if (value >= minimum)
            return value;
    }
    throw db::Error(errors::invalidValue(name, text));
}

int toFlag(const QString& name, const QString& text, int defaultValue) {
    const QString t = text.trimmed();
    if (t.isEmpty())
        return defaultValue;
    if (t == QLatin1String("0") || t == QLatin1String("1"))
        return t.toInt();
    throw db::Error(errors::invalidValue(name, text));
}

// Works in integers throughout, so no rounding occurs. "12.5" has its fraction padded to "50" and
// gives 12 * 100 + 50 = 1250. The sign is captured apart and applied last, so "-0.50" gives -50
// although its whole part is 0.
qint64 toCents(const QString& text) {
    static const QRegularExpression decimal(QStringLiteral(R"(^(-)?(\d{1,15})(?:\.(\d{1,2}))?$)"));
    const auto m = decimal.match(text.trimmed());
    if (!m.hasMatch())
        throw db::Error(errors::invalidAmount(text));
    const QString fraction = m.captured(3).leftJustified(2, QLatin1Char('0'));
    const qint64 cents = m.captured(2).toLongLong() * 100 + fraction.toLongLong();
    return m.captured(1).isEmpty() ? cents : -cents;
}

namespace {
void requireSodium() {
    // sodium_init may be called repeatedly; it returns 1 when already initialised, and only a
    // negative result is a failure.
    if (sodium_init() < 0)
        throw db::Error(QStringLiteral("The password library could not be started."));
}
} // namespace

// The result carries its own random salt and cost settings, so hashing the same secret twice gives
// different strings. Only the local UTF-8 copy is wiped; the caller's string stays the caller's to
// clear, as setAccessCode does with its cipher text.
QString hashSecret(const QString& secret) {
    requireSodium();
    QByteArray plain = secret.toUtf8();
    char hashed[crypto_pwhash_STRBYTES];
    const int failed = crypto_pwhash_str_alg(
        hashed, plain.constData(), static_cast<unsigned long long>(plain.size()),
        crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE,
        crypto_pwhash_ALG_ARGON2ID13);
    // Comes before the failure check so that the copy is wiped even when the function throws.
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    if (failed != 0)
        throw db::Error(QStringLiteral("Not enough memory to protect the password."));
    return QString::fromLatin1(hashed);
}

// An empty hash never matches, not even an empty secret. A malformed hash also gives false rather
// than an error.
bool verifySecret(const QString& hash, const QString& secret) {
    if (hash.isEmpty())
        return false;
    requireSodium();
    const QByteArray stored = hash.toLatin1();
    QByteArray plain = secret.toUtf8();
    const bool ok = crypto_pwhash_str_verify(stored.constData(), plain.constData(),
                                             static_cast<unsigned long long>(plain.size())) == 0;
    sodium_memzero(plain.data(), static_cast<size_t>(plain.size()));
    return ok;
}

} // namespace server
