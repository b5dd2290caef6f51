#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class Connection;
}

// Pricing a charge line and totalling a slip, apart from the screen so it can be tested alone.
namespace patients {

// RoomClassRateColumn: a room class chooses the class argument of CORVALE..sp_Tamb_ItemCharge
// and the rate column read from its first row. Only the six upper-case letters are priced; any
// other class (a lower-case one, an empty one before a patient is chosen) has no column.
struct RateColumn {
    QString classArgument;
    QString column;
};
std::optional<RateColumn> RoomClassRateColumn(const QString& roomClass);

// The item's rate for the room class, through CORVALE..sp_Tamb_ItemCharge. A class without a
// rate column prices at 0 without asking the database. No row, or no rate in it, gives no value:
// the caller refuses the line rather than price it at nothing.
std::optional<double> LoadItemRate(db::Connection& connection, const QString& roomClass,
                                   const QString& itemCode);

// The running total under the charge grid, from the amount cells of every line. Normal mode:
// each cell that reads as a number counts at two decimals, shown with thousands separators
// ("1,037.50"). Nurse-request mode: the leading number of each cell (0 when it has none),
// shown as "0.00".
QString normalTotalText(const QStringList& amounts);
QString nurseTotalText(const QStringList& amounts);

// A quantity or an amount as posted: the cell's number rounded down to a whole number, in
// decimal digits ("37.5" is posted as "37").
QString wholeNumberText(const QString& cell);

} // namespace patients
