// Binds 20,000 rows of ten columns to a FlexGrid several times and prints the fastest and the
// median time, with and without painting the first screenful. Run with QT_QPA_PLATFORM=offscreen.
#include "platform/db/Recordset.h"
#include "platform/forms/FlexGrid.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rows = argc > 1 ? std::max(1, atoi(argv[1])) : 20000;
    QStringList columns;
    for (int c = 0; c < 10; ++c)
        columns << QString("Column%1").arg(c);
    QList<QVariantList> records;
    records.reserve(rows);
    for (int r = 0; r < rows; ++r)
        records.append({QString("R%1").arg(r, 5, 10, QChar('0')), QString("Room description"),
                        QString("North Wing"), QString("03/05/2024 02:07:09 PM"), 37.5 + r,
                        QString("Remarks for the room"), r, QString("JUAN DELA CRUZ"), QVariant(),
                        QString("A")});
    const db::Recordset result(columns, records);

    forms::FlexGrid grid;
    grid.resize(1000, 600);
    grid.show();
    QList<double> bindMs, paintMs;
    for (int run = 0; run < 7; ++run) {
        grid.setFormatString(" | A | B | C ");
        QElapsedTimer timer;
        timer.start();
        grid.bind(result);
        bindMs << timer.nsecsElapsed() / 1e6;
        grid.grab(); // renders the first screenful, as showing it would
        paintMs << timer.nsecsElapsed() / 1e6;
    }
    std::sort(bindMs.begin(), bindMs.end());
    std::sort(paintMs.begin(), paintMs.end());
    std::printf("FlexGrid bind of %d rows x %d columns: fastest %.1f ms, median %.1f ms; "
                "with the first paint: median %.1f ms\n",
                rows, int(columns.size()), bindMs.first(), bindMs[bindMs.size() / 2],
                paintMs[paintMs.size() / 2]);
    return grid.rows() == rows + 1 ? 0 : 1;
}
