#include "modFunctions.h"

#include "platform/cipher/Cipher.h"

namespace modFunctions {

// The algorithm lives in platform/cipher because the administration side makes the stored
// verifiers from the same cipher text and may not depend on the shell.
QString EncryptDecrypt(const QString& mode, const QString& key, int startValue,
                       const QString& text) {
    return cipher::encryptDecrypt(mode, key, startValue, text);
}

} // namespace modFunctions
