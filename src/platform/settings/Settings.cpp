/*
 * Merges the settings files into one table of entries, key by key, then checks the merged result
 * section by section. Program problems collect in m_errors and make the set unusable, while cipher
 * and prompt problems go into their own texts, so that only the feature concerned is off. load and
 * loadFile are thin calls of loadFiles, which does all the reading and checking. The set that
 * install puts in place lives in one shared instance, which current hands out by reference.
 */
#include "Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace settings {

namespace {

// One key's value and the file it came from (the later file wins).
struct Entry {
    QString value;
    QString file;
    // Tells a key that no file holds from one written with an empty value, since both have an
    // empty text.
    bool present = false;
};

QString readText(const QSettings& ini, const QString& key) {
    // An unquoted hash part such as m=65536,t=2,p=1 arrives as three pieces and must be joined
    // without blanks, or the hash would no longer verify. A title gets the blank after its comma
    // back, because QSettings drops it when it splits.
    const QVariant v = ini.value(key);
    // QSettings splits an unquoted value at its commas (a hand-written hash has several);
    // put the pieces back as they stood.
    if (v.typeId() == QMetaType::QStringList)
        return v.toStringList().join(key.endsWith("Title") ? QStringLiteral(", ")
                                                           : QStringLiteral(","));
    return v.toString();
}

// The cipher values are secrets: they count only when their file is the account's own and
// nobody else may read or write it (mode 0600 or stricter).
QString privateFileProblem(const QString& path) {
    struct stat st {};
    // stat follows a symbolic link, so the owner and mode judged here are those of the file it
    // points to. A file that cannot be examined counts as a problem.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QStringLiteral("%1 cannot be examined.").arg(path);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("[Cipher] values are read only from a file of the program's own "
                              "account; %1 belongs to another account.")
            .arg(path);
    // The mask 0177 covers the owner's execute bit and all bits of group and others. Mode 0600 or
    // 0400 leaves 0 and passes; 0640 leaves 040 and is refused, and so is 0700, which leaves 0100.
    if ((st.st_mode & 0177) != 0)
        return QStringLiteral("[Cipher] values are read only from a file that its owner alone "
                              "can read; %1 can be read or changed by others (make it mode 0600).")
            .arg(path);
    return {};
}

Settings& installed() {
    // Built on first use, so it does not depend on the order in which static objects are
    // initialised. Its address stays the same, so a reference from current() shows the new values
    // after an install.
    static Settings s;
    return s;
}

} // namespace

QString Settings::systemFilePath() {
    return QStringLiteral("/etc/corvale/corvale.ini");
}

QString Settings::userFilePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/corvale/corvale.ini");
}

Settings Settings::load() {
    // The user's file must come last, because loadFiles lets the later file win.
    return loadFiles({systemFilePath(), userFilePath()});
}

Settings Settings::loadFile(const QString& path) {
    return loadFiles({path});
}

Settings Settings::loadFiles(const QStringList& paths) {
    Settings s;
    static const char* const keys[] = {"Program/Title", "Program/DataDirectory", "Cipher/Key",
                                       "Cipher/StartValue", "Prompt/PasswordHash"};
    QHash<QString, Entry> entries;
    for (const QString& path : paths) {
        if (!QFileInfo(path).isFile())
            continue;
        QSettings ini(path, QSettings::IniFormat);
        // An unreadable file is an error even if another file supplies every key: the sentence
        // stays in m_errors and usable() answers false.
        if (ini.status() != QSettings::NoError) {
            s.m_errors << QStringLiteral("The settings file %1 cannot be read: it is not a "
                                         "valid INI file.")
                              .arg(path);
            continue;
        }
        s.m_filesRead << path;
        for (const char* key : keys) {
            // Overriding works per key, so the title may come from one file and the data directory
            // from another. A key left empty in a later file still replaces the earlier value and
            // is then reported as not set.
            if (ini.contains(key))
                entries[key] = Entry{readText(ini, key), path, true};
        }
    }
    // Reached with no file read and none malformed. The message names the last path, which for
    // load() is the user's file, and the prompt problem keeps its default text.
    if (s.m_filesRead.isEmpty() && s.m_errors.isEmpty()) {
        s.m_errors << QStringLiteral("No settings file was found: create %1 with the [Program] "
                                     "keys Title and DataDirectory.")
                          .arg(QDir::toNativeSeparators(paths.isEmpty() ? userFilePath()
                                                                        : paths.last()));
        s.m_cipherProblem = QStringLiteral("No settings file was found.");
        return s;
    }

    const Entry title = entries.value("Program/Title");
    s.m_title = title.value.trimmed();
    if (s.m_title.isEmpty())
        s.m_errors << QStringLiteral("[Program] Title is not set: give the program's title, "
                                     "for example Title=Corvale.");

    const Entry dir = entries.value("Program/DataDirectory");
    const QString dirText = dir.value.trimmed();
    // On either failure m_dataDirectory stays empty, which the sign-in takes as having no
    // directory to open. A good path is normalised: /srv//data/ becomes /srv/data.
    if (dirText.isEmpty())
        s.m_errors << QStringLiteral("[Program] DataDirectory is not set: give the absolute path "
                                     "of the data directory.");
    else if (!QDir::isAbsolutePath(dirText))
        s.m_errors << QStringLiteral("[Program] DataDirectory must be an absolute path; \"%1\" "
                                     "is not.")
                          .arg(dirText);
    else
        s.m_dataDirectory = QDir::cleanPath(dirText);

    // Cipher: every problem is named, none of them quotes a value.
    QStringList cipher;
    // The key is not trimmed, unlike the other values: 13 letters and a blank inside quotes have
    // size 14 and fail the length check.
    const Entry key = entries.value("Cipher/Key");
    const Entry start = entries.value("Cipher/StartValue");
    if (!key.present || key.value.isEmpty()) {
        cipher << QStringLiteral("[Cipher] Key is not set.");
    } else if (key.value.size() != 13) {
        cipher << QStringLiteral("[Cipher] Key must be exactly 13 characters long.");
    } else if (!std::all_of(key.value.cbegin(), key.value.cend(),
                            [](QChar c) { return c >= u'A' && c <= u'Z'; })) {
        cipher << QStringLiteral("[Cipher] Key may hold only the upper-case letters A to Z.");
    }
    bool startOk = false;
    // Base 10 is fixed, so 0x20 is refused and 032 means 32. A failed conversion gives 0, but
    // startOk is what tells it from a number.
    const int startValue = start.value.trimmed().toInt(&startOk, 10);
    if (!start.present || start.value.trimmed().isEmpty())
        cipher << QStringLiteral("[Cipher] StartValue is not set.");
    else if (!startOk || startValue < 16 || startValue > 255)
        cipher << QStringLiteral("[Cipher] StartValue must be a whole number from 16 to 255.");
    // Each value is judged by the file that supplied it, since the two may come from different
    // files. When both come from the same file its problem is listed once.
    for (const Entry* e : {&key, &start}) {
        if (!e->present)
            continue;
        const QString problem = privateFileProblem(e->file);
        if (!problem.isEmpty() && !cipher.contains(problem))
            cipher << problem;
    }
    s.m_cipherProblem = cipher.join(QLatin1Char(' '));
    // The values are stored only when nothing is wrong, so a refused key is not kept in the
    // object.
    if (cipher.isEmpty()) {
        s.m_cipherKey = key.value;
        s.m_cipherStartValue = startValue;
    }

    const Entry hash = entries.value("Prompt/PasswordHash");
    const QString hashText = hash.value.trimmed();
    // A prompt problem does not enter m_errors, so the program can start without this password.
    // crypto_pwhash_STRBYTES counts the closing zero byte, hence a text of that size is already
    // too long.
    if (hashText.isEmpty()) {
        s.m_promptProblem = QStringLiteral("[Prompt] PasswordHash is not set.");
    } else if (!(hashText.startsWith(QLatin1String("$argon2id$")) ||
                 hashText.startsWith(QLatin1String("$argon2i$"))) ||
               hashText.toUtf8().size() >= int(crypto_pwhash_STRBYTES)) {
        s.m_promptProblem = QStringLiteral("[Prompt] PasswordHash is not a password hash made "
                                           "by the administration tool (it must begin with "
                                           "$argon2id$).");
    } else {
        s.m_promptHash = hashText;
        // The member starts out with a problem text; promptPasswordSet() turns true only once it
        // is emptied.
        s.m_promptProblem.clear();
    }
    return s;
}

bool Settings::verifyPromptPassword(const QString& typed) const {
    if (!promptPasswordSet())
        return false;
    // sodium_init may be called repeatedly: it returns 1 when the library is already initialised,
    // and only a negative result is a failure.
    if (sodium_init() < 0)
        return false;
    const QByteArray hash = m_promptHash.toUtf8();
    const QByteArray password = typed.toUtf8();
    return crypto_pwhash_str_verify(hash.constData(), password.constData(),
                                    static_cast<unsigned long long>(password.size())) == 0;
}

const Settings& Settings::current() {
    return installed();
}

void Settings::install(const Settings& settings) {
    installed() = settings;
}

} // namespace settings
