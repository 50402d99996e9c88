#pragma once

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace qctest {

// A PostgreSQL server of the test's own, on its own port and data folder, that the test starts, stops and starts
// again (a restart under an open connection). Made with the system's initdb and pg_ctl; run as the postgres user when
// the test runs as root (the server refuses root). available() is false where the binaries are not installed.
class LocalPgServer
{
public:
    LocalPgServer() : m_bin(findBin()) {}
    ~LocalPgServer()
    {
        if (m_started)
            stop();
    }
    LocalPgServer(const LocalPgServer&) = delete;
    LocalPgServer& operator=(const LocalPgServer&) = delete;

    bool available() const { return !m_bin.isEmpty(); }

    // Creates the cluster (first call) and starts the server; false and the tools' output in *error on failure.
    bool start(QString* error)
    {
        if (!m_dir.isValid())
            return say(error, QStringLiteral("no temporary folder"));
        const QString data = m_dir.path() + QStringLiteral("/data");
        if (!QFile::exists(data + QStringLiteral("/PG_VERSION"))) {
            m_port = freePort();
            if (asRoot())
                QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres"), m_dir.path()});
            if (!run(QStringLiteral("initdb"),
                     {QStringLiteral("-D"), data, QStringLiteral("-A"), QStringLiteral("trust"), QStringLiteral("-U"),
                      QStringLiteral("qc"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                      QStringLiteral("--locale=C.UTF-8")},
                     error))
                return false;
        }
        const QString options =
            QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off").arg(m_port).arg(m_dir.path());
        if (!run(QStringLiteral("pg_ctl"),
                 {QStringLiteral("-D"), data, QStringLiteral("-o"), options, QStringLiteral("-l"),
                  m_dir.path() + QStringLiteral("/log"), QStringLiteral("-w"), QStringLiteral("start")},
                 error))
            return false;
        m_started = true;
        return true;
    }
    // Stops the server as an administrator does (every session ended, "terminating connection" to each client).
    bool stop(QString* error = nullptr)
    {
        m_started = false;
        return run(QStringLiteral("pg_ctl"),
                   {QStringLiteral("-D"), m_dir.path() + QStringLiteral("/data"), QStringLiteral("-m"),
                    QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")},
                   error);
    }
    QString connectionString() const
    {
        return QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1,%1;Initial Catalog=postgres;User ID=qc;"
                              "Password=qc")
            .arg(m_port);
    }

private:
    static QString findBin()
    {
        QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        std::sort(versions.begin(), versions.end(),
                  [](const QString& a, const QString& b) { return a.toDouble() < b.toDouble(); });
        for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
            const QString bin = QStringLiteral("/usr/lib/postgresql/") + *it + QStringLiteral("/bin/");
            if (QFile::exists(bin + QStringLiteral("pg_ctl")) && QFile::exists(bin + QStringLiteral("initdb")))
                return bin;
        }
        return {};
    }
    static bool asRoot() { return ::geteuid() == 0; }
    static int freePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        int port = 0;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 &&
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            port = ntohs(a.sin_port);
        if (fd >= 0)
            ::close(fd);
        return port;
    }
    static bool say(QString* error, const QString& text)
    {
        if (error)
            *error = text;
        return false;
    }
    bool run(const QString& tool, const QStringList& args, QString* error) const
    {
        QProcess p;
        if (asRoot())
            p.start(QStringLiteral("runuser"),
                    QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), m_bin + tool} +
                        args);
        else
            p.start(m_bin + tool, args);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
            return say(error, tool + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAllStandardError()) +
                                  QString::fromLocal8Bit(p.readAllStandardOutput()));
        return true;
    }

    QString m_bin;
    QTemporaryDir m_dir;
    int m_port = 0;
    bool m_started = false;
};

} // namespace qctest
