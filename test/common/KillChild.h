#pragma once

// Kills a child process in the middle of its work: the test program runs itself again, limited to one child test
// that does the work, and kills it (SIGKILL, as a power cut or the task manager would) once it has said that the work
// is under way and a little more time has passed. The caller then checks that what the work writes is as it was
// before or as it is after, never between.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QThread>

#include <cstdio>

namespace qctest {

// The environment variable that makes a child test run (without it, the child tests skip themselves).
inline constexpr const char* kKillChildVariable = "QC_KILL_CHILD";

// Said by a child on its standard output when its work is under way.
inline void killChildStarted()
{
    std::fputs("started\n", stdout);
    std::fflush(stdout);
}

// Starts this test program again as a child running the child test `filter` with `env` added.
inline void startChild(QProcess& child, const QString& filter, const QProcessEnvironment& env)
{
    QProcessEnvironment all = QProcessEnvironment::systemEnvironment();
    for (const QString& key : env.keys())
        all.insert(key, env.value(key));
    all.insert(QString::fromLatin1(kKillChildVariable), QStringLiteral("1"));
    // The child runs exactly its one test, whatever share of the suite its parent ran.
    all.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    all.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    all.remove(QStringLiteral("GTEST_SHARD_STATUS_FILE"));
    child.setProcessEnvironment(all);
    child.setStandardErrorFile(QProcess::nullDevice());
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
}

enum class KillOutcome { Killed, FinishedFirst, NeverStarted };

// Runs the child test `filter` (a GoogleTest filter) with `env` added, waits for its "started" and kills it
// `delayMs` later. A child that ended by itself first is reported so.
inline KillOutcome killChildMidway(const QString& filter, const QProcessEnvironment& env, int delayMs)
{
    QProcess child;
    startChild(child, filter, env);
    if (!child.waitForStarted(30000))
        return KillOutcome::NeverStarted;
    QByteArray said;
    const QDeadlineTimer deadline(120000);
    while (!said.contains("started\n") && child.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        child.waitForReadyRead(50);
        said += child.readAllStandardOutput();
    }
    if (!said.contains("started\n")) {
        child.kill();
        child.waitForFinished(-1);
        return KillOutcome::NeverStarted;
    }
    if (delayMs > 0)
        QThread::msleep(ulong(delayMs));
    const bool running = child.state() != QProcess::NotRunning;
    child.kill();
    child.waitForFinished(-1);
    return running ? KillOutcome::Killed : KillOutcome::FinishedFirst;
}

// Runs the child test `filter` to its end, unkilled: the milliseconds from its "started" to its exit, so that a kill
// test can spread its kills over the whole work whatever the machine's speed; -1 when it never said "started" or did
// not pass (what it said is then in *output, for the failure message).
inline int childRunMilliseconds(const QString& filter, const QProcessEnvironment& env, QByteArray* output = nullptr)
{
    QProcess child;
    startChild(child, filter, env);
    if (!child.waitForStarted(30000))
        return -1;
    QByteArray said;
    QElapsedTimer since;
    const QDeadlineTimer deadline(300000);
    while (child.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        child.waitForReadyRead(5);
        said += child.readAllStandardOutput();
        if (!since.isValid() && said.contains("started\n"))
            since.start();
    }
    if (child.state() != QProcess::NotRunning) {
        child.kill();
        child.waitForFinished(-1);
        return -1;
    }
    said += child.readAllStandardOutput();
    if (output)
        *output = said;
    const bool passed = child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
    return since.isValid() && passed ? int(since.elapsed()) : -1;
}

// True in the child run: the child tests skip themselves otherwise.
inline bool isKillChild()
{
    return qEnvironmentVariableIsSet(kKillChildVariable);
}

} // namespace qctest
