#include "shell/core/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

InstanceLock::~InstanceLock()
{
    unlock();
}

QString InstanceLock::lockFileName(const QString& name)
{
    // Long names are hashed so that the file name stays within the file system's limit.
    const QByteArray bytes = name.toUtf8();
    const QByteArray id =
        bytes.size() <= 100 ? bytes.toHex() : QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    // Per user, as a desktop session's named objects are: two users of one machine each run their own instance.
    return QDir::tempPath() + QStringLiteral("/qcclient-%1-").arg(::getuid()) + QString::fromLatin1(id) +
           QStringLiteral(".lock");
}

bool InstanceLock::tryLock(const QString& name)
{
    unlock();
    const QByteArray path = QFile::encodeName(lockFileName(name));
    const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // flock locks belong to the open file description: a second open in the same process conflicts as well.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    m_fd = fd;
    return true;
}

void InstanceLock::unlock()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
}
