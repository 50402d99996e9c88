#include "shipping/erpgrid/ErpStoredCheck.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/RowSet.h"

#include <algorithm>

namespace erpgrid {

recordStamp::Stored storedOverChanges(bool anyChanged, const std::function<qcdb::RowSet()>& changed)
{
    if (!anyChanged)
        return QList<qcdb::RowSet>{};
    try {
        return QList<qcdb::RowSet>{changed()};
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
