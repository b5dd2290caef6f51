/*
 * Keeps characters in a map keyed by upper-cased id: Load judges the file by its metadata alone
 * and stores an entry, which Character later finds.
 */
#include "clsAgent.h"

#include <QFileInfo>

namespace agent {

namespace {
// Character files are a few megabytes; anything far larger is not one.
constexpr qint64 kLargestCharacterFile = 64ll * 1024 * 1024;
} // namespace

clsAgent::clsAgent(QObject* parent) : QObject(parent) {}
clsAgent::~clsAgent() = default;

clsCharacter* clsAgent::Load(const QString& characterId, const QString& filePath) {
    auto character = std::make_unique<clsCharacter>();
    character->Name = characterId;
    character->FilePath = filePath;
    const QFileInfo info(filePath);
    // A failed check still stores and returns an entry, so callers must test Loaded, not just the
    // pointer.
    character->Loaded = info.isFile() && info.isReadable() && info.size() > 0 &&
                        info.size() <= kLargestCharacterFile;
    // Loading "abc" after "ABC" replaces the earlier entry.
    auto& slot = m_characters[characterId.toUpper()];
    slot = std::move(character);
    return slot.get();
}

// Null means no entry under that id.
clsCharacter* clsAgent::Character(const QString& characterId) const {
    const auto it = m_characters.find(characterId.toUpper());
    return it == m_characters.end() ? nullptr : it->second.get();
}

} // namespace agent
