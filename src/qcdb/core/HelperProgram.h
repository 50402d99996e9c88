#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The program's helper process, qcreader (src/reader), built and installed beside the executable: it does the work of
// libraries we do not control (damaged files, servers that never answer), so that they can be stopped from outside.
namespace qcdb {

// The helper's path: beside the running executable.
QString helperProgram();

// What a run of the helper came to.
struct HelperRun
{
    // TimedOut: over its whole time; Silent: it wrote nothing more for too long; TooLarge: over its output's cap.
    enum Outcome { Finished, NotStarted, TimedOut, Silent, TooLarge, Crashed };
    Outcome outcome = NotStarted;
    QByteArray output; // its standard output (Finished: whole)
};

// The limits a run of the helper is held to; a helper over any of them is killed.
struct HelperLimits
{
    int silentMs = 10000;            // the longest it may go without writing anything more
    int totalMs = -1;                // the longest it may run in all (-1: as long as it keeps writing)
    qsizetype maxOutput = 64 * 1024; // the most of its output that is collected
    // Told the output collected so far, each time more has come.
    std::function<void(const QByteArray& output)> progress;
};

// Runs `program` as the helper is run (see runHelper); for the helper itself and for tests of the limits.
HelperRun runHelperProgram(const QString& program, const QStringList& arguments, const QByteArray& input,
                           const HelperLimits& limits);

// Runs the helper with `arguments`, `input` on its standard input, within `limits`. Finished means it ended by itself
// with exit code 0. Meanwhile pending repaints of the program's windows are still done. The helper ends with the
// program, however the program ends.
HelperRun runHelper(const QStringList& arguments, const QByteArray& input, const HelperLimits& limits);

// The same, for at most `milliseconds` in all, collecting at most `maxOutput` bytes.
HelperRun runHelper(const QStringList& arguments, const QByteArray& input, int milliseconds, qsizetype maxOutput);

} // namespace qcdb
