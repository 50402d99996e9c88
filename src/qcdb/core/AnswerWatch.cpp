#include "qcdb/core/AnswerWatch.h"
#include "qcdb/core/WatchedLink.h"

#include <QByteArray>
#include <QHash>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>

#include <libpq-fe.h>

#include <algorithm>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#ifndef Q_OS_WIN
#include <dirent.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#else
#include <winsock2.h>
#endif

namespace qcdb {

namespace {

using Clock = std::chrono::steady_clock;

std::mutex g_boundsMutex;
AnswerBounds g_bounds;

// What the question to the server found.
enum class Verdict { Working, Silent };

// Waits until the socket is ready for what libpq wants, no later than the deadline.
bool waitFor(int socket, bool forWriting, Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0 || socket < 0)
        return false;
#ifndef Q_OS_WIN
    pollfd p{socket, short(forWriting ? POLLOUT : POLLIN), 0};
    return ::poll(&p, 1, int(left)) == 1;
#else
    WSAPOLLFD p{SOCKET(socket), short(forWriting ? POLLOUT : POLLIN), 0};
    return WSAPoll(&p, 1, int(left)) == 1;
#endif
}

// Asks the server, on a connection of the question's own and within the probe bound, whether the watched session is
// running a statement. Everything that keeps the answer from coming in time counts as silence: a server that is
// stopped or hung takes no new connection or answers no question, a dead network path carries neither.
Verdict askPostgres(const WatchedLink& target, std::chrono::milliseconds bound)
{
    const Clock::time_point deadline = Clock::now() + bound;
    const char* keys[] = {"host", "port", "dbname", "user", "password", "application_name", nullptr};
    const char* values[] = {target.host.constData(),
                            target.port.constData(),
                            target.database.constData(),
                            target.user.constData(),
                            target.password.constData(),
                            "qc-answer-check",
                            nullptr};
    PGconn* c = PQconnectStartParams(keys, values, 0);
    const auto finish = [c] {
        if (c)
            PQfinish(c);
    };
    if (!c || PQstatus(c) == CONNECTION_BAD) {
        finish();
        return Verdict::Silent;
    }
    for (PostgresPollingStatusType st = PGRES_POLLING_WRITING; st != PGRES_POLLING_OK;) {
        if (st == PGRES_POLLING_FAILED || !waitFor(PQsocket(c), st == PGRES_POLLING_WRITING, deadline)) {
            finish();
            return Verdict::Silent;
        }
        st = PQconnectPoll(c);
    }
    const QByteArray pid = QByteArray::number(target.session);
    const char* params[] = {pid.constData()};
    if (!PQsendQueryParams(c, "SELECT state FROM pg_stat_activity WHERE pid = $1", 1, nullptr, params, nullptr, nullptr,
                           0)) {
        finish();
        return Verdict::Silent;
    }
    // The question is a few bytes: it leaves at once, and only the answer is waited for.
    while (PQflush(c) == 1)
        if (!waitFor(PQsocket(c), true, deadline)) {
            finish();
            return Verdict::Silent;
        }
    while (PQisBusy(c)) {
        if (!waitFor(PQsocket(c), false, deadline) || !PQconsumeInput(c)) {
            finish();
            return Verdict::Silent;
        }
    }
    bool working = false;
    while (PGresult* r = PQgetResult(c)) {
        if (PQresultStatus(r) == PGRES_TUPLES_OK && PQntuples(r) == 1 && !PQgetisnull(r, 0, 0))
            working = qstrcmp(PQgetvalue(r, 0, 0), "active") == 0;
        PQclear(r);
    }
    finish();
    return working ? Verdict::Working : Verdict::Silent;
}

// Asks through Qt's driver of the server (MySQL's, or the connection's own ODBC driver), on a thread of the question's
// own: a driver gives no way to wait on its open and its statement with a deadline of ours, only time-outs of its own
// in whole seconds. The thread's driver gives up by those soon after the bound; the answer is not waited for beyond it.
// MySQL: the session is at work while its command is not "Sleep" (a statement, a prepared one's run, a lock wait); the
// login sees its own sessions. Another server (SQL Server through FreeTDS): it is at work while it answers at all. Its
// sessions are threads of one server process, which hangs or is cut off as a whole; which statements another session
// runs a plain login may not see.
Verdict askThroughDriver(const WatchedLink& target, std::chrono::milliseconds bound)
{
    struct Outcome
    {
        std::mutex mutex;
        std::condition_variable done;
        bool answered = false;
        bool working = false;
    };
    auto outcome = std::make_shared<Outcome>();
    const qint64 seconds = std::max<qint64>(1, (bound.count() + 999) / 1000);
    std::thread([outcome, target, seconds] {
        static std::atomic<quint64> serial{0};
        const QString name = QStringLiteral("qc-answer-check-%1").arg(++serial);
        const bool mysql = target.server == WatchedLink::Server::MySQL;
        bool working = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(mysql ? QStringLiteral("QMYSQL") : target.driver, name);
            if (mysql) {
                db.setHostName(QString::fromUtf8(target.host));
                db.setPort(target.port.toInt());
                db.setDatabaseName(QString::fromUtf8(target.database));
                db.setUserName(QString::fromUtf8(target.user));
                db.setPassword(QString::fromUtf8(target.password));
                db.setConnectOptions(
                    QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%1;MYSQL_OPT_WRITE_TIMEOUT=%1")
                        .arg(seconds));
            } else {
                db.setDatabaseName(target.driverDatabase);
                db.setConnectOptions(
                    QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(seconds));
            }
            if (db.open()) {
                QSqlQuery q(db);
                if (mysql) {
                    q.prepare(QStringLiteral("SELECT COMMAND FROM information_schema.PROCESSLIST WHERE ID = ?"));
                    q.addBindValue(target.session);
                    working = q.exec() && q.next() &&
                              q.value(0).toString().compare(QLatin1String("Sleep"), Qt::CaseInsensitive) != 0;
                } else {
                    working = q.exec(QStringLiteral("SELECT 1"));
                }
            }
        }
        QSqlDatabase::removeDatabase(name);
        {
            std::lock_guard lock(outcome->mutex);
            outcome->answered = true;
            outcome->working = working;
        }
        outcome->done.notify_all();
    }).detach();
    std::unique_lock lock(outcome->mutex);
    outcome->done.wait_for(lock, bound, [&] { return outcome->answered; });
    return outcome->answered && outcome->working ? Verdict::Working : Verdict::Silent;
}

Verdict ask(const WatchedLink& target, std::chrono::milliseconds bound)
{
    return target.server == WatchedLink::Server::PostgreSQL ? askPostgres(target, bound)
                                                            : askThroughDriver(target, bound);
}

// The sockets the process holds, each with its identity.
std::vector<std::pair<int, quint64>> processSockets()
{
    std::vector<std::pair<int, quint64>> sockets;
#ifndef Q_OS_WIN
    const auto note = [&sockets](int fd) {
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISSOCK(st.st_mode))
            sockets.emplace_back(fd, quint64(st.st_ino));
    };
#ifdef Q_OS_LINUX
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        const int own = ::dirfd(dir);
        while (const dirent* e = ::readdir(dir)) {
            if (e->d_name[0] < '0' || e->d_name[0] > '9')
                continue;
            const int fd = std::atoi(e->d_name);
            if (fd != own)
                note(fd);
        }
        ::closedir(dir);
        return sockets;
    }
#endif
    for (int fd = 0; fd < 4096; ++fd)
        note(fd);
#endif
    return sockets;
}

} // namespace

LinkOpening::LinkOpening() : m_before(processSockets()) {}

int LinkOpening::socketTo(const QString& host, int port, quint64* socketId) const
{
#ifdef Q_OS_WIN
    Q_UNUSED(host);
    Q_UNUSED(port);
    Q_UNUSED(socketId);
    return -1;
#else
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.isEmpty() ||
        ::getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return -1;
    // The server's addresses, IPv4 ones as 4 bytes and IPv6 ones as 16.
    std::vector<QByteArray> addresses;
    for (const addrinfo* a = found; a; a = a->ai_next) {
        if (a->ai_family == AF_INET)
            addresses.emplace_back(
                reinterpret_cast<const char*>(&reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr), 4);
        else if (a->ai_family == AF_INET6)
            addresses.emplace_back(
                reinterpret_cast<const char*>(&reinterpret_cast<const sockaddr_in6*>(a->ai_addr)->sin6_addr), 16);
    }
    ::freeaddrinfo(found);
    int match = -1;
    int matches = 0;
    for (const auto& [fd, id] : processSockets()) {
        if (std::find(m_before.begin(), m_before.end(), std::pair<int, quint64>(fd, id)) != m_before.end())
            continue;
        sockaddr_storage peer{};
        socklen_t len = sizeof peer;
        if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0)
            continue;
        QByteArray address;
        int peerPort = 0;
        if (peer.ss_family == AF_INET) {
            const auto* in = reinterpret_cast<const sockaddr_in*>(&peer);
            address = QByteArray(reinterpret_cast<const char*>(&in->sin_addr), 4);
            peerPort = ntohs(in->sin_port);
        } else if (peer.ss_family == AF_INET6) {
            const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&peer);
            address = QByteArray(reinterpret_cast<const char*>(&in6->sin6_addr), 16);
            // An IPv4 server reached through an IPv6 socket.
            if (IN6_IS_ADDR_V4MAPPED(&in6->sin6_addr))
                address = address.right(4);
            peerPort = ntohs(in6->sin6_port);
        } else {
            continue;
        }
        if (peerPort != port || std::find(addresses.begin(), addresses.end(), address) == addresses.end())
            continue;
        match = fd;
        if (socketId)
            *socketId = id;
        ++matches;
    }
    return matches == 1 ? match : -1;
#endif
}

AnswerBounds answerBounds()
{
    std::lock_guard lock(g_boundsMutex);
    return g_bounds;
}

void setAnswerBounds(const AnswerBounds& bounds)
{
    std::lock_guard lock(g_boundsMutex);
    g_bounds = bounds;
}

// The links of the open connections. Never destroyed: a connection closed while the process ends still finds them.
std::mutex& linksMutex()
{
    static auto* mutex = new std::mutex;
    return *mutex;
}

QHash<QString, WatchedLink>& links()
{
    static auto* all = new QHash<QString, WatchedLink>;
    return *all;
}

void setWatchedLink(const QString& connectionName, const WatchedLink& link)
{
    std::lock_guard lock(linksMutex());
    links().insert(connectionName, link);
}

void forgetWatchedLink(const QString& connectionName)
{
    std::lock_guard lock(linksMutex());
    links().remove(connectionName);
}

// One thread for the whole process watches every wait of every connection, in whatever thread it runs. It sleeps
// until the earliest wait's bound runs out (or without end while nothing waits): a wait that is registered never has
// an earlier bound than those before it, so it wakes the thread only when the thread sleeps without end.
class AnswerWatcher
{
public:
    // Never destroyed: a connection closed while the process ends (a static's destructor) still finds it.
    static AnswerWatcher& instance()
    {
        static auto* watcher = new AnswerWatcher;
        return *watcher;
    }

    // Watches the wait from now, its link as it was when the connection opened (or as PostgreSQL's driver gives it).
    void add(AnswerWatch* w, const WatchedLink& link)
    {
        std::lock_guard lock(m_mutex);
        w->m_serial = ++m_serials;
        w->m_deadline = Clock::now() + answerBounds().silence;
        m_waits.push_back({w, link});
        if (!m_started) {
            m_started = true;
            std::thread([this] { run(); }).detach();
        } else if (m_idle)
            m_wake.notify_one();
    }

    // A wait that was never watched is not found.
    void remove(AnswerWatch* w)
    {
        std::lock_guard lock(m_mutex);
        const auto it = std::find_if(m_waits.begin(), m_waits.end(), [w](const Wait& x) { return x.watch == w; });
        if (it != m_waits.end())
            m_waits.erase(it);
    }

private:
    struct Wait
    {
        AnswerWatch* watch;
        WatchedLink link;
    };

    AnswerWatcher() = default;

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            AnswerWatch* due = nullptr;
            WatchedLink target;
            Clock::time_point next = Clock::time_point::max();
            const Clock::time_point now = Clock::now();
            for (const Wait& x : m_waits) {
                AnswerWatch* w = x.watch;
                if (w->m_cut)
                    continue;
                if (w->m_deadline <= now) {
                    due = w;
                    target = x.link;
                    break;
                }
                next = std::min(next, w->m_deadline);
            }
            if (!due) {
                m_idle = next == Clock::time_point::max();
                if (m_idle)
                    m_wake.wait(lock);
                else
                    m_wake.wait_until(lock, next);
                m_idle = false;
                continue;
            }
            // The question takes seconds: asked without the lock, so that statements start and end meanwhile. The
            // wait is found again by its serial, which no later wait at the same address carries.
            const quint64 serial = due->m_serial;
            const AnswerBounds bounds = answerBounds();
            // Until the answer comes the wait is not looked at again.
            due->m_deadline = Clock::time_point::max();
            lock.unlock();
            const Verdict verdict = ask(target, bounds.probe);
            lock.lock();
            const auto still = std::find_if(m_waits.begin(), m_waits.end(), [&](const Wait& x) {
                return x.watch == due && x.watch->m_serial == serial;
            });
            if (still == m_waits.end())
                continue; // answered meanwhile
            if (verdict == Verdict::Working) {
                due->m_deadline = Clock::now() + bounds.silence;
                continue;
            }
            // The socket is shut, not closed: it stays the driver's, which closes it when the connection is opened
            // again. The driver's wait then ends at once, as for a server that hung up.
            due->m_cut = true;
#ifndef Q_OS_WIN
            ::shutdown(target.socket, SHUT_RDWR);
#else
            ::shutdown(SOCKET(target.socket), SD_BOTH);
#endif
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<Wait> m_waits;
    quint64 m_serials = 0;
    bool m_started = false;
    bool m_idle = false;
};

AnswerWatch::AnswerWatch(const QSqlDatabase& db)
{
    const QSqlDriver* driver = db.driver();
    if (!driver || !db.isOpen())
        return;
    WatchedLink link;
    if (driver->dbmsType() == QSqlDriver::PostgreSQL && qstrcmp(driver->handle().typeName(), "pg_conn*") == 0) {
        // The driver names the struct, of which PGconn is the typedef.
        const QVariant handle = driver->handle();
        auto* conn = *static_cast<PGconn* const*>(handle.constData());
        if (!conn || PQstatus(conn) != CONNECTION_OK || PQsocket(conn) < 0)
            return;
        m_connection = conn;
        m_socket = PQsocket(conn);
        m_backendPid = PQbackendPID(conn);
        link.server = WatchedLink::Server::PostgreSQL;
        link.socket = m_socket;
        link.session = m_backendPid;
        link.host = PQhost(conn);
        link.port = PQport(conn);
        link.database = PQdb(conn);
        link.user = PQuser(conn);
        link.password = PQpass(conn);
    } else {
        {
            std::lock_guard lock(linksMutex());
            link = links().value(db.connectionName());
        }
        if (!link.valid())
            return;
#ifndef Q_OS_WIN
        // Still the socket found when the connection opened: a driver that closed it, and the process that gave its
        // number to another since, leave nothing to watch.
        struct stat st;
        if (::fstat(link.socket, &st) != 0 || !S_ISSOCK(st.st_mode) || quint64(st.st_ino) != link.socketId)
            return;
#endif
        m_socket = link.socket;
        m_backendPid = int(link.session);
    }
    AnswerWatcher::instance().add(this, link);
}

AnswerWatch::~AnswerWatch()
{
    if (m_socket >= 0)
        AnswerWatcher::instance().remove(this);
}

} // namespace qcdb
