#pragma once

#include "erpdb/core/SourceTable.h"

#include "qcdb/core/HelperProgram.h"

#include <QByteArray>
#include <QStringList>

#include <functional>

// Runs the helper qcreader (built and installed beside the program) for a file whose format only a library we do not
// control can parse, and reads its answer. The helper gets a time limit here and memory and CPU limits of its own: a
// damaged file that crashes, hangs or swells it gives one message naming the file, and the program goes on.
namespace erpdb {

// Seconds the helper may go without handing back a row before it is stopped. A large file on a busy machine takes as
// long as it takes while its rows keep coming; a helper that makes no progress is stopped.
inline constexpr int kReaderSeconds = 10;

// The most of an answer that is taken (more than any table of a plant's program holds); beyond it the helper is
// stopped rather than the program filled.
inline constexpr qsizetype kMaxAnswerBytes = qsizetype(512) * 1024 * 1024;

// Told, during a read that has gone on for a second or more, of the file and the rows read so far; told once more
// with rows -1 when the read has ended. Set by the program's window to show a long read going on; none by default.
using ReadProgress = std::function<void(const QString& file, qint64 rows)>;
void setReadProgress(ReadProgress progress);

// The helper's answer to `arguments` (its standard input gets `input`); `file` names what is read in the messages of
// a helper that could not be started, was stopped, or ended without a whole answer.
SourceRead runReader(const QStringList& arguments, const QString& file, const QByteArray& input = {});

// How runReader tells what happened to a helper that gave no whole answer (after "파일을 읽을 수 없습니다. ").
QString readerFailureText(const qcdb::HelperRun& run);

} // namespace erpdb
