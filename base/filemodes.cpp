#include "base/filemodes.h"

#include <QFile>
#include <sys/stat.h>

namespace FileModes {

namespace {

/** The umask as /proc reports it, so that it is read without being changed; -1 when it cannot be read. */
int UmaskFromProc()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    while (!status.atEnd()) {
        const QByteArray line = status.readLine();
        if (line.startsWith("Umask:")) {
            bool ok = false;
            const int mask = line.mid(6).trimmed().toInt(&ok, 8);
            return ok ? mask : -1;
        }
    }
    return -1;
}

} // namespace

QFileDevice::Permissions UsualPermissions()
{
    int mask = UmaskFromProc();
    if (mask < 0) {
        // Reading the umask means setting it; it is put back at once.
        const mode_t old = ::umask(0);
        ::umask(old);
        mask = int(old);
    }
    const int mode = 0666 & ~mask;
    QFileDevice::Permissions permissions;
    const struct
    {
        int bit;
        QFileDevice::Permissions flags;
    } bits[] = {
        {S_IRUSR, QFileDevice::Permissions(QFileDevice::ReadOwner)},
        {S_IWUSR, QFileDevice::Permissions(QFileDevice::WriteOwner)},
        {S_IRGRP, QFileDevice::Permissions(QFileDevice::ReadGroup)},
        {S_IWGRP, QFileDevice::Permissions(QFileDevice::WriteGroup)},
        {S_IROTH, QFileDevice::Permissions(QFileDevice::ReadOther)},
        {S_IWOTH, QFileDevice::Permissions(QFileDevice::WriteOther)},
    };
    for (const auto &bit : bits) {
        if (mode & bit.bit)
            permissions |= bit.flags;
    }
    return permissions;
}

bool GiveUsualPermissions(const QString &path)
{
    return QFile::setPermissions(path, UsualPermissions());
}

} // namespace FileModes
