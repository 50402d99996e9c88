// The strength standard deviation: set and group averages, the mean and the formula over the filled strengths, the
// refusals, and the strength lines of the report.
#include "mixdesign/analysis/core/StrengthDeviation.h"

#include <gtest/gtest.h>

namespace mixdesign_strength_deviation_test {

using namespace deviation;

namespace {

SetCells set(std::initializer_list<const char*> values)
{
    SetCells s;
    int i = 0;
    for (const char* v : values)
        s.kangdo[i++] = QString::fromUtf8(v);
    return s;
}

DeviationInput input(Basis basis, const char* k, const char* pcha, const char* avg, QList<SetCells> sets)
{
    DeviationInput in;
    in.basis = basis;
    in.kangdoSu = QString::fromUtf8(k);
    in.pchaSosu = QString::fromUtf8(pcha);
    in.avgSosu = QString::fromUtf8(avg);
    in.sets = sets;
    return in;
}

} // namespace

// Every case through the recalculation: the set averages (and group averages on the average basis), KESAN_AVG and
// the formula's three texts. Full grids give the plain formula over N·K (or N·G) values; empty cells are left out of
// the averages, the sum and n alike.
TEST(StrengthDeviation, Recalculation)
{
    struct Case
    {
        const char* name;
        DeviationInput in;
        QStringList setAverages;
        QList<QStringList> groups; // per set, the group averages (empty list: not checked)
        QString kesanAvg, sumSquares, divisor, kesanPcha;
    } cases[] = {
        // Nine strengths around 30: q = 8 + 11 + 9 = 28 over 8, s = √3.5 = 1.87.
        {"specimen basis, full grid",
         input(Basis::Specimen, "3", "1자리", "1자리",
               {set({"28", "30", "32"}), set({"27", "31", "29"}), set({"33", "30", "30"})}),
         {"30.0", "29.0", "31.0"},
         {},
         "30.0",
         "28.0",
         "8",
         "1.9"},
        // The third set lacks a specimen: its average is over two, the mean over eight values, n − 1 = 7, s = √4.
        {"specimen basis, a specimen missing",
         input(Basis::Specimen, "3", "1자리", "1자리",
               {set({"28", "30", "32"}), set({"27", "31", "29"}), set({"33", "30", ""})}),
         {"30.0", "29.0", "31.5"},
         {},
         "30.0",
         "28.0",
         "7",
         "2.0"},
        // Specimens after K do not count, whatever the cells hold.
        {"specimen basis, columns after K",
         input(Basis::Specimen, "2", "2자리", "정수", {set({"30", "32", "99"}), set({"28", "30", "99"})}),
         {"31", "29"},
         {},
         "30",
         "8.0",
         "3",
         "1.63"},
        // N 2, K 6: the mean of the four group averages 31, 28, 33, 30; q = 13 over n − 1 = 3.
        {"average basis, N 2, K 6",
         input(Basis::Average, "6", "2자리", "2자리",
               {set({"30", "31", "32", "27", "28", "29"}), set({"33", "33", "33", "30", "29", "31"})}),
         {"29.50", "31.50"},
         {{"31.00", "28.00", ""}, {"33.00", "30.00", ""}},
         "30.50",
         "13.0",
         "3",
         "2.08"},
        // A group without a strength forms no group average; a group of two is averaged over two.
        {"average basis, partly empty",
         input(Basis::Average, "6", "2자리", "2자리",
               {set({"30", "31", "32", "27", "28", ""}), set({"33", "33", "33", "", "", ""})}),
         {"29.25", "33.00"},
         {{"31.00", "27.50", ""}, {"33.00", "", ""}},
         "30.50",
         "15.5",
         "2",
         "2.78"},
        // K 4 and 5 hold one complete group; its average is the set average.
        {"average basis, K 5",
         input(Basis::Average, "5", "1자리", "1자리", {set({"30", "31", "32", "50", "50"}), set({"27", "28", "29"})}),
         {"31.0", "28.0"},
         {{"31.0", "", ""}, {"28.0", "", ""}},
         "29.5",
         "4.5",
         "1",
         "2.1"},
        // One set of one specimen: n − 1 = 0, no deviation.
        {"one value",
         input(Basis::Specimen, "1", "정수", "1자리", {set({"24.5"})}),
         {"24.5"},
         {},
         "24.5",
         "0.0",
         "0",
         "0"},
        // Nothing typed yet: no mean, no deviation, the texts still written.
        {"nothing typed",
         input(Basis::Specimen, "", "1자리", "1자리", {set({}), set({})}),
         {"", ""},
         {},
         "",
         "0.0",
         "0",
         "0.0"},
        // Thousands separators are ignored; empty KANGDOSU counts as nine.
        {"separators, K empty",
         input(Basis::Specimen, "", "정수", "정수",
               {set({"1,000", "1,002", "998", "1000", "1000", "1000", "1000", "1000", "1000"})}),
         {"1000"},
         {},
         "1000",
         "8.0",
         "8",
         "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DeviationResult r = recalculate(c.in);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        ASSERT_EQ(r.sets.size(), c.setAverages.size());
        for (int p = 0; p < r.sets.size(); ++p) {
            EXPECT_EQ(r.sets[p].average, c.setAverages[p]) << "set " << p + 1;
            if (p < c.groups.size()) {
                for (int g = 0; g < 3; ++g)
                    EXPECT_EQ(r.sets[p].groups[g], c.groups[p][g]) << "set " << p + 1 << " group " << g + 1;
            }
        }
        EXPECT_EQ(r.kesanAvg, c.kesanAvg);
        EXPECT_EQ(r.formula.sumSquares, c.sumSquares);
        EXPECT_EQ(r.formula.divisor, c.divisor);
        EXPECT_EQ(r.formula.kesanPcha, c.kesanPcha);
    }
}

// The formula after a load runs around the mean as shown, not a mean worked out again.
TEST(StrengthDeviation, FormulaAroundTheMeanShown)
{
    const DeviationInput in =
        input(Basis::Specimen, "3", "2자리", "1자리", {set({"28", "30", "32"}), set({"27", "31", "29"})});
    const DeviationFormula f = pchaKesan(in, {}, "29.0");
    // Σ(x − 29)² = 1 + 1 + 9 + 4 + 4 + 0 = 19 over 5.
    EXPECT_EQ(f.sumSquares, "19.0");
    EXPECT_EQ(f.divisor, "5");
    EXPECT_EQ(f.kesanPcha, "1.95");
    EXPECT_EQ(f.count, 6);
}

TEST(StrengthDeviation, Refusals)
{
    struct Case
    {
        Basis basis;
        const char* k;
        QString error;
    } cases[] = {
        {Basis::Specimen, "10", kangdoCountMessage()},
        {Basis::Specimen, "-1", kangdoCountMessage()},
        {Basis::Specimen, "2.5", kangdoCountMessage()},
        {Basis::Specimen, "abc", kangdoCountMessage()},
        {Basis::Average, "2", averageBasisMessage()},
        {Basis::Average, "1", averageBasisMessage()},
        {Basis::Average, "3", QString()},
        {Basis::Average, "", QString()},
        {Basis::Average, "0", QString()},
        {Basis::Specimen, "1", QString()},
        {Basis::Specimen, "9", QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        const DeviationResult r = recalculate(input(c.basis, c.k, "1자리", "1자리", {set({"30", "31", "32"})}));
        EXPECT_EQ(r.error, c.error);
        if (!c.error.isEmpty()) {
            EXPECT_TRUE(r.sets.isEmpty());
            EXPECT_TRUE(r.kesanAvg.isEmpty());
        }
    }
    EXPECT_EQ(averageBasisMessage(), QStringLiteral("평균기준은 강도시료수가 3 이상이어야 합니다."));
    EXPECT_EQ(ncountMessage(), QStringLiteral("NO갯수 범위는 1 ~ 30 까지 입니다."));
    EXPECT_EQ(setCount("30"), 30);
    EXPECT_EQ(setCount("31"), -1);
    EXPECT_EQ(setCount("0"), -1);
    EXPECT_EQ(setCount(""), -1);
}

TEST(StrengthDeviation, DigitRules)
{
    EXPECT_EQ(digitsOf(""), 0);
    EXPECT_EQ(digitsOf("정수"), 0);
    EXPECT_EQ(digitsOf("3자리"), 3);
    EXPECT_EQ(strengthDigits(0), 0);
    EXPECT_EQ(strengthDigits(1), 0);
    EXPECT_EQ(strengthDigits(2), 1);
    EXPECT_EQ(strengthDigits(4), 3);
    EXPECT_EQ(fixed(2.675, 2), "2.68");
    EXPECT_EQ(fixed(-0.04, 1), "0.0");
    EXPECT_EQ(fixed(0, 0), "0");
}

// The report's headings and strength lines: on the average basis with K 9 and means of two decimals the strengths
// print with one decimal and each group average with two after its third specimen; the headings carry the barred X.
TEST(StrengthDeviation, ReportLines)
{
    const QStringList avg9 = kangdoTitle(Basis::Average, 9);
    const QString cell = QStringLiteral(" ") + QString(6, ' ');
    EXPECT_EQ(avg9.value(0),
              cell + cell + cell + " _     " + cell + cell + cell + " _     " + cell + cell + cell + " _  ");
    EXPECT_EQ(avg9.value(1), QStringLiteral(" n1     n2     n3     X      n4     n5     n6     X      n7     n8     n9 "
                                            "    X  "));
    EXPECT_EQ(kangdoTitle(Basis::Specimen, 9).value(1),
              QStringLiteral(" n1     n2     n3     n4     n5     n6     n7     n8     n9    "));
    // K 3 on the average basis: no mark (it would only repeat the set average).
    EXPECT_EQ(kangdoTitle(Basis::Average, 3).value(1), QStringLiteral(" n1     n2     n3    "));

    const SetCells cells = set({"30.44", "31", "", "29.56", "30", "30.5", "32", "31.95", "31"});
    const std::array<QString, 3> groups{"30.72", "30.02", "31.65"};
    EXPECT_EQ(kangdoLine(Basis::Average, 9, 2, cells, groups),
              QStringLiteral("  30.4   31.0    0.0  30.72   29.6   30.0   30.5  30.02   32.0   32.0   31.0  31.65 "));
    // The specimen basis prints no group averages; means of one decimal print whole strengths.
    EXPECT_EQ(kangdoLine(Basis::Specimen, 3, 1, cells, groups), QStringLiteral("    30     31      0 "));
    // K 4 and 5 on the average basis: the strength line has no group average.
    EXPECT_EQ(kangdoLine(Basis::Average, 4, 1, cells, groups), QStringLiteral("    30     31      0     30 "));

    // Spread over a print column: a few specimens get wide fields (headings right-aligned over their numbers, so
    // "n2" ends where 31 ends); many keep the six the column has room for.
    const struct
    {
        Basis basis;
        int specimens, columnChars, width;
    } widths[] = {{Basis::Specimen, 3, 82, 14}, {Basis::Specimen, 9, 82, 8}, {Basis::Average, 9, 82, 6},
                  {Basis::Specimen, 3, 20, 6},  {Basis::Average, 4, 82, 14}, {Basis::Specimen, 0, 82, 6}};
    for (const auto& w : widths)
        EXPECT_EQ(kangdoFieldWidth(w.basis, w.specimens, w.columnChars), w.width)
            << w.specimens << " " << w.columnChars;
    const QString line = kangdoLine(Basis::Specimen, 3, 1, cells, groups, 10);
    const QString title = kangdoTitle(Basis::Specimen, 3, 10).value(1);
    EXPECT_EQ(line, QStringLiteral("        30         31          0 "));
    EXPECT_EQ(title.size(), line.size());
    EXPECT_EQ(title.indexOf(QStringLiteral("n2")) + 2, line.indexOf(QStringLiteral("31")) + 2);
}

} // namespace mixdesign_strength_deviation_test
