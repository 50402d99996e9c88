#include "qcdb/core/AnswerWatch.h"

#include <QByteArray>
#include <QSqlDriver>
#include <QVariant>

#include <libpq-fe.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#ifndef Q_OS_WIN
#include <poll.h>
#include <sys/socket.h>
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

// Where the question goes: the watched connection's own server, database and login.
struct ProbeTarget
{
    QByteArray host, port, database, user, password;
    int backendPid = 0;
};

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
Verdict ask(const ProbeTarget& target, std::chrono::milliseconds bound)
{
    const Clock::time_point deadline = Clock::now() + bound;
    const char* keys[] = {"host", "port", "dbname", "user", "password", "application_name", nullptr};
    const char* values[] = {target.host.constData(),     target.port.constData(), target.database.constData(),
                            target.user.constData(),     target.password.constData(), "qc-answer-check", nullptr};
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
    const QByteArray pid = QByteArray::number(target.backendPid);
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

} // namespace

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

    void add(AnswerWatch* w)
    {
        std::lock_guard lock(m_mutex);
        w->m_serial = ++m_serials;
        m_waits.push_back(w);
        if (!m_started) {
            m_started = true;
            std::thread([this] { run(); }).detach();
        } else if (m_idle)
            m_wake.notify_one();
    }

    void remove(AnswerWatch* w)
    {
        std::lock_guard lock(m_mutex);
        m_waits.erase(std::find(m_waits.begin(), m_waits.end(), w));
    }

private:
    AnswerWatcher() = default;

    void run()
    {
        std::unique_lock lock(m_mutex);
        for (;;) {
            AnswerWatch* due = nullptr;
            Clock::time_point next = Clock::time_point::max();
            const Clock::time_point now = Clock::now();
            for (AnswerWatch* w : m_waits) {
                if (w->m_cut)
                    continue;
                if (w->m_deadline <= now) {
                    due = w;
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
            auto* conn = static_cast<PGconn*>(due->m_connection);
            ProbeTarget target{PQhost(conn), PQport(conn), PQdb(conn), PQuser(conn), PQpass(conn), due->m_backendPid};
            const quint64 serial = due->m_serial;
            const AnswerBounds bounds = answerBounds();
            // Until the answer comes the wait is not looked at again.
            due->m_deadline = Clock::time_point::max();
            lock.unlock();
            const Verdict verdict = ask(target, bounds.probe);
            lock.lock();
            const auto still = std::find_if(m_waits.begin(), m_waits.end(),
                                            [&](AnswerWatch* w) { return w == due && w->m_serial == serial; });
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
            ::shutdown(due->m_socket, SHUT_RDWR);
#else
            ::shutdown(SOCKET(due->m_socket), SD_BOTH);
#endif
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<AnswerWatch*> m_waits;
    quint64 m_serials = 0;
    bool m_started = false;
    bool m_idle = false;
};

AnswerWatch::AnswerWatch(const QSqlDatabase& db)
{
    const QSqlDriver* driver = db.driver();
    if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL || !db.isOpen())
        return;
    const QVariant handle = driver->handle();
    // The driver names the struct, of which PGconn is the typedef.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "pg_conn*") != 0)
        return;
    auto* conn = *static_cast<PGconn* const*>(handle.constData());
    if (!conn || PQstatus(conn) != CONNECTION_OK || PQsocket(conn) < 0)
        return;
    m_connection = conn;
    m_socket = PQsocket(conn);
    m_backendPid = PQbackendPID(conn);
    m_deadline = Clock::now() + answerBounds().silence;
    AnswerWatcher::instance().add(this);
}

AnswerWatch::~AnswerWatch()
{
    if (m_connection)
        AnswerWatcher::instance().remove(this);
}

} // namespace qcdb
