// The engine's test bench without its window: the field rows are the engine's own results, the W3 rule, the water
// ratios' switch, the grid files.
#include "FieldMixTestSupport.h"

#include "common/TestDb.h"
#include "fieldmix/engine/core/FieldMixBench.h"
#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

namespace fieldmix_field_mix_bench_test {

namespace {

// The bench's seven grids, laid out and ready for a calculation. The grids member points at the
// models of this same object, so a Bench must stay where it was built; a copy would still point at
// the old models.
struct Bench
{
    QcGridModel a, h, f, g, c, d, e;
    // Matched by position: the order must follow the fields of FieldMixBenchGrids, as all seven
    // pointers have the same type and a swap would still compile.
    FieldMixBenchGrids grids{&a, &h, &f, &g, &c, &d, &e};
    Bench() { FieldMixBench_Layout(grids); }
};

// The same calculation through the engine directly.
TFieldCOMBIN* direct(TFieldCOMBIN& e, double c1, double w1, double w3, double s1, double s2, double g1, double ad1)
{
    // The inputs below repeat by hand what FieldMixBench_Layout puts in the grids. A default
    // changed there has to be changed here too, or the comparison with the bench fails. The
    // worksheets are switched on because the test also compares the grading sheet's lines.
    e.worksheets = true;
    for (int i = 0; i < fieldmix::kSlotCount; ++i)
        e.LblInput.Slot[i] = fieldmix::slotName(i);
    e.LblInput.Slot[fieldmix::kG1] = u8("25G");
    e.Input.C(1) = c1;
    e.Input.W(1) = w1;
    e.Input.W(3) = w3;
    e.Input.S(1) = s1;
    e.Input.S(2) = s2;
    e.Input.G(1) = g1;
    e.Input.AD(1) = ad1;
    // Shorter than the four places they fill, so the loop checks k before reading them and sets
    // the remaining places to 0.
    const double a[] = {4.5, 0.6}, b[] = {1.4, 0.5, 1.6};
    for (int k = 0; k < 4; ++k) {
        const QString n = k ? QString::number(k) : QString();
        e.LblInput.A_PRINT[k] = "a" + n;
        e.LblInput.B_PRINT[k] = "b" + n;
        e.LblInput.C_PRINT[k] = "c" + n;
        e.LblInput.D_PRINT[k] = "d" + n;
        e.AbcdInput.A[k] = k < 2 ? a[k] : 0;
        e.AbcdInput.B[k] = k < 3 ? b[k] : 0;
        e.AbcdInput.C[k] = k < 2 ? 1.7 : 0;
        e.AbcdInput.D[k] = k < 3 ? 1 : 0;
        e.AbcdInput.A_DECIMAL[k] = e.AbcdInput.B_DECIMAL[k] = e.AbcdInput.C_DECIMAL[k] = e.AbcdInput.D_DECIMAL[k] =
            u8("1");
    }
    e.AbcdInput.G_IN_S[0][1] = 3.9;
    e.AbcdInput.G_IN_S[1][1] = 4.2;
    e.AbcdInput.S_IN_G[1][1] = 2.3;
    e.BJ1 = u8("입도보정1");
    e.BJ2 = u8("표면수단식1");
    e.BJ3 = u8("입도보정재료 x 표면수");
    e.TN_DECIMALSIZE = u8("2자리");
    e.DWBJ_YN = u8("보정함");
    e.WC = u8("W/C사용");
    e.M3 = u8("1㎥계산후 x ㎥수");
    e.BJ1_DECIMAL1 = e.BJ1_DECIMAL2 = e.BJ2_DECIMAL1 = e.BJ2_DECIMAL2 = e.RATE_DECIMAL = e.WRATE_DECIMAL =
        e.BJ3_DECIMAL1 = e.M3_DECIMAL1 = u8("1자리");
    e.AD_WATER = 2;
    e.W_AD = u8("AD재료량감량");
    for (int n = 1; n <= 10; ++n)
        e.SetAdDilution(n, 1.0);
    e.M3_QTY = 1;
    e.SG_MILDO = 1.25;
    e.BG_MILDO = 4.0;
    e.ST_FM = 1.34;
    e.SG_FM = 2.22;
    // Comes last, since it computes from the inputs set above. The returned pointer is the
    // caller's own engine, with no change of ownership.
    e.Calc();
    return &e;
}

// Specified mixes stand in the odd rows 1, 3, 5 and 7, each with its field row just below. The
// first mix is in row 1 with results in row 2, the second in row 3 with results in row 4.
TEST(FieldMixBench, FieldRowsAreTheEnginesOwnResults)
{
    Bench b;
    const double mixes[][7] = {{320, 170, 0, 800, 100, 950, 3.2}, {300, 160, 15, 0, 850, 1000, 0}};
    for (int k = 0; k < 2; ++k) {
        const int row = 1 + 2 * k;
        const char* cols[] = {"C1", "W1", "W3", "S1", "S2", "G1", "AD1"};
        for (int j = 0; j < 7; ++j)
            Grid_SetCellByCol(b.a, cols[j], row, mixes[k][j] == 0 ? QString("-") : QString::number(mixes[k][j]));
    }
    // Old contents in field rows must neither enter the calculation nor remain. C2 isn't in use,
    // so its cell has to end up empty, and the 999 has to give way to the second mix's own result.
    Grid_SetCellByCol(b.a, "C2", 2, "stale"); // a field row is output only
    Grid_SetCellByCol(b.a, "C1", 4, "999");
    QString error;
    const auto sheets = FieldMixBench_Calc(b.grids, &error);
    EXPECT_TRUE(error.isEmpty());
    ASSERT_EQ(sheets.size(), 4); // every specified row runs, the empty ones with all slots 0
    EXPECT_FALSE(sheets[0].grading.isEmpty());
    for (int k = 0; k < 2; ++k) {
        TFieldCOMBIN e;
        const double* m = mixes[k];
        direct(e, m[0], m[1], m[2], m[3], m[4], m[5], m[6]);
        for (int s = 0; s < fieldmix::kSlotCount; ++s) {
            // SlotCode names the grid column that a slot's result belongs to; an empty code marks
            // a slot with nothing to compare.
            if (!e.SlotCode.Slot[s].isEmpty()) {
                EXPECT_EQ(Grid_GetCellByCol(b.a, e.SlotCode.Slot[s], 2 + 2 * k), e.ResultText.Slot[s]) << k << " " << s;
            }
        }
        // W3 lands in its own column even when no recovered water is in use.
        EXPECT_EQ(Grid_GetCellByCol(b.a, "W3", 2 + 2 * k), e.ResultText.Slot[fieldmix::kW3]);
        EXPECT_EQ(sheets[k].grading.lines(), e.PicGrading.lines());
    }
    EXPECT_EQ(Grid_GetCellByCol(b.a, "C2", 2), "");
    EXPECT_EQ(Grid_GetCellByCol(b.a, "C1", 5), ""); // an empty 시방 row has no material in use
}

TEST(FieldMixBench, WaterRatiosOnlyWithWAndBadNumbersStopTheRun)
{
    // With "W사용비율만설정함" the water ratios split W1; with the first value they are not passed.
    for (const char* mode : {"W사용비율만설정함", "모둘설정함"}) {
        Bench b;
        Grid_SetNamed(b.c, "WGRATE_YN", u8(mode));
        Grid_SetCellByCol(b.f, "B", 9, "60");
        Grid_SetCellByCol(b.f, "A", 9, "40");
        Grid_SetCellByCol(b.a, "W1", 1, "170");
        Grid_SetCellByCol(b.a, "C1", 1, "300");
        QString error;
        FieldMixBench_Calc(b.grids, &error);
        // Only W1 has a quantity, so text in the W2 field cell can only come from the split by
        // usage ratio.
        const bool split = !Grid_GetCellByCol(b.a, "W2", 2).isEmpty();
        EXPECT_EQ(split, QString(u8(mode)).contains('W')) << mode;
    }
    Bench b;
    Grid_SetCellByCol(b.a, "C1", 1, "300");
    // Placed between two good rows to show where the run stops: row 1 is computed into row 2, row
    // 3 fails, and row 5 is not reached, so row 6 stays empty and one sheet is returned.
    Grid_SetCellByCol(b.a, "C1", 3, "abc");
    Grid_SetCellByCol(b.a, "C1", 5, "310");
    QString error;
    EXPECT_EQ(FieldMixBench_Calc(b.grids, &error).size(), 1);
    EXPECT_TRUE(error.contains("abc"));
    EXPECT_FALSE(Grid_GetCellByCol(b.a, "C1", 2).isEmpty());
    EXPECT_TRUE(Grid_GetCellByCol(b.a, "C1", 6).isEmpty());
}

TEST(FieldMixBench, GridsSaveAndReload)
{
    Bench b;
    // Tab, line break and backslash are the characters that would break a plain text grid file
    // unless they are escaped.
    Grid_SetCellByCol(b.a, "C1", 1, "line\twith\ttabs\nand a break \\ back");
    b.a.setColWidth(3, 77);
    const QString file = qctest::tempDir() + "/bench_a.txt";
    QString error;
    ASSERT_TRUE(GridFile_Save(b.a, file, &error)) << error.toStdString();
    // Has no layout of its own, so the sizes, widths and texts compared below must come from the
    // file.
    QcGridModel back;
    ASSERT_TRUE(GridFile_Load(back, file, &error)) << error.toStdString();
    EXPECT_EQ(back.colCount(), b.a.colCount());
    EXPECT_EQ(back.rowCount(), b.a.rowCount());
    EXPECT_EQ(back.colWidth(3), 77);
    for (int r = 0; r < b.a.rowCount(); ++r)
        for (int c = 0; c < b.a.colCount(); ++c)
            ASSERT_EQ(back.cellText(c, r), b.a.cellText(c, r)) << c << "," << r;
    // A failed load or save returns false and names the file in the error text.
    EXPECT_FALSE(GridFile_Load(back, qctest::tempDir() + "/missing.txt", &error));
    EXPECT_TRUE(error.contains("missing.txt"));
    EXPECT_FALSE(GridFile_Save(b.a, "/nonexistent-folder/x.txt", &error));
    EXPECT_TRUE(error.contains("x.txt"));
}

} // namespace

} // namespace fieldmix_field_mix_bench_test
