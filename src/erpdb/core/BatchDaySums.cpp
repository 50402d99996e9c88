/*
 * Rebuilds stored sums of batch rows by deleting the affected rows and inserting freshly grouped
 * ones. Both refresh functions do nothing when the table is absent. Neither opens a transaction,
 * so the delete and the insert stand or fall together only inside one the caller has begun.
 */
#include "erpdb/core/BatchDaySums.h"

#include "erpdb/core/BatchSource.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"

#include <QStringList>
#include <QVariant>

namespace erpdb {

namespace {

QString table()
{
    return QString::fromUtf8(kBatchDaySumsTable);
}

// The summed columns: P_M3, then P_<slot> and S_<slot> of every material slot.
const QStringList& summedColumns()
{
    static const QStringList cols = [] {
        QStringList c{QStringLiteral("P_M3")};
        for (const QString& s : batchSlots())
            c << QStringLiteral("P_") + s;
        for (const QString& s : batchSlots())
            c << QStringLiteral("S_") + s;
        return c;
    }();
    return cols;
}

// The INSERT … SELECT of the sums of the batches that `where` selects.
QString refreshStatement(const QString& where)
{
    // Built from the same list as the insert's columns, since INSERT … SELECT matches them by
    // position.
    QStringList sums;
    for (const QString& c : summedColumns())
        sums << QStringLiteral("SUM(") + c + u')';
    // The condition follows the table name directly, so it must bring its own leading space.
    // COUNT(P_NO) passes over batches whose P_NO is NULL.
    return QStringLiteral("INSERT INTO ") + table() + QStringLiteral(" (제품구분코드, P_DATE, P_PLANT, P_COUNT, ") +
           summedColumns().join(QStringLiteral(", ")) +
           QStringLiteral(") SELECT 제품구분코드, P_DATE, P_PLANT, COUNT(P_NO), ") + sums.join(QStringLiteral(", ")) +
           QStringLiteral(" FROM 배차BP자료") + where + QStringLiteral(" GROUP BY 제품구분코드, P_DATE, P_PLANT");
}

} // namespace

bool batchDaySumsKept(qcdb::QcDatabase& db)
{
    const qcdb::BoundSql q = qcdb::ErpDialect::of(db).tableExists(table());
    return db.scalar(q.sql, q.binds).toInt() > 0;
}

void batchDaySums_Refresh(qcdb::QcDatabase& db, const QString& plant, const QString& from, const QString& to)
{
    if (!batchDaySumsKept(db))
        return;
    const QVariantList binds{plant, from, to};
    // Deleting first also clears days that have no batches left, for which the grouped insert
    // yields no row.
    db.exec(QStringLiteral("DELETE FROM ") + table() + QStringLiteral(" WHERE P_PLANT = ? AND P_DATE BETWEEN ? AND ?"),
            binds);
    db.exec(refreshStatement(QStringLiteral(" WHERE P_PLANT = ? AND P_DATE BETWEEN ? AND ?")), binds);
}

void batchDaySums_RefreshAll(qcdb::QcDatabase& db)
{
    if (!batchDaySumsKept(db))
        return;
    db.exec(QStringLiteral("DELETE FROM ") + table());
    // An empty condition groups every stored batch.
    db.exec(refreshStatement(QString()));
}

} // namespace erpdb
