#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WatchedLink.h"

#include "qcdb/core/HelperProgram.h"
#include "qcdb/core/ServerError.h"

#include <QAtomicInt>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <libpq-fe.h>

#ifndef Q_OS_WIN
#include <algorithm>
#include <cerrno>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

static void initQcdbResources()
{
    Q_INIT_RESOURCE(qcdb_schema);
}

namespace qcdb {

namespace {

// How long a server that took the connection may take to answer it (where its client library sets no limit): with the
// check of the connection itself (kConnectTimeoutSeconds), an open gives up within 10 s.
constexpr int kFirstAnswerSeconds = 4;

QAtomicInt g_connectionSerial;

QString schemaFolder(SchemaSet set)
{
    switch (set) {
    case SchemaSet::Qc:
        return QStringLiteral(":/qcdb/schema");
    case SchemaSet::Erp:
        return QStringLiteral(":/erpdb/schema");
    case SchemaSet::Weigh:
        return QStringLiteral(":/erpdb/weigh");
    }
    return {};
}

QString seedFolder(SchemaSet set)
{
    switch (set) {
    case SchemaSet::Qc:
        return QStringLiteral(":/qcdb/seed");
    case SchemaSet::Erp:
        return QStringLiteral(":/erpdb/seed");
    case SchemaSet::Weigh:
        return QStringLiteral(":/erpdb/weigh/seed");
    }
    return {};
}

QString demoMark(SchemaSet set)
{
    switch (set) {
    case SchemaSet::Qc:
        return QStringLiteral("DEMO");
    case SchemaSet::Erp:
        return QStringLiteral("DEMO_ERP");
    case SchemaSet::Weigh:
        return QStringLiteral("DEMO_WEIGH");
    }
    return {};
}

// The mark of a QC database that carries the base rows of the seed files.
QString baseMark()
{
    return QStringLiteral("BASE");
}

// Whether a seed statement writes a table of what the program needs to run a site: the site and its numbering, the
// modules, menus and the programs' materials, options of every kind, print layouts, and the material and product
// standards with the catalogues behind them (sieve sizes, inspection items, item groups). Everything else a seed
// writes (test and acceptance records, customers, staff, trucks, mixes, option sets, plans) is the demo's. So are the
// demo plant's own site row, its counters and its named materials in the files of the demo: a new site gets its row,
// numbering from 1 and the standard material tree from a file of its own, and its name from whoever creates it.
bool isBaseSeedStatement(const QString& file, const QString& statement)
{
    static const QRegularExpression target(
        QStringLiteral("^\\s*(?:INSERT\\s+INTO|UPDATE|DELETE\\s+FROM)\\s+([^\\s(]+)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = target.match(statement);
    if (!m.hasMatch())
        return false;
    const QString table = m.captured(1).toUpper();
    static const QStringList demoPlant = {QStringLiteral("BSSUBSITE"), QStringLiteral("BSSEQUENCE"),
                                          QStringLiteral("QMITEM")};
    if (demoPlant.contains(table) && QFileInfo(file).fileName().contains(QLatin1String("demo"), Qt::CaseInsensitive))
        return false;
    static const QStringList exact = {QStringLiteral("BSSUBSITE"),  QStringLiteral("BSSEQUENCE"),
                                      QStringLiteral("KVRPSQ1"),    QStringLiteral("BSMENU"),
                                      QStringLiteral("BSCONFIG"),   QStringLiteral("QM_PR"),
                                      QStringLiteral("BS_SITEPROD")};
    if (exact.contains(table))
        return true;
    static const QStringList prefixes = {QStringLiteral("BSCONFIG_"), QStringLiteral("QMS"), QStringLiteral("QMITEM"),
                                         QStringLiteral("QMPROD")};
    for (const QString& p : prefixes)
        if (table.startsWith(p))
            return true;
    return false;
}

// The files compiled into the program do not change while it runs: each folder is listed once per process (a listing
// of the resource tree, sorted, was most of the time of an up-to-date database's check at every login).
QStringList resourceFiles(const QString& folder)
{
    static QMutex mutex;
    static QHash<QString, QStringList> listed;
    QMutexLocker lock(&mutex);
    if (const auto it = listed.constFind(folder); it != listed.constEnd())
        return *it;
    initQcdbResources();
    QDir dir(folder);
    QStringList names = dir.entryList({"*.sql"}, QDir::Files, QDir::Name);
    for (QString& n : names)
        n = folder + "/" + n;
    listed.insert(folder, names);
    return names;
}

QString readResource(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError("schema file missing: " + path);
    return QString::fromUtf8(f.readAll());
}

// Splits a script at ';' that end a line, dropping "--" comment lines. Lines are looked at in place: the schema files
// pass through here at every start, to build the catalogue.
QStringList splitStatements(const QString& script)
{
    QStringList out;
    QString current;
    for (qsizetype from = 0; from <= script.size();) {
        qsizetype end = script.indexOf(u'\n', from);
        if (end < 0)
            end = script.size();
        QStringView line = QStringView(script).mid(from, end - from);
        from = end + 1;
        if (line.endsWith(u'\r'))
            line.chop(1);
        const QStringView trimmed = line.trimmed();
        if (trimmed.startsWith(u"--"))
            continue;
        if (trimmed.endsWith(u';')) {
            current += line.left(line.lastIndexOf(u';'));
            const QString statement = current.trimmed();
            if (!statement.isEmpty())
                out << statement;
            current.clear();
        } else {
            current += line;
            current += u'\n';
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

// Catalogue parsed from the schema files, once per set for the whole process.
struct Catalogue
{
    QHash<QString, QList<ColumnDef>> tables;
    QHash<QString, QString> declared;
};

QList<QString> splitTopLevel(const QString& body)
{
    QList<QString> parts;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < body.size(); ++i) {
        const QChar ch = body[i];
        if (ch == u'(')
            ++depth;
        if (ch == u')')
            --depth;
        if (ch == u',' && depth == 0) {
            parts << body.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    const QString last = body.mid(start).trimmed();
    if (!last.isEmpty())
        parts << last;
    return parts;
}

bool isSqlSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

// The n-th word of a text whose words are separated by runs of white space (empty when it has fewer). A start opens
// the catalogue of every schema file, several thousand columns: this runs twice per column, where a regular
// expression built each time cost a quarter of the program's start.
QString word(const QString& text, int n)
{
    const qsizetype size = text.size();
    qsizetype from = 0;
    for (int w = 0;; ++w) {
        qsizetype end = from;
        while (end < size && !isSqlSpace(text[end]))
            ++end;
        if (w == n)
            return text.mid(from, end - from);
        if (end == size)
            return {};
        from = end;
        while (from < size && isSqlSpace(text[from]))
            ++from;
    }
}

void parseStatement(const QString& statement, Catalogue& cat)
{
    static const QRegularExpression create(R"(^\s*CREATE\s+TABLE\s+(?:IF\s+NOT\s+EXISTS\s+)?(\S+)\s*\((.*)\)\s*$)",
                                           QRegularExpression::CaseInsensitiveOption |
                                               QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression alter(R"(^\s*ALTER\s+TABLE\s+(\S+)\s+ADD\s+(?:COLUMN\s+)?(\S+)\s+(.+)$)",
                                          QRegularExpression::CaseInsensitiveOption |
                                              QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression view(R"(^\s*CREATE\s+VIEW\s+(\S+)\s*\(([^)]*)\)\s*AS\s+(.*)$)",
                                         QRegularExpression::CaseInsensitiveOption |
                                             QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression source(R"(\b(?:FROM|JOIN)\s+(\w+))", QRegularExpression::CaseInsensitiveOption);
    // Only a CREATE or an ALTER adds to the catalogue: the other statements (indexes, rows) skip the expressions.
    const QStringView head = QStringView(statement).trimmed();
    if (!head.startsWith(u"CREATE", Qt::CaseInsensitive) && !head.startsWith(u"ALTER", Qt::CaseInsensitive))
        return;
    // `definition` is what follows the column's name: its type, then NULL, NOT NULL, DEFAULT and the like.
    // One pass over the words: the type is the first, DEFAULT may stand at any place after it.
    auto addColumn = [&](QList<ColumnDef>& columns, const QString& name, const QString& definition) {
        const QStringView text(definition);
        const qsizetype size = text.size();
        qsizetype end = 0;
        while (end < size && !isSqlSpace(text[end]))
            ++end;
        const QString type = text.left(end).toString().toUpper();
        bool hasDefault = false;
        for (qsizetype from = end; from < size && !hasDefault;) {
            while (from < size && isSqlSpace(text[from]))
                ++from;
            end = from;
            while (end < size && !isSqlSpace(text[end]))
                ++end;
            hasDefault = text.mid(from, end - from).compare(u"DEFAULT", Qt::CaseInsensitive) == 0;
            from = end;
        }
        columns.append(ColumnDef{name, type, hasDefault});
        cat.declared.insert(name.toLower(), name);
    };
    if (auto m = create.match(statement); m.hasMatch()) {
        QList<ColumnDef>& columns = cat.tables[m.captured(1).toUpper()];
        columns.clear();
        for (const QString& part : splitTopLevel(m.captured(2))) {
            const QString first = word(part, 0);
            const QString upper = first.toUpper();
            if (upper == "PRIMARY" || upper == "UNIQUE" || upper == "CONSTRAINT" || upper == "FOREIGN" ||
                upper == "CHECK" || first.isEmpty())
                continue;
            addColumn(columns, first, part.mid(first.size()).trimmed());
        }
    } else if (auto a = alter.match(statement); a.hasMatch()) {
        addColumn(cat.tables[a.captured(1).toUpper()], a.captured(2), a.captured(3).trimmed());
    } else if (auto v = view.match(statement); v.hasMatch()) {
        // A view declares its column list; each column takes the type of the same-named column of the first
        // table it reads that has one.
        QStringList sources;
        for (auto it = source.globalMatch(v.captured(3)); it.hasNext();)
            sources << it.next().captured(1).toUpper();
        const QString table = v.captured(1).toUpper();
        cat.tables[table].clear();
        for (const QString& name : splitTopLevel(v.captured(2))) {
            QString type;
            for (const QString& src : sources) {
                for (const ColumnDef& c : cat.tables.value(src))
                    if (c.name.compare(name, Qt::CaseInsensitive) == 0) {
                        type = c.type;
                        break;
                    }
                if (!type.isEmpty())
                    break;
            }
            addColumn(cat.tables[table], name, type);
        }
    }
}

const Catalogue& catalogueFor(SchemaSet set)
{
    static QMutex mutex;
    static QHash<int, Catalogue> cache;
    QMutexLocker lock(&mutex);
    auto it = cache.find(int(set));
    if (it == cache.end()) {
        Catalogue cat;
        for (const QString& file : resourceFiles(schemaFolder(set))) {
            for (const QString& st : splitStatements(readResource(file)))
                parseStatement(st, cat);
        }
        it = cache.insert(int(set), cat);
    }
    return *it;
}

} // namespace

bool ColumnDef::isText() const
{
    return type.startsWith("VARCHAR") || type.startsWith("CHAR") || type.startsWith("TEXT") ||
           type.startsWith("NVARCHAR");
}

int ColumnDef::maxLength() const
{
    static const QRegularExpression length("^(?:N?VARCHAR|CHAR)\\s*\\(\\s*(\\d+)\\s*\\)");
    const auto m = length.match(type);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

void checkColumnValue(const ColumnDef& col, const QString& value)
{
    if (value.contains(QChar(0)))
        throw DbError(QStringLiteral("%1 항목에 저장할 수 없는 문자(NUL)가 있습니다.").arg(col.name));
    // A number column takes a number (or nothing): SQLite would keep any other text as it is, PostgreSQL refuses it.
    const QString number = value.trimmed();
    if (!number.isEmpty()) {
        bool ok = true;
        if (col.type.startsWith("INT") || col.type.startsWith("BIGINT") || col.type.startsWith("SMALLINT"))
            number.toLongLong(&ok);
        else if (col.type.startsWith("DOUBLE") || col.type.startsWith("NUMERIC") || col.type.startsWith("DECIMAL") ||
                 col.type.startsWith("REAL") || col.type.startsWith("FLOAT"))
            number.toDouble(&ok);
        if (!ok)
            throw DbError(
                QStringLiteral("%1 항목에는 숫자만 입력할 수 있습니다. (입력한 값: %2)").arg(col.name, value));
    }
    const int limit = col.maxLength();
    if (limit <= 0 || value.size() <= limit)
        return;
    const qsizetype chars = value.toUcs4().size();
    if (chars > limit)
        throw DbError(QStringLiteral("%1 항목은 %2자까지 입력할 수 있습니다. (입력한 글자 수: %3)")
                          .arg(col.name)
                          .arg(limit)
                          .arg(chars));
}

QcDatabase::~QcDatabase()
{
    rollback();
    optimizeStatistics();
    m_sessionStatements.clear(); // freed while the connection is still open
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    forgetWatchedLink(m_name);
    QSqlDatabase::removeDatabase(m_name);
}

namespace {

// Whether a TCP connection to host:port opens within the time. The drivers' own time-outs do not hold everywhere (the
// Firebird client waits minutes for a host that does not answer), so a server connection is tried here first.
bool reachable(const QString& host, int port, int milliseconds)
{
#ifdef Q_OS_WIN
    // The drivers' own time-outs are left to answer there.
    Q_UNUSED(host);
    Q_UNUSED(port);
    Q_UNUSED(milliseconds);
    return true;
#else
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.toUtf8().constData(), QByteArray::number(port).constData(), &hints, &found) != 0)
        return false;
    bool ok = false;
    for (addrinfo* a = found; a && !ok; a = a->ai_next) {
        const int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0)
            continue;
        if (::connect(fd, a->ai_addr, a->ai_addrlen) == 0) {
            ok = true;
        } else if (errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            if (::poll(&p, 1, milliseconds) == 1) {
                int err = 0;
                socklen_t len = sizeof err;
                ok = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0;
            }
        }
        ::close(fd);
    }
    freeaddrinfo(found);
    return ok;
#endif
}

QString driverName(Backend backend)
{
    switch (backend) {
    case Backend::SQLite:
        return QStringLiteral("QSQLITE");
    case Backend::PostgreSQL:
        return QStringLiteral("QPSQL");
    case Backend::Odbc:
        return QStringLiteral("QODBC");
    case Backend::Firebird:
        return QStringLiteral("QIBASE");
    case Backend::MySQL:
        return QStringLiteral("QMYSQL");
    }
    return {};
}

} // namespace

QString serverUnreachableMessage(const QString& host, int port)
{
    return QStringLiteral("데이타베이스 서버에 접속할 수 없습니다. (%1,%2)").arg(host).arg(port);
}

namespace {

// What the user reads when a database cannot be opened: the servers' drivers answer in English, so first what failed
// and at which server (a refused login, a missing database, no connection), then the driver's text.
QString openFailureText(const QSqlError& failed, const ConnectionInfo& info)
{
    const QString text = failed.text().trimmed();
    if (info.backend == Backend::SQLite)
        return text;
    const QString server = info.serverHost();
    const ServerFailure kind = serverFailure(failed, info.backend);
    const QString where = server.isEmpty() ? QString() : QStringLiteral(" (%1,%2)").arg(server).arg(info.serverPort());
    QString headline;
    if (kind == ServerFailure::LoginRefused || kind == ServerFailure::NoDatabase)
        headline = serverFailureHeadline(kind) + where;
    else
        headline = server.isEmpty() ? QStringLiteral("데이타베이스에 접속할 수 없습니다.")
                                    : serverUnreachableMessage(server, info.serverPort());
    return headline + "\n" + text;
}

} // namespace

namespace {
void refreshStaleStatistics(QcDatabase& db);

// The connection's own checks of its path to the server: keepalives find a connection left idle whose path died (a
// cable, a router, a firewall that forgot it) before the next action waits on it, and the user time-out a statement
// whose bytes the server's side never took. A server that takes the bytes and then says nothing is found by the
// answer watch (AnswerWatch) instead.
QString postgresConnectOptions()
{
    QString options = QStringLiteral("connect_timeout=%1;keepalives=1;keepalives_idle=30;keepalives_interval=5;"
                                     "keepalives_count=3")
                          .arg(kConnectTimeoutSeconds);
    // A client library older than PostgreSQL 12 refuses the option, and with it the connection.
    if (PQlibVersion() >= 120000)
        options += QStringLiteral(";tcp_user_timeout=%1").arg(kConnectTimeoutSeconds * 2000);
    return options;
}
} // namespace

namespace {

// Opens the driver's connection. Through ODBC or MySQL to a server, whose drivers give no handle to their socket, the
// socket is found as the open's (LinkOpening) and noted with what the question to the server needs, for the answer
// watch of every wait on it.
bool openWatched(QSqlDatabase& db, const ConnectionInfo& info)
{
    forgetWatchedLink(db.connectionName());
    const QString server = info.serverHost();
    if ((info.backend != Backend::Odbc && info.backend != Backend::MySQL) || server.isEmpty())
        return db.open();
    WatchedLink link;
    {
        const LinkOpening opening;
        if (!db.open())
            return false;
        link.socket = opening.socketTo(server, info.serverPort(), &link.socketId);
    }
    if (!link.valid()) {
        qWarning("qcdb: the connection to %s,%d was not found among the process's sockets; its waits keep the "
                 "driver's own time-outs",
                 qPrintable(server), info.serverPort());
        return true;
    }
    link.host = server.toUtf8();
    link.port = QByteArray::number(info.serverPort());
    link.database = info.database.toUtf8();
    link.user = info.user.toUtf8();
    link.password = info.password.toUtf8();
    link.driver = driverName(info.backend);
    link.driverDatabase = db.databaseName();
    const QSqlDriver::DbmsType dbms = db.driver() ? db.driver()->dbmsType() : QSqlDriver::UnknownDbms;
    link.server = info.backend == Backend::MySQL   ? WatchedLink::Server::MySQL
                  : dbms == QSqlDriver::PostgreSQL ? WatchedLink::Server::PostgreSQL
                                                   : WatchedLink::Server::Other;
    if (link.server != WatchedLink::Server::Other) {
        // The session's number, asked before the link is noted (not watched yet). Without it a PostgreSQL or MySQL
        // server is asked as any other: whether it answers.
        QSqlQuery q(db);
        if (q.exec(link.server == WatchedLink::Server::MySQL ? QStringLiteral("SELECT CONNECTION_ID()")
                                                             : QStringLiteral("SELECT pg_backend_pid()")) &&
            q.next())
            link.session = q.value(0).toLongLong();
        q.finish();
        if (link.session == 0)
            link.server = WatchedLink::Server::Other;
    }
    setWatchedLink(db.connectionName(), link);
    return true;
}

} // namespace

std::unique_ptr<QcDatabase> QcDatabase::open(const QString& connectionString, QString* error)
{
    std::unique_ptr<QcDatabase> self(new QcDatabase);
    if (!ConnectionInfo::parse(connectionString, &self->m_info, error))
        return nullptr;
    const ConnectionInfo& info = self->m_info;
    // PostgreSQL's client keeps its own connect time-out; the others are tried here first.
    const QString server = info.serverHost();
    if (!server.isEmpty() && info.backend != Backend::PostgreSQL &&
        !reachable(server, info.serverPort(), kConnectTimeoutSeconds * 1000)) {
        if (error)
            *error = serverUnreachableMessage(server, info.serverPort());
        return nullptr;
    }
    // Firebird's client sets no time limit on a server's first answer: a server that takes the connection and then
    // says nothing held the open for minutes (and the process deaf to a request to end). Its first answer is
    // awaited in the helper process, which can be stopped; the open below follows only once the server has answered.
    if (!server.isEmpty() && info.backend == Backend::Firebird) {
        const QByteArray lines = QStringList{driverName(info.backend),
                                             info.host,
                                             QString(),
                                             QString(),
                                             info.user,
                                             info.password,
                                             QStringLiteral("ISC_DPB_LC_CTYPE=UTF8")}
                                     .join(u'\n')
                                     .toUtf8() +
                                 '\n';
        const HelperRun probe = runHelper({QStringLiteral("connect")}, lines, kFirstAnswerSeconds * 1000, 64 * 1024);
        if (probe.outcome == HelperRun::TimedOut) {
            if (error)
                *error = serverUnreachableMessage(server, info.serverPort()) + "\n" +
                         QStringLiteral("서버가 %1초 안에 응답하지 않습니다.").arg(kFirstAnswerSeconds);
            return nullptr;
        }
        // "M\t<the driver's text>": the server answered with a refusal, which the open below would only repeat. It is
        // told as the open's own failure would be (a refused login, a missing database file, no connection).
        if (probe.outcome == HelperRun::Finished && probe.output.startsWith("M\t")) {
            if (error) {
                QByteArray text = probe.output.mid(2, probe.output.indexOf('\n') - 2);
                text.replace("\\n", "\n").replace("\\t", "\t").replace("\\r", "").replace("\\\\", "\\");
                *error =
                    openFailureText(QSqlError(QString(), QString::fromUtf8(text), QSqlError::ConnectionError), info);
            }
            return nullptr;
        }
        if (probe.outcome == HelperRun::NotStarted)
            qWarning("qcdb: the helper %s could not be started; the server is opened without a time limit",
                     qPrintable(helperProgram()));
    }
    self->m_connectionString = connectionString;
    self->m_name = QString("qc-%1").arg(g_connectionSerial.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(driverName(info.backend), self->m_name);
    switch (info.backend) {
    case Backend::SQLite:
        db.setDatabaseName(info.host);
        db.setConnectOptions("QSQLITE_BUSY_TIMEOUT=10000");
        break;
    case Backend::PostgreSQL:
        db.setHostName(info.host);
        db.setPort(info.port);
        db.setDatabaseName(info.database);
        db.setUserName(info.user);
        db.setPassword(info.password);
        db.setConnectOptions(postgresConnectOptions());
        break;
    case Backend::Odbc:
        db.setDatabaseName(info.odbcConnectionString());
        db.setConnectOptions(
            QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=%1;SQL_ATTR_CONNECTION_TIMEOUT=%1").arg(kConnectTimeoutSeconds));
        break;
    case Backend::Firebird:
        db.setDatabaseName(info.host);
        db.setUserName(info.user);
        db.setPassword(info.password);
        db.setConnectOptions("ISC_DPB_LC_CTYPE=UTF8");
        break;
    case Backend::MySQL:
        db.setHostName(info.host);
        db.setPort(info.port);
        db.setDatabaseName(info.database);
        db.setUserName(info.user);
        db.setPassword(info.password);
#ifndef Q_OS_WIN
        // The driver's read time-out would also cut a statement the server is at work on for longer; the answer watch
        // tells the two apart (the connection's socket is found when it opens).
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1").arg(kConnectTimeoutSeconds));
#else
        // No socket of a connection is found here to be watched: the driver's read time-out bounds the wait.
        db.setConnectOptions(QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=%1;MYSQL_OPT_READ_TIMEOUT=%2")
                                 .arg(kConnectTimeoutSeconds)
                                 .arg(kConnectTimeoutSeconds * 6));
#endif
        break;
    }
    if (!openWatched(db, info)) {
        if (error)
            *error = openFailureText(db.lastError(), info);
        return nullptr;
    }
    try {
        self->prepareSession();
        if (info.backend == Backend::SQLite)
            refreshStaleStatistics(*self);
    } catch (const DbError& e) {
        if (error)
            *error = e.text();
        return nullptr;
    }
    return self;
}

namespace {

// An SQLite database file that is no longer where its connection opened it (deleted, moved, its disk gone).
bool sqliteFileGone(const ConnectionInfo& info)
{
    return info.backend == Backend::SQLite && !info.host.isEmpty() && info.host != QLatin1String(":memory:") &&
           !info.host.startsWith(QLatin1String("file:")) && !QFileInfo::exists(info.host);
}

} // namespace

void QcDatabase::prepareSession()
{
    if (m_info.backend == Backend::SQLite) {
        exec("PRAGMA journal_mode=WAL");
        exec("PRAGMA synchronous=FULL"); // a committed record survives a power cut
        exec("PRAGMA foreign_keys=ON");
    } else if (m_info.backend == Backend::PostgreSQL) {
        // Statements are kept prepared on the server and run again (runBound); every run is still planned for its own
        // values, as a statement prepared and run once is, so that a kept statement never falls back to a generic
        // plan that suits one site's data and not another's (the setting exists from PostgreSQL 12).
        // A row another client holds locked (another lab saving the same record) is waited for no longer than the lock
        // wait: the statement then fails with the busy message, and the user saves again.
        exec("SELECT set_config('client_min_messages', 'warning', false), "
             "CASE WHEN current_setting('server_version_num')::integer >= 120000 "
             "THEN set_config('plan_cache_mode', 'force_custom_plan', false) END, "
             "set_config('lock_timeout', ?, false)",
             {QString::number(answerBounds().lockWait.count())});
    }
}

void QcDatabase::reopenIfLost()
{
    if (m_inTransaction)
        return;
    QSqlDatabase db = sql();
    if (!m_lost && db.isOpen())
        return;
    // A watch of the old connection's socket ends before the socket is closed and its number given to another.
    m_watch.reset();
    forgetWatchedLink(m_name);
    // The statements kept on the old connection are gone with it; they are dropped before it is closed.
    m_transactionStatements.clear();
    m_failedInTransaction.clear();
    m_sessionStatements.clear();
    m_sessionOrder.clear();
    db.close();
    if (sqliteFileGone(m_info))
        throw DbError(databaseFileMissingMessage(m_info.host));
    if (!openWatched(db, m_info))
        throw DbError(openFailureText(db.lastError(), m_info));
    m_lost = false;
    prepareSession();
}

QSqlDriver::DbmsType QcDatabase::dbmsType() const
{
    const QSqlDatabase db = sql();
    return db.driver() ? db.driver()->dbmsType() : QSqlDriver::UnknownDbms;
}

QStringList QcDatabase::serverColumns(const QString& table) const
{
    QStringList names;
    ServerWait wait(const_cast<QcDatabase&>(*this));
    QSqlRecord rec = sql().record(table);
    // PostgreSQL keeps an unquoted name in lower case: a table the outside program declared as CHULHACR is chulhacr.
    if (rec.isEmpty() && m_info.backend == Backend::PostgreSQL && table != table.toLower())
        rec = sql().record(table.toLower());
    for (int i = 0; i < rec.count(); ++i)
        names << declaredName(rec.fieldName(i).trimmed());
    return names;
}

QStringList QcDatabase::storedColumns(const QString& table, QString* storedTable) const
{
    QString name = table;
    ServerWait wait(const_cast<QcDatabase&>(*this));
    QSqlRecord rec = sql().record(name);
    if (rec.isEmpty() && m_info.backend == Backend::PostgreSQL && table != table.toLower())
        rec = sql().record(name = table.toLower());
    QStringList names;
    for (int i = 0; i < rec.count(); ++i)
        names << rec.fieldName(i);
    // Firebird keeps an unquoted name in capitals, and its driver looked the table up so.
    if (m_info.backend == Backend::Firebird && !sql().driver()->isIdentifierEscaped(name, QSqlDriver::TableName))
        name = name.toUpper();
    if (storedTable)
        *storedTable = name;
    return names;
}

QString QcDatabase::quoteIdentifier(const QString& name, bool isTable) const
{
    const QSqlDriver* driver = sql().driver();
    const auto kind = isTable ? QSqlDriver::TableName : QSqlDriver::FieldName;
    if (!driver || driver->isIdentifierEscaped(name, kind))
        return name;
    return driver->escapeIdentifier(name, kind);
}

void QcDatabase::checkConnection()
{
    const QString lost = serverFailureHeadline(ServerFailure::ConnectionLost);
    // Found lost already (a statement failed, or the driver holds the connection closed): said as such; the next
    // action opens it again.
    if (m_lost || !sql().isOpen()) {
        m_lost = true;
        throw DbError(lost + QStringLiteral("\n") + QStringLiteral("다음 작업에서 다시 연결합니다."));
    }
    try {
        scalar(m_info.backend == Backend::Firebird ? QStringLiteral("SELECT 1 FROM RDB$DATABASE")
                                                   : QStringLiteral("SELECT 1"));
    } catch (const DbError& e) {
        if (e.text().startsWith(lost))
            throw;
        throw DbError(lost + QStringLiteral("\n") + e.text());
    }
}

QSqlDatabase QcDatabase::sql() const
{
    return QSqlDatabase::database(m_name, false);
}

namespace {

// Both sets merged once per process; every connection shares the one copy until it adds a table of its own.
const Catalogue& mergedCatalogue()
{
    static const Catalogue merged = [] {
        Catalogue all;
        for (SchemaSet set : {SchemaSet::Qc, SchemaSet::Erp, SchemaSet::Weigh}) {
            const Catalogue& cat = catalogueFor(set);
            for (auto it = cat.tables.begin(); it != cat.tables.end(); ++it)
                all.tables.insert(it.key(), it.value());
            for (auto it = cat.declared.begin(); it != cat.declared.end(); ++it)
                all.declared.insert(it.key(), it.value());
        }
        return all;
    }();
    return merged;
}

} // namespace

QString QcDatabase::resourceScript(const QString& path)
{
    initQcdbResources();
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void QcDatabase::prepareCatalogue()
{
    mergedCatalogue();
}

void QcDatabase::loadCatalogue() const
{
    if (m_catalogueLoaded)
        return;
    const Catalogue& merged = mergedCatalogue();
    m_tables = merged.tables;
    m_declared = merged.declared;
    m_catalogueLoaded = true;
}

QString QcDatabase::dialect(const QString& statement) const
{
    if (dbmsType() != QSqlDriver::PostgreSQL)
        return statement;
    QString s = statement;
    static const QRegularExpression blob("\\bBLOB\\b", QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression datetime("\\bDATETIME\\b", QRegularExpression::CaseInsensitiveOption);
    s.replace(blob, "BYTEA");
    s.replace(datetime, "TIMESTAMP");
    return s;
}

QString serverNoAnswerMessage(const QString& host, int port)
{
    return QStringLiteral("데이타베이스 서버가 응답하지 않습니다. (%1,%2)").arg(host).arg(port);
}

QString QcDatabase::noAnswerText() const
{
    const auto silence = answerBounds().silence;
    const qint64 seconds = (silence.count() + 999) / 1000;
    QString text = serverNoAnswerMessage(m_info.serverHost(), m_info.serverPort()) + u'\n' +
                   QStringLiteral("%1초 넘게 응답이 없어 기다리기를 멈추었습니다. 서버가 다시 응답하면 다음 작업에서 "
                                  "다시 연결합니다.")
                       .arg(seconds);
    // A COMMIT that left may still be carried out by the server when it comes back; anything before it is not kept.
    if (m_committing)
        text += u'\n' + QStringLiteral("저장이 끝났는지 확인하지 못했습니다. 다시 연결된 뒤 자료를 조회하여 "
                                       "확인하십시오.");
    else if (m_inTransaction)
        text += u'\n' + QStringLiteral("저장하던 내용은 저장되지 않았습니다.");
    return text;
}

QcDatabase::ServerWait::ServerWait(QcDatabase& db) : m_db(db), m_owner(!db.m_watch)
{
    if (!m_owner)
        return;
    // PostgreSQL's driver gives its socket; through ODBC or MySQL the one found when the connection opened is watched.
    if (db.m_info.backend == Backend::PostgreSQL || db.m_info.backend == Backend::Odbc ||
        db.m_info.backend == Backend::MySQL)
        db.m_watch.emplace(db.sql());
}

QcDatabase::ServerWait::~ServerWait()
{
    if (!m_owner)
        return;
    // Cut as the answer came: the statement is done, the connection is not; the next action opens it again.
    if (m_db.m_watch && m_db.m_watch->cut())
        m_db.m_lost = true;
    m_db.m_watch.reset();
}

void QcDatabase::ServerWait::throwIfCut() const
{
    if (m_db.m_watch && m_db.m_watch->cut()) {
        m_db.m_lost = true;
        throw DbError(m_db.noAnswerText());
    }
}

QString databaseFileMissingMessage(const QString& path)
{
    return QStringLiteral("데이타베이스 파일을 찾을 수 없습니다: %1").arg(path);
}

QString databaseBusyMessage()
{
    return QStringLiteral("다른 사용자가 자료를 저장하고 있어 데이타베이스를 사용할 수 없습니다. 잠시 후 다시 "
                          "저장하십시오.");
}

static void bindAll(QSqlQuery& q, const QVariantList& binds)
{
    for (int i = 0; i < binds.size(); ++i) {
        // PostgreSQL refuses a NUL in a text and SQLite stores it: refused here, both behave alike.
        if (binds[i].typeId() == QMetaType::QString && binds[i].toString().contains(QChar(0)))
            throw DbError(QStringLiteral("저장할 수 없는 문자(NUL)가 들어 있습니다."));
        q.bindValue(i, binds[i]);
    }
}

static bool changesShape(const QString& sqlText)
{
    const QStringView head = QStringView(sqlText).trimmed();
    for (const char* word : {"ALTER", "DROP", "CREATE"})
        if (head.startsWith(QLatin1String(word), Qt::CaseInsensitive))
            return true;
    return false;
}

bool QcDatabase::lostBy(const QSqlQuery& q) const
{
    return !sql().isOpen() || serverFailure(q.lastError(), m_info.backend) == ServerFailure::ConnectionLost;
}

QSqlQuery QcDatabase::runBound(const QString& sqlText, const QVariantList& binds)
{
    // A transaction that prepares thousands of different texts keeps no more than this many on the server; the
    // connection's own set starts again when it is full.
    constexpr int kKeptStatements = 256;
    reopenIfLost();
    QHash<QString, QSqlQuery>* kept = nullptr;
    if (m_info.backend == Backend::PostgreSQL)
        kept = m_inTransaction ? &m_transactionStatements : &m_sessionStatements;
    QSqlQuery q;
    bool reused = false;
    if (kept) {
        const auto it = kept->constFind(sqlText);
        if (it != kept->constEnd()) {
            // A copy of a query shares its prepared statement, which is what is kept: the run uses the statement the
            // server already holds. Qt marks the copy deprecated for callers who would expect two statements.
            QT_WARNING_PUSH
            QT_WARNING_DISABLE_DEPRECATED
            q = *it;
            QT_WARNING_POP
            reused = true;
        }
    }
    if (!reused) {
        // SQLite prepares with the tables' columns as this connection last read them, and Qt's driver sizes the row
        // of a result when it runs the statement; when another connection (a newer program upgrading the schema) has
        // given a table a column since, SQLite prepares the statement again on its first step with the new columns
        // and the driver writes past the row it sized. Only a read of every column (`*`) can change its width: for
        // one, a read of the schema table first makes the connection read the new schema before preparing.
        if (m_info.backend == Backend::SQLite && sqlText.contains(u'*'))
            QSqlQuery(sql()).exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
        q = QSqlQuery(sql());
        q.setForwardOnly(true);
        if (!q.prepare(sqlText))
            fail(q);
        if (kept && !m_inTransaction && kept->size() >= kKeptStatements && !m_sessionOrder.isEmpty())
            kept->remove(m_sessionOrder.takeFirst()); // the oldest goes, as every statement went before
        if (kept && kept->size() < kKeptStatements) {
            kept->insert(sqlText, q);
            if (!m_inTransaction)
                m_sessionOrder.append(sqlText);
        }
    }
    bindAll(q, binds);
    if (q.exec())
        return q;
    // A statement kept from before another client changed the table's columns (a newer program upgrading the
    // schema) is refused by the server ("cached plan must not change result type"): outside a transaction it is
    // prepared again once. Inside one it cannot be: the transaction's statements are all prepared inside it, where
    // the tables they read are locked against such a change.
    if (reused && !m_inTransaction && q.lastError().nativeErrorCode() == QLatin1String("0A000")) {
        kept->remove(sqlText);
        m_sessionOrder.removeOne(sqlText);
        q = QSqlQuery();
        return runBound(sqlText, binds);
    }
    fail(q);
}

void QcDatabase::endTransactionStatements()
{
    // Freed after the transaction has ended: inside a failed one the server refuses to free them.
    m_transactionStatements.clear();
    m_failedInTransaction.clear();
}

void QcDatabase::fail(const QSqlQuery& q)
{
    const QSqlError err = q.lastError();
    // The server said nothing for too long and the wait was cut: the connection is gone as if the server had ended it.
    if (m_watch && m_watch->cut()) {
        m_lost = true;
        if (m_inTransaction)
            m_failedInTransaction.append(q);
        throw DbError(noAnswerText());
    }
    // A connection the server has ended: the driver refuses every statement from then on without a word, and the next
    // action outside a transaction opens it again.
    if (lostBy(q)) {
        m_lost = true;
        if (m_inTransaction)
            m_failedInTransaction.append(q);
        const QString lost = serverFailureHeadline(ServerFailure::ConnectionLost);
        const QString text = serverErrorText(err, m_info.backend);
        if (text.startsWith(lost))
            throw DbError(text);
        throw DbError(lost + QStringLiteral("\n") +
                      (text.isEmpty() ? QStringLiteral("다음 작업에서 다시 연결합니다.") : text));
    }
    if (m_info.backend == Backend::SQLite) {
        const int code = err.nativeErrorCode().toInt() & 0xff;
        if (code == 5 || code == 6) // SQLITE_BUSY, SQLITE_LOCKED: the busy timeout has run out
            throw DbError(databaseBusyMessage());
    } else if (m_inTransaction) {
        m_failedInTransaction.append(q);
    }
    // PostgreSQL's lock wait ran out: another client holds the rows.
    if (m_info.backend == Backend::PostgreSQL && err.nativeErrorCode() == QLatin1String("55P03"))
        throw DbError(databaseBusyMessage());
    // A lost connection or a missing table says so in Korean before the driver's text.
    const QString text = serverErrorText(err, m_info.backend);
    throw DbError(text.isEmpty() ? QStringLiteral("데이타베이스가 오류를 알렸으나 그 내용을 받지 못했습니다.") : text);
}

void QcDatabase::setBusyTimeout(int milliseconds)
{
    if (m_info.backend == Backend::SQLite)
        exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(milliseconds));
}

RowSet QcDatabase::select(const QString& sqlText, const QVariantList& binds)
{
    ++m_statements;
    reopenIfLost();
    ServerWait wait(*this);
    QSqlQuery q = runBound(sqlText, binds);
    auto done = qScopeGuard([&q] { q.finish(); });
    RowSet rs;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i)
        rs.columns << declaredName(rec.fieldName(i));
    while (q.next()) {
        QVariantList row;
        row.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i)
            row << q.value(i);
        rs.rows << row;
    }
    // A statement that fails part way (a value out of range in a later row, the server gone) ends the rows as the
    // last row does: without this, a list cut short would be shown as the whole of it.
    if (q.lastError().isValid())
        fail(q);
    return rs;
}

int QcDatabase::exec(const QString& sqlText, const QVariantList& binds)
{
    ++m_statements;
    reopenIfLost();
    ServerWait wait(*this);
    QSqlQuery q(sql());
    if (binds.isEmpty()) {
        // A change of a table's shape: statements kept for it would return the old columns.
        if (changesShape(sqlText)) {
            m_transactionStatements.clear();
            m_sessionStatements.clear();
            m_sessionOrder.clear();
        }
        if (!q.exec(sqlText))
            fail(q);
    } else {
        q = runBound(sqlText, binds);
    }
    const int affected = q.numRowsAffected();
    q.finish();
    if (m_inTransaction && affected > 0)
        m_rowsWrittenInTransaction += affected;
    return affected;
}

QVariant QcDatabase::scalar(const QString& sqlText, const QVariantList& binds)
{
    const RowSet rs = select(sqlText, binds);
    if (rs.isEmpty() || rs.columns.isEmpty())
        return {};
    return rs.rows.first().value(0);
}

void QcDatabase::execScript(const QString& script)
{
    for (const QString& st : splitStatements(script))
        exec(dialect(st));
}

void QcDatabase::applySchema(SchemaSet set, bool demoSeed)
{
    applySchema(set, demoSeed ? SeedRows::Demo : SeedRows::None);
}

void QcDatabase::applySchema(SchemaSet set, SeedRows rows)
{
    if (m_info.backend != Backend::SQLite && m_info.backend != Backend::PostgreSQL)
        throw DbError(QStringLiteral("스키마 파일은 SQLite와 PostgreSQL 데이타베이스에만 적용합니다."));
    beginWrite();
    try {
        // Two clients upgrading at once take turns, however long the other's upgrade takes: the lock wait does not
        // hold for this one.
        if (m_info.backend == Backend::PostgreSQL)
            exec("SELECT set_config('lock_timeout', '0', true), pg_advisory_xact_lock(48151623)");
        exec("CREATE TABLE IF NOT EXISTS QC_SCHEMA_FILES (FILE_NM VARCHAR(200) PRIMARY KEY, APPLIED_DT VARCHAR(30))");
        QSet<QString> done;
        bool upgraded = false;
        const RowSet rs = select("SELECT FILE_NM FROM QC_SCHEMA_FILES");
        for (const auto& row : rs.rows)
            done.insert(row.value(0).toString());
        const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
        auto applyFolder = [&](const QString& folder, bool baseOnly) {
            bool applied = false;
            for (const QString& file : resourceFiles(folder)) {
                if (done.contains(file))
                    continue;
                const QString script = readResource(file);
                if (baseOnly) {
                    for (const QString& st : splitStatements(script))
                        if (isBaseSeedStatement(file, st))
                            exec(dialect(st));
                } else {
                    execScript(script);
                }
                exec("INSERT INTO QC_SCHEMA_FILES (FILE_NM, APPLIED_DT) VALUES (?, ?)", {file, now});
                upgraded = true;
                applied = true;
            }
            return applied;
        };
        applyFolder(schemaFolder(set), false);
        // A demo database keeps getting the demo rows of newer versions. The ERP stand-in has its own mark: a test
        // database carries both sets, and the demo of one does not make the other a demo.
        const QString demo = demoMark(set);
        if (rows == SeedRows::Demo || done.contains(demo)) {
            if (!done.contains(demo))
                exec("INSERT INTO QC_SCHEMA_FILES (FILE_NM, APPLIED_DT) VALUES (?, ?)", {demo, now});
            applyFolder(seedFolder(set), false);
        } else if (set == SchemaSet::Qc) {
            // The base rows go only where nothing of a site's own stands yet: a site that set up its menu or site
            // row by hand keeps them, and no seed row collides with them.
            bool base = done.contains(baseMark());
            if (!base && rows == SeedRows::Base && scalar("SELECT COUNT(*) FROM bsSUBSITE").toInt() == 0 &&
                scalar("SELECT COUNT(*) FROM bsMenu").toInt() == 0) {
                exec("INSERT INTO QC_SCHEMA_FILES (FILE_NM, APPLIED_DT) VALUES (?, ?)", {baseMark(), now});
                base = true;
            }
            if (base && applyFolder(seedFolder(set), true))
                alignCopiedNames();
        }
        commit();
        if (upgraded)
            optimizeStatistics();
    } catch (...) {
        rollback();
        throw;
    }
}

void QcDatabase::alignCopiedNames()
{
    // A site's options and its materials' sieve and option rows carry copies of names: the site's short name (what
    // saving the site's identity writes into them) and the material's name in its tree. The seed files write the demo
    // plant's; a site of its own takes its own instead, none while it has no name yet.
    static const QStringList siteCopies = {QStringLiteral("BSCONFIG_SITE"), QStringLiteral("BSCONFIG_ITEMG_SITE"),
                                           QStringLiteral("QMITEM_INSPT"), QStringLiteral("QMITEM_SIEVE")};
    for (const QString& table : siteCopies) {
        if (!hasTable(table) || !columnNames(table).contains(QStringLiteral("SUBSITE_NM"), Qt::CaseInsensitive))
            continue;
        exec(QStringLiteral(
                 "UPDATE %1 SET SUBSITE_NM = COALESCE((SELECT S.SHSUBSITE_NM FROM bsSUBSITE S WHERE "
                 "S.부문코드 = %1.부문코드 AND S.SUBSITE_CD = %1.SUBSITE_CD), '') WHERE SUBSITE_NM IS NOT NULL")
                 .arg(table));
    }
    const QString item = QStringLiteral("SELECT Q.ITEM_NM FROM QMITEM Q WHERE Q.부문코드 = %1.부문코드 AND "
                                        "Q.SUBSITE_CD = %1.SUBSITE_CD AND %2 = %1.ITEM_CD");
    const struct
    {
        QString table;
        QString code; // the material's code as the table keeps it
    } itemCopies[] = {{QStringLiteral("QMITEM_SIEVE"), QStringLiteral("Q.ITEM_CD")},
                      {QStringLiteral("BSCONFIG_ITEMG_SITE"), QStringLiteral("CAST(Q.ITEM_CD AS VARCHAR(21))")}};
    for (const auto& c : itemCopies) {
        if (!hasTable(c.table))
            continue;
        const QString named = item.arg(c.table, c.code);
        exec(QStringLiteral("UPDATE %1 SET ITEM_NM = (%2) WHERE EXISTS (%2)").arg(c.table, named));
    }
}

bool QcDatabase::isBase()
{
    return scalar("SELECT COUNT(*) FROM QC_SCHEMA_FILES WHERE FILE_NM = ?", {baseMark()}).toInt() > 0;
}

void QcDatabase::optimizeStatistics(bool everyTable)
{
    if (m_info.backend != Backend::SQLite || m_inTransaction || !QSqlDatabase::database(m_name, false).isOpen())
        return;
    try {
        // The limit keeps the pass over a large table to a sample, so that closing the program stays quick.
        exec(QStringLiteral("PRAGMA analysis_limit = 1000"));
        exec(everyTable ? QStringLiteral("ANALYZE") : QStringLiteral("PRAGMA optimize"));
    } catch (const DbError&) {
        // Statistics are a help to the planner only: a database that cannot take them now keeps its data as it is.
    }
}

namespace {

// SQLite, at open: samples again the tables whose recorded statistics are far smaller than the table now is.
void refreshStaleStatistics(QcDatabase& db)
{
    // A table's statistics are taken when a large write commits, when the schema changes and, for the tables the
    // connection read, at close. A table that grew in another way (many small saves, another program, an older
    // version) keeps figures of when it was small: with "2 rows" on record SQLite scanned a million for a read of one
    // record by its whole key. Such a table is sampled again here. The check costs a read of sqlite_stat1 and one
    // look at each recorded table's largest rowid: a millisecond or two at open.
    constexpr qint64 kSmallOnRecord = 10000; // a table recorded larger plans by its indexes whatever it grew to
    constexpr qint64 kGrowth = 10;
    constexpr qint64 kWorthSampling = 1000; // below this a scan costs no more than the lookup
    try {
        QSqlQuery q(db.sql());
        q.setForwardOnly(true);
        if (!q.exec(QStringLiteral("SELECT 1 FROM sqlite_master WHERE name = 'sqlite_stat1'")) || !q.next())
            return;
        // The first figure of each row is the table's row count when it was sampled.
        if (!q.exec(QStringLiteral("SELECT s.tbl, MAX(CAST(s.stat AS INTEGER)) FROM sqlite_stat1 s "
                                   "JOIN sqlite_master m ON m.type = 'table' AND m.name = s.tbl "
                                   "WHERE m.sql NOT LIKE '%WITHOUT ROWID%' GROUP BY s.tbl")))
            return;
        QList<QPair<QString, qint64>> recorded;
        while (q.next())
            if (q.value(1).toLongLong() < kSmallOnRecord)
                recorded.append({q.value(0).toString(), q.value(1).toLongLong()});
        if (recorded.isEmpty())
            return;
        // One statement for many of them (SQLite takes 500 parts of a compound at most): the largest rowid is found
        // at the end of the table's tree, without a scan.
        constexpr qsizetype kPerStatement = 400;
        QStringList stale;
        for (qsizetype from = 0; from < recorded.size(); from += kPerStatement) {
            const auto part = recorded.mid(from, kPerStatement);
            QStringList selects;
            for (const auto& [table, rows] : part)
                selects << QStringLiteral("SELECT (SELECT MAX(rowid) FROM \"%1\")")
                               .arg(QString(table).replace(u'"', QStringLiteral("\"\"")));
            if (!q.exec(selects.join(QStringLiteral(" UNION ALL "))))
                return;
            for (const auto& [table, rows] : part) {
                if (!q.next())
                    break;
                const qint64 largest = q.value(0).toLongLong();
                if (largest >= kWorthSampling && largest > kGrowth * rows)
                    stale << table;
            }
            q.finish();
        }
        if (stale.isEmpty())
            return;
        // Sampling writes sqlite_stat1: another client's long write makes the open go on without it, not wait.
        if (!q.exec(QStringLiteral("PRAGMA busy_timeout")) || !q.next())
            return;
        const int busyTimeout = q.value(0).toInt();
        q.finish();
        db.exec(QStringLiteral("PRAGMA busy_timeout = 0"));
        auto restore = qScopeGuard([&] {
            try {
                db.exec(QStringLiteral("PRAGMA busy_timeout = %1").arg(busyTimeout));
            } catch (const DbError&) {
            }
        });
        db.exec(QStringLiteral("PRAGMA analysis_limit = 1000"));
        for (const QString& table : stale) {
            const auto recordedRows =
                std::find_if(recorded.begin(), recorded.end(), [&](const auto& r) { return r.first == table; })->second;
            const QString quoted = u'"' + QString(table).replace(u'"', QStringLiteral("\"\"")) + u'"';
            // Rowids need not be dense (a key of its own, rows deleted): the rows are counted, never more than
            // enough to tell, before the table is sampled.
            const qint64 enough = std::max(kWorthSampling, kGrowth * recordedRows + 1);
            if (!q.exec(QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM %1 LIMIT %2)").arg(quoted).arg(enough)) ||
                !q.next() || q.value(0).toLongLong() < enough)
                continue;
            q.finish();
            try {
                db.exec(QStringLiteral("ANALYZE ") + quoted);
            } catch (const DbError&) {
                return; // locked by another client: the next open tries again
            }
        }
    } catch (const DbError&) {
        // Statistics are a help to the planner only: a database that cannot take them now opens as it is.
    }
}

} // namespace

bool QcDatabase::isDemo()
{
    return scalar("SELECT COUNT(*) FROM QC_SCHEMA_FILES WHERE FILE_NM = 'DEMO'").toInt() > 0;
}

void QcDatabase::createTable(const QString& ddl)
{
    exec(dialect(ddl));
    loadCatalogue(); // the table added here stays over the schema files' tables
    Catalogue cat;
    parseStatement(ddl, cat);
    for (auto it = cat.tables.begin(); it != cat.tables.end(); ++it)
        m_tables.insert(it.key(), it.value());
    for (auto it = cat.declared.begin(); it != cat.declared.end(); ++it)
        m_declared.insert(it.key(), it.value());
}

QList<ColumnDef> QcDatabase::columns(const QString& table) const
{
    loadCatalogue();
    return m_tables.value(table.toUpper());
}

QStringList QcDatabase::columnNames(const QString& table) const
{
    QStringList names;
    for (const ColumnDef& c : columns(table))
        names << c.name;
    return names;
}

bool QcDatabase::hasTable(const QString& table) const
{
    loadCatalogue();
    return m_tables.contains(table.toUpper());
}

QString QcDatabase::declaredName(const QString& name) const
{
    loadCatalogue();
    return m_declared.value(name.toLower(), name);
}

void QcDatabase::beginWrite()
{
    if (m_inTransaction)
        throw DbError("transaction already open");
    // An SQLite file deleted or moved away under the open connection would take the write into a file nobody sees.
    if (sqliteFileGone(m_info))
        throw DbError(databaseFileMissingMessage(m_info.host));
    reopenIfLost();
    if (usesDriverTransactions()) {
        // ODBC and Firebird run in the driver's own transaction mode; a BEGIN sent as a statement is not theirs.
        QSqlDatabase db = sql();
        ServerWait wait(*this);
        if (!db.transaction()) {
            wait.throwIfCut();
            throw DbError(db.lastError().text().trimmed());
        }
    } else {
        exec(m_info.backend == Backend::SQLite ? "BEGIN IMMEDIATE" : "BEGIN");
    }
    m_inTransaction = true;
    m_rowsWrittenInTransaction = 0;
}

void QcDatabase::commit()
{
    m_inTransaction = false;
    auto freeFailed = qScopeGuard([this] { endTransactionStatements(); });
    if (usesDriverTransactions()) {
        QSqlDatabase db = sql();
        m_committing = true;
        auto committed = qScopeGuard([this] { m_committing = false; });
        ServerWait wait(*this);
        if (!db.commit()) {
            wait.throwIfCut();
            const QString text = db.lastError().text().trimmed();
            db.rollback();
            throw DbError(text);
        }
        return;
    }
    {
        m_committing = true;
        auto committed = qScopeGuard([this] { m_committing = false; });
        exec("COMMIT");
    }
    // A large import changes the tables' sizes enough for SQLite's plans to want new statistics. PRAGMA optimize
    // (SQLite 3.40) looks only at tables this connection has read, and a table filled without being read kept the
    // figures of when it was small: with two rows on record, a read of one record by its whole key scanned a million
    // (1.5 s). Every table is sampled again instead, a thousand rows an index, a fraction of the import's own time.
    constexpr qint64 kLargeWrite = 10000;
    if (m_rowsWrittenInTransaction >= kLargeWrite)
        optimizeStatistics(true);
    m_rowsWrittenInTransaction = 0;
}

void QcDatabase::rollback()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (m_lost) {
        // The server ended the connection and with it the transaction: nothing of it was kept.
        endTransactionStatements();
        return;
    }
    if (usesDriverTransactions()) {
        {
            ServerWait wait(*this);
            sql().rollback();
        }
        endTransactionStatements();
        return;
    }
    try {
        exec("ROLLBACK");
    } catch (const DbError&) {
        // The connection may already have ended the transaction; nothing is left to undo.
    }
    endTransactionStatements();
}

} // namespace qcdb
