#pragma once

#include <QString>
#include <memory>

namespace qcdb {

class DbAliasFile;
class QcDatabase;

// A database of the data module that is reached through an alias of INI/DBALIAS.ini (the ERP, the shipping program's
// year file, other vendors' shipping files, the older mix-design file): the alias it is pointed at and, while
// connected, its connection. Switching the alias drops the connection; connecting opens the alias's connection
// string as the file holds it at that moment.
class AliasDatabase
{
public:
    explicit AliasDatabase(QString alias = {});
    ~AliasDatabase();
    AliasDatabase(const AliasDatabase&) = delete;
    AliasDatabase& operator=(const AliasDatabase&) = delete;

    QString aliasName() const { return m_alias; }
    // Points the database at another alias; an open connection is closed when the name changes.
    void setAliasName(const QString& alias);

    bool connected() const { return m_db != nullptr; }
    // The open connection, nullptr while disconnected.
    QcDatabase* get() const { return m_db.get(); }
    // The open connection; throws DbError naming the alias while disconnected.
    QcDatabase& db() const;

    // Opens the alias of the file; false and the message in *error (the alias missing, the server's refusal).
    bool connect(const DbAliasFile& file, QString* error);
    // Whether the open connection is what the file says the alias is now: false while disconnected or when the
    // file's connection string has changed since connect. A connection handed over by attach was opened from no file
    // and stands as it is.
    bool matchesFile(const DbAliasFile& file) const;
    // Commits an open transaction and closes the connection.
    void disconnect();

    // Hands over a connection opened elsewhere (a login's silent first connection, tests) under the alias name, and
    // takes it back.
    void attach(std::unique_ptr<QcDatabase> db, const QString& alias);
    std::unique_ptr<QcDatabase> detach();

private:
    QString m_alias;
    std::unique_ptr<QcDatabase> m_db;
    QString m_opened; // the file's connection string the open connection was made from; empty for an attached one
};

// The shipping program's file of another year: the four characters before ".GDB" in the data source replaced by the
// year. `local` tells a file path of this machine (no ':' or a drive letter's) from a server's ("host:path",
// "host/port:path"), whose folder and file are not for this machine to check; `folder` is the local file's folder.
// `ok` is false when the data source has no year before ".GDB".
struct YearFile
{
    bool ok = false;
    bool local = false;
    QString path;
    QString folder;
};
YearFile yearFilePath(const QString& dataSource, const QString& year);

} // namespace qcdb
