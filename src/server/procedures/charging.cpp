#include "server/procedures/charging.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "server/procedures/Common.h"

namespace server {

namespace {

// The one category the supplies lists know: linen and laundry supplies.
const QString linenCategory = QStringLiteral("1");

// sp_Tamb_ShowItems(mode, text): the active items of the category, by description. Empty text
// lists them all; a text equal to an item code (ignoring case) gives that item alone, so a typed
// code is a direct pick; otherwise the items whose code starts with the text or whose
// description contains it, matched literally and ignoring case.
db::Recordset showItems(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString mode = args[0].trimmed();
    if (mode != linenCategory)
        throw db::Error(errors::unknownMode(args[0]));
    const QString text = args[1].trimmed();
    static const QString columns =
        QStringLiteral("SELECT itemid, Description, fmt_money(UnitPriceCents) AS UnitPrice "
                       "FROM CORVALE..tbTambSupplyItem WHERE Active = 1 AND Category = ? ");
    if (text.isEmpty())
        return connection.open(columns + QStringLiteral("ORDER BY Description, itemid"), {mode});
    const db::Recordset exact = connection.open(columns + QStringLiteral("AND ") +
                                                    db::foldedEquals(QStringLiteral("itemid")),
                                                {mode, db::foldCase(text)});
    if (!exact.isEmpty())
        return exact;
    return connection.open(columns + QStringLiteral("AND (%1 OR %2) ORDER BY Description, itemid")
                                         .arg(db::foldedLike(QStringLiteral("itemid")),
                                              db::foldedLike(QStringLiteral("Description"))),
                           {mode, db::likePrefix(text), db::likeContains(text)});
}

// sp_Tamb_ItemCharge(class, item): the item's rate for every room class, as money text. The
// class is accepted and not needed; an unknown item gives no row.
db::Recordset itemCharge(db::Connection& connection, const db::ProcedureArgs& args) {
    return connection.open(R"(
        SELECT itemid,
               fmt_money(RateACents) AS ratea, fmt_money(RateBCents) AS rateb,
               fmt_money(RateCCents) AS ratec, fmt_money(RateDCents) AS rated,
               fmt_money(RateECents) AS rateE, fmt_money(RateFCents) AS rateF
          FROM CORVALE..tbTambSupplyItem WHERE itemid = ?)",
                           {args[1].trimmed()});
}

// sp_Tamb_GetOtherRevenueID(item): the billing item a section item is posted under, active or
// not; an unknown item gives no row.
db::Recordset getOtherRevenueId(db::Connection& connection, const db::ProcedureArgs& args) {
    return connection.open(
        R"(SELECT OtherRevenueID FROM CORVALE..tbTambSupplyItem WHERE itemid = ?)",
        {args[0].trimmed()});
}

// The charge line a revocation negates: with a line ID, that line, which must be a charge of the
// admission (not itself a revocation); without one, the earliest charge of the admission on the
// same slip and billing item that nothing has revoked yet.
qint64 lineToRevoke(db::Connection& connection, const db::ProcedureArgs& args,
                    const QString& admission, const QString& slip, const QString& billingItem) {
    if (args.sent() >= 10 && !args[9].trimmed().isEmpty()) {
        const qint64 lineId = toInteger(QStringLiteral("revoked line"), args[9], 1);
        const db::Recordset line = connection.open(R"(
            SELECT LineID,
                   EXISTS (SELECT 1 FROM BILLING..tbBillDailyBill r
                            WHERE r.RevokesLineID = l.LineID) AS Revoked
              FROM BILLING..tbBillDailyBill l
             WHERE l.LineID = ? AND l.IDNum = ? AND l.Source = 'L'
               AND l.RevokesLineID IS NULL)",
                                                   {lineId, admission});
        if (line.isEmpty())
            throw db::Error(errors::noLineToRevoke());
        if (line.field(QStringLiteral("Revoked")).toInt() != 0)
            throw db::Error(errors::alreadyRevoked());
        return lineId;
    }
    const db::Recordset line = connection.open(R"(
        SELECT l.LineID FROM BILLING..tbBillDailyBill l
         WHERE l.IDNum = ? AND l.ItemID = ? AND l.RefNum = ? AND l.Source = 'L'
           AND l.Amount > 0 AND l.RevokesLineID IS NULL
           AND NOT EXISTS (SELECT 1 FROM BILLING..tbBillDailyBill r
                            WHERE r.RevokesLineID = l.LineID)
         ORDER BY l.LineID LIMIT 1)",
                                               {admission, billingItem, slip});
    if (line.isEmpty())
        throw db::Error(errors::noLineToRevoke());
    return line.field(QStringLiteral("LineID")).toLongLong();
}

// sp_Tamb_UpdateCharging(slip, hospital number, admission, room, date, billing item, quantity,
// amount, acting user [, revoked line]): one billing line of the section under the slip number,
// described from the catalogue row of its billing item. A 10th argument, or a negative amount,
// makes the line the revocation of an earlier charge, which can be revoked once only.
db::Recordset updateCharging(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString slip = requireText(QStringLiteral("slip number"), args[0]);
    const QString hospitalNumber = args[1].trimmed();
    const QString admission = checkAdmission(connection, args[2]);
    const QString room = args[3].trimmed();
    const QString billingItem = args[5].trimmed();
    const qint64 quantity = toInteger(QStringLiteral("quantity"), args[6]);
    const qint64 cents = toCents(args[7]);
    const QString user = requireText(QStringLiteral("acting user"), args[8]);
    const bool revocation = (args.sent() >= 10 && !args[9].trimmed().isEmpty()) || cents < 0;
    // A charge carries the admission date in the workstation's general form; a revocation the
    // charging screen's "mm/dd/yyyy" text, which a day-first locale would misread.
    const QVariant refDate =
        revocation ? toIsoDateTimeOrNull(args[4]) : generalDateToIsoDateTimeOrNull(args[4]);

    const db::Recordset item = connection.open(R"(
        SELECT itemid, Description FROM CORVALE..tbTambSupplyItem WHERE OtherRevenueID = ?)",
                                               {billingItem});
    if (billingItem.isEmpty() || item.isEmpty())
        throw db::Error(errors::noBillingItem(billingItem));

    QVariant revokes;
    if (revocation)
        revokes = lineToRevoke(connection, args, admission, slip, billingItem);

    connection.execute(R"(
        INSERT INTO BILLING..tbBillDailyBill
            (RefNum, HospNum, IDNum, RoomID, RefDate, ItemID, SectionItemID, Description,
             Quantity, Amount, UserID, DeptCode, Source, RevokesLineID, TransDate)
        VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'QX', 'L', ?, datetime('now', 'localtime')))",
                       {slip, hospitalNumber, admission, room, refDate, billingItem,
                        item.text(QStringLiteral("itemid")),
                        item.text(QStringLiteral("Description")), quantity, cents, user, revokes});
    return {};
}

// spTamb_UpdateAutoCharging(admission, flag, user): keeps the admission's auto-charging switch.
db::Recordset updateAutoCharging(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString admission = checkAdmission(connection, args[0]);
    const QString flag = args[1].trimmed();
    if (flag != QLatin1String("0") && flag != QLatin1String("1"))
        throw db::Error(errors::unknownMode(args[1]));
    const QString user = requireText(QStringLiteral("user"), args[2]);
    connection.execute(R"(
        INSERT INTO CORVALE..tbTambAutoCharging (IDNum, IsAuto, UpdatedBy, DateUpdated)
        VALUES (?, ?, ?, ?)
        ON CONFLICT (IDNum) DO UPDATE SET IsAuto = excluded.IsAuto,
            UpdatedBy = excluded.UpdatedBy, DateUpdated = excluded.DateUpdated)",
                       {admission, flag.toInt(), user, nowIso()});
    return {};
}

// sp_Corvale_Process_Request(admission): the uncharged lines of the admission's pending requests,
// oldest request first, each priced at the rate of the admission's room class (0 for a class
// outside A to F). No column is ever empty, so every line can be posted as loaded.
db::Recordset processRequest(db::Connection& connection, const db::ProcedureArgs& args) {
    return connection.open(R"(
        SELECT l.itemid AS itemid,
               COALESCE(NULLIF(i.Description, ''), l.itemid) AS Description,
               l.Quantity AS Quantity,
               fmt_money(l.Quantity * COALESCE(
                   CASE c.RoomClassID
                       WHEN 'A' THEN i.RateACents WHEN 'B' THEN i.RateBCents
                       WHEN 'C' THEN i.RateCCents WHEN 'D' THEN i.RateDCents
                       WHEN 'E' THEN i.RateECents WHEN 'F' THEN i.RateFCents
                   END, 0)) AS Amount,
               l.RequestLine AS RequestLine
          FROM STATION..vwNursePendingRequest r
          JOIN STATION..tbNurseLogbook l ON l.RequestNo = r.RequestNo AND l.ChargeSlip IS NULL
          LEFT JOIN CORVALE..tbTambSupplyItem i ON i.itemid = l.itemid
          LEFT JOIN PATIENT_DATA..tbAdmission a ON a.IDNum = r.IDNum
          LEFT JOIN BUILD_FILE..tbCoRoom c ON c.RoomID = a.RoomID
         WHERE r.IDNum = ?
         ORDER BY r.RequestDate, l.RequestLine)",
                           {args[0].trimmed()});
}

// sp_Tamb_Update_Nurse_Logbook(admission, request line, slip): marks one uncharged line of the
// admission's pending requests as charged on the slip; a request left with no uncharged line is
// done. A line charged or revoked meanwhile is refused, so the slip's posting rolls back whole.
db::Recordset updateNurseLogbook(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString admission = args[0].trimmed();
    const qint64 line = toInteger(QStringLiteral("request line"), args[1], 1);
    const QString slip = requireText(QStringLiteral("slip number"), args[2]);
    const db::Recordset request = connection.open(R"(
        SELECT l.RequestNo FROM STATION..tbNurseLogbook l
          JOIN STATION..tbNurseRequest r ON r.RequestNo = l.RequestNo
         WHERE l.RequestLine = ? AND l.ChargeSlip IS NULL
           AND r.IDNum = ? AND r.Status = 'P' AND r.DeptCode = 'QX')",
                                                  {line, admission});
    if (request.isEmpty())
        throw db::Error(errors::notPending());
    const QString requestNo = request.text(QStringLiteral("RequestNo"));
    connection.execute(R"(
        UPDATE STATION..tbNurseLogbook SET ChargeSlip = ?, ChargedDate = ? WHERE RequestLine = ?)",
                       {slip, nowIso(), line});
    connection.execute(R"(
        UPDATE STATION..tbNurseRequest SET Status = 'C'
         WHERE RequestNo = ? AND Status = 'P'
           AND NOT EXISTS (SELECT 1 FROM STATION..tbNurseLogbook l
                            WHERE l.RequestNo = ? AND l.ChargeSlip IS NULL))",
                       {requestNo, requestNo});
    return {};
}

// sp_Tamb_GetChargedItem(mode, admission, item code [, line ID]). "1" lists every charge-slip
// line of the admission, revocations included, so the list shows what a revocation did; the
// last column is the line's own key. "2" gives the line a revocation negates: with a line ID
// that line (a charge of the admission, not itself a revocation, of that item when an item is
// given); without one the earliest charge of the item that nothing has revoked yet.
db::Recordset getChargedItem(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString mode = args[0].trimmed();
    const QString admission = args[1].trimmed();
    if (mode == QLatin1String("1")) {
        return connection.open(R"(
            SELECT COALESCE(SectionItemID, ItemID) AS ItemCode, Description,
                   Quantity, fmt_money(Amount) AS Amount, fmt_datetime(TransDate) AS TransDate,
                   LineID
              FROM BILLING..tbBillDailyBill
             WHERE IDNum = ? AND Source = 'L'
             ORDER BY TransDate, LineID)",
                               {admission});
    }
    if (mode != QLatin1String("2"))
        throw db::Error(errors::unknownMode(args[0]));
    const QString itemCode = args[2].trimmed();
    static const QString columns = QStringLiteral(R"(
        SELECT l.RefNum AS RefNum, l.Quantity AS Quantity, l.RoomID AS RoomID,
               l.ItemID AS itemid, l.LineID AS LineID, fmt_money(l.Amount) AS Amount
          FROM BILLING..tbBillDailyBill l
         WHERE l.IDNum = ? AND l.Source = 'L' AND l.RevokesLineID IS NULL )");
    if (args.sent() >= 4 && !args[3].trimmed().isEmpty()) {
        const qint64 lineId = toInteger(QStringLiteral("line"), args[3], 1);
        return connection.open(columns + QStringLiteral(R"(
           AND l.LineID = ? AND (? = '' OR COALESCE(l.SectionItemID, l.ItemID) = ?))"),
                               {admission, lineId, itemCode, itemCode});
    }
    return connection.open(columns + QStringLiteral(R"(
           AND l.SectionItemID = ? AND l.Amount >= 0
           AND NOT EXISTS (SELECT 1 FROM BILLING..tbBillDailyBill r
                            WHERE r.RevokesLineID = l.LineID)
         ORDER BY l.LineID LIMIT 1)"),
                           {admission, itemCode});
}

// sp_Tamb_CancelNurseRequest(admission, user, request number): the section turns a pending
// request down. A request charged or turned down meanwhile (at another workstation) is refused,
// so the screen never reports a revocation that did not happen.
db::Recordset cancelNurseRequest(db::Connection& connection, const db::ProcedureArgs& args) {
    const QString admission = args[0].trimmed();
    const QString user = requireText(QStringLiteral("user"), args[1]);
    const QString requestNo = args[2].trimmed();
    const int changed = connection.execute(R"(
        UPDATE STATION..tbNurseRequest SET Status = 'X', RevokedBy = ?, RevokedDate = ?
         WHERE RequestNo = ? AND IDNum = ? AND Status = 'P' AND DeptCode = 'QX')",
                                           {user, nowIso(), requestNo, admission});
    if (changed == 0)
        throw db::Error(errors::notPending());
    return {};
}

} // namespace

void registerChargingProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..sp_Tamb_ShowItems"), showItems, false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_ItemCharge"), itemCharge, false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_GetOtherRevenueID"), getOtherRevenueId, false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_UpdateCharging"), updateCharging, true);
    registry.add(QStringLiteral("CORVALE..spTamb_UpdateAutoCharging"), updateAutoCharging, true);
    registry.add(QStringLiteral("CORVALE..sp_Corvale_Process_Request"), processRequest, false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_Update_Nurse_Logbook"), updateNurseLogbook, true);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_GetChargedItem"), getChargedItem, false);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_CancelNurseRequest"), cancelNurseRequest, true);
}

} // namespace server
