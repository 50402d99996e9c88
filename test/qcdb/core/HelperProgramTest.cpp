// The helper process is held to its limits by what it does, not by how long the whole job takes: a helper that keeps
// writing goes on, one that falls silent is stopped, one that writes too much is stopped; and it never outlives the
// program that started it.
#include "qcdb/core/HelperProgram.h"
#include "common/KillChild.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <csignal>

namespace qcdb_helper_program_test {

namespace {

using namespace qcdb;

struct LimitCase
{
    const char* name;
    const char* script; // run by /bin/sh -c
    HelperLimits limits;
    HelperRun::Outcome outcome;
    QByteArray output; // what was collected (checked for Finished and Silent)
};

HelperLimits limits(int silentMs, int totalMs, qsizetype maxOutput)
{
    HelperLimits l;
    l.silentMs = silentMs;
    l.totalMs = totalMs;
    l.maxOutput = maxOutput;
    return l;
}

// The state letter of a process (R, S, Z…), or 0 when there is no such process.
char processState(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && close + 2 < text.size() ? text[close + 2] : 0;
}

// The process started by `parent` running `program` (its first child of that name), or 0.
qint64 childNamed(qint64 parent, const QByteArray& program)
{
    const QStringList pids = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& name : pids) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        if (!number)
            continue;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        const qsizetype open = text.indexOf('('), close = text.lastIndexOf(')');
        if (open < 0 || close < open)
            continue;
        const QList<QByteArray> rest = text.mid(close + 2).split(' ');
        if (text.mid(open + 1, close - open - 1) == program && rest.size() > 1 && rest[1].toLongLong() == parent)
            return pid;
    }
    return 0;
}

} // namespace

TEST(HelperProgram, IsStoppedForSilenceOrSizeNotForTakingLong)
{
    const QList<LimitCase> cases = {
        // Three seconds in all, never more than 0.3 s without a line: twice the silence allowed, and it finishes.
        {"a long run that keeps writing", "for i in 1 2 3 4 5 6 7 8 9 10; do echo R$i; sleep 0.3; done",
         limits(1500, -1, 1024), HelperRun::Finished, "R1\nR2\nR3\nR4\nR5\nR6\nR7\nR8\nR9\nR10\n"},
        {"a run that falls silent after a line", "echo R1; sleep 30", limits(1500, -1, 1024), HelperRun::Silent,
         "R1\n"},
        {"a run silent from the start", "sleep 30", limits(1500, -1, 1024), HelperRun::Silent, ""},
        {"a run over its whole time, though writing",
         "while true; do echo R; sleep 0.1; done",
         limits(1500, 1500, 1 << 20),
         HelperRun::TimedOut,
         {}},
        {"a run that writes too much",
         "while true; do echo 0123456789012345678901234567890123456789; done",
         limits(5000, -1, 100000),
         HelperRun::TooLarge,
         {}},
        {"a run that fails", "echo R1; exit 3", limits(1500, -1, 1024), HelperRun::Crashed, {}},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        QList<QByteArray> told;
        HelperLimits l = c.limits;
        l.progress = [&](const QByteArray& output) { told << output; };
        QElapsedTimer clock;
        clock.start();
        const HelperRun run = runHelperProgram(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), c.script}, {}, l);
        EXPECT_EQ(run.outcome, c.outcome);
        if (c.outcome == HelperRun::Finished || c.outcome == HelperRun::Silent) {
            EXPECT_EQ(run.output, c.output);
        }
        // Stopped near its limit: not at once, not long after (the silent ones would have slept 30 s).
        if (c.outcome == HelperRun::Silent || c.outcome == HelperRun::TimedOut) {
            EXPECT_GE(clock.elapsed(), 1400);
            EXPECT_LT(clock.elapsed(), 10000);
        }
        // The caller is told of the output as it grows, each time more of it.
        for (qsizetype i = 1; i < told.size(); ++i)
            EXPECT_GT(told[i].size(), told[i - 1].size());
        if (c.outcome == HelperRun::Finished) {
            EXPECT_EQ(told.size() > 0 ? told.last() : QByteArray(), c.output);
        }
    }
}

// The child of the test below: the helper waits on a server that takes the connection and never answers.
TEST(HelperProgramKillChild, WaitsOnASilentServer)
{
    if (!qctest::isKillChild())
        GTEST_SKIP() << "run by HelperProgram.EndsWhenTheProgramEndsHoweverItEnds";
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(listen(listener, 4), 0); // the system takes the connection; nobody reads it
    socklen_t length = sizeof address;
    ASSERT_EQ(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    const QByteArray lines =
        QStringLiteral("QPSQL\npostgres\n127.0.0.1\n%1\nqc\nqc\n\n").arg(ntohs(address.sin_port)).toUtf8();
    qctest::killChildStarted();
    runHelper({QStringLiteral("connect")}, lines, 120000, 1024);
    close(listener);
}

// A helper left waiting on a silent server kept its connection open for minutes after the program had been ended.
// The program is ended here in the ways a user's program ends without closing: terminated and killed.
TEST(HelperProgram, EndsWhenTheProgramEndsHoweverItEnds)
{
    for (const int signal : {SIGTERM, SIGKILL}) {
        SCOPED_TRACE(signal == SIGTERM ? "terminated" : "killed");
        QProcess program;
        qctest::startChild(program, QStringLiteral("HelperProgramKillChild.WaitsOnASilentServer"), {});
        ASSERT_TRUE(program.waitForStarted(30000));
        QByteArray said;
        const QDeadlineTimer startDeadline(60000);
        while (!said.contains("started\n") && program.state() != QProcess::NotRunning && !startDeadline.hasExpired()) {
            program.waitForReadyRead(50);
            said += program.readAllStandardOutput();
        }
        ASSERT_TRUE(said.contains("started\n")) << said.toStdString();
        qint64 helper = 0;
        const QDeadlineTimer helperDeadline(30000);
        while (helper == 0 && !helperDeadline.hasExpired()) {
            helper = childNamed(program.processId(), "qcreader");
            if (helper == 0)
                QThread::msleep(20);
        }
        ASSERT_NE(helper, 0) << "the helper was never started";
        QThread::msleep(200); // the helper is connected and waiting
        ASSERT_NE(processState(helper), 0);
        ::kill(pid_t(program.processId()), signal);
        program.waitForFinished(10000);
        QElapsedTimer clock;
        clock.start();
        // Gone, or ended and waiting only to be reaped by whoever adopted it.
        while (processState(helper) != 0 && processState(helper) != 'Z' && clock.elapsed() < 1000)
            QThread::msleep(10);
        const char state = processState(helper);
        EXPECT_TRUE(state == 0 || state == 'Z') << "the helper is still there: state " << state;
        if (state != 0 && state != 'Z')
            ::kill(pid_t(helper), SIGKILL);
    }
}

} // namespace qcdb_helper_program_test
