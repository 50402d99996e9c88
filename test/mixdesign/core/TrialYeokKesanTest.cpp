// The back-calculation of a specified mix into a trial series: stage W/C, expected strengths, relation values,
// statistics and the decided batch; the walk of the test batches back to the initial values.
#include "mixdesign/trial/core/TrialYeokKesan.h"
#include "TrialTabGrids.h"
#include "common/TestDb.h"
#include "framework/core/DigitRules.h"

#include <cmath>

namespace mixdesign_trial_yeok_kesan_test {

using namespace mixdesign;
using trialtest::TrialTab;

namespace {

MixSnapshot yeokSnapshot()
{
    MixSnapshot s = mixtest::standardSnapshot();
    mixtest::setOption(s, "C/W A값", "2자리", "배합설계소수점설정");
    mixtest::setOption(s, "C/W B값", "2자리", "배합설계소수점설정");
    mixtest::setOption(s, "관계식XI,YI소수점", "3자리", "참고자료설정기준");
    mixtest::setOption(s, "단계별W/C", "5", "참고자료설정기준");
    s.saw.set(s.saw.rowByName("W/C증감시"), "SA_VALUE", "1");
    s.saw.set(s.saw.rowByName("S/A증감시"), "W_VALUE", "1.5");
    return s;
}

YeokTableRow tableRow(double wc = 45)
{
    YeokTableRow r;
    r.found = true;
    r.wc = wc;
    r.sa = 47;
    r.w = 175;
    r.binder = 389;
    r.fcr = 29.4;
    return r;
}

} // namespace

TEST(TrialYeokKesan, DecidedStageWcFollowsTheStep)
{
    EXPECT_DOUBLE_EQ(YeokKesan_J0(45, 5), 46.5);
    EXPECT_DOUBLE_EQ(YeokKesan_J0(45, 4), 46);
    TrialTab t(yeokSnapshot());
    const YeokKesanResult r = YeokKesan_Compute(t.state(), tableRow());
    ASSERT_EQ(r.message, "");
    EXPECT_DOUBLE_EQ(r.stageWc[0], 41.5);
    EXPECT_DOUBLE_EQ(r.stageWc[1], 46.5);
    EXPECT_DOUBLE_EQ(r.stageWc[2], 51.5);
    // The durability limits lower the decided W/C as the initial W/C's do: 58 with limits 55 and 50 gives 50.
    MixSnapshot s = yeokSnapshot();
    s.ilban.set(1, "내구성W/C", "55");
    s.ilban.set(1, "수밀성W/C", "50");
    mixtest::setOption(s, "초기W/C합산", "산출W/C중 최소값");
    TrialTab limited(s);
    EXPECT_DOUBLE_EQ(YeokKesan_Compute(limited.state(), tableRow(56.5)).J, 50);
}

TEST(TrialYeokKesan, Gauss2ExchangesRowsAndRefusesSingular)
{
    std::array<double, 3> a{1, 1, 3}, b{2, 1, 4}; // x + y = 3, 2x + y = 4
    ASSERT_TRUE(Gauss2_Solve(a, b));
    EXPECT_DOUBLE_EQ(a[2], 1);
    EXPECT_DOUBLE_EQ(b[2], 2);
    std::array<double, 3> c{1, 1, 2}, d{2, 2, 4};
    EXPECT_FALSE(Gauss2_Solve(c, d));
    EXPECT_DOUBLE_EQ(c[2], 2); // untouched
}

// The C/W relation's outer strengths make the three points' least-squares line the design's relation again.
TEST(TrialYeokKesan, ExpectedStrengthsLieOnTheDesignRelation)
{
    std::array<double, 3> y{};
    ASSERT_TRUE(YeokKesan_Expected(RelationKind::CW, -9.4, 19.4, 40, 46.5, 5, true, y));
    std::array<double, 3> x{};
    for (int i = 0; i < 3; ++i)
        x[i] = RoundDigits(2, 100 / (46.5 + (i - 1) * 5));
    const double sx = x[0] + x[1] + x[2], sy = y[0] + y[1] + y[2];
    const double sxy = x[0] * y[0] + x[1] * y[1] + x[2] * y[2], sx2 = x[0] * x[0] + x[1] * x[1] + x[2] * x[2];
    const double D = 3 * sx2 - sx * sx;
    EXPECT_NEAR((3 * sxy - sx * sy) / D, 19.4, 0.05);
    EXPECT_NEAR((sx2 * sy - sx * sxy) / D, -9.4, 0.1);
    EXPECT_DOUBLE_EQ(y[1], RoundDigits(2, (46.5 * -9.4 + 1940) / 46.5));
    // The W/C relation reads the strengths off directly: (A / w - B) x K.
    ASSERT_TRUE(YeokKesan_Expected(RelationKind::WC, 0.5, 0.4, 40, 50, 5, false, y));
    EXPECT_DOUBLE_EQ(y[1], 24.0);
    // A stage step of 0 leaves the C/W system singular; a step reaching W/C 0 leaves no stage.
    EXPECT_FALSE(YeokKesan_Expected(RelationKind::CW, -9.4, 19.4, 40, 46.5, 0, true, y));
    EXPECT_FALSE(YeokKesan_Expected(RelationKind::CW, -9.4, 19.4, 40, 5, 5, true, y));
}

TEST(TrialYeokKesan, RelationValuesAndStatistics)
{
    struct Case
    {
        const char* name;
        const char* method;
        const char* finalOption;
        double fcr, A, sigma, V, alpha;
    } cases[] = {
        // fcr = 19.4 / 0.465 - 9.4 = 32.3; base 24: (32.3 - 24) / 1.64 = 5.061, (32.3 - 20.4) / 3 = 3.967.
        {"standard deviation", "표준편차", "", 32.3, -9.4, 3.967, 0, 0},
        {"deviation unknown", "표준편차모름", "", 32.3, -9.4, 0, 0, 0},
        // α = 32.3 / 24 = 1.346 > 1.205: V = (1 - 0.85 / 1.346) / 0.03 = 12.28; α itself is dropped.
        {"KSF4009", "KSF4009", "", 32.3, -9.4, 0, 12.28, 0},
        {"overdesign factor", "할증계수", "", 32.3, -9.4, 0, 0, 1.346},
        // The table's fcr stays; A puts the relation through (46.5, 29.4): 29.4 - 1940 / 46.5 = -12.320;
        // σ = min((29.4 - 24) / 1.64, (29.4 - 20.4) / 3) = 3.0.
        {"A,B differ", "표준편차", "배합강도와 편차동일, A,B 다름", 29.4, -12.32, 3.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MixSnapshot s = yeokSnapshot();
        s.method = QString::fromUtf8(c.method);
        mixtest::setOption(s, "최종배합강도산출", c.finalOption);
        TrialTab t(s);
        const YeokKesanResult r = YeokKesan_Compute(t.state(), tableRow());
        ASSERT_EQ(r.message, "");
        EXPECT_DOUBLE_EQ(r.fcr, c.fcr);
        EXPECT_DOUBLE_EQ(r.chokiA, c.A);
        EXPECT_DOUBLE_EQ(r.chokiB, 19.4);
        EXPECT_DOUBLE_EQ(r.sigma, c.sigma);
        EXPECT_DOUBLE_EQ(r.V, c.V);
        EXPECT_DOUBLE_EQ(r.alpha, c.alpha);
    }
}

TEST(TrialYeokKesan, SameRelationValuesOnEveryRun)
{
    MixSnapshot s = yeokSnapshot();
    mixtest::setOption(s, "최종배합강도산출", "배합강도와 편차동일, A,B 다름");
    for (const char* relation : {"C/W관계식", "W/C관계식"}) {
        SCOPED_TRACE(relation);
        s.relation = QString::fromUtf8(relation);
        s.kangdo.set(2, "WC_A_VALUE", "0.6");
        s.kangdo.set(2, "WC_B_VALUE", "0.3");
        TrialTab t(s);
        const YeokKesanResult first = YeokKesan_Compute(t.state(), tableRow());
        const YeokKesanResult second = YeokKesan_Compute(t.state(), tableRow());
        ASSERT_EQ(first.message, "");
        EXPECT_EQ(first.chokiA, second.chokiA);
        EXPECT_EQ(first.chokiB, second.chokiB);
        if (s.relation.contains("W/C")) { // (29.4 / 40 + 0.3) x 46.5 / 100 to one digit more than A's
            EXPECT_DOUBLE_EQ(first.chokiA, RoundDigits(1, (29.4 / 40 + 0.3) * 46.5 / 100));
        }
    }
}

TEST(TrialYeokKesan, DecidedSaAndWaterFollowTheirFlags)
{
    TrialTab t(yeokSnapshot());
    TrialState st = t.state();
    YeokKesanResult r = YeokKesan_Compute(st, tableRow());
    EXPECT_DOUBLE_EQ(r.saD, 47.3); // 47 - (45 - 46.5) / 100 / 0.05 x 1
    EXPECT_DOUBLE_EQ(r.wD, RoundDigits(0, 175 - (47 - 47.3) * 1.5));
    st.decidedSa = st.decidedW = "보정안함";
    r = YeokKesan_Compute(st, tableRow());
    EXPECT_DOUBLE_EQ(r.saD, 47);
    EXPECT_DOUBLE_EQ(r.wD, 175);
}

TEST(TrialYeokKesan, ChecksStopBeforeAnyCell)
{
    struct Case
    {
        const char* name;
        YeokTableRow row;
        const char* step;  // 단계별W/C
        const char* final; // 최종배합강도산출
        const char* method;
        const char* message;
        bool modal;
    };
    YeokTableRow none;
    YeokTableRow noWc = tableRow(0), noFcr = tableRow();
    noFcr.fcr = 0;
    const Case cases[] = {
        {"no row", none, "5", "", "표준편차", "배합비가 기본자료에 없습니다.", true},
        {"no W/C", noWc, "5", "", "표준편차", "시방배합표에 W/C가 0 입니다. 계산을 할수 없습니다.", false},
        {"step 0", tableRow(), "0", "", "표준편차",
         "단계별W/C 로는 단계별 예상강도를 구할수 없습니다. 계산을 할수 없습니다.", false},
        {"no factor", noFcr, "5", "A,B 다름", "할증계수",
         "할증계수가 0 이므로 변동계수를 계산할수 없습니다. 계산을 할수 없습니다.", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MixSnapshot s = yeokSnapshot();
        s.method = QString::fromUtf8(c.method);
        mixtest::setOption(s, "단계별W/C", c.step, "참고자료설정기준");
        mixtest::setOption(s, "최종배합강도산출", c.final);
        TrialTab t(s);
        const YeokKesanResult r = YeokKesan_Compute(t.state(), c.row);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message));
        EXPECT_EQ(r.title, "역계산");
        EXPECT_EQ(r.modal, c.modal);
    }
}

// Three batches walked back from the decided one: each batch's corrections undone.
TEST(TrialYeokKesan, BatchesWalkBackToTheInitialValues)
{
    MixSnapshot s = yeokSnapshot();
    s.saw.set(s.saw.rowByName("슬럼프증감시"), "W_VALUE", "1.2");
    TrialTab t(s, true, 3);
    Grid_SetNamed(t.last, "LAST_WC", "46.5");
    Grid_SetNamed(t.last, "LAST_SA", "48.0");
    Grid_SetNamed(t.last, "LAST_W", "176");
    Grid_SetNamed(t.last, "LAST_BKANGDO", "32.3");
    // Batch 2: slump on target, S/a raised by 1; batch 1: slump 20 mm short.
    Grid_SetCellByCol(t.beachi, "SLUMP_AVG", 2, "150");
    Grid_SetCellByCol(t.beachi, "SA_JOJUNG", 2, "1.0");
    Grid_SetCellByCol(t.beachi, "SLUMP_AVG", 1, "130");
    TrialState st = t.state();
    SH_Beachi_YeokSan(st);
    auto b = [&](const char* col, int row) { return Grid_GetCellByCol(t.beachi, col, row); };
    EXPECT_EQ(b("BOJUNG_SA", 2), "48.0");
    EXPECT_EQ(b("BOJUNG_W", 2), "176");
    EXPECT_EQ(b("BOJUNG_SA", 1), "47.0"); // 48 - 1, water 176 - 1.5 - (rounding of the check) = 174
    EXPECT_EQ(b("BOJUNG_W", 1), "174");
    EXPECT_EQ(Grid_GetNamed(t.choki, "CHOKI_SA"), "47.0");
    EXPECT_EQ(Grid_GetNamed(t.choki, "CHOKI_W"), "170"); // 174 / 1.024, the slump term of 20 mm undone
    EXPECT_EQ(Grid_GetNamed(t.choki, "CHOKI_WC"), "46.5");
    EXPECT_EQ(Grid_GetNamed(t.choki, "CHOKI_BKANGDO"), "32.3");

    // A slump term that leaves no positive water multiplier stops the walk with a message.
    Grid_SetCellByCol(t.beachi, "SLUMP_AVG", 1, "1000");
    s.saw.set(s.saw.rowByName("슬럼프증감시"), "W_VALUE", "12");
    TrialTab t2(s, true, 3);
    Grid_SetNamed(t2.last, "LAST_SA", "48.0");
    Grid_SetNamed(t2.last, "LAST_W", "176");
    Grid_SetCellByCol(t2.beachi, "SLUMP_AVG", 1, "1000");
    TrialState st2 = t2.state();
    SH_Beachi_YeokSan(st2);
    ASSERT_EQ(t2.env.messages.size(), 1);
    EXPECT_EQ(t2.env.messages[0].title, "배치역산");
    EXPECT_EQ(Grid_GetNamed(t2.choki, "CHOKI_W"), "");
}

// The back-calculation reads its mix-table row and fills the stage, decided and record cells; the specimen cells
// keep what was typed.
class TrialYeokKesanDb : public qctest::DbTest
{
};

TEST_P(TrialYeokKesanDb, TableRowBackCalculated)
{
    db->exec(
        "INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_CD, BEAHAPBI, WC, SA, "
        "W1, W2, C1, B1, BKANGDO) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        {"D", "S", "P", "QCG1", "T1", "7", "25-24-150", "45.0", "47.0", "170", "5", "350", "39", "29.4"});
    MixSnapshot s = yeokSnapshot();
    mixtest::setOption(s, "최종배합강도산출", "배합강도와 편차동일, A,B 다름");
    TrialTab t(s);
    t.env.db = db.get();
    t.env.design = {"D", "S", "P", "QCG1"};
    Grid_SetCellByCol(t.danke, "KANGDO1", 2, "31");
    TrialState st = t.state();
    st.serkeCd = "007"; // read as the integer 7

    ASSERT_TRUE(SH_Table_YeokKesan(st));
    EXPECT_EQ(t.danke_("WC", 1), "41.5");
    EXPECT_EQ(t.danke_("SA", 3), "47.3");
    EXPECT_FALSE(t.danke_("REMARK", 2).isEmpty());
    EXPECT_EQ(t.danke_("KANGDOBI", 2), "0.000"); // a C/W design relation gives no ratios
    EXPECT_EQ(t.danke_("KANGDO1", 2), "31");
    EXPECT_EQ(t.danke_("KANGDO2", 2), "");
    EXPECT_EQ(t.danke_("KANGDO_AVG", 2), "");
    EXPECT_EQ(t.kul("KULJUNG_W"), "175");
    EXPECT_EQ(t.kul("KULJUNG_C"), "389");
    EXPECT_EQ(t.kul("KULJUNG_A_VALUE"), "-9.40");
    EXPECT_EQ(Grid_GetNamed(t.last, "LAST_WC"), "46.5");
    EXPECT_EQ(Grid_GetNamed(t.last, "LAST_BKANGDO"), "29.4");
    EXPECT_EQ(Grid_GetNamed(t.in, "CHOKI_A"), "-12.32");
    EXPECT_EQ(Grid_GetNamed(t.in, "CHOKI_PCHA"), "3"); // the base data's deviation, not the derived one

    st.serkeCd = "8";
    EXPECT_FALSE(SH_Table_YeokKesan(st));
    ASSERT_FALSE(t.env.messages.isEmpty());
    EXPECT_TRUE(t.env.messages.last().modal);
}

// A specified mix documented as a trial series: the run-all works it back from the mix table and forward again;
// the decided W/C comes back to the table's, no specimen cell is filled, and a second run changes nothing.
TEST_P(TrialYeokKesanDb, SpecifiedMixRunsBackAndForth)
{
    db->exec(
        "INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_CD, BEAHAPBI, WC, SA, "
        "W1, C1, BKANGDO) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)",
        {"D", "S", "P", "QCG1", "T1", "7", "25-24-150", "50.0", "47.0", "170", "340", "29.4"});
    // Both relations: the base data's C/W relation (A -9.4, B 19.4) and a W/C relation through the same point
    // (0.5175 / (29.4 / 40 + 0.3) = 50 %).
    for (const char* relation : {"C/W관계식", "W/C관계식"}) {
        SCOPED_TRACE(relation);
        MixSnapshot s = yeokSnapshot();
        s.relation = QString::fromUtf8(relation);
        s.kangdo.set(2, "WC_A_VALUE", "0.5175");
        s.kangdo.set(2, "WC_B_VALUE", "0.3");
        mixtest::setOption(s, "W/C A값", "4자리", "배합설계소수점설정");
        mixtest::setOption(s, "W/C B값", "4자리", "배합설계소수점설정");
        for (const auto& [name, value] :
             {std::pair{"시험배치량", "30"}, {"단계별S/A,W보정", "S/a와W보정"}, {"결정S/A,W보정", "S/a와W보정"}})
            mixtest::setOption(s, name, value, "참고자료설정기준");
        TrialTab t(s);
        t.env.db = db.get();
        t.env.design = {"D", "S", "P", "QCG1"};
        int graphs = 0;
        t.env.graph = [&](const KwankeSikPlot* p) { graphs += p != nullptr; };
        Grid_SetNamed(t.in, "SERKE_CD", "7");
        Grid_SetNamed(t.in, "BEAHAPBI", "25-24-150");
        Grid_SetNamed(t.in, "BKANGDO_GB", "표준편차");
        Grid_SetNamed(t.in, "WC_GB", s.relation);

        SH_ReKesan(t.env, "재계산");
        QStringList messages;
        for (const StepMessage& m : t.env.messages)
            messages << m.title + "|" + m.text;
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
        EXPECT_EQ(Grid_GetNamed(t.last, "LAST_WC"), "51.5");
        EXPECT_EQ(t.danke_("WC", 1), "46.5");
        for (int r = 1; r <= 3; ++r) {
            EXPECT_FALSE(t.danke_("REMARK", r).isEmpty());
            EXPECT_EQ(t.danke_("KANGDO_AVG", r), "");
            for (int m = 1; m <= 9; ++m)
                EXPECT_EQ(t.danke_(QStringLiteral("KANGDO%1").arg(m).toLatin1().constData(), r), "");
        }
        // The expected strengths are kept to the fcr digits, their ratios to the X/Y digits and A, B to theirs: the
        // table's 50.0 comes back within half a point.
        EXPECT_NEAR(t.kul("KULJUNG_WC").toDouble(), 50.0, 0.5);
        EXPECT_EQ(Grid_GetCellByCol(*t.env.jaeryo("SibangGrid"), "WC", 1).trimmed(), t.kul("KULJUNG_WC"));
        EXPECT_EQ(graphs, 1);

        auto cells = [&] {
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
        };
        const QStringList first = cells();
        SH_ReKesan(t.env, "재계산");
        EXPECT_EQ(cells(), first);
    }
}

QC_INSTANTIATE_DB_SUITE(TrialYeokKesanDb);

} // namespace mixdesign_trial_yeok_kesan_test
