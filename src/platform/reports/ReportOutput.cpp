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

void paintPages(const ReportDocument& document, QPainter& painter, QPagedPaintDevice& device) {
    const QSizeF paper = document.paperSize();
    // The device's full page in its own pixels, mapped onto the page in points.
    const qreal scale = std::min(device.width() / paper.width(), device.height() / paper.height());
    for (int i = 0; i < document.pageCount(); ++i) {
        if (i > 0)
            device.newPage();
        painter.save();
        painter.scale(scale, scale);
        document.paintPage(painter, i);
        painter.restore();
    }
}

void print(const ReportDocument& document, QPrinter& printer) {
    printer.setDocName(document.title);
    printer.setFullPage(true);
    printer.setPageLayout(document.pageLayout());
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("The report \"%1\" could not be printed on %2.")
                        .arg(document.title, printer.printerName()));
    paintPages(document, painter, printer);
    painter.end();
    if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted)
        throw Error(QStringLiteral("Printing the report \"%1\" on %2 failed.").arg(document.title, printer.printerName()));
}

void printToDefaultPrinter(const ReportDocument& document) {
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        throw Error(QStringLiteral("There is no default printer to print the report \"%1\" on.").arg(document.title));
    QPrinter printer(info, QPrinter::HighResolution);
    print(document, printer);
}

void exportPdf(const ReportDocument& document, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("The PDF file %1 cannot be written: %2").arg(path, file.errorString()));
    {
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
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("The PDF file %1 cannot be written: %2").arg(path, file.errorString()));
}

QString toPlainText(const ReportDocument& document) {
    QStringList pages;
    for (const ReportPage& page : document.pages) {
        // Items on one printed line share their top edge; order the lines down the page and the
        // texts of a line from left to right.
        QMap<qint64, QList<const TextItem*>> lines;
        for (const TextItem& item : page.texts)
            lines[qRound64(item.rect.top() * 10)].append(&item);
        QStringList out;
        for (auto it = lines.begin(); it != lines.end(); ++it) {
            QList<const TextItem*> items = it.value();
            std::stable_sort(items.begin(), items.end(),
                             [](const TextItem* a, const TextItem* b) { return a->rect.left() < b->rect.left(); });
            QStringList texts;
            for (const TextItem* item : items)
                texts << item->text;
            while (!texts.isEmpty() && texts.last().isEmpty())
                texts.removeLast();
            out << texts.join(u'\t');
        }
        pages << out.join(u'\n');
    }
    return pages.join(QStringLiteral("\n\f"));
}

} // namespace reports
