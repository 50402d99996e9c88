#include "qcdb/core/HelperProgram.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <algorithm>

namespace qcdb {

QString helperProgram()
{
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                                     : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir(dir).filePath(QStringLiteral("qcreader"));
}

HelperRun runHelper(const QStringList& arguments, const QByteArray& input, int milliseconds, qsizetype maxOutput)
{
    HelperRun run;
    QProcess helper;
    helper.setProcessChannelMode(QProcess::SeparateChannels);
    helper.setStandardErrorFile(QProcess::nullDevice());
    const QDeadlineTimer deadline(milliseconds);
    helper.start(helperProgram(), arguments);
    if (!helper.waitForStarted(milliseconds))
        return run;
    if (!input.isEmpty())
        helper.write(input);
    helper.closeWriteChannel();
    // Repaints only: timers and input would run the program's own handlers in the middle of the caller's work.
    const bool mainThread = QCoreApplication::instance() && QThread::currentThread() == qApp->thread();
    while (helper.state() != QProcess::NotRunning) {
        if (deadline.hasExpired() || run.output.size() > maxOutput) {
            run.outcome = deadline.hasExpired() ? HelperRun::TimedOut : HelperRun::TooLarge;
            helper.kill();
            helper.waitForFinished(-1);
            return run;
        }
        helper.waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 100)));
        run.output += helper.readAllStandardOutput();
        if (mainThread)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }
    run.output += helper.readAllStandardOutput();
    run.outcome = helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0 ? HelperRun::Finished
                                                                                        : HelperRun::Crashed;
    return run;
}

} // namespace qcdb
