#pragma once

#include <QString>

class QPagedPaintDevice;
class QPainter;
class QPrinter;

namespace reports {

class ReportDocument;

// Paints every page on a paged device whose page layout is already the document's (see
// ReportDocument::pageLayout); pages after the first start with newPage(). For the print preview,
// which hands over its own painter.
void paintPages(const ReportDocument& document, QPainter& painter, QPagedPaintDevice& device);

// Prints on the given printer, fitting its paper to the document: every page, or the page range
// the printer was given (the print dialog's "Pages from .. to"). Throws reports::Error when the
// printer cannot be started or reports a failure.
void print(const ReportDocument& document, QPrinter& printer);

// Prints on the workstation's default printer without asking. With no default printer this is an
// error (reports::Error), never a silent success.
void printToDefaultPrinter(const ReportDocument& document);

// Writes the document as a PDF file. Throws reports::Error naming the file when it cannot be
// written.
void exportPdf(const ReportDocument& document, const QString& path);

// The document as text: one line per printed line, the texts of a line separated by a tab, pages
// separated by a form feed. For tests and for copying a report into a message.
QString toPlainText(const ReportDocument& document);

} // namespace reports
