/*
 * Checks the sort key that makes mix codes order by strength when compared as plain text. If a
 * dash stands among the last three characters, what follows it is filled with zeros to three
 * places. One test compares single codes with their keys, the other sorts a list through the key.
 */
#include "shipping/register/core/RegisterSortKey.h"

#include <algorithm>

using shipping::registerSortKey;

TEST(RegisterSortKeyTest, PadsTheStrengthAfterALateDash)
{
    const struct
    {
        const char* code;
        const char* key;
    } cases[] = {
        {"25-24-80", "25-24-080"},
        {"25-24-8", "25-24-008"},
        {"25-24-150", "25-24-150"},
        {"25-24-", "25-24-000"},
        {"25-21-80-1", "25-21-80-001"}, // only the last three characters are looked at
        {"25-24-1-", "25-24-01-"},      // two dashes in the window: padded after the first
        {"25-240-80", "25-240-080"},
        {"고강도-80", "고강도-080"},
        {"2524150", "2524150"},
        {"-8", "-008"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(registerSortKey(QString::fromUtf8(c.code)), QString::fromUtf8(c.key)) << c.code;
}

// Compared as plain text, "25-24-150" would come before "25-24-8" and "25-24-80".
TEST(RegisterSortKeyTest, OrdersStrengthsNumerically)
{
    QStringList codes{"25-24-150", "25-24-80", "25-24-8", "25-21-210", "25-24-120"};
    std::sort(codes.begin(), codes.end(),
              [](const QString& a, const QString& b) { return registerSortKey(a) < registerSortKey(b); });
    EXPECT_EQ(codes, (QStringList{"25-21-210", "25-24-8", "25-24-80", "25-24-120", "25-24-150"}));
}
