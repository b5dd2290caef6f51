/*
 * Supplies the SQL functions that shape stored values as queries run: dates, money, search
 * patterns and folded text. registerSqlFunctions ties each name to a callback on one connection;
 * SQLite then calls it with one argument, and the callback leaves its answer on the context. The
 * date callbacks share one parser, while the two text callbacks go through the TextMatch helpers
 * so that SQL and program agree on patterns and folding. Nothing is kept between calls, which the
 * deterministic flag relies on.
 */
#include "SqlFunctions.h"

#include "TextMatch.h"

#include <QByteArray>
#include <QString>

#include <sqlite3.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace db {

namespace {

// Parts that parseIso never reaches stay zero, so "2024-03-05" shown as a date-time reads
// 03/05/2024 12:00:00 AM.
struct DateTimeParts {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Takes exactly the given count of ASCII digits, with no sign or blank. It checks the length
// itself, so callers may ask past the end, and leaves out untouched on failure.
bool readNumber(std::string_view text, size_t pos, size_t digits, int& out) {
    if (pos + digits > text.size())
        return false;
    int value = 0;
    for (size_t i = pos; i < pos + digits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
        value = value * 10 + (text[i] - '0');
    }
    out = value;
    return true;
}

// "YYYY-MM-DD", optionally followed by " HH:MM[:SS[.fff]]" or the same with 'T'.
bool parseIso(std::string_view text, DateTimeParts& parts, bool withTime) {
    // The length test must precede text[4] and text[7]; readNumber guards only its own digits.
    if (!readNumber(text, 0, 4, parts.year) || text.size() < 10 || text[4] != '-' ||
        !readNumber(text, 5, 2, parts.month) || text[7] != '-' ||
        !readNumber(text, 8, 2, parts.day))
        return false;
    // A range check, not a calendar: month 13 fails, while day 31 passes in every month.
    if (parts.month < 1 || parts.month > 12 || parts.day < 1 || parts.day > 31)
        return false;
    // Without the time, whatever follows the tenth character is ignored.
    if (!withTime || text.size() == 10)
        return true;
    if ((text[10] != ' ' && text[10] != 'T') || !readNumber(text, 11, 2, parts.hour) ||
        text.size() < 16 || text[13] != ':' || !readNumber(text, 14, 2, parts.minute))
        return false;
    // Seconds may be missing. What follows them is not looked at, so a fraction is dropped, not
    // rounded.
    if (text.size() > 16 && (text[16] != ':' || !readNumber(text, 17, 2, parts.second)))
        return false;
    return parts.hour < 24 && parts.minute < 60 && parts.second < 60;
}

// The text call comes before the byte count because it may convert the value and so change its
// length. The view points into SQLite's memory and must not outlive the callback.
std::string_view textOf(sqlite3_value* value) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return text ? std::string_view(text, size_t(sqlite3_value_bytes(value))) : std::string_view();
}

void resultText(sqlite3_context* context, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes now; callers pass buffers that end with their
    // function.
    sqlite3_result_text(context, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

void fmtDate(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    DateTimeParts parts;
    const std::string_view text = textOf(argv[0]);
    // A stored date-time reduces to its date: lists show a date column from either.
    if (!parseIso(text, parts, false)) {
        sqlite3_result_value(context, argv[0]);
        return;
    }
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d", parts.month, parts.day, parts.year);
    resultText(context, buffer);
}

void fmtDateTime(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    DateTimeParts parts;
    if (!parseIso(textOf(argv[0]), parts, true)) {
        sqlite3_result_value(context, argv[0]);
        return;
    }
    // Hours 0 and 12 both show as 12: 00:30 gives 12:30 AM, 12:30 gives 12:30 PM and 13:30 gives
    // 01:30 PM.
    const int hour12 = parts.hour % 12 == 0 ? 12 : parts.hour % 12;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d %s", parts.month, parts.day,
                  parts.year, hour12, parts.minute, parts.second, parts.hour < 12 ? "AM" : "PM");
    resultText(context, buffer);
}

void fmtMoney(sqlite3_context* context, int, sqlite3_value** argv) {
    sqlite3_value* value = argv[0];
    int64_t cents = 0;
    // Text holding a number counts as that number, as SQLite's own arithmetic treats it.
    switch (sqlite3_value_numeric_type(value)) {
    case SQLITE_NULL:
        sqlite3_result_null(context);
        return;
    case SQLITE_INTEGER:
        cents = sqlite3_value_int64(value);
        break;
    case SQLITE_FLOAT: {
        const double real = sqlite3_value_double(value);
        // Beyond the 64-bit range llround has no defined result, so such values, infinities and
        // NaN go back unformatted.
        if (!std::isfinite(real) || std::fabs(real) > 9.0e18) {
            sqlite3_result_value(context, value);
            return;
        }
        // Halves round away from zero: 1050.5 becomes 1051 and shows as 10.51.
        cents = std::llround(real);
        break;
    }
    default:
        sqlite3_result_value(context, value);
        return;
    }
    const bool negative = cents < 0;
    // Negating as unsigned also works for the lowest 64-bit value, which has no positive
    // counterpart. The sign is printed apart because -5 has zero whole units and must still show
    // as -0.05.
    const uint64_t magnitude = negative ? uint64_t(0) - uint64_t(cents) : uint64_t(cents);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%s%llu.%02llu", negative ? "-" : "",
                  static_cast<unsigned long long>(magnitude / 100),
                  static_cast<unsigned long long>(magnitude % 100));
    resultText(context, buffer);
}

void likeArg(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::string_view text = textOf(argv[0]);
    // The bound counts UTF-16 units, not bytes, hence the way through QString.
    const QByteArray escaped =
        likeBounded(QString::fromUtf8(text.data(), qsizetype(text.size()))).toUtf8();
    sqlite3_result_text(context, escaped.constData(), int(escaped.size()), SQLITE_TRANSIENT);
}

// Qt's case folding, so that SQL and the program fold alike. Most stored text is plain ASCII,
// which is folded here without the round trip through QString.
void foldCaseFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(context);
        return;
    }
    const std::string_view text = textOf(argv[0]);
    // In UTF-8 every character outside ASCII uses bytes from 0x80 up, so one such byte sends the
    // whole text to Qt's folding.
    bool ascii = true;
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        std::string folded(text);
        for (char& c : folded)
            if (c >= 'A' && c <= 'Z')
                c = char(c - 'A' + 'a');
        resultText(context, folded);
        return;
    }
    const QByteArray folded =
        foldCase(QString::fromUtf8(text.data(), qsizetype(text.size()))).toUtf8();
    sqlite3_result_text(context, folded.constData(), int(folded.size()), SQLITE_TRANSIENT);
}

} // namespace

// Must run on each connection that uses these names. It stops at the first refusal, and the
// functions registered before it stay.
bool registerSqlFunctions(sqlite3* handle) {
    using Function = void (*)(sqlite3_context*, int, sqlite3_value**);
    struct Definition {
        const char* name;
        Function function;
    };
    static const Definition definitions[] = {
        {"fmt_date", fmtDate}, {"fmt_datetime", fmtDateTime},   {"fmt_money", fmtMoney},
        {"like_arg", likeArg}, {"fold_case", foldCaseFunction},
    };
    // Deterministic and innocuous, so the schema may use them in views, CHECKs and indexes.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // Registered for exactly one argument, so SQLite rejects other counts and the callbacks can
    // read argv[0] unchecked.
    for (const Definition& definition : definitions)
        if (sqlite3_create_function_v2(handle, definition.name, 1, flags, nullptr,
                                       definition.function, nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
    return true;
}

} // namespace db
