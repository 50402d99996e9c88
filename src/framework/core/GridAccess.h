#pragma once

#include <QString>

class QcGridModel;
struct GridCellProps;

// Grid access by header name and named cells. Columns are found by the grid's column-header list, rows by its
// row-header list, single cells of a form-like grid by header tags "[col,row]=NAME" kept in the column-header list.
// Names compare after upper-casing ASCII letters only (Korean compares exactly), are not trimmed, and the first
// matching entry wins. Indexes count the fixed rows and columns. Reads of names that are not found give an empty
// text, writes do nothing, index lookups give -1.

// The description of one grid cell found by name.
struct TCellColRow
{
    int Col = -1;
    int Row = -1;
    QString Text;
    QString Name;
    int Tag = 0;
    QString Hint;
    bool ReadOnly = false;
    double FloatValue = 0;
    int IntValue = 0;
    int ColWidth = 0;
    QString LabelText;
    bool Checked = false;
    GridCellProps* CellProps = nullptr; // owned by the grid; meaningful only when Col and Row are not -1
};

// ASCII letters upper-cased, everything else unchanged.
QString UpperAscii(const QString& s);

int Grid_ColByName(const QcGridModel& grid, const QString& name);
int Grid_RowByName(const QcGridModel& grid, const QString& name);
QString Grid_GetCellByCol(const QcGridModel& grid, const QString& colName, int row);
QString Grid_GetCellByRow(const QcGridModel& grid, int col, const QString& rowName);
void Grid_SetCellByCol(QcGridModel& grid, const QString& colName, int row, const QString& text);
void Grid_SetCellByRow(QcGridModel& grid, int col, const QString& rowName, const QString& text);
void Grid_SetCellByNames(QcGridModel& grid, const QString& colName, const QString& rowName, const QString& text);
// Number writing: 0 with an empty zero text empties the cell; otherwise the grid's float format becomes format
// (it stays set), the value is written through it and the text trimmed.
void Grid_SetFloatByCol(QcGridModel& grid, const QString& colName, int row, double value, const QString& format,
                        const QString& zeroText);
void Grid_SetReadOnlyByCol(QcGridModel& grid, const QString& colName, int row, bool readOnly);
void Grid_SetReadOnlyByNames(QcGridModel& grid, const QString& colName, const QString& rowName, bool readOnly);
// Width of column (found column + offset).
void Grid_SetColWidthByName(QcGridModel& grid, const QString& colName, int width, int offset);

void CellColRow_Fill(QcGridModel& grid, int col, int row, TCellColRow& rec);
void CellColRow_ByCol(QcGridModel& grid, const QString& colName, int row, TCellColRow& rec);
void CellColRow_ByNames(QcGridModel& grid, const QString& colName, const QString& rowName, TCellColRow& rec);

// Parses "[col,row]=NAME" into rec.Col, rec.Row and rec.Name (upper-cased); -1, -1 and empty when either number is
// negative.
void CellTag_Parse(const QString& tag, TCellColRow& rec);
// The upper-cased name of the first header tag of exactly that cell; empty when none.
QString CellTag_NameAt(const QcGridModel& grid, int col, int row);

void Grid_NamedCell(QcGridModel& grid, const QString& name, TCellColRow& rec);
QString Grid_GetNamed(QcGridModel& grid, const QString& name);
QString Grid_GetNamedOffset(QcGridModel& grid, const QString& name, int offset);
void Grid_SetNamed(QcGridModel& grid, const QString& name, const QString& text);
// Does nothing when the named cell lies in column 0.
void Grid_SetNamedOffset(QcGridModel& grid, const QString& name, const QString& text, int offset);
void Grid_SetNamedReadOnly(QcGridModel& grid, const QString& name, bool readOnly);
void Grid_SetNamedFloat(QcGridModel& grid, const QString& name, const QString& format, double value,
                        const QString& zeroText);
// Column (named column + offset): a width >= 0 is set, a negative width narrows the column by that many pixels.
void Grid_SetNamedColWidth(QcGridModel& grid, const QString& name, int width, int offset);

// Search of a column from the top for the first non-fixed cell containing the text (mode "일치": equal to it),
// case-sensitive. Both make the named column current; Grid_FindInCol also makes the found cell current. A column
// name that does not exist finds nothing and changes nothing.
void Grid_FindInCol(QcGridModel& grid, const QString& colName, const QString& text, const QString& mode);
int Grid_FindRow(QcGridModel& grid, const QString& colName, const QString& text, const QString& mode);
