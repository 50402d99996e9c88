#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

// The checks a Paradox table from outside passes before pxlib, which trusts its header, is let near it: in the helper
// program that reads tables for the program (reader/ParadoxFile.h) and in the writer of a controller's table, which
// opens the table it adds to in the program itself.
namespace erpdb {

// What is wrong with a Paradox table's header before pxlib is let near it (empty when it holds): the header's own
// size, the block size, the field count, each field's length against its type and all of them against the record
// size, the blocks against the file's length.
// pxlib trusts those numbers; a file that lies in them made it loop for ever or read past its buffers.
QString paradoxHeaderProblem(const QByteArray& head, qint64 fileSize);

// What is wrong with the chain of data blocks that the header's first block begins (empty when it holds): a block
// number beyond the file's blocks, a block met twice, a block the file does not reach. `head` must have passed
// paradoxHeaderProblem.
QString paradoxBlockChainProblem(QIODevice& file, const QByteArray& head);

} // namespace erpdb
