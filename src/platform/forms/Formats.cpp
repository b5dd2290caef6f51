/*
 * Turns dates and numbers into text and back. The month-first texts and parseDbDate use the C
 * locale, while generalDate and parseGeneralDate take their patterns from shortDateFormat and
 * longTimeFormat under the default locale, so a change to either pattern function alters writing
 * and reading together. Text that cannot be read gives an invalid QDateTime from the date parsers
 * and 0 from leadingNumber.
 */
#include "Formats.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace forms {

QString toMmDdYyyy(const QDate& date) {
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("MM/dd/yyyy")) : QString();
}

QString toMmDYyyy(const QDate& date) {
    return date.isValid() ? QLocale::c().toString(date, QStringLiteral("MM/d/yyyy")) : QString();
}

QString clockText(const QDateTime& when) {
    return QLocale().toString(when, QStringLiteral("(dd MMMM yyyy)  HH:mm"));
}

QString shortDateFormat() {
    QString format = QLocale().dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy"))) {
        // The lookarounds accept a run of exactly two y's, so "M/d/yy" becomes "M/d/yyyy".
        static const QRegularExpression twoDigitYear(QStringLiteral("(?<!y)yy(?!y)"));
        format.replace(twoDigitYear, QStringLiteral("yyyy"));
    }
    return format;
}

QString longTimeFormat() {
    // Qt's long time names the time zone ("t"); the workstation's long time never did.
    static const QRegularExpression zone(QStringLiteral("(^|\\s+)t+(?=\\s|$)"));
    QString format = QLocale().timeFormat(QLocale::LongFormat);
    // "h:mm:ss AP t" loses its " t"; a zone at the front leaves the blank after it, which the trim
    // then removes.
    format.replace(zone, QString());
    return format.trimmed();
}

QString generalDate(const QDateTime& when) {
    if (!when.isValid())
        return {};
    const QLocale locale;
    QString text = locale.toString(when.date(), shortDateFormat());
    // Milliseconds are not looked at, so 00:00:00.500 counts as midnight too and gives the date
    // alone.
    const QTime t = when.time();
    if (t.hour() != 0 || t.minute() != 0 || t.second() != 0)
        text += QLatin1Char(' ') + locale.toString(t, longTimeFormat());
    return text;
}

QString generalDate(const QDate& date) {
    return generalDate(QDateTime(date, QTime(0, 0)));
}

QDateTime parseGeneralDate(const QString& text) {
    const QLocale locale;
    const QString trimmed = text.trimmed();
    QDateTime dt =
        locale.toDateTime(trimmed, shortDateFormat() + QLatin1Char(' ') + longTimeFormat());
    if (dt.isValid())
        return dt;
    // generalDate leaves out a midnight time, so a bare date must read back as that day at 00:00.
    const QDate d = locale.toDate(trimmed, shortDateFormat());
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

QDateTime parseDbDate(const QString& text) {
    static const QRegularExpression dateOnly(QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d$"));
    static const QRegularExpression dateTime(
        QStringLiteral("^\\d\\d/\\d\\d/\\d\\d\\d\\d \\d\\d:\\d\\d:\\d\\d [AP]M$"));
    const QLocale c = QLocale::c();
    if (dateOnly.match(text).hasMatch()) {
        // The pattern checks only the shape: 02/30/2024 passes it and turns out invalid here.
        const QDate d = c.toDate(text, QStringLiteral("MM/dd/yyyy"));
        return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
    }
    if (dateTime.match(text).hasMatch())
        return c.toDateTime(text, QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    return {};
}

QString plainNumber(double value) {
    if (value == 0)
        return QStringLiteral("0");
    // Whole numbers are most amounts and quantities; they need no float formatting at all.
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    // Fifteen significant digits, as the program always showed numbers; the shortest form is
    // the same text whenever it is that short, and much quicker to make.
    const QString shortest = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // Counts digits up to the exponent, leading zeros included. 0.1 + 0.2 comes as
    // 0.30000000000000004, which has 18, so it is formed again with 15 significant digits and
    // reads 0.3.
    int digits = 0;
    for (QChar c : shortest) {
        if (c == u'e')
            break;
        if (c.isDigit())
            ++digits;
    }
    return digits <= 15 ? shortest : QString::number(value, 'g', 15);
}

namespace {
double roundTwo(double value) {
    return std::round(value * 100.0) / 100.0; // std::round takes halves away from zero
}
} // namespace

QString twoDecimals(double value) {
    // -0.004 rounds to negative zero, which compares equal to 0 and is replaced by a plain 0.0, so
    // no minus sign can appear before "0.00".
    const double r = roundTwo(value);
    return QString::number(r == 0 ? 0.0 : r, 'f', 2);
}

QString groupedTwoDecimals(double value) {
    QLocale locale;
    if (locale.language() == QLocale::C) {
        // The C locale groups nothing; the workstation's form of "###,###,##0.00" does.
        locale = QLocale(QLocale::English, QLocale::UnitedStates);
    }
    // Clears options such as OmitGroupSeparator that the default locale may carry and that would
    // drop the separators.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    const double r = roundTwo(value);
    return locale.toString(r == 0 ? 0.0 : r, 'f', 2);
}

double leadingNumber(const QString& text) {
    QString compact;
    compact.reserve(text.size());
    for (QChar ch : text)
        if (ch != u' ' && ch != u'\t' && ch != u'\n' && ch != u'\r')
            compact += ch;
    // Matched after the blanks are gone, and an exponent counts only with digits behind it: "5 e2"
    // gives 500, "5 eggs" gives 5.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eEdD][+-]?\\d+)?"));
    const QRegularExpressionMatch m = number.match(compact);
    if (!m.hasMatch())
        return 0;
    QString digits = m.captured(0);
    digits.replace(QLatin1Char('d'), QLatin1Char('e')).replace(QLatin1Char('D'), QLatin1Char('e'));
    return digits.toDouble();
}

bool isNumeric(const QString& text) {
    // Differs from leadingNumber: commas may follow the first digit, while blanks inside the
    // number and a D exponent are refused.
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(\\d[\\d,]*\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?$"));
    return number.match(text.trimmed()).hasMatch();
}

} // namespace forms
