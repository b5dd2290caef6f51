/*
 * Keeps procedures in a hash whose keys are lower-cased names, folding the name the same way on
 * storing, looking up and removing. Two process-wide registries are built on first use, and their
 * entries can be copied into another instance.
 */
#include "ProcedureRegistry.h"

#include <algorithm>

namespace db {

void ProcedureRegistry::add(const QString& name, Procedure procedure, bool writes) {
    m_procedures.insert(name.toLower(), Entry{std::move(procedure), writes});
}

// The pointer aims into the hash, so a later change to this registry can leave it dangling; do not
// keep it across one.
const Procedure* ProcedureRegistry::find(const QString& name) const {
    const auto it = m_procedures.constFind(name.toLower());
    return it == m_procedures.constEnd() ? nullptr : &it->procedure;
}

bool ProcedureRegistry::writes(const QString& name) const {
    const auto it = m_procedures.constFind(name.toLower());
    return it == m_procedures.constEnd() || it->writes;
}

void ProcedureRegistry::remove(const QString& name) {
    m_procedures.remove(name.toLower());
}

void ProcedureRegistry::addAll(const ProcedureRegistry& other) {
    for (auto it = other.m_procedures.constBegin(); it != other.m_procedures.constEnd(); ++it)
        m_procedures.insert(it.key(), it.value());
}

QStringList ProcedureRegistry::names() const {
    QStringList result = m_procedures.keys();
    std::sort(result.begin(), result.end());
    return result;
}

ProcedureRegistry& ProcedureRegistry::section() {
    static ProcedureRegistry registry;
    return registry;
}

ProcedureRegistry& ProcedureRegistry::feeds() {
    static ProcedureRegistry registry;
    return registry;
}

} // namespace db
