/*
 * Keeps a bounded log of what ran; record stores entries as given, so callers pass arguments
 * through redacted first, as Connection does.
 */
#include "CallTrace.h"

#include <QHash>

namespace db {

namespace {

// Shared by the whole process, so one mark covers every connection.
QHash<QString, QList<int>>& secretPositions() {
    static QHash<QString, QList<int>> positions; // key: lower-case name
    return positions;
}

} // namespace

void CallTrace::record(TraceEntry entry) {
    if (!m_enabled)
        return;
    m_entries.append(std::move(entry));
    // Entry 10001 pushes out the oldest.
    if (m_entries.size() > MaxEntries)
        m_entries.removeFirst();
}

QStringList CallTrace::calls() const {
    QStringList lines;
    for (const TraceEntry& entry : m_entries)
        if (entry.kind == TraceEntry::Kind::Call)
            lines.append(entry.name + "(" + entry.args.join(", ") + ")");
    return lines;
}

// Marking a name again replaces its earlier positions.
void CallTrace::markSecret(const QString& procedure, QList<int> positions) {
    secretPositions().insert(procedure.toLower(), std::move(positions));
}

QStringList CallTrace::redacted(const QString& procedure, const QStringList& args) {
    const auto& all = secretPositions();
    const auto it = all.constFind(procedure.toLower());
    if (it == all.constEnd())
        return args;
    QStringList result = args;
    // A position past the last argument is skipped: 2 changes nothing in a two-argument call.
    for (int position : *it)
        if (position >= 0 && position < result.size())
            result[position] = QStringLiteral("***");
    return result;
}

} // namespace db
