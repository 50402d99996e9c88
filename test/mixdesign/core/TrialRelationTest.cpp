// The strength relation of the three W/C stages: least squares, A and B, the decided W/C, its guards, what a stage
// enters with, and the report, labels and graph of a run.
#include "TrialTabGrids.h"
#include "framework/core/DigitRules.h"
#include "mixdesign/trial/core/TrialKwankeSik.h"
#include "report/core/ReportMemos.h"

#include <cmath>

namespace mixdesign_trial_relation_test {

using namespace mixdesign;
using trialtest::setStage;
using trialtest::TrialTab;

namespace {

MixSnapshot relationSnapshot(const char* wcGb)
{
    MixSnapshot s = mixtest::standardSnapshot();
    s.relation = QString::fromUtf8(wcGb);
    for (const auto& [name, value] :
         {std::pair{"C/W A값", "2자리"}, {"C/W B값", "2자리"}, {"W/C A값", "4자리"}, {"W/C B값", "4자리"}})
        mixtest::setOption(s, name, value, "배합설계소수점설정");
    mixtest::setOption(s, "관계식XI,YI소수점", "3자리", "참고자료설정기준");
    mixtest::setOption(s, "강도시료수", "3", "참고자료설정기준");
    return s;
}

std::array<KwankeSikStage, 3> stages(std::array<double, 3> wc, std::array<double, 3> y)
{
    std::array<KwankeSikStage, 3> st;
    for (int i = 0; i < 3; ++i)
        st[i] = {wc[i], y[i], y[i] / 40, true};
    return st;
}

KwankeSikFormats twoDigitFormats()
{
    KwankeSikFormats f;
    f.xy = "%6.3f";
    f.wc = "%4.1f";
    f.cwA = f.cwB = "%4.2f";
    return f;
}

} // namespace

TEST(TrialRelation, LeastSquaresWorkedExample)
{
    const KwankeSikFit fit =
        KwankeSik_Fit(RelationKind::CW, stages({40, 45, 50}, {40.0, 35.0, 30.5}), 36.0, 40, twoDigitFormats(), 1);
    const KwankeSikSums& s = fit.sums;
    EXPECT_EQ(fit.message, "");
    const double expected[][4] = {
        {2.5, 2.22, 2.0, 6.72}, {40.0, 35.0, 30.5, 105.5}, {6.25, 4.9284, 4.0, 15.1784}, {100.0, 77.7, 61.0, 238.7}};
    const double* got[] = {s.X, s.Y, s.X2, s.XY};
    for (int a = 0; a < 4; ++a)
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(got[a][i], expected[a][i], 1e-9) << a << "," << i;
    const double slope[] = {716.1, 708.96, 7.14, 45.535, 45.158, 0.377};
    const double inter[] = {1601.321, 1604.064, -2.743, 45.535, 45.158, 0.377};
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(s.s[i], slope[i], 1e-9) << i;
        EXPECT_NEAR(s.t[i], inter[i], 1e-9) << i;
    }
    EXPECT_DOUBLE_EQ(fit.A, -7.28);
    EXPECT_DOUBLE_EQ(fit.B, 18.94);
    EXPECT_DOUBLE_EQ(fit.wc, 43.8);
    EXPECT_DOUBLE_EQ(fit.cwOpt, 2.283);
    // The fitted line of the graph runs over the stage C/W values.
    EXPECT_DOUBLE_EQ(fit.xa, 2.5);
    EXPECT_DOUBLE_EQ(fit.ya, RoundDigits(1, 18.94 * 2.5 - 7.28));
}

TEST(TrialRelation, RelationKindReadsEmptyAsWc)
{
    EXPECT_EQ(Relation_Kind(""), RelationKind::WC);
    EXPECT_EQ(Relation_Kind("W/C관계식"), RelationKind::WC);
    EXPECT_EQ(Relation_Kind("C/W관계식"), RelationKind::CW);
}

// Every check ends the relation with its message; none leaves an infinite, undefined or negative W/C behind.
TEST(TrialRelation, GuardsStopWithTheirMessage)
{
    struct Case
    {
        const char* name;
        RelationKind kind;
        std::array<double, 3> wc, y;
        double ratio1; // ratio of stage 1 (W/C relation); the others y / 40
        double fcr, K;
        bool fitted;
        const char* message;
    } cases[] = {
        {"equal W/C",
         RelationKind::CW,
         {45, 45, 45},
         {40, 35, 30},
         1,
         36,
         40,
         true,
         "최적 W/C 가 0 이므로 그래프를 그릴수가 없습니다."},
        {"no fcr",
         RelationKind::CW,
         {40, 45, 50},
         {40, 35, 30.5},
         1,
         0,
         40,
         true,
         "최적 배합강도가 없습니다. 계산을 중단합니다."},
        {"fcr below A",
         RelationKind::CW,
         {40, 45, 50},
         {40, 35, 30.5},
         1,
         -8,
         40,
         true,
         "배합강도가 관계식 A값 이하이므로 W/C 를 계산할수 없습니다. 계산을 중단합니다."},
        {"strength rising with W/C",
         RelationKind::CW,
         {40, 45, 50},
         {30, 35, 40},
         1,
         100,
         40,
         true,
         "최적 W/C 가 0 보다 작으므로 계산을 중단합니다."},
        {"ratio 0",
         RelationKind::WC,
         {40, 45, 50},
         {40, 35, 30.5},
         0,
         36,
         40,
         false,
         "시멘트 K강도가 없거나 압축강도 데이타가 올바르지 않으므로 계산이 이루어지지 않습니다. "},
        {"no K",
         RelationKind::WC,
         {40, 45, 50},
         {40, 35, 30.5},
         1,
         36,
         0,
         true,
         "시멘트 K 강도가 없습니다. 계산을 중단합니다."},
        {"divisor below 0",
         RelationKind::WC,
         {40, 45, 50},
         {40, 35, 30.5},
         1,
         -3000,
         40,
         true,
         "(Fcr / K) + B 가 0 이하이므로 W/C 를 계산할수 없습니다. 계산을 중단합니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto st = stages(c.wc, c.y);
        st[0].ratio = c.ratio1;
        KwankeSikFormats f = twoDigitFormats();
        const KwankeSikFit fit = KwankeSik_Fit(c.kind, st, c.fcr, c.K, f, 1);
        EXPECT_EQ(fit.message, QString::fromUtf8(c.message));
        EXPECT_EQ(fit.fitted, c.fitted);
        EXPECT_TRUE(std::isfinite(fit.A) && std::isfinite(fit.B));
        EXPECT_EQ(fit.wc <= 0 || !fit.message.isEmpty(), true);
    }
}

TEST(TrialRelation, WcRelationFitsRatiosOverCw)
{
    // Ratios on an exact line 1.2 x C/W - 0.6: A = 1.2, B = 0.6, and fcr 36 with K 40 gives 1.2 / 1.5 = 80 %.
    std::array<KwankeSikStage, 3> st;
    const double wc[] = {40, 50, 62.5};
    for (int i = 0; i < 3; ++i) {
        const double cw = RoundDigits(4, 100 / wc[i]);
        st[i] = {wc[i], 40 * (1.2 * cw - 0.6), 1.2 * cw - 0.6, true};
    }
    KwankeSikFormats f = twoDigitFormats();
    const KwankeSikFit fit = KwankeSik_Fit(RelationKind::WC, st, 36, 40, f, 1);
    EXPECT_EQ(fit.message, "");
    EXPECT_NEAR(fit.A, 1.2, 1e-9);
    EXPECT_NEAR(fit.B, 0.6, 1e-9);
    EXPECT_DOUBLE_EQ(fit.wc, 80.0);
    EXPECT_DOUBLE_EQ(fit.xa, 62.5); // the graph line runs from the highest stage W/C to the lowest
    EXPECT_DOUBLE_EQ(fit.xb, 40);
}

// A stage without typed specimens enters with its expected strength, whatever its average or ratio cells hold.
TEST(TrialRelation, UntypedStageEntersWithItsRemark)
{
    TrialTab t(relationSnapshot("C/W관계식"));
    setStage(t.danke, 1, "40.0", {}, "99.9", "40.00");
    Grid_SetCellByCol(t.danke, "KANGDOBI", 1, "9.9");
    setStage(t.danke, 2, "45.0", {"34", "36"}, "35.00", "36.00");
    const KwankeSikStage s1 = KwankeSik_Stage(t.danke, 1, 3, 40, 3);
    EXPECT_FALSE(s1.typed);
    EXPECT_DOUBLE_EQ(s1.strength, 40.0);
    EXPECT_DOUBLE_EQ(s1.ratio, 1.0);
    const KwankeSikStage s2 = KwankeSik_Stage(t.danke, 2, 3, 40, 3);
    EXPECT_TRUE(s2.typed);
    EXPECT_DOUBLE_EQ(s2.strength, 35.0);
    // A specimen beyond the counted ones does not make a stage typed.
    Grid_SetCellByCol(t.danke, "KANGDO5", 1, "41");
    EXPECT_FALSE(KwankeSik_Stage(t.danke, 1, 3, 40, 3).typed);
}

// A trial stage whose specimens hold no strength is left out of the relation and named; with fewer than two stages
// left nothing is decided (the decided cells keep their texts); before any specimen is typed the relation says
// nothing. The two-stage fits are the worked example's stages with their terms rounded to three digits (n = 2).
TEST(TrialRelation, StagesWithoutStrengthAreLeftOutAndNamed)
{
    struct Case
    {
        const char* what;
        std::array<bool, 3> typed; // stage strengths 40.0, 35.0, 30.5 at W/C 40, 45, 50
        const char* A;
        const char* B;
        const char* wc;
        int points;
        const char* xi; // the least-squares table's X column (emptied when the relation starts)
        const char* message;
    } const cases[] = {
        {"third stage empty",
         {true, true, false},
         "-4.61",
         "17.72",
         "43.6",
         2,
         " 2.500\n 2.220\n",
         "제3단계(W/C 50.0)에 압축강도가 없으므로 관계식 계산에서 제외합니다."},
        {"first stage empty",
         {false, true, true},
         "-10.29",
         "20.20",
         "43.6",
         2,
         "\n 2.220\n 2.000",
         "제1단계(W/C 40.0)에 압축강도가 없으므로 관계식 계산에서 제외합니다."},
        {"all three", {true, true, true}, "-7.28", "18.94", "43.8", 3, " 2.500\n 2.220\n 2.000", ""},
        {"one stage left",
         {false, true, false},
         "previous",
         "previous",
         "previous",
         0,
         "",
         "제1단계(W/C 40.0), 제3단계(W/C 50.0)에 압축강도가 없으므로 관계식을 계산할수 없습니다. 계산을 중단합니다."},
        {"nothing typed yet", {false, false, false}, "previous", "previous", "previous", 0, "template", ""},
    };
    const char* strengths[] = {"40.0", "35.0", "30.5"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TrialTab t(relationSnapshot("C/W관계식"), false);
        Report report;
        auto page = std::make_unique<ReportPage>();
        auto xi = std::make_unique<ReportMemo>();
        xi->name = "San9_3_Xi";
        xi->text = "template";
        page->addChild(std::move(xi));
        report.addPage(std::move(page));
        t.env.report = &report;
        KwankeSikPlot plot;
        bool drawn = false;
        t.env.graph = [&](const KwankeSikPlot* p) {
            drawn = p != nullptr;
            if (p)
                plot = *p;
        };
        for (int r = 1; r <= 3; ++r) {
            const QString s = c.typed[size_t(r - 1)] ? strengths[r - 1] : "";
            setStage(t.danke, r, QString::number(35 + 5 * r) + ".0", s.isEmpty() ? QStringList{} : QStringList{s, s},
                     s);
        }
        Grid_SetCellByCol(t.kuljung, "KULJUNG_BKANGDO", 1, "36.0");
        for (const char* col : {"KULJUNG_A_VALUE", "KULJUNG_B_VALUE", "KULJUNG_WC"})
            Grid_SetCellByCol(t.kuljung, col, 1, "previous");

        KwankeSik_Regress(t.env);

        EXPECT_EQ(t.kul("KULJUNG_A_VALUE"), c.A);
        EXPECT_EQ(t.kul("KULJUNG_B_VALUE"), c.B);
        EXPECT_EQ(t.kul("KULJUNG_WC"), c.wc);
        EXPECT_EQ(report.findMemo("San9_3_Xi")->text, c.xi);
        EXPECT_EQ(drawn, c.points > 0);
        if (drawn) {
            EXPECT_EQ(plot.points, c.points);
        }
        QStringList said;
        for (const StepMessage& m : t.env.messages)
            said << m.text;
        EXPECT_EQ(said.join('|'), c.message);
    }
}

TEST(TrialRelation, RegressWritesDecidedCellsReportAndGraph)
{
    TrialTab t(relationSnapshot("C/W관계식"));
    Report report;
    auto page = std::make_unique<ReportPage>();
    page->name = "Page1";
    for (const char* n : {"San9_3_Xi", "San9_3_KESAN_B_KESAN2", "San9_3_KESAN_WC_VALUE", "KwanKesikGraph_GraphLabel3",
                          "KwanKesikGraph_GraphLabel4", "San9_2_1", "San9_2_Avg", "San9_2_Remark"}) {
        auto m = std::make_unique<ReportMemo>();
        m->name = n;
        m->text = "template";
        page->addChild(std::move(m));
    }
    report.addPage(std::move(page));
    t.env.report = &report;
    QHash<QString, QString> labels;
    t.env.screenLabel = [&](const QString& l, const QString& text) { labels[l] = text; };
    const KwankeSikPlot* drawn = nullptr;
    KwankeSikPlot plot;
    t.env.graph = [&](const KwankeSikPlot* p) {
        drawn = p;
        if (p)
            plot = *p;
    };
    setStage(t.danke, 1, "40.0", {"40", "40"}, "40.0");
    setStage(t.danke, 2, "45.0", {"35", "35"}, "35.0");
    setStage(t.danke, 3, "50.0", {}, "", "30.5"); // expected strength only
    Grid_SetCellByCol(t.kuljung, "KULJUNG_BKANGDO", 1, "36.0");

    KwankeSik_Regress(t.env);

    EXPECT_EQ(t.kul("KULJUNG_A_VALUE"), "-7.28");
    EXPECT_EQ(t.kul("KULJUNG_B_VALUE"), "18.94");
    EXPECT_EQ(t.kul("KULJUNG_WC"), "43.8");
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(plot.kind, "CW");
    EXPECT_DOUBLE_EQ(plot.opt, 2.283);
    EXPECT_DOUBLE_EQ(plot.Y[2], 30.5);
    EXPECT_EQ(report.findMemo("San9_3_Xi")->text, " 2.500\n 2.220\n 2.000");
    EXPECT_EQ(report.findMemo("San9_3_KESAN_B_KESAN2")->text.split('\n').value(0), " 716.1000 - 708.9600");
    EXPECT_EQ(report.findMemo("San9_3_KESAN_WC_VALUE")->text, "43.8");
    EXPECT_EQ(report.findMemo("San9_2_Avg")->text, "40.0\n35.0\n");
    EXPECT_EQ(report.findMemo("San9_2_Remark")->text, "\n\n30.5");
    EXPECT_EQ(labels.value("KwanKesikGraph_GraphLabel3"), "최적 C/W = 2.28,  최적 W/C(%) = 43.8");
    EXPECT_EQ(labels.value("KwanKesikGraph_GraphLabel4"), "시멘트 물비 ( C/W )");
    EXPECT_FALSE(labels.contains("KwanKesikGraph_GraphLabel5")); // no report memo: the label keeps its caption
    EXPECT_EQ(labels.value("KwanKesikGraph_KKangdoDanyeeLabel"), "MPa");

    // Without a required strength the table and A, B are written, the decided cells keep their texts and the graph
    // stays empty.
    Grid_SetCellByCol(t.kuljung, "KULJUNG_BKANGDO", 1, "");
    Grid_SetCellByCol(t.kuljung, "KULJUNG_WC", 1, "previous");
    KwankeSik_Regress(t.env);
    EXPECT_EQ(drawn, nullptr);
    EXPECT_EQ(t.kul("KULJUNG_WC"), "previous");
    ASSERT_FALSE(t.env.messages.isEmpty());
    EXPECT_EQ(t.env.messages.last().title, "관계식계산");
    EXPECT_EQ(t.env.messages.last().text, "최적 배합강도가 없습니다. 계산을 중단합니다.");
}

// The trial decides its W/C to the digits of its own W/C setting, and the optimum C/W of the graph follows from that
// W/C. C/W relation: stages W/C 41.5/45.5/52.0 with averages 46.8/42.9/35.2, fcr 42.4 (A "%4.2f", B "%4.3f"). W/C
// relation: stages 47.5/52.5/57.5 with ratios 0.737/0.598/0.529, fcr 26.8, K 41.8 (A and B "%4.2f"). Terms to four
// digits. A one-decimal W/C here (45.3, 50.8) would put the final mix on a W/C the relation does not give.
TEST(TrialRelation, DecidedWcFollowsTheTrialsWcDigits)
{
    struct Case
    {
        const char* relation;
        const char* bDigits;
        const char* wcDigits;
        const char* K;
        std::array<const char*, 3> wc, strength, ratio;
        const char* fcr;
        const char* A;
        const char* B;
        const char* wcText;
        double opt; // the graph's optimum: the W/C (W/C relation) or C/W_opt
        const char* label3;
    } const cases[] = {
        {"C/W관계식",
         "3자리",
         "2자리",
         "41.9",
         {"41.5", "45.5", "52.0"},
         {"46.8", "42.9", "35.2"},
         {"", "", ""},
         "42.4",
         "-10.35",
         "23.880",
         "45.27",
         2.209,
         "최적 C/W = 2.21,  최적 W/C(%) = 45.3"},
        {"W/C관계식",
         "2자리",
         "2자리",
         "41.8",
         {"47.5", "52.5", "57.5"},
         {"30.8", "25.0", "22.1"},
         {"0.737", "0.598", "0.529"},
         "26.8",
         "0.57",
         "0.48",
         "50.84",
         50.84,
         "  최적 W/C(%) = 50.84"},
        // The same C/W stages under a one-decimal and a whole-number setting.
        {"C/W관계식",
         "3자리",
         "1자리",
         "41.9",
         {"41.5", "45.5", "52.0"},
         {"46.8", "42.9", "35.2"},
         {"", "", ""},
         "42.4",
         "-10.35",
         "23.880",
         "45.3",
         2.208,
         "최적 C/W = 2.21,  최적 W/C(%) = 45.3"},
        {"C/W관계식",
         "3자리",
         "정수",
         "41.9",
         {"41.5", "45.5", "52.0"},
         {"46.8", "42.9", "35.2"},
         {"", "", ""},
         "42.4",
         "-10.35",
         "23.880",
         "45",
         2.222,
         "최적 C/W = 2.22,  최적 W/C(%) = 45.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.relation) + " " + c.wcDigits);
        MixSnapshot snap = relationSnapshot(c.relation);
        const bool wcRel = Relation_Kind(snap.relation) == RelationKind::WC;
        const char* aName = wcRel ? "W/C A값" : "C/W A값";
        const char* bName = wcRel ? "W/C B값" : "C/W B값";
        mixtest::setOption(snap, aName, "2자리", "배합설계소수점설정");
        mixtest::setOption(snap, bName, c.bDigits, "배합설계소수점설정");
        mixtest::setOption(snap, "W/C", c.wcDigits, "배합설계소수점설정");
        mixtest::setOption(snap, "관계식XI,YI소수점", "4자리", "참고자료설정기준");
        snap.kkangdo = c.K;
        TrialTab t(snap, false);
        Report report;
        auto page = std::make_unique<ReportPage>();
        auto memo = std::make_unique<ReportMemo>();
        memo->name = "KwanKesikGraph_GraphLabel3";
        page->addChild(std::move(memo));
        report.addPage(std::move(page));
        t.env.report = &report;
        QHash<QString, QString> labels;
        t.env.screenLabel = [&](const QString& l, const QString& text) { labels[l] = text; };
        KwankeSikPlot plot;
        t.env.graph = [&](const KwankeSikPlot* p) {
            if (p)
                plot = *p;
        };
        for (int r = 1; r <= 3; ++r) {
            setStage(t.danke, r, c.wc[size_t(r - 1)], {c.strength[size_t(r - 1)]}, c.strength[size_t(r - 1)]);
            Grid_SetCellByCol(t.danke, "KANGDOBI", r, c.ratio[size_t(r - 1)]);
        }
        Grid_SetCellByCol(t.kuljung, "KULJUNG_BKANGDO", 1, c.fcr);

        KwankeSik_Regress(t.env);

        EXPECT_EQ(t.kul("KULJUNG_A_VALUE"), c.A);
        EXPECT_EQ(t.kul("KULJUNG_B_VALUE"), c.B);
        EXPECT_EQ(t.kul("KULJUNG_WC"), c.wcText);
        EXPECT_DOUBLE_EQ(plot.opt, c.opt);
        EXPECT_EQ(labels.value("KwanKesikGraph_GraphLabel3"), QString::fromUtf8(c.label3));
    }
}

} // namespace mixdesign_trial_relation_test
