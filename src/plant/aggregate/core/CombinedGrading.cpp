/*
 * Works out a combined aggregate grading: sieve masses of several aggregates become passing
 * percentages, and these are blended by a calculated and a final set of ratios. CGrid_LoadRows
 * fills c_gr, Sieve_Calc writes the passing of each aggregate into 통과율k회, and Blend_Calc reads
 * those columns, so the masses must be calculated before the blend. Cells are found by column and
 * row names, and in c_gr the data starts at row 2, below two caption rows, with the 조립률 row
 * closing the list. The combinedGrading functions lay out the material and ratio grids and carry
 * values between them and the named fields of the header grid.
 */
#include "plant/aggregate/core/CombinedGrading.h"

#include "framework/core/DigitRules.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/Utilities.h"
#include "framework/quality/core/ItemTree.h"
#include "framework/quality/core/SieveAnalysis.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

#include <QColor>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Builds the name of a numbered column: slot("통과율", 3, "회") gives "통과율3회". The setup, the
// calculations and the save all form their names this way, so a renamed stem has to change in each
// of them.
QString slot(const QString& stem, int k, const QString& tail = QString())
{
    return stem + QString::number(k) + tail;
}

// One column of c_gr: the name by which code finds it, the caption shown in the first row, and the
// width, where 0 marks a column that carries data without being displayed.
struct Column
{
    QString name;
    QString caption;
    int width;
};

// Lists the columns of c_gr in grid order. The eight displayed columns come first and the 통과율k회
// block follows directly, which CGrid_Setup relies on by position; the columns after that block
// have width 0 and are reached by name.
QList<Column> layoutColumns()
{
    QList<Column> cols = {
        {u"체크기"_s, u"체크기\r\r(mm)"_s, 64},        {u"JORIP"_s, QString(), 20},
        {u"SIEVE_AMT"_s, u"남은량\r\r(g)"_s, 64},      {u"통과량"_s, u"통과량\r\r(g)"_s, 64},
        {u"남은량누계"_s, u"남은량\r\r누계(g)"_s, 64}, {u"남은율"_s, u"남은율\r\r(%)"_s, 64},
        {u"통과율"_s, u"통과율\r\r(%)"_s, 64},         {u"규격범위"_s, u"규격범위"_s, 72},
    };
    for (int k = 1; k <= kBlendSlots; ++k)
        cols << Column{slot(u"통과율"_s, k, u"회"_s), u"골재 NO별 통과율(%) 자료"_s, 64};
    for (int k = 1; k <= kBlendSlots; ++k) {
        cols << Column{slot(u"SIEVE_AMT"_s, k), u"남은량\r\r%1(g)"_s.arg(k), 0};
        for (const QString& stem : {u"통과량"_s, u"남은량누계"_s, u"남은율"_s})
            cols << Column{slot(stem, k), slot(stem, k), 0};
    }
    cols << Column{u"사용유무"_s, u"사용유무"_s, 0} << Column{u"SIEVE_CD"_s, u"체번호"_s, 0}
         << Column{u"ORD"_s, u"ORD"_s, 0} << Column{u"로그"_s, u"로그"_s, 0} << Column{u"R_MAX"_s, u"최대"_s, 0}
         << Column{u"R_MIN"_s, u"최소"_s, 0} << Column{u"그래프상"_s, u"그래프상"_s, 0}
         << Column{u"그래프하"_s, u"그래프하"_s, 0};
    for (int set = 1; set <= 2; ++set)
        for (int k = 1; k <= kBlendSlots; ++k) {
            const QString name = u"보정%1통과율%2회"_s.arg(set).arg(k);
            cols << Column{name, name, 0};
        }
    cols << Column{u"조립률1"_s, u"조립률1"_s, 0} << Column{u"조립률2"_s, u"조립률2"_s, 0};
    return cols;
}

QString text(const QcGridModel& g, const QString& col, int row)
{
    return Grid_GetCellByCol(g, col, row);
}
// Reads a cell as a number through StrToFloatSafe, so callers can add up cells without testing
// their text first.
double number(const QcGridModel& g, const QString& col, int row)
{
    return StrToFloatSafe(Grid_GetCellByCol(g, col, row));
}
void put(QcGridModel& g, const QString& col, int row, const QString& value)
{
    Grid_SetCellByCol(g, col, row, value);
}

// The row of the first "PAN" below the captions; -1 when none.
int panByName(const QcGridModel& c_gr)
{
    const int name = Grid_ColByName(c_gr, u"체크기"_s);
    if (name < 0)
        return -1;
    for (int r = 2; r < c_gr.rowCount(); ++r)
        if (c_gr.cellText(name, r).toUpper().contains(u"PAN"))
            return r;
    return -1;
}

// The last sieve row of the blend and the curves: the row above the pan row.
int lastSieveRow(const QcGridModel& c_gr)
{
    const int pan = panByName(c_gr);
    return (pan >= 0 ? pan : CGrid_PanRow(c_gr)) - 1;
}

// These names exist both in c_gr and in the scratch grid of Sieve_Calc, so one list serves to
// clear the results and to copy them across.
const QStringList kComputed = {u"통과량"_s, u"남은량누계"_s, u"남은율"_s, u"통과율"_s};

} // namespace

// Rebuilds c_gr from layoutColumns with two caption rows and one empty data row. It clears the
// grid first, so loaded rows are lost, and it must run before anything that looks columns up by
// name.
void CGrid_Setup(QcGridModel& c_gr)
{
    const QList<Column> cols = layoutColumns();
    c_gr.beginUpdate();
    c_gr.clear();
    c_gr.setColCount(int(cols.size()));
    c_gr.setRowCount(3);
    c_gr.setFixedRows(2);
    c_gr.setFixedCols(0);
    QStringList headers;
    // Must equal the number of columns that layoutColumns puts before 통과율1회. With four slots the
    // columns 8 to 11 get the second captions No1 to No4 under one shared caption, while columns 2
    // to 7 have their two caption rows merged.
    const int firstPassing = 8;
    for (int i = 0; i < cols.size(); ++i) {
        headers << cols[i].name;
        c_gr.setCellText(i, 0, cols[i].caption);
        c_gr.setColWidth(i, cols[i].width);
        if (i >= firstPassing && i < firstPassing + kBlendSlots)
            c_gr.setCellText(i, 1, u"No%1"_s.arg(i - firstPassing + 1));
        else if (i > 1 && i < firstPassing)
            c_gr.mergeCells(i, 0, 1, 2);
    }
    for (int i = 0; i < cols.size(); ++i)
        for (int r = 0; r < 2; ++r)
            c_gr.setAlignment(i, r, Qt::AlignCenter);
    // 체크기 and the narrow JORIP column beside it share one caption block of two columns by two
    // rows, which is why the loop above starts its merges at column 2.
    c_gr.mergeCells(0, 0, 2, 2);
    c_gr.mergeCells(firstPassing, 0, kBlendSlots, 1);
    c_gr.setColumnHeaders(headers);
    c_gr.endUpdate();
}

// Empties the data rows and lifts their write protection before cutting the grid back to three
// rows. Row 2 survives the cut, so without this step it would keep its old text and lock for the
// next load.
void CGrid_ClearRows(QcGridModel& c_gr)
{
    c_gr.beginUpdate();
    for (int r = 2; r < c_gr.rowCount(); ++r)
        for (int c = 0; c < c_gr.colCount(); ++c) {
            c_gr.setCellText(c, r, QString());
            c_gr.setReadOnly(c, r, false);
        }
    c_gr.setRowCount(3);
    c_gr.endUpdate();
}

// Writes one record per row from row 2 on and then adds the 조립률 row. The masses go into the
// per-aggregate columns SIEVE_AMTk; the displayed SIEVE_AMT column is filled at the end from the
// slot given by current.
void CGrid_LoadRows(QcGridModel& c_gr, const qcdb::RowSet& rows, int current)
{
    CGrid_ClearRows(c_gr);
    c_gr.beginUpdate();
    int row = 2;
    for (int i = 0; i < rows.size(); ++i, ++row) {
        if (row >= c_gr.rowCount())
            c_gr.setRowCount(row + 1);
        const QString ordNo = rows.text(i, "ORDNO");
        const QString rMax = rows.text(i, "R_MAX");
        const QString rMin = rows.text(i, "R_MIN");
        put(c_gr, u"SIEVE_CD"_s, row, rows.text(i, "SIEVE_CD"));
        put(c_gr, u"ORD"_s, row, ordNo);
        put(c_gr, u"로그"_s, row, rows.text(i, "LOGNO"));
        put(c_gr, u"R_MAX"_s, row, rMax);
        put(c_gr, u"R_MIN"_s, row, rMin);
        // Equal limits are shown once: 90 and 100 give "90 - 100", while 100 and 100 give "100".
        put(c_gr, u"규격범위"_s, row, rMin != rMax ? rMin + u" - "_s + rMax : rMin);
        put(c_gr, u"그래프상"_s, row, rows.text(i, "GUP"));
        put(c_gr, u"그래프하"_s, row, rows.text(i, "GDOWN"));
        // The pan is recognised by its ORDNO and named "PAN" whatever SIEVE_NM holds, because
        // panByName later finds the row by that text.
        put(c_gr, u"체크기"_s, row, ordNo == QLatin1String(kPanSieveCode) ? u"PAN"_s : rows.text(i, "SIEVE_NM"));
        put(c_gr, u"JORIP"_s, row, rows.text(i, "JORIP"));
        // A sieve with UYN "N" keeps its row and its loaded masses, but its mass cells become
        // read-only, both in the numbered columns and in the displayed one.
        const bool unused = rows.text(i, "UYN") == u"N";
        for (int k = 1; k <= kBlendSlots; ++k) {
            const QString col = slot(u"SIEVE_AMT"_s, k);
            put(c_gr, col, row, rows.text(i, col));
            Grid_SetReadOnlyByCol(c_gr, col, row, unused);
        }
        Grid_SetReadOnlyByCol(c_gr, u"SIEVE_AMT"_s, row, unused);
        put(c_gr, u"사용유무"_s, row, rows.text(i, "UYN"));
    }
    // With no records, row is still 2 and 조립률 lands in the first data row. CGrid_PanRow then
    // returns 1, and Sieve_Calc stops at its P < 2 test.
    if (row >= c_gr.rowCount())
        c_gr.setRowCount(row + 1);
    put(c_gr, u"체크기"_s, row, u"조립률"_s);
    c_gr.endUpdate();
    CGrid_ShowAggregate(c_gr, current);
}

// Copies the masses of one slot into the displayed SIEVE_AMT column; a slot number outside 1 to
// kBlendSlots changes nothing. The 조립률 row is copied too, so a modulus that Sieve_Calc put into
// SIEVE_AMT there is replaced by the slot's own cell.
void CGrid_ShowAggregate(QcGridModel& c_gr, int current)
{
    if (current < 1 || current > kBlendSlots)
        return;
    const QString from = slot(u"SIEVE_AMT"_s, current);
    for (int r = 2; r < c_gr.rowCount(); ++r)
        put(c_gr, u"SIEVE_AMT"_s, r, text(c_gr, from, r));
}

// Takes the row directly above the 조립률 row, without checking that it is named PAN: 조립률 in row 11
// gives 10. If no such row exists, the last row of the grid is returned.
int CGrid_PanRow(const QcGridModel& c_gr)
{
    const int name = Grid_ColByName(c_gr, u"체크기"_s);
    if (name >= 0)
        for (int r = 2; r < c_gr.rowCount(); ++r)
            if (c_gr.cellText(name, r).contains(u"조립률"))
                return r - 1;
    return c_gr.rowCount() - 1;
}

// Builds the SIEVE grid from c_gr, one row per sieve and the pan last. The headers are set even
// when itemCd is blank, so the caller then gets a grid with its columns but no rows.
void SieveSave_Fill(const QcGridModel& c_gr, const QString& itemCd, QcGridModel& SIEVE)
{
    static const QStringList columns = {u"ORDNO"_s,      u"SIEVE_CD"_s,   u"SIEVE_AMT1"_s, u"SIEVE_AMT2"_s,
                                        u"SIEVE_AMT3"_s, u"SIEVE_AMT4"_s, u"R_MAX"_s,      u"R_MIN"_s};
    SIEVE.clear();
    SIEVE.setHint(u"QM_QCC_0016_SIEVE"_s);
    SIEVE.setFixedRows(0);
    SIEVE.setFixedCols(0);
    SIEVE.setColCount(int(columns.size()));
    SIEVE.setRowCount(0);
    SIEVE.setColumnHeaders(columns);
    if (itemCd.trimmed().isEmpty())
        return;
    const int pan = panByName(c_gr);
    // Without a pan row the sieves still keep their masses: every row above the 조립률 row is a sieve.
    const int end = pan >= 0 ? pan : CGrid_PanRow(c_gr) + 1;
    auto copyRow = [&](int from, const QString& ordNo, bool isPan) {
        const int r = SIEVE.rowCount();
        SIEVE.setRowCount(r + 1);
        SIEVE.setCellText(0, r, ordNo);
        SIEVE.setCellText(1, r, isPan ? QString::fromLatin1(kPanSieveCode) : text(c_gr, u"SIEVE_CD"_s, from));
        // The cells are written by position, so the order of the columns list matters: SIEVE_AMT1
        // to SIEVE_AMT4 stand at 2 to 5, followed by R_MAX at 6 and R_MIN at 7. The pan row leaves
        // those two unset.
        for (int k = 1; k <= kBlendSlots; ++k)
            SIEVE.setCellText(1 + k, r, text(c_gr, slot(u"SIEVE_AMT"_s, k), from));
        if (!isPan) {
            SIEVE.setCellText(6, r, text(c_gr, u"R_MAX"_s, from));
            SIEVE.setCellText(7, r, text(c_gr, u"R_MIN"_s, from));
        }
    };
    // Sieves are numbered from 0 in grid order, not by the ORD they were loaded with. The pan gets
    // the sieve count plus 2: three sieves become 0, 1 and 2, and the pan 5.
    int i = 0;
    for (int r = 2; r < end; ++r, ++i)
        copyRow(r, QString::number(i), false);
    if (pan >= 0)
        copyRow(pan, QString::number(i + 2), true);
}

// Calculates the slots first to last, limited to 1 to kBlendSlots, by running each through the
// three-argument Sieve_Calc on a scratch grid and copying the results back. A slot without usable
// masses has its passing column blanked, so Aggregate_HasData and Blend_Calc do not count an
// earlier result.
void Sieve_Calc(QcGridModel& c_gr, const QString& decimalsOption, int first, int last, int current)
{
    const int P = CGrid_PanRow(c_gr);
    if (P < 2)
        return;
    // When c_gr has no 조립률 row, CGrid_PanRow returns the last row and fmRow lies just past the
    // grid. The bounds tests here and below keep the modulus from being written there.
    const int fmRow = P + 1;
    if (fmRow < c_gr.rowCount())
        put(c_gr, u"SIEVE_AMT"_s, fmRow, QString());

    // Each aggregate goes through the shared sieve core on a grid of its own: the sieve rows with their codes and
    // counted-sieve marks, the aggregate's masses, the pan, then the 조립률 row.
    const SieveGridNames names = SieveGridNames::processNames();
    QcGridModel scratch;
    Sieve_GridInit(scratch, names);
    // Rows 2 to P + 1 carry the same numbers as in c_gr, which lets the results be copied back row
    // for row. The extra row is the 조립률 row.
    scratch.setRowCount(P + 2);
    for (int r = 2; r <= P; ++r) {
        Grid_SetCellByCol(scratch, names.code, r, text(c_gr, u"SIEVE_CD"_s, r));
        Grid_SetCellByCol(scratch, u"JORIP"_s, r, text(c_gr, u"JORIP"_s, r));
        // Row P is named PAN whatever c_gr calls it, and the sieves get their row number as name;
        // their codes and JORIP marks are the real ones.
        Grid_SetCellByCol(scratch, u"체크기"_s, r, r == P ? u"PAN"_s : QString::number(r));
    }
    Grid_SetCellByCol(scratch, u"체크기"_s, P + 1, u"조립률"_s);

    for (int k = std::max(first, 1); k <= std::min(last, kBlendSlots); ++k) {
        const QString mass = slot(u"SIEVE_AMT"_s, k);
        const QString passK = slot(u"통과율"_s, k, u"회"_s);
        // The scratch grid is reused for all slots, so the masses are overwritten and the computed
        // columns and the modulus cell emptied, or values of the previous aggregate would remain.
        for (int r = 2; r <= P; ++r) {
            Grid_SetCellByCol(scratch, names.mass, r, text(c_gr, mass, r));
            for (const QString& col : kComputed)
                Grid_SetCellByCol(scratch, col, r, QString());
        }
        Grid_SetCellByCol(scratch, names.mass, P + 1, QString());
        // The total is taken from c_gr and includes the pan in row P.
        double total = 0;
        for (int r = 2; r <= P; ++r)
            total += number(c_gr, mass, r);
        const SieveCalcResult result = Sieve_Calc(scratch, names, decimalsOption);
        if (result.state != SieveCalcResult::State::Computed || total == 0) {
            // No masses on the sieves (or none at all): the aggregate has no passing and no fineness modulus.
            for (int r = 2; r <= P; ++r) {
                if (k == current)
                    for (const QString& col : kComputed)
                        put(c_gr, col, r, QString());
                put(c_gr, passK, r, QString());
            }
            if (fmRow < c_gr.rowCount())
                put(c_gr, passK, fmRow, QString());
            continue;
        }
        // The results go to the displayed columns and to the numbered columns of slot k, so that
        // an aggregate's figures stay available when another one is displayed.
        for (int r = 2; r <= P; ++r) {
            for (const QString& col : kComputed)
                put(c_gr, col, r, Grid_GetCellByCol(scratch, col, r));
            put(c_gr, passK, r, Grid_GetCellByCol(scratch, u"통과율"_s, r));
            put(c_gr, slot(u"통과량"_s, k), r, Grid_GetCellByCol(scratch, u"통과량"_s, r));
            put(c_gr, slot(u"남은량누계"_s, k), r, Grid_GetCellByCol(scratch, u"남은량누계"_s, r));
            put(c_gr, slot(u"남은율"_s, k), r, Grid_GetCellByCol(scratch, u"남은율"_s, r));
        }
        if (fmRow < c_gr.rowCount()) {
            put(c_gr, u"SIEVE_AMT"_s, fmRow, result.modulusText);
            put(c_gr, passK, fmRow, result.modulusText);
        }
    }
}

// Judges a slot by its passing percentages rather than its masses, so Sieve_Calc has to run first.
// Blend_Calc uses this to leave aggregates without results out of h_gr.
bool Aggregate_HasData(const QcGridModel& c_gr, int k)
{
    const QString col = slot(u"통과율"_s, k, u"회"_s);
    double sum = 0;
    for (int r = 2; r < c_gr.rowCount(); ++r)
        sum += number(c_gr, col, r);
    return sum != 0;
}

// Builds the empty result table with named rows and columns. After four heading rows the sieve
// rows alternate between the sets: 보정1NO1 is row 4, 보정2NO1 row 5, and 보정2NO13 row 29.
void HGrid_Setup(QcGridModel& h_gr)
{
    QStringList rows = {u"골재구분"_s, u"기본배합비"_s, u"보정배합비"_s, u"체크기"_s};
    for (int n = 1; n <= 13; ++n)
        rows << u"보정1NO%1"_s.arg(n) << u"보정2NO%1"_s.arg(n);
    const QStringList cols = {u"체크기"_s, u"골재1"_s,    u"골재2"_s,   u"골재3"_s,
                              u"골재4"_s,  u"합성입도"_s, u"입도기준"_s};
    h_gr.beginUpdate();
    h_gr.clear();
    h_gr.setColCount(int(cols.size()));
    h_gr.setRowCount(int(rows.size()));
    h_gr.setFixedRows(0);
    h_gr.setFixedCols(0);
    h_gr.setColumnHeaders(cols);
    h_gr.setRowHeaders(rows);
    const int widths[] = {120, 90, 90, 90, 90, 120, 120};
    for (int c = 0; c < cols.size(); ++c)
        h_gr.setColWidth(c, widths[c]);
    h_gr.setCellText(0, 0, u"사용자재"_s);
    h_gr.setCellText(0, 1, u"합성배합비(%)"_s);
    h_gr.setCellText(0, 2, u"보정배합비(%)"_s);
    h_gr.setCellText(0, 3, u"체크기"_s);
    // Each pair of rows shares one sieve name cell, which is why Blend_Calc writes 체크기 into the
    // 보정1 row alone.
    for (int r = 4; r < rows.size(); r += 2)
        h_gr.mergeCells(0, r, 1, 2);
    // The basic ratios and their sieve rows in blue, the corrected ones in red.
    for (int r = 0; r < rows.size(); ++r) {
        const QString& n = rows[r];
        const bool basic = n == u"기본배합비" || n.startsWith(u"보정1NO");
        const bool corrected = n == u"보정배합비" || n.startsWith(u"보정2NO");
        if (!basic && !corrected)
            continue;
        for (int c = 1; c < cols.size(); ++c) {
            h_gr.setFontColor(c, r, basic ? QColor(0, 0, 255) : QColor(255, 0, 0));
            h_gr.setCellBold(c, r, true);
        }
    }
    h_gr.options().fitText = true; // the aggregates' names stand whole
    h_gr.endUpdate();
}

namespace {

// Gives the standard as one text, such as "90-100", or the single value when both limits are the
// same text.
QString bandText(const QcGridModel& c_gr, int r)
{
    const QString lo = text(c_gr, u"R_MIN"_s, r);
    const QString hi = text(c_gr, u"R_MAX"_s, r);
    return lo == hi ? lo : lo + u"-"_s + hi;
}

} // namespace

// Blends the passings twice, with set 0 from the row 계산된배합비 and set 1 from 최종보정배합비. It writes the
// shares and combined passings to c_gr, sums and moduli to Sub_d_gr, the moduli again to a_gr, and
// the printable table to h_gr. A ratio row or column that is not found is treated as blank.
void Blend_Calc(QcGridModel& c_gr, QcGridModel& Sub_d_gr, QcGridModel& a_gr, QcGridModel& h_gr)
{
    const QString rowName[2] = {u"계산된배합비"_s, u"최종보정배합비"_s};
    const int sumCol = Grid_ColByName(Sub_d_gr, u"합계"_s);
    const int fmCol = Grid_ColByName(Sub_d_gr, u"조립률"_s);
    int ratioRow[2];
    int slotCol[kBlendSlots + 1];
    for (int k = 1; k <= kBlendSlots; ++k)
        slotCol[k] = Grid_ColByName(Sub_d_gr, slot(u"자재"_s, k));
    for (int s = 0; s < 2; ++s) {
        ratioRow[s] = Grid_RowByName(Sub_d_gr, rowName[s]);
        if (ratioRow[s] < 0 || sumCol < 0)
            continue;
        double sum = 0;
        for (int k = 1; k <= kBlendSlots; ++k)
            if (slotCol[k] >= 0)
                sum += StrToFloatSafe(Sub_d_gr.cellText(slotCol[k], ratioRow[s]));
        if (sum != 0)
            Sub_d_gr.setCellText(sumCol, ratioRow[s], FormatNumber(u"#0.##"_s, sum));
    }
    auto ratioText = [&](int s, int k) {
        return ratioRow[s] >= 0 && slotCol[k] >= 0 ? Sub_d_gr.cellText(slotCol[k], ratioRow[s]) : QString();
    };

    const int P = lastSieveRow(c_gr);
    // The vectors are indexed by grid row. They reach beyond the last sieve P because the modulus
    // loop runs to P + 1 and looks one row further.
    const int size = std::max(P + 3, 3);
    std::vector<double> sigma[2] = {std::vector<double>(size, 0.0), std::vector<double>(size, 0.0)};
    for (int i = 2; i <= P; ++i) {
        for (int k = 1; k <= kBlendSlots; ++k) {
            const double passing = number(c_gr, slot(u"통과율"_s, k, u"회"_s), i);
            for (int s = 0; s < 2; ++s) {
                const QString share = u"보정%1통과율%2회"_s.arg(s + 1).arg(k);
                const QString ratio = ratioText(s, k);
                // A blank ratio leaves the share blank and adds nothing, whereas a ratio typed as
                // 0 gives a share of 0.
                if (ratio.trimmed().isEmpty()) {
                    put(c_gr, share, i, QString());
                    continue;
                }
                // Shares are rounded to one decimal before they are added, so the combined passing
                // agrees with the shares on display. Ratios 33.3 and 66.7 with passings 85.5 and
                // 60 give 28.5 and 40.0, together 68.5.
                const double v = RoundDigits(1, StrToFloatSafe(ratio) * passing / 100.0);
                put(c_gr, share, i, FormatNumber(u"#0.0"_s, v));
                sigma[s][i] += v;
            }
        }
        for (int s = 0; s < 2; ++s) {
            const double v = sigma[s][i];
            put(c_gr, slot(u"조립률"_s, s + 1), i, v == 100 ? u"100"_s : v == 0 ? u"0"_s : FormatNumber(u"#0.0"_s, v));
        }
    }

    double F[2] = {0, 0};
    // Adds up 100 minus the combined passing for the rows marked "*" in JORIP. This has to follow
    // the loop above, because it may alter sigma: the 조립률1 and 조립률2 texts are already written by
    // then and keep the true passings.
    for (int i = 2; i <= P + 1 && P >= 2; ++i) {
        if (text(c_gr, u"JORIP"_s, i).trimmed() == u"*") {
            for (int s = 0; s < 2; ++s) {
                F[s] += 100.0 - sigma[s][i];
                // A sieve below a counted sieve that passes nothing counts with the passing of the sieve above.
                if (i != P && i + 1 < size && sigma[s][i + 1] == 0)
                    sigma[s][i + 1] = sigma[s][i];
            }
        }
        if (i == P + 1)
            for (int s = 0; s < 2; ++s)
                F[s] = SieveCode_SortKey(text(c_gr, u"SIEVE_CD"_s, P), F[s]);
    }
    for (int s = 0; s < 2; ++s) {
        if (ratioRow[s] < 0 || fmCol < 0)
            continue;
        // Without a ratio sum there is no blend, so the modulus stays blank instead of showing a
        // figure. Otherwise the total is divided by 100: 672 gives 6.72.
        const bool summed = sumCol >= 0 && StrToFloatSafe(Sub_d_gr.cellText(sumCol, ratioRow[s])) != 0;
        Sub_d_gr.setCellText(fmCol, ratioRow[s],
                             summed ? FormatNumber(u"#0.00"_s, RoundDigits(2, F[s] / 100.0)) : QString());
    }
    const QString fm1 = ratioRow[0] >= 0 && fmCol >= 0 ? Sub_d_gr.cellText(fmCol, ratioRow[0]) : QString();
    const QString fm2 = ratioRow[1] >= 0 && fmCol >= 0 ? Sub_d_gr.cellText(fmCol, ratioRow[1]) : QString();
    Grid_SetNamed(a_gr, u"JORIP"_s, fm1);
    Grid_SetNamed(a_gr, u"LA_RE_JORIP"_s, fm2);

    // The table is rebuilt on every run, so columns and sieves of an earlier blend cannot linger
    // when fewer aggregates have data now.
    HGrid_Setup(h_gr);
    const int hRows = h_gr.rowCount();
    int n = 0;
    for (int k = 1; k <= kBlendSlots; ++k) {
        if (!Aggregate_HasData(c_gr, k))
            continue;
        // Aggregates with data close up to the left: if slots 1 and 3 have results, they fill 골재1
        // and 골재2. Names, ratios and shares are still read by the slot number k.
        ++n;
        const QString col = slot(u"골재"_s, n);
        Grid_SetCellByNames(h_gr, col, u"골재구분"_s, Grid_GetNamed(a_gr, slot(u"USE_ITEM_NM"_s, k)));
        Grid_SetCellByNames(h_gr, col, u"기본배합비"_s, ratioText(0, k));
        Grid_SetCellByNames(h_gr, col, u"보정배합비"_s, u"("_s + ratioText(1, k) + u")"_s);
        // Grid row 2 is NO1, so row i belongs to NO(i - 1), and NO13, the last one HGrid_Setup
        // creates, is row 14. Values of the corrected set stand in brackets.
        for (int i = 2; i <= P; ++i) {
            Grid_SetCellByNames(h_gr, col, u"보정1NO%1"_s.arg(i - 1), text(c_gr, u"보정1통과율%1회"_s.arg(k), i));
            Grid_SetCellByNames(h_gr, col, u"보정2NO%1"_s.arg(i - 1),
                                u"("_s + text(c_gr, u"보정2통과율%1회"_s.arg(k), i) + u")"_s);
        }
    }
    for (int i = 2; i <= P; ++i) {
        const QString r1 = u"보정1NO%1"_s.arg(i - 1);
        const QString r2 = u"보정2NO%1"_s.arg(i - 1);
        Grid_SetCellByNames(h_gr, u"체크기"_s, r1, text(c_gr, u"체크기"_s, i));
        Grid_SetCellByNames(h_gr, u"합성입도"_s, r1, text(c_gr, u"조립률1"_s, i));
        Grid_SetCellByNames(h_gr, u"입도기준"_s, r1, bandText(c_gr, i));
        Grid_SetCellByNames(h_gr, u"합성입도"_s, r2, u"("_s + text(c_gr, u"조립률2"_s, i) + u")"_s);
    }
    Q_UNUSED(hRows);
}

// Turns a stored ratio into the text to show. Zero becomes blank, which Blend_Calc treats as an
// unused slot, and 35 becomes "35.0".
QString FinalRatio_LoadText(const QString& stored)
{
    const double v = StrToFloatSafe(stored);
    return v == 0 ? QString() : FormatNumber(u"#0.0"_s, v);
}

// Formats a ratio after typing. Blank input stays blank, but a typed 0 becomes "0.0", unlike in
// FinalRatio_LoadText, where a stored zero disappears.
QString FinalRatio_LeaveText(const QString& typed)
{
    return typed.trimmed().isEmpty() ? typed : FormatNumber(u"#0.0"_s, StrToFloatSafe(typed));
}

// Adds up a ratio row with the typed text standing in for the cell of one slot. typedCol is a slot
// number from 1, not a grid column: with 40, 35 and 25 stored and 30 typed for slot 2, the sum is
// 95. A number outside the slots adds the stored cells alone.
QString RatioRow_SumText(const QcGridModel& Sub_d_gr, const QString& row, int typedCol, const QString& typed)
{
    const int r = Grid_RowByName(Sub_d_gr, row);
    double sum = 0;
    for (int k = 1; k <= kBlendSlots; ++k) {
        if (k == typedCol) {
            sum += StrToFloatSafe(typed);
            continue;
        }
        const int c = Grid_ColByName(Sub_d_gr, slot(u"자재"_s, k));
        if (r >= 0 && c >= 0)
            sum += StrToFloatSafe(Sub_d_gr.cellText(c, r));
    }
    return FormatNumber(u"#0.##"_s, sum);
}

namespace combinedGrading {

namespace {

QString slotName(int k)
{
    return u"자재"_s + QString::number(k);
}

} // namespace

// Lays out the grid for the materials and remarks of the four slots. Code addresses the cells by
// the header names, which are separate from the captions written into the cells, so a caption can
// change without breaking a lookup.
void layOutMaterials(QcGridModel& d)
{
    Grid_StdLook(d);
    d.beginUpdate();
    d.setColCount(6);
    d.setRowCount(3);
    d.setFixedRows(1);
    d.setFixedCols(2);
    d.setColumnHeaders({"", "구분", "자재1", "자재2", "자재3", "자재4"});
    d.setRowHeaders({"", "사용자재", "비고"});
    d.setColWidth(0, 0);
    d.setColWidth(1, 100);
    for (int k = 1; k <= kBlendSlots; ++k)
        d.setColWidth(k + 1, 150);
    d.setCellText(1, 0, u"구 분"_s);
    d.setCellText(1, 1, u"사용자재"_s);
    d.setCellText(1, 2, u"비고"_s);
    for (int c = 1; c < 6; ++c)
        d.setAlignment(c, 0, Qt::AlignCenter);
    d.options().editing = true;
    d.options().enterMoves = GridEnterMove::Down;
    d.options().fitText = true;
    d.endUpdate();
}

// Lays out the ratio grid that Blend_Calc reads and completes. The row names 계산된배합비 and 최종보정배합비
// must match those used there; "(%)" belongs to the captions alone. Rows 3 and 4 take the blue and
// red that HGrid_Setup gives the two sets.
void layOutRatios(QcGridModel& s)
{
    Grid_StdLook(s);
    s.beginUpdate();
    s.setColCount(8);
    s.setRowCount(5);
    s.setFixedRows(1);
    s.setFixedCols(2);
    s.setColumnHeaders({"", "구분", "자재1", "자재2", "자재3", "자재4", "합계", "조립률"});
    s.setRowHeaders({"", "사용자재", "비고", "계산된배합비", "최종보정배합비"});
    const QStringList captions{"", "구 분", "자재1", "자재2", "자재3", "자재4", "합계", "조립률"};
    const int widths[] = {0, 100, 120, 120, 120, 120, 70, 70};
    for (int c = 0; c < 8; ++c) {
        s.setColWidth(c, widths[c]);
        s.setCellText(c, 0, captions[c]);
    }
    const QStringList rows{"", "사용자재", "비고", "계산된배합비(%)", "최종보정배합비(%)"};
    for (int r = 1; r < 5; ++r)
        s.setCellText(1, r, rows[r]);
    for (int c = 2; c < 8; ++c) {
        s.setAlignment(c, 0, Qt::AlignCenter);
        for (int r = 1; r < 5; ++r)
            s.setAlignment(c, r, Qt::AlignRight | Qt::AlignVCenter);
        s.setFontColor(c, 3, QColor(0, 0, 255));
        s.setCellBold(c, 3, true);
        s.setFontColor(c, 4, QColor(255, 0, 0));
        s.setCellBold(c, 4, true);
    }
    s.options().editing = true;
    s.options().enterMoves = GridEnterMove::Right;
    s.options().fitText = true;
    s.endUpdate();
}

// Derives the displayed fields from the record already held in the header grid: 종류 from MITEMG_NM,
// and 규격 from ITEM_NM and ITEMG_NM. The final ratios are reformatted in place, so a stored zero is
// blank from here on.
void showHeader(QcGridModel& a, const QString& productName)
{
    Grid_SetNamed(a, u"품명"_s, productName);
    Grid_SetNamed(a, u"종류"_s, Grid_GetNamed(a, u"MITEMG_NM"_s));
    Grid_SetNamed(a, u"규격"_s, materialGradeText(Grid_GetNamed(a, u"ITEM_NM"_s), Grid_GetNamed(a, u"ITEMG_NM"_s)));
    for (int k = 1; k <= kBlendSlots; ++k) {
        const QString field = u"LA_RE_RATE"_s + QString::number(k);
        Grid_SetNamed(a, field, FinalRatio_LoadText(Grid_GetNamed(a, field)));
    }
}

// Gathers names and remarks from the material grid and the final ratios from the ratio grid into
// the numbered header fields. It overwrites LA_RE_RATEk, so the ratio grid must have been filled
// by copyToCorrection beforehand, or blanks replace the loaded ratios. Blend_Calc takes the
// aggregates' names from the USE_ITEM_NMk set here.
void collectHeader(QcGridModel& a, const QcGridModel& d, const QcGridModel& s)
{
    for (int k = 1; k <= kBlendSlots; ++k) {
        const QString k_ = QString::number(k);
        Grid_SetNamed(a, u"USE_ITEM_NM"_s + k_, Grid_GetCellByRow(d, Grid_ColByName(d, slotName(k)), u"사용자재"_s));
        Grid_SetNamed(a, u"REMARK"_s + k_, Grid_GetCellByRow(d, Grid_ColByName(d, slotName(k)), u"비고"_s));
        Grid_SetNamed(a, u"LA_RE_RATE"_s + k_,
                      Grid_GetCellByRow(s, Grid_ColByName(s, slotName(k)), u"최종보정배합비"_s));
    }
}

// Starts the ratio grid afresh from the header and material grids. All cells from column 2 and row
// 1 on are emptied first, including the calculated ratios, the sums and the moduli; materials,
// remarks and final ratios are then put back, while the calculated row stays blank.
void copyToCorrection(QcGridModel& a, const QcGridModel& d, QcGridModel& subA, QcGridModel& s)
{
    for (const QString& n : {u"INSPT_DT"_s, u"LOTNO"_s, u"관리자"_s, u"품명"_s, u"종류"_s, u"규격"_s})
        Grid_SetNamed(subA, n, Grid_GetNamed(a, n));
    for (int c = 2; c < s.colCount(); ++c)
        for (int r = 1; r < s.rowCount(); ++r)
            s.setCellText(c, r, QString());
    for (int k = 1; k <= kBlendSlots; ++k) {
        const int dc = Grid_ColByName(d, slotName(k));
        Grid_SetCellByNames(s, slotName(k), u"사용자재"_s, Grid_GetCellByRow(d, dc, u"사용자재"_s));
        Grid_SetCellByNames(s, slotName(k), u"비고"_s, Grid_GetCellByRow(d, dc, u"비고"_s));
        Grid_SetCellByNames(s, slotName(k), u"최종보정배합비"_s,
                            Grid_GetNamed(a, u"LA_RE_RATE"_s + QString::number(k)));
    }
}

// Takes a material chosen in the tree into the header. With same set, just the grade text and
// ITEM_NM change, and product, kind and the codes stay as they were; otherwise all of them are
// replaced together.
void pickGrade(QcGridModel& a, const MaterialPick& pick, bool same)
{
    const QString grade = materialGradeText(pick.leaf.ITEM_NM, pick.leaf.ITEMG_NM);
    if (same) {
        Grid_SetNamed(a, u"규격"_s, grade);
        Grid_SetNamed(a, u"ITEM_NM"_s, pick.leaf.ITEM_NM);
        return;
    }
    // The product name is the root above the grade, as a loaded record shows it (in a tree of two levels the
    // kind is that root).
    Grid_SetNamed(a, u"품명"_s, pick.rootName);
    Grid_SetNamed(a, u"종류"_s, pick.kindName);
    Grid_SetNamed(a, u"MITEMG_NM"_s, pick.kindName);
    // A pick without a kind stores a blank code rather than the number held in kindItemgCd.
    Grid_SetNamed(a, u"MITEMG_CD"_s, pick.hasKind ? QString::number(pick.kindItemgCd) : QString());
    Grid_SetNamed(a, u"규격"_s, grade);
    Grid_SetNamed(a, u"ITEM_CD"_s, QString::number(pick.leaf.ITEM_CD));
    Grid_SetNamed(a, u"ITEMG_CD"_s, QString::number(pick.leaf.ITEMG_CD));
    Grid_SetNamed(a, u"ITEMG_NM"_s, pick.leaf.ITEMG_NM);
    Grid_SetNamed(a, u"ITEM_NM"_s, pick.leaf.ITEM_NM);
}

// Runs the sieve list procedure and returns its rows. A failed call is thrown as DbError, so an
// empty result means that the procedure ran and returned no rows; callers must be ready for the
// exception.
qcdb::RowSet readSieves(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& inCd,
                        const QString& itemCd)
{
    qcdb::ProcCall call(db, u"QM_QCC_0016_SIEVE_LST01_SP"_s);
    call.addInput(u"@AS_BUMUNCODE"_s, buMunCode);
    call.addInput(u"@AS_SUBSITE_CD"_s, subsiteCd);
    call.addInput(u"@AS_IN_CD"_s, inCd);
    call.addInput(u"@AI_ITEM_CD"_s, itemCd);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

} // namespace combinedGrading
