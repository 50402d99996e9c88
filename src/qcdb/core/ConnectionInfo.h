#pragma once

#include <QString>

namespace qcdb {

enum class Backend { SQLite, PostgreSQL };

// A connection string in the key style of the data-source list:
// "Provider=SQLite;Data Source=C:/qc/qc.db" or
// "Provider=PostgreSQL;Data Source=host,port;Initial Catalog=db;User ID=u;Password=p".
struct ConnectionInfo
{
    Backend backend = Backend::SQLite;
    QString host; // SQLite: the database file
    int port = 5432;
    QString database;
    QString user;
    QString password;

    // Parses a connection string; an unknown provider gives false and a message in *error.
    static bool parse(const QString& text, ConnectionInfo* out, QString* error);
    QString toString() const;
};

// The value of one key of a "key=value;key=value" text (keys compared without case and surrounding blanks). A value
// in double or single quotes may hold ';' (Password="ab;cd"); the quote is doubled inside it.
QString connectionValue(const QString& text, const QString& key);
// The text with the key's value replaced, or the key appended when missing; values are quoted where they need it.
QString withConnectionValue(const QString& text, const QString& key, const QString& value);

} // namespace qcdb
