#pragma once

#include <QString>
#include <QStringList>

namespace settings {

// The program's own settings, read from an INI file: the system-wide /etc/corvale/corvale.ini
// first, then the user's $XDG_CONFIG_HOME/corvale/corvale.ini, whose keys override it.
//
//   [Program] Title, DataDirectory
//   [Cipher]  Key (13 upper-case letters), StartValue (16 to 255)
//   [Prompt]  PasswordHash (a libsodium crypto_pwhash_str string)
//
// Everything is checked once, at load, and each problem is kept as a sentence that names the
// key and says what is wrong with it. The cipher values are secrets: they are accepted only from
// a file that its owner alone can read, and no message, log line or accessor other than
// cipherKey()/cipherStartValue() ever carries them.
class Settings {
public:
    // An empty set: no file read, nothing valid.
    Settings() = default;

    // The system-wide file, then the user's file.
    static Settings load();
    // One file only; tests and the administration tool use it.
    static Settings loadFile(const QString& path);
    // Several files in order, later ones overriding earlier ones; a missing file is skipped
    // as long as one of them exists.
    static Settings loadFiles(const QStringList& paths);

    static QString systemFilePath();
    static QString userFilePath();

    // The set the running program uses (installed by start-up; tests install their own).
    static const Settings& current();
    static void install(const Settings& settings);

    // Problems that keep the program from starting: no settings file, a missing title, a
    // missing or relative data directory. Empty when the program can start.
    const QStringList& errors() const { return m_errors; }
    bool usable() const { return m_errors.isEmpty(); }

    QString title() const { return m_title; }
    QString dataDirectory() const { return m_dataDirectory; }

    // The access-code cipher's key and start value. When they are not valid the posting
    // confirmation refuses to check anything; cipherProblem() says why (never with the values).
    bool cipherValid() const { return m_cipherProblem.isEmpty(); }
    const QString& cipherProblem() const { return m_cipherProblem; }
    // Only meaningful while cipherValid(); empty / 0 otherwise.
    QString cipherKey() const { return cipherValid() ? m_cipherKey : QString(); }
    int cipherStartValue() const { return cipherValid() ? m_cipherStartValue : 0; }

    // The password prompt's password, kept only as its hash.
    bool promptPasswordSet() const { return m_promptProblem.isEmpty(); }
    const QString& promptPasswordProblem() const { return m_promptProblem; }
    // Constant-time check of a typed password against the stored hash; false when none is set.
    bool verifyPromptPassword(const QString& typed) const;

    // The files that were read, in order (for the start-up message when something is wrong).
    const QStringList& filesRead() const { return m_filesRead; }

private:
    QStringList m_errors;
    QStringList m_filesRead;
    QString m_title;
    QString m_dataDirectory;
    QString m_cipherKey;
    int m_cipherStartValue = 0;
    QString m_cipherProblem = QStringLiteral("The access-code cipher settings were not read.");
    QString m_promptHash;
    QString m_promptProblem = QStringLiteral("[Prompt] PasswordHash is not set.");
};

} // namespace settings
