#include "server/demo/DemoSteps.h"

#include "platform/db/Connection.h"
#include "server/feeds/Feeds.h"

#include <QDateTime>

#include <cmath>

namespace server::demo {

namespace {

// The charge entry screen's calls, in its order, with the section user QX001 at the keyboard:
// the slip numbers it takes (two at a normal opening, one at a nurse-request opening, one more
// by the Clear after Save), the billing item of every line, then the lines in one transaction
// (with the logbook mark of each nurse-request line).
const char* const ActingUser = "QX001";

struct Admission {
    QString idNum, hospNum, room, admDate, roomClass;
};

Admission admission(Context& context, const QString& idNum) {
    const db::Recordset row = context.connection.open(R"(
        SELECT a.IDNum, a.HospNum, a.RoomID, a.AdmDate, r.RoomClassID
          FROM PATIENT_DATA..tbAdmission a
          LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = a.RoomID
         WHERE a.IDNum = ?)",
                                                      {idNum});
    return {row.text("IDNum"), row.text("HospNum"), row.text("RoomID"), row.text("AdmDate"),
            row.text("RoomClassID")};
}

// The grid's amount: quantity times the item's rate for the room class, posted rounded down.
QString amount(Context& context, const Admission& patient, const QString& item, int quantity) {
    const QString column = QStringLiteral("rate") + patient.roomClass.toLower();
    const db::Recordset rates = context.connection.call(
        QStringLiteral("CORVALE..sp_Tamb_ItemCharge"), {patient.roomClass, item});
    const int index = rates.columnIndex(column);
    const double rate = rates.value(0, index).toString().toDouble();
    return QString::number(static_cast<qint64>(std::floor(quantity * rate)));
}

struct Line {
    QString item;
    int quantity;
    QString requestLine; // a nurse-request line, else empty
};

void post(Context& context, const QString& slip, const Admission& patient,
          const QList<Line>& lines) {
    QStringList billingItems;
    for (const Line& line : lines)
        billingItems << context.connection
                            .call(QStringLiteral("CORVALE..sp_Tamb_GetOtherRevenueID"), {line.item})
                            .text(QStringLiteral("OtherRevenueID"));
    db::Transaction transaction(context.connection);
    for (int i = 0; i < lines.size(); ++i) {
        const Line& line = lines[i];
        context.call("CORVALE..sp_Tamb_UpdateCharging",
                     {slip, patient.hospNum, patient.idNum, patient.room, patient.admDate,
                      billingItems[i], QString::number(line.quantity),
                      amount(context, patient, line.item, line.quantity), ActingUser});
        if (!line.requestLine.isEmpty())
            context.call("CORVALE..sp_Tamb_Update_Nurse_Logbook",
                         {patient.idNum, line.requestLine, slip});
    }
    transaction.commit();
}

void normalSlip(Context& context, const QString& idNum, const QList<Line>& lines) {
    feeds::takeSlipNumber(context.connection); // the opening's first number is replaced at once
    const QString slip = feeds::takeSlipNumber(context.connection);
    post(context, slip, admission(context, idNum), lines);
    feeds::takeSlipNumber(context.connection); // the Clear after Save
}

// Process on one nurse's request: one number at the opening, the request's lines as loaded, the
// Clear's number after Save. The screen loads every uncharged line of the admission; the demo's
// request was processed a day before the patient's next request was filed, so only its own lines
// were there to load.
void nurseRequestSlip(Context& context, const QString& idNum, const QString& requestNo) {
    const QString slip = feeds::takeSlipNumber(context.connection);
    const db::Recordset request =
        context.connection.call(QStringLiteral("CORVALE..sp_Corvale_Process_Request"), {idNum});
    const db::Recordset own = context.connection.open(
        R"(SELECT RequestLine FROM STATION..tbNurseLogbook WHERE RequestNo = ?)", {requestNo});
    QList<Line> lines;
    for (int row = 0; row < request.recordCount(); ++row)
        for (int o = 0; o < own.recordCount(); ++o)
            if (own.text("RequestLine", o) == request.text("RequestLine", row))
                lines.append({request.text("itemid", row), request.field("Quantity", row).toInt(),
                              request.text("RequestLine", row)});
    post(context, slip, admission(context, idNum), lines);
    feeds::takeSlipNumber(context.connection);
}

} // namespace

void chargeSlips(Context& context) {
    // 301's patient: two slips with the blanket on both, then the nurses' request RQ0004.
    normalSlip(context, QStringLiteral("A1006"), {{"LIN01", 2, {}}, {"LIN03", 1, {}}});
    normalSlip(context, QStringLiteral("A1006"), {{"LIN03", 1, {}}});
    // 202's patient: one slip of two lines.
    normalSlip(context, QStringLiteral("A1001"), {{"LIN04", 2, {}}, {"SUP01", 1, {}}});
    nurseRequestSlip(context, QStringLiteral("A1006"), QStringLiteral("RQ0004"));
}

void revocationsAndStops(Context& context) {
    // The charged-items list of 301's patient: Revoke on slip 1's bed sheets, by the line's own
    // key, looked up, tested and posted negated in one transaction.
    const Admission patient = admission(context, QStringLiteral("A1006"));
    const db::Recordset lines =
        context.connection.call(QStringLiteral("CORVALE..sp_Tamb_GetChargedItem"),
                                {QStringLiteral("1"), patient.idNum, QString()});
    int row = 0;
    while (row < lines.recordCount() &&
           lines.text(QStringLiteral("ItemCode"), row) != QLatin1String("LIN01"))
        ++row;
    {
        db::Transaction transaction(context.connection);
        const db::Recordset line =
            context.connection.call(QStringLiteral("CORVALE..sp_Tamb_GetChargedItem"),
                                    {QStringLiteral("2"), patient.idNum, QStringLiteral("LIN01"),
                                     lines.text(QStringLiteral("LineID"), row)});
        const bool revoked = !context.connection
                                  .open(R"(SELECT IDNum FROM BILLING..tbBillDailyBill
                                            WHERE IDNum = TRIM(?) AND ItemID = TRIM(?) AND RefNum = TRIM(?)
                                              AND Amount < 0)",
                                        {patient.idNum, line.text(QStringLiteral("itemid")),
                                         line.text(QStringLiteral("RefNum"))})
                                  .isEmpty();
        if (!revoked) {
            const QString shownDate =
                QDateTime::fromString(patient.admDate, QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                    .toString(QStringLiteral("MM/dd/yyyy"));
            context.call("CORVALE..sp_Tamb_UpdateCharging",
                         {line.text(QStringLiteral("RefNum")), patient.hospNum, patient.idNum,
                          line.text(QStringLiteral("RoomID")), shownDate,
                          line.text(QStringLiteral("itemid")),
                          line.text(QStringLiteral("Quantity")),
                          QStringLiteral("-") + lines.text(QStringLiteral("Amount"), row),
                          ActingUser, line.text(QStringLiteral("LineID"))});
        }
        transaction.commit();
    }

    // The pending requests: RQ0005 (302's patient) turned down.
    context.call("CORVALE..sp_Tamb_CancelNurseRequest", {"A1007", ActingUser, "RQ0005"});

    // 203's extra bed stopped from the charged-items list: billed for its day and ended.
    context.call("CORVALE..sp_Tamb_UpdateBedCharging", {"A1002", ActingUser});
}

} // namespace server::demo

namespace server::demo {

void clearingsAndCancellations(Context& context) {
    // The notice list's Select on 401's patient, then the clearing screen's Save: the notice read
    // again, the clearing, the extra-bed search (401's patient has none, so nothing is stopped),
    // in one transaction.
    {
        db::Transaction transaction(context.connection);
        const db::Recordset notice = context.connection.call(
            QStringLiteral("CORVALE..sp_Tamb_LoadDischargeNoticePatient"), {"A1011"});
        if (notice.text(QStringLiteral("ClearDate")).isEmpty()) {
            context.call("CORVALE..sp_Tamb_ClearPatientForDischarge",
                         {"A1011", ActingUser, "Linen returned, room checked"});
            const db::Recordset extraBeds = context.connection.call(
                QStringLiteral("CORVALE..sp_Tamb_SearchExtraBedCharge"), {"A1011"});
            if (!extraBeds.isEmpty())
                context.call("CORVALE..sp_Tamb_UpdateBedCharging", {"A1011", ActingUser});
        }
        transaction.commit();
    }

    // The cancellation screen: the first list (the empty search text), then Revoke on slip 2's
    // blanket, sent as the grid shows it.
    const QString secondSlip = context.connection
                                   .open(R"(
        SELECT RefNum FROM BILLING..tbBillDailyBill WHERE IDNum = 'A1006' AND Source = 'L'
         GROUP BY RefNum ORDER BY MIN(LineID) LIMIT 1 OFFSET 1)")
                                   .text(QStringLiteral("RefNum"));
    const db::Recordset charges =
        context.connection.call(QStringLiteral("CORVALE..sp_Tamb_GetLinenCharges"), {QString()});
    for (int row = 0; row < charges.recordCount(); ++row) {
        if (charges.text(QStringLiteral("RefNum"), row) != secondSlip)
            continue;
        const auto cell = [&](const char* column) {
            return charges.text(QLatin1String(column), row);
        };
        context.call("CORVALE..sp_Tamb_RequestCancellation",
                     {cell("RefNum"), cell("HospNum"), cell("IDNum"), cell("RoomID"), cell("Code"),
                      cell("Quantity"), QStringLiteral("-") + cell("Amount"), ActingUser});
        break;
    }
}

} // namespace server::demo
