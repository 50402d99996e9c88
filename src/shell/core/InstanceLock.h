#pragma once

#include <QByteArray>
#include <QString>

// The lock that keeps one running instance per data source and user. It is an advisory lock on a file in the
// temporary folder whose name is derived from the lock name; the operating system releases it when the process
// ends, so an instance that crashed never blocks the next start (its file stays behind and is
// simply locked again); an instance that ends in order removes its file.
class InstanceLock
{
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // Takes the lock of the name; false when another holder (this process included) already has it.
    bool tryLock(const QString& name);
    void unlock();
    bool isLocked() const { return m_fd >= 0; }

    // The file that stands for a lock name (the name is hex-encoded, so any text is a valid, distinct name).
    static QString lockFileName(const QString& name);

private:
    int m_fd = -1;
    QByteArray m_path;
};
