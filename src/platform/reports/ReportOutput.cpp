/*
 * Sends a laid-out document to a printer, a PDF file or plain text. Printing and PDF export share
 * paintPageRange() and differ in how they set up the device and detect failure. The page layout
 * must be set before painting, because the scale comes from the device's size. toPlainText()
 * paints nothing and rebuilds the lines from the positions of the text items.
 */
#include "ReportOutput.h"

#include "ReportDocument.h"
#include "ReportError.h"

#include <QFile>
#include <QMap>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace reports {

namespace {

// Paints pages first..last (0-based, both included).
void paintPageRange(const ReportDocument& document, QPainter& painter, QPagedPaintDevice& device,
                    int first, int last) {
    // The smaller ratio keeps the proportions and fits the page both ways: 612 x 792 points on
    // 5100 x 6600 pixels gives 8.33.
    const QSizeF paper = document.paperSize();
    // The device's full page in its own pixels, mapped onto the page in points.
    const qreal scale = std::min(device.width() / paper.width(), device.height() / paper.height());
    for (int i = first; i <= last; ++i) {
        // The painter starts on an open page, so a newPage() before the first one would leave a
        // blank sheet.
        if (i > first)
            device.newPage();
        // Without save and restore the scale would multiply from page to page.
        painter.save();
        painter.scale(scale, scale);
        document.paintPage(painter, i);
        painter.restore();
    }
}

} // namespace

void paintPages(const ReportDocument& document, QPainter& painter, QPagedPaintDevice& device) {
    // An empty document gives the range 0..-1, which paints nothing.
    paintPageRange(document, painter, device, 0, document.pageCount() - 1);
}

void print(const ReportDocument& document, QPrinter& printer) {
    // The pages the print dialog asked for; a range reaching past the last page ends there.
    int first = 0;
    int last = document.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        // With 10 pages, "3 to 20" gives first = 2 and last = min(9, 19) = 9, while "12 to 15"
        // gives first = 11 > 9 and throws. An end of 0 leaves the last page as the end.
        first = printer.fromPage() - 1;
        if (printer.toPage() > 0)
            last = std::min(last, printer.toPage() - 1);
        if (first > last)
            throw Error(QStringLiteral("The report \"%1\" has no page %2; it has %3.")
                            .arg(document.title)
                            .arg(printer.fromPage())
                            .arg(document.pageCount()));
    }
    printer.setDocName(document.title);
    printer.setFullPage(true);
    printer.setPageLayout(document.pageLayout());
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("The report \"%1\" could not be printed on %2.")
                        .arg(document.title, printer.printerName()));
    paintPageRange(document, painter, printer, first, last);
    painter.end();
    // Read after end(), which completes the job, so a failure while finishing it counts too.
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        throw Error(QStringLiteral("Printing the report \"%1\" on %2 failed.")
                        .arg(document.title, printer.printerName()));
}

void printToDefaultPrinter(const ReportDocument& document) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw Error(QStringLiteral("There is no default printer to print the report \"%1\" on.")
                        .arg(document.title));
    QPrinter printer(info, QPrinter::HighResolution);
    print(document, printer);
}

void exportPdf(const ReportDocument& document, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(
            QStringLiteral("The PDF file %1 cannot be written: %2").arg(path, file.errorString()));
    {
        // The inner block destroys the painter and the writer before the file they write to is
        // closed.
        QPdfWriter writer(&file);
        writer.setTitle(document.title);
        writer.setCreator(QStringLiteral("Corvale"));
        writer.setResolution(600);
        writer.setPageLayout(document.pageLayout());
        QPainter painter;
        if (!painter.begin(&writer))
            throw Error(QStringLiteral("The PDF file %1 cannot be written.").arg(path));
        paintPages(document, painter, writer);
        painter.end();
    }
    // Closing flushes what is still buffered, so a write error may show only now.
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw Error(
            QStringLiteral("The PDF file %1 cannot be written: %2").arg(path, file.errorString()));
}

QString toPlainText(const ReportDocument& document) {
    QStringList pages;
    for (const ReportPage& page : document.pages) {
        // Items on one printed line share their top edge; order the lines down the page and the
        // texts of a line from left to right.
        QMap<qint64, QList<const TextItem*>> lines;
        // Tops are rounded to tenths, so 100.02 and 100.04 share the key 1000, and QMap returns
        // the keys in ascending order.
        for (const TextItem& item : page.texts)
            lines[qRound64(item.rect.top() * 10)].append(&item);
        QStringList out;
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            QList<const TextItem*> items = it.value();
            std::stable_sort(items.begin(), items.end(), [](const TextItem* a, const TextItem* b) {
                return a->rect.left() < b->rect.left();
            });
            QStringList texts;
            for (const TextItem* item : items)
                texts << item->text;
            // Trailing empty texts go, so no line ends in tabs; those in between stay and keep
            // later texts in their place.
            while (!texts.isEmpty() && texts.last().isEmpty())
                texts.removeLast();
            out << texts.join(u'\t');
        }
        pages << out.join(u'\n');
    }
    return pages.join(QStringLiteral("\n\f"));
}

} // namespace reports
