#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// The date and number texts the screens show and send. Month-first texts are formed the same
// on every workstation; the general date form follows the workstation's regional settings
// (QLocale(), which tests fix with QLocale::setDefault).
namespace forms {

// "mm/dd/yyyy": 03/05/2024. Whatever the locale.
QString toMmDdYyyy(const QDate& date);
// "mm/d/yyyy": two-digit month, day without a leading zero, four-digit year: 03/5/2024.
QString toMmDYyyy(const QDate& date);

// The status-bar clock: "(DD MMMM YYYY)  hh:mm", e.g. "(05 March 2024)  14:07".
QString clockText(const QDateTime& when);

// The general date form: the workstation's short date, then a blank and its long time, the time
// left out when it is exactly midnight. The short date always carries a four-digit year, so that
// the text reads back to the same day (a two-digit year would come back a century off).
QString generalDate(const QDateTime& when);
QString generalDate(const QDate& date);
// Reads the general date form back (the procedures that receive it do); invalid when it does
// not match.
QDateTime parseGeneralDate(const QString& text);
// The formats behind the general date form.
QString shortDateFormat();
QString longTimeFormat();

// Reads the two forms the database's lists return: "MM/DD/YYYY" and "MM/DD/YYYY hh:mm:ss AM".
// Invalid for anything else (also for empty text, which is how a null arrives).
QDateTime parseDbDate(const QString& text);

// A number as plain text: no separators, no fixed decimals ("150", "37.5", "-2.25").
QString plainNumber(double value);
// Two decimals, no separators: "37.50" (the format "0.00"). Halves round away from zero.
QString twoDecimals(double value);
// Thousands separators and two decimals: "1,037.50" (the format "###,###,##0.00").
QString groupedTwoDecimals(double value);
// The leading numeric value of a text, 0 when it has none: "12abc" gives 12, " 3.5 kg" 3.5.
// Blanks inside the number are skipped and "." is the decimal point, whatever the locale.
double leadingNumber(const QString& text);
// True when the whole text (blanks around it aside) reads as a number: "12", "-3.5", "1,000".
bool isNumeric(const QString& text);

} // namespace forms
