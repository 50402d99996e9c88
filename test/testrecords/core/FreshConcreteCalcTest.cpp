/*
 * Feeds typed cells to the chloride, volume, bleeding and wash-out calculations and checks the
 * texts they write. Each one takes a Sheet and returns an Outcome, which carries the written
 * cells, or a stop with the cell that was no number. The inputs and expectations are short texts
 * turned into cells by the two helpers below. Many steps work on values already rounded for
 * display, so the expected texts depend on where the rounding happens as much as on the formula.
 * The last tests cover the mix design texts that feed the wash-out sheet.
 */
#include "testrecords/fresh/core/FreshConcreteCalc.h"

#include "common/TestDb.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

// Inside the namespace rather than using it: the suites share unity batches.
namespace freshConcrete {
namespace testrecords_fresh_concrete_calc_test {

namespace {

// A cell written as "grid/row/col=text" ("a_gr/INSPT_ST=0.3" for a header cell).
Sheet sheetOf(const QStringList& cells)
{
    Sheet s;
    for (const QString& c : cells) {
        // Only the first equals sign separates address and text, so the text itself may hold
        // another one. A header address has two parts, and value(2) then gives an empty column
        // name.
        const int eq = c.indexOf(u'=');
        const QStringList at = c.left(eq).split(u'/');
        s.set(at.value(0), at.value(1), at.value(2), c.mid(eq + 1));
    }
    return s;
}

// Expected cells in the same form; "grid/row/col=" expects the cell not written at all.
void expectCells(const Outcome& out, const QStringList& expected, const char* name)
{
    for (const QString& c : expected) {
        const int eq = c.indexOf(u'=');
        const QStringList at = c.left(eq).split(u'/');
        const QString want = c.mid(eq + 1);
        // An unwritten cell and a cell holding 0 are different results, so absence is asked with
        // has() instead of comparing with an empty text.
        if (want.isEmpty())
            EXPECT_FALSE(out.has(at.value(0), at.value(1), at.value(2))) << name << ": " << c.toStdString();
        else
            EXPECT_EQ(out.value(at.value(0), at.value(1), at.value(2)), want) << name << ": " << c.toStdString();
    }
}

// A named set of input cells with the cells expected from it; the name is printed with a failure
// because the cases of a test share one loop.
struct Case
{
    const char* name;
    QStringList in;
    QStringList out;
};

} // namespace

TEST(FreshChloride, TitrationElectrodeAndJudgement)
{
    // The worked trial: (5.2 - 0.2) x 1 x (1000 / 50) x 3.545 = 354.5 for C, a ten-thousandth of
    // it for C2 (0.035), and with 170 of unit water 0.060 for M.
    const QStringList trial1 = {u"c_gr/V/1회=50"_s, u"c_gr/A/1회=5.2"_s, u"c_gr/B/1회=0.2"_s, u"c_gr/F/1회=1"_s,
                                u"c_gr/W/1회=170"_s};
    // The factor follows the exact solution text: 5 x 20 x 0.354 = 35.4 and 5 x 20 x 0.5 = 50.0.
    // The limit 0.05 in the case with only B is chosen so that a halved average of 0.03 would
    // wrongly pass. In the second of two trials B is blank and counts as 0: 7.2 x 20 x 3.545 =
    // 510.5. A solution already chosen is not written again, an empty one is filled in. An empty
    // limit judges nothing, while a dash is a limit of 0, which 0.01 exceeds.
    const Case cases[] = {
        {"0.1N worked example passes against 0.3",
         trial1 + QStringList{u"a_gr/CHION_W_DIV=0.1N질산은용액"_s, u"a_gr/INSPT_ST=0.3"_s},
         {u"c_gr/C/1회=354.5"_s, u"c_gr/C2/1회=0.035"_s, u"c_gr/M/1회=0.060"_s, u"c_gr/M/평균=0.06"_s,
          u"c_gr/M/비고=합격"_s, u"c_gr/C/2회="_s, u"a_gr/CHION_W_DIV="_s}},
        {"0.01N uses 0.354", trial1 + QStringList{u"a_gr/CHION_W_DIV=0.01N질산은용액"_s}, {u"c_gr/C/1회=35.4"_s}},
        {"0.0141N uses 0.5", trial1 + QStringList{u"a_gr/CHION_W_DIV=0.0141N질산은용액"_s}, {u"c_gr/C/1회=50.0"_s}},
        {"another solution text gives 0",
         trial1 + QStringList{u"a_gr/CHION_W_DIV=0.1N질산은용액(구)"_s},
         {u"c_gr/C/1회=0.0"_s, u"c_gr/C2/1회=0.000"_s, u"c_gr/M/1회=0.000"_s}},
        {"empty solution takes 0.1N", trial1, {u"a_gr/CHION_W_DIV=0.1N질산은용액"_s, u"c_gr/C/1회=354.5"_s}},
        {"a trial holding only B does not halve the average",
         trial1 + QStringList{u"c_gr/B/2회=0.3"_s, u"a_gr/INSPT_ST=0.05"_s},
         {u"c_gr/M/평균=0.06"_s, u"c_gr/M/비고=불합격"_s, u"c_gr/M/2회="_s}},
        {"two trials average",
         trial1 + QStringList{u"c_gr/V/2회=50"_s, u"c_gr/A/2회=7.2"_s, u"c_gr/F/2회=1"_s, u"c_gr/W/2회=170"_s},
         {u"c_gr/C/2회=510.5"_s, u"c_gr/M/2회=0.087"_s, u"c_gr/M/평균=0.07"_s}},
        {"empty limit judges nothing",
         trial1 + QStringList{u"e_gr/N1/1회=0.5"_s},
         {u"c_gr/M/평균=0.06"_s, u"c_gr/M/비고="_s, u"e_gr/판정/1회="_s}},
        {"a reading equal to the limit passes, one above fails, an empty one is not judged",
         {u"a_gr/INSPT_ST=0.3"_s, u"e_gr/N1/1회=0.3"_s, u"e_gr/N1/2회=0.31"_s, u"e_gr/N1/4회=0"_s},
         {u"e_gr/판정/1회=합격"_s, u"e_gr/판정/2회=불합격"_s, u"e_gr/판정/3회="_s, u"e_gr/판정/4회=합격"_s,
          u"c_gr/M/평균="_s}},
        {"limit 0 given as a lone dash still judges",
         {u"a_gr/INSPT_ST=-"_s, u"e_gr/N1/1회=0.01"_s},
         {u"e_gr/판정/1회=불합격"_s}},
    };
    for (const Case& c : cases) {
        const Outcome out = chlorideCalc(sheetOf(c.in));
        EXPECT_FALSE(out.stopped) << c.name;
        expectCells(out, c.out, c.name);
        // These cases either have the unit water or no titration at all, so no missing input may
        // be reported.
        EXPECT_EQ(out.missing, QString()) << c.name;
    }
    // Without the unit water of a mix design (none chosen, or one without a row: "0") the titration gives its
    // concentrations but no chloride content, average nor verdict, and names the water as missing.
    const QStringList noWater = {u"c_gr/V/1회=50"_s, u"c_gr/A/1회=5.2"_s, u"c_gr/B/1회=0.2"_s, u"c_gr/F/1회=1"_s,
                                 u"a_gr/INSPT_ST=0.3"_s};
    // A blank water cell and a typed 0 have to behave alike, both as water not known.
    for (const QString& w : {QString(), u"c_gr/W/1회=0"_s}) {
        const Outcome out = chlorideCalc(sheetOf(w.isEmpty() ? noWater : noWater + QStringList{w}));
        expectCells(
            out,
            {u"c_gr/C/1회=354.5"_s, u"c_gr/C2/1회=0.035"_s, u"c_gr/M/1회="_s, u"c_gr/M/평균="_s, u"c_gr/M/비고="_s},
            "no unit water");
        EXPECT_EQ(out.missing, u"배합설계의 단위수량 (W)"_s) << w.toStdString();
    }
}

TEST(FreshChloride, SolutionTextsShownAndBlank)
{
    EXPECT_EQ(solutionShown(u"0.01N질산은용액"_s).index, 1);
    EXPECT_EQ(solutionShown(u"0.0141N질산은용액"_s).labelA, u"적정 시험에 소비된 0.0141N질산은 용액"_s);
    // An unknown text is shown with the 0.1N entry, index 0, although chlorideCalc gives 0 for
    // such a text. The display falls back, the calculation does not.
    const SilverSolution other = solutionShown(u"모름"_s);
    EXPECT_EQ(other.index, 0);
    EXPECT_EQ(other.formula, u"(A-B)xFx(1000/V)x3.545"_s);
    // The run of spaces stands where the other labels name the solution.
    EXPECT_EQ(blankSolution().labelB, u"바탕 시험에 소비된     질산은 용액"_s);
    // The three parts add up to 170.4, and the text is the whole number.
    EXPECT_EQ(unitWaterText(165, 5, 0.4), u"170"_s);
}

TEST(FreshConcrete, NonNumberStopsEveryCalculationNamingTheCell)
{
    // One calculation with a bad cell in its input. The calculations share the signature held in
    // calc, so a single loop can run them all; bad is the address the outcome must report, with an
    // empty column for a header cell.
    struct Stop
    {
        const char* name;
        std::function<Outcome(const Sheet&)> calc;
        QStringList in;
        CellRef bad;
    };
    // Each input also holds a readable number, so the stop is not just the result of an empty
    // sheet. Text after a number, as in 3.15g, and a blank inside one, as in 1 75, both count as
    // no number. The wash-out calculation takes options as well and is wrapped in a lambda with
    // default ones to fit the signature.
    const Stop cases[] = {
        {"chloride limit",
         chlorideCalc,
         {u"a_gr/INSPT_ST=0.3이하"_s, u"e_gr/N1/1회=0.1"_s},
         {u"a_gr"_s, u"INSPT_ST"_s, {}}},
        {"chloride titration", chlorideCalc, {u"c_gr/V/1회=50"_s, u"c_gr/A/2회=5,2a"_s}, {u"c_gr"_s, u"A"_s, u"2회"_s}},
        {"volume", volumeCalc, {u"c_gr/L/1회=2400"_s, u"c_gr/H/2회=x"_s}, {u"c_gr"_s, u"H"_s, u"2회"_s}},
        {"bleeding", bleedingCalc, {u"c_gr/V/시험=33"_s, u"c_gr/W/기준=1 75"_s}, {u"c_gr"_s, u"W"_s, u"기준"_s}},
        {"wash-out header",
         [](const Sheet& s) { return washOutCalc(s, {}); },
         {u"c_gr/V/시험값=7"_s, u"a_gr/GC=3.15g"_s},
         {u"a_gr"_s, u"GC"_s, {}}},
    };
    for (const Stop& c : cases) {
        const Outcome out = c.calc(sheetOf(c.in));
        EXPECT_TRUE(out.stopped) << c.name;
        EXPECT_EQ(out.badCell, c.bad) << c.name;
        // A stop is all or nothing: no cell is written, not even for a trial or section whose own
        // inputs are good.
        EXPECT_TRUE(out.cells.isEmpty()) << c.name;
    }
}

TEST(FreshVolume, SectionsTrialsAndAverages)
{
    // B/P: 2400 / 2310 is shown as 1.04 and the error is taken from that text, 4.00 instead of
    // 3.90. The container gives 18.350 - 4.200 = 14.150, over 6.000 x 1000 = 2358.3. The truck
    // differs: 2311 / 2310 shows as 1.000, yet its error comes from the unrounded volume and is
    // 0.04, not 0.00. With two trials the written errors 4.00 and 0.00 average to 2.00. A zero or
    // blank divisor gives 0.00, and an average counts just the trials that were computed.
    const Case cases[] = {
        {"B/P worked example",
         {u"c_gr/L/1회=2400"_s, u"c_gr/BF1/1회=2310"_s, u"c_gr/BM1/1회=1.00"_s},
         {u"c_gr/M/1회=1.04"_s, u"c_gr/ERROR1/1회=4.00"_s, u"c_gr/M/평균=1.04"_s, u"c_gr/BM1/평균=1.00"_s,
          u"c_gr/ERROR1/평균=4.00"_s, u"c_gr/M/2회="_s, u"c_gr/L/평균="_s}},
        {"B/P without a batch volume", {u"c_gr/L/1회=2400"_s, u"c_gr/BF1/1회=2310"_s}, {u"c_gr/ERROR1/1회=0.00"_s}},
        {"B/P without a unit mass",
         {u"c_gr/L/1회=2400"_s, u"c_gr/BM1/1회=1"_s},
         {u"c_gr/M/1회=0.00"_s, u"c_gr/ERROR1/1회=-100.00"_s}},
        {"only 2회: the averages are the 2회 values",
         {u"c_gr/L/2회=2400"_s, u"c_gr/BF1/2회=2310"_s, u"c_gr/BM1/2회=1.00"_s},
         {u"c_gr/M/평균=1.04"_s, u"c_gr/ERROR1/평균=4.00"_s, u"c_gr/M/1회="_s}},
        {"container",
         {u"c_gr/A/1회=18.350"_s, u"c_gr/B/1회=4.200"_s, u"c_gr/D/1회=6.000"_s, u"c_gr/BF2/1회=2310"_s},
         {u"c_gr/C/1회=14.150"_s, u"c_gr/F/1회=2358.3"_s, u"c_gr/ERROR2/1회=2.09"_s, u"c_gr/F/평균=2358.3"_s,
          u"c_gr/BF2/평균=2310.0"_s, u"c_gr/C/평균="_s}},
        {"truck",
         {u"c_gr/H/1회=32450"_s, u"c_gr/I/1회=14480"_s, u"c_gr/BF3/1회=2310"_s, u"c_gr/NK/1회=7.5"_s},
         {u"c_gr/J/1회=17970"_s, u"c_gr/K/1회=7.779"_s, u"c_gr/ERROR3/1회=3.72"_s, u"c_gr/K/평균=7.78"_s,
          u"c_gr/J/평균="_s}},
        {"truck error from the unrounded volume",
         {u"c_gr/H/1회=16311"_s, u"c_gr/I/1회=14000"_s, u"c_gr/BF3/1회=2310"_s, u"c_gr/NK/1회=1"_s},
         {u"c_gr/K/1회=1.000"_s, u"c_gr/ERROR3/1회=0.04"_s}},
        {"two trials average their written texts",
         {u"c_gr/L/1회=2400"_s, u"c_gr/BF1/1회=2310"_s, u"c_gr/BM1/1회=1"_s, u"c_gr/L/2회=2300"_s,
          u"c_gr/BF1/2회=2310"_s, u"c_gr/BM1/2회=1"_s},
         {u"c_gr/M/2회=1.00"_s, u"c_gr/M/평균=1.02"_s, u"c_gr/ERROR1/평균=2.00"_s}},
        {"an empty record computes nothing", {}, {u"c_gr/M/1회="_s, u"c_gr/F/평균="_s, u"c_gr/K/평균="_s}},
    };
    for (const Case& c : cases) {
        const Outcome out = volumeCalc(sheetOf(c.in));
        EXPECT_FALSE(out.stopped) << c.name;
        expectCells(out, c.out, c.name);
    }
}

TEST(FreshVolume, ReferenceUnitMassWithAndWithoutAdmixtures)
{
    // The quantities without admixture add up to 2280.75. The admixtures 3.2 and 0.011 bring
    // 2283.961, shown as 2283.96. The last slot used, AD[9], makes sure that the whole list is
    // summed.
    DesignQuantities q;
    q.C[0] = 320;
    q.B[0] = 40.5;
    q.W[0] = 170;
    q.S[0] = 800.25;
    q.G[0] = 950;
    q.AD[0] = 3.2;
    q.AD[9] = 0.011;
    EXPECT_EQ(referenceUnitMassText(q, true), u"2283.96"_s);
    EXPECT_EQ(referenceUnitMassText(q, false), u"2280.75"_s);
    // A design without quantities gives an empty text, not a 0 that would look like a real unit
    // mass.
    EXPECT_EQ(referenceUnitMassText(DesignQuantities{}, true), QString());
}

TEST(FreshBleeding, RatioAndRate)
{
    // The ratio uses the rounded amounts: 33 / 500 is 0.07 and 25 / 490.9 is 0.05, so 140.00,
    // where the unrounded ones would give about 129.6. For the rate, 175 / 2300 x 30 = 2.283 and
    // 0.12 / 2.283 = 5.26 %; with 4.90 in the other column the mean is 5.08. A blank column stays
    // out of the mean, but one with data and no C counts as 0.00. The ratio cell is the exception
    // that is written even with no data.
    const Case cases[] = {
        {"ratio from the rounded amounts",
         {u"c_gr/V/시험=33"_s, u"c_gr/A/시험=500"_s, u"c_gr/V/기준=25"_s, u"c_gr/A/기준=490.9"_s},
         {u"c_gr/BQ/시험=0.07"_s, u"c_gr/BQ/기준=0.05"_s, u"c_gr/BQB/평균=140.00"_s, u"c_gr/BR/평균="_s}},
        {"rate in percent, two columns and their mean",
         {u"c_gr/W/시험=175"_s, u"c_gr/C/시험=2300"_s, u"c_gr/S/시험=30"_s, u"c_gr/B/시험=0.12"_s, u"c_gr/W/기준=175"_s,
          u"c_gr/C/기준=2300"_s, u"c_gr/S/기준=29.5"_s, u"c_gr/B/기준=0.11"_s},
         {u"c_gr/WS/시험=2.283"_s, u"c_gr/BR/시험=5.26"_s, u"c_gr/WS/기준=2.245"_s, u"c_gr/BR/기준=4.90"_s,
          u"c_gr/BR/평균=5.08"_s}},
        {"only 시험 of the rate: the mean is its rate",
         {u"c_gr/W/시험=175"_s, u"c_gr/C/시험=2300"_s, u"c_gr/S/시험=30"_s, u"c_gr/B/시험=0.12"_s},
         {u"c_gr/BR/평균=5.26"_s, u"c_gr/BR/기준="_s}},
        {"no data: only the ratio cell shows 0", {}, {u"c_gr/BQB/평균=0.00"_s, u"c_gr/BQ/시험="_s, u"c_gr/BR/평균="_s}},
        {"V without A", {u"c_gr/V/시험=33"_s}, {u"c_gr/BQ/시험=0.00"_s}},
        {"C empty: the column counts with zeros",
         {u"c_gr/W/시험=175"_s, u"c_gr/S/시험=30"_s, u"c_gr/B/시험=0.12"_s},
         {u"c_gr/WS/시험=0.000"_s, u"c_gr/BR/시험=0.00"_s, u"c_gr/BR/평균=0.00"_s}},
        {"negative inputs round away from zero",
         {u"c_gr/V/시험=-33"_s, u"c_gr/A/시험=500"_s},
         {u"c_gr/BQ/시험=-0.07"_s}},
    };
    for (const Case& c : cases) {
        const Outcome out = bleedingCalc(sheetOf(c.in));
        EXPECT_FALSE(out.stopped) << c.name;
        expectCells(out, c.out, c.name);
    }
}

TEST(FreshWashOut, CalculationAgainstTheSpecifiedMix)
{
    // The specified mix is put before the cells of every case, so the case with nothing typed
    // shows that a design alone produces neither results nor errors.
    const QStringList designed = {u"d_gr/시방배합/시멘트=340"_s,    u"d_gr/시방배합/잔골재=800"_s,
                                  u"d_gr/시방배합/굵은골재=1000"_s, u"d_gr/시방배합/물=170"_s,
                                  u"d_gr/시방배합/혼화제=5.2"_s,    u"d_gr/시방배합/단위용적질량=2310"_s};
    const QStringList sample = {u"c_gr/V/시험값=7"_s,     u"c_gr/MB/시험값=16.1"_s, u"c_gr/MG/시험값=7"_s,
                                u"c_gr/MO/시험값=2000"_s, u"c_gr/MA/시험값=0"_s,    u"c_gr/MM/시험값=0"_s,
                                u"c_gr/MS/시험값=0"_s,    u"a_gr/GC=3.15"_s,        u"a_gr/GS=2.6"_s};
    // Sample: 16.1 / 7 x 1000 = 2300 in all and 7 / 7 x 1000 = 1000 of gravel, which leaves 1300
    // of mortar. The cement uses gc / (gc - 1), so a gc of 1 has no quotient and gives 0. In the
    // rounding case 100000 x 1500 / 2345.678 = 63947, while the shown 2346 would give 63939.
    const Case cases[] = {
        {"unit masses and the mortar",
         sample,
         {u"c_gr/U_MB/시험값=2300"_s, u"c_gr/U_MG/시험값=1000"_s, u"c_gr/U_MM/시험값=1300"_s,
          u"c_gr/MT_MM/시험값=2000"_s, u"c_gr/G/시험값=1000"_s, u"d_gr/씻기분석값/굵은골재=1000"_s}},
        {"nothing typed: no result", {u"a_gr/GC=3.15"_s}, {u"c_gr/U_MB/시험값="_s, u"d_gr/오차/시멘트="_s}},
        {"V 0: unit masses 0",
         {u"c_gr/MB/시험값=16"_s, u"c_gr/MO/시험값=100"_s},
         {u"c_gr/U_MB/시험값=0"_s, u"c_gr/U_MM/시험값=0"_s, u"c_gr/MT_MM/시험값=100"_s, u"c_gr/MW/시험값=100"_s}},
        {"gc 1: no cement in the mortar",
         {u"c_gr/MO/시험값=100"_s, u"c_gr/MM/시험값=60"_s, u"a_gr/GC=1"_s},
         {u"c_gr/MC/시험값=0"_s, u"c_gr/MW/시험값=100"_s}},
        {"mortar shown whole, used with three decimals",
         {u"c_gr/V/시험값=1"_s, u"c_gr/MB/시험값=100"_s, u"c_gr/MO/시험값=2345.6784"_s, u"c_gr/MM/시험값=1000"_s,
          u"a_gr/GC=3"_s},
         {u"c_gr/MT_MM/시험값=2346"_s, u"c_gr/MC/시험값=1500"_s, u"c_gr/C/시험값=63947"_s}},
        {"Mo equal to Ma: the unit contents are 0",
         {u"c_gr/V/시험값=7"_s, u"c_gr/MO/시험값=50"_s, u"c_gr/MA/시험값=50"_s},
         {u"c_gr/C/시험값=0"_s, u"c_gr/S/시험값=0"_s, u"c_gr/W/시험값=0"_s, u"c_gr/WC/시험값=0.0"_s}},
    };
    for (const Case& c : cases) {
        const Outcome out = washOutCalc(sheetOf(designed + c.in), {});
        EXPECT_FALSE(out.stopped) << c.name;
        expectCells(out, c.out, c.name);
    }
}

TEST(FreshWashOut, RatioErrorsAndUnitMassByOption)
{
    // A one-litre sample of mortar alone (Mm equals mm), so the unit contents are the sample's own.
    const auto run = [](double cement, double water, const QStringList& designed, const WashOutOptions& o) {
        Sheet s = sheetOf(designed);
        // mc = (mm' - ms') x 3/2 with gc 3; ms' 0; mw = Mo - mc.
        const double mo = cement + water;
        s.set(u"c_gr"_s, u"V"_s, u"시험값"_s, u"1"_s);
        // MB goes in as a thousandth of Mo, so 510 becomes 0.51, and over a V of 1 the unit mass
        // is 510 again.
        s.set(u"c_gr"_s, u"MB"_s, u"시험값"_s, QString::number(mo / 1000));
        s.set(u"c_gr"_s, u"MO"_s, u"시험값"_s, QString::number(mo));
        // The inverse of the 3/2 factor: 340 goes in as 226.667 and comes back as 340 in the
        // results.
        s.set(u"c_gr"_s, u"MM"_s, u"시험값"_s, QString::number(cement * 2 / 3));
        s.setHeader(u"GC"_s, u"3"_s);
        return washOutCalc(s, o);
    };
    // The water is specified as 0 to reach the error cell that has nothing to divide by.
    const QStringList designed = {u"d_gr/시방배합/시멘트=350"_s, u"d_gr/시방배합/물=0"_s, u"d_gr/시방배합/혼화제=5.2"_s,
                                  u"d_gr/시방배합/단위용적질량=505.2"_s};
    // With the admixture counted, its 5.2 is taken off the water: (170 - 5.2) / 340 = 48.5 %.
    const Outcome with = run(340, 170, designed, washOutOptions(u"혼화제포함"_s, QString()));
    EXPECT_EQ(with.value(u"c_gr"_s, u"WC"_s, u"시험값"_s), u"48.5"_s);
    EXPECT_EQ(with.value(u"d_gr"_s, u"씻기분석값"_s, u"WC"_s), u"48.5"_s);
    // Relative to the specified value: (340 - 350) / 350 = -2.9 %.
    EXPECT_EQ(with.value(u"d_gr"_s, u"오차"_s, u"시멘트"_s), u"-2.9"_s);
    EXPECT_EQ(with.value(u"d_gr"_s, u"오차"_s, u"물"_s), u"0.0"_s); // specified 0
    // 340 + 170 plus the specified admixture of 5.2, which the sample itself does not yield.
    EXPECT_EQ(with.value(u"d_gr"_s, u"씻기분석값"_s, u"단위용적질량"_s), u"515.2"_s);
    // Unlike the other errors this one is a plain difference, 515.2 - 505.2, and no percentage.
    EXPECT_EQ(with.value(u"d_gr"_s, u"오차"_s, u"단위용적질량"_s), u"10.0"_s);
    // This option text begins with the whole of the other one, so the two must be told apart by
    // more than their start. Here the ratio is 170 / 340 and the 5.2 is left out of the unit mass.
    const Outcome without = run(340, 170, designed, washOutOptions(u"혼화제포함안함"_s, QString()));
    EXPECT_EQ(without.value(u"c_gr"_s, u"WC"_s, u"시험값"_s), u"50.0"_s);
    EXPECT_EQ(without.value(u"d_gr"_s, u"씻기분석값"_s, u"단위용적질량"_s), u"510"_s);

    // Cement 350 against 340: 2.9; unit masses 2350.4 against 2345.125: 5.3.
    const Outcome up =
        run(350, 0,
            {u"d_gr/시방배합/시멘트=340"_s, u"d_gr/시방배합/혼합재=2000.4"_s, u"d_gr/시방배합/단위용적질량=2345.125"_s},
            {});
    EXPECT_EQ(up.value(u"d_gr"_s, u"오차"_s, u"시멘트"_s), u"2.9"_s);
    // The specified 2000.4 goes into the analysed sum as it stands: 350 + 2000.4.
    EXPECT_EQ(up.value(u"d_gr"_s, u"씻기분석값"_s, u"단위용적질량"_s), u"2350.4"_s);
    EXPECT_EQ(up.value(u"d_gr"_s, u"오차"_s, u"단위용적질량"_s), u"5.3"_s);
}

TEST(FreshWashOut, SpecifiedMixRowLabelsAndFormula)
{
    // Values sit in different slots of each list, such as W[0] with W[2] and only G[1], so a sum
    // that stops at the first slot would show.
    DesignQuantities q;
    q.C[0] = 300;
    q.C[1] = 20.5;
    q.B[0] = 40;
    q.W[0] = 165;
    q.W[2] = 5;
    q.S[0] = 800;
    q.G[1] = 950.1234;
    q.AD[0] = 3;
    q.AD[4] = 2.2;
    q.WC = 47.5;
    // Turns the ordered pairs into a lookup, so the checks do not depend on the order of the row.
    const auto row = [](const QList<QPair<QString, QString>>& r) {
        QHash<QString, QString> h;
        for (const auto& [k, v] : r)
            h.insert(k, v);
        return h;
    };
    const auto plain = row(specifiedMixRow(q, {}));
    EXPECT_EQ(plain.value(u"시멘트"_s), u"320.5"_s);
    EXPECT_EQ(plain.value(u"혼합재"_s), u"40"_s);
    EXPECT_EQ(plain.value(u"물"_s), u"170"_s);
    EXPECT_EQ(plain.value(u"굵은골재"_s), u"950.123"_s);
    EXPECT_EQ(plain.value(u"혼화제"_s), u"5.2"_s); // written whatever the admixture option
    // 320.5 + 40 + 170 + 800 + 950.1234, without the admixture of 5.2.
    EXPECT_EQ(plain.value(u"단위용적질량"_s), u"2280.623"_s);
    // Taken over from the design; 170 / 320.5 would give another figure.
    EXPECT_EQ(plain.value(u"WC"_s), u"47.5"_s);
    // The quantities above set no value for this item, and the row still carries 4.5.
    EXPECT_EQ(plain.value(u"공기량"_s), u"4.5"_s);
    const auto summed = row(specifiedMixRow(q, washOutOptions(u"혼화제포함"_s, u"시멘트에합산함"_s)));
    // The binder option moves the 40 into the cement, 320.5 + 40, and drops its own item from the
    // row so that it is not counted twice.
    EXPECT_EQ(summed.value(u"시멘트"_s), u"360.5"_s);
    EXPECT_FALSE(summed.contains(u"혼합재"_s));
    EXPECT_EQ(summed.value(u"단위용적질량"_s), u"2285.823"_s);
    EXPECT_TRUE(specifiedMixRow(DesignQuantities{}, {}).isEmpty());

    EXPECT_EQ(ratioLabels(u"W/B"_s).caption, u"W/B(%)"_s);
    EXPECT_EQ(ratioLabels(u"W/B"_s).item, u"물-결합재비"_s);
    EXPECT_EQ(ratioLabels(u"W/C"_s).symbol, u"W/C"_s);
    EXPECT_EQ(ratioLabels(QString()).item, u"물-시멘트비"_s);
    EXPECT_EQ(ratioFormula(washOutOptions(u"혼화제포함"_s, {})), u"(Mw-Ad)/Mc x 100"_s);
    EXPECT_EQ(ratioFormula({}), u"Mw/Mc x 100"_s);
}

} // namespace testrecords_fresh_concrete_calc_test
} // namespace freshConcrete
