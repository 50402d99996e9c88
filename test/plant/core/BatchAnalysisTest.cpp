// The weighing error of plant batches: the one error row of both forms, the criteria and tolerance tests, the three
// analysed rows and the panel rows of a stored batch.
#include "plant/batch/core/BatchAnalysis.h"

#include "common/TestDb.h"

#include <gtest/gtest.h>

using namespace batchrecord;

namespace {

struct ErrorCase
{
    const char* name;
    double weighed, reference;
    bool batchStyle; // the batch record's "%5.2f" with 0 empty, else the panel record's "%5.1f"
    const char* text;
    bool unmatched;
};

class ErrorCaseTest : public ::testing::TestWithParam<ErrorCase>
{};

TEST_P(ErrorCaseTest, OneSlot)
{
    const ErrorCase& c = GetParam();
    const ErrorRow row =
        ErrorRate_Calc({{"P_C1", QString::number(c.weighed)}}, {{"P_C1", QString::number(c.reference)}},
                       c.batchStyle ? batchErrorStyle(false) : panelErrorStyle(false));
    EXPECT_EQ(row.cells.value("P_C1"), QString::fromUtf8(c.text));
    EXPECT_EQ(row.unmatched.contains("P_C1"), c.unmatched);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ErrorCaseTest,
    ::testing::Values(ErrorCase{"Over", 1020, 1000, false, "2.0", false},
                      ErrorCase{"Under", 980, 1000, false, "-2.0", false},
                      ErrorCase{"BothZero", 0, 0, false, "0.0", false},
                      ErrorCase{"MassAgainstZero", 5, 0, false, "", true},
                      ErrorCase{"Exact", 1000, 1000, false, "0.0", false},
                      ErrorCase{"BatchTwoDecimals", 1012.5, 1000, true, "1.25", false},
                      ErrorCase{"BatchZeroEmpty", 1000, 1000, true, "", false},
                      ErrorCase{"BatchReferenceZero", 0, 0, true, "", false},
                      ErrorCase{"BatchMassAgainstZero", 7, 0, true, "", true}),
    [](const ::testing::TestParamInfo<ErrorCase>& i) { return i.param.name; });

TEST(BatchErrorRow, BlanksAndTextCountAsZero)
{
    const ErrorRow row = ErrorRate_Calc({{"P_S1", ""}, {"P_S2", "abc"}, {"P_G1", "1,020"}},
                                        {{"P_S1", "100"}, {"P_S2", ""}, {"P_G1", "1000"}}, panelErrorStyle(false));
    EXPECT_EQ(row.cells.value("P_S1"), "-100.0");
    EXPECT_EQ(row.cells.value("P_S2"), "0.0");
    EXPECT_EQ(row.cells.value("P_G1"), "2.0");
}

TEST(BatchErrorRow, WatersSummedGoToW1)
{
    const RowCells weighed{{"P_W1", "100"}, {"P_W2", "50"}, {"P_W3", "0"}};
    const RowCells mix{{"P_W1", "95"}, {"P_W2", "50"}, {"P_W3", "0"}};
    for (const ErrorStyle& style : {panelErrorStyle(true), batchErrorStyle(true)}) {
        const ErrorRow row = ErrorRate_Calc(weighed, mix, style);
        EXPECT_EQ(row.cells.value("P_W1"), style.zeroEmpty ? "3.45" : "3.4");
        EXPECT_TRUE(row.cells.value("P_W2").isEmpty());
        EXPECT_TRUE(row.cells.value("P_W3").isEmpty());
    }
    const ErrorRow single = ErrorRate_Calc(weighed, mix, panelErrorStyle(false));
    EXPECT_EQ(single.cells.value("P_W1"), "5.3");
    EXPECT_EQ(single.cells.value("P_W2"), "0.0");
}

TEST(BatchErrorRow, WaterSumAgainstZeroIsUnmatchedOnW1)
{
    const ErrorRow row =
        ErrorRate_Calc({{"P_W2", "10"}}, {{"P_W1", "0"}}, panelErrorStyle(true));
    EXPECT_TRUE(row.cells.value("P_W1").isEmpty());
    EXPECT_EQ(row.unmatched, QSet<QString>{"P_W1"});
}

struct LimitCase
{
    const char* text;
    bool unmatched;
    double upper, lower;
    bool outside;
};

TEST(BatchCriteria, LimitsCountAsInside)
{
    const LimitCase cases[] = {
        {"2.0", false, 2, -2, false},  {"-2.0", false, 2, -2, false}, {"2.1", false, 2, -2, true},
        {"-2.1", false, 2, -2, true},  {"-5.0", false, 2, 0, false},  {"2.1", false, 2, 0, true},
        {"-2.1", false, 0, -2, true},  {"9.0", false, 0, -2, false},  {"99.0", false, 0, 0, false},
        {"", true, 2, 0, true},        {"", true, 0, 0, false},       {"", false, 2, -2, false},
    };
    for (const LimitCase& c : cases)
        EXPECT_EQ(Criteria_Outside(c.text, c.unmatched, {c.upper, c.lower}), c.outside)
            << c.text << " " << c.upper << "/" << c.lower;
}

TEST(BatchCriteria, ToleranceOfTheOptionSet)
{
    EXPECT_TRUE(Tolerance_Exceeded("1.25", false, 1));
    EXPECT_TRUE(Tolerance_Exceeded("-1.25", false, 1));
    EXPECT_TRUE(Tolerance_Exceeded("1.25", false, -1));
    EXPECT_FALSE(Tolerance_Exceeded("1.00", false, 1));
    EXPECT_FALSE(Tolerance_Exceeded("1.25", false, 0));
    EXPECT_TRUE(Tolerance_Exceeded("", true, 1));
    EXPECT_FALSE(Tolerance_Exceeded("", true, 0));
    EXPECT_FALSE(Tolerance_Exceeded("", false, 1));
}

QStringList analysisColumns()
{
    QStringList c{"GUBUN", "P_DATE", "P_YNO", "P_PANNAP", "P_NOBNO", "P_TIMECNO", "P_SNOTYPE", "P_M3"};
    c << materialColumns() << "P_PLANT";
    return c;
}

TEST(BatchAnalyse, ThreeRowsOfOneRecord)
{
    const BatchFields record{{"P_DATE", "20261201"}, {"P_PLANT", "A"},    {"P_YNO", "7"},     {"P_NO", "101"},
                             {"P_BNO", "2"},         {"P_TIME", "08:10"}, {"P_CNO", "1234"},  {"P_SNO", "25"},
                             {"P_TYPE", "25-24-150"}, {"P_M3", "2"},      {"P_PANNAME", "한빛건설"},
                             {"P_NAPNAME", "세종현장"}, {"P_C1", "1020"}, {"S_C1", "1000"},   {"P_S1", "5"},
                             {"S_S1", "0"}};
    const AnalysedRows rows = Batch_Analyse(record, analysisColumns(), false);
    EXPECT_EQ(rows.mix.value("GUBUN"), "현장배합");
    EXPECT_EQ(rows.weighed.value("GUBUN"), "계량값");
    EXPECT_EQ(rows.error.value("GUBUN"), "오차%");
    EXPECT_EQ(rows.mix.value("P_C1"), "1000");
    EXPECT_EQ(rows.weighed.value("P_C1"), "1020");
    EXPECT_EQ(rows.error.value("P_C1"), "2.0");
    EXPECT_EQ(rows.error.value("P_S1"), "");
    EXPECT_TRUE(rows.unmatched.contains("P_S1"));
    EXPECT_EQ(rows.error.value("P_G1"), "0.0");
    EXPECT_EQ(rows.mix.value("P_PANNAP"), "한빛건설");
    EXPECT_EQ(rows.weighed.value("P_PANNAP"), "세종현장");
    EXPECT_EQ(rows.mix.value("P_NOBNO"), "101-2");
    EXPECT_EQ(rows.mix.value("P_TIMECNO"), "08:10");
    EXPECT_EQ(rows.weighed.value("P_TIMECNO"), "1234");
    EXPECT_EQ(rows.mix.value("P_SNOTYPE"), "25");
    EXPECT_EQ(rows.weighed.value("P_SNOTYPE"), "25-24-150");
    EXPECT_EQ(rows.mix.value("P_DATE"), "20261201");
    EXPECT_EQ(rows.mix.value("P_PLANT"), "A");
    EXPECT_FALSE(rows.weighed.contains("P_DATE"));
}

TEST(BatchAnalyse, GroupWithoutBatchNumberShowsCountAndTakesNamedParties)
{
    const BatchFields plan{{"P_NO", "12"}, {"P_YNO", "3"}, {"거래처명", "가나"}, {"P_PANNAME", "x"},
                           {"납품처명", "다라"}};
    const AnalysedRows rows = Batch_Analyse(plan, analysisColumns(), false);
    EXPECT_EQ(rows.mix.value("P_NOBNO"), "12");
    EXPECT_EQ(rows.mix.value("P_PANNAP"), "가나");
    EXPECT_EQ(rows.weighed.value("P_PANNAP"), "다라");
}

QStringList panelColumns()
{
    QStringList c = analysisColumns();
    c << gradingColumns() << "색";
    return c;
}

TEST(PanelRows, ThreeRowsWithSpecifiedMixTwoWithout)
{
    const BatchFields record{{"P_NO", "5"},       {"P_BNO", "1"},     {"P_TIME", "09:30:15"}, {"P_CNO", "77"},
                             {"P_SNO", "12"},     {"P_TYPE", "25-21-120"}, {"P_M3", "2.5"}, {"P_PANNAME", "갑"},
                             {"P_NAPNAME", "을"}, {"Q_C1", "300.333"}, {"S_C1", "751"},   {"P_C1", "760"},
                             {"P_MOS1", "3.5"},   {"P_DATE", "20261201"}};
    const QList<RowCells> three = PanelBatch_Rows(record, panelColumns(), true);
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[0].value("GUBUN"), "시  방");
    EXPECT_EQ(three[0].value("P_C1"), "750.83");
    EXPECT_EQ(three[0].value("색"), "*");
    EXPECT_EQ(three[0].value("P_NOBNO"), "5-1");
    EXPECT_EQ(three[0].value("P_PANNAP"), "갑");
    EXPECT_EQ(three[0].value("P_MOS1"), "3.5");
    EXPECT_FALSE(three[0].contains("P_S1")); // no Q_S1: nothing written
    EXPECT_EQ(three[1].value("GUBUN"), "현  장");
    EXPECT_EQ(three[1].value("P_C1"), "751");
    EXPECT_EQ(three[1].value("P_PANNAP"), "을");
    EXPECT_EQ(three[1].value("P_TIMECNO"), "77");
    EXPECT_EQ(three[1].value("P_SNOTYPE"), "25-21-120");
    EXPECT_EQ(three[2].value("GUBUN"), "계량값");
    EXPECT_EQ(three[2].value("P_C1"), "760");

    const QList<RowCells> two = PanelBatch_Rows(record, panelColumns(), false);
    ASSERT_EQ(two.size(), 2);
    EXPECT_EQ(two[0].value("GUBUN"), "현  장");
    EXPECT_EQ(two[0].value("색"), "*");
    EXPECT_EQ(two[0].value("P_PANNAP"), "갑");
    EXPECT_EQ(two[0].value("P_C1"), "751");
    EXPECT_EQ(two[1].value("GUBUN"), "계량값");
    EXPECT_EQ(two[1].value("P_PANNAP"), "을");
    EXPECT_EQ(two[1].value("P_TIMECNO"), "77");
}

// The specified row's masses: the batch's volume times the mix per m³, with up to two decimals and no trailing zeros,
// halves rounded away from zero; a blank or non-numeric volume or mix counts as 0.
struct MixRowCase
{
    const char* m3;
    const char* perM3;
    const char* text;
};

TEST(PanelRows, MixRowMassTexts)
{
    const MixRowCase cases[] = {
        {"2.5", "300.333", "750.83"}, {"3", "100", "300"},       {"1", "0.1", "0.1"},
        {"1", "", "0"},               {"1", "abc", "0"},         {"", "300", "0"},
        {"1", "-12.5", "-12.5"},      {"1", "0.125", "0.13"},    {"1", "-0.125", "-0.13"},
        {"1", "0.005", "0.01"},       {"1", "-0.004", "0"},      {"1", "1.005", "1"},
        {"2", "0.0049", "0.01"},      {"3", "0.333", "1"},       {"0.5", "12345678.91", "6172839.46"},
        {"1", "1e16", "10000000000000000"}, {"-1", "2.25", "-2.25"},
    };
    for (const MixRowCase& c : cases) {
        const BatchFields record{{"P_M3", c.m3}, {"Q_AD1", c.perM3}};
        const QList<RowCells> rows = PanelBatch_Rows(record, panelColumns(), true);
        ASSERT_EQ(rows.size(), 3);
        EXPECT_EQ(rows[0].value("P_AD1"), QString::fromUtf8(c.text)) << c.m3 << " m3 x " << c.perM3;
    }
}

TEST(PanelRows, GradingChangesAndZeroColumns)
{
    const QStringList cols{"P_MOS1", "P_IPG1"};
    const BatchFields a{{"P_MOS1", "3"}, {"P_IPG1", "5"}};
    EXPECT_TRUE(Grading_Changed(a, {}, cols));
    EXPECT_FALSE(Grading_Changed(a, {{"P_MOS1", "3"}, {"P_IPG1", "5"}, {"P_TIME", "x"}}, cols));
    EXPECT_TRUE(Grading_Changed(a, {{"P_MOS1", "3.1"}, {"P_IPG1", "5"}}, cols));

    const QList<RowCells> rows{{{"P_S1", "0"}, {"P_S2", ""}, {"P_G1", "0"}},
                               {{"P_S1", ""}, {"P_S2", "x"}, {"P_G1", "12"}}};
    EXPECT_EQ(zeroColumns(rows, {"P_S1", "P_S2", "P_G1"}), (QStringList{"P_S1", "P_S2"}));
}

} // namespace
