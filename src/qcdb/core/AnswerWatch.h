#pragma once

#include <QSqlDatabase>

#include <atomic>
#include <chrono>

namespace qcdb {

// How long the program waits on a database server that says nothing, in three parts.
struct AnswerBounds
{
    // A statement that has had no answer for this long is looked into: the server is asked, on a connection of its
    // own, whether the statement's session is at work on it.
    std::chrono::milliseconds silence{6000};
    // How long that question may take (its connection included) before the server counts as silent.
    std::chrono::milliseconds probe{3000};
    // How long a statement waits for a row another client holds locked (another lab saving the same record) before
    // the server gives it up with the busy message: set on every session.
    std::chrono::milliseconds lockWait{8000};
};

AnswerBounds answerBounds();
// Tests shorten them; a session takes the lock wait when it is opened.
void setAnswerBounds(const AnswerBounds& bounds);

// Watches one wait of a connection for the server's answer, from construction to destruction: a PostgreSQL
// connection through its driver's own socket, an ODBC or MySQL one through the socket found when it opened
// (WatchedLink); a connection whose socket was not found (a named data source, an embedded database) is not watched
// and keeps its driver's own time-outs. A server that answers nothing within the silence bound is asked whether it is
// working on the statement: a statement the server is running (a year's report, a large import, a wait for another
// client's lock, which the lock wait bounds) is waited for as long as it runs, asked again every bound. A server that
// does not answer the question either (stopped, hung, or the network path to it dead), or whose session is not running
// the statement (its process stopped before it read it), is silent: the watch shuts the connection's socket, the
// driver's wait ends with an error, and cut() says why. The server ends the cut session's open transaction without
// keeping it.
class AnswerWatch
{
public:
    explicit AnswerWatch(const QSqlDatabase& db);
    ~AnswerWatch();
    AnswerWatch(const AnswerWatch&) = delete;
    AnswerWatch& operator=(const AnswerWatch&) = delete;

    // True when the watch shut the connection because the server was silent.
    bool cut() const { return m_cut.load(); }

private:
    friend class AnswerWatcher;
    void* m_connection = nullptr; // the driver's PGconn; null when nothing is watched
    int m_socket = -1;
    int m_backendPid = 0;
    quint64 m_serial = 0;
    std::chrono::steady_clock::time_point m_deadline;
    std::atomic<bool> m_cut{false};
};

} // namespace qcdb
