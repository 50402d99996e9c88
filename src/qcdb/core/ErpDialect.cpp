/*
 * Renders the SQL fragments and whole statements that differ between database servers. The kind is
 * fixed when the object is made, usually from the DBMS type of an open database, and each method
 * picks its wording by that kind. The methods build text and run nothing; expressions, columns,
 * tables and conditions go into it as given, while tableExists hands its names back as bound
 * values.
 */
#include "qcdb/core/ErpDialect.h"

#include "qcdb/core/QcDatabase.h"

namespace qcdb {

ErpDialect ErpDialect::fromDbms(QSqlDriver::DbmsType type)
{
    switch (type) {
    case QSqlDriver::PostgreSQL:
        return ErpDialect(Kind::PostgreSQL);
    case QSqlDriver::SQLite:
        return ErpDialect(Kind::SQLite);
    case QSqlDriver::Interbase:
        return ErpDialect(Kind::Firebird);
    default:
        return ErpDialect(Kind::SqlServer);
    }
}

ErpDialect ErpDialect::of(const QcDatabase& db)
{
    return fromDbms(db.dbmsType());
}

// The blank at the end belongs to the fragment, as does the one that starts limit(). With the
// pattern "SELECT " + top(1) + "A FROM T" + limit(1), SQL Server gets "SELECT TOP 1 A FROM T" and
// PostgreSQL "SELECT A FROM T LIMIT 1".
QString ErpDialect::top(int n) const
{
    if (m_kind == Kind::SqlServer)
        return QStringLiteral("TOP %1 ").arg(n);
    if (m_kind == Kind::Firebird)
        return QStringLiteral("FIRST %1 ").arg(n);
    return {};
}

QString ErpDialect::limit(int n) const
{
    if (m_kind == Kind::PostgreSQL || m_kind == Kind::SQLite)
        return QStringLiteral(" LIMIT %1").arg(n);
    return {};
}

// The parts must already be text: on SQL Server + adds numbers instead of joining them, so pass
// those through numberToText first. A NULL part normally makes the whole result NULL, which ifNull
// on that part prevents.
QString ErpDialect::concat(const QStringList& parts) const
{
    return parts.join(m_kind == Kind::SqlServer ? QStringLiteral(" + ") : QStringLiteral(" || "));
}

QString ErpDialect::numberToText(const QString& expression) const
{
    // SQL Server would cut the text at 30 characters if CONVERT named no length, and Firebird
    // demands a length for VARCHAR.
    switch (m_kind) {
    case Kind::SqlServer:
        return QStringLiteral("CONVERT(VARCHAR(40), %1)").arg(expression);
    case Kind::PostgreSQL:
        return QStringLiteral("CAST(%1 AS VARCHAR)").arg(expression);
    case Kind::SQLite:
        return QStringLiteral("CAST(%1 AS TEXT)").arg(expression);
    case Kind::Firebird:
        return QStringLiteral("CAST(%1 AS VARCHAR(40))").arg(expression);
    }
    return expression;
}

// ISNULL gives its result the type of the first expression, so on SQL Server a longer fallback
// text is cut to that length; COALESCE has no such rule.
QString ErpDialect::ifNull(const QString& expression, const QString& fallback) const
{
    return QStringLiteral("%1(%2, %3)")
        .arg(m_kind == Kind::SqlServer ? QStringLiteral("ISNULL") : QStringLiteral("COALESCE"), expression, fallback);
}

QString ErpDialect::substring(const QString& expression, int start, int length) const
{
    switch (m_kind) {
    case Kind::SqlServer:
        return QStringLiteral("SUBSTRING(%1, %2, %3)").arg(expression).arg(start).arg(length);
    case Kind::Firebird:
        return QStringLiteral("SUBSTRING(%1 FROM %2 FOR %3)").arg(expression).arg(start).arg(length);
    case Kind::PostgreSQL:
    case Kind::SQLite:
        return QStringLiteral("substr(%1, %2, %3)").arg(expression).arg(start).arg(length);
    }
    return expression;
}

BoundSql ErpDialect::tableExists(const QString& table) const
{
    // "dbo.T" splits at the dot into owner "dbo" and name "T". Without a dot the index is -1, so
    // mid(0) takes the whole text and the owner stays empty.
    const qsizetype dot = table.lastIndexOf(u'.');
    const QString name = table.mid(dot + 1).trimmed();
    const QString owner = dot < 0 ? QString() : table.left(dot).trimmed();
    switch (m_kind) {
    case Kind::SqlServer:
        if (owner.isEmpty())
            return {QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE UPPER(TABLE_NAME) = UPPER(?)"),
                    {name}};
        // The binds follow the order of the question marks: owner first, then name.
        return {QStringLiteral("SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE UPPER(TABLE_SCHEMA) = UPPER(?) "
                               "AND UPPER(TABLE_NAME) = UPPER(?)"),
                {owner, name}};
    case Kind::PostgreSQL:
        return {QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                               "AND lower(table_name) = lower(?)"),
                {name}};
    // sqlite_master lists indexes and triggers too, hence the filter on type.
    case Kind::SQLite:
        return {QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table', 'view') AND lower(name) = "
                               "lower(?)"),
                {name}};
    // The flag can be NULL for a user's own table, which COALESCE counts as 0, and the catalogue
    // pads names with blanks, which TRIM removes before the comparison.
    case Kind::Firebird:
        return {QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 "
                               "AND UPPER(TRIM(RDB$RELATION_NAME)) = UPPER(?)"),
                {name}};
    }
    return {};
}

// Call it inside an open transaction, or the locks go as soon as the statement is done. The
// condition must not be empty, since WHERE is written in any case. One arg() call fills in the
// three texts together, so a "%1" inside a condition is not mistaken for a place marker.
QString ErpDialect::selectLocked(const QString& columns, const QString& table, const QString& where) const
{
    switch (m_kind) {
    case Kind::SqlServer:
        return QStringLiteral("SELECT %1 FROM %2 WITH (UPDLOCK, HOLDLOCK) WHERE %3").arg(columns, table, where);
    case Kind::PostgreSQL:
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3 FOR UPDATE").arg(columns, table, where);
    case Kind::Firebird:
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3 FOR UPDATE WITH LOCK").arg(columns, table, where);
    case Kind::SQLite:
        break;
    }
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(columns, table, where);
}

// The caller must check for an empty text before running it. On SQL Server the count itself is of
// no interest; the SELECT is there to carry the lock hint. PostgreSQL's EXCLUSIVE mode still lets
// plain reads through.
QString ErpDialect::lockTable(const QString& table) const
{
    switch (m_kind) {
    case Kind::SqlServer:
        return QStringLiteral("SELECT COUNT(*) FROM %1 WITH (TABLOCKX, HOLDLOCK)").arg(table);
    case Kind::PostgreSQL:
        return QStringLiteral("LOCK TABLE %1 IN EXCLUSIVE MODE").arg(table);
    case Kind::Firebird:
        // A Firebird transaction cannot reserve a table once it has begun; a second writer of the same key fails
        // on its unique index instead.
        return {};
    case Kind::SQLite:
        return {};
    }
    return {};
}

} // namespace qcdb
