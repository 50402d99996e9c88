#pragma once

#include "qcdb/core/ColumnSet.h"

#include <QString>

namespace qcdb {

// A cell of a read by column as text, exactly as RowSet::text gives the same cell of a read by row: NULL, a missing
// row or column give an empty text; a whole number its digits; a floating-point number 15 significant digits; a blob
// its bytes as UTF-8. A text cell is shared with the read, not copied.
QString columnText(const ColumnSet& cells, int row, int column);

} // namespace qcdb
