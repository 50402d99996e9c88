#pragma once

#include "framework/records/core/RecordStamp.h"
#include "shipping/erpgrid/core/ErpRowsApply.h"

#include <functional>

namespace qcdb {
class QcDatabase;
}

// The record forms that edit an outside database's rows in place (the ERP) hand the base, as what is stored of the
// record now, the rows this user changed that another user has stored other values in since they were read
// (erpgrid::changedMeanwhile), under a head of their own. The base takes that when the record is read, with nothing
// changed yet: the head alone. Its save asks for it again inside the write's transaction and writes only while it is
// still the head alone; otherwise the one question of another user's change is asked (the user's edits stay; Yes reads
// the record again, No writes them at the next save unless those rows change again). Rows nobody else changed, and
// rows this user did not change, never stop a save; no advisory lock is needed on the outside server, as the rows are
// read under its own row locks.
namespace erpgrid {

// hooks.stored of such a form: the changed rows among changes as stored now, read under the row locks of the write's
// transaction. A read that fails is the save's failure, in the same words as the write's ("저장실패!" and the
// provider's text).
recordStamp::Stored storedOverChanges(const std::function<qcdb::QcDatabase&()>& db, const RowCheck& check,
                                      const QList<RowChange>& changes);
// The same for a form that compares its rows its own way: changed, the rows as stored now that differ from their read
// (called only when the form has changed rows: a record just read reads nothing).
recordStamp::Stored storedOverChanges(bool anyChanged, const std::function<qcdb::RowSet()>& changed);

} // namespace erpgrid
