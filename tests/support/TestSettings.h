#pragma once

#include <QString>

namespace testsupport {

// Writes a settings file with the test title "Corvale Test" and the given data directory into
// folder, and installs it as the program's current settings.
void installTestSettings(const QString& folder, const QString& dataDirectory);

} // namespace testsupport
