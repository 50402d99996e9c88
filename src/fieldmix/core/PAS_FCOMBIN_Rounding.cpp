// Rounding modes of the field-mix engine: the names that the process-option sets store in their decimal options.

#include "fieldmix/core/FieldMixNumbers.h"
#include "fieldmix/core/PAS_FCOMBIN.h"

#include <cmath>

namespace {

// Digits with n = 0 and NearestWhole both give whole numbers, but differ just under a half:
// 2.499995 becomes 3 by roundDigits and 2 by roundToWhole.
enum class ModeKind { Unchanged, Digits, NearestWhole, Truncate, Cut, HalfSteps };

struct Mode
{
    ModeKind kind = ModeKind::Unchanged;
    int n = 0;
};

// Matches the name exactly, by length first and without trimming, so a stray blank means
// Unchanged. "2" and "2자리" are the same mode, but a lone "5" is Unchanged while "5자리" gives five
// decimals.
Mode parseMode(const QString& m)
{
    const qsizetype len = m.size();
    if (len == 0)
        return {};
    const char16_t c0 = m.at(0).unicode();
    if (len == 1) {
        if (c0 >= u'0' && c0 <= u'4')
            return {ModeKind::Digits, int(c0 - u'0')};
        return {};
    }
    if (len == 3 && c0 >= u'1' && c0 <= u'5' && m.at(1) == u'자' && m.at(2) == u'리')
        return {ModeKind::Digits, int(c0 - u'0')};
    if (len == 5 && c0 >= u'1' && c0 <= u'3' && m.endsWith(u"자리버림"))
        return {ModeKind::Cut, int(c0 - u'0')};
    if (m == u"정수")
        return {ModeKind::Digits, 0};
    // Goes to the nearest whole, not always upward: 2.4 gives 2 and 2.6 gives 3.
    if (m == u"올림")
        return {ModeKind::NearestWhole, 0};
    if (m == u"버림")
        return {ModeKind::Truncate, 0};
    if (m == u"소수점0.5")
        return {ModeKind::HalfSteps, 0};
    return {}; // "처리안함" and every name outside the table
}

// The half-step band of x: 0 below .3 (whole rounding), 1 below .8 (.5), 2 from .8 (next whole). The limits are
// compared in extended precision, so a double stored just under a tenth stays in the lower band.
int halfStepBand(double x)
{
    // Zero or negative for a negative x, which therefore always falls in band 0.
    const double f = x - std::trunc(x);
    const long double lf = f;
    if (lf < 0.3L)
        return 0;
    if (lf < 0.8L)
        return 1;
    return 2;
}

// 12.25 gives 12, 12.4 gives 12.5 and 12.85 gives 13; a negative value is rounded to a whole
// number, -1.6 to -2.
double halfStep(double x)
{
    switch (halfStepBand(x)) {
    case 0:
        return fieldmix::roundDigits(0, x);
    case 1:
        return std::trunc(x) + 0.5;
    default:
        return std::trunc(x) + 1.0;
    }
}

} // namespace

double TFieldCOMBIN::RoundByMode(const QString& mode, double value)
{
    value = fieldmix::finiteOrZero(value);
    const Mode m = parseMode(mode);
    switch (m.kind) {
    case ModeKind::Unchanged:
        return value;
    case ModeKind::Digits:
        return fieldmix::roundDigits(m.n, value);
    case ModeKind::NearestWhole:
        return fieldmix::roundToWhole(value);
    case ModeKind::Truncate:
        // Adding 0.0 turns the -0.0 that trunc gives for -0.4 into plain 0.
        return std::trunc(value) + 0.0;
    case ModeKind::Cut:
        return fieldmix::cutDecimals(value, m.n);
    case ModeKind::HalfSteps:
        return halfStep(value);
    }
    return value;
}

QString TFieldCOMBIN::FormatByMode(const QString& mode, const QString& style, double value)
{
    value = fieldmix::finiteOrZero(value);
    const bool hashStyle = style == u"#";
    const Mode m = parseMode(mode);
    switch (m.kind) {
    case ModeKind::Unchanged:
        // The text is limited to four decimals although RoundByMode returns the value untouched:
        // 1.23456 shows as 1.2346.
        return fieldmix::formatDecimals(value, 4, 0);
    case ModeKind::Digits:
        // Rounded by the mode first, so that the text agrees with RoundByMode; formatDecimals
        // alone rounds differently just under a half. With two digits 2.5 shows as "2.5" in style
        // "#" and as "2.50" in any other.
        return fieldmix::formatDecimals(fieldmix::roundDigits(m.n, value), m.n, hashStyle ? 0 : m.n);
    case ModeKind::NearestWhole:
        return fieldmix::formatDecimals(fieldmix::roundToWhole(value), 0, 0);
    case ModeKind::Truncate:
        return fieldmix::formatDecimals(std::trunc(value), 0, 0);
    case ModeKind::Cut:
        return fieldmix::formatDecimals(fieldmix::cutDecimals(value, m.n), m.n, hashStyle ? 0 : m.n);
    case ModeKind::HalfSteps:
        // The lowest band shows no decimal in either style: 12.25 is "12", while 12.85 is "13.0"
        // unless the style is "#".
        if (halfStepBand(value) == 0)
            return fieldmix::formatDecimals(fieldmix::roundDigits(0, value), 0, 0);
        return fieldmix::formatDecimals(halfStep(value), 1, hashStyle ? 0 : 1);
    }
    return fieldmix::formatDecimals(value, 4, 0);
}
