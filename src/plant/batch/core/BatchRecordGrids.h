#pragma once

#include "framework/records/core/RecordLayout.h"

#include <QStringList>

// The grids of the older batch record, declared: the condition row above the day's batches and the two batch lists
// (as weighed, and their errors), which are only looked at.
namespace batchrecord {

// The condition row in_t_gr: the day (chosen on the calendar), the plant "A"/"B"/"C", real-time "Y"/"N" and the
// option set (one of `options`), each a yellow cell beside its caption; Space opens the cell's list.
GridLayout conditionRow_Layout(const QStringList& options);

// A batch list (in_b_gr, in_c_gr): nothing typed, its hidden columns never reached; the analysis list marks the cell
// the user is on.
GridLayout batchList_Layout(const QString& grid, bool markCurrent);

} // namespace batchrecord
