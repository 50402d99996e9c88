#pragma once

// One input of the file-server listing's fuzz target (fuzz/FtpListingFuzzTarget.cpp), shared with the test that
// replays the committed corpus (FtpClientTest.cpp): the bytes are a server's answer to LIST, and what the parser
// answers must hold whatever a server sends.

#include "master/core/FtpClient.h"
#include "qcdb/core/SafeFileName.h"

#include <QDate>
#include <QString>

#include <cstddef>
#include <cstdint>

// What the parsed listing breaks; empty when it holds: every entry is a plain name of the folder (no folder part, no
// "..", not empty), at most one entry a line, sizes not negative.
inline QString ftpListingFuzz_Check(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<FtpEntry> entries = FtpClient::parseListing(bytes, QDate(2026, 12, 15));
    if (entries.size() > bytes.count('\n') + 1)
        return QStringLiteral("more entries than lines: %1").arg(entries.size());
    for (const FtpEntry& e : entries) {
        if (qcdb::safeFileName(e.name) != e.name)
            return QStringLiteral("a name that leaves the folder: ") + e.name;
        if (e.size < 0)
            return QStringLiteral("a negative size for ") + e.name;
    }
    return {};
}
