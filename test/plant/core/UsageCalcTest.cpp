/*
 * Checks the arithmetic of the usage check without touching a database. A tolerance text becomes a
 * range widened by one, a row's received, issued and stock texts become a difference and a
 * percentage, and that percentage is judged against the range. Usage_Recalc then does this for a
 * list of rows in place and draws one verdict from them. The remaining tests cover the texts
 * around it: the tolerance panel's two boxes, the kind word and the allowance caption.
 */
#include "plant/usage/core/UsageCalc.h"
#include "common/TestDb.h"

#include <gtest/gtest.h>

namespace plant_usage_calc_test {

using namespace usage;

// Both bounds move outward by one and are shown as whole numbers, so ±2.5 becomes 3.5 and then ±4.
// A text that is empty or cannot be read acts as a tolerance of zero and still leaves −1 to +1.
TEST(UsageTolerance, RangeIsTheToleranceWidenedByOne)
{
    const struct
    {
        const char* tolerance;
        const char* range;
    } cases[] = {
        {"-1 ~ +2", "-2 ~ +3"},  {"±3", "±4"},    {" ±3", "±4"}, {"3", "±4"},    // a plain number is ± that
        {" -2 ~ +1", "-3 ~ +2"}, {"", "-1 ~ +1"}, {"± 2", "±3"}, {"±2.5", "±4"}, // 3.5 halves away from zero
        {"abc", "-1 ~ +1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(toleranceRange(QString::fromUtf8(c.tolerance)), QString::fromUtf8(c.range)) << c.tolerance;
}

// The bounds themselves pass. The error is compared as its three-decimal text: 4.0004 reads 4 and
// equals the bound, while 4.0006 reads 4.001 and fails.
TEST(UsageTolerance, ErrorJudgedInsideTheRangeOrEqualToABoundAsWritten)
{
    const struct
    {
        const char* range;
        double error;
        const char* verdict;
    } cases[] = {
        {"-2 ~ +3", -2, "합격"},     {"-2 ~ +3", 3, "합격"}, {"-2 ~ +3", -2.1, "불합격"},
        {"-2 ~ +3", 3.0004, "합격"}, {"±4", 4.0004, "합격"}, {"±4", 4.0006, "불합격"},
        {"±4", -4.0004, "합격"},     {"±4", -4.1, "불합격"}, {"-1 ~ +1", 0, "합격"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(judgeError(c.error, QString::fromUtf8(c.range)), QString::fromUtf8(c.verdict))
            << c.range << " " << c.error;
}

// The difference is received − issued − stock, and the error is its percentage of the received
// quantity: 1000 − 990 − 5 = 5, or 0.5 %. With nothing received there is no percentage to show, so
// a remaining difference fails outright.
TEST(UsageRows, DifferenceErrorAndVerdictOfEachRow)
{
    const struct
    {
        const char *in, *out, *stock, *tolerance;
        const char *difference, *error, *verdict;
    } cases[] = {
        {"1000", "990", "5", "-1 ~ +2", "5", "0.5", "합격"},
        {"1000", "1030", "0", "±3", "-30", "-3", "합격"},
        {"1000", "950", "0", "±3", "50", "5", "불합격"},
        {"", "", "", "±3", "", "", ""},                 // an empty row gives nothing
        {"1,000", "10", "", "±3", "-10", "", "불합격"}, // "1,000" is no number: received counts as 0
        {"0", "0", "0", "±3", "0", "0", "합격"},        // nothing received and nothing missing
        {"", "5", "", "±3", "-5", "", "불합격"},        // nothing received cannot account for a difference
        {" 300.5 ", "100", "200", "", "0.5", "0.166", "합격"},
        {"1e3", "999.9999", "", "±3", "0", "0", "합격"},
    };
    for (const auto& c : cases) {
        UsageRow r;
        r.in = QString::fromUtf8(c.in);
        r.out = QString::fromUtf8(c.out);
        r.stock = QString::fromUtf8(c.stock);
        r.tolerance = QString::fromUtf8(c.tolerance);
        recalcRow(r);
        EXPECT_EQ(r.difference, QString::fromUtf8(c.difference)) << c.in << "/" << c.out << "/" << c.stock;
        EXPECT_EQ(r.error, QString::fromUtf8(c.error)) << c.in << "/" << c.out << "/" << c.stock;
        EXPECT_EQ(r.verdict, QString::fromUtf8(c.verdict)) << c.in << "/" << c.out << "/" << c.stock;
    }
}

// Rows without a verdict are passed over, so blank grid rows neither fail a record nor pass it.
// The rows are changed in place, which is why the range can be read from them afterwards.
TEST(UsageRows, RecordVerdictFailsOnAnyRowPassesOnOneAndStaysEmptyWithoutVerdicts)
{
    const auto row = [](const char* in, const char* out) {
        UsageRow r;
        r.in = QString::fromUtf8(in);
        r.out = QString::fromUtf8(out);
        r.tolerance = u"±3"_qs;
        return r;
    };
    QList<UsageRow> passing = {row("", ""), row("100", "99"), row("", "")};
    EXPECT_EQ(Usage_Recalc(passing), kPass);
    EXPECT_EQ(passing[1].range, u"±4"_qs);
    QList<UsageRow> failing = {row("100", "50"), row("100", "99"), row("100", "100")};
    EXPECT_EQ(Usage_Recalc(failing), kFail); // a later pass does not undo it
    QList<UsageRow> empty = {row("", ""), row("", "")};
    EXPECT_EQ(Usage_Recalc(empty), QString());
}

// An upper box that is empty or equal to the lower one gives the ± form. Opening that form fills
// both boxes, so 3 with an empty upper box comes back as 3 and 3; signs and blanks are dropped on
// the way.
TEST(UsageTolerancePanel, ComposesAndSplitsBackTheToleranceText)
{
    const struct
    {
        const char *lower, *upper, *text;
    } compose[] = {{"3", "", "± 3"}, {"1", "2", "-1 ~ +2"}, {"2", "2", "± 2"}, {"", "", ""}, {" 1 ", " 2", "-1 ~ +2"}};
    for (const auto& c : compose)
        EXPECT_EQ(tolerancePanelText(QString::fromUtf8(c.lower), QString::fromUtf8(c.upper)),
                  QString::fromUtf8(c.text));
    const struct
    {
        const char *text, *lower, *upper;
    } open[] = {{"± 3", "3", "3"}, {"±3", "3", "3"}, {"-1 ~ +2", "1", "2"}, {" -2 ~ +1", "2", "1"}, {"", "", ""}};
    for (const auto& c : open) {
        const auto [l, u] = tolerancePanelOpen(QString::fromUtf8(c.text));
        EXPECT_EQ(l, QString::fromUtf8(c.lower)) << c.text;
        EXPECT_EQ(u, QString::fromUtf8(c.upper)) << c.text;
    }
}

// The kind is the part before the colon. Only the option 4 gives the factor 4; an empty or
// different option falls back to 2.
TEST(UsageKinds, KindWordAndAllowanceText)
{
    EXPECT_EQ(kindWord(u"물: -2% ~ +1%"_qs), u"물"_qs);
    EXPECT_EQ(kindWord(u"시멘트: -1% ~ +2%"_qs), u"시멘트"_qs);
    EXPECT_EQ(kindWord(u"혼화재: ±2%"_qs), u"혼화재"_qs);
    EXPECT_EQ(allowanceText(u"4"_qs), u"±(ⓒ x 4)"_qs);
    EXPECT_EQ(allowanceText(QString()), u"±(ⓒ x 2)"_qs);
    EXPECT_EQ(allowanceText(u"3"_qs), u"±(ⓒ x 2)"_qs);
}

} // namespace plant_usage_calc_test
