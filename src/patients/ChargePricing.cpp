/*
 * Turns a room class and item into a rate, and the cell texts of a charge grid into totals and
 * whole numbers. The class picks both the procedure argument and the result column, while the text
 * functions touch no database.
 */
#include "patients/ChargePricing.h"

#include "platform/db/Connection.h"
#include "platform/forms/Formats.h"

#include <cmath>

namespace patients {

std::optional<RateColumn> RoomClassRateColumn(const QString& roomClass) {
    static const struct {
        const char* roomClass;
        const char* column;
    } table[] = {
        {"A", "ratea"}, {"B", "rateb"}, {"C", "ratec"},
        {"D", "rated"}, {"E", "rateE"}, {"F", "rateF"},
    };
    // The comparison is case-sensitive, so "A" finds ratea but "a" falls through to no value.
    for (const auto& entry : table)
        if (roomClass == QLatin1String(entry.roomClass))
            return RateColumn{QString::fromLatin1(entry.roomClass),
                              QString::fromLatin1(entry.column)};
    return std::nullopt;
}

std::optional<double> LoadItemRate(db::Connection& connection, const QString& roomClass,
                                   const QString& itemCode) {
    const std::optional<RateColumn> column = RoomClassRateColumn(roomClass);
    if (!column)
        return 0.0;
    const db::Recordset rates = connection.call(QStringLiteral("CORVALE..sp_Tamb_ItemCharge"),
                                                {column->classArgument, itemCode});
    const QVariant rate = rates.field(column->column);
    // A missing or non-numeric rate gives no value, which callers must keep apart from the 0.0
    // returned above for an unpriced class.
    if (rate.isNull() || !forms::isNumeric(rate.toString()))
        return std::nullopt;
    return forms::leadingNumber(rate.toString());
}

QString normalTotalText(const QStringList& amounts) {
    double total = 0;
    // Each cell is rounded to cents before it is added, so the total matches the rounded lines:
    // two cells of 1.006 give 1.01 + 1.01 = 2.02, not 2.01. Commas are removed first, so
    // "1,037.50" counts in full.
    for (const QString& amount : amounts)
        if (forms::isNumeric(amount))
            total +=
                std::round(forms::leadingNumber(QString(amount).remove(QLatin1Char(','))) * 100.0) /
                100.0;
    return forms::groupedTwoDecimals(total);
}

QString nurseTotalText(const QStringList& amounts) {
    double total = 0;
    for (const QString& amount : amounts)
        total += forms::leadingNumber(amount);
    return forms::twoDecimals(total);
}

// Floor rounds towards minus infinity, so a negative value moves away from zero: -37.5 becomes
// -38.
QString wholeNumberText(const QString& cell) {
    return QString::number(static_cast<qint64>(std::floor(forms::leadingNumber(cell))));
}

} // namespace patients
