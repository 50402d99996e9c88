#include "qcdb/core/ColumnText.h"

#include "qcdb/core/ColumnIndex.h"

namespace qcdb {

QString columnText(const ColumnSet& cells, int row, int column)
{
    switch (cells.kind(row, column)) {
    case ColumnSet::Kind::Null:
        return QString();
    case ColumnSet::Kind::Text:
        return cells.text(row, column);
    case ColumnSet::Kind::Integer:
        return QString::number(cells.integer(row, column));
    case ColumnSet::Kind::Double:
        return QString::number(cells.number(row, column), 'g', 15);
    case ColumnSet::Kind::Other:
        break;
    }
    // What the driver gave as it is (a blob, a date): RowSet's own conversion of it.
    return valueText(cells.value(row, column));
}

} // namespace qcdb
