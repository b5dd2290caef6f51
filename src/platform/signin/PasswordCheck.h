#pragma once

#include <QString>

namespace signin {

// Checks a typed password against a stored Argon2id string (libsodium's crypto_pwhash_str form).
// The comparison inside libsodium runs in constant time. When there is no stored hash (unknown
// user, or an account without a password) the check still spends the time of one hash
// computation, so the time taken does not tell whether a user ID exists.
class PasswordCheck {
public:
    // True only when storedHash is a valid hash string and the password matches it.
    static bool verify(const QString& storedHash, const QString& password);
    // Spends about the time of one verify and always answers false.
    static bool refuse(const QString& password);
};

} // namespace signin
