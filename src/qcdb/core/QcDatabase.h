#pragma once

#include "qcdb/core/AnswerWatch.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/RowSet.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <optional>

namespace qcdb {

// One column of a table as its schema file declares it.
struct ColumnDef
{
    QString name;
    QString type; // declared type, upper case, e.g. "VARCHAR(21)"
    // Declared with a DEFAULT: an insert that leaves the column out stores that value, not NULL.
    bool hasDefault = false;
    bool isText() const;
    // The declared length of a text column ("VARCHAR(50)" gives 50); 0 when none is declared.
    int maxLength() const;
};

// Refuses a value that a column cannot hold, before the database sees it, with a Korean message naming the column:
// a text longer than the column's declared length (counted in characters, as PostgreSQL counts; SQLite would store
// it whole) or holding a NUL character (PostgreSQL cannot store one; SQLite would). Both databases then treat the
// same input the same way.
void checkColumnValue(const ColumnDef& col, const QString& value);

// Which set of schema files a database carries: the QC database, the ERP stand-in, the weighing-data database of the
// batching plant's stored batches.
enum class SchemaSet { Qc, Erp, Weigh };

// Which rows of the seed files a database takes besides its tables. Base: what the program needs to run a site (its
// site and numbering rows, menus and program table, options, print layouts, the standards and catalogues the forms
// look up), none of the demo's records, customers, staff, mixes or plans. Demo: every seed row.
enum class SeedRows { None, Base, Demo };

// A connection to the QC database (or an ERP stand-in) over QtSql, SQLite or PostgreSQL; an outside database also
// over ODBC or Firebird (those carry no schema files of ours: their readers probe the server's columns).
// Queries take bound parameters only ('?' placeholders); a failure throws DbError with the provider's text.
class QcDatabase
{
public:
    ~QcDatabase();
    QcDatabase(const QcDatabase&) = delete;
    QcDatabase& operator=(const QcDatabase&) = delete;

    // Opens the connection; nullptr and a message in *error when that fails.
    static std::unique_ptr<QcDatabase> open(const QString& connectionString, QString* error);
    // Reads the column catalogue of the schema files, which the first look-up of a table's columns in a process would
    // otherwise read; from any thread (the program's start reads it beside the toolkit's own start). An open does not
    // wait for it: a connection takes its copy when it first needs a table's columns.
    static void prepareCatalogue();
    // A script compiled in beside the schema files, by its resource path (":/erpdb/shipping/0001_year_file.sql": the
    // shipping program's year-file tables, which tests lay into Firebird files); empty when there is none.
    static QString resourceScript(const QString& path);

    Backend backend() const { return m_info.backend; }
    // The server behind the driver (through ODBC: the one the data source reaches), for the SQL dialect helper.
    QSqlDriver::DbmsType dbmsType() const;
    const ConnectionInfo& info() const { return m_info; }
    QString connectionString() const { return m_connectionString; }
    QSqlDatabase sql() const;
    QString connectionName() const { return m_name; }

    // Applies the schema files of the set that this database has not seen yet, each once, and records them.
    // With demoSeed the set's seed files are loaded too (first start of the demo database and its ERP stand-in).
    void applySchema(SchemaSet set, bool demoSeed = false);
    // As above; Base gives a QC database what the program needs to run when it holds neither a site nor a menu yet
    // (a new database, or one created empty by an earlier version), and marks it so that its later upgrades bring the
    // base rows of newer seed files. A database with its own site or menu is left as it is. A database marked demo
    // or base keeps getting its rows whatever is asked.
    void applySchema(SchemaSet set, SeedRows rows);
    // True when the database carries the base rows (and no demo).
    bool isBase();
    // True when the database has been seeded with demo data.
    bool isDemo();

    // Queries. SQL text holds '?' placeholders only; values are bound in order.
    RowSet select(const QString& sql, const QVariantList& binds = {});
    int exec(const QString& sql, const QVariantList& binds = {}); // rows affected
    QVariant scalar(const QString& sql, const QVariantList& binds = {});
    // Runs a script of statements separated by ';' at line ends (schema and seed files).
    void execScript(const QString& script);

    // Runs a CREATE TABLE that no schema file holds (scratch and test tables) and adds it to this connection's
    // catalogue.
    void createTable(const QString& ddl);

    // Column catalogue: the columns of a table in declared order, names exactly as declared.
    QList<ColumnDef> columns(const QString& table) const;
    QStringList columnNames(const QString& table) const;
    bool hasTable(const QString& table) const;
    // The columns the server reports for a table or view (a probe of an outside database, whose optional columns
    // differ from plant to plant), spelled as select() reports them; empty when the server has no such table.
    QStringList serverColumns(const QString& table) const;
    // The same columns as the server stores them, and the table's name there (PostgreSQL keeps an unquoted name in
    // lower case): the names to quote in a statement.
    QStringList storedColumns(const QString& table, QString* storedTable) const;
    // A name quoted with the driver's own escaping (a reserved word or a blank in a name of an outside schema).
    QString quoteIdentifier(const QString& name, bool isTable = false) const;
    // Throws DbError with the Korean headline of a lost connection when the server no longer answers (or a statement
    // found it so before); the next statement opens it again.
    void checkConnection();
    // Outside a write transaction: a connection that was lost (or that the driver holds closed) is opened again under
    // its name, its kept statements dropped; throws DbError with the Korean message of the open when the server still
    // cannot be reached. Inside one it does nothing: the transaction was the server's and ended with the connection,
    // so its statements fail and it is rolled back whole. Every statement of this class runs it first; a reader that
    // runs the driver's query itself runs it before.
    void reopenIfLost();
    // A wait on the server, from construction to destruction: every statement of this class is one, and a reader that
    // runs the driver's query itself holds one over it (after reopenIfLost). On PostgreSQL it is watched
    // (AnswerWatch): a server that stays silent has the connection cut, the statement fails with the Korean message
    // that the server does not answer, and the next action outside a write transaction opens the connection again.
    // Waits inside it join it.
    class ServerWait
    {
    public:
        explicit ServerWait(QcDatabase& db);
        ~ServerWait();
        ServerWait(const ServerWait&) = delete;
        ServerWait& operator=(const ServerWait&) = delete;
        // A reader whose statement failed calls it first: the message of a server that did not answer when the wait
        // was cut for that.
        void throwIfCut() const;

    private:
        QcDatabase& m_db;
        bool m_owner;
    };

    // The declared spelling of a column name (PostgreSQL reports names folded to lower case).
    QString declaredName(const QString& name) const;

    // SQLite: how long a statement waits for another client's write lock before it gives up with the busy message.
    void setBusyTimeout(int milliseconds);

    // Write transactions. SQLite takes the write lock at once so that two clients never deadlock.
    void beginWrite();
    void commit();
    void rollback();
    bool inTransaction() const { return m_inTransaction; }
    // SQLite: lets SQLite bring the planner's statistics up to date for the tables this connection has used (PRAGMA
    // optimize, bounded by an analysis limit), as SQLite advises before a connection closes, after a schema upgrade
    // and after a large write. It is done on those three by this class itself; other backends keep their own.
    // everyTable: every table sampled again (after a large write), not only those this connection has read.
    void optimizeStatistics(bool everyTable = false);

    // Statements sent through select and exec since the connection opened (forms are checked against it: moving
    // the cursor must not reach the server).
    quint64 statementCount() const { return m_statements; }

private:
    // The names a new site's seeded rows copy from its site row and its material tree, set from them.
    void alignCopiedNames();
    QcDatabase() = default;
    // The connection's copy of the catalogue, taken on its first use.
    void loadCatalogue() const;
    bool usesDriverTransactions() const
    {
        return m_info.backend == Backend::Odbc || m_info.backend == Backend::Firebird ||
               m_info.backend == Backend::MySQL;
    }
    void recordCatalogue(const QString& statement);
    // The settings every session of the backend starts with (SQLite's journal, PostgreSQL's planning).
    void prepareSession();
    QString dialect(const QString& statement) const;
    [[noreturn]] void fail(const QSqlQuery& q);
    // Runs a statement with bound values and returns its executed query. On PostgreSQL the statement is prepared
    // on the server once and kept by its text: inside a write transaction until the transaction ends, outside it for
    // the connection (a bounded number).
    QSqlQuery runBound(const QString& sqlText, const QVariantList& binds);
    // Whether the failed statement found the connection ended by the server.
    bool lostBy(const QSqlQuery& q) const;
    void endTransactionStatements();
    // What the user reads when the wait on a silent server was cut: what of the work was kept, if that is known.
    QString noAnswerText() const;

    ConnectionInfo m_info;
    QString m_connectionString;
    QString m_name;
    bool m_inTransaction = false;
    // A statement found the connection ended by the server (a restart, a network cut): the next one outside a write
    // transaction opens it again.
    bool m_lost = false;
    // The statement that ends the open write transaction is under way: cut during it, the transaction may have been
    // kept or not.
    bool m_committing = false;
    // The wait on the server under way, watched for an answer (ServerWait).
    std::optional<AnswerWatch> m_watch;
    quint64 m_statements = 0;
    mutable bool m_catalogueLoaded = false;
    mutable QHash<QString, QList<ColumnDef>> m_tables; // key: table name upper case
    mutable QHash<QString, QString> m_declared;        // key: column name lower case
    // PostgreSQL: statements that failed inside a write transaction. Their server-side statements can only be freed
    // once the transaction has ended, so they are kept until then.
    QList<QSqlQuery> m_failedInTransaction;
    // PostgreSQL: the statements with bound values run in the open write transaction, by text. Qt prepares a bound
    // statement on the server, runs it and frees it — three round trips a row; a save or an import of many rows of
    // one shape sends the text once and each row once. Kept only while the transaction lasts: the tables it has
    // touched cannot change shape under it (another client's ALTER waits for its locks), so a kept statement never
    // meets a table other than the one it was prepared on.
    QHash<QString, QSqlQuery> m_transactionStatements;
    // PostgreSQL: the same for the statements run outside a write transaction, for the connection's life. A read of a
    // screen is one round trip instead of three.
    QHash<QString, QSqlQuery> m_sessionStatements;
    QStringList m_sessionOrder; // their texts, the oldest first
    qint64 m_rowsWrittenInTransaction = 0;
};

// How long opening a connection to a server may take before the user is told that it cannot be reached.
inline constexpr int kConnectTimeoutSeconds = 5;
// The message of a server that did not answer within kConnectTimeoutSeconds, or whose driver refused the connection
// (host and port in it; the driver's own text follows on the next line).
QString serverUnreachableMessage(const QString& host, int port);

// The headline of a server that took a statement and then answered nothing for longer than its bound (AnswerWatch).
QString serverNoAnswerMessage(const QString& host, int port);

// The message of an SQLite database file that is no longer where the connection opened it.
QString databaseFileMissingMessage(const QString& path);

// The message of a statement that waited for another client's write lock longer than the busy timeout (SQLite) or the
// lock wait (PostgreSQL, AnswerBounds).
QString databaseBusyMessage();

} // namespace qcdb
