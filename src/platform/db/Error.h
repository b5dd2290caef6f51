#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Every database failure, whether from the driver or from a procedure's own checks, arrives as
// this one exception carrying the description the user is shown.
class Error : public std::runtime_error {
public:
    enum class Kind {
        Failed,
        Busy, // another connection held a lock for longer than this one would wait
    };
    explicit Error(const QString& description, Kind kind = Kind::Failed)
        : std::runtime_error(description.toStdString()), m_description(description), m_kind(kind) {}
    const QString& description() const noexcept { return m_description; }
    bool busy() const noexcept { return m_kind == Kind::Busy; }

private:
    QString m_description;
    Kind m_kind;
};

} // namespace db
