#pragma once

#include <QString>
#include <QStringList>

// What the save documents read of a grid: cells addressed by (column, row) with the fixed rows and columns
// counted in, the hint of each cell's property object, and the column-caption list. QcGrid's model implements it.
class GridTable
{
public:
    virtual ~GridTable() = default;
    virtual int colCount() const = 0;
    virtual int rowCount() const = 0;
    virtual QString cellText(int col, int row) const = 0;
    virtual QString cellHint(int col, int row) const = 0;
    virtual int fixedRows() const = 0;
    virtual int fixedCols() const = 0;
    virtual int footerRows() const { return 0; }
    virtual int fixedRightCols() const { return 0; }
    // The grid's default: fixed cells are saved too.
    virtual bool saveFixedCells() const { return true; }
    virtual QStringList columnCaptions() const = 0;
};
