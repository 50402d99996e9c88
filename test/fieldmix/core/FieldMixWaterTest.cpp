/*
 * Checks the later stages of the field-mix calculation with small numbers that can be followed by
 * hand: surface water on the aggregates, unit water and its split over W1 to W3, and the sludge in
 * recovered water. Two builders set up an engine with grading switched off, and each test changes
 * a few settings before calling Calc(). Settings must be in place before that call, which also
 * rewrites some of them, and several tests check just that. Besides the quantities, the tests pin
 * worksheet lines to the character, including their spacing.
 */
#include "FieldMixTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fieldmix_field_mix_water_test {

namespace {

// Surface water ---------------------------------------------------------------------------------------------------

std::unique_ptr<TFieldCOMBIN> surfaceEngine(const char* bj2, const char* d1, const char* d2)
{
    auto e = newEngine();
    // With grading off, the aggregates reach the surface water step exactly as entered.
    e->BJ1 = u8("입도보정안함");
    e->BJ2 = u8(bj2);
    e->BJ2_DECIMAL1 = u8(d1);
    e->BJ2_DECIMAL2 = u8(d2);
    e->BJ1_DECIMAL2 = u8("0");
    e->RATE_DECIMAL = u8("3");
    // One coarse aggregate is present in each surface test, so the worksheet has a coarse row
    // besides the fine ones.
    e->Input.G(1) = 1000;
    return e;
}

TEST(FieldMixSurface, SimpleFormRoundsTheFactorByItsMode)
{
    struct Case
    {
        const char* d1;
        // The factor is rounded before it is multiplied: 100 + 3.5 = 103.5 becomes 104 in mode 0,
        // giving 832, and stays 103.5 in mode 1, giving 828.
        double expected;
    } cases[] = {{"0", 832}, {"1", 828}};
    for (const Case& c : cases) {
        auto e = surfaceEngine("표면수단식1", c.d1, "0");
        e->Input.S(1) = 800;
        e->AbcdInput.C[0] = 3.5;
        e->Calc();
        EXPECT_EQ(e->CorrectedMix.S(1), c.expected) << c.d1;
        EXPECT_EQ(e->LblSurface.S(1), u8("S1p"));
    }
    auto e = surfaceEngine("표면수단식1", "0", "0");
    e->Input.S(1) = 800;
    e->AbcdInput.C[0] = 3.5;
    e->Calc();
    // One row for the fine aggregate and one for the coarse; each adds 15.1181 to the height
    // checked below.
    ASSERT_EQ(e->PicSurface.rowCount(), 2);
    EXPECT_EQ(e->PicSurface.lines().at(0), u8("S1     S1p   = S1g x (100 +c1) / 100  = 800 x 104 / 100 = 832"));
    EXPECT_NEAR(double(e->PicSurfaceHeight), 2 * 15.1181, 1e-9);
}

TEST(FieldMixSurface, ExactFormDividesByTheDryShare)
{
    auto e = surfaceEngine("표면수복식1", "1", "1");
    e->Input.S(1) = 800;
    e->AbcdInput.C[0] = 3.5;
    e->Calc();
    // 100 x 800 / (100 - 3.5) = 829.0155, shown with one decimal as 829.0. The simple form gives
    // 828 for the same input.
    EXPECT_DOUBLE_EQ(e->CorrectedMix.S(1), 829.0);
    EXPECT_EQ(e->PicSurface.lines().at(0).right(5), u8("829.0"));
}

TEST(FieldMixSurface, TotalFormSharesTheCorrectedTotal)
{
    auto e = surfaceEngine("표면수단식2", "0", "0");
    e->Input.S(1) = 500;
    e->Input.S(2) = 300;
    e->AbcdInput.C[0] = 3;
    e->AbcdInput.C[1] = 2;
    e->Calc();
    // The moistures are added, 3 + 2 = 5, and applied to the total: 800 x 105 / 100 = 840. The
    // shares 500 / 800 = 0.625 and 0.375 then give 525 and 315, not the 515 and 306 of separate
    // corrections.
    EXPECT_EQ(e->CorrectedMix.S(1), 525.0);
    EXPECT_EQ(e->CorrectedMix.S(2), 315.0);
    const QStringList lines = e->PicSurface.lines();
    ASSERT_EQ(lines.size(), 4); // fine total, two shares, coarse single
    EXPECT_EQ(lines.at(0), u8("S       Sp   = ∑Sg x (100+c) /100  = 800 x 105 / 100 = 840"));
    EXPECT_EQ(lines.at(1), u8("       S1p   = Spt xS1 / ∑S = 840 x 0.625 = 525"));
    // the scaled height rule of the total forms
    const long double h = TFieldCOMBIN::kSheetTextHeight;
    const long double expected =
        37.7953L / (h * 10) *
            (long double)((4 * (TFieldCOMBIN::kSheetTextHeight + 5)) / TFieldCOMBIN::kSheetTextHeight) * 37.7953L +
        0.4L;
    // EXPECT_EQ allows no tolerance, so the expected value has to be computed in long double and
    // in the same order of steps.
    EXPECT_EQ(e->PicSurfaceHeight, expected);
}

TEST(FieldMixSurface, TotalFormWithOneOrNoFineAggregate)
{
    auto one = surfaceEngine("표면수단식2", "0", "0");
    one->Input.S(1) = 800;
    one->AbcdInput.C[0] = 3;
    one->Calc();
    EXPECT_EQ(one->CorrectedMix.S(1), 824.0);
    // With a single fine aggregate the total is its result, so the row is labelled S1p and no
    // share rows are needed.
    EXPECT_EQ(one->PicSurface.lines().at(0).left(15), u8("S      S1p   = "));

    // With no fine aggregate the sum is zero. The row still appears, with a blank where the slot
    // number would be, and the result is 0.
    auto none = surfaceEngine("표면수단식2", "0", "0");
    none->Calc();
    EXPECT_EQ(none->CorrectedMix.S(1), 0.0);
    EXPECT_EQ(none->PicSurface.lines().at(0).left(15), u8("S        p   = "));
}

TEST(FieldMixSurface, MixedFormExactTotalForFineSimpleForCoarse)
{
    auto e = surfaceEngine("표면수복식3", "2", "0");
    e->Input.S(1) = 500;
    e->Input.S(2) = 300;
    e->AbcdInput.C[0] = 3;
    e->AbcdInput.C[1] = 2;
    e->AbcdInput.D[0] = 1;
    e->Calc();
    // 100 x 800 / 95 = 842.1 -> 842; shares 0.625 and 0.375
    EXPECT_EQ(e->CorrectedMix.S(1), 526.0);
    // 842 x 0.375 = 315.75 gives 316 and 842 x 0.625 = 526.25 gives 526, which together make up
    // the 842 again.
    EXPECT_EQ(e->CorrectedMix.S(2), 316.0);
    // The coarse side takes the simple form: 1000 x (100 + 1) / 100 = 1010. Dividing by 99 would
    // give 1010.1.
    EXPECT_EQ(e->CorrectedMix.G(1), 1010.0);
}

TEST(FieldMixSurface, UnknownNameCopiesTheGradedAggregates)
{
    auto e = surfaceEngine("", "0", "0");
    e->Input.S(1) = 800;
    e->AbcdInput.C[0] = 3;
    e->Calc();
    // The moisture of 3 is ignored, as no surface water form was chosen.
    EXPECT_EQ(e->CorrectedMix.S(1), 800.0);
    EXPECT_EQ(e->CorrectedMix.G(1), 1000.0);
    EXPECT_TRUE(e->PicSurface.isEmpty());
    // No rows means no height at all, not the fixed 0.4 that the total forms add.
    EXPECT_EQ(e->PicSurfaceHeight, 0.0L);
}

// Unit water ------------------------------------------------------------------------------------------------------

// Fine aggregate 1000 with moisture c (coarse none) under "표면수단식1": the surface water is 10 x c.
std::unique_ptr<TFieldCOMBIN> waterEngine(double c, double w1, double w2, double w3)
{
    // The default water form deducts the surface water from the sum of the waters, and shares are
    // rounded to three decimals. With c = 2 and waters 100 and 70, most tests below start from 170
    // - 20 = 150.
    auto e = newEngine();
    e->BJ1 = u8("입도보정안함");
    e->BJ1_DECIMAL2 = u8("0");
    e->BJ2 = u8("표면수단식1");
    e->BJ2_DECIMAL1 = u8("1");
    e->BJ2_DECIMAL2 = u8("0");
    e->BJ3 = u8("표면수보정재료 - 시방배합재료");
    e->BJ3_DECIMAL1 = u8("0");
    e->M3_DECIMAL1 = u8("0");
    e->WRATE_DECIMAL = u8("3");
    e->Input.C(1) = 350;
    e->Input.S(1) = 1000;
    e->AbcdInput.C[0] = c;
    e->Input.W(1) = w1;
    e->Input.W(2) = w2;
    e->Input.W(3) = w3;
    return e;
}

TEST(FieldMixWater, SurfaceWaterComesOffTheMixingWater)
{
    auto e = newEngine();
    e->BJ1 = u8("입도보정안함");
    e->BJ2 = u8("표면수단식1");
    e->BJ2_DECIMAL1 = u8("1");
    e->BJ2_DECIMAL2 = u8("0");
    e->BJ3 = u8("표면수보정재료 - 시방배합재료");
    e->BJ3_DECIMAL1 = u8("0");
    e->M3_DECIMAL1 = u8("0");
    e->Input.W(1) = 170;
    e->Input.S(1) = 800;
    e->Input.G(1) = 1000;
    e->AbcdInput.C[0] = 4;
    e->AbcdInput.D[0] = 1;
    e->Calc();
    EXPECT_EQ(e->CorrectedMix.S(1), 832.0);
    EXPECT_EQ(e->CorrectedMix.G(1), 1010.0);
    // Fine aggregate gains 832 - 800 = 32 and coarse 1010 - 1000 = 10, so 170 - 42 = 128 is left
    // to add.
    EXPECT_EQ(e->CorrectedMix.W(1), 128.0);
    EXPECT_EQ(e->ResultText.W(1), u8("128"));
    // The trailing blanks are part of the expected lines.
    EXPECT_EQ(e->PicWater.lines(), QStringList({u8("WW = (W - ((S1p-S1) + (G1p-G1))) "), u8("128 = 170 - 42 ")}));
    EXPECT_NEAR(double(e->PicWaterHeight), 2 * 15.1181, 1e-9);
}

TEST(FieldMixWater, OtherNamesTakeTheWholeWater)
{
    auto e = waterEngine(2, 170.26, 0, 0);
    e->BJ3 = u8("물보정");
    e->BJ3_DECIMAL1 = u8("1");
    e->M3_DECIMAL1 = u8("1");
    e->Calc();
    // 170.26 is rounded to one decimal but nothing is deducted, although the aggregate has 2 %
    // moisture.
    EXPECT_DOUBLE_EQ(e->CorrectedMix.W(1), 170.3);
    EXPECT_EQ(e->PicWater.lines().at(0), u8("WW = ∑W = 170.3"));
}

TEST(FieldMixWater, TwoWatersShareByRatioAndW2TakesTheRemainder)
{
    auto e = waterEngine(2, 100, 70, 0); // WW = 170 - 20 = 150
    e->Calc();
    // 100 / 170 is rounded to 0.588, and 150 x 0.588 = 88.2 gives 88. W2 is 150 - 88 = 62, so the
    // parts always add up to the total.
    EXPECT_EQ(e->CorrectedMix.W(1), 88.0);
    EXPECT_EQ(e->CorrectedMix.W(2), 62.0);
    const QStringList lines = e->PicWater.lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(2), u8("WW1 = WW x W1 / (W1+W2) = 150 x 0.588   = 88"));
}

TEST(FieldMixWater, RecoveredWaterKeepsItsQuantity)
{
    auto e = waterEngine(5, 100, 70, 30); // WW = 200 - 50 = 150
    e->Calc();
    // The 30 of W3 is set aside first and the other two share 150 - 30 = 120: 120 x 0.588 = 70.56
    // gives 71, and 49 remains.
    EXPECT_EQ(e->CorrectedMix.W(1), 71.0);
    EXPECT_EQ(e->CorrectedMix.W(2), 49.0);
    EXPECT_EQ(e->CorrectedMix.W(3), 30.0);
}

TEST(FieldMixWater, SingleWaterTakesTheWholeUnitWater)
{
    auto e = waterEngine(2, 170, 0, 0);
    e->Calc();
    EXPECT_EQ(e->CorrectedMix.W(1), 150.0);
    // Only the formula and its numbers; a single water needs no share rows.
    EXPECT_EQ(e->PicWater.rowCount(), 2);
}

TEST(FieldMixWater, DilutedAdmixtureComesOffTheLargerWater)
{
    auto e = waterEngine(2, 100, 70, 0);
    e->W_AD = u8("AD재료량감량");
    e->Input.AD(1) = 2;
    e->SetAdDilution(1, 0.5);
    e->Calc();
    // The deduction is 2 x (0.5 + 1) = 3, taken from W1 after the split: 88 - 3 = 85. W2 keeps its
    // 62, so the total drops from 150 to 147.
    EXPECT_EQ(e->CorrectedMix.W(1), 85.0);
    EXPECT_EQ(e->CorrectedMix.W(2), 62.0);
    EXPECT_EQ(e->PicWater.lines().last(), u8("WW1' = WW1 -(AD x (AD희석비+1) ) = 88 - 3.00 = 85"));
}

TEST(FieldMixWater, SiteRuleUnroundedSharesLetsW2TakeItsOwnShare)
{
    for (bool site : {false, true}) {
        auto e = waterEngine(2, 100, 70, 0);
        e->WRATE_DECIMAL = u8("2");
        e->SiteRules.unroundedWaterShares = site;
        e->Calc();
        // With two decimals the share is 0.59, and 150 x 0.59 = 88.5 rounds to 89 under either
        // setting.
        EXPECT_EQ(e->CorrectedMix.W(1), 89.0) << site;
        // Without the rule W2 is the remainder, 150 - 89 = 61. With it W2 is worked out by itself,
        // 150 x 0.41 = 61.5 rounded to 62, and the two waters add up to 151.
        EXPECT_EQ(e->CorrectedMix.W(2), site ? 62.0 : 61.0) << site;
        // Under the site rule Calc() leaves the mode empty, so the engine's settings are not the
        // ones it was given.
        EXPECT_EQ(e->BJ3_DECIMAL1, site ? QString() : u8("0"));
    }
}

TEST(FieldMixWater, SiteRuleOneDecimalSharesAndPutsTheModeBack)
{
    auto e = waterEngine(2, 100, 70, 0);
    e->SiteRules.oneDecimalWaterShares = true;
    // The result text follows this mode; with 0 the decimal of 88.2 would not show.
    e->M3_DECIMAL1 = u8("1");
    e->Calc();
    EXPECT_DOUBLE_EQ(e->CorrectedMix.W(1), 88.2);
    EXPECT_DOUBLE_EQ(e->CorrectedMix.W(2), 61.8);
    EXPECT_EQ(e->ResultText.W(1), u8("88.2"));
    // The shares were calculated with one decimal, yet the mode reads 0 again after Calc(), as it
    // was set.
    EXPECT_EQ(e->BJ3_DECIMAL1, u8("0"));
}

TEST(FieldMixWater, SiteRuleResultLastReordersTheNumbersLine)
{
    for (bool site : {false, true}) {
        auto e = waterEngine(2, 170, 0, 0);
        // This form multiplies by the moisture first and divides by 100 at the end, hence 17000
        // for a water of 170.
        e->BJ3 = u8("표면수보정재료 x 표면수");
        e->SiteRules.waterResultLast = site;
        e->Calc();
        // sw = 1020 x 2 = 2040; WW = (17000 - 2040) / 100 = 149.6 -> 150
        EXPECT_EQ(e->PicWater.lines().at(1),
                  site ? u8("(17000 - 2040) / 100  = 150") : u8("150 = (17000 - 2040) / 100"));
    }
}

TEST(FieldMixWater, ModeNamesOfTheWaterShareAreNormalised)
{
    auto e = waterEngine(2, 100, 70, 0);
    e->WRATE_DECIMAL = u8("정수");
    e->Calc();
    // Calc() replaces the whole-number name by the one-decimal name, so water shares keep at least
    // one decimal under it.
    EXPECT_EQ(e->WRATE_DECIMAL, u8("1자리"));
}

// Sludge -------------------------------------------------------------------------------------------------------------

TEST(FieldMixSludge, GeneralGModeBelowTheLimitFallsBackToThePlainShare)
{
    auto e = waterEngine(2, 100, 70, 0);
    e->DWBJ_YN = u8("보정함 일반식 G");
    e->AD_WATER = 2;
    e->DWBJ_MIN = 3;
    e->Calc();
    // The concentration 2 lies under the limit 3, so Calc() clears the sludge name and the split
    // is the same 88 and 62 as without sludge.
    EXPECT_TRUE(e->DWBJ_YN.isEmpty());
    EXPECT_EQ(e->CorrectedMix.W(1), 88.0);
    EXPECT_EQ(e->CorrectedMix.W(2), 62.0);
}

TEST(FieldMixSludge, GeneralNewWithoutRecoveredWaterSumsTheShares)
{
    auto e = waterEngine(2, 100, 70, 0);
    e->DWBJ_YN = u8("보정함 일반식 NEW");
    e->Calc();
    // The flag is set in the case without recovered water; the next test expects it empty when W3
    // is present.
    EXPECT_EQ(e->W_SUM, u8("합산계산함"));
    // shares of the whole water: 150 x 0.588 = 88.2 -> 88, W2 the rest
    EXPECT_EQ(e->CorrectedMix.W(1), 88.0);
    EXPECT_EQ(e->CorrectedMix.W(2), 62.0);
    EXPECT_EQ(e->PicWater.lines().at(2), u8("WW1 = WW x W1 / W  = 150 x (100 / 170) = 88"));
}

TEST(FieldMixSludge, GeneralNewWithRecoveredWaterSharesByRatio)
{
    auto e = waterEngine(5, 100, 70, 30); // WW 150, rate3 = 30 / 200
    e->DWBJ_YN = u8("보정함 일반식 NEW");
    e->AD_WATER = 2;
    e->Calc();
    EXPECT_TRUE(e->W_SUM.isEmpty());
    // W3 = 150 x 0.15 = 22.5 -> 23; W2 = 150 x 0.35 = 52.5 -> 53; SS = 23 x 2 / 100 = 0.46 -> 0.5
    EXPECT_EQ(e->CorrectedMix.W(3), 23.0);
    EXPECT_EQ(e->CorrectedMix.W(2), 53.0);
    EXPECT_EQ(e->CorrectedMix.W(1), 75.0); // 150 + 0.5 - 23 - 53 = 74.5 -> 75
    // 0.5 of solids against the 350 of C(1) is 0.14 %, shown as 0.1.
    EXPECT_EQ(e->SSP, u8("0.1"));
}

TEST(FieldMixSludge, GeneralNewWithoutARecoveredShareKeepsTheWater)
{
    // The recovered water's share, 3 / 173, rounds to 0.0 with one decimal.
    auto e = waterEngine(5, 100, 70, 3);
    e->DWBJ_YN = u8("보정함 일반식 NEW");
    e->WRATE_DECIMAL = u8("1");
    e->Calc();
    EXPECT_GT(e->CorrectedMix.W(1), 0.0);
    EXPECT_GT(e->CorrectedMix.W(2), 0.0);
    // With its share rounded away, the recovered water keeps the 3 it was entered with instead of
    // turning to zero.
    EXPECT_EQ(e->CorrectedMix.W(3), 3.0);
    EXPECT_EQ(e->CorrectedMix.W(1) + e->CorrectedMix.W(2) + e->CorrectedMix.W(3), e->ResultMix.SUM_W);
}

TEST(FieldMixSludge, MeasuredConcentrationAboveTheManagedRatio)
{
    auto e = newEngine();
    e->BJ3 = u8("물보정");
    e->BJ3_DECIMAL1 = u8("0");
    e->M3_DECIMAL1 = u8("0");
    e->DWBJ_YN = u8("보정함 측정농도");
    e->AD_WATER = 5;
    e->SOLID_C = 1;
    e->Input.C(1) = 400;
    e->Input.W(1) = 100;
    e->Input.W(3) = 60;
    e->Calc();
    // The solids are held to 1 % of 400, that is 4. At a concentration of 5 % they come with 4 /
    // 0.05 = 80 of recovered water, more than the 60 entered.
    EXPECT_EQ(e->CorrectedMix.W(3), 80.0);
    // Those 80 contain 80 - 4 = 76 of actual water, so W1 supplies 160 - 76 = 84.
    EXPECT_EQ(e->CorrectedMix.W(1), 84.0);
    EXPECT_EQ(e->SSP, u8("1.0"));
    EXPECT_EQ(e->ResultText.W(3), u8("80"));
}

TEST(FieldMixSludge, MeasuredConcentrationOfAHundredPercentDividesByNothing)
{
    auto e = newEngine();
    e->DWBJ_YN = u8("보정함 측정농도");
    e->AD_WATER = 100;
    e->SOLID_C = 0;
    e->Input.C(1) = 400;
    e->Input.W(1) = 100;
    e->Input.W(3) = 60;
    e->Calc();
    // Just finiteness is checked; the quantities for such a sludge are left open.
    for (int w = 1; w <= 3; ++w)
        EXPECT_TRUE(std::isfinite(e->ResultMix.W(w)));
    for (const QString& line : e->PicWater.lines())
        EXPECT_FALSE(line.contains(u8("nan")) || line.contains(u8("inf"))) << line.toStdString();
}

TEST(FieldMixSludge, RatioConcentrationGWeighsWholeKilograms)
{
    auto e = waterEngine(0, 165, 0, 0);
    e->BJ3 = u8("물보정");
    e->BJ3_DECIMAL1 = u8("1");
    e->M3_DECIMAL1 = u8("2");
    e->MixPer.W_BI[0] = 80;
    e->MixPer.W_BI[2] = 20;
    e->DWBJ_YN = u8("보정함 비율농도 G");
    e->AD_WATER = 5;
    e->Calc();
    // Calc() overrides the two decimals set above, so the quantities below come out in whole
    // numbers.
    EXPECT_EQ(e->M3_DECIMAL1, u8("0"));
    // 20 % of 165 is 33. At 5 % it holds 1.65 of solids, which W1 makes up for: 165 + 1.65 - 33 =
    // 133.65, rounded to 134.
    EXPECT_EQ(e->CorrectedMix.W(3), 33.0);
    EXPECT_EQ(e->CorrectedMix.W(1), 134.0);
    EXPECT_EQ(e->ResultText.W(1), u8("134"));
    EXPECT_EQ(e->SSP, u8("0.5"));
}

TEST(FieldMixSludge, RatioModeWithoutRecoveredShareUsesThePlainShare)
{
    auto e = waterEngine(2, 100, 70, 0);
    e->DWBJ_YN = u8("보정함 비율농도");
    e->SOLID_C = 3;
    e->Calc();
    EXPECT_EQ(e->CorrectedMix.W(1), 88.0);
    EXPECT_EQ(e->CorrectedMix.W(2), 62.0);
    // No recovered share was set, so no solids ratio is reported even though SOLID_C is 3.
    EXPECT_TRUE(e->SSP.isEmpty());
}

} // namespace

} // namespace fieldmix_field_mix_water_test
