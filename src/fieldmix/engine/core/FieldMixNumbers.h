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

// x as formatDecimals(x, shown, 0) writes it, cut after `kept` decimals and read back: the value a worksheet shows
// when it writes a number to `shown` decimals and keeps the first `kept` of them.
double shownThenCut(double x, int shown, int kept);

// x rounded to a whole number, halves away from zero, on its 15-digit decimal expansion.
double roundToWhole(double x);

// x cut after k decimals of its shortest decimal text (15 significant digits); a text without a point leaves x
// unchanged.
double cutDecimals(double x, int k);

// A rounding mode of the engine read once from its name ("2", "1자리", "2자리버림", "소수점0.5", "처리안함" …; the
// names of TFieldCOMBIN::RoundByMode), for steps that round many values by one option.
struct RoundingMode
{
    enum class Kind { Unchanged, Digits, NearestWhole, Truncate, Cut, HalfSteps };
    Kind kind = Kind::Unchanged;
    int n = 0;
};
RoundingMode roundingMode(const QString& name);
// RoundByMode and FormatByMode (style "#": trailing zeros dropped) by a mode already read.
inline double roundBy(RoundingMode mode, double value);
// roundBy for every kind of mode, out of line.
double roundByAnyMode(RoundingMode mode, double value);
QString formatBy(RoundingMode mode, bool hashStyle, double value);
// formatBy's text (style "0") with roundBy's value of the same number in *rounded, rounding once for both.
QString formatAndRound(RoundingMode mode, double value, double* rounded);

// The texts of formatDecimals and formatBy written into `out` (at least kNumberTextSize characters) instead of a new
// QString, for texts that are appended to a longer one; each returns the length written.
constexpr int kNumberTextSize = 440;
int formatDecimalsTo(double x, int maxDecimals, int minDecimals, char* out);
int formatByTo(RoundingMode mode, bool hashStyle, double value, char* out);

// A number's text held in place: concatenated into a line (QT_USE_QSTRINGBUILDER), its digits go straight into the
// line's one allocation; converted, it is the QString that formatDecimals or formatBy gives.
struct NumberText
{
    char chars[kNumberTextSize];
    int size = 0;
    operator QString() const;
};
NumberText decimalsText(double x, int maxDecimals, int minDecimals);
NumberText formatByText(RoundingMode mode, bool hashStyle, double value);

// 0 for NaN and infinities: a result that could not be computed shows as zero rather than as garbage.
inline double finiteOrZero(double x)
{
    return (x - x == 0.0) ? x : 0.0;
}

// The common modes (decimals, unchanged) inline: a calculation rounds a hundred values or more.
inline double roundBy(RoundingMode mode, double value)
{
    if (mode.kind == RoundingMode::Kind::Digits)
        return roundDigits(mode.n, finiteOrZero(value));
    if (mode.kind == RoundingMode::Kind::Unchanged)
        return finiteOrZero(value);
    return roundByAnyMode(mode, value);
}

// a / b, or 0 when b is 0.
inline double safeDiv(double a, double b)
{
    return b == 0.0 ? 0.0 : finiteOrZero(a / b);
}

} // namespace fieldmix

template <> struct QConcatenable<fieldmix::NumberText>
{
    using type = fieldmix::NumberText;
    using ConvertTo = QString;
    enum { ExactSize = true };
    static qsizetype size(const type& t) { return t.size; }
    static void appendTo(const type& t, QChar*& out)
    {
        for (int i = 0; i < t.size; ++i)
            *out++ = QChar(char16_t(static_cast<unsigned char>(t.chars[i])));
    }
};
