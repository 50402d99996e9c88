/*
 * Unpacks the demo pictures built into the program into a folder on disk.
 */
#include "shell/core/DemoPhotos.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

void DemoPhotos_Place(const QString& folder)
{
    Q_INIT_RESOURCE(demo_photos);
    QDir().mkpath(folder);
    for (QDirIterator it(QStringLiteral(":/demo")); it.hasNext();) {
        it.next();
        const QString target = QDir(folder).filePath(it.fileName());
        // Files copied out of Qt resources arrive read-only, so the owner is given write
        // permission.
        if (!QFile::exists(target) && QFile::copy(it.filePath(), target))
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    }
}
