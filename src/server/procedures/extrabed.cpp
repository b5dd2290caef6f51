#include "server/procedures/extrabed.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "server/procedures/Common.h"

#include <QDateTime>

namespace server {

namespace {

// Both lists read only the running charges, through the index that holds just those: the
// stopped ones are history and grow without end.
const char* const runningCharges = R"(
      FROM CORVALE..tbTambExtraBed e
      LEFT JOIN PATIENT_DATA..tbAdmission a ON a.IDNum = e.IdNum
      LEFT JOIN PATIENT_DATA..tbPatient p ON p.HospNum = a.HospNum
     WHERE e.stopdate IS NULL
     ORDER BY e.Transdate, e.ExtraBedID)";

const char* const patientName = R"(
       CASE WHEN p.HospNum IS NULL THEN ''
            ELSE p.LastName || ', ' || p.FirstName || ' ' || p.MiddleName END AS PatientName)";

// sp_Tamb_GetWithExtraBedCharges: every running charge, oldest first, for the charged-items
// window's extra-bed list.
db::Recordset getWithExtraBedCharges(db::Connection& connection, const db::ProcedureArgs&) {
    return connection.open(QStringLiteral("SELECT e.IdNum AS IdNum,") + QLatin1String(patientName) +
                           QStringLiteral(R"(,
               fmt_datetime(e.Transdate) AS Transdate, e.Description AS Description)") +
                           QLatin1String(runningCharges));
}

// sp_Tamb_WithExtraBed: every running charge, oldest first, with its slip and daily rate, for
// the stop screen.
db::Recordset withExtraBed(db::Connection& connection, const db::ProcedureArgs&) {
    return connection.open(QStringLiteral(R"(
        SELECT COALESCE(a.HospNum, '') AS HospNum, e.IdNum AS IdNum,)") +
                           QLatin1String(patientName) + QStringLiteral(R"(,
               e.csnumber AS RefNum, e.Code AS Code, e.Description AS Description,
               fmt_money(e.AmountCents) AS Amount, fmt_datetime(e.Transdate) AS Transdate)") +
                           QLatin1String(runningCharges));
}

// sp_Tamb_UpdateBedCharging(admission, user): stops every running charge of the admission. Each
// one is billed on its own slip for the days it ran at its daily rate, and ends today, marked
// with the line that billed it. An admission with nothing running is left alone, so a second
// stop bills nothing.
db::Recordset updateBedCharging(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString admission = args[0].trimmed();
    const QString user = requireText(QStringLiteral("user"), args[1]);
    const db::Recordset running = connection.open(R"(
        SELECT e.ExtraBedID, e.csnumber, e.Code, e.Description, e.AmountCents, e.Transdate,
               COALESCE(a.HospNum, '') AS HospNum, COALESCE(a.RoomID, '') AS RoomID
          FROM CORVALE..tbTambExtraBed e
          LEFT JOIN PATIENT_DATA..tbAdmission a ON a.IDNum = e.IdNum
         WHERE e.IdNum = ? AND e.stopdate IS NULL
         ORDER BY e.ExtraBedID)",
                                                  {admission});
    if (running.isEmpty())
        return {};
    const QDateTime now = QDateTime::currentDateTime();
    const QString today = now.date().toString(Qt::ISODate);
    const QString stamp = nowIso();
    for (int row = 0; row < running.recordCount(); ++row) {
        const QString started = running.text(QStringLiteral("Transdate"), row);
        const qint64 days =
            extraBedDays(QDate::fromString(started.left(10), Qt::ISODate), now.date());
        const db::Recordset posted = connection.open(
            R"(
            INSERT INTO BILLING..tbBillDailyBill
                (RefNum, HospNum, IDNum, RoomID, RefDate, ItemID, SectionItemID, Description,
                 Quantity, Amount, UserID, DeptCode, Source, TransDate)
            VALUES (?, ?, ?, ?, ?, ?, NULL, ?, ?, ?, ?, 'QX', 'B', ?)
            RETURNING LineID)",
            {running.text(QStringLiteral("csnumber"), row),
             running.text(QStringLiteral("HospNum"), row), admission,
             running.text(QStringLiteral("RoomID"), row), started,
             running.text(QStringLiteral("Code"), row),
             running.text(QStringLiteral("Description"), row), days,
             days * running.field(QStringLiteral("AmountCents"), row).toLongLong(), user, stamp});
        connection.execute(R"(
            UPDATE CORVALE..tbTambExtraBed SET stopdate = ?, StoppedBy = ?, PostedLineID = ?
             WHERE ExtraBedID = ? AND stopdate IS NULL)",
                           {today, user, posted.field(QStringLiteral("LineID")),
                            running.field(QStringLiteral("ExtraBedID"), row)});
    }
    return {};
}

} // namespace

qint64 extraBedDays(const QDate& started, const QDate& stopped) {
    if (!started.isValid() || !stopped.isValid())
        return 1;
    return std::max<qint64>(1, started.daysTo(stopped));
}

void registerExtraBedProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..sp_Tamb_GetWithExtraBedCharges"), getWithExtraBedCharges,
                 false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_WithExtraBed"), withExtraBed, false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_UpdateBedCharging"), updateBedCharging, true);
}

} // namespace server
