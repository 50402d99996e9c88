#include "fieldmix/engine/core/FieldMixNumbers.h"

#include "fieldmix/engine/core/FieldMixSheetLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>

using namespace Qt::Literals::StringLiterals;

namespace fieldmix {

namespace {

constexpr double kPow10[] = {1.0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
// 0.50001 of the last unit kept, per number of decimals: the same quotients the rounding divided out on each call.
constexpr double kHalfUp[] = {0.50001 / kPow10[0], 0.50001 / kPow10[1], 0.50001 / kPow10[2], 0.50001 / kPow10[3],
                              0.50001 / kPow10[4], 0.50001 / kPow10[5], 0.50001 / kPow10[6], 0.50001 / kPow10[7],
                              0.50001 / kPow10[8], 0.50001 / kPow10[9]};

// The decimal digits of |x| rounded half away from zero at `decimals` places, as an integer-part text and a
// fraction text of exactly `decimals` digits. Works on the 15 significant digits of x.
struct DecimalText
{
    char intPart[400];
    int intLen = 0;
    char frac[32];
    int fracLen = 0;
    bool negative = false;
    bool zero = true;
};

void toDecimal(double x, int decimals, DecimalText& out)
{
    out.negative = std::signbit(x);
    const double ax = std::fabs(x);
    char buf[64];
    // d.dddddddddddddde+XX: 15 significant digits.
    auto res = std::to_chars(buf, buf + sizeof buf, ax, std::chars_format::scientific, 14);
    *res.ptr = '\0';
    char digits[20];
    digits[0] = buf[0];
    std::memcpy(digits + 1, buf + 2, 14);
    int nd = 15;
    const char* e = std::strchr(buf, 'e');
    int exp10 = std::atoi(e + 1);
    if (ax == 0.0)
        exp10 = 0;
    // value = 0.d1 d2 ... d15 x 10^(exp10 + 1)
    int pointPos = exp10 + 1; // digits before the decimal point
    int keep = pointPos + decimals;
    // Rounding
    char work[24];
    int wl = 0;
    if (keep < 0) {
        wl = 0;
    } else if (keep >= nd) {
        std::memcpy(work, digits, nd);
        wl = nd;
    } else {
        std::memcpy(work, digits, keep);
        wl = keep;
        if (digits[keep] >= '5') {
            int k = wl - 1;
            while (k >= 0 && work[k] == '9') {
                work[k] = '0';
                --k;
            }
            if (k >= 0) {
                ++work[k];
            } else {
                std::memmove(work + 1, work, wl);
                work[0] = '1';
                ++wl;
                ++pointPos;
            }
        }
    }
    // work holds digits starting at position (pointPos - 1) for 10^(pointPos-1) ... ; i.e. work[i] has weight
    // 10^(pointPos - 1 - i).
    out.intLen = 0;
    if (pointPos <= 0) {
        out.intPart[out.intLen++] = '0';
    } else {
        for (int i = 0; i < pointPos && out.intLen < int(sizeof out.intPart) - 1; ++i)
            out.intPart[out.intLen++] = i < wl ? work[i] : '0';
    }
    out.fracLen = 0;
    for (int f = 0; f < decimals; ++f) {
        const int i = pointPos + f; // index into work
        out.frac[out.fracLen++] = (i >= 0 && i < wl) ? work[i] : '0';
    }
    out.zero = true;
    for (int i = 0; i < out.intLen; ++i)
        if (out.intPart[i] != '0')
            out.zero = false;
    for (int i = 0; i < out.fracLen; ++i)
        if (out.frac[i] != '0')
            out.zero = false;
}

} // namespace

double roundDigits(int n, double x)
{
    if (n < 0 || !(x - x == 0.0))
        return finiteOrZero(x);
    // Zero (of either sign) stays zero: most slots of a mix are not in use.
    if (x == 0.0)
        return 0.0;
    if (n > 9)
        n = 9;
    const double p = kPow10[n];
    const double e = x < 0 ? -kHalfUp[n] : kHalfUp[n];
    const double scaled = (x + e) * p;
    // The cast cuts toward zero like trunc, without a library call, while the value fits.
    const double cut = std::fabs(scaled) < 9e18 ? double((long long)scaled) : std::trunc(scaled);
    if (n == 0)
        return cut + 0.0; // no negative zero; a division by one would change nothing
    return cut / p + 0.0;
}

namespace {

// The common case without the decimal expansion: a moderate value whose scaled fraction is clearly away from a
// half, so rounding the binary value gives the same digits as rounding its 15-digit text. Writes the text into out
// and returns its length, or -1 when the decimal text has to decide.
int formatFast(double x, int maxDecimals, int minDecimals, char* out)
{
    const double ax = std::fabs(x);
    if (maxDecimals > 9 || ax >= 1e9)
        return -1;
    const double scaled = ax * kPow10[maxDecimals];
    long long units = (long long)scaled; // scaled < 1e18: the cast is the floor
    const double frac = scaled - double(units);
    // Near a half (within the precision the double has at this size), let the decimal text decide.
    if (std::fabs(frac - 0.5) < 1e-6 + scaled * 4e-15)
        return -1;
    if (frac > 0.5)
        ++units;
    const bool minus = x < 0 && units != 0;
    // Two digits a step, from a table of the pairs.
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                     "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                     "8081828384858687888990919293949596979899";
    char digits[32];
    int n = 0;
    while (units >= 100) {
        const int pair = int(units % 100);
        units /= 100;
        digits[n++] = kPairs[2 * pair + 1];
        digits[n++] = kPairs[2 * pair];
    }
    if (units >= 10) {
        digits[n++] = kPairs[2 * units + 1];
        digits[n++] = kPairs[2 * units];
    } else {
        digits[n++] = char('0' + units);
    }
    while (n <= maxDecimals)
        digits[n++] = '0';
    // digits holds the units reversed; the last maxDecimals of them are the fraction.
    int drop = 0;
    while (drop < maxDecimals - minDecimals && digits[drop] == '0')
        ++drop;
    char* d = out;
    if (minus)
        *d++ = '-';
    for (int i = n - 1; i >= maxDecimals; --i)
        *d++ = digits[i];
    if (drop < maxDecimals) {
        *d++ = '.';
        for (int i = maxDecimals - 1; i >= drop; --i)
            *d++ = digits[i];
    }
    return int(d - out);
}

// The text of formatDecimals in a buffer of at least kTextSize characters; returns its length.
constexpr int kTextSize = kNumberTextSize;
int formatChars(double x, int maxDecimals, int minDecimals, char* out)
{
    if (!(x - x == 0.0))
        x = 0.0;
    if (maxDecimals > 20)
        maxDecimals = 20;
    const int fast = formatFast(x, maxDecimals, minDecimals, out);
    if (fast >= 0)
        return fast;
    DecimalText d;
    toDecimal(x, maxDecimals, d);
    int fl = d.fracLen;
    while (fl > minDecimals && d.frac[fl - 1] == '0')
        --fl;
    int ol = 0;
    if (d.negative && !d.zero)
        out[ol++] = '-';
    std::memcpy(out + ol, d.intPart, d.intLen);
    ol += d.intLen;
    if (fl > 0) {
        out[ol++] = '.';
        std::memcpy(out + ol, d.frac, fl);
        ol += fl;
    }
    return ol;
}

} // namespace

int formatDecimalsTo(double x, int maxDecimals, int minDecimals, char* out)
{
    return formatChars(x, maxDecimals, minDecimals, out);
}

namespace {

// Zero is the text of every slot not in use: shared, not built each time.
const QString* zeroTexts()
{
    static const QString zeros[] = {u"0"_s,       u"0.0"_s,      u"0.00"_s,      u"0.000"_s,      u"0.0000"_s,
                                    u"0.00000"_s, u"0.000000"_s, u"0.0000000"_s, u"0.00000000"_s, u"0.000000000"_s};
    return zeros;
}
constexpr int kZeroTexts = 10;

QString decimalsString(const char* out, int len)
{
    const QString* zeros = zeroTexts();
    if (out[0] == '0' && (len == 1 || (out[1] == '.' && len < 2 + kZeroTexts))) {
        bool zero = true;
        for (int i = 2; i < len; ++i)
            zero = zero && out[i] == '0';
        if (zero)
            return zeros[len == 1 ? 0 : len - 2];
    }
    return QString::fromLatin1(out, len);
}

} // namespace

QString formatDecimals(double x, int maxDecimals, int minDecimals)
{
    // Zero of either sign is "0" with the fewest decimals, without writing it out.
    if (x == 0.0 && 0 <= minDecimals && minDecimals <= maxDecimals && maxDecimals <= 20 && minDecimals < kZeroTexts)
        return zeroTexts()[minDecimals];
    char out[kTextSize];
    const int len = formatChars(x, maxDecimals, minDecimals, out);
    return decimalsString(out, len);
}

NumberText decimalsText(double x, int maxDecimals, int minDecimals)
{
    NumberText t;
    t.size = formatChars(x, maxDecimals, minDecimals, t.chars);
    return t;
}

NumberText formatByText(RoundingMode mode, bool hashStyle, double value)
{
    NumberText t;
    t.size = formatByTo(mode, hashStyle, value, t.chars);
    return t;
}

NumberText::operator QString() const
{
    return decimalsString(chars, size);
}

double shownThenCut(double x, int shown, int kept)
{
    char out[kTextSize];
    int len = formatChars(x, shown, 0, out);
    const char* point = static_cast<const char*>(std::memchr(out, '.', len));
    if (point)
        len = std::min(len, int(point - out) + 1 + kept);
    double v = 0;
    std::from_chars(out, out + len, v);
    return v + 0.0;
}

double roundToWhole(double x)
{
    if (!(x - x == 0.0))
        return 0.0;
    DecimalText d;
    toDecimal(x, 0, d);
    double v = 0;
    std::from_chars(d.intPart, d.intPart + d.intLen, v);
    return d.negative ? -v + 0.0 : v;
}

double cutDecimals(double x, int k)
{
    if (!(x - x == 0.0))
        return 0.0;
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 15);
    *res.ptr = '\0';
    if (std::strchr(buf, 'e'))
        return x; // very large or very small: no decimals worth cutting
    char* point = std::strchr(buf, '.');
    if (!point)
        return x;
    char* end = point + 1;
    for (int i = 0; i < k && *end; ++i)
        ++end;
    double v = 0;
    std::from_chars(buf, end, v);
    return v + 0.0;
}

char16_t* SheetLine::spilledRoom(qsizetype n)
{
    if (m_len <= kCapacity) {
        m_spill.reserve(2 * (m_len + n));
        m_spill.append(reinterpret_cast<const QChar*>(m_buf), m_len);
        m_len = kCapacity + 1;
    }
    const qsizetype at = m_spill.size();
    m_spill.resize(at + n);
    return reinterpret_cast<char16_t*>(m_spill.data()) + at;
}

} // namespace fieldmix
