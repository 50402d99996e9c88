#pragma once

#include "erpdb/core/SourceTable.h"

#include <QByteArray>
#include <QString>

// The Paradox reading itself, done inside the helper process (qcreader) through pxlib; the program asks for it with
// erpdb::readParadoxTable, which runs the helper.
namespace reader {

// What is wrong with a Paradox table's header before pxlib is let near it (empty when it holds): the header's own
// size, the block size, the field count and lengths against the record size, the blocks against the file's length.
// pxlib trusts those numbers; a file that lies in them made it loop for ever or read past its buffers.
QString paradoxHeaderProblem(const QByteArray& head, qint64 fileSize);

// Every record of the table as erpdb::readParadoxTable describes; a message naming the file when it cannot be read.
erpdb::SourceRead readParadoxFile(const QString& path);

} // namespace reader
