#include "Cipher.h"

namespace cipher {

namespace {

constexpr int KeyLength = 13;

int codeOf(QChar c) {
    const char16_t u = c.unicode();
    return u <= 0xFF ? int(u) : int('?');
}

QChar hexDigit(int v) {
    return QChar(u"0123456789ABCDEF"[v & 0xF]);
}

// Right-aligned in two places with a blank filler: 10 is " A", never "0A".
void appendByte(QString& out, int v) {
    out += v < 16 ? QChar(u' ') : hexDigit(v >> 4);
    out += hexDigit(v);
}

// A piece of cipher text read as a hexadecimal number; blanks around it are dropped and anything
// that is not a hexadecimal number reads as 0.
int readHex(QStringView piece) {
    const QStringView t = piece.trimmed();
    if (t.isEmpty())
        return 0;
    int v = 0;
    for (QChar c : t) {
        const char16_t u = c.unicode();
        const int d = (u >= u'0' && u <= u'9')   ? u - u'0'
                      : (u >= u'A' && u <= u'F') ? u - u'A' + 10
                      : (u >= u'a' && u <= u'f') ? u - u'a' + 10
                                                 : -1;
        if (d < 0)
            return 0;
        v = v * 16 + d;
    }
    return v;
}

QString encipher(const QString& key, int startValue, const QString& text) {
    QString out;
    out.reserve(2 + 2 * text.size());
    int p = startValue;
    appendByte(out, p);
    int k = 0;
    for (QChar c : text) {
        int t = (codeOf(c) + p) % 255;
        k = k == KeyLength ? 1 : k + 1;
        t ^= codeOf(key[k - 1]);
        appendByte(out, t);
        p = t;
    }
    return out;
}

QString decipher(const QString& key, const QString& text) {
    QString out;
    if (text.size() < 3)
        return out;
    int p = readHex(QStringView(text).left(2));
    int k = 0;
    // Pairs start at the third character; an odd length leaves one character for the last pair.
    for (qsizetype j = 2; j < text.size(); j += 2) {
        const int v = readHex(QStringView(text).mid(j, 2));
        k = k == KeyLength ? 1 : k + 1;
        int x = codeOf(key[k - 1]) ^ v;
        x = x <= p ? x + 255 - p : x - p;
        out += QChar(char16_t(x & 0xFF));
        p = v;
    }
    return out;
}

} // namespace

bool isValidKey(const QString& key) {
    if (key.size() != KeyLength)
        return false;
    for (QChar c : key)
        if (c.unicode() < u'A' || c.unicode() > u'Z')
            return false;
    return true;
}

bool isValidStartValue(int startValue) {
    return startValue >= 16 && startValue <= 255;
}

QString encryptDecrypt(const QString& mode, const QString& key, int startValue,
                       const QString& text) {
    if (key.size() != KeyLength)
        return {};
    if (mode == QLatin1String("E"))
        return isValidStartValue(startValue) ? encipher(key, startValue, text) : QString();
    if (mode == QLatin1String("D"))
        return decipher(key, text);
    return {};
}

} // namespace cipher
