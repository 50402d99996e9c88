#pragma once

// One input of each outside reader's fuzz target (fuzz/*FuzzTarget.cpp), shared with the test that replays the
// committed corpora (ReaderFuzzReplayTest.cpp): the bytes are written to a file and read as the program reads such a
// file, and what the reader answers must hold whatever the bytes are. Each check returns what broke (empty when it
// held).

#include "erpdb/core/AccessReader.h"
#include "erpdb/core/BatchSource.h"
#include "erpdb/core/TextSources.h"
#include "reader/ParadoxFile.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace readerfuzz {

// A folder of this process for the input's file, removed with everything in it when the process ends (a replay or a
// fuzzing run leaves nothing behind in the system's temporary folder).
inline QString folder()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/qc-reader-fuzz-XXXXXX"));
    return dir.path();
}

inline QString writeInput(const QString& name, const std::uint8_t* data, std::size_t size)
{
    const QString path = folder() + u'/' + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    return path;
}

inline bool hasHangul(const QString& text)
{
    static const QRegularExpression hangul(QStringLiteral("[가-힣]"));
    return text.contains(hangul);
}

// A read's answer: a refusal names the source in a Korean message and keeps no row; a table's rows are no wider
// than its columns.
inline QString checkRead(const erpdb::SourceRead& read, const QString& named, bool rowsWithinColumns = true)
{
    if (!read.ok()) {
        if (!read.message.startsWith(named) || !hasHangul(read.message))
            return QStringLiteral("refused without its message: ") + read.message;
        if (!read.table.rows.isEmpty())
            return QStringLiteral("refused, yet rows were kept");
        return {};
    }
    for (const QStringList& row : read.table.rows)
        if (rowsWithinColumns && row.size() > read.table.columns.size())
            return QStringLiteral("a row of %1 values under %2 columns").arg(row.size()).arg(read.table.columns.size());
    if (!read.notice.isEmpty() && !read.notice.startsWith(named))
        return QStringLiteral("a notice that does not name the file: ") + read.notice;
    return {};
}

// A Paradox table, read as the helper reads it (in this process, so that the sanitizers watch the header check and
// the cutting of the records).
inline QString paradox(const std::uint8_t* data, std::size_t size)
{
    const QString path = writeInput(QStringLiteral("fuzz.db"), data, size);
    return checkRead(reader::readParadoxFile(path), path);
}

// An Access file, read as the program reads it: through the helper process.
inline QString access(const std::uint8_t* data, std::size_t size)
{
    const QString path = writeInput(QStringLiteral("fuzz.mdb"), data, size);
    for (const QString& table : {QStringLiteral("Batch20260310"), QStringLiteral("DayClose")}) {
        const QString broken = checkRead(erpdb::readAccessTable(path, table), path);
        if (!broken.isEmpty())
            return table + QStringLiteral(": ") + broken;
    }
    return {};
}

// A vendor's shipment file in each of the three text kinds.
inline QString shipmentText(const std::uint8_t* data, std::size_t size)
{
    const QString path = writeInput(QStringLiteral("fuzz.txt"), data, size);
    const QString shown = QStringLiteral("Sche10.txt");
    const QList<QPair<int, int>> layout = {{1, 3}, {4, 30}, {34, 30}, {64, 4}, {69, 9}, {79, 7}};
    const erpdb::SourceRead fixed = erpdb::readFixedWidthFile(path, shown, layout);
    if (const QString broken = checkRead(fixed, shown); !broken.isEmpty())
        return QStringLiteral("fixed width: ") + broken;
    for (const QStringList& row : fixed.table.rows)
        if (row.size() != layout.size())
            return QStringLiteral("fixed width: a row of %1 fields").arg(row.size());
    const erpdb::SourceRead cut = erpdb::readCutFieldFile(path, shown);
    if (const QString broken = checkRead(cut, shown); !broken.isEmpty())
        return QStringLiteral("cut fields: ") + broken;
    if (cut.table.columns.size() > erpdb::kMaxTextFields)
        return QStringLiteral("cut fields: %1 columns").arg(cut.table.columns.size());
    for (const bool titled : {true, false}) {
        const erpdb::SourceRead delimited = erpdb::readDelimitedFile(path, shown, titled);
        // A titled file's row may run past its titles; the adapters take the titled columns only.
        if (const QString broken = checkRead(delimited, shown, !titled); !broken.isEmpty())
            return QStringLiteral("delimited: ") + broken;
        if (delimited.table.rows.size() > erpdb::kMaxTextLines)
            return QStringLiteral("delimited: %1 rows").arg(delimited.table.rows.size());
    }
    return {};
}

// A plant's batch file of a day: every batch kept has a volume that is a number, never one made up from a field that
// is not.
inline QString batchText(const std::uint8_t* data, std::size_t size)
{
    writeInput(QStringLiteral("A20260310.dat"), data, size);
    const erpdb::BatchKeys keys{QStringLiteral("20260310"), QStringLiteral("2026-03-10"), QStringLiteral("A"),
                                QStringLiteral("A")};
    const QString path = QDir(folder()).filePath(QStringLiteral("A20260310.dat"));
    const erpdb::SourceRead read = erpdb::readBatchTextFile(folder(), keys);
    if (const QString broken = checkRead(read, path); !broken.isEmpty())
        return broken;
    const int m3 = read.table.column(QStringLiteral("P_M3"));
    static const QRegularExpression volume(QStringLiteral("^-?[0-9]+\\.[0-9]{2}$"));
    for (int r = 0; r < read.table.rows.size(); ++r) {
        if (read.table.rows[r].size() != read.table.columns.size())
            return QStringLiteral("batch %1 of %2 values").arg(r + 1).arg(read.table.rows[r].size());
        if (!volume.match(read.table.value(r, m3)).hasMatch())
            return QStringLiteral("batch %1 with the volume %2").arg(r + 1).arg(read.table.value(r, m3));
    }
    return {};
}

} // namespace readerfuzz
