#include "patients/AdmissionCharges.h"

#include "platform/db/Connection.h"
#include "platform/forms/FlexGrid.h"

namespace patients {

void showAdmissionCharges(db::Connection& connection, forms::FlexGrid* grid,
                          const QString& admission, const QString& format,
                          std::span<const int> widths) {
    const db::Recordset charges =
        connection.call(QStringLiteral("CORVALE..sp_Tamb_GetCharges"), {admission});
    if (charges.isEmpty())
        return;
    grid->clear();
    // Captions before the bind, so the grid keeps them; again after it, so the columns the list
    // returns beyond the captioned ones do not show.
    const auto layout = [&] {
        grid->setFormatString(format);
        for (int col = 0; col < int(widths.size()); ++col)
            grid->setColWidth(col, widths[size_t(col)]);
    };
    layout();
    grid->bind(charges);
    layout();
}

} // namespace patients
