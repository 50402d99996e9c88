/*
 * Reads and writes grid cells by name instead of by index. A name is looked up either in the
 * column and row header lists, or among header entries of the form "[col,row]=NAME" that tag one
 * single cell. Tagged lookups fill a record with the cell's position and contents, and the named
 * getters and setters then work from that record. A name that is not found is no error: reads
 * return empty text and writes do nothing, so a misspelled name goes unnoticed. The column
 * searches at the end also move the grid's current column.
 */
#include "framework/core/GridAccess.h"

#include "framework/core/DigitRules.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>

namespace {
// Names compared as UpperAscii compares them (ASCII letters without regard to case, everything else exactly), without
// making a copy of either: a form reading a day of two hundred rows by column names compares names millions of times.
bool sameName(QStringView a, QStringView b)
{
    // Changing the case of ASCII letters never changes a length, so names of different length are
    // settled without a loop.
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        // Only a to z may be shifted. Subtracting 32 from other characters would make different
        // ones equal, such as "{" and "[".
        if (x >= 'a' && x <= 'z')
            x -= 32;
        if (y >= 'a' && y <= 'z')
            y -= 32;
        if (x != y)
            return false;
    }
    return true;
}

// The first match wins, so a later entry with the same name can't be reached. An empty name
// matches the first empty entry, for example an unnamed fixed column, instead of giving -1.
int indexByName(const QStringList& list, const QString& name)
{
    for (int i = 0; i < list.size(); ++i)
        if (sameName(list[i], name))
            return i;
    return -1;
}

// Substring as the tag format was first written: 1-based start, a count of zero or less gives an empty text.
QString copy1(const QString& s, int start1, int count)
{
    if (count <= 0 || start1 > s.size())
        return QString();
    if (start1 < 1) {
        // The part before the first character uses up some of the count: start -1 with count 4
        // covers positions -1 to 2 and returns the first two characters.
        count += start1 - 1;
        start1 = 1;
        if (count <= 0)
            return QString();
    }
    return s.mid(start1 - 1, count);
}

// 1-based position of the first match. A missing needle gives 0, because indexOf returns -1.
int pos1(const QString& needle, const QString& s)
{
    return s.indexOf(needle) + 1;
}

// The value of a leading integer (sign and digits) of the text; 0 when it has none.
bool leadingIntNonZero(const QString& text)
{
    const QString t = text.trimmed();
    int i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+'))
        ++i;
    bool nonZero = false;
    for (; i < t.size() && t[i].isDigit() && t[i].unicode() < 128; ++i)
        nonZero = nonZero || t[i] != '0';
    return nonZero;
}

// A zero leaves the cell blank when zeroText is empty; otherwise it is written through format like
// any other number. zeroText works only as that switch, and its own text is not put in the cell.
// The format stays set on the whole grid afterwards.
void writeFloat(QcGridModel& grid, int col, int row, double value, const QString& format, const QString& zeroText)
{
    if (value == 0 && zeroText.isEmpty()) {
        grid.setCellText(col, row, QString());
        return;
    }
    grid.setFloatFormat(format);
    grid.setCellFloat(col, row, value);
    // A format with a field width, such as "%6.2f", can put blanks in front of the number.
    grid.setCellText(col, row, grid.cellText(col, row).trimmed());
}

// Mode "일치" asks for the whole cell text; any other mode accepts a part of it, and then an empty
// search text matches the first row below the fixed ones. Upper and lower case differ in both
// modes.
int findInColumn(const QcGridModel& grid, int col, const QString& text, const QString& mode)
{
    const bool whole = mode == QStringLiteral("일치");
    for (int r = grid.fixedRows(); r < grid.rowCount(); ++r) {
        const QString cell = grid.cellText(col, r);
        if (whole ? cell == text : cell.contains(text))
            return r;
    }
    return -1;
}
} // namespace

// Leaves characters outside a to z as they are, Korean names included, so the result does not
// depend on the locale.
QString UpperAscii(const QString& s)
{
    QString out = s;
    for (QChar& c : out)
        if (c.unicode() >= 'a' && c.unicode() <= 'z')
            c = QChar(c.unicode() - 32);
    return out;
}

// Searches the header name list, not the captions shown in row 0. That list can hold more entries
// than the grid has columns, so the result may lie past the last column.
int Grid_ColByName(const QcGridModel& grid, const QString& name)
{
    return indexByName(grid.columnHeaders(), name);
}

int Grid_RowByName(const QcGridModel& grid, const QString& name)
{
    return indexByName(grid.rowHeaders(), name);
}

QString Grid_GetCellByCol(const QcGridModel& grid, const QString& colName, int row)
{
    const int c = Grid_ColByName(grid, colName);
    return c < 0 ? QString() : grid.cellText(c, row);
}

QString Grid_GetCellByRow(const QcGridModel& grid, int col, const QString& rowName)
{
    const int r = Grid_RowByName(grid, rowName);
    return r < 0 ? QString() : grid.cellText(col, r);
}

void Grid_SetCellByCol(QcGridModel& grid, const QString& colName, int row, const QString& text)
{
    const int c = Grid_ColByName(grid, colName);
    if (c >= 0)
        grid.setCellText(c, row, text);
}

void Grid_SetCellByRow(QcGridModel& grid, int col, const QString& rowName, const QString& text)
{
    const int r = Grid_RowByName(grid, rowName);
    if (r >= 0)
        grid.setCellText(col, r, text);
}

void Grid_SetCellByNames(QcGridModel& grid, const QString& colName, const QString& rowName, const QString& text)
{
    const int c = Grid_ColByName(grid, colName);
    const int r = Grid_RowByName(grid, rowName);
    if (c >= 0 && r >= 0)
        grid.setCellText(c, r, text);
}

void Grid_SetFloatByCol(QcGridModel& grid, const QString& colName, int row, double value, const QString& format,
                        const QString& zeroText)
{
    const int c = Grid_ColByName(grid, colName);
    // row is checked too, since it may come from a row lookup that returned -1.
    if (c >= 0 && row >= 0)
        writeFloat(grid, c, row, value, format, zeroText);
}

void Grid_SetReadOnlyByCol(QcGridModel& grid, const QString& colName, int row, bool readOnly)
{
    const int c = Grid_ColByName(grid, colName);
    if (c >= 0 && row >= 0)
        grid.setReadOnly(c, row, readOnly);
}

void Grid_SetReadOnlyByNames(QcGridModel& grid, const QString& colName, const QString& rowName, bool readOnly)
{
    // A missing row name arrives as -1 and is stopped by the row check in the function called.
    Grid_SetReadOnlyByCol(grid, colName, Grid_RowByName(grid, rowName), readOnly);
}

void Grid_SetColWidthByName(QcGridModel& grid, const QString& colName, int width, int offset)
{
    const int c = Grid_ColByName(grid, colName);
    // Only the named column is looked up; the caller has to choose an offset that stays inside the
    // grid.
    if (c >= 0)
        grid.setColWidth(c + offset, width);
}

// The text, tag, hint and number fields are reset first, so a record used again does not carry
// values over from another cell. A negative col or row, as a failed name lookup gives, stops after
// that and stays in the record as the sign of failure. Name and LabelText are not touched here.
void CellColRow_Fill(QcGridModel& grid, int col, int row, TCellColRow& rec)
{
    rec.Col = col;
    rec.Row = row;
    rec.Text.clear();
    rec.Tag = 0;
    rec.Hint.clear();
    rec.ReadOnly = false;
    rec.FloatValue = 0;
    rec.IntValue = 0;
    rec.Checked = false;
    if (col < 0 || row < 0)
        return;
    rec.Text = grid.cellText(col, row);
    rec.CellProps = grid.props(col, row);
    if (rec.CellProps) {
        rec.Tag = rec.CellProps->tag;
        rec.Hint = rec.CellProps->hint;
        rec.ReadOnly = rec.CellProps->readOnly;
    }
    rec.ColWidth = grid.colWidth(col);
    const double f = StrToFloatSafe(rec.Text);
    // Text such as "-0" reads as a negative zero; this stores a plain 0 instead.
    rec.FloatValue = f != 0 ? f : 0;
    // StrToIntSafe drops the point before reading, so "0.5" alone would give 5. The check looks at
    // the digits before the point, finds no non-zero one, and the result is 0.
    rec.IntValue = leadingIntNonZero(rec.Text) ? StrToIntSafe(rec.Text) : 0;
    rec.Checked = grid.isChecked(col, row);
}

void CellColRow_ByCol(QcGridModel& grid, const QString& colName, int row, TCellColRow& rec)
{
    CellColRow_Fill(grid, Grid_ColByName(grid, colName), row, rec);
}

void CellColRow_ByNames(QcGridModel& grid, const QString& colName, const QString& rowName, TCellColRow& rec)
{
    CellColRow_Fill(grid, Grid_ColByName(grid, colName), Grid_RowByName(grid, rowName), rec);
}

// Splits a tag by 1-based positions. For "[3,5]=TEMP", p is 5, left is "[3,5]" and name is "TEMP";
// the comma at 3 and the bracket at 5 then cut out "3" and "5". A negative coordinate leaves Col
// and Row at -1 and Name empty.
void CellTag_Parse(const QString& tag, TCellColRow& rec)
{
    rec.Col = -1;
    rec.Row = -1;
    rec.Name.clear();
    const int p = pos1(QStringLiteral("]="), tag);
    const QString left = copy1(tag, 1, p);
    const QString name = tag.mid(p + 1); // everything after "]="; without it, the text less its first character
    const int open = pos1(QStringLiteral("["), left);
    const int comma = pos1(QStringLiteral(","), left);
    const int close = pos1(QStringLiteral("]"), left);
    const int col = StrToIntSafe(copy1(left, open + 1, comma - open - 1));
    const int row = StrToIntSafe(copy1(left, comma + 1, close - comma - 1));
    if (col >= 0 && row >= 0) {
        rec.Col = col;
        rec.Row = row;
        rec.Name = UpperAscii(name);
    }
}

// The reverse of the tag lookup: from a cell to its name. The bracket is compared as text, so
// "[03,5]=TEMP" is not found for column 3, row 5, although CellTag_Parse reads it as that cell.
// When two entries tag the same cell, the first one counts.
QString CellTag_NameAt(const QcGridModel& grid, int col, int row)
{
    const QString bracket = QStringLiteral("[%1,%2]").arg(col).arg(row);
    for (const QString& entry : grid.columnHeaders()) {
        const int p = entry.indexOf(QStringLiteral("]="));
        if (p >= 0 && entry.left(p + 1) == bracket)
            return UpperAscii(entry.mid(p + 2));
    }
    return QString();
}

// The record is reset before the search, and the functions below test its Col to see whether a
// cell was found. The first entry whose name matches decides, so a second tag with the same name
// is not used.
void Grid_NamedCell(QcGridModel& grid, const QString& name, TCellColRow& rec)
{
    rec = TCellColRow();
    rec.CellProps = grid.props(0, 0);
    const QString key = UpperAscii(name);
    for (const QString& entry : grid.columnHeaders()) {
        // A quick filter that spares most entries the parsing. It also lets longer names through,
        // such as "TEMP2" for "TEMP", so the parsed name is compared in full below.
        if (!UpperAscii(entry).contains(key))
            continue;
        TCellColRow parsed;
        CellTag_Parse(entry, parsed);
        if (parsed.Name != key)
            continue;
        // An entry with refused coordinates has an empty Name, so this is reached only when the
        // name asked for is empty.
        if (parsed.Col < 0 || parsed.Row < 0)
            return;
        // The label is the text of the cell to the left; a cell in column 0 has none.
        const QString label = parsed.Col > 0 ? grid.cellText(parsed.Col - 1, parsed.Row) : QString();
        CellColRow_Fill(grid, parsed.Col, parsed.Row, rec);
        // Keeps the name as the caller spelled it, not the upper-case key used for the search.
        rec.Name = name;
        rec.LabelText = label;
        return;
    }
}

QString Grid_GetNamed(QcGridModel& grid, const QString& name)
{
    TCellColRow rec;
    Grid_NamedCell(grid, name, rec);
    return rec.Col < 0 ? QString() : rec.Text;
}

QString Grid_GetNamedOffset(QcGridModel& grid, const QString& name, int offset)
{
    TCellColRow rec;
    Grid_NamedCell(grid, name, rec);
    // The offset counts columns from the tagged cell in the same row, which reaches neighbours
    // that carry no tag of their own. Only the tagged cell itself is checked.
    return rec.Col < 0 ? QString() : grid.cellText(rec.Col + offset, rec.Row);
}

void Grid_SetNamed(QcGridModel& grid, const QString& name, const QString& text)
{
    TCellColRow rec;
    Grid_NamedCell(grid, name, rec);
    if (rec.Col >= 0)
        grid.setCellText(rec.Col, rec.Row, text);
}

void Grid_SetNamedOffset(QcGridModel& grid, const QString& name, const QString& text, int offset)
{
    TCellColRow rec;
    Grid_NamedCell(grid, name, rec);
    if (rec.Col > 0)
        grid.setCellText(rec.Col + offset, rec.Row, text);
}

void Grid_SetNamedReadOnly(QcGridModel& grid, const QString& name, bool readOnly)
{
    TCellColRow rec;
    Grid_NamedCell(grid, name, rec);
    if (rec.Col >= 0)
        grid.setReadOnly(rec.Col, rec.Row, readOnly);
}

void Grid_SetNamedFloat(QcGridModel& grid, const QString& name, const QString& format, double value,
                        const QString& zeroText)
{
    TCellColRow rec;
    Grid_NamedCell(grid, name, rec);
    if (rec.Col >= 0)
        writeFloat(grid, rec.Col, rec.Row, value, format, zeroText);
}

void Grid_SetNamedColWidth(QcGridModel& grid, const QString& name, int width, int offset)
{
    TCellColRow rec;
    Grid_NamedCell(grid, name, rec);
    if (rec.Col < 0)
        return;
    const int c = rec.Col + offset;
    // A negative width is a change, not a size: -30 on a column of 80 gives 50, and -100 gives 0,
    // as the result is held at zero. A caller therefore can't pass a negative number to mean
    // "hidden".
    grid.setColWidth(c, width >= 0 ? width : std::max(0, grid.colWidth(c) + width));
}

// The column becomes current even when no row matches; the current row moves only on a match.
void Grid_FindInCol(QcGridModel& grid, const QString& colName, const QString& text, const QString& mode)
{
    const int c = Grid_ColByName(grid, colName);
    // The name may sit in the header list beyond the last real column, so finding it is not enough
    // to make the column current.
    if (c < 0 || c >= grid.colCount())
        return;
    grid.setCurrentCol(c);
    const int r = findInColumn(grid, c, text, mode);
    if (r >= 0)
        grid.setCurrentCell(c, r);
}

// Returns the row without going to it, or -1 when the column or the text is missing. The current
// column still changes once the column is found, so this is not a pure query.
int Grid_FindRow(QcGridModel& grid, const QString& colName, const QString& text, const QString& mode)
{
    const int c = Grid_ColByName(grid, colName);
    if (c < 0 || c >= grid.colCount())
        return -1;
    grid.setCurrentCol(c);
    return findInColumn(grid, c, text, mode);
}
