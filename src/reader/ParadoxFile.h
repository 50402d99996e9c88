#pragma once

#include "erpdb/core/SourceTable.h"
#include "reader/RowSink.h"

#include <QString>

// The Paradox reading itself, done inside the helper process (qcreader) through pxlib; the program asks for it with
// erpdb::readParadoxTable, which runs the helper.
namespace reader {

// Every record of the table as erpdb::readParadoxTable describes; a message naming the file when it cannot be read.
// With a sink, the columns and rows go to it as they are read (a message may still follow them).
erpdb::SourceRead readParadoxFile(const QString& path, const RowSink* sink = nullptr);

} // namespace reader
