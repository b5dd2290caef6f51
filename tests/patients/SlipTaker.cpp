// Takes slip numbers from a data directory the way a workstation does, one at a time, and prints
// each on its own line: the test runs two of these at once against one directory.
//   slip_taker DIR COUNT central|section
#include "patients/ChargeSlipNumber.h"
#include "platform/db/Connection.h"
#include "server/Server.h"

#include <QCoreApplication>
#include <QTextStream>
#include <QThread>

int main(int argc, char* argv[])
{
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
            // A workstation takes a number when a charging screen opens, never in a tight loop;
            // without a pause one taker can keep the file locked until the other's wait for
            // the lock runs out, which no workstation would ever do.
            QThread::usleep(500);
        }
    } catch (const db::Error& error) {
        QTextStream(stderr) << error.description() << '\n';
        return 1;
    }
    return 0;
}
