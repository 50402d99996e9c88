/*
 * Drives the whole field-mix calculation: the tests fill the specified quantities in Input and the
 * option fields, run Calc(), then check its stages from the input copy and the split and compacted
 * SpecMix through GradedMix to ResultMix and the printed texts. Accessors such as W(1) or S(2)
 * count from one, while the arrays beside them, such as W_BI or AbcdInput.A, count from zero.
 * Calc() also writes back to the engine's own settings, so cases that compare settings build a new
 * engine on each pass.
 */
#include "FieldMixTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fieldmix_field_mix_pipeline_test {

namespace {

TEST(FieldMixPipeline, FreshEngineGivesZeroResultsAndEmptySheets)
{
    TFieldCOMBIN e;
    EXPECT_EQ(e.FontName, u8("굴림체"));
    EXPECT_EQ(e.FontSize, 8);
    // With nothing entered, totals and shares have zero denominators; the exact comparisons with
    // 0.0 below would fail on a NaN as well as on a stray quantity.
    e.Calc();
    for (int i = 0; i < fieldmix::kSlotCount; ++i) {
        EXPECT_EQ(e.ResultMix.Qty[i], 0.0) << i;
        EXPECT_TRUE(e.SlotCode.Slot[i].isEmpty()) << i;
        // Slots from kAD1 on are printed with two decimals and the ones before it as whole
        // numbers, so zero reads "0.00" or "0" by position.
        EXPECT_EQ(e.ResultText.Slot[i], i >= fieldmix::kAD1 ? u8("0.00") : u8("0")) << i;
    }
    EXPECT_EQ(e.UnitMassSpec, 0.0);
    EXPECT_EQ(e.UnitMassField, 0.0);
    EXPECT_TRUE(e.PicSurface.isEmpty());
    EXPECT_TRUE(e.PicWater.isEmpty());
    EXPECT_EQ(e.PicSurfaceHeight, 0.0L);
    EXPECT_EQ(e.PicWaterHeight, 0.0L);
}

struct WaterSplitCase
{
    double total;
    double w1, w2, w3;
};

class WaterSplitTest : public ::testing::TestWithParam<WaterSplitCase>
{
};

TEST_P(WaterSplitTest, SplitsWholeKilogramsAndGivesTheRemainderToTheLastShare)
{
    const WaterSplitCase& c = GetParam();
    auto e = newEngine();
    // The whole water is entered at W1 alone; codes W2 and W3 exist afterwards only because the
    // split put water there.
    e->Input.W(1) = c.total;
    e->MixPer.W_BI[0] = 40;
    e->MixPer.W_BI[1] = 40;
    e->MixPer.W_BI[2] = 20;
    e->Calc();
    EXPECT_EQ(e->SpecMix.W(1), c.w1);
    EXPECT_EQ(e->SpecMix.W(2), c.w2);
    EXPECT_EQ(e->SpecMix.W(3), c.w3);
    EXPECT_EQ(e->InputCopy.W(3), c.w3);
    EXPECT_EQ(e->SpecMix.W(1) + e->SpecMix.W(2) + e->SpecMix.W(3), c.total);
    EXPECT_EQ(e->SlotCode.W(1), u8("W1"));
    EXPECT_EQ(e->SlotCode.W(2), u8("W2"));
    EXPECT_EQ(e->SlotCode.W(3), u8("W3"));
    EXPECT_EQ(e->SpecMix.CNT_W, 3.0);
}

// 161 is the telling case: 40% is 64.4, rounded to 64 twice, and the last share is 161 - 128 = 33,
// where rounding 20% (32.2) would give 32 and lose a kilogram.
INSTANTIATE_TEST_SUITE_P(Shares404020, WaterSplitTest,
                         ::testing::Values(WaterSplitCase{165, 66, 66, 33}, WaterSplitCase{163, 65, 65, 33},
                                           WaterSplitCase{161, 64, 64, 33}));

TEST(FieldMixPipeline, WholeWaterToW1ClearsTheOtherWaterPositions)
{
    auto e = newEngine();
    e->Input.W(1) = 100;
    e->Input.W(2) = 65;
    // The share applies to the sum of the water positions, 100 + 65 = 165, so W2 must be emptied
    // or its 65 would count twice.
    e->MixPer.W_BI[0] = 100;
    e->Calc();
    EXPECT_EQ(e->SpecMix.W(1), 165.0);
    EXPECT_EQ(e->SpecMix.W(2), 0.0);
    EXPECT_EQ(e->SpecMix.W(3), 0.0);
    EXPECT_TRUE(e->SlotCode.W(2).isEmpty());
    EXPECT_TRUE(e->SlotCode.W(3).isEmpty());
    EXPECT_EQ(e->ResultText.W(1), u8("165"));
}

// Materials move up to the first free position of their group, and everything attached to them has
// to move along: code, symbol value, decimals, dilution. SMAP and GMAP keep the one-based number a
// material had, so SMAP[0] is 3 for S3.
TEST(FieldMixPipeline, CompactsEachGroupAndCarriesSymbolsAndModes)
{
    auto e = newEngine();
    e->Input.C(2) = 300;
    e->Input.S(3) = 700;
    e->Input.G(2) = 600;
    e->Input.G(3) = 400;
    e->Input.AD(4) = 2;
    e->SetAdDilution(4, 1);
    e->AbcdInput.B[1] = 2.5;
    e->AbcdInput.B[2] = 3.5;
    e->AbcdInput.B_DECIMAL[1] = u8("1");
    e->AbcdInput.B_DECIMAL[2] = u8("2");
    e->Calc();
    EXPECT_EQ(e->SlotCode.Slot[0], u8("C2"));
    EXPECT_EQ(e->SpecMix.C(1), 300.0);
    EXPECT_TRUE(e->SlotCode.Slot[1].isEmpty());
    EXPECT_EQ(e->SpecMix.CNT_C, 1);
    EXPECT_EQ(e->SlotCode.S(1), u8("S3"));
    EXPECT_EQ(e->SpecMix.SMAP[0], 3);
    EXPECT_EQ(e->SlotCode.G(1), u8("G2"));
    EXPECT_EQ(e->SlotCode.G(2), u8("G3"));
    EXPECT_EQ(e->SpecMix.GMAP[1], 3);
    EXPECT_EQ(e->Abcd.B[0], 2.5);
    EXPECT_EQ(e->Abcd.B_DECIMAL[0], u8("1"));
    EXPECT_EQ(e->Abcd.B[1], 3.5);
    EXPECT_EQ(e->Abcd.B_DECIMAL[1], u8("2"));
    // The printed symbol keeps the original number: G2 now stands first but is still labelled b2.
    EXPECT_EQ(e->LblSpec.B_PRINT[0], u8("b2"));
    EXPECT_EQ(e->SlotCode.Slot[fieldmix::kAD1], u8("AD4"));
    EXPECT_EQ(e->AdDilution[0], 1.0);
    // One part water to one part admixture doubles the weight: 2 x (1 + 1) = 4.00.
    EXPECT_EQ(e->ResultText.Slot[fieldmix::kAD1], u8("4.00"));
    // Share of the first gravel in the coarse total: 600 / (600 + 400).
    EXPECT_DOUBLE_EQ(e->SpecMix.GRATE[0], 0.6);
}

TEST(FieldMixPipeline, FineSplitMakesTheSecondFineAggregateInUse)
{
    auto e = newEngine();
    e->Input.S(1) = 800;
    e->Input.G(1) = 1000;
    e->MixPer.SG_BI[0] = 50;
    // S2 gets no quantity of its own; half of the 800 entered at S1 makes it count as used.
    e->MixPer.SG_BI[1] = 50;
    e->BJ1 = u8("입도보정안함");
    e->Calc();
    EXPECT_EQ(e->SpecMix.S(1), 400.0);
    EXPECT_EQ(e->SpecMix.S(2), 400.0);
    EXPECT_EQ(e->SpecMix.CNT_S, 2.0);
    EXPECT_EQ(e->SlotCode.S(2), u8("S2"));
}

TEST(FieldMixPipeline, SingleCoarseAggregateIsNotSplit)
{
    auto e = newEngine();
    e->Input.G(2) = 1000;
    e->MixPer.BG_BI[0] = 60;
    e->MixPer.BG_BI[1] = 40;
    e->Calc();
    // With one gravel in use the 60/40 shares are ignored; applying them would leave only 600
    // here.
    EXPECT_EQ(e->SpecMix.G(1), 1000.0);
    EXPECT_EQ(e->SlotCode.G(1), u8("G2"));
}

TEST(FieldMixPipeline, SingleS2StaysAtPositionTwoOnlyForGrading2)
{
    for (const char* bj1 : {"입도보정2", "입도보정1"}) {
        auto e = newEngine();
        e->Input.S(2) = 800;
        e->Input.G(1) = 1000;
        e->AbcdInput.A[1] = 3;
        e->BJ1 = u8(bj1);
        e->BJ1_DECIMAL2 = u8("0");
        e->Calc();
        // Under this one name position 1 stays empty and S2 keeps its place, so its A value must
        // stay at index 1; under the other name both move to the front.
        const bool second = u8(bj1) == u8("입도보정2");
        EXPECT_EQ(e->SlotCode.S(second ? 2 : 1), u8("S2")) << bj1;
        EXPECT_TRUE(e->SlotCode.S(second ? 1 : 2).isEmpty()) << bj1;
        EXPECT_EQ(e->Abcd.A[second ? 1 : 0], 3.0) << bj1;
        // the aggregate is not lost on its way to the result
        EXPECT_GT(e->ResultMix.S(second ? 2 : 1), 0.0) << bj1;
    }
}

TEST(FieldMixPipeline, CloseAveragesOfAAndBSwitchTheGradingCorrectionOff)
{
    for (double tnMin : {0.5, 0.2}) {
        auto e = newEngine();
        e->Input.S(1) = 800;
        e->Input.G(1) = 1000;
        e->AbcdInput.A[0] = 3.2;
        e->AbcdInput.B[0] = 3.5;
        e->TN_MIN = tnMin;
        e->BJ1 = u8("입도보정1");
        e->Calc();
        // The averages differ by 0.3. That lies within a TN_MIN of 0.5, so Calc() overwrites BJ1
        // with the "no correction" name; with 0.2 the chosen name stands.
        EXPECT_EQ(e->BJ1, tnMin == 0.5 ? u8("입도보정안함") : u8("입도보정1")) << tnMin;
    }
}

TEST(FieldMixPipeline, NoCoarseAggregateRunsNoCorrection)
{
    auto e = newEngine();
    e->Input.S(1) = 800;
    e->AbcdInput.A[0] = 4;
    e->BJ1 = u8("입도보정3");
    e->BJ1_DECIMAL2 = u8("0");
    e->Calc();
    EXPECT_EQ(e->GradedMix.S(1), 800.0);
    // The grading sheet still gets one line stating the sand as it is, so an uncorrected run is
    // not the same as an empty sheet.
    ASSERT_EQ(e->PicGrading.rowCount(), 1);
    EXPECT_EQ(e->PicGrading.lines().at(0), u8("S1     S1g   = 800"));
    EXPECT_EQ(e->ResultMix.S(1), 800.0);
}

TEST(FieldMixPipeline, DilutedAdmixtureIsWeighedWithItsWater)
{
    auto e = newEngine();
    e->Input.AD(1) = 2.35;
    e->SetAdDilution(1, 0.5);
    e->M3_QTY = 6;
    e->Calc();
    // 2.35 x 1.5 = 3.525 per cubic metre, times 6 = 21.15. Rounding to two decimals before the
    // batch factor would already miss this value.
    EXPECT_DOUBLE_EQ(e->ResultMix.AD(1), 21.15);
    EXPECT_EQ(e->ResultText.Slot[fieldmix::kAD1], u8("21.15"));
}

TEST(FieldMixPipeline, ASecondCalcChangesNothing)
{
    auto e = newEngine();
    e->Input.W(1) = 170;
    e->Input.C(1) = 300;
    e->M3_QTY = 6;
    e->M3 = u8("시방배합재료 x ㎥후계산");
    e->Calc();
    const double water = e->ResultMix.SUM_W;
    const double cement = e->ResultMix.C(1);
    e->Calc();
    EXPECT_EQ(e->ResultMix.SUM_W, water);
    EXPECT_EQ(e->ResultMix.C(1), cement);
    // In this order Calc() multiplies Input itself, 300 x 6 = 1800. A second run must not multiply
    // again, or cement would reach 10800.
    EXPECT_EQ(e->Input.C(1), 1800.0);
}

TEST(FieldMixPipeline, AdDilutionIndexIsClamped)
{
    TFieldCOMBIN e;
    e.SetAdDilution(0, 0.3);
    e.SetAdDilution(11, 0.7);
    // Numbers count from one and are forced into 1 to 10: 0 lands on index 0, while 11 and 99 both
    // land on index 9, where the later 0.9 replaces 0.7.
    e.SetAdDilution(99, 0.9);
    EXPECT_EQ(e.AdDilution[0], 0.3);
    EXPECT_EQ(e.AdDilution[9], 0.9);
}

TEST(FieldMixPipeline, QuantityOrderDecidesWhereRoundingHappens)
{
    // The water split rounds to whole kilograms: per batch in one order, per cubic metre in the other.
    for (bool batchFirst : {true, false}) {
        auto e = newEngine();
        e->Input.W(1) = 163.3;
        e->MixPer.W_BI[0] = 40;
        e->MixPer.W_BI[1] = 40;
        e->MixPer.W_BI[2] = 20;
        e->M3_QTY = 6;
        e->M3_DECIMAL1 = u8("0");
        if (batchFirst)
            e->M3 = u8("시방배합재료 x ㎥후계산");
        e->Calc();
        // Batch first: 163.3 x 6 = 979.8, 40% is 391.92, rounded to 392. Split first: 40% of 163.3
        // is 65.32, rounded to 65, times 6 = 390.
        EXPECT_EQ(e->ResultMix.W(1), batchFirst ? 392.0 : 390.0) << batchFirst;
        EXPECT_DOUBLE_EQ(e->InputCopy.SUM_W, 163.3);
        // The batch-first order leaves a quantity of 1 behind, because the volume is already
        // contained in the amounts.
        EXPECT_EQ(e->M3_QTY, batchFirst ? 1.0 : 6.0);
    }
}

TEST(FieldMixPipeline, UnitMassesAreWholeKilogramsAfterOneDecimal)
{
    struct Case
    {
        // The cases pin the rounding steps: 2345.4996 gives 2346 although a single rounding would
        // give 2345, yet 2345.46 stays at 2345.
        double c1;
        double expected;
    } cases[] = {{2345.46, 2345}, {2345.55, 2346}, {2345.4996, 2346}};
    for (const Case& c : cases) {
        auto e = newEngine();
        e->Input.C(1) = c.c1;
        e->Calc();
        EXPECT_EQ(e->UnitMassSpec, c.expected) << c.c1;
    }
    auto e = newEngine();
    e->Input.C(1) = 300;
    e->Input.W(1) = 170;
    e->Input.AD(1) = 3;
    e->TOTAL_AD = u8("혼화제 포함안함");
    e->Calc();
    // The option name leaves admixtures out of the sum: 300 + 170 = 470, not 473.
    EXPECT_EQ(e->UnitMassSpec, 470.0);
    EXPECT_EQ(e->UnitMassField, 470.0);
}

// Unknown or empty correction names leave the aggregates as specified instead of dropping them.
TEST(FieldMixPipeline, UnknownGradingNameKeepsAggregatesUncorrected)
{
    for (const char* name : {"", "입도보정99"}) {
        auto e = newEngine();
        e->Input.S(1) = 812.4;
        e->Input.G(1) = 1003.6;
        e->AbcdInput.A[0] = 3;
        e->AbcdInput.B[0] = 5;
        e->BJ1 = u8(name);
        e->Calc();
        EXPECT_EQ(e->ResultMix.S(1), 812.0) << name;
        EXPECT_EQ(e->ResultMix.G(1), 1004.0) << name;
        EXPECT_TRUE(e->PicGrading.isEmpty());
        // 812 + 1004 = 1816, so neither aggregate was dropped from the unit mass.
        EXPECT_EQ(e->UnitMassField, 1816.0);
    }
}

} // namespace

} // namespace fieldmix_field_mix_pipeline_test
