#pragma once

#include <QString>

namespace qcdb {

// The QC database is SQLite or PostgreSQL; the outside databases (ERP, shipping programs) are also reached through
// ODBC (SQL Server through FreeTDS, or any ODBC source) and Firebird/InterBase files.
enum class Backend { SQLite, PostgreSQL, Odbc, Firebird, MySQL };

// A connection string in the key style of the data-source list:
// "Provider=SQLite;Data Source=C:/qc/qc.db",
// "Provider=PostgreSQL;Data Source=host,port;Initial Catalog=db;User ID=u;Password=p",
// "Provider=ODBC;Driver=FreeTDS;Data Source=host,port;Initial Catalog=db;User ID=u;Password=p" or
// "Provider=ODBC;DSN=name;User ID=u;Password=p" (a data source of the ODBC manager),
// "Provider=Firebird;Data Source=host/port:/path/file.fdb;User ID=u;Password=p" (a local file without "host:"),
// "Provider=MySQL;Data Source=host,port;Initial Catalog=db;User ID=u;Password=p" (a batching controller's MySQL or
// MariaDB database).
struct ConnectionInfo
{
    Backend backend = Backend::SQLite;
    QString host; // SQLite: the database file; Firebird: the whole data source, as the client library takes it
    int port = 5432;
    QString database;
    QString user;
    QString password;
    QString driver; // ODBC: the driver's name in the ODBC manager ("FreeTDS", "PostgreSQL Unicode")
    QString dsn;    // ODBC: a data source name, used instead of driver, host and database

    // Parses a connection string; an unknown provider gives false and a message in *error.
    static bool parse(const QString& text, ConnectionInfo* out, QString* error);
    QString toString() const;
    // ODBC: the text the driver manager takes ("DRIVER={FreeTDS};SERVER=..;PORT=..;DATABASE=..;UID=..;PWD=..").
    QString odbcConnectionString() const;
    // The server and port a connect goes to, for the reachability check; empty host for a local file or a DSN.
    QString serverHost() const;
    int serverPort() const;
};

// The value of one key of a "key=value;key=value" text (keys compared without case and surrounding blanks). A value
// in double or single quotes may hold ';' (Password="ab;cd"); the quote is doubled inside it.
QString connectionValue(const QString& text, const QString& key);
// The text with the key's value replaced, or the key appended when missing; values are quoted where they need it.
QString withConnectionValue(const QString& text, const QString& key, const QString& value);

} // namespace qcdb
