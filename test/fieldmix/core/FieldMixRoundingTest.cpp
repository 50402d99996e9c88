/*
 * Checks how the engine rounds a number and turns it into text when the rule is chosen by a mode
 * name. Two tables drive two parameterised tests, one for the rounded value and one for the shown
 * text, and a last test feeds in NaN and infinity. The functions are called as statics, so no
 * engine is built and no state passes between cases. A name the engine does not know is no error:
 * rounding then returns the value unchanged.
 */
#include "fieldmix/engine/core/PAS_FCOMBIN.h"

#include <gtest/gtest.h>

namespace fieldmix_field_mix_rounding_test {

namespace {

struct RoundCase
{
    // Stored as UTF-8 bytes, because many mode names are Korean; the test converts them to QString
    // before the call.
    const char* mode;
    double value;
    double expected;
};

class RoundByModeTest : public ::testing::TestWithParam<RoundCase>
{
};

TEST_P(RoundByModeTest, RoundsByName)
{
    const RoundCase& c = GetParam();
    // Compares within a few units in the last place, so an expected literal such as 2.68 need not
    // match the result bit for bit.
    EXPECT_DOUBLE_EQ(TFieldCOMBIN::RoundByMode(QString::fromUtf8(c.mode), c.value), c.expected)
        << c.mode << " of " << c.value;
}

// The half-step bands turn on the stored fraction. 2.3 is held slightly low, its fraction falls
// under 0.3 and it gives 2, while 1.3 is held slightly high and gives 1.5. Likewise 2.8 stays at
// 2.5 but 1.8 goes to 2. Adding a tolerance to the comparison would change these results.
INSTANTIATE_TEST_SUITE_P(Modes, RoundByModeTest,
                         ::testing::Values(
                             // halves away from zero, and values stored just under a half still round up
                             RoundCase{"0", 2.5, 3}, RoundCase{"0", -2.5, -3}, RoundCase{"0", 2.499995, 3},
                             RoundCase{"2", 2.675, 2.68}, RoundCase{"1", 829.0155, 829.0}, RoundCase{"정수", 12.5, 13},
                             RoundCase{"3자리", 0.5885, 0.589}, RoundCase{"5자리", 1.234565, 1.23457},
                             // "올림" is a rounding to the nearest whole number, not a ceiling
                             RoundCase{"올림", 2.1, 2}, RoundCase{"올림", 2.5, 3}, RoundCase{"올림", -2.5, -3},
                             RoundCase{"버림", 2.99, 2}, RoundCase{"버림", -2.99, -2},
                             RoundCase{"2자리버림", 2.6789, 2.67}, RoundCase{"2자리버림", 12, 12},
                             RoundCase{"1자리버림", -1.26, -1.2}, RoundCase{"3자리버림", 0.1, 0.1},
                             // half steps, with the bands decided on the double as stored
                             RoundCase{"소수점0.5", 2.2, 2}, RoundCase{"소수점0.5", 2.3, 2},
                             RoundCase{"소수점0.5", 1.3, 1.5}, RoundCase{"소수점0.5", 2.5, 2.5},
                             RoundCase{"소수점0.5", 2.8, 2.5}, RoundCase{"소수점0.5", 1.8, 2},
                             RoundCase{"소수점0.5", 2.95, 3}, RoundCase{"소수점0.5", -2.7, -3},
                             // names outside the table leave the value alone
                             RoundCase{"5", 1.234567, 1.234567}, RoundCase{"", 1.234567, 1.234567},
                             RoundCase{"처리안함", 1.234567, 1.234567}, RoundCase{"1 자리", 1.26, 1.26}));

struct FormatCase
{
    const char* mode;
    // An empty style keeps the decimals of the mode, and # drops trailing zeros: 3.1 in mode 2
    // shows as 3.10 or as 3.1.
    const char* style;
    double value;
    const char* expected;
};

class FormatByModeTest : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(FormatByModeTest, ShowsByName)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(TFieldCOMBIN::FormatByMode(QString::fromUtf8(c.mode), QString::fromUtf8(c.style), c.value),
              QString::fromUtf8(c.expected))
        << c.mode << " / '" << c.style << "' of " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Formats, FormatByModeTest,
    ::testing::Values(FormatCase{"2", "", 3.1, "3.10"}, FormatCase{"2", "#", 3.1, "3.1"},
                      FormatCase{"", "", 3.14159, "3.1416"}, FormatCase{"처리안함", "", 12, "12"},
                      FormatCase{"소수점0.5", "", 2.6, "2.5"}, FormatCase{"소수점0.5", "#", 2.6, "2.5"},
                      FormatCase{"소수점0.5", "", 2.9, "3.0"}, FormatCase{"소수점0.5", "#", 2.9, "3"},
                      FormatCase{"소수점0.5", "", 2.2, "2"}, FormatCase{"1자리버림", "", 7, "7.0"},
                      FormatCase{"1자리버림", "#", 7, "7"}, FormatCase{"0", "", 2.5, "3"},
                      FormatCase{"4", "", 0.00005, "0.0001"}, FormatCase{"2자리", "", -0.001, "0.00"},
                      FormatCase{"", "", -0.00001, "0"}, FormatCase{"3자리", "#", 0.5, "0.5"},
                      FormatCase{"올림", "", 99.5, "100"}, FormatCase{"버림", "", -7.9, "-7"},
                      FormatCase{"", "", 1234567.891, "1234567.891"},
                      FormatCase{"", "", 12345678.12345, "12345678.1235"}, FormatCase{"2", "", 0.125, "0.13"}));

TEST(FieldMixRounding, NonFiniteValuesShowAsZero)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // One name from each family of rules, plus the empty name, which otherwise hands the value
    // straight back.
    for (const char* mode : {"", "0", "2", "올림", "버림", "1자리버림", "소수점0.5"}) {
        EXPECT_EQ(TFieldCOMBIN::RoundByMode(QString::fromUtf8(mode), nan), 0.0) << mode;
        EXPECT_EQ(TFieldCOMBIN::RoundByMode(QString::fromUtf8(mode), inf), 0.0) << mode;
        const QString t = TFieldCOMBIN::FormatByMode(QString::fromUtf8(mode), {}, nan);
        // The text is checked just for the absence of nan and inf in either letter case, not for
        // an exact form.
        EXPECT_FALSE(t.contains(u"nan", Qt::CaseInsensitive)) << mode;
        EXPECT_FALSE(t.contains(u"inf", Qt::CaseInsensitive)) << mode;
    }
}

} // namespace

} // namespace fieldmix_field_mix_rounding_test
