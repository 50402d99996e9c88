#include "qcdb/core/PreparedWrites.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/ServerError.h"

#include <QSqlError>

namespace qcdb {

namespace {

[[noreturn]] void failed(const QcDatabase& db, const QSqlQuery& q)
{
    const QSqlError err = q.lastError();
    if (db.backend() == Backend::SQLite) {
        const int code = err.nativeErrorCode().toInt() & 0xff;
        if (code == 5 || code == 6) // SQLITE_BUSY, SQLITE_LOCKED: the busy timeout has run out
            throw DbError(databaseBusyMessage());
    }
    // A lost connection or a missing table says so in Korean before the driver's text, as every other statement's.
    throw DbError(serverErrorText(err, db.backend()));
}

} // namespace

int PreparedWrites::exec(const QString& sql, const QVariantList& binds)
{
    QcDatabase::ServerWait wait(m_db);
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        QSqlQuery q(m_db.sql());
        if (!q.prepare(sql)) {
            wait.throwIfCut();
            failed(m_db, q);
        }
        it = m_prepared.insert(sql, q);
    }
    QSqlQuery& q = *it;
    for (int i = 0; i < binds.size(); ++i) {
        // PostgreSQL refuses a NUL in a text and SQLite stores it: refused here, both behave alike.
        if (binds[i].typeId() == QMetaType::QString && binds[i].toString().contains(QChar(0)))
            throw DbError(QStringLiteral("저장할 수 없는 문자(NUL)가 들어 있습니다."));
        q.bindValue(i, binds[i]);
    }
    if (!q.exec()) {
        wait.throwIfCut();
        failed(m_db, q);
    }
    return q.numRowsAffected();
}

} // namespace qcdb
