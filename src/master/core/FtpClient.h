#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

// One entry of a folder listing of the file server.
struct FtpEntry
{
    QString name;
    qint64 size = 0;
    bool isDir = false;
    QDateTime modified;
    QString owner;
    QString group;
    QString permissions; // user, group and other permission texts joined ("rwxr-xr-x")
};

// A small FTP client over libcurl for browsing the folders of the quality file server. Every request is a connection
// of its own; "connected" means the last login succeeded.
class FtpClient
{
public:
    QString host;
    int port = 21;
    QString user;
    QString password;
    int timeoutSeconds = 15;

    // Logs in and lists the root folder; false and the reason in *error when that fails.
    bool connectToHost(QString* error = nullptr);
    void disconnect();
    bool isConnected() const { return m_connected; }
    // Changes the current folder: "\" or "/" is the root, ".." the parent, a name without "/" a subfolder, anything
    // else a path from the root. False when the folder cannot be listed; the current folder then stays.
    bool changeDir(const QString& folder, QString* error = nullptr);
    QString currentDir() const { return m_dir; }
    // The detailed listing of the current folder; empty with a reason in *error on failure.
    QList<FtpEntry> list(QString* error = nullptr) const;

    // Parses a Unix-style detailed listing (the LIST answer of most servers).
    static QList<FtpEntry> parseListing(const QByteArray& text, const QDate& today = QDate::currentDate());

private:
    bool fetch(const QString& dir, QByteArray& body, QString* error) const;
    bool m_connected = false;
    QString m_dir = QStringLiteral("/");
};
