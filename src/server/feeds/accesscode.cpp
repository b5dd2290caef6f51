#include "server/feeds/AccessCode.h"

#include "platform/cipher/Cipher.h"
#include "platform/db/CallTrace.h"
#include "platform/db/Connection.h"
#include "platform/db/Error.h"
#include "server/procedures/Common.h"

#include <sodium.h>

namespace server::feeds {

namespace {

CipherSettings& processCipherSettings() {
    static CipherSettings settings;
    return settings;
}

constexpr char StoreVerifier[] =
    R"(UPDATE PASSWORD..tbPasswordMain SET AccessCodeHash = ? WHERE EmployeeID = ?)";

// The confirmation dialog swallows the apostrophe and sends what the workstation's single-byte
// code page can hold; a code outside that could be stored but never typed there, so the
// account could never confirm with it.
bool typeable(const QString& code) {
    for (QChar c : code) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || u > 0xFF || u == u'\'')
            return false;
    }
    return true;
}

} // namespace

void setCipherSettings(const QString& key, int startValue) {
    processCipherSettings() = CipherSettings{key, startValue};
}

void clearCipherSettings() {
    CipherSettings& settings = processCipherSettings();
    settings.key.fill(QChar(u'\0'));
    settings = CipherSettings{};
}

CipherSettings randomCipherSettings() {
    if (sodium_init() < 0)
        throw db::Error(QStringLiteral("The random number source could not be started."));
    CipherSettings settings;
    settings.key.reserve(13);
    for (int i = 0; i < 13; ++i)
        settings.key += QChar(char16_t(u'A' + randombytes_uniform(26)));
    settings.startValue = 16 + int(randombytes_uniform(240));
    return settings;
}

// sp_Feed_SetAccessCode(EmployeeID, access code): stores the Argon2id verifier of the cipher
// text the confirmation will send for this code, i.e. of the trimmed code enciphered in mode "E"
// with the process's cipher settings and trimmed again. Neither the code nor its cipher text is
// kept; the account's other columns stay as they were.
db::Recordset setAccessCode(db::Connection& connection, const db::ProcedureArgs& args) {
    const CipherSettings& settings = processCipherSettings();
    if (!cipher::isValidKey(settings.key) || !cipher::isValidStartValue(settings.startValue))
        throw db::Error(QStringLiteral("The access-code cipher settings are not set or not valid; "
                                       "no access code was stored."));

    const QString employeeId = args[0].trimmed();
    const db::Recordset user = connection.open(
        R"(SELECT EmployeeID FROM PASSWORD..tbPasswordMain WHERE EmployeeID = ?)", {employeeId});
    if (employeeId.isEmpty() || user.isEmpty())
        throw db::Error(errors::unknownEmployee(employeeId));

    // The messages never quote the code.
    const QString code = args[1].trimmed();
    if (code.isEmpty())
        throw db::Error(QStringLiteral("The access code is empty; no access code was stored."));
    if (!typeable(code))
        throw db::Error(QStringLiteral("The access code holds a character that cannot be typed in "
                                       "the posting confirmation (an apostrophe, a control "
                                       "character or a letter outside Latin-1); no access code "
                                       "was stored."));

    QString cipherText =
        cipher::encryptDecrypt(QStringLiteral("E"), settings.key, settings.startValue, code)
            .trimmed();
    const QString verifier = hashSecret(cipherText);
    cipherText.fill(QChar(u'\0'));
    connection.execute(QString::fromLatin1(StoreVerifier),
                       {verifier, user.text(QStringLiteral("EmployeeID"))});
    return {};
}

void registerAccessCodeFeed(db::ProcedureRegistry& feeds) {
    feeds.add(QString::fromLatin1(names::SetAccessCode), setAccessCode);
    db::CallTrace::markSecret(QString::fromLatin1(names::SetAccessCode), {1});
    // The verifier is no secret in the strict sense, but nothing gains from its being traced.
    db::CallTrace::markSecret(QString::fromLatin1(StoreVerifier), {0});
}

} // namespace server::feeds
