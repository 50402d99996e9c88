/*
 * Turns the program's "key=value;" connection text into a ConnectionInfo and back, and derives
 * from it the ODBC driver's string and the server's host and port. Reading and editing the text
 * both go through one splitter, and writing goes through its counterpart that adds quotes, so a
 * value holding ';' survives a round trip. The ODBC string has its own rules, with braces instead
 * of quotes, and the two kinds of escaping can't be swapped. Nothing here keeps state between
 * calls or opens a connection.
 */
#include "qcdb/core/ConnectionInfo.h"

#include <QStringList>

namespace qcdb {

namespace {

struct Entry
{
    // Trimmed, in the case it was written; the lookups below compare it without case.
    QString key;
    // Already free of its enclosing quotes and of doubled quotes inside them.
    QString value;
};

// The entries of a "key=value;key=value" text. A value may be enclosed in double or single quotes, and then holds
// ';' and '=' as they are; the enclosing quote is written twice inside it. An unquoted value ends at the next ';'.
QList<Entry> entries(const QString& text)
{
    QList<Entry> out;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && (text[i] == ';' || text[i].isSpace()))
            ++i;
        if (i >= n)
            break;
        const qsizetype eq = text.indexOf('=', i);
        const qsizetype semi = text.indexOf(';', i);
        // The '=' must come before the next ';', or it belongs to a later entry: in "junk;Port=1"
        // the ';' is at 4 and the '=' at 9, so reading goes on at 5.
        if (eq < 0 || (semi >= 0 && semi < eq)) { // a part without '=' is skipped
            i = semi < 0 ? n : semi + 1;
            continue;
        }
        Entry e{text.mid(i, eq - i).trimmed(), {}};
        i = eq + 1;
        while (i < n && text[i].isSpace() && text[i] != ';')
            ++i;
        // A quote counts as enclosing just at the start of the value; further in, as in ab"c, it
        // is an ordinary character.
        if (i < n && (text[i] == '"' || text[i] == '\'')) {
            const QChar quote = text[i++];
            while (i < n) {
                if (text[i] == quote) {
                    // The doubled quote has to be tested before the closing one: "a""b" gives a"b,
                    // where otherwise the value would end after a. A quote never closed takes the
                    // rest of the text as value.
                    if (i + 1 < n && text[i + 1] == quote) {
                        e.value += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                e.value += text[i++];
            }
            // Whatever stands between the closing quote and the next ';' is dropped.
            const qsizetype end = text.indexOf(';', i);
            i = end < 0 ? n : end + 1;
        } else {
            const qsizetype end = text.indexOf(';', i);
            e.value = text.mid(i, (end < 0 ? n : end) - i).trimmed();
            i = end < 0 ? n : end + 1;
        }
        out << e;
    }
    return out;
}

// A value as a connection string must carry it: quoted when it holds ';', a quote at its start or blanks at its ends.
QString quoted(const QString& value)
{
    // A '=' needs no quotes, since entries() splits at the first one and takes the rest as value.
    // Blanks at the ends do, because an unquoted value is trimmed when read.
    const bool plain =
        !value.contains(';') && !value.startsWith('"') && !value.startsWith('\'') && value.trimmed() == value;
    if (plain)
        return value;
    // Single quotes spare the doubling when the value holds double quotes alone. With both kinds,
    // a;b"c'd becomes "a;b""c'd", which entries() reads back unchanged.
    if (value.contains('"') && !value.contains('\''))
        return "'" + value + "'";
    return "\"" + QString(value).replace("\"", "\"\"") + "\"";
}

} // namespace

// The first entry with the key wins. An absent key and an empty value both come back empty, so
// callers can't tell them apart with isEmpty().
QString connectionValue(const QString& text, const QString& key)
{
    for (const Entry& e : entries(text)) {
        if (e.key.compare(key, Qt::CaseInsensitive) == 0)
            return e.value;
    }
    return {};
}

// Rebuilds the whole text: the order of entries stays, parts without '=' disappear and quotes are
// set anew. A key present twice gets the new value in both places, spelled as the caller spells
// it; an absent one is appended. Setting "data source" to b;c in "Provider=SQLite; Data Source=a"
// gives Provider=SQLite;data source="b;c".
QString withConnectionValue(const QString& text, const QString& key, const QString& value)
{
    QStringList parts;
    bool found = false;
    for (const Entry& e : entries(text)) {
        if (e.key.compare(key, Qt::CaseInsensitive) == 0) {
            parts << key + "=" + quoted(value);
            found = true;
        } else {
            parts << e.key + "=" + quoted(e.value);
        }
    }
    if (!found)
        parts << key + "=" + quoted(value);
    return parts.join(';');
}

namespace {

// "host,port" of the data-source list; the port is kept when none is written.
void splitHostPort(const QString& source, ConnectionInfo& info, int defaultPort)
{
    const int comma = source.indexOf(',');
    info.host = comma < 0 ? source.trimmed() : source.left(comma).trimmed();
    info.port = comma < 0 ? defaultPort : source.mid(comma + 1).trimmed().toInt();
    // toInt() gives 0 for a text that is no number, so "db1,x" falls back to the default port just
    // as "db1" does.
    if (info.port <= 0)
        info.port = defaultPort;
}

// Decides both the default port in parse() and the extra settings in odbcConnectionString(). A
// library path such as libtdsodbc.so matches as well as the driver's name.
bool isFreeTds(const QString& driver)
{
    return driver.contains(QStringLiteral("FreeTDS"), Qt::CaseInsensitive) ||
           driver.contains(QStringLiteral("TDS"), Qt::CaseInsensitive);
}

// A value as an ODBC connection string carries it: in braces when it holds ';', a brace, '=' or blanks at its ends
// (a '}' inside is doubled).
QString odbcValue(const QString& value)
{
    if (!value.contains(';') && !value.contains('{') && !value.contains('}') && !value.contains('=') &&
        value.trimmed() == value)
        return value;
    return "{" + QString(value).replace("}", "}}") + "}";
}

// Firebird's "server/port:path" (or "server:path"); a path alone, or one that starts with a drive letter, is local.
void firebirdServer(const QString& source, QString* host, int* port)
{
    *host = QString();
    *port = 3050;
    // The first colon ends the server part, so a drive letter in the path behind it does no harm:
    // "fbhost/3051:C:\qc.fdb" gives fbhost and 3051. A one-letter server name would be taken for a
    // drive.
    const int colon = source.indexOf(':');
    if (colon <= 1) // no server, or "C:\..."
        return;
    const QString server = source.left(colon);
    const int slash = server.indexOf('/');
    *host = slash < 0 ? server : server.left(slash);
    if (slash >= 0 && server.mid(slash + 1).toInt() > 0)
        *port = server.mid(slash + 1).toInt();
}

} // namespace

// Fills a local copy and assigns it at the end, so on failure *out keeps its former content. error
// may be null, out may not.
bool ConnectionInfo::parse(const QString& text, ConnectionInfo* out, QString* error)
{
    ConnectionInfo info;
    const QString provider = connectionValue(text, "Provider");
    const QString source = connectionValue(text, "Data Source");
    info.user = connectionValue(text, "User ID");
    info.password = connectionValue(text, "Password");
    auto missing = [&](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    if (provider.compare("SQLite", Qt::CaseInsensitive) == 0) {
        info.backend = Backend::SQLite;
        info.host = source;
        // A login written in the text is dropped for a database file.
        info.user.clear();
        info.password.clear();
        if (info.host.isEmpty())
            return missing(QStringLiteral("데이타베이스 파일이 지정되지 않았습니다."));
    } else if (provider.compare("PostgreSQL", Qt::CaseInsensitive) == 0) {
        info.backend = Backend::PostgreSQL;
        splitHostPort(source, info, 5432);
        info.database = connectionValue(text, "Initial Catalog");
    } else if (provider.compare("ODBC", Qt::CaseInsensitive) == 0) {
        info.backend = Backend::Odbc;
        info.dsn = connectionValue(text, "DSN");
        info.driver = connectionValue(text, "Driver");
        // With a DSN the source is usually empty, which leaves the host empty and the port at its
        // default; the check below then accepts the DSN alone.
        splitHostPort(source, info, isFreeTds(info.driver) ? 1433 : 5432);
        info.database = connectionValue(text, "Initial Catalog");
        if (info.dsn.isEmpty() && (info.driver.isEmpty() || info.host.isEmpty()))
            return missing(QStringLiteral("ODBC 연결에 DSN 또는 Driver와 Data Source가 지정되지 않았습니다."));
    } else if (provider.compare("MySQL", Qt::CaseInsensitive) == 0 ||
               provider.compare("MariaDB", Qt::CaseInsensitive) == 0) {
        info.backend = Backend::MySQL;
        splitHostPort(source, info, 3306);
        info.database = connectionValue(text, "Initial Catalog");
        if (info.host.isEmpty())
            return missing(QStringLiteral("MySQL 연결에 Data Source가 지정되지 않았습니다."));
    } else if (provider.compare("Firebird", Qt::CaseInsensitive) == 0 ||
               provider.compare("InterBase", Qt::CaseInsensitive) == 0) {
        info.backend = Backend::Firebird;
        // The whole source, server part included, stays in host, and port is just the default.
        // serverHost() and serverPort() take the real ones out of it on demand.
        info.host = source;
        info.port = 3050;
        if (info.host.isEmpty())
            return missing(QStringLiteral("데이타베이스 파일이 지정되지 않았습니다."));
    } else {
        return missing(QStringLiteral("지원하지 않는 데이타베이스 제공자입니다: %1 (SQLite, PostgreSQL, ODBC, "
                                      "Firebird 또는 MySQL만 사용할 수 있습니다)")
                           .arg(provider.isEmpty() ? QStringLiteral("(없음)") : provider));
    }
    *out = info;
    return true;
}

// Writes the main provider name, so a text read as MariaDB or InterBase comes back as MySQL or
// Firebird. The port is written even when it was a default: "db1" returns as "db1,5432" for
// PostgreSQL.
QString ConnectionInfo::toString() const
{
    const QString login = ";User ID=" + quoted(user) + ";Password=" + quoted(password);
    switch (backend) {
    case Backend::SQLite:
        return "Provider=SQLite;Data Source=" + quoted(host);
    case Backend::PostgreSQL:
        return "Provider=PostgreSQL;Data Source=" + quoted(host + "," + QString::number(port)) +
               ";Initial Catalog=" + quoted(database) + login;
    case Backend::Odbc:
        // A DSN takes precedence here as in odbcConnectionString(): driver, host and database are
        // then left out.
        if (!dsn.isEmpty())
            return "Provider=ODBC;DSN=" + quoted(dsn) + login;
        return "Provider=ODBC;Driver=" + quoted(driver) + ";Data Source=" + quoted(host + "," + QString::number(port)) +
               ";Initial Catalog=" + quoted(database) + login;
    case Backend::Firebird:
        return "Provider=Firebird;Data Source=" + quoted(host) + login;
    case Backend::MySQL:
        return "Provider=MySQL;Data Source=" + quoted(host + "," + QString::number(port)) +
               ";Initial Catalog=" + quoted(database) + login;
    }
    return {};
}

QString ConnectionInfo::odbcConnectionString() const
{
    const QString login = ";UID=" + odbcValue(user) + ";PWD=" + odbcValue(password);
    if (!dsn.isEmpty())
        return "DSN=" + odbcValue(dsn) + login;
    // The driver name is put in braces whatever it holds, while the other values get them through
    // odbcValue() when they need them: the password a;b goes out as {a;b}.
    QString text = "DRIVER={" + QString(driver).replace("}", "}}") + "};SERVER=" + odbcValue(host) +
                   ";PORT=" + QString::number(port) + ";DATABASE=" + odbcValue(database) + login;
    // FreeTDS speaks an old protocol unless told otherwise, and hands Korean text over in the server's code page
    // without a client character set.
    if (isFreeTds(driver))
        text += ";TDS_Version=7.4;ClientCharset=UTF-8";
    return text;
}

// Empty means that the connection text names no server: a database file, a local Firebird path or
// a DSN, whose server is set up outside this text.
QString ConnectionInfo::serverHost() const
{
    switch (backend) {
    case Backend::SQLite:
        return {};
    case Backend::PostgreSQL:
    case Backend::MySQL:
        return host;
    case Backend::Odbc:
        return dsn.isEmpty() ? host : QString();
    case Backend::Firebird: {
        QString server;
        int p = 0;
        firebirdServer(host, &server, &p);
        return server;
    }
    }
    return {};
}

// Meaningful together with a non-empty serverHost(): a local Firebird path still gives 3050 here,
// and a DSN connection whatever port parse() stored.
int ConnectionInfo::serverPort() const
{
    if (backend == Backend::Firebird) {
        QString server;
        int p = 3050;
        firebirdServer(host, &server, &p);
        return p;
    }
    return port;
}

} // namespace qcdb
