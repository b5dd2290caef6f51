#include "server/procedures/roomstates.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/ProcedureRegistry.h"
#include "server/procedures/Common.h"

#include <QVariantList>

namespace server {

QString occupiedCondition(const QString& roomExpression) {
    return QStringLiteral("EXISTS (SELECT 1 FROM PATIENT_DATA..tbAdmission occ "
                          "WHERE occ.RoomID = %1 AND occ.PatientType = 'I' "
                          "AND occ.DischargeDate IS NULL)")
        .arg(roomExpression);
}

namespace {

// A room's out-of-use rows, its waiting entry and its cleanings are "open" or "current" in one
// way each; the procedures below share these fragments so they never disagree on it.
const char* const openClosing = "DateReopened IS NULL";
const char* const openPeriod = "DateActivated IS NULL";

QString modeOf(const db::ProcedureArgs& args, int position) {
    return args[position].trimmed();
}

bool hasOpenClosing(db::Connection& c, const QString& room) {
    return !c.open(QStringLiteral("SELECT 1 FROM CORVALE..tbTambRoomClosed WHERE RoomID = ? AND ") +
                       QLatin1String(openClosing),
                   {room})
                .isEmpty();
}

// The kind ("D" or "H") of the room's open period, or empty text when none is open.
QString openPeriodKind(db::Connection& c, const QString& room) {
    return c
        .open(
            QStringLiteral("SELECT Kind FROM CORVALE..tbTambDefectiveRoom WHERE RoomID = ? AND ") +
                QLatin1String(openPeriod),
            {room})
        .text(QStringLiteral("Kind"));
}

bool isOutOfUse(db::Connection& c, const QString& room) {
    return hasOpenClosing(c, room) || !openPeriodKind(c, room).isEmpty();
}

// The section's record of the room. Every state procedure keeps one row per room, so that the
// screens' plain updates of ForCleaning and Updateby always find the row they key on. A null
// status or user leaves that column as it is.
void touchSectionRecord(db::Connection& c, const QString& room, const QVariant& status,
                        const QVariant& updateBy) {
    c.execute(R"(
        INSERT INTO CORVALE..tbCorvale (RoomId, Status, Updateby, DateUpdated)
        VALUES (?, ?, ?, ?)
        ON CONFLICT (RoomId) DO UPDATE SET
            Status = COALESCE(excluded.Status, Status),
            Updateby = COALESCE(excluded.Updateby, Updateby),
            DateUpdated = excluded.DateUpdated)",
              {room, status, updateBy, nowIso()});
}

// The master letter follows the section's open rows: an open closing is "C", an open period its
// kind; a room that was taken out of use by us and no longer is becomes "A" again. "A", "I" and
// no letter are left alone, since only the room object sets those. This keeps the "from" letter
// of the next log entry true.
void syncMasterLetter(db::Connection& c, const QString& room) {
    c.execute(QStringLiteral(R"(
        UPDATE BUILD_FILE..tbCoRoom SET Status = CASE
            WHEN EXISTS (SELECT 1 FROM CORVALE..tbTambRoomClosed k
                          WHERE k.RoomID = ? AND k.%1) THEN 'C'
            WHEN EXISTS (SELECT 1 FROM CORVALE..tbTambDefectiveRoom p
                          WHERE p.RoomID = ? AND p.%2)
                THEN (SELECT p.Kind FROM CORVALE..tbTambDefectiveRoom p
                       WHERE p.RoomID = ? AND p.%2)
            WHEN Status IN ('C', 'D', 'H') THEN 'A'
            ELSE Status END
         WHERE RoomID = ?)")
                  .arg(QLatin1String(openClosing), QLatin1String(openPeriod)),
              {room, room, room, room});
}

// A cleaning stops describing the room once the room is closed, tagged or vacated again.
void endCurrentCleaning(db::Connection& c, const QString& room) {
    c.execute(
        R"(UPDATE CORVALE..tbTambRoomCleaned SET IsCurrent = 0 WHERE RoomId = ? AND IsCurrent = 1)",
        {room});
}

void endOpenClosing(db::Connection& c, const QString& room, const QString& by,
                    const QVariant& remarks, const char* reason) {
    c.execute(QStringLiteral(R"(
        UPDATE CORVALE..tbTambRoomClosed
           SET DateReopened = ?, ReopenedBy = ?, ReopenRemarks = ?, EndReason = ?
         WHERE RoomID = ? AND )") +
                  QLatin1String(openClosing),
              {nowIso(), by, remarks, QString::fromLatin1(reason), room});
}

void endOpenPeriod(db::Connection& c, const QString& room, const QString& by, const QVariant& mode,
                   const QVariant& remarks, const char* reason) {
    c.execute(QStringLiteral(R"(
        UPDATE CORVALE..tbTambDefectiveRoom
           SET DateActivated = ?, ActivatedBy = ?, ActivateMode = ?, ActivateRemarks = ?,
               EndReason = ?
         WHERE RoomID = ? AND )") +
                  QLatin1String(openPeriod),
              {nowIso(), by, mode, remarks, QString::fromLatin1(reason), room});
}

// sp_Tamb_SaveRoomClosed(mode, room, remarks, who). "1" closes the room (an occupied room is
// refused: a number typed into the tag screen must not close a room with a patient in it);
// closing it again only updates the closing's remarks. "2" reopens it. "3" keeps it closed and
// updates the remarks and the Corvaler text of the closing, or, when the room is not closed but
// waits for cleaning, of its waiting entry. "who" of mode "3" is free text, never an identity.
db::Recordset saveRoomClosed(db::Connection& c, const db::ProcedureArgs& args) {
    const QString mode = modeOf(args, 0);
    if (mode != QLatin1String("1") && mode != QLatin1String("2") && mode != QLatin1String("3"))
        throw db::Error(errors::unknownMode(args[0]));
    const QString room = checkRoom(c, args[1]);
    const QString remarks = args[2];
    const QString now = nowIso();

    if (mode == QLatin1String("1")) {
        const QString who = args[3].trimmed();
        if (!c.open(QStringLiteral("SELECT 1 WHERE ") + occupiedCondition(QStringLiteral("?")),
                    {room})
                 .isEmpty())
            throw db::Error(errors::occupiedRoom());
        const int updated = c.execute(QStringLiteral(R"(
            UPDATE CORVALE..tbTambRoomClosed SET Remarks = ?, DateUpdated = ?
             WHERE RoomID = ? AND )") + QLatin1String(openClosing),
                                      {remarks, now, room});
        if (updated == 0) {
            c.execute(R"(
                INSERT INTO CORVALE..tbTambRoomClosed (RoomID, Remarks, ClosedBy, DateClosed, DateUpdated)
                VALUES (?, ?, ?, ?, ?))",
                      {room, remarks, who, now, now});
        }
        // A room has one out-of-use row at a time: the closing replaces a defective or on-hold
        // period. An open waiting entry stays open: the room is still not cleaned.
        endOpenPeriod(c, room, who, QVariant(), QVariant(), "superseded");
        endCurrentCleaning(c, room);
        touchSectionRecord(c, room, QStringLiteral("0"), who);
        syncMasterLetter(c, room);
    } else if (mode == QLatin1String("2")) {
        const QString who = args[3].trimmed();
        endOpenClosing(c, room, who, remarks, "reopened");
        const QVariant status =
            openPeriodKind(c, room).isEmpty() ? QVariant(QStringLiteral("1")) : QVariant();
        touchSectionRecord(c, room, status, who);
        syncMasterLetter(c, room);
    } else {
        const QString corvaler = args[3];
        const int updated = c.execute(QStringLiteral(R"(
            UPDATE CORVALE..tbTambRoomClosed SET Remarks = ?, Corvaler = ?, DateUpdated = ?
             WHERE RoomID = ? AND )") + QLatin1String(openClosing),
                                      {remarks, corvaler, now, room});
        if (updated == 0) {
            c.execute(R"(
                UPDATE CORVALE..tbTambRoomForCleaning SET Remarks = ?, Corvaler = ?
                 WHERE RoomID = ? AND DateCleaned IS NULL)",
                      {remarks, corvaler, room});
        }
        // Updateby is the plain update's that follows this call.
        touchSectionRecord(c, room, QVariant(), QVariant());
    }
    return {};
}

// sp_Tamb_SaveDefectiveRoom(mode, room, remarks, user). "1" tags the room defective and "5" puts
// it on hold: a period of that kind is opened (or, when one is open, its remarks updated, its
// dates kept), ending any other out-of-use row. The period row exists afterwards, so the hold-date
// update that follows always finds it. "3" and "4" activate the room: every open out-of-use row
// ends.
db::Recordset saveDefectiveRoom(db::Connection& c, const db::ProcedureArgs& args) {
    const QString mode = modeOf(args, 0);
    const bool tag = mode == QLatin1String("1") || mode == QLatin1String("5");
    const bool activate = mode == QLatin1String("3") || mode == QLatin1String("4");
    if (!tag && !activate)
        throw db::Error(errors::unknownMode(args[0]));
    const QString room = checkRoom(c, args[1]);
    const QString remarks = args[2];
    const QString user = args[3].trimmed();

    if (tag) {
        const QString kind = mode == QLatin1String("1") ? QStringLiteral("D") : QStringLiteral("H");
        endOpenClosing(c, room, user, QVariant(), "superseded");
        const QString openKind = openPeriodKind(c, room);
        if (openKind == kind) {
            c.execute(QStringLiteral(R"(
                UPDATE CORVALE..tbTambDefectiveRoom SET Remarks = ?, UpdatedBy = ?, DateUpdated = ?
                 WHERE RoomID = ? AND )") +
                          QLatin1String(openPeriod),
                      {remarks, user, nowIso(), room});
        } else {
            if (!openKind.isEmpty())
                endOpenPeriod(c, room, user, QVariant(), QVariant(), "superseded");
            const QString now = nowIso();
            c.execute(R"(
                INSERT INTO CORVALE..tbTambDefectiveRoom
                    (RoomID, Kind, Remarks, TaggedBy, DateTagged, UpdatedBy, DateUpdated)
                VALUES (?, ?, ?, ?, ?, ?, ?))",
                      {room, kind, remarks, user, now, user, now});
        }
        endCurrentCleaning(c, room);
        touchSectionRecord(c, room, QStringLiteral("2"), user);
    } else {
        endOpenPeriod(c, room, user, mode, remarks, "activated");
        endOpenClosing(c, room, user, remarks, "activated");
        touchSectionRecord(c, room, QStringLiteral("1"), user);
    }
    syncMasterLetter(c, room);
    return {};
}

// sp_Tamb_SaveDefectiveRoomStatus(room, flag, user): the section's status digit of the room,
// "0" closed, "1" active, "2" defective or on hold. Informational: no list reads it.
db::Recordset saveDefectiveRoomStatus(db::Connection& c, const db::ProcedureArgs& args) {
    const QString flag = modeOf(args, 1);
    if (flag != QLatin1String("0") && flag != QLatin1String("1") && flag != QLatin1String("2"))
        throw db::Error(errors::unknownMode(args[1]));
    const QString room = checkRoom(c, args[0]);
    touchSectionRecord(c, room, flag, args[2].trimmed());
    return {};
}

// sp_Tamb_UpdateRoom(room, status, who): audit only. The digit means different things from
// different screens ("2" is a defective tag from one and an activation from another), so no
// state is taken from it; the mode-carrying procedures have already set the state.
db::Recordset updateRoom(db::Connection& c, const db::ProcedureArgs& args) {
    const QString status = modeOf(args, 1);
    if (!status.isEmpty() && status != QLatin1String("0") && status != QLatin1String("1") &&
        status != QLatin1String("2"))
        throw db::Error(errors::unknownMode(args[1]));
    const QString room = checkRoom(c, args[0]);
    c.execute(R"(
        INSERT INTO CORVALE..tbTambRoomUpdate (RoomId, StatusDigit, Who, DateUpdated)
        VALUES (?, ?, ?, ?))",
              {room, status, args[2].trimmed(), nowIso()});
    return {};
}

// sp_Tamb_SaveRoomCleaned(mode, room, cleaner [, shift]). "1" records a cleaning: the room's
// waiting entry ends, the cleaning becomes the room's current one with a checklist line for each
// active catalogue item, and the section's record says the room was cleaned. The master letter
// stays: a cleaning does not reopen a closed or defective room. "2" records who checked the
// current cleaning's checklist and changes nothing else.
db::Recordset saveRoomCleaned(db::Connection& c, const db::ProcedureArgs& args) {
    const QString mode = modeOf(args, 0);
    if (mode != QLatin1String("1") && mode != QLatin1String("2"))
        throw db::Error(errors::unknownMode(args[0]));
    const QString room = checkRoom(c, args[1]);
    const QString cleaner = args[2].trimmed();
    const QString now = nowIso();

    if (mode == QLatin1String("2")) {
        const int checked = c.execute(R"(
            UPDATE CORVALE..tbTambRoomCleaned SET CheckedBy = ?, DateChecked = ?
             WHERE RoomId = ? AND IsCurrent = 1)",
                                      {cleaner, now, room});
        if (checked == 0)
            throw db::Error(errors::noCleaning(room));
        return {};
    }

    const db::Recordset entry = c.open(
        R"(SELECT EntryID FROM CORVALE..tbTambRoomForCleaning WHERE RoomID = ? AND DateCleaned IS NULL)",
        {room});
    const QVariant entryId = entry.field(QStringLiteral("EntryID"));
    if (!entryId.isNull()) {
        c.execute(
            R"(UPDATE CORVALE..tbTambRoomForCleaning SET DateCleaned = ?, CleanedBy = ? WHERE EntryID = ?)",
            {now, cleaner, entryId});
    }
    endCurrentCleaning(c, room);
    const db::Recordset inserted = c.open(R"(
        INSERT INTO CORVALE..tbTambRoomCleaned (RoomId, EntryID, CleanedBy, Shift, DateCleaned, Remarks, IsCurrent)
        VALUES (?, ?, ?, ?, ?, '', 1)
        RETURNING CleanID)",
                                          {room, entryId, cleaner, args[3], now});
    c.execute(R"(
        INSERT INTO CORVALE..tbTambRoomChkList (CleanID, ItemID, Section, ItemText)
        SELECT ?, ItemID, Section, Description FROM CORVALE..tbTamb_BuildCheckList
         WHERE Status = 'A')",
              {inserted.field(QStringLiteral("CleanID"))});

    const QVariant status = isOutOfUse(c, room) ? QVariant() : QVariant(QStringLiteral("1"));
    c.execute(R"(
        INSERT INTO CORVALE..tbCorvale (RoomId, Status, ForCleaning, DateUpdated)
        VALUES (?, ?, '1', ?)
        ON CONFLICT (RoomId) DO UPDATE SET
            Status = COALESCE(excluded.Status, Status),
            ForCleaning = '1',
            DateUpdated = excluded.DateUpdated)",
              {room, status, now});
    return {};
}

// The columns of the closed-room list, shared by its screen mode and its report mode.
db::Recordset closedRooms(db::Connection& c) {
    return c.open(QStringLiteral(R"(
        SELECT k.RoomID AS RoomID,
               COALESCE(r.RoomDescription, '') AS RoomDescription,
               COALESCE(s.Station, '') AS Station,
               COALESCE(CASE WHEN u.EmployeeID IS NULL THEN NULL
                             ELSE COALESCE(u.LastName, '') || ', ' || COALESCE(u.FirstName, '')
                                  || ' ' || COALESCE(u.MiddleName, '') END,
                        cv.Updateby, k.ClosedBy) AS UpdatedBy,
               fmt_datetime(k.DateUpdated) AS DateUpdated,
               k.Remarks AS Remarks
          FROM CORVALE..tbTambRoomClosed k
          LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = k.RoomID
          LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
          LEFT JOIN CORVALE..tbCorvale cv ON cv.RoomId = k.RoomID
          LEFT JOIN PASSWORD..tbPasswordMain u ON u.EmployeeID = COALESCE(cv.Updateby, k.ClosedBy)
         WHERE k.%1
         ORDER BY k.RoomID)")
                      .arg(QLatin1String(openClosing)));
}

// sp_Tamb_RoomsClosed(mode): "1" (and "3", for the report) the closed rooms with who last
// changed them; "2" the rooms waiting for cleaning, the same rooms in the same order as the
// waiting-room poll, with the remarks and Corvaler text saved on the entry.
db::Recordset roomsClosed(db::Connection& c, const db::ProcedureArgs& args) {
    const QString mode = modeOf(args, 0);
    if (mode == QLatin1String("1") || mode == QLatin1String("3"))
        return closedRooms(c);
    if (mode == QLatin1String("2")) {
        return c.open(R"(
            SELECT e.RoomID AS RoomID,
                   e.IDNum AS IDNum,
                   COALESCE(r.RoomDescription, '') AS RoomDescription,
                   COALESCE(s.Station, '') AS Station,
                   e.PatientStatus AS PatientStatus,
                   fmt_datetime(e.Dcrdate) AS Dcrdate,
                   e.OldRoomID AS OldRoomID,
                   e.Remarks AS Remarks,
                   e.Corvaler AS CleanedBy
              FROM CORVALE..tbTambRoomForCleaning e
              LEFT JOIN BUILD_FILE..tbCoRoom r ON r.RoomID = e.RoomID
              LEFT JOIN BUILD_FILE..tbCoStation s ON s.StationID = r.StationID
             WHERE e.DateCleaned IS NULL
             ORDER BY e.Dcrdate, e.RoomID)");
    }
    throw db::Error(errors::unknownMode(args[0]));
}

// sp_Corvale_UpdateLogfile(room, user, remarks, module, version): one room-log entry. The room is
// kept exactly as the screen sent it, blanks included, beside its trimmed key for the readers.
// The date is ours, never the caller's.
db::Recordset updateLogfile(db::Connection& c, const db::ProcedureArgs& args) {
    const QString room = checkRoom(c, args[0]);
    c.execute(R"(
        INSERT INTO CORVALE..tbCorvaleLog (TransDate, RoomID, RoomKey, UserID, Remarks, Module, Version)
        VALUES (?, ?, ?, ?, ?, ?, ?))",
              {nowIso(), args[0], room, args[1].trimmed(), args[2], args[3], args[4]});
    return {};
}

} // namespace

void registerRoomStateProcedures(db::ProcedureRegistry& registry) {
    registry.add(QStringLiteral("CORVALE..sp_Tamb_SaveRoomClosed"), saveRoomClosed);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_SaveDefectiveRoom"), saveDefectiveRoom);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_SaveDefectiveRoomStatus"),
                 saveDefectiveRoomStatus);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_UpdateRoom"), updateRoom);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_SaveRoomCleaned"), saveRoomCleaned);
    registry.add(QStringLiteral("CORVALE..sp_Tamb_RoomsClosed"), roomsClosed, false);
    registry.add(QStringLiteral("CORVALE..sp_Corvale_UpdateLogfile"), updateLogfile);
}

} // namespace server
