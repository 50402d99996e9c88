/*
 * Checks the arithmetic behind the aggregate tests: sieve analysis with its modulus and FM flags,
 * the decimals option, and surface water by each measuring method. The tests build a grid in
 * memory, write readings as text, run the calculation on it and compare the cell texts, so
 * rounding and number pattern are checked along with the value. Sieve grids must be filled and
 * passed through Sieve_Calc before FM_UpdateFlags reads them. In the moisture grid, measurement n
 * sits on grid row n + 1, and two neighbouring rows (2 and 3, 4 and 5) form one test whose average
 * belongs to its first row.
 */
#include "plant/aggregate/core/AggregateMoisture.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/SieveAnalysis.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace plant_aggregate_moisture_test {

namespace {

// A sieve grid as the form lays it out, with the masses given per sieve code and the pan.
void sieveGrid(QcGridModel& g, const QList<QPair<QString, QString>>& masses, const QString& pan)
{
    const SieveGridNames names = SieveGridNames::fieldNames();
    qcdb::RowSet rs;
    rs.columns = {"SIEVE_CD", "ORDNO",    "LOGNO", "R_MAX",     "R_MIN", "GUP",
                  "GDOWN",    "SIEVE_NM", "JORIP", "SIEVE_AMT", "UYN"};
    int ord = 1;
    // Every sieve is marked "*", so all of them count towards the modulus, and the limits 0 and
    // 100 leave any percentage in range. ORDNO follows the order in which the caller lists the
    // sieves, so they must be given from coarse to fine.
    for (const auto& [code, mass] : masses)
        rs.rows << QVariantList{code, QString::number(ord++), "", "100", "0", "", "", code, "*", mass, "Y"};
    // The pan takes code and order 9000, behind every sieve, and has neither limits nor "*": its
    // mass belongs to the total but it does not count towards the modulus.
    rs.rows << QVariantList{"9000", "9000", "", "", "", "", "", "PAN", "", pan, ""};
    Sieve_GridInit(g, names);
    Sieve_Fill(g, names, rs, QString());
}

// Texts for one grid row, keyed by column name. The row is the grid's own, so 2 is the first
// measurement.
struct Cells
{
    int row;
    QList<QPair<const char*, const char*>> values;
};

QcGridModel& moistureGrid(QcGridModel& g, const QList<Cells>& cells)
{
    // The layout comes first because the cells below are addressed by column name.
    SurfaceWaterGrid_Layout(g);
    for (const Cells& c : cells)
        for (const auto& [col, text] : c.values)
            Grid_SetCellByCol(g, QString::fromUtf8(col), c.row, QString::fromUtf8(text));
    return g;
}

} // namespace

TEST(AggregateSieve, ModulusCompletionAndClearingOnTheSharedArithmetic)
{
    const SieveGridNames names = SieveGridNames::fieldNames();
    // Last sieve above the pan 0130: the five finer standard sieves count 100 each.
    QcGridModel g;
    // The masses total 1000, so the cumulative percentages retained are 0, 40 and 90.
    sieveGrid(g, {{"0100", "0"}, {"0120", "400"}, {"0130", "500"}}, "100");
    EXPECT_EQ(Sieve_Calc(g, names, "1").modulusText, "6.30"); // (0 + 40 + 90 + 500) / 100
    // Mass on the pan alone: the computed columns and the modulus are cleared.
    QcGridModel pan;
    sieveGrid(pan, {{"0120", ""}, {"0130", "0"}}, "300");
    // Runs twice on purpose: the state compared below is that of a second calculation, on cells
    // the first one has already cleared.
    Sieve_Calc(pan, names, "1");
    EXPECT_EQ(Sieve_Calc(pan, names, "1").state, SieveCalcResult::State::Cleared);
    EXPECT_EQ(Grid_GetCellByCol(pan, "통과율", 4), "");
}

// The flags depend on which sieves carry a mass. In the full grading the total is 1000 and 10, 40
// and 80 % are retained; with four finer sieves at 100 each the modulus is (130 + 400) / 100 =
// 5.30. With mass only on 0130 and the pan there is no modulus to compute, so FM_EDIT asks for a
// typed one, while 300 of 1000 still gives 30.0 retained and 70.0 passing.
TEST(AggregateSieve, FmFlagsOfFullGradingFiveMmTestAndNoTest)
{
    const SieveGridNames names = SieveGridNames::fieldNames();
    struct Case
    {
        const char* what;
        QList<QPair<QString, QString>> masses;
        const char* pan;
        const char* fmEdit;
        const char* fm;
        const char* sieveYn;
        const char* rm;
        const char* pa;
    } cases[] = {
        {"full grading", {{"0120", "100"}, {"0130", "300"}, {"0140", "400"}}, "200", "N", "5.30", "Y", "40.0", "60.0"},
        {"5-mm test", {{"0120", ""}, {"0130", "300"}, {"0140", ""}}, "700", "Y", "", "Y", "30.0", "70.0"},
        {"no masses", {{"0120", ""}, {"0130", ""}, {"0140", ""}}, "", "N", "", "", "", ""},
    };
    for (const Case& c : cases) {
        QcGridModel g;
        sieveGrid(g, c.masses, c.pan);
        Sieve_Calc(g, names, "");
        const FmFlags f = FM_UpdateFlags(g);
        EXPECT_EQ(f.FM_EDIT, c.fmEdit) << c.what;
        EXPECT_EQ(f.FM, c.fm) << c.what;
        EXPECT_EQ(f.INSPT_SIEVE_YN, c.sieveYn) << c.what;
        EXPECT_EQ(f.SIEVE_RM, c.rm) << c.what;
        EXPECT_EQ(f.SIEVE_PA, c.pa) << c.what;
        if (QString(c.fmEdit) == "Y") {
            // With three sieves and the pan, row 6 is the modulus row.
            EXPECT_EQ(Grid_GetCellByCol(g, "SIEVE_AMT", 6), "") << "the modulus cell is emptied for a typed FM";
        }
    }
}

TEST(AggregateDigits, OptionsReadAsRulesEmptyIsOneDecimal)
{
    struct Case
    {
        // The number of decimals; -1 stands for the free rule, which keeps up to four and drops
        // trailing zeros.
        const char* option;
        int k;
        const char* pattern;
    } cases[] = {{"", 1, "#0.0"},       {" ", 1, "#0.0"},  {"2", 2, "#0.00"},
                 {"2자리", 2, "#0.00"}, {"정수", 0, "#0"}, {"소수점0.5", -1, "#0.####"}};
    for (const Case& c : cases) {
        const MoistureDigits d = MoistureDigits::fromOption(QString::fromUtf8(c.option));
        EXPECT_EQ(d.k, c.k) << c.option;
        EXPECT_EQ(d.pattern, c.pattern) << c.option;
    }
}

// An empty method means the mass method for S symbols and the KS method for G symbols.
// Intermediate results are rounded before they are used again: in the KS case 606.3 x 2.6 / 1.6 =
// 985.2375 becomes 985.2, and (1000 - 985.2) / 985.2 gives 1.5 %. Ds 1 would make that divisor
// zero, so both results are 0.0.
TEST(SurfaceWater, EachMethodOnItsWorkedValues)
{
    struct Case
    {
        const char* what;
        const char* symbol;
        const char* method;
        const char* option;
        QList<QPair<const char*, const char*>> inputs;
        QList<QPair<const char*, const char*>> expected; // row 2
    } cases[] = {
        {"mass method",
         "S1",
         "질량법",
         "",
         {{"M1", "500"}, {"M2", "700.0"}, {"M3", "1000.0"}, {"DS", "2.60"}},
         {{"M", "200.0"}, {"H", "2.6"}, {"DS", "2.60"}}},
        // 500 / 2.6 is taken as 192.3 first: (200 - 192.3) / 300 = 2.57 %, not the 2.56 % of the exact quotient.
        {"mass method, 2 decimals",
         "S2",
         "",
         "2자리",
         {{"M1", "500"}, {"M2", "700"}, {"M3", "1000"}, {"DS", "2.6"}},
         {{"M", "200.00"}, {"H", "2.57"}}},
        {"volume method keeps m1/ds whole",
         "S1",
         "용적법",
         "2",
         {{"V1", "500"}, {"V2", "700"}, {"M1", "500"}, {"DS", "2.6"}},
         {{"V", "200.00"}, {"H", "2.56"}}},
        {"KS method",
         "25G",
         "",
         "",
         {{"M1", "1000"}, {"M2", "606.3"}, {"DS", "2.6"}},
         {{"G_M3", "985.2"}, {"H", "1.5"}}},
        {"KS method, 2 decimals",
         "20G",
         "",
         "2자리",
         {{"M1", "1000"}, {"M2", "606.3"}, {"DS", "2.6"}},
         {{"G_M3", "985.24"}, {"H", "1.50"}}},
        {"KS method, Ds 1",
         "25G",
         "",
         "",
         {{"M1", "1000"}, {"M2", "600"}, {"DS", "1"}},
         {{"G_M3", "0.0"}, {"H", "0.0"}}},
        {"KS method, free rule",
         "25G",
         "",
         "소수점0.5",
         {{"M1", "1000"}, {"M2", "606.3"}, {"DS", "2.6"}},
         {{"G_M3", "985.2375"}, {"H", "1.4984"}}},
        {"rapid", "S3", "신속측정법", "", {{"SQA", "5.3"}, {"SQB", "1.2"}}, {{"SQC", "4.1"}, {"QAVG", "4.1"}}},
        {"coarse moisture content",
         "40G",
         "함수율측정법",
         "",
         {{"BQA", "1020"}, {"BQB", "1000"}, {"BQD", "1.0"}},
         {{"BQC", "2.000"}, {"BQC_D", "0.990"}, {"QAVG", "1.0"}}},
        {"fine moisture content",
         "S1",
         "함수율측정법",
         "2",
         {{"HC_A", "515"}, {"HC_B", "500"}, {"HC_D", "1.5"}},
         {{"HC_C", "3.000"}, {"HC_C_D", "1.478"}, {"HC_AVG", "1.48"}}},
        {"no inputs, no results", "S1", "질량법", "", {}, {{"M", ""}, {"H", ""}, {"H_AVG", ""}}},
    };
    // The moisture content cases keep three decimals whatever the option: 515 against 500 is 3.000
    // %, and (3 - 1.5) / 1.015 gives 1.478. Only the average follows the option, here 1.48.
    for (const Case& c : cases) {
        QcGridModel g;
        moistureGrid(g, {{2, c.inputs}});
        SurfaceWater_Calc(g, c.symbol, QString::fromUtf8(c.method), QString::fromUtf8(c.option), false);
        for (const auto& [col, text] : c.expected)
            EXPECT_EQ(Grid_GetCellByCol(g, col, 2), QString::fromUtf8(text)) << c.what << " " << col;
    }
}

TEST(SurfaceWater, TestAveragesOverWhatIsThere)
{
    // Only Q_H typed in a pair: H_AVG is their mean. A second pair mixes computed H and a typed Q_H.
    QcGridModel g;
    // Rows 2 and 3 are test 1, rows 4 and 5 test 2, and row 6 opens a test left empty.
    moistureGrid(g, {{2, {{"Q_H", "2.0"}}},
                     {3, {{"Q_H", "3.1"}}},
                     {4, {{"M1", "500"}, {"M2", "700"}, {"M3", "1000"}, {"DS", "2.6"}}},
                     {5, {{"Q_H", "3"}}}});
    SurfaceWater_Calc(g, "S1", "질량법", "", false);
    EXPECT_EQ(Grid_GetCellByCol(g, "H_AVG", 2), "2.6"); // 2.55 rounds away from zero
    EXPECT_EQ(Grid_GetCellByCol(g, "H_AVG", 3), "") << "the form's grid keeps the average on the first row";
    EXPECT_EQ(Grid_GetCellByCol(g, "Q_H", 5), "3.0") << "a typed Q_H is rewritten in the digits";
    EXPECT_EQ(Grid_GetCellByCol(g, "H_AVG", 4), "2.8"); // (2.6 + 3.0) / 2
    EXPECT_EQ(Grid_GetCellByCol(g, "H_AVG", 6), "") << "a test without values has no average";

    // The last argument alone changes; the average then lands on the second row of the pair too.
    SurfaceWater_Calc(g, "S1", "질량법", "", true);
    EXPECT_EQ(Grid_GetCellByCol(g, "H_AVG", 3), "2.6") << "the print's work grid carries it on both rows";
}

TEST(SurfaceWater, ResultsOfRemovedReadingsDisappear)
{
    QcGridModel g;
    moistureGrid(g, {{2, {{"HC_A", "515"}, {"HC_B", "500"}, {"HC_D", "1.5"}}}});
    SurfaceWater_Calc(g, "S1", "함수율측정법", "", false);
    // Proves that results were there, so the blanks checked below come from removing HC_B and not
    // from a calculation that never ran.
    ASSERT_EQ(Grid_GetCellByCol(g, "HC_AVG", 2), "1.5");
    // Without HC_B the content cannot be computed; old results left standing would look like those
    // of the remaining readings.
    Grid_SetCellByCol(g, "HC_B", 2, "");
    SurfaceWater_Calc(g, "S1", "함수율측정법", "", false);
    for (const char* col : {"HC_C", "HC_C_D", "HC_AVG"})
        EXPECT_EQ(Grid_GetCellByCol(g, col, 2), "") << col;
}

// The average column depends on both symbol and method: HC_AVG for the moisture content of S
// symbols, QAVG for that of G symbols and for the rapid method, H_AVG otherwise.
TEST(SurfaceWater, PairCellsWriteTheKindsAverageIntoBothMeasurements)
{
    struct Case
    {
        const char* symbol;
        const char* method;
        const char* avgCol;
    } cases[] = {{"S1", "함수율측정법", "HC_AVG"},
                 {"25G", "함수율측정법", "QAVG"},
                 {"S2", "신속측정법", "QAVG"},
                 {"S1", "용적법", "H_AVG"},
                 {"13G", "", "H_AVG"}};
    for (const Case& c : cases) {
        QcGridModel g;
        // The average is written directly, with no calculation before, so the test sees only which
        // column is picked and how the names are built.
        moistureGrid(g, {{4, {{c.avgCol, "1.2"}, {"BP_H", "3.0"}}}});
        // Measurement 4 is the second of test 2 (grid rows 4 and 5): values come from row 4.
        const auto cells = SurfaceWater_PairCells(g, 4, c.symbol, QString::fromUtf8(c.method));
        // Names are the measurement number, "_" and the column. The measurement asked for comes
        // first, then its partner, and the comparison is sensitive to that order.
        const QList<QPair<QString, QString>> expected = {
            {QString("4_") + c.avgCol, "1.2"}, {"4_BP_H", "3.0"}, {QString("3_") + c.avgCol, "1.2"}, {"3_BP_H", "3.0"}};
        EXPECT_EQ(cells, expected) << c.symbol << " " << c.method;
    }
}

} // namespace plant_aggregate_moisture_test
