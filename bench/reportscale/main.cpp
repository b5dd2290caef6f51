// Opens the Discharge with Diagnosis report in the viewer on the grown data directory and on one
// grown ten times, each measured in a process of its own so that growing the directory does not
// count in the peak memory: the time until the first page is on screen, until the whole report
// is laid out, and the process's peak resident memory.
// Run: QT_QPA_PLATFORM=offscreen bench_reportscale [factor...]   (default: 1 10)

#include "GrownDataDir.h"

#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/reports/ReportDefinition.h"
#include "platform/reports/ReportRenderer.h"
#include "platform/reports/ReportViewerWidget.h"
#include "server/Server.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>
#include <sys/resource.h>

namespace {

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

int measure(const QString& dir) {
    auto c = db::Connection::openDirectory(dir);
    const auto def = reports::ReportDefinition::load(QStringLiteral(REPORT_FILE));
    const reports::ReportTexts texts{{"CompanyName", "Bench Hospital"},
                                     {"CompanyAddress", "1 Bench Street"}};
    const double before = peakMegabytes();

    QElapsedTimer timer;
    timer.start();
    // As the program opens a report: the rows, the first pages, then the viewer.
    const auto parameters = reports::bindParameters(def, {});
    auto layout = std::make_shared<reports::ReportLayout>(def, parameters, texts,
                                                          [&c]() -> db::Connection& { return *c; });
    const qint64 fetched = timer.elapsed();
    const double afterRows = peakMegabytes();
    layout->advance(100);
    reports::ReportViewerWidget viewer;
    viewer.resize(1200, 900);
    viewer.setLayout(layout);
    viewer.show();
    if (!QTest::qWaitForWindowExposed(&viewer))
        return 1;
    QApplication::processEvents();
    const qint64 firstPage = timer.elapsed();
    // CORVALE_REPORT_GRAB=<file.png> keeps a picture of the viewer as its first page shows.
    if (const QString grab = qEnvironmentVariable("CORVALE_REPORT_GRAB"); !grab.isEmpty())
        viewer.grab().save(grab);
    // The rest as the viewer lays it out between the window's events.
    while (viewer.isLayingOut())
        QApplication::processEvents();
    const qint64 total = timer.elapsed();
    std::printf("  first rows read in %lld ms (peak memory %.0f MB with them)\n", fetched,
                afterRows);
    std::printf("  %d pages: first page shown %lld ms, laid out %lld ms, peak memory %.0f MB "
                "(%.0f MB before the report)\n",
                viewer.pageCount(), firstPage, total, peakMegabytes(), before);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == QLatin1String("--measure"))
        return measure(args[1]);

    QList<int> factors;
    for (const QString& a : args)
        factors << a.toInt();
    if (factors.isEmpty())
        factors = {1, 10};
    server::registerAll();
    for (int factor : factors) {
        QTemporaryDir dir;
        {
            bench::Growth growth;
            growth.pastCleanings *= factor;
            growth.logRows *= factor;
            growth.pastPeriods *= factor;
            growth.pastRequests *= factor;
            auto feed = db::Connection::openDirectory(
                dir.path(), db::Connection::OpenPolicy::CreateNew, db::Connection::Mode::Feed);
            bench::growDataDirectory(*feed, growth);
        }
        std::printf("Discharge with Diagnosis, history x%d:\n", factor);
        std::fflush(stdout);
        QProcess run;
        run.setProcessChannelMode(QProcess::ForwardedChannels);
        run.start(QCoreApplication::applicationFilePath(), {"--measure", dir.path()});
        run.waitForFinished(-1);
    }
    return 0;
}
