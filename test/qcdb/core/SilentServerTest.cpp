// A company's PostgreSQL server that stops answering without closing the connection (a hung server, a dead network
// path, its session's process stopped): every wait on it ends within its bound with the Korean message, the program
// goes on, a save is kept whole or not at all, and the next action after the server is back works. A statement the
// server is at work on, however long, is waited for; a row another client holds locked is given up with the busy
// message. The same for an ERP or a controller's database reached through ODBC (psqlODBC here, the path SQL Server
// takes through FreeTDS) or MySQL's driver, whose sockets the drivers do not give.
#include "common/TestDb.h"
#include "qcdb/core/AnswerWatch.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>
#include <tuple>
#include <vector>

namespace qcdb_silent_server_test {

using namespace Qt::StringLiterals;
using Clock = std::chrono::steady_clock;

namespace {

// A TCP relay between the client and the server that can be told to stop forwarding: it then keeps every connection
// open and lets nothing through either way (a network path gone dead, a server hung as a whole), and new connections
// are taken but never answered. Resumed, it forwards again what it held.
class SilentProxy
{
public:
    SilentProxy(const QString& host, int port) : m_host(host), m_port(port)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (::bind(m_listen, reinterpret_cast<sockaddr*>(&a), len) == 0 && ::listen(m_listen, 16) == 0 &&
            ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            m_ownPort = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~SilentProxy()
    {
        m_end = true;
        m_thread.join();
        for (const auto& [client, server] : m_pairs) {
            ::close(client);
            ::close(server);
        }
        ::close(m_listen);
    }
    int port() const { return m_ownPort; }
    // Silent for 15 s at most: a wait that the program does not end fails the test instead of holding it.
    void stop()
    {
        m_stoppedAt = Clock::now();
        m_silent = true;
    }
    void resume() { m_silent = false; }

private:
    void run()
    {
        while (!m_end) {
            if (m_silent && Clock::now() - m_stoppedAt.load() > std::chrono::seconds(15))
                m_silent = false;
            std::vector<pollfd> fds{{m_listen, POLLIN, 0}};
            if (!m_silent)
                for (const auto& [client, server] : m_pairs) {
                    fds.push_back({client, POLLIN, 0});
                    fds.push_back({server, POLLIN, 0});
                }
            if (::poll(fds.data(), fds.size(), 50) <= 0)
                continue;
            if (fds[0].revents & POLLIN) {
                // Held while silent: the backlog takes the connection, and nobody answers it.
                if (!m_silent)
                    accept();
            }
            for (size_t i = 1; i < fds.size(); ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                    continue;
                const auto& pair = m_pairs[(i - 1) / 2];
                const int from = fds[i].fd;
                const int to = from == pair.first ? pair.second : pair.first;
                char buf[16384];
                const ssize_t n = ::read(from, buf, sizeof buf);
                if (n <= 0) {
                    ::shutdown(to, SHUT_WR);
                    continue;
                }
                for (ssize_t done = 0; done < n;) {
                    const ssize_t w = ::write(to, buf + done, n - done);
                    if (w <= 0)
                        break;
                    done += w;
                }
            }
        }
    }
    void accept()
    {
        const int client = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            return;
        const int server = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(quint16(m_port));
        ::inet_pton(AF_INET, m_host.toLatin1().constData(), &a.sin_addr);
        if (::connect(server, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
            ::close(client);
            ::close(server);
            return;
        }
        m_pairs.push_back({client, server});
    }

    QString m_host;
    int m_port = 0;
    int m_listen = -1;
    int m_ownPort = 0;
    std::vector<std::pair<int, int>> m_pairs;
    std::atomic<bool> m_silent{false};
    std::atomic<Clock::time_point> m_stoppedAt{};
    std::atomic<bool> m_end{false};
    std::thread m_thread;
};

// Short bounds, so that the suite waits seconds, not the program's own.
const qcdb::AnswerBounds kBounds{std::chrono::milliseconds(500), std::chrono::milliseconds(700),
                                 std::chrono::milliseconds(1000)};
// The longest a cut wait may take here: the silence, the question, and a margin for a loaded machine.
constexpr auto kCutWithin = std::chrono::milliseconds(4000);

const QString kSilent = u"데이타베이스 서버가 응답하지 않습니다."_s;

// Runs the action and returns what it threw (empty when it did not), and how long it took.
template <typename F> std::pair<QString, Clock::duration> attempt(F&& action)
{
    const Clock::time_point start = Clock::now();
    try {
        action();
    } catch (const qcdb::DbError& e) {
        return {e.text(), Clock::now() - start};
    }
    return {QString(), Clock::now() - start};
}

// The record saved as a form saves it: its row and its log line in one transaction.
void saveRecord(qcdb::QcDatabase& db, int value, const std::function<void()>& between = {})
{
    qcdb::WriteTransaction tx(db);
    db.exec(u"UPDATE QC_SILENT SET V = ? WHERE ID = 1"_s, {value});
    if (between)
        between();
    db.exec(u"INSERT INTO QC_SILENT_LOG (V) VALUES (?)"_s, {value});
    tx.commit();
}

// The saved record and its log agree: a save was kept whole or not at all.
void expectSavedWhole(qcdb::QcDatabase& direct, int value)
{
    const int row = direct.scalar(u"SELECT COUNT(*) FROM QC_SILENT WHERE V = ?"_s, {value}).toInt();
    const int log = direct.scalar(u"SELECT COUNT(*) FROM QC_SILENT_LOG WHERE V = ?"_s, {value}).toInt();
    EXPECT_EQ(row, log) << "value " << value;
}

// The path to the server goes silent during a read and during a save (before and at its COMMIT): each ends within the
// bound with the message, and once the path is back the same connection object reads and saves again.
void expectEveryWaitEnded(qcdb::QcDatabase& db, SilentProxy& proxy, qcdb::QcDatabase& direct)
{
    ASSERT_EQ(db.scalar(u"SELECT V FROM QC_SILENT WHERE ID = 1"_s).toInt(), 0);
    const struct
    {
        const char* what;
        std::function<void(qcdb::QcDatabase&, SilentProxy&)> action;
        const char* tail; // what the message says of the work
        int value;        // the save's value, 0 for a read
    } cases[] = {
        {"read",
         [](qcdb::QcDatabase& d, SilentProxy& p) {
             p.stop();
             d.select(u"SELECT * FROM QC_SILENT"_s);
         },
         "다음 작업에서 다시 연결합니다.", 0},
        {"save", [](qcdb::QcDatabase& d, SilentProxy& p) { saveRecord(d, 11, [&] { p.stop(); }); },
         "저장하던 내용은 저장되지 않았습니다.", 11},
        {"commit",
         [](qcdb::QcDatabase& d, SilentProxy& p) {
             qcdb::WriteTransaction tx(d);
             d.exec(u"UPDATE QC_SILENT SET V = 12 WHERE ID = 1"_s);
             d.exec(u"INSERT INTO QC_SILENT_LOG (V) VALUES (12)"_s);
             p.stop();
             tx.commit();
         },
         "저장이 끝났는지 확인하지 못했습니다.", 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [said, took] = attempt([&] { c.action(db, proxy); });
        EXPECT_TRUE(said.startsWith(kSilent)) << said.toStdString();
        EXPECT_TRUE(said.contains(QString::fromUtf8(c.tail))) << said.toStdString();
        EXPECT_LT(took, kCutWithin);
        EXPECT_FALSE(db.inTransaction());
        proxy.resume();
        // The next action opens the connection again and works.
        const auto [again, ignored] = attempt([&] { EXPECT_GE(db.scalar(u"SELECT V FROM QC_SILENT"_s).toInt(), 0); });
        EXPECT_EQ(again, QString());
        if (c.value)
            expectSavedWhole(direct, c.value);
    }
    // A save after all that is kept as usual.
    EXPECT_EQ(attempt([&] { saveRecord(db, 13); }).first, QString());
    EXPECT_EQ(direct.scalar(u"SELECT V FROM QC_SILENT WHERE ID = 1"_s).toInt(), 13);
    expectSavedWhole(direct, 13);
}

// A fresh PostgreSQL database of the suite's own, reached directly and through a proxy of its own.
class SilentServerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("QC_TEST_PG").isEmpty())
            GTEST_SKIP() << "QC_TEST_PG is not set";
        qcdb::setAnswerBounds(kBounds);
        direct = qctest::openFreshDb("PostgreSQL");
        ASSERT_TRUE(direct);
        const QString connection = qctest::lastConnectionString("PostgreSQL");
        qcdb::ConnectionInfo info;
        QString error;
        ASSERT_TRUE(qcdb::ConnectionInfo::parse(connection, &info, &error));
        proxy = std::make_unique<SilentProxy>(info.serverHost() == u"localhost"_s ? u"127.0.0.1"_s : info.serverHost(),
                                              info.serverPort());
        ASSERT_GT(proxy->port(), 0);
        proxied = qcdb::withConnectionValue(connection, u"Data Source"_s, u"127.0.0.1,%1"_s.arg(proxy->port()));
        direct->createTable(u"CREATE TABLE QC_SILENT (ID INTEGER PRIMARY KEY, V INTEGER)"_s);
        direct->createTable(u"CREATE TABLE QC_SILENT_LOG (V INTEGER)"_s);
        direct->exec(u"INSERT INTO QC_SILENT (ID, V) VALUES (1, 0)"_s);
    }
    void TearDown() override
    {
        if (proxy)
            proxy->resume();
        qcdb::setAnswerBounds({});
    }
    std::unique_ptr<qcdb::QcDatabase> openProxied()
    {
        QString error;
        auto db = qcdb::QcDatabase::open(proxied, &error);
        EXPECT_TRUE(db) << error.toStdString();
        return db;
    }
    static void save(qcdb::QcDatabase& db, int value, const std::function<void()>& between = {})
    {
        saveRecord(db, value, between);
    }
    void expectWhole(int value) { expectSavedWhole(*direct, value); }

    std::unique_ptr<qcdb::QcDatabase> direct;
    std::unique_ptr<SilentProxy> proxy;
    QString proxied;
};

// The path to the server goes silent during a read and during a save (before and at its COMMIT): each ends within the
// bound with the message, and once the path is back the same connection object reads and saves again.
TEST_F(SilentServerTest, SilentPathEndsEveryWaitWithinTheBound)
{
    auto db = openProxied();
    ASSERT_TRUE(db);
    expectEveryWaitEnded(*db, *proxy, *direct);
}

// A read of a thread of its own, on its own connection (the background reads of counts and statistics): the same
// bound holds there, and the thread reads again once the path is back.
TEST_F(SilentServerTest, BackgroundReadOfAThreadOfItsOwn)
{
    QString opened, said, again;
    Clock::duration took{};
    std::thread worker([&] {
        auto own = qcdb::QcDatabase::open(proxied, &opened);
        if (!own)
            return;
        proxy->stop();
        std::tie(said, took) = attempt([&] { own->scalar(u"SELECT COUNT(*) FROM QC_SILENT_LOG"_s); });
        proxy->resume();
        again = attempt([&] { own->scalar(u"SELECT COUNT(*) FROM QC_SILENT_LOG"_s); }).first;
    });
    worker.join();
    ASSERT_EQ(opened, QString());
    EXPECT_TRUE(said.startsWith(kSilent)) << said.toStdString();
    EXPECT_LT(took, kCutWithin);
    EXPECT_EQ(again, QString());
}

// The session's own server process stopped (kill -STOP) while the rest of the server answers: the statement it never
// read is given up within the bound, and the next action works on a new session. Through PostgreSQL's own driver and
// through ODBC (psqlODBC), whose session is asked for in the same way.
TEST_F(SilentServerTest, StoppedSessionProcess)
{
    const QString pg = qctest::lastConnectionString("PostgreSQL");
    const QString odbc = qcdb::withConnectionValue(qcdb::withConnectionValue(pg, u"Provider"_s, u"ODBC"_s), u"Driver"_s,
                                                   u"PostgreSQL Unicode"_s);
    for (const QString& connection : {pg, odbc}) {
        SCOPED_TRACE(connection.toStdString());
        QString error;
        auto db = qcdb::QcDatabase::open(connection, &error);
        ASSERT_TRUE(db) << error.toStdString();
        const int pid = db->scalar(u"SELECT pg_backend_pid()"_s).toInt();
        // Only a server of this machine's own, whose process this test may stop.
        QFile comm(u"/proc/%1/comm"_s.arg(pid));
        if (db->info().serverHost() != u"127.0.0.1"_s && db->info().serverHost() != u"localhost"_s)
            GTEST_SKIP() << "the server is not on this machine";
        if (!comm.open(QIODevice::ReadOnly) || !comm.readAll().startsWith("postgres") || ::kill(pid, SIGSTOP) != 0)
            GTEST_SKIP() << "the server's process cannot be stopped from here";
        // Let go after 15 s whatever happens: a wait that the program does not end fails the test instead of holding
        // it.
        std::atomic<bool> answered{false};
        std::thread letGo([&] {
            for (int i = 0; i < 150 && !answered; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ::kill(pid, SIGCONT);
        });
        const auto [said, took] = attempt([&] { db->select(u"SELECT * FROM QC_SILENT"_s); });
        answered = true;
        letGo.join();
        EXPECT_TRUE(said.startsWith(kSilent)) << said.toStdString();
        EXPECT_LT(took, kCutWithin);
        EXPECT_EQ(attempt([&] { EXPECT_NE(db->scalar(u"SELECT pg_backend_pid()"_s).toInt(), pid); }).first, QString());
    }
}

// A statement the server is at work on for many times the bound (a year's report) is waited for to its end; a row
// another client holds locked (another lab saving the same record) is given up with the busy message, nothing of
// the save kept, and the save goes through once the other client is done.
TEST_F(SilentServerTest, LongStatementWaitedForLockedRowGivenUp)
{
    auto db = openProxied();
    ASSERT_TRUE(db);
    const auto [slept, took] = attempt([&] { db->scalar(u"SELECT pg_sleep(2.5)"_s); });
    EXPECT_EQ(slept, QString());
    EXPECT_GE(took, std::chrono::milliseconds(2500));

    qcdb::WriteTransaction other(*direct);
    direct->exec(u"UPDATE QC_SILENT SET V = 20 WHERE ID = 1"_s);
    const auto [busy, waited] = attempt([&] { save(*db, 21); });
    EXPECT_EQ(busy, qcdb::databaseBusyMessage());
    EXPECT_LT(waited, kCutWithin);
    EXPECT_FALSE(db->inTransaction());
    other.rollback();
    expectWhole(21);
    EXPECT_EQ(attempt([&] { save(*db, 22); }).first, QString());
    EXPECT_EQ(direct->scalar(u"SELECT V FROM QC_SILENT WHERE ID = 1"_s).toInt(), 22);
    expectWhole(22);
}

// An outside database whose driver gives no socket: the ERP through ODBC (psqlODBC on the suite's PostgreSQL server),
// a controller's or an ERP's MySQL/MariaDB through MySQL's driver (QC_TEST_MY, started by .ci/run). Reached through
// the proxy as above.
class SilentOutsideServerTest : public ::testing::TestWithParam<std::string>
{
protected:
    bool odbc() const { return GetParam() == "ODBC"; }
    void SetUp() override
    {
        QString server;
        QString error;
        if (odbc()) {
            if (qEnvironmentVariable("QC_TEST_PG").isEmpty())
                GTEST_SKIP() << "QC_TEST_PG is not set";
            direct = qctest::openFreshDb("PostgreSQL");
            ASSERT_TRUE(direct);
            server = qctest::lastConnectionString("PostgreSQL");
        } else {
            server = qEnvironmentVariable("QC_TEST_MY");
            if (server.isEmpty())
                GTEST_SKIP() << "QC_TEST_MY is not set: a MariaDB server is needed (.ci/run starts one)";
            admin = qcdb::QcDatabase::open(server, &error);
            ASSERT_TRUE(admin) << error.toStdString();
            database = u"qc_silent_%1"_s.arg(QCoreApplication::applicationPid());
            admin->exec(u"DROP DATABASE IF EXISTS "_s + database);
            admin->exec(u"CREATE DATABASE "_s + database);
            server = qcdb::withConnectionValue(server, u"Initial Catalog"_s, database);
            direct = qcdb::QcDatabase::open(server, &error);
            ASSERT_TRUE(direct) << error.toStdString();
        }
        qcdb::setAnswerBounds(kBounds);
        qcdb::ConnectionInfo info;
        ASSERT_TRUE(qcdb::ConnectionInfo::parse(server, &info, &error));
        proxy = std::make_unique<SilentProxy>(info.serverHost() == u"localhost"_s ? u"127.0.0.1"_s : info.serverHost(),
                                              info.serverPort());
        ASSERT_GT(proxy->port(), 0);
        proxied = qcdb::withConnectionValue(server, u"Data Source"_s, u"127.0.0.1,%1"_s.arg(proxy->port()));
        if (odbc())
            proxied = qcdb::withConnectionValue(qcdb::withConnectionValue(proxied, u"Provider"_s, u"ODBC"_s),
                                                u"Driver"_s, u"PostgreSQL Unicode"_s);
        direct->createTable(u"CREATE TABLE QC_SILENT (ID INTEGER PRIMARY KEY, V INTEGER)"_s);
        direct->createTable(u"CREATE TABLE QC_SILENT_LOG (V INTEGER)"_s);
        direct->exec(u"INSERT INTO QC_SILENT (ID, V) VALUES (1, 0)"_s);
    }
    void TearDown() override
    {
        if (proxy)
            proxy->resume();
        qcdb::setAnswerBounds({});
        if (admin)
            admin->exec(u"DROP DATABASE IF EXISTS "_s + database);
    }

    std::unique_ptr<qcdb::QcDatabase> admin, direct;
    std::unique_ptr<SilentProxy> proxy;
    QString database, proxied;
};

// Every wait ends within the bound as on PostgreSQL's own driver; a statement the server is at work on for many
// times the bound is waited for to its end.
TEST_P(SilentOutsideServerTest, SilentPathEndsEveryWaitLongStatementWaitedFor)
{
    QString error;
    auto db = qcdb::QcDatabase::open(proxied, &error);
    ASSERT_TRUE(db) << error.toStdString();
    EXPECT_EQ(db->backend(), odbc() ? qcdb::Backend::Odbc : qcdb::Backend::MySQL);
    const auto [slept, took] =
        attempt([&] { db->scalar(odbc() ? u"SELECT pg_sleep(2.5)"_s : u"SELECT SLEEP(2.5)"_s); });
    EXPECT_EQ(slept, QString());
    EXPECT_GE(took, std::chrono::milliseconds(2500));
    expectEveryWaitEnded(*db, *proxy, *direct);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SilentOutsideServerTest, ::testing::Values("ODBC", "MySQL"),
                         [](const auto& info) { return info.param; });

} // namespace

} // namespace qcdb_silent_server_test
