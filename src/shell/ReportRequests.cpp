/*
 * Sends a report request either to a test observer or on to be prepared and shown.
 */
#include "shell/ReportRequests.h"

#include "shell/Module1Reports.h"

#include <QCoreApplication>
#include <QDir>

namespace shell {

namespace {
// An empty function means no observer is set, and requests then open for real.
std::function<void(const ReportRequest&)>& observer() {
    static std::function<void(const ReportRequest&)> o;
    return o;
}
} // namespace

QString reportPath(const ReportRequest& request) {
    QDir dir(QCoreApplication::applicationDirPath());
    if (request.folder == ReportFolder::Reports)
        return dir.filePath(QStringLiteral("Reports/") + request.file);
    return dir.filePath(request.file);
}

void requestReport(const ReportRequest& request) {
    if (observer()) {
        observer()(request);
        return;
    }
    QVariantList values;
    for (const QString& value : request.values)
        values << value;
    // PrepareReport leaves its report where ShowReport picks it up, so the order is fixed. If
    // preparing throws, nothing is shown.
    Module1::PrepareReport(reportPath(request), values);
    Module1::ShowReport(request.showGroupTree, request.caption, request.directPrint);
}

void setReportRequestObserver(std::function<void(const ReportRequest&)> o) {
    observer() = std::move(o);
}

} // namespace shell
