#include "shell/core/InstanceLock.h"

#include <QCryptographicHash>
#include <QDir>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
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
    // The holder removes the file when it lets go, so that the temporary folder keeps no file per data source ever
    // opened. A lock taken on a file that was removed meanwhile (its holder let go between our open and our lock)
    // guards nothing: open the name again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int fd = ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        // flock locks belong to the open file description: a second open in the same process conflicts as well.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return false;
        }
        struct stat held
        {
        };
        struct stat named
        {
        };
        if (::fstat(fd, &held) == 0 && ::stat(path.constData(), &named) == 0 && held.st_dev == named.st_dev &&
            held.st_ino == named.st_ino) {
            m_fd = fd;
            m_path = path;
            return true;
        }
        ::close(fd);
    }
    return false;
}

void InstanceLock::unlock()
{
    if (m_fd >= 0) {
        // Removed while still held: whoever opens the name after this gets a new file and a lock of its own.
        ::unlink(m_path.constData());
        ::close(m_fd);
        m_fd = -1;
        m_path.clear();
    }
}
