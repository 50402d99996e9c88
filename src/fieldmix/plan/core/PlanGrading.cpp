/*
 * Lays out and fills two grids for a delivery's grading: an aggregate grid that shows one grading
 * row as eight aggregates by value, and a list with one line per grading row. gradingCellMap ties
 * a cell of the first to a column of the second, and GradingRow_Copy moves values along it in
 * either direction. The layouts have to run first, because later steps find columns by header
 * name; GradingColumns_Apply then sets the widths and leaves the grading correction in the grid's
 * corner cell, where the locking rules read it. List rows are added, pasted or shown from stored
 * records, and the day's own save writes them. GradingRows_SaveInternal copies stored rows into
 * the internal records within one transaction.
 */
#include "fieldmix/plan/core/PlanGrading.h"

#include "fieldmix/daily/core/IssueDay.h"
#include "fieldmix/plan/core/PlanIssueSave.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/RecordRows.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowsFamily.h"
#include "qcdb/core/WriteTransaction.h"
#include "widgets/core/QcGridModel.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

// The input cells of the aggregate grid (the cells Enter visits) carry this tag; the grid itself saves nothing.
constexpr int kInputTag = 1;
// The list's compared columns carry the record-form base's saved tag in their caption cell.
constexpr int kSavedTag = 100;

// Row headers of the aggregate grid, in order: kRows[i] is grid row i + 1. The layout relies on
// the four fine rows coming first.
const QStringList kRows = {u"S1"_s, u"S2"_s, u"S3"_s, u"S4"_s, u"G1"_s, u"G2"_s, u"G3"_s, u"G4"_s};
// Display texts for rows G1 to G4, by position. The row names stay G1 to G4, and lookups go by
// those.
const QStringList kCoarseMarks = {u"25G"_s, u"40G"_s, u"20G"_s, u"13G"_s};

struct GridColumn
{
    QString name;
    int width;
};

// The aggregate grid's columns in order with the widths the layout leaves (the option set shows more).
const QList<GridColumn>& gridColumns()
{
    // Order matters as well as names: the captions merge neighbouring columns, for example eight
    // from SG1_MARK to SG4 and four from SG_BI_MARK to W_BI. Width 0 keeps a column as a store for
    // codes and digit rules. The unnamed first column provides the corner cell that carries the
    // grading correction.
    static const QList<GridColumn> cols = {
        {QString(), 0},      {u"기호"_s, 35},     {u"규격명"_s, 0},     {u"B_MARK"_s, 40},   {u"B"_s, 30},
        {u"A_MARK"_s, 40},   {u"A"_s, 30},        {u"SG1_MARK"_s, 0},   {u"SG1"_s, 0},       {u"SG2_MARK"_s, 0},
        {u"SG2"_s, 0},       {u"SG3_MARK"_s, 0},  {u"SG3"_s, 0},        {u"SG4_MARK"_s, 0},  {u"SG4"_s, 0},
        {u"C_MARK"_s, 40},   {u"C"_s, 30},        {u"SG_BI_MARK"_s, 0}, {u"SG_BI"_s, 0},     {u"W_BI_MARK"_s, 0},
        {u"W_BI"_s, 0},      {u"ITEM_CD"_s, 0},   {u"ITEM_NM"_s, 0},    {u"ITEMG_CD"_s, 0},  {u"ITEMG_NM"_s, 0},
        {u"B_DECIMAL"_s, 0}, {u"A_DECIMAL"_s, 0}, {u"C_DECIMAL"_s, 0},  {u"SG_DECIMAL"_s, 0}};
    return cols;
}

// Columns whose cells are labels: kept by GradingGrid_ClearValues, drawn fixed.
const QStringList kMarkColumns = {u"기호"_s,     u"B_MARK"_s,   u"A_MARK"_s,   u"C_MARK"_s,     u"SG1_MARK"_s,
                                  u"SG2_MARK"_s, u"SG3_MARK"_s, u"SG4_MARK"_s, u"SG_BI_MARK"_s, u"W_BI_MARK"_s};

bool isFine(const QString& rowName)
{
    // Meant for the names in kRows; any other text, an empty one included, counts as coarse.
    return rowName.startsWith(u'S');
}

// The index 1..4 of an aggregate row name.
int rowIndex(const QString& rowName)
{
    return rowName.mid(1).toInt();
}

// The list prefix of an aggregate row's material: S1_ … S4_, BG1_ … BG4_.
QString materialPrefix(const QString& rowName)
{
    // The grid says G and the list says BG: "G3" gives "BG3_", while "S2" gives "S2_".
    return (isFine(rowName) ? u"S"_s : u"BG"_s) + QString::number(rowIndex(rowName)) + u'_';
}

// Whether a grid cell is one the user types (before the option set locks any).
bool isInputCell(const QString& col, const QString& rowName)
{
    // These columns take input in all eight aggregate rows. The others depend on the kind of
    // aggregate: A belongs to the fine rows, B to the coarse ones.
    static const QStringList always = {u"규격명"_s, u"SG1"_s, u"SG2"_s, u"SG3"_s, u"SG4"_s, u"C"_s, u"SG_BI"_s};
    if (always.contains(col))
        return true;
    if (col == u"A")
        return isFine(rowName);
    if (col == u"B")
        return !isFine(rowName);
    // Five cells, S1 to S4 and G1, matching the five labels the layout writes and the five list
    // columns in gradingCellMap.
    if (col == u"W_BI")
        return isFine(rowName) || rowName == u"G1";
    return false;
}

QString bj1Of(const QcGridModel& grid)
{
    // GradingColumns_Apply keeps the option set's grading correction in the hint of the corner cell, so that the
    // layout's rules read it from the grid alone.
    return grid.cellHint(0, 0);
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

void setBoxes(QcGridModel& list, int row)
{
    // The text is cleared before the box is put in, so nothing from a stored or pasted cell
    // remains beneath it. A list without one of the columns is accepted.
    for (const QString& name : {u"삭제"_s, u"출력"_s}) {
        const int c = col(list, name);
        if (c < 0)
            continue;
        list.setCellText(c, row, QString());
        list.addCheckBox(c, row, false);
    }
}

void setValueLabels(QcGridModel& list, int row)
{
    for (const QChar letter : {u'A', u'B', u'C', u'D'}) {
        for (int k = 0; k < 4; ++k) {
            // The first of each letter carries no digit: LBL_A0 gets "a", LBL_A2 gets "a2".
            const QString label = QString(letter).toLower() + (k == 0 ? QString() : QString::number(k));
            put(list, u"LBL_"_s + letter + QString::number(k), row, label);
        }
    }
}

// The print symbols of the 27 material slots, in list order.
QStringList printLabelColumns()
{
    // 3 + 3 + 3 + 4 + 4 + 10 = 27 names. gradingListColumns places them in this order, and
    // GradingRow_Add looks each one up in the target's labels.
    QStringList out;
    for (int k = 1; k <= 3; ++k)
        out << u"LBL_CEMENT%1"_s.arg(k);
    for (int k = 1; k <= 3; ++k)
        out << u"LBL_FLYASH%1"_s.arg(k);
    for (int k = 1; k <= 3; ++k)
        out << u"LBL_WATER%1"_s.arg(k);
    for (int k = 1; k <= 4; ++k)
        out << u"LBL_SG%1"_s.arg(k);
    for (int k = 1; k <= 4; ++k)
        out << u"LBL_BG%1"_s.arg(k);
    for (int k = 1; k <= 10; ++k)
        out << u"LBL_AD%1"_s.arg(k);
    return out;
}

QStringList run(const QString& stem, int from, int to, const QString& suffix = QString())
{
    // Both ends are included: ("SG", 1, 4, "_BI") gives SG1_BI to SG4_BI. A start above the end
    // gives an empty list.
    QStringList out;
    for (int k = from; k <= to; ++k)
        out << stem + QString::number(k) + suffix;
    return out;
}

// The cross contents in list order: G1_IN_S1 … G4_IN_S4 by fine aggregate, then S1_IN_G1 … S4_IN_G4.
QStringList crossColumns()
{
    // gradingListColumns cuts its captions out of these names by position, so the eight-character
    // form has to stay.
    QStringList out;
    for (int j = 1; j <= 4; ++j)
        for (int k = 1; k <= 4; ++k)
            out << u"G%1_IN_S%2"_s.arg(k).arg(j);
    for (int j = 1; j <= 4; ++j)
        for (int k = 1; k <= 4; ++k)
            out << u"S%1_IN_G%2"_s.arg(k).arg(j);
    return out;
}

QStringList materialColumns()
{
    QStringList out;
    for (const QString& field : {u"ITEM_CD"_s, u"ITEMG_CD"_s, u"ITEM_NM"_s, u"ITEMG_NM"_s}) {
        for (int k = 1; k <= 4; ++k)
            out << u"S%1_"_s.arg(k) + field;
        for (int k = 1; k <= 4; ++k)
            out << u"BG%1_"_s.arg(k) + field;
    }
    return out;
}

// What a new row takes over from the row it is added after.
QStringList carriedColumns()
{
    // Times, issue marks, remarks, keys and results are left out on purpose: they belong to one
    // row. Keys and print symbols of a new row come from the target instead.
    QStringList out{u"BP_DIV"_s};
    out << run(u"A"_s, 0, 3) << run(u"B"_s, 0, 3) << run(u"C"_s, 0, 3) << run(u"D"_s, 0, 3) << crossColumns()
        << run(u"SG"_s, 1, 4, u"_BI"_s) << run(u"BG"_s, 1, 4, u"_BI"_s) << materialColumns() << u"AD_WATER"_s
        << u"SOLID_C"_s << run(u"W"_s, 1, 3, u"_BI"_s);
    return out;
}

// Columns a paste never takes from the source: the row's own key and position and the field-mix results, which are
// computed again for the target.
bool pasteSkips(const QString& name)
{
    static const QSet<QString> skip = {u"SUB_IN_CD"_s, u"SNO"_s,  u"CALC_1"_s, u"BJH1"_s,
                                       u"BJH2"_s,      u"BJH3"_s, u"TOTAL1"_s, u"TOTAL2"_s};
    // The list spells one column Calc_1, so the name is raised to upper case before it is
    // compared. The numbered result columns are recognised by their prefix.
    const QString up = UpperAscii(name);
    return skip.contains(up) || up.contains(u"CB2_"_s) || up.contains(u"IPDO3_A"_s) || up.contains(u"IPDO3_B"_s);
}

void setTargetKeys(QcGridModel& list, int row, const GradingTarget& target)
{
    put(list, u"OPTION_CD"_s, row, target.optionCd);
    put(list, u"INSPT_DT"_s, row, target.inDt);
    // The list's IN_CD holds the delivery's issue number. The row's own number within the delivery
    // is SUB_IN_CD, which is not set here.
    put(list, u"IN_CD"_s, row, target.isuSq);
    put(list, u"ORD_NO"_s, row, target.ordNo);
    put(list, u"TARVOSYS_CNM"_s, row, target.computer);
}

} // namespace

// ---- The aggregate grid ----

GridLayout AggregateGrading_GridLayout(const AggregateGradingShape& shape)
{
    GridLayout g;
    g.grid = shape.grid;
    g.kind = GridKind::Rows;
    g.saveMarks = false;
    g.spaceOpensLookup = true;
    g.captionAlign = Qt::AlignCenter;
    auto fixedField = [](const QString& name, int align = 0) {
        FieldLayout f = recordLayout::columnField(name, FieldStore::Shown, align);
        f.fixed = true;
        return f;
    };
    g.fields << fixedField(u"기호"_s);
    FieldLayout size = recordLayout::columnField(u"규격명"_s, FieldStore::Shown);
    // A size name is chosen through the lookup and not typed; GradingMaterial_Apply then fills the
    // codes that go with it.
    size.editor = FieldEditor::LookupOnly;
    size.lookup.kind = u"gradingMaterial"_s;
    g.fields << size;
    for (const QString& m : {u"B_MARK"_s, u"A_MARK"_s, u"C_MARK"_s})
        g.fields << fixedField(m, Qt::AlignRight | Qt::AlignVCenter);
    for (int k = 1; k <= 4; ++k)
        g.fields << fixedField(u"SG%1_MARK"_s.arg(k), Qt::AlignLeft | Qt::AlignVCenter);
    g.fields << fixedField(u"SG_BI_MARK"_s) << fixedField(u"W_BI_MARK"_s);
    QStringList values = {u"A"_s, u"B"_s, u"C"_s, u"SG_BI"_s, u"W_BI"_s};
    values << run(u"SG"_s, 1, 4);
    for (const QString& v : values) {
        FieldLayout f = recordLayout::columnField(v, FieldStore::Shown, Qt::AlignCenter);
        f.editor = FieldEditor::Number;
        // Locked cells are grey and never typed; which ones depends on the option set the grid was shaped by.
        f.editableWhen = [](const QcGridModel& grid, int c, int r) {
            // Two conditions have to hold: the layout tagged the cell as input, and the present
            // grading correction does not lock it. The correction is read from the corner cell at
            // each call, so another option set takes effect without a new field layout.
            return grid.cellTag(c, r) == kInputTag && !GradingGrid_Locked(grid, c, r, bj1Of(grid));
        };
        // The exact opposite of editableWhen, so a cell is either grey or open to typing. Change
        // the two together.
        f.greyWhen = [](const QcGridModel& grid, int c, int r) {
            return grid.cellTag(c, r) != kInputTag || GradingGrid_Locked(grid, c, r, bj1Of(grid));
        };
        g.fields << f;
    }
    return g;
}

void GradingGrid_Layout(QcGridModel& e, const AggregateGradingShape& shape)
{
    e.beginUpdate();
    const QList<GridColumn>& cols = gridColumns();
    // Merges of an earlier layout are dropped before the grid is resized and captioned anew.
    e.clearMerges();
    e.setColCount(int(cols.size()));
    // One caption row and the eight aggregates.
    e.setRowCount(9);
    e.setFixedRows(1);
    e.setFixedCols(0);
    QStringList names;
    for (const GridColumn& c : cols)
        names << c.name;
    // Has to come before the first col() or put() below, since both find their column by these
    // headers.
    e.setColumnHeaders(names);
    e.setRowHeaders(QStringList{QString()} + kRows);
    for (int c = 0; c < cols.size(); ++c) {
        e.setColWidth(c, cols[c].width);
        e.setCellText(c, 0, cols[c].name);
        // Tags from an earlier layout are cleared, because the loop further down only sets the
        // input tag and does not remove it.
        for (int r = 1; r < 9; ++r)
            e.setCellTag(c, r, 0);
    }
    e.setColWidth(col(e, u"규격명"_s), shape.sizeNameShown ? 100 : 0);
    auto caption = [&](const QString& from, int span, const QString& t) {
        e.mergeCells(col(e, from), 0, span, 1);
        e.setCellText(col(e, from), 0, t);
    };
    caption(u"B_MARK"_s, 2, u"통과율 %"_s);
    caption(u"A_MARK"_s, 2, u"남은율 %"_s);
    caption(u"SG1_MARK"_s, 8, u"잔유율 및 통과율 %"_s);
    caption(u"C_MARK"_s, 2, u"표면수 %"_s);
    // Spans the ratio and the water columns together. GradingColumns_Apply splits this block and
    // merges it again to fit the option set.
    caption(u"SG_BI_MARK"_s, 4, u"사용비율 %"_s);
    for (int i = 0; i < 8; ++i) {
        const int row = i + 1;
        const QString rowName = kRows[i];
        const bool fine = i < 4;
        const int k = i % 4;
        // Matches the labels of the list: the first of a kind has no digit. For i = 4 (G1) the
        // cell reads "b = ", for i = 5 (G2) it reads "b1= ".
        const QString eq = k == 0 ? u" = "_s : QString::number(k) + u"= "_s;
        const QString symbol = fine ? rowName : kCoarseMarks[k];
        put(e, u"기호"_s, row, symbol);
        put(e, u"SG_BI_MARK"_s, row, symbol);
        if (fine)
            put(e, u"A_MARK"_s, row, u"a"_s + eq);
        else
            put(e, u"B_MARK"_s, row, u"b"_s + eq);
        put(e, u"C_MARK"_s, row, (fine ? u"c"_s : u"d"_s) + eq);
        // The label names the containing aggregate first: in row S2 with n = 3 it reads "S2속G3",
        // and gradingCellMap ties the cell beside it to G3_IN_S2.
        for (int n = 1; n <= 4; ++n)
            put(e, u"SG%1_MARK"_s.arg(n), row,
                fine ? u"S%1속G%2"_s.arg(k + 1).arg(n) : u"G%1속S%2"_s.arg(k + 1).arg(n));
        // One column serves five different quantities, by row: three waters on S1 to S3, then
        // AD_WATER on S4 and SOLID_C on G1. The order has to agree with gradingCellMap.
        static const QStringList waters = {u"W1"_s, u"W2"_s, u"W3"_s, u"슬러지"_s, u"고형분"_s};
        if (i < 5)
            put(e, u"W_BI_MARK"_s, row, waters[i]);
        for (int c = 0; c < cols.size(); ++c)
            if (isInputCell(cols[c].name, rowName))
                e.setCellTag(c, row, kInputTag);
    }
    // The unused halves: b of the fine rows, a of the coarse rows, each one empty block.
    e.mergeCells(col(e, u"B_MARK"_s), 1, 2, 4);
    e.mergeCells(col(e, u"A_MARK"_s), 5, 2, 4);
    e.endUpdate();
}

void GradingGrid_ClearValues(QcGridModel& e)
{
    for (int c = 0; c < e.colCount(); ++c) {
        // Labels stay, and so does the caption row. Columns of width 0, with item codes and digit
        // rules, are emptied along with the visible values.
        if (kMarkColumns.contains(e.columnHeaders().value(c)))
            continue;
        for (int r = 1; r < e.rowCount(); ++r)
            e.setCellText(c, r, QString());
    }
}

bool GradingGrid_Locked(const QcGridModel& e, int c, int r, const QString& bj1)
{
    const QString name = e.columnHeaders().value(c);
    const QString rowName = e.rowHeaders().value(r);
    // A row without a name, such as the caption row, is treated as locked.
    if (rowName.isEmpty())
        return true;
    const bool fine = isFine(rowName);
    const bool mode4 = bj1.contains(u"입도보정4"_s);
    // Fine rows have no b. Under the fourth correction just the first b, row G1, stays open: for
    // G2 the index is 2 > 1, so B is locked while its label column is not. The a columns below
    // mirror this for the fine rows.
    if (name == u"B_MARK" || name == u"B")
        return fine || (name == u"B" && mode4 && rowIndex(rowName) > 1);
    if (name == u"A_MARK" || name == u"A")
        return !fine || (name == u"A" && mode4 && rowIndex(rowName) > 1);
    // The fine rows and G1 have a quantity in this column; G2 to G4 have none.
    if (name == u"W_BI")
        return !fine && rowIndex(rowName) > 1;
    // Columns without a rule of their own count as unlocked, label columns included. The layout's
    // input tag is what keeps those from being edited.
    return false;
}

const QList<GradingCell>& gradingCellMap()
{
    // Example for row S2: A goes to A1, SG3 to G3_IN_S2, C to C1, SG_BI to SG2_BI, W_BI to W2_BI
    // and ITEM_CD to S2_ITEM_CD. Each row has 11 pairs and five rows have one more for W_BI, 93 in
    // total.
    static const QList<GradingCell> map = [] {
        QList<GradingCell> m;
        for (const QString& r : kRows) {
            const bool fine = isFine(r);
            const int j = rowIndex(r);
            // The a to d columns of the list count from 0 and the aggregate rows from 1.
            const QString n = QString::number(j - 1);
            if (fine)
                m.append({u"A"_s, r, u"A"_s + n});
            else
                m.append({u"B"_s, r, u"B"_s + n});
            for (int k = 1; k <= 4; ++k)
                m.append({u"SG%1"_s.arg(k), r, fine ? u"G%1_IN_S%2"_s.arg(k).arg(j) : u"S%1_IN_G%2"_s.arg(k).arg(j)});
            // The grid has one moisture column for both kinds; the list splits it into C for fine
            // and D for coarse aggregates.
            m.append({u"C"_s, r, (fine ? u"C"_s : u"D"_s) + n});
            m.append({u"SG_BI"_s, r, (fine ? u"SG%1_BI"_s : u"BG%1_BI"_s).arg(j)});
            // For G2 to G4 no branch applies, so their W_BI cell has no list column and is not
            // copied.
            if (fine && j <= 3)
                m.append({u"W_BI"_s, r, u"W%1_BI"_s.arg(j)});
            else if (r == u"S4")
                m.append({u"W_BI"_s, r, u"AD_WATER"_s});
            else if (r == u"G1")
                m.append({u"W_BI"_s, r, u"SOLID_C"_s});
            for (const QString& f : {u"ITEM_CD"_s, u"ITEMG_CD"_s, u"ITEM_NM"_s, u"ITEMG_NM"_s})
                m.append({f, r, materialPrefix(r) + f});
        }
        return m;
    }();
    return map;
}

QString gradingListColumn(const QString& gridCol, const QString& gridRow)
{
    for (const GradingCell& c : gradingCellMap())
        if (c.gridCol == gridCol && c.gridRow == gridRow)
            return c.listCol;
    // An empty name means that the grid cell has no counterpart, for example A in a coarse row.
    return QString();
}

void GradingRow_Copy(QcGridModel& e, QcGridModel& list, const QString& direction, int listRow)
{
    // A caption row or a row beyond the end does nothing, so the grid keeps what it showed before.
    if (listRow < list.fixedRows() || listRow >= list.rowCount())
        return;
    // "L" reads from the list into the grid; any other text writes the grid into the list row.
    const bool intoGrid = direction == u"L";
    for (const GradingCell& c : gradingCellMap()) {
        // Rows are found by name, so a pair whose row the grid lacks is skipped.
        const int r = Grid_RowByName(e, c.gridRow);
        if (r < 0)
            continue;
        if (intoGrid)
            put(e, c.gridCol, r, text(list, c.listCol, listRow));
        else
            put(list, c.listCol, listRow, text(e, c.gridCol, r));
    }
    if (!intoGrid)
        return;
    // The shown size name has no list column of its own, so it is put together again from the item
    // and group names after a load. Equal names, two empty ones included, are shown once.
    for (const QString& rowName : kRows) {
        const int r = Grid_RowByName(e, rowName);
        const QString name = text(e, u"ITEM_NM"_s, r), group = text(e, u"ITEMG_NM"_s, r);
        put(e, u"규격명"_s, r, name != group ? name + u"/"_s + group : name);
    }
}

// ---- The grading list ----

const QList<GradingListColumn>& gradingListColumns()
{
    // Positions carry meaning: GradingRow_HasData examines the stretch from BP_DIV to OPTION_CD,
    // so a column moved into or out of it changes which rows count as filled.
    static const QList<GradingListColumn> cols = [] {
        QList<GradingListColumn> c;
        auto add = [&c](const QString& name, const QString& caption, int width, bool right = false) {
            c.append({name, caption, width, right});
        };
        // Stored with an empty caption and width 0; GradingList_Layout then puts the column name
        // in the caption cell.
        auto hidden = [&add](const QStringList& names) {
            for (const QString& n : names)
                add(n, QString(), 0);
        };
        add(u"삭제"_s, u"선택"_s, 40);
        add(u"출력"_s, u"출력"_s, 40);
        add(u"ISU_DIV"_s, u"발행"_s, 60);
        add(u"ISU_RP"_s, u"발송방법"_s, 0);
        add(u"BP_DIV"_s, u"B/P"_s, 50);
        add(u"INSPT_TIME"_s, u"시간"_s, 50);
        for (const QChar letter : {u'A', u'B'})
            for (int k = 0; k < 4; ++k)
                add(QString(letter) + QString::number(k),
                    QString(letter).toLower() + (k ? QString::number(k) : QString()), 40, true);
        for (const QString& x : crossColumns()) {
            // Gk_IN_Sj reads "Sj속Gk".
            const QString cap = x.mid(6, 2) + u"속"_s + x.left(2);
            add(x, cap, 0, true);
        }
        for (const QChar letter : {u'C', u'D'})
            for (int k = 0; k < 4; ++k)
                add(QString(letter) + QString::number(k),
                    QString(letter).toLower() + (k ? QString::number(k) : QString()), 40, true);
        add(u"AD_WATER"_s, u"슬러지 %"_s, 60, true);
        add(u"SOLID_C"_s, u"고형분 %"_s, 60, true);
        // The fineness modulus and densities that only the correction "입도보정6" works from.
        add(u"SG_FM"_s, u"잔골재조립률"_s, 0, true);
        add(u"SG_MILDO"_s, u"잔골재밀도"_s, 0, true);
        add(u"BG_MILDO"_s, u"굵은골재밀도"_s, 0, true);
        for (int k = 1; k <= 3; ++k)
            add(u"W%1_BI"_s.arg(k), u"W%1 %"_s.arg(k), 0, true);
        for (int k = 1; k <= 4; ++k)
            add(u"SG%1_BI"_s.arg(k), u"S%1 %"_s.arg(k), 0, true);
        for (int k = 1; k <= 4; ++k)
            add(u"BG%1_BI"_s.arg(k), u"G%1 %"_s.arg(k), 0, true);
        add(u"REMARK"_s, u"비고"_s, 100);
        add(u"ISU_DT"_s, u"발행일자"_s, 70);
        QStringList materials;
        for (const QString& f : {u"ITEM_CD"_s, u"ITEMG_CD"_s, u"ITEM_NM"_s, u"ITEMG_NM"_s}) {
            for (int k = 1; k <= 4; ++k)
                materials << u"S%1_"_s.arg(k) + f;
            for (int k = 1; k <= 4; ++k)
                materials << u"BG%1_"_s.arg(k) + f;
        }
        hidden(materials);
        hidden(printLabelColumns());
        // OPTION_CD ends the stretch that GradingRow_HasData examines. What follows, the results
        // and the a to d symbols, can be filled without making a row count as used.
        hidden({u"부문코드"_s, u"SUBSITE_CD"_s, u"IN_CD"_s, u"SUB_IN_CD"_s, u"INSPT_DT"_s, u"ORD_NO"_s, u"OPTION_CD"_s,
                u"SNO"_s, u"PR_DIV"_s});
        QStringList results = run(u"CB2_C"_s, 1, 3) + run(u"CB2_B"_s, 1, 3) + run(u"CB2_W"_s, 1, 3) +
                              run(u"CB2_S"_s, 1, 4) + run(u"CB2_G"_s, 1, 4) + run(u"CB2_AD"_s, 1, 10) +
                              run(u"S_W"_s, 1, 3);
        hidden(results);
        QStringList fiveMm;
        for (const QChar letter : {u'A', u'B', u'C', u'D'})
            fiveMm << run(u"5MM_"_s + letter, 0, 3);
        hidden(fiveMm);
        QStringList labels;
        for (const QChar letter : {u'A', u'B', u'C', u'D'})
            labels << run(u"LBL_"_s + letter, 0, 3);
        hidden(labels);
        hidden(QStringList{u"WC1"_s, u"WC2"_s, u"SA"_s, u"Calc_1"_s, u"Calc_2"_s, u"Calc_3"_s} + run(u"BJH"_s, 1, 3) +
               QStringList{u"TOTAL1"_s, u"TOTAL2"_s} + run(u"IPDO3_A"_s, 1, 4) + run(u"IPDO3_B"_s, 1, 4));
        hidden({u"TARVOSYS_CNM"_s});
        return c;
    }();
    return cols;
}

void GradingList_Layout(QcGridModel& list)
{
    const QList<GradingListColumn>& cols = gradingListColumns();
    list.beginUpdate();
    list.clearMerges();
    // One column more than the list describes: column 0 is a narrow fixed one without a name, so
    // entry i sits in grid column i + 1.
    list.setColCount(int(cols.size()) + 1);
    list.setRowCount(2);
    list.setFixedRows(1);
    list.setFixedCols(1);
    QStringList names{QString()};
    for (const GradingListColumn& c : cols)
        names << c.name;
    list.setColumnHeaders(names);
    list.setColWidth(0, 20);
    // Compared by the record-form base: what the user keeps in a row, not the field-mix results computed from it.
    static const QStringList notCompared = {u"삭제"_s,   u"출력"_s,   u"WC1"_s,         u"WC2"_s,
                                            u"SA"_s,     u"Calc_1"_s, u"Calc_2"_s,      u"Calc_3"_s,
                                            u"TOTAL1"_s, u"TOTAL2"_s, u"TARVOSYS_CNM"_s};
    for (int i = 0; i < cols.size(); ++i) {
        const int c = i + 1;
        const GradingListColumn& gc = cols[i];
        list.setColWidth(c, gc.width);
        list.setCellText(c, 0, gc.caption.isEmpty() ? gc.name : gc.caption);
        // Results are recognised by prefix, the remaining exceptions by their exact names above.
        // Tag 0 keeps a column out of the comparison, so a new computation alone does not make a
        // row look edited.
        const bool result = gc.name.startsWith(u"CB2_"_s) || gc.name.startsWith(u"S_W"_s) ||
                            gc.name.startsWith(u"BJH"_s) || gc.name.startsWith(u"IPDO3_"_s);
        list.setCellTag(c, 0, notCompared.contains(gc.name) || result ? 0 : kSavedTag);
    }
    // Comes after the headers are set, because it finds the tick boxes and the plant column by
    // name.
    GradingList_Empty(list);
    list.endUpdate();
}

GridLayout GradingList_FieldLayout()
{
    GridLayout g;
    g.grid = u"e_gr_0005_List"_s;
    g.kind = GridKind::Rows;
    g.table = fieldmix::planGradingRows().table;
    g.saveMarks = false;
    // The delivery's rows, read and deleted through their family; they are written with the day's save.
    RowsPart part = recordRows::familyPart(fieldmix::planGradingRows());
    // With no save procedure the part can read and delete but does not write.
    part.saveProc.clear();
    // The box that marks a row for deletion; the printing box is separate.
    part.tick = u"삭제"_s;
    // The family's delete names the delivery by its ISU_SQ under the deliveries' group.
    part.deleteRecordKey = {u"부문코드"_s, u"SUBSITE_CD"_s, u"ISU_SQ"_s};
    // Rows that are read go through GradingRows_Show, which also restores the boxes and symbols
    // that a plain fill would leave out.
    part.show = [](QcGridModel& list, const qcdb::RowSet& rows) { GradingRows_Show(list, rows); };
    part.laidOutByForm = true;
    g.rowsPart = part;
    g.captionAlign = Qt::AlignCenter;
    FieldLayout plant = recordLayout::columnField(u"BP_DIV"_s, FieldStore::Saved);
    plant.editor = FieldEditor::LookupOnly;
    plant.lookup.kind = u"pop"_s;
    plant.lookup.source = u"B/P구분"_s;
    plant.lookup.locate = u"CB_F1"_s;
    // The chosen entry's CB_F1 becomes the plant, and the cursor then goes on to the time.
    plant.lookup.writes = {{u"BP_DIV"_s, u"CB_F1"_s}};
    plant.lookup.next = u"INSPT_TIME"_s;
    FieldLayout time = recordLayout::columnField(u"INSPT_TIME"_s, FieldStore::Saved);
    time.editor = FieldEditor::Time;
    time.colour = FieldColour::Lookup;
    // Enter leaves the time for the next shown column of the same row; nothing is fetched.
    time.enterWhen = [](const QcGridModel& list, int) {
        for (int c = Grid_ColByName(list, u"INSPT_TIME"_s) + 1; c < list.colCount(); ++c)
            if (!list.isColHidden(c))
                return list.columnHeaders().value(c);
        // With no shown column to the right, the answer is an empty name.
        return QString();
    };
    FieldLayout kind = recordLayout::columnField(u"ISU_DIV"_s, FieldStore::Saved);
    kind.editor = FieldEditor::Choice;
    kind.items = fieldmix::issueKindChoices();
    FieldLayout rp = recordLayout::columnField(u"ISU_RP"_s, FieldStore::Saved);
    rp.editor = FieldEditor::Choice;
    rp.items = fieldmix::issueSendChoices();
    FieldLayout date = recordLayout::columnField(u"ISU_DT"_s, FieldStore::Saved);
    date.editor = FieldEditor::Date;
    g.fields << plant << time << kind << rp << date;
    // The row's marks for deleting and printing: ticked with a click (or Space), never saved.
    for (const QString& box : {u"삭제"_s, u"출력"_s})
        g.fields << recordLayout::columnField(box, FieldStore::Shown);
    // Adds fields for the columns not described above. The test with g.field keeps a column of
    // width 0 that already has an editor, such as ISU_RP, from being declared a second time.
    for (const GradingListColumn& c : gradingListColumns()) {
        if (c.rightAligned)
            g.fields << recordLayout::columnField(c.name, FieldStore::Saved, Qt::AlignRight | Qt::AlignVCenter);
        else if (c.width == 0 && !g.field(c.name))
            g.fields << recordLayout::columnField(c.name, FieldStore::Saved);
    }
    return g;
}

int GradingColumns_Apply(QcGridModel& e, QcGridModel& list, const QString& bj1, const QString& wgrateYn)
{
    e.beginUpdate();
    // Stored before anything else: bj1Of reads the correction from here each time a cell is drawn
    // or edited. Without it the locks would follow the previous option set.
    e.setCellHint(0, 0, bj1);
    // Looked for as part of the text. The seventh correction swaps the a and b columns for the
    // cross contents; the fourth adds the usage ratios.
    const bool cross = bj1.contains(u"입도보정7"_s);
    const bool ratios = bj1.contains(u"입도보정4"_s);
    auto w = [&e](const QString& name, int width) { e.setColWidth(col(e, name), width); };
    for (int k = 1; k <= 4; ++k) {
        w(u"SG%1_MARK"_s.arg(k), cross ? 50 : 0);
        w(u"SG%1"_s.arg(k), cross ? 30 : 0);
    }
    w(u"B_MARK"_s, cross ? 0 : 40);
    w(u"B"_s, cross ? 0 : 30);
    w(u"A_MARK"_s, cross ? 0 : 40);
    w(u"A"_s, cross ? 0 : 30);
    w(u"SG_BI_MARK"_s, ratios ? 40 : 0);
    w(u"SG_BI"_s, ratios ? 30 : 0);
    w(u"W_BI_MARK"_s, 50);
    w(u"W_BI"_s, 40);
    // The ratios' caption spans the columns shown under it.
    const int sgBiMark = col(e, u"SG_BI_MARK"_s), wBiMark = col(e, u"W_BI_MARK"_s);
    // The caption may be merged from either start by the layout or an earlier call, so both blocks
    // are undone and the cells get their own names back before the new merge.
    e.splitCell(sgBiMark, 0);
    e.splitCell(wBiMark, 0);
    e.setCellText(sgBiMark, 0, u"SG_BI_MARK"_s);
    e.setCellText(col(e, u"SG_BI"_s), 0, u"SG_BI"_s);
    e.setCellText(wBiMark, 0, u"W_BI_MARK"_s);
    // With ratios the caption covers four columns from SG_BI_MARK. Without them those two have
    // width 0, so it starts at W_BI_MARK and covers two.
    const int from = ratios ? sgBiMark : wBiMark;
    e.mergeCells(from, 0, ratios ? 4 : 2, 1);
    e.setCellText(from, 0, u"사용비율(%)"_s);
    // The sum starts from a fixed 30, and negative widths count as 0. The caller gets it as the
    // width for the whole grid.
    int width = 30;
    for (int c = 0; c < e.colCount(); ++c)
        width += qMax(0, e.colWidth(c));
    e.endUpdate();

    list.beginUpdate();
    // The list follows the same choices as the grid, so both show the same kind of values.
    auto lw = [&list](const QString& name, int width) { list.setColWidth(col(list, name), width); };
    for (const QString& n : run(u"A"_s, 0, 3) + run(u"B"_s, 0, 3))
        lw(n, cross ? 0 : 40);
    for (const QString& n : crossColumns())
        lw(n, cross ? 50 : 0);
    for (const QString& n : run(u"SG"_s, 1, 4, u"_BI"_s) + run(u"BG"_s, 1, 4, u"_BI"_s))
        lw(n, ratios ? 40 : 0);
    for (const QString& n : run(u"W"_s, 1, 3, u"_BI"_s))
        lw(n, wgrateYn.contains(u"W사용비율"_s) ? 40 : 0);
    // Here the correction has to equal the name after trimming, whereas the tests above accept it
    // anywhere in the text.
    for (const QString& n : {u"SG_FM"_s, u"SG_MILDO"_s, u"BG_MILDO"_s})
        lw(n, bj1.trimmed() == u"입도보정6" ? 90 : 0);
    list.endUpdate();
    return width;
}

bool GradingRow_HasData(const QcGridModel& list, int row)
{
    // Runs by position from BP_DIV to OPTION_CD. Ticks, issue kind and sending method lie before
    // it, and the symbols "a", "b" and so on after it, so what setBoxes and setValueLabels write
    // does not make a blank row count as filled. If BP_DIV is not found, the answer is no.
    const int from = col(list, u"BP_DIV"_s), to = col(list, u"OPTION_CD"_s);
    for (int c = from; c >= 0 && c <= to; ++c)
        if (!list.cellText(c, row).isEmpty())
            return true;
    return false;
}

void GradingList_Empty(QcGridModel& list)
{
    // One blank row always remains for typing; newRow expects it and uses it first.
    list.setRowCount(list.fixedRows() + 1);
    const int row = list.fixedRows();
    for (int c = list.fixedCols(); c < list.colCount(); ++c)
        list.setCellText(c, row, QString());
    setBoxes(list, row);
    // qMax keeps the cursor off the fixed columns even if the plant column is not found.
    list.setCurrentCell(qMax(list.fixedCols(), col(list, u"BP_DIV"_s)), row);
}

namespace {

// The row a new grading row goes into: the only row while it is empty (judged by the current row), else a new last
// row; emptied, with unticked boxes.
int newRow(QcGridModel& list, int current)
{
    const int first = list.fixedRows();
    // Example with one caption row: two rows in total and a blank current row keep the count, and
    // row 1 is reused. If that row holds data, the count becomes 3 and the new row is 2. With
    // several rows a new one is added even if the current one is blank.
    if (list.rowCount() <= first || GradingRow_HasData(list, current) || list.rowCount() - first > 1)
        list.setRowCount(list.rowCount() + 1);
    const int g = list.rowCount() - 1;
    // A reused row can still hold texts that GradingRow_HasData does not look at, so it is emptied
    // like a new one.
    for (int c = list.fixedCols(); c < list.colCount(); ++c)
        list.setCellText(c, g, QString());
    setBoxes(list, g);
    return g;
}

} // namespace

int GradingRow_Add(QcGridModel& list, int from, const GradingTarget& target)
{
    const int first = list.fixedRows();
    // newRow judges the list by the row the user came from, so it has to run before any key is
    // written.
    const int g = newRow(list, from);
    setTargetKeys(list, g, target);
    setValueLabels(list, g);
    // A symbol that the target does not supply becomes an empty text.
    for (const QString& lbl : printLabelColumns())
        put(list, lbl, g, target.printLabels.value(lbl));
    // If the blank row was reused, source and target are the same row and there is nothing to
    // carry over. A source outside the data rows is passed over as well.
    if (from != g && from >= first && from < list.rowCount())
        for (const QString& c : carriedColumns())
            put(list, c, g, text(list, c, from));
    list.setCurrentCell(col(list, u"BP_DIV"_s), g);
    return g;
}

bool GradingRow_PrintTicked(QcGridModel& list, int row, const QString& prDt)
{
    bool changed = false;
    // Fills blanks only, so an issue kind or a date that is already there is kept, and it notes
    // whether anything was written.
    auto fill = [&](const QString& name, const QString& value) {
        if (!text(list, name, row).trimmed().isEmpty())
            return;
        put(list, name, row, value);
        changed = true;
    };
    fill(u"ISU_DIV"_s, u"발행"_s);
    // On the first printing the mark is set and the issue date becomes the printing date, even
    // over an existing one. On later printings the mark is present, and the date is filled only if
    // it is blank.
    if (text(list, u"PR_DIV"_s, row).trimmed().isEmpty()) {
        put(list, u"PR_DIV"_s, row, u"*"_s);
        put(list, u"ISU_DT"_s, row, prDt);
        changed = true;
    }
    fill(u"ISU_DT"_s, prDt);
    // True when a cell was written, false when the row was already complete.
    return changed;
}

bool GradingMaterial_Apply(QcGridModel& e, QcGridModel& list, int gridRow, int listRow, const GradingMaterial& material,
                           const QString& fiveMmRule, const QString& moistureRule)
{
    const QString rowName = e.rowHeaders().value(gridRow);
    if (rowName.isEmpty())
        return false;
    const QString prefix = materialPrefix(rowName);
    const QStringList fields = {u"ITEM_CD"_s, u"ITEMG_CD"_s, u"ITEM_NM"_s, u"ITEMG_NM"_s};
    // The grid can be changed without a list row; in that case the list is left alone.
    const bool hasListRow = listRow >= list.fixedRows() && listRow < list.rowCount();
    // Cancelling removes the material's names and codes from both grids but leaves typed
    // percentages and digit rules in place. It counts as a change.
    if (material.cancel) {
        put(e, u"규격명"_s, gridRow, QString());
        for (const QString& f : fields) {
            put(e, f, gridRow, QString());
            if (hasListRow)
                put(list, prefix + f, listRow, QString());
        }
        return true;
    }
    // Has to be read before the codes are overwritten below, otherwise the comparison would always
    // find the same item.
    const bool same = text(e, u"ITEM_CD"_s, gridRow) == material.itemCd;
    const QString value = isFine(rowName) ? u"A"_s : u"B"_s;
    // The digit rules are set even if the item stays the same, so later typing in this row finds
    // the current ones.
    put(e, value + u"_DECIMAL"_s, gridRow, fiveMmRule);
    put(e, u"SG_DECIMAL"_s, gridRow, fiveMmRule);
    put(e, u"C_DECIMAL"_s, gridRow, moistureRule);
    const QString shown =
        material.itemNm != material.itemgNm ? material.itemNm + u" / "_s + material.itemgNm : material.itemNm;
    put(e, u"규격명"_s, gridRow, shown);
    put(e, u"ITEM_NM"_s, gridRow, material.itemNm);
    // Choosing the same item again refreshes the shown names and rules but reports no change: the
    // list row and the typed values are not touched.
    if (same)
        return false;
    const QStringList values = {material.itemCd, material.itemgCd, material.itemNm, material.itemgNm};
    // The two lists run in parallel, so their order has to match. The list row takes the same
    // texts under its prefix, for instance BG2_ITEM_CD for row G2.
    for (int i = 0; i < fields.size(); ++i) {
        put(e, fields[i], gridRow, values[i]);
        if (hasListRow)
            put(list, prefix + fields[i], listRow, values[i]);
    }
    // Brings a value that is already there to the new item's digits. Blank cells and texts that
    // are no number stay as they are, and the formatted text goes to both grids to keep them
    // equal.
    auto reformat = [&](const QString& gridCol, const QString& rule) {
        const QString t = text(e, gridCol, gridRow).trimmed();
        bool ok = false;
        const double x = t.toDouble(&ok);
        if (t.isEmpty() || !ok)
            return;
        const QString formatted = FormatByDigitRule(rule, x);
        put(e, gridCol, gridRow, formatted);
        if (hasListRow)
            put(list, gradingListColumn(gridCol, rowName), listRow, formatted);
    };
    // A fine row has its a reformatted, a coarse row its b. The cross contents follow the same
    // rule and the moisture its own.
    reformat(value, fiveMmRule);
    reformat(u"C"_s, moistureRule);
    for (int k = 1; k <= 4; ++k)
        reformat(u"SG%1"_s.arg(k), fiveMmRule);
    return true;
}

// ---- Stored grading rows ----

int GradingRows_Show(QcGridModel& list, const qcdb::RowSet& rows)
{
    list.beginUpdate();
    // Leaves one blank row, which is what the user sees if there are no records; the row count is
    // raised only when there are some.
    GradingList_Empty(list);
    if (!rows.isEmpty())
        list.setRowCount(list.fixedRows() + rows.size());
    // Columns are matched by name once and not again for each record. A list column that the
    // records lack stays blank.
    QList<QPair<int, int>> columns; // list column, record column
    for (int c = list.fixedCols(); c < list.colCount(); ++c) {
        const int rc = rows.indexOf(list.columnHeaders().value(c));
        if (rc >= 0)
            columns.append({c, rc});
    }
    for (int i = 0; i < rows.size(); ++i) {
        const int row = list.fixedRows() + i;
        for (int c = list.fixedCols(); c < list.colCount(); ++c)
            list.setCellText(c, row, QString());
        for (const auto& [c, rc] : columns)
            list.setCellText(c, row, rows.text(i, rc));
        setBoxes(list, row);
        // Written after the stored texts, so the a to d symbols show the standard form whatever
        // the record held.
        setValueLabels(list, row);
    }
    list.endUpdate();
    // The number of records: 0 although the list then still has its blank row.
    return rows.size();
}

qcdb::RowSet GradingRows_Stored(qcdb::QcDatabase& db, const QString& isuSq, const QString& subInCd)
{
    // Built on the first call and reused, since it does not depend on the delivery.
    static const GridLayout layout = GradingList_FieldLayout();
    const qcdb::RowSet rows =
        recordRows::read(db, layout, [&isuSq](const QString& key) { return key == u"IN_CD" ? isuSq : QString(); });
    // Without a row number the caller gets the delivery's whole set.
    if (subInCd.isEmpty())
        return rows;
    // Copying first keeps the column list. A number that is not found thus gives a set with
    // columns but no rows, and isEmpty() tells the caller.
    qcdb::RowSet one = rows;
    one.rows.clear();
    for (int i = 0; i < rows.size(); ++i)
        if (rows.text(i, u"SUB_IN_CD"_s) == subInCd)
            one.rows.append(rows.rows[i]);
    return one;
}

int GradingRows_Paste(QcGridModel& list, int currentRow, const qcdb::RowSet& source, GradingPasteMode mode,
                      const GradingTarget& target)
{
    // Checked before anything is changed; otherwise a bulk paste of nothing would still clear the
    // list.
    if (source.isEmpty())
        return -1;
    const int first = list.fixedRows();
    // Overwriting needs an existing data row. The other two modes make their own, so they accept
    // any current row.
    if (mode == GradingPasteMode::Overwrite && (currentRow < first || currentRow >= list.rowCount()))
        return -1;
    int t = currentRow;
    // Insert takes the blank row or a new last one, Overwrite stays on the current row, and Bulk
    // replaces the whole list from its first data row on.
    if (mode == GradingPasteMode::Insert)
        t = newRow(list, currentRow);
    else if (mode == GradingPasteMode::Bulk) {
        GradingList_Empty(list);
        t = first;
    }
    for (int i = 0; i < source.size(); ++i) {
        // In bulk mode the first record uses the blank row left by GradingList_Empty and each
        // further one gets a new row at the end. Three records thus give three rows.
        if (mode == GradingPasteMode::Bulk && i > 0) {
            list.setRowCount(list.rowCount() + 1);
            t = list.rowCount() - 1;
            for (int c = list.fixedCols(); c < list.colCount(); ++c)
                list.setCellText(c, t, QString());
        } else if (mode != GradingPasteMode::Bulk && i > 0) {
            break; // one row's key names one record
        }
        for (int c = list.fixedCols(); c < list.colCount(); ++c) {
            const QString name = list.columnHeaders().value(c);
            // A column that the source lacks or that pasteSkips names keeps its text. When
            // overwriting, this is how the target row retains its own number.
            const int rc = source.indexOf(name);
            if (rc < 0 || pasteSkips(name))
                continue;
            list.setCellText(c, t, source.text(i, rc));
        }
        // Inserted and bulk rows are new and must not carry a number, whereas an overwritten row
        // stays the same record.
        if (mode != GradingPasteMode::Overwrite)
            put(list, u"SUB_IN_CD"_s, t, QString());
        setBoxes(list, t);
        setValueLabels(list, t);
        // The pasted row belongs to the delivery and the day it is pasted into, wherever it was copied from; a
        // single row keeps the option set and the computer it was made with.
        put(list, u"IN_CD"_s, t, target.isuSq);
        put(list, u"ORD_NO"_s, t, target.ordNo);
        put(list, u"INSPT_DT"_s, t, target.inDt);
        if (mode == GradingPasteMode::Bulk) {
            put(list, u"OPTION_CD"_s, t, target.optionCd);
            put(list, u"TARVOSYS_CNM"_s, t, target.computer);
        }
    }
    list.setCurrentCell(col(list, u"BP_DIV"_s), t);
    // The last row written, which is also the current one; after a bulk paste that is the end of
    // the list.
    return t;
}

// ---- The internal save ----

namespace {

// The columns an internal record takes from the stored grading row, in the order they are written.
QStringList internalValueColumns()
{
    // These names go into the SELECT on QM_QCC_0006_2 and into the INSERT and UPDATE on
    // QM_QCC_0006, so both tables need each of them. They are joined into the SQL text as they
    // are, which is why the list is fixed here while the values are bound.
    QStringList out{u"AD_WATER"_s};
    out << run(u"SG"_s, 1, 4, u"_BI"_s) << run(u"BG"_s, 1, 4, u"_BI"_s) << run(u"W"_s, 1, 3, u"_BI"_s);
    for (const QString& f : {u"ITEM_CD"_s, u"ITEMG_CD"_s, u"ITEM_NM"_s, u"ITEMG_NM"_s}) {
        for (int k = 1; k <= 4; ++k)
            out << u"S%1_"_s.arg(k) + f;
        for (int k = 1; k <= 4; ++k)
            out << u"BG%1_"_s.arg(k) + f;
    }
    out << run(u"A"_s, 0, 3) << run(u"B"_s, 0, 3) << run(u"C"_s, 0, 3) << run(u"D"_s, 0, 3) << crossColumns();
    out << run(u"LBL_CEMENT"_s, 1, 3) << run(u"LBL_WATER"_s, 1, 3) << run(u"LBL_FLYASH"_s, 1, 3)
        << run(u"LBL_SG"_s, 1, 4) << run(u"LBL_BG"_s, 1, 4) << run(u"LBL_AD"_s, 1, 10) << u"SOLID_C"_s;
    return out;
}

QString bindList(int n)
{
    // Example: 3 gives "?, ?, ?". The count has to equal the number of values bound for the list.
    QStringList q;
    for (int i = 0; i < n; ++i)
        q << u"?"_s;
    return q.join(u", "_s);
}

// The internal records of a day, plant (missing = empty) and time.
QStringList matchingRecords(qcdb::QcDatabase& db, const InternalSaveRequest& req, const InternalSaveRow& row)
{
    // COALESCE lets a record whose plant is NULL match a row with an empty plant. The UPDATE in
    // GradingRows_SaveInternal repeats this condition, so what was found is also what gets
    // replaced.
    const qcdb::RowSet rs =
        db.select(u"SELECT IN_CD FROM QM_QCC_0006 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND INSPT_DT = ? "
                  "AND COALESCE(BP_DIV, '') = ? AND INSPT_TIME = ?"_s,
                  {req.scope.buMunCode, req.scope.subsiteCd, req.day, row.bpDiv, row.insptTime});
    QStringList out;
    for (int i = 0; i < rs.size(); ++i)
        out << rs.text(i, 0);
    return out;
}

// A new number of "QCC_0006_01" that no internal record holds; empty with the messages when none could be drawn.
QString drawNumber(qcdb::QcDatabase& db, const InternalSaveRequest& req, QStringList& messages)
{
    // A draw can fail or yield a number that is already taken, so it is tried again up to
    // kInternalNumberDraws times. A call that cannot be executed is no such case and throws.
    for (int attempt = 0; attempt < kInternalNumberDraws; ++attempt) {
        qcdb::ProcCall call(db, u"Get_BsSequence"_s);
        call.addReturnValue();
        call.addInput(u"@AS_PROG_CD"_s, u"QCC_0006_01"_s, 21);
        call.addInput(u"@AS_START_DT"_s, req.today, 10);
        call.addOutput(u"@rs_Values"_s, 21);
        if (!call.execute())
            throw qcdb::DbError(call.error());
        const int rv = call.returnValue();
        // Two answers end the attempts at once with a message of their own, as they report a
        // missing registration. Any other value but 0 leads to the next draw.
        if (rv == 3001) {
            messages << u"프로그램이 등록되어있지 않습니다."_s;
            return QString();
        }
        if (rv == 3002) {
            messages << u"채번이 등록되어있지 않습니다."_s;
            return QString();
        }
        if (rv != 0)
            continue;
        const QString number = call.text(u"@rs_Values"_s).trimmed();
        if (number.isEmpty())
            continue;
        // The drawn number is checked against the records of the same scope, and one already in
        // use is passed over.
        const qcdb::RowSet used =
            db.select(u"SELECT IN_CD FROM QM_QCC_0006 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ?"_s,
                      {req.scope.buMunCode, req.scope.subsiteCd, number});
        if (used.isEmpty())
            return number;
    }
    // Every draw was used up without adding a message; the caller adds the general one.
    return QString();
}

} // namespace

InternalSaveResult GradingRows_SaveInternal(qcdb::QcDatabase& db, const InternalSaveRequest& req,
                                            const std::function<bool(int position)>& confirmReplace)
{
    InternalSaveResult result;
    // With nothing to save no transaction is opened, and the result says 0 written.
    if (req.rows.isEmpty())
        return result;
    const QStringList values = internalValueColumns();
    // All rows of the request share this transaction, so a failed numbering can take back the rows
    // written before it.
    qcdb::WriteTransaction tx(db);
    for (const InternalSaveRow& row : req.rows) {
        const QStringList existing = matchingRecords(db, req, row);
        // The source is the stored grading row and not the text on the screen: edits that the
        // day's save has not written yet are not copied.
        const QVariantList sourceKey{req.scope.buMunCode, req.isuSq, row.subInCd};
        const QString sourceWhere = u"부문코드 = ? AND IN_CD = ? AND SUB_IN_CD = ?"_s;
        if (!existing.isEmpty()) {
            // Declining skips this one row and the rest go on. Without a callback existing records
            // are replaced unasked. The question comes while the transaction is open.
            if (confirmReplace && !confirmReplace(row.position))
                continue;
            const qcdb::RowSet src = db.select(u"SELECT OPTION_CD, "_s + values.join(u", "_s) +
                                                   u" FROM QM_QCC_0006_2 WHERE "_s + sourceWhere,
                                               sourceKey);
            if (src.isEmpty())
                continue; // a row that was never stored has nothing to copy
            // Assignments and values grow together, one "?" for each bound text, with the option
            // set first. It comes from the stored row here, whereas a new record takes the
            // request's.
            QStringList sets{u"OPTION_CD = ?"_s};
            QVariantList binds{src.text(0, u"OPTION_CD"_s)};
            for (const QString& v : values) {
                sets << v + u" = ?"_s;
                binds << src.text(0, v);
            }
            // The five key values follow the assigned ones, in the order of the WHERE clause's
            // placeholders.
            binds << req.scope.buMunCode << req.scope.subsiteCd << req.day << row.bpDiv << row.insptTime;
            db.exec(u"UPDATE QM_QCC_0006 SET "_s + sets.join(u", "_s) +
                        u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND INSPT_DT = ? AND COALESCE(BP_DIV, '') = ? "
                        "AND INSPT_TIME = ?"_s,
                    binds);
            // Counts requested rows, not records: if several records share the day, plant and
            // time, the UPDATE changes them all and the count rises by one.
            ++result.written;
            continue;
        }
        const qcdb::RowSet src =
            db.select(u"SELECT "_s + values.join(u", "_s) + u" FROM QM_QCC_0006_2 WHERE "_s + sourceWhere, sourceKey);
        if (src.isEmpty())
            continue;
        // Drawn after the source row is known to exist, so a row without a stored source uses up
        // no number.
        const QString number = drawNumber(db, req, result.messages);
        if (number.isEmpty()) {
            // Nothing of this press is kept: the user is told to check the numbering and press again.
            tx.rollback();
            // The rollback also removed the records counted so far, so the count must not report
            // them.
            result.written = 0;
            result.messages << u"자동으로 채번하지 못했습니다. 확인후 다시 하세요!"_s;
            return result;
        }
        // Columns and bound values are two parallel lists: the eight here, then the copied ones,
        // then V_DIV. An entry added to one needs its partner at the same place in the other.
        QStringList columns{u"부문코드"_s, u"SUBSITE_CD"_s, u"PRODUCT_CD"_s, u"IN_CD"_s,
                            u"INSPT_DT"_s, u"BP_DIV"_s,     u"OPTION_CD"_s,  u"INSPT_TIME"_s};
        QVariantList binds{req.scope.buMunCode, req.scope.subsiteCd, req.scope.productCd, number, req.day,
                           row.bpDiv,           req.optionCd,        row.insptTime};
        for (const QString& v : values) {
            columns << v;
            binds << src.text(0, v);
        }
        columns << u"V_DIV"_s;
        binds << u"1"_s;
        db.exec(u"INSERT INTO QM_QCC_0006 ("_s + columns.join(u", "_s) + u") VALUES ("_s + bindList(binds.size()) +
                    u")"_s,
                binds);
        ++result.written;
    }
    // Reached after the whole loop. An exception from a statement leaves the function before it,
    // and nothing has been committed then.
    tx.commit();
    return result;
}

qcdb::RowSet GradingRows_StoredOfDay(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                     const QStringList& isuSqs)
{
    qcdb::RowSet out;
    // A few hundred deliveries a day at most; the list is cut so that no statement carries too many values.
    constexpr qsizetype kChunk = 400;
    // 950 deliveries are read as 400, 400 and 150, with at most 402 values per statement. An empty
    // list runs no statement and returns a set without columns.
    for (qsizetype from = 0; from < isuSqs.size(); from += kChunk) {
        const QStringList part = isuSqs.mid(from, kChunk);
        QVariantList binds{buMunCode, subsiteCd};
        for (const QString& isu : part)
            binds << isu;
        const qcdb::RowSet rs = db.select(u"SELECT * FROM QM_QCC_0006_2 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "_s
                                          u"IN_CD IN ("_s +
                                              bindList(int(part.size())) + u") ORDER BY IN_CD, SUB_IN_CD"_s,
                                          binds);
        // Each part selects the same columns, so those of the first one serve for the whole
        // result.
        if (out.columns.isEmpty())
            out.columns = rs.columns;
        // Rows are sorted within one part only. Across parts they follow the order of the numbers
        // passed in, so a caller that needs one overall order has to pass them sorted.
        out.rows += rs.rows;
    }
    return out;
}
