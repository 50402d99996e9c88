#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

namespace qcdb {

// A connection the answer watch (AnswerWatch) looks after whose driver gives no handle to its socket (ODBC, MySQL):
// its socket, found when it opened, and what the question to its server needs.
struct WatchedLink
{
    // How the server is asked whether it is at work on the session's statement.
    enum class Server {
        PostgreSQL, // by libpq: the session's state in pg_stat_activity (also a server reached through ODBC)
        MySQL,      // by Qt's driver: the session's command in the process list
        Other       // by the connection's own driver: whether the server answers a trivial statement at all
    };
    Server server = Server::Other;
    int socket = -1;
    // The socket's identity (its inode): a number the process gave to another socket after this one closed is not
    // shut.
    quint64 socketId = 0;
    qint64 session = 0; // the server's number of the session (backend process, connection id); 0 when unknown
    QByteArray host, port, database, user, password;
    // Other: Qt's driver and the text it opens with (ODBC's connection string).
    QString driver, driverDatabase;
    bool valid() const { return socket >= 0; }
};

// Opening a connection whose socket is to be found: the sockets of the process are noted before the driver opens it,
// and the one it added to the server's address afterwards is its socket (the connection's own is always among them,
// open as the open ends). When another thread opened a connection to the same server at that moment (two
// candidates), none is taken and the connection keeps its driver's own time-outs: opens do not take turns, so that a
// server that keeps one open waiting holds up no other.
class LinkOpening
{
public:
    LinkOpening();
    // The socket the open added to host:port, with its identity; -1 when there is not exactly one (or the platform
    // gives no way to list a process's sockets).
    int socketTo(const QString& host, int port, quint64* socketId) const;

private:
    std::vector<std::pair<int, quint64>> m_before;
};

// The links of the open connections, by Qt's connection name: an AnswerWatch of such a connection watches its link.
void setWatchedLink(const QString& connectionName, const WatchedLink& link);
void forgetWatchedLink(const QString& connectionName);

} // namespace qcdb
