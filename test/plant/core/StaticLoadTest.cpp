// The error of a scale's display against its test load: the rounding, the zero display, and when a row shows none.
#include "plant/checks/core/StaticLoad.h"

#include <gtest/gtest.h>

TEST(StaticLoadError, DisplayAgainstLoad)
{
    const struct
    {
        const char* displayed;
        const char* load;
        bool bothRequired;
        const char* error;
    } cases[] = {
        {"1000", "998", true, "0.2"},   // shows more than the load: positive
        {"1000", "1002", true, "-0.2"}, // shows less: negative
        {"0", "5", true, "0.0"},        // nothing is divided by a zero display
        {"1000", "", false, "100.0"},   // typed: a blank load reads 0
        {"", "1000", false, "0.0"},     // typed: a blank display gives 0.0, no division
        {"", "", false, ""},            // both emptied: the error goes too
        {"1000", "", true, ""},         // a stored row with one reading shows no error
        {"20", "20.1", true, "-0.5"},   // half away from zero
        {"1,000", "995", true, "0.5"},  // thousands separators are read
        {"-", "10", false, "0.0"},      // a lone "-" reads 0
        {"12kg", "10", false, ""},      // no number: no error rather than a wrong one
    };
    for (const auto& c : cases)
        EXPECT_EQ(staticLoad::errorText(c.displayed, c.load, c.bothRequired), QString::fromUtf8(c.error))
            << c.displayed << " / " << c.load;
}
