#pragma once

// The slump variants of a decided trial mix (SH_Slump_Kesan in TrialKesan.h): the water and S/a of a variant.

namespace mixdesign {

// The unit water and S/a of one slump variant, every intermediate value as the report prints it.
struct SlumpVariant
{
    double dwSlump = 0;         // (slump_v − slump_base) / 10 × k_slump × W_base / 100, to 2 decimals
    double w1 = 0, w1x = 0;     // W_base + ΔW_slump to the water digits, and to one digit more
    double saV = 0;             // S/a_base + the slump row's S/a correction, to the S/a digits
    double dwSa = 0, dwSax = 0; // (S/a_v − S/a_base) × k_Sa,W, unrounded and to one digit more than the water
    double w2 = 0, w2x = 0;     // W1 + ΔW_Sa to the water digits, and to one digit more
};
SlumpVariant Slump_Variant(double wBase, double saBase, double slumpBase, double slumpV, double kSlump, double kSaW,
                           double saCorrection, int waterDigits, int saDigits);

} // namespace mixdesign
