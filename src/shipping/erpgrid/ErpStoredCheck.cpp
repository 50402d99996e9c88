#include "shipping/erpgrid/ErpStoredCheck.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/RowSet.h"

#include <algorithm>

namespace erpgrid {

recordStamp::Stored storedOverChanges(bool anyChanged, const std::function<qcdb::RowSet()>& changed)
{
    // The record is always "stored": a row set of its own heads what is handed over, so that changed rows that went
    // back to what was read (after the user chose to keep the screen) are a change again, never a record removed.
    qcdb::RowSet head;
    head.columns = QStringList{QStringLiteral("ERP")};
    head.rows << QVariantList{QStringLiteral("rows changed meanwhile")};
    if (!anyChanged)
        return QList<qcdb::RowSet>{head};
    try {
        const qcdb::RowSet rows = changed();
        if (rows.isEmpty())
            return QList<qcdb::RowSet>{head}; // the same whatever columns the empty answer names
        return QList<qcdb::RowSet>{head, rows};
    } catch (const qcdb::DbError& e) {
        throw qcdb::DbError(QStringLiteral("저장실패!\n") + e.text());
    }
}

recordStamp::Stored storedOverChanges(const std::function<qcdb::QcDatabase&()>& db, const RowCheck& check,
                                      const QList<RowChange>& changes)
{
    const bool any = std::any_of(changes.cbegin(), changes.cend(),
                                 [](const RowChange& c) { return c.kind != RowChange::Kind::Inserted; });
    return storedOverChanges(any, [&] { return changedMeanwhile(db(), check, changes); });
}

} // namespace erpgrid
