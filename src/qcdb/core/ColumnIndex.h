#pragma once

#include <QString>
#include <QStringList>

namespace qcdb {

// The position of a column among a result's columns: the name as the query spells it first, then without case (a
// table declared in capitals read by a lower-case name); -1 when absent. Callers nearly always spell a column as the
// query does: an exact match is a length check and a memory compare, which keeps a wide result read cell by cell cheap.
inline int columnIndex(const QStringList& columns, const QString& column)
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i] == column)
            return i;
    }
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].compare(column, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

} // namespace qcdb
