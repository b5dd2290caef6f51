// Times the report engine on a large report: lays out 10,000 grouped rows with wrapping and
// totals, then writes them as text and as PDF. Run: QT_QPA_PLATFORM=offscreen bench_reports [rows
// [nopdf]]
#include "platform/db/Recordset.h"
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportOutput.h"
#include "platform/reports/ReportRenderer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int count = argc > 1 ? QString(argv[1]).toInt() : 10000;

    QList<QVariantList> rows;
    rows.reserve(count);
    // Values follow the order of the column names given to the Recordset below. Days run from 01
    // to 28 and so are valid dates, and the amount keeps two decimals: row 905 gives "5.05".
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("Ward %1").arg(i % 12), QString::number(100 + i % 400),
                     QStringLiteral("Patient %1, Given Name Middle Name %2").arg(i).arg(i % 7),
                     QStringLiteral("2024-03-%1 08:00:00").arg(1 + i % 28, 2, 10, QChar(u'0')),
                     QStringLiteral("%1.%2").arg(i % 900).arg(i % 100, 2, 10, QChar(u'0')),
                     1 + i % 5});
    const db::Recordset data({"Station", "RoomID", "Patient", "TransDate", "Amount", "Quantity"},
                             rows);
    const reports::ReportDefinition def =
        reports::ReportDefinition::load(QStringLiteral(REPORT_FIXTURES "/ChargesByStation.rpt"));
    const reports::ReportTexts texts{{"CompanyName", "Bench Hospital"},
                                     {"CompanyAddress", "1 Bench Street"}};

    // restart() returns the time so far and sets the timer back to zero, so each figure covers one
    // stage and not the stages before it.
    QElapsedTimer timer;
    timer.start();
    const reports::ReportDocument doc =
        reports::layout(def, reports::bindParameters(def, {}), texts, data);
    const qint64 layoutMs = timer.restart();
    const QString text = reports::toPlainText(doc);
    const qint64 textMs = timer.restart();
    QTemporaryDir dir;
    // The argument count is tested first, so argv[2] is read only when it was given. With "nopdf"
    // the last figure still covers creating the temporary directory, and the export adds nothing
    // to it.
    if (argc <= 2 || QString(argv[2]) != QLatin1String("nopdf"))
        reports::exportPdf(doc, dir.filePath("bench.pdf"));
    const qint64 pdfMs = timer.elapsed();

    // The character count is the length of the QString, in UTF-16 units, not in bytes.
    std::printf("%d rows, %d pages: layout %lld ms, text %lld ms (%lld chars), pdf %lld ms\n",
                count, doc.pageCount(), layoutMs, textMs, qint64(text.size()), pdfMs);
    return 0;
}
