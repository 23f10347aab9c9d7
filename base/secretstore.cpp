/*
 * Encrypts short texts with libsodium's secretbox under a key read from a file on each call.
 * Protect creates that key when there is none, draws a fresh nonce and returns marker plus base64;
 * Unprotect takes the same layout apart again and never creates a key. Both initialise sodium
 * before the key is loaded, and both overwrite their copy of the key once the box is made or
 * opened. Failures come back as an empty or null result, with a German text in *error if the
 * caller gave one.
 */
#include "base/secretstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sodium.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SecretStore {

namespace {

bool ensureSodium()
{
    // sodium_init returns 1 when the library was already initialised, so only a negative result is
    // a failure. The static keeps the first outcome for the whole run.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Loads the key, creating it (mode 0600) when there is none yet.
bool loadKey(QByteArray &key, bool create, QString *error)
{
    const QString path = KeyFilePath();
    QFile file(path);
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly)) {
            if (error)
                *error = QStringLiteral("Der Schlüssel \"%1\" kann nicht gelesen werden.").arg(path);
            return false;
        }
        key = file.readAll();
        // A key of the wrong length is reported, not replaced: a new key could not open values
        // protected with the old one.
        if (key.size() != crypto_secretbox_KEYBYTES) {
            if (error)
                *error = QStringLiteral("Der Schlüssel \"%1\" ist beschädigt.").arg(path);
            return false;
        }
        return true;
    }
    // Unprotect ends here when the file is missing, since a freshly drawn key could never open an
    // existing value.
    if (!create) {
        if (error)
            *error = QStringLiteral("Es gibt keinen Schlüssel \"%1\".").arg(path);
        return false;
    }
    const auto cannotCreate = [&] {
        if (error)
            *error = QStringLiteral("Der Schlüssel \"%1\" kann nicht angelegt werden.").arg(path);
        return false;
    };
    // The folder for this user alone; the key is written under a name of its own, created for the owner only
    // (never readable by others, not even for a moment), and given its name only when it is complete.
    const QString folder = QFileInfo(path).absolutePath();
    // Only the parents are made with default permissions; the last folder is left to mkdir, which
    // can set the mode as it creates it.
    QDir().mkpath(QFileInfo(folder).absolutePath());
    const QByteArray folderName = QFile::encodeName(folder);
    if (::mkdir(folderName.constData(), 0700) != 0 && errno != EEXIST)
        return cannotCreate();
    // mkdir leaves an existing folder's mode alone, so it is tightened here, but only if this user
    // owns it. A failing chmod does not stop the key from being created.
    struct stat folderState{};
    if (::stat(folderName.constData(), &folderState) == 0 && folderState.st_uid == ::geteuid())
        ::chmod(folderName.constData(), 0700);
    key.resize(crypto_secretbox_KEYBYTES);
    randombytes_buf(key.data(), size_t(key.size()));
    // mkostemp replaces the six X in place, so this buffer then holds the real name that link and
    // unlink need. It lies in the key's own folder because a hard link cannot cross file systems.
    QByteArray temporary = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return cannotCreate();
    bool written = ::fchmod(fd, 0600) == 0 && ::write(fd, key.constData(), size_t(key.size())) == key.size() &&
                   ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when writing failed.
    written = ::close(fd) == 0 && written;
    // link fails when another program made the key meanwhile: that key is the one to use.
    const bool linked = written && ::link(temporary.constData(), QFile::encodeName(path).constData()) == 0;
    // Saved now because unlink may overwrite errno.
    const int linkError = errno;
    ::unlink(temporary.constData());
    if (!linked) {
        sodium_memzero(key.data(), size_t(key.size()));
        // The key drawn here is dropped for the one already in place. Passing create as false
        // keeps this call from trying to create a key again.
        if (written && linkError == EEXIST)
            return loadKey(key, false, error);
        return cannotCreate();
    }
    return true;
}

} // namespace

QString KeyFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QStringLiteral("/mivo/secret.key");
}

bool IsProtected(const QString &stored)
{
    return stored.startsWith(Marker);
}

QString Protect(const QString &plain, QString *error)
{
    if (plain.isEmpty())
        return QString();
    QByteArray key;
    if (!ensureSodium() || !loadKey(key, true, error))
        return QString();
    const QByteArray message = plain.toUtf8();
    // The box is nonce (24 bytes), authentication tag (16), then ciphertext as long as the
    // message: 5 bytes of text give 45 bytes, or 60 base64 characters after the marker.
    QByteArray box(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES + message.size(), '\0');
    auto *nonce = reinterpret_cast<unsigned char *>(box.data());
    // A nonce must not repeat under one key, so it is drawn anew each time; equal texts therefore
    // give different results. It need not be secret and travels with the box.
    randombytes_buf(nonce, crypto_secretbox_NONCEBYTES);
    crypto_secretbox_easy(nonce + crypto_secretbox_NONCEBYTES,
                          reinterpret_cast<const unsigned char *>(message.constData()),
                          size_t(message.size()), nonce,
                          reinterpret_cast<const unsigned char *>(key.constData()));
    sodium_memzero(key.data(), size_t(key.size()));
    return Marker + QString::fromLatin1(box.toBase64());
}

std::optional<QString> Unprotect(const QString &stored, QString *error)
{
    if (!IsProtected(stored))
        return stored;
    const QByteArray box = QByteArray::fromBase64(stored.mid(Marker.size()).toLatin1());
    // Below 40 bytes there is no room for nonce and tag, and the size of plain further down would
    // be negative.
    if (box.size() < int(crypto_secretbox_NONCEBYTES + crypto_secretbox_MACBYTES)) {
        if (error)
            *error = QStringLiteral("Der geschützte Wert ist beschädigt.");
        return std::nullopt;
    }
    QByteArray key;
    if (!ensureSodium() || !loadKey(key, false, error))
        return std::nullopt;
    const auto *nonce = reinterpret_cast<const unsigned char *>(box.constData());
    const qsizetype cipherSize = box.size() - qsizetype(crypto_secretbox_NONCEBYTES);
    QByteArray plain(cipherSize - qsizetype(crypto_secretbox_MACBYTES), '\0');
    const int rc = crypto_secretbox_open_easy(reinterpret_cast<unsigned char *>(plain.data()),
                                              nonce + crypto_secretbox_NONCEBYTES,
                                              size_t(cipherSize), nonce,
                                              reinterpret_cast<const unsigned char *>(key.constData()));
    sodium_memzero(key.data(), size_t(key.size()));
    // The tag did not match: the value was altered or belongs to another key. Nothing in plain may
    // be used then.
    if (rc != 0) {
        if (error)
            *error = QStringLiteral("Der geschützte Wert kann mit dem Schlüssel dieses Benutzers nicht gelesen werden.");
        return std::nullopt;
    }
    return QString::fromUtf8(plain);
}

} // namespace SecretStore
