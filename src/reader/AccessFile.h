#pragma once

#include "erpdb/core/AccessReader.h"
#include "reader/RowSink.h"

// The Access reading itself, done inside the helper process (qcreader) through libmdb; the program asks for it with
// erpdb::readAccessTable, which runs the helper.
namespace reader {

// With a sink, the columns and the rows that pass the filters go to it as they are read.
erpdb::SourceRead readAccessFile(const QString& file, const QString& table, const QList<erpdb::AccessFilter>& filters,
                                 const RowSink* sink = nullptr);

} // namespace reader
