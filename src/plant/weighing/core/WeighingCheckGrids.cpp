/*
 * Shapes the grid models of a weighing inspection, fits them to a process-option set, and carries
 * their cells to and from the plain values the calculations take. The layout functions must run
 * first: they set the column and row names by which later lookups find their cells. Some state
 * lives in the grids themselves: a width of 0 means a hidden column, caption tags mark what is
 * saved, input tags mark where typing is allowed, and the corner hint of the aggregate grid holds
 * the correction mode. The usual path is layout, then options, then reading cells into a value
 * object and writing the results back.
 */
#include "plant/weighing/core/WeighingCheckGrids.h"

#include "fieldmix/plan/core/PlanGrading.h"
#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>

using weighing::slotNames;

using namespace Qt::StringLiterals;

namespace weighingGrids {

namespace {

// The save mark of a stored column's caption cell, which the record-form base compares and the save collects.
constexpr int kSavedTag = 100;
// The input cells of the shared grading grid carry this tag (its own rule: the grid saves nothing itself).
constexpr int kInputTag = 1;

// Both ends are included: run("W", 1, 3, "_BI") gives W1_BI, W2_BI, W3_BI. A range whose start
// lies above its end gives an empty list.
QStringList run(const QString& prefix, int from, int to, const QString& suffix = QString())
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << prefix + QString::number(i) + suffix;
    return out;
}

// Adds one suffix to every prefix in the order given, so the caller's order of materials becomes
// the order of the columns.
QStringList fourEach(const QStringList& prefixes, const QString& suffix)
{
    QStringList out;
    for (const QString& p : prefixes)
        out << p + suffix;
    return out;
}

int col(const QcGridModel& g, const QString& name)
{
    return Grid_ColByName(g, name);
}

QString text(const QcGridModel& g, const QString& name, int row)
{
    return Grid_GetCellByCol(g, name, row);
}

void put(QcGridModel& g, const QString& name, int row, const QString& value)
{
    Grid_SetCellByCol(g, name, row, value);
}

// A name the grid does not have is passed over, so callers can set widths for columns that a
// layout may leave out.
void setWidth(QcGridModel& g, const QString& name, int width)
{
    const int c = col(g, name);
    if (c >= 0)
        g.setColWidth(c, width);
}

// The first data column: the one right of the 삭제 box (INSPT_TIME in the family's grid; a member may lead with
// others).
int firstDataCol(const QcGridModel& d)
{
    // With 삭제 in column 1, right of the fixed column, data starts at column 2. Without a 삭제 column
    // the result is -1, and the loops that start from it test c >= 0 and so do nothing.
    const int del = col(d, u"삭제"_s);
    return del < 0 ? -1 : del + 1;
}

// Clears one data row and gives it a fresh unticked box. The grid must already have its 삭제 column,
// because the box is placed by that column's index.
void emptyRow(QcGridModel& d, int row)
{
    for (int c = firstDataCol(d); c >= 0 && c < d.colCount(); ++c)
        d.setCellText(c, row, QString());
    const int del = col(d, u"삭제"_s);
    d.setCellText(del, row, QString());
    d.addCheckBox(del, row, false);
}

// The position in this list plus one is the grid row. AggregateGrid_Layout relies on that order:
// the first three entries, S1 to S3, are the rows that carry the water ratios.
const QStringList kAggregateRows = {u"S1"_s, u"S2"_s, u"S3"_s, u"S4"_s, u"G1"_s, u"G2"_s, u"G3"_s, u"G4"_s};

} // namespace

// Built once on the first call and then shared by reference. The shown columns come first and the
// hidden ones are appended after them, so a stored field needs an entry here to have a cell in the
// grid.
const QList<WeighingColumn>& weighingColumns()
{
    static const QList<WeighingColumn> cols = [] {
        // Only 삭제 and 배합비 are kept out of the save; the other entries take the default of true,
        // including those of width 0, which are hidden but still stored.
        QList<WeighingColumn> c = {{u"삭제"_s, QString(), 40, false},         {u"INSPT_TIME"_s, u"실시시간"_s, 60},
                                   {u"SERKE_NO"_s, u"설계번호"_s, 120},       {u"SERKE_CD"_s, u"설계코드"_s, 60},
                                   {u"배합비"_s, u"배합비"_s, 80, false},     {u"M3"_s, u"1배치용적(㎥)"_s, 100},
                                   {u"AD_WATER"_s, u"슬러지 농도(%)"_s, 120}, {u"SOLID_C"_s, u"고형분율(%)"_s, 120},
                                   {u"SG_MILDO"_s, u"잔골재밀도"_s, 0},       {u"BG_MILDO"_s, u"굵은골재밀도"_s, 0},
                                   {u"SG_FM"_s, u"잔골재조립률"_s, 0},        {u"ST_FM"_s, QString(), 0},
                                   {u"ER_DECISION"_s, u"오차관리상태"_s, 0},  {u"REMARK"_s, u"비고"_s, 140}};
        QStringList hidden = run(u"SG"_s, 1, 4, u"_BI"_s) + run(u"BG"_s, 1, 4, u"_BI"_s) + run(u"W"_s, 1, 3, u"_BI"_s);
        const QStringList materials = run(u"S"_s, 1, 4) + run(u"BG"_s, 1, 4);
        // The suffix is the outer loop: the item codes of all eight materials come first, then
        // their names, then the group codes and group names, 32 columns together.
        for (const QString& f : {u"_ITEM_CD"_s, u"_ITEM_NM"_s, u"_ITEMG_CD"_s, u"_ITEMG_NM"_s})
            hidden += fourEach(materials, f);
        hidden += run(u"A"_s, 0, 3) + run(u"B"_s, 0, 3) + run(u"C"_s, 0, 3) + run(u"D"_s, 0, 3);
        // The inner number runs first: G1_IN_S1, G2_IN_S1, G3_IN_S1, G4_IN_S1, then G1_IN_S2 and
        // so on to G4_IN_S4. The next loop does the same with S and G exchanged.
        for (int n = 1; n <= 4; ++n)
            for (int m = 1; m <= 4; ++m)
                hidden << u"G%1_IN_S%2"_s.arg(m).arg(n);
        for (int n = 1; n <= 4; ++n)
            for (int m = 1; m <= 4; ++m)
                hidden << u"S%1_IN_G%2"_s.arg(m).arg(n);
        for (const QString& l : {u"A"_s, u"B"_s, u"C"_s, u"D"_s})
            hidden += run(u"LBL_"_s + l, 0, 3);
        hidden += run(u"LBL_CEMENT"_s, 1, 3) + run(u"LBL_WATER"_s, 1, 3) + run(u"LBL_FLYASH"_s, 1, 3) +
                  run(u"LBL_SG"_s, 1, 4) + run(u"LBL_BG"_s, 1, 4) + run(u"LBL_AD"_s, 1, 10);
        hidden << u"SUB_IN_CD"_s << u"OPTION_CD"_s;
        hidden += run(u"C_MARK_S"_s, 1, 4) + run(u"C_MARK_G"_s, 1, 4);
        for (const QString& s : slotNames())
            hidden << u"CB1_"_s + s;
        for (const QString& s : slotNames())
            hidden << u"MS_"_s + s;
        hidden << u"LBL_SUMW"_s << u"MS_SUMW"_s << u"ORDNO"_s;
        // Hidden columns use their own name as caption and keep the saved default, so values
        // placed there by code are sent along with the visible ones.
        for (const QString& h : hidden)
            c.append({h, h, 0});
        return c;
    }();
    return cols;
}

void WeighingGrid_Layout(QcGridModel& d)
{
    WeighingGrid_Layout(d, {});
}

// Rebuilds the columns and leaves the caption row and one empty data row. Row 0 holds the captions
// and the save tags; column 0 is a fixed column with an empty name.
void WeighingGrid_Layout(QcGridModel& d, const QList<WeighingColumn>& shown)
{
    d.beginUpdate();
    QList<WeighingColumn> cols = shown.isEmpty() ? weighingColumns() : shown;
    if (!shown.isEmpty()) {
        // Each family column the member does not list is copied and appended with width 0. It
        // keeps its caption and save mark, so a member that shows fewer columns still has a cell
        // for each of the family's stored fields. The copy matters: the shared static list must
        // not have its widths changed.
        for (WeighingColumn c : weighingColumns()) {
            if (std::any_of(shown.begin(), shown.end(), [&c](const WeighingColumn& s) { return s.name == c.name; }))
                continue;
            c.width = 0;
            cols << c;
        }
    }
    d.clearMerges();
    d.setFixedRows(1);
    d.setFixedCols(1);
    d.setColCount(int(cols.size()) + 1);
    d.setRowCount(2);
    QStringList names{QString()};
    for (const WeighingColumn& c : cols)
        names << c.name;
    d.setColumnHeaders(names);
    d.setColWidth(0, 20);
    for (int i = 0; i < cols.size(); ++i) {
        // The list index is shifted by one for the fixed column: cols[0], normally 삭제, lands in
        // grid column 1.
        const int c = i + 1;
        d.setColWidth(c, cols[i].width);
        d.setCellText(c, 0, cols[i].caption);
        d.setAlignment(c, 0, Qt::AlignCenter);
        // The tag is written even when it is 0, so a mark left by an earlier layout does not stay
        // on a column that must not be saved.
        d.setCellTag(c, 0, cols[i].saved ? kSavedTag : 0);
    }
    emptyRow(d, 1);
    d.endUpdate();
}

void WeighingGrid_Clear(QcGridModel& d)
{
    if (col(d, u"삭제"_s) < 0)
        return; // not laid out yet
    d.beginUpdate();
    // Rows from index 2 on are removed, which keeps the caption row and the first data row. That
    // row is then emptied in place, so the grid is never left without a row to type in.
    if (d.rowCount() > 2)
        d.removeRows(2, d.rowCount() - 2);
    if (d.rowCount() < 2)
        d.setRowCount(2);
    for (int c = firstDataCol(d); c >= 0 && c < d.colCount(); ++c)
        d.setCellText(c, 1, QString());
    const int del = col(d, u"삭제"_s);
    // The box is added only when it is missing; the tick is then cleared in either case.
    if (!d.hasCheckBox(del, 1))
        d.addCheckBox(del, 1, false);
    d.setChecked(del, 1, false);
    d.endUpdate();
}

void WeighingGrid_ApplyOptions(QcGridModel& d, const QString& bj1, const QString& dwbjYn)
{
    // Both captions start from their plain form on each call, so changing the option set also
    // undoes an earlier 관리 caption. For example, "보정함 비율농도" changes only the solids caption, "보정함
    // 비율농도 G" only the sludge caption, and "보정함 측정농도" both.
    QString water = u"슬러지 농도(%)"_s, solid = u"고형분율(%)"_s;
    if (dwbjYn == u"보정함 비율농도")
        solid = u"관리고형분율(%)"_s;
    else if (dwbjYn == u"보정함 비율농도 G")
        water = u"관리슬러지농도(%)"_s;
    else if (dwbjYn == u"보정함 측정농도") {
        water = u"관리슬러지농도(%)"_s;
        solid = u"관리고형분율(%)"_s;
    }
    d.setCellText(col(d, u"AD_WATER"_s), 0, water);
    d.setCellText(col(d, u"SOLID_C"_s), 0, solid);
    // This is an exact comparison, unlike the contains() tests in AggregateGrid_ApplyOptions: a
    // longer text that merely includes 입도보정6 leaves the three columns hidden.
    const bool six = bj1 == u"입도보정6";
    for (const QString& n : {u"SG_MILDO"_s, u"BG_MILDO"_s, u"SG_FM"_s})
        setWidth(d, n, six ? 90 : 0);
}

int WeighingGrid_AddRow(QcGridModel& d, const QString& optionCd, const QString& serkeNo, const QStringList& symbols)
{
    d.addRow();
    const int row = d.rowCount() - 1;
    emptyRow(d, row);
    put(d, u"OPTION_CD"_s, row, optionCd);
    put(d, u"SERKE_NO"_s, row, serkeNo);
    // Symbols and fields are paired by position, so the list must be in slot order, as
    // OptionHolders_Symbols returns it. A list that is too short leaves the remaining symbol cells
    // empty, because value() gives an empty string past the end.
    const QStringList& columns = weighing::symbolFields();
    for (int i = 0; i < columns.size(); ++i)
        put(d, columns[i], row, symbols.value(i));
    return row;
}

// Hidden columns count as well, so a row from WeighingGrid_AddRow with a non-blank option or
// design number already holds data. Text of spaces alone does not count, and neither does the
// tick, since the scan starts right of 삭제.
bool WeighingRow_HasData(const QcGridModel& d, int row)
{
    for (int c = firstDataCol(d); c >= 0 && c < d.colCount(); ++c)
        if (!d.cellText(c, row).trimmed().isEmpty())
            return true;
    return false;
}

// The names are the keys for row lookups and must stay in step with weighing::analysisRowNames();
// the captions are only shown and may change freely. The last row has height 0: it keeps the
// verdicts in the grid without displaying them.
const QList<AnalysisRowLayout>& analysisRows()
{
    static const QList<AnalysisRowLayout> rows = {
        {u"출력기호"_s, u"출력기호"_s},         {u"시방BOM"_s, u"㎥시방배합(㎏)"_s},
        {u"시방배합"_s, u"배치시방배합(㎏)"_s}, {u"현장배합"_s, u"현장배합(㎏)"_s},
        {u"측정치"_s, u"측 정 치(㎏)"_s},       {u"오차"_s, u"오    차(%)"_s},
        {u"관리오차"_s, u"관리기준오차(%)"_s},  {u"판정"_s, QString(), 0}};
    return rows;
}

// Column 0 is hidden and column 1 holds the row captions, so slot columns start at 2. Data row n
// of the list becomes grid row n + 1, below the captions.
void AnalysisGrid_Layout(QcGridModel& c, const QList<AnalysisRowLayout>& rows, int captionWidth)
{
    c.beginUpdate();
    const QStringList& slotList = slotNames();
    QStringList names{QString(), u"구분"_s};
    names += slotList;
    names << u"BW1"_s << u"BW2"_s << u"BW3"_s;
    c.clearMerges();
    c.setColCount(int(names.size()));
    c.setRowCount(int(rows.size()) + 1);
    c.setFixedRows(1);
    c.setFixedCols(2);
    c.setColumnHeaders(names);
    QStringList rowNames{QString()};
    for (const AnalysisRowLayout& r : rows)
        rowNames << r.name;
    c.setRowHeaders(rowNames);
    c.setColWidth(0, 0);
    c.setColWidth(1, captionWidth);
    for (int i = 0; i < names.size(); ++i) {
        // BW1 to BW3 are not slot names and therefore get width 0; they stay in the grid only as
        // carriers for Analysis_Of and Analysis_Write.
        if (i >= 2)
            c.setColWidth(i, slotList.contains(names[i]) ? 50 : 0);
        c.setCellText(i, 0, i >= 2 ? names[i] : QString());
        c.setAlignment(i, 0, Qt::AlignCenter);
    }
    for (int r = 0; r < rows.size(); ++r) {
        c.setCellText(1, r + 1, rows[r].caption);
        // Height 0 must be applied because it hides the row; only a negative height leaves the
        // grid's own.
        if (rows[r].height >= 0)
            c.setRowHeight(r + 1, rows[r].height);
    }
    c.endUpdate();
}

void AnalysisGrid_Clear(QcGridModel& c)
{
    if (c.colCount() == 0)
        return;
    c.beginUpdate();
    for (const QString& s : slotNames()) {
        const int x = col(c, s);
        // Rows are looked up by name because a member may lay out its own set; a name that its
        // grid lacks is skipped.
        for (const QString& name : weighing::analysisRowNames()) {
            const int r = Grid_RowByName(c, name);
            if (r >= 0)
                c.setCellText(x, r, QString());
        }
    }
    c.endUpdate();
}

// Goes by column width alone, so the answer follows the last call of Analysis_ShowSlots.
int AnalysisGrid_FirstShownSlot(const QcGridModel& c)
{
    for (const QString& s : slotNames()) {
        const int x = col(c, s);
        if (x >= 0 && c.colWidth(x) > 0)
            return x;
    }
    return -1;
}

// The shared grading layout has to come first, since the steps after it look up and restyle the
// columns it creates. The final call with empty options brings the grid to a defined start: a and
// b shown, cross contents and both kinds of usage ratio hidden.
void AggregateGrid_Layout(QcGridModel& e)
{
    AggregateGradingShape shape;
    shape.grid = u"e_gr"_s;
    shape.sizeNameShown = true;
    GradingGrid_Layout(e, shape);
    e.beginUpdate();
    // The print labels of a, b, c and the cross contents travel with the grid, never shown.
    QStringList names = e.columnHeaders();
    const QStringList prints = {u"B_PRINT"_s,   u"A_PRINT"_s,   u"C_PRINT"_s,  u"SG1_PRINT"_s,
                                u"SG2_PRINT"_s, u"SG3_PRINT"_s, u"SG4_PRINT"_s};
    // The print columns go behind the existing ones, so the indices of the shared layout's columns
    // do not move.
    const int first = int(names.size());
    e.setColCount(first + int(prints.size()));
    names += prints;
    e.setColumnHeaders(names);
    for (int i = 0; i < prints.size(); ++i) {
        e.setColWidth(first + i, 0);
        e.setCellText(first + i, 0, prints[i]);
    }
    for (const auto& [name, width] : QList<QPair<QString, int>>{{u"기호"_s, 70},
                                                                {u"규격명"_s, 150},
                                                                {u"B_MARK"_s, 80},
                                                                {u"B"_s, 60},
                                                                {u"A_MARK"_s, 80},
                                                                {u"A"_s, 60},
                                                                {u"C_MARK"_s, 80},
                                                                {u"C"_s, 60}})
        setWidth(e, name, width);
    e.setCellText(col(e, u"B_MARK"_s), 0, u"5mm체 통과율"_s);
    e.setCellText(col(e, u"A_MARK"_s), 0, u"5mm체 남은율"_s);
    e.setCellText(col(e, u"SG1_MARK"_s), 0, u"잔유율 및 통과율 (%)"_s);
    e.setCellText(col(e, u"C_MARK"_s), 0, u"표면수(%)"_s);
    // Only the three waters have a usage ratio here: W3 is the recovered water; sludge and solids are the weighing
    // row's own columns.
    const QStringList waters = {u"W1"_s, u"W2"_s, u"W3(회수수)"_s};
    const int wMark = col(e, u"W_BI_MARK"_s), wBi = col(e, u"W_BI"_s);
    for (int i = 0; i < kAggregateRows.size(); ++i) {
        const int r = i + 1;
        e.setCellText(wMark, r, i < 3 ? waters[i] : QString());
        // From S4 down there is no water, so the input tag is removed from the ratio cell;
        // AggregateGrid_ReturnStep then does not stop there.
        if (i >= 3)
            e.setCellTag(wBi, r, 0);
    }
    e.endUpdate();
    AggregateGrid_ApplyOptions(e, QString(), QString());
}

void AggregateGrid_ApplyOptions(QcGridModel& e, const QString& bj1, const QString& wgrateYn)
{
    e.beginUpdate();
    // The grid's rules (locked a and b cells under "입도보정4") read the correction from the corner cell's hint.
    e.setCellHint(0, 0, bj1);
    // These three tests are independent of one another, and each looks for its text anywhere in
    // the option value.
    const bool cross = bj1.contains(u"입도보정7"_s);
    const bool ratios = bj1.contains(u"입도보정4"_s);
    const bool waters = wgrateYn.contains(u"W사용비율"_s);
    for (int k = 1; k <= 4; ++k) {
        setWidth(e, u"SG%1_MARK"_s.arg(k), cross ? 60 : 0);
        setWidth(e, u"SG%1"_s.arg(k), cross ? 50 : 0);
    }
    setWidth(e, u"B_MARK"_s, cross ? 0 : 80);
    setWidth(e, u"B"_s, cross ? 0 : 60);
    setWidth(e, u"A_MARK"_s, cross ? 0 : 80);
    setWidth(e, u"A"_s, cross ? 0 : 60);
    const int sgMark = col(e, u"SG_BI_MARK"_s), sg = col(e, u"SG_BI"_s);
    const int wMark = col(e, u"W_BI_MARK"_s), w = col(e, u"W_BI"_s);
    // Earlier merges are split and the four captions blanked before new ones are set. Otherwise a
    // switch from one option set to another would keep a caption spanning the wrong columns.
    e.splitCell(sgMark, 0);
    e.splitCell(wMark, 0);
    for (int c : {sgMark, sg, wMark, w})
        e.setCellText(c, 0, QString());
    e.setColWidth(wMark, waters ? 80 : 0);
    e.setColWidth(w, waters ? 60 : 0);
    if (ratios) {
        e.setColWidth(sgMark, 40);
        e.setColWidth(sg, 60);
        // The span starts at SG_BI_MARK and covers 4 columns when the water ratios are shown too,
        // otherwise 2. It relies on SG_BI_MARK, SG_BI, W_BI_MARK and W_BI standing side by side in
        // that order.
        e.mergeCells(sgMark, 0, waters ? 4 : 2, 1);
        e.setCellText(sgMark, 0, u"사용비율(%)"_s);
    } else {
        e.setColWidth(sgMark, 0);
        e.setColWidth(sg, 0);
        // Without aggregate ratios the caption moves to the water pair. When the waters are hidden
        // as well, it lies over two columns of width 0 and is not seen.
        e.mergeCells(wMark, 0, 2, 1);
        e.setCellText(wMark, 0, u"사용비율(%)"_s);
    }
    e.endUpdate();
}

// Walks down from the cell just left and takes the first input cell below it. If the next row is
// locked and the one after it is open, the result is that second row in the same column. Once the
// last row is reached, the columns to the right are searched from the top, up to W_BI.
AggregateStep AggregateGrid_ReturnStep(const QcGridModel& e, int x, int r)
{
    const int last = e.rowCount() - 1;
    const int wBi = col(e, u"W_BI"_s);
    // A cell takes input only if its column is shown, it carries the input tag and the grading
    // rules do not lock it under the correction kept in the corner hint.
    // AggregateGrid_ApplyOptions must therefore have run for the current option set.
    auto input = [&e](int c, int row) {
        return e.colWidth(c) > 0 && e.cellTag(c, row) == kInputTag && !GradingGrid_Locked(e, c, row, e.cellHint(0, 0));
    };
    for (int i = r; i <= last; ++i) {
        if (i == last) {
            for (int c = x + 1; c <= wBi; ++c) {
                for (int row = e.fixedRows(); row <= last; ++row)
                    if (input(c, row))
                        return {c, row};
            }
            return {};
        }
        if (input(x, i + 1))
            return {x, i + 1};
        // Leaving S3 in W_BI ends the walk at once, since that is the last water ratio and the
        // cells from S4 on carry no input tag.
        if (x == wBi && Grid_RowByName(e, u"S3"_s) == r)
            return {};
    }
    return {};
}

void OptionHolders_Layout(QcGridModel& f, QcGridModel& g, QcGridModel& h)
{
    // Each tag gives a column counted from 1 and a row counted from 0. So {3, 2} with DWBJ_YN
    // becomes the header "[3,2]=DWBJ_YN", and the name is written into column 2, row 2. The
    // headers act as a list of tags here, not one per column: f_gr has 19 of them for 10 columns.
    auto tagged = [](QcGridModel& grid, int cols, int rows, const QList<QPair<QPoint, QString>>& tags) {
        grid.beginUpdate();
        grid.setFixedRows(0);
        grid.setFixedCols(0);
        grid.setColCount(cols);
        grid.setRowCount(rows);
        QStringList headers;
        for (const auto& [at, name] : tags) {
            headers << u"[%1,%2]=%3"_s.arg(at.x()).arg(at.y()).arg(name);
            grid.setCellText(at.x() - 1, at.y(), name);
        }
        grid.setColumnHeaders(headers);
        grid.endUpdate();
    };
    tagged(f, 10, 5,
           {{{1, 0}, u"BJ1"_s},
            {{1, 1}, u"BJ2"_s},
            {{1, 2}, u"BJ3"_s},
            {{1, 3}, u"W_AD"_s},
            {{1, 4}, u"W_SUM"_s},
            {{3, 0}, u"M3"_s},
            {{3, 1}, u"TOTAL_AD"_s},
            {{3, 2}, u"DWBJ_YN"_s},
            {{3, 3}, u"DWBJ_MIN"_s},
            {{5, 0}, u"WGRATE_YN"_s},
            {{5, 1}, u"WC"_s},
            {{5, 2}, u"TN_DECIMALSIZE"_s},
            {{5, 3}, u"TN_MIN"_s},
            {{7, 0}, u"SUMW_DIV"_s},
            {{7, 1}, u"SUMC_DIV"_s},
            {{7, 2}, u"SUMB_DIV"_s},
            {{7, 3}, u"SUMS_DIV"_s},
            {{9, 0}, u"SUMG_DIV"_s},
            {{9, 1}, u"SUMAD_DIV"_s}});
    tagged(g, 6, 3,
           {{{1, 0}, u"BJ1_DECIMAL1"_s},
            {{1, 1}, u"BJ1_DECIMAL2"_s},
            {{1, 2}, u"BJ2_DECIMAL1"_s},
            {{3, 0}, u"BJ2_DECIMAL2"_s},
            {{3, 1}, u"BJ3_DECIMAL1"_s},
            {{3, 2}, u"M3_DECIMAL1"_s},
            {{5, 0}, u"RATE_DECIMAL"_s},
            {{5, 1}, u"WRATE_DECIMAL"_s},
            {{5, 2}, u"SEND_M3_DECIMAL"_s}});
    // No fixed rows or columns here, so the slot index is directly the column index and rows 0, 1
    // and 2 are the symbol, the tolerance and the dilution. OptionHolders_Show and
    // OptionHolders_Symbols address the cells by these numbers.
    h.beginUpdate();
    h.setFixedRows(0);
    h.setFixedCols(0);
    h.setColCount(int(slotNames().size()));
    h.setRowCount(3);
    h.setColumnHeaders(slotNames());
    h.setRowHeaders({u"기호"_s, u"관리오차"_s, u"희석비"_s});
    h.endUpdate();
}

void OptionHolders_Show(QcGridModel& f, QcGridModel& g, QcGridModel& h, const weighing::WeighingOptions& options)
{
    for (QcGridModel* holder : {&f, &g}) {
        holder->beginUpdate();
        for (const QString& header : holder->columnHeaders()) {
            // Takes the name behind the equals sign of the headers written by
            // OptionHolders_Layout; a change to that format must be made in both places.
            const QString tag = header.mid(header.indexOf(u'=') + 1);
            Grid_SetNamed(*holder, tag, options.value(tag));
        }
        holder->endUpdate();
    }
    h.beginUpdate();
    for (int s = 0; s < weighing::kSlotCount; ++s) {
        h.setCellText(s, 0, options.symbol(s));
        h.setCellText(s, 1, options.tolerance(s));
        h.setCellText(s, 2, options.dilution(s));
    }
    h.endUpdate();
}

QStringList OptionHolders_Symbols(const QcGridModel& h)
{
    QStringList out;
    for (int s = 0; s < weighing::kSlotCount; ++s)
        out << h.cellText(s, 0);
    return out;
}

// A row index in the caption area or past the end gives an empty weighing instead of an error.
weighing::WeighingRow WeighingRow_Of(const QcGridModel& d, int row)
{
    weighing::WeighingRow w;
    if (row < d.fixedRows() || row >= d.rowCount())
        return w;
    const QStringList names = d.columnHeaders();
    for (int c = 0; c < names.size(); ++c) {
        // The first column of a name is the one read (as every lookup by name finds it).
        if (!names[c].isEmpty() && !w.cells.contains(names[c].toUpper()))
            w.set(names[c], d.cellText(c, row));
    }
    return w;
}

void WeighingRow_Write(QcGridModel& d, int row, const weighing::WeighingRow& w)
{
    if (row < d.fixedRows() || row >= d.rowCount())
        return;
    d.beginUpdate();
    const QStringList names = d.columnHeaders();
    for (int c = 0; c < names.size(); ++c) {
        const QString key = names[c].toUpper();
        // A column the weighing does not hold keeps its text, while one it holds with an empty
        // value is cleared. 삭제 is left out because its cell belongs to the tick box.
        if (names[c].isEmpty() || names[c] == u"삭제" || !w.cells.contains(key))
            continue;
        const QString v = w.cells.value(key);
        if (d.cellText(c, row) != v)
            d.setCellText(c, row, v);
    }
    d.endUpdate();
}

weighing::AggregateRows AggregateRows_Of(const QcGridModel& e)
{
    weighing::AggregateRows rows;
    for (int i = 0; i < weighing::kAggregateRows; ++i) {
        const int r = Grid_RowByName(e, weighing::aggregateRowName(i));
        // If the grid lacks the row, its columns are set to empty text, so the calculations still
        // get the full number of aggregate rows.
        for (const QString& name : weighing::aggregateColumns())
            rows[i].set(name, r < 0 ? QString() : text(e, name, r));
    }
    return rows;
}

void AggregateRows_Write(QcGridModel& e, const weighing::AggregateRows& rows)
{
    e.beginUpdate();
    for (int i = 0; i < weighing::kAggregateRows; ++i) {
        const int r = Grid_RowByName(e, weighing::aggregateRowName(i));
        if (r < 0)
            continue;
        for (const QString& name : weighing::aggregateColumns()) {
            const int c = col(e, name);
            // Unchanged cells are not written again, and a column missing from the grid or from
            // the row's values is left alone.
            if (c >= 0 && rows[i].cells.contains(name.toUpper()) && e.cellText(c, r) != rows[i].value(name))
                e.setCellText(c, r, rows[i].value(name));
        }
    }
    e.endUpdate();
}

weighing::WeighingAnalysis Analysis_Of(const QcGridModel& c)
{
    weighing::WeighingAnalysis a;
    for (const QString& row : weighing::analysisRowNames()) {
        const int r = Grid_RowByName(c, row);
        for (const QString& s : slotNames())
            a.setCell(row, s, Grid_GetCellByCol(c, s, r));
    }
    // The three BW values exist only in the 시방BOM row, so they are read apart from the slot loop.
    const int bom = Grid_RowByName(c, u"시방BOM"_s);
    for (const QString& w : {u"BW1"_s, u"BW2"_s, u"BW3"_s})
        a.setCell(u"시방BOM"_s, w, Grid_GetCellByCol(c, w, bom));
    return a;
}

void Analysis_Write(QcGridModel& c, const weighing::WeighingAnalysis& a)
{
    c.beginUpdate();
    for (const QString& row : weighing::analysisRowNames()) {
        const int r = Grid_RowByName(c, row);
        for (const QString& s : slotNames()) {
            const int x = col(c, s);
            if (x >= 0 && r >= 0 && c.cellText(x, r) != a.cell(row, s))
                c.setCellText(x, r, a.cell(row, s));
        }
    }
    const int bom = Grid_RowByName(c, u"시방BOM"_s);
    for (const QString& w : {u"BW1"_s, u"BW2"_s, u"BW3"_s})
        put(c, w, bom, a.cell(u"시방BOM"_s, w));
    c.endUpdate();
}

// Only widths change: the text of a slot that gets hidden stays in the grid and is still read by
// Analysis_Of.
void Analysis_ShowSlots(QcGridModel& c, const std::array<bool, weighing::kSlotCount>& used)
{
    c.beginUpdate();
    for (int s = 0; s < weighing::kSlotCount; ++s)
        setWidth(c, weighing::slotName(s), used[s] ? 50 : 0);
    c.endUpdate();
}

// When no design was found, empty text is set explicitly, so the figures of a previously chosen
// design do not remain in the weighing. engineSlot() translates the weighing's slot number into
// the index used by the design mix; the two must not be interchanged.
void WeighingRow_SetDesign(weighing::WeighingRow& w, const FieldMixDesignMix& mix)
{
    w.set(u"배합비"_s, mix.found ? mix.BEAHAPBI : QString());
    for (int s = 0; s < weighing::kSlotCount; ++s)
        w.set(u"CB1_"_s + weighing::slotName(s), mix.found ? mix.specified[weighing::engineSlot(s)] : QString());
}

QString AggregateCell_LeaveText(const QString& column, const QString& text, const QString& rule)
{
    static const QStringList formatted = {u"A"_s, u"B"_s, u"C"_s, u"SG1"_s, u"SG2"_s, u"SG3"_s, u"SG4"_s};
    // The names are compared exactly, so mark columns such as A_MARK pass through untouched. The
    // blank test comes before the conversion so that an empty cell stays empty and is not turned
    // into a formatted number.
    if (!formatted.contains(column) || text.trimmed().isEmpty())
        return text;
    return FormatByDigitRule(rule, StrToFloatSafe(text));
}

} // namespace weighingGrids
