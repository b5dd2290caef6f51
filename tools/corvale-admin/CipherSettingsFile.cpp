#include "CipherSettingsFile.h"

#include "platform/db/Error.h"
#include "platform/settings/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace admin {

namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// The user's settings file, created empty at mode 0600 when missing, and otherwise made 0600
// before any secret goes into it. A file of another account is refused, not taken over.
void preparePrivateFile(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        throw db::Error(QStringLiteral("Cannot create the folder ") + folder);
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        throw db::Error(
            QStringLiteral("Cannot open the settings file %1: %2").arg(path, systemError()));
    struct stat st {};
    const bool ours = ::fstat(fd, &st) == 0 && st.st_uid == ::geteuid() && S_ISREG(st.st_mode);
    const bool privateNow = ours && ::fchmod(fd, 0600) == 0;
    ::close(fd);
    if (!ours)
        throw db::Error(
            QStringLiteral("The settings file %1 is not a file of this account; the cipher "
                           "settings were not written.")
                .arg(path));
    if (!privateNow)
        throw db::Error(QStringLiteral("Cannot make the settings file %1 private: %2")
                            .arg(path, systemError()));
}

void writeCipherSettings(const server::feeds::CipherSettings& cipher) {
    const QString path = settings::Settings::userFilePath();
    preparePrivateFile(path);
    {
        QSettings ini(path, QSettings::IniFormat);
        ini.setValue(QStringLiteral("Cipher/Key"), cipher.key);
        ini.setValue(QStringLiteral("Cipher/StartValue"), cipher.startValue);
        ini.sync();
        if (ini.status() != QSettings::NoError)
            throw db::Error(QStringLiteral("Cannot write the settings file ") + path);
    }
    // The file may have been replaced by a fresh copy while saving; keep it private either way.
    if (::chmod(QFile::encodeName(path).constData(), 0600) != 0)
        throw db::Error(QStringLiteral("Cannot make the settings file %1 private: %2")
                            .arg(path, systemError()));
}

} // namespace

server::feeds::CipherSettings programCipherSettings() {
    const settings::Settings current = settings::Settings::load();
    if (!current.cipherValid())
        throw db::Error(
            QStringLiteral("The access-code cipher settings are not valid, so no access code "
                           "can be stored: ") +
            current.cipherProblem());
    return {current.cipherKey(), current.cipherStartValue()};
}

server::feeds::CipherSettings ensureCipherSettings(bool* created) {
    if (created)
        *created = false;
    if (settings::Settings::load().cipherValid())
        return programCipherSettings();

    writeCipherSettings(server::feeds::randomCipherSettings());
    if (created)
        *created = true;
    // Read back the way the program reads them, so what is used here is what it will use.
    return programCipherSettings();
}

} // namespace admin
