/*
 * Rounds and formats numbers on their decimal digits instead of in binary arithmetic, and reads
 * numbers out of loosely written text. A finite double becomes its shortest decimal text, that
 * digit string is cut and carried as a string, and the resulting count of units of 10^-n is turned
 * back into a double or into text. Text input goes through tolerant readers that give 0 where they
 * find no number, so a result of 0 can also mean unreadable. Rule names become one-character
 * codes, and codes become number patterns. Nothing is kept between calls, and the digit helpers
 * rely on their callers to pass finite values.
 */
#include "framework/core/DigitRules.h"

#include <QVarLengthArray>

#include <charconv>
#include <climits>
#include <cmath>
#include <string>

namespace {

// A finite double as its shortest decimal text: |x| = digits × 10^exp10, digits without leading zeros ("0" for 0).
struct Decimal
{
    bool negative = false;
    std::string digits = "0";
    // The power of ten of the last digit, not of the first: 2.675 is "2675" with exp10 -3, and 100
    // is "1" with exp10 2.
    int exp10 = 0;
};

// Prints |x| in scientific form and takes it apart: 2.675 prints as "2.675e+00", so the digits are
// "2675" and exp10 is 0 - 4 + 1 = -3. x must be finite, because an infinity or NaN prints without
// the "e" that the parsing looks for.
Decimal toDecimal(double x)
{
    Decimal d;
    if (x == 0.0)
        return d;
    d.negative = x < 0;
    char buf[40];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    const std::string_view text(buf, res.ptr - buf);
    const auto e = text.find('e');
    d.digits.clear();
    for (char c : text.substr(0, e))
        if (c != '.')
            d.digits.push_back(c);
    int exponent = 0;
    // from_chars does not accept a leading "+", so a plus sign in the exponent is stepped over; a
    // "-" is left for it to read.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    d.exp10 = exponent - int(d.digits.size()) + 1;
    return d;
}

enum class Half {
    AwayFromZero, // the dropped part is at least half a unit of the last kept digit
    WithMargin    // the dropped part is at least 0.49999 units (RoundDigits)
};

// Adds one to a decimal digit string, carrying leftwards: "199" becomes "200". A string of nines
// grows by a digit ("99" to "100"), so the length may change.
void incrementDigits(std::string& k)
{
    for (int i = int(k.size()) - 1; i >= 0; --i) {
        if (k[i] == '9') {
            k[i] = '0';
        } else {
            ++k[i];
            return;
        }
    }
    k.insert(k.begin(), '1');
}

// |value| rounded to n decimals, as the digits of an integer counting units of 10^-n.
std::string roundedUnits(const Decimal& d, int n, Half half)
{
    // The number of zeros to append to reach units of 10^-n; when negative, the number of digits
    // to drop. 2.675 at n = 2 gives -3 + 2 = -1: one digit goes, "267" is kept, and the dropped
    // "5" lifts it to "268".
    const long shift = long(d.exp10) + n;
    if (shift >= 0)
        return d.digits + std::string(size_t(shift), '0');
    const size_t drop = size_t(-shift);
    std::string kept;
    std::string dropped;
    if (drop >= d.digits.size()) {
        kept = "0";
        // The zeros put the dropped digits back in their place: 0.0004 at n = 2 drops "04", not
        // "4", so the tests below see how small the part really is.
        dropped = std::string(drop - d.digits.size(), '0') + d.digits;
    } else {
        kept = d.digits.substr(0, d.digits.size() - drop);
        dropped = d.digits.substr(d.digits.size() - drop);
    }
    bool up;
    if (half == Half::WithMargin) {
        std::string first5 = dropped.substr(0, 5);
        // With both sides five characters long, comparing the strings compares the numbers. A
        // dropped "5" becomes "50000" and rounds up; "4999" becomes "49990" and does not.
        first5.resize(5, '0');
        up = first5 >= "49999";
    } else {
        up = dropped[0] >= '5';
    }
    if (up)
        incrementDigits(kept);
    return kept;
}

// Parses the units as text with an exponent, for example "268e-2", which yields the double nearest
// to 2.68. Multiplying by a power of ten could add an error of its own.
double unitsToDouble(const std::string& units, int n, bool negative)
{
    const std::string text = units + "e" + std::to_string(-n);
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    if (v == 0)
        return 0.0; // never a negative zero: it would show as "-0"
    return negative ? -v : v;
}

// Units of 10^-n written with n decimals, at least minInt integer digits.
QString unitsToText(std::string units, int n, int minInt, bool negative)
{
    // Zeros are added in front until there are n decimals and at least one integer digit: "5" with
    // n = 2 becomes "005" and is written "0.05".
    const size_t need = size_t(n) + size_t(std::max(minInt, 1));
    if (units.size() < need)
        units.insert(0, need - units.size(), '0');
    // A value that rounds to nothing loses its sign, so -0.001 at two decimals is "0.00" and not
    // "-0.00".
    bool zero = units.find_first_not_of('0') == std::string::npos;
    std::string text = units.substr(0, units.size() - n);
    if (n > 0)
        text += "." + units.substr(units.size() - n);
    if (negative && !zero)
        text.insert(text.begin(), '-');
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

// QChar::isDigit also accepts the digits of other scripts, which the conversions to char and the
// "- u'0'" arithmetic here could not handle.
bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

int hexValue(QChar c)
{
    if (isAsciiDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The code of a digit rule name or code: "0".."5" for the decimal counts.
QString ruleCode(const QString& rule)
{
    // The codes hold only the number of decimals to show, not the rounding step: "소수점0.5" needs
    // one decimal and "정수5" none. A name not listed gives an empty text, which callers use to tell
    // it from "0".
    static const struct
    {
        const char16_t* name;
        const char16_t* code;
    } names[] = {{u"정수", u"0"},  {u"1자리", u"1"}, {u"2자리", u"2"},     {u"3자리", u"3"},
                 {u"4자리", u"4"}, {u"5자리", u"5"}, {u"소수점0.5", u"1"}, {u"정수5", u"0"}};
    for (const auto& n : names)
        if (rule == QStringView(n.name))
            return QString::fromUtf16(n.code);
    return QString();
}

} // namespace

int StrToIntSafe(const QString& text)
{
    QString s = text;
    s.remove(u',');
    s.remove(u'.');
    // Trimming comes after the removals, so blanks that stood behind a leading comma are dropped
    // too.
    s = s.trimmed();
    qsizetype i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+')) {
        negative = s[i] == u'-';
        ++i;
    }
    int base = 10;
    if (i < s.size() && s[i] == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < s.size() && s[i] == u'0' && (s[i + 1] == u'x' || s[i + 1] == u'X')) {
        base = 16;
        i += 2;
    }
    qint64 value = 0;
    bool any = false;
    for (; i < s.size(); ++i) {
        const int digit = base == 16 ? hexValue(s[i]) : (isAsciiDigit(s[i]) ? s[i].unicode() - u'0' : -1);
        if (digit < 0)
            break;
        value = value * base + digit;
        any = true;
        // Checked after each digit so that value can't overflow qint64. The limit is one above
        // INT_MAX to let the digits of -2147483648 through; the same digits without the minus are
        // refused by the range test at the end.
        if (value > qint64(INT_MAX) + 1)
            return 0; // too large to be an integer: unreadable
    }
    if (!any)
        return 0;
    value = negative ? -value : value;
    if (value > INT_MAX || value < INT_MIN)
        return 0;
    return int(value);
}

double StrToFloatSafe(const QString& text)
{
    return StrToFloatSafe(QStringView(text));
}

// Collects the accepted characters in number and converts them in one go: "1,234.5 kg" is
// collected as "1234.5". Text that overflows a double, such as "1e999", gives 0 like unreadable
// text.
double StrToFloatSafe(QStringView text)
{
    // Read as the text without its ","s and without blanks at either end. The characters are walked in place and
    // the number's own copied to a buffer on the stack: this runs for every cell a calculation or a judgement reads.
    qsizetype i = 0;
    const qsizetype size = text.size();
    auto skipCommas = [&] {
        while (i < size && text[i] == u',')
            ++i;
    };
    while (i < size && (text[i] == u',' || text[i].isSpace()))
        ++i;
    if (i == size)
        return 0;
    QVarLengthArray<char, 64> number;
    if (text[i] == u'-' || text[i] == u'+') {
        // Only a minus is copied, because from_chars rejects a leading plus.
        if (text[i] == u'-')
            number.append('-');
        ++i;
    }
    // Counts the digits on both sides of the point, so ".5" and "5." are numbers while "." or a
    // lone sign is not.
    int mantissaDigits = 0;
    for (skipCommas(); i < size && isAsciiDigit(text[i]); ++i, skipCommas(), ++mantissaDigits)
        number.append(char(text[i].unicode()));
    if (i < size && text[i] == u'.') {
        number.append('.');
        for (++i, skipCommas(); i < size && isAsciiDigit(text[i]); ++i, skipCommas(), ++mantissaDigits)
            number.append(char(text[i].unicode()));
    }
    if (mantissaDigits == 0)
        return 0;
    if (i < size && (text[i] == u'e' || text[i] == u'E')) {
        // The exponent is read ahead with its own index. If no digit follows the "e", as in "5 em"
        // written without the blank, the buffer is cut back to the mantissa and the value is 5.
        qsizetype j = i + 1;
        auto skipCommasAt = [&] {
            while (j < size && text[j] == u',')
                ++j;
        };
        const qsizetype mantissaEnd = number.size();
        number.append('e');
        skipCommasAt();
        if (j < size && (text[j] == u'-' || text[j] == u'+'))
            number.append(char(text[j++].unicode()));
        int exponentDigits = 0;
        for (skipCommasAt(); j < size && isAsciiDigit(text[j]); ++j, skipCommasAt(), ++exponentDigits)
            number.append(char(text[j].unicode()));
        if (exponentDigits == 0)
            number.resize(mantissaEnd);
    }
    double v = 0;
    const auto res = std::from_chars(number.data(), number.data() + number.size(), v);
    if (res.ec != std::errc() || !std::isfinite(v))
        return 0;
    return v;
}

double RoundDigits(int n, double x)
{
    if (n == -1 || !std::isfinite(x))
        return x;
    const Decimal d = toDecimal(x);
    // Returning x itself avoids a needless conversion. 2.5 at n = 2 has exp10 -1, and -1 + 2 is
    // not negative, so nothing would be dropped.
    if (long(d.exp10) + n >= 0)
        return x; // already has no more than n decimals
    return unitsToDouble(roundedUnits(d, n, Half::WithMargin), n, d.negative);
}

double RoundByRule(int rule, double x)
{
    if (rule != 5 && rule != 50)
        return RoundDigits(rule, x);
    if (!std::isfinite(x))
        return x;
    Decimal d = toDecimal(x);
    // Shifting the exponent divides by ten without a binary division. Under rule 50, 23 becomes
    // 2.3, goes to 2.5 below and is scaled back to 25; 28 becomes 2.8, then 3, then 30.
    if (rule == 50)
        d.exp10 -= 1; // x / 10, exactly
    const double scale = rule == 50 ? 10.0 : 1.0;
    // Negative values leave here and never reach the half step: -23 under rule 50 is -2.3, rounds
    // to -2 and returns -20.
    if (d.negative)
        return unitsToDouble(roundedUnits(d, 0, Half::WithMargin), 0, true) * scale;
    // The fraction is judged on the decimal value as written: 2.3 and 12.3 both reach the half step, 2.8 and 3.8
    // the next unit, whatever binary noise the double carries.
    std::string whole = "0";
    char firstDecimal = '0';
    const long len = long(d.digits.size());
    if (d.exp10 >= 0) {
        whole = d.digits + std::string(size_t(d.exp10), '0');
    } else {
        // The number of digits before the point. 12.3 is "123" with exp10 -1, giving 2: whole is
        // "12" and the first decimal is '3'. For 0.05 it is -1, so both keep their defaults of
        // zero.
        const long intLen = len + d.exp10;
        if (intLen > 0)
            whole = d.digits.substr(0, size_t(intLen));
        if (intLen >= 0)
            firstDecimal = d.digits[size_t(intLen)];
    }
    double result = unitsToDouble(whole, 0, false);
    if (firstDecimal >= '8')
        result += 1.0;
    else if (firstDecimal >= '3')
        result += 0.5;
    return result * scale;
}

QString RoundTextByRule(const QString& text, const QString& rule)
{
    const double x = StrToFloatSafe(text);
    // Covers unreadable text as well as zeros: both come back exactly as written, so "0.000" keeps
    // its decimals.
    if (x == 0)
        return text;
    const qsizetype len = text.size();
    const qsizetype point = text.indexOf(u'.') + 1; // 1-based position, 0 when there is none
    const int count = StrToIntSafe(NumericPart(rule));
    qsizetype cut; // characters kept
    if (rule.contains(u"유효")) {
        int signs = 0;
        if (text.contains(u'-'))
            ++signs;
        if (text.contains(u'+'))
            ++signs;
        cut = count + signs;
        // The point is kept when the digits asked for reach past the integer digits (signs are not digits).
        if (point > 0 && count > point - 1 - signs)
            ++cut;
    } else {
        if (point == 0)
            return text; // no decimals to drop
        // "2.3451" under "2자리" has its point at position 2, so 4 characters ("2.34") are kept and
        // the first dropped one is '5'.
        cut = point + count;
    }
    if (cut >= len)
        return text;
    if (cut <= 0)
        return text;

    // Decide by the first dropped character.
    const QChar first = text[cut];
    bool up;
    if (first < u'5') {
        up = false;
    } else if (first > u'5') {
        // What follows the 5 is read as a fraction of its own. In "2.3451" it is "0.1", so the
        // value lies above the half and goes up; "2.345" has nothing after the 5 and falls to the
        // even rule, giving "2.34".
        up = true;
    } else if (cut + 1 < len && StrToFloatSafe(QStringLiteral("0.") + text.mid(cut + 1)) > 0) {
        up = true;
    } else {
        // An exact half: to even.
        const QChar last = text[cut - 1];
        up = isAsciiDigit(last) && (last.unicode() - u'0') % 2 == 1;
    }

    // A cut that lands in the integer part (few significant digits, or a rule of no decimals) keeps the magnitude:
    // the dropped integer digits become zeros.
    const qsizetype intEnd = point > 0 ? point - 1 : len;
    if (cut <= intEnd) {
        QString kept = text.left(cut);
        if (up) {
            // The sign is set aside because incrementDigits handles digits only. "-996" under
            // "유효2자리" keeps "-99", which becomes "-100", and the one dropped integer digit adds a
            // zero: "-1000".
            std::string digits;
            QString prefix;
            for (QChar c : kept) {
                if (isAsciiDigit(c))
                    digits.push_back(char(c.unicode()));
                else if (digits.empty())
                    prefix += c;
            }
            if (digits.empty())
                return text;
            incrementDigits(digits);
            kept = prefix + QString::fromLatin1(digits.data(), qsizetype(digits.size()));
        }
        return kept + QString(intEnd - cut, u'0');
    }
    // A point exists here, since without one intEnd equals len and the branch above would have
    // returned. So decimals is never negative.
    const int decimals = int(cut - point);
    if (!up) {
        // Cut as text, so trailing zeros stay. With no decimals kept, "12.3" is cut to "12." and
        // the bare point is removed.
        QString kept = text.left(cut);
        if (kept.endsWith(u'.'))
            kept.chop(1);
        return kept;
    }
    // Rounding up works on the value, so a carry can cross the point: "9.96" under "1자리" gives
    // "10.0".
    return unitsToText(roundedUnits(toDecimal(x), decimals, Half::WithMargin), decimals, 1, x < 0);
}

int RoundUpInt(double x)
{
    if (x == 0 || !std::isfinite(x))
        return 0;
    const double whole = std::trunc(x);
    if (whole > INT_MAX || whole < INT_MIN)
        return 0;
    return int(whole) + (whole != x ? 1 : 0);
}

// Rounds on the decimal digits, so 2.5 gives 3 and -2.5 gives -3. The range is tested while the
// result is still a double, because converting an out-of-range double to int is undefined; such
// values give 0.
int RoundToInt(double x)
{
    if (!std::isfinite(x))
        return 0;
    const Decimal d = toDecimal(x);
    const double v = unitsToDouble(roundedUnits(d, 0, Half::AwayFromZero), 0, d.negative);
    if (v > INT_MAX || v < INT_MIN)
        return 0;
    return int(v);
}

QString FormatNumber(const QString& pattern, double x)
{
    if (!std::isfinite(x))
        return QString();
    const qsizetype point = pattern.indexOf(u'.');
    const QString intPart = point < 0 ? pattern : pattern.left(point);
    const QString fracPart = point < 0 ? QString() : pattern.mid(point + 1);
    const int minInt = int(intPart.count(u'0'));
    const int minFrac = int(fracPart.count(u'0'));
    const int maxFrac = int(fracPart.count(u'0') + fracPart.count(u'#'));
    const Decimal d = toDecimal(x);
    // Uses the plain half, not the 0.49999 margin of RoundDigits: 0.49999 under "#0" is "0", while
    // RoundDigits(0, 0.49999) is 1. A value meant to follow RoundDigits has to be rounded before
    // it is formatted.
    QString text = unitsToText(roundedUnits(d, maxFrac, Half::AwayFromZero), maxFrac, minInt, d.negative);
    // More decimals allowed than required also means at least one decimal was written, so text has
    // a point. Under "#0.####", 1.5 is first "1.5000" and is cut to "1.5"; 2 loses its point as
    // well.
    if (maxFrac > minFrac) {
        qsizetype end = text.size();
        const qsizetype dot = text.indexOf(u'.');
        while (end > dot + 1 + minFrac && text[end - 1] == u'0')
            --end;
        if (end == dot + 1)
            --end; // no decimals left: no point either
        text.truncate(end);
        if (text == u"-0")
            text = QStringLiteral("0");
    }
    return text;
}

QString FormatByDigitRule(const QString& rule, double x)
{
    if (x == 0)
        return QStringLiteral("0");
    if (x == 100)
        return QStringLiteral("100");
    QString code = rule;
    // Only these plain names are translated. "소수점0.5" passes through unchanged and gets the free
    // pattern "#0.####", although ruleCode knows a code for it.
    if (rule == u"정수" || rule == u"1자리" || rule == u"2자리" || rule == u"3자리" || rule == u"4자리")
        code = ruleCode(rule);
    return FormatNumber(DigitRule_Format(code), x);
}

QString DigitOptionRule(const QString& optionValue)
{
    const QString value = optionValue.trimmed();
    if (value.size() == 1 && value[0] >= u'0' && value[0] <= u'4')
        return value;
    if (value == u"정수" || value == u"1자리" || value == u"2자리" || value == u"3자리" || value == u"4자리")
        return ruleCode(value);
    return QString();
}

QString DigitRule_Format(const QString& code)
{
    if (code == u"0")
        return QStringLiteral("#0");
    if (code == u"1")
        return QStringLiteral("#0.0");
    if (code == u"2")
        return QStringLiteral("#0.00");
    if (code == u"3")
        return QStringLiteral("#0.000");
    if (code == u"4")
        return QStringLiteral("#0.0000");
    return QStringLiteral("#0.####");
}

// Here an unknown name can't be told from "정수", since both give "0"; DigitOptionRule returns an
// empty text instead.
QString DigitRuleCode(const QString& ruleName, const QString& prefix, const QString& suffix)
{
    QString code = ruleCode(ruleName);
    if (code.isEmpty())
        code = QStringLiteral("0");
    return prefix + code + suffix;
}

// Reads a single digit, so a count of ten or more can't be expressed. A bare code such as "2" has
// no point and gives 0.
int DigitRuleFromText(const QString& text)
{
    if (text == u"-1")
        return -1;
    const qsizetype point = text.indexOf(u'.');
    if (point < 0 || point + 1 >= text.size() || !isAsciiDigit(text[point + 1]))
        return 0;
    return text[point + 1].unicode() - u'0';
}

QString NumericPart(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (isAsciiDigit(c) || c == u'.')
            out += c;
    return out.trimmed();
}

QString NonNumericPart(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (!isAsciiDigit(c) && c != u'.')
            out += c;
    return out.trimmed();
}

QString SignedNumericPart(const QString& text)
{
    QString out;
    for (QChar c : text)
        if (isAsciiDigit(c) || c == u'.' || c == u'-')
            out += c;
    if (out == u"-")
        return QString();
    for (qsizetype minus = out.indexOf(u'-'); minus > 0; minus = out.indexOf(u'-'))
        out.remove(minus, 1);
    return out;
}
