/*
 * Checks the lock that keeps a second instance from starting and the start decision built on it.
 * Startup_LockName picks a lock name from the arguments, and Startup_Decide tries to take that
 * lock with the InstanceLock handed in before it judges the token. After a decision to run, that
 * object holds the lock, so it must stay alive for as long as other starts are to be refused. One
 * test forks a real process to see what remains of a lock after an abrupt end.
 */
#include "shell/core/Startup.h"
#include "common/TestDb.h"
#include "shell/core/InstanceLock.h"

#include <QFile>
#include <QStringList>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace shell_startup_test {

namespace {

// Lock names unique to this test run, so that a running program or another test run is never disturbed.
QString name(const char* base)
{
    // For base A in process 4711 this gives qctest-A-4711. Repeated calls in one process agree,
    // but a forked child would get another name.
    return QStringLiteral("qctest-%1-%2").arg(QString::fromLatin1(base)).arg(::getpid());
}

TEST(InstanceLockTest, SecondHolderOfTheSameNameIsRefusedAnotherNameRuns)
{
    // All three live in one process, so the lock must also refuse a second object of the same
    // process, not just another process.
    InstanceLock first, second, other;
    ASSERT_TRUE(first.tryLock(name("A")));
    EXPECT_FALSE(second.tryLock(name("A")));
    EXPECT_TRUE(other.tryLock(name("B")));
    first.unlock();
    EXPECT_TRUE(second.tryLock(name("A")));
}

// A lock let go leaves no file in the temporary folder (every test database used to leave one), and the name locks
// again as before; a refused taker removes nothing of the holder's.
TEST(InstanceLockTest, LettingGoRemovesTheFileAndTheNameLocksAgain)
{
    // The file name can be asked for without holding the lock, so the test can look for the file
    // before and after.
    const QString file = InstanceLock::lockFileName(name("tidy"));
    InstanceLock holder, refused;
    ASSERT_TRUE(holder.tryLock(name("tidy")));
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(refused.tryLock(name("tidy")));
    // Unlocking an object that never got the lock must change nothing; the file still belongs to
    // holder.
    refused.unlock();
    EXPECT_TRUE(QFile::exists(file));
    holder.unlock();
    EXPECT_FALSE(QFile::exists(file));
    // The roles are swapped: an object refused earlier can be used again, and the former holder is
    // now the one refused.
    ASSERT_TRUE(refused.tryLock(name("tidy")));
    EXPECT_FALSE(holder.tryLock(name("tidy")));
    {
        // Covers the destructor, where the refused.unlock() above covered the explicit call.
        InstanceLock scoped;
        EXPECT_FALSE(scoped.tryLock(name("tidy")));
    }
    EXPECT_TRUE(QFile::exists(file)) << "a refused taker going out of scope took the holder's file";
}

TEST(InstanceLockTest, ProcessThatDiedWithoutUnlockingLeavesNoLock)
{
    const QString lockName = name("crash"); // before the fork: the name carries the process id
    // Carries one byte from the child to the parent, so that the parent tries the lock only after
    // the child has taken it.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        InstanceLock lock;
        // The child cannot report through the test framework of the parent, so it sends its result
        // as a character: 1 for locked, 0 for refused.
        const char ok = lock.tryLock(lockName) ? '1' : '0';
        (void)!::write(ready[1], &ok, 1);
        ::sleep(1);
        ::_exit(3); // no destructor, no unlock: as a crash would leave it
    }
    char ok = 0;
    // Blocks until the child has written its byte.
    ASSERT_EQ(::read(ready[0], &ok, 1), 1);
    EXPECT_EQ(ok, '1');
    {
        // Has to happen while the child is still in its one-second sleep, since the lock counts
        // only as long as its process lives.
        InstanceLock whileAlive;
        EXPECT_FALSE(whileAlive.tryLock(lockName));
    }
    // The parent waits for the child to end before the last attempt; trying earlier could still
    // meet a living holder.
    int status = 0;
    ::waitpid(child, &status, 0);
    InstanceLock afterwards;
    EXPECT_TRUE(afterwards.tryLock(lockName));
}

TEST(InstanceLockTest, NamesThatDifferOnlyInCaseOrAreLongAreDistinctLocks)
{
    InstanceLock lower, upper, longName;
    ASSERT_TRUE(lower.tryLock(name("plant")));
    EXPECT_TRUE(upper.tryLock(name("PLANT")));
    // 300 characters of 가 take 900 bytes in UTF-8, more than the 255 bytes common file systems
    // allow for a file name, so the name cannot serve as a file name unchanged.
    EXPECT_TRUE(longName.tryLock(name("x") + QString(300, QChar(u'가'))));
}

struct DecisionCase
{
    const char* label;
    QStringList args;
    QString heldByOther; // a lock another instance holds already ("" = none)
    StartupDecision expected;
    // The name expected from Startup_LockName. It is checked before any case is skipped, so it is
    // tested even where NAVQC is in use.
    QString lockName;
};

TEST(StartupTest, LockIsPerDataFolderAndDataSource)
{
    const QString a = name("srcA");
    // One folder is written with a closing slash and one without; the lock must depend on the
    // folder meant, not on its spelling.
    const QString home1 = qctest::tempDir() + "/home1/", home2 = qctest::tempDir() + "/home2";
    // Declared outside the loop so that its lock is held through all the cases.
    InstanceLock first;
    ASSERT_EQ(Startup_Decide({"KMR4918", a}, first, home1), StartupDecision::Run);
    struct Case
    {
        const char* label;
        QStringList args;
        QString folder;
        StartupDecision expected;
    };
    const Case cases[] = {
        {"same folder, same source", {"KMR4918", a}, home1, StartupDecision::EndSilently},
        {"same folder written otherwise",
         {"KMR4918", a},
         qctest::tempDir() + "/home1/../home1",
         StartupDecision::EndSilently},
        {"another data folder, same source", {"KMR4918", a}, home2, StartupDecision::Run},
        {"same folder, another source", {"KMR4918", name("srcB")}, home1, StartupDecision::Run},
    };
    for (const Case& c : cases) {
        // A new object for each case: a lock gained in a case that may run is released before the
        // next one.
        InstanceLock second;
        EXPECT_EQ(Startup_Decide(c.args, second, c.folder), c.expected) << c.label;
    }
}

TEST(StartupTest, LockBeforeTokenAndTokenCases)
{
    const QString a = name("srcA");
    const QString b = name("srcB");
    // The one lock name here that is not unique to this test run, which is why the loop below can
    // skip cases.
    const QString navqc = DefaultLockName;
    // The second argument names the lock only when there are exactly two arguments; with one,
    // three or none the default name applies. The source therefore decides the lock even when the
    // token is wrong.
    const QList<DecisionCase> cases = {
        {"token only", {"KMR4918"}, "", StartupDecision::Run, navqc},
        {"token and source", {"KMR4918", a}, "", StartupDecision::Run, a},
        {"second start, same source", {"KMR4918", a}, a, StartupDecision::EndSilently, a},
        {"another source beside it", {"KMR4918", b}, a, StartupDecision::Run, b},
        {"three arguments use NAVQC", {"KMR4918", a, "x"}, "", StartupDecision::Run, navqc},
        {"no argument", {}, "", StartupDecision::NoArgument, navqc},
        {"no argument while NAVQC is held", {}, navqc, StartupDecision::EndSilently, navqc},
        {"token in other letter case", {"kmr4918"}, "", StartupDecision::WrongToken, navqc},
        {"wrong token with a source", {"KMR4919", a}, "", StartupDecision::WrongToken, a},
    };
    for (const DecisionCase& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Startup_LockName(c.args), c.lockName);
        InstanceLock other;
        // The condition also takes the lock: when tryLock succeeds, other holds it until the end
        // of this case.
        if (!c.heldByOther.isEmpty() && !other.tryLock(c.heldByOther))
            continue; // NAVQC held by a program running on this machine
        InstanceLock mine;
        const StartupDecision d = Startup_Decide(c.args, mine);
        // Nothing in this case holds the lock, so a silent end on the default name means that
        // another process has it.
        if (c.heldByOther.isEmpty() && c.lockName == navqc && d == StartupDecision::EndSilently)
            continue; // the same
        EXPECT_EQ(d, c.expected);
    }
}

TEST(StartupTest, MessagesOfFailedChecks)
{
    EXPECT_EQ(Startup_Message(StartupDecision::NoArgument),
              QStringLiteral("프로그램이 정상적으로 실행되지 않았습니다.(CNO.0)"));
    EXPECT_EQ(Startup_Message(StartupDecision::WrongToken),
              QStringLiteral("프로그램이 정상적으로 실행되지 않았습니다.(CNO.1)"));
    EXPECT_TRUE(Startup_Message(StartupDecision::EndSilently).isEmpty());
}

} // namespace

} // namespace shell_startup_test
