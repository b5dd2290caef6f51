#pragma once

#include <QString>
#include <stdexcept>

namespace forms {

// A run-time error raised by a control (a row or column outside the grid, for instance). It is
// reported like any other uncaught error: its description in a message box.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& description)
        : std::runtime_error(description.toStdString()), m_description(description) {}
    const QString& description() const noexcept { return m_description; }

private:
    QString m_description;
};

} // namespace forms
