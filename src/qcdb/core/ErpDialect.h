#pragma once

#include <QSqlDriver>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace qcdb {

class QcDatabase;

// A statement text with its bound values.
struct BoundSql
{
    QString sql;
    QVariantList binds;
};

// What differs between the SQL of SQL Server, PostgreSQL, SQLite and Firebird, rendered from the driver's DBMS type,
// so that a reader of an outside database writes its statement once: "SELECT " + d.top(1) + "A FROM T" + d.limit(1).
class ErpDialect
{
public:
    enum class Kind { SqlServer, PostgreSQL, SQLite, Firebird };

    explicit ErpDialect(Kind kind) : m_kind(kind) {}
    // From the DBMS type that QtSql's driver reports (QODBC reports the server behind the ODBC source). A type this
    // program does not know is treated as SQL Server, the plant ERP's own server.
    static ErpDialect fromDbms(QSqlDriver::DbmsType type);
    static ErpDialect of(const QcDatabase& db);

    Kind kind() const { return m_kind; }

    // Row limits: top(n) goes right after SELECT (SQL Server "TOP n ", Firebird "FIRST n "), limit(n) at the end of
    // the statement (" LIMIT n" on PostgreSQL and SQLite); each is empty where the other one does the work.
    QString top(int n) const;
    QString limit(int n) const;
    // Text concatenation of expressions: a + b on SQL Server, a || b elsewhere.
    QString concat(const QStringList& parts) const;
    // A number (or any value) as text.
    QString numberToText(const QString& expression) const;
    // The first expression, or the second when the first is NULL (ISNULL on SQL Server, COALESCE elsewhere).
    QString ifNull(const QString& expression, const QString& fallback) const;
    // length characters of a text from the 1-based position start (Firebird writes SUBSTRING(x FROM s FOR n), the
    // other servers a function of three arguments).
    QString substring(const QString& expression, int start, int length) const;
    // The statement that counts the tables and views of that name (ASCII letters without case). An owner prefix
    // ("dbo.배차관리_일일배합표") names the schema on SQL Server; the other servers look in their current schema.
    BoundSql tableExists(const QString& table) const;
    // A statement that keeps other writers off a table until the transaction ends (empty where beginning the write
    // transaction already does, as on SQLite).
    QString lockTable(const QString& table) const;
    // A SELECT of columns from one table under a condition that keeps the rows it reads (and, on SQL Server, the key
    // range it read when no row matched) from other writers until the transaction ends: UPDLOCK, HOLDLOCK on SQL
    // Server, FOR UPDATE on PostgreSQL, WITH LOCK on Firebird; on SQLite the write transaction already holds the
    // whole database.
    QString selectLocked(const QString& columns, const QString& table, const QString& where) const;

private:
    Kind m_kind;
};

} // namespace qcdb
