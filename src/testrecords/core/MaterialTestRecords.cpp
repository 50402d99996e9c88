/*
 * Moves readings out of a test grid as text, hands them to a calculation core and writes the
 * results back into the same grid, with the verdict going into the header. The entry points share
 * one sequence: blank the computed cells, read, calculate, write, decide. Cells are addressed by
 * column and row name, so the names here must match those the grid was set up with. Nothing is
 * kept between calls, which makes the grids the only state.
 */
#include "testrecords/core/MaterialTestRecords.h"

#include "framework/core/GridAccess.h"
#include "framework/quality/core/Judgement.h"
#include "testrecords/core/TestRecordCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "widgets/core/QcGridModel.h"

namespace {

// Array index i maps to the 1-based trial caption, so out[0] comes from "1회". N must match the
// trial columns of the grid in use: 2 for content tests and Blaine, 3 for the others here.
template <size_t N> std::array<QString, N> trials(const QcGridModel& c, const QString& row)
{
    std::array<QString, N> out;
    for (size_t i = 0; i < N; ++i)
        out[i] = Cell_Text(c, trialCaption(int(i) + 1), row);
    return out;
}

// Passing {} gives N null strings and so blanks the row's trial cells. N has to be spelled out at
// such a call, because an empty brace list cannot deduce it.
template <size_t N> void putTrials(QcGridModel& c, const QString& row, const std::array<QString, N>& texts)
{
    for (size_t i = 0; i < N; ++i)
        Grid_SetCellByNames(c, trialCaption(int(i) + 1), row, texts[i]);
}

// Touches only the mean and note columns, so rows of readings can be listed here without losing
// what was typed.
void clearSummary(QcGridModel& c, const QStringList& rows)
{
    for (const QString& r : rows) {
        Grid_SetCellByNames(c, QStringLiteral("평균"), r, QString());
        Grid_SetCellByNames(c, QStringLiteral("비고"), r, QString());
    }
}

// Column names used for lookup by the functions below. clearSummary spells out the names of kMean
// and kNote itself, so a renamed column has to be changed in both places.
const QString kStd = QStringLiteral("품질기준"), kAllow = QStringLiteral("허용차"), kDec = QStringLiteral("DECIMAL");
const QString kMean = QStringLiteral("평균"), kNote = QStringLiteral("비고");

// Common path of the two-trial content tests: ra and rb are the rows of readings, rr the result
// row. The decimals, calculation method, standard and tolerance are read from rr as well; they sit
// in other columns than the cells blanked first, so clearing does not disturb them.
void contentCalc(QcGridModel& a, QcGridModel& c, const ContentTest& test, const QString& ra, const QString& rb,
                 const QString& rr)
{
    putTrials<2>(c, rr, {});
    clearSummary(c, {ra, rb, rr});
    const auto x = trials<2>(c, ra), y = trials<2>(c, rb);
    const ContentResult r =
        Content_Calc(test, x, y, Cell_Text(c, kDec, rr), Cell_Text(c, QStringLiteral("허용차계산방법"), rr),
                     Cell_Text(c, kStd, rr), Cell_Text(c, kAllow, rr));
    putTrials<2>(c, rr, r.trial);
    Grid_SetCellByNames(c, kMean, rr, r.mean);
    Grid_SetCellByNames(c, kNote, rr, r.remark);
    Decision_Set(a, r.verdicts);
}

} // namespace

void ClayLump_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr)
{
    contentCalc(a_gr, c_gr, ClayLumpTest(), QStringLiteral("MD1"), QStringLiteral("MD2"), QStringLiteral("C"));
}

void LightweightPiece_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr, AggregateClass cls)
{
    const QString w23 = QStringLiteral("W23"), res = QStringLiteral("경량편");
    LightweightTexts t;
    // A class without texts of its own leaves the captions and formula already in the grid; the
    // calculation below runs either way.
    if (LightweightPiece_Texts(cls, &t)) {
        Grid_SetCellByNames(c_gr, QStringLiteral("시험항목"), w23, t.sieveItem);
        Grid_SetCellByNames(c_gr, QStringLiteral("기호"), w23, t.sieveSymbol);
        Grid_SetCellByNames(c_gr, QStringLiteral("시험항목"), res, t.resultItem);
        Grid_SetCellByNames(c_gr, QStringLiteral("계산식"), res, t.formula);
    }
    contentCalc(a_gr, c_gr, LightweightPieceTest(), QStringLiteral("W1"), w23, res);
}

// A and B are readings and keep their trial cells; only the density row is blanked in full, so a
// run that no longer computes shows no old density.
void CementDensity_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr)
{
    const QString p = QStringLiteral("밀도");
    putTrials<3>(c_gr, p, {});
    clearSummary(c_gr, {"A", "B", p});
    const DensityRuns r = CementDensity_Calc(trials<3>(c_gr, QStringLiteral("A")), trials<3>(c_gr, QStringLiteral("B")),
                                             Cell_Text(c_gr, kDec, p));
    putTrials<3>(c_gr, p, r.p);
    Grid_SetCellByNames(c_gr, kMean, p, r.mean);
    // Without a mean no verdict stands (an empty mean judges to none).
    Decision_Set(a_gr, Judge_PassFail(Cell_Text(c_gr, kStd, p), r.mean));
}

// The related standard, the formulas and the row heights follow the material before any reading is
// looked at, so the grid has the right form even when no run has been entered.
void IgnitionRuns_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr, const IgnitionMaterial& material)
{
    Grid_SetNamed(a_gr, QStringLiteral("관련규격"), Ignition_RelatedStd(material));
    const QString c1 = QStringLiteral("C1"), cc = QStringLiteral("C"), d = QStringLiteral("D");
    putTrials<3>(c_gr, c1, {});
    putTrials<3>(c_gr, cc, {});
    clearSummary(c_gr, {"M1", "M2", c1, d, cc});
    const IgnitionFormulas f = Ignition_Formulas(material, false);
    // The height of row C is borrowed to show C1 and D again. Row C is not hidden here, so its
    // height stays usable after a material without correction has set the other two rows to 0.
    const int hC = c_gr.rowHeight(Grid_RowByName(c_gr, cc));
    c_gr.setRowHeight(Grid_RowByName(c_gr, c1), f.correctionShown ? hC : 0);
    c_gr.setRowHeight(Grid_RowByName(c_gr, d), f.correctionShown ? hC : 0);
    if (f.correctionShown)
        Grid_SetCellByNames(c_gr, QStringLiteral("계산식"), c1, f.c1Formula);
    Grid_SetCellByNames(c_gr, QStringLiteral("계산식"), cc, f.cFormula);
    // D is read and passed on even when its row has height 0; the material passed with it tells
    // the core which calculation applies.
    const IgnitionSheet2 s = Ignition_Sheet2(material, trials<3>(c_gr, QStringLiteral("M1")),
                                             trials<3>(c_gr, QStringLiteral("M2")), trials<3>(c_gr, d));
    // With no run counted the result cells stay blank and the decision in the header is left
    // untouched.
    if (s.count == 0)
        return;
    putTrials<3>(c_gr, c1, s.c1);
    putTrials<3>(c_gr, cc, s.c);
    Grid_SetCellByNames(c_gr, kMean, c1, s.meanC1);
    Grid_SetCellByNames(c_gr, kMean, cc, s.meanC);
    // Runs that did not reach constant mass fail outright, whatever their mean; the mean is
    // compared with the standard only when s.constant is set.
    Decision_Set(a_gr, s.constant ? Judge_PassFail(Cell_Text(c_gr, kStd, cc), s.meanC) : QStringLiteral("불합격"));
}

// The caller names the two rows, so one function serves grids with different row names. Each row
// brings its own decimals and standard, and both verdicts go to the decision together.
void SettingTime_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr, const SettingTimeTest& test, const QString& initialRow,
                          const QString& finalRow)
{
    clearSummary(c_gr, {initialRow, finalRow});
    const SettingTimeResult r = SettingTime_Calc(test, trials<3>(c_gr, initialRow), Cell_Text(c_gr, kDec, initialRow),
                                                 Cell_Text(c_gr, kStd, initialRow), trials<3>(c_gr, finalRow),
                                                 Cell_Text(c_gr, kDec, finalRow), Cell_Text(c_gr, kStd, finalRow));
    Grid_SetCellByNames(c_gr, kMean, initialRow, r.initialMean);
    Grid_SetCellByNames(c_gr, kMean, finalRow, r.finalMean);
    Decision_Set(a_gr, r.verdicts);
}

void MortarStrength_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr)
{
    // The position in this list ties everything together: index 2 is "7일" in the readings,
    // decimals, standards and means alike. A change of order or number must be carried through the
    // array sizes and both loops.
    const QStringList ages = {"1일", "3일", "7일", "28일"};
    clearSummary(c_gr, ages);
    std::array<std::array<QString, 3>, 4> s;
    std::array<QString, 4> decimals, standards;
    for (int i = 0; i < 4; ++i) {
        s[i] = trials<3>(c_gr, ages[i]);
        decimals[i] = Cell_Text(c_gr, kDec, ages[i]);
        standards[i] = Cell_Text(c_gr, kStd, ages[i]);
    }
    const MortarStrengthResult r = MortarStrength_Calc(s, decimals, standards);
    for (int i = 0; i < 4; ++i)
        Grid_SetCellByNames(c_gr, kMean, ages[i], r.mean[i]);
    Decision_Set(a_gr, r.verdicts);
}

void MortarAir_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr)
{
    const QString a = QStringLiteral("A");
    // Only row A is computed, so only its trial cells are blanked; W and P hold the readings used
    // just below.
    putTrials<3>(c_gr, a, {});
    clearSummary(c_gr, {"W", "P", a});
    const MortarAirResult r = MortarAir_Calc(trials<3>(c_gr, QStringLiteral("W")), trials<3>(c_gr, QStringLiteral("P")),
                                             Cell_Text(c_gr, kDec, a));
    putTrials<3>(c_gr, a, r.a);
    Grid_SetCellByNames(c_gr, kMean, a, r.mean);
    // Without a mean no verdict stands (an empty mean judges to none).
    Decision_Set(a_gr, Judge_PassFail(Cell_Text(c_gr, kStd, a), r.mean));
}

// Gathers all inputs first, then writes the computed rows, so no value written here is read back
// as an input within the same call.
QString Blaine_GridCalc(QcGridModel& a_gr, QcGridModel& c_gr)
{
    for (const char* row : {"WA", "WB", "V", "S"}) {
        putTrials<2>(c_gr, row, {});
        Grid_SetCellByNames(c_gr, kMean, row, QString());
    }
    // W has a single value, kept in the first trial column. The trial cells of TS are readings, so
    // only its mean is cleared.
    Grid_SetCellByNames(c_gr, QStringLiteral("1회"), "W", QString());
    Grid_SetCellByNames(c_gr, kMean, "TS", QString());
    BlaineInput in;
    in.a = trials<2>(c_gr, "A");
    in.b = trials<2>(c_gr, "B");
    in.c = trials<2>(c_gr, "C");
    in.d = trials<2>(c_gr, "D");
    in.mercury = trials<2>(c_gr, "BD");
    // Rows with one value instead of two runs keep it in the first trial column.
    const auto one = [&](const char* row) { return Cell_Text(c_gr, QStringLiteral("1회"), row); };
    in.rho = one("P");
    in.eps = one("E");
    in.factorB = one("SB");
    in.ts = trials<2>(c_gr, "TS");
    in.epsS = one("ES");
    in.rhoS = one("PS");
    in.sS = one("SS");
    in.t = trials<2>(c_gr, "T");
    in.material = Grid_GetNamed(a_gr, QStringLiteral("MITEMG_NM"));
    const BlaineResult r = Blaine_Calc(in);
    putTrials<2>(c_gr, "WA", r.wa);
    putTrials<2>(c_gr, "WB", r.wb);
    putTrials<2>(c_gr, "V", r.v);
    Grid_SetCellByNames(c_gr, kMean, "V", r.meanV);
    Grid_SetCellByNames(c_gr, QStringLiteral("1회"), "W", r.w);
    Grid_SetCellByNames(c_gr, kMean, "TS", r.meanTs);
    putTrials<2>(c_gr, "S", r.s);
    Grid_SetCellByNames(c_gr, kMean, "S", r.meanS);
    // The standard comes from the header here, not from a standard column of the test grid as in
    // the other tests.
    Decision_Set(a_gr, Judge_PassFail(Grid_GetNamed(a_gr, QStringLiteral("INSPTITEM_ST")), r.meanS));
    // Returned last, so the caller receives the reason with the grid and decision already updated.
    return r.problem;
}
