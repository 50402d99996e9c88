#pragma once

#include "erpdb/core/SourceTable.h"

#include <QString>

// Fills a batch grid from a read by field name. A template over the grid model (rowCount, setRowCount, colCount,
// fixedRows, fixedCols, columnHeaders, cellText, setCellText: QcGridModel's names) so that this layer needs no widget
// library.
namespace erpdb {

// The grid's column of a name, letter case ignored; -1 when none.
template <class Grid> int batchGridColumn(const Grid& grid, const QString& name)
{
    const auto& headers = grid.columnHeaders();
    for (int c = 0; c < headers.size(); ++c)
        if (headers.at(c).compare(name, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

template <class Grid> void clearBatchGrid(Grid& grid)
{
    const int first = grid.fixedRows();
    grid.setRowCount(first + 1);
    for (int c = grid.fixedCols(); c < grid.colCount(); ++c)
        grid.setCellText(c, first, QString());
}

// Writes the read into the grid, the n-th row of the read into data row n, each value into the column of its name
// (values for which the grid has no column are dropped). No rows: one empty data row. Left untouched, and false
// returned, when the grid already shows as many rows as the read and its first data row holds the same plant and
// date (`plant` empty for a source that gives none): the same day read again keeps what the user sees.
template <class Grid> bool fillBatchGrid(Grid& grid, const SourceTable& read, const QString& plant, const QString& date)
{
    const int first = grid.fixedRows();
    const int plantCol = batchGridColumn(grid, QStringLiteral("P_PLANT"));
    const int dateCol = batchGridColumn(grid, QStringLiteral("P_DATE"));
    if (!read.rows.isEmpty() && grid.rowCount() == read.rows.size() + first &&
        (plantCol < 0 || grid.cellText(plantCol, first) == plant) &&
        (dateCol < 0 || grid.cellText(dateCol, first) == date))
        return false;
    clearBatchGrid(grid);
    if (read.rows.isEmpty())
        return true;
    QList<QPair<int, int>> pairs; // grid column, read column
    for (int c = grid.fixedCols(); c < grid.colCount(); ++c) {
        const int source = c < grid.columnHeaders().size() ? read.column(grid.columnHeaders().at(c)) : -1;
        if (source >= 0)
            pairs.append({c, source});
    }
    grid.setRowCount(first + read.rows.size());
    for (int r = 0; r < read.rows.size(); ++r)
        for (const auto& [gridCol, sourceCol] : pairs)
            grid.setCellText(gridCol, first + r, read.value(r, sourceCol));
    return true;
}

} // namespace erpdb
