#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Every database failure, whether from the driver or from a procedure's own checks, arrives as
// this one exception carrying the description the user is shown.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    const QString& description() const noexcept { return m_description; }

private:
    QString m_description;
};

} // namespace db
