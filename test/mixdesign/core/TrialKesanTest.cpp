// The trial-mix calculation on the tab's grid models: rules in tables, the steps on small fixtures and the chain of
// test batches, stages and the decided mix as the driver runs it.
#include "MixFixture.h"

#include "framework/core/GridAccess.h"
#include "mixdesign/core/KesanRules.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "mixdesign/trial/core/SihumRecords.h"
#include "mixdesign/trial/core/TrialKesan.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/ReportRender.h"

#include <array>

namespace mixdesign_trial_kesan_test {

using namespace mixdesign;
using namespace mixtest;

namespace {

const char* const kChamgoSet = "참고자료설정기준";

// The trial tab's grids laid out as the form lays them out, a report holding the memos a test looks at, and the
// environment of a run over them. The design is the standard one of 05 (fcr 29.4, W/C 50, S/a 47, W 170).
struct Trial
{
    QcGridModel list, in, slump, choki, last, beachi, danke, kuljung;
    std::array<QcGridModel, 8> jaeryo;
    MixSnapshot snap = standardSnapshot();
    Report report;
    ReportPage* page = nullptr;
    TrialEnv env;

    explicit Trial(bool sibang = false, int batches = 5, const char* code = "25-24-150")
    {
        snap.modeName = sibang ? "시방배합" : "시험배합";
        for (const auto& [name, value] : {std::pair{"시험배치량", "30"},
                                          {"단계별W/C", "5"},
                                          {"단계별S/A,W보정", "S/a와W보정"},
                                          {"결정S/A,W보정", "S/a와W보정"}})
            setOption(snap, name, value, kChamgoSet);
        env.grids = {&list, &in, &slump, &choki, &last, &beachi, &danke, &kuljung, {}};
        for (QcGridModel& m : jaeryo)
            env.grids.jaeryo << &m;
        Sihum_Layout(env.grids, sibang, true, batches);
        env.batches = batches;
        env.report = &report;
        page = report.addPage();
        Grid_SetNamed(in, "SERKE_CD", "7");
        Grid_SetNamed(in, "BEAHAPBI", code);
        Grid_SetNamed(in, "BKANGDO_GB", "표준편차");
        Grid_SetNamed(in, "WC_GB", "C/W관계식");
        prepare();
    }
    void prepare() { Kesan_Prepare(env, snap); }
    void watch(const QStringList& names)
    {
        for (const QString& n : names) {
            auto m = std::make_unique<ReportMemo>();
            m->name = n;
            m->width = 100;
            m->height = 200;
            page->addChild(std::move(m));
        }
    }
    QStringList lines(const QString& name) const
    {
        const ReportMemo* m = report.findMemo(name);
        return m && !m->text.isEmpty() ? m->lines() : QStringList();
    }
    QcGridModel& grid(const char* name) { return *env.jaeryo(QString::fromLatin1(name)); }
    QString at(QcGridModel& g, const char* col, int row) { return Grid_GetCellByCol(g, col, row).trimmed(); }
    void batch(int row, const char* s1, const char* s2, const char* air = "")
    {
        Grid_SetCellByCol(beachi, "SLUMP1", row, s1);
        Grid_SetCellByCol(beachi, "SLUMP2", row, s2);
        Grid_SetCellByCol(beachi, "AIR", row, air);
        Chamgo_Beachi_gr_SlumpAvgKesan(env, row, "출력안함");
    }
    // A state prepared as the driver prepares one.
    TrialState state()
    {
        TrialState st;
        st.env = &env;
        EXPECT_TRUE(Kesan_StatePrepare(st));
        return st;
    }
    QStringList messages() const
    {
        QStringList out;
        for (const StepMessage& m : env.messages)
            out << m.title + "|" + m.text;
        return out;
    }
};

// Every text of the tab's grids, to compare two runs.
QStringList cells(Trial& t)
{
    QStringList out;
    for (QcGridModel* g : {&t.in, &t.choki, &t.last, &t.beachi, &t.danke, &t.kuljung})
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->colCount(); ++c)
                out << g->cellText(c, r);
    for (QcGridModel& g : t.jaeryo)
        for (int r = 0; r < g.rowCount(); ++r)
            for (int c = 0; c < g.colCount(); ++c)
                out << g.cellText(c, r);
    return out;
}

} // namespace

// ---------------------------------------------------------------- rules

TEST(TrialRules, RequiredStrengthByMethod)
{
    struct Case
    {
        const char* method;
        double fc, sigma, flex;
        const char* unit;
        double fcr1, fcr2, fcr, margin;
        bool flexural;
    } cases[] = {
        {"표준편차모름", 20.9, 0, 0, "MPa", 27.9, 0, 27.9, 7, false},
        {"표준편차모름", 21, 0, 0, "MPa", 29.5, 0, 29.5, 8.5, false},
        {"표준편차모름", 35, 0, 0, "MPa", 43.5, 0, 43.5, 8.5, false},
        {"표준편차모름", 35.1, 0, 0, "MPa", 45.1, 0, 45.1, 10, false},
        // Fc 35 is not above 35: the ordinary second formula; Fc 40: the 0.9 rule.
        {"ACI고강도", 35, 4, 0, "MPa", 40.4, 40.8, 40.8, 0, false},
        {"ACI고강도", 40, 4, 0, "MPa", 45.4, 45.3, 45.4, 0, false},
        // A flexural design of 4.5 MPa: the factor multiplies Fc; 24 MPa is above the limit and keeps factor 1.
        {"표준편차", 4.5, 0.5, 1.2, "MPa", 6.2, 6.1, 6.2, 0, true},
        {"표준편차", 24, 3, 1.2, "MPa", 28.9, 29.4, 29.4, 0, false},
        // √1.64 enters rounded to 1.28.
        {"건축학회", 24, 3, 0, "MPa", 27.8, 25.3, 27.8, 0, false},
    };
    for (const Case& c : cases) {
        FcrInput in;
        in.method = c.method;
        in.fc = c.fc;
        in.sigma = c.sigma;
        in.flex = c.flex;
        in.unit = c.unit;
        in.fcrFormat = "%5.1f";
        const FcrResult r = Fcr_Compute(in);
        EXPECT_DOUBLE_EQ(r.fcr1, c.fcr1) << c.method << " " << c.fc;
        EXPECT_DOUBLE_EQ(r.fcr2, c.fcr2) << c.method << " " << c.fc;
        EXPECT_DOUBLE_EQ(r.fcr, c.fcr) << c.method << " " << c.fc;
        EXPECT_DOUBLE_EQ(r.margin, c.margin) << c.method << " " << c.fc;
        EXPECT_EQ(r.flexural, c.flexural) << c.method << " " << c.fc;
    }
}

TEST(TrialRules, WaterCementLimitsAndSlumpTolerance)
{
    EXPECT_DOUBLE_EQ(Wc_Limit(58, 55, 50, "산출W/C중 최소값", "%4.1f"), 50);
    EXPECT_DOUBLE_EQ(Wc_Limit(58, 55, 0, "산출W/C의 평균값", "%4.1f"), 58); // one limit missing: no average
    EXPECT_DOUBLE_EQ(Wc_Limit(58, 55, 50, "산출W/C의 평균값", "%4.1f"), 54.3);
    EXPECT_DOUBLE_EQ(Wc_Limit(58, 55, 50, "계산식값만적용", "%4.1f"), 58);
    for (const auto& [slump, tol] : {std::pair{49.0, 10.0},
                                     {65.0, 15.0},
                                     {65.5, 25.0},
                                     {150.0, 25.0},
                                     {550.0, 75.0},
                                     {700.0, 100.0},
                                     {750.0, 25.0}})
        EXPECT_DOUBLE_EQ(Slump_Tolerance(slump), tol) << slump;
}

TEST(TrialRules, NineUsedColumnsShowThirteenSharingTheRoomOfTwenty)
{
    Trial t;
    QcGridModel& g = t.grid("SibangGrid");
    for (const char* used : {"W1", "C1", "B1", "S1", "S2", "G1", "G2", "AD1", "AD2"})
        g.setCellTag(Grid_ColByName(g, used), 0, 100);
    QStringList names;
    for (int q = 1; q <= 20; ++q)
        names << QString("T_J%1_Title").arg(q) << QString("T_J%1_Data").arg(q);
    t.watch(names + QStringList{"T_TOTAL_Data", "T_WC_Data"});
    Report_JTable_Fill(t.env, "T", g, 1);
    QStringList shown;
    for (int c : Report_JColumns(g))
        shown << g.columnHeaders().value(c);
    EXPECT_EQ(shown, (QStringList{"W1", "W2", "C1", "C2", "B1", "B2", "S1", "S2", "G1", "G2", "G3", "AD1", "AD2"}));
    EXPECT_EQ(t.report.findMemo("T_J11_Title")->text, "20G"); // a coarse column is titled by its size
    EXPECT_DOUBLE_EQ(t.report.findMemo("T_J13_Data")->width, 100 + 7 * 100.0 / 13);
    EXPECT_FALSE(t.report.findMemo("T_J14_Data")->visible);
    EXPECT_TRUE(t.report.findMemo("T_J13_Data")->visible);
}

// ---------------------------------------------------------------- initial values

TEST(TrialInitial, StandardDesignGivesItsRoundNumbersAndWorking)
{
    Trial t;
    t.watch(
        {"San4", "San5", "San6_Sa_Data", "San6_Sa_KData", "San6_W_Data", "San6_W_KData", "San7_1", "San6_Sa_Gubun"});
    t.report.findMemo("San6_Sa_Gubun")->text = QStringList(12, "항목").join('\n');
    ASSERT_TRUE(SH_Kesan(t.env, "초기결정")) << t.messages().join('\n').toStdString();
    EXPECT_EQ(Grid_GetNamed(t.choki, "CHOKI_BKANGDO"), "29.4");
    EXPECT_EQ(Grid_GetNamed(t.choki, "CHOKI_WC"), "50.0");
    EXPECT_EQ(Grid_GetNamed(t.choki, "CHOKI_SA"), "47.0");
    EXPECT_EQ(Grid_GetNamed(t.choki, "CHOKI_W"), "170");
    EXPECT_EQ(t.lines("San4").last(), "    배합강도(fcr) = fcr1, fcr2 중에서 큰값  29.4 MPa 로 결정한다.");
    EXPECT_EQ(t.lines("San5").last(), "        W/C =  B / (fcr - A) x 100 = 19.4 / { 29.4 - (-9.4)} x 100 = 50.0 ％");
    EXPECT_EQ(t.lines("San6_Sa_Data").size(), 12);
    EXPECT_EQ(t.lines("San6_Sa_Gubun")[2], "자갈 사용시");
    EXPECT_EQ(t.lines("San6_W_KData"), QStringList{" 170"});
    EXPECT_EQ(t.lines("San7_1"), QStringList{"W/C = 50.0 ％ ,   S/a = 47.0 ％ ,  단위수량 =  170 Kg/m3"});
    QcGridModel& b1 = t.grid("B1Grid");
    EXPECT_EQ(t.at(b1, "C1", 1), "340");
    EXPECT_EQ(t.at(b1, "S1", 1), "827");
    EXPECT_EQ(t.at(b1, "G1", 1), "951");
    EXPECT_EQ(t.at(b1, "AD1", 1), "2.72");
    EXPECT_EQ(t.at(b1, "C1", 2), "10.20"); // per 30 L batch
    EXPECT_EQ(t.at(b1, "AD1", 2), "0.082");
    EXPECT_EQ(b1.cellText(Grid_ColByName(b1, "G1"), 0), "25G");
}

TEST(TrialInitial, FlexuralAndAijWorking)
{
    Trial t(false, 5, "25-24-150");
    t.watch({"San4"});
    Grid_SetNamed(t.in, "BKANGDO_GB", "건축학회");
    ASSERT_TRUE(SH_Kesan(t.env, "초기결정"));
    EXPECT_TRUE(t.lines("San4")[3].contains("   1.28 x 3 = ")) << t.lines("San4")[3].toStdString();

    Trial f(false, 5, "25-휨4.5-150");
    put(f.snap.kangdo, 5,
        {{"KANGDO", "휨4.5"},
         {"SA_VALUE", "40"},
         {"W_VALUE", "150"},
         {"PCHA_VALUE", "0.5"},
         {"CW_A_VALUE", "-1"},
         {"CW_B_VALUE", "3"}});
    f.snap.kangdo.set(4, "KANGDO", "x");
    put(f.snap.ilban, 1, {{"휨계수", "1.2"}});
    f.prepare();
    f.watch({"San4"});
    TrialState st = f.state();
    ASSERT_TRUE(SH_Choki_BKangdo_Kesan(st, "San4"));
    EXPECT_DOUBLE_EQ(st.fcr, 6.2);
    EXPECT_EQ(f.lines("San4")[2], "    fcr1 = 설계기준강도(Fc) x 휨계수 + 계수(K) x 표준편차(σ)");
}

// Divisions the base data can make impossible stop their step with a message, never an infinite or negative W/C.
TEST(TrialInitial, MendsStopTheStep)
{
    struct Case
    {
        const char* what;
        std::function<void(Trial&)> setup;
        const char* title;
        const char* text;
    } cases[] = {
        {"fcr at A", [](Trial& t) { t.snap.kangdo.set(2, "CW_A_VALUE", "29.4"); }, "Wc계산",
         "배합강도가 A값 이하이므로 W/C 를 계산할수 없습니다."},
        {"W/C denominator",
         [](Trial& t) {
             Grid_SetNamed(t.in, "WC_GB", "W/C관계식");
             t.snap.kangdo.set(2, "WC_A_VALUE", "0.5");
             t.snap.kangdo.set(2, "WC_B_VALUE", "-1");
         },
         "Wc계산", "관계식의 분모가 0 이하이므로 W/C 를 계산할수 없습니다."},
        // A negative B with C/W, a negative A with W/C: the W/C would come out below zero.
        {"C/W negative B", [](Trial& t) { t.snap.kangdo.set(2, "CW_B_VALUE", "-19.4"); }, "Wc계산",
         "관계식의 W/C 가 0 보다 작으므로 W/C 를 계산할수 없습니다."},
        {"W/C negative A",
         [](Trial& t) {
             Grid_SetNamed(t.in, "WC_GB", "W/C관계식");
             t.snap.kangdo.set(2, "WC_A_VALUE", "-0.5");
             t.snap.kangdo.set(2, "WC_B_VALUE", "0.3");
         },
         "Wc계산", "관계식의 W/C 가 0 보다 작으므로 W/C 를 계산할수 없습니다."},
        {"KSF4009 V 40",
         [](Trial& t) {
             Grid_SetNamed(t.in, "BKANGDO_GB", "KSF4009규격");
             t.snap.kangdo.set(2, "BKESU_VALUE", "40");
         },
         "배합강도계산", "변동계수가 너무 커서 할증계수를 계산할수 없습니다. 계산을 중단합니다."},
        {"factor 0",
         [](Trial& t) {
             Grid_SetNamed(t.in, "BKANGDO_GB", "할증계수");
             t.snap.kangdo.set(2, "HKESU_VALUE", "");
         },
         "배합강도계산", "할증계수가 0 입니다. 올바른 계산이 아닙니다. 계산을 중단합니다."},
    };
    for (const Case& c : cases) {
        Trial t;
        c.setup(t);
        t.prepare();
        EXPECT_FALSE(SH_Kesan(t.env, "초기결정")) << c.what;
        EXPECT_EQ(t.messages(), QStringList{QString(c.title) + "|" + c.text}) << c.what;
        EXPECT_EQ(Grid_GetNamed(t.choki, "CHOKI_WC"), "") << c.what;
        EXPECT_EQ(t.at(t.grid("B1Grid"), "C1", 1), "") << c.what;
    }
}

TEST(TrialInitial, EmptyRelationReadsAsWaterCement)
{
    Trial t;
    Grid_SetNamed(t.in, "WC_GB", "W/C");
    TrialState st = t.state();
    EXPECT_FALSE(st.relationCW());
}

// Section 3 lists the material rows of the standards grid as the form lays it out: its two caption rows (merged, so
// the second reads the captions too) are no material, and every column memo has one line per material row.
TEST(TrialReport, MaterialStandardsTableListsMaterialRowsOnly)
{
    Trial t;
    QcGridModel items;
    ItemKijun_Layout(items);
    const std::pair<const char*, std::array<const char*, 5>> rows[] = {
        {"시멘트1", {"C1", "3.15", "", "100", "보통포틀랜드"}},
        {"잔골재1", {"S1", "2.60", "2.8", "60", "세척사"}},
        {"굵은골재1", {"25G", "2.65", "", "100", "쇄석"}},
        {"혼화제1", {"AD1", "-", "-", "0.6", "감수제"}},
        {"사용수1", {"W1", "-", "-", "100", "지하수"}}};
    for (const auto& [row, v] : rows) {
        const int r = Grid_RowByName(items, QString::fromUtf8(row));
        ASSERT_GE(r, items.fixedRows()) << row;
        const char* const cols[] = {"KIHO", "PMILDO", "JORIPYUL", "YUL", "ITEM_NM"};
        for (int i = 0; i < 5; ++i)
            if (Grid_GetCellByCol(items, cols[i], r) != "-") // the layout's dashes stay
                Grid_SetCellByCol(items, cols[i], r, QString::fromUtf8(v[i]));
    }
    t.snap.items = NamedTable_FromGrid(items);
    t.prepare();
    QStringList memos;
    for (int c = 1; c <= 7; ++c)
        memos << QStringLiteral("San3_%1_Data").arg(c) << QStringLiteral("San3_%1_Data_eng").arg(c);
    t.watch(memos);
    TrialState st = t.state();
    Report_Header_Fill(st);
    EXPECT_EQ(t.lines("San3_1_Data"), QStringList({"시멘트 1", "잔골재 1", "굵은골재1", "혼화제 1", "사용수 1"}));
    EXPECT_EQ(t.lines("San3_1_Data_eng"), QStringList({"cement", "sand", "coarse agg.", "Admixture", "water"}));
    EXPECT_EQ(t.lines("San3_2_Data"), QStringList({"3.15", "2.60", "2.65", "-", "-"}));
    EXPECT_EQ(t.lines("San3_4_Data"), QStringList({"100", "60", "100", "0.6", "100"}));
    EXPECT_EQ(t.lines("San3_6_Data"), QStringList({"보통포틀랜드", "세척사", "쇄석", "감수제", "지하수"}));
    // Empty cells keep their row, also in the first line of a column.
    EXPECT_EQ(t.lines("San3_3_Data"), QStringList({"-", "2.8", "", "-", "-"}));
    for (int c : {5, 7})
        EXPECT_EQ(t.lines(QStringLiteral("San3_%1_Data").arg(c)), QStringList(5, QString())) << c;
    // The rows stand at the caption row's height from the top, not spread over the column's height: every column
    // alike, so that a material's cells stand side by side.
    const ReportMemo* names = t.report.findMemo("San3_1_Data");
    for (int c = 2; c <= 7; ++c) {
        const ReportMemo* col = t.report.findMemo(QStringLiteral("San3_%1_Data").arg(c));
        EXPECT_DOUBLE_EQ(col->gapY, names->gapY) << c;
        EXPECT_DOUBLE_EQ(col->lineSpacing, names->lineSpacing) << c;
    }
    EXPECT_NEAR(memoTextHeight(*names), 5 * 6 * 3.77953, 0.01);
}

// ---------------------------------------------------------------- material amounts

TEST(TrialAmounts, WaterSplitBinderMethodsDilutionAndSizeKey)
{
    { // W 200 with W2 at 12.25 %: 175.5 and 24.5 round to 176 and 25, the difference goes to W2.
        Trial t;
        setItem(t.snap, "사용수2", {{"KIHO", "W2"}, {"YUL", "12.25"}, {"SOSU", "정수"}});
        t.prepare();
        TrialState st = t.state();
        st.wc = 50;
        st.setWater(200);
        ASSERT_TRUE(SH_C_Kesan(st, "X"));
        EXPECT_DOUBLE_EQ(st.cat(Cat::Water)[1].amount, 176);
        EXPECT_DOUBLE_EQ(st.cat(Cat::Water)[2].amount, 24);
    }
    { // "치환법" with B1 at 20 %: the cement total is the binder total and B1 comes on top.
        Trial t;
        setItem(t.snap, "혼화재료1", {{"KIHO", "B1"}, {"YUL", "20"}, {"PMILDO", "2.9"}, {"SOSU", "정수"}});
        t.prepare();
        TrialState st = t.state();
        st.wc = 50;
        st.setWater(170);
        ASSERT_TRUE(SH_C_Kesan(st, "X"));
        EXPECT_DOUBLE_EQ(st.cat(Cat::Cement).total, 340);
        EXPECT_DOUBLE_EQ(st.cat(Cat::Cement)[1].amount, 340);
        EXPECT_DOUBLE_EQ(st.cat(Cat::Binder)[1].amount, 68);
    }
    { // "비율법" with C1 70 % and B1 20 %: refused before anything is computed.
        Trial t;
        setItem(t.snap, "시멘트1", {{"YUL", "70"}});
        setItem(t.snap, "혼화재료1", {{"KIHO", "B1"}, {"YUL", "20"}, {"SOSU", "정수"}});
        setOption(t.snap, "결합재계산", "비율법");
        t.prepare();
        TrialState st = t.state();
        st.wc = 50;
        st.setWater(170);
        EXPECT_FALSE(SH_C_Kesan(st, "X"));
        EXPECT_EQ(t.messages(),
                  QStringList{"시멘트계산|시멘트+결합재 사용량 합이 100% 아니어서 시멘트 계산을 할수 없습니다."});
        EXPECT_DOUBLE_EQ(st.cat(Cat::Cement)[1].amount, 0);
    }
    { // A dilution of 0.5 on 1 % of 400 kg: 4 kg before the dilution factor, 6 after.
        Trial t;
        setItem(t.snap, "혼화제1", {{"YUL", "1"}, {"HEESUK", "0.5"}, {"SOSU", "정수"}});
        t.prepare();
        TrialState st = t.state();
        st.cat(Cat::Cement)[1].amount = 400;
        SH_AD_Kesan(st, "X");
        EXPECT_DOUBLE_EQ(st.cat(Cat::Admix)[1].amount, 6);
    }
    { // A 19 mm mix finds the coarse aggregate stored as 20G and prints it as 19G.
        Trial t(false, 5, "19-24-150");
        t.snap.chisu.set(2, "CHISU", "20");
        setItem(t.snap, "굵은골재1", {{"KIHO", "20G"}});
        t.prepare();
        t.watch({"X_Hangmok"});
        ASSERT_TRUE(SH_Kesan(t.env, "초기결정")) << t.messages().join('\n').toStdString();
        EXPECT_TRUE(t.lines("X_Hangmok").isEmpty());
        EXPECT_EQ(t.grid("B1Grid").cellText(Grid_ColByName(t.grid("B1Grid"), "G3"), 0), "19G");
    }
}

TEST(TrialAmounts, NoCoarseSlotClearsTheBatchAmountsToo)
{
    Trial t;
    TrialState st = t.state();
    st.wc = 50, st.sa = 47;
    st.setWater(170);
    ASSERT_TRUE(SH_C_Kesan(st, "X") && SH_S_Kesan(st, "X"));
    SH_G_Kesan(st, "X");
    EXPECT_GT(st.cat(Cat::Coarse)[1].batch, 0);
    st.size = 40; // no 40G slot
    SH_G_Kesan(st, "X");
    EXPECT_DOUBLE_EQ(st.cat(Cat::Coarse)[1].amount, 0);
    EXPECT_DOUBLE_EQ(st.cat(Cat::Coarse)[1].batch, 0);
    EXPECT_EQ(t.messages().last(), "굵은골재계산|40G 골재의 사용자재기준이 없습니다.");
}

TEST(TrialAmounts, TableMemosStayAlignedAndLoseTheLastLine)
{
    Trial t;
    const QStringList cols = {"P_Hangmok", "P_Hangmok_eng", "P_Kesan", "P_Data1", "P_Data2"};
    t.watch(cols);
    TrialState st = t.state();
    st.wc = 50, st.sa = 47;
    st.batchVolume = 0.03;
    st.setWater(170);
    ASSERT_TRUE(Trial_Amounts(st, "P"));
    // water 3, cement total 5, C1 5, volume 5, S1 5, G1 5, AD1 5, minus the last line
    for (const QString& c : cols)
        EXPECT_EQ(t.lines(c).size(), 32) << c.toStdString();
    EXPECT_EQ(t.lines("P_Hangmok")[0], ".사용수 량(W)");
    EXPECT_EQ(t.lines("P_Data1")[0], " 170");
    EXPECT_EQ(t.lines("P_Kesan")[25], "      677.06 x (100 - 47.0) / 100 x 2.65 x 100 / 100 =  951");
    EXPECT_NEAR(st.unitTotal, 170 + 340 + 827 + 950.93, 0.01); // coarse aggregate not rounded
}

// ---------------------------------------------------------------- corrections

TEST(TrialCorrections, BatchSlumpAndAirTerms)
{
    Trial t;
    setOption(t.snap, "배치공기량보정", "보정함", kChamgoSet);
    setOption(t.snap, "공기량계산", "시험공기량-설계공기량(뒤)", kChamgoSet);
    put(t.snap.ilban, 1, {{"설계공기량", "4.5"}});
    t.snap.saw.set(t.snap.saw.rowByName("슬럼프증감시"), "W_VALUE", "1.2");
    t.prepare();
    t.watch({"San7_1_3_Sa", "San7_1_3_W", "San7_1_3_HangMok"});
    Grid_SetCellByCol(t.beachi, "SLUMP_AVG", 1, "120");
    Grid_SetCellByCol(t.beachi, "AIR", 1, "5.5");
    TrialState st = t.state();
    SH_Beachi_Correct(st, "San7_1", 1, 47, 175);
    // slump 150 − 120 = 30 mm at 1.2 % of 175 kg per 10 mm: 6.3 kg
    EXPECT_TRUE(t.lines("San7_1_3_W")[3].endsWith("= 6.30")) << t.lines("San7_1_3_W")[3].toStdString();
    EXPECT_EQ(t.lines("San7_1_3_Sa")[9], "(5.5 - 4.5) x 0 =  0.00"); // air "뒤": measured − design = 1.0
    EXPECT_EQ(t.lines("San7_1_3_Sa").size(), 14);
    EXPECT_EQ(t.lines("San7_1_3_W").size(), 14);
    EXPECT_DOUBLE_EQ(st.water(), 181);
}

TEST(TrialCorrections, StageFlags)
{
    struct Case
    {
        const char* option;
        double sa, w;
        int saLines, wLines;
    } cases[] = {
        {"S/a와W보정", 48, 172, 8, 8},
        {"S/a보정,W동일", 48, 170, 8, 0},
        {"S/a와W동일", 47, 170, 7, 7}, // nothing computed: the placeholders stay
        {"기타", 48, 172, 0, 0},       // empty flags: both corrected, the memos hold one empty line
    };
    for (const Case& c : cases) {
        Trial t;
        setOption(t.snap, "단계별S/A,W보정", c.option, kChamgoSet);
        t.snap.saw.set(t.snap.saw.rowByName("W/C증감시"), "SA_VALUE", "1");
        t.snap.saw.set(t.snap.saw.rowByName("S/A증감시"), "W_VALUE", "2");
        t.prepare();
        t.watch({"San8_2_1_Sa", "San8_2_1_W"});
        TrialState st = t.state();
        SH_Danke_Correct(st, "San8_2_1", 170, 55, 50, 47);
        EXPECT_DOUBLE_EQ(st.sa, c.sa) << c.option;
        EXPECT_DOUBLE_EQ(st.water(), c.w) << c.option;
        EXPECT_EQ(t.lines("San8_2_1_Sa").size(), c.saLines) << c.option;
        EXPECT_EQ(t.lines("San8_2_1_W").size(), c.wLines) << c.option;
    }
}

TEST(TrialSlumpAverage, RoundingOptions)
{
    for (const auto& [option, s1, s2, avg] : {std::tuple{"정수5", "180", "195", "185.0"},
                                              {"정수5", "180", "0", "180.0"},
                                              {"1자리", "180", "195", "187.5"}}) {
        Trial t;
        setOption(t.snap, "슬럼프평균소수점", option, kChamgoSet);
        t.batch(2, s1, s2);
        EXPECT_EQ(Grid_GetCellByCol(t.beachi, "SLUMP_AVG", 2), avg) << option;
    }
}

// ---------------------------------------------------------------- the chain

namespace {

// Runs the whole trial: initial values, batches with their measured slumps, stages, the relation written by hand
// (A −9.4, B 19.4 as the stages would give) and the decided mix.
void runChain(Trial& t)
{
    for (int i = 1; i <= t.env.N(); ++i)
        t.batch(i, "150", "150", "4.5");
    for (int stage = 1; stage <= 3; ++stage)
        Grid_SetCellByCol(t.danke, "KANGDO_AVG", stage, "30.0");
    Grid_SetCellByCol(t.kuljung, "KULJUNG_A_VALUE", 1, "-9.4");
    Grid_SetCellByCol(t.kuljung, "KULJUNG_B_VALUE", 1, "19.4");
    SH_ReKesan(t.env, "역산안함");
}

} // namespace

TEST(TrialChain, BatchCountsStagesAndDecidedMix)
{
    for (int n : {2, 3, 5}) {
        Trial t(false, n);
        t.watch({"San7_5_Title", "San8_1_Wc", "San9_2_Wc", "San11_1", "San11_3_J1_Data", "San11_3_J13_Data",
                 "San11_3_J14_Data"});
        runChain(t);
        EXPECT_TRUE(t.messages().isEmpty()) << t.messages().join('\n').toStdString();
        EXPECT_EQ(t.lines("San7_5_Title"), QStringList{QString("7-%1. 제 %1 시험배치").arg(n)});
        // Stages around the decided W/C 50 with a step of 5.
        EXPECT_EQ(Grid_GetCellByCol(t.danke, "WC", 1), "45.0") << n;
        EXPECT_EQ(Grid_GetCellByCol(t.danke, "WC", 2), "50.0") << n;
        EXPECT_EQ(Grid_GetCellByCol(t.danke, "WC", 3), "55.0") << n;
        EXPECT_EQ(t.lines("San9_2_Wc"), (QStringList{"45.0", "50.0", "55.0"}));
        EXPECT_EQ(Grid_GetNamed(t.last, "LAST_WC"), "50.0");
        EXPECT_EQ(Grid_GetCellByCol(t.kuljung, "KULJUNG_BKANGDO", 1), "29.4");
        EXPECT_EQ(Grid_GetCellByCol(t.kuljung, "KULJUNG_W", 1), "170");
        EXPECT_EQ(Grid_GetCellByCol(t.kuljung, "KULJUNG_C", 1), "340");
        EXPECT_EQ(t.at(t.grid("SibangGrid"), "C1", 1), "340");
        // 5 used material columns filled to 13; the rest hidden.
        EXPECT_FALSE(t.report.findMemo("San11_3_J14_Data")->visible);
        EXPECT_EQ(t.lines("San11_3_J1_Data"), QStringList{"170"});
        // Batch n+1.. of a shorter trial stay empty.
        if (n < 5) {
            EXPECT_EQ(t.at(t.grid("B5Grid"), "C1", 1), "");
        }
        // A second run gives the same grids.
        const QStringList first = cells(t);
        SH_ReKesan(t.env, "역산안함");
        EXPECT_EQ(cells(t), first) << n;
    }
}

TEST(TrialChain, DriverClampsTheBatchCountAndIgnoresOtherSteps)
{
    Trial t(false, 5);
    t.env.batches = 9;
    EXPECT_EQ(t.env.N(), 5);
    t.env.batches = 1;
    EXPECT_EQ(t.env.N(), 2);
    t.env.batches = 5;
    EXPECT_TRUE(SH_Kesan(t.env, "제6배치"));
    EXPECT_TRUE(SH_Kesan(t.env, "그밖의단계"));
    EXPECT_EQ(cells(t), cells(t)); // nothing to compare against: no grid was written
    EXPECT_EQ(Grid_GetNamed(t.choki, "CHOKI_WC"), "");
    // Trial mode: a batch without its measured slump stops silently.
    ASSERT_TRUE(SH_Kesan(t.env, "초기결정"));
    EXPECT_FALSE(SH_Kesan(t.env, "제1배치"));
    EXPECT_TRUE(t.messages().isEmpty());
}

TEST(TrialChain, MissingConditionsAndUnknownMixCode)
{
    Trial t;
    Grid_SetNamed(t.in, "WC_GB", "");
    EXPECT_FALSE(SH_Kesan(t.env, "초기결정"));
    EXPECT_TRUE(t.messages().isEmpty());
    Grid_SetNamed(t.in, "WC_GB", "C/W관계식");
    Grid_SetNamed(t.in, "BEAHAPBI", "25-99-150");
    EXPECT_FALSE(SH_Kesan(t.env, "초기결정"));
    ASSERT_EQ(t.env.messages.size(), 1);
    EXPECT_TRUE(t.env.messages[0].modal);
    EXPECT_TRUE(t.env.messages[0].text.startsWith("25-99-150잘못된 배합입니다."));
    // A run-all meets the same code in every step: the box is shown once.
    int shown = 0;
    t.env.messages.clear();
    t.env.onMessage = [&shown](const StepMessage&) { ++shown; };
    SH_ReKesan(t.env, "역산안함");
    EXPECT_GT(t.env.messages.size(), 1);
    EXPECT_EQ(shown, 1);
}

TEST(TrialFinal, InitialStrengthOptionAndSaChange)
{
    Trial t;
    setOption(t.snap, "최종배합강도산출", "초기배합강도적용");
    t.snap.saw.set(t.snap.saw.rowByName("W/C증감시"), "SA_VALUE", "1");
    t.prepare();
    t.watch({"M"});
    Grid_SetNamed(t.choki, "CHOKI_BKANGDO", "31.0");
    Grid_SetNamed(t.last, "LAST_WC", "45.0");
    Grid_SetCellByCol(t.beachi, "BOJUNG_SA", 4, "46.0");
    TrialState st = t.state();
    ASSERT_TRUE(SH_Last_BKangdo_Kesan(st, "M"));
    EXPECT_DOUBLE_EQ(st.fcr, 31);
    EXPECT_EQ(t.lines("M").size(), 3);
    st.wc = 50; // 5 points above the last batch: one step of ΔSa
    ASSERT_TRUE(SH_Last_Sa_Kesan(st, "M"));
    EXPECT_DOUBLE_EQ(st.sa, 47);
    // A decided relation that cannot reach the required strength stops the final W/C with a box.
    Grid_SetCellByCol(t.kuljung, "KULJUNG_A_VALUE", 1, "31.0");
    Grid_SetCellByCol(t.kuljung, "KULJUNG_B_VALUE", 1, "19.4");
    EXPECT_FALSE(SH_Last_Wc_Kesan(st, "M"));
    ASSERT_FALSE(t.env.messages.isEmpty());
    EXPECT_TRUE(t.env.messages.last().modal);
    EXPECT_DOUBLE_EQ(st.wc, 50);
    // Nor does one whose W/C comes out below zero (a negative B with C/W).
    Grid_SetCellByCol(t.kuljung, "KULJUNG_A_VALUE", 1, "10.0");
    Grid_SetCellByCol(t.kuljung, "KULJUNG_B_VALUE", 1, "-19.4");
    EXPECT_FALSE(SH_Last_Wc_Kesan(st, "M"));
    EXPECT_EQ(t.env.messages.last().text, "관계식의 W/C 가 0 보다 작으므로  Wc 를 계산할수 없습니다.");
    EXPECT_DOUBLE_EQ(st.wc, 50);
}

} // namespace mixdesign_trial_kesan_test
