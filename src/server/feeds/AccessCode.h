#pragma once

#include "platform/db/ProcedureRegistry.h"
#include "platform/db/Recordset.h"

#include <QString>

// Access codes of the posting confirmation. The confirmation sends the access code enciphered
// with the program's cipher settings; the database keeps only an Argon2id verifier of that
// cipher text. Making the verifier therefore needs the same cipher settings the program reads,
// which the administration tool (or a test) hands over here for the process.
namespace server::feeds {

namespace names {
inline constexpr char SetAccessCode[] = "PASSWORD..sp_Feed_SetAccessCode";
}

struct CipherSettings {
    QString key;        // 13 upper-case letters
    int startValue = 0; // 16..255
};

// The cipher settings sp_Feed_SetAccessCode enciphers with, for the rest of the process (or
// until cleared). Stored as given; the procedure refuses while they do not fit the cipher.
void setCipherSettings(const QString& key, int startValue);
void clearCipherSettings();

// A fresh random key (13 upper-case letters) and start value (16..255) from the system's
// cryptographic random source: what a new demo hospital and every test use, so no key is ever
// written into source or scripts.
CipherSettings randomCipherSettings();

// sp_Feed_SetAccessCode(EmployeeID, access code).
db::Recordset setAccessCode(db::Connection& connection, const db::ProcedureArgs& args);

// Adds sp_Feed_SetAccessCode to the feed registry and keeps its code out of the call trace.
void registerAccessCodeFeed(db::ProcedureRegistry& feeds);

} // namespace server::feeds
