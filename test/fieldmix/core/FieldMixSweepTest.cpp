/*
 * Runs the whole field-mix calculation over a grid of correction names, once on an ordinary mix
 * and once on input chosen to make divisors vanish. Each case builds two fresh engines from the
 * same input, one with worksheets and one without, and compares them through sameResults(). The
 * engine with worksheets is then searched for values that are not finite and for texts showing NaN
 * or infinity. No exact quantities are checked, so a change in a formula passes here as long as
 * its results stay finite and the aggregates in use do not vanish.
 */
#include "FieldMixTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fieldmix_field_mix_sweep_test {

namespace {

// The last two entries, the empty name and 없는보정, exercise the path for a missing or unknown
// correction. A new correction name has to be added here to be swept.
const char* const kGradingNames[] = {"입도보정1",   "입도보정2",   "입도보정3",   "입도보정4",    "입도보정5",
                                     "입도보정5-2", "입도보정6",   "입도보정7-1", "입도보정7-2",  "입도보정8-1",
                                     "입도보정8-2", "입도보정8-3", "입도보정9-1", "입도보정9-2",  "입도보정9-3",
                                     "입도보정9-4", "입도보정9-5", "입도보정9-6", "입도보정9-7",  "입도보정10",
                                     "입도보정11",  "입도보정12",  "학회권장식",  "입도보정안함", "",
                                     "없는보정"};
const char* const kSurfaceNames[] = {
    "표면수단식1", "표면수단식2", "표면수단식3", "표면수복식1", "표면수복식2", "표면수복식3", ""};
const char* const kWaterNames[] = {"입도보정재료 x 표면수", "표면수보정재료 - 시방배합재료",
                                   "표면수보정재료 - 입도보정재료", "표면수보정재료 x 표면수", ""};
// Seven entries, matching the bound of the w loop in the test, which indexes this table directly.
// Adding a name means raising that bound too.
const char* const kSludgeNames[] = {"보정함 일반식",
                                    "보정함 일반식 G",
                                    "보정함 일반식 NEW",
                                    "보정함 비율농도",
                                    "보정함 비율농도 G",
                                    "보정함 측정농도",
                                    ""};

// Input that drives every guarded division to zero: a + b = 100 for each pair, zero densities, a sludge
// concentration of 100 %, no binder.
void degenerate(TFieldCOMBIN& e)
{
    e.Input.W(1) = 100;
    e.Input.W(2) = 50;
    e.Input.W(3) = 20;
    e.Input.S(1) = 500;
    e.Input.S(2) = 300;
    e.Input.G(1) = 600;
    e.Input.G(2) = 400;
    for (int k = 0; k < 4; ++k) {
        e.AbcdInput.A[k] = 40;
        e.AbcdInput.B[k] = 60;
        // A moisture of 100 % leaves a dry share of 100 - 100 = 0, the divisor of the exact
        // surface water forms.
        e.AbcdInput.C[k] = 100;
        e.AbcdInput.D[k] = 100;
        for (int j = 0; j < 4; ++j) {
            e.AbcdInput.G_IN_S[k][j] = 50;
            e.AbcdInput.S_IN_G[k][j] = 50;
        }
    }
    // A sludge made up wholly of solids; C and B stay unset, so ratios to the binder have nothing
    // to divide by either.
    e.AD_WATER = 100;
    e.SOLID_C = 5;
    e.BJ1_DECIMAL1 = u8("0");
    e.BJ1_DECIMAL2 = u8("0");
    e.BJ2_DECIMAL1 = u8("0");
    e.BJ3_DECIMAL1 = u8("1");
}

// An ordinary mix: four fine and four coarse aggregates, three waters, usage ratios.
void ordinary(TFieldCOMBIN& e)
{
    e.Input.C(1) = 320;
    e.Input.B(1) = 40;
    e.Input.W(1) = 120;
    e.Input.W(2) = 40;
    e.Input.W(3) = 10;
    const double s[4] = {300, 250, 150, 100};
    const double g[4] = {400, 300, 200, 100};
    // Slots count from 1 through S() and G() but the arrays count from 0, hence k + 1 on one side.
    // A runs from 2 to 5 and B from 3 to 6, so the aggregates each get a different correction.
    for (int k = 0; k < 4; ++k) {
        e.Input.S(k + 1) = s[k];
        e.Input.G(k + 1) = g[k];
        e.AbcdInput.A[k] = 2 + k;
        e.AbcdInput.B[k] = 3 + k;
        e.AbcdInput.C[k] = 3.5;
        e.AbcdInput.D[k] = 0.8;
    }
    // The shares add up to 100, and the third is above zero so that the ratio-based sludge names
    // find a recovered water share.
    e.MixPer.W_BI[0] = 70;
    e.MixPer.W_BI[1] = 20;
    e.MixPer.W_BI[2] = 10;
    e.AD_WATER = 4;
    e.SOLID_C = 2;
    e.SG_MILDO = 2.6;
    e.BG_MILDO = 2.65;
    e.SG_FM = 2.9;
    e.ST_FM = 2.8;
    e.BJ1_DECIMAL2 = u8("1");
    e.RATE_DECIMAL = u8("3");
    e.TN_DECIMALSIZE = u8("2");
    e.BJ2_DECIMAL1 = u8("1");
    e.BJ2_DECIMAL2 = u8("0");
    e.BJ3_DECIMAL1 = u8("0");
    e.M3_DECIMAL1 = u8("0");
    // Switches on the deduction of diluted admixture from the water; it needs the quantity and the
    // dilution set in the next two lines.
    e.W_AD = u8("AD희석량감량");
    e.Input.AD(1) = 2.5;
    e.SetAdDilution(1, 0.5);
}

// A plain search for the letters in either case, so a symbol or label containing them would fail
// as well.
bool clean(const QString& t)
{
    return !t.contains(u8("nan"), Qt::CaseInsensitive) && !t.contains(u8("inf"), Qt::CaseInsensitive);
}

// Every combination of correction names on ordinary and degenerate input: results stay finite, texts never show
// NaN or infinity, no aggregate in use leaves the field mix, and a calculation without worksheets gives the same
// results.
TEST(FieldMixSweep, EveryCorrectionNameGivesFiniteResults)
{
    // 2 inputs x 26 grading x 7 surface names x 7 values of w make 2548 cases, each calculated
    // twice.
    for (int variant = 0; variant < 2; ++variant) {
        for (const char* bj1 : kGradingNames) {
            for (const char* bj2 : kSurfaceNames) {
                for (int w = 0; w < 7; ++w) {
                    // Builds a new engine for each run because Calc() writes to its own settings,
                    // for instance clearing DWBJ_YN or changing a decimal mode; a reused engine
                    // would start the next case from altered input.
                    auto make = [&](bool worksheets) {
                        auto e = newEngine();
                        e->worksheets = worksheets;
                        if (variant == 0)
                            ordinary(*e);
                        else
                            degenerate(*e);
                        e->BJ1 = u8(bj1);
                        e->BJ2 = u8(bj2);
                        // Water names are paired with sludge names instead of being crossed with
                        // them: w of 5 and 6 use water names 0 and 1 again.
                        e->BJ3 = u8(kWaterNames[w % 5]);
                        e->DWBJ_YN = u8(kSludgeNames[w]);
                        e->Calc();
                        return e;
                    };
                    auto e = make(true);
                    // The water name is absent from the message, but the sludge name fixes w and
                    // with it the water name.
                    const std::string where =
                        std::string(bj1) + " / " + bj2 + " / " + kSludgeNames[w] + " / " + std::to_string(variant);
                    // Without worksheets: the same results, and no text built.
                    const auto bare = make(false);
                    // ASSERT ends the test at the first bad case, so one fault does not print
                    // thousands of messages.
                    ASSERT_TRUE(sameResults(*e, *bare)) << where;
                    // The rows must be empty although sameResults() has just found equal row
                    // counts: the engine keeps the count apart from the texts.
                    ASSERT_TRUE(bare->PicGrading.rows.isEmpty() && bare->PicSurface.rows.isEmpty() &&
                                bare->PicWater.rows.isEmpty())
                        << where;
                    for (int i = 0; i < fieldmix::kSlotCount; ++i) {
                        ASSERT_TRUE(std::isfinite(e->ResultMix.Qty[i])) << where << " slot " << i;
                        ASSERT_TRUE(clean(e->ResultText.Slot[i])) << where << " slot " << i;
                    }
                    ASSERT_TRUE(std::isfinite(e->UnitMassField)) << where;
                    for (const FieldMixSheet* sheet : {&e->PicGrading, &e->PicSurface, &e->PicWater})
                        for (const QString& line : sheet->lines())
                            ASSERT_TRUE(clean(line)) << where << ": " << line.toStdString();
                    // The ordinary mix fills the four fine and four coarse slots, so a zero there
                    // means a correction dropped an aggregate. The degenerate mix leaves slots
                    // empty and is exempt.
                    if (variant == 0) {
                        for (int k = 1; k <= 4; ++k) {
                            ASSERT_NE(e->ResultMix.S(k), 0.0) << where << " S" << k;
                            ASSERT_NE(e->ResultMix.G(k), 0.0) << where << " G" << k;
                        }
                    }
                }
            }
        }
    }
}

} // namespace

} // namespace fieldmix_field_mix_sweep_test
