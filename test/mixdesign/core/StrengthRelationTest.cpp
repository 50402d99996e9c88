// The relation record's calculation on the worked examples, its guards, and the stage average.
#include "mixdesign/analysis/core/StrengthRelation.h"

#include <QStringList>
#include <cmath>
#include <gtest/gtest.h>

namespace mixdesign_strength_relation_test {

using namespace mixdesign;

namespace {

// "2자리" A and B, "1자리" W/C, "3자리" terms, "1자리" averages.
RelationDigits digits()
{
    RelationDigits d;
    d.wc = QStringLiteral("%4.1f");
    d.kangdo = QStringLiteral("%5.1f");
    d.cwA = d.cwB = QStringLiteral("%4.2f");
    d.wcA = d.wcB = QStringLiteral("%4.4f");
    d.avg = QStringLiteral("%6.1f");
    d.xy = QStringLiteral("%5.3f");
    return d;
}

// Stages W/C 40, 45, 50 with averages 36.0, 31.5, 27.0 (K 40: ratios 0.900, 0.788, 0.675), Fcr 30.5.
RelationInput example(const QString& wcGb)
{
    RelationInput in;
    in.wc = {40, 45, 50};
    in.kangdoAvg = {36.0, 31.5, 27.0};
    in.kangdobi = {0.900, 0.788, 0.675};
    in.wcGb = wcGb;
    in.K = 40;
    in.fcr = 30.5;
    in.beahapbi = QStringLiteral("25-24-150");
    in.unit = QStringLiteral("MPa");
    in.digits = digits();
    return in;
}

QString bars(int n)
{
    return QString(n, u'─');
}

QString blanks(int n)
{
    return QString(n, u' ');
}

bool allFinite(const RelationResult& r)
{
    const KwankeSikSums& s = r.sums;
    for (double v : {r.A, r.B, r.wcOpt, r.cwOpt, s.slope, s.intercept})
        if (!std::isfinite(v))
            return false;
    for (int i = 0; i < 6; ++i)
        if (!std::isfinite(s.s[i]) || !std::isfinite(s.t[i]))
            return false;
    return true;
}

// Line by line, so that a difference reads as text.
void expectLines(const QMap<QString, QStringList>& actual, const QMap<QString, QStringList>& expected)
{
    EXPECT_EQ(actual.keys(), expected.keys());
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(actual.value(it.key()).join(u'|').toStdString(), it.value().join(u'|').toStdString())
            << it.key().toStdString();
}

} // namespace

// C/W: Fcr = A + B C/W over the stage averages, terms to three decimals.
TEST(StrengthRelationTest, CwExample)
{
    const RelationResult r = Kwan_Kesan(example(QStringLiteral("C/W관계식")));
    ASSERT_TRUE(r.finished) << r.message.toStdString();
    EXPECT_EQ(r.kind, RelationKind::CW);
    EXPECT_TRUE(r.message.isEmpty());
    const KwankeSikSums& s = r.sums;
    EXPECT_DOUBLE_EQ(s.X[0], 2.50);
    EXPECT_DOUBLE_EQ(s.X[1], 2.22);
    EXPECT_DOUBLE_EQ(s.X[2], 2.00);
    EXPECT_NEAR(s.X2[3], 15.1784, 1e-9);
    EXPECT_NEAR(s.XY[3], 213.93, 1e-9);
    const double P[] = {641.790, 635.040, 6.750, 45.535, 45.158, 0.377};
    const double R[] = {1434.359, 1437.610, -3.251};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(s.s[i], P[i], 1e-9) << i;
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(s.t[i], R[i], 1e-9) << i;
    EXPECT_DOUBLE_EQ(r.A, -8.62);
    EXPECT_DOUBLE_EQ(r.B, 17.90);
    EXPECT_DOUBLE_EQ(r.wcOpt, 45.8);
    EXPECT_DOUBLE_EQ(r.cwOpt, 2.183);
    EXPECT_EQ(r.cellA, "-8.62");
    EXPECT_EQ(r.cellB, "17.90");
    EXPECT_EQ(r.cellWc, "45.8");

    ASSERT_TRUE(r.graph.has_value());
    const KwankeSikGraphInput& g = *r.graph;
    EXPECT_EQ(g.kind, RelationKind::CW);
    EXPECT_EQ(g.scale, KwankeSikScale::Stages);
    EXPECT_EQ(g.x, (std::array<double, 3>{2.50, 2.22, 2.00}));
    EXPECT_EQ(g.y, (std::array<double, 3>{36.0, 31.5, 27.0}));
    EXPECT_DOUBLE_EQ(g.lineX1, 2.50);
    EXPECT_DOUBLE_EQ(g.lineY1, 36.1);
    EXPECT_DOUBLE_EQ(g.lineX2, 2.00);
    EXPECT_DOUBLE_EQ(g.lineY2, 27.2);
    EXPECT_DOUBLE_EQ(g.optimum, 2.183);
    EXPECT_DOUBLE_EQ(g.fcr, 30.5);

    EXPECT_EQ(r.labels, (std::array<QString, 5>{"배 합 비 = 25-24-150", "관계식 Fcr = -8.62 + 17.90 x C/W",
                                                "최적 C/W = 2.18,  최적 W/C(%) = 45.8", "시멘트 물비 ( C/W )", ""}));
    EXPECT_EQ(r.dataTitle, "C/W 관계식 산출");
    EXPECT_EQ(r.graphTitle, "C/W 관계식 그래프");
    EXPECT_EQ(r.unitLabel, "MPa");
}

// W/C: W/C = A / (Fcr / K + B) x 100 over the strength ratios; the graph keeps strength over the stage W/C.
TEST(StrengthRelationTest, WcExample)
{
    const RelationResult r = Kwan_Kesan(example(QStringLiteral("W/C관계식")));
    ASSERT_TRUE(r.finished) << r.message.toStdString();
    EXPECT_EQ(r.kind, RelationKind::WC);
    EXPECT_DOUBLE_EQ(r.sums.X[1], 2.2222);
    EXPECT_DOUBLE_EQ(r.A, 0.4456);
    EXPECT_DOUBLE_EQ(r.B, 0.2149);
    EXPECT_DOUBLE_EQ(r.wcOpt, 45.6);
    EXPECT_EQ(r.cellA, "0.4456");
    EXPECT_EQ(r.cellB, "0.2149");
    EXPECT_EQ(r.cellWc, "45.6");
    ASSERT_TRUE(r.graph.has_value());
    EXPECT_EQ(r.graph->x, (std::array<double, 3>{40, 45, 50}));
    EXPECT_DOUBLE_EQ(r.graph->optimum, 45.6);
    EXPECT_DOUBLE_EQ(r.graph->lineX1, 50);
    EXPECT_DOUBLE_EQ(r.graph->lineX2, 40);
    EXPECT_EQ(r.labels[1], "관계식 W/C(%) = 0.4456 / ((Fcr/K) + 0.2149) x 100 ");
    EXPECT_EQ(r.labels[2], "최  적 W/C(%) = 45.6");
    EXPECT_EQ(r.labels[4], "(%)");
    EXPECT_EQ(r.dataTitle, "W/C 관계식 산출");

    // An empty W/C method reads as the trial reads it: the W/C relation.
    const RelationResult empty = Kwan_Kesan(example(QString()));
    EXPECT_EQ(empty.kind, RelationKind::WC);
    EXPECT_EQ(empty.cellWc, r.cellWc);

    // "W/B" turns every caption to the binder's wording, as the report's relabelling does.
    RelationInput wb = example(QStringLiteral("W/C관계식"));
    wb.wbwc = QStringLiteral("W/B");
    const RelationResult b = Kwan_Kesan(wb);
    EXPECT_EQ(b.labels[3], "물 결합재비 ( W/B )");
    EXPECT_EQ(b.graphTitle, "W/B 관계식 그래프");
}

// The relation record decides its optimum to one decimal whatever its W/C setting, which only shows it, and C/W_opt
// follows from that rounded optimum. The trial's stages of the same numbers decide 45.27 and 50.84 under "%4.2f";
// here they give 45.3 ("45.30") and 50.8 ("50.80"). The first cases are the C/W example above under every setting.
TEST(StrengthRelationTest, OptimumIsRoundedToOneDecimalUnderEveryWcSetting)
{
    struct Case
    {
        const char* wcGb;
        std::array<double, 3> wc, avg, ratio;
        double fcr, K;
        const char* aFmt;
        const char* bFmt;
        const char* xy;
        const char* wcFmt;
        double wcOpt, cwOpt;
        const char* cellWc;
    } const cases[] = {
        {"C/W관계식",
         {40, 45, 50},
         {36.0, 31.5, 27.0},
         {},
         30.5,
         40,
         "%4.2f",
         "%4.2f",
         "%5.3f",
         "%4.0f",
         45.8,
         2.183,
         "46"},
        {"C/W관계식",
         {40, 45, 50},
         {36.0, 31.5, 27.0},
         {},
         30.5,
         40,
         "%4.2f",
         "%4.2f",
         "%5.3f",
         "%4.2f",
         45.8,
         2.183,
         "45.80"},
        {"C/W관계식",
         {40, 45, 50},
         {36.0, 31.5, 27.0},
         {},
         30.5,
         40,
         "%4.2f",
         "%4.2f",
         "%5.3f",
         "%4.3f",
         45.8,
         2.183,
         "45.800"},
        {"C/W관계식",
         {41.5, 45.5, 52.0},
         {46.8, 42.9, 35.2},
         {},
         42.4,
         41.9,
         "%4.2f",
         "%4.3f",
         "%5.4f",
         "%4.2f",
         45.3,
         2.208,
         "45.30"},
        {"W/C관계식",
         {47.5, 52.5, 57.5},
         {30.8, 25.0, 22.1},
         {0.737, 0.598, 0.529},
         26.8,
         41.8,
         "%4.2f",
         "%4.2f",
         "%5.4f",
         "%4.2f",
         50.8,
         0,
         "50.80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.wcGb) + " " + c.wcFmt + " fcr " + std::to_string(c.fcr));
        RelationInput in = example(QString::fromUtf8(c.wcGb));
        in.wc = c.wc;
        in.kangdoAvg = c.avg;
        in.kangdobi = c.ratio;
        in.fcr = c.fcr;
        in.K = c.K;
        in.digits.cwA = in.digits.wcA = c.aFmt;
        in.digits.cwB = in.digits.wcB = c.bFmt;
        in.digits.xy = c.xy;
        in.digits.wc = c.wcFmt;
        const RelationResult r = Kwan_Kesan(in);
        ASSERT_TRUE(r.finished) << r.message.toStdString();
        EXPECT_DOUBLE_EQ(r.wcOpt, c.wcOpt);
        EXPECT_DOUBLE_EQ(r.cwOpt, c.cwOpt);
        EXPECT_EQ(r.cellWc, c.cellWc);
    }
}

// The report's lines of the relation section, both relations on the same stages.
TEST(StrengthRelationTest, FormulaLines)
{
    const QString top = QStringLiteral("ΣXi₂x ΣYi - ΣXi x Σ(Xi x Yi)");
    const QString slope = QStringLiteral("n Σ ( Xi x Yi ) -   ΣXi x ΣYi");
    const QString bar = " " + bars(10);
    const QString k = QStringLiteral("KwanKesikData_Kwan_3_");

    const RelationResult cw = Kwan_Kesan(example(QStringLiteral("C/W관계식")));
    const QMap<QString, QStringList> cwLines{
        {k + "Xi", {"2.500", "2.220", "2.000"}},
        {k + "Yi", {"36.000", "31.500", "27.000"}},
        {k + "Xi2", {"6.250", "4.928", "4.000"}},
        {k + "XiYi", {"90.000", "69.930", "54.000"}},
        {k + "A_KESAN",
         {blanks(19) + top, "관계식A값   =    " + bars(19), blanks(24) + QStringLiteral("n Σ Xi₂ -  ( Σ Xi) ₂")}},
        {k + "A_KESAN2", {" 1434.359 - 1437.610", bar, blanks(8) + "0.377"}},
        {k + "A_Value", {"-8.62"}},
        {k + "B_KESAN",
         {blanks(19) + slope, "관계식B값   =    " + bars(19), blanks(24) + QStringLiteral("n Σ Xi₂ -  ( Σ Xi )₂")}},
        {k + "B_KESAN2", {" 641.7900 - 635.0400", bar, blanks(9) + "0.3770"}},
        {k + "B_Value", {"17.90"}},
        {k + "Wc_KESAN", {"", "C/W관계식 = Fcr = A + B x C/W", ""}},
        {k + "Wc_KESAN2", {"", "-8.62 + 17.90  C/W", ""}},
        {k + "Wc_Value", {"45.8"}},
    };
    expectLines(cw.lines, cwLines);

    const RelationResult wc = Kwan_Kesan(example(QStringLiteral("W/C관계식")));
    const QMap<QString, QStringList> wcLines{
        {k + "Xi", {"2.500", "2.222", "2.000"}},
        {k + "Yi", {"0.900", "0.788", "0.675"}},
        {k + "Xi2", {"6.250", "4.938", "4.000"}},
        {k + "XiYi", {"2.250", "1.751", "1.350"}},
        {k + "A_KESAN",
         {blanks(13) + slope, "관계식A값 = " + bars(19), blanks(20) + QStringLiteral("n Σ Xi₂ -  ( Σ Xi )₂")}},
        {k + "A_KESAN2", {"  16.053 - 15.885", bar, blanks(8) + "0.377"}},
        {k + "A_Value", {"0.4456"}},
        {k + "B_KESAN",
         {blanks(15) + top, "관계식B값 = " + bars(19) + " x -1", blanks(20) + QStringLiteral("n Σ Xi₂ -  ( Σ Xi) ₂")}},
        {k + "B_KESAN2", {" 35.890 -35.971", bar, blanks(7) + "0.377"}},
        {k + "B_Value", {"0.2149"}},
        {k + "Wc_KESAN", {blanks(22) + "A", "W/C관계식 =  " + bars(10) + " ", blanks(16) + "(Fcr / K) + B"}},
        {k + "Wc_KESAN2", {blanks(7) + "0.4456", bar + " ", "   (Fcr /K) + 0.2149"}},
        {k + "Wc_Value", {"45.6"}},
    };
    expectLines(wc.lines, wcLines);
}

// Every stop: a message, no result cells, no graph, and never a value that is not a number.
TEST(StrengthRelationTest, GuardsStopWithAMessage)
{
    struct Case
    {
        const char* name;
        const char* wcGb;
        std::array<double, 3> wc;
        double fcr, K;
        bool fitted;
        const char* message;
    } cases[] = {
        // Three equal C/W: no slope, A = B = 0, and W/C 100 B / (Fcr - A) is 0.
        {"equal x", "C/W관계식", {45, 45, 45}, 30.5, 40, true, "최적 W/C 가 0 이므로 그래프를 그릴수가 없습니다."},
        {"fcr at A", "C/W관계식", {40, 45, 50}, -8.62, 40, true, "배합강도가 관계식 A값 이하이므로"},
        {"no fcr", "C/W관계식", {40, 45, 50}, 0, 40, true, "최적 배합강도가 없습니다."},
        {"no K", "W/C관계식", {40, 45, 50}, 30.5, 0, true, "시멘트 K 강도가 없습니다."},
        // -0.2149 + Fcr / K at or below zero leaves no W/C.
        {"fcr/K + B", "W/C관계식", {40, 45, 50}, -8.6, 40, true, "(Fcr / K) + B 가 0 이하이므로"},
    };
    for (const Case& c : cases) {
        RelationInput in = example(QString::fromUtf8(c.wcGb));
        in.wc = c.wc;
        in.fcr = c.fcr;
        in.K = c.K;
        const RelationResult r = Kwan_Kesan(in);
        EXPECT_EQ(r.fitted, c.fitted) << c.name;
        EXPECT_FALSE(r.finished) << c.name;
        EXPECT_TRUE(r.message.startsWith(QString::fromUtf8(c.message))) << c.name << ": " << r.message.toStdString();
        EXPECT_TRUE(r.cellA.isEmpty() && r.cellWc.isEmpty()) << c.name;
        EXPECT_FALSE(r.graph.has_value()) << c.name;
        EXPECT_TRUE(allFinite(r)) << c.name;
        // The term lines show the new fit; the formula lines wait for a decided W/C.
        EXPECT_EQ(r.lines.contains("KwanKesikData_Kwan_3_Xi"), c.fitted) << c.name;
        EXPECT_FALSE(r.lines.contains("KwanKesikData_Kwan_3_Wc_Value")) << c.name;
    }
    RelationInput equal = example(QStringLiteral("C/W관계식"));
    equal.wc = {45, 45, 45};
    const RelationResult r = Kwan_Kesan(equal);
    EXPECT_EQ(r.A, 0);
    EXPECT_EQ(r.B, 0);
}

// A stage W/C of 0 enters with x = 0 in both relations and the fit goes on; stages without any strength say nothing.
TEST(StrengthRelationTest, ZeroStageAndUntypedRecord)
{
    for (const char* kind : {"C/W관계식", "W/C관계식"}) {
        RelationInput in = example(QString::fromUtf8(kind));
        in.wc = {0, 45, 50};
        const RelationResult r = Kwan_Kesan(in);
        EXPECT_TRUE(r.fitted) << kind;
        EXPECT_EQ(r.sums.X[0], 0) << kind;
        EXPECT_TRUE(allFinite(r)) << kind;
    }
    RelationInput none = example(QStringLiteral("C/W관계식"));
    none.kangdoAvg = {0, 0, 0};
    none.kangdobi = {0, 0, 0};
    const RelationResult r = Kwan_Kesan(none);
    EXPECT_FALSE(r.fitted);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_TRUE(r.lines.isEmpty());
}

// The stage average counts the filled specimens only; the ratio goes to the X/Y decimals; a zero is written too.
TEST(StrengthRelationTest, StageAverage)
{
    struct Case
    {
        QStringList specimens;
        int n;
        double K;
        const char* average;
        const char* ratio;
    } cases[] = {
        {{"30", "", "33"}, 3, 40, "31.5", "0.788"},
        {{"30", "", "33", "", "", "", "", "", "36"}, 0, 40, "33.0", "0.825"}, // 0 counts as nine
        {{"30", "", "33", "", "", "", "", "", "36"}, 3, 40, "31.5", "0.788"}, // specimens beyond n are not read
        {{"30", "33"}, 2, 0, "31.5", "0.000"},                                // no K: the ratio is 0
        {{"", "", ""}, 3, 40, "", ""},                                        // no specimen: no average, no ratio
        {{"", "", "", "", "30"}, 3, 40, "", ""},
    };
    for (const Case& c : cases) {
        const StageAverage a = stageAverage(c.specimens, c.n, c.K, QStringLiteral("%6.1f"), QStringLiteral("%5.3f"));
        EXPECT_EQ(a.averageText, c.average) << c.specimens.join(',').toStdString();
        EXPECT_EQ(a.ratioText, c.ratio) << c.specimens.join(',').toStdString();
    }
    EXPECT_DOUBLE_EQ(stageAverage({"30", "", "33"}, 3, 40, "%6.1f", "%5.3f").ratio, 0.788);
}

} // namespace mixdesign_strength_relation_test
