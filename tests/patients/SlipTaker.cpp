// Takes slip numbers from a data directory the way a workstation does, one at a time, and prints
// each on its own line: the test runs two of these at once against one directory.
//   slip_taker DIR COUNT central|section
#include "patients/ChargeSlipNumber.h"
#include "platform/db/Connection.h"
#include "server/Server.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    server::registerAll();
    try {
        auto connection = db::Connection::openDirectory(args[1]);
        const int count = args[2].toInt();
        const bool central = args[3] == QLatin1String("central");
        QTextStream out(stdout);
        for (int i = 0; i < count; ++i) {
            out << patients::takeSlipNumber(*connection, central) << '\n';
            // A workstation takes a number when a charging screen opens, never in a tight loop.
            // The waiting taker looks for the lock only every so often (up to 100 ms apart once
            // it has waited a while), so the pause must leave the files free for a good part of
            // the time, or on a loaded machine one taker keeps them until the other's wait runs
            // out: a take lasts a few milliseconds.
            QThread::usleep(5000);
        }
    } catch (const db::Error& error) {
        QTextStream(stderr) << error.description() << '\n';
        return 1;
    }
    return 0;
}
