#pragma once

#include "framework/records/core/SaveResult.h"

#include <QList>
#include <functional>

namespace qcdb {
class QcDatabase;
}

namespace saveResult {

// Several saves that make one write (the pages of a record saved together): they run in order inside one
// transaction, which is committed when every one saved and rolled back at the first that did not; that one's result
// is returned. A database error a save throws is its result. Inside a transaction the caller holds already, the saves
// join it and the caller commits or rolls back.
SaveResult together(qcdb::QcDatabase& db, const QList<std::function<SaveResult()>>& saves);

} // namespace saveResult
