// Rounding modes of the field-mix engine: the names that the process-option sets store in their decimal options.

#include "fieldmix/engine/core/FieldMixNumbers.h"
#include "fieldmix/engine/core/PAS_FCOMBIN.h"

#include <cmath>

using fieldmix::RoundingMode;
using ModeKind = fieldmix::RoundingMode::Kind;

namespace {

// Mode names are read on every rounding of a calculation: decided by length and characters, without building or
// measuring other texts.
RoundingMode parseMode(const QString& m)
{
    const QChar* p = m.constData();
    switch (m.size()) {
    case 1: // "0" … "4"
        if (p[0] >= u'0' && p[0] <= u'4')
            return {ModeKind::Digits, int(p[0].unicode() - u'0')};
        return {};
    case 2: // "정수", "올림", "버림"
        if (p[0] == u'정' && p[1] == u'수')
            return {ModeKind::Digits, 0};
        if (p[0] == u'올' && p[1] == u'림')
            return {ModeKind::NearestWhole, 0};
        if (p[0] == u'버' && p[1] == u'림')
            return {ModeKind::Truncate, 0};
        return {};
    case 3: // "1자리" … "5자리"
        if (p[0] >= u'1' && p[0] <= u'5' && p[1] == u'자' && p[2] == u'리')
            return {ModeKind::Digits, int(p[0].unicode() - u'0')};
        return {};
    case 5: // "1자리버림" … "3자리버림"
        if (p[0] >= u'1' && p[0] <= u'3' && p[1] == u'자' && p[2] == u'리' && p[3] == u'버' && p[4] == u'림')
            return {ModeKind::Cut, int(p[0].unicode() - u'0')};
        return {};
    case 6:
        if (QStringView(m) == u"소수점0.5")
            return {ModeKind::HalfSteps, 0};
        return {};
    default:
        return {}; // "처리안함" and every name outside the table
    }
}

// The half-step band of x: 0 below .3 (whole rounding), 1 below .8 (.5), 2 from .8 (next whole). The limits are
// compared in extended precision, so a double stored just under a tenth stays in the lower band.
int halfStepBand(double x)
{
    const double f = x - std::trunc(x);
    const long double lf = f;
    if (lf < 0.3L)
        return 0;
    if (lf < 0.8L)
        return 1;
    return 2;
}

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

namespace fieldmix {

RoundingMode roundingMode(const QString& name)
{
    return parseMode(name);
}

double roundByAnyMode(RoundingMode m, double value)
{
    value = fieldmix::finiteOrZero(value);
    switch (m.kind) {
    case ModeKind::Unchanged:
        return value;
    case ModeKind::Digits:
        return fieldmix::roundDigits(m.n, value);
    case ModeKind::NearestWhole:
        return fieldmix::roundToWhole(value);
    case ModeKind::Truncate:
        return std::trunc(value) + 0.0;
    case ModeKind::Cut:
        return fieldmix::cutDecimals(value, m.n);
    case ModeKind::HalfSteps:
        return halfStep(value);
    }
    return value;
}

namespace {

// What a mode shows of a value: the value rounded by the mode and the most and fewest decimals of its text.
struct Shown
{
    double value;
    int maxDecimals, minDecimals;
};

Shown shownBy(RoundingMode m, bool hashStyle, double value)
{
    value = fieldmix::finiteOrZero(value);
    switch (m.kind) {
    case ModeKind::Unchanged:
        return {value, 4, 0};
    case ModeKind::Digits:
        return {fieldmix::roundDigits(m.n, value), m.n, hashStyle ? 0 : m.n};
    case ModeKind::NearestWhole:
        return {fieldmix::roundToWhole(value), 0, 0};
    case ModeKind::Truncate:
        return {std::trunc(value), 0, 0};
    case ModeKind::Cut:
        return {fieldmix::cutDecimals(value, m.n), m.n, hashStyle ? 0 : m.n};
    case ModeKind::HalfSteps:
        if (halfStepBand(value) == 0)
            return {fieldmix::roundDigits(0, value), 0, 0};
        return {halfStep(value), 1, hashStyle ? 0 : 1};
    }
    return {value, 4, 0};
}

} // namespace

QString formatBy(RoundingMode m, bool hashStyle, double value)
{
    const Shown s = shownBy(m, hashStyle, value);
    return fieldmix::formatDecimals(s.value, s.maxDecimals, s.minDecimals);
}

QString formatAndRound(RoundingMode m, double value, double* rounded)
{
    const Shown s = shownBy(m, false, value);
    // The shown value is the rounded one; only a cut to a whole number may show a negative zero, which roundBy
    // does not give.
    *rounded = m.kind == ModeKind::Truncate ? s.value + 0.0 : s.value;
    return fieldmix::formatDecimals(s.value, s.maxDecimals, s.minDecimals);
}

int formatByTo(RoundingMode m, bool hashStyle, double value, char* out)
{
    const Shown s = shownBy(m, hashStyle, value);
    return fieldmix::formatDecimalsTo(s.value, s.maxDecimals, s.minDecimals, out);
}

} // namespace fieldmix

double TFieldCOMBIN::RoundByMode(const QString& mode, double value)
{
    return fieldmix::roundBy(parseMode(mode), value);
}

QString TFieldCOMBIN::FormatByMode(const QString& mode, const QString& style, double value)
{
    return fieldmix::formatBy(parseMode(mode), style.size() == 1 && style.at(0) == u'#', value);
}
