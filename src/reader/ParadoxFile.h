#pragma once

#include "erpdb/core/SourceTable.h"
#include "reader/RowSink.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

// The Paradox reading itself, done inside the helper process (qcreader) through pxlib; the program asks for it with
// erpdb::readParadoxTable, which runs the helper.
namespace reader {

// What is wrong with a Paradox table's header before pxlib is let near it (empty when it holds): the header's own
// size, the block size, the field count, each field's length against its type and all of them against the record
// size, the blocks against the file's length.
// pxlib trusts those numbers; a file that lies in them made it loop for ever or read past its buffers.
QString paradoxHeaderProblem(const QByteArray& head, qint64 fileSize);

// What is wrong with the chain of data blocks that the header's first block begins (empty when it holds): a block
// number beyond the file's blocks, a block met twice, a block the file does not reach. `head` must have passed
// paradoxHeaderProblem.
QString paradoxBlockChainProblem(QIODevice& file, const QByteArray& head);

// Every record of the table as erpdb::readParadoxTable describes; a message naming the file when it cannot be read.
// With a sink, the columns and rows go to it as they are read (a message may still follow them).
erpdb::SourceRead readParadoxFile(const QString& path, const RowSink* sink = nullptr);

} // namespace reader
