/*
 * Lays out a grid from a list of column descriptions and copies database rows into it by column
 * name. The two setup functions store the column names as the grid's header list, and fillRow
 * reads that list back to choose the field for a cell, so a grid has to be set up before it is
 * filled. Row 0 carries the captions people see, and row 1 is the first record row.
 */
#include "framework/core/GridShape.h"

#include "framework/core/FormConveniences.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

namespace gridshape {

QStringList names(const QList<Column>& columns)
{
    QStringList n;
    for (const Column& c : columns)
        n << c.name;
    return n;
}

void setupList(QcGridModel& list, const QList<Column>& columns, bool hideUnsized)
{
    Grid_StdLook(list);
    list.beginUpdate();
    GridOptions& o = list.options();
    o.gridLines = true;
    o.rowSelect = true;
    o.editing = false;
    list.setColCount(int(columns.size()));
    list.setRowCount(2);
    list.setFixedRows(1);
    list.setFixedCols(1);
    list.setColumnHeaders(names(columns));
    for (int c = 0; c < columns.size(); ++c) {
        list.setCellText(c, 0, columns[c].caption);
        list.setColWidth(c, columns[c].width);
        list.setAlignment(c, 0, Qt::AlignCenter);
        if (hideUnsized && columns[c].width == 0)
            list.hideColumn(c);
    }
    list.endUpdate();
}

void setupHeader(QcGridModel& grid, const QList<Column>& columns, bool hideUnsized)
{
    Grid_StdLook(grid);
    grid.beginUpdate();
    grid.options().gridLines = true;
    grid.options().editing = true;
    grid.setColCount(int(columns.size()));
    grid.setRowCount(2);
    grid.setFixedRows(1);
    grid.setFixedCols(0);
    grid.setColumnHeaders(names(columns));
    for (int c = 0; c < columns.size(); ++c) {
        grid.setCellText(c, 0, columns[c].caption);
        grid.setColWidth(c, columns[c].width);
        grid.setAlignment(c, 0, Qt::AlignCenter);
        grid.setAlignment(c, 1, Qt::AlignCenter);
        if (hideUnsized && columns[c].width == 0)
            grid.hideColumn(c);
    }
    grid.endUpdate();
}

void fillRow(QcGridModel& list, int row, const qcdb::RowSet& rs, int index)
{
    // Starts at 1 to leave the fixed column alone. A column whose name the rows lack keeps its old
    // text, so refilling a used row does not blank it.
    for (int c = 1; c < list.colCount(); ++c) {
        const QString name = list.columnHeaders().value(c);
        if (!name.isEmpty() && rs.indexOf(name) >= 0)
            list.setCellText(c, row, rs.text(index, name));
    }
}

} // namespace gridshape
