/*
 * Matches the caller's values to the definition's parameter fields by position and writes each in
 * the forms for SQL, procedure calls and display. Fields beyond the values sent take their
 * default, and only there are named dates understood. One unreadable date ends the whole binding
 * with an error.
 */
#include "ReportParameters.h"

#include "ReportError.h"
#include "ReportValues.h"

namespace reports {

namespace {

// The named dates a definition may give as a default, so a report can cover "this month" when a
// caller sends no period.
std::optional<QDateTime> namedDate(const QString& text, const QDate& today) {
    if (text.compare(u"Today", Qt::CaseInsensitive) == 0)
        return QDateTime(today, QTime(0, 0));
    // Takes the clock's time, even when the caller passes another day as today.
    if (text.compare(u"Now", Qt::CaseInsensitive) == 0)
        return QDateTime::currentDateTime();
    if (text.compare(u"FirstOfMonth", Qt::CaseInsensitive) == 0)
        return QDateTime(QDate(today.year(), today.month(), 1), QTime(0, 0));
    // For a day in February 2024 this gives 2024-02-29 at midnight.
    if (text.compare(u"LastOfMonth", Qt::CaseInsensitive) == 0)
        return QDateTime(QDate(today.year(), today.month(), today.daysInMonth()), QTime(0, 0));
    // No name matched, so bindParameters() goes on to parse the text as a date.
    return std::nullopt;
}

QString textOf(const QVariant& v) {
    // A date-time handed to a text field travels in the month-first form the procedures read.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
    if (v.typeId() == QMetaType::QDate)
        return values::dateText(v.toDate());
    return v.toString();
}

} // namespace

QList<ParameterValue> bindParameters(const ReportDefinition& definition, const QVariantList& values,
                                     const QDate& today) {
    QList<ParameterValue> bound;
    for (int i = 0; i < definition.parameters.size(); ++i) {
        const ParameterField& field = definition.parameters[i];
        ParameterValue p;
        p.name = field.name;
        p.type = field.type;
        // A null or blank value still counts as given and does not bring back the default.
        p.given = i < values.size();
        const QVariant raw = p.given ? values[i] : QVariant(field.defaultValue);

        // Text skips the blank test and the trimming below, so spaces reach all three forms.
        if (field.type == ParameterType::Text) {
            p.callValue = textOf(raw);
            p.display = p.callValue;
            p.sqlValue = p.callValue;
        } else if (raw.isNull() ||
                   (raw.typeId() == QMetaType::QString && raw.toString().trimmed().isEmpty())) {
            // The call and display forms stay empty strings.
            p.sqlValue = QVariant(
                QMetaType::fromType<QString>()); // NULL: the SQL decides what no date means
        } else {
            std::optional<QDateTime> when;
            if (!p.given)
                when = namedDate(raw.toString().trimmed(), today);
            if (!when) {
                const auto parsed = values::parseDate(raw);
                if (!parsed)
                    throw Error(
                        QStringLiteral("Report file %1: \"%2\" is not a date for the parameter %3.")
                            .arg(definition.path, raw.toString(), field.name));
                when = parsed->dateTime();
            }
            // A Date drops the time: 2024-03-05 14:30 becomes "2024-03-05" for SQL, while a
            // DateTime gives "2024-03-05 14:30:00" and, for calls, "03/05/2024 02:30:00 PM".
            if (field.type == ParameterType::Date) {
                p.sqlValue = when->date().toString(Qt::ISODate);
                p.callValue = values::dateText(when->date());
                p.display = p.callValue;
            } else {
                p.sqlValue = when->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
                p.callValue = when->toString(QStringLiteral("MM/dd/yyyy hh:mm:ss AP"));
                p.display = values::dateTimeText(when->date(), when->time());
            }
        }
        // One entry per field, in the definition's order, because fetch() picks parameters by
        // index.
        bound << p;
    }
    return bound;
}

} // namespace reports
