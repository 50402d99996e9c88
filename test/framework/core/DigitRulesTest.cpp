/*
 * Checks the decimal rounding, the number formatting and the lenient text parsing against tables
 * of inputs and results. Ties depend on the entry point: RoundDigits takes a double and sends a
 * half away from zero, while RoundTextByRule works on decimal text and sends an exact half to the
 * even digit. DigitOptionRule turns a stored option into a rule that FormatByDigitRule then
 * applies, and one test runs the two in that order. The parsers return 0 for text they cannot
 * read.
 */
#include "framework/core/DigitRules.h"

#include "common/TestDb.h"

#include <gtest/gtest.h>
#include <limits>

namespace framework_digit_rules_test {

namespace {

struct RoundCase
{
    // For RoundDigits this is the number of decimals; RoundByRule also takes 5 for steps of 0.5
    // and 50 for steps of 5.
    int rule;
    double x;
    double expected;
};

TEST(DigitRules, RoundDigitsIsHalfAwayFromZeroOnTheDecimalValue)
{
    // The margin applies after scaling: 0.04999995 times 10 is 0.4999995, within 0.00001 of a
    // half, so it rounds up to 0.1, while 0.0499 gives 0.499 and falls to 0. Near 1e17
    // neighbouring doubles are 16 apart, so there is no fraction left and the value must come back
    // unchanged.
    const RoundCase cases[] = {
        {2, 2.675, 2.68}, // the double lies just below 2.675
        {2, 1.005, 1.01}, // likewise
        {1, -2.25, -2.3},
        {0, 2.5, 3},
        {0, -0.5, -1},
        {1, 0.04999995, 0.1}, // margin of 0.00001
        {1, 0.0499, 0},
        {2, 1.004, 1.0},
        {3, 2.0004, 2.0},
        {0, 1e17 + 16, 1e17 + 16},
        {9, 0.1234567895, 0.12345679},
        {2, -0.001, 0},
        {4, 12.34565, 12.3457},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundDigits(c.rule, c.x), c.expected) << "n=" << c.rule << " x=" << c.x;
    // A negative rule means no rounding, so the comparison is exact rather than within a few units
    // in the last place.
    EXPECT_EQ(RoundDigits(-1, 3.14159), 3.14159);
    EXPECT_FALSE(std::signbit(RoundDigits(2, -0.001))); // no "-0" to show later
}

TEST(DigitRules, RoundByRuleHalfUnitsAndFives)
{
    // Rule 5 switches at the fractions .3 and .8: 2.27 gives 2.0, 2.3 to 2.79 give 2.5, and 2.8
    // gives 3.0. Rule 50 does the same with the last digit at 3 and 8, so 122 gives 120 and 123
    // gives 125. Negative values are not mirrored: 37 goes to 35 but -37 goes to -40.
    const RoundCase cases[] = {
        {5, 2.27, 2.0},
        {5, 2.35, 2.5},
        {5, 2.79, 2.5},
        {5, 2.85, 3.0},
        {5, 12.29, 12.0},
        {5, 12.31, 12.5},
        {5, -2.7, -3.0},
        {5, 7, 7},
        {5, 0.3, 0.5},
        {50, 37, 35},
        {50, 39, 40},
        {50, 123, 125},
        {50, 122, 120},
        {50, 5, 5},
        {50, -37, -40},
        {2, 1.005, 1.01},
        {-1, 1.23456, 1.23456},
        // Thresholds read on the decimal value: the same fraction gives the same step whatever the integer part.
        {5, 2.3, 2.5},
        {5, 12.3, 12.5},
        {5, 2.8, 3.0},
        {50, 38, 40},
        {50, 33, 35},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(RoundByRule(c.rule, c.x), c.expected) << "rule=" << c.rule << " x=" << c.x;
}

TEST(DigitRules, RoundTextByRuleKeepsTheTextAsWritten)
{
    // An exact half goes to the even digit, so 1.2345 gives 1.234 and 1.2355 gives 1.236, but a
    // further digit breaks the tie and 1.23451 gives 1.235. Text with fewer decimals than the rule
    // is not padded. Under the 유효 rules the zero before the point counts as a digit, so 0.23 at
    // two digits gives 0.2.
    const struct
    {
        const char* text;
        const char* rule;
        const char* expected;
    } cases[] = {
        {"1.2349", "3자리", "1.235"},
        {"1.2345", "3자리", "1.234"},
        {"1.2355", "3자리", "1.236"},
        {"1.23451", "3자리", "1.235"},
        {"1.9996", "3자리", "2.000"},
        {"9.99", "1자리", "10.0"},
        {"1.20", "3자리", "1.20"},
        {"0", "1자리", "0"},
        {"2.5000", "2자리", "2.50"},
        {"-1.2355", "3자리", "-1.236"},
        {"1.2", "정수", "1"},
        {"1.6", "정수", "2"},
        {"123.456", "유효4자리", "123.5"},
        {"0.23", "유효2자리", "0.2"},
        {"-12.345", "유효3자리", "-12.3"},
        {"12345", "유효2자리", "12000"},
        {"12355", "유효3자리", "12400"},
        {"1234", "2자리", "1234"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundTextByRule(QString::fromUtf8(c.text), QString::fromUtf8(c.rule)), QString::fromUtf8(c.expected))
            << c.text << " " << c.rule;
}

TEST(DigitRules, FormatByDigitRule)
{
    // A value that is whole on input prints without decimals, but one that only becomes whole by
    // rounding keeps them: 100 prints as 100, 99.9999 as 100.000. An unknown or empty rule prints
    // up to four decimals with trailing zeros cut.
    const struct
    {
        const char* rule;
        double x;
        const char* expected;
    } cases[] = {
        {"2자리", 100, "100"},        {"1", 0, "0"},
        {"2", 3.14159, "3.14"},       {"알수없음", 3.14159, "3.1416"},
        {"정수", 2.5, "3"},           {"0", -2.5, "-3"},
        {"1자리", 2.25, "2.3"},       {"2", 2.675, "2.68"},
        {"4", 1.00005, "1.0001"},     {"", 2.5, "2.5"},
        {"5자리", 1.23456, "1.2346"}, {"정수5", 35, "35"},
        {"소수점0.5", 2.5, "2.5"},    {"3자리", 99.9999, "100.000"},
        {"2", -0.001, "0.00"},        {"", -0.00001, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatByDigitRule(QString::fromUtf8(c.rule), c.x), QString::fromUtf8(c.expected))
            << c.rule << " " << c.x;
    // NaN prints as empty text under a rule with decimals.
    EXPECT_EQ(FormatByDigitRule("2", std::numeric_limits<double>::quiet_NaN()), QString());
    EXPECT_EQ(FormatNumber("0", 12.5), "13");
}

TEST(DigitRules, RuleNamesCodesAndPatterns)
{
    EXPECT_EQ(DigitRule_Format("0"), "#0");
    EXPECT_EQ(DigitRule_Format("4"), "#0.0000");
    EXPECT_EQ(DigitRule_Format(QStringLiteral("정수")), "#0.####"); // codes only
    // The code is placed between the prefix and the suffix, here building a printf format.
    EXPECT_EQ(DigitRuleCode(QStringLiteral("2자리"), "%6.", "f"), "%6.2f");
    EXPECT_EQ(DigitRuleCode(QStringLiteral("소수점0.5")), "1");
    EXPECT_EQ(DigitRuleCode(QStringLiteral("정수5")), "0");
    EXPECT_EQ(DigitRuleCode(QStringLiteral("7자리")), "0");
    EXPECT_EQ(DigitRuleFromText("%6.2f"), 2);
    EXPECT_EQ(DigitRuleFromText("-1"), -1);
    EXPECT_EQ(DigitRuleFromText("%6f"), 0);
    EXPECT_EQ(DigitRuleFromText("%6."), 0); // unreadable: no exception
}

TEST(DigitRules, DigitOptionRuleReadsCodesAndNamesElseTheFreeRule)
{
    // Blanks around an option are ignored, but the rest must match exactly, so 02 is refused
    // although 2 is a code. Refused options give the empty rule.
    const struct
    {
        const char* option;
        const char* rule;
        const char* formatted; // 12.34567 under the rule
    } cases[] = {
        {"0", "0", "12"},
        {"4", "4", "12.3457"},
        {"정수", "0", "12"},
        {"1자리", "1", "12.3"},
        {"2자리", "2", "12.35"},
        {"4자리", "4", "12.3457"},
        {" 3자리 ", "3", "12.346"},
        {"2 ", "2", "12.35"},
        {"", "", "12.3457"},
        {"5", "", "12.3457"},
        {"5자리", "", "12.3457"},
        {"정수5", "", "12.3457"},
        {"소수점0.5", "", "12.3457"},
        {"-1", "", "12.3457"},
        {"02", "", "12.3457"},
        {"2자 리", "", "12.3457"},
        {"abc", "", "12.3457"},
        {"１", "", "12.3457"},
    };
    for (const auto& c : cases) {
        const QString rule = DigitOptionRule(QString::fromUtf8(c.option));
        // The rule text is compared as well because rule 4 and the empty rule both print 12.3457
        // here.
        EXPECT_EQ(rule, QString::fromUtf8(c.rule)) << c.option;
        EXPECT_EQ(FormatByDigitRule(rule, 12.34567), QString::fromUtf8(c.formatted)) << c.option;
    }
}

TEST(DigitRules, IntegerRounding)
{
    EXPECT_EQ(RoundUpInt(2.0), 2);
    EXPECT_EQ(RoundUpInt(2.1), 3);
    // This is not a ceiling, which would give -2: the fraction is cut off and one is added, so
    // -2.5 goes to -2 and then -1.
    EXPECT_EQ(RoundUpInt(-2.5), -1);
    EXPECT_EQ(RoundUpInt(0), 0);
    EXPECT_EQ(RoundToInt(2.5), 3);
    EXPECT_EQ(RoundToInt(-2.5), -3);
    EXPECT_EQ(RoundToInt(2.4999), 2);
}

TEST(DigitRules, SafeParsersNeverRaise)
{
    // The integer reader drops points as well as commas, so 12.5 reads as 125, and it accepts
    // hexadecimal after $ or 0x, which the float reader does not. A number too large for its type
    // gives 0.
    const struct
    {
        const char* text;
        int i;
        double f;
    } cases[] = {
        {"", 0, 0},
        {"   ", 0, 0},
        {"1,200", 1200, 1200},
        {"12.5", 125, 12.5},
        {"7 kg", 7, 7},
        {"12 kg", 12, 12},
        {"abc", 0, 0},
        {"-3", -3, -3},
        {" 42 ", 42, 42},
        {"$1F", 31, 0},
        {"0x10", 16, 0},
        {"1e3", 1, 1000},
        {"1.5e", 15, 1.5},
        {".5", 5, 0.5},
        {"-", 0, 0},
        {"99999999999", 0, 99999999999.0},
        {"1e999", 1, 0},
        {"+2.5", 25, 2.5},
        {"1.5 mm", 15, 1.5},
        {"１２", 0, 0}, // full-width digits are not numbers
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StrToIntSafe(QString::fromUtf8(c.text)), c.i) << c.text;
        EXPECT_DOUBLE_EQ(StrToFloatSafe(QString::fromUtf8(c.text)), c.f) << c.text;
    }
}

// Commas are dropped wherever they stand (also inside the exponent) before the text is read; blanks end the number.
TEST(DigitRules, FloatTextReadAsWithoutItsCommas)
{
    // An exponent without digits is ignored, so 2.5e+ reads as 2.5, and a value too small for a
    // double becomes 0.
    const struct
    {
        const char* text;
        double f;
    } cases[] = {
        {",5", 5},
        {"-,5", -5},
        {"1,2.3,4", 12.34},
        {"1 ,5", 1},
        {" , 7", 7},
        {"\t-2.5e+1mm", -25},
        {"1e,3", 1000},
        {"1,e3", 1000},
        {"1.5e-,2", 0.015},
        {"2.5e+", 2.5},
        {".", 0},
        {"-.", 0},
        {"+", 0},
        {"  ,  ", 0},
        {"-.5", -0.5},
        {"1.", 1},
        {"12,345,678.9", 12345678.9},
        {"0.000000000000000000000000000000000000000000000000000000000000000001", 1e-66},
        {"1e-400", 0},
        {"\u00a03.5\u00a0", 3.5},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(StrToFloatSafe(QString::fromUtf8(c.text)), c.f) << c.text;
}

TEST(DigitRules, TextFilters)
{
    EXPECT_EQ(NumericPart(" 12.5 mm"), "12.5");
    EXPECT_EQ(NonNumericPart("25 mm"), "mm");
    EXPECT_EQ(SignedNumericPart("-"), "");
    // A minus sign counts only in front of the first digit; later ones are dropped, which joins
    // the parts of a date.
    EXPECT_EQ(SignedNumericPart("2024-01-05"), "20240105");
    EXPECT_EQ(SignedNumericPart("-1.5"), "-1.5");
    EXPECT_EQ(SignedNumericPart("약 -1.5 mm"), "-1.5");
}

} // namespace

} // namespace framework_digit_rules_test
