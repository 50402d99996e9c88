/*
 * Finds the title and position of grid columns and converts between QColor and Windows colour
 * numbers, whose lowest byte is red.
 */
#include "shipping/erpgrid/core/ErpGridColumns.h"

#include "shipping/erpgrid/core/ErpRows.h"

namespace erpgrid {

QString columnTitle(const ErpColumn& column, const ErpRows* rows)
{
    if (!column.title.isEmpty())
        return column.title;
    // Without rows, or with a field they lack, the bare field name is the title.
    if (rows) {
        const int f = rows->fieldIndex(column.fieldName);
        if (f >= 0)
            return rows->field(f).displayLabel();
    }
    return column.fieldName;
}

int columnOfField(const ErpColumns& columns, const QString& fieldName)
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].fieldName.compare(fieldName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QColor colorFromWin(int winColor)
{
    // 0x0000FF gives pure red. A titleColor of -1 would come out white, so test for it before
    // calling.
    return QColor(winColor & 0xff, (winColor >> 8) & 0xff, (winColor >> 16) & 0xff);
}

int winFromColor(const QColor& color)
{
    return color.red() | (color.green() << 8) | (color.blue() << 16);
}

} // namespace erpgrid
