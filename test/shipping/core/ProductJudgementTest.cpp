// The verdicts of a product inspection lot and the rules that cut and number lots, from value objects alone: what the
// form copies into its cells after every edit and every load.
#include "shipping/product/core/ProductJudgement.h"
#include "shipping/productoptions/core/ProductOptionSets.h"

#include <gtest/gtest.h>

#include <QHash>

namespace shipping_product_judgement_test {

using namespace shipping;

namespace {

// Verdicts are compared as these exact texts. An empty string is the third outcome, not judged,
// and must never be taken for a fail.
const QString pass = QStringLiteral("합격");
const QString fail = QStringLiteral("불합격");

// The test counts equal the number of readings a lot can hold here (3, 3 and 4), so each reading
// counts unless a test lowers them. The density rule is not set; the density test sets its own.
InspectionRules rulesWith(const QString& slumpRule, const QString& airRule, const QString& chlorideRule,
                          const QString& strengthRule = QStringLiteral("2자리"))
{
    InspectionRules r;
    r.slumpTests = 3;
    r.airTests = 3;
    r.chlorideTests = 4;
    r.slumpRule = slumpRule;
    r.airRule = airRule;
    r.chlorideRule = chlorideRule;
    r.strengthRule = strengthRule;
    return r;
}

// ---- Fresh concrete ------------------------------------------------------------------------------------------------

struct FreshCase
{
    const char* name;
    QString standard;
    QString rule;
    // Three places suit slump and air. Chloride has four readings, so its test declares a case
    // type of its own.
    std::array<QString, 3> readings;
    // Mean as text, number of readings used, then verdict. The mean is compared as text, so its
    // decimals matter: 3.0 is not 3.
    FreshItem expected;
};

TEST(ProductInspectionFresh, SlumpAveragesInStepsOfFiveAndJudgesAgainstTheTolerance)
{
    // 150 ± 25 allows 125 to 175, and the rounded mean is what gets judged. Readings 175 and 180
    // average 177.5: under 정수5 that becomes 175 and passes, under 정수 it becomes 178 and fails. A
    // value halfway between two steps of five goes down, so 182.5 becomes 180. A standard without
    // a tolerance still gives a mean and a count, but no verdict.
    const FreshCase cases[] = {
        {"160 and 180 average 170", "150 ± 25", "정수5", {"160", "180", ""}, {"170", "2", pass}},
        {"177.5 rounds down to 175", "150 ± 25", "정수5", {"175", "180", ""}, {"175", "2", pass}},
        {"182.5 rounds down to 180", "150 ± 25", "정수5", {"180", "185", ""}, {"180", "2", fail}},
        {"no readings", "150 ± 25", "정수5", {"", "", ""}, {"", "0", ""}},
        {"whole numbers without fives", "150±25", "정수", {"175", "180", ""}, {"178", "2", fail}},
        {"one decimal", "150 ± 25", "1자리", {"160", "165", "171"}, {"165.3", "3", pass}},
        {"no tolerance is not judged", "150", "정수5", {"160", "", ""}, {"160", "1", ""}},
        {"no standard is not judged", "", "정수5", {"160", "", ""}, {"160", "1", ""}},
        {"flow 500 ± 75", "500 ± 75", "정수5", {"570", "580", ""}, {"575", "2", pass}},
    };
    for (const FreshCase& c : cases) {
        FreshReadings readings;
        readings.slump = c.readings;
        // Air and chloride get neither standard nor readings, so they stay unjudged and the lot's
        // verdict must equal the slump's, including the empty one.
        const FreshResult r = Lot_JudgeFresh({c.standard, "", ""}, readings, rulesWith(c.rule, "1자리", "3자리"));
        EXPECT_EQ(r.slump, c.expected) << c.name;
        EXPECT_EQ(r.lotDecision, c.expected.decision) << c.name;
    }
}

TEST(ProductInspectionFresh, AirAgainstToleranceUpperAndLowerLimit)
{
    // Limits are inclusive: 4.5 ± 1.5 holds both 3.0 and 6.0, 이하 is an upper limit and 이상 a lower
    // one. A mean of 0 gets no verdict here, unlike chloride, where 0 passes. With two decimals,
    // 4.1, 4.2 and 4.2 add up to 12.5 and give 4.17.
    const FreshCase cases[] = {
        {"3.0 at the lower edge", "4.5 ± 1.5", "1자리", {"3.0", "", ""}, {"3.0", "1", pass}},
        {"6.0 at the upper edge", "4.5 ± 1.5", "1자리", {"5.9", "6.1", ""}, {"6.0", "2", pass}},
        {"2.9 below", "4.5 ± 1.5", "1자리", {"2.9", "", ""}, {"2.9", "1", fail}},
        {"6 이하 holds 6.0", "6 이하", "1자리", {"6.0", "", ""}, {"6.0", "1", pass}},
        {"6 이하 fails 6.1", "6 이하", "1자리", {"6.1", "", ""}, {"6.1", "1", fail}},
        {"3 이상 fails 2.9", "3 이상", "1자리", {"2.9", "", ""}, {"2.9", "1", fail}},
        {"3 이상 holds 3.0", "3 이상", "1자리", {"3.0", "", ""}, {"3.0", "1", pass}},
        {"an unknown standard is not judged", "적정", "1자리", {"4.0", "", ""}, {"4.0", "1", ""}},
        {"an average of 0 is not judged", "4.5 ± 1.5", "1자리", {"0", "", ""}, {"0.0", "1", ""}},
        {"two decimals", "4.5 ± 1.5", "2자리", {"4.1", "4.2", "4.2"}, {"4.17", "3", pass}},
    };
    for (const FreshCase& c : cases) {
        FreshReadings readings;
        readings.air = c.readings;
        const FreshResult r = Lot_JudgeFresh({"", c.standard, ""}, readings, rulesWith("정수5", c.rule, "3자리"));
        EXPECT_EQ(r.air, c.expected) << c.name;
    }
}

TEST(ProductInspectionFresh, ChlorideAgainstItsLimit)
{
    struct Case
    {
        const char* name;
        QString standard;
        std::array<QString, 4> readings;
        FreshItem expected;
    };
    // The limit is read from a number followed by 이하; the bare 0.30 leaves the verdict empty. Zero
    // is a real measurement for this item: a single reading of 0 gives 0.000, counts as one and
    // passes.
    const Case cases[] = {
        {"four readings average 0.025", "0.30 이하", {"0.02", "0.03", "0.02", "0.03"}, {"0.025", "4", pass}},
        {"above the limit", "0.30 이하", {"0.31", "", "", ""}, {"0.310", "1", fail}},
        {"an average of 0 passes", "0.30 이하", {"0", "", "", ""}, {"0.000", "1", pass}},
        {"no limit is not judged", "0.30", {"0.02", "", "", ""}, {"0.020", "1", ""}},
    };
    for (const Case& c : cases) {
        FreshReadings readings;
        readings.chloride = c.readings;
        const FreshResult r = Lot_JudgeFresh({"", "", c.standard}, readings, rulesWith("정수5", "1자리", "3자리"));
        EXPECT_EQ(r.chloride, c.expected) << c.name;
    }
}

TEST(ProductInspectionFresh, OnlyShownReadingsCountAndOneFailFailsTheLot)
{
    // The readings beyond the shown ones are chosen to fail, such as slump 300 and chloride 0.90,
    // so that counting even one of them by mistake would change a mean or a verdict.
    FreshReadings readings;
    readings.slump = {"150", "300", "300"};
    readings.air = {"4.5", "9.9", ""};
    readings.chloride = {"0.02", "0.02", "0.90", "0.90"};
    InspectionRules rules = rulesWith("정수5", "1자리", "3자리");
    // The counts cut each list from the front: one slump, one air and two chloride readings are
    // used, and the rest are ignored although they hold values.
    rules.slumpTests = 1;
    rules.airTests = 1;
    rules.chlorideTests = 2;
    const FreshStandards standards{"150 ± 25", "4.5 ± 1.5", "0.30 이하"};

    const FreshResult shown = Lot_JudgeFresh(standards, readings, rules);
    EXPECT_EQ(shown.slump, (FreshItem{"150", "1", pass}));
    EXPECT_EQ(shown.air, (FreshItem{"4.5", "1", pass}));
    EXPECT_EQ(shown.chloride, (FreshItem{"0.020", "2", pass}));
    EXPECT_EQ(shown.lotDecision, pass);

    // Now all four chloride readings count: (0.02 + 0.02 + 0.90 + 0.90) / 4 = 0.46, above 0.30.
    // Slump is still cut to its first reading and passes, so the lot's fail comes from chloride.
    rules.chlorideTests = 4;
    const FreshResult all = Lot_JudgeFresh(standards, readings, rules);
    EXPECT_EQ(all.chloride.decision, fail);
    EXPECT_EQ(all.slump.decision, pass);
    EXPECT_EQ(all.lotDecision, fail);
}

// ---- Strength ------------------------------------------------------------------------------------------------------

StrengthGrid grid(const QString& age, std::array<std::array<QString, 3>, 3> values)
{
    // The outer array holds the rows, the inner one the three specimens of a row.
    return {age, values};
}

TEST(ProductInspectionStrength, TwentyEightDayVerdictAgainstTheNominalStrength)
{
    struct Case
    {
        const char* name;
        QString mix;
        StrengthGrid grid;
        // One mean per row, empty for a row without specimens, so a gap between rows stays visible
        // at its place.
        std::array<QString, 3> rowMeans;
        // The mean of the row means as already rounded, not of the specimens: 30.00 and 26.67 give
        // 28.335 and so 28.34, where unrounded values would give 28.33.
        QString mean;
        QString verdict;
    };
    // The nominal strength f is the middle part of the mix code. The overall mean must reach f,
    // and no single value may lie below 0.85 f, which is 20.4 for 24 and 3.83 for 4.5. With three
    // filled rows the single values are the row means; with fewer they are the specimens. So a
    // specimen of 20.0 passes inside a row mean of 25.33 when three rows are filled, but fails the
    // lot when two are. What counts is the number of filled rows, not the position of the last
    // one.
    const Case cases[] = {
        {"two rows: each specimen against 20.4, 20.0 fails, mean 23.0 fails",
         "25-24-150",
         grid("28", {{{"24.1", "25.9", "25.0"}, {"20.0", "21.0", "22.0"}, {"", "", ""}}}),
         {"25.00", "21.00", ""},
         "23.00",
         fail},
        {"three rows: row means pass 20.4, mean 24.17 passes 24",
         "25-24-150",
         grid("28", {{{"24.5", "", ""}, {"23.0", "", ""}, {"25.0", "", ""}}}),
         {"24.50", "23.00", "25.00"},
         "24.17",
         pass},
        {"two rows: mean passes, one specimen below 0.85 f fails",
         "25-24-150",
         grid("28", {{{"30.0", "30.0", "20.0"}, {"30.0", "30.0", "30.0"}, {"", "", ""}}}),
         {"26.67", "30.00", ""},
         "28.34",
         fail},
        {"three rows: a low specimen counts only through its row mean",
         "25-24-150",
         grid("28", {{{"20.0", "28.0", "28.0"}, {"25.0", "25.0", "25.0"}, {"25.0", "25.0", "25.0"}}}),
         {"25.33", "25.00", "25.00"},
         "25.11",
         pass},
        {"a gap between rows still judges the last row's specimens",
         "25-24-150",
         grid("28", {{{"30.0", "30.0", "30.0"}, {"", "", ""}, {"30.0", "30.0", "20.0"}}}),
         {"30.00", "", "26.67"},
         "28.34",
         fail},
        {"zero specimens are left out of the row mean",
         "25-24-150",
         grid("28", {{{"30.2", "0", "29.8"}, {"", "", ""}, {"", "", ""}}}),
         {"30.00", "", ""},
         "30.00",
         pass},
        {"no 28-day result leaves the verdict empty",
         "25-24-150",
         grid("28", {{{"", "", ""}, {"", "", ""}, {"", "", ""}}}),
         {"", "", ""},
         "",
         ""},
        {"flexural 4.5: every specimen passes 3.83, the mean 4.43 fails",
         "25-휨4.5-25",
         grid("28", {{{"4.6", "4.8", "3.9"}, {"", "", ""}, {"", "", ""}}}),
         {"4.43", "", ""},
         "4.43",
         fail},
        {"a mix without a strength is not judged",
         "특수배합",
         grid("28", {{{"10.0", "", ""}, {"", "", ""}, {"", "", ""}}}),
         {"10.00", "", ""},
         "10.00",
         ""},
    };
    for (const Case& c : cases) {
        const StrengthResult r =
            Kangdo_Judge(c.mix, StrengthKind::Strength, c.grid, rulesWith("정수5", "1자리", "3자리"));
        EXPECT_EQ(r.rowMeans, c.rowMeans) << c.name;
        EXPECT_EQ(r.mean, c.mean) << c.name;
        // The flag holds even for an empty grid or a mix without a strength: it says that this age
        // is one that gets a verdict, not that a verdict was reached. Read the decision to learn
        // that.
        EXPECT_TRUE(r.judged) << c.name;
        EXPECT_EQ(r.kangdoDecision, c.verdict) << c.name;
        // The verdict sits in the last of the four places; the other three stay empty in these
        // cases.
        EXPECT_EQ(r.decisions, (std::array<QString, 4>{"", "", "", c.verdict})) << c.name;
    }
}

TEST(ProductInspectionStrength, OtherAgesAreNotJudgedButCopiedIntoTheLot)
{
    // Row one averages 14.125 and is shown as 14.1; with 15.0 from row two the mean is 14.55,
    // shown as 14.6.
    const StrengthGrid seven = grid("7", {{{"10.0", "18.25", ""}, {"15.0", "", ""}, {"", "", ""}}});
    const StrengthResult r =
        Kangdo_Judge("25-24-150", StrengthKind::Strength, seven, rulesWith("정수5", "1자리", "3자리", "1자리"));
    EXPECT_FALSE(r.judged);
    EXPECT_EQ(r.kangdoDecision, "");
    EXPECT_EQ(r.decisions, (std::array<QString, 4>{}));
    EXPECT_EQ(r.rowMeans, (std::array<QString, 3>{"14.1", "15.0", ""}));
    EXPECT_EQ(r.mean, "14.6");
    // The specimens are copied without gaps, so 15.0 from the second row lands in the third slot.
    // They are rounded by the strength rule as well, a half going up: 18.25 becomes 18.3. The
    // remaining slots must be empty.
    EXPECT_EQ(r.specimens, (std::array<QString, 9>{"10.0", "18.3", "15.0"}));
    EXPECT_EQ(r.copiedCount, "3");
    // Slot 0 is the column of the count, so specimen slots start at 1.
    EXPECT_EQ(kangdoSlotColumn("7", 2), "KANGDO7_2");
    EXPECT_EQ(kangdoSlotColumn("28", 0), "KANGDO28_CNT");
}

TEST(ProductInspectionStrength, CopyEmptiesTheSlotsAfterTheLastValue)
{
    // A lot that held six specimens and now holds two: the four old values must not stay behind.
    StrengthResult stored;
    stored.specimens = {"30.0", "30.0", "30.0", "31.0", "31.0", "31.0", "", "", ""};
    stored.copiedCount = "6";
    // The empty middle cell is closed up: 29.4 moves from the third cell to the second slot, and
    // the count becomes 2.
    const StrengthGrid now = grid("28", {{{"29.0", "", "29.4"}, {"", "", ""}, {"", "", ""}}});
    // The copy works on a result that already holds values, so it has to overwrite the slots it
    // does not fill.
    Kangdo_CopyToLot(now, rulesWith("정수5", "1자리", "3자리", "1자리"), stored);
    EXPECT_EQ(stored.specimens, (std::array<QString, 9>{"29.0", "29.4"}));
    EXPECT_EQ(stored.copiedCount, "2");
}

TEST(ProductInspectionStrength, DensityGivesMeansOnly)
{
    InspectionRules rules = rulesWith("정수5", "1자리", "3자리");
    // Density has its own rounding rule; the strength rule passed above must have no effect on
    // these means.
    rules.densityRule = QStringLiteral("정수");
    const StrengthGrid densities = grid("28", {{{"2305", "2301", ""}, {"2290", "", ""}, {"", "", ""}}});
    const StrengthResult r = Kangdo_Judge("25-24-150", StrengthKind::Density, densities, rules);
    EXPECT_EQ(r.rowMeans, (std::array<QString, 3>{"2303", "2290", ""}));
    // Row means 2303 and 2290 average 2296.5, which rounds up to 2297.
    EXPECT_EQ(r.mean, "2297");
    EXPECT_FALSE(r.judged);
    EXPECT_EQ(r.kangdoDecision, "");
    // Nothing is copied into the lot for densities. The count is therefore empty, not "0", which
    // would look like a copy of no specimens.
    EXPECT_EQ(r.copiedCount, "");
}

TEST(ProductInspectionStrength, RowMeanOverNonZeroSpecimens)
{
    EXPECT_EQ(Kangdo_RowMean({"30.2", "0", "29.8"}, "1자리"), "30.0");
    // Text that is no number is left out like a zero or an empty cell, so the mean is that of 30.2
    // alone.
    EXPECT_EQ(Kangdo_RowMean({"30.2", "", "abc"}, "2자리"), "30.20");
    // A row with nothing but zeros and blanks gives an empty text, not 0.0, so it reads as a row
    // not yet measured.
    EXPECT_EQ(Kangdo_RowMean({"0", "", ""}, "1자리"), "");
}

// ---- Roll-up -------------------------------------------------------------------------------------------------------

TEST(ProductInspectionRollUp, LotAndDeliveryResults)
{
    struct Case
    {
        QString lot;
        QString strength;
        QString result;
    };
    // The strength verdict decides whether there is a result at all: without it the lot stays
    // open. Once it is there, a fail on either side fails the lot, and a missing fresh verdict
    // does not hold back a pass.
    const Case lots[] = {
        {fail, "", ""}, // strength not entered yet: a failed slump does not fail the lot yet
        {fail, pass, fail}, {pass, fail, fail}, {pass, pass, pass}, {"", pass, pass}, {"", "", ""},
    };
    for (const Case& c : lots)
        EXPECT_EQ(Lot_Decision(c.lot, c.strength), c.result) << c.lot.toStdString() << "/" << c.strength.toStdString();

    // One failed lot fails the delivery whatever the others say. Lots without a verdict are
    // skipped, so a delivery can pass while some are still open, and one with no verdicts or no
    // lots has none.
    EXPECT_EQ(Plan_Decision({"", fail, pass}), fail);
    EXPECT_EQ(Plan_Decision({"", pass}), pass);
    EXPECT_EQ(Plan_Decision({"", ""}), "");
    EXPECT_EQ(Plan_Decision({}), "");
}

// ---- Lots ----------------------------------------------------------------------------------------------------------

TEST(ProductInspectionLots, SizesAddUpToTheShippedQuantity)
{
    struct Case
    {
        double quantity;
        // The lot size as option text, which may be empty or no number; both are then counted with
        // 450.
        QString option;
        bool hasLots;
        QList<double> sizes;
        // The sizes as written to the cells, with two decimals. This list can be empty while the
        // numeric sizes are not.
        QStringList texts;
    };
    // Full lots are cut first and the rest becomes a last, smaller lot: 1351 by 450 gives three of
    // 450 and one of 1, while 1350 gives no extra lot. A quantity of 0 still yields one lot. An
    // empty option and "abc" cut alike, but the empty one writes no size texts.
    const Case cases[] = {
        {1000, "450", false, {450, 450, 100}, {"450.00", "450.00", "100.00"}},
        {1350, "450", false, {450, 450, 450}, {"450.00", "450.00", "450.00"}},
        {1351, "450", false, {450, 450, 450, 1}, {"450.00", "450.00", "450.00", "1.00"}},
        {300, "450", false, {300}, {"300.00"}},
        {0, "450", false, {0}, {"0.00"}},
        {1000,
         "150",
         false,
         {150, 150, 150, 150, 150, 150, 100},
         {"150.00", "150.00", "150.00", "150.00", "150.00", "150.00", "100.00"}},
        {1000, "", false, {450, 450, 100}, {}}, // counted with 450, no sizes written
        {1000, "abc", false, {450, 450, 100}, {"450.00", "450.00", "100.00"}},
        {1000, "450", true, {1000}, {"1000.00"}}, // the delivery already has lots: one more of the whole quantity
        {0, "450", true, {0}, {"0.00"}},
    };
    for (const Case& c : cases) {
        const LotSizes s = lotSizes(c.quantity, c.option, c.hasLots);
        EXPECT_EQ(s.count, c.sizes.size()) << c.quantity;
        EXPECT_EQ(s.sizes, c.sizes) << c.quantity;
        EXPECT_EQ(s.sizeTexts, c.texts) << c.quantity;
    }
}

TEST(ProductInspectionLots, NumbersContinueFromTheCounterAfterThePrefix)
{
    struct Case
    {
        const char* name;
        QString last;
        QString ordNo;
        int n;
        QStringList expected;
    };
    // A number is the date as yymmdd, the plan padded to three digits, then a counter without
    // padding: 261214, 003, 1. Only the part after the prefix counts up, so after 2612140039 comes
    // 26121400310; adding one to the whole number would give 2612140040, which has the prefix of
    // plan 4. A last number that lacks the prefix counts on from its own trailing digits.
    const Case cases[] = {
        {"first lots of plan 3", "", "3", 2, {"2612140031", "2612140032"}},
        {"plan 1000 keeps four digits", "", "1000", 1, {"26121410001"}},
        {"a non-numeric plan number counts 0", "", "가", 1, {"2612140001"}},
        {"after lot 1", "2612140031", "3", 3, {"2612140032", "2612140033", "2612140034"}},
        {"9 is followed by 10", "2612140039", "3", 1, {"26121400310"}},
        {"19 is followed by 20", "26121400319", "3", 2, {"26121400320", "26121400321"}},
        {"a typed number continues its own digits", "L-09", "3", 1, {"L-10"}},
        {"a typed number without a digit at the end", "AB", "3", 1, {"A1"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(lotNumbers(c.last, "2026-12-14", c.ordNo, c.n), c.expected) << c.name;
}

TEST(ProductInspectionLots, SpecimenRowsAndTestDates)
{
    // Three specimens fill a row and a started row is shown whole, so 4 needs two rows. The counts
    // 0 and 2, less than one full row, show all three rows.
    const std::pair<int, int> rows[] = {{3, 1}, {6, 2}, {9, 3}, {4, 2}, {0, 3}, {2, 3}};
    for (const auto& [count, shown] : rows)
        EXPECT_EQ(Kangdo_SampleRows(count), shown) << count;

    InspectionRules rules;
    rules.compressiveCounts = {{"28", 6}, {"00", 3}};
    rules.flexuralCounts = {{"28", 9}};
    EXPECT_EQ(specimenCount(rules, "28", "25-24-150"), 6);
    EXPECT_EQ(specimenCount(rules, "28", "25-휨4.5-25"), 9);
    // A flexural mix, known by the 휨 in its code, looks in the flexural counts alone. The 3 stored
    // for age 00 under compressive is not used in its place; a missing age gives 0.
    EXPECT_EQ(specimenCount(rules, "00", "25-휨4.5-25"), 0);
    EXPECT_EQ(specimenCount(rules, "7", "25-24-150"), 0);

    EXPECT_EQ(tabCaptionDays("28일강도"), 28);
    // The days may stand at the start of the caption or in its brackets; a caption without a
    // number gives 0, which leaves the test on the casting day itself.
    EXPECT_EQ(tabCaptionDays("기타재령일강도(7)일"), 7);
    EXPECT_EQ(tabCaptionDays("기타재령일강도"), 0);
    // The days run over the end of the year: 17 to 31 December and 11 more. The next case ends on
    // the leap day of 2028, and an empty date stays empty instead of turning into some day.
    EXPECT_EQ(testDate("2026-12-14", 28), "2027-01-11");
    EXPECT_EQ(testDate("2028-02-01", 28), "2028-02-29");
    EXPECT_EQ(testDate("2026-12-14", 0), "2026-12-14");
    EXPECT_EQ(testDate("", 7), "");
}

// ---- Standards and options -----------------------------------------------------------------------------------------

TEST(ProductInspectionStandards, BlankStandardsComeFromTheMixCode)
{
    PlanStandards blank;
    Plan_DefaultStandards("25-24-150", blank);
    // The slump comes from the last part of the mix code, 150, with ± 25 added.
    EXPECT_EQ(blank, (PlanStandards{"150 ± 25", "보통콘크리트", "4.5 ± 1.5", "0.30 이하"}));

    // A standard of blanks alone counts as empty and is filled, while typed ones are kept: 180 ±
    // 25 stays although the code says 150. The strength of 40 selects the high-strength name and,
    // with it, 3.5 instead of 4.5 for air.
    PlanStandards typed{"180 ± 25", " ", "", "0.20 이하"};
    Plan_DefaultStandards("25-40-150", typed);
    EXPECT_EQ(typed, (PlanStandards{"180 ± 25", "고강도콘크리트", "3.5 ± 1.5", "0.20 이하"}));

    PlanStandards untouched{"", "", "", ""};
    // A code without its third part fills nothing, not even the chloride limit, which was the same
    // for both complete codes above.
    Plan_DefaultStandards("25-24", untouched);
    EXPECT_EQ(untouched, PlanStandards{});
}

TEST(ProductInspectionOptions, RulesReadFromALoadedSet)
{
    // Each key is a group and an item joined by ^^. The specimen counts come from two groups,
    // compressive and flexural, with the same item names, so the group has to be part of the
    // lookup.
    const QHash<QString, QString> values{
        {"검사로트및일반시험사용유무^^슬럼프", "2회시험"},
        {"검사로트및일반시험사용유무^^공기량", ""},
        {"검사로트및일반시험사용유무^^염화물량", "4회시험"},
        {"검사로트및일반시험사용유무^^자동로트크기", "150"},
        {"검사로트및일반시험사용유무^^자동로트번호부여", "사용함"},
        {"품질항목평균소수점기준^^슬럼프", "정수5"},
        {"품질항목평균소수점기준^^압축강도", "1자리"},
        {"강도시료개수설정_압축강도^^28일강도", "6"},
        {"강도시료개수설정_휨강도^^28일강도", "9"},
        {"강도시료개수설정_압축강도^^00일강도", "3"},
    };
    ProductOptionSet set;
    set.inCd = "QCD00052026121400001";
    set.values = values;
    const InspectionRules r = inspectionRules(set);
    EXPECT_EQ(r.slumpTests, 2);
    // An option stored empty gives one test, not none, so there is always a reading to enter.
    EXPECT_EQ(r.airTests, 1);
    EXPECT_EQ(r.chlorideTests, 4);
    EXPECT_EQ(r.lotSize, "150");
    EXPECT_TRUE(r.autoLotNumber);
    EXPECT_EQ(r.slumpRule, "정수5");
    EXPECT_EQ(r.strengthRule, "1자리");
    // No density entry is in the set: the rule stays empty and does not fall back to that of the
    // strength.
    EXPECT_EQ(r.densityRule, "");
    EXPECT_EQ(r.compressiveCounts.value("28"), 6);
    EXPECT_EQ(r.flexuralCounts.value("28"), 9);
    // Ages are kept as text cut from the item name, so 00 remains "00" and is not shortened to 0.
    EXPECT_EQ(r.compressiveCounts.value("00"), 3);
    EXPECT_EQ(r.compressiveCounts.value("7"), 0);

    // A set without any values must give usable rules: one test, no automatic numbering, no
    // specimens.
    const InspectionRules none = inspectionRules(ProductOptionSet{});
    EXPECT_EQ(none.slumpTests, 1);
    EXPECT_FALSE(none.autoLotNumber);
    EXPECT_EQ(none.compressiveCounts.value("28"), 0);

    // The format carries the decimals alone. 정수5 and 정수 share one, as do 소수점0.5 and 1자리, so the
    // steps of 5 have to be applied apart from the formatting. An empty rule means whole numbers.
    const std::pair<QString, QString> formats[] = {{"정수5", "%5.0f"},     {"정수", "%5.0f"},  {"1자리", "%5.1f"},
                                                   {"소수점0.5", "%5.1f"}, {"4자리", "%5.4f"}, {"", "%5.0f"}};
    for (const auto& [rule, format] : formats)
        EXPECT_EQ(averageFormat(rule), format) << rule.toStdString();
    EXPECT_EQ(testCount("3회시험"), 3);
    // Zero is raised to one, the same lower bound as for an empty option.
    EXPECT_EQ(testCount("0"), 1);
}

} // namespace

} // namespace shipping_product_judgement_test
