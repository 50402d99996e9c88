#include "qcdb/core/ColumnText.h"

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
    const QVariant v = cells.value(row, column);
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

} // namespace qcdb
