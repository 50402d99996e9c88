#pragma once

#include "erpdb/core/SourceTable.h"

#include <QByteArray>
#include <QStringList>

// Runs the helper qcreader (built and installed beside the program) for a file whose format only a library we do not
// control can parse, and reads its answer. The helper gets a time limit here and memory and CPU limits of its own: a
// damaged file that crashes, hangs or swells it gives one message naming the file, and the program goes on.
namespace erpdb {

// Seconds the helper may take before it is stopped.
inline constexpr int kReaderSeconds = 10;

// The helper's answer to `arguments` (its standard input gets `input`); `file` names what is read in the messages of
// a helper that could not be started, was stopped, or ended without a whole answer.
SourceRead runReader(const QStringList& arguments, const QString& file, const QByteArray& input = {});

} // namespace erpdb
