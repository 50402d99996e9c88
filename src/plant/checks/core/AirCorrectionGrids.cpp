/*
 * Lays out the three item grids of the air-content correction check and moves their cells into the
 * calculation and back. The layout functions give columns and rows internal names and mark the
 * saved cells with a tag and a field hint. The reading and writing functions then find cells by
 * those names, so a grid must be laid out before it is read or filled. itemLayouts describes the
 * same cells to the record framework, and its column and row names have to agree with the ones set
 * by the layout functions. Nothing is kept here between calls: the grids themselves hold the
 * values.
 */
#include "plant/checks/core/AirCorrectionGrids.h"

#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;

namespace plantItems {

// Scans row by row and returns the first match, ignoring case. The tag must be 100 as well, so a
// hint on an unmarked cell does not count as a saved field.
QPoint savedCell(const QcGridModel& g, const QString& field)
{
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c)
            if (g.cellTag(c, r) == 100 && g.cellHint(c, r).compare(field, Qt::CaseInsensitive) == 0)
                return {c, r};
    return {-1, -1};
}

// Both coordinates are -1 when either name is unknown, so callers need to test x alone.
QPoint namedCell(const QcGridModel& g, const QString& column, const QString& row)
{
    const int c = Grid_ColByName(g, column);
    const int r = Grid_RowByName(g, row);
    return c < 0 || r < 0 ? QPoint(-1, -1) : QPoint(c, r);
}

// An empty onlyRow leaves the field open to all rows of its column. A row name holds it to that
// one, which lets several fields share a column, as S and B do in the test grid.
FieldLayout numberField(const QString& column, const QString& onlyRow)
{
    FieldLayout f = recordLayout::columnField(column, FieldStore::Saved, int(Qt::AlignRight | Qt::AlignVCenter));
    f.editor = FieldEditor::Number;
    f.onlyRow = onlyRow;
    return f;
}

// Stored as Computed rather than Saved, and read-only, because the value is rebuilt by the
// calculation.
FieldLayout computedField(const QString& column, const QString& onlyRow)
{
    FieldLayout f = recordLayout::columnField(column, FieldStore::Computed, int(Qt::AlignRight | Qt::AlignVCenter));
    f.readOnly = true;
    f.onlyRow = onlyRow;
    return f;
}

} // namespace plantItems

namespace aircorrection {

namespace {

using plantItems::computedField;
using plantItems::numberField;

// The order is shared: it matches the members of MixSums, the captions in layOutMixRow and the
// indices used by mixOf and showMix. Moving one name here without the others would put a sum into
// the wrong cell.
const QStringList kMixColumns = {u"BEAHAP_C"_s, u"BEAHAP_B"_s, u"BEAHAP_W"_s,
                                 u"BEAHAP_S"_s, u"BEAHAP_G"_s, u"BEAHAP_AD"_s};
const QString kValue = u"계산값"_s;
const int kCentre = int(Qt::AlignCenter);
const int kRight = int(Qt::AlignRight | Qt::AlignVCenter);
const int kLeft = int(Qt::AlignLeft | Qt::AlignVCenter);

void mark(QcGridModel& g, int col, int row, const QString& field)
{
    g.setCellTag(col, row, 100);
    g.setCellHint(col, row, field);
}

// A missing cell reads as empty text, so the caller cannot tell it from a blank one.
QString cellOf(const QcGridModel& g, const QString& column, const QString& row)
{
    const QPoint p = plantItems::namedCell(g, column, row);
    return p.x() < 0 ? QString() : g.cellText(p.x(), p.y());
}

// Does nothing when the grid has no such cell.
void setCellOf(QcGridModel& g, const QString& column, const QString& row, const QString& text)
{
    const QPoint p = plantItems::namedCell(g, column, row);
    if (p.x() >= 0)
        g.setCellText(p.x(), p.y(), text);
}

} // namespace

// The fields are appended in the order of the columns, and each saved one names its table column
// in savedColumn, since the grid's own column name can differ from it.
QList<GridLayout> itemLayouts()
{
    // Enter runs along the inputs: the mix row left to right, then the sample volume S and the batch volume B, the
    // measured factor and its remark, and back to the header's day.
    GridLayout d{u"d_gr"_s, GridKind::Rows, kTable};
    for (const QString& c : kMixColumns) {
        d.fields << numberField(c);
        d.fields.last().savedColumn = c;
    }
    // At this point the last field is still BEAHAP_AD, the end of the mix row. These two lines
    // must stay ahead of the SUM field, or the jump to S would be attached to the total.
    d.fields.last().enterNext = u"c_gr:"_s + kValue;
    d.fields.last().enterNextRow = u"S"_s;
    d.fields << computedField(u"SUM"_s);
    d.enterMoves = GridEnterMove::Right;
    d.numbersChecked = true;

    // The two volumes and the measured factor are saved as S, B and G: the cells are held to those columns.
    GridLayout c{u"c_gr"_s, GridKind::Rows, kTable};
    FieldLayout sample = numberField(kValue, u"S"_s);
    sample.savedColumn = u"S"_s;
    FieldLayout batch = numberField(kValue, u"B"_s);
    batch.savedColumn = u"B"_s;
    batch.enterNext = u"e_gr:측정값"_s;
    c.fields << sample << batch;
    // These four share the value column with S and B, so each is held to its own row.
    for (const QString& r : {u"FB"_s, u"CB"_s, u"FS"_s, u"CS"_s})
        c.fields << computedField(kValue, r);
    c.numbersChecked = true;

    GridLayout e{u"e_gr"_s, GridKind::Rows, kTable};
    FieldLayout measured = numberField(u"측정값"_s);
    measured.savedColumn = u"G"_s;
    e.fields << measured;
    FieldLayout remark = recordLayout::columnField(u"비고"_s, FieldStore::Saved);
    remark.savedColumn = u"REMARK2"_s;
    remark.enterNext = u"a_gr:INSPT_DT"_s;
    e.fields << remark;
    e.enterMoves = GridEnterMove::Right;
    e.numbersChecked = true;
    // Each grid is a sheet of the record's own cells, laid out by the form.
    RowsPart own;
    own.namedCells = true;
    own.laidOutByForm = true;
    d.rowsPart = c.rowsPart = e.rowsPart = own;
    return {d, c, e};
}

// Column 0 is a nameless spacer of width 0, the six sums stand in columns 1 to 6 and the total in
// column 7.
void layOutMixRow(QcGridModel& d)
{
    d.beginUpdate();
    d.setColCount(8);
    d.setRowCount(2);
    d.setFixedRows(1);
    d.setFixedCols(0);
    // These are the names by which cells are looked up. The captions the user sees are ordinary
    // texts in row 0 and can change without breaking the lookup.
    d.setColumnHeaders(QStringList{QString()} + kMixColumns + QStringList{u"SUM"_s});
    d.setRowHeaders({QString(), u"1"_s});
    const QStringList captions = {QString(),   u"시멘트"_s,   u"결합재"_s, u"사용수"_s,
                                  u"잔골재"_s, u"굵은골재"_s, u"혼화제"_s, u"합계"_s};
    d.setColWidth(0, 0);
    for (int c = 1; c < 8; ++c) {
        d.setColWidth(c, 100);
        d.setCellText(c, 0, captions[c]);
        d.setAlignment(c, 0, kCentre);
        d.setAlignment(c, 1, kRight);
        // Column 7 stays unmarked because the total is not saved. The index is shifted by the
        // spacer: column 4 gets kMixColumns[3], which is BEAHAP_S.
        if (c < 7)
            mark(d, c, 1, kMixColumns[c - 1]);
    }
    d.setReadOnly(7, 1, true);
    d.endUpdate();
}

// Columns 0 to 4 are fixed and describe the row; the values stand in column 5. Row names are set
// in capitals (FB), while the symbol shown beside the value is mixed case (Fb), so a lookup must
// use the row name.
void layOutTestGrid(QcGridModel& c)
{
    c.beginUpdate();
    c.setColCount(7);
    c.setRowCount(7);
    c.setFixedRows(1);
    c.setFixedCols(5);
    c.setColumnHeaders({QString(), u"시험항목"_s, u"기호"_s, u"계산식"_s, u"단위"_s, kValue, u"비고"_s});
    c.setRowHeaders({QString(), u"S"_s, u"B"_s, u"FB"_s, u"CB"_s, u"FS"_s, u"CS"_s});
    const int widths[] = {0, 310, 30, 115, 40, 80, 100};
    for (int i = 0; i < 7; ++i)
        c.setColWidth(i, widths[i]);
    c.setCellText(1, 0, u"시 험 항 목"_s);
    // The caption covers the label and the symbol column, which is why column 2 gets no caption of
    // its own.
    c.mergeCells(1, 0, 2, 1);
    c.setCellText(3, 0, u"계 산 식"_s);
    c.setCellText(4, 0, u"단 위"_s);
    c.setCellText(5, 0, u"계 산 값"_s);
    c.setCellText(6, 0, u"비고"_s);
    for (int i = 1; i < 7; ++i)
        c.setAlignment(i, 0, kCentre);
    const struct
    {
        const char16_t *label, *symbol, *formula, *unit;
    } rows[] = {
        {u"콘크리트 시료의 용적(용기의용적)", u"S", u"", u"L"},
        {u"1배치의 콘크리트 완성 용적", u"B", u"", u"L"},
        {u"1배치에 사용하는 잔골재의 질량", u"Fb", u"", u"㎏"},
        {u"1배치에 사용하는 굵은 골재의 질량", u"Cb", u"", u"㎏"},
        {u"용적 S의 콘크리트 시료 중의 잔골재의 질량", u"Fs", u"S/B x Fb", u"㎏"},
        {u"용적 S의 콘크리트 시료 중의 굵은 골재의 질량", u"Cs", u"S/B x Cb", u"㎏"},
    };
    // Table entry i fills grid row i + 1, because row 0 holds the captions. The entries must
    // therefore keep the order of the row names set above.
    for (int i = 0; i < 6; ++i) {
        const int r = i + 1;
        c.setCellText(1, r, QString::fromUtf16(rows[i].label));
        c.setCellText(2, r, QString::fromUtf16(rows[i].symbol));
        c.setCellText(3, r, QString::fromUtf16(rows[i].formula));
        c.setCellText(4, r, QString::fromUtf16(rows[i].unit));
        c.setAlignment(1, r, kLeft);
        for (int col : {2, 3, 4})
            c.setAlignment(col, r, kCentre);
        c.setAlignment(5, r, kRight);
        c.setReadOnly(6, r, true);
        // Rows 1 and 2 are the typed volumes S and B; rows 3 to 6 (FB, CB, FS, CS) are filled by
        // showResult and locked.
        if (r > 2)
            c.setReadOnly(5, r, true);
    }
    mark(c, 5, 1, u"S"_s);
    mark(c, 5, 2, u"B"_s);
    c.endUpdate();
}

// The hints G and REMARK2 are the saved columns that itemLayouts gives the same two cells; the
// column names used for lookup are different words.
void layOutMeasure(QcGridModel& e)
{
    e.beginUpdate();
    e.setColCount(3);
    e.setRowCount(2);
    e.setFixedRows(1);
    e.setFixedCols(0);
    e.setColumnHeaders({QString(), u"측정값"_s, u"비고"_s});
    e.setRowHeaders({QString(), u"1"_s});
    e.setColWidth(0, 0);
    e.setColWidth(1, 180);
    e.setColWidth(2, 200);
    e.setCellText(1, 0, u"측정값(%)"_s);
    e.setCellText(2, 0, u"비 고"_s);
    e.setAlignment(1, 0, kCentre);
    e.setAlignment(2, 0, kCentre);
    e.setAlignment(1, 1, kRight);
    mark(e, 1, 1, u"G"_s);
    mark(e, 2, 1, u"REMARK2"_s);
    e.endUpdate();
}

// Compares whole names after raising them to capitals, so BEAHAP_S goes to the mix row and S to
// the test grid. A field that is not kept in an item grid gives empty text.
QString gridOfField(const QString& field)
{
    const QString f = field.toUpper();
    if (kMixColumns.contains(f))
        return u"d_gr"_s;
    if (f == u"S" || f == u"B")
        return u"c_gr"_s;
    if (f == u"G" || f == u"REMARK2")
        return u"e_gr"_s;
    return QString();
}

QStringList itemFields()
{
    return kMixColumns + QStringList{u"S"_s, u"B"_s, u"G"_s, u"REMARK2"_s};
}

// The braces fill MixSums by position, C, B, W, S, G, AD, which works because kMixColumns has the
// same order.
MixSums mixOf(const QcGridModel& d)
{
    const auto v = [&d](int i) { return cellOf(d, kMixColumns[i], u"1"_s); };
    return {v(0), v(1), v(2), v(3), v(4), v(5)};
}

// Leaves the total as it was; it has to be recalculated or emptied separately.
void showMix(QcGridModel& d, const MixSums& mix)
{
    const QString values[] = {mix.C, mix.B, mix.W, mix.S, mix.G, mix.AD};
    for (int i = 0; i < 6; ++i)
        setCellOf(d, kMixColumns[i], u"1"_s, values[i]);
}

// An empty MixSums holds six empty texts, so showMix blanks the sums. The computed values in the
// test grid are not touched.
void clearMix(QcGridModel& d)
{
    showMix(d, {});
    setCellOf(d, u"SUM"_s, u"1"_s, QString());
}

// The cells are passed on as texts without being converted, so blanks and bad numbers reach the
// calculation and are dealt with there.
Inputs inputsOf(const QcGridModel& c, const QcGridModel& d, const QString& option146)
{
    return {cellOf(c, kValue, u"S"_s), cellOf(c, kValue, u"B"_s), mixOf(d), option146};
}

// Writes each text even when it is empty, so figures from an earlier calculation do not stay on
// screen. Both grids are needed because the total belongs to the mix row and the other values to
// the test grid.
void showResult(QcGridModel& c, QcGridModel& d, const Result& r)
{
    setCellOf(d, u"SUM"_s, u"1"_s, r.SUM);
    setCellOf(c, kValue, u"FB"_s, r.FB);
    setCellOf(c, kValue, u"CB"_s, r.CB);
    setCellOf(c, kValue, u"FS"_s, r.FS);
    setCellOf(c, kValue, u"CS"_s, r.CS);
}

} // namespace aircorrection
