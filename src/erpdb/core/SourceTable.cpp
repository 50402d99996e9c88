/*
 * Finds a column by name and a cell by position; value() takes the -1 of a name not found and
 * gives an empty text.
 */
#include "erpdb/core/SourceTable.h"

namespace erpdb {

int SourceTable::column(const QString& name) const
{
    // All columns are tried exactly first, so "No" wins over an earlier "NO".
    const int exact = int(columns.indexOf(name));
    if (exact >= 0)
        return exact;
    for (int c = 0; c < columns.size(); ++c) {
        if (QString::compare(columns[c], name, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

QString SourceTable::value(int r, int column) const
{
    if (r < 0 || r >= rows.size() || column < 0 || column >= rows[r].size())
        return {};
    return rows[r][column];
}

} // namespace erpdb
