#pragma once

#include "erpdb/core/SourceTable.h"

#include <QByteArray>

// What the file-reading helper (qcreader) hands back on its standard output, and how the program reads it. One line
// per item, UTF-8, fields separated by tabs, with backslash, tab, CR and LF written as \\, \t, \r and \n:
//   C <column> <column> …   the columns (once, before the rows)
//   R <value> <value> …     one row
//   M <message>             the read failed; the message the user reads
//   E                       the end: an answer without it was cut off (the helper died while writing)
namespace erpdb {

QByteArray readerColumnsLine(const QStringList& columns);
QByteArray readerRowLine(const QStringList& row);
QByteArray readerMessageLine(const QString& message);
QByteArray readerEndLine();

// The answer read back; false when it is not a whole answer (no end line, a line of no known kind), the table then
// holds nothing.
bool parseReaderAnswer(const QByteArray& answer, SourceRead* read);

} // namespace erpdb
