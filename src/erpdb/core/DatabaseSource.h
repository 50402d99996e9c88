#pragma once

#include "erpdb/core/SourceTable.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

namespace qcdb {
class DbAliasFile;
class QcDatabase;
} // namespace qcdb

// Another vendor's shipping database as a source of a day's deliveries: a statement with bound values read whole into
// a SourceTable, and the ways such a database is reached (an alias of DBALIAS.ini, a SQL Server by host and catalog).
namespace erpdb {

// A table or view that a statement reads, with the columns it relies on: named in the message when the database
// lacks them.
struct SourceNeed
{
    QString table;
    QStringList columns;
};

// One statement of a vendor's database. Its text holds '?' only; the day, codes and names are bound, never pasted.
struct SourceStatement
{
    QString source; // what the messages name: the alias, or the server and catalog
    QString sql;
    QVariantList binds;
    QList<SourceNeed> needs;
};

// Reads every row of the statement. Values become texts: numbers in their shortest form ("6.5", "12"), dates
// "yyyy-MM-dd", NULL "". A failure keeps no rows; its message names the source and, where the database lacks it, the
// table or the column (checked only after the statement failed, so a working read costs one statement), else it
// carries the server's text.
SourceRead readStatement(qcdb::QcDatabase& db, const SourceStatement& statement);

// The same for a value of a row set: the text a SourceTable keeps for it.
QString sourceText(const QVariant& value);

// The connection string of an alias with the site's login put in place of the alias's own where one is given (an
// empty user name keeps the alias's login); empty when the file has no such alias.
QString aliasConnection(const qcdb::DbAliasFile& file, const QString& alias, const QString& user,
                        const QString& password);

// Opens the database of an alias (alias names compared without letter case). nullptr and the message in *error:
// "BDE에서 <alias> 가 설정이 안되어있습니다." for an alias the file does not have; <alias> + " 연결하는 동안 오류가
// 발싱했습니다." + a carriage return + the server's text when connecting fails.
std::unique_ptr<qcdb::QcDatabase> openAliasSource(const qcdb::DbAliasFile& file, const QString& alias,
                                                  const QString& user, const QString& password, QString* error);

// A SQL Server named by host and catalog, reached through ODBC with the driver the site names ("FreeTDS" when it
// names none; any ODBC driver that speaks the same statements will do).
struct SqlServerSource
{
    QString driver;
    QString host; // "host" or "host,port"
    QString catalog;
    QString user;
    QString password;
};
inline constexpr const char* kDefaultSqlServerDriver = "FreeTDS";
// "Provider=ODBC;Driver=…;Data Source=…;Initial Catalog=…;User ID=…;Password=…", values quoted where they need it.
QString sqlServerConnection(const SqlServerSource& server);
// Opens it; nullptr and a message naming the server and catalog when the host or catalog is not set or connecting
// fails.
std::unique_ptr<qcdb::QcDatabase> openSqlServer(const SqlServerSource& server, QString* error);

} // namespace erpdb
