#include "PasswordCheck.h"

#include <QByteArray>
#include <sodium.h>
#include <stdexcept>

namespace signin {

namespace {

void ensureSodium() {
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("The password library could not be initialised.");
}

// Wipes the bytes of a typed password once they are no longer needed.
struct WipedBytes {
    QByteArray bytes;
    explicit WipedBytes(const QString& text) : bytes(text.toUtf8()) {}
    ~WipedBytes() {
        if (!bytes.isEmpty())
            sodium_memzero(bytes.data(), size_t(bytes.size()));
    }
};

// A hash of random bytes nobody knows, with the same cost parameters as the stored passwords.
// Making it costs one hash computation, which is exactly what the first refusal has to spend.
QByteArray g_dummyHash;

} // namespace

bool PasswordCheck::verify(const QString& storedHash, const QString& password) {
    ensureSodium();
    const QByteArray hash = storedHash.trimmed().toLatin1();
    if (hash.isEmpty() || hash.size() >= crypto_pwhash_STRBYTES)
        return refuse(password);
    WipedBytes typed(password);
    return crypto_pwhash_str_verify(hash.constData(), typed.bytes.constData(),
                                    static_cast<unsigned long long>(typed.bytes.size())) == 0;
}

bool PasswordCheck::refuse(const QString& password) {
    ensureSodium();
    WipedBytes typed(password);
    if (g_dummyHash.isEmpty()) {
        unsigned char secret[32];
        randombytes_buf(secret, sizeof secret);
        char out[crypto_pwhash_STRBYTES];
        if (crypto_pwhash_str(out, reinterpret_cast<const char*>(secret), sizeof secret,
                              crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0)
            g_dummyHash = QByteArray(out);
        sodium_memzero(secret, sizeof secret);
        return false;
    }
    // The answer is always a refusal; the verify is only there to take its time.
    const int spent = crypto_pwhash_str_verify(g_dummyHash.constData(), typed.bytes.constData(),
                                               static_cast<unsigned long long>(typed.bytes.size()));
    Q_UNUSED(spent);
    return false;
}

} // namespace signin
