// The slump difference of a truck mixer and the scale reliability row: the worked cases, the readings that do not
// read (never judged as 0) and the option words.
#include "plant/checks/core/ScaleReliability.h"
#include "plant/checks/core/SlumpDifference.h"

#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace plant_slump_scale_test {

using namespace plantcheck;

TEST(SlumpDifference, DifferenceAndVerdict)
{
    const struct
    {
        const char *sl1, *sl2, *difference, *verdict;
    } cases[] = {
        {"150", "120", "30", "합격"},     // exactly the limit passes
        {"150.5", "120", "31", "불합격"}, // 30.5 rounds away from zero
        {"120", "150", "30", "합격"},     // the order of the readings does not matter
        {"150.4", "120", "30", "합격"},   // 30.4 rounds to 30
        {" 150 ", "100", "50", "불합격"}, // blanks around a typed reading
        {"150", "", "", ""},              // one reading missing: no difference, no verdict
        {"", "120", "", ""},
        {"150", "-", "", ""},
        {"150", "12O", "", ""}, // not a number
        {"", "", "", ""},
    };
    for (const auto& c : cases) {
        const SlumpResult r = slumpDifference(c.sl1, c.sl2, slumpWords(QString()));
        EXPECT_EQ(r.difference, QString::fromUtf8(c.difference)) << c.sl1 << " / " << c.sl2;
        EXPECT_EQ(r.verdict, QString::fromUtf8(c.verdict)) << c.sl1 << " / " << c.sl2;
    }
}

TEST(SlumpDifference, OptionWordsAndRewording)
{
    EXPECT_EQ(slumpDifference("151", "120", slumpWords("적합")).verdict, "부적합");
    EXPECT_EQ(slumpDifference("150", "120", slumpWords("적합/부적합")).verdict, "적합");
    EXPECT_EQ(slumpDifference("151", "120", slumpWords("양호")).verdict, "불합격");

    const struct
    {
        const char *verdict, *option, *shown;
    } cases[] = {
        {"합격", "적합", "적합"},     {"불합격", "적합", "부적합"}, {"적합", "적합", "적합"}, {"적합", "", "합격"},
        {"부적합", "합격", "불합격"}, {"합격", "", "합격"},         {"", "적합", ""},         {"보류", "적합", "보류"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slumpReword(c.verdict, c.option), QString::fromUtf8(c.shown)) << c.verdict << " / " << c.option;
}

TEST(ScaleReliability, ToleranceErrorAndVerdict)
{
    const ScaleSettings two = scaleSettings("합격-불합격", "2");
    const ScaleSettings four = scaleSettings("합격-불합격", "4");
    const struct
    {
        const char *a, *b, *c;
        const ScaleSettings* settings;
        const char *tolerance, *error, *verdict;
    } cases[] = {
        {"1000", "1004", "2", &two, "4", "4", "합격"},
        {"1000", "1005", "2", &two, "4", "5", "불합격"},
        {"1000", "1005", "2", &four, "8", "5", "합격"},
        {"10.0004", "10.5008", "0.25", &two, "0.5", "0.5", "합격"}, // 0.5004 lies outside, but reads as the limit
        {"10.0004", "10.5058", "0.25", &two, "0.5", "0.505", "불합격"},
        {"1004", "1000", "2", &two, "4", "-4", "합격"}, // a negative error against −t
        {"1005", "1000", "2", &two, "4", "-5", "불합격"},
        {"1000", "1004", "-2", &two, "4", "4", "합격"}, // |ⓒ|
        {"1000", "1000", "0", &two, "0", "0", "합격"},
        {" 1000", "1004", " 2", &two, "4", "4", "합격"}, // leading blanks read
        {"", "3", "2", &two, "4", "", ""},               // ⓐ missing: nothing judged
        {"1000 ", "1004", "2", &two, "4", "", ""},       // a trailing blank does not read
        {"1000", "", "2", &two, "4", "", ""},
        {"", "", "", &two, "", "", ""},
        {"1000", "1004", "", &two, "", "4", ""}, // ⓒ missing: error shown, no verdict
        {"1000", "1000", "1,5", &two, "", "0", ""},
        {"1000", "1004", "2 ", &two, "", "4", ""},
        {"1,000", "1004", "2", &two, "4", "", ""},
    };
    for (const auto& c : cases) {
        const ScaleRow r = scaleJudge(c.a, c.b, c.c, *c.settings);
        const QString where = QStringLiteral("%1 / %2 / %3 x%4").arg(c.a, c.b, c.c).arg(c.settings->factor);
        EXPECT_EQ(r.tolerance, QString::fromUtf8(c.tolerance)) << where.toStdString();
        EXPECT_EQ(r.error, QString::fromUtf8(c.error)) << where.toStdString();
        EXPECT_EQ(r.verdict, QString::fromUtf8(c.verdict)) << where.toStdString();
    }
}

TEST(ScaleReliability, OptionsWordsFactorAndCaptions)
{
    const struct
    {
        const char *option242, *option247, *pass, *fail;
        int factor;
    } cases[] = {
        {"합격-불합격", "", "합격", "불합격", 2},
        {"양호-불량", "4", "양호", "불량", 4},
        {"적합-부적합", "3", "적합", "부적합", 2},
        {"합격/불합격", "4", "", "", 4},
        {"", "", "", "", 2},
        {"양호-불량 ", " 4", "", "", 2},
    };
    for (const auto& c : cases) {
        const ScaleSettings s = scaleSettings(c.option242, c.option247);
        EXPECT_EQ(s.pass, QString::fromUtf8(c.pass)) << c.option242;
        EXPECT_EQ(s.fail, QString::fromUtf8(c.fail)) << c.option242;
        EXPECT_EQ(s.factor, c.factor) << c.option247;
    }
    // Words outside the pairs leave the verdict empty while tolerance and error are shown.
    const ScaleRow r = scaleJudge("1000", "1005", "2", scaleSettings("기타", "2"));
    EXPECT_EQ(r.error, "5");
    EXPECT_EQ(r.verdict, "");
    EXPECT_EQ(scaleToleranceCaption(4), "허용오차\r\r\r±(ⓒ x 4)");
    EXPECT_EQ(scaleToleranceFormula(2), "±(ⓒ x 2)");
}

namespace {

// An item grid of a fixed row and the given columns, data rows as listed (texts by column, in order).
void layOut(QcGridModel& g, const QStringList& columns, const QList<QStringList>& rows)
{
    g.setColCount(int(columns.size()));
    g.setRowCount(int(rows.size()) + 1);
    g.setFixedRows(1);
    g.setColumnHeaders(columns);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            g.setCellText(c, r + 1, rows[r][c]);
}

} // namespace

// Rows as loaded: a stored row with one reading shows no difference (it is not judged as 0 mm), stale results of a
// cleared reading go; the verdicts follow the option both ways without touching what has none.
TEST(SlumpDifference, GridRowsShownAndReworded)
{
    QcGridModel g;
    layOut(g, {"SL1", "SL2", "SL3", "DECISION"},
           {{"150", "120", "", ""}, {"160", "129", "", ""}, {"150", "", "30", "합격"}, {"", "", "", ""}});
    slumpRows_Show(g, slumpWords("적합"));
    const QStringList shown = {Grid_GetCellByCol(g, "SL3", 1),     Grid_GetCellByCol(g, "DECISION", 1),
                               Grid_GetCellByCol(g, "SL3", 2),     Grid_GetCellByCol(g, "DECISION", 2),
                               Grid_GetCellByCol(g, "SL3", 3),     Grid_GetCellByCol(g, "DECISION", 3),
                               Grid_GetCellByCol(g, "DECISION", 4)};
    EXPECT_EQ(shown, QStringList({"30", "적합", "31", "부적합", "", "", ""}));
    slumpRows_Reword(g, "합격");
    EXPECT_EQ(Grid_GetCellByCol(g, "DECISION", 1), "합격");
    EXPECT_EQ(Grid_GetCellByCol(g, "DECISION", 2), "불합격");
    EXPECT_EQ(Grid_GetCellByCol(g, "DECISION", 3), "");
    slumpRows_Reword(g, "적합-부적합");
    EXPECT_EQ(Grid_GetCellByCol(g, "DECISION", 2), "부적합");
}

// Every row recomputed when the settings change: factor and words apply at once, a row without ⓒ keeps no verdict.
TEST(ScaleReliability, GridRowsRecomputedBySettings)
{
    QcGridModel g;
    layOut(g, {"JITEM_NM", "A_VALUE", "B_VALUE", "C_VALUE", "허용오차", "오차", "판정"},
           {{"시멘트", "1000", "1005", "2"}, {"물", "1000", "1004", ""}, {"골재", "", "3", "2", "4", "3", "합격"}});
    scaleRows_Show(g, scaleSettings("합격-불합격", "2"));
    EXPECT_EQ(Grid_GetCellByCol(g, "판정", 1), "불합격");
    EXPECT_EQ(Grid_GetCellByCol(g, "오차", 2), "4");
    EXPECT_EQ(Grid_GetCellByCol(g, "판정", 2), "");
    EXPECT_EQ(Grid_GetCellByCol(g, "오차", 3), ""); // the stale result of a row whose ⓐ was cleared
    EXPECT_EQ(Grid_GetCellByCol(g, "판정", 3), "");
    EXPECT_EQ(Grid_GetCellByCol(g, "허용오차", 3), "4");
    scaleRows_Show(g, scaleSettings("양호-불량", "4"));
    EXPECT_EQ(Grid_GetCellByCol(g, "허용오차", 1), "8");
    EXPECT_EQ(Grid_GetCellByCol(g, "판정", 1), "양호");
}

} // namespace plant_slump_scale_test
