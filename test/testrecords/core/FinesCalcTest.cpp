/*
 * Fills a fines record, runs calc() and reads back the result rows, the verdict and which rows are
 * shown. The loss of a trial is (B - C) / B x 100, and the average and the spread of the trials
 * follow from it. The verdict weighs the average against the standard and the spread against the
 * allowance. TEST_CHECK has to be chosen before calc(), since without a choice nothing is computed
 * and the old verdict stays.
 */
#include "testrecords/core/FinesCalc.h"
#include "AggregateRecord.h"

#include <gtest/gtest.h>

namespace testrecords_fines_calc_test {

namespace {

struct FinesCase
{
    const char* name;
    const char* check;
    QStringList b, c, r;
    const char* decimals;
    const char* method;
    QStringList a, aCheck; // 1회, 2회, 평균, 비고
    const char* decision;  // standard "5.0 이하", allowance "0.5 이하"
};

TEST(FinesCalc, WashingCheckAndVerdict)
{
    // With 500 and 488 the loss is 12 / 500 = 2.4 %. In the mean deviation form 2.20 lies 0.20
    // above the first trial and 0.20 below the second. The B = 0 case fails on its spread of 2.0
    // although its average of 1.0 is within 5.0. The check row is R / B: 9.96 / 500 gives 2.0 and
    // 12.3 / 500 gives 2.5, and its average 2.3 comes from these rounded values (2.25), not from
    // the raw ones (2.226).
    const FinesCase cases[] = {
        {"one trial",
         "실시안함",
         {"500", ""},
         {"490", ""},
         {},
         "1",
         "",
         {"2.0", "", "2.0", ""},
         {"", "", "", ""},
         "합격"},
        {"two trials, absolute difference",
         "실시안함",
         {"500", "500"},
         {"490", "488"},
         {},
         "1",
         "",
         {"2.0", "2.4", "2.2", "0.4"},
         {"", "", "", ""},
         "합격"},
        {"two trials, mean deviations",
         "실시안함",
         {"500", "500"},
         {"490", "488"},
         {},
         "2",
         "평균오차",
         {"2.00", "2.40", "2.20", "0.20 , -0.20"},
         {"", "", "", ""},
         "합격"},
        {"B = 0 counts as 0 and lowers the average",
         "실시안함",
         {"500", "0"},
         {"490", "10"},
         {},
         "1",
         "",
         {"2.0", "0.0", "1.0", "2.0"},
         {"", "", "", ""},
         "불합격"},
        {"blank decimals mean one",
         "실시안함",
         {"500", ""},
         {"470", ""},
         {},
         "",
         "",
         {"6.0", "", "6.0", ""},
         {"", "", "", ""},
         "불합격"},
        {"check at one decimal, never judged",
         "실시함",
         {"500", "500"},
         {"490", "488"},
         {"9.96", "12.3"},
         "2",
         "",
         {"2.00", "2.40", "2.20", "0.40"},
         {"2.0", "2.5", "2.3", "0.5"},
         "합격"},
    };
    for (const FinesCase& c : cases) {
        AggregateRecord rec{FinesDef()};
        rec.head("TEST_CHECK", c.check);
        rec.trials("B", c.b.value(0), c.b.value(1));
        rec.trials("C", c.c.value(0), c.c.value(1));
        // An empty list is allowed here: value() past the end gives an empty text, so R stays
        // blank.
        rec.trials("R", c.r.value(0), c.r.value(1));
        rec.set("DECIMAL", "A", c.decimals);
        rec.set("허용차계산방법", "A", c.method);
        rec.set("품질기준", "A", "5.0 이하");
        rec.set("허용차", "A", "0.5 이하");
        rec.calc();
        EXPECT_EQ(rec.line("A"), c.a) << c.name;
        EXPECT_EQ(rec.line("A_CHECK"), c.aCheck) << c.name;
        EXPECT_EQ(rec.head("DECISION"), c.decision) << c.name;
    }
}

TEST(FinesCalc, ChoiceDecidesWhatIsComputedAndShown)
{
    AggregateRecord rec{FinesDef()};
    rec.trials("B", "500", "");
    rec.trials("C", "490", "");
    rec.set("품질기준", "A", "5.0 이하");
    // A marker text, to prove that a calculation without a choice leaves the verdict untouched.
    rec.head("DECISION", "kept");
    rec.calc();
    EXPECT_EQ(rec.line("A"), QStringList({"", "", "", ""}));
    EXPECT_EQ(rec.head("DECISION"), "kept");

    rec.head("TEST_CHECK", "실시안함");
    rec.calc();
    for (const char* row : {"검산T", "R", "A_CHECK"})
        EXPECT_FALSE(rec.shown(row)) << row;
    // No allowance is set and there is a single trial, so the standard alone decides: 2.0 against
    // 5.0.
    EXPECT_EQ(rec.head("DECISION"), "합격");

    rec.head("TEST_CHECK", "실시함");
    rec.calc();
    for (const char* row : {"검산T", "R", "A_CHECK"})
        EXPECT_TRUE(rec.shown(row)) << row;
    EXPECT_EQ(rec.get("1회", "A_CHECK"), "0.0"); // R blank
}

TEST(FinesCalc, NoMaterialStandardEmptiesTheDecision)
{
    AggregateRecord rec{FinesDef()};
    rec.head("TEST_CHECK", "실시안함");
    rec.trials("B", "500", "");
    rec.trials("C", "490", "");
    // A verdict left from earlier must not survive once there is no standard to support it.
    rec.head("DECISION", "합격");
    rec.calc();
    EXPECT_EQ(rec.head("DECISION"), "");
}

} // namespace

} // namespace testrecords_fines_calc_test
