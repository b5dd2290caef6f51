/*
 * Replaces the process-wide settings with ones loaded from a small ini file, so it must run before
 * code that reads them.
 */
#include "TestSettings.h"

#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <stdexcept>

namespace testsupport {

void installTestSettings(const QString& folder, const QString& dataDirectory) {
    const QString path = QDir(folder).filePath("corvale.ini");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write the test settings file");
    file.write(
        QString("[Program]\nTitle=Corvale Test\nDataDirectory=%1\n").arg(dataDirectory).toUtf8());
    // Closing flushes the buffered text, which loadFile needs to find on disk.
    file.close();
    settings::Settings::install(settings::Settings::loadFile(path));
}

} // namespace testsupport
