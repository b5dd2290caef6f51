#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace shell {

// Where a report file lives: beside the program, or in the Reports folder inside it.
enum class ReportFolder { Program, Reports };

// One report to open: the file with its positional parameter values, then how it is shown.
struct ReportRequest {
    QString file; // e.g. "RoomsClosed.rpt"
    ReportFolder folder = ReportFolder::Reports;
    QStringList values; // parameter values in order
    bool showGroupTree = true;
    QString caption;          // viewer caption
    bool directPrint = false; // print at once instead of opening a viewer
};

// The full path of the request's file under the program folder.
QString reportPath(const ReportRequest& request);

// The one place every screen sends its report requests to: opens the file with the values and
// prints it or shows it in a new viewer window.
void requestReport(const ReportRequest& request);

// Tests watch the requests here; while an observer is set, requests go to it instead of being
// opened.
void setReportRequestObserver(std::function<void(const ReportRequest&)> observer);

} // namespace shell
