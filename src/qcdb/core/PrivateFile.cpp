#include "qcdb/core/PrivateFile.h"

#include <QDir>
#include <QSaveFile>

namespace qcdb {

bool writeOwnerOnlyFile(const QString& path, const QByteArray& bytes, QString* why)
{
    QSaveFile f(path);
    // The temporary file is narrowed before anything is written into it; the rename keeps its permissions.
    const bool ok = f.open(QIODevice::WriteOnly) &&
                    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner) &&
                    f.write(bytes) == bytes.size() && f.commit();
    if (!ok && why)
        *why = f.errorString();
    return ok;
}

bool isSecretName(const QString& name)
{
    return name.contains(QLatin1String("pass"), Qt::CaseInsensitive) ||
           name.contains(QLatin1String("pwd"), Qt::CaseInsensitive);
}

bool makeOwnerOnlyFolder(const QString& path)
{
    return QDir().mkpath(path) &&
           QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

} // namespace qcdb
