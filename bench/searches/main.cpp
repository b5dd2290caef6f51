// Measures the searches and reports that read admissions and history, on the grown data
// directory and on one with ten times its history (past admissions, cleanings, log entries),
// each with 1,500 patients admitted now: the patient search by hospital number (and, as it read
// before, with a LIKE over the current in-patients) and by last name, the admitting-diagnosis
// report's rows (the current admissions), and the room-log report of this month (and, as it
// read before, with the date taken of every stamp). A search is flat when its time does not grow
// with the history.

#include "GrownDataDir.h"
#include "Timing.h"

#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/db/TextMatch.h"
#include "platform/patientsearch/PatientQueries.h"
#include "platform/reports/ReportDefinition.h"
#include "server/Server.h"

#include <QApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <functional>
#include <vector>

namespace {

QString reportSql(const QString& file) {
    return reports::ReportDefinition::load(QStringLiteral(CORVALE_REPORTS_DIR "/") + file)
        .source.sql;
}

void time(QTextStream& out, const QString& what, const std::function<int()>& work) {
    const int rows = work();
    std::vector<qint64> wall;
    QElapsedTimer t;
    for (int i = 0; i < 20; ++i) {
        t.start();
        work();
        wall.push_back(t.nsecsElapsed());
    }
    const bench::Figures f = bench::figuresOf(wall, 1e6);
    out << QStringLiteral("  %1 median %2 ms, p95 %3 ms (%4 rows)\n")
               .arg(what, -46)
               .arg(f.median, 0, 'f', 2)
               .arg(f.p95, 0, 'f', 2)
               .arg(rows);
    out.flush();
}

void measure(QTextStream& out, const QString& label, const bench::Growth& growth) {
    QTemporaryDir dir;
    {
        auto feed = db::Connection::openDirectory(dir.path(), db::Connection::OpenPolicy::CreateNew,
                                                  db::Connection::Mode::Feed);
        bench::growDataDirectory(*feed, growth);
        bench::admitCurrentPatients(*feed, 1500, 60);
    }
    auto c = db::Connection::openDirectory(dir.path());
    c->trace().setEnabled(false);
    out << label << ": " << growth.pastCleanings << " past admissions and cleanings, "
        << growth.logRows << " log rows, 1500 admitted now\n";
    namespace q = patientsearch::queries;
    time(out, "hospital number \"HC001\"",
         [&] { return q::admissionsByHospitalNumber(*c, "HC001").recordCount(); });
    time(out, "hospital number \"HC001\", as a LIKE", [&] {
        return c
            ->open("SELECT ad.IDNum FROM PATIENT_DATA..tbAdmission ad "
                   "JOIN PATIENT_DATA..tbPatient p ON p.HospNum = ad.HospNum "
                   "WHERE ad.PatientType = 'I' AND ad.DischargeDate IS NULL AND " +
                       db::foldedLike("ad.HospNum"),
                   {db::likePrefix("HC001")})
            .recordCount();
    });
    time(out, "last name \"Current1\"",
         [&] { return q::admissionsByLastName(*c, "Current1").recordCount(); });
    const QString diagnosis = reportSql("Reports/PatientAdmDiagnosis.rpt");
    time(out, "admitting-diagnosis report rows", [&] { return c->open(diagnosis).recordCount(); });
    const QString log = reportSql("Reports/CorvaleLog.rpt");
    QString logBefore = log;
    logBefore.replace(
        QRegularExpression(QStringLiteral(R"(g\.TransDate >= \? AND g\.TransDate < \? \|\| '~')")),
        QStringLiteral("date(g.TransDate) BETWEEN ? AND ?"));
    const QDate today = QDate::currentDate();
    const QVariantList month{QDate(today.year(), today.month(), 1).toString(Qt::ISODate),
                             today.toString(Qt::ISODate)};
    time(out, "room-log report, this month", [&] { return c->open(log, month).recordCount(); });
    time(out, "room-log report, this month, as before",
         [&] { return c->open(logBefore, month).recordCount(); });
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    server::registerAll();
    QTextStream out(stdout);
    measure(out, QStringLiteral("grown"), bench::Growth{});
    bench::Growth tenTimes;
    tenTimes.pastCleanings *= 10;
    tenTimes.logRows *= 10;
    tenTimes.pastPeriods *= 10;
    tenTimes.pastRequests *= 10;
    measure(out, QStringLiteral("ten times the history"), tenTimes);
    return 0;
}
