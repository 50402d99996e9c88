/*
 * Checks the density and absorption calculation for fine and coarse aggregate, first through the
 * plain functions and then through grids laid out for a record. In the grid tests a trial's
 * temperature and masses are entered by row name, calc() fills the result rows, and the average,
 * difference and verdict follow from the trials that count. The same sample masses recur
 * throughout, so expected numbers can be compared between tests.
 */
#include "testrecords/core/DensityCalc.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "testrecords/core/TestRecordCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordLayout.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace testrecords_density_calc_test {

namespace {

struct WaterCase
{
    double t;
    const char* pw;
};

TEST(DensityCalc, WaterDensityTableAndOutsideValues)
{
    // The cases take both ends of the table, 4 and 30, and the values just outside, 3 and 31. A
    // fraction such as 20.5 is not interpolated but treated as outside.
    const WaterCase cases[] = {{4, "1.0000"},  {5, "0.9999"},    {9, "0.9998"},  {13, "0.9994"},
                               {20, "0.9982"}, {23, "0.9975"},   {30, "0.9956"}, {3, "0.0000"},
                               {31, "0.0000"}, {20.5, "0.0000"}, {-5, "0.0000"}};
    for (const WaterCase& c : cases)
        EXPECT_EQ(WaterDensity_Text(c.t), QString(c.pw)) << c.t;
}

TEST(DensityCalc, EachResultRoundsFromItsOwnQuotientAndZeroDivisorsGiveZero)
{
    // The divisor is 650 + 500 - 960 = 190, so 500 / 190 × 0.9982 = 2.63 and 495 / 190 × 0.9982 =
    // 2.60. With 650 + 495 - 960 = 185 the third density is 2.67, and 5 / 495 × 100 = 1.01.
    const DensityResult f = FineDensity(0.9982, 500.0, 650.0, 960.0, 495.0, 2);
    EXPECT_DOUBLE_EQ(f.ds, 2.63);
    EXPECT_DOUBLE_EQ(f.dd, 2.60);
    EXPECT_DOUBLE_EQ(f.da, 2.67);
    EXPECT_DOUBLE_EQ(f.q, 1.01);

    // Here the divisors are 1000 - 620 = 380 and 990 - 620 = 370, chosen so that the four results
    // equal those of the fine case.
    const DensityResult c = CoarseDensity(0.9982, 1000, 620, 990, 2);
    EXPECT_DOUBLE_EQ(c.ds, 2.63);
    EXPECT_DOUBLE_EQ(c.dd, 2.60);
    EXPECT_DOUBLE_EQ(c.da, 2.67);
    EXPECT_DOUBLE_EQ(c.q, 1.01);

    // B = C makes the divisor of the first two densities 0, and A = 0 does the same for the
    // absorption.
    const DensityResult z = CoarseDensity(0.9982, 500, 500, 0, 2); // B = C, A = 0
    EXPECT_EQ(z.ds, 0);
    EXPECT_EQ(z.dd, 0);
    EXPECT_EQ(z.q, 0);
    EXPECT_EQ(CoarseDensity(0.9982, 600, 500, 500, 2).da, 0); // A = C
}

// A record laid out as the forms lay it out, filled through the grids' names.
class DensityRecord
{
public:
    explicit DensityRecord(const TestRecordDef& def) : def(def)
    {
        setupHeaderGrid(a);
        setupTestGrid(def, c);
        // calc() only fills in results for version 1, so without this line the result rows would
        // stay empty.
        Grid_SetNamed(a, "V_DIV", "1");
    }
    void set(const char* col, const char* row, const QString& v) { Grid_SetCellByNames(c, col, row, v); }
    QString get(const char* col, const char* row) const { return Grid_GetCellByRow(c, Grid_ColByName(c, col), row); }
    void trial(const char* col, const QStringList& values) // 시험온도 then the masses in row order
    {
        int i = 0;
        // Values go to the reading rows in the definition's order, skipping computed rows. Fine
        // records take five values and coarse ones four; with a shorter list the remaining rows
        // are left as they are.
        for (const TestItemRow& r : def.rows) {
            if (r.reading && i < values.size())
                set(col, r.name.toUtf8().constData(), values[i++]);
        }
    }
    void calc(int decimals = 2) { def.calc(a, c, decimals); }
    QStringList results(const char* col) const
    {
        // The order here is the order of the expected lists in the tests below.
        QStringList out;
        for (const char* r : {"물의밀도", "표면밀도", "절대밀도", "진밀도", "흡수율"})
            out << get(col, r);
        return out;
    }

    const TestRecordDef& def;
    QcGridModel a;
    QcGridModel c;
};

TEST(DensityCalc, WorkedExamplesOfBothForms)
{
    DensityRecord fine(FineDensityDef());
    fine.trial("1회", {"20", "500.0", "650.0", "960.0", "495.0"});
    fine.calc();
    EXPECT_EQ(fine.results("1회"), QStringList({"0.9982", "2.63", "2.60", "2.67", "1.01"}));
    // calc() also writes the number of decimals it was given into the DECIMAL column.
    EXPECT_EQ(fine.get("DECIMAL", "표면밀도"), "2");

    DensityRecord coarse(CoarseDensityDef());
    coarse.trial("1회", {"20", "1000", "620", "990"});
    coarse.calc();
    EXPECT_EQ(coarse.results("1회"), QStringList({"0.9982", "2.63", "2.60", "2.67", "1.01"}));
}

TEST(DensityCalc, OneTrialCountsAloneAndOutOfTableTemperatureStillCounts)
{
    DensityRecord r(FineDensityDef());
    r.trial("1회", {"20", "500.0", "650.0", "960.0", "495.0"});
    r.trial("2회", {"", "500", "650", "960", "495"}); // no temperature: not counted
    r.calc();
    EXPECT_EQ(r.get("평균", "표면밀도"), "2.63");
    EXPECT_EQ(r.get("평균", "흡수율"), "1.01");
    EXPECT_EQ(r.get("비고", "표면밀도"), "");
    EXPECT_EQ(r.get("2회", "표면밀도"), "");

    r.set("2회", "시험온도", "20.5"); // outside the table: Pw 0, densities 0, absorption computed, trial counts
    r.calc();
    EXPECT_EQ(r.results("2회"), QStringList({"0.0000", "0.00", "0.00", "0.00", "1.01"}));
    EXPECT_EQ(r.get("평균", "표면밀도"), "1.32"); // (2.63 + 0) / 2 rounded half away from zero
    EXPECT_EQ(r.get("평균", "흡수율"), "1.01");
    // The difference appears only now, because both trials count.
    EXPECT_FALSE(r.get("비고", "표면밀도").isEmpty());

    DensityRecord coarse(CoarseDensityDef()); // temperature but no mass: not counted
    coarse.trial("1회", {"20", "1000", "620", "990"});
    coarse.trial("2회", {"20", "", "", ""});
    coarse.calc();
    // The water density depends on the temperature alone, so it is shown even though the trial has
    // no masses.
    EXPECT_EQ(coarse.get("2회", "물의밀도"), "0.9982");
    EXPECT_EQ(coarse.get("2회", "표면밀도"), "");
    EXPECT_EQ(coarse.get("평균", "진밀도"), "2.67");
    EXPECT_EQ(coarse.get("비고", "진밀도"), "");
}

TEST(DensityCalc, DecimalsChangeRoundingAndFormat)
{
    DensityRecord r(FineDensityDef());
    r.trial("1회", {"20", "500.0", "650.0", "960.0", "495.0"});
    r.calc(3);
    // Rounding starts again from the readings, not from the earlier two-decimal results: 2.6268
    // becomes 2.627. The water density keeps its four decimals.
    EXPECT_EQ(r.results("1회"), QStringList({"0.9982", "2.627", "2.601", "2.671", "1.010"}));
    r.calc(0);
    // 2.6006 rounded to no decimals is 3.
    EXPECT_EQ(r.get("1회", "절대밀도"), "3");
    EXPECT_EQ(r.get("DECIMAL", "흡수율"), "0");
}

TEST(DensityCalc, OnlyVersionOneIsCalculated)
{
    DensityRecord r(FineDensityDef());
    r.trial("1회", {"20", "500.0", "650.0", "960.0", "495.0"});
    r.set("1회", "표면밀도", "9.99"); // stale result
    Grid_SetNamed(r.a, "V_DIV", "");
    Grid_SetNamed(r.a, "DECISION", "합격");
    // With another version calc() clears the result rows, including the stale 9.99, and leaves the
    // verdict cell alone.
    r.calc();
    EXPECT_EQ(r.get("1회", "표면밀도"), "");
    EXPECT_EQ(r.get("1회", "물의밀도"), "");
    EXPECT_EQ(Grid_GetNamed(r.a, "DECISION"), "합격");
}

// One verdict case: the standard and the allowed difference for a single row, the caption beside
// the verdict cell and the text expected in that cell.
struct VerdictCase
{
    const char* name;
    const char* std1; // standard of 표면밀도
    const char* allow1;
    const char* decisionCaption;
    const char* expected;
};

TEST(DensityCalc, VerdictFromAveragesAndMeanErrors)
{
    // The average lies between 2.63 and 2.64, so it meets 2.50 and misses 2.65. The difference of
    // 0.01 meets an allowance of 0.01 but not 0.001. With no standard the cell is emptied.
    const VerdictCase cases[] = {
        {"pass", "2.50 이상", "0.01 이하", "로트판정", "합격"},
        {"standard fails", "2.65 이상", "", "로트판정", "불합격"},
        {"mean error fails", "2.50 이상", "0.001 이하", "로트판정", "불합격"},
        {"no standard", "", "", "로트판정", ""},
        {"receipt date leaves the cell", "2.65 이상", "", "입고일자", "2024-05-01"},
    };
    for (const VerdictCase& vc : cases) {
        DensityRecord r(FineDensityDef());
        r.trial("1회", {"20", "500.0", "650.0", "960.0", "495.0"});
        r.trial("2회", {"20", "500.0", "650.0", "961.0", "495.0"});
        // The caption one cell to the left tells what the cell holds. Under 입고일자 it is a receipt
        // date, which calc() must not overwrite with a verdict.
        Grid_SetNamedOffset(r.a, "DECISION", vc.decisionCaption, -1);
        Grid_SetNamed(r.a, "DECISION", "2024-05-01");
        r.set("품질기준", "표면밀도", vc.std1);
        r.set("허용차", "표면밀도", vc.allow1);
        r.calc();
        EXPECT_EQ(Grid_GetNamed(r.a, "DECISION"), QString(vc.expected)) << vc.name;
        // The third mass of 961 lowers the divisor to 650 + 500 - 961 = 189, which raises the
        // result just enough to give a difference of 0.01.
        EXPECT_EQ(r.get("2회", "표면밀도"), "2.64") << vc.name; // 500 / 189 × 0.9982
        EXPECT_EQ(r.get("비고", "표면밀도"), "0.01") << vc.name;
        EXPECT_FALSE(r.get("평균", "표면밀도").isEmpty()) << vc.name;
    }
}

TEST(DensityCalc, DecimalsOption)
{
    // The start value differs from the default of 2, so the first check proves that an empty
    // option really sets the number.
    int n = -1;
    EXPECT_TRUE(Decimals_FromOption("", &n));
    EXPECT_EQ(n, 2);
    EXPECT_TRUE(Decimals_FromOption(" 3 ", &n));
    EXPECT_EQ(n, 3);
    EXPECT_TRUE(Decimals_FromOption("-1", &n)); // leave unrounded
    EXPECT_EQ(n, -1);
    // The whole text must be a number, so trailing characters make it invalid. -2 and 10 below are
    // numbers but out of range.
    EXPECT_FALSE(Decimals_FromOption("2자리", &n));
    EXPECT_FALSE(Decimals_FromOption("-2", &n));
    EXPECT_FALSE(Decimals_FromOption("10", &n));
}

} // namespace

} // namespace testrecords_density_calc_test
