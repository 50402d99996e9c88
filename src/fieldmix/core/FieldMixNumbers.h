#pragma once

#include <QString>

// Number routines of the field-mix engine's rounding modes. They are on the hot path of the engine (a few hundred
// calls per calculation), so they work on doubles and small character buffers rather than on QString; the
// engine's rounding is the arithmetic one (add 0.50001 of the last unit, cut), which process-option sets and
// printed worksheets have always been computed with.
namespace fieldmix {

// x rounded to n decimals, halves away from zero; a dropped part of 0.49999 units or more already rounds up, so
// values stored a little under a half (2.675, 2.499995) still round away. n = -1 leaves x unchanged.
double roundDigits(int n, double x);

// x written with at most maxDecimals decimals and at least minDecimals (the "#0.0#" family of patterns), rounded
// half away from zero on its 15-significant-digit decimal expansion. Never "-0"; a value that cannot be written
// (NaN, infinite) shows as 0.
QString formatDecimals(double x, int maxDecimals, int minDecimals);

// x rounded to a whole number, halves away from zero, on its 15-digit decimal expansion.
double roundToWhole(double x);

// x cut after k decimals of its shortest decimal text (15 significant digits); a text without a point leaves x
// unchanged.
double cutDecimals(double x, int k);

// 0 for NaN and infinities: a result that could not be computed shows as zero rather than as garbage.
inline double finiteOrZero(double x)
{
    return (x - x == 0.0) ? x : 0.0;
}

// a / b, or 0 when b is 0.
inline double safeDiv(double a, double b)
{
    return b == 0.0 ? 0.0 : finiteOrZero(a / b);
}

} // namespace fieldmix
