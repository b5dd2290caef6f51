#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>

namespace agent {

// One assistant character. The program loads its characters and never shows them.
class clsCharacter {
public:
    QString Name;
    QString FilePath;
    bool Loaded = false; // the file was there and looked like something we could keep
    bool Visible() const { return false; }
};

// The assistant-character control (Agent1, Agent2 of the main window). Loading a character only
// notes its file: the file is never interpreted, run or shown, and a missing or unusable file
// is not an error.
class clsAgent : public QObject {
    Q_OBJECT
public:
    explicit clsAgent(QObject* parent = nullptr);
    ~clsAgent() override;

    // Never null: the character exists even when its file is missing (Loaded is then false).
    clsCharacter* Load(const QString& characterId, const QString& filePath);
    // nullptr when no character of that ID was loaded.
    clsCharacter* Character(const QString& characterId) const;

signals:
    // A mouse event on a character. No character is ever shown, so this never fires in practice.
    void Click(const QString& characterId);

private:
    std::map<QString, std::unique_ptr<clsCharacter>> m_characters; // key: upper-case ID
};

} // namespace agent
