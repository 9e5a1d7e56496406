/*
 * Reads and writes stored passwords in two forms. Cripta and Decripta turn text into hexadecimal
 * pairs and back with a 16-bit key that starts at K0 and is stepped by each cipher byte.
 * PasswordHash and PasswordMatches use libsodium's Argon2id string format with the interactive
 * limits. PasswordMatches picks the form by the "$argon2" prefix, and sends a hash through
 * HashAccettabile before verifying it.
 */
#include "shell/Crypt.h"

#include "common/Text.h"

#include <sodium.h>

namespace {
constexpr quint16 K0 = 7395;
constexpr quint16 M = 31592;
constexpr quint16 A = 30259;

int hexValue(QChar c)
{
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

bool sodiumReady()
{
    // The static local runs sodium_init once; its results 0 and 1 (already initialised) both count
    // as ready.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

// A stored hash is checked only when it is well formed and asks for no more memory
// and passes than PasswordHash puts in: huge settings would freeze the login for
// minutes and take gigabytes.
bool HashAccettabile(const QByteArray& hash)
{
    // A negative result means libsodium cannot parse the string as a hash it knows.
    if (crypto_pwhash_str_needs_rehash(hash.constData(), kOpsLimit, kMemLimit) < 0)
        return false;
    // $argon2id$v=19$m=65536,t=2,p=1$salt$hash, salt and hash of the sizes written
    // (16 and 32 bytes in unpadded base64): a cut hash is damage, not a wrong password.
    const QList<QByteArray> parti = hash.split('$');
    if (parti.size() != 6 || parti[4].size() != 22 || parti[5].size() != 43)
        return false;
    qint64 m = -1, t = -1;
    for (const QByteArray& voce : parti[3].split(',')) {
        bool ok = false;
        if (voce.startsWith("m="))
            m = voce.mid(2).toLongLong(&ok);
        else if (voce.startsWith("t="))
            t = voce.mid(2).toLongLong(&ok);
        else
            ok = true;
        if (!ok)
            return false;
    }
    // m is in KiB: m=65536 gives 67108864 bytes, exactly the interactive limit, so it passes,
    // while m=65537 fails. A missing m or t stays at -1 and fails.
    return m >= 0 && t >= 0 && quint64(m) * 1024 <= kMemLimit && quint64(t) <= kOpsLimit;
}
} // namespace

QString Cripta(const QString& plain)
{
    quint16 key = K0;
    QString out;
    // Only the length modulo 256 is processed: a 300-character text yields 44 pairs, 88 hex
    // digits.
    const int n = plain.size() % 256;
    static const char digits[] = "0123456789ABCDEF";
    for (int i = 0; i < n; ++i) {
        const quint8 p = plain.at(i).unicode() & 0xFF;
        const quint8 c = p ^ quint8(key >> 8);
        out += QLatin1Char(digits[c >> 4]);
        out += QLatin1Char(digits[c & 15]);
        // The key is stepped with the cipher byte, so Decripta can step it the same way from the
        // byte it reads.
        key = quint16((quint32(c) + key) * M + A);
    }
    return out;
}

QString Decripta(const QString& hex, bool* ok)
{
    quint16 key = K0;
    // A trailing odd hex digit is ignored: 7 digits give 3 characters.
    const int n = (hex.size() / 2) % 256;
    QString out;
    for (int i = 0; i < n; ++i) {
        const int hi = hexValue(hex.at(2 * i));
        const int lo = hexValue(hex.at(2 * i + 1));
        if (hi < 0 || lo < 0) {
            if (ok)
                *ok = false;
            return QString();
        }
        const quint8 c = quint8(hi * 16 + lo);
        out += QChar(ushort(c ^ quint8(key >> 8)));
        key = quint16((quint32(c) + key) * M + A);
    }
    if (ok)
        *ok = true;
    return out;
}

bool IsPasswordHash(const QString& stored) { return stored.startsWith(QLatin1String("$argon2")); }

QString PasswordHash(const QString& password)
{
    if (!sodiumReady())
        return QString();
    const QByteArray utf8 = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, utf8.constData(), quint64(utf8.size()), kOpsLimit, kMemLimit) != 0)
        return QString();
    return QString::fromLatin1(hash);
}

bool PasswordMatches(const QString& stored, const QString& password, bool* readError)
{
    *readError = false;
    if (IsPasswordHash(stored)) {
        const QByteArray hash = stored.toLatin1();
        if (!sodiumReady() || !HashAccettabile(hash)) {
            *readError = true;
            return false;
        }
        const QByteArray utf8 = password.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), utf8.constData(), quint64(utf8.size())) == 0;
    }
    bool ok = false;
    // The older form is compared after trimming the decoded text, exactly and with no case
    // folding.
    const QString plain = Trim(Decripta(stored, &ok));
    if (!ok) {
        *readError = true;
        return false;
    }
    return plain == password;
}
