/*
 * Checks the control chart arithmetic together with the texts it prints. Chart cases build a
 * ChartInput through analysis(), with the readings as cell texts, pair it with product, fineness
 * or weighing settings and hand both to Kwanrido_Kesan. Its ChartResult carries means, limits, σ
 * and Cp as formatted strings, so an expected value fixes the rounding and the number of decimals
 * as well as the formula. The remaining cases call the smaller functions directly: factors,
 * cutting, cell texts, verdicts, shares and the drawing scale. Tests share no state, though
 * several change one input between runs, so the order of statements inside a test matters.
 */
#include "charts/core/ControlChart.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

namespace charts_control_chart_test {

using namespace charts;

namespace {

// One inner list is one subgroup. The engine takes cells as text, so each reading goes through
// QString::number, which keeps six significant digits: 20.0 becomes "20" and 23.5 stays "23.5".
// Readings with more digits would reach the engine rounded.
QVector<QStringList> rowsOf(std::initializer_list<std::initializer_list<double>> rows)
{
    QVector<QStringList> out;
    for (const auto& r : rows) {
        QStringList cells;
        for (double v : r)
            cells << QString::number(v);
        out << cells;
    }
    return out;
}

// Subgroups of one reading each, the shape for n = 1, where spread can only come from the step
// between neighbouring rows.
QVector<QStringList> singles(const QVector<double>& values)
{
    QVector<QStringList> out;
    for (double v : values)
        out << QStringList{QString::number(v)};
    return out;
}

// Builds the input for an analysis chart, whose shown limits are the computed ones. A limit left
// at 0 counts as not given, which is how the Cp cases ask for a one-sided index or for none. Tests
// that need another purpose or Cp side change the returned struct before the run.
ChartInput analysis(const QString& kind, int n, QVector<QStringList> rows, double su = 0, double sl = 0)
{
    ChartInput in;
    in.chartKind = kind;
    in.purpose = QStringLiteral("해석용관리도");
    in.cpSide = QStringLiteral("규격양쪽");
    in.n = n;
    in.su = su;
    in.sl = sl;
    in.rows = std::move(rows);
    return in;
}

} // namespace

TEST(ControlChart, FactorsOfEverySubgroupSize)
{
    // Both arrays start at n = 2, hence the index n - 2 in the loop.
    const double a2[] = {1.880, 1.023, 0.729, 0.577, 0.483, 0.419, 0.373, 0.337};
    const double d4[] = {3.267, 2.574, 2.282, 2.114, 2.004, 1.924, 1.864, 1.816};
    for (int n = 2; n <= 9; ++n) {
        const Factors f = chartFactors(n, QStringLiteral("Xbar-R관리도"));
        // One unit in the third decimal is allowed because factor tables differ there: D4 for n =
        // 3 is 2.574 here, while the limit cases below need 2.575 (5.15 / 2.0). The extra 1e-9
        // keeps binary noise from failing a difference of exactly 0.001.
        EXPECT_LE(std::abs(f.a2 - a2[n - 2]), 0.001 + 1e-9) << n;
        EXPECT_LE(std::abs(f.d4 - d4[n - 2]), 0.001 + 1e-9) << n;
    }
    // With the kind X-Rs a size of 2 still takes the table's 3.267. The rounded moving-range pair
    // 2.66 / 3.27 applies at n = 1, or at larger sizes when the kind is Xbar-Rs, in either letter
    // case.
    EXPECT_DOUBLE_EQ(chartFactors(2, QStringLiteral("X-Rs관리도")).d4, 3.267);
    for (const auto& [n, kind] :
         {std::pair{1, "Xbar-R관리도"}, std::pair{2, "Xbar-Rs관리도"}, std::pair{5, "xbar-rs"}}) {
        const Factors f = chartFactors(n, QString::fromUtf8(kind));
        EXPECT_DOUBLE_EQ(f.a2, 2.66) << kind;
        EXPECT_DOUBLE_EQ(f.d4, 3.27) << kind;
    }
    // Sizes outside the table, on either side, give factors of 0 instead of reading past its ends.
    EXPECT_EQ(chartFactors(10, QString()).a2, 0);
    EXPECT_EQ(chartFactors(0, QString()).d4, 0);
}

TEST(ControlChart, LimitsAreCutOnTheShownExpansion)
{
    // Cutting drops digits towards zero and does not round: 27.43186 gives 27.4318, and -1.23456
    // gives -1.2345. The second case is 2.534 in decimals but can lie just under it in binary,
    // where a plain cut would give 2.5339.
    const struct
    {
        double x, cut;
    } cases[] = {{27.43186, 27.4318}, {2.80 - 2.66 * 0.10, 2.534}, {-1.23456, -1.2345}, {5.15, 5.15}, {0.00001, 0}};
    // Compared as text with four decimals, so two doubles that differ only in their last bits
    // count as equal.
    for (const auto& c : cases)
        EXPECT_EQ(cellText(QStringLiteral("%5.4f"), cutFour(c.x)), cellText(QStringLiteral("%5.4f"), c.cut)) << c.x;
    EXPECT_EQ(cellText(QStringLiteral("%5.4f"), cutFour(2.80 - 2.66 * 0.10)), QStringLiteral("2.5340"));
    EXPECT_EQ(cellText(QStringLiteral("%5.4f"), cutFour(27.43186)), QStringLiteral("27.4318"));
}

TEST(ControlChart, CellTexts)
{
    // The widths in the formats leave no padding: "%6.2f" gives "1.23" without leading blanks.
    EXPECT_EQ(cellText(QStringLiteral("%6.2f"), 1.23456), QStringLiteral("1.23"));
    EXPECT_EQ(cellText(QStringLiteral("%6.2f"), -0.98769), QStringLiteral("-0.99"));
    // The double nearest to 2.675 lies slightly below it, and printf would write 2.67. The cell
    // rounds the decimal number as a person reads it, to 2.68.
    EXPECT_EQ(cellText(QStringLiteral("%6.2f"), 2.675), QStringLiteral("2.68"));
    // A negative value that rounds to zero loses its sign, so the list never shows "-0.0" for
    // -0.04.
    EXPECT_EQ(cellText(QStringLiteral("%5.1f"), -0.04), QStringLiteral("0.0"));
    EXPECT_EQ(cellText(QStringLiteral("%5.0f"), 0), QStringLiteral("0"));
}

TEST(ControlChart, ListedTextsReadAsTheirNumbers)
{
    // The engine reads every listed cell back as a number; plain numbers, numbers with blanks, separators, a sign
    // or an exponent, and texts that hold none.
    const std::pair<const char*, const char*> cases[] = {
        {"24.35", "24.35"}, {"-24.35", "-24.35"}, {" 24.35 ", "24.35"}, {"1,024.5", "1024.50"}, {"+3", "3.00"},
        {".5", "0.50"},     {"24.", "24.00"},     {"-", "0.00"},        {"", "0.00"},           {"abc", "0.00"},
        {"1.2.3", "1.20"},  {"2e1", "20.00"},     {"1e999", "0.00"},    {"0.1", "0.10"},        {"12a", "12.00"},
    };
    for (const auto& [text, sum] : cases) {
        // The cell beside the text is 0, so the first row's sum prints exactly the number read
        // from the text. Reading stops at the first character that no longer fits ("1.2.3" is 1.2,
        // "12a" is 12), and a value too large for a double, 1e999, counts as 0.
        const ChartResult r =
            Kwanrido_Kesan(finenessSettings(),
                           analysis(QStringLiteral("Xbar-R관리도"), 2, {{QString::fromUtf8(text), "0"}, {"1", "1"}}));
        ASSERT_FALSE(r.rows.isEmpty()) << text;
        EXPECT_EQ(r.rows[0].sum, QString::fromUtf8(sum)) << "'" << text << "'";
    }
}

TEST(ControlChart, LimitsOfSubgroupSizes)
{
    // Each case runs with the same row twice, so the grand mean is the row's mean and R̄ its
    // range. For n = 3: mean 24.5, range 2.0, X limits 24.5 ± 1.023 * 2 = 26.546 and 22.454, R
    // limit 2.575 * 2 = 5.15.
    const struct
    {
        int n;
        std::initializer_list<double> row;
        const char *grand, *rbar, *xu, *xl, *ru;
    } cases[] = {
        {3, {23.5, 24.5, 25.5}, "24.5000", "2.0000", "26.5460", "22.4540", "5.1500"},
        {5, {28, 29, 30, 31, 32}, "30.0000", "4.0000", "32.3080", "27.6920", "8.4600"},
        {7, {25.5, 27.3, 27.3, 27.3, 27.3, 27.3, 29.1}, "27.3000", "3.6000", "28.8084", "25.7916", "6.9264"},
    };
    ChartSettings s = productSettings(QStringLiteral("28일강도"), QStringLiteral("1자리"), 20);
    // The item's own average format has two decimals. Four are needed here, or the third and
    // fourth digits of the limits would be rounded away and a slightly wrong factor could pass.
    s.averageFormat = QStringLiteral("%5.4f");
    for (const auto& c : cases) {
        const ChartResult r = Kwanrido_Kesan(s, analysis(QStringLiteral("Xbar-R관리도"), c.n, rowsOf({c.row, c.row})));
        EXPECT_EQ(r.message, QString());
        EXPECT_EQ(r.grandMean, QString::fromUtf8(c.grand)) << c.n;
        EXPECT_EQ(r.rangeMean, QString::fromUtf8(c.rbar)) << c.n;
        EXPECT_EQ(r.computedLimits[XUcl], QString::fromUtf8(c.xu)) << c.n;
        EXPECT_EQ(r.computedLimits[XLcl], QString::fromUtf8(c.xl)) << c.n;
        EXPECT_EQ(r.computedLimits[RUcl], QString::fromUtf8(c.ru)) << c.n;
        EXPECT_EQ(r.computedLimits[RCl], QString::fromUtf8(c.rbar)) << c.n;
        // An analysis chart shows what it computed; adopted limits come into play only in the
        // control-purpose case further down.
        EXPECT_EQ(r.shownLimits, r.computedLimits);
        EXPECT_EQ(r.totalCount, QString::number(2 * c.n));
    }
}

TEST(ControlChart, RangesMeansAndSigmaFollowTheChartKind)
{
    // Chosen so the two kinds part clearly: ranges within the rows are 4, 3, 2, while the means
    // 22, 22, 26 move by 0 and 4.
    const auto rows = rowsOf({{20.0, 22.0, 24.0}, {21.0, 21.0, 24.0}, {25.0, 26.0, 27.0}});
    const ChartSettings s = productSettings(QStringLiteral("28일강도"), QStringLiteral("1자리"), 20);

    // Ranges and the factors of n = 3; σ over all nine values.
    const ChartResult xr = Kwanrido_Kesan(s, analysis(QStringLiteral("X-Rs관리도"), 3, rows));
    ASSERT_EQ(xr.rows.size(), 3);
    EXPECT_EQ(xr.rows[0].navg, QStringLiteral("22.0"));
    EXPECT_EQ(xr.rows[1].navg, QStringLiteral("22.0"));
    EXPECT_EQ(xr.rows[0].rs, QStringLiteral("4.0"));
    EXPECT_EQ(xr.rows[1].rs, QStringLiteral("3.0"));
    EXPECT_EQ(xr.rows[2].rs, QStringLiteral("2.0"));
    EXPECT_EQ(xr.rangeMean, QStringLiteral("3.00"));
    EXPECT_EQ(xr.grandMean, QStringLiteral("23.33"));
    EXPECT_EQ(xr.computedLimits[XUcl], QStringLiteral("26.40")); // 23.33 + 1.023 * 3
    // The nine readings have a mean of 23.33 and a sum of squares of 48, and 48 is divided by 9 -
    // 1: √6 = 2.45.
    EXPECT_EQ(xr.sigma, QStringLiteral("2.45"));                 // nine values
    EXPECT_EQ(xr.rows[2].sum, QStringLiteral("78.0"));
    EXPECT_EQ(xr.rows[1].min, QStringLiteral("21.0"));
    EXPECT_EQ(xr.rows[1].max, QStringLiteral("24.0"));

    // Moving ranges of the means, 2.66 / 3.27, σ over the three means.
    const ChartResult xbrs = Kwanrido_Kesan(s, analysis(QStringLiteral("Xbar-Rs관리도"), 3, rows));
    // The first subgroup has no predecessor, so its moving range is empty and not 0. The mean
    // therefore divides by the two ranges that exist: (0 + 4) / 2 = 2.00.
    EXPECT_EQ(xbrs.rows[0].rs, QString());
    EXPECT_EQ(xbrs.rows[1].rs, QStringLiteral("0.0"));
    EXPECT_EQ(xbrs.rows[2].rs, QStringLiteral("4.0"));
    EXPECT_EQ(xbrs.rangeMean, QStringLiteral("2.00"));
    // 23.33 + 2.66 * 2.00 = 28.65, and the R limit is 3.27 * 2.00 = 6.54. The factors no longer
    // depend on n = 3.
    EXPECT_EQ(xbrs.computedLimits[XUcl], QStringLiteral("28.65"));
    EXPECT_EQ(xbrs.computedLimits[RUcl], QStringLiteral("6.54"));
    EXPECT_EQ(xbrs.sigma, QStringLiteral("2.31")); // means 22, 22, 26
}

TEST(ControlChart, ItemSettings)
{
    // Each typed size is larger than the item takes, and the rows hold nine cells, so it is the
    // item's limit and not the data that decides usedN. The average format has one decimal more
    // than the value format. For 온도 whole numbers are expected although the rule text is "2자리".
    const struct
    {
        const char *item, *rule, *fv, *fa;
        int typedN, usedN;
    } cases[] = {
        {"28일강도", "1자리", "%5.1f", "%5.2f", 12, 9}, {"슬럼프&플로", "정수5", "%5.0f", "%5.1f", 5, 3},
        {"공기량", "1자리", "%5.1f", "%5.2f", 4, 3},    {"염화물량", "3자리", "%5.3f", "%5.4f", 9, 4},
        {"온도", "2자리", "%5.0f", "%5.1f", 3, 1},
    };
    for (const auto& c : cases) {
        const ChartSettings s = productSettings(QString::fromUtf8(c.item), QString::fromUtf8(c.rule), 0);
        EXPECT_EQ(s.valueFormat, QString::fromUtf8(c.fv)) << c.item;
        EXPECT_EQ(s.averageFormat, QString::fromUtf8(c.fa)) << c.item;
        QVector<QStringList> rows(2, QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9"});
        EXPECT_EQ(Kwanrido_Kesan(s, analysis(QStringLiteral("Xbar-R관리도"), c.typedN, rows)).n, c.usedN) << c.item;
    }
    // Slump means of "정수5" go in steps of five.
    const ChartSettings slump = productSettings(QStringLiteral("슬럼프&플로"), QStringLiteral("정수5"), 0);
    const ChartResult r =
        Kwanrido_Kesan(slump, analysis(QStringLiteral("Xbar-R관리도"), 3, rowsOf({{150, 160, 165}, {150, 155, 150}})));
    // The mean 158.33 goes up to 160 and 151.67 goes down to 150, so the step is to the nearest
    // five, not always in one direction.
    EXPECT_EQ(r.rows[0].navg, QStringLiteral("160"));
    EXPECT_EQ(r.rows[1].navg, QStringLiteral("150"));
}

TEST(ControlChart, CapabilityVerdictsAndSign)
{
    // Each bound belongs to the better verdict: 1.67, 1.33, 1.00 and 0.67 sit exactly on the
    // edges, and 0.66 falls into the lowest one, as does a negative index.
    const struct
    {
        double cp;
        const char* verdict;
    } verdicts[] = {{1.67, "넘칠정도로 충분하다"}, {1.33, "충분하다"},
                    {1.00, "그런데로 괜찮다"},     {0.67, "부족하다"},
                    {0.66, "대단히 부족하다"},     {-0.5, "대단히 부족하다"}};
    for (const auto& v : verdicts)
        EXPECT_EQ(verdictOf(v.cp), QString::fromUtf8(v.verdict)) << v.cp;

    // Means 20, 22, 24 (σ over the nine values 2.45 with X-Rs n = 3): the index by which limits are given.
    const auto rows = rowsOf({{18, 20, 22}, {20, 22, 24}, {22, 24, 26}});
    const ChartSettings s = productSettings(QStringLiteral("28일강도"), QStringLiteral("1자리"), 20);
    // Here 6σ is 14.7 and 3σ is 7.35. Two positive limits use the full width, a single one its
    // distance from the mean with its sign kept, and none the width of the control limits. The
    // last case shows that a negative lower limit does not count as given: 30 and -5 yield the
    // same 0.56 as no limits at all.
    const struct
    {
        double su, sl;
        const char* cp;
    } cases[] = {
        {30, 18, "0.82"}, // |30 - 18| / 14.7
        {28, 0, "0.82"},  // (28 - 22) / 7.35
        {18, 0, "-0.54"}, // mean above its upper limit
        {0, 19, "0.41"},  // (22 - 19) / 7.35
        {0, 25, "-0.41"}, // mean below its lower limit
        {0, 0, "0.56"},   // |UCL - LCL| / 14.7 with 22 ± 1.023 * 4
        {30, -5, "0.56"},
    };
    for (const auto& c : cases) {
        const ChartResult r = Kwanrido_Kesan(s, analysis(QStringLiteral("X-Rs관리도"), 3, rows, c.su, c.sl));
        ASSERT_EQ(r.sigma, QStringLiteral("2.45"));
        EXPECT_EQ(r.cp, QString::fromUtf8(c.cp)) << c.su << " " << c.sl;
        // The verdict is taken from the index as printed, with two decimals, so the list cannot
        // show a number and a verdict that disagree.
        EXPECT_EQ(r.decision, verdictOf(r.cp.toDouble()));
    }
}

TEST(ControlChart, ExplanationLines)
{
    const auto rows = rowsOf({{18, 20, 22}, {20, 22, 24}, {22, 24, 26}});
    const ChartSettings s = productSettings(QStringLiteral("28일강도"), QStringLiteral("1자리"), 20);
    ChartInput in = analysis(QStringLiteral("X-Rs관리도"), 3, rows, 28, 0);
    in.cpSide = QStringLiteral("규격한쪽");
    const ChartResult r = Kwanrido_Kesan(s, in);
    // Two pairs of lines, a formula followed by its numbers: first for Cp, then for σ. The
    // specification limit appears as typed (28), the mean and σ with the decimals of the averages.
    ASSERT_EQ(r.memo.size(), 4);
    EXPECT_EQ(r.memo[0], QStringLiteral("1. CP계산(규격한쪽적용) = (규격상한(SU) - 평균값(CL)) / 3 * 표준편차(σ)"));
    EXPECT_EQ(r.memo[1], QStringLiteral(" = (28 - 22.00) / (3 * 2.45) = 0.82"));
    EXPECT_EQ(r.memo[3], QStringLiteral(" = √(48.00 / 8) = 2.45"));
    // Readings with one decimal leave the sum of squares with the float's noise (15.9333…325): the line shows it with
    // the digits of the averages.
    ChartInput noisy = analysis(QStringLiteral("X-Rs관리도"), 3,
                                rowsOf({{21.9, 24.3, 23.1}, {22.8, 25.0, 24.4}, {20.1, 23.7, 26.2}}), 28, 0);
    const ChartResult n = Kwanrido_Kesan(s, noisy);
    ASSERT_EQ(n.memo.size(), 4);
    // The pattern finds any number written with three or more decimals. The check on the line's
    // beginning below it makes sure an empty or different line does not pass for a clean one.
    EXPECT_FALSE(n.memo[3].contains(QRegularExpression(QStringLiteral("\\d\\.\\d{3}")))) << n.memo[3].toStdString();
    EXPECT_TRUE(n.memo[3].startsWith(QStringLiteral(" = √("))) << n.memo[3].toStdString();
    in.cpSide = QStringLiteral("규격양쪽");
    in.sl = 16.5;
    const ChartResult both = Kwanrido_Kesan(s, in);
    // Both limits given: 11.5 / 14.7 = 0.78, and the divisor in the text changes from 3 to 6.
    EXPECT_EQ(both.memo[1], QStringLiteral(" = (28 - 16.5) / (6 * 2.45) = 0.78"));
}

TEST(ControlChart, StopsAndControlLimits)
{
    const ChartSettings s = productSettings(QStringLiteral("28일강도"), QStringLiteral("1자리"), 20);
    // No rows and a subgroup size of 0 stop with the same message, even when the rows do hold
    // readings.
    EXPECT_EQ(Kwanrido_Kesan(s, analysis(QStringLiteral("X-Rs관리도"), 3, {})).message,
              QStringLiteral("계산할 데이타수가 없습니다."));
    EXPECT_EQ(Kwanrido_Kesan(s, analysis(QStringLiteral("X-Rs관리도"), 0, rowsOf({{1, 2}}))).message,
              QStringLiteral("계산할 데이타수가 없습니다."));
    // A single reading is enough for the centre line but not for σ. The message is set, yet the
    // limits remain usable, so callers must look at limitsDone and sigmaDone and not take a
    // message to mean that nothing was computed.
    const ChartResult one = Kwanrido_Kesan(s, analysis(QStringLiteral("X-Rs관리도"), 1, rowsOf({{25}})));
    EXPECT_EQ(one.message, QStringLiteral("계산할 데이타수가 2개 이상 필요합니다."));
    EXPECT_TRUE(one.limitsDone);
    EXPECT_FALSE(one.sigmaDone);
    EXPECT_EQ(one.shownLimits[XCl], QStringLiteral("25.00"));
    EXPECT_TRUE(one.classes.isEmpty());

    ChartInput in = analysis(QStringLiteral("X-Rs관리도"), 1, rowsOf({{25}, {27}, {26}}));
    in.purpose = QStringLiteral("관리용관리도");
    // Adopted limits are texts and are shown exactly as given, "26" and not "26.00". The computed
    // limits are still worked out beside them: mean 26, moving ranges 2 and 1, so R̄ is 1.50.
    in.adoptedLimits = {QStringLiteral("30.5"), QStringLiteral("26"), QStringLiteral("21.5"), QStringLiteral("4"),
                        QStringLiteral("1.5")};
    const ChartResult kept = Kwanrido_Kesan(s, in);
    EXPECT_EQ(kept.shownLimits, in.adoptedLimits);
    EXPECT_EQ(kept.computedLimits[XCl], QStringLiteral("26.00"));
    EXPECT_EQ(kept.computedLimits[RCl], QStringLiteral("1.50"));
    // One empty adopted limit is enough to drop the whole set. The chart then shows all computed
    // limits, never a mixture of the two.
    in.adoptedLimits[XUcl].clear();
    EXPECT_EQ(Kwanrido_Kesan(s, in).shownLimits, kept.computedLimits);
}

TEST(ControlChart, FrequencyClasses)
{
    // The class count is the square root of the number of values, rounded up and held to the cap:
    // 37 values give 7 classes, 400 give 20 even under a cap of 25, and 36 under a cap of 5 give
    // 5. A cap of 0 means no cap.
    const struct
    {
        int values, cap, classes;
    } cases[] = {{36, 20, 6}, {37, 0, 7}, {400, 20, 20}, {400, 25, 20}, {36, 5, 5}};
    for (const auto& c : cases) {
        QVector<double> values;
        // Since 7 and 13 share no factor, the values run through all the whole numbers from 20 to
        // 32 in a repeatable order.
        for (int i = 0; i < c.values; ++i)
            values << 20 + (i * 7) % 13;
        const ChartSettings s = productSettings(QStringLiteral("28일강도"), QStringLiteral("1자리"), c.cap);
        const ChartResult r = Kwanrido_Kesan(s, analysis(QStringLiteral("X-Rs관리도"), 1, singles(values)));
        // The list holds one row more than there are classes: the last one carries the totals.
        ASSERT_EQ(r.classes.size(), c.classes + 1) << c.values << " " << c.cap;
        EXPECT_EQ(r.classes.last().count, QString::number(c.values));
        // The totals row adds up the shares as printed: 100.
        int shares = 0;
        // Stops before the totals row, which would otherwise be added to the shares it sums up.
        for (int k = 0; k + 1 < r.classes.size(); ++k)
            shares += r.classes[k].relative.toInt();
        EXPECT_EQ(r.classes.last().relative, QString::number(shares));
        EXPECT_EQ(shares, 100);
    }

    // Counts 3, 7, 7, 2 in four classes of width 1.0: the first of the two largest is the modal class.
    QVector<double> values;
    // 19 values would make five classes, but the cap of 4 holds, and the span of 4.0 over four
    // classes gives the width 1.0.
    for (const auto& [v, times] : {std::pair{0.0, 3}, std::pair{1.0, 7}, std::pair{2.0, 7}, std::pair{4.0, 2}})
        for (int i = 0; i < times; ++i)
            values << v;
    ChartSettings s = productSettings(QStringLiteral("28일강도"), QStringLiteral("정수"), 4);
    const ChartResult r = Kwanrido_Kesan(s, analysis(QStringLiteral("X-Rs관리도"), 1, singles(values)));
    ASSERT_EQ(r.classes.size(), 5);
    // The later bounds step on from the written -0.1, not from -0.05, which is why they read 0.9,
    // 1.9 and 2.9. The first mid follows from the same bounds: (-0.1 + 0.9) / 2 = 0.4.
    const char* lower[] = {"-0.1", "0.9", "1.9", "2.9"}; // min - 0.05 written with one decimal
    const char* counts[] = {"3", "7", "7", "2"};
    // Classes are numbered from the modal class, which has code 0. Of the two classes with 7
    // values the first is taken, so the codes start at -1.
    const char* codes[] = {"-1", "0", "1", "2"};
    // The largest count gets 40 stars and the others their part of it, rounded up: 3 / 7 * 40 =
    // 17.1 gives 18, and 2 / 7 * 40 = 11.4 gives 12.
    const int bars[] = {18, 40, 40, 12};
    const char* relative[] = {"16", "37", "37", "10"}; // 2 of 19 is 10.5 %: the larger remainders take the rest
    for (int c = 0; c < 4; ++c) {
        EXPECT_EQ(r.classes[c].no, QString::number(c + 1));
        EXPECT_EQ(r.classes[c].lower, QString::fromUtf8(lower[c])) << c;
        EXPECT_EQ(r.classes[c].count, QString::fromUtf8(counts[c])) << c;
        EXPECT_EQ(r.classes[c].x, QString::fromUtf8(codes[c])) << c;
        EXPECT_EQ(r.classes[c].bar, QString(bars[c], QLatin1Char('*'))) << c;
        EXPECT_EQ(r.classes[c].relative, QString::fromUtf8(relative[c])) << c;
    }
    EXPECT_EQ(r.classes[0].upper, QStringLiteral("0.9"));
    EXPECT_EQ(r.classes[0].mid, QStringLiteral("0.4"));
    // Sums of count times code and of count times code squared: -3 + 0 + 7 + 4 = 8, and 3 + 0 + 7
    // + 8 = 18.
    EXPECT_EQ(r.classes[4].fx, QStringLiteral("8"));
    EXPECT_EQ(r.classes[4].fx2, QStringLiteral("18"));
}

// The column of shares adds up to 100 and no class is more than one from its own share: the per cents the whole parts
// leave go to the largest remainders, the first of equal ones.
TEST(ControlChart, RelativeFrequenciesAddUpTo100ByLargestRemainder)
{
    // The last two cases are the edges: no classes give an empty list, and a total of 0 gives
    // shares of 0 without dividing by it.
    const struct
    {
        QVector<int> counts;
        int total;
        QVector<int> shares;
        int sum;
    } cases[] = {
        // 180 values in 14 classes: rounded on their own they add up to 97; the two 9.44s and the 3.33 take the rest.
        {{2, 4, 9, 13, 17, 20, 22, 22, 20, 17, 13, 6, 4, 11},
         180,
         {1, 2, 5, 7, 10, 11, 12, 12, 11, 10, 7, 4, 2, 6},
         100},
        // Five shares of 17.5 and one of 12.5 (103 rounded on their own): the first three halves are rounded up.
        {{7, 7, 7, 7, 7, 5, 0}, 40, {18, 18, 18, 17, 17, 12, 0}, 100},
        {{3, 7, 7, 2}, 19, {16, 37, 37, 10}, 100},
        {{5, 5, 10}, 20, {25, 25, 50}, 100}, // exact shares stay as they are
        {{1, 1, 1}, 2, {50, 50, 50}, 150},   // a total that is not the counts' sum is taken as given
        {{}, 10, {}, 0},
        {{4, 0}, 0, {0, 0}, 0},
    };
    for (const auto& c : cases) {
        const QVector<int> shares = relativeFrequencies(c.counts, c.total);
        EXPECT_EQ(shares, c.shares);
        EXPECT_EQ(std::accumulate(shares.cbegin(), shares.cend(), 0), c.sum);
    }
    // Over many columns: the sum is 100 and each class is within one of its own share.
    for (int k = 1; k <= 20; ++k)
        for (int seed = 1; seed <= 30; ++seed) {
            // The counts come from a fixed formula and lie between 0 and 22, so a failing column
            // can be repeated from the k and seed in its message, and empty classes occur too.
            QVector<int> counts(k);
            int total = 0;
            for (int c = 0; c < k; ++c)
                total += counts[c] = (seed * 7 + c * c * 13 + k) % 23;
            // A column without values has no shares to bring up to 100.
            if (total == 0)
                continue;
            const QVector<int> shares = relativeFrequencies(counts, total);
            EXPECT_EQ(std::accumulate(shares.cbegin(), shares.cend(), 0), 100) << k << "/" << seed;
            // Strictly less than one: a share is its whole part or one more, so an exact share
            // must not be moved at all.
            for (int c = 0; c < k; ++c)
                EXPECT_LT(std::abs(shares[c] - counts[c] * 100.0 / total), 1.0) << k << "/" << seed << "/" << c;
        }
}

TEST(ControlChart, FinenessModulus)
{
    const QVector<double> values = {2.80, 2.85, 2.90, 2.75, 2.80, 2.95, 2.70, 2.85, 2.80, 2.90};
    // The typed size of 5 is there to be overruled, since the fineness chart works on single
    // readings with n = 1.
    ChartInput in = analysis(QStringLiteral("X-Rs관리도"), 5, singles(values), 3.10, 2.30);
    const ChartResult r = Kwanrido_Kesan(finenessSettings(), in);
    EXPECT_EQ(r.message, QString());
    EXPECT_EQ(r.n, 1);
    EXPECT_EQ(r.defects, QStringLiteral("0"));
    EXPECT_EQ(r.defectRate, QStringLiteral("0.0"));
    EXPECT_EQ(r.grandMean, QStringLiteral("2.83"));
    EXPECT_EQ(r.rangeSum, QStringLiteral("1.00"));
    EXPECT_EQ(r.rangeMean, QStringLiteral("0.11"));
    // The limits start from R̄ as printed: 2.83 + 2.66 * 0.11 = 3.1226, shown as 3.12. The
    // unrounded 0.1111 would give 3.1256 and print as 3.13, and the lower limit would become 2.53.
    EXPECT_EQ(r.shownLimits[XUcl], QStringLiteral("3.12"));
    EXPECT_EQ(r.shownLimits[XLcl], QStringLiteral("2.54"));
    EXPECT_EQ(r.shownLimits[RUcl], QStringLiteral("0.36"));
    EXPECT_EQ(r.shownLimits[RCl], QStringLiteral("0.11"));
    EXPECT_EQ(r.sigma, QStringLiteral("0.08"));
    // Cp likewise uses the printed σ: (3.10 - 2.30) / (6 * 0.08) = 1.67. With the unrounded 0.0753
    // it would be 1.77.
    EXPECT_EQ(r.cp, QStringLiteral("1.67"));
    EXPECT_EQ(r.decision, QStringLiteral("넘칠정도로 충분하다"));
    EXPECT_TRUE(r.memo.isEmpty());
    EXPECT_TRUE(r.classes.isEmpty());
    EXPECT_EQ(r.rows[0].rs, QString());
    EXPECT_EQ(r.rows[1].rs, QStringLiteral("0.05"));

    // All ten readings lie below the new lower limit of 6, so every one of them is a defect.
    in.su = 8;
    in.sl = 6;
    EXPECT_EQ(Kwanrido_Kesan(finenessSettings(), in).defectRate, QStringLiteral("100.0"));

    // X̄ 2.80 with R̄s 0.10: the lower limit is 2.5340 as the decimals show, not the binary 2.5339.
    ChartSettings wide = finenessSettings();
    wide.averageFormat = QStringLiteral("%6.4f");
    const ChartResult cut = Kwanrido_Kesan(wide, analysis(QString(), 1, singles({2.75, 2.85, 2.75, 2.85})));
    EXPECT_EQ(cut.computedLimits[XLcl], QStringLiteral("2.5340"));

    EXPECT_EQ(Kwanrido_Kesan(finenessSettings(), analysis(QString(), 1, singles({2.8}))).message,
              QStringLiteral("계산할 데이타수가 2개 이상 필요합니다."));
    // Equal readings give σ = 0. The index is then set to 0.00 and gets the lowest verdict, where
    // a division would give infinity.
    const ChartResult flat = Kwanrido_Kesan(finenessSettings(), analysis(QString(), 1, singles({2.8, 2.8, 2.8})));
    EXPECT_EQ(flat.cp, QStringLiteral("0.00"));
    EXPECT_EQ(flat.decision, QStringLiteral("대단히 부족하다"));
    EXPECT_EQ(flat.shownLimits[RUcl], QStringLiteral("0.00"));
}

TEST(ControlChart, WeighingErrors)
{
    // n = 4, a kind naming moving ranges: the weighing chart still takes ranges, unrounded means and σ over means.
    const auto rows = rowsOf({{0.5, -0.5, 1.0, 2.5}, {0.0, 0.3, -2.5, 0.4}});
    ChartInput in = analysis(QStringLiteral("Xbar-Rs관리도"), 4, rows, 2.0, -2.0);
    const ChartResult r = Kwanrido_Kesan(weighingSettings(), in);
    EXPECT_EQ(r.message, QString());
    // 2.5 lies above the upper limit and -2.5 below the lower one: 2 of 8 readings, 25.0 %. A
    // negative lower limit is in force here when defects are counted.
    EXPECT_EQ(r.defects, QStringLiteral("2"));
    EXPECT_EQ(r.defectRate, QStringLiteral("25.0"));
    EXPECT_EQ(r.rows[0].navg, QStringLiteral("0.88")); // 0.875
    EXPECT_EQ(r.rows[1].navg, QStringLiteral("-0.45"));
    EXPECT_EQ(r.rows[0].rs, QStringLiteral("3.00"));
    EXPECT_EQ(r.rows[1].rs, QStringLiteral("2.90"));
    EXPECT_EQ(r.rangeMean, QStringLiteral("2.95"));
    EXPECT_EQ(r.computedLimits[RUcl], QStringLiteral("6.73")); // 2.282 * 2.95
    // The means 0.875 and -0.45 are 1.325 apart, and 1.325 / √2 = 0.94. The spread of the eight
    // readings does not enter.
    EXPECT_EQ(r.sigma, QStringLiteral("0.94"));                // the two means
    // Weighing settings give neither a verdict nor explanation lines, although σ and both error
    // limits are there.
    EXPECT_EQ(r.decision, QString());
    EXPECT_TRUE(r.memo.isEmpty());

    // n = 1: moving ranges of the means.
    const ChartResult single = Kwanrido_Kesan(weighingSettings(), analysis(QString(), 1, singles({0.5, -0.5, 1.0})));
    EXPECT_EQ(single.rows[0].rs, QString());
    EXPECT_EQ(single.rows[2].rs, QStringLiteral("1.50"));
    // The moves are 1.0 and 1.5, and the first row has none, so the mean is 2.5 / 2.
    EXPECT_EQ(single.rangeMean, QStringLiteral("1.25"));
    EXPECT_EQ(Kwanrido_Kesan(weighingSettings(), analysis(QString(), 1, singles({0.5}))).message,
              QStringLiteral("계산할 데이타수가 2개 이상 필요합니다."));
}

TEST(ControlChart, ChartScale)
{
    // By line count, the margin is an eighth of UCL - LCL: (2.5 + 1.5) / 8 = 0.5 gives 3.0 and
    // -2.0. With two lines the bottom stays at 0. The last case puts the centre line off the
    // middle and still gets the same margin of 0.25 on both sides. Without the line count, 6 / 2 /
    // 0 reaches up to 7 and down to -2, below zero even with two lines.
    const struct
    {
        double ucl, cl, lcl;
        int lines;
        bool byLines;
        double top, bottom;
    } cases[] = {
        {2.5, 0.5, -1.5, 3, true, 3.0, -2.0}, {2.0, 1.0, 0, 2, true, 2.25, 0},     {30, 25, 20, 3, false, 31.25, 18.75},
        {6, 2, 0, 2, false, 7, -2},           {2.0, 0.5, 0, 3, true, 2.25, -0.25},
    };
    for (const auto& c : cases) {
        const ChartScale s = chartScale(c.ucl, c.cl, c.lcl, c.lines, c.byLines);
        EXPECT_DOUBLE_EQ(s.top, c.top) << c.ucl;
        EXPECT_DOUBLE_EQ(s.bottom, c.bottom) << c.ucl;
    }
}

} // namespace charts_control_chart_test
