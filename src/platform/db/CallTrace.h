#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace db {

// What the connection ran, in order: procedure calls with their arguments and plain statements
// with their parameters. Tests read it to check call sequences. Secret arguments (passwords,
// access codes and their cipher text) are stored as "***" and never kept anywhere.
struct TraceEntry {
    enum class Kind { Call, Statement };
    Kind kind;
    QString name; // procedure name as called, or the SQL text as written
    QStringList args;
};

// Only the most recent MaxEntries are kept, so a long session does not grow without end.
class CallTrace {
public:
    static constexpr int MaxEntries = 10000;

    void record(TraceEntry entry);
    const QList<TraceEntry>& entries() const { return m_entries; }
    // Only the procedure calls, as "NAME(arg1, arg2)" lines, which reads well in test failures.
    QStringList calls() const;
    void clear() { m_entries.clear(); }
    void setEnabled(bool on) { m_enabled = on; }
    bool isEnabled() const { return m_enabled; }

    // Marks which argument positions (0-based) of a procedure are secret (e.g. the access code
    // of the posting confirmation). Registered by the procedure layer. The name is matched
    // ignoring case; a plain statement can be marked the same way by its SQL text.
    static void markSecret(const QString& procedure, QList<int> positions);
    static QStringList redacted(const QString& procedure, const QStringList& args);

private:
    QList<TraceEntry> m_entries;
    bool m_enabled = true;
};

} // namespace db
