#include "framework/core/CodeNumber.h"

#include <gtest/gtest.h>

namespace {

// Codes written with and without leading zeros name one thing; anything that is not a plain run of digits compares as
// its text, so a sign, a point or a letter never makes two different codes equal.
TEST(CodeNumber, CodesCompareAsTheNumbersTheySpell)
{
    const struct
    {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"0001", "1", true},
        {"0012", "12", true},
        {" 12 ", "0012", true},
        {"0", "0000", true},
        {"0012", "120", false},
        {"1", "2", false},
        {"A1", "A1", true},
        {"A1", "a1", false},
        {"01A", "1A", false},
        {"+1", "1", false},
        {"1.0", "1", false},
        {"-1", "1", false},
        {"", "", true},
        {"", "0", false},
        {"  ", "", true},
        {"１", "1", false},
        {"0000000000000000000000012", "12", true},
        {"99999999999999999999", "99999999999999999999", true},
        {"99999999999999999999", "99999999999999999998", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(codes::sameCode(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.same);
        EXPECT_EQ(codes::sameCode(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), c.same);
    }
}

TEST(CodeNumber, WholeNumberTakesDigitsAlone)
{
    EXPECT_EQ(codes::wholeNumber(QStringLiteral("007")), 7);
    EXPECT_EQ(codes::wholeNumber(QStringLiteral(" 12 ")), 12);
    EXPECT_EQ(codes::wholeNumber(QStringLiteral("999999999999999999")), 999999999999999999LL);
    for (const char* no : {"", " ", "1 2", "1,200", "1.5", "+3", "-3", "x5", "9999999999999999999"})
        EXPECT_FALSE(codes::wholeNumber(QString::fromUtf8(no)).has_value()) << no;
}

} // namespace
