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
    void add(const QString& name, Procedure procedure);
    // nullptr when unknown
    const Procedure* find(const QString& name) const;
    bool contains(const QString& name) const { return find(name) != nullptr; }

    static ProcedureRegistry& section(); // what the client may call
    static ProcedureRegistry& feeds();   // rows other hospital programs create; Feed mode only

private:
    QHash<QString, Procedure> m_procedures; // key: lower-case name
};

} // namespace db
