// The unit-water correction of the field-mix engine and the recovered-water (sludge) modes that run inside it.

// Worksheet lines are long concatenations: build each in one allocation.
#define QT_USE_QSTRINGBUILDER

#include "fieldmix/engine/core/FieldMixNumbers.h"
#include "fieldmix/engine/core/PAS_FCOMBIN.h"

using namespace Qt::Literals::StringLiterals;
using namespace fieldmix;

namespace {

// Rounds v by the named mode while formatting, so callers may pass the unrounded value, as the
// plain WW line does with sumW.
NumberText fbm(const QString& mode, double v)
{
    return formatByText(roundingMode(mode), false, v);
}

// A number without a mode: up to four decimals, trailing zeros dropped.
NumberText fb(double v)
{
    // Used for inputs, sums and ratios that carry no mode of their own: 0.2 shows as "0.2", 350 as
    // "350".
    return decimalsText(v, 4, 0);
}

// Mode names as parseMode reads them: a single digit is the number of decimals, so 12.345 becomes
// 12.3 by kModeOne, and kModeZero rounds to a whole number.
const QString kModeOne = u"1"_s;
const QString kModeTwo = u"2"_s;
const QString kModeZero = u"0"_s;

} // namespace

// Working state of one WaterCorrect run, passed by reference through the steps. The specified
// waters and the flags stay as first read, while WW, f and some labels change on the way; the
// shares themselves go to CorrectedMix.W.
struct TFieldCOMBIN::WaterState
{
    // Unit water still to be shared out, in the same unit as the mix waters. Steps A, F and H
    // raise it by the sludge solids before they or a later step take the shares from it.
    double WW = 0;
    int f = -1;    // prime counter: f + 1 apostrophes once f >= 0
    double CB = 0; // binder C + B
    // Specified amounts of the three waters, where W3 is the recovered water. They serve as share
    // weights and are not overwritten by results.
    double W1 = 0, W2 = 0, W3 = 0;
    // True where the specified amount is not 0. These flags decide which shares get a worksheet
    // line and whether a remainder rule applies.
    bool u1 = false, u2 = false, u3 = false;
    // Copies of the specified labels, so a label created later in LblSpec must be copied here
    // again, as sludgeStepI does.
    QString L1, L2, L3;
    // Share of the recovered water as a fraction, not a percentage: 0.2 stands for 20 %.
    double rate3 = 0;

    // The primes of the current step: none before the first share-out, then one more after each step.
    QString primes() const
    {
        static const QString marks[] = {u"'"_s, u"''"_s, u"_s, u'"_s};
        if (f < 0)
            return {};
        return f < 4 ? marks[f] : QString(f + 1, u'\'');
    }
    const QString& L(int x) const { return x == 1 ? L1 : (x == 2 ? L2 : L3); }
};

// Runs after the aggregates of SpecMix, GradedMix and CorrectedMix are filled, as the surface
// water comes from them. It finds WW, lets the sludge steps adjust WW and the modes, shares WW out
// through one branch, then deducts admixture water. The members WRATE_DECIMAL, BJ3_DECIMAL1,
// DWBJ_YN, W_SUM and M3_DECIMAL1 may be rewritten, so a second run can start from other settings
// than the first.
void TFieldCOMBIN::WaterCorrect()
{
    WaterState st;
    st.W1 = SpecMix.W(1);
    st.W2 = SpecMix.W(2);
    st.W3 = SpecMix.W(3);
    st.u1 = st.W1 != 0;
    st.u2 = st.W2 != 0;
    st.u3 = st.W3 != 0;
    st.L1 = LblSpec.W(1);
    st.L2 = LblSpec.W(2);
    st.L3 = LblSpec.W(3);
    st.CB = SpecMix.SUM_C + SpecMix.SUM_B;

    // Step 1: the modes.
    if (WRATE_DECIMAL == u"0"_s)
        WRATE_DECIMAL = u"1"_s;
    else if (WRATE_DECIMAL == u"정수"_s)
        WRATE_DECIMAL = u"1자리"_s;
    // An empty name is outside the mode table, so WW below is not rounded to a chosen number of
    // decimals. waterPlainShare tests the same rule and rounds the shares to whole numbers
    // instead.
    if (SpecMix.CNT_W > 1 && SiteRules.unroundedWaterShares)
        BJ3_DECIMAL1.clear();

    // Step 2: the unit water WW, the mixing water less the surface water of the aggregates.
    const double sumW = SpecMix.SUM_W;
    // How the surface water is found: as aggregate times moisture percentage, or as the difference
    // of two aggregate weights. A text in BJ3 that matches none of the four leaves Plain, and
    // nothing is deducted.
    enum class Kind { GradedTimesMoisture, SurfaceMinusSpec, SurfaceMinusGraded, SurfaceTimesMoisture, Plain };
    Kind kind = Kind::Plain;
    if (BJ3 == u"입도보정재료 x 표면수"_s)
        kind = Kind::GradedTimesMoisture;
    else if (BJ3 == u"표면수보정재료 - 시방배합재료"_s)
        kind = Kind::SurfaceMinusSpec;
    else if (BJ3 == u"표면수보정재료 - 입도보정재료"_s)
        kind = Kind::SurfaceMinusGraded;
    else if (BJ3 == u"표면수보정재료 x 표면수"_s)
        kind = Kind::SurfaceTimesMoisture;

    if (kind == Kind::Plain) {
        st.WW = RoundByMode(BJ3_DECIMAL1, sumW);
        // The lambda reads locals and members by reference, so its text is right only while those
        // values stand. Here and below a line is added before a later statement changes WW or the
        // mode it shows; otherwise the old value is kept in a variable of its own.
        PicWater.addLine([&]() -> QString { return u"WW = ∑W = "_s + fbm(BJ3_DECIMAL1, sumW); });
    } else {
        // For the two moisture kinds this sums weight times percent, a hundred times the water;
        // for the two difference kinds it is the water itself. An aggregate of 800 with 5 % gives
        // 4000 in the first case, and 840 - 800 = 40 in the second.
        double sw = 0;
        QString terms;
        // Fine aggregates come first, then coarse, which fixes the order of the terms in the
        // worksheet formula.
        for (int fineGroup = 1; fineGroup >= 0; --fineGroup) {
            const bool fine = fineGroup == 1;
            for (int i = 1; i <= 4; ++i) {
                const double given = fine ? SpecMix.S(i) : SpecMix.G(i);
                // The specified amount decides whether an aggregate takes part, even if the graded
                // or corrected mix holds a value in that slot.
                if (given == 0)
                    continue;
                const double graded = fine ? GradedMix.S(i) : GradedMix.G(i);
                const double corrected = fine ? CorrectedMix.S(i) : CorrectedMix.G(i);
                const double moisture = fine ? Abcd.C[i - 1] : Abcd.D[i - 1];
                switch (kind) {
                case Kind::GradedTimesMoisture:
                    sw += graded * moisture;
                    break;
                case Kind::SurfaceMinusSpec:
                    sw += corrected - given;
                    break;
                case Kind::SurfaceMinusGraded:
                    sw += corrected - graded;
                    break;
                case Kind::SurfaceTimesMoisture:
                    sw += corrected * moisture;
                    break;
                case Kind::Plain:
                    break;
                }
                // The sum above must be complete whether or not texts are kept; only the symbol
                // text below can be left out.
                if (!PicWater.keepsTexts())
                    continue;
                const QString& moistSym = fine ? LblSpec.C_PRINT[i - 1] : LblSpec.D_PRINT[i - 1];
                const QString& lSpec = fine ? LblSpec.S(i) : LblSpec.G(i);
                const QString& lGraded = fine ? LblGraded.S(i) : LblGraded.G(i);
                const QString& lSurface = fine ? LblSurface.S(i) : LblSurface.G(i);
                QString term;
                switch (kind) {
                case Kind::GradedTimesMoisture:
                    term = lGraded + u"x"_s + moistSym;
                    break;
                case Kind::SurfaceMinusSpec:
                    term = u"("_s + lSurface + u"-"_s + lSpec + u")"_s;
                    break;
                case Kind::SurfaceMinusGraded:
                    term = u"("_s + lSurface + u"-"_s + lGraded + u")"_s;
                    break;
                case Kind::SurfaceTimesMoisture:
                    term = lSurface + u"x"_s + moistSym;
                    break;
                case Kind::Plain:
                    break;
                }
                if (!fine)
                    terms += u" + "_s;
                terms += term;
                if (fine && i < 4 && SpecMix.S(i + 1) != 0)
                    terms += u" + "_s;
            }
        }
        const bool byHundred = kind == Kind::GradedTimesMoisture || kind == Kind::SurfaceTimesMoisture;
        if (byHundred) {
            // Scales the mixing water up to match sw before dividing: with sumW 170 and sw 4000,
            // (17000 - 4000) / 100 = 130.
            st.WW = RoundByMode(BJ3_DECIMAL1, safeDiv(sumW * 100 - sw, 100));
            PicWater.addLine([&]() -> QString { return u"WW = (Wx100 - ("_s + terms + u")) / 100"_s; });
            // This rule only moves the result to the end of the line; the value of WW is the same
            // in both layouts.
            if (kind == Kind::SurfaceTimesMoisture && SiteRules.waterResultLast)
                PicWater.addLine([&]() -> QString {
                    return u"("_s + fb(sumW * 100) + u" - "_s + fb(sw) + u") / 100  = "_s + fbm(BJ3_DECIMAL1, st.WW);
                });
            else
                PicWater.addLine([&]() -> QString {
                    return fbm(BJ3_DECIMAL1, st.WW) + u" = ("_s + fb(sumW * 100) + u" - "_s + fb(sw) + u") / 100"_s;
                });
        } else {
            // Here sw is already a weight, so it is deducted directly: 170 - 40 = 130.
            st.WW = RoundByMode(BJ3_DECIMAL1, sumW - sw);
            PicWater.addLine([&]() -> QString { return u"WW = (W - ("_s + terms + u")) "_s; });
            PicWater.addLine([&]() -> QString {
                return fbm(BJ3_DECIMAL1, st.WW) + u" = "_s + fb(sumW) + u" - "_s + fb(sw) + u" "_s;
            });
        }
    }

    // Step 3: a plant rule that shares the water out to one decimal.
    const bool restoreMode = SpecMix.CNT_W > 1 && SiteRules.oneDecimalWaterShares;
    // Saved after step 1, so the restore brings back the emptied name if that rule applied. The
    // switch comes after WW is rounded, which leaves WW in its own mode and puts the later shares
    // in one decimal.
    const QString savedMode = BJ3_DECIMAL1;
    if (restoreMode)
        BJ3_DECIMAL1 = u"1자리"_s;

    // Step 4: sludge state and the mode adjustments.
    st.f = -1;
    // Start values for the reported sludge figures. sludgeStepE replaces the concentration and one
    // branch of sludgeStepI the solids ratio; the other paths leave the inputs standing.
    SludgeConc = AD_WATER;
    SludgeSolids = SOLID_C;
    const QString& WR = WRATE_DECIMAL;
    const double wbi3 = MixPer.W_BI[2];
    // A configured percentage has priority over the specified amounts. A value of 20 gives 0.2;
    // without it, waters of 120, 0 and 30 give 30 / 150 = 0.2. Both are then rounded by the share
    // mode.
    if (wbi3 != 0)
        st.rate3 = RoundByMode(WR, wbi3 / 100);
    else
        st.rate3 = RoundByMode(WR, safeDiv(st.W3, st.W1 + st.W2 + st.W3));
    // Step A must raise WW before anything is shared out by it.
    sludgeStepA(st);
    // Step B may empty or set DWBJ_YN and W_SUM, which the branches below test, so it has to run
    // before them.
    sludgeStepB(st);

    // Step 5: the share-out of WW.
    const bool adOk = AD_WATER != 0 && !(AD_WATER < DWBJ_MIN);
    // The summed share is tested first and so wins over the sludge modes below. That is why
    // sludgeStepB empties W_SUM for the modes that have to reach their own step.
    if (W_SUM == u"합산계산함"_s) {
        waterSummedShare(st);
    } else if (DWBJ_YN == u"보정함 비율농도"_s && SOLID_C != 0 && wbi3 != 0) {
        sludgeStepE(st);
    } else if (DWBJ_YN == u"보정함 비율농도 G"_s && adOk) {
        sludgeStepF(st);
    } else if (DWBJ_YN == u"보정함 일반식 NEW"_s) {
        sludgeStepG(st);
    } else if (DWBJ_YN == u"보정함 일반식 G"_s && adOk && (wbi3 != 0 || st.W3 != 0)) {
        sludgeStepH(st);
    } else if (DWBJ_YN == u"보정함 측정농도"_s && (AD_WATER != 0 || SOLID_C != 0)) {
        sludgeStepI(st);
    } else {
        waterPlainShare(st);
        // Reads the shares that waterPlainShare has just written, so it must follow it. The summed
        // share handles the same sludge mode inside its own W3 part.
        sludgeStepC(st);
    }

    // Step 6: the water that diluted admixtures bring along.
    waterAdmixture(st);

    // Restored after step 6, so the admixture deduction still rounds to one decimal. This also
    // replaces the whole-number mode that sludgeStepF may have set in BJ3_DECIMAL1.
    if (restoreMode)
        BJ3_DECIMAL1 = savedMode;

    // Taken last because the steps above add rows.
    PicWaterHeight = (long double)PicWater.rowCount() * 15.1181L;
}

void TFieldCOMBIN::waterPlainShare(WaterState& st)
{
    // A copy, because the plant rule below changes the mode for this method alone and the member
    // must keep its value.
    QString M1 = BJ3_DECIMAL1;
    const QString& WR = WRATE_DECIMAL;
    const bool site = SiteRules.unroundedWaterShares;
    if (SpecMix.CNT_W > 1) {
        // Rounded before M1 may change, so the amount to be shared follows BJ3_DECIMAL1 even where
        // the shares become whole numbers.
        const double p = RoundByMode(M1, st.WW - st.W3);
        const double s1 = RoundByMode(WR, safeDiv(st.W1, st.W1 + st.W2));
        if (site)
            M1 = kModeZero;
        const double cw1 = RoundByMode(M1, p * s1);
        CorrectedMix.W(1) = cw1;
        const QString pr = st.primes();
        if (st.u1 && st.u2) {
            PicWater.addLine([&]() -> QString {
                QString label = u"W"_s + st.L1 + pr;
                if (st.u3)
                    label += u" = (WW - "_s + st.L3 + u") x "_s + st.L1 + u" / ("_s + st.L1 + u"+"_s + st.L2 + u")"_s;
                else
                    label += u" = WW x "_s + st.L1 + u" / ("_s + st.L1 + u"+"_s + st.L2 + u")"_s;
                const QString pText = site ? fb(p) : fbm(M1, p);
                return label + u" = "_s + pText + u" x "_s + fbm(WR, s1) + u"  "_s + u" = "_s + fbm(M1, cw1);
            });
        } else if (st.u1 && st.u3) {
            // Without W2 the share s1 is W1 / W1 = 1, so the formula is shown as a plain
            // difference.
            PicWater.addLine([&]() -> QString {
                return u"W"_s + st.L1 + pr + u" = WW - "_s + st.L3 + u" = "_s + fbm(M1, st.WW) + u" - "_s + fb(st.W3) +
                       u"  = "_s + fbm(M1, cw1);
            });
        }
        const double p2 = st.WW - st.W3;
        const double s2 = RoundByMode(WR, safeDiv(st.W2, st.W1 + st.W2));
        // With recovered water, or under the plant rule, W2 keeps this product and is rounded
        // independently of W1.
        double v = p2 * s2;
        // Two waters and no recovered water: W2 takes what W1 left, so the shares add up to WW.
        if (!site && st.u1 && st.u2 && !st.u3)
            v = p2 - cw1;
        const double cw2 = RoundByMode(M1, v);
        CorrectedMix.W(2) = cw2;
        if (st.u1 && st.u2) {
            PicWater.addLine([&]() -> QString {
                QString label = u"W"_s + st.L2 + pr;
                if (st.u3)
                    label += u" = (WW - "_s + st.L3 + u") x "_s + st.L2 + u" / ("_s + st.L1 + u"+"_s + st.L2 + u")"_s;
                else
                    label += u" = WW x "_s + st.L2 + u" / ("_s + st.L1 + u"+"_s + st.L2 + u")"_s;
                const QString p2Text = site ? fb(p2) : fbm(M1, p2);
                return label + u" = "_s + p2Text + u" x "_s + fbm(WR, s2) + u"  "_s + u" = "_s + fbm(M1, cw2);
            });
        } else if (st.u2 && st.u3) {
            PicWater.addLine(
                [&]() -> QString { return u"W"_s + st.L2 + pr + u" = WW - "_s + st.L3 + u" = "_s + fbm(M1, cw2); });
        }
        // Copied unrounded and as specified, since it was taken off WW before the split.
        CorrectedMix.W(3) = st.W3;
        // One share-out is done: the lines of sludgeStepC and waterAdmixture now carry one more
        // prime than the lines above.
        ++st.f;
    } else if (SpecMix.CNT_W == 1) {
        // A lone W1 or W3 takes all of WW, and no worksheet line is added because nothing is
        // split.
        if (st.u1)
            CorrectedMix.W(1) = RoundByMode(M1, st.WW);
        else if (st.u3)
            CorrectedMix.W(3) = RoundByMode(M1, st.WW);
        ++st.f;
    }
}

// Shares WW over the sum of all three waters, so recovered water shrinks or grows with the others.
// With WW 140 and waters 100, 60 and 40, the shares 0.5 and 0.3 give 70 and 42, and W3 takes the
// remaining 28.
void TFieldCOMBIN::waterSummedShare(WaterState& st)
{
    const QString& M1 = BJ3_DECIMAL1;
    const QString& WR = WRATE_DECIMAL;
    const double total = st.W1 + st.W2 + st.W3;
    const QString pr = st.primes();
    const double s1 = RoundByMode(WR, safeDiv(st.W1, total));
    const double cw1 = RoundByMode(M1, st.WW * s1);
    CorrectedMix.W(1) = cw1;
    if ((st.u1 && st.u2) || (st.u1 && st.u3 && !st.u2))
        PicWater.addLine([&]() -> QString {
            return u"W"_s + st.L1 + pr + u" = WW x "_s + st.L1 + u" / W "_s + u" = "_s + fbm(M1, st.WW) + u" x ("_s +
                   fb(st.W1) + u" / "_s + fb(total) + u") = "_s + fbm(M1, cw1);
        });
    const double s2 = RoundByMode(WR, safeDiv(st.W2, total));
    double v = st.WW * s2;
    // Without recovered water W2 takes the remainder, so the two add up to WW; with it, the
    // remainder goes to W3 below.
    if (st.u1 && st.u2 && !st.u3)
        v = st.WW - cw1;
    const double cw2 = RoundByMode(M1, v);
    CorrectedMix.W(2) = cw2;
    if ((st.u1 && st.u2) || (st.u2 && st.u3))
        PicWater.addLine([&]() -> QString {
            return u"W"_s + st.L2 + pr + u" = WW x "_s + st.L2 + u" / W "_s + u" = "_s + fbm(M1, st.WW) + u" x ("_s +
                   fb(st.W2) + u" / "_s + fb(total) + u") = "_s + fbm(M1, cw2);
        });
    if (st.u3) {
        // The remainder gathers the rounding differences of the first two shares. If W3 is the
        // only water, both shares are 0 and it gets all of WW.
        double cw3 = st.WW - cw1 - cw2;
        // Step D of the general sludge mode: the recovered water's sludge needs its own water.
        const bool sludge = DWBJ_YN == u"보정함 일반식"_s && AD_WATER != 0 && !(AD_WATER < DWBJ_MIN);
        // Uses the specified W3, not the remainder: with W3 40 and a concentration of 5 %, 5 x 40
        // / 100 = 2 is added, so 28 becomes 30.
        if (sludge)
            cw3 += AD_WATER * st.W3 / 100;
        cw3 = RoundByMode(M1, cw3);
        CorrectedMix.W(3) = cw3;
        PicWater.addLine([&]() -> QString {
            QString label = u"W"_s + st.L3 + pr;
            QString numbers;
            if (st.u1 && st.u2) {
                label += u" = (WW - W"_s + st.L1 + pr + u" - W"_s + st.L2 + pr + u")"_s;
                numbers = u"("_s + fbm(M1, st.WW) + u" - "_s + fbm(M1, cw1) + u" - "_s + fbm(M1, cw2) + u")"_s;
            } else if (st.u1) {
                label += u" = (WW - W"_s + st.L1 + pr + u")"_s;
                numbers = u"("_s + fbm(M1, st.WW) + u" - "_s + fbm(M1, cw1) + u")"_s;
            } else if (st.u2) {
                label += u" = (WW - W"_s + st.L2 + pr + u")"_s;
                numbers = u"("_s + fbm(M1, st.WW) + u" - "_s + fbm(M1, cw2) + u")"_s;
            } else {
                label += u" = WW"_s;
                numbers = fbm(M1, st.WW);
            }
            if (sludge) {
                label += u" + ("_s + st.L3 + u" x 슬러지수농도 / 100) "_s;
                numbers += u" + ("_s + fb(st.W3) + u" x "_s + fb(AD_WATER) + u" / 100)"_s;
            }
            return label + u" = "_s + numbers + u" = "_s + fbm(M1, cw3);
        });
    }
}

// In the general sludge mode, raises WW by the solids that the binder allows: binder 350 and
// SOLID_C 2 give 7, so a WW of 130 becomes 137. It does nothing without a solids ratio or a
// specified recovered water.
void TFieldCOMBIN::sludgeStepA(WaterState& st)
{
    if (DWBJ_YN != u"보정함 일반식"_s || SOLID_C == 0 || !st.u3)
        return;
    const QString& M1 = BJ3_DECIMAL1;
    const double sc = RoundByMode(kModeTwo, st.CB * SOLID_C / 100);
    const double old = st.WW;
    st.WW = RoundByMode(M1, st.WW + sc);
    PicWater.addLine([&]() -> QString {
        return u"WW = WW + (C x 고형분율) / 100 "_s + u" = "_s + fbm(M1, old) + u" + ("_s + fb(st.CB) + u" x "_s +
               fb(SOLID_C) + u") /100 = "_s + fbm(M1, st.WW);
    });
}

// Settles which share-out branch WaterCorrect will take, by changing DWBJ_YN and W_SUM only; no
// amount is computed here.
void TFieldCOMBIN::sludgeStepB(WaterState& st)
{
    const bool adMissing = AD_WATER == 0 || AD_WATER < DWBJ_MIN;
    if (DWBJ_YN == u"보정함 일반식 G"_s) {
        // Without a usable concentration the sludge mode is dropped, and the waters are shared out
        // by the summed or the plain rule.
        if (adMissing)
            DWBJ_YN.clear();
        else if (MixPer.W_BI[2] != 0 || st.W3 != 0)
            W_SUM.clear();
    }
    if (DWBJ_YN == u"보정함 비율농도 G"_s) {
        if (adMissing)
            DWBJ_YN.clear();
        else
            W_SUM.clear();
    }
    if (DWBJ_YN == u"보정함 일반식 NEW"_s) {
        // Fresh water without recovered water has no sludge to correct, so the summed share is
        // forced. In the other cases W_SUM is emptied to let sludgeStepG run.
        if ((st.u1 || st.u2) && !st.u3)
            W_SUM = u"합산계산함"_s;
        else
            W_SUM.clear();
    }
}

// Adds the sludge part of the recovered water to a fresh water after the plain share-out. With W3
// 30 and a concentration of 5 %, 1.5 is added, and a W1 of 72 becomes 73.5 at one decimal.
void TFieldCOMBIN::sludgeStepC(WaterState& st)
{
    if (DWBJ_YN != u"보정함 일반식"_s || AD_WATER == 0 || AD_WATER < DWBJ_MIN || !(st.u1 || st.u2) || !st.u3)
        return;
    const QString& M1 = BJ3_DECIMAL1;
    const QString pr = st.primes();
    const double cw3 = CorrectedMix.W(3);
    const double s = cw3 * AD_WATER / 100;
    // The larger fresh water takes the addition; on a tie it is W1. waterAdmixture chooses in the
    // same way.
    const int x = CorrectedMix.W(1) >= CorrectedMix.W(2) ? 1 : 2;
    const double old = CorrectedMix.W(x);
    CorrectedMix.W(x) = RoundByMode(M1, old + s);
    // The primed symbol is what waterAdmixture later names as the amount it deducts from.
    if (worksheets)
        LblSurface.W(x) = st.L(x) + pr;
    PicWater.addLine([&]() -> QString {
        return u"W"_s + st.L(x) + pr + u" = W"_s + st.L(x) + u" + ("_s + st.L3 + u" x 슬러지수농도 / 100) "_s +
               u" = "_s + fbm(M1, old) + u" + ("_s + fb(cw3) + u" x "_s + fb(AD_WATER) + u" / 100)"_s + u" = "_s +
               fbm(M1, CorrectedMix.W(x));
    });
    ++st.f;
}

// Takes W3 from the configured ratio and the solids from the binder, then lets W1 fill up. With WW
// 150, ratio 20, binder 350 and SOLID_C 2: W3 is 30, the solids 7 and W1 150 - 30 + 7 = 127.
void TFieldCOMBIN::sludgeStepE(WaterState& st)
{
    const QString& M1 = BJ3_DECIMAL1;
    const QString pr = st.primes();
    const double r = RoundByMode(WRATE_DECIMAL, MixPer.W_BI[2] / 100);
    const double cw3 = RoundByMode(M1, st.WW * r);
    CorrectedMix.W(3) = cw3;
    PicWater.addLine([&]() -> QString {
        return u"W"_s + st.L3 + pr + u" = WW x ("_s + st.L3 + u"비율 / 100) "_s + u" = "_s + fbm(M1, st.WW) + u" x "_s +
               fb(r) + u" = "_s + fbm(M1, cw3);
    });
    const double ss = RoundByMode(kModeOne, st.CB * SOLID_C / 100);
    PicWater.addLine([&]() -> QString {
        return u"슬러지고형분량(SS) = 관리고형분율/100 x 결합재량(C+B)"_s + u" = "_s + u"("_s + fb(SOLID_C) +
               u"/100) x "_s + fb(st.CB) + u" = "_s + fbm(kModeOne, ss);
    });
    // The solids are added back because part of the recovered water's weight is sludge and not
    // water.
    const double cw1 = RoundByMode(M1, st.WW - cw3 + ss);
    CorrectedMix.W(1) = cw1;
    CorrectedMix.W(2) = st.W2;
    PicWater.addLine([&]() -> QString {
        return u"W"_s + st.L1 + pr + u" = (WW -"_s + st.L3 + pr + u") + 슬러지고형분량"_s + u" = "_s + u"("_s +
               fbm(M1, st.WW) + u" - "_s + fbm(M1, cw3) + u") + "_s + fbm(kModeOne, ss) + u" = "_s + fbm(M1, cw1);
    });
    // The concentration follows from the ratio here instead of being read: 2 / 30 x 350 = 23.3 %.
    // It replaces the start value set in WaterCorrect.
    const double conc = RoundByMode(kModeOne, safeDiv(SOLID_C, cw3) * st.CB);
    SludgeConc = conc;
    PicWater.addLine([&]() -> QString {
        return u"슬러지농도(%) = (관리고형분율 / W"_s + st.L3 + pr + u") x 결합재량(C+B)  "_s + u" = "_s + u"("_s +
               fb(SOLID_C) + u" / "_s + fb(cw3) + u") x"_s + fb(st.CB) + u" = "_s + fbm(kModeOne, conc);
    });
    SSP = fb(SOLID_C);
}

// Derives the solids ratio from the measured concentration, raises WW by it and shares the raised
// WW. With WW 150, share 0.2, concentration 7 and binder 350: recovered water 30, ratio 7 x 30 /
// 350 = 0.6 %, WW 152.1, W3 30 and W1 122.
void TFieldCOMBIN::sludgeStepF(WaterState& st)
{
    const QString pr = st.primes();
    // Without a share for W3, W1 gets all of WW, and neither the modes nor SSP are changed.
    if (st.rate3 == 0) {
        CorrectedMix.W(1) = st.WW;
        CorrectedMix.W(2) = st.W2;
        return;
    }
    // A copy, since this step overwrites BJ3_DECIMAL1 below and a reference would change with it.
    const QString M1 = BJ3_DECIMAL1;
    const double rw = RoundByMode(kModeOne, st.rate3 * st.WW);
    PicWater.addLine([&]() -> QString {
        return u"회수수량 = WW x ("_s + st.L3 + u"비율 / 100) "_s + u" = "_s + fbm(M1, st.WW) + u" x "_s +
               fb(st.rate3) + u" = "_s + fbm(kModeOne, rw);
    });
    const double ssp = RoundByMode(kModeOne, safeDiv(AD_WATER * rw, st.CB));
    SSP = fbm(kModeOne, ssp);
    PicWater.addLine([&]() -> QString {
        return u"슬러지고형분율(SSP)% =  관리슬러지농도 x  회수수량 / 결합재(C+B) "_s + u" = "_s + fb(AD_WATER) +
               u" x "_s + fbm(kModeOne, rw) + u" / "_s + fb(st.CB) + u" = "_s + fbm(kModeOne, ssp);
    });
    // Binder times percent, so still a hundred times the weight: 350 x 0.6 = 210, which adds 2.1
    // to WW.
    const double q = RoundByMode(kModeOne, st.CB * ssp);
    const double old = st.WW;
    st.WW = RoundByMode(kModeOne, q / 100 + st.WW);
    PicWater.addLine([&]() -> QString {
        return u"WW = WW + (슬러지고형분율 x 결합재량(C+B)) / 100 "_s + u" = "_s + fbm(M1, old) + u" + "_s + fb(q) +
               u" / 100"_s + u" = "_s + fbm(kModeOne, st.WW);
    });
    // This mode weighs the waters in whole kilograms, also in the final result.
    BJ3_DECIMAL1 = kModeZero;
    // Nothing in this run sets this mode back, while BJ3_DECIMAL1 may be restored by WaterCorrect.
    M3_DECIMAL1 = kModeZero;
    // Taken from the raised WW, unlike the recovered amount above, which was needed to find the
    // raise.
    const double cw3 = RoundByMode(kModeZero, st.WW * st.rate3);
    CorrectedMix.W(3) = cw3;
    PicWater.addLine([&]() -> QString {
        return u"W"_s + st.L3 + pr + u" = WW x ("_s + st.L3 + u"비율 / 100) "_s + u" = "_s + fbm(kModeOne, st.WW) +
               u" x "_s + fb(st.rate3) + u" = "_s + fbm(kModeZero, cw3);
    });
    // W1 is what the already rounded W3 leaves over, so rounding W3 does not lose water.
    const double cw1 = RoundByMode(kModeZero, st.WW - cw3);
    CorrectedMix.W(1) = cw1;
    CorrectedMix.W(2) = st.W2;
    PicWater.addLine([&]() -> QString {
        return u"W"_s + st.L1 + pr + u" = WW - "_s + st.L3 + u" = "_s + fbm(kModeOne, st.WW) + u" - "_s +
               fbm(kModeZero, cw3) + u" = "_s + fbm(kModeZero, cw1);
    });
}

// Shares WW by ratio for W3 and, if there is one, W2, and lets W1 take the rest plus the solids.
// With WW 150, shares 0.2 and 0.3 and a concentration of 5: W3 is 30, W2 45, the solids 1.5 and W1
// 150 + 1.5 - 30 - 45 = 76.5 at one decimal.
void TFieldCOMBIN::sludgeStepG(WaterState& st)
{
    // Without a share for the recovered water (its share rounds to nothing) this mode has nothing to share out
    // by; the waters are shared out plainly rather than all left at 0.
    if (st.rate3 == 0) {
        waterPlainShare(st);
        return;
    }
    const QString& M1 = BJ3_DECIMAL1;
    const QString pr = st.primes();
    const double cw3 = RoundByMode(M1, st.rate3 * st.WW);
    CorrectedMix.W(3) = cw3;
    PicWater.addLine([&]() -> QString {
        return u"W"_s + st.L3 + u" = WW x ("_s + st.L3 + u"비율 / 100) "_s + u" = "_s + fbm(M1, st.WW) + u" x "_s +
               fb(st.rate3) + u" = "_s + fbm(M1, cw3);
    });
    // Configured percentages count for W2 only when both W1 and W2 have one; otherwise W2 needs
    // two specified fresh waters and takes its share of the specified total.
    const bool byRatio = MixPer.W_BI[0] != 0 && MixPer.W_BI[1] != 0;
    const bool second = byRatio || (st.u1 && st.u2);
    // Stays 0 without a second fresh water, and CorrectedMix.W(2) is then not written.
    double cw2 = 0;
    if (second) {
        const double rate2 = byRatio ? RoundByMode(WRATE_DECIMAL, MixPer.W_BI[1] / 100)
                                     : RoundByMode(WRATE_DECIMAL, safeDiv(st.W2, st.W1 + st.W2 + st.W3));
        cw2 = RoundByMode(M1, st.WW * rate2);
        CorrectedMix.W(2) = cw2;
        PicWater.addLine([&]() -> QString {
            return u"W"_s + st.L2 + u" = WW x ("_s + st.L2 + u"비율 / 100) "_s + u" = "_s + fbm(M1, st.WW) + u" x "_s +
                   fb(rate2) + u" = "_s + fbm(M1, cw2);
        });
    }
    double ss = 0;
    if (AD_WATER != 0) {
        // The solids come from the rounded W3; without binder they are taken as 0.
        ss = RoundByMode(kModeOne, st.CB == 0 ? 0.0 : cw3 * AD_WATER / 100);
        PicWater.addLine([&]() -> QString {
            return u"슬러지 고형분량(SS) = (W"_s + st.L3 + u" x 슬러지농도(SC)) / 100 "_s + u" = "_s + u"("_s +
                   fbm(M1, cw3) + u" x "_s + fb(AD_WATER) + u")"_s + u" / "_s + fb(100) + u" = "_s + fbm(kModeOne, ss);
        });
        const double ssp = RoundByMode(kModeOne, safeDiv(ss, st.CB) * 100);
        PicWater.addLine([&]() -> QString {
            return u"슬러지 고형분율(SSP) =  슬러지 고형분량(SS) / 결합재량(C+B) x 100 "_s + u" = "_s +
                   fbm(kModeOne, ss) + u" / "_s + fb(st.CB) + u" x "_s + fb(100) + u" = "_s + fbm(kModeOne, ssp);
        });
        SSP = fbm(kModeOne, ssp);
    }
    // Computed last, so W1 absorbs the rounding of the other shares.
    const double cw1 = RoundByMode(M1, st.WW + ss - cw3 - (second ? cw2 : 0.0));
    CorrectedMix.W(1) = cw1;
    if (AD_WATER != 0)
        PicWater.addLine([&]() -> QString {
            return u"W"_s + st.L1 + pr + u" = WW + SS - "_s + st.L3 + (second ? u" - "_s + st.L2 : QString()) +
                   u" = "_s + fbm(kModeOne, st.WW) + u" + "_s + fbm(kModeOne, ss) + u" - "_s + fbm(M1, cw3) +
                   (second ? u" - "_s + fbm(M1, cw2) : QString()) + u" = "_s + fbm(M1, cw1);
        });
    else
        PicWater.addLine([&]() -> QString {
            return u"W"_s + st.L1 + pr + u" = WW  - "_s + st.L3 + (second ? u" - "_s + st.L2 : QString()) + u" = "_s +
                   fbm(kModeOne, st.WW) + u" - "_s + fbm(M1, cw3) + (second ? u" -"_s + fbm(M1, cw2) : QString()) +
                   u" = "_s + fbm(M1, cw1);
        });
}

// Works in the final-result mode M3_DECIMAL1 instead of BJ3_DECIMAL1. With WW 150, share 0.2 and a
// concentration of 5: W3 is 30, the solids 1.5, WW becomes 151.5 and W1 121.5 at one decimal.
void TFieldCOMBIN::sludgeStepH(WaterState& st)
{
    const QString& M1 = BJ3_DECIMAL1;
    const QString& MF = M3_DECIMAL1;
    const QString pr = st.primes();
    const double cw3 = RoundByMode(MF, st.WW * st.rate3);
    CorrectedMix.W(3) = cw3;
    PicWater.addLine([&]() -> QString {
        return u"W"_s + st.L3 + u" = WW x ("_s + st.L3 + u"비율 / 100) "_s + u" = "_s + fbm(M1, st.WW) + u" x "_s +
               fb(st.rate3) + u" = "_s + fbm(MF, cw3);
    });
    const double v = RoundByMode(SSP_DECIMAL, st.CB == 0 ? 0.0 : cw3 * AD_WATER / 100);
    SSP = fbm(kModeOne, v);
    PicWater.addLine([&]() -> QString {
        return u"고형분 보정물량 = (W"_s + st.L3 + u" x 측정농도 ) / 100 "_s + u" = "_s + u"("_s + fbm(MF, cw3) +
               u" x "_s + fb(AD_WATER) + u")"_s + u" / "_s + fb(100) + u" = "_s + fbm(kModeOne, v);
    });
    const double old = st.WW;
    // W3 is not taken again from the raised WW, so the whole raise goes to W1.
    st.WW = RoundByMode(MF, st.WW + v);
    PicWater.addLine([&]() -> QString {
        return u"WW = WW + 고형분 보정물량 "_s + u" = "_s + fbm(M1, old) + u" + "_s + fb(v) + u" = "_s + fbm(MF, st.WW);
    });
    const double cw1 = RoundByMode(MF, st.WW - cw3);
    CorrectedMix.W(1) = cw1;
    CorrectedMix.W(2) = st.W2;
    PicWater.addLine([&]() -> QString {
        return u"W"_s + st.L1 + pr + u" = WW - W"_s + st.L3 + u" = "_s + fbm(MF, st.WW) + u" - "_s + fbm(MF, cw3) +
               u" = "_s + fbm(MF, cw1);
    });
}

// Compares the solids WW would carry at the measured concentration (ssA) with the solids the
// binder allows (ssB); the smaller one governs. With WW 150, concentration 5 and binder 350, ssA
// is 7.89. SOLID_C 2 allows 7, so recovered water is limited; SOLID_C 3 allows 10.5, so it can
// supply everything.
void TFieldCOMBIN::sludgeStepI(WaterState& st)
{
    const QString& M1 = BJ3_DECIMAL1;
    const QString pr = st.primes();
    // A concentration of 100 % is no valid reading; it contributes no sludge rather than dividing by zero.
    const double ssA = AD_WATER == 0 ? 0.0 : safeDiv(AD_WATER, 100 - AD_WATER) * st.WW;
    const double ssB = SOLID_C == 0 ? 0.0 : st.CB * SOLID_C / 100;
    auto ensureSymbol = [&](int w) {
        // This step can give an amount to a water that the specified mix does not use. Such a slot
        // needs a symbol and a code, while an existing symbol is kept.
        if (LblSpec.W(w).isEmpty()) {
            LblSpec.W(w) = u"W"_s + QString::number(w);
            SlotCode.W(w) = u"W"_s + QString::number(w);
        }
    };
    if (ssA > ssB) {
        SSP = fbm(kModeOne, SOLID_C);
        // The recovered water that carries just the allowed solids: 2 / 5 x 350 = 140, and 5 % of
        // 140 is the 7 found below.
        const double cw3 = RoundByMode(M1, safeDiv(SOLID_C, AD_WATER) * st.CB);
        CorrectedMix.W(3) = cw3;
        ensureSymbol(3);
        // Refreshes the copy, since ensureSymbol may have just filled the label; the lines below
        // would otherwise show an empty one.
        st.L3 = LblSpec.W(3);
        PicWater.addLine([&]() -> QString {
            return u"W"_s + st.L3 + pr + u" = (관리고형분율 / 관리슬러지농도) x 결합재량(C+B) "_s + u" = "_s +
                   fb(SOLID_C) + u" / "_s + fb(AD_WATER) + u" x "_s + fb(st.CB) + u" = "_s + fbm(M1, cw3);
        });
        const double ss = RoundByMode(kModeOne, st.CB * SOLID_C / 100);
        PicWater.addLine([&]() -> QString {
            return u"슬러지고형분량(SS) = 관리고형분율 / 100 x  결합재량(C+B)"_s + u" = "_s + fb(SOLID_C) +
                   u" / 100 x "_s + fb(st.CB) + u" = "_s + fbm(kModeOne, ss);
        });
        // Fresh water covers what is missing: 150 - 140 + 7 = 17.
        const double cw1 = RoundByMode(M1, st.WW - cw3 + ss);
        CorrectedMix.W(1) = cw1;
        ensureSymbol(1);
        st.L1 = LblSpec.W(1);
        PicWater.addLine([&]() -> QString {
            return u"W"_s + st.L1 + pr + u" = (WW - W"_s + st.L3 + pr + u") + 슬러지고형분량(SS)"_s + u" = "_s +
                   u"("_s + fbm(M1, st.WW) + u" - "_s + fbm(M1, cw3) + u") + "_s + fbm(kModeOne, ss) + u" = "_s +
                   fbm(M1, cw1);
        });
    } else {
        const double ss = RoundByMode(kModeOne, ssA);
        PicWater.addLine([&]() -> QString {
            return u"슬러지고형분량(SS) = WW x 관리슬러지농도 / (100-관리슬러지농도)  "_s + u" = "_s + fbm(M1, st.WW) +
                   u" x "_s + fb(AD_WATER) + u"/"_s + fb(100 - AD_WATER) + u" = "_s + fbm(kModeOne, ss);
        });
        // Recovered water replaces the whole unit water, and its weight is raised by the solids it
        // carries: 150 + 7.9 = 157.9.
        const double cw3 = RoundByMode(M1, st.WW + ss);
        CorrectedMix.W(3) = cw3;
        ensureSymbol(3);
        st.L3 = LblSpec.W(3);
        PicWater.addLine([&]() -> QString {
            return u"W"_s + st.L3 + pr + u" = WW + 슬러지고형분량(SS)"_s + u" = "_s + fbm(M1, st.WW) + u" + "_s +
                   fbm(kModeOne, ss) + u" = "_s + fbm(M1, cw3);
        });
        const double ssp = RoundByMode(kModeOne, safeDiv(ss, st.CB) * 100);
        SSP = fbm(kModeOne, ssp);
        // Reports the ratio actually reached, 7.9 / 350 x 100 = 2.3 %, in place of the allowed
        // one.
        SludgeSolids = ssp;
        PicWater.addLine([&]() -> QString {
            return u"슬러지고형분율(SSP)(%)"_s + u" = (슬러지고형분량(SS) / 결합재(C+B) ) x 100"_s + u" = "_s + fb(ss) +
                   u" / "_s + fb(st.CB) + u" x 100 "_s + u" = "_s + fbm(kModeOne, ssp);
        });
    }
}

// Deducts admixture water from the larger fresh water, so it must run after the share-out. An
// admixture of 2.5 with dilution 3 counts 7.5 in the dilution mode and 10 in the whole mode; any
// other W_AD deducts nothing.
void TFieldCOMBIN::waterAdmixture(WaterState& st)
{
    const bool dilutionOnly = W_AD == u"AD희석량감량"_s;
    const bool whole = W_AD == u"AD재료량감량"_s;
    if (!dilutionOnly && !whole)
        return;
    double s = 0;
    for (int a = 1; a <= 10; ++a) {
        const double r = AdDilution[a - 1];
        if (dilutionOnly) {
            if (r != 0)
                s += roundDigits(2, SpecMix.AD(a) * r);
        } else {
            // An undiluted admixture also counts here, with its own weight. Rounding is done per
            // admixture, before the sum.
            s += roundDigits(2, SpecMix.AD(a) * (1 + r));
        }
    }
    // Comes before the early return, so the labels are filled even with nothing to deduct. A label
    // primed by sludgeStepC is not empty and stays.
    for (int w = 1; w <= 3 && worksheets; ++w)
        if (LblSurface.W(w).isEmpty())
            LblSurface.W(w) = LblSpec.W(w);
    if (s == 0)
        return;
    const QString& M1 = BJ3_DECIMAL1;
    const int x = CorrectedMix.W(1) >= CorrectedMix.W(2) ? 1 : 2;
    QString tail;
    if (dilutionOnly)
        tail = u" -(AD x AD희석비)"_s;
    else
        tail = x == 1 ? u" -(AD x (AD희석비+1) )"_s : u" -(AD x (AD희석비+1))"_s;
    // Keeps the amount before the deduction for the worksheet line.
    const double cw = CorrectedMix.W(x);
    PicWater.addLine([&]() -> QString {
        return u"W"_s + st.L(x) + st.primes() + u" = W"_s + LblSurface.W(x) + tail + u" = "_s + fbm(M1, cw) + u" - "_s +
               fbm(kModeTwo, s) + u" = "_s + fbm(M1, cw - s);
    });
    CorrectedMix.W(x) = RoundByMode(M1, cw - s);
}
