/*
 * Runs several saves as one unit: the first failure, returned or thrown as a DbError, ends the
 * loop before the commit, so later saves do not start. An empty list counts as saved.
 */
#include "framework/records/core/SaveTogether.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

namespace saveResult {

SaveResult together(qcdb::QcDatabase& db, const QList<std::function<SaveResult()>>& saves)
{
    try {
        qcdb::WriteTransaction tx(db);
        for (const auto& save : saves) {
            const SaveResult r = save();
            if (!r.ok())
                return r; // the transaction goes back as it ends
        }
        tx.commit();
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(e.text());
    }
    return SaveResult::saved();
}

} // namespace saveResult
