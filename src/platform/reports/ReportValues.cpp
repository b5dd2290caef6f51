/*
 * Turns the date, money and integer forms found in database cells into typed values and back into
 * report text. The parsers answer with an empty optional for anything they cannot read in full, so
 * a caller can tell a bad cell from a zero. Money is held as whole cents in a qint64 throughout,
 * which keeps sums exact. The functions share no changing state and can be called in any order.
 */
#include "ReportValues.h"

#include <QRegularExpression>

namespace reports::values {

// A QDateTime or QDate variant is used as it is, and an invalid one is refused without trying its
// text. Anything else is read as text, where an empty cell matches neither pattern and gives
// nullopt.
std::optional<ParsedDate> parseDate(const QVariant& value) {
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime dt = value.toDateTime();
        if (dt.isValid())
            return ParsedDate{dt.date(), dt.time(), true};
        return std::nullopt;
    }
    if (value.typeId() == QMetaType::QDate) {
        const QDate d = value.toDate();
        if (d.isValid())
            return ParsedDate{d, QTime(0, 0), false};
        return std::nullopt;
    }
    const QString text = value.toString().trimmed();
    // Static, so each pattern is compiled once and not for each cell.
    static const QRegularExpression us(QStringLiteral(
        R"(^(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+(\d{1,2}):(\d{2})(?::(\d{2}))?(?:\s*([AaPp])[Mm])?)?$)"));
    static const QRegularExpression iso(QStringLiteral(
        R"(^(\d{4})-(\d{2})-(\d{2})(?:[ T](\d{2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?$)"));
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool hasTime = false;
    if (const QRegularExpressionMatch m = us.match(text); m.hasMatch()) {
        month = m.captured(1).toInt();
        day = m.captured(2).toInt();
        year = m.captured(3).toInt();
        if (m.hasCaptured(4)) {
            hasTime = true;
            hour = m.captured(4).toInt();
            minute = m.captured(5).toInt();
            // Without seconds the capture is empty and toInt() gives 0.
            second = m.captured(6).toInt();
            if (m.hasCaptured(7)) {
                if (hour < 1 || hour > 12)
                    return std::nullopt;
                const bool pm = m.captured(7).compare(u"p", Qt::CaseInsensitive) == 0;
                // 12 AM is midnight and 12 PM is noon: 12 % 12 + 0 = 0, 12 % 12 + 12 = 12, and 3
                // PM gives 15. Without a marker the hour stands as a 24-hour one.
                hour = hour % 12 + (pm ? 12 : 0);
            }
        }
    } else if (const QRegularExpressionMatch i = iso.match(text); i.hasMatch()) {
        year = i.captured(1).toInt();
        month = i.captured(2).toInt();
        day = i.captured(3).toInt();
        if (i.hasCaptured(4)) {
            hasTime = true;
            hour = i.captured(4).toInt();
            minute = i.captured(5).toInt();
            second = i.captured(6).toInt();
        }
    } else {
        return std::nullopt;
    }
    const QDate date(year, month, day);
    const QTime time(hour, minute, second);
    // The patterns check only the digits' layout; 02/30/2024 or 25:00 is refused here.
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    return ParsedDate{date, time, hasTime};
}

std::optional<qint64> parseMoney(const QString& text) {
    // By hand rather than by pattern: a report sums this for every row.
    const QStringView t = QStringView(text).trimmed();
    qsizetype i = 0;
    const bool negative = !t.isEmpty() && t[0] == u'-';
    if (negative)
        ++i;
    qint64 whole = 0;
    int digits = 0;
    for (; i < t.size() && t[i].unicode() >= u'0' && t[i].unicode() <= u'9'; ++i) {
        // Fifteen digits, leading zeros included, keep whole * 100 + 99 well inside a qint64.
        if (++digits > 15)
            return std::nullopt;
        whole = whole * 10 + (t[i].unicode() - u'0');
    }
    if (digits == 0)
        return std::nullopt;
    qint64 fraction = 0;
    if (i < t.size() && t[i] == u'.') {
        ++i;
        int places = 0;
        for (; i < t.size() && t[i].unicode() >= u'0' && t[i].unicode() <= u'9'; ++i) {
            // A third decimal place is refused, not rounded.
            if (++places > 2)
                return std::nullopt;
            fraction = fraction * 10 + (t[i].unicode() - u'0');
        }
        // "1234.5" has one place, so 5 becomes 50 cents and the result is 123450.
        if (places == 1)
            fraction *= 10;
    }
    // Leftover characters, such as the comma in "1,234", refuse the whole text.
    if (i != t.size())
        return std::nullopt;
    const qint64 cents = whole * 100 + fraction;
    return negative ? -cents : cents;
}

std::optional<qint64> parseInteger(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(v) : std::nullopt;
}

QString formatInteger(qint64 value) {
    QString digits = QString::number(value < 0 ? -value : value);
    // Works from the right so that positions still to come do not shift: 1234567 gets a comma at
    // 4, then at 1.
    for (qsizetype i = digits.size() - 3; i > 0; i -= 3)
        digits.insert(i, u',');
    return value < 0 ? u'-' + digits : digits;
}

QString formatMoney(qint64 cents) {
    const qint64 whole = (cents < 0 ? -cents : cents) / 100;
    const qint64 fraction = (cents < 0 ? -cents : cents) % 100;
    const QString text =
        formatInteger(whole) + u'.' + QStringLiteral("%1").arg(fraction, 2, 10, QChar(u'0'));
    // The sign is added here because the whole part may be 0: -50 cents gives "-0.50".
    return cents < 0 ? u'-' + text : text;
}

QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("MM/dd/yyyy"));
}

QString dateTimeText(const QDate& date, const QTime& time) {
    return dateText(date) + u' ' + time.toString(QStringLiteral("hh:mm AP"));
}

} // namespace reports::values
