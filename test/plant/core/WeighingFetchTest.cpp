// Fetching grading and moisture data into a weighing: which picker each trigger asks, and what a pick writes into
// the aggregate rows and the weighing.
#include "plant/weighing/core/WeighingFetch.h"

#include "WeighingTestSupport.h"

#include <gtest/gtest.h>

namespace plant_weighing_fetch_test {

using namespace weighing;
using weighingtest::q;

namespace {

// Gives the enumerator a readable word, so a failed source check prints text such as "0006_7"
// instead of a number. A value outside the listed enumerators falls through to "?".
const char* sourceName(FetchSource s)
{
    switch (s) {
    case FetchSource::None:
        return "none";
    case FetchSource::ToDesign:
        return "design";
    case FetchSource::GradingMoisture:
        return "0005";
    case FetchSource::FieldMix:
        return "0006";
    case FetchSource::FieldMix7:
        return "0006_7";
    }
    return "?";
}

// Eight picked aggregates: fine ones with item codes F1 … F4 unless left out, coarse ones C1 … C4.
PickedAggregates pickOf(std::initializer_list<int> withoutItem = {})
{
    // The digits encode row and column, so a value landing in the wrong cell shows at once. Row
    // index 5, for example, gets B "6.234", C "0.66" and SG "61" to "64"; its A stays empty
    // because the row is coarse.
    PickedAggregates p;
    p.found = true;
    for (int i = 0; i < kAggregateRows; ++i) {
        PickedAggregate& a = p.rows[size_t(i)];
        const bool fine = i < 4;
        a.sizeName = QStringLiteral("agg%1").arg(i + 1);
        (fine ? a.A : a.B) = QStringLiteral("%1.234").arg(i + 1);
        // One arg call replaces both %1 markers, so index 0 gives "0.11" and not "0.1" followed by
        // a leftover marker.
        a.C = QStringLiteral("0.%1%1").arg(i + 1);
        for (int m = 0; m < 4; ++m)
            a.SG[size_t(m)] = QStringLiteral("%1%2").arg(i + 1).arg(m + 1);
        // The list holds zero-based row indexes. A row left out loses its four item fields but
        // keeps its size name and numbers, which lets a test tell a missing item from a missing
        // aggregate.
        if (std::find(withoutItem.begin(), withoutItem.end(), i) == withoutItem.end()) {
            // Coarse numbering starts again at 1: index 4 becomes C1 and index 7 becomes C4.
            a.ITEM_CD = QStringLiteral("%1%2").arg(fine ? 'F' : 'C').arg(fine ? i + 1 : i - 3);
            a.ITEMG_CD = "GRP";
            a.ITEM_NM = "name" + QString::number(i + 1);
            a.ITEMG_NM = "group";
        }
    }
    return p;
}

// The 5-mm values with one decimal, the moistures with two.
FieldMixItemRule oneAndTwo()
{
    // The item is ignored, so a row without rules in the tests below got none because nobody asked
    // for them, not because this function refused.
    return [](const QString& cfg, const QString&) {
        return cfg == "0000000002" ? QStringLiteral("1") : QStringLiteral("2");
    };
}

} // namespace

TEST(WeighingFetchChoice, BothTriggersAskBySiteOptionAndGradingCorrection)
{
    // The same option text can lead to different pickers. "수동 입도및표면수" still gives the grading and
    // moisture picker through the dialog, but the design column on return. With "입도및표면수" alone, a
    // return under a "7" correction fetches nothing, while "입도보정4" does ask the tests.
    const struct
    {
        FetchTrigger trigger;
        const char* option149;
        const char* bj1;
        FetchSource source;
    } cases[] = {
        {FetchTrigger::Dialog, "", "입도보정1", FetchSource::FieldMix},
        {FetchTrigger::Dialog, "", "입도보정7-2", FetchSource::FieldMix7},
        {FetchTrigger::Dialog, "입도및표면수", "입도보정7", FetchSource::GradingMoisture},
        {FetchTrigger::Dialog, "입도및표면수", "입도보정1", FetchSource::GradingMoisture},
        {FetchTrigger::Dialog, "수동", "입도보정1", FetchSource::FieldMix},
        {FetchTrigger::Dialog, "수동 입도및표면수", "입도보정7", FetchSource::GradingMoisture},
        {FetchTrigger::Return, "", "입도보정1", FetchSource::FieldMix},
        {FetchTrigger::Return, "", "", FetchSource::FieldMix},
        {FetchTrigger::Return, "", "입도보정7-1", FetchSource::FieldMix7},
        {FetchTrigger::Return, "수동", "입도보정7", FetchSource::ToDesign},
        {FetchTrigger::Return, "수동 입도및표면수", "입도보정1", FetchSource::ToDesign},
        {FetchTrigger::Return, "입도및표면수", "입도보정7", FetchSource::None},
        {FetchTrigger::Return, "입도및표면수", "입도보정7-1", FetchSource::None},
        {FetchTrigger::Return, "입도및표면수", "입도보정4", FetchSource::GradingMoisture},
    };
    for (const auto& c : cases) {
        const FetchChoice choice = fetchChoice(c.trigger, q(c.option149), q(c.bj1));
        const std::string where =
            std::string(c.trigger == FetchTrigger::Dialog ? "dialog " : "return ") + c.option149 + " " + c.bj1;
        EXPECT_STREQ(sourceName(choice.source), sourceName(c.source)) << where;
        // Silence follows from the trigger alone; it is expected on return even where the source
        // is None or ToDesign.
        EXPECT_EQ(choice.silent, c.trigger == FetchTrigger::Return) << where;
    }
}

TEST(WeighingFetchCopy, FiveMmValuesMoistureItemsAndRulesReachGridAndWeighing)
{
    // Both pickers must write identical cells here, so one set of expectations serves them.
    for (FetchSource source : {FetchSource::FieldMix, FetchSource::GradingMoisture}) {
        AggregateRows rows;
        WeighingRow w;
        // Index 2 is S3, the aggregate without an item. The false argument makes this the silent
        // fetch.
        ASSERT_TRUE(applyFetch(pickOf({2}), source, false, q("입도보정1"), oneAndTwo(), rows, w));
        EXPECT_EQ(rows[0].value("규격명"), q("agg1"));
        EXPECT_EQ(rows[0].value("A"), q("1.2"));
        EXPECT_EQ(rows[0].value("C"), q("0.11"));
        // The rule's answer is stored beside the value it rounds. SG_DECIMAL repeats the 5-mm
        // answer "1", and 1.234 shows as 1.2.
        EXPECT_EQ(rows[0].value("A_DECIMAL"), q("1"));
        EXPECT_EQ(rows[0].value("SG_DECIMAL"), q("1"));
        EXPECT_EQ(rows[0].value("C_DECIMAL"), q("2"));
        EXPECT_EQ(rows[5].value("B"), q("6.2"));
        EXPECT_EQ(rows[5].value("B_DECIMAL"), q("1"));
        // The pick does carry "61" for this cell, so an empty text proves the cross contents were
        // left behind.
        EXPECT_EQ(rows[5].value("SG1"), QString()); // no cross contents from these pickers
        // S3 has no item: no rules, the values as picked.
        EXPECT_EQ(rows[2].value("A"), q("3.234"));
        EXPECT_EQ(rows[2].value("C"), q("0.33"));
        // Joining the three texts gives an empty string only when all of them are empty.
        EXPECT_EQ(rows[2].value("A_DECIMAL") + rows[2].value("SG_DECIMAL") + rows[2].value("C_DECIMAL"), QString());
        // The weighing takes the grid's values after the rules.
        EXPECT_EQ(w.value("S1_ITEM_CD"), q("F1"));
        EXPECT_EQ(w.value("S1_ITEMG_NM"), q("group"));
        EXPECT_EQ(w.value("A0"), q("1.2"));
        EXPECT_EQ(w.value("C0"), q("0.11"));
        // The weighing counts item columns from 1 and value columns from 0: grid row 5 is BG2,
        // with its 5-mm value in B1 and its moisture in D1.
        EXPECT_EQ(w.value("BG2_ITEM_CD"), q("C2"));
        EXPECT_EQ(w.value("B1"), q("6.2"));
        EXPECT_EQ(w.value("D1"), q("0.66"));
        EXPECT_EQ(w.value("A2"), q("3.234"));
        // Asks whether the cell was written at all; an empty value alone would not tell the two
        // apart.
        EXPECT_FALSE(w.cells.contains("G1_IN_S1"));
    }
}

TEST(WeighingFetchCopy, GradingCorrectionFourKeepsOnlyTheFirstAggregatesFiveMmValue)
{
    for (FetchSource source : {FetchSource::FieldMix, FetchSource::GradingMoisture}) {
        AggregateRows rows;
        WeighingRow w;
        // Old values in all eight cells make the empty results below prove that the fetch clears
        // them, not merely that it skips them.
        for (int k = 0; k < 4; ++k) {
            w.set("A" + QString::number(k), "9");
            w.set("B" + QString::number(k), "9");
        }
        ASSERT_TRUE(applyFetch(pickOf(), source, true, q("입도보정4"), oneAndTwo(), rows, w));
        EXPECT_EQ(rows[0].value("A"), q("1.2"));
        EXPECT_EQ(rows[4].value("B"), q("5.2"));
        EXPECT_EQ(w.value("A0"), q("1.2"));
        EXPECT_EQ(w.value("B0"), q("5.2"));
        // Indexes 1 to 3 cover S2 to S4, and adding 4 reaches G2 to G4.
        for (int n = 1; n < 4; ++n) {
            EXPECT_EQ(rows[size_t(n)].value("A"), QString());
            EXPECT_EQ(rows[size_t(4 + n)].value("B"), QString());
            EXPECT_EQ(w.value("A" + QString::number(n)), QString());
            EXPECT_EQ(w.value("B" + QString::number(n)), QString());
            EXPECT_FALSE(rows[size_t(n)].value("C").isEmpty()); // moisture still copied
        }
    }
}

TEST(WeighingFetchCopy, CrossContentsFromTheCrossPickerOrFromTheTestsUnderSevenOne)
{
    // The cross picker: its contents, the 5-mm cells untouched; the weighing gets them with the old a and b.
    {
        AggregateRows rows;
        // A value the pick does not contain, so finding 7.7 afterwards shows that the 5-mm cell
        // was left alone.
        rows[0].set("A", "7.7");
        WeighingRow w;
        ASSERT_TRUE(applyFetch(pickOf(), FetchSource::FieldMix7, false, q("입도보정7"), oneAndTwo(), rows, w));
        EXPECT_EQ(rows[0].value("A"), q("7.7"));
        EXPECT_EQ(rows[0].value("SG2"), q("12"));
        EXPECT_EQ(rows[5].value("SG1"), q("61"));
        // In a cross column the second name is the row's own aggregate: G2_IN_S1 comes from SG2 of
        // row 0, S1_IN_G2 from SG1 of row 5.
        EXPECT_EQ(w.value("G2_IN_S1"), q("12"));
        EXPECT_EQ(w.value("S1_IN_G2"), q("61"));
        // The grid's 7.7 is not carried over for this source, whereas the dialog case below does
        // expect it in A0.
        EXPECT_FALSE(w.cells.contains("A0"));
        EXPECT_EQ(w.value("C0"), q("0.11"));
    }
    // The tests under "입도보정7-1" through the dialog: a fine row's 5-mm value under each coarse aggregate that has
    // an item (G3 has none), a coarse row's under each fine one (S2 has none).
    {
        AggregateRows rows;
        rows[0].set("A", "7.7");
        WeighingRow w;
        ASSERT_TRUE(
            applyFetch(pickOf({1, 6}), FetchSource::GradingMoisture, true, q("입도보정7-1"), oneAndTwo(), rows, w));
        // The content keeps all three decimals, although the rule would shorten a 5-mm value to
        // 1.2.
        EXPECT_EQ(rows[0].value("SG1"), q("1.234"));
        EXPECT_EQ(rows[0].value("SG3"), QString());
        EXPECT_EQ(rows[0].value("A"), q("7.7"));
        EXPECT_EQ(rows[4].value("SG1"), q("5.234"));
        EXPECT_EQ(rows[4].value("SG2"), QString());
        EXPECT_EQ(w.value("G1_IN_S1"), q("1.234"));
        EXPECT_EQ(w.value("S2_IN_G1"), QString());
        EXPECT_EQ(w.value("A0"), q("7.7"));
    }
    // The same silently, or with another "7" correction: the 5-mm values as usual, no cross contents.
    for (const auto& [dialog, bj1] : {std::pair{false, "입도보정7-1"}, std::pair{true, "입도보정7-2"}}) {
        // Each pass drops one of the two conditions of the case above: first the dialog, then the
        // exact "7-1" text.
        AggregateRows rows;
        WeighingRow w;
        ASSERT_TRUE(applyFetch(pickOf(), FetchSource::GradingMoisture, dialog, q(bj1), oneAndTwo(), rows, w));
        EXPECT_EQ(rows[0].value("SG1"), QString()) << bj1;
        EXPECT_EQ(rows[0].value("A"), q("1.2")) << bj1;
        EXPECT_FALSE(w.cells.contains("G1_IN_S1")) << bj1;
    }
}

TEST(WeighingFetchCopy, AFieldMixPickThatFoundNothing)
{
    // Unlike pickOf, this leaves the found flag at its default.
    PickedAggregates nothing; // every cell empty
    AggregateRows rows;
    rows[0].set("A", "1.5");
    rows[0].set("A_DECIMAL", "1");
    WeighingRow w;
    w.set("A0", "1.5");
    // Silently: nothing is copied.
    EXPECT_FALSE(applyFetch(nothing, FetchSource::FieldMix, false, q("입도보정1"), oneAndTwo(), rows, w));
    // The same rows and weighing go on into the dialog call, which empties them, so the silent
    // call has to come first.
    EXPECT_EQ(rows[0].value("A"), q("1.5"));
    EXPECT_EQ(w.value("A0"), q("1.5"));
    // OK in the dialog copies the empty grid, rule cells too.
    EXPECT_TRUE(applyFetch(nothing, FetchSource::FieldMix, true, q("입도보정1"), oneAndTwo(), rows, w));
    EXPECT_EQ(rows[0].value("A") + rows[0].value("A_DECIMAL"), QString());
    EXPECT_EQ(w.value("A0"), QString());
    // No source, or the design column: nothing.
    for (FetchSource s : {FetchSource::None, FetchSource::ToDesign})
        EXPECT_FALSE(applyFetch(pickOf(), s, false, q("입도보정1"), oneAndTwo(), rows, w));
}

TEST(WeighingFetchCopy, TheAggregateTestPickAsPickedRows)
{
    // A line's fifth text becomes A for the fine row 0 but B for the coarse row 4, and its seventh
    // becomes C in row 0. The item code, group code and group name follow from the eighth, tenth
    // and eleventh.
    GradingMoisturePick pick;
    pick.lines[0] = {"S1", "세척사/잔골재", "2026-03-02", "08:00", "4.5", "08:10", "3.1",
                     "F1", "세척사",        "FA",         "잔골재"};
    pick.lines[4] = {"25G", "쇄석", "2026-03-02", "08:00", "2.2", "08:10", "0.8", "C1", "쇄석", "CA", "쇄석"};
    const PickedAggregates p = pickedFromGradingMoisture(pick);
    EXPECT_TRUE(p.found);
    EXPECT_EQ(p.rows[0].sizeName, q("세척사/잔골재"));
    EXPECT_EQ(p.rows[0].A, q("4.5"));
    EXPECT_EQ(p.rows[0].B, QString());
    EXPECT_EQ(p.rows[0].C, q("3.1"));
    EXPECT_EQ(p.rows[0].ITEM_CD, q("F1"));
    EXPECT_EQ(p.rows[0].ITEMG_NM, q("잔골재"));
    EXPECT_EQ(p.rows[4].B, q("2.2"));
    EXPECT_EQ(p.rows[4].A, QString());
    EXPECT_EQ(p.rows[4].ITEMG_CD, q("CA"));
    // Lines without data give empty rows, yet the pick as a whole still counts as found.
    EXPECT_EQ(p.rows[1].sizeName, QString());
}

} // namespace plant_weighing_fetch_test
