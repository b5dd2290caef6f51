#include "shell/PollLogic.h"

#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Colours.h"

#include <QElapsedTimer>

#include <array>
#include <exception>
#include <memory>

namespace shell::polls {

namespace {

// A count column: no row gives nullopt, a null or non-numeric value reads as 0.
std::optional<qlonglong> countOf(const db::Recordset& rs, const QString& column) {
    if (rs.isEmpty())
        return std::nullopt;
    const QVariant value = rs.field(column);
    if (value.isNull())
        return 0;
    bool ok = false;
    const qlonglong n = value.toLongLong(&ok);
    return ok ? n : 0;
}

} // namespace

db::Recordset readPendingCount(db::Connection& connection) {
    const db::BusyWait wait(connection, db::BusyWait::PollMilliseconds);
    return connection.call(QStringLiteral("CORVALE..sp_Corvale_CheckPending"));
}

db::Recordset readRoomsWaiting(db::Connection& connection) {
    const db::BusyWait wait(connection, db::BusyWait::PollMilliseconds);
    return connection.call(QStringLiteral("CORVALE..sp_Tamb_RoomsWaitingForCleaning"));
}

db::Recordset readSwitchRow(db::Connection& connection, const QString& employeeCode,
                            const QString& onlyColumn) {
    // The column name, when given, is one of the fixed switch names, never typed text.
    const QString columns = onlyColumn.isEmpty() ? QStringLiteral("*") : onlyColumn;
    return connection.open(
        QStringLiteral("SELECT ") + columns +
            QStringLiteral(" FROM CORVALE..tbUserSettings WHERE EmployeeID = TRIM(?)"),
        {employeeCode});
}

RoomsReads readRooms(db::Connection& connection, const QString& employeeCode) {
    RoomsReads reads;
    const db::BusyWait wait(connection, db::BusyWait::PollMilliseconds);
    db::Transaction transaction(connection, false);
    reads.activateCount = connection.call(QStringLiteral("CORVALE..sp_Tamb_LoadActivateRoomCount"));
    reads.roomsWaiting = readRoomsWaiting(connection);
    if (roomsWait(reads.roomsWaiting))
        reads.switchRow = readSwitchRow(connection, employeeCode, QStringLiteral("Engineering"));
    transaction.commit();
    return reads;
}

bool roomsWait(const db::Recordset& roomsWaiting) {
    return countOf(roomsWaiting, QStringLiteral("RoomsWaiting")).value_or(0) != 0;
}

std::optional<bool> requestsPending(const db::Recordset& checkPending) {
    const auto count = countOf(checkPending, QStringLiteral("TotalPending"));
    if (!count)
        return std::nullopt;
    return *count > 0;
}

RoomsOutcome roomsOutcome(const db::Recordset& activateCount, const db::Recordset& roomsWaiting) {
    RoomsOutcome outcome;
    outcome.roomsWait = roomsWait(roomsWaiting);
    outcome.activationsDue = countOf(activateCount, QStringLiteral("reccount")).value_or(0) != 0;
    return outcome;
}

std::optional<bool> switchOf(const db::Recordset& userRow, const QString& column) {
    if (userRow.isEmpty())
        return std::nullopt;
    const QVariant value = userRow.field(column);
    if (value.isNull())
        return false;
    // Stored as 0/1; text forms are accepted the way the stored procedure accepts them.
    const QString text = value.toString().trimmed();
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    return text.toLongLong() != 0;
}

QColor RequestButtonCycle::colourOfStep(int step) {
    static const std::array<unsigned, 12> colours{0xC0FFFF, 0x80FFFF, 0x00FFFF, 0x00C0C0,
                                                  0x008080, 0x004040, 0x004040, 0x008080,
                                                  0x00C0C0, 0x00FFFF, 0x80FFFF, 0xC0FFFF};
    return forms::vbColor(colours[static_cast<size_t>(step) % colours.size()]);
}

QColor RequestButtonCycle::next() {
    const QColor colour = colourOfStep(m_step);
    m_step = (m_step + 1) % 12;
    return colour;
}

QColor nextPanelColour(const QColor& current) {
    static const std::array<unsigned, 5> cycle{0x800000, 0xFFC0C0, 0xFF8080, 0xFF0000, 0xC00000};
    for (size_t i = 0; i < cycle.size(); ++i) {
        if (forms::vbColor(cycle[i]).rgb() == current.rgb())
            return forms::vbColor(cycle[(i + 1) % cycle.size()]);
    }
    return current;
}

PollRunner::PollRunner(Reporter reporter, Clock clock)
    : m_reporter(std::move(reporter)), m_clock(std::move(clock)) {
    if (!m_clock) {
        m_clock = [timer = std::make_shared<QElapsedTimer>()] {
            if (!timer->isValid())
                timer->start();
            return timer->elapsed();
        };
    }
}

bool PollRunner::run(const QString& poll, const std::function<void()>& tick) {
    if (m_reporting || m_running.contains(poll))
        return false;
    m_running.insert(poll);
    bool failed = true;
    QString failure;
    QString context;
    try {
        tick();
        failed = false;
        m_failing.remove(poll);
        m_busySince.remove(poll);
    } catch (const db::Error& e) {
        failure = e.description();
        context = e.context();
        if (e.busy()) {
            // Another program holds a lock: no answer this tick, and the window keeps what it
            // shows. Only a lock that outlasts what a user action would wait for is an outage.
            const qint64 now = m_clock();
            const qint64 since = m_busySince.value(poll, now);
            m_busySince.insert(poll, since);
            failed = now - since >= LastingBusyMilliseconds;
            if (!failed) {
                m_running.remove(poll);
                return true;
            }
        }
    } catch (const std::exception& e) {
        failure = QString::fromLocal8Bit(e.what());
    } catch (...) {
    }
    if (failed) {
        const bool firstOfOutage = m_failing.isEmpty();
        m_failing.insert(poll);
        if (firstOfOutage && m_reporter) {
            m_reporting = true;
            try {
                m_reporter(failure.isEmpty() ? QStringLiteral("Unknown error") : failure, context);
            } catch (...) {
                // A reporter that fails must not leave every poll blocked for the rest of the run.
            }
            m_reporting = false;
        }
    }
    m_running.remove(poll);
    return true;
}

} // namespace shell::polls
