#pragma once

// One input of the alias file's fuzz target (fuzz/DbAliasFuzzTarget.cpp), shared with the test that replays the
// committed corpus (OutsideConnectionTest.cpp): the bytes are an INI/DBALIAS.ini as a site may have edited it by hand,
// and reading it and re-pointing one alias must hold whatever it holds.

#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/DbAlias.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QString>

#include <cstddef>
#include <cstdint>

// What the alias file breaks; empty when it holds. The bytes are written as DBALIAS.ini in the folder. Every listed
// name exists; re-pointing the first alias changes its Data Source only: the same names afterwards, every other
// alias's connection as before, the file readable by its owner only.
inline QString dbAliasFuzz_Check(const std::uint8_t* data, std::size_t size, const QString& folder)
{
    const QString path = qcdb::dbAliasPath(folder);
    QFile::remove(path);
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char*>(data), qint64(size)) != qint64(size))
            return QStringLiteral("the input could not be written to ") + path;
    }
    qcdb::DbAliasFile file(path);
    const QStringList names = file.names();
    QHash<QString, QString> before;
    for (const QString& n : names) {
        if (!file.exists(n))
            return QStringLiteral("a listed alias that does not exist: ") + n;
        before.insert(n, file.connection(n));
        file.isParadoxFolder(n);
        file.paradoxFolder(n);
    }
    if (names.isEmpty())
        return {};
    const QString first = names.first();
    const QString moved = QStringLiteral("D:/SHIP/SHIP2027.GDB");
    QString error;
    if (!file.setDataSource(first, moved, &error)) {
        // An alias without a Connection line cannot be re-pointed; it says so.
        if (!before.value(first).isEmpty() || error.isEmpty())
            return QStringLiteral("re-pointing failed: ") + error;
        return {};
    }
    if (file.names() != names)
        return QStringLiteral("re-pointing changed the alias names");
    if (qcdb::connectionValue(file.connection(first), QStringLiteral("Data Source")) != moved)
        return QStringLiteral("the re-pointed alias does not name the new file: ") + file.connection(first);
    for (const QString& n : names)
        if (n.compare(first, Qt::CaseInsensitive) != 0 && file.connection(n) != before.value(n))
            return QStringLiteral("re-pointing changed another alias: ") + n;
    if (QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther))
        return QStringLiteral("the written file is readable by others");
    return {};
}
