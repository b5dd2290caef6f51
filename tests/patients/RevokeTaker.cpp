// Revokes every charge (not the revocations) of an admission the way the charged-items list does,
// one line at a time, and prints "LineID outcome" for each: the test runs two of these at once
// against one directory, as two workstations revoking the same lines.
//   revoke_taker DIR ADMISSION
#include "patients/ChargeRevocation.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "server/Server.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    server::registerAll();
    try {
        auto connection = db::Connection::openDirectory(args[1]);
        const db::Recordset lines =
            connection->call(QStringLiteral("CORVALE..sp_Tamb_GetChargedItem"),
                             {QStringLiteral("1"), args[2], QString()});
        QTextStream out(stdout);
        for (int row = 0; row < lines.recordCount(); ++row) {
            if (lines.text(QStringLiteral("Amount"), row).startsWith(QLatin1Char('-')))
                continue; // a revocation the other workstation posted
            patients::ChargedLineChoice choice;
            choice.admission = args[2];
            choice.hospitalNumber = QStringLiteral("H100");
            choice.admissionDate = QStringLiteral("03/05/2024");
            choice.employeeCode = QStringLiteral("QX001");
            choice.itemCode = lines.text(QStringLiteral("ItemCode"), row);
            choice.lineId = lines.text(QStringLiteral("LineID"), row);
            choice.amountText = lines.text(QStringLiteral("Amount"), row);
            const patients::RevokeOutcome outcome =
                patients::revokeChargedLine(*connection, choice);
            out << choice.lineId << ' '
                << (outcome == patients::RevokeOutcome::Revoked          ? "revoked"
                    : outcome == patients::RevokeOutcome::AlreadyRevoked ? "already"
                                                                         : "noline")
                << '\n';
            out.flush();
        }
    } catch (const db::Error& error) {
        QTextStream(stderr) << error.description() << '\n';
        return 1;
    }
    return 0;
}
