#include "server/feeds/Feeds.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "server/procedures/Common.h"

namespace server::feeds {

namespace {

QVariant textOrNull(const QString& text) {
    return text.trimmed().isEmpty() ? QVariant() : QVariant(text);
}

} // namespace

// The next slip number by the scheme the setup row chooses, advanced in the same statement
// that reads it so that two takers never get one number. A running extra bed takes its number
// here so that it can never clash with a slip the charging screen posts.
QString takeSlipNumber(db::Connection& connection) {
    const db::Recordset setup = connection.open(
        R"(SELECT isAllowBIRChargeslipSetting FROM CORVALE..tbCorvaleSetup ORDER BY rowid LIMIT 1)");
    const QVariant central = setup.field("isAllowBIRChargeslipSetting");
    if (!central.isNull() && central.toLongLong() != 0) {
        const db::Recordset taken = connection.open(R"(
            UPDATE PATIENT_DATA..tbAdmNewLastNumber SET In_QXChargeslip = In_QXChargeslip + 1
            WHERE rowid = (SELECT MIN(rowid) FROM PATIENT_DATA..tbAdmNewLastNumber)
              AND Corvale IS NOT NULL AND In_QXChargeslip IS NOT NULL
            RETURNING Corvale AS QX, In_QXChargeslip - 1 AS Number)");
        if (taken.isEmpty())
            throw db::Error(errors::slipNumberUnavailable());
        return taken.text("QX") + QString::number(taken.field("Number").toLongLong());
    }
    const db::Recordset taken = connection.open(R"(
        UPDATE CORVALE..tbTambChargeSlip SET ChargeSlip = ChargeSlip + 1
        WHERE rowid = (SELECT MIN(rowid) FROM CORVALE..tbTambChargeSlip)
        RETURNING ChargeSlip - 1 AS Number)");
    qint64 number = 1;
    if (taken.isEmpty())
        connection.execute(R"(INSERT INTO CORVALE..tbTambChargeSlip (ChargeSlip) VALUES (2))");
    else
        number = taken.field("Number").toLongLong();
    return QStringLiteral("C%1Z").arg(number, 5, 10, QLatin1Char('0'));
}

// A patient left a room (discharge or transfer): the room waits for cleaning. One open entry
// per room, so a second departure before the cleaning refreshes the entry instead of adding one.
db::Recordset addRoomForCleaning(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString idNum = checkAdmission(connection, args[0]);
    const QString oldRoom = checkRoom(connection, args[1]);
    const QString newRoom = args[2].trimmed().isEmpty() ? oldRoom : checkRoom(connection, args[2]);
    const QString patientStatus = args[3];
    const QString dcrDate = toIsoDateTime(args[4]);
    const QVariant disposition = textOrNull(args[5]);

    const int refreshed =
        connection.execute(R"(
        UPDATE CORVALE..tbTambRoomForCleaning
           SET IDNum = ?, NewRoomID = ?, OldRoomID = ?, PatientStatus = ?, Dcrdate = ?,
               Disposition = ?, DateEntered = datetime('now','localtime')
         WHERE RoomID = ? AND DateCleaned IS NULL)",
                           {idNum, newRoom, oldRoom, patientStatus, dcrDate, disposition, oldRoom});
    if (refreshed == 0) {
        connection.execute(R"(
            INSERT INTO CORVALE..tbTambRoomForCleaning
                (RoomID, IDNum, NewRoomID, OldRoomID, PatientStatus, Dcrdate, Disposition, DateEntered)
            VALUES (?, ?, ?, ?, ?, ?, ?, datetime('now','localtime')))",
                           {oldRoom, idNum, newRoom, oldRoom, patientStatus, dcrDate, disposition});
    }
    // The cleaning before this departure no longer describes the room.
    connection.execute(
        R"(UPDATE CORVALE..tbTambRoomCleaned SET IsCurrent = 0 WHERE RoomId = ? AND IsCurrent = 1)",
        {oldRoom});
    connection.execute(R"(
        INSERT INTO CORVALE..tbCorvale (RoomId, ForCleaning) VALUES (?, '0')
        ON CONFLICT (RoomId) DO UPDATE SET ForCleaning = '0')",
                       {oldRoom});
    return {};
}

// Starts a running extra-bed (or TV) charge for an admission at a daily rate; an empty slip
// number takes the next one. Returns the slip number used (`csnumber`).
db::Recordset startExtraBed(db::Connection& connection, const db::ProcedureArgs& args) {
    QString csnumber = args[0].trimmed();
    const QString idNum = checkAdmission(connection, args[1]);
    const QString code = requireText(QStringLiteral("Code"), args[2]);
    const QString description = args[3];
    const qint64 amountCents = toCents(args[4]);
    if (amountCents < 0)
        throw db::Error(errors::invalidAmount(args[4]));
    const QString transdate = toIsoDateTime(args[5]);

    if (csnumber.isEmpty())
        csnumber = takeSlipNumber(connection);
    connection.execute(R"(
        INSERT INTO CORVALE..tbTambExtraBed (csnumber, IdNum, Code, Description, AmountCents, Transdate)
        VALUES (?, ?, ?, ?, ?, ?))",
                       {csnumber, idNum, code, description, amountCents, transdate});
    return db::Recordset({QStringLiteral("csnumber")}, {{csnumber}});
}

} // namespace server::feeds
