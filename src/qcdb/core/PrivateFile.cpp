#include "qcdb/core/PrivateFile.h"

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

} // namespace qcdb
