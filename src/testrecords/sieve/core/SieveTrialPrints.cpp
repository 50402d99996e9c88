/*
 * Turns the calculated trial grid into the cells of two printed reports and writes them into a
 * loaded report. For the test report the data passes through two stages: a flat staging grid with
 * two trials side by side per block of rows, then one caption-addressed table per page, from which
 * the tagged memos are resolved. Which trials print is decided by their passing percentages, so
 * the grid must have been calculated first. Grid rows 0 and 1 are headers, and the modulus row,
 * found by its caption, ends the sieve rows. The graph report skips the staging and reads the
 * averages straight from the grid.
 */
#include "testrecords/sieve/core/SieveTrialPrints.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/GradingCurve.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"
#include "report/core/ReportServices.h"
#include "report/core/TaggedMemoFill.h"
#include "testrecords/sieve/core/SieveTrials.h"
#include "widgets/core/QcGridModel.h"

using namespace Qt::StringLiterals;

namespace {

// Both the row names NO11 … NO313 and the overflow check in TrialsPrint_Pages derive from this, so
// it has to agree with the rows the template's tags ask for.
constexpr int kBlockRows = 13;
constexpr int kGraphColumns = 13;

// An absent column reads as empty text; the row is not checked and must exist.
QString cell(const QcGridModel& g, const QString& column, int row)
{
    const int c = Grid_ColByName(g, column);
    return c < 0 ? QString() : g.cellText(c, row);
}

// The caption of a sieve as the test report shows it: up to its first "(".
QString shortCaption(const QString& caption)
{
    // For example "5mm(No.4)" becomes "5mm".
    const qsizetype at = caption.indexOf(u'(');
    return at < 0 ? caption : caption.left(at);
}

// The digit at the end of a name is the side; TrialsPrint_Stage and TrialsPrint_Pages append it to
// a common stem, so renaming a column here means changing the stems in both.
const QStringList kPr1Columns = {u"골재1"_s,       u"번호1"_s,   u"체크기"_s,  u"남은량1"_s, u"남은량누계1"_s,
                                 u"남은율1"_s,     u"통과율1"_s, u"골재2"_s,   u"번호2"_s,   u"남은량2"_s,
                                 u"남은량누계2"_s, u"남은율2"_s, u"통과율2"_s, u"최대"_s,    u"최소"_s};
const QStringList kIpdoColumns = {u"구분"_s,        u"체크기"_s,      u"번호1"_s,   u"남은량1"_s,
                                  u"남은량누계1"_s, u"남은율1"_s,     u"통과율1"_s, u"번호2"_s,
                                  u"남은량2"_s,     u"남은량누계2"_s, u"남은율2"_s, u"통과율2"_s};

// Block and position are joined without a separator: NO111 is block 1, position 11. This stays
// unambiguous while the block has a single digit.
QStringList ipdoRows()
{
    QStringList rows;
    for (int b = 1; b <= 3; ++b)
        for (int p = 1; p <= kBlockRows; ++p)
            rows << u"NO%1%2"_s.arg(b).arg(p);
    return rows;
}

// Must build the same text as ipdoRows, because TrialPrintTable::set silently drops a write to an
// unknown row.
QString ipdoRow(int block, int position)
{
    return u"NO%1%2"_s.arg(block).arg(position);
}

// Where each c_gr row prints within a block (1 … 13), -1 for a row left off. The pan and the modulus row always
// print, the modulus row after one empty row; a sieve prints when it has limits or a mass in a trial that takes
// part. Every block and every page uses the same positions, so the sieve names stand beside their values.
QList<int> printPositions(const QcGridModel& c_gr, const QList<int>& trials)
{
    // The headers, the hidden sieves and anything below the modulus row stay at -1, which callers
    // must test before using a position.
    QList<int> pos(c_gr.rowCount(), -1);
    const int fmRow = SieveTrials_ModulusRow(c_gr);
    if (fmRow < 0)
        return pos;
    int at = 0;
    for (int r = 2; r <= fmRow; ++r) {
        const bool special = r == fmRow || cell(c_gr, u"체크기"_s, r) == u"PAN";
        // The two limits are joined before the blank test, so either one is enough to show the
        // sieve.
        bool shown = special || !(cell(c_gr, u"R_MAX"_s, r) + cell(c_gr, u"R_MIN"_s, r)).trimmed().isEmpty();
        for (int n : trials)
            shown = shown || !cell(c_gr, u"SIEVE_AMT"_s + QString::number(n), r).trimmed().isEmpty();
        if (!shown)
            continue;
        // The step of 2 makes the empty row. With 8 sieves shown the pan stands at 9 and the
        // modulus at 11. Eleven rows up to the pan put the modulus at 13, the last place of a
        // block; a twelfth pushes it to 14, which the caller has to leave out.
        at += r == fmRow ? 2 : 1;
        pos[r] = at;
    }
    return pos;
}

// Each text is listed once, so the same trouble on two pages gives one entry; a null list turns
// the reporting off.
void problem(QStringList* problems, const QString& text)
{
    if (problems && !problems->contains(text))
        *problems << text;
}

} // namespace

// Sizes cells from the captions. Code that changes columns or rows afterwards has to call clear()
// before set or text, since both index cells by caption position.
TrialPrintTable::TrialPrintTable(const QStringList& columns, const QStringList& rows) : columns(columns), rows(rows)
{
    clear();
}

int TrialPrintTable::col(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int TrialPrintTable::row(const QString& name) const
{
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// An unknown caption and an empty cell look alike here; tableResolver tells them apart by asking
// col and row first. The parameter is named rowName because row would hide the method.
QString TrialPrintTable::text(const QString& column, const QString& rowName) const
{
    const int c = col(column), r = row(rowName);
    return c < 0 || r < 0 ? QString() : cells[r][c];
}

void TrialPrintTable::set(const QString& column, const QString& rowName, const QString& text)
{
    const int c = col(column), r = row(rowName);
    if (c >= 0 && r >= 0)
        cells[r][c] = text;
}

void TrialPrintTable::clear()
{
    // Every cell is created as an empty string, so that set can assign by index.
    cells.clear();
    for (int r = 0; r < rows.size(); ++r)
        cells << QStringList(QList<QString>(columns.size()));
}

QList<int> TrialsPrint_TakingPart(const QcGridModel& c_gr, int trialCount)
{
    QList<int> out;
    // Without a modulus row this becomes -2, the loop below sums nothing and no trial takes part.
    const int pan = SieveTrials_ModulusRow(c_gr) - 1;
    for (int n = 1; n <= std::min(trialCount, kMaxSieveTrials); ++n) {
        double sum = 0;
        for (int r = 2; r <= pan; ++r)
            sum += StrToFloatSafe(cell(c_gr, u"통과율%1회"_s.arg(n), r));
        if (sum != 0)
            out << n;
    }
    return out;
}

// Rebuilds pr1_gr completely. A block has one row for each c_gr row below the headers, hidden
// sieves and the modulus row included; leaving rows out is left to TrialsPrint_Pages.
void TrialsPrint_Stage(const QcGridModel& c_gr, int trialCount, QcGridModel& pr1_gr)
{
    const QList<int> trials = TrialsPrint_TakingPart(c_gr, trialCount);
    const int blockRows = std::max(0, c_gr.rowCount() - 2);
    pr1_gr.beginUpdate();
    pr1_gr.clear();
    pr1_gr.setFixedRows(0);
    pr1_gr.setFixedCols(0);
    pr1_gr.setColCount(int(kPr1Columns.size()));
    pr1_gr.setColumnHeaders(kPr1Columns);
    // An odd count rounds up: 3 trials with 10 rows per block need 2 blocks, 20 rows.
    pr1_gr.setRowCount(int((trials.size() + 1) / 2) * blockRows);
    for (int m = 1; m <= trials.size(); ++m) {
        const int n = trials[m - 1];
        const QString side = m % 2 ? u"1"_s : u"2"_s;
        // Trials m = 1 and 2 start at row 0, m = 3 and 4 at blockRows.
        const int base = (m + 1) / 2 * blockRows - blockRows;
        // A trial prints under its own number: a trial left out (not tested) leaves its number unused, it does not
        // move the later trials up.
        Grid_SetCellByCol(pr1_gr, u"번호"_s + side, base, QString::number(n) + u"회"_s);
        for (int r = 2; r < c_gr.rowCount(); ++r) {
            const int row = base + r - 2;
            // Side 1 is filled in every block, even when the last trial has no partner, so it
            // alone carries the sieve names.
            if (side == u"1")
                Grid_SetCellByCol(pr1_gr, u"체크기"_s, row, shortCaption(cell(c_gr, u"체크기"_s, r)));
            Grid_SetCellByCol(pr1_gr, u"남은량"_s + side, row, cell(c_gr, u"SIEVE_AMT%1"_s.arg(n), r));
            Grid_SetCellByCol(pr1_gr, u"남은량누계"_s + side, row, cell(c_gr, u"남은량누계%1"_s.arg(n), r));
            Grid_SetCellByCol(pr1_gr, u"남은율"_s + side, row, cell(c_gr, u"남은율%1"_s.arg(n), r));
            Grid_SetCellByCol(pr1_gr, u"통과율"_s + side, row, cell(c_gr, u"통과율%1회"_s.arg(n), r));
            Grid_SetCellByCol(pr1_gr, u"최대"_s, row, cell(c_gr, u"R_MAX"_s, r));
            Grid_SetCellByCol(pr1_gr, u"최소"_s, row, cell(c_gr, u"R_MIN"_s, r));
        }
    }
    pr1_gr.endUpdate();
}

QList<TrialPrintTable> TrialsPrint_Pages(const QcGridModel& c_gr, int trialCount, QStringList* problems)
{
    const QList<int> trials = TrialsPrint_TakingPart(c_gr, trialCount);
    const QList<int> pos = printPositions(c_gr, trials);
    const int fmRow = SieveTrials_ModulusRow(c_gr);
    // Five trials take five of the six sides and leave side 2 of block 3 to the averages. A sixth
    // would occupy that side, so the second page starts at 6 trials, not at 7.
    const int pages = trials.size() >= 6 ? 2 : 1;
    QList<TrialPrintTable> out;
    for (int p = 0; p < pages; ++p) {
        TrialPrintTable t(kIpdoColumns, ipdoRows());
        // Sieve names on every block of the page.
        for (int r = 2; r <= fmRow; ++r) {
            if (pos[r] < 0)
                continue;
            if (pos[r] > kBlockRows) {
                // The position is reported, for example 14; the loops below skip the same row.
                problem(problems, u"%1"_s.arg(pos[r]));
                continue;
            }
            for (int b = 1; b <= 3; ++b)
                t.set(u"체크기"_s, ipdoRow(b, pos[r]), shortCaption(cell(c_gr, u"체크기"_s, r)));
        }
        out << t;
    }
    // No trial takes part without a modulus row either, so the result is one page with empty
    // cells.
    if (fmRow < 0)
        return out;

    // Trials two by two: pair q goes to block q % 3 + 1 of page q / 3.
    QcGridModel pr1;
    // Uses the same grid and count as above, so the m-th trial staged is the m-th entry of trials.
    TrialsPrint_Stage(c_gr, trialCount, pr1);
    const int blockRows = c_gr.rowCount() - 2;
    for (int m = 1; m <= trials.size(); ++m) {
        // For m = 7, q is 3: page index 1, block 1, side 1.
        const int q = (m - 1) / 2;
        const QString side = m % 2 ? u"1"_s : u"2"_s;
        TrialPrintTable& t = out[q / 3];
        const int block = q % 3 + 1;
        for (int r = 2; r <= fmRow; ++r) {
            if (pos[r] < 0 || pos[r] > kBlockRows)
                continue;
            // The staging keeps hidden rows, so the source row follows r while the target follows
            // pos[r].
            const int row = q * blockRows + r - 2;
            const QString at = ipdoRow(block, pos[r]);
            if (pos[r] == 1)
                t.set(u"번호"_s + side, at, Grid_GetCellByCol(pr1, u"번호"_s + side, q * blockRows));
            for (const QString& stem : {u"남은량"_s, u"남은량누계"_s, u"남은율"_s})
                t.set(stem + side, at, Grid_GetCellByCol(pr1, stem + side, row));
            // SieveTrials_Calc stores a trial's modulus under both its mass and its passing
            // column; the mass copy is the one printed.
            if (r != fmRow)
                t.set(u"통과율"_s + side, at, Grid_GetCellByCol(pr1, u"통과율"_s + side, row));
        }
    }

    // The averages beside the last block of the last page; the modulus of the averages in 남은율 of its row.
    TrialPrintTable& last = out.last();
    last.set(u"번호2"_s, ipdoRow(3, 1), u"평균"_s);
    for (int r = 2; r <= fmRow; ++r) {
        if (pos[r] < 0 || pos[r] > kBlockRows)
            continue;
        const QString at = ipdoRow(3, pos[r]);
        last.set(u"남은율2"_s, at, cell(c_gr, u"남은율평균"_s, r));
        // Both average columns hold the same modulus in this row, so one of them is blanked to
        // print it once.
        last.set(u"통과율2"_s, at, r == fmRow ? QString() : cell(c_gr, u"평균"_s, r));
    }
    return out;
}

TrialPrintTable TrialsPrint_GraphTable(const QcGridModel& c_gr)
{
    QStringList cols;
    for (int i = 1; i <= kGraphColumns; ++i)
        cols << QString::number(i) + u"회"_s;
    TrialPrintTable t(cols, {u"체크기"_s, u"남은율"_s, u"통과율"_s, u"조립률"_s});
    const int fmRow = SieveTrials_ModulusRow(c_gr);
    if (fmRow < 3)
        return t;
    // Row fmRow - 1 is the pan and stays out: with fmRow = 12, rows 2 to 10 go to columns 1회 to
    // 9회. A sieve past the thirteenth gets no column.
    for (int r = 2; r <= fmRow - 2 && r - 1 <= kGraphColumns; ++r) {
        const QString col = QString::number(r - 1) + u"회"_s;
        t.set(col, u"체크기"_s, cell(c_gr, u"체크기"_s, r));
        t.set(col, u"남은율"_s, cell(c_gr, u"남은율평균"_s, r));
        t.set(col, u"통과율"_s, cell(c_gr, u"평균"_s, r));
    }
    t.set(u"1회"_s, u"조립률"_s, cell(c_gr, u"평균"_s, fmRow));
    return t;
}

void TrialsReport_Labels(Report& report, const QString& decisionLabel)
{
    // Every page's copy of a label takes the same text; a ":" in the template's text stays.
    for (ReportMemo* memo : report.allMemos()) {
        const int page = report.pageIndex(memo->page());
        const QString prefix = report.pagePrefix(page);
        QString name = memo->name;
        // Copies of a page carry a prefix in their memo names; cutting it lets one comparison
        // serve every page.
        if (!prefix.isEmpty() && name.startsWith(prefix, Qt::CaseInsensitive))
            name = name.mid(prefix.size());
        QString text;
        if (name.compare(u"ITEMG_LBL"_s, Qt::CaseInsensitive) == 0)
            text = u"자 재 명"_s;
        else if (name.compare(u"ITEM_LBL"_s, Qt::CaseInsensitive) == 0)
            text = u"종    류"_s;
        else if (name.compare(u"PLBL_REMARK"_s, Qt::CaseInsensitive) == 0 && decisionLabel.trimmed() == u"입고일자")
            text = u"입고일자"_s;
        else
            continue;
        // Tests the old text, so it must run before clearLines. Because the colon is put back, a
        // second pass over the same memo gives the same result.
        if (memo->text.contains(u':'))
            text += u':';
        memo->clearLines();
        memo->addLine(text);
    }
}

namespace {

// The row part of a tag is ignored. The grid is held by reference and must outlive the resolver.
TaggedMemoFill::Resolver headerResolver(QcGridModel& a_gr)
{
    return [&a_gr](const QString& column, const QString&) -> std::optional<QString> {
        return Grid_GetNamed(a_gr, column);
    };
}

// The table is held by reference and must outlive the fill. A known but unfilled cell resolves to
// empty text; only an unknown column or row is unresolved and listed.
TaggedMemoFill::Resolver tableResolver(const TrialPrintTable& t, QStringList* problems)
{
    return [&t, problems](const QString& column, const QString& row) -> std::optional<QString> {
        if (t.col(column) < 0) {
            problem(problems, column);
            return std::nullopt;
        }
        if (t.row(row) < 0) {
            problem(problems, row);
            return std::nullopt;
        }
        return t.text(column, row);
    };
}

void finishPage(Report& report, const QString& prefix, const TrialsPrintInput& in)
{
    // Blank remarks or an empty source leave the template's memo as it is.
    if (!in.remarks.trimmed().isEmpty())
        ReportMemo_SetText(report, prefix + u"SP_MEMO"_s, in.remarks);
    if (!in.copySource.isEmpty())
        ReportMemo_SetText(report, prefix + u"COPY_SOURCE"_s, in.copySource);
}

} // namespace

int TrialsReport_Fill(Report& report, const TrialsPrintInput& in, QStringList* problems)
{
    TrialsReport_Labels(report, in.decisionLabel);
    // The labels are already set at this point, which is all the blank form needs; the early exit
    // still reports one page.
    if (in.blank || !in.a_gr || !in.c_gr || report.pageCount() == 0)
        return 1;
    const QList<TrialPrintTable> pages = TrialsPrint_Pages(*in.c_gr, in.trialCount, problems);
    if (pages.size() > 1) {
        // The page is copied before any memo is filled, so the copy still holds its tags and can
        // take its own table.
        Report_ClonePage(report, *report.page(0), int(pages.size()) - 1);
        TrialsReport_Labels(report, in.decisionLabel);
    }
    for (int p = 0; p < pages.size() && p < report.pageCount(); ++p) {
        TaggedMemoFill fill;
        fill.grid(u"A_GR"_s, headerResolver(*in.a_gr)).grid(u"IPDO_GR"_s, tableResolver(pages[p], problems));
        fill.fill(*report.page(p), TaggedMemoFill::Unresolved::Keep);
        finishPage(report, report.pagePrefix(p), in);
    }
    return int(pages.size());
}

void TrialsGraph_Fill(Report& report, const TrialsPrintInput& in)
{
    TrialsReport_Labels(report, in.decisionLabel);
    if (in.blank || !in.a_gr || !in.c_gr)
        return;
    const TrialPrintTable table = TrialsPrint_GraphTable(*in.c_gr);
    TaggedMemoFill fill;
    fill.grid(u"A_GR"_s, headerResolver(*in.a_gr)).grid(u"PR4_GR"_s, tableResolver(table, nullptr));
    fill.fill(report, TaggedMemoFill::Unresolved::Keep);
    QPicture curve;
    // Cleared before the curve is tried, so the picture holds no earlier drawing when none can be
    // made.
    ReportPicture_Clear(report, u"Picture1"_s);
    const GradingCurveArgs args = SieveTrials_ReportCurve();
    if (GradingCurve_Picture(*in.c_gr, SieveTrials_Names(), args, curve))
        ReportPicture_SetDrawing(report, u"Picture1"_s, curve, QSizeF(GradingCurve_Size(args)));
    finishPage(report, QString(), in);
}
