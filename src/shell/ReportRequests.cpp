#include "shell/ReportRequests.h"

#include <QCoreApplication>
#include <QDir>

namespace shell {

namespace {
std::function<void(const ReportRequest&)>& observer()
{
    static std::function<void(const ReportRequest&)> o;
    return o;
}
} // namespace

QString reportPath(const ReportRequest& request)
{
    QDir dir(QCoreApplication::applicationDirPath());
    if (request.folder == ReportFolder::Reports)
        return dir.filePath(QStringLiteral("Reports/") + request.file);
    return dir.filePath(request.file);
}

void requestReport(const ReportRequest& request)
{
    if (observer()) {
        observer()(request);
        return;
    }
    // Report output is not wired in yet: the request is accepted and nothing is shown.
}

void setReportRequestObserver(std::function<void(const ReportRequest&)> o)
{
    observer() = std::move(o);
}

} // namespace shell
