/*
 * Small handlers that forms attach to a grid's hooks to decide per cell what is fixed, editable,
 * coloured or centred; adding one leaves the handlers already attached in place.
 */
#include "framework/GridHooks.h"

#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

namespace gridHooks {

void hiddenCellsFixed(QcGrid& grid, bool rowsToo)
{
    // Widths and heights are looked up at each query, so a column hidden later counts as fixed
    // too.
    grid.isFixedCell.add([&grid, rowsToo](int col, int row) {
        const QcGridModel& m = *grid.model();
        return m.colWidth(col) <= 0 || (rowsToo && m.rowHeight(row) <= 0);
    });
}

void neverTyped(QcGrid& grid)
{
    grid.canEditCell.add([](int, int) { return false; });
}

void currentRowMarked(QcGrid& grid)
{
    grid.getCellColor.add([&grid](int, int row, QcGrid::CellStyle& style) {
        if (row > 0 && row == grid.model()->currentRow())
            style.background = cellColours::kAqua;
    });
}

void captionRowsCentred(QcGrid& grid, int rows)
{
    grid.getAlignment.add([rows](int, int row) { return row < rows ? int(Qt::AlignCenter) : 0; });
}

} // namespace gridHooks
