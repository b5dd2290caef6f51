#pragma once

#include <QString>

namespace modFunctions {

// The access-code cipher: mode "E" enciphers, "D" deciphers, any other mode gives "".
// The key and start value are the program's cipher settings; see cipher::encryptDecrypt.
QString EncryptDecrypt(const QString& mode, const QString& key, int startValue,
                       const QString& text);

} // namespace modFunctions
