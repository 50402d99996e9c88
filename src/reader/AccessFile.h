#pragma once

#include "erpdb/core/AccessReader.h"

// The Access reading itself, done inside the helper process (qcreader) through libmdb; the program asks for it with
// erpdb::readAccessTable, which runs the helper.
namespace reader {

erpdb::SourceRead readAccessFile(const QString& file, const QString& table, const QList<erpdb::AccessFilter>& filters);

} // namespace reader
