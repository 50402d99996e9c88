#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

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

// A cell as a text, as every reader shows one: NULL empty, a floating-point number with 15 significant digits, bytes
// as UTF-8, anything else as the driver's value converts itself.
inline QString valueText(const QVariant& v)
{
    if (v.isNull())
        return QString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

} // namespace qcdb
