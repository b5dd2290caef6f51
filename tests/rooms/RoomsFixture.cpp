/*
 * Seeds the database of one room test and gives the tests short ways to change and read it. The
 * constructor fills the tables with raw inserts and with server procedures, so the procedures have
 * to be registered before a fixture is built. It then clears the trace and points the form session
 * at its own connection, and the destructor takes those hooks back. The helpers that move patients
 * rely on one rule: the admission of room N is numbered "A" + N.
 */
#include "RoomsFixture.h"

#include "platform/db/CallTrace.h"
#include "platform/forms/Form.h"
#include "platform/forms/ShellHooks.h"
#include "server/feeds/Feeds.h"

#include <QDateTime>

namespace roomstest {

namespace names = server::feeds::names;

namespace {
// Counts back in seconds from the local time, so stamp(48) taken at noon gives noon two days
// earlier unless a clock change lies between.
QString stamp(int hoursAgo) {
    return QDateTime::currentDateTime()
        .addSecs(-3600 * hoursAgo)
        .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}
} // namespace

RoomsFixture::RoomsFixture() {
    db::Connection& db = c();
    db.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES "
                              "('ST2', '2nd Floor Station')"));
    const char* classes = "ABCDEF";
    // The index drives every column: i = 0 gives room 201 with class A, i = 5 gives room 206 with
    // class F. The bound has to match the six letters in classes.
    for (int i = 0; i < 6; ++i) {
        db.execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoRoom (RoomID, Status, "
                                  "RoomDescription, StationID, RoomClassID) "
                                  "VALUES (?, 'A', ?, 'ST2', ?)"),
                   {QString::number(201 + i), QStringLiteral("Room %1").arg(201 + i),
                    QString(QChar::fromLatin1(classes[i]))});
    }
    db.execute(QStringLiteral(
        "INSERT INTO CORVALE..tbTamb_BuildCheckList (ItemID, Description, Section, Status) VALUES "
        "(1, 'Bed linen changed', '1', 'A'), (2, 'Toilet cleaned', '2', 'A'), (3, 'Mirror "
        "polished', '2', 'I')"));
    db.execute(QStringLiteral("INSERT INTO CORVALE..tbTamb_shift (ShiftID, Shift) VALUES (1, "
                              "'6:00AM-2:00PM'), (2, '2:00PM-10:00PM')"));
    db.execute(QStringLiteral("INSERT INTO CORVALE..tbcorvalers (RecCount, LastName, FirstName, "
                              "MiddleName, Status) VALUES "
                              "(1, 'SANTOS', 'ANA', 'CRUZ', 1), (2, 'REYES', 'BEN', '', 1), (3, "
                              "'OLDMAN', 'CARL', 'DEE', 0)"));
    db.call(QString::fromLatin1(names::SaveUser),
            {User, "Lopez", "Carmen", "Reyes", "QX", "0", "1"});
    const char* lastNames[] = {"Reyes", "Cruz", "Bautista", "Garcia", "Mendoza"};
    // i = 3 saves patient H4, Garcia, and admits her as A204 to room 204. Room 206 gets nobody,
    // which leaves a free room to transfer to.
    for (int i = 0; i < 5; ++i) {
        const QString hosp = QStringLiteral("H%1").arg(i + 1);
        db.call(QString::fromLatin1(names::SavePatient), {hosp, lastNames[i], "Maria", "Santos"});
        // Two days back, so that the discharges and transfers of the helpers, one or two hours
        // back, come after the admission.
        db.call(QString::fromLatin1(names::Admit),
                {QStringLiteral("A%1").arg(201 + i), hosp, "I", stamp(48), QString::number(201 + i),
                 "Dr. Ramirez", "Pneumonia"});
    }
    // The seeding calls are dropped here, so a test's trace starts with what the test does.
    db.trace().clear();

    // The connection lambda holds this, so the hooks must not outlive the fixture.
    forms::setSession(
        {[this]() -> db::Connection& { return c(); }, [] { return QString::fromLatin1(User); }});
}

RoomsFixture::~RoomsFixture() {
    // The screens go first, while the hooks and the database are still there; m_dir is destroyed
    // only after this body. The posting confirmation is emptied too, because tests install lambdas
    // that refer to their own locals.
    forms::resetInstances();
    forms::setSession({});
    forms::setPostingConfirmation({});
}

// vacate("201") discharges A201. Room 206 has no such admission, so this is for rooms 201 to 205.
void RoomsFixture::vacate(const QString& room) {
    c().call(QString::fromLatin1(names::Discharge),
             {QStringLiteral("A") + room, stamp(2), "Recovered", ""});
}

void RoomsFixture::waitAgain(const QString& room) {
    c().call(QString::fromLatin1(names::AddRoomForCleaning),
             {QStringLiteral("A") + room, room, room, "Discharged", stamp(1), "Home"});
}

void RoomsFixture::transfer(const QString& room, const QString& toRoom) {
    c().call(QString::fromLatin1(names::Transfer), {QStringLiteral("A") + room, toRoom, stamp(1)});
}

void RoomsFixture::addAccomodations() {
    c().execute(
        QStringLiteral("INSERT INTO BUILD_FILE..tbCoAccomodation (AccomodationID, Accomodation) "
                       "VALUES ('PRV', 'Private'), ('WRD', 'Ward')"));
    c().execute(QStringLiteral(
        "UPDATE BUILD_FILE..tbCoRoom SET AccomodationID = 'PRV' WHERE RoomID IN ('201', '206')"));
    c().execute(QStringLiteral("INSERT INTO BUILD_FILE..tbCoStation (StationID, Station) VALUES "
                               "('ST9', 'Empty Station')"));
}

QString RoomsFixture::letter(const QString& room) {
    return c()
        .open(QStringLiteral("SELECT Status FROM BUILD_FILE..tbCoRoom WHERE RoomID = ?"), {room})
        .text(QStringLiteral("Status"));
}

QStringList RoomsFixture::clientTrace(const QStringList& clientStatements) {
    QStringList lines;
    // Calls are kept whatever their name. Another entry is kept only when its SQL text equals one
    // of clientStatements exactly, so a changed blank in a statement makes it vanish from the
    // result.
    for (const db::TraceEntry& entry : c().trace().entries()) {
        if (entry.kind == db::TraceEntry::Kind::Call)
            lines << entry.name + QLatin1Char('(') + entry.args.join(QStringLiteral(", ")) +
                         QLatin1Char(')');
        else if (clientStatements.contains(entry.name))
            lines << entry.name + QStringLiteral(" [") + entry.args.join(QStringLiteral(", ")) +
                         QLatin1Char(']');
    }
    return lines;
}

// Null and empty text both come out as an empty cell, so "1|||" may hold either. A query that must
// tell them apart has to do so itself, for instance with COALESCE.
QStringList RoomsFixture::rows(const QString& sql, const QVariantList& params) {
    const db::Recordset result = c().open(sql, params);
    QStringList lines;
    for (int r = 0; r < result.recordCount(); ++r) {
        QStringList cells;
        for (int col = 0; col < result.columnCount(); ++col)
            cells << result.value(r, col).toString();
        lines << cells.join(QLatin1Char('|'));
    }
    return lines;
}

} // namespace roomstest
