/*
 * Shapes and fills the detail grid while keeping at least one data row in it, blank when there is
 * nothing to show. DetailGrid_Layout must run first, because it sets the column names by which
 * emptyRow finds the tick column and DetailGrid_Fill matches the result's columns.
 */
#include "plant/checks/core/PlantCheckRows.h"

#include "framework/core/GridAccess.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;

namespace plantCheck {

namespace {

// Starts at column 1, so the fixed column keeps its text. The tick box is removed and added again
// so that a row ticked before comes back unticked.
void emptyRow(QcGridModel& g, int row)
{
    for (int c = 1; c < g.colCount(); ++c)
        g.setCellText(c, row, QString());
    const int del = Grid_ColByName(g, u"삭제"_s);
    if (del >= 0) {
        g.removeCheckBox(del, row);
        g.addCheckBox(del, row, false);
    }
}

} // namespace

void DetailGrid_Layout(QcGridModel& g, const QList<RowColumn>& columns, const QStringList& stored)
{
    QList<RowColumn> all = {{QString(), QString(), 20}, {u"삭제"_s, u"삭제"_s, 40}};
    all += columns;
    all << RowColumn{u"SUB_IN_CD"_s, QString(), 0} << RowColumn{u"ORDNO"_s, QString(), 0};
    g.setColCount(all.size());
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    QStringList names;
    for (const RowColumn& c : all)
        names << c.name;
    g.setColumnHeaders(names);
    for (int c = 0; c < all.size(); ++c) {
        g.setCellText(c, 0, all[c].caption);
        g.setColWidth(c, all[c].width);
        if (stored.contains(all[c].name) || all[c].name == u"SUB_IN_CD")
            g.setCellTag(c, 0, 100);
    }
    emptyRow(g, 1);
}

void DetailGrid_Clear(QcGridModel& g)
{
    g.beginUpdate();
    g.setRowCount(g.fixedRows() + 1);
    emptyRow(g, g.fixedRows());
    g.endUpdate();
}

int DetailGrid_AddRow(QcGridModel& g)
{
    const int row = g.rowCount();
    g.setRowCount(row + 1);
    emptyRow(g, row);
    return row;
}

int DetailGrid_InsertRow(QcGridModel& g, int row)
{
    // A row outside the data rows, the one just past the end included, becomes the first data row:
    // with one fixed row and four rows in all, both 0 and 4 turn into 1.
    if (row < g.fixedRows() || row >= g.rowCount())
        row = g.fixedRows();
    g.insertRows(row, 1);
    emptyRow(g, row);
    return row;
}

void DetailGrid_Fill(QcGridModel& g, const qcdb::RowSet& rows)
{
    g.beginUpdate();
    g.setRowCount(g.fixedRows() + 1);
    emptyRow(g, g.fixedRows());
    // Columns are matched once, before the rows are read; a grid column the result lacks, such as
    // a computed one, stays blank.
    QList<QPair<int, int>> at; // grid column, result column
    for (int c = 1; c < g.colCount(); ++c) {
        const QString name = g.columnHeaders().value(c);
        const int i = name.isEmpty() ? -1 : rows.indexOf(name);
        if (i >= 0)
            at.append({c, i});
    }
    for (int r = 0; r < rows.size(); ++r) {
        // The first stored row takes the blank row already there and later ones are appended, so
        // three stored rows give three data rows, and none leaves the blank one.
        const int row = r == 0 ? g.fixedRows() : DetailGrid_AddRow(g);
        for (const auto& [c, i] : at)
            g.setCellText(c, row, rows.text(r, i));
    }
    g.endUpdate();
}

} // namespace plantCheck
