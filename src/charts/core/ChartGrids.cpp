/*
 * Lays out the grids of a chart form and moves data between them and the chart engine. The layOut
 * functions come first, as they set the names by which the other functions find cells and columns.
 * chartInput then gathers conditions and list rows for a run, and chartResultWrite puts the result
 * back into the same rows by position, so the list must not change between the two. An empty list
 * is held as one data row with a blank date; clearList makes that state, and subgroupCount and
 * removeListRow recognise it.
 */
#include "charts/core/ChartGrids.h"

#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

#include <QDate>

#include <algorithm>

namespace charts {

namespace {

const QString kStart = QStringLiteral("START_DT");
const QString kEnd = QStringLiteral("END_DT");

// Gives for example "[1,0]=START_DT". The tags are set as the grid's column headers, which is how
// the cell names travel with the grid.
QString tagOf(const NamedCell& c)
{
    return QStringLiteral("[%1,%2]=%3").arg(c.col).arg(c.row).arg(c.name);
}

// Sets the size first, then the cells, and the names last. Until the headers are set at the end,
// the cells can be reached by column and row but not by name.
void layOutNamed(QcGridModel& g, int cols, int rows, const QList<NamedCell>& cells)
{
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setColCount(cols);
    g.setRowCount(rows);
    QStringList tags;
    for (const NamedCell& c : cells) {
        tags << tagOf(c);
        // The label takes the cell to the left, so a named cell in column 0 gets none. It is made
        // read-only because it lies among cells the user can edit.
        if (c.col > 0 && !c.label.isEmpty()) {
            g.setCellText(c.col - 1, c.row, c.label);
            g.setReadOnly(c.col - 1, c.row, true);
            g.setAlignment(c.col - 1, c.row, Qt::AlignCenter);
        }
        g.setCellText(c.col, c.row, c.initial);
        switch (c.kind) {
        case CellKind::Choice:
            g.setEditor(c.col, c.row, GridEditor::ComboList, c.items);
            break;
        case CellKind::Date:
            // Typed as well as chosen on the calendar: a period years back is quicker typed than clicked to.
            g.setEditor(c.col, c.row, GridEditor::Ellipsis);
            g.setEditMask(c.col, c.row, QStringLiteral("####-##-##"));
            break;
        case CellKind::Button:
            g.setEditor(c.col, c.row, GridEditor::Ellipsis);
            break;
        case CellKind::Text:
            g.setEditor(c.col, c.row, GridEditor::Text);
            break;
        case CellKind::Custom:
            g.setEditor(c.col, c.row, GridEditor::Custom);
            break;
        case CellKind::Number:
            g.setEditor(c.col, c.row, GridEditor::Float);
            break;
        }
        if (c.readOnly)
            g.setReadOnly(c.col, c.row, true);
    }
    // This gives one tag a named cell, not one caption a column, so the list may be longer than
    // the number of columns.
    g.setColumnHeaders(tags);
}

int captionWidth(const QString& caption)
{
    // About the width the caption's text takes in the grid's font, less ten as the forms narrow their columns.
    int w = 0;
    // Characters from U+1100 on, where Hangul begins, count 13 and the rest 7. " 평균 " comes to 14
    // + 26 + 6 = 46, while "NO" comes to 20 and is raised to the minimum of 24.
    for (QChar ch : caption)
        w += ch.unicode() >= 0x1100 ? 13 : 7;
    return std::max(24, w + 6);
}

} // namespace

// The order is a contract: adoptedLimits, shownLimits and computedLimits are read and written by
// the same index, 0 to 2 for the X chart and 3 to 4 for the R chart.
const QStringList& limitCells()
{
    static const QStringList cells = {QStringLiteral("X관리도UCL"), QStringLiteral("X관리도CL"),
                                      QStringLiteral("X관리도LCL"), QStringLiteral("R관리도UCL"),
                                      QStringLiteral("R관리도CL")};
    return cells;
}

// Presets the period to the ten days up to today. The dates are set by name, so they have to
// follow layOutNamed, and they replace the initial texts it wrote.
void layOutPeriod(QcGridModel& g, const ChartGridsDef& def, const QString& today)
{
    g.beginUpdate();
    Grid_StdLook(g);
    layOutNamed(g, def.periodCols, 1, def.period);
    for (int c = 0; c < def.periodCols; ++c)
        g.setColWidth(c, 100);
    // The columns right of the last named cell hold nothing the user sees.
    int last = 0;
    for (const NamedCell& c : def.period)
        if (!c.label.isEmpty())
            last = std::max(last, c.col);
    for (int c = last + 1; c < def.periodCols; ++c)
        g.setColWidth(c, 0);
    // today has to be in the form yyyy-MM-dd. Other text gives an invalid date, whose toString is
    // empty, so the start would be blank while the end took the text as given.
    const QDate day = QDate::fromString(today, QStringLiteral("yyyy-MM-dd"));
    Grid_SetNamed(g, kStart, day.addDays(-10).toString(QStringLiteral("yyyy-MM-dd")));
    Grid_SetNamed(g, kEnd, today);
    g.endUpdate();
}

void layOutCondition(QcGridModel& g, const ChartGridsDef& def)
{
    g.beginUpdate();
    Grid_StdLook(g);
    layOutNamed(g, def.conditionCols, def.conditionRows, def.condition);
    for (int c = 0; c < def.conditionCols; ++c)
        g.setColWidth(c, c >= def.firstHiddenCol ? 0 : 90);
    // Comes after the general widths so that the widths of the definition win over the 90.
    for (const auto& [name, width] : def.conditionWidths)
        Grid_SetNamedColWidth(g, name, width, 0);
    // Needs the initial texts in place, because it reads 관리도구분 to decide whether the limits are
    // locked.
    ReadOnly_Apply(g, def);
    g.endUpdate();
}

// Builds the columns in the order blank, NO, identity, N1 to Nn, NAVG, RS and three hidden
// figures. The value columns must stay side by side, since other functions reach them by their
// distance from N1. With three identity columns N1 is column 5.
void layOutList(QcGridModel& g, const ChartGridsDef& def)
{
    g.beginUpdate();
    Grid_StdLook(g);
    g.options().editing = false; // the values are what was measured: nobody types over them
    g.setFixedRows(1);
    g.setFixedCols(1);
    QList<ChartColumn> cols{{QString(), QString()}, {QStringLiteral("NO"), QStringLiteral("NO")}};
    cols += def.identity;
    for (int k = 1; k <= def.valueColumns; ++k)
        cols.append({QStringLiteral("N%1").arg(k), QStringLiteral("  n%1  ").arg(k)});
    cols.append({QStringLiteral("NAVG"), QStringLiteral(" 평균 ")});
    cols.append({QStringLiteral("RS"), QStringLiteral(" R(Rs) ")});
    for (const char* hidden : {"합계", "최소", "최대"})
        cols.append({QString::fromUtf8(hidden), QStringLiteral(" %1 ").arg(QString::fromUtf8(hidden)), false});
    g.setColCount(int(cols.size()));
    // The heading and one blank row: the form in which subgroupCount sees an empty list.
    g.setRowCount(2);
    QStringList names;
    for (int c = 0; c < cols.size(); ++c) {
        names << cols[c].name;
        g.setCellText(c, 0, cols[c].caption);
        g.setAlignment(c, 0, Qt::AlignCenter);
        // A column that is not shown gets width 0 instead of being left out, so that values can
        // still be written to it and read from it by name.
        g.setColWidth(c, c == 0 ? 18 : cols[c].shown ? captionWidth(cols[c].caption) : 0);
    }
    g.setColumnHeaders(names);
    g.endUpdate();
}

// The names have to match those chartResultWrite fills by. The spaces around 중심값 are in its
// heading text alone, not in its column name.
void layOutHistogram(QcGridModel& g)
{
    g.beginUpdate();
    Grid_StdLook(g);
    g.options().editing = false;
    g.setFixedRows(1);
    g.setFixedCols(1);
    const QStringList names = {QString(),
                               QStringLiteral("NO"),
                               QStringLiteral("구간하한"),
                               QStringLiteral("구간상한"),
                               QStringLiteral("중심값"),
                               QStringLiteral("도수"),
                               QStringLiteral("상대도수"),
                               QStringLiteral("비고"),
                               QStringLiteral("간이그래프"),
                               QStringLiteral("X"),
                               QStringLiteral("FX"),
                               QStringLiteral("FX2")};
    g.setColCount(int(names.size()));
    g.setRowCount(2);
    for (int c = 0; c < names.size(); ++c) {
        g.setCellText(c, 0, c == 4 ? QStringLiteral(" 중심값 ") : names[c]);
        g.setColWidth(c, c == 0 ? 18 : captionWidth(names[c]));
    }
    g.setColumnHeaders(names);
    g.endUpdate();
}

// Applies to the chart type that 관리도구분 holds at the time of the call, so it has to run again after
// that cell changes.
void ReadOnly_Apply(QcGridModel& g, const ChartGridsDef& def)
{
    for (const NamedCell& c : def.condition)
        if (c.readOnly)
            Grid_SetNamedReadOnly(g, c.name, true);
    // In an analysis chart the limits are locked against typing; otherwise they are opened. This
    // second step sets the state both ways, whereas the loop above can only lock.
    const bool analysis = Grid_GetNamed(g, QStringLiteral("관리도구분")).contains(QStringLiteral("해석용"));
    for (const QString& name : limitCells())
        Grid_SetNamedReadOnly(g, name, analysis);
}

// The pointer leads into def and is good only as long as def lives and its lists are unchanged.
// Label cells and unused places give null.
const NamedCell* namedCellAt(const ChartGridsDef& def, bool period, int col, int row)
{
    for (const NamedCell& c : period ? def.period : def.condition)
        if (c.col == col && c.row == row)
            return &c;
    return nullptr;
}

// With n = 4 and ten value columns, N2 to N4 take the width of N1 and N5 to N10 get 0. N1 stays
// visible whatever n is, so its width can serve as the pattern next time.
void showValueColumns(QcGridModel& list, int n, int valueColumns)
{
    const int first = Grid_ColByName(list, QStringLiteral("N1"));
    if (first < 0)
        return;
    // If N1 is hidden its width is no use as a pattern, so the width of its caption is taken.
    const int width = list.colWidth(first) > 0 ? list.colWidth(first) : captionWidth(QStringLiteral("  n1  "));
    list.setColWidth(first, width);
    for (int k = 2; k <= valueColumns; ++k)
        list.setColWidth(first + k - 1, k <= n ? width : 0);
}

// Leaves one blank data row rather than none; code that adds rows has to set the row count itself,
// as this row is to be written over and not counted.
void clearList(QcGridModel& list)
{
    list.beginUpdate();
    list.setRowCount(list.fixedRows() + 1);
    list.clearRow(list.fixedRows());
    for (int c = 0; c < list.colCount(); ++c)
        list.setCellText(c, list.fixedRows(), QString());
    list.endUpdate();
}

int subgroupCount(QcGridModel& list, const ChartGridsDef& def)
{
    const int rows = list.rowCount() - list.fixedRows();
    if (rows <= 0)
        return 0;
    // A blank date means "no data" just for a single row. Two or more rows are counted as they
    // stand, whatever their dates hold.
    if (rows == 1 && Grid_GetCellByCol(list, def.dateColumn, list.fixedRows()).trimmed().isEmpty())
        return 0;
    return rows;
}

// Gathers the input for a run without judging it: the limits and values stay text, and a missing
// value stays an empty string in its place.
ChartInput chartInput(QcGridModel& a, QcGridModel& list, const ChartGridsDef& def)
{
    ChartInput in;
    in.chartKind = Grid_GetNamed(a, QStringLiteral("적용관리도"));
    in.purpose = Grid_GetNamed(a, QStringLiteral("관리도구분"));
    in.cpSide = Grid_GetNamed(a, QStringLiteral("CP적용구분"));
    in.n = StrToIntSafe(Grid_GetNamed(a, QStringLiteral("시료수")));
    // The two sorts of condition grid are told apart by whether 규격상한값 exists: a negative column
    // means that it does not, and the limits are then read from the 오차 cells.
    TCellColRow upper;
    Grid_NamedCell(a, QStringLiteral("규격상한값"), upper);
    if (upper.Col >= 0) {
        in.su = StrToFloatSafe(Grid_GetNamed(a, QStringLiteral("규격상한값")));
        in.sl = StrToFloatSafe(Grid_GetNamed(a, QStringLiteral("규격하한값")));
    } else {
        in.su = StrToFloatSafe(Grid_GetNamed(a, QStringLiteral("오차상한값")));
        in.sl = StrToFloatSafe(Grid_GetNamed(a, QStringLiteral("오차하한값")));
        // The number alone cannot say whether the cell was left empty, so that is noted beside it.
        // Blanks count as empty.
        in.suGiven = !Grid_GetNamed(a, QStringLiteral("오차상한값")).trimmed().isEmpty();
        in.slGiven = !Grid_GetNamed(a, QStringLiteral("오차하한값")).trimmed().isEmpty();
    }
    for (int k = 0; k < 5; ++k)
        in.adoptedLimits[k] = Grid_GetNamed(a, limitCells()[k]);
    const int d = subgroupCount(list, def);
    const int first = Grid_ColByName(list, QStringLiteral("N1"));
    // One entry is made for each subgroup, even if the value columns were not found, so row
    // indexes of the input and the list agree. Hidden value columns are read as well; in.n carries
    // the sample count separately.
    for (int r = 0; r < d; ++r) {
        QStringList values;
        for (int k = 0; k < def.valueColumns && first >= 0; ++k)
            values << list.cellText(first + k, list.fixedRows() + r);
        in.rows.append(values);
    }
    return in;
}

// Writes the parts of the result that the engine reached, as told by rows, limitsDone and
// sigmaDone. Cells of a part not reached keep what they held, apart from 총시료수, which is written in
// any case. histo may be null for a form without a histogram.
void chartResultWrite(const ChartResult& r, QcGridModel& a, QcGridModel& list, QcGridModel* histo)
{
    a.beginUpdate();
    list.beginUpdate();
    Grid_SetNamed(a, QStringLiteral("총시료수"), r.totalCount);
    if (!r.rows.isEmpty()) {
        // Result row i goes to list row i. The list's row count is not changed here, so it must
        // still have the rows the input was taken from.
        for (int i = 0; i < r.rows.size(); ++i) {
            const ChartRow& row = r.rows[i];
            const int at = list.fixedRows() + i;
            Grid_SetCellByCol(list, QStringLiteral("NO"), at, row.no);
            Grid_SetCellByCol(list, QStringLiteral("NAVG"), at, row.navg);
            Grid_SetCellByCol(list, QStringLiteral("RS"), at, row.rs);
            Grid_SetCellByCol(list, QStringLiteral("합계"), at, row.sum);
            Grid_SetCellByCol(list, QStringLiteral("최소"), at, row.min);
            Grid_SetCellByCol(list, QStringLiteral("최대"), at, row.max);
        }
        const QList<QPair<QString, QString>> sums = {
            {QStringLiteral("총합계"), r.totalSum},  {QStringLiteral("총평균"), r.totalMean},
            {QStringLiteral("평균합계"), r.meanSum}, {QStringLiteral("평균평균"), r.grandMean},
            {QStringLiteral("R합계"), r.rangeSum},   {QStringLiteral("R평균"), r.rangeMean},
            {QStringLiteral("불량수"), r.defects},   {QStringLiteral("불량율"), r.defectRate}};
        for (const auto& [name, text] : sums)
            Grid_SetNamed(a, name, text);
    }
    if (r.limitsDone) {
        // The visible cell takes the limit to show and its twin with "H" in front takes the
        // computed one, as with X관리도UCL and HX관리도UCL. A form's condition grid therefore needs both
        // sets of five names.
        for (int k = 0; k < 5; ++k) {
            Grid_SetNamed(a, limitCells()[k], r.shownLimits[k]);
            Grid_SetNamed(a, QStringLiteral("H") + limitCells()[k], r.computedLimits[k]);
        }
    }
    if (r.sigmaDone) {
        Grid_SetNamed(a, QStringLiteral("표준편차"), r.sigma);
        Grid_SetNamed(a, QStringLiteral("공정능력지수"), r.cp);
        Grid_SetNamed(a, QStringLiteral("CP_DECISION"), r.decision);
        // The grid is sized to this table, so rows of a longer earlier one go away. Without
        // classes it is left untouched.
        if (histo && !r.classes.isEmpty()) {
            QcGridModel& h = *histo;
            h.beginUpdate();
            h.setRowCount(h.fixedRows() + int(r.classes.size()));
            for (int i = 0; i < r.classes.size(); ++i) {
                const FrequencyClass& c = r.classes[i];
                const int at = h.fixedRows() + i;
                const QList<QPair<const char*, QString>> cells = {
                    {"NO", c.no},        {"구간하한", c.lower}, {"구간상한", c.upper},
                    {"중심값", c.mid},   {"도수", c.count},     {"상대도수", c.relative},
                    {"비고", QString()}, {"간이그래프", c.bar}, {"X", c.x},
                    {"FX", c.fx},        {"FX2", c.fx2}};
                for (const auto& [name, text] : cells)
                    Grid_SetCellByCol(h, QString::fromUtf8(name), at, text);
            }
            h.endUpdate();
        }
    }
    list.endUpdate();
    a.endUpdate();
}

// Returns whether the list changed, so that a caller can tell if the figures are out of date. A
// blank date in the first data row is taken as an empty list, and nothing is removed.
bool removeListRow(QcGridModel& list, int row, const ChartGridsDef& def)
{
    const int first = list.fixedRows();
    if (Grid_GetCellByCol(list, def.dateColumn, first).trimmed().isEmpty())
        return false;
    // The last row is blanked, not removed, to keep the one-row form of an empty list. This
    // happens before row is checked, so row does not matter here.
    if (list.rowCount() - first <= 1) {
        clearList(list);
        return true;
    }
    if (row < first || row >= list.rowCount())
        return false;
    list.removeRows(row, 1);
    return true;
}

// firstRow counts subgroups from 0, as ChartPage::first does: with one fixed row, first 40 and
// count 15 read grid rows 41 to 55. The caller has to keep that range within the list.
QVector<double> columnValues(QcGridModel& list, const QString& column, int firstRow, int count)
{
    QVector<double> values;
    const int c = Grid_ColByName(list, column);
    // An unknown column gives zeros, so the result has count entries either way.
    for (int i = 0; i < count; ++i)
        values.append(c < 0 ? 0.0 : StrToFloatSafe(list.cellText(c, list.fixedRows() + firstRow + i)));
    return values;
}

} // namespace charts
