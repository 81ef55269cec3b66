/*
 * Keeps the login password as a salted PBKDF2 digest line and checks typed text against it.
 * Writing normalises the password, digests it with a fresh salt and replaces the file; checking
 * takes the line from readFirstLine and repeats the digest with the salt and count stored in it.
 * Both sides must normalise alike, or a stored digest stops matching.
 */
#include "store/PasswordFile.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QFile>
#include <QStringList>

#include "platform/Codepage.h"
#include "platform/Paths.h"
#include "platform/RecordFile.h"

namespace {

constexpr int kIterations = 200000;
// The counts a digest line may name: around the count this program writes. A count outside
// is a damaged (or hand-edited) file; computing it could freeze the login for hours.
constexpr int kFewestIterations = kIterations / 2;
// With 200000 written, counts from 100000 to 1000000 are accepted, both ends included. Changing
// kIterations moves this window, and lines whose count falls outside it then read as damaged.
constexpr int kMostIterations = kIterations * 5;
// The run-time error of a file whose content is not what its reader expects.
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;
const QString kScheme = QStringLiteral("pbkdf2-sha256");

// The password is digested in UTF-8.
QByteArray pbkdf2(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray utf8 = password.toUtf8();
    QByteArray out(kDigestBytes, '\0');
    // OpenSSL returns 1 on success. The empty result of a failure has not the 32 bytes of a stored
    // digest, so matches() refuses it.
    if (PKCS5_PBKDF2_HMAC(utf8.constData(), static_cast<int>(utf8.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()),
                          static_cast<int>(salt.size()), iterations, EVP_sha256(), kDigestBytes,
                          reinterpret_cast<unsigned char*>(out.data())) != 1)
        return {};
    return out;
}

struct DigestLine {
    int iterations = 0;
    QByteArray salt;
    QByteArray digest;
};

// A line naming the scheme is a digest line; one whose parts cannot be used is damaged.
bool namesScheme(const QString& line) {
    // The '$' belongs to the test: a plain password that merely begins with the scheme's name is
    // not taken for a digest line.
    return line.trimmed().startsWith(kScheme + u'$');
}

std::optional<DigestLine> parse(const QString& line) {
    if (!namesScheme(line))
        return std::nullopt;
    const QStringList parts = line.trimmed().split(u'$');
    // Scheme, count, salt and digest; one '$' more or less gives another number of parts.
    if (parts.size() != 4)
        return std::nullopt;
    bool ok = false;
    DigestLine d;
    d.iterations = parts[1].toInt(&ok);
    if (!ok || d.iterations < kFewestIterations || d.iterations > kMostIterations)
        return std::nullopt;
    d.salt = QByteArray::fromHex(parts[2].toLatin1());
    d.digest = QByteArray::fromHex(parts[3].toLatin1());
    // fromHex skips characters that are not hex digits instead of failing, so damage to the digest
    // shows in its length: 64 digits must give 32 bytes.
    if (d.salt.isEmpty() || d.digest.size() != kDigestBytes)
        return std::nullopt;
    return d;
}

}  // namespace

QString PasswordFile::path() {
    return Paths::lookUp(Paths::programFolder(), QString::fromLatin1(FileName));
}

bool PasswordFile::exists() {
    return !Paths::findInFolder(Paths::programFolder(), QString::fromLatin1(FileName)).isEmpty();
}

QString PasswordFile::normalise(const QString& typed) {
    // Stored digests depend on this result, so a change here would lock out existing passwords.
    return trimBlanks(typed).toUpper();
}

bool PasswordFile::isDigestLine(const QString& line) {
    return parse(line).has_value();
}

QString PasswordFile::makeDigestLine(const QString& password) {
    QByteArray salt(kSaltBytes, '\0');
    RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), kSaltBytes);
    const QByteArray digest = pbkdf2(normalise(password), salt, kIterations);
    return kScheme + u'$' + QString::number(kIterations) + u'$' +
           QString::fromLatin1(salt.toHex()) + u'$' + QString::fromLatin1(digest.toHex());
}

bool PasswordFile::matches(const QString& storedLine, const QString& typed) {
    const QString entry = normalise(typed);
    if (namesScheme(storedLine)) {
        const auto d = parse(storedLine);
        // A damaged line must not fall through to the plain comparison below, where typing the
        // line itself would match.
        if (!d)
            return false;
        const QByteArray digest = pbkdf2(entry, d->salt, d->iterations);
        // The sizes are compared first because CRYPTO_memcmp reads the same number of bytes from
        // both. It takes the same time wherever the bytes differ.
        return digest.size() == d->digest.size() &&
               CRYPTO_memcmp(digest.constData(), d->digest.constData(),
                             static_cast<size_t>(digest.size())) == 0;
    }
    // A plain line is normalised too, so a stored "Abc" matches a typed "aBC ".
    return normalise(storedLine) == entry;
}

std::optional<QString> PasswordFile::readFirstLine(AppError* error) {
    const auto read =
        RecordFile::readFound(Paths::programFolder(), QString::fromLatin1(FileName), error);
    if (!read)
        return std::nullopt;
    const QByteArray& bytes = *read;
    if (bytes.isEmpty()) {
        // Reading a line past the end of a file.
        if (error)
            *error = {62, QStringLiteral("Input past end of file")};
        return std::nullopt;
    }
    // Cuts at the first LF and then drops one CR, so "abc\r\n" and "abc" both give "abc".
    QByteArray line = bytes;
    const qsizetype end = line.indexOf('\n');
    if (end >= 0)
        line.truncate(end);
    if (line.endsWith('\r'))
        line.chop(1);
    const QString text = Cp949::decode(line);
    // Reported as an error, so that the caller can tell a damaged file from a wrong password.
    if (namesScheme(text) && !parse(text)) {
        if (error)
            *error = {AppError::InvalidFileFormat, QStringLiteral("Invalid file format: ") +
                                                       path() +
                                                       QStringLiteral(" (a damaged digest line)")};
        return std::nullopt;
    }
    return text;
}

bool PasswordFile::write(const QString& password, AppError* error) {
    Paths::ensureFolder(Paths::programFolder());
    const QByteArray line = makeDigestLine(password).toLatin1() + "\r\n";
    return RecordFile::writeAtomically(path(), line, error);
}
