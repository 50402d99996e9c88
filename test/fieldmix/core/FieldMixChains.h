/*
 * Fills a TFieldCOMBIN with the inputs of one of three correction chains and runs nothing itself;
 * the calculation is left to the caller. light, mid and heavy first call options for the shared
 * settings, then set quantities, percentages and mode names on the same object. Slots a chain does
 * not mention are not cleared, so pass a fresh object instead of refilling a used one.
 */
#pragma once

#include "fieldmix/engine/core/PAS_FCOMBIN.h"

// The three correction chains the engine's speed is measured on and its output is pinned by: a light, a mid-weight
// and the heaviest chain. The bench times them and the golden test keeps what they give, so both fill them here.
namespace fieldmixchains {

// The rounding of every quantity and text the three chains share.
inline void options(TFieldCOMBIN& e)
{
    e.M3_QTY = 6;
    e.BJ1_DECIMAL1 = QStringLiteral("처리안함");
    e.BJ1_DECIMAL2 = QStringLiteral("1");
    e.TN_DECIMALSIZE = QStringLiteral("1");
    e.RATE_DECIMAL = QStringLiteral("3");
    e.WRATE_DECIMAL = QStringLiteral("3");
    e.BJ2_DECIMAL1 = QStringLiteral("1");
    e.BJ2_DECIMAL2 = QStringLiteral("0");
    e.BJ3_DECIMAL1 = QStringLiteral("0");
    e.M3_DECIMAL1 = QStringLiteral("0");
}

inline void light(TFieldCOMBIN& e)
{
    options(e);
    e.Input.C(1) = 320;
    e.Input.W(1) = 170;
    e.Input.S(1) = 800;
    e.Input.G(1) = 1000;
    e.Input.AD(1) = 2.4;
    e.AbcdInput.A[0] = 3.2;
    e.AbcdInput.B[0] = 4.5;
    e.AbcdInput.C[0] = 4.1;
    e.AbcdInput.D[0] = 0.8;
    e.BJ1 = QStringLiteral("입도보정1");
    e.BJ2 = QStringLiteral("표면수단식1");
    e.BJ3 = QStringLiteral("표면수보정재료 - 시방배합재료");
}

inline void mid(TFieldCOMBIN& e)
{
    options(e);
    e.Input.C(1) = 300;
    e.Input.C(2) = 50;
    e.Input.W(1) = 120;
    e.Input.W(2) = 45;
    e.Input.B(1) = 30;
    e.Input.S(1) = 520;
    e.Input.S(2) = 310;
    e.Input.G(1) = 600;
    // Input counts from 1 and AbcdInput from 0: G(1) and G(3) are matched by entries 0 and 2 of B
    // and D below. The gap at G(2) is part of the case.
    e.Input.G(3) = 380;
    e.Input.AD(1) = 2.35;
    e.Input.AD(2) = 1.1;
    e.AbcdInput.A[0] = 3.2;
    e.AbcdInput.A[1] = 2.1;
    e.AbcdInput.B[0] = 4.5;
    e.AbcdInput.B[2] = 3.8;
    e.AbcdInput.C[0] = 4.1;
    e.AbcdInput.C[1] = 3.3;
    e.AbcdInput.D[0] = 0.8;
    e.AbcdInput.D[2] = 1.1;
    // The shares add up to 100.
    e.MixPer.W_BI[0] = 60;
    e.MixPer.W_BI[1] = 30;
    e.MixPer.W_BI[2] = 10;
    e.BJ1 = QStringLiteral("입도보정3");
    e.BJ2 = QStringLiteral("표면수단식1");
    e.BJ3 = QStringLiteral("표면수보정재료 - 시방배합재료");
    e.DWBJ_YN = QStringLiteral("보정함 일반식");
    e.AD_WATER = 3;
    e.SOLID_C = 2;
    e.W_AD = QStringLiteral("AD희석량감량");
    e.SetAdDilution(1, 0.5);
}

inline void heavy(TFieldCOMBIN& e)
{
    options(e);
    e.Input.C(1) = 300;
    e.Input.C(2) = 40;
    e.Input.B(1) = 30;
    e.Input.W(1) = 110;
    e.Input.W(2) = 40;
    e.Input.W(3) = 20;
    const double s[4] = {300, 250, 150, 100};
    const double g[4] = {400, 300, 200, 100};
    // Fills all four fine and coarse slots with values that differ within each array, so a swapped
    // index changes the result. The last round sets S(4) = 100, A[3] = 5.1 and D[3] = 1.1.
    for (int k = 0; k < 4; ++k) {
        e.Input.S(k + 1) = s[k];
        e.Input.G(k + 1) = g[k];
        e.AbcdInput.A[k] = 2.1 + k;
        e.AbcdInput.B[k] = 3.4 + k;
        e.AbcdInput.C[k] = 3.5 + 0.2 * k;
        e.AbcdInput.D[k] = 0.8 + 0.1 * k;
    }
    for (int k = 0; k < 4; ++k) {
        e.Input.AD(k + 1) = 1.2 + 0.3 * k;
        e.SetAdDilution(k + 1, 0.5);
    }
    e.BJ1 = QStringLiteral("입도보정5");
    e.BJ2 = QStringLiteral("표면수복식1");
    e.BJ3 = QStringLiteral("표면수보정재료 x 표면수");
    e.DWBJ_YN = QStringLiteral("보정함 일반식");
    e.AD_WATER = 3;
    e.SOLID_C = 2;
    e.W_AD = QStringLiteral("AD재료량감량");
}

} // namespace fieldmixchains
