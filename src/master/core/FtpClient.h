#pragma once

#include <QByteArray>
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

// The login of the quality file server. It lives in configuration, never in the code: the file
// INI/QCFILESERVER.ini, section [Login], keys "User ID" and "Password". Every user of the file server (the folder
// browser of the settings, the lot photos, the certificates' photos) reads this one login.
struct FtpLogin
{
    QString user;
    QString password;
    bool isEmpty() const { return user.trimmed().isEmpty(); }
};
// The file of the stored login below an INI folder ("…/INI/" with its trailing separator).
QString ftpLoginFile(const QString& iniFolder);
FtpLogin ftpStoredLogin(const QString& iniFolder);

// A small FTP client over libcurl for the quality file server: folder listings, and files sent and fetched as they are
// (binary transfer, TYPE I, so a photo arrives byte for byte). Every request is a connection of its own; "connected"
// means the last login succeeded.
class FtpClient
{
public:
    QString host;
    int port = 21;
    QString user;
    QString password;
    // How long a silent server is waited for at each step (at most 9 s): then the step fails with a Korean message.
    int timeoutSeconds = 8;

    // Takes the stored login of the INI folder; false and a message in *error when none is stored.
    bool useStoredLogin(const QString& iniFolder, QString* error = nullptr);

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

    // Files by a path from the root ("/photos/X.jpg"), or by a name in the current folder. Binary transfers: what
    // get answers is exactly what put sent. put replaces a file of that name.
    bool get(const QString& file, QByteArray* bytes, QString* error = nullptr) const;
    bool put(const QString& file, const QByteArray& bytes, QString* error = nullptr) const;
    bool remove(const QString& file, QString* error = nullptr) const;
    // A path from the root of a name in a folder given as the settings write it ("\photos", "/photos", "photos").
    static QString pathIn(const QString& folder, const QString& name);

    // Parses a Unix-style detailed listing (the LIST answer of most servers). An entry whose name is not a plain file
    // name (empty, ".", "..", with "/" or "\") is left out.
    static QList<FtpEntry> parseListing(const QByteArray& text, const QDate& today = QDate::currentDate());

private:
    bool fetch(const QString& dir, QByteArray& body, QString* error) const;
    enum class Op { List, Get, Put, Delete };
    bool transfer(Op op, const QString& path, QByteArray* body, QString* error) const;
    QString absolute(const QString& file) const;
    bool m_connected = false;
    QString m_dir = QStringLiteral("/");
};
