/*
 * Checks the calculations of tests recorded as one to three runs on a shared grid layout. Record
 * builds that layout with the rows a test names; readings go in by run, and the calculation fills
 * run values, average, remark and the verdict in the head grid. Rounding is a main concern:
 * averages are taken from displayed values, and many expected numbers sit on a rounding edge. The
 * other concern is the verdict, which must be cleared when there is no result and left alone when
 * the cell holds a receipt date.
 */
#include "testrecords/core/MaterialTestRecords.h"
#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace testrecords_material_test_records_test {

namespace {

// A header with the cells the calculations read and write, and a test grid with the template's columns.
struct Record
{
    QcGridModel a, c;
    explicit Record(const QStringList& rows, const QString& decisionCaption = "로트판정")
    {
        a.setFixedCols(0);
        a.setFixedRows(0);
        a.setColCount(6);
        a.setRowCount(4);
        // Six blank column titles, then the named cells as [col,row]=NAME.
        a.setColumnHeaders(
            {"", "", "", "", "", "", "[1,0]=MITEMG_NM", "[5,2]=관련규격", "[5,3]=DECISION", "[3,3]=INSPTITEM_ST"});
        a.setCellText(4, 3, decisionCaption);
        const QStringList cols = {"",    "시험항목", "기호", "계산식", "단위", "품질기준", "허용차",
                                  "1회", "2회",      "3회",  "평균",   "비고", "DECIMAL",  "허용차계산방법"};
        c.setColCount(cols.size());
        // Two header rows come before the test rows, hence the + 2 and the two blank row titles.
        c.setRowCount(rows.size() + 2);
        c.setColumnHeaders(cols);
        c.setRowHeaders(QStringList{"", ""} + rows);
        for (int r = 0; r < c.rowCount(); ++r)
            c.setRowHeight(r, 21);
    }
    void set(const QString& col, const QString& row, const QString& v) { Grid_SetCellByNames(c, col, row, v); }
    // Fills a row from run 1 onward. A shorter list leaves the later runs untouched; an empty
    // string clears its run.
    void runs(const QString& row, const QStringList& v)
    {
        for (int i = 0; i < v.size(); ++i)
            set(QString::number(i + 1) + "회", row, v[i]);
    }
    QString get(const QString& col, const QString& row) const
    {
        return Grid_GetCellByRow(c, Grid_ColByName(c, col), row);
    }
    QString decision() { return Grid_GetNamed(a, "DECISION"); }
};

TEST(MaterialTestRecords, TrialShapedTestsOnTheirGrids)
{
    Record clay({"MD1", "MD2", "C"});
    clay.runs("MD1", {"1000", "1000"});
    clay.runs("MD2", {"989.5", "989.6"});
    clay.set("품질기준", "C", "1.0 이하");
    clay.set("허용차계산방법", "C", "평균오차");
    Grid_SetNamed(clay.a, "DECISION", "old");
    ClayLump_GridCalc(clay.a, clay.c);
    // The runs lose 1.05 % and 1.04 %, shown as 1.1 and 1.0. The average comes from those rounded
    // values: 1.05 becomes 1.1, where the raw 1.045 would give 1.0 and pass. With 평균오차 the remark
    // lists each run's distance from the average, 0.0 and 0.1.
    EXPECT_EQ(QStringList({clay.get("1회", "C"), clay.get("2회", "C"), clay.get("평균", "C"), clay.get("비고", "C")}),
              QStringList({"1.1", "1.0", "1.1", "0.0 , 0.1"}));
    EXPECT_EQ(clay.decision(), "불합격");

    Record light({"W1", "W23", "경량편"});
    light.runs("W1", {"2.5"});
    light.runs("W23", {"500"});
    LightweightPiece_GridCalc(light.a, light.c, AggregateClass::Coarse);
    // 2.5 / 500 x 100 = 0.50. The class also sets the symbol texts, W3 for coarse aggregate.
    EXPECT_EQ(light.get("1회", "경량편"), "0.50");
    EXPECT_EQ(light.get("기호", "W23"), "W3");
    LightweightPiece_GridCalc(light.a, light.c, AggregateClass::None); // keeps the texts of the class before
    EXPECT_EQ(light.get("계산식", "경량편"), "W1/W3 X 100");

    // Density and air content: with no run no verdict stands (the one the record held goes); a receipt date is
    // never judged.
    Record density({"A", "B", "밀도"});
    Grid_SetNamed(density.a, "DECISION", "합격");
    CementDensity_GridCalc(density.a, density.c);
    EXPECT_EQ(density.get("평균", "밀도"), "");
    EXPECT_EQ(density.decision(), "");
    density.runs("A", {"10.00"});
    density.runs("B", {"3.20"});
    density.set("품질기준", "밀도", "3.15 이상");
    CementDensity_GridCalc(density.a, density.c);
    // 10.00 / 3.20 = 3.125, rounded half up to 3.13. A single run is its own average and is enough
    // for a verdict.
    EXPECT_EQ(density.get("평균", "밀도"), "3.13");
    EXPECT_EQ(density.decision(), "불합격");
    Record received({"W", "P", "A"}, "입고일자");
    Grid_SetNamed(received.a, "DECISION", "2026-03-02");
    received.runs("W", {"850"});
    received.runs("P", {"50"});
    received.set("DECIMAL", "A", "2");
    received.set("품질기준", "A", "5 이하");
    MortarAir_GridCalc(received.a, received.c);
    // 10.09 is far over the limit of 5, so a verdict would overwrite the cell. The caption 입고일자
    // tells the calculation that the cell holds a date.
    EXPECT_EQ(received.get("1회", "A"), "10.09");
    EXPECT_EQ(received.decision(), "2026-03-02");

    Record setting({"BST_F", "BST_L"});
    setting.runs("BST_F", {"65", "70", ""});
    setting.runs("BST_L", {"6.25", "6.5", "6.75"});
    setting.set("품질기준", "BST_L", "10 이하");
    SettingTime_GridCalc(setting.a, setting.c, VicatTest(), "BST_F", "BST_L");
    // Blank runs are not counted: (65 + 70) / 2 = 67.5, shown as 68. The end time averages all
    // three runs with two decimals.
    EXPECT_EQ(setting.get("평균", "BST_F"), "68");
    EXPECT_EQ(setting.get("평균", "BST_L"), "6.50");
    EXPECT_EQ(setting.decision(), "합격");

    Record strength({"1일", "3일", "7일", "28일"});
    strength.runs("28일", {"40.2", "41.0", "39.9"});
    strength.set("품질기준", "28일", "42.5 이상");
    MortarStrength_GridCalc(strength.a, strength.c);
    // (40.2 + 41.0 + 39.9) / 3 = 40.37, shown as 40.4 and below 42.5. The ages without readings do
    // not hold the verdict back.
    EXPECT_EQ(strength.get("평균", "28일"), "40.4");
    EXPECT_EQ(strength.decision(), "불합격");

    // Slag cement by runs: correction rows shown, c1 + d, the related standard of cement.
    Record ignition({"M1", "M2", "C1", "D", "C"});
    ignition.runs("M1", {"1", "1"});
    // M2 is the loss itself here, so c1 is 0.012 / 1 x 100 = 1.2 and 1.3, and adding d gives 1.5
    // and 1.6.
    ignition.runs("M2", {"0.012", "0.013"});
    ignition.runs("D", {"0.3", "0.3"});
    IgnitionRuns_GridCalc(ignition.a, ignition.c, IgnitionMaterial_Of("시멘트", "고로슬래그시멘트"));
    EXPECT_EQ(ignition.get("평균", "C"), "1.6"); // (1.5 + 1.6) / 2 = 1.55
    EXPECT_EQ(ignition.get("계산식", "C"), "c1 + d");
    EXPECT_GT(ignition.c.rowHeight(Grid_RowByName(ignition.c, "D")), 0);
    EXPECT_EQ(Grid_GetNamed(ignition.a, "관련규격"), "KS L 5120");
    // Changing the material on the same grid must hide the correction row again.
    IgnitionRuns_GridCalc(ignition.a, ignition.c, IgnitionMaterial_Of("시멘트", "포틀랜드시멘트"));
    EXPECT_EQ(ignition.c.rowHeight(Grid_RowByName(ignition.c, "D")), 0);
}

TEST(MaterialTestRecords, BlaineOnItsGridSaysWhyARunHasNoValue)
{
    Record b({"A", "B", "WA", "C", "D", "WB", "BD", "V", "P", "E", "W", "SB", "TS", "ES", "PS", "SS", "T", "S"});
    Grid_SetNamed(b.a, "MITEMG_NM", "고로슬래그시멘트");
    Grid_SetNamed(b.a, "INSPTITEM_ST", "3000 이상");
    Grid_SetNamed(b.a, "DECISION", "합격");
    b.runs("BD", {"13.54", "13.54"});
    // These constants go into run 1 alone. P is 0, a density that cannot be used, so the run has
    // no value and the returned text has to name ρ.
    for (auto [row, v] :
         {std::pair{"P", "0"}, {"E", "0.5"}, {"SB", "0.9"}, {"ES", "0.5"}, {"PS", "3.15"}, {"SS", "3400"}})
        b.set("1회", row, v);
    b.runs("TS", {"50", "50"});
    b.runs("T", {"52", "53"});
    const QString why = Blaine_GridCalc(b.a, b.c);
    EXPECT_TRUE(why.contains("ρ"));
    EXPECT_EQ(b.get("1회", "S"), "");
    EXPECT_EQ(b.get("평균", "S"), "");
    EXPECT_EQ(b.decision(), ""); // no stale verdict
    // P now equals PS, and E equals ES, so the standard's 3400 is scaled by the times alone. Run 2
    // still lacks these constants, yet no message comes back.
    b.set("1회", "P", "3.15");
    EXPECT_EQ(Blaine_GridCalc(b.a, b.c), "");
    EXPECT_EQ(b.get("1회", "S"), "3467"); // 3400 x sqrt(52 / 50)
    EXPECT_EQ(b.get("평균", "TS"), "50");
    EXPECT_EQ(b.decision(), "합격");
}

// The reply names row and run of the first entry that cannot be read. A dash or a blank counts as
// no reading and is passed over, so row A is accepted and 1:30 in row B is reported before the x
// after it.
TEST(MaterialTestRecords, FirstReadingThatIsNotANumber)
{
    Record r({"A", "B", "밀도"});
    r.runs("A", {"10", "-", ""});
    r.runs("B", {"3.2", "1:30", "x"});
    EXPECT_EQ(Readings_FirstNonNumber(r.c, {"A", "B"}, 3), "B 2회");
    EXPECT_EQ(Readings_FirstNonNumber(r.c, {"A"}, 3), "");
}

} // namespace

} // namespace testrecords_material_test_records_test
