#pragma once

#include <QString>
#include <span>

namespace db {
class Connection;
}
namespace forms {
class FlexGrid;
}

namespace patients {

// Lists an admission's charges (CORVALE..sp_Tamb_GetCharges) in a screen's grid under the
// screen's own captions and widths; the grid keeps only the captioned columns. A result without
// rows leaves the grid as it was.
void showAdmissionCharges(db::Connection& connection, forms::FlexGrid* grid,
                          const QString& admission, const QString& format,
                          std::span<const int> widths);

} // namespace patients
