// Spreading a weighing over the aggregate rows and the analysis, and which slot columns the analysis shows.
#include "plant/weighing/core/WeighingFills.h"

#include "WeighingTestSupport.h"

#include <gtest/gtest.h>

namespace plant_weighing_fills_test {

using namespace weighing;
using weighingtest::q;
using weighingtest::slotAt;

namespace {

// Builds a weighing from just the cells a test cares about. Columns not named read as empty text,
// which the expectations on blank cells rely on.
WeighingRow rowOf(std::initializer_list<std::pair<const char*, const char*>> cells)
{
    WeighingRow r;
    for (const auto& [column, text] : cells)
        r.set(q(column), q(text));
    return r;
}

// Fills the stored option set alone; the other parts of the options keep their defaults.
WeighingOptions optionsOf(std::initializer_list<std::pair<const char*, const char*>> values)
{
    WeighingOptions o;
    for (const auto& [column, text] : values)
        o.set.values.insert(q(column), q(text));
    return o;
}

// Digit rules by item: "SAND" one decimal for the 5-mm value and two for the moisture, "GRAVEL" whole numbers for
// both. Every question is recorded.
struct ItemRules
{
    // Keeps the questions in the order they were asked, written as "code/item", so a test can
    // check both who asked and how often.
    QStringList asked;
    FieldMixItemRule rule()
    {
        // The returned function holds a pointer to this object, so the ItemRules must stay alive
        // and in place while the function is in use.
        return [this](const QString& cfg, const QString& item) {
            asked << cfg + '/' + item;
            if (item == "SAND")
                return cfg == "0000000002" ? QStringLiteral("1") : QStringLiteral("2");
            // Reached by any item other than SAND, not just GRAVEL.
            return QStringLiteral("0");
        };
    }
};

} // namespace

TEST(WeighingLoadedCells, SpecifiedAdmixturesWithTwoDecimals)
{
    // The two-decimal form belongs to the CB1_AD columns, whatever their letter case: 0.125
    // becomes 0.13. A cement or a weighed admixture keeps its text, and so does a cell that is
    // empty or not a number.
    const struct
    {
        const char* column;
        const char* text;
        const char* shown;
    } cases[] = {{"CB1_AD3", "1.5", "1.50"}, {"CB1_AD10", "2", "2.00"},    {"cb1_ad1", "0.125", "0.13"},
                 {"CB1_AD3", "", ""},        {"CB1_C1", "320.5", "320.5"}, {"MS_AD3", "1.5", "1.5"},
                 {"CB1_AD2", "x", "x"}};
    for (const auto& c : cases)
        EXPECT_EQ(loadedCellText(q(c.column), q(c.text)), q(c.shown)) << c.column << " " << c.text;
}

TEST(WeighingAnalysisFill, BatchQuantitiesTolerancesAndMasses)
{
    // The tolerances come in four shapes: a single digit, a plain decimal, a text that already has
    // its sign, and a range. The expectations below show that the sign is added to the first two
    // and never doubled.
    const WeighingOptions options = optionsOf({{"ERROR_C1", "2"},
                                               {"ERROR_W1", "1.5"},
                                               {"ERROR_S1", "±3"},
                                               {"ERROR_G1", "-1~2"},
                                               {"ERROR_AD3", "10"},
                                               {"C1", "OPC"}});
    // The batch is the quantity per m3 times the volume: 320 × 2.5 = 800 and 1.50 × 2.5 = 3.75.
    // Admixtures keep two decimals, so 1.50 × 2 shows as 3.00. An empty volume, "0" and "-" all
    // count as 1.
    const struct
    {
        const char* m3;
        const char* c1;
        const char* ad3;
    } volumes[] = {
        {"2.5", "800", "3.75"}, {"2", "640", "3.00"}, {"", "320", "1.50"}, {"0", "320", "1.50"}, {"-", "320", "1.50"}};
    for (const auto& v : volumes) {
        const WeighingRow row = rowOf({{"M3", v.m3},
                                       {"CB1_C1", "320"},
                                       {"CB1_W1", "165"},
                                       {"CB1_AD3", "1.50"},
                                       {"CB1_S1", " "},
                                       {"MS_C1", "801"},
                                       {"LBL_CEMENT1", "C"}});
        WeighingAnalysis a;
        // Old words in the computed rows make sure the blanks checked at the end come from the
        // fill and not from a new analysis.
        for (AnalysisColumn& c : a.slot)
            c.field = c.error = c.verdict = q("old");
        ASSERT_TRUE(FillAnalysisGrid(row, options, a).ok) << v.m3;
        EXPECT_EQ(slotAt(a, "C1").perM3, q("320"));
        EXPECT_EQ(slotAt(a, "C1").batch, q(v.c1)) << v.m3;
        EXPECT_EQ(slotAt(a, "AD3").batch, q(v.ad3)) << v.m3;
        EXPECT_EQ(slotAt(a, "S1").batch, QString()); // blank: no quantity
        EXPECT_EQ(slotAt(a, "C1").measured, q("801"));
        // The water per m3 goes to two places, the water list and the W1 column, and both must
        // agree.
        EXPECT_EQ(a.BW[0], q("165"));
        EXPECT_EQ(slotAt(a, "W1").perM3, q("165"));
        // The row's own symbol; with one symbol given, the others stay blank.
        EXPECT_EQ(slotAt(a, "C1").symbol, q("C"));
        // The options do offer OPC for C1, but a weighing with a symbol of its own takes none from
        // the set.
        EXPECT_EQ(slotAt(a, "W1").symbol, QString());
        // A tolerance of one character or a plain number is a limit either side.
        EXPECT_EQ(slotAt(a, "C1").tolerance, q("±2"));
        EXPECT_EQ(slotAt(a, "W1").tolerance, q("±1.5"));
        EXPECT_EQ(slotAt(a, "S1").tolerance, q("±3"));
        EXPECT_EQ(slotAt(a, "G1").tolerance, q("-1~2"));
        EXPECT_EQ(slotAt(a, "AD3").tolerance, q("±10"));
        // The options have no ERROR_B1, so no sign is written without a number behind it.
        EXPECT_EQ(slotAt(a, "B1").tolerance, QString());
        // The computed rows start empty.
        for (const AnalysisColumn& c : a.slot)
            EXPECT_EQ(c.field + c.error + c.verdict, QString());
    }
}

TEST(WeighingAnalysisFill, AWeighingWithoutSymbolsShowsTheSets)
{
    const WeighingOptions options = optionsOf({{"C1", "OPC"}, {"W1", "상수"}, {"AD1", "감수제"}});
    // A label of one space counts as no symbol, so this weighing still takes those of the set.
    WeighingRow row = rowOf({{"LBL_AD1", " "}});
    WeighingAnalysis a;
    ASSERT_TRUE(FillAnalysisGrid(row, options, a).ok);
    EXPECT_EQ(slotAt(a, "C1").symbol, q("OPC"));
    EXPECT_EQ(slotAt(a, "W1").symbol, q("상수"));
    EXPECT_EQ(slotAt(a, "AD1").symbol, q("감수제"));
    // Written into the weighing only where it has none at all.
    EXPECT_TRUE(applyDefaultSymbols(row, options));
    // Label columns have names of their own: the set's C1 goes to LBL_CEMENT1 and W1 to
    // LBL_WATER1, while AD1 becomes LBL_AD1.
    EXPECT_EQ(row.value("LBL_CEMENT1"), q("OPC"));
    EXPECT_EQ(row.value("LBL_WATER1"), q("상수"));
    EXPECT_EQ(row.value("LBL_AD1"), q("감수제"));
    // One label anywhere is enough to block all defaults, even for materials that have none; the
    // false result reports that nothing was written.
    WeighingRow own = rowOf({{"LBL_SG2", "S"}});
    EXPECT_FALSE(applyDefaultSymbols(own, options));
    EXPECT_EQ(own.value("LBL_CEMENT1"), QString());
}

TEST(WeighingAnalysisFill, AVolumeOrQuantityThatIsNoNumberIsNamed)
{
    WeighingAnalysis a;
    // A comma is not taken as a decimal mark. The status carries the weighing's column name, so a
    // caller can point at the cell.
    FillStatus st = FillAnalysisGrid(rowOf({{"M3", "2,5"}}), {}, a);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.badField, q("M3"));
    // The second quantity has a letter o between its digits. The fill goes slot by slot and stops
    // there, so the cement before it already has its batch of 320 × 1.
    st = FillAnalysisGrid(rowOf({{"CB1_C1", "320"}, {"CB1_S1", "8o0"}}), {}, a);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.badField, q("CB1_S1"));
    EXPECT_EQ(st.badText, q("8o0"));
    EXPECT_EQ(slotAt(a, "C1").batch, q("320")); // what came before is written
}

TEST(WeighingAggregateFill, NamesRulesAndValuesOfEachAggregate)
{
    // Fine aggregates draw on the S, A and C columns, coarse ones on BG, B and D. Value columns
    // count from 0 and item columns from 1, so S2 goes with A1 and C1.
    const WeighingRow row = rowOf({{"S1_ITEM_CD", "SAND"},
                                   {"S1_ITEM_NM", "세척사"},
                                   {"S1_ITEMG_NM", "잔골재"},
                                   {"S1_ITEMG_CD", "FA"},
                                   {"A0", "4.56"},
                                   {"C0", "3.456"},
                                   {"LBL_A0", "a"},
                                   {"LBL_C0", "c"},
                                   {"G2_IN_S1", "12.34"},
                                   {"SG1_BI", "60"},
                                   {"W1_BI", "70"},
                                   {"W3_BI", "30"},
                                   {"BG1_ITEM_CD", "GRAVEL"},
                                   {"BG1_ITEM_NM", "쇄석"},
                                   {"BG1_ITEMG_NM", "쇄석"},
                                   {"B0", "2.6"},
                                   {"D0", "0.6"},
                                   {"LBL_B0", "b"},
                                   {"LBL_D0", "d"},
                                   {"S1_IN_G1", "7.5"},
                                   {"BG1_BI", "100"},
                                   {"S2_ITEM_NM", "해사"},
                                   {"A1", "3.33"},
                                   {"C1", "5"}});
    // Outlives the fill below, as the rule function points back into it.
    ItemRules rules;
    AggregateRows rows;
    // S2 has no item code: its rule cells keep what they held.
    rows[1].set("A_DECIMAL", "2");
    rows[1].set("C_DECIMAL", "1");
    ASSERT_TRUE(FillAggregateGrid(row, q("입도보정1"), rules.rule(), rows).ok);

    const AggregateRow& s1 = rows[0];
    EXPECT_EQ(s1.value("규격명"), q("세척사/잔골재"));
    EXPECT_EQ(s1.value("ITEM_CD"), q("SAND"));
    EXPECT_EQ(s1.value("ITEMG_CD"), q("FA"));
    EXPECT_EQ(s1.value("A_DECIMAL"), q("1"));
    EXPECT_EQ(s1.value("SG_DECIMAL"), q("1"));
    EXPECT_EQ(s1.value("C_DECIMAL"), q("2"));
    // Rounded with the answers for SAND: 4.56 at one decimal gives 4.6, and 3.456 at two gives
    // 3.46. The cross content 12.34 uses the 5-mm digits and becomes 12.3.
    EXPECT_EQ(s1.value("A"), q("4.6"));
    EXPECT_EQ(s1.value("C"), q("3.46"));
    EXPECT_EQ(s1.value("A_PRINT"), q("a"));
    EXPECT_EQ(s1.value("C_PRINT"), q("c"));
    EXPECT_EQ(s1.value("SG2"), q("12.3")); // G2 in S1
    EXPECT_EQ(s1.value("SG1"), QString());
    EXPECT_EQ(s1.value("SG_BI"), q("60"));
    EXPECT_EQ(s1.value("W_BI"), q("70"));
    // The W columns are spread over the fine rows by number, so W3_BI lands in row 2 although that
    // aggregate has no item.
    EXPECT_EQ(rows[2].value("W_BI"), q("30"));
    EXPECT_EQ(rows[3].value("W_BI"), QString());

    const AggregateRow& g1 = rows[4];
    EXPECT_EQ(g1.value("규격명"), q("쇄석")); // equal names once
    EXPECT_EQ(g1.value("B_DECIMAL"), q("0"));
    // GRAVEL has whole numbers for both rules: 2.6 becomes 3, the moisture 0.6 becomes 1, and the
    // cross content 7.5 goes up to 8.
    EXPECT_EQ(g1.value("B"), q("3"));
    EXPECT_EQ(g1.value("C"), q("1"));
    EXPECT_EQ(g1.value("B_PRINT"), q("b"));
    EXPECT_EQ(g1.value("C_PRINT"), q("d"));
    EXPECT_EQ(g1.value("SG1"), q("8")); // S1 in G1 by the gravel's rule
    EXPECT_EQ(g1.value("SG_BI"), q("100"));

    const AggregateRow& s2 = rows[1];
    EXPECT_EQ(s2.value("A_DECIMAL"), q("2"));
    // The digits already in the row still apply: two decimals leave 3.33 alone, and one decimal
    // turns "5" into "5.0".
    EXPECT_EQ(s2.value("A"), q("3.33"));
    EXPECT_EQ(s2.value("C"), q("5.0"));
    // The slash stays when the group name is empty; the name is shown once only where both parts
    // are equal, as for the gravel above.
    EXPECT_EQ(s2.value("규격명"), q("해사/"));
    // Only aggregates with an item code ask for rules.
    EXPECT_EQ(rules.asked,
              (QStringList{"0000000002/SAND", "0000000137/SAND", "0000000002/GRAVEL", "0000000137/GRAVEL"}));
}

TEST(WeighingAggregateFill, GradingCorrectionFourKeepsOneFiveMmValuePerGroup)
{
    // A0 to A3 hold 1 to 4 and B0 to B3 hold 5 to 8, so a surviving value tells which cell it came
    // from.
    WeighingRow row;
    for (int k = 0; k < 4; ++k) {
        row.set("A" + QString::number(k), QString::number(k + 1));
        row.set("B" + QString::number(k), QString::number(k + 5));
    }
    for (const char* bj1 : {"입도보정4", "입도보정4-2"}) {
        AggregateRows rows;
        // An empty rule function can be passed here because no row has an item code, and rows
        // without one ask for nothing. The suffixed "4-2" must drop the values just like the plain
        // text.
        ASSERT_TRUE(FillAggregateGrid(row, q(bj1), {}, rows).ok);
        EXPECT_EQ(rows[0].value("A"), q("1")) << bj1;
        EXPECT_EQ(rows[4].value("B"), q("5")) << bj1;
        for (int n = 1; n < 4; ++n) {
            EXPECT_EQ(rows[n].value("A"), QString()) << bj1;
            EXPECT_EQ(rows[4 + n].value("B"), QString()) << bj1;
        }
    }
    AggregateRows rows;
    ASSERT_TRUE(FillAggregateGrid(row, q("입도보정1"), {}, rows).ok);
    // The counter-check: under another correction the last aggregate of each group keeps its
    // value, so the blanks above do come from the correction.
    EXPECT_EQ(rows[3].value("A"), q("4"));
    EXPECT_EQ(rows[7].value("B"), q("8"));
}

TEST(WeighingAggregateFill, AValueThatIsNoNumberIsNamed)
{
    AggregateRows rows;
    // A0 is valid and gets past the check. C1 is the moisture of the second fine aggregate, and
    // the error names it by grid row and column as "S2.C", not by the weighing's column.
    const FillStatus st = FillAggregateGrid(rowOf({{"A0", "1"}, {"C1", "wet"}}), {}, {}, rows);
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.badField, q("S2.C"));
    EXPECT_EQ(st.badText, q("wet"));
}

TEST(WeighingSlotColumns, OnlyTheMaterialsOfTheMixShow)
{
    // Covers the ways a column can earn its place. A batch quantity is enough, and for W2 a field
    // mix alone is too. AD3 stays hidden in spite of both a field mix and a weighed mass, and the
    // spaces in S1 count as blank.
    WeighingAnalysis a;
    slotAt(a, "C1").batch = q("320");
    slotAt(a, "W1").batch = q("165");
    slotAt(a, "W2").field = q("12");    // recovered water the correction adds
    slotAt(a, "AD3").measured = q("2"); // weighed, but not in the mix
    slotAt(a, "AD3").field = q("2");
    slotAt(a, "S1").batch = q("  ");
    const std::array<bool, kSlotCount> shown = usedSlotColumns(a);
    // Walks through all slots, so a column shown by mistake fails as well as one that is missing.
    for (int s = 0; s < kSlotCount; ++s) {
        const bool expected = s == slotOf("C1") || s == slotOf("W1") || s == slotOf("W2");
        EXPECT_EQ(shown[size_t(s)], expected) << slotName(s).toStdString();
    }
}

} // namespace plant_weighing_fills_test
