/*
 * Checks the unit mass calculation on records laid out by UnitMassDef. Readings and a sample state
 * are typed into an AggregateRecord, calc runs, and cells, row visibility and the decision are
 * read back. The state has to be in place before calc, because it selects the formula for T,
 * whether G and K are computed, and which results are judged. The first test walks a table of
 * cases; the fixture tests follow one record through state and decision handling.
 */
#include "testrecords/fresh/core/UnitMassCalc.h"
#include "AggregateRecord.h"

#include <gtest/gtest.h>

namespace testrecords_unit_mass_calc_test {

namespace {

struct UnitMassCase
{
    const char* name;
    const char* state;
    // A list left out or shorter than two entries types blanks for the missing trials, because
    // fillCase reads it with QStringList::value, which returns an empty string past the end.
    QStringList v = {}, m1 = {}, m2 = {}, md = {}, dd = {}, ds = {}, q = {}; // trial 1, trial 2
    QStringList t = {}, g = {}, k = {};                                      // 1회, 2회, 평균, 비고
    // Expected DD text of the first trial after calc; an empty string skips the check.
    const char* dd1Shown = "";
};

void fillCase(AggregateRecord& rec, const UnitMassCase& c)
{
    {
        rec.head("SAMPLE_STATE", c.state);
        for (const auto& [row, values] :
             {std::pair{"V", c.v}, {"M1", c.m1}, {"M2", c.m2}, {"MD", c.md}, {"DD", c.dd}, {"DS", c.ds}, {"Q", c.q}})
            rec.trials(row, values.value(0), values.value(1));
        rec.set("DECIMAL", "T", "3");
        rec.set("DECIMAL", "G", "1");
        rec.set("DECIMAL", "K", "1");
    }
}

class UnitMassCalcTest : public ::testing::Test
{
protected:
    AggregateRecord rec{UnitMassDef()};
    void fill(const UnitMassCase& c) { fillCase(rec, c); }
};

TEST(UnitMassCalc, WorkedExamplesPerSampleState)
{
    // In the second case G starts from the rounded T: 16.2/10 x 990/1000 = 1.6038 shows as 1.604,
    // and 1.604 x 101.2 / 2.65 = 61.25 gives 61.3, where 1.6038 would give 61.2. In the third,
    // 1.618 / 2.499 is 64.746 percent and gives 64.7; rounding through 64.75 would give 64.8. A
    // trial of 0.000 still counts, so 1.685 and 0.000 average to 0.843.
    const UnitMassCase cases[] = {
        {"oven-dry with solid volume, two trials",
         "절건상태+실적률",
         {"10", "10"},
         {"16.85", "16.91"},
         {},
         {},
         {"2.6", "2.6"},
         {},
         {},
         {"1.685", "1.691", "1.688", "0.006"},
         {"64.8", "65.0", "64.9", "0.2"},
         {"35.2", "35.0", "35.1", "0.2"},
         "2.60"},
        {"air-dry with solid volume, one trial",
         "기건상태+실적률",
         {"10", ""},
         {"16.2", ""},
         {"1000", ""},
         {"990", ""},
         {},
         {"2.65", ""},
         {"1.2", ""},
         {"1.604", "", "1.604", ""},
         {"61.3", "", "61.3", ""},
         {"38.7", "", "38.7", ""},
         ""},
        {"G rounds once from the density as typed",
         "절건상태+실적률",
         {"10", ""},
         {"16.18", ""},
         {},
         {},
         {"2.499", ""},
         {},
         {},
         {"1.618", "", "1.618", ""},
         {"64.7", "", "64.7", ""},
         {"35.3", "", "35.3", ""},
         "2.50"},
        {"oven-dry trial with m1 but no V counts as 0",
         "절건상태",
         {"10", ""},
         {"16.85", "16.91"},
         {},
         {},
         {},
         {},
         {},
         {"1.685", "0.000", "0.843", "1.685"},
         {"", "", "", ""},
         {"", "", "", ""},
         ""},
        {"air-dry with m2 = 0 gives 0",
         "기건상태",
         {"10", ""},
         {"16.2", ""},
         {"0", ""},
         {"990", ""},
         {},
         {},
         {},
         {"0.000", "", "0.000", ""},
         {"", "", "", ""},
         {"", "", "", ""},
         ""},
    };
    for (const UnitMassCase& c : cases) {
        // A new record keeps one case's results out of the next.
        AggregateRecord rec{UnitMassDef()};
        fillCase(rec, c);
        rec.calc(2);
        EXPECT_EQ(rec.line("T"), c.t) << c.name;
        EXPECT_EQ(rec.line("G"), c.g) << c.name;
        EXPECT_EQ(rec.line("K"), c.k) << c.name;
        if (*c.dd1Shown) {
            EXPECT_EQ(rec.get("1회", "DD"), c.dd1Shown) << c.name;
        }
    }
}

TEST_F(UnitMassCalcTest, StateDecidesRowsFormulasAndWhatIsJudged)
{
    fill({"", "기건상태", {"10", ""}, {"16.2", ""}, {"1000", ""}, {"990", ""}, {"2.6", ""}, {"2.65", ""}, {"1.2", ""}});
    rec.trials("G", "61.0", "61.0"); // left from an earlier state
    rec.set("품질기준", "T", "1.5 이상");
    rec.set("품질기준", "G", "70 이상"); // would fail, but G is not part of this state
    rec.calc();
    EXPECT_EQ(rec.line("G"), QStringList({"", "", "", ""}));
    for (const char* row : {"실적률T", "DD", "DS", "Q", "G", "K"})
        EXPECT_FALSE(rec.shown(row)) << row;
    for (const char* row : {"V", "M1", "M2", "MD", "T"})
        EXPECT_TRUE(rec.shown(row)) << row;
    EXPECT_EQ(rec.get("계산식", "T"), "T = (m1/V) x (md/m2)");
    EXPECT_EQ(rec.head("DECISION"), "합격");

    // Only the state changes here; the readings and standards stay, so the next calc brings G into
    // the judgement.
    rec.head("SAMPLE_STATE", "절건상태+실적률");
    rec.calc();
    EXPECT_FALSE(rec.shown("DS"));
    EXPECT_FALSE(rec.shown("M2"));
    EXPECT_TRUE(rec.shown("DD"));
    EXPECT_EQ(rec.get("1회", "G"), "62.3"); // 1.620 / 2.6
    // T = 1.620 still meets 1.5 이상, but G = 62.3 misses 70 이상, and one failing result fails the
    // record.
    EXPECT_EQ(rec.head("DECISION"), "불합격");
}

TEST_F(UnitMassCalcTest, EmptyStateComputesNothingAndKeepsTheDecision)
{
    fill({"", "", {"10", "10"}, {"16.85", "16.91"}, {}, {}, {"2.6", "2.6"}});
    // Typed beforehand so that a calc which cleared or rewrote the decision would be noticed.
    rec.head("DECISION", "합격");
    rec.calc();
    EXPECT_EQ(rec.line("T"), QStringList({"", "", "", ""}));
    EXPECT_EQ(rec.head("DECISION"), "합격");
    EXPECT_EQ(rec.get("단위", "T"), "㎏/L"); // the master gave no unit
}

TEST_F(UnitMassCalcTest, ReceiptDateCaptionKeepsTheTypedDate)
{
    fill({"", "절건상태", {"10", ""}, {"16.2", ""}});
    rec.set("품질기준", "T", "1.5 이상");
    Grid_SetNamedOffset(rec.a, "DECISION", "입고일자", -1);
    rec.head("DECISION", "2026-12-01");
    rec.calc();
    // The mean proves that calc ran; 1.620 meets the standard, so without the date caption the
    // decision would have replaced the date.
    EXPECT_EQ(rec.get("평균", "T"), "1.620");
    EXPECT_EQ(rec.head("DECISION"), "2026-12-01");
}

} // namespace

} // namespace testrecords_unit_mass_calc_test
