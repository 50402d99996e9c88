/*
 * Copies the calculated grading from c_gr, the names from a_gr and the ratios from Sub_d_gr into
 * text grids whose columns and rows are addressed by name, ready for printing. The PrintGrid and
 * Pr4Grid fillers lay out their target grids first, so earlier content is lost.
 * InternalReport_Fill and SheetReport_Fill form a second stage: they read a pr1_gr already filled
 * and write into an IPDO_GR already shaped by IpdoGrid_Layout. The remaining functions position
 * memo boxes and dress single values for print. Throughout, the sieves of c_gr start at row 2.
 */
#include "plant/aggregate/core/BlendPrintGrids.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "plant/aggregate/core/CombinedGrading.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;

namespace {

QString printCell(const QcGridModel& g, const QString& col, int row)
{
    return Grid_GetCellByCol(g, col, row);
}

// Clears the grid and gives it exactly these names (no fixed cells); rows unnamed when rowNames is empty.
void layout(QcGridModel& g, const QStringList& colNames, const QStringList& rowNames, int rows)
{
    g.beginUpdate();
    g.clear();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setColCount(int(colNames.size()));
    // The rows argument counts only when no row names are given, which is why callers that pass
    // names pass 0.
    g.setRowCount(rowNames.isEmpty() ? rows : int(rowNames.size()));
    g.setColumnHeaders(colNames);
    g.setRowHeaders(rowNames);
    g.endUpdate();
}

// Both ends are included: stem NO from 1 to 4 gives NO1, NO2, NO3, NO4.
QStringList numbered(const QString& stem, int from, int to, const QString& tail = QString())
{
    QStringList out;
    for (int i = from; i <= to; ++i)
        out << stem + QString::number(i) + tail;
    return out;
}

// Returns slot numbers in ascending order without the empty slots, so a position in the list is
// not a slot number. With data in slots 1 and 3 the list is {1, 3}, and slot 3 prints as the
// second aggregate. Callers read c_gr, a_gr and Sub_d_gr by slot and write the print grids by
// position.
QList<int> aggregatesWithData(const QcGridModel& c_gr)
{
    QList<int> ks;
    for (int k = 1; k <= kBlendSlots; ++k)
        if (Aggregate_HasData(c_gr, k))
            ks << k;
    return ks;
}

// The limits are compared as text. Equal limits print once, two blank limits give an empty string,
// and 90 with 100 gives 90-100.
QString band(const QcGridModel& c_gr, int r)
{
    const QString lo = printCell(c_gr, u"R_MIN"_s, r);
    const QString hi = printCell(c_gr, u"R_MAX"_s, r);
    return lo == hi ? lo : lo + u"-"_s + hi;
}

// The last sieve is the row before the first name containing PAN in either case; without such a
// row, or without the name column, CGrid_PanRow decides. With PAN in row 10 the result is 9, so
// rows 2 to 9 fill 통과율1 to 통과율8.
int printLastSieveRow(const QcGridModel& c_gr)
{
    const int name = Grid_ColByName(c_gr, u"체크기"_s);
    for (int r = 2; name >= 0 && r < c_gr.rowCount(); ++r)
        if (c_gr.cellText(name, r).toUpper().contains(u"PAN"))
            return r - 1;
    return CGrid_PanRow(c_gr) - 1;
}

// The order is column, then row, then value; both names are strings, so swapped arguments would
// still compile.
void set(QcGridModel& g, const QString& col, const QString& row, const QString& value)
{
    Grid_SetCellByNames(g, col, row, value);
}

// k is the aggregate's slot, not its print position, because the 자재 columns follow the slots.
QString ratio(const QcGridModel& Sub_d_gr, int k, const QString& row)
{
    return Grid_GetCellByRow(Sub_d_gr, Grid_ColByName(Sub_d_gr, u"자재%1"_s.arg(k)), row);
}

// One aggregate k into column group n of pr1_gr from row first on: its name on the first row, per c_gr row its
// retained mass, the third column's value (남은량누계k or 통과량k), its percentages and the band; the group's first
// aggregate also writes the sieve names.
void fillGroup(const QcGridModel& c_gr, QcGridModel& a_gr, QcGridModel& pr1_gr, int k, int n, int first,
               bool writesNames, const QString& third)
{
    const QString g = QString::number(n);
    // Row 2 of c_gr lands on first, and the rows after it follow one by one, including the PAN row
    // that the 통과율 tables leave out.
    for (int j = 2; j < c_gr.rowCount(); ++j) {
        const int r = first + (j - 2);
        if (writesNames)
            Grid_SetCellByCol(pr1_gr, u"체크기"_s, r, SieveName_Cut(printCell(c_gr, u"체크기"_s, j)));
        if (j == 2)
            Grid_SetCellByCol(pr1_gr, u"골재"_s + g, r, Grid_GetNamed(a_gr, u"USE_ITEM_NM%1"_s.arg(k)));
        Grid_SetCellByCol(pr1_gr, u"남은량"_s + g, r, printCell(c_gr, u"SIEVE_AMT%1"_s.arg(k), j));
        // The same stem names source and target: slot k supplies the value and group n receives
        // it, so slot 3 in group 2 copies 통과량3 to 통과량2.
        Grid_SetCellByCol(pr1_gr, third + g, r, printCell(c_gr, third + QString::number(k), j));
        Grid_SetCellByCol(pr1_gr, u"남은율"_s + g, r, printCell(c_gr, u"남은율%1"_s.arg(k), j));
        Grid_SetCellByCol(pr1_gr, u"통과율"_s + g, r, printCell(c_gr, u"통과율%1회"_s.arg(k), j));
        // The band columns carry no group number; groups sharing a block write the same limits
        // over each other.
        Grid_SetCellByCol(pr1_gr, u"최대"_s, r, printCell(c_gr, u"R_MAX"_s, j));
        Grid_SetCellByCol(pr1_gr, u"최소"_s, r, printCell(c_gr, u"R_MIN"_s, j));
    }
}

} // namespace

// A name without a parenthesis is returned whole, and a blank before the parenthesis stays:
// 20mm(A) becomes 20mm.
QString SieveName_Cut(const QString& name)
{
    const int paren = name.indexOf(u'(');
    return paren < 0 ? name : name.left(paren);
}

// Trimming serves only the test, so a name that already has the unit keeps its blanks. 25 becomes
// 25mm, 25 MM stays, and an empty name stays empty.
QString SieveName_WithUnit(const QString& name)
{
    return name.isEmpty() || name.trimmed().endsWith(u"mm"_s, Qt::CaseInsensitive) ? name : name + u"mm"_s;
}

void PrintGrid_FillInternal(const QcGridModel& c_gr, QcGridModel& a_gr, QcGridModel& pr1_gr)
{
    const QList<int> ks = aggregatesWithData(c_gr);
    // The two rows above the first sieve are not printed; the lower bound of 0 covers a grid with
    // fewer than two rows.
    const int blockRows = std::max(c_gr.rowCount() - 2, 0);
    const QStringList cols = {u"골재1"_s,   u"체크기"_s, u"남은량1"_s, u"남은량누계1"_s, u"남은율1"_s,
                              u"통과율1"_s, u"골재2"_s,  u"남은량2"_s, u"남은량누계2"_s, u"남은율2"_s,
                              u"통과율2"_s, u"최대"_s,   u"최소"_s};
    // Two aggregates stand side by side per block, and an odd count rounds up. Three aggregates
    // and a c_gr of 12 rows give 2 blocks of 10 rows, with the third aggregate in group 1 from row
    // 10.
    layout(pr1_gr, cols, {}, int((ks.size() + 1) / 2) * blockRows);
    for (int p = 0; p < ks.size(); ++p)
        fillGroup(c_gr, a_gr, pr1_gr, ks[p], p % 2 + 1, p / 2 * blockRows, p % 2 == 0, u"남은량누계"_s);
}

void PrintGrid_FillBatch(const QcGridModel& c_gr, QcGridModel& a_gr, const QcGridModel& Sub_d_gr, QcGridModel& pr1_gr,
                         QcGridModel& PR2_GR)
{
    const QList<int> ks = aggregatesWithData(c_gr);
    QStringList cols = {u"골재1"_s, u"체크기"_s, u"남은량1"_s, u"통과량1"_s, u"남은율1"_s, u"통과율1"_s};
    for (int g = 2; g <= 3; ++g)
        for (const QString& stem : {u"골재"_s, u"남은량"_s, u"통과량"_s, u"남은율"_s, u"통과율"_s})
            cols << stem + QString::number(g);
    cols << u"최대"_s << u"최소"_s;
    layout(pr1_gr, cols, {}, std::max(c_gr.rowCount() - 2, 0));
    // A fourth aggregate would start a block below the grid: it is not part of this table.
    for (int p = 0; p < ks.size() && p < 3; ++p)
        fillGroup(c_gr, a_gr, pr1_gr, ks[p], p + 1, 0, p == 0, u"통과량"_s);

    layout(PR2_GR, QStringList{u"구분"_s, u"골재"_s, u"합성배합비"_s} + numbered(u"통과율"_s, 1, 14),
           QStringList{u"체크기"_s} + numbered(u"NO"_s, 1, 4) + QStringList{u"합성입도"_s, u"시방입도"_s}, 0);
    const int P = printLastSieveRow(c_gr);
    // P is included, and row j goes to column j - 1, so the first sieve in row 2 becomes 통과율1.
    for (int j = 2; j <= P; ++j) {
        const QString col = u"통과율%1"_s.arg(j - 1);
        set(PR2_GR, col, u"체크기"_s, SieveName_Cut(printCell(c_gr, u"체크기"_s, j)));
        set(PR2_GR, col, u"합성입도"_s, printCell(c_gr, u"조립률2"_s, j));
        set(PR2_GR, col, u"시방입도"_s, band(c_gr, j));
    }
    // Unlike the three groups of pr1_gr, this table takes a fourth aggregate too, as row NO4.
    for (int p = 0; p < ks.size(); ++p) {
        const int k = ks[p];
        const QString row = u"NO%1"_s.arg(p + 1);
        set(PR2_GR, u"구분"_s, row, QString::number(p + 1));
        set(PR2_GR, u"골재"_s, row, Grid_GetNamed(a_gr, u"USE_ITEM_NM%1"_s.arg(k)));
        set(PR2_GR, u"합성배합비"_s, row, ratio(Sub_d_gr, k, u"최종보정배합비"_s));
        for (int j = 2; j <= P; ++j)
            set(PR2_GR, u"통과율%1"_s.arg(j - 1), row, printCell(c_gr, u"통과율%1회"_s.arg(k), j));
    }
    set(PR2_GR, u"합성배합비"_s, u"합성입도"_s, u"100"_s);
    set(PR2_GR, u"합성배합비"_s, u"시방입도"_s, Grid_GetNamed(a_gr, u"LA_RE_JORIP"_s));
}

// PR2_GR has the aggregates as rows and the sieves as columns; PR3_GR turns this round, with the
// aggregates as columns and two runs of sieve rows, one per correction. Both use the print
// position p + 1 for the aggregate, so the columns of one match the rows of the other.
void PrintGrid_FillMixed(const QcGridModel& c_gr, QcGridModel& a_gr, const QcGridModel& Sub_d_gr, QcGridModel& PR2_GR,
                         QcGridModel& PR3_GR)
{
    const QList<int> ks = aggregatesWithData(c_gr);
    const int P = printLastSieveRow(c_gr);
    layout(PR2_GR, QStringList{u"구분"_s, u"골재"_s} + numbered(u"통과율"_s, 1, 13),
           QStringList{u"체크기"_s} + numbered(u"NO"_s, 1, 4), 0);
    layout(PR3_GR, QStringList{u"체크기"_s} + numbered(u"골재"_s, 1, 4) + QStringList{u"합성입도"_s, u"입도기준"_s},
           QStringList{u"골재구분"_s, u"기본배합비"_s, u"보정배합비"_s} + numbered(u"보정1NO"_s, 1, 13) +
               numbered(u"보정2NO"_s, 1, 13),
           0);
    for (int j = 2; j <= P; ++j)
        set(PR2_GR, u"통과율%1"_s.arg(j - 1), u"체크기"_s, SieveName_Cut(printCell(c_gr, u"체크기"_s, j)));
    for (int p = 0; p < ks.size(); ++p) {
        const int k = ks[p];
        const QString row = u"NO%1"_s.arg(p + 1);
        const QString col = u"골재%1"_s.arg(p + 1);
        set(PR2_GR, u"구분"_s, row, QString::number(p + 1));
        set(PR2_GR, u"골재"_s, row, Grid_GetNamed(a_gr, u"USE_ITEM_NM%1"_s.arg(k)));
        set(PR3_GR, col, u"골재구분"_s, Grid_GetNamed(a_gr, u"USE_ITEM_NM%1"_s.arg(k)));
        set(PR3_GR, col, u"기본배합비"_s, ratio(Sub_d_gr, k, u"계산된배합비"_s));
        set(PR3_GR, col, u"보정배합비"_s, ratio(Sub_d_gr, k, u"최종보정배합비"_s));
        for (int j = 2; j <= P; ++j) {
            set(PR2_GR, u"통과율%1"_s.arg(j - 1), row, printCell(c_gr, u"통과율%1회"_s.arg(k), j));
            set(PR3_GR, col, u"보정1NO%1"_s.arg(j - 1), printCell(c_gr, u"보정1통과율%1회"_s.arg(k), j));
            set(PR3_GR, col, u"보정2NO%1"_s.arg(j - 1), printCell(c_gr, u"보정2통과율%1회"_s.arg(k), j));
        }
    }
    // Sieve name and band are written on the 보정1 rows only; the matching 보정2 rows get just the
    // combined grading of set 2 besides the aggregates' values.
    for (int j = 2; j <= P; ++j) {
        const QString r1 = u"보정1NO%1"_s.arg(j - 1);
        set(PR3_GR, u"체크기"_s, r1, SieveName_Cut(printCell(c_gr, u"체크기"_s, j)));
        set(PR3_GR, u"합성입도"_s, r1, printCell(c_gr, u"조립률1"_s, j));
        set(PR3_GR, u"입도기준"_s, r1, band(c_gr, j));
        set(PR3_GR, u"합성입도"_s, u"보정2NO%1"_s.arg(j - 1), printCell(c_gr, u"조립률2"_s, j));
    }
}

// The shape must match the filler that follows: oneSheet gives three groups with 통과량 for
// SheetReport_Fill, otherwise two groups with 남은량누계 serve InternalReport_Fill. That makes 17
// columns and 45 rows, or 12 columns and 30 rows.
void IpdoGrid_Layout(QcGridModel& IPDO_GR, bool oneSheet)
{
    const int groups = oneSheet ? 3 : 2;
    QStringList cols = {u"구분"_s, u"체크기"_s};
    for (int k = 1; k <= groups; ++k)
        for (const QString& stem :
             {u"골재"_s, u"남은량"_s, oneSheet ? u"통과량"_s : u"남은량누계"_s, u"남은율"_s, u"통과율"_s})
            cols << stem + QString::number(k);
    QStringList rows;
    // A row name is the block number followed directly by the line number, so block 2 runs from
    // NO21 to NO215. The report fillers build their row names the same way.
    for (int b = 1; b <= groups; ++b)
        rows << numbered(u"NO%1"_s.arg(b), 1, 15);
    layout(IPDO_GR, cols, rows, 0);
}

// The parameter set hides the helper of the same name, hence the :: on the calls below. With a
// value other than 1 or 2 the 합성입도 row is not written.
void Pr4Grid_Fill(const QcGridModel& c_gr, QcGridModel& PR4_GR, int set)
{
    layout(PR4_GR, numbered(u"통과율"_s, 1, 13), {u"체크기"_s, u"입도기준"_s, u"합성입도"_s}, 0);
    int count = 0;
    for (int r = 2; r < c_gr.rowCount(); ++r) {
        const QString lo = printCell(c_gr, u"R_MIN"_s, r);
        const QString hi = printCell(c_gr, u"R_MAX"_s, r);
        // One limit is enough to keep a sieve. Skipped rows do not advance count, so the columns
        // stay packed: limits in rows 2 and 4 only fill 통과율1 and 통과율2.
        if ((lo + hi).trimmed().isEmpty())
            continue;
        const QString col = u"통과율%1"_s.arg(++count);
        ::set(PR4_GR, col, u"체크기"_s, SieveName_WithUnit(printCell(c_gr, u"체크기"_s, r)));
        ::set(PR4_GR, col, u"입도기준"_s, lo != hi ? lo + u"-"_s + hi : lo);
        if (set == 1 || set == 2)
            ::set(PR4_GR, col, u"합성입도"_s, printCell(c_gr, u"조립률%1"_s.arg(set), r));
    }
}

// Values of exactly 0 or 100, and text that reads as 0, are returned as they stand; other values
// get the pattern's format.
QString MassValue_Text(const QString& text, const QString& pattern)
{
    const double v = StrToFloatSafe(text);
    return v == 0 || v == 100 ? text : FormatNumber(pattern, v);
}

// An aggregate counts only with both a name and data, whereas aggregatesWithData asks for data
// alone, so the two counts can differ.
int InternalReport_AggregateCount(QcGridModel& a_gr, const QcGridModel& c_gr)
{
    int count = 0;
    for (int k = 1; k <= kBlendSlots; ++k)
        if (!Grid_GetNamed(a_gr, u"USE_ITEM_NM%1"_s.arg(k)).isEmpty() && Aggregate_HasData(c_gr, k))
            ++count;
    return count;
}

// Each page takes up to two blocks of pr1_gr, and flushPage is called while IPDO_GR still holds
// that page, since the next page empties the cells first. Printing stops after the given number of
// pages, even if rows remain.
void InternalReport_Fill(const QcGridModel& pr1_gr, const QcGridModel& c_gr, const QString& massPattern, int pages,
                         QcGridModel& IPDO_GR, const std::function<void(int)>& flushPage)
{
    // The first sieve of the record marks where the next aggregate pair begins; pr1_gr holds the names cut before
    // "(", so the record's name is cut the same way before they are compared.
    const QString firstSieve = SieveName_Cut(printCell(c_gr, u"체크기"_s, 2));
    const QStringList plain = {u"체크기"_s, u"골재1"_s,   u"남은율1"_s, u"통과율1"_s,
                               u"골재2"_s,  u"남은율2"_s, u"통과율2"_s};
    const QStringList masses = {u"남은량1"_s, u"남은량누계1"_s, u"남은량2"_s, u"남은량누계2"_s};
    // Only the texts are emptied; the names set by IpdoGrid_Layout must survive, because the cells
    // are found through them.
    auto emptyIpdo = [&] {
        for (int r = 0; r < IPDO_GR.rowCount(); ++r)
            for (int c = 0; c < IPDO_GR.colCount(); ++c)
                IPDO_GR.setCellText(c, r, QString());
    };
    // start lives outside the page loop and carries the first unread row from one page to the
    // next.
    int start = 0;
    for (int page = 0; page < pages && start < pr1_gr.rowCount(); ++page) {
        emptyIpdo();
        int block = 1;
        int n = 0;
        bool flushed = false;
        for (int r = start; r < pr1_gr.rowCount(); ++r) {
            QString joined;
            for (const QString& c : {u"최대"_s, u"최소"_s, u"남은량1"_s, u"남은량2"_s, u"통과율1"_s, u"통과율2"_s})
                joined += printCell(pr1_gr, c, r);
            // Blank rows are passed over before n advances, so the printed lines close up without
            // gaps.
            if (joined.trimmed().isEmpty())
                continue;
            ++n;
            const QString row = u"NO%1%2"_s.arg(block).arg(n);
            for (const QString& c : plain)
                Grid_SetCellByNames(IPDO_GR, c, row, printCell(pr1_gr, c, r));
            for (const QString& c : masses)
                Grid_SetCellByNames(IPDO_GR, c, row, MassValue_Text(printCell(pr1_gr, c, r), massPattern));
            if (r == pr1_gr.rowCount() - 1) {
                flushPage(page);
                flushed = true;
                start = pr1_gr.rowCount();
                break;
            }
            // The look ahead finds the end of a block by the first sieve's name coming round
            // again. With two blocks of 10 rows, row 9 sees it in row 10 and switches to block 2;
            // row 19 is the last row and prints the page above.
            if (SieveName_Cut(printCell(pr1_gr, u"체크기"_s, r + 1)) == firstSieve) {
                n = 0;
                start = r + 1;
                if (block == 1) {
                    block = 2;
                } else {
                    flushPage(page);
                    flushed = true;
                    break;
                }
            }
        }
        if (!flushed) // rows ran out without a written last row: the page still prints what it holds
        {
            flushPage(page);
            // Moving start to the end also ends the page loop, so trailing blank rows do not bring
            // out another page.
            start = pr1_gr.rowCount();
        }
    }
}

// All three groups go into block 1, so the rows are NO11, NO12 and so on. IPDO_GR is not emptied
// here: lines beyond the last one written keep what they held.
void SheetReport_Fill(const QcGridModel& pr1_gr, const QString& massPattern, QcGridModel& IPDO_GR)
{
    int n = 0;
    for (int r = 0; r < pr1_gr.rowCount(); ++r) {
        QString joined;
        for (const QString& c :
             {u"최대"_s, u"최소"_s, u"남은량1"_s, u"남은량2"_s, u"남은량3"_s, u"통과율1"_s, u"통과율2"_s, u"통과율3"_s})
            joined += printCell(pr1_gr, c, r);
        if (joined.trimmed().isEmpty())
            continue;
        const QString row = u"NO1%1"_s.arg(++n);
        Grid_SetCellByNames(IPDO_GR, u"체크기"_s, row, printCell(pr1_gr, u"체크기"_s, r));
        for (int k = 1; k <= 3; ++k) {
            const QString d = QString::number(k);
            for (const QString& stem : {u"골재"_s, u"남은율"_s, u"통과율"_s})
                Grid_SetCellByNames(IPDO_GR, stem + d, row, printCell(pr1_gr, stem + d, r));
            for (const QString& stem : {u"남은량"_s, u"통과량"_s})
                Grid_SetCellByNames(IPDO_GR, stem + d, row,
                                    MassValue_Text(printCell(pr1_gr, stem + d, r), massPattern));
        }
    }
}

// Needs the 시방입도 row of PR2_GR, so PrintGrid_FillBatch has to run first. Box n belongs to column
// 통과율n, and btchea receives the finished positions that SheetMemo_Place reads.
void SheetColumns_Fit(const QcGridModel& PR2_GR, QList<MemoBox>& chea, QList<MemoBox>& btchea)
{
    // Indexes up to 13 are used below, so the list needs at least 14 entries.
    while (chea.size() < 14)
        chea << MemoBox();
    for (int n = 2; n <= 12; ++n) {
        if (!Grid_GetCellByRow(PR2_GR, Grid_ColByName(PR2_GR, u"통과율%1"_s.arg(n)), u"시방입도"_s).trimmed().isEmpty())
            continue;
        chea[n].width = 1.0;
        // Every box to the right is set against its left neighbour again, otherwise the narrowed
        // column would leave a gap. If box 5 starts at 6.0 and shrinks to 1.0, box 6 starts at
        // 7.0.
        for (int m = n + 1; m <= 12; ++m)
            chea[m].left = chea[m - 1].left + chea[m - 1].width;
    }
    chea[13].left = chea[12].left + chea[12].width;
    // The last box is no wider than box 12 and ends at 17.7 at the latest: starting at 16.9 beside
    // a box 1.2 wide, it gets 0.8.
    chea[13].width = std::min(17.7 - chea[13].left, chea[12].width);
    btchea = chea;
}

// False means the memo was left untouched: the 체크기 row, or a column whose number is absent or
// outside btchea. On true the left edge has been set, while the width changes only in the cases
// below.
bool SheetMemo_Place(const QString& row, const QString& column, const QList<MemoBox>& btchea, MemoBox& memo)
{
    if (row == u"체크기")
        return false;
    const QString digits = NumericPart(column);
    const int n = digits.toInt();
    if (digits.isEmpty() || n < 1 || n >= btchea.size())
        return false;
    // The row test comes first, so column 13 of the 시방입도 row takes its fitted width and not 0.9.
    if (row == u"시방입도")
        memo.width = btchea[n].width;
    else if (digits == u"13")
        memo.width = 0.9;
    memo.left = btchea[n].left;
    return true;
}

QString BlendMemo_HeaderValue(QcGridModel& a_gr, const QString& column, BlendPrint print)
{
    // The chart shows set 1, the one-sheet report set 2, and other prints show both, as in
    // 6.52(6.48). Column names are matched without regard to ASCII case.
    if (UpperAscii(column) == u"JORIP") {
        const QString set1 = Grid_GetNamed(a_gr, u"JORIP"_s);
        const QString set2 = Grid_GetNamed(a_gr, u"LA_RE_JORIP"_s);
        switch (print) {
        case BlendPrint::Chart:
            return set1;
        case BlendPrint::OneSheet:
            return set2;
        default:
            return set1 + u"("_s + set2 + u")"_s;
        }
    }
    // A 품명 of exactly 잔골재 replaces the item name; other items fall through to the plain lookup.
    if (UpperAscii(column) == u"ITEM_NM" && Grid_GetNamed(a_gr, u"품명"_s) == u"잔골재")
        return u"잔골재"_s;
    return Grid_GetNamed(a_gr, column);
}

// The row names are those PrintGrid_FillMixed gives PR3_GR. In 보정배합비 and 보정2 rows 45 becomes (45),
// and in 보정1 rows it gains a trailing blank; blank values pass unchanged, so no empty brackets are
// printed.
QString BlendMemo_MixedValue(const QString& row, const QString& value)
{
    const bool blank = value.trimmed().isEmpty();
    if (row.contains(u"보정배합비") || row.contains(u"보정2"))
        return blank ? value : u"("_s + value + u")"_s;
    if (row.contains(u"보정1"))
        return blank ? value : value + u" "_s;
    return value;
}
