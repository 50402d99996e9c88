#pragma once

#include "erpdb/core/SourceTable.h"

#include <QString>

// Paradox tables (.db files) that other vendors' shipping programs keep in a folder, one file per table. Field names
// and texts are in code page 949.
namespace erpdb {

// The path of a table's file in a folder, its name compared without letter case (the same program writes "GG.DB" at
// one plant and "gg.db" at the next); empty when the folder has no such file.
QString findTableFile(const QString& folder, const QString& fileName);

// Every record of the table, in the file's order: the field names as columns; texts as stored (trailing blanks kept),
// numbers in their shortest form, dates "yyyy-MM-dd", times "HH:mm:ss", logical fields "True"/"False", NULL and
// binary fields as "". A missing or unreadable file, or a record that cannot be read, gives the message naming the
// file (and the record) and no rows.
SourceRead readParadoxTable(const QString& path);

} // namespace erpdb
