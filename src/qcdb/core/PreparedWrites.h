#pragma once

#include <QHash>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

namespace qcdb {

class QcDatabase;

// Write statements prepared once and run again with new values, for a write of many rows of the same shape (the
// server parses each text once instead of once a row). Keep the object alive longer than the write transaction it
// serves: on PostgreSQL a prepared statement can only be freed once a failed transaction has ended.
// Errors throw DbError with the provider's text, as QcDatabase::exec does.
class PreparedWrites
{
public:
    explicit PreparedWrites(QcDatabase& db) : m_db(db) {}
    PreparedWrites(const PreparedWrites&) = delete;
    PreparedWrites& operator=(const PreparedWrites&) = delete;

    QcDatabase& database() const { return m_db; }
    // Runs the statement with these values; returns the rows affected.
    int exec(const QString& sql, const QVariantList& binds);

private:
    QcDatabase& m_db;
    QHash<QString, QSqlQuery> m_prepared;
};

} // namespace qcdb
