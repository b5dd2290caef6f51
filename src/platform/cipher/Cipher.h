#pragma once

#include <QString>

namespace cipher {

// The reversible text cipher in which the posting confirmation sends an access code. Its output
// must equal, character for character, the form the stored codes were made in, so this follows
// the one agreed algorithm exactly:
// - mode "E" enciphers `text`, mode "D" deciphers it; any other mode (also "e"/"d") gives "".
// - `key` is 13 characters used in turn, `startValue` lies in 16..255 (two hex digits). With a key
//   or start value that does not fit the cipher nothing useful can be made, so the result is "";
//   the settings layer refuses such values before anyone gets here.
// - Characters count by their Latin-1 code (the workstation's single-byte code page); a character
//   outside it counts as '?', as the code page conversion would make it.
// - A cipher text too short to hold a pair deciphers to ""; a pair that is no hexadecimal number
//   counts as 0; code 0 comes back as code 255.
QString encryptDecrypt(const QString& mode, const QString& key, int startValue,
                       const QString& text);

// True when key and start value fit the cipher: 13 upper-case letters A-Z and 16..255.
bool isValidKey(const QString& key);
bool isValidStartValue(int startValue);

} // namespace cipher
