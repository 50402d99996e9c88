#pragma once

class QcGrid;

// Grid hooks many forms give their grids alike, given once here: each adds its handler beside the grid's others.
namespace gridHooks {

// What cannot be seen is fixed: a hidden column (and with rowsToo a hidden row) is never focused or typed into.
void hiddenCellsFixed(QcGrid& grid, bool rowsToo = false);
// Nothing of the grid is typed into (a list to choose from).
void neverTyped(QcGrid& grid);
// The current row below the caption row is shown aqua across the grid.
void currentRowMarked(QcGrid& grid);
// The first rows (the captions) are centred.
void captionRowsCentred(QcGrid& grid, int rows);

} // namespace gridHooks
