#include "server/demo/DemoSteps.h"

#include "platform/db/Connection.h"

#include <QDate>

namespace server::demo {

namespace {

// Everything here is what the section's screens send, in their order, with the section user
// QX001 at the keyboard: the same procedures and plain statements, so the demo's room states
// obey every rule the screens' own actions do.
const char* const ActingUser = "QX001";
const QString Version = QStringLiteral(CORVALE_PROGRAM_VERSION);

QString storedLetter(Context& context, const QString& room) {
    return context.connection
        .open(QStringLiteral(
                  "SELECT RoomID, Status FROM BUILD_FILE..tbCoRoom WHERE RoomID = TRIM(?)"),
              {room})
        .text(QStringLiteral("Status"));
}

void log(Context& context, const QString& room, const QString& text) {
    context.call("CORVALE..sp_Corvale_UpdateLogfile", {room, ActingUser, text, "Corvale", Version});
}

// The tag screen's "Close": the log entry when the letter changes, the closing, the audit.
void tagClosed(Context& context, const QString& room, const QString& remarks) {
    const QString from = storedLetter(context, room);
    if (from != QLatin1String("C"))
        log(context, room,
            QStringLiteral("Updated Status for Room: ") + room + QStringLiteral(" : from ") + from +
                QStringLiteral(" to C"));
    context.call("CORVALE..sp_Tamb_SaveRoomClosed", {"1", room, remarks, ActingUser});
    context.call("CORVALE..sp_Tamb_UpdateRoom", {room, "0", ActingUser});
}

// The cleaning record's Save after an accepted confirmation.
void cleaned(Context& context, const QString& room, const QString& staffNumber,
             const QString& shift, const QString& remarks) {
    context.call("CORVALE..sp_Tamb_SaveRoomCleaned", {"1", room, staffNumber, shift});
    context.call("CORVALE..sp_Tamb_UpdateRoom", {room, "", staffNumber});
    context.connection.execute(QStringLiteral("UPDATE CORVALE..tbTambRoomCleaned SET Remarks = ? "
                                              "WHERE RoomId = TRIM(?) AND IsCurrent = 1"),
                               {remarks.trimmed(), room});
    context.connection.execute(
        QStringLiteral("UPDATE CORVALE..tbCorvale SET ForCleaning = '1' WHERE RoomId = TRIM(?)"),
        {room});
}

// The master-status screen's Save for "D" (with its close period) or "H" (with its hold date):
// the letter is read first, then the section's procedures, the dates, the log entry, and last
// the room object's write of the letter and the screen's remarks word.
void masterStatus(Context& context, const QString& room, const QString& letter, const QString& word,
                  const QDate& from, const QDate& to) {
    const QString stored = storedLetter(context, room);
    context.call("CORVALE..sp_Tamb_SaveDefectiveRoom",
                 {letter == QLatin1String("D") ? "1" : "5", room, word, ActingUser});
    context.call("CORVALE..sp_Tamb_SaveDefectiveRoomStatus", {room, "2", ActingUser});
    context.connection.execute(
        QStringLiteral("UPDATE CORVALE..tbTambDefectiveRoom SET HoldDateStart = ?, "
                       "HoldDateEnd = ? WHERE RoomID = TRIM(?) AND DateActivated IS NULL"),
        {from, to, room});
    if (stored != letter)
        log(context, room,
            QStringLiteral("Updated Status for Room : ") + room + QStringLiteral(" : from ") +
                stored + QStringLiteral(" to ") + letter);
    context.connection.execute(
        QStringLiteral("UPDATE BUILD_FILE..tbCoRoom SET Status = ?, Remarks = ? WHERE RoomID = ?"),
        {letter, word, room});
}

// The checked checklist's Save: every line as the grid lists it (bedroom items first), with its
// marks and remark, then who checked it.
void checklistChecked(Context& context, const QString& room) {
    struct Line {
        const char* item;
        const char* text;
        const char* mark1;
        const char* mark2;
        const char* remark;
    };
    const Line lines[] = {
        {"1", "Bed linen changed", "X", "", ""},
        {"2", "Floor mopped", "X", "", ""},
        {"3", "Furniture wiped", "X", "", ""},
        {"4", "Bin emptied", "X", "", ""},
        {"5", "Toilet cleaned", "X", "", ""},
        {"6", "Sink cleaned", "", "X", "Drain slow, reported to engineering"},
    };
    for (const Line& line : lines)
        context.call(
            "CORVALE..spTamb_SaveRoomChkList",
            {"2", room, line.item, line.text, line.mark1, line.mark2, ActingUser, line.remark});
    context.call("CORVALE..sp_Tamb_SaveRoomCleaned", {"2", room, ActingUser, ""});
}

} // namespace

void roomStates(Context& context) {
    const QDate today = context.now.date();
    tagClosed(context, QStringLiteral("201"), QStringLiteral("Aircon repair pending"));
    cleaned(context, QStringLiteral("206"), QStringLiteral("2"), QStringLiteral("6:00AM-2:00PM"),
            QStringLiteral("Linen changed, floor mopped"));
    cleaned(context, QStringLiteral("305"), QStringLiteral("4"), QStringLiteral("2:00PM-10:00PM"),
            QStringLiteral("Deep cleaning after discharge"));
    checklistChecked(context, QStringLiteral("305"));
    // 402's period ended yesterday (it waits in the activation list); 403's runs five more days.
    masterStatus(context, QStringLiteral("402"), QStringLiteral("D"),
                 QStringLiteral("Out Of Order"), today.addDays(-10), today.addDays(-1));
    masterStatus(context, QStringLiteral("403"), QStringLiteral("D"),
                 QStringLiteral("Out Of Order"), today.addDays(-2), today.addDays(5));
    masterStatus(context, QStringLiteral("406"), QStringLiteral("H"), QStringLiteral("On-Hold"),
                 today.addDays(7), today.addDays(7));
}

} // namespace server::demo
