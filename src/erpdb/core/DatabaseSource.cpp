/*
 * Reads one statement from another vendor's database into a table of texts and opens such
 * databases by alias or by SQL Server host and catalog. The opening functions build a connection
 * string, hand it to QcDatabase::open and return null with a message when that fails.
 * readStatement then runs the statement and turns each value into text through sourceText. Only
 * after a database error does it look up the tables and columns the statement needs, to give a
 * more exact message.
 */
#include "erpdb/core/DatabaseSource.h"

#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"

#include <QDate>
#include <QDateTime>

namespace erpdb {

QString sourceText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        // Fifteen significant digits hide binary rounding: 0.1 + 0.2 gives "0.3", and 12.0 gives
        // "12".
        return QString::number(value.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QDateTime: {
        const QDateTime t = value.toDateTime();
        // A time of exactly midnight is dropped, so a day stored as a date-time reads the same as
        // a plain date: 2024-03-05 00:00:00 gives "2024-03-05".
        if (t.time() == QTime(0, 0))
            return t.date().toString(QStringLiteral("yyyy-MM-dd"));
        return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(value.toByteArray());
    default:
        return value.toString();
    }
}

namespace {

// The columns the server reports for a table, as the vendor's program may have declared it in either case (PostgreSQL
// and Firebird fold unquoted names to lower and upper case).
QStringList probeColumns(const qcdb::QcDatabase& db, const QString& table)
{
    for (const QString& name : {table, table.toLower(), table.toUpper()}) {
        const QStringList cols = db.serverColumns(name);
        if (!cols.isEmpty())
            return cols;
    }
    return {};
}

// After a failed statement: which of the tables and columns it relies on the database lacks; empty when all are there.
QString missingPart(const qcdb::QcDatabase& db, const QList<SourceNeed>& needs)
{
    // Stops at the first gap in the order of needs, so the message names one table or one column.
    for (const SourceNeed& need : needs) {
        QStringList have;
        try {
            have = probeColumns(db, need.table);
        } catch (const std::exception&) {
            // When the lookup itself fails, nothing is known to be missing, and readStatement
            // falls back to the text of the first error.
            return {};
        }
        if (have.isEmpty())
            return QStringLiteral("%1 테이블이 없습니다.").arg(need.table);
        for (const QString& column : need.columns) {
            if (!have.contains(column, Qt::CaseInsensitive))
                return QStringLiteral("%1 테이블에 %2 열이 없습니다.").arg(need.table, column);
        }
    }
    return {};
}

} // namespace

SourceRead readStatement(qcdb::QcDatabase& db, const SourceStatement& statement)
{
    SourceRead out;
    out.table.source = statement.source;
    try {
        const qcdb::RowSet rows = db.select(statement.sql, statement.binds);
        out.table.columns = rows.columns;
        out.table.rows.reserve(rows.size());
        for (const QVariantList& row : rows.rows) {
            QStringList texts;
            texts.reserve(row.size());
            for (const QVariant& v : row)
                texts << sourceText(v);
            out.table.rows << texts;
        }
    } catch (const qcdb::DbError& e) {
        // The error may come after columns or rows were filled in; clearing both keeps a failed
        // read from passing for a short one.
        out.table.columns.clear();
        out.table.rows.clear();
        const QString missing = missingPart(db, statement.needs);
        // A missing table or column replaces the server's text; the two are not shown together.
        out.message = statement.source + ": " +
                      (missing.isEmpty() ? QStringLiteral("자료를 읽지 못했습니다.") + "\n" + e.text() : missing);
    }
    return out;
}

QString aliasConnection(const qcdb::DbAliasFile& file, const QString& alias, const QString& user,
                        const QString& password)
{
    QString connection = file.connection(alias);
    // An unknown alias must stay an empty string, since openAliasSource recognises it by that.
    // Without a user the given password is ignored too, so the login is replaced as a pair or not
    // at all.
    if (connection.isEmpty() || user.isEmpty())
        return connection;
    connection = qcdb::withConnectionValue(connection, QStringLiteral("User ID"), user);
    return qcdb::withConnectionValue(connection, QStringLiteral("Password"), password);
}

std::unique_ptr<qcdb::QcDatabase> openAliasSource(const qcdb::DbAliasFile& file, const QString& alias,
                                                  const QString& user, const QString& password, QString* error)
{
    const QString connection = aliasConnection(file, alias, user, password);
    if (connection.isEmpty()) {
        if (error)
            *error = QStringLiteral("BDE에서 %1 가 설정이 안되어있습니다.").arg(alias);
        return nullptr;
    }
    // Collects the reason separately so that the alias can be put before it, and so that open has
    // a place for it when the caller passes no error pointer.
    QString why;
    auto db = qcdb::QcDatabase::open(connection, &why);
    if (!db && error)
        *error = alias + QStringLiteral(" 연결하는 동안 오류가 발싱했습니다.") + QChar(13) + why;
    return db;
}

QString sqlServerConnection(const SqlServerSource& server)
{
    QString text = QStringLiteral("Provider=ODBC");
    const QString driver =
        server.driver.trimmed().isEmpty() ? QString::fromLatin1(kDefaultSqlServerDriver) : server.driver.trimmed();
    text = qcdb::withConnectionValue(text, QStringLiteral("Driver"), driver);
    text = qcdb::withConnectionValue(text, QStringLiteral("Data Source"), server.host.trimmed());
    text = qcdb::withConnectionValue(text, QStringLiteral("Initial Catalog"), server.catalog.trimmed());
    // Unlike host and catalog, the login is not trimmed, because spaces can be part of a password.
    text = qcdb::withConnectionValue(text, QStringLiteral("User ID"), server.user);
    return qcdb::withConnectionValue(text, QStringLiteral("Password"), server.password);
}

std::unique_ptr<qcdb::QcDatabase> openSqlServer(const SqlServerSource& server, QString* error)
{
    const QString name = server.host.trimmed() + "/" + server.catalog.trimmed();
    // Checked before connecting. The name in the message shows which half is absent: an empty host
    // with the catalog "erp" reads "/erp".
    if (server.host.trimmed().isEmpty() || server.catalog.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("%1: 서버와 데이타베이스 이름이 설정되어 있지 않습니다.").arg(name);
        return nullptr;
    }
    QString why;
    auto db = qcdb::QcDatabase::open(sqlServerConnection(server), &why);
    if (!db && error)
        *error = name + QStringLiteral(" 연결하는 동안 오류가 발싱했습니다.") + QChar(13) + why;
    return db;
}

} // namespace erpdb
