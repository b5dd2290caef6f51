#pragma once

#include "platform/db/Recordset.h"

#include <QColor>
#include <QHash>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

// What the main window's polls decide from what the database answered, kept apart from the
// widgets so each decision can be checked on its own.
namespace shell::polls {

// What one tick of each poll reads, exactly as the window reads it.
db::Recordset readPendingCount(db::Connection& connection);
struct RoomsReads {
    db::Recordset activateCount;
    db::Recordset roomsWaiting; // one row: RoomsWaiting, 1 or 0
    db::Recordset switchRow;    // read only while rooms wait: only then is Engineering applied
};
// The rooms poll reads one consistent state in one read transaction.
RoomsReads readRooms(db::Connection& connection, const QString& employeeCode);
// Whether any room waits for its cleaning (not the list: the poll shows only that some wait).
db::Recordset readRoomsWaiting(db::Connection& connection);
// The signed-in user's switch row (all columns, or only the named one).
db::Recordset readSwitchRow(db::Connection& connection, const QString& employeeCode,
                            const QString& onlyColumn = QString());

// The pending-request count: nullopt when the procedure gave no row (the button and its flashing
// then stay as they are); otherwise whether requests are pending. A null count reads as 0.
std::optional<bool> requestsPending(const db::Recordset& checkPending);

// The rooms-for-cleaning poll.
struct RoomsOutcome {
    bool roomsWait = false;      // at least one room waits: the panel shows
    bool activationsDue = false; // "Activate Defective Rooms" is shown (only used while rooms wait)
};
// No row, or a null count, reads as no room waiting.
bool roomsWait(const db::Recordset& roomsWaiting);
// The activation count reads as 0 when it gave no row or a null count.
RoomsOutcome roomsOutcome(const db::Recordset& activateCount, const db::Recordset& roomsWaiting);

// One switch column of a user's row: nullopt when there is no row; a null column reads false.
std::optional<bool> switchOf(const db::Recordset& userRow, const QString& column);

// The request button's colour cycle: twelve steps from light to dark yellow and back. The step
// lives as long as the window, so a cycle that is stopped and started again goes on where it
// stopped.
class RequestButtonCycle {
public:
    // The colour of the current step; the step then moves on (11 wraps to 0).
    QColor next();
    int step() const { return m_step; }
    static QColor colourOfStep(int step);

private:
    int m_step = 0;
};

// The pending-rooms panel's cycle: the colour after `current`, or `current` itself when it is
// not one of the cycle's colours (the panel's own highlight colour is not, so it stays as it is).
QColor nextPanelColour(const QColor& current);

// Runs the window's polls so that a failing database call is reported once per outage, never
// every second, and a poll never runs inside itself (for instance while its own message is
// open, or from a timer that fires inside a nested event loop).
//
// A database that is busy (another program holds a lock past the poll's short wait) is no
// answer for that tick: nothing is reported and the window keeps what it shows. A poll that has
// found it busy for as long as a user action would wait for the lock reports it like any other
// failure.
class PollRunner {
public:
    // The failure's description, and where it came from for the log (empty when not known).
    using Reporter = std::function<void(const QString& description, const QString& context)>;
    using Clock = std::function<qint64()>; // milliseconds, from any fixed start
    // As long as a user action waits for a lock (the connection's usual busy timeout).
    static constexpr qint64 LastingBusyMilliseconds = 5000;

    explicit PollRunner(Reporter reporter, Clock clock = {});

    // Runs one tick of the named poll. Returns false when the tick was skipped because that
    // poll is still running or a failure is being reported. A failure is reported only when no
    // poll was already failing; a poll that succeeds ends its own part of the outage.
    bool run(const QString& poll, const std::function<void()>& tick);

    bool failing() const { return !m_failing.isEmpty(); }

private:
    Reporter m_reporter;
    Clock m_clock;
    QSet<QString> m_running;
    QSet<QString> m_failing;
    QHash<QString, qint64> m_busySince; // when each poll first found the database busy
    bool m_reporting = false;
};

} // namespace shell::polls
