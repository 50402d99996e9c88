/*
 * Runs the grid of the repeated sieve test from its layout through loading, typing and calculation
 * to the rows that are saved. One set of working columns shows a single trial at a time, while
 * each trial keeps its masses and results in numbered columns of its own. SieveTrials_Show copies
 * a trial into the working mass column and SieveTrials_KeepTyped copies a typed mass back, which
 * must happen before the next show or calculation overwrites it. Columns are found by name, so
 * SieveTrials_GridInit comes first. Data starts at row 2; the modulus row is found by its caption,
 * and the pan is the row directly above it.
 */
#include "testrecords/sieve/core/SieveTrials.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/Utilities.h"
#include "framework/quality/core/ReadingCheck.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Without a number this is the working column of the trial on screen; with a number it is that
// trial's own column.
const QString kMass = u"SIEVE_AMT"_s;
const QString kPassing = u"통과율"_s;
const QString kAverage = u"평균"_s;
const QString kRetainedAverage = u"남은율평균"_s;
const QString kModulusCaption = u"조립률"_s;

QString trialCol(const QString& stem, int n)
{
    return stem + QString::number(n);
}
// Unlike the other trial columns the number stands before a suffix, as in 통과율3회, so trialCol
// cannot build this name.
QString passingCol(int n)
{
    return kPassing + QString::number(n) + u"회"_s;
}

// The columns before the trials' own: name, row-0 caption (empty: the name), width, caption over both header rows.
struct Lead
{
    const char16_t* name;
    const char16_t* caption;
    int width;
    bool twoRows;
};
// The order matters: SieveTrials_GridInit tells these columns from the trials' by their index, and
// SieveTrials_Shade greys everything from 평균 on, so a column that should stay white has to stand
// before it.
const Lead kLead[] = {
    {u"SIEVE_CD", u"체번호", 0, false},
    {u"ORD", u"ORD", 0, false},
    {u"로그", u"로그", 0, false},
    {u"R_MAX", u"최대", 0, false},
    {u"R_MIN", u"최소", 0, false},
    {u"그래프상", u"그래프상", 0, false},
    {u"그래프하", u"그래프하", 0, false},
    {u"체크기", u"체크기\r\r(mm)", 64, true},
    {u"JORIP", u"", 20, true},
    {u"SIEVE_AMT", u"남은량\r\r(g)", 64, true},
    {u"통과량", u"통과량\r\r(g)", 64, true},
    {u"남은량누계", u"남은량\r\r누계(g)", 64, true},
    {u"남은율", u"남은율\r\r누계(%)", 64, true},
    {u"통과율", u"통과율\r\r(%)", 64, true},
    {u"규격범위", u"규격범위", 72, true},
    {u"평균", u"평균", 56, true},
};

// Result fields of the sieve procedure and the columns they fill (the pan's name is set apart).
const std::pair<const char*, const char16_t*> kFilled[] = {
    {"SIEVE_CD", u"SIEVE_CD"}, {"ORDNO", u"ORD"},      {"LOGNO", u"로그"},  {"R_MAX", u"R_MAX"},  {"R_MIN", u"R_MIN"},
    {"GUP", u"그래프상"},      {"GDOWN", u"그래프하"}, {"JORIP", u"JORIP"}, {"UYN", u"사용유무"},
};

// An absent column counts as 0.
double num(const QcGridModel& g, int col, int row)
{
    return col < 0 ? 0.0 : StrToFloatSafe(g.cellText(col, row));
}

// Writes to an absent column or a row outside the grid are dropped, so callers can pass a failed
// column lookup straight in.
void put(QcGridModel& g, int col, int row, const QString& text)
{
    if (col >= 0 && row >= 0 && row < g.rowCount())
        g.setCellText(col, row, text);
}

// Only the column is checked; the row has to exist.
QString get(const QcGridModel& g, int col, int row)
{
    return col < 0 ? QString() : g.cellText(col, row);
}

// Exactly 100 and 0 show as such whatever the decimals.
void wholeEnds(QcGridModel& g, int col, int row)
{
    // For example "100.0" becomes "100" and "0.0" becomes "0". A blank cell is left blank and does
    // not turn into 0.
    const QString t = get(g, col, row);
    if (t.trimmed().isEmpty())
        return;
    const double v = StrToFloatSafe(t);
    if (v == 100)
        put(g, col, row, u"100"_s);
    else if (v == 0)
        put(g, col, row, u"0"_s);
}

bool isModulusRow(const QcGridModel& g, int row)
{
    return get(g, Grid_ColByName(g, u"체크기"_s), row).contains(kModulusCaption);
}

} // namespace

// Zero or a negative number falls back to the default count, and a number above the maximum is cut
// to it.
int SieveTrials_Count(const QString& optionValue)
{
    const int n = StrToIntSafe(optionValue);
    if (n <= 0)
        return kDefaultSieveTrials;
    return std::min(n, kMaxSieveTrials);
}

// SieveTrials_GridInit relies on this sequence: the lead columns, then the passing column of each
// trial, then the columns it hides.
QStringList SieveTrials_Columns()
{
    QStringList cols;
    for (const Lead& l : kLead)
        cols << QString::fromUtf16(l.name);
    for (int n = 1; n <= kMaxSieveTrials; ++n)
        cols << passingCol(n);
    for (const QString& stem : {kMass, u"남은량누계"_s, u"남은율"_s})
        for (int n = 1; n <= kMaxSieveTrials; ++n)
            cols << trialCol(stem, n);
    cols << kRetainedAverage << u"사용유무"_s;
    return cols;
}

// The calculation and the curve of the graph report both take their column names from here, so the
// two address the same cells.
SieveGridNames SieveTrials_Names()
{
    SieveGridNames n = SieveGridNames::fieldNames();
    n.verdictLabel.clear();
    return n;
}

// Leaves two header rows and one data row. Column names go into the headers, by which all later
// lookups work, while row 0 holds the captions the user sees.
void SieveTrials_GridInit(QcGridModel& c_gr, int trialCount)
{
    const QStringList cols = SieveTrials_Columns();
    c_gr.beginUpdate();
    c_gr.clear();
    c_gr.setColCount(int(cols.size()));
    c_gr.setRowCount(3);
    c_gr.setFixedRows(2);
    c_gr.setFixedCols(0);
    c_gr.setColumnHeaders(cols);
    const int leads = int(std::size(kLead));
    for (int i = 0; i < cols.size(); ++i) {
        if (i < leads) {
            c_gr.setCellText(i, 0, QString::fromUtf16(kLead[i].caption));
            c_gr.setColWidth(i, kLead[i].width);
            if (kLead[i].twoRows)
                c_gr.mergeCells(i, 0, 1, 2);
            continue;
        }
        // There are 16 lead columns, so i = 16 is trial 1; numbers above the maximum are the
        // hidden mass, cumulative and other columns.
        const int trial = i - leads + 1;
        if (trial <= kMaxSieveTrials) { // 통과율1회 … 10회: the trial's number, as wide as 통과율
            c_gr.setCellText(i, 0, QString::number(trial) + u"회"_s);
            // The width of 통과율 can be read back because that lead column was set earlier in this
            // loop. Trials above the default count are hidden only when the default count is in
            // use; any other count shows all of them.
            c_gr.setColWidth(i, trialCount == kDefaultSieveTrials && trial > kDefaultSieveTrials
                                    ? 0
                                    : c_gr.colWidth(Grid_ColByName(c_gr, kPassing)));
            c_gr.mergeCells(i, 0, 1, 2);
        } else {
            c_gr.setCellText(i, 0, cols[i]);
            c_gr.setColWidth(i, 0);
        }
    }
    c_gr.endUpdate();
}

void SieveTrials_Clear(QcGridModel& c_gr)
{
    c_gr.beginUpdate();
    // Rows beyond the first data row are dropped, and the remaining one also loses its read-only
    // marks, or an unused sieve of the last record would lock it for the next.
    c_gr.setRowCount(3);
    for (int col = 0; col < c_gr.colCount(); ++col) {
        c_gr.setCellText(col, 2, QString());
        c_gr.setReadOnly(col, 2, false);
    }
    c_gr.endUpdate();
}

// Loads the sieve set and the stored masses, appends the modulus row and shows the current trial.
// It computes nothing: the results stay empty until SieveTrials_Calc runs over the trials.
void SieveTrials_Fill(QcGridModel& c_gr, const qcdb::RowSet& rows, int currentTrial)
{
    SieveTrials_Clear(c_gr);
    c_gr.beginUpdate();
    const int name = Grid_ColByName(c_gr, u"체크기"_s);
    const int range = Grid_ColByName(c_gr, u"규격범위"_s);
    // Index 0 is the working column, which makes massCols[n] the column of trial n.
    QList<int> massCols{Grid_ColByName(c_gr, kMass)};
    for (int n = 1; n <= kMaxSieveTrials; ++n)
        massCols << Grid_ColByName(c_gr, trialCol(kMass, n));
    int row = 2;
    for (int i = 0; i < rows.size(); ++i, ++row) {
        if (row >= c_gr.rowCount())
            c_gr.addRow();
        for (const auto& [field, col] : kFilled)
            put(c_gr, Grid_ColByName(c_gr, QString::fromUtf16(col)), row, rows.text(i, QString::fromLatin1(field)));
        const QString rMin = rows.text(i, "R_MIN");
        const QString rMax = rows.text(i, "R_MAX");
        // Limits 90 and 100 show as "90 - 100"; equal limits show once, and two blank ones leave
        // the cell blank.
        put(c_gr, range, row, rMin == rMax ? rMin : rMin + u" - "_s + rMax);
        // The caption PAN is what the printing code later recognises the pan by.
        put(c_gr, name, row,
            rows.text(i, "ORDNO") == QLatin1String(kPanSieveCode) ? u"PAN"_s : rows.text(i, "SIEVE_NM"));
        for (int n = 1; n <= kMaxSieveTrials; ++n)
            put(c_gr, massCols[n], row, rows.text(i, trialCol(kMass, n)));
        // A sieve not in use is locked in the working column and in every trial, and
        // SieveTrials_FirstMissing then asks for no mass there.
        const bool unused = rows.text(i, "UYN") == u"N";
        for (int col : massCols)
            if (col >= 0)
                c_gr.setReadOnly(col, row, unused);
    }
    // With no sieves the row left by the clear becomes the modulus row, at row 2, and
    // SieveTrials_Calc then finds nothing to do.
    if (row >= c_gr.rowCount())
        c_gr.addRow();
    put(c_gr, name, row, kModulusCaption);
    c_gr.endUpdate();
    SieveTrials_Show(c_gr, currentTrial);
}

// Matches by sieve code, not by row, so the two sieve sets may differ: a pasted sieve the grid
// lacks is ignored, and a grid sieve the paste lacks keeps its masses. Results are not
// recalculated here.
void SieveTrials_PasteMasses(QcGridModel& c_gr, const qcdb::RowSet& rows, int currentTrial)
{
    const int code = Grid_ColByName(c_gr, u"SIEVE_CD"_s);
    for (int i = 0; i < rows.size(); ++i) {
        const QString sieve = rows.text(i, "SIEVE_CD");
        for (int r = 2; r < c_gr.rowCount(); ++r) {
            if (sieve.isEmpty() || get(c_gr, code, r) != sieve)
                continue;
            for (int n = 1; n <= kMaxSieveTrials; ++n)
                put(c_gr, Grid_ColByName(c_gr, trialCol(kMass, n)), r, rows.text(i, trialCol(kMass, n)));
        }
    }
    SieveTrials_Show(c_gr, currentTrial);
}

// Returns -1 when there is none. Callers that take the pan as this value minus 1 then get -2, and
// their row loops do not run.
int SieveTrials_ModulusRow(const QcGridModel& c_gr)
{
    for (int r = 2; r < c_gr.rowCount(); ++r)
        if (isModulusRow(c_gr, r))
            return r;
    return -1;
}

void SieveTrials_Show(QcGridModel& c_gr, int trial)
{
    const int from = Grid_ColByName(c_gr, trialCol(kMass, std::clamp(trial, 1, kMaxSieveTrials)));
    const int to = Grid_ColByName(c_gr, kMass);
    if (from < 0 || to < 0)
        return;
    // Covers the modulus row too, where a calculated trial keeps its modulus, so that figure
    // changes along with the masses.
    for (int r = 2; r < c_gr.rowCount(); ++r)
        c_gr.setCellText(to, r, c_gr.cellText(from, r));
}

// The reverse of SieveTrials_Show for one row. Without it the typed mass exists only in the
// working column and is lost at the next show.
void SieveTrials_KeepTyped(QcGridModel& c_gr, int row, int currentTrial)
{
    put(c_gr, Grid_ColByName(c_gr, trialCol(kMass, std::clamp(currentTrial, 1, kMaxSieveTrials))), row,
        get(c_gr, Grid_ColByName(c_gr, kMass), row));
}

bool SieveTrials_HasMasses(const QcGridModel& c_gr, int trial)
{
    // The pan is left out of the sum, so a mass on the pan alone does not make a trial. A missing
    // modulus row gives false.
    const int pan = SieveTrials_ModulusRow(c_gr) - 1;
    const int col = Grid_ColByName(c_gr, trialCol(kMass, trial));
    double sum = 0;
    for (int r = 2; r < pan; ++r)
        sum += num(c_gr, col, r);
    return sum != 0;
}

// A numeric size gets its unit: "10" in trial 2 gives "10mm 남은량 (g) 2회", while "PAN" gives "PAN
// 남은량 (g) 2회".
QString SieveTrials_MassName(const QcGridModel& c_gr, int row, int trial)
{
    const QString size = get(c_gr, Grid_ColByName(c_gr, u"체크기"_s), row).simplified();
    bool number = false;
    size.toDouble(&number);
    const QString sieve = number ? size + u"mm"_s : size;
    return (sieve.isEmpty() ? QString() : sieve + u' ') + u"남은량 (g) "_s + QString::number(trial) + u"회"_s;
}

// Empty means that the trial is complete, that it was not run, or that the grid has no modulus
// row; callers cannot tell these apart from the result.
QString SieveTrials_FirstMissing(const QcGridModel& c_gr, int trial)
{
    const int fmRow = SieveTrials_ModulusRow(c_gr);
    const int col = Grid_ColByName(c_gr, trialCol(kMass, std::clamp(trial, 1, kMaxSieveTrials)));
    if (fmRow < 0 || col < 0)
        return QString();
    const auto there = [&](int r) {
        return readingCheck::readingOf(get(c_gr, col, r)) != readingCheck::Reading::Missing;
    };
    // A sieve counts when it has a code and neither its own mass cell nor the working one is
    // locked.
    const auto inUse = [&](int r) {
        return !get(c_gr, Grid_ColByName(c_gr, u"SIEVE_CD"_s), r).isEmpty() && !c_gr.isReadOnly(col, r) &&
               !c_gr.isReadOnly(Grid_ColByName(c_gr, kMass), r);
    };
    // A trial with masses on the pan alone holds none (SieveTrials_HasMasses): it is one not run.
    bool typed = false;
    for (int r = 2; r < fmRow - 1; ++r)
        typed = typed || (inUse(r) && there(r));
    if (!typed)
        return QString();
    // This loop goes one row further than the one above: the pan cannot start a trial, but a
    // started trial needs its mass. With all sieves filled and the pan blank, the pan is named.
    for (int r = 2; r < fmRow; ++r)
        if (inUse(r) && !there(r))
            return SieveTrials_MassName(c_gr, r, trial);
    return QString();
}

// Recalculates trials first to last, puts the current trial back into the working columns, then
// averages over all trials up to trialCount. The averages read the results each trial has stored,
// so a range of one trial is enough after a single edit only if the others were calculated before.
void SieveTrials_Calc(QcGridModel& c_gr, const QString& decimalsOption, int trialCount, int currentTrial, int first,
                      int last)
{
    const int fmRow = SieveTrials_ModulusRow(c_gr);
    const int pan = fmRow - 1;
    if (fmRow < 0 || pan < 2)
        return;
    const SieveGridNames names = SieveTrials_Names();
    const int count = std::clamp(trialCount, 1, kMaxSieveTrials);
    const int current = std::clamp(currentTrial, 1, kMaxSieveTrials);
    const int cumMass = Grid_ColByName(c_gr, u"남은량누계"_s);
    const int cumPct = Grid_ColByName(c_gr, u"남은율"_s);
    const int passPct = Grid_ColByName(c_gr, kPassing);
    const int passMass = Grid_ColByName(c_gr, u"통과량"_s);

    // Every trial is computed in the working columns by the shared analysis and its results are kept in its own.
    auto compute = [&](int n) -> SieveCalcResult {
        // Sieve_Calc works on the working mass column, so the trial has to be copied there first.
        SieveTrials_Show(c_gr, n);
        // A mass not there is no 0: the trial gets no results.
        SieveCalcResult res;
        if (SieveTrials_FirstMissing(c_gr, n).isEmpty())
            res = Sieve_Calc(c_gr, names, decimalsOption);
        else
            res.state = SieveCalcResult::State::Cleared;
        if (res.state != SieveCalcResult::State::Computed) // a negative pan can leave the working cells standing
            for (int r = 2; r <= fmRow; ++r)
                for (int col : {passMass, cumMass, cumPct, passPct})
                    put(c_gr, col, r, QString());
        return res;
    };
    int shown = 0;
    // The upper bound is the maximum, not trialCount, so a wider range also refreshes trials that
    // the averages leave out.
    for (int n = std::max(first, 1); n <= std::min(last, kMaxSieveTrials); ++n) {
        const SieveCalcResult res = compute(n);
        shown = n;
        const bool computed = res.state == SieveCalcResult::State::Computed;
        const int ownPass = Grid_ColByName(c_gr, passingCol(n));
        const int ownCumMass = Grid_ColByName(c_gr, trialCol(u"남은량누계"_s, n));
        const int ownCumPct = Grid_ColByName(c_gr, trialCol(u"남은율"_s, n));
        for (int r = 2; r <= pan; ++r) {
            put(c_gr, ownPass, r, computed ? get(c_gr, passPct, r) : QString());
            put(c_gr, ownCumMass, r, computed ? get(c_gr, cumMass, r) : QString());
            put(c_gr, ownCumPct, r, computed ? get(c_gr, cumPct, r) : QString());
        }
        // The modulus goes into the trial's mass column, where SieveTrials_Moduli and the prints
        // read it. Sums over masses stop above this row and do not pick it up.
        put(c_gr, Grid_ColByName(c_gr, trialCol(kMass, n)), fmRow, computed ? res.modulusText : QString());
        put(c_gr, ownPass, fmRow, computed ? res.modulusText : QString());
    }
    // The working columns hold the trial computed last. After trials 1 to 5 with trial 2 on
    // screen, trial 2 is computed once more so that the screen shows its figures.
    if (shown != current)
        compute(current);
    else
        SieveTrials_Show(c_gr, current); // the modulus row's working mass shows the trial's modulus

    // Averages over the trials that hold masses; the modulus of the averages comes from the averaged passing.
    const int average = Grid_ColByName(c_gr, kAverage);
    const int retainedAverage = Grid_ColByName(c_gr, kRetainedAverage);
    int k = 0;
    bool lacking = false;
    // One incomplete trial blanks the averages of all, while a trial not run is simply not counted
    // in k.
    for (int j = 1; j <= count; ++j) {
        k += SieveTrials_HasMasses(c_gr, j) ? 1 : 0;
        lacking = lacking || !SieveTrials_FirstMissing(c_gr, j).isEmpty();
    }
    if (k == 0 || lacking) {
        // No trial left: averages of masses since cleared must not stay on screen or in print.
        for (int r = 2; r <= fmRow; ++r) {
            put(c_gr, average, r, QString());
            put(c_gr, retainedAverage, r, QString());
        }
        return;
    }
    const SievePercentRule rule = SievePercent_Rule(decimalsOption);
    const int jorip = Grid_ColByName(c_gr, u"JORIP"_s);
    const int code = Grid_ColByName(c_gr, u"SIEVE_CD"_s);
    double b = 0;
    for (int r = 2; r <= pan; ++r) {
        double s = 0;
        for (int j = 1; j <= count; ++j)
            s += num(c_gr, Grid_ColByName(c_gr, passingCol(j)), r);
        // Divides by the trials that hold masses, not by trialCount: passing 95 and 97 with a
        // third trial not run gives 192 / 2 = 96, and 4 retained. The inputs are the percentages
        // as shown, already rounded.
        const double v = s == 0 ? 0.0 : RoundDigits(rule.decimals, s / k);
        put(c_gr, average, r, FormatNumber(rule.pattern, v));
        put(c_gr, retainedAverage, r, FormatNumber(rule.pattern, 100.0 - v));
        // Only sieves marked "*" enter the modulus, each with its averaged cumulative percentage
        // retained.
        if (get(c_gr, jorip, r).trimmed() == u"*")
            b += 100.0 - v;
    }
    // Row pan - 1 is the last sieve above the pan; its code and the sum so far decide the
    // completed sum. A completed sum of 683 gives a modulus of 6.83.
    b = SieveCode_FmCompletion(get(c_gr, code, pan - 1), b);
    const QString modulus = FormatNumber(u"#0.00"_s, RoundDigits(2, b / 100.0));
    put(c_gr, average, fmRow, modulus);
    put(c_gr, retainedAverage, fmRow, modulus);
    // Runs over the sieve rows and the pan only, so the modulus keeps its two decimals.
    for (int r = 2; r <= pan; ++r) {
        wholeEnds(c_gr, average, r);
        wholeEnds(c_gr, retainedAverage, r);
    }
}

// Masses are typed in the working column alone, never in a trial's own. The modulus row and a row
// without a sieve code, such as the one an empty grid keeps, refuse input.
bool SieveTrials_CanEdit(const QcGridModel& c_gr, int col, int row)
{
    if (row < 2 || row >= c_gr.rowCount() || col != Grid_ColByName(c_gr, kMass))
        return false;
    if (isModulusRow(c_gr, row) || get(c_gr, Grid_ColByName(c_gr, u"SIEVE_CD"_s), row).isEmpty())
        return false;
    return !c_gr.isReadOnly(col, row);
}

CellShade SieveTrials_Shade(const QcGridModel& c_gr, int col, int row, bool focused)
{
    if (row < 2)
        return CellShade::Normal;
    // A column index outside the headers gives an empty name here.
    const QString column = c_gr.columnHeaders().value(col);
    bool grey = false;
    if (column == u"체크기")
        grey = !c_gr.cellText(col, row).isEmpty();
    else if (column == kMass)
        grey = c_gr.isReadOnly(col, row) || isModulusRow(c_gr, row);
    else
        grey = column == kPassing || column == u"JORIP" || column == u"통과량" || column == u"남은량누계" ||
               column == u"남은율" || column == u"규격범위" || col >= Grid_ColByName(c_gr, kAverage);
    // Grey is decided before the focus, so a locked cell does not take the colour of the current
    // one.
    if (grey)
        return CellShade::Grey;
    if (focused && col == c_gr.currentCol() && row == c_gr.currentRow())
        return CellShade::Current;
    return CellShade::Normal;
}

// Builds the sieve rows for saving, from row 2 down to the pan. The modulus row stays out, as its
// mass columns hold moduli and not masses.
void SieveTrials_SaveRows(const QcGridModel& c_gr, int trialCount, bool hasItem, QcGridModel& sieve)
{
    QStringList cols{u"ORDNO"_s, u"SIEVE_CD"_s};
    for (int n = 1; n <= kMaxSieveTrials; ++n)
        cols << trialCol(kMass, n);
    cols << u"R_MAX"_s << u"R_MIN"_s;
    const int fmRow = SieveTrials_ModulusRow(c_gr);
    const int last = fmRow < 0 ? c_gr.rowCount() - 1 : fmRow - 1;
    sieve.beginUpdate();
    sieve.clear();
    sieve.setObjectName(u"SIEVE"_s);
    sieve.setHint(u"QM_QCA_0059_SIEVE"_s);
    sieve.setFixedRows(0);
    sieve.setFixedCols(0);
    sieve.setColCount(int(cols.size()));
    sieve.setColumnHeaders(cols);
    // A record without sieves still sends one (empty) row, so that its stored rows are replaced by nothing.
    sieve.setRowCount(std::max(1, last - 1));
    if (hasItem && last >= 2) {
        const int count = std::clamp(trialCount, 1, kMaxSieveTrials);
        for (int g = 2; g <= last; ++g) {
            // Numbered afresh from 0 by row position; the grid's own ORD is not used, which is why
            // the loop below starts at column 1.
            sieve.setCellText(0, g - 2, QString::number(g - 2));
            for (int c = 1; c < cols.size(); ++c) {
                const QString& name = cols[c];
                // Trials above the count keep their column but go out blank, even when the grid
                // still holds masses for them: with a count of 5, SIEVE_AMT6 is skipped.
                if (name.startsWith(kMass) && name.mid(kMass.size()).toInt() > count)
                    continue;
                sieve.setCellText(c, g - 2, get(c_gr, Grid_ColByName(c_gr, name), g));
            }
        }
    }
    sieve.endUpdate();
}

// The list has an entry for every possible trial, with trial n at index n - 1; those above
// trialCount are empty, so callers can index it without a check on the count.
QStringList SieveTrials_Moduli(const QcGridModel& c_gr, int trialCount)
{
    QStringList out;
    const int fmRow = SieveTrials_ModulusRow(c_gr);
    for (int n = 1; n <= kMaxSieveTrials; ++n)
        out << (n <= trialCount && fmRow >= 2 ? get(c_gr, Grid_ColByName(c_gr, trialCol(kMass, n)), fmRow) : QString());
    return out;
}

GradingCurveArgs SieveTrials_ScreenCurve()
{
    GradingCurveArgs a = GradingCurveArgs::screen();
    a.left = 50;
    a.top = 30;
    a.cx = 20;
    a.cy = 10;
    // The curve follows the averages, not the trial on screen, so it changes only when
    // SieveTrials_Calc has rewritten them.
    a.testColumn = kAverage;
    a.axisCaption = u"체의호칭치수 (mm)"_s;
    return a;
}

// Keeps the report's own position and scale. The graph report draws the curve and asks for its
// size with the same arguments, so the two agree.
GradingCurveArgs SieveTrials_ReportCurve()
{
    GradingCurveArgs a = GradingCurveArgs::report();
    a.testColumn = kAverage;
    a.axisCaption = u"체의호칭치수 (mm)"_s;
    return a;
}
