#include "erpdb/core/ParadoxTable.h"

#include "erpdb/core/ReaderProcess.h"

#include <QDir>
#include <QFileInfo>

namespace erpdb {

QString findTableFile(const QString& folder, const QString& fileName)
{
    const QDir dir(folder);
    if (folder.isEmpty() || !dir.exists())
        return {};
    if (QFileInfo(dir.filePath(fileName)).isFile())
        return dir.filePath(fileName);
    const QStringList names = dir.entryList(QDir::Files);
    for (const QString& name : names)
        if (name.compare(fileName, Qt::CaseInsensitive) == 0)
            return dir.filePath(name);
    return {};
}

SourceRead readParadoxTable(const QString& path)
{
    if (!QFileInfo(path).isFile()) {
        SourceRead out;
        out.table.source = path;
        out.message = QStringLiteral("%1 파일을 찾을수가 없습니다.").arg(path);
        return out;
    }
    // pxlib trusts the file's header; it is read in the helper, where a damaged table cannot stop the program.
    return runReader({QStringLiteral("paradox"), path}, path);
}

} // namespace erpdb
