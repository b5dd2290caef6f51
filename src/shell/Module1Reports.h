#pragma once

#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportDocument.h"
#include "platform/reports/ReportParameters.h"
#include "platform/reports/ReportRenderer.h"

#include <QString>
#include <QVariantList>
#include <memory>

// Report output: every printed or viewed report of the program goes through PrepareReport and
// then ShowReport.
namespace Module1 {

// A report PrepareReport has opened: its definition, what each parameter field received, and
// its pages, laid out as far as PrepareReport went; the viewer lays out the rest while it shows
// the first. A viewer keeps its own hold on the one it shows.
struct PreparedReport {
    reports::ReportDefinition definition;
    QList<reports::ParameterValue> parameters;
    std::shared_ptr<reports::ReportLayout> layout;

    // The pages laid out so far.
    const reports::ReportDocument& document() const { return layout->document(); }
};

// The report PrepareReport opened last (objReport). Replaced by every request, dropped after a
// direct print and whenever a viewer window closes.
std::shared_ptr<const PreparedReport>& objReport();

// Opens the report file at `path`, gives it the hospital's name and address, and gives its
// parameter fields the values in order: value i goes to field i while both exist, surplus values
// are ignored and fields without a value keep their defaults. The report is read through the
// signed-in user's connection. A missing or malformed file, a value a field does not accept or a
// failing data source throws reports::Error naming the file; no report is left open then.
void PrepareReport(const QString& path, const QVariantList& values);

// Prints the report PrepareReport opened on the default printer without asking (an error when
// there is none, never a silent success), or shows it in a new viewer window of the main window.
void ShowReport(bool showGroupTree, const QString& caption, bool directPrint);

} // namespace Module1
