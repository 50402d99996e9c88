// The weighing error of plant batches: the one error row of both forms, the criteria and tolerance tests, the three
// analysed rows and the panel rows of a stored batch.
#include "plant/batch/core/BatchAnalysis.h"
#include "plant/batch/core/BatchPanelGrids.h"

#include "common/TestDb.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>
#include <memory>

namespace plant_batch_analysis_test {

using namespace batchrecord;

namespace {

// One weighed mass against its reference, with the error text expected and whether the slot is
// reported as unmatched.
struct ErrorCase
{
    const char* name;
    double weighed, reference;
    bool batchStyle; // the batch record's "%5.2f" with 0 empty, else the panel record's "%5.1f"
    const char* text;
    // Set when a mass stands against a reference of 0: no percentage exists then, so the text is
    // empty and the slot is reported by name instead.
    bool unmatched;
};

class ErrorCaseTest : public ::testing::TestWithParam<ErrorCase>
{
};

TEST_P(ErrorCaseTest, OneSlot)
{
    const ErrorCase& c = GetParam();
    // The error is (weighed - reference) / reference × 100, so 1020 against 1000 gives 2.0 and
    // 1012.5 gives 1.25. Two zeros count as an error of 0, which the panel style writes as "0.0"
    // and the batch style leaves empty. The false passed to the style keeps the waters apart.
    const ErrorRow row =
        ErrorRate_Calc({{"P_C1", QString::number(c.weighed)}}, {{"P_C1", QString::number(c.reference)}},
                       c.batchStyle ? batchErrorStyle(false) : panelErrorStyle(false));
    EXPECT_EQ(row.cells.value("P_C1"), QString::fromUtf8(c.text));
    // An empty text alone is ambiguous: in the batch style it stands for no error as well as for a
    // mass without a reference. The unmatched set tells the two apart.
    EXPECT_EQ(row.unmatched.contains("P_C1"), c.unmatched);
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorCaseTest,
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
    // A blank against 100 gives -100.0. "abc" against a blank is 0 against 0 and gives 0.0. The
    // thousands separator is accepted here, so "1,020" against "1000" gives 2.0.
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
    // Summed, 150 is weighed against 145, and 5/145 is 3.448%: 3.4 with one decimal, 3.45 with
    // two. The cells of W2 and W3 stay empty because their masses are already in W1.
    for (const ErrorStyle& style : {panelErrorStyle(true), batchErrorStyle(true)}) {
        const ErrorRow row = ErrorRate_Calc(weighed, mix, style);
        EXPECT_EQ(row.cells.value("P_W1"), style.zeroEmpty ? "3.45" : "3.4");
        EXPECT_TRUE(row.cells.value("P_W2").isEmpty());
        EXPECT_TRUE(row.cells.value("P_W3").isEmpty());
    }
    // Without summing each water stands alone: 5/95 gives 5.3 on W1, and the equal masses of W2
    // give 0.0.
    const ErrorRow single = ErrorRate_Calc(weighed, mix, panelErrorStyle(false));
    EXPECT_EQ(single.cells.value("P_W1"), "5.3");
    EXPECT_EQ(single.cells.value("P_W2"), "0.0");
}

TEST(BatchErrorRow, WaterSumAgainstZeroIsUnmatchedOnW1)
{
    // The mass lies in W2, but the mark must go to W1, where the summed error would have been
    // written. Slots missing from either side count as 0.
    const ErrorRow row = ErrorRate_Calc({{"P_W2", "10"}}, {{"P_W1", "0"}}, panelErrorStyle(true));
    EXPECT_TRUE(row.cells.value("P_W1").isEmpty());
    EXPECT_EQ(row.unmatched, QSet<QString>{"P_W1"});
}

// An error text with the two limits it is held against; a limit of 0 is switched off.
struct LimitCase
{
    const char* text;
    bool unmatched;
    double upper, lower;
    bool outside;
};

TEST(BatchCriteria, LimitsCountAsInside)
{
    // With 2/0 only the upper side is tested, so -5.0 is inside; with 0/-2 only the lower side, so
    // 9.0 is inside. An unmatched slot is outside as soon as one limit is set. An empty text that
    // is not unmatched is inside.
    const LimitCase cases[] = {
        {"2.0", false, 2, -2, false}, {"-2.0", false, 2, -2, false}, {"2.1", false, 2, -2, true},
        {"-2.1", false, 2, -2, true}, {"-5.0", false, 2, 0, false},  {"2.1", false, 2, 0, true},
        {"-2.1", false, 0, -2, true}, {"9.0", false, 0, -2, false},  {"99.0", false, 0, 0, false},
        {"", true, 2, 0, true},       {"", true, 0, 0, false},       {"", false, 2, -2, false},
    };
    for (const LimitCase& c : cases)
        EXPECT_EQ(Criteria_Outside(c.text, c.unmatched, {c.upper, c.lower}), c.outside)
            << c.text << " " << c.upper << "/" << c.lower;
}

TEST(BatchCriteria, ToleranceOfTheOptionSet)
{
    // The tolerance works on both sides and its own sign is ignored, so 1 and -1 behave alike. An
    // error equal to it, 1.00 against 1, still passes, and a tolerance of 0 turns the test off
    // even for an unmatched slot.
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
    // P_PANNAP, P_NOBNO, P_TIMECNO and P_SNOTYPE are composite columns: the rows fill them from
    // pairs of record fields, not from a field of the same name.
    QStringList c{"GUBUN", "P_DATE", "P_YNO", "P_PANNAP", "P_NOBNO", "P_TIMECNO", "P_SNOTYPE", "P_M3"};
    c << materialColumns() << "P_PLANT";
    return c;
}

TEST(BatchAnalyse, ThreeRowsOfOneRecord)
{
    // The S_ fields hold the set masses and the P_ fields the weighed ones. S1 weighs 5 against a
    // set value of 0, to bring out an unmatched slot.
    const BatchFields record{{"P_DATE", "20261201"},
                             {"P_PLANT", "A"},
                             {"P_YNO", "7"},
                             {"P_NO", "101"},
                             {"P_BNO", "2"},
                             {"P_TIME", "08:10"},
                             {"P_CNO", "1234"},
                             {"P_SNO", "25"},
                             {"P_TYPE", "25-24-150"},
                             {"P_M3", "2"},
                             {"P_PANNAME", "한빛건설"},
                             {"P_NAPNAME", "세종현장"},
                             {"P_C1", "1020"},
                             {"S_C1", "1000"},
                             {"P_S1", "5"},
                             {"S_S1", "0"}};
    const AnalysedRows rows = Batch_Analyse(record, analysisColumns(), false);
    EXPECT_EQ(rows.mix.value("GUBUN"), "현장배합");
    EXPECT_EQ(rows.weighed.value("GUBUN"), "계량값");
    EXPECT_EQ(rows.error.value("GUBUN"), "오차%");
    // The set mass S_C1 is filed under P_C1, so that the three rows share one set of column names.
    EXPECT_EQ(rows.mix.value("P_C1"), "1000");
    EXPECT_EQ(rows.weighed.value("P_C1"), "1020");
    EXPECT_EQ(rows.error.value("P_C1"), "2.0");
    EXPECT_EQ(rows.error.value("P_S1"), "");
    EXPECT_TRUE(rows.unmatched.contains("P_S1"));
    // The record has no G1 at all; both sides then count as 0 and the error is written as 0.0.
    EXPECT_EQ(rows.error.value("P_G1"), "0.0");
    // A composite column shows its pair one above the other: the first field in the mix row, the
    // second in the weighed row. The batch number is the exception, joined into one text with a
    // dash.
    EXPECT_EQ(rows.mix.value("P_PANNAP"), "한빛건설");
    EXPECT_EQ(rows.weighed.value("P_PANNAP"), "세종현장");
    EXPECT_EQ(rows.mix.value("P_NOBNO"), "101-2");
    EXPECT_EQ(rows.mix.value("P_TIMECNO"), "08:10");
    EXPECT_EQ(rows.weighed.value("P_TIMECNO"), "1234");
    EXPECT_EQ(rows.mix.value("P_SNOTYPE"), "25");
    EXPECT_EQ(rows.weighed.value("P_SNOTYPE"), "25-24-150");
    EXPECT_EQ(rows.mix.value("P_DATE"), "20261201");
    EXPECT_EQ(rows.mix.value("P_PLANT"), "A");
    // Single-valued columns are written in the mix row only. The check is for a missing key, since
    // value() would give an empty text either way.
    EXPECT_FALSE(rows.weighed.contains("P_DATE"));
}

TEST(BatchAnalyse, GroupWithoutBatchNumberShowsCountAndTakesNamedParties)
{
    // Without P_BNO the number stands alone, with no dash after it. 거래처명 goes before P_PANNAME, so
    // the "x" must not show up.
    const BatchFields plan{
        {"P_NO", "12"}, {"P_YNO", "3"}, {"거래처명", "가나"}, {"P_PANNAME", "x"}, {"납품처명", "다라"}};
    const AnalysedRows rows = Batch_Analyse(plan, analysisColumns(), false);
    EXPECT_EQ(rows.mix.value("P_NOBNO"), "12");
    EXPECT_EQ(rows.mix.value("P_PANNAP"), "가나");
    EXPECT_EQ(rows.weighed.value("P_PANNAP"), "다라");
}

QStringList panelColumns()
{
    // The panel shows the analysis columns plus the grading columns and 색, the marker column.
    QStringList c = analysisColumns();
    c << gradingColumns() << "색";
    return c;
}

TEST(PanelRows, ThreeRowsWithSpecifiedMixTwoWithout)
{
    // C1 carries three different masses: Q_C1 per m³ of the specified mix, S_C1 as set and P_C1 as
    // weighed. The values differ so that a row reading the wrong prefix fails.
    const BatchFields record{{"P_NO", "5"},       {"P_BNO", "1"},          {"P_TIME", "09:30:15"}, {"P_CNO", "77"},
                             {"P_SNO", "12"},     {"P_TYPE", "25-21-120"}, {"P_M3", "2.5"},        {"P_PANNAME", "갑"},
                             {"P_NAPNAME", "을"}, {"Q_C1", "300.333"},     {"S_C1", "751"},        {"P_C1", "760"},
                             {"P_MOS1", "3.5"},   {"P_DATE", "20261201"}};
    const QList<RowCells> three = PanelBatch_Rows(record, panelColumns(), true);
    // The rows are indexed below, so a wrong count has to end the test first.
    ASSERT_EQ(three.size(), 3);
    EXPECT_EQ(three[0].value("GUBUN"), "시  방");
    // 2.5 m³ × 300.333 = 750.8325, cut to two decimals. This row is computed from the volume and
    // does not take the set mass of 751.
    EXPECT_EQ(three[0].value("P_C1"), "750.83");
    EXPECT_EQ(three[0].value("색"), "*");
    EXPECT_EQ(three[0].value("P_NOBNO"), "5-1");
    EXPECT_EQ(three[0].value("P_PANNAP"), "갑");
    EXPECT_EQ(three[0].value("P_MOS1"), "3.5");
    EXPECT_FALSE(three[0].contains("P_S1")); // no Q_S1: nothing written
    // With three rows, the second halves of the composite columns go to the middle row.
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
    // The star marks the first row of a batch, so it moves to this row when the specified mix is
    // not shown.
    EXPECT_EQ(two[0].value("색"), "*");
    EXPECT_EQ(two[0].value("P_PANNAP"), "갑");
    EXPECT_EQ(two[0].value("P_C1"), "751");
    EXPECT_EQ(two[1].value("GUBUN"), "계량값");
    // With two rows, the weighed row takes over the second halves that the middle row carries
    // otherwise.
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
    // Rounding acts on the product, not on the factors: 2 × 0.0049 = 0.0098 gives 0.01. 1.005
    // gives 1 because its binary value lies just below the half. A small negative must not leave a
    // minus sign before the 0, and a large mass is written out without an exponent.
    const MixRowCase cases[] = {
        {"2.5", "300.333", "750.83"},
        {"3", "100", "300"},
        {"1", "0.1", "0.1"},
        {"1", "", "0"},
        {"1", "abc", "0"},
        {"", "300", "0"},
        {"1", "-12.5", "-12.5"},
        {"1", "0.125", "0.13"},
        {"1", "-0.125", "-0.13"},
        {"1", "0.005", "0.01"},
        {"1", "-0.004", "0"},
        {"1", "1.005", "1"},
        {"2", "0.0049", "0.01"},
        {"3", "0.333", "1"},
        {"0.5", "12345678.91", "6172839.46"},
        {"1", "1e16", "10000000000000000"},
        {"-1", "2.25", "-2.25"},
    };
    for (const MixRowCase& c : cases) {
        // One admixture slot stands for all here; its Q_AD1 comes back under P_AD1 in the first
        // row.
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
    // With no batch before it, the grading counts as changed.
    EXPECT_TRUE(Grading_Changed(a, {}, cols));
    // Only the listed columns are compared, so an extra P_TIME makes no difference.
    EXPECT_FALSE(Grading_Changed(a, {{"P_MOS1", "3"}, {"P_IPG1", "5"}, {"P_TIME", "x"}}, cols));
    EXPECT_TRUE(Grading_Changed(a, {{"P_MOS1", "3.1"}, {"P_IPG1", "5"}}, cols));

    // A column is reported only if it counts as zero in every row. Blanks and text that is no
    // number count as zero too, so the "x" does not save P_S2, while the single 12 keeps P_G1 out.
    const QList<RowCells> rows{{{"P_S1", "0"}, {"P_S2", ""}, {"P_G1", "0"}},
                               {{"P_S1", ""}, {"P_S2", "x"}, {"P_G1", "12"}}};
    // The inner parentheses are needed: the preprocessor would otherwise split the macro argument
    // at the comma between the braces.
    EXPECT_EQ(zeroColumns(rows, {"P_S1", "P_S2", "P_G1"}), (QStringList{"P_S1", "P_S2"}));
}

// The grid's columns as the form lays them out: the fixed first column without a name, then the named ones.
QStringList gridColumns(QStringList named)
{
    // The nameless entry makes an index in this list equal to the column number in the grid.
    named.prepend(QString());
    return named;
}

// Every cell of a row by column is the cell of the same name in the row by name; a name the grid lacks is left out and
// a column the rows do not write stays empty.
void expectSameRow(const GridRow& byColumn, const RowCells& byName, const QStringList& columns, const std::string& what)
{
    // The loop indexes byColumn by the columns' positions, so a differing size has to stop the
    // helper first.
    ASSERT_EQ(byColumn.size(), columns.size()) << what;
    for (qsizetype c = 0; c < columns.size(); ++c)
        if (columns.indexOf(columns[c]) == c) // a name's first column
            EXPECT_EQ(byColumn[c], byName.value(columns[c])) << what << ", column " << columns[c].toStdString();
        else
            EXPECT_TRUE(byColumn[c].isEmpty()) << what << ": a second column of one name stays empty";
}

// Batches that take every way through the rows: complete, without a batch number or a volume, with named parties, a
// mass against a set value of 0, numbers stored as texts, a mass of many digits, and none of the fields at all.
QList<BatchFields> varietyOfBatches()
{
    // The stored P_PANNAP and GUBUN bear the names of cells that the rows build themselves, so the
    // rows by name and by column must settle that clash alike. The empty batch shows what is
    // written when no field is there.
    return {
        BatchFields{{"P_DATE", "20261201"},
                    {"P_PLANT", "A"},
                    {"P_YNO", "7"},
                    {"P_NO", "101"},
                    {"P_BNO", "2"},
                    {"P_TIME", "08:10"},
                    {"P_CNO", "1234"},
                    {"P_SNO", "25"},
                    {"P_TYPE", "25-24-150"},
                    {"P_M3", "2.5"},
                    {"P_PANNAME", "한빛건설"},
                    {"P_NAPNAME", "세종현장"},
                    {"P_PANNAP", "stored"},
                    {"P_C1", "1020"},
                    {"S_C1", "1000"},
                    {"Q_C1", "300.333"},
                    {"P_S1", "5"},
                    {"S_S1", "0"},
                    {"Q_S1", "0.125"},
                    {"P_W1", "100"},
                    {"S_W1", "95"},
                    {"P_W2", "50"},
                    {"S_W2", "50"},
                    {"P_MOS1", "3.5"},
                    {"P_AD10", "0.35"},
                    {"S_AD10", "0.3"}},
        BatchFields{{"P_NO", "12"},
                    {"P_YNO", "3"},
                    {"거래처명", "가나"},
                    {"P_PANNAME", "x"},
                    {"납품처명", "다라"},
                    {"P_W3", "4"},
                    {"S_W3", "0"},
                    {"P_G1", "abc"},
                    {"S_G1", "1,000"}},
        BatchFields{{"P_M3", "0.5"},
                    {"Q_G2", "12345678.91"},
                    {"P_G2", "1002.5"},
                    {"S_G2", "1000"},
                    {"P_C2", "1e3"},
                    {"S_C2", "999.99999999999"},
                    {"GUBUN", "stored gubun"}},
        BatchFields{},
    };
}

TEST(GridRows, PanelRowsByColumnAreTheRowsByName)
{
    // The rows by name serve as the reference, and the form by column has to match them cell for
    // cell under each column list.
    const QStringList columns = gridColumns(panelColumns());
    QStringList twice = columns;
    twice << "P_C1"
          << "P_NOBNO"; // a name a second time: only its first column is written
    // Most names of the rows have no column in this list, so the writing by column has to skip
    // them without shifting the others.
    QStringList fewer = gridColumns({"GUBUN", "P_C1", "P_TIMECNO"});
    for (const QStringList& cols : {columns, twice, fewer}) {
        // The layout depends on the columns alone, so one is made per list and shared by all
        // batches and both row forms.
        const PanelLayout layout = panelLayout(cols);
        for (bool specified : {true, false})
            for (const BatchFields& b : varietyOfBatches()) {
                const QList<RowCells> byName = PanelBatch_Rows(b, layout, specified);
                const QList<GridRow> byColumn = PanelBatch_GridRows(b, layout, specified);
                // Two or three rows come back, depending on the specified mix; the loop below
                // indexes both lists by the same number.
                ASSERT_EQ(byColumn.size(), byName.size());
                for (qsizetype r = 0; r < byName.size(); ++r)
                    expectSameRow(byColumn[r], byName[r], cols,
                                  "row " + std::to_string(r) + (specified ? " with" : " without") + " the mix, " +
                                      b.value("P_NO").toStdString());
            }
    }
}

TEST(GridRows, AnalysedRowsByColumnAreTheRowsByName)
{
    QStringList twice = gridColumns(analysisColumns());
    // P_W1 is also where summed waters go, so this checks that the sum is written to its first
    // column only.
    twice << "P_W1";
    QStringList fewer = gridColumns({"GUBUN", "P_PANNAP", "P_S1", "P_W2", "P_DATE"}); // W1 not shown: W2 still summed
    for (const QStringList& cols : {gridColumns(analysisColumns()), twice, fewer})
        for (bool waterSum : {false, true})
            for (const BatchFields& b : varietyOfBatches()) {
                const AnalysedRows byName = Batch_Analyse(b, cols, waterSum);
                // The column form takes the plain column list here, not a prepared layout as the
                // panel rows do.
                const AnalysedGridRows byColumn = Batch_AnalyseGrid(b, cols, waterSum);
                const std::string what = b.value("P_NO").toStdString() + (waterSum ? " summed" : "");
                expectSameRow(byColumn.mix, byName.mix, cols, "field mix " + what);
                expectSameRow(byColumn.weighed, byName.weighed, cols, "weighed " + what);
                expectSameRow(byColumn.error, byName.error, cols, "error " + what);
                // Unmatched slots are reported by name in both forms, so the sets can be compared
                // as they are, whatever columns are shown.
                EXPECT_EQ(byColumn.unmatched, byName.unmatched) << what;
            }
}

// The error texts are what QString::asprintf writes with the style's format, trimmed: exact halves (away from zero),
// near halves as the binary value falls, negative zero, large and tiny errors.
TEST(BatchErrorRow, TextsAsPrintfWritesThem)
{
    // 1000 against 1000.0001 gives about -0.00001%, which rounds to a negative zero. 3 against
    // 1e-300 gives about 3e302, a text of some three hundred digits before the point, so no short
    // length may be assumed for the texts.
    const std::pair<double, double> masses[] = {
        {1002.5, 1000}, {1003.5, 1000},   {1000.25, 1000}, {1000.35, 1000}, {999.95, 1000},  {999.9996, 1000},
        {1, 3},         {2, 3},           {-1, 3},         {1e12, 0.001},   {0.0001, 1e9},   {1000, 1000.0001},
        {7, 8},         {0.1, 0.3},       {100.05, 100},   {3, 1e-300},     {-0.0004, 1000}, {12.345, 10},
        {997.5, 1000},  {1000.125, 1000}, {999.875, 1000}, {1, 8},          {-1, 8},         {1, 1e17}};
    for (const ErrorStyle& style : {panelErrorStyle(false), batchErrorStyle(false)})
        for (const auto& [w, r] : masses) {
            // Seventeen significant digits carry a double through text unchanged. The default of
            // six would turn 1000.0001 into 1000 and lose the case.
            const RowCells weighed{{"P_S2", QString::number(w, 'g', 17)}};
            const RowCells reference{{"P_S2", QString::number(r, 'g', 17)}};
            // The order of operations matters: multiplying by 100 first can give a neighbouring
            // double and tip a near half the other way.
            const double error = (w - r) / r * 100.0;
            // The batch style leaves a cell empty only if the error itself is 0, not if its text
            // rounds to zero: -0.00001 is still written as "-0.00". Trimming removes the blanks
            // that the width of 5 puts in front.
            const QString printf =
                style.zeroEmpty && error == 0 ? QString() : QString::asprintf(style.format, error).trimmed();
            EXPECT_EQ(ErrorRate_Calc(weighed, reference, style).cells.value("P_S2"), printf)
                << w << " against " << r << " with " << style.format;
        }
}

// Rows by column go into a grid laid out anew from its empty data row on, each batch's below the last; the rows of the
// batches before stay as they were.
TEST(GridRows, AppendedBelowTheLastRow)
{
    const QStringList cols = gridColumns(panelColumns());
    QcGridModel grid;
    grid.setColCount(int(cols.size()));
    // Row 0 holds the headers and row 1 is the one empty data row.
    grid.setRowCount(2);
    grid.setColumnHeaders(cols);
    const PanelLayout layout = panelLayout(cols);
    const QList<BatchFields> batches = varietyOfBatches();
    QList<QStringList> before;
    for (int n = 0; n < 3; ++n) {
        batchpanel::appendBatchRows(grid, PanelBatch_GridRows(batches[n], layout, true));
        // The first batch uses the empty row 1 and so adds only two rows; each later one adds
        // three. That gives 4, 7 and 10 rows.
        ASSERT_EQ(grid.rowCount(), 1 + 3 * (n + 1));
        for (int r = 0; r < int(before.size()); ++r)
            for (int c = 0; c < grid.colCount(); ++c)
                EXPECT_EQ(grid.cellText(c, 1 + r), before[r][c]) << "batch " << n << " changed row " << 1 + r;
        // Takes down only the rows this batch has added, so the next round compares the earlier
        // rows with their first texts. Entry r belongs to grid row 1 + r.
        for (int r = int(before.size()); r < grid.rowCount() - 1; ++r) {
            QStringList texts;
            for (int c = 0; c < grid.colCount(); ++c)
                texts << grid.cellText(c, 1 + r);
            before << texts;
        }
    }
    const int gubun = int(cols.indexOf("GUBUN"));
    EXPECT_EQ(grid.cellText(gubun, 1), "시  방");
    EXPECT_EQ(grid.cellText(gubun, 3), "계량값");
    // Row 4 opens the second batch, directly below the weighed row of the first with no gap.
    EXPECT_EQ(grid.cellText(gubun, 4), "시  방");
    EXPECT_EQ(grid.cellText(int(cols.indexOf("P_NOBNO")), 1), "101-2");
    EXPECT_EQ(grid.cellText(int(cols.indexOf("P_C1")), 3), "1020");

    // A data row 1 that holds a row already is kept: the rows go below it.
    QcGridModel used;
    used.setColCount(int(cols.size()));
    used.setRowCount(2);
    used.setColumnHeaders(cols);
    // A single text in one cell is enough to make row 1 count as in use.
    used.setCellText(gubun, 1, "kept");
    batchpanel::appendBatchRows(used, PanelBatch_GridRows(batches[0], layout, false));
    // Two rows were there and two are added, because the specified mix is left out.
    ASSERT_EQ(used.rowCount(), 4);
    EXPECT_EQ(used.cellText(gubun, 1), "kept");
    EXPECT_EQ(used.cellText(gubun, 2), "현  장");
    EXPECT_EQ(used.cellText(gubun, 3), "계량값");
}

// A whole read written by the writer, each batch's rows made into the same kept rows, gives the grid that appending
// each batch's own rows gives: whether data row 1 is free or in use, and whatever number of rows was expected (the
// grid grows past too few and keeps no row of too many). A kept row holds nothing of the batch before.
TEST(GridRows, WrittenAtOnceAsAppendedOneByOne)
{
    const QList<BatchFields> batches = varietyOfBatches();
    // Takes every row including the headers, so a surplus row at the end or a damaged header shows
    // up in the comparison.
    auto texts = [](const QcGridModel& g) {
        QList<QStringList> all;
        for (int r = 0; r < g.rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < g.colCount(); ++c)
                row << g.cellText(c, r);
            all << row;
        }
        return all;
    };
    // Both grids of a comparison must start out the same, so each comes from here, with row 1
    // either empty or marked as in use.
    auto laidOut = [](const QStringList& cols, bool rowOneUsed) {
        auto g = std::make_unique<QcGridModel>();
        g->setColCount(int(cols.size()));
        g->setRowCount(2);
        g->setColumnHeaders(cols);
        if (rowOneUsed)
            g->setCellText(int(cols.indexOf("GUBUN")), 1, "kept");
        return g;
    };
    const QStringList panelCols = gridColumns(panelColumns());
    const QStringList analysisCols = gridColumns(analysisColumns());
    const PanelLayout layout = panelLayout(panelCols);
    // The expected counts run from far too few to seven too many. For the two-row form even 3 ×
    // count is too high: four batches write 8 rows where 12 were expected.
    for (bool rowOneUsed : {false, true})
        for (int count : {0, 1, int(batches.size())})
            for (qsizetype expected : {qsizetype(0), qsizetype(1), qsizetype(3 * count), qsizetype(3 * count + 7)}) {
                const std::string what = std::string(rowOneUsed ? "row 1 in use" : "row 1 free") + ", " +
                                         std::to_string(count) + " batches, " + std::to_string(expected) + " expected";
                for (bool specified : {true, false}) {
                    auto one = laidOut(panelCols, rowOneUsed);
                    auto all = laidOut(panelCols, rowOneUsed);
                    batchpanel::BatchRowWriter writer(*all, expected);
                    // Declared outside the loop on purpose, so that each batch is written over the
                    // rows of the one before and any leftover shows.
                    QList<GridRow> kept;
                    for (int n = 0; n < count; ++n) {
                        batchpanel::appendBatchRows(*one, PanelBatch_GridRows(batches[n], layout, specified));
                        // With a list passed in, the rows are delivered there and the return value
                        // is not used.
                        PanelBatch_GridRows(batches[n], layout, specified, &kept);
                        EXPECT_EQ(kept, PanelBatch_GridRows(batches[n], layout, specified)) << what << ", " << n;
                        writer.append(kept);
                        // lastRow has to be right after every batch, while writing is still going
                        // on, and not only once finish has run.
                        EXPECT_EQ(writer.lastRow(), one->rowCount() - 1) << what;
                    }
                    // The grid may be read only after this, since finishing settles its row count
                    // when more rows were expected than came.
                    writer.finish();
                    EXPECT_EQ(texts(*all), texts(*one)) << what << (specified ? ", the mix shown" : "");
                }
                for (bool waterSum : {false, true}) {
                    auto one = laidOut(analysisCols, rowOneUsed);
                    auto all = laidOut(analysisCols, rowOneUsed);
                    {
                        // The writer lives in a block of its own: it must be gone before the grids
                        // are compared, as nothing calls finish here.
                        batchpanel::BatchRowWriter writer(*all, expected);
                        QList<GridRow> kept;
                        // The entry put in beforehand must disappear with the first batch: the
                        // call replaces the content of the set and does not add to it.
                        QSet<QString> unmatched{"stale"};
                        for (int n = 0; n < count; ++n) {
                            AnalysedGridRows a = Batch_AnalyseGrid(batches[n], analysisCols, waterSum);
                            Batch_AnalyseGrid(batches[n], analysisCols, waterSum, &kept, &unmatched);
                            EXPECT_EQ(unmatched, a.unmatched) << what << ", " << n;
                            // The rows go in as mix, weighed, error; the kept rows must have the
                            // same order for the grids to match.
                            batchpanel::appendBatchRows(*one, {a.mix, a.weighed, a.error});
                            writer.append(kept);
                            EXPECT_EQ(writer.lastRow(), one->rowCount() - 1) << what;
                        }
                    } // the writer going finishes it
                    EXPECT_EQ(texts(*all), texts(*one)) << what << (waterSum ? ", water summed" : "");
                }
            }
}

} // namespace

} // namespace plant_batch_analysis_test
