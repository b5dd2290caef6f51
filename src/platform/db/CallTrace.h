#pragma once

#include <QString>
#include <QStringList>
#include <QList>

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

class CallTrace {
public:
    void record(TraceEntry entry);
    const QList<TraceEntry>& entries() const { return m_entries; }
    // Only the procedure calls, as "NAME(arg1, arg2)" lines, which reads well in test failures.
    QStringList calls() const;
    void clear() { m_entries.clear(); }
    void setEnabled(bool on) { m_enabled = on; }

    // Marks which argument positions of a procedure are secret (e.g. the access code of the
    // posting confirmation). Registered by the procedure layer.
    static void markSecret(const QString& procedure, QList<int> positions);
    static QStringList redacted(const QString& procedure, const QStringList& args);

private:
    QList<TraceEntry> m_entries;
    bool m_enabled = true;
};

} // namespace db
