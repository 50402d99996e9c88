/*
 * Lets a save go through only while the stored rows behind a grid are still as they were read.
 * take keeps a stamp for each part of a grid row in m_rows; write locks those parts, stamps them
 * again and runs the caller's save if none differs. Afterwards the kept stamps must follow the
 * database: retake reads them anew, keep adopts those a refused write found. Both match stamps by
 * lock key, since several grid rows can rest on the same stored rows.
 */
#include "master/core/GridStamps.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/WriteTransaction.h"

#include <QSet>

#include <algorithm>

qcdb::RowSet GridStamps::storedOf(qcdb::QcDatabase& db, const Part& part)
{
    // With columns named, only a change in those columns alters the stamp.
    if (part.columns.isEmpty())
        return recordStamp::rowsOf(db, part.table, part.key);
    QStringList where;
    QVariantList binds;
    for (const auto& [column, value] : part.key) {
        where << column + QStringLiteral(" = ?");
        binds << value;
    }
    // The select has no ORDER BY; sorting keeps the order of the answer out of the stamp.
    return recordStamp::sorted(db.select(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3").arg(part.columns.join(u", "), part.table, where.join(u" AND ")),
        binds));
}

void GridStamps::take(qcdb::QcDatabase& db, const QString& row, const QString& name, const Parts& parts)
{
    Row r;
    r.name = name;
    for (const Part& part : parts) {
        Taken t;
        t.part = part;
        QStringList values{part.table};
        for (const auto& kv : part.key)
            values << kv.first + u'=' + kv.second.trimmed();
        // Named by the stored rows themselves: every form that writes them takes the same turn.
        t.lockKey = values.join(u'|');
        t.read = recordStamp::of({storedOf(db, part)});
        r.parts << t;
    }
    // Taking a row again replaces its earlier stamps.
    m_rows.insert(row, r);
}

GridStamps::Outcome GridStamps::write(qcdb::QcDatabase& db, const QStringList& rows,
                                      const std::function<SaveResult()>& write)
{
    Outcome out;
    QStringList checked;
    // A row without stamps is not checked and does not hold up the save.
    for (const QString& row : rows)
        if (m_rows.contains(row) && !checked.contains(row))
            checked << row;
    try {
        qcdb::WriteTransaction tx(db);
        QStringList locks;
        for (const QString& row : std::as_const(checked))
            for (const Taken& t : m_rows[row].parts)
                locks << t.lockKey;
        locks.removeDuplicates();
        // One order for everybody: two saves locking A, B and B, A could otherwise wait for each
        // other.
        std::sort(locks.begin(), locks.end());
        // All locks come before the first comparison, so no other save using them can slip in
        // between comparing and writing.
        for (const QString& key : std::as_const(locks))
            recordStamp::lock(db, key);
        bool changed = false;
        for (const QString& row : std::as_const(checked)) {
            const Row& r = m_rows[row];
            QList<QByteArray> now;
            bool differs = false, anyStored = false;
            for (const Taken& t : r.parts) {
                const qcdb::RowSet stored = storedOf(db, t.part);
                now << recordStamp::of({stored});
                differs = differs || now.last() != t.read;
                anyStored = anyStored || !stored.isEmpty();
            }
            if (!differs)
                continue;
            out.rows << row;
            out.names << r.name;
            out.storedNow.insert(row, now);
            // One differing row deleted and another edited gives Changed; Gone needs every
            // differing row to be without stored data.
            changed = changed || anyStored; // a row of which nothing is stored any more was removed
        }
        if (!out.rows.isEmpty()) {
            out.fate = changed ? recordStamp::Fate::Changed : recordStamp::Fate::Gone;
            return out; // the transaction goes back as it ends
        }
        out.result = write();
        if (out.result.ok())
            tx.commit();
    } catch (const qcdb::DbError& e) {
        // Drops rows gathered before the error, so the outcome carries only the failure.
        out = Outcome();
        out.result = SaveResult::notRun(e.text());
    }
    return out;
}

void GridStamps::retake(qcdb::QcDatabase& db, const QStringList& rows)
{
    // After a save the program's own changes would otherwise count as differences.
    QHash<QString, QByteArray> fresh; // by lock key
    for (const QString& row : rows) {
        const auto r = m_rows.constFind(row);
        if (r == m_rows.cend())
            continue;
        for (const Taken& t : r->parts)
            if (!fresh.contains(t.lockKey))
                fresh.insert(t.lockKey, recordStamp::of({storedOf(db, t.part)}));
    }
    for (Row& r : m_rows)
        for (Taken& p : r.parts)
            if (const auto f = fresh.constFind(p.lockKey); f != fresh.cend())
                p.read = *f;
}

// Reads nothing from the database, so a change made after the refused write still shows up next
// time.
void GridStamps::keep(const Outcome& out)
{
    QHash<QString, QByteArray> now; // by lock key
    for (auto it = out.storedNow.cbegin(); it != out.storedNow.cend(); ++it) {
        const auto r = m_rows.constFind(it.key());
        if (r == m_rows.cend())
            continue;
        // storedNow follows the order of the parts; the second bound covers a row since taken with
        // more parts.
        for (int i = 0; i < r->parts.size() && i < it->size(); ++i)
            now.insert(r->parts[i].lockKey, it->at(i));
    }
    for (Row& r : m_rows)
        for (Taken& p : r.parts)
            if (const auto n = now.constFind(p.lockKey); n != now.cend())
                p.read = *n;
}
