/*
 * Guards a record's write against changes stored since it was read. The stored rows are put in a
 * fixed order and reduced to a SHA-256 digest; the write takes the record's lock, digests the rows
 * again and runs only when both digests match. The digest given as read must therefore come from
 * rows gathered the same way, tables and order included.
 */
#include "framework/records/core/RecordStamp.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/WriteTransaction.h"

#include <QCryptographicHash>

#include <algorithm>

namespace recordStamp {

// An empty list counts as nothing stored too, since all_of holds over no elements.
bool nothingStored(const QList<qcdb::RowSet>& stored)
{
    return std::all_of(stored.cbegin(), stored.cend(), [](const qcdb::RowSet& rs) { return rs.isEmpty(); });
}

QByteArray of(const QList<qcdb::RowSet>& stored)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // No row at all is one state, whatever columns an empty answer names (a new record not stored yet, read before
    // and at its first save, is unchanged).
    if (nothingStored(stored))
        return hash.result();
    // Every part is written with its length, so that no two different contents run together into one text.
    auto add = [&hash](const QString& text) {
        // The length keeps neighbours apart: "ab", "c" gives 2:ab1:c while "a", "bc" gives
        // 1:a2:bc.
        const QByteArray bytes = text.toUtf8();
        hash.addData(QByteArray::number(bytes.size()) + ':');
        hash.addData(bytes);
    };
    for (const qcdb::RowSet& rs : stored) {
        hash.addData(QByteArrayLiteral("set") + QByteArray::number(rs.columns.size()) + '/' +
                     QByteArray::number(rs.size()));
        // Column names are compared without regard to case.
        for (const QString& column : rs.columns)
            add(column.toUpper());
        for (const QVariantList& row : rs.rows) {
            for (const QVariant& v : row) {
                // A null is a bare N and an empty text is 0:, so changing one into the other
                // changes the digest.
                if (v.isNull())
                    hash.addData(QByteArrayLiteral("N"));
                else
                    add(v.toString());
            }
        }
    }
    return hash.result();
}

void lock(qcdb::QcDatabase& db, const QString& key)
{
    // Needs an open transaction, whose end releases the lock. Keys whose hashes coincide share one
    // lock, which only makes their writers wait for each other.
    if (db.backend() == qcdb::Backend::PostgreSQL)
        db.select(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(?))"), {key});
}

qcdb::RowSet sorted(qcdb::RowSet rs)
{
    const auto textOf = [](const QVariantList& row) {
        QStringList parts;
        for (const QVariant& v : row)
            parts << (v.isNull() ? QStringLiteral("\\N") : v.toString());
        return parts.join(QChar(0x1f));
    };
    std::sort(rs.rows.begin(), rs.rows.end(),
              [&](const QVariantList& a, const QVariantList& b) { return textOf(a) < textOf(b); });
    return rs;
}

qcdb::RowSet rowsOf(qcdb::QcDatabase& db, const QString& table, const Key& key)
{
    QStringList where;
    QVariantList binds;
    // Column names go into the statement's text and values are bound in the same order; an empty
    // key would leave WHERE without a condition.
    for (const auto& [column, value] : key) {
        where << column + QStringLiteral(" = ?");
        binds << value;
    }
    return sorted(db.select(QStringLiteral("SELECT * FROM %1 WHERE %2").arg(table, where.join(u" AND ")), binds));
}

QList<qcdb::RowSet> rowsOf(qcdb::QcDatabase& db, const QStringList& tables, const Key& key)
{
    QList<qcdb::RowSet> out;
    for (const QString& table : tables)
        out << rowsOf(db, table, key);
    return out;
}

Key recordKey(const QString& buMunCode, const QString& subsiteCd, const QString& productCd, const QString& inCd)
{
    return {{QStringLiteral("부문코드"), buMunCode},
            {QStringLiteral("SUBSITE_CD"), subsiteCd},
            {QStringLiteral("PRODUCT_CD"), productCd},
            {QStringLiteral("IN_CD"), inCd}};
}

Outcome writeIfUnchanged(qcdb::QcDatabase& db, const QString& key, const QByteArray& read,
                         const std::function<Stored()>& stored, const std::function<SaveResult()>& write)
{
    Outcome out;
    try {
        qcdb::WriteTransaction tx(db);
        // The lock comes before the rows are read: taken later, another writer could commit
        // between the comparison and the write.
        lock(db, key);
        // When stored() gives none, the record is not compared and the write goes ahead.
        if (const Stored now = stored()) {
            const QByteArray digest = of(*now);
            if (digest != read) {
                // Rows that appeared since (another user stored a record of the same key) are a change too.
                out.fate = nothingStored(*now) ? Fate::Gone : Fate::Changed;
                out.storedNow = digest;
                return out; // the transaction goes back as it ends
            }
        }
        // A refused write keeps its own result and is not committed.
        out.result = write();
        if (out.result.ok())
            tx.commit();
    } catch (const qcdb::DbError& e) {
        out.fate = Fate::Written;
        out.result = SaveResult::notRun(e.text());
    }
    return out;
}

} // namespace recordStamp
