#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

// Reading and writing the value forms the databases return (data-model: dates "MM/DD/YYYY" or
// ISO, date-times with or without AM/PM, money as decimal text or integer cents). Private to the
// report engine.
namespace reports::values {

// Date and time apart: a local QDateTime would consult the time zone for every cell.
struct ParsedDate {
    QDate date;
    QTime time;
    bool hasTime = false;
    QDateTime dateTime() const { return QDateTime(date, time); }
};

// "M/D/YYYY[ h:mm[:ss][ AM|PM]]", "YYYY-MM-DD[( |T)HH:MM[:SS]]", or a QDate/QDateTime variant.
std::optional<ParsedDate> parseDate(const QVariant& value);

// Decimal text ("1234.5", "-37", "0.00") to cents; no more than two fraction digits.
std::optional<qint64> parseMoney(const QString& text);
// Integer text (an integer cents column) to cents.
std::optional<qint64> parseInteger(const QString& text);
// 123456 -> "1,234.56"; -3700 -> "-37.00".
QString formatMoney(qint64 cents);
// 12345 -> "12,345".
QString formatInteger(qint64 value);

QString dateText(const QDate& date);                        // "MM/dd/yyyy"
QString dateTimeText(const QDate& date, const QTime& time); // "MM/dd/yyyy hh:mm AP"

} // namespace reports::values
