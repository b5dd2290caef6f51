#pragma once

#include "Recordset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <functional>

namespace db {

class Connection;

// The positional text arguments of one call. A missing trailing argument reads as "", extra
// ones are ignored; sent() tells how many the caller actually gave.
class ProcedureArgs {
public:
    explicit ProcedureArgs(QStringList values) : m_values(std::move(values)) {}
    QString operator[](int i) const { return i < m_values.size() ? m_values[i] : QString(""); }
    int sent() const { return int(m_values.size()); }
    const QStringList& values() const { return m_values; }

private:
    QStringList m_values;
};

using Procedure = std::function<Recordset(Connection&, const ProcedureArgs&)>;

// Procedures by name (`CORVALE..sp_Name`), looked up ignoring case. The server side fills the
// global registries at start-up; tests may replace single entries with recording fakes.
class ProcedureRegistry {
public:
    // A procedure that writes runs, when no transaction is open, in its own BEGIN IMMEDIATE
    // transaction, so it never has to upgrade a read lock under contention. A list registers
    // with writes = false and reads one consistent state in a deferred transaction instead.
    // Adding a name again replaces the entry.
    void add(const QString& name, Procedure procedure, bool writes = true);
    // nullptr when unknown
    const Procedure* find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }
    // False for a procedure registered as a reader; true for writers and unknown names.
    bool writes(const QString& name) const;
    void remove(const QString& name);
    // Every entry of other, replacing entries of the same name.
    void addAll(const ProcedureRegistry& other);
    QStringList names() const; // lower-case, sorted

    static ProcedureRegistry& section(); // what the client may call
    static ProcedureRegistry& feeds();   // rows other hospital programs create; Feed mode only

private:
    struct Entry {
        Procedure procedure;
        bool writes = true;
    };
    QHash<QString, Entry> m_procedures; // key: lower-case name
};

} // namespace db
