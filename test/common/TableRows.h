#pragma once

#include "qcdb/core/QcDatabase.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace qctest {

// The stored rows of a table as the neighbour checks compare them: one text per row holding every column in the
// table's order (NULL told apart from an empty text), keyed by the given key columns. A save that touches a row it
// should not changes its text, removes it or adds one, whichever column it writes.
inline QMap<QString, QString> tableRows(qcdb::QcDatabase& db, const QString& table, const QStringList& keyColumns,
                                        const QString& where = {}, const QVariantList& binds = {})
{
    const qcdb::RowSet rs =
        db.select(QStringLiteral("SELECT * FROM ") + table + (where.isEmpty() ? QString() : " WHERE " + where), binds);
    QMap<QString, QString> out;
    for (int i = 0; i < rs.size(); ++i) {
        QStringList key, all;
        for (const QString& k : keyColumns)
            key << rs.text(i, k);
        for (int c = 0; c < rs.columns.size(); ++c) {
            const QVariant v = rs.rows[i].value(c);
            all << rs.columns[c] + u'=' + (v.isNull() ? QStringLiteral("<NULL>") : v.toString());
        }
        out.insert(key.join(u'|'), all.join(QStringLiteral("; ")));
    }
    return out;
}

// The rows of before other than those the keep-out keys name, as they are in after: a row missing or different in
// after is reported by its key, and a row that after has beyond before's (other than the keep-out ones) too.
inline QStringList changedNeighbours(const QMap<QString, QString>& before, const QMap<QString, QString>& after,
                                     const QStringList& keepOut)
{
    QStringList changed;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (keepOut.contains(it.key()))
            continue;
        if (!after.contains(it.key()))
            changed << it.key() + QStringLiteral(" (gone)");
        else if (after.value(it.key()) != it.value())
            changed << it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") + after.value(it.key());
    }
    for (auto it = after.begin(); it != after.end(); ++it)
        if (!keepOut.contains(it.key()) && !before.contains(it.key()))
            changed << it.key() + QStringLiteral(" (added)");
    return changed;
}

} // namespace qctest
