#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The program's helper process, qcreader (src/reader), built and installed beside the executable: it does the work of
// libraries we do not control (damaged files, servers that never answer), so that they can be stopped from outside.
namespace qcdb {

// The helper's path: beside the running executable.
QString helperProgram();

// What a run of the helper came to.
struct HelperRun
{
    enum Outcome { Finished, NotStarted, TimedOut, TooLarge, Crashed };
    Outcome outcome = NotStarted;
    QByteArray output; // its standard output (Finished: whole)
};

// Runs the helper with `arguments`, `input` on its standard input, for at most `milliseconds`, collecting at most
// `maxOutput` bytes of its output; a helper over either limit is killed. Finished means it ended by itself with exit
// code 0. Meanwhile pending repaints of the program's windows are still done.
HelperRun runHelper(const QStringList& arguments, const QByteArray& input, int milliseconds, qsizetype maxOutput);

} // namespace qcdb
