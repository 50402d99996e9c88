#include "qcdb/core/RowSet.h"

#include "qcdb/core/ColumnIndex.h"

namespace qcdb {

int RowSet::indexOf(const QString& column) const
{
    return columnIndex(columns, column);
}

QVariant RowSet::value(int row, const QString& column) const
{
    const int c = indexOf(column);
    if (c < 0 || row < 0 || row >= rows.size())
        return {};
    return rows[row].value(c);
}

QString RowSet::text(int row, const QString& column) const
{
    return text(row, indexOf(column));
}

QString RowSet::text(int row, int column) const
{
    if (column < 0 || row < 0 || row >= rows.size() || column >= rows[row].size())
        return {};
    // Read where it stands: a reader of thousands of rows pays for no copy of each value.
    return valueText(rows[row].at(column));
}

} // namespace qcdb
