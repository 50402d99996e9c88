#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace erpgrid {

class ErpRows;

// One column of a database grid, without the widget: the field it shows, its title, width in pixels, whether it is
// shown, its title colour (a Windows colour value; -1 for the grid's own) and whether its cells are typed into.
// A grid's columns are either laid out by its form ("design-time" columns, which stand even while the rows are
// closed) or made from the rows' fields when they open.
struct ErpColumn
{
    QString fieldName;
    QString title; // empty: the field's display label
    int width = 64;
    bool visible = true;
    int titleColor = -1;
    bool readOnly = false;
};

using ErpColumns = QList<ErpColumn>;

// The title a column shows: its own, else its field's display label, else its field name.
QString columnTitle(const ErpColumn& column, const ErpRows* rows);
// The index of the first column bound to the field (names without case); -1 when none.
int columnOfField(const ErpColumns& columns, const QString& fieldName);
// A Windows colour value (0x00BBGGRR) as a colour, and back.
QColor colorFromWin(int winColor);
int winFromColor(const QColor& color);

} // namespace erpgrid
