#include "qcdb/core/HelperProgram.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

#include <algorithm>

namespace qcdb {

QString helperProgram()
{
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir(dir).filePath(QStringLiteral("qcreader"));
}

HelperRun runHelperProgram(const QString& program, const QStringList& arguments, const QByteArray& input,
                           const HelperLimits& limits)
{
    HelperRun run;
    QProcess helper;
    helper.setProcessChannelMode(QProcess::SeparateChannels);
    helper.setStandardErrorFile(QProcess::nullDevice());
    // The helper ends with the program, however the program ends (closed, killed, crashed): a helper left waiting
    // on a silent server kept its connection open for minutes after the program had gone. The signal is sent when
    // the thread that started the helper ends, and this thread waits for the helper below.
    const pid_t parent = getpid();
    helper.setChildProcessModifier([parent] {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) // the program ended before the signal was asked for
            _exit(1);
    });
    const QDeadlineTimer total(limits.totalMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                                  : QDeadlineTimer(limits.totalMs));
    QDeadlineTimer silent(limits.silentMs);
    helper.start(program, arguments);
    if (!helper.waitForStarted(limits.totalMs < 0 ? limits.silentMs : std::min(limits.silentMs, limits.totalMs)))
        return run;
    if (!input.isEmpty())
        helper.write(input);
    helper.closeWriteChannel();
    // Repaints only: timers and input would run the program's own handlers in the middle of the caller's work.
    const bool mainThread = QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
    const auto stop = [&](HelperRun::Outcome why) {
        run.outcome = why;
        helper.kill();
        helper.waitForFinished(-1);
        return run;
    };
    while (helper.state() != QProcess::NotRunning) {
        if (total.hasExpired())
            return stop(HelperRun::TimedOut);
        if (silent.hasExpired())
            return stop(HelperRun::Silent);
        if (run.output.size() > limits.maxOutput)
            return stop(HelperRun::TooLarge);
        const qint64 wait = std::min(silent.remainingTime(), total.isForever() ? qint64(100) : total.remainingTime());
        helper.waitForReadyRead(int(std::clamp<qint64>(wait, 1, 100)));
        const QByteArray more = helper.readAllStandardOutput();
        if (!more.isEmpty()) {
            run.output += more;
            silent.setRemainingTime(limits.silentMs);
            if (limits.progress)
                limits.progress(run.output);
        }
        if (mainThread)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    run.output += helper.readAllStandardOutput();
    if (run.output.size() > limits.maxOutput) {
        run.outcome = HelperRun::TooLarge;
        return run;
    }
    run.outcome = helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0 ? HelperRun::Finished
                                                                                        : HelperRun::Crashed;
    return run;
}

HelperRun runHelper(const QStringList& arguments, const QByteArray& input, const HelperLimits& limits)
{
    return runHelperProgram(helperProgram(), arguments, input, limits);
}

HelperRun runHelper(const QStringList& arguments, const QByteArray& input, int milliseconds, qsizetype maxOutput)
{
    HelperLimits limits;
    limits.silentMs = milliseconds;
    limits.totalMs = milliseconds;
    limits.maxOutput = maxOutput;
    return runHelper(arguments, input, limits);
}

} // namespace qcdb
