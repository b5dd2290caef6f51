#include "server/feeds/Feeds.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "server/procedures/Common.h"

namespace server::feeds {

// A nurse station's request to the section for an admitted patient, pending until its lines
// are charged.
db::Recordset addNurseRequest(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString requestNo = requireText(QStringLiteral("RequestNo"), args[0]);
    const QString idNum = checkAdmission(connection, args[1]);
    const QString stationKey = args[2].trimmed();
    const db::Recordset station = connection.open(
        R"(SELECT StationID FROM BUILD_FILE..tbCoStation WHERE StationID = ?)", {stationKey});
    if (stationKey.isEmpty() || station.isEmpty())
        throw db::Error(errors::invalidValue(QStringLiteral("StationID"), args[2]));
    requireText(QStringLiteral("RequestedBy"), args[3]);
    const QString requestDate = toIsoDateTime(args[4]);
    QString urgent = args[5].trimmed().toUpper();
    if (urgent.isEmpty())
        urgent = QStringLiteral("N");
    if (urgent != QLatin1String("Y") && urgent != QLatin1String("N"))
        throw db::Error(errors::invalidValue(QStringLiteral("Urgent"), args[5]));
    refuseExisting(connection,
                   QStringLiteral("SELECT 1 FROM STATION..tbNurseRequest WHERE RequestNo = ?"),
                   requestNo, QStringLiteral("Nurse request %1 already exists.").arg(requestNo));

    connection.execute(
        R"(
        INSERT INTO STATION..tbNurseRequest
            (RequestNo, IDNum, DeptCode, StationID, RequestDate, RequestedBy, Urgent, Remarks, Status)
        VALUES (?, ?, 'QX', ?, ?, ?, ?, ?, 'P'))",
        {requestNo, idNum, station.text("StationID"), requestDate, args[3], urgent, args[6]});
    return {};
}

// One item line of a pending request. Returns the new line's number (`RequestLine`).
db::Recordset addNurseRequestLine(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString requestNo = args[0].trimmed();
    const db::Recordset request = connection.open(
        R"(SELECT Status FROM STATION..tbNurseRequest WHERE RequestNo = ?)", {requestNo});
    if (request.isEmpty())
        throw db::Error(errors::invalidValue(QStringLiteral("RequestNo"), args[0]));
    // A line added to a charged or revoked request would never be charged nor listed.
    if (request.text("Status") != QLatin1String("P"))
        throw db::Error(errors::notPending());
    const db::Recordset item = connection.open(
        R"(SELECT itemid FROM CORVALE..tbTambSupplyItem WHERE itemid = ?)", {args[1].trimmed()});
    if (item.isEmpty())
        throw db::Error(errors::invalidValue(QStringLiteral("itemid"), args[1]));
    const qint64 quantity = toInteger(QStringLiteral("Quantity"), args[2], 1);

    return connection.open(R"(
        INSERT INTO STATION..tbNurseLogbook (RequestNo, itemid, Quantity) VALUES (?, ?, ?)
        RETURNING RequestLine)",
                           {requestNo, item.text("itemid"), quantity});
}

// The nurse station's notice that an admission is to be discharged; it stays unbilled until
// the billing side sets its date.
db::Recordset addDischargeNotice(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString idNum = checkAdmission(connection, args[0]);
    const QVariant noticeDate = toIsoDateTimeOrNull(args[1]);
    const QVariant orderedDate = toIsoDateTimeOrNull(args[2]);
    refuseExisting(
        connection, QStringLiteral("SELECT 1 FROM STATION..tbNurseDischargeNotice WHERE IdNum = ?"),
        idNum, QStringLiteral("Admission %1 already has a discharge notice.").arg(idNum));

    connection.execute(R"(
        INSERT INTO STATION..tbNurseDischargeNotice
            (IdNum, HospNum, NoticeDate, OrderedDate, DischargeNurse, Remarks, billeddate)
        SELECT IDNum, HospNum, ?, ?, ?, ?, NULL FROM PATIENT_DATA..tbAdmission WHERE IDNum = ?)",
                       {noticeDate, orderedDate, args[3], args[4], idNum});
    return {};
}

// Billing has closed the admission's bill up to the date given; an empty date reopens it.
db::Recordset setNoticeBilled(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString idNum = args[0].trimmed();
    const QVariant billedDate = toIsoDateTimeOrNull(args[1]);
    if (connection.execute(
            R"(UPDATE STATION..tbNurseDischargeNotice SET billeddate = ? WHERE IdNum = ?)",
            {billedDate, idNum}) == 0)
        throw db::Error(errors::noDischargeNotice(idNum));
    return {};
}

} // namespace server::feeds
