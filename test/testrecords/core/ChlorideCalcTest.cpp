/*
 * Checks the chloride calculation, which takes titration readings from the test grid and electrode
 * readings from a grid of its own. The results go back into both grids, and the header receives
 * the reported method, its values and the verdict. Tests change one record step by step and
 * recalculate, so later expectations build on earlier readings.
 */
#include "testrecords/fresh/core/ChlorideCalc.h"
#include "AggregateRecord.h"

#include <gtest/gtest.h>

namespace testrecords_chloride_calc_test {

namespace {

// Adds the electrode grid to the record. Its calc() hides the base version without overriding it,
// so it must be called through this type.
class ChlorideRecord : public AggregateRecord
{
public:
    ChlorideRecord() : AggregateRecord(ChlorideDef())
    {
        ChlorideElectrodeGrid_SetupModel(e);
        set("DECIMAL", "N", "4");
    }
    void reading(const char* col, const QString& v) { Grid_SetCellByNames(e, col, "측정값", v); }
    QString electrode(const char* col, const char* row) const
    {
        return Grid_GetCellByRow(e, Grid_ColByName(e, col), row);
    }
    void titration(int trial, const QString& w, const QString& a, const QString& b)
    {
        const char* col = trial == 1 ? "1회" : "2회";
        set(col, "W", w);
        set(col, "A", a);
        set(col, "B", b);
    }
    void calc() { Chloride_RecordCalc(a, e, c); }

    QcGridModel e;
};

TEST(ChlorideCalc, TitrationBySolution)
{
    // With A - B = 10 and W = 500, the 0.01N solution gives 0.01168, rounded to 0.0117. The 0.1N
    // solution gives ten times as much, 0.1168.
    const std::pair<const char*, const char*> cases[] = {
        {"0.01N질산은용액", "0.0117"}, {"0.1N질산은용액", "0.1168"}, {"0.0141N질산은용액", "0.0117"}};
    for (const auto& [bath, n] : cases) {
        ChlorideRecord rec;
        rec.head("SILVER_BATH", bath);
        rec.titration(1, "500", "10.5", "0.5");
        rec.calc();
        // A single trial is its own average and leaves the difference between trials empty.
        EXPECT_EQ(rec.line("N"), QStringList({n, "", n, ""})) << bath;
        EXPECT_EQ(rec.get("시험항목", "계산식"), Chloride_FormulaText(bath)) << bath;
    }
    EXPECT_EQ(Chloride_FormulaText(""), "  0.0584×(A-B)×500/(Wx50)");
    // W = 0 gives 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(Chloride_Titration("0.1N질산은용액", 0, 3, 0), 0);
}

TEST(ChlorideCalc, TrialsAverageAndBlankW)
{
    ChlorideRecord rec;
    rec.head("SILVER_BATH", "0.01N질산은용액");
    rec.titration(1, "500", "10.5", "0.5");
    rec.titration(2, "500", "10.69", "0.5"); // 0.011900…
    rec.calc();
    EXPECT_EQ(rec.line("N"), QStringList({"0.0117", "0.0119", "0.0118", "0.0002"}));

    rec.titration(2, "", "3", ""); // counted, W blank: 0
    rec.calc();
    // The blank trial counts as 0, so the average is 0.0117 / 2 = 0.00585, rounded up to 0.0059,
    // and the difference is the full 0.0117.
    EXPECT_EQ(rec.line("N"), QStringList({"0.0117", "0.0000", "0.0059", "0.0117"}));

    // Without a solution the earlier results are cleared, not kept.
    rec.head("SILVER_BATH", "");
    rec.calc();
    EXPECT_EQ(rec.line("N"), QStringList({"", "", "", ""}));
}

TEST(ChlorideCalc, ElectrodeAverageJudgementsAndReportedResult)
{
    ChlorideRecord rec;
    rec.set("품질기준", "N", "0.02 이하");
    rec.set("허용차", "N", "0.001 이하");
    rec.reading("1회", "0.010");
    rec.reading("3회", "0.012");
    rec.head("SILVER_BATH", "0.01N질산은용액");
    rec.titration(1, "500", "10.5", "0.5");
    rec.titration(2, "500", "10.69", "0.5");
    rec.head("TEST_SELECT", "전체");
    rec.calc();
    // Only the two filled readings count: (0.010 + 0.012) / 2 = 0.0110.
    EXPECT_EQ(rec.electrode("평균", "측정값"), "0.0110");
    EXPECT_EQ(rec.electrode("1회", "판정"), "합격");
    EXPECT_EQ(rec.electrode("2회", "판정"), "");
    EXPECT_EQ(rec.electrode("평균", "판정"), "합격");
    EXPECT_EQ(rec.head("RTEST_SELECT"), "질산은적정법"); // 0.0110 is not above 0.0118
    EXPECT_EQ(rec.head("RESULT1_1"), "0.0117");
    EXPECT_EQ(rec.head("RESULT1_2"), "0.0119");
    EXPECT_EQ(rec.head("DECISION"), "합격");

    rec.head("TEST_SELECT", "염소이온전극측정");
    rec.reading("4회", "0.030"); // fails
    rec.calc();
    EXPECT_EQ(rec.head("RTEST_SELECT"), "염소이온전극측정");
    // (0.010 + 0.012 + 0.030) / 3 = 0.0173 is within 0.02, yet the verdict is a fail because one
    // reading is over the limit.
    EXPECT_EQ(rec.head("RESULT1_1"), "0.0173");
    EXPECT_EQ(rec.head("RESULT1_2"), "");
    EXPECT_EQ(rec.head("DECISION"), "불합격");

    // The failing electrode reading is still in the grid but no longer affects the verdict.
    rec.head("TEST_SELECT", "질산은적정법");
    rec.calc();
    EXPECT_EQ(rec.head("DECISION"), "합격");
}

TEST(ChlorideCalc, ZeroReadingsGiveNoAverageButAreJudged)
{
    ChlorideRecord rec;
    rec.set("품질기준", "N", "0.02 이하");
    rec.reading("1회", "0");
    rec.reading("2회", "0");
    rec.head("TEST_SELECT", "염소이온전극측정");
    rec.calc();
    EXPECT_EQ(rec.electrode("평균", "측정값"), "");
    EXPECT_EQ(rec.electrode("1회", "판정"), "합격");
    EXPECT_EQ(rec.head("DECISION"), "합격");
}

} // namespace

} // namespace testrecords_chloride_calc_test
