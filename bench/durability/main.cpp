// Measures what a commit costs the disk: a slip of 20 lines posted in one transaction (as Save
// posts it) and a slip-number take, on the demo hospital. For each it prints the fsync and
// fdatasync calls one run makes (counted by running this program again under strace) and the
// median time of 30 runs, with the files syncing as the connection sets them (synchronous=EXTRA)
// and, for comparison, with synchronous=FULL.
//
//   bench_durability            the table
//   bench_durability --one ACTION DIR SYNC   one run of ACTION (take, post) on DIR (used by the
//   table)

#include "Timing.h"

#include "patients/ChargeSlipNumber.h"
#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "server/Server.h"
#include "server/demo/Demo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <vector>

namespace {

// post charges the items OR-BN01 up to this number, and prepare creates them with the literal 20
// in its SQL, so the two must be changed together.
constexpr int SlipLines = 20;

void setSync(db::Connection& c, const QString& level) {
    QStringList schemas{QStringLiteral("main")};
    schemas += db::Connection::schemaNames();
    for (const QString& schema : schemas)
        c.open("PRAGMA " + schema + ".synchronous=" + level);
}

// The feed connection closes on return, before main opens the directory for its timings.
void prepare(const QString& dir) {
    auto feed = db::Connection::openDirectory(dir, db::Connection::OpenPolicy::CreateNew,
                                              db::Connection::Mode::Feed);
    server::demo::build(*feed, {QString::number(QRandomGenerator::system()->generate64(), 36), {}});
    feed->execute(R"(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20)
        INSERT INTO CORVALE..tbTambSupplyItem (itemid, Description, UnitPriceCents, RateACents, RateBCents,
            RateCCents, RateDCents, RateECents, RateFCents, OtherRevenueID)
        SELECT printf('BN%02d', i), printf('Bench supply %d', i), 1000 * i, 1500 * i, 1400 * i, 1300 * i,
               1200 * i, 1100 * i, 1000 * i, printf('OR-BN%02d', i) FROM n)");
}

// The run number makes the slip number: run 61 posts D00061Z. Callers must pass a new number for
// each slip.
void post(db::Connection& c, int run) {
    const QString slip = QStringLiteral("D%1Z").arg(run, 5, 10, QLatin1Char('0'));
    db::Transaction transaction(c);
    for (int l = 0; l < SlipLines; ++l)
        c.call(QStringLiteral("CORVALE..sp_Tamb_UpdateCharging"),
               {slip, QStringLiteral("H10006"), QStringLiteral("A1006"), QStringLiteral("301"),
                QStringLiteral("12/14/2026"),
                QStringLiteral("OR-BN%1").arg(l + 1, 2, 10, QLatin1Char('0')), QStringLiteral("2"),
                QString::number(30 * (l + 1)), QStringLiteral("QX001")});
    transaction.commit();
}

// Any action other than take posts a slip, and take ignores run.
void act(db::Connection& c, const QString& action, int run) {
    if (action == QLatin1String("take"))
        patients::takeSectionSlipNumber(c);
    else
        post(c, run);
}

// fsync and fdatasync calls of one run, from strace's summary.
QString syncCounts(const QString& action, const QString& dir, const QString& sync) {
    // A directory of its own keeps the summary out of the data directory; it must live until the
    // file has been read.
    QTemporaryDir out;
    const QString summary = out.path() + QStringLiteral("/strace.txt");
    QProcess strace;
    // strace follows threads and children (-f) and writes only a table of counts (-c) to the
    // summary file. It covers the child's whole life, so syncs made while opening the connection
    // count too.
    strace.start(QStringLiteral("strace"),
                 {"-f", "-c", "-e", "trace=fsync,fdatasync", "-o", summary,
                  QCoreApplication::applicationFilePath(), "--one", action, dir, sync});
    // A failure, such as strace not being installed or a run over 60 seconds, comes back as text
    // in place of the counts, so the measured times are still printed.
    if (!strace.waitForFinished(60000) || strace.exitCode() != 0)
        return QStringLiteral("(strace failed: %1)")
            .arg(QString::fromLocal8Bit(strace.readAllStandardError()).trimmed());
    QFile file(summary);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("(no strace summary)");
    // A call that was not made has no row in the summary, so its count stays 0.
    int fsyncs = 0, fdatasyncs = 0;
    // Matches a row of percentage, seconds, microseconds per call, calls, errors if there were
    // some, and name. From "60.00 0.000600 60 10 fsync" it captures 10 and fsync. Headings do not
    // match, and a total row is passed over by the name tests below.
    static const QRegularExpression row(
        QStringLiteral(R"(^\s*[\d.]+\s+[\d.]+\s+\d+\s+(\d+)(?:\s+\d+)?\s+(\w+)\s*$)"));
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        const auto m = row.match(line);
        if (!m.hasMatch())
            continue;
        if (m.captured(2) == QLatin1String("fsync"))
            fsyncs = m.captured(1).toInt();
        else if (m.captured(2) == QLatin1String("fdatasync"))
            fdatasyncs = m.captured(1).toInt();
    }
    return QStringLiteral("%1 fdatasync + %2 fsync").arg(fdatasyncs).arg(fsyncs);
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    server::registerAll();
    const QStringList args = app.arguments();
    // The child's side of syncCounts: five arguments with the program name. It does one action on
    // the existing directory and prints nothing.
    if (args.size() == 5 && args[1] == QLatin1String("--one")) {
        auto c = db::Connection::openDirectory(args[3]);
        setSync(*c, args[4]);
        // Gives 90000 to 99998, well above the numbers 1 to 120 of the timed runs, so a traced
        // slip does not reuse one of their slip numbers.
        act(*c, args[2], 90000 + int(QRandomGenerator::global()->bounded(9999)));
        return 0;
    }

    QTextStream out(stdout);
    QTemporaryDir temp;
    const QString dir = temp.path() + QStringLiteral("/data");
    prepare(dir);
    for (const QString& action : {QStringLiteral("take"), QStringLiteral("post")}) {
        for (const QString& sync : {QStringLiteral("EXTRA"), QStringLiteral("FULL")}) {
            std::vector<qint64> times;
            {
                // The block closes this connection before syncCounts below starts the child on the
                // same directory.
                auto c = db::Connection::openDirectory(dir);
                c->trace().setEnabled(false);
                setSync(*c, sync);
                // Static, so it counts on through the four passes: the takes use 1 to 60 and the
                // posts 61 to 120, and no slip number comes twice.
                static int run = 0;
                for (int i = 0; i < 30; ++i) {
                    QElapsedTimer t;
                    t.start();
                    act(*c, action, ++run);
                    times.push_back(t.nsecsElapsed());
                }
            }
            const bench::Figures f = bench::figuresOf(times, 1e6);
            out << QStringLiteral("%1 %2: %3; median %4 ms, p95 %5 ms\n")
                       .arg(action == QLatin1String("take") ? QStringLiteral("slip-number take")
                                                            : QStringLiteral("slip of 20 lines"),
                            -16)
                       .arg(sync, -5)
                       .arg(syncCounts(action, dir, sync))
                       .arg(f.median, 0, 'f', 2)
                       .arg(f.p95, 0, 'f', 2);
            out.flush();
        }
    }
    return 0;
}
