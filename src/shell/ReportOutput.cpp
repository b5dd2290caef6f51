#include "shell/Module1.h"
#include "shell/Module1Reports.h"
#include "shell/frmReportViewer.h"

#include "platform/db/Connection.h"
#include "platform/reports/ReportError.h"
#include "platform/reports/ReportOutput.h"
#include "platform/reports/ReportRenderer.h"

namespace Module1 {

namespace {
constexpr int FirstPagesBudgetMs = 100;
}

std::shared_ptr<const PreparedReport>& objReport() {
    static std::shared_ptr<const PreparedReport> report;
    return report;
}

void PrepareReport(const QString& path, const QVariantList& values) {
    // The new request replaces the last one at once, so a request that fails never leaves the
    // report before it behind for a ShowReport to show by mistake.
    objReport().reset();

    auto report = std::make_shared<PreparedReport>();
    report->definition = reports::ReportDefinition::load(path);

    const SignInValuesT& v = SignInValues();
    const reports::ReportTexts texts{{QStringLiteral("CompanyName"), v.strCompanyName},
                                     {QStringLiteral("CompanyAddress"), v.strCompanyAddress}};
    report->parameters = reports::bindParameters(report->definition, values);

    // The report reads through the signed-in user's own connection, so no database account or
    // password is handed to it.
    // A report read in chunks asks for the connection at each one, so a chunk read after the
    // user signed out fails as a read rather than using a connection that has gone.
    try {
        report->layout = std::make_shared<reports::ReportLayout>(
            report->definition, report->parameters, texts,
            []() -> db::Connection& { return connection(); });
        // A short report is laid out whole here; a long one has its first pages ready to show.
        report->layout->advance(FirstPagesBudgetMs);
    } catch (const reports::Error&) {
        throw;
    } catch (const db::Error& e) {
        // A failing data source names the report, or the user could not tell which one failed.
        throw reports::Error(QStringLiteral("Report file %1: %2").arg(path, e.description()),
                             e.context());
    }
    objReport() = std::move(report);
}

void ShowReport(bool showGroupTree, const QString& caption, bool directPrint) {
    std::shared_ptr<const PreparedReport> report = objReport();
    if (!report)
        throw reports::Error(QStringLiteral("No report has been opened to show."));

    if (directPrint) {
        // Dropped before printing, so a failed print leaves no report open either.
        objReport().reset();
        report->layout->finish();
        reports::printToDefaultPrinter(report->document());
        return;
    }

    auto* viewer = new shell::frmReportViewer(std::move(report));
    viewer->ShowGroupTree = showGroupTree;
    viewer->Caption = caption;
    viewer->DirectPrint = false;
    try {
        viewer->Show();
    } catch (...) {
        // A window that failed to load is not left behind half built.
        viewer->Unload();
        delete viewer;
        throw;
    }
}

} // namespace Module1
