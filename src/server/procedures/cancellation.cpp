#include "server/procedures/cancellation.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "server/procedures/Common.h"

namespace server {

namespace {

// sp_Tamb_GetLinenCharges(text): the linen charges of the admissions not yet discharged that
// are neither revoked nor already asked back, newest first. A text picks the lines whose
// admission number, slip number or patient's last name starts with it (ignoring case, and
// matched literally: "%" and "_" are no wildcards). Reading from the current admissions keeps
// the list as fast after years of billing as on the first day; the text is matched only against
// those few admissions' lines.
db::Recordset getLinenCharges(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString text = args[0].trimmed();
    const QString pattern = db::likePrefix(text);
    return connection.open(QStringLiteral(R"(
        SELECT b.IDNum AS IDNum,
               COALESCE(p.LastName || ', ' || p.FirstName || ' ' || p.MiddleName, '')
                   AS PatientName,
               b.RefNum AS RefNum, COALESCE(b.SectionItemID, b.ItemID) AS Code,
               b.Description AS Particular, b.Quantity AS Quantity,
               fmt_money(b.Amount) AS Amount, fmt_datetime(b.TransDate) AS IssueDate,
               b.HospNum AS HospNum, b.RoomID AS RoomID, b.LineID AS LineID
          FROM PATIENT_DATA..tbAdmission a
         CROSS JOIN BILLING..tbBillDailyBill b
          LEFT JOIN PATIENT_DATA..tbPatient p ON p.HospNum = a.HospNum
         WHERE a.PatientType IN ('I', 'O') AND a.DischargeDate IS NULL AND b.IDNum = a.IDNum
           AND b.Source = 'L' AND b.Amount > 0 AND b.RevokesLineID IS NULL
           AND NOT EXISTS (SELECT 1 FROM BILLING..tbBillDailyBill r
                            WHERE r.RevokesLineID = b.LineID)
           AND NOT EXISTS (SELECT 1 FROM CORVALE..tbTambCancelRequest q
                            WHERE q.LineID = b.LineID AND q.Status IN ('P', 'A'))
           AND (? = '' OR %1 OR %2 OR %3)
         ORDER BY b.TransDate DESC, b.LineID DESC)")
                               .arg(db::foldedLike(QStringLiteral("a.IDNum")),
                                    db::foldedLike(QStringLiteral("b.RefNum")),
                                    db::foldedLike(QStringLiteral("p.LastName"))),
                           {text, pattern, pattern, pattern});
}

// sp_Tamb_RequestCancellation(slip, hospital number, admission, room, item code, quantity,
// negated amount, acting user [, line]): asks billing to take one posted linen charge back.
// Without a line number the line is the slip's charge of the item for the admission; of
// several such lines, one not yet asked back, preferably of the quantity and amount asked.
// A line that already has an open request keeps it and nothing more is stored: the request
// stands, so the caller may report it as made.
db::Recordset requestCancellation(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString slip = args[0].trimmed();
    const QString hospitalNumber = args[1].trimmed();
    const QString admission = args[2].trimmed();
    const QString room = args[3].trimmed();
    const QString itemCode = args[4].trimmed();
    const qint64 quantity = toInteger(QStringLiteral("quantity"), args[5]);
    const qint64 cents = toCents(args[6]);
    const QString user = requireText(QStringLiteral("acting user"), args[7]);

    static const QString lines = QStringLiteral(R"(
        SELECT l.LineID AS LineID,
               EXISTS (SELECT 1 FROM BILLING..tbBillDailyBill r
                        WHERE r.RevokesLineID = l.LineID) AS Revoked,
               EXISTS (SELECT 1 FROM CORVALE..tbTambCancelRequest q
                        WHERE q.LineID = l.LineID AND q.Status IN ('P', 'A')) AS Requested
          FROM BILLING..tbBillDailyBill l
         WHERE l.IDNum = ? AND l.Source = 'L' AND l.Amount > 0 AND l.RevokesLineID IS NULL )");
    db::Recordset found;
    if (args.sent() >= 9 && !args[8].trimmed().isEmpty()) {
        found = connection.open(lines + QStringLiteral("AND l.LineID = ?"),
                                {admission, toInteger(QStringLiteral("line"), args[8], 1)});
    } else {
        found = connection.open(lines + QStringLiteral(R"(
           AND l.RefNum = ? AND COALESCE(l.SectionItemID, l.ItemID) = ?
         ORDER BY 2, 3, CASE WHEN l.Quantity = ? AND l.Amount = ? THEN 0 ELSE 1 END, l.LineID)"),
                                {admission, slip, itemCode, quantity, -cents});
    }
    if (found.isEmpty())
        throw db::Error(errors::noLineToRevoke());
    if (found.field(QStringLiteral("Revoked")).toInt() != 0)
        throw db::Error(errors::alreadyRevoked());
    if (found.field(QStringLiteral("Requested")).toInt() != 0)
        return {};
    connection.execute(R"(
        INSERT INTO CORVALE..tbTambCancelRequest
            (LineID, RefNum, HospNum, IDNum, RoomID, ItemCode, Quantity, AmountCents,
             RequestedBy, RequestDate, Status)
        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'P'))",
                       {found.field(QStringLiteral("LineID")), slip, hospitalNumber, admission,
                        room, itemCode, quantity, cents, user, nowIso()});
    return {};
}

} // namespace

void registerCancellationProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..sp_Tamb_GetLinenCharges"), getLinenCharges, false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_RequestCancellation"), requestCancellation, true);
}

} // namespace server
