/*
 * Checks the particle shape calculation from volume, mass and density to the solid volume
 * percentage, its average, remark and verdict. A table of cases feeds two trials through the same
 * definition; further tests cover the version switch, the rounding of densities and the choice of
 * a fetched density.
 */
#include "testrecords/core/ParticleShapeCalc.h"
#include "AggregateRecord.h"

#include <gtest/gtest.h>

namespace testrecords_particle_shape_calc_test {

namespace {

// One row of the table. t and g hold the expected T and 실적률 lines, and an empty string there means
// the cell must be blank.
struct ShapeCase
{
    const char* name;
    QStringList v, m1, dd;        // trial 1, trial 2
    QStringList t, g;             // 1회, 2회, 평균, 비고
    const char* method;           // 허용차계산방법
    const char* decisionExpected; // with standard "55 이상" and allowance "1.0 이하"
};

TEST(ParticleShapeCalc, TrialsAveragesAndVerdict)
{
    // T is mass over volume times 1000: 16.2 / 10 gives 1620. Against a density of 2.65 that is
    // 1620 / 2650 = 61.1 %. In the failing case 49.1 and 49.8 average to 49.45, shown as 49.5;
    // their difference of 0.7 is within the allowance, but the average misses 55.
    const ShapeCase cases[] = {
        {"two complete trials",
         {"10", "10"},
         {"16.2", "16.2"},
         {"2.65", "2.65"},
         {"1620", "1620", "1620", ""},
         {"61.1", "61.1", "61.1", "0.0"},
         "",
         "합격"},
        {"mean deviations",
         {"10", "10"},
         {"16.2", "16.2"},
         {"2.65", "2.65"},
         {"1620", "1620", "1620", ""},
         {"61.1", "61.1", "61.1", "0.0 , 0.0"},
         "평균오차",
         "합격"},
        {"only a density: no result, and no verdict stands",
         {"", ""},
         {"", ""},
         {"2.65", ""},
         {"", "", "", ""},
         {"", "", "", ""},
         "",
         ""},
        {"only trial 2 complete: it stands as the first",
         {"", "10"},
         {"", "16.2"},
         {"", "2.65"},
         {"", "1620", "1620", ""},
         {"61.1", "", "", ""},
         "",
         ""},
        {"failing mean",
         {"10", "10"},
         {"13.0", "13.2"},
         {"2.65", "2.65"},
         {"1300", "1320", "1310", ""},
         {"49.1", "49.8", "49.5", "0.7"},
         "",
         "불합격"},
    };
    for (const ShapeCase& c : cases) {
        AggregateRecord rec{ParticleShapeDef()};
        rec.trials("V", c.v.value(0), c.v.value(1));
        rec.trials("M1", c.m1.value(0), c.m1.value(1));
        rec.trials("DD", c.dd.value(0), c.dd.value(1));
        rec.set("DECIMAL", "실적률", "1");
        rec.set("허용차계산방법", "실적률", c.method);
        rec.set("품질기준", "실적률", "55 이상");
        rec.set("허용차", "실적률", "1.0 이하");
        // Preset so that a case expecting a blank verdict proves that the old text was removed.
        rec.head("DECISION", "kept");
        rec.calc(2);
        EXPECT_EQ(rec.line("T"), c.t) << c.name;
        // When trial 2 alone is complete, T stays in its own column while 실적률 moves to the first,
        // without average or verdict.
        EXPECT_EQ(rec.line("실적률"), c.g) << c.name;
        EXPECT_EQ(rec.head("DECISION"), c.decisionExpected) << c.name;
    }
}

TEST(ParticleShapeCalc, OtherVersionComputesNothingAndDensitiesTakeTheOptionDigits)
{
    AggregateRecord rec{ParticleShapeDef()};
    rec.trials("V", "10", "10");
    rec.trials("M1", "16.2", "16.2");
    rec.trials("DD", "2.6", "2.648");
    rec.head("V_DIV", "2");
    // With V_DIV at 2 the calculation leaves the grid alone, so even the typed 2.648 keeps its
    // three decimals.
    rec.calc(2);
    EXPECT_EQ(rec.line("T"), QStringList({"", "", "", ""}));
    EXPECT_EQ(rec.get("2회", "DD"), "2.648");
    rec.head("V_DIV", "1");
    rec.calc(2);
    EXPECT_EQ(rec.get("1회", "DD"), "2.60");
    EXPECT_EQ(rec.get("2회", "DD"), "2.65");
    EXPECT_EQ(rec.get("DECIMAL", "실적률"), ""); // blank decimals: one decimal is used
    // 1620 / 2600 = 62.3 %, calculated with the density 2.60.
    EXPECT_EQ(rec.get("1회", "실적률"), "62.3");
}

// Zero stands for a missing trial: one density is taken as it is, two are averaged, and none gives
// 0 without a division. The comparison allows for binary rounding, since (2.6 + 2.62) / 2 need not
// equal 2.61 exactly.
TEST(ParticleShapeCalc, FetchedDensityTakesTheTrialsGiven)
{
    EXPECT_DOUBLE_EQ(ParticleShape_FetchedDensity(2.6, 0), 2.6);
    EXPECT_DOUBLE_EQ(ParticleShape_FetchedDensity(0, 2.62), 2.62);
    EXPECT_DOUBLE_EQ(ParticleShape_FetchedDensity(2.6, 2.62), 2.61);
    EXPECT_DOUBLE_EQ(ParticleShape_FetchedDensity(0, 0), 0);
}

} // namespace

} // namespace testrecords_particle_shape_calc_test
