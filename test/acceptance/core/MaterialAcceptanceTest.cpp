/*
 * Checks three things built on the same acceptance definitions: the settings a definition holds,
 * the mean and judgement written into a row of the item grid, and the bands and cells computed for
 * a certificate. Two small builders, oneRow for a grid row and row for a certificate row, supply
 * the input, while find and rowEnd read a finished band back by the text of its cells. The tests
 * share nothing but the definitions, which they only read, so their order does not matter. The
 * heights they expect are multiples of 0.7, the height of a plain row.
 */
#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/CementAcceptance.h"
#include "acceptance/core/CementCertificate.h"
#include "framework/core/GridAccess.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace acceptance_material_acceptance_test {

// The acceptance lots of pozzolan cement, slag powder, fly ash, silica fume, admixtures and the three waters: the
// item grid of two or three trials, the row judgement and the certificate's cells.

namespace {

// One grid row as typed text. The cases fill it by position, so the member order matters: a case
// that stops after decimals leaves standard, kind and decision empty.
struct Trials
{
    QString t1, t2, t3, decimals, standard = QString(), kind = QString(), decision = QString();
};

// Row 2 is the row that is filled here and read back after the calculation. Two-trial members have
// no TEST_VAL3 column, and their cases pass an empty t3.
void oneRow(QcGridModel& d, const CementMember& m, const Trials& t)
{
    // The layout comes first because it creates the named columns that the writes below look up.
    CementItemGrid_Layout(d, m);
    Grid_SetCellByCol(d, "INSPT_ITEM_CD", 2, "11240");
    Grid_SetCellByCol(d, "INSPT_ITEM_ST", 2, t.standard);
    Grid_SetCellByCol(d, "TEST_VAL1", 2, t.t1);
    Grid_SetCellByCol(d, "TEST_VAL2", 2, t.t2);
    Grid_SetCellByCol(d, "TEST_VAL3", 2, t.t3);
    Grid_SetCellByCol(d, "DECIMALSIZE", 2, t.decimals);
    Grid_SetCellByCol(d, "판정유형", 2, t.kind);
    Grid_SetCellByCol(d, "DECISION", 2, t.decision);
}

// The name is the code behind a prefix, so a test can tell a row printed under its own name from
// one printed under a group's label. The trials, mean and decision default to different texts,
// which lets find pick out a cell by its text alone.
CertRow row(const QString& user, const QString& standard, const QString& unit = "%", const QString& t1 = "1",
            const QString& t2 = "2")
{
    CertRow r;
    r.name = "이름:" + user;
    r.userCode = user;
    r.unit = unit;
    r.standard = standard;
    r.trial1 = t1;
    r.trial2 = t2;
    r.trial3 = "3";
    r.mean = "m";
    r.decision = "합격";
    return r;
}

// The whole text must match, spaces and line breaks included, and the first match wins. The
// pointer refers into the band, so it is valid only as long as the layout that owns the band.
const CertCell* find(const CertBand& b, const QString& text)
{
    for (const CertCell& c : b.cells)
        if (c.text == text)
            return &c;
    return nullptr;
}

// The right edge of the row's last value cell.
double rowEnd(const CertBand& b)
{
    // Stays 0 when no cell holds the decision text that row() puts in, so a missing cell shows up
    // as a wrong edge.
    double end = 0;
    for (const CertCell& c : b.cells)
        if (c.text == u"합격")
            end = c.left + c.width;
    return end;
}

} // namespace

TEST(MaterialAcceptance, MembersAreDefinitions)
{
    struct Expect
    {
        // Held by address, because the lookup by program further down is compared with this very
        // object.
        const AcceptanceDef* def;
        int trials;
        // An empty text stands for a definition without a default standard.
        const char* standard;
        const char* lotOption;
        const char* report;
    } cases[] = {
        {&AcceptanceDef_Pozzolan(), 3, "", "로트명변경(시멘트포틀랜드포조란인수검사)", "시멘트인수검사시험토탈.fr3"},
        {&AcceptanceDef_SlagPowder(), 3, "KS F 2563", "로트명변경(혼화재료고로슬래그미분말인수검사)",
         "고로슬래그미분말인수검사.fr3"},
        {&AcceptanceDef_FlyAshPowder(), 2, "KS L 5405", "로트명변경(혼화재료플라이애시인수검사)",
         "플라이애시인수검사성적서.fr3"},
        {&AcceptanceDef_SilicaFume(), 2, "", "로트명변경(시멘트포틀랜드포조란인수검사)",
         "플라이애시인수검사성적서.fr3"},
        {&AcceptanceDef_Admixture(), 3, "KS F 2560", "로트명변경(시멘트포틀랜드포조란인수검사)",
         "혼화제인수검사시험.fr3"},
        {&AcceptanceDef_OtherWater(), 2, "KS F 4009", "로트명변경(시멘트포틀랜드포조란인수검사)", "사용수인수검사.fr3"},
        {&AcceptanceDef_TapWater(), 2, "KS F 4009", "로트명변경(시멘트포틀랜드포조란인수검사)", "사용수인수검사.fr3"},
        {&AcceptanceDef_RecoveredWater(), 2, "KS F 4009", "로트명변경(시멘트포틀랜드포조란인수검사)",
         "사용수인수검사.fr3"},
    };
    for (const Expect& e : cases) {
        SCOPED_TRACE(e.def->programId.toStdString());
        EXPECT_EQ(e.def->cement.trials, e.trials);
        EXPECT_EQ(e.def->defaultStandard, QString::fromUtf8(e.standard));
        EXPECT_EQ(e.def->lotOptionName(), QString::fromUtf8(e.lotOption));
        EXPECT_EQ(e.def->reportFile, QString::fromUtf8(e.report));
        // Compares pointers: the lookup has to return the one shared definition, not an equal
        // copy.
        EXPECT_EQ(AcceptanceDef_ByProgram(e.def->programId), e.def);
        QcGridModel d;
        CementItemGrid_Layout(d, e.def->cement);
        // The third trial accounts for the single extra column, 26 against 25.
        EXPECT_EQ(d.colCount(), e.trials == 3 ? 26 : 25);
        EXPECT_EQ(Grid_ColByName(d, "TEST_VAL3") >= 0, e.trials == 3);
        // The caption over the trials is merged across as many columns as there are trials.
        EXPECT_EQ(d.mergedRect(Grid_ColByName(d, "TEST_VAL1"), 0).width(), e.trials);
        EXPECT_EQ(d.cellText(Grid_ColByName(d, "평균"), 0), "\r평  균");
    }
}

// Blank trials are left out of the mean: 10, blank and 11 give 21 / 2 = 10.5. Halves round away
// from zero: 1.004 and 1.006 average 1.005, shown as 1.01, and the negative pair gives -1.01,
// which fails "-1.00 이상". Trailing zeros are not shown, so 100 stays "100" with two decimals, and
// an empty decimals cell rounds to four places, 1.23456 to 1.2346.
TEST(MaterialAcceptance, RowMeanAndJudgement)
{
    const CementMember& three = AcceptanceDef_Admixture().cement;
    const CementMember& two = AcceptanceDef_FlyAshPowder().cement;
    struct Case
    {
        const CementMember* member;
        Trials trials;
        const char* mean;
        // Empty when there is no standard to judge by or no trial that counts. A typed judgement
        // survives only under "수동"; under "정량" the mean 9 against "10 이상" turns the typed pass
        // into a failure.
        const char* decision;
    } cases[] = {
        {&three, {"10", "", "11", "1"}, "10.5", ""},
        {&two, {"1.004", "1.006", "", "2", "1.00 이상"}, "1.01", "합격"},
        {&two, {"-1.004", "-1.006", "", "2", "-1.00 이상"}, "-1.01", "불합격"},
        {&two, {"100", "100", "", "2"}, "100", ""},
        {&two, {"0", "0", "", "2"}, "0", ""},
        {&two, {"1.23456", "1.23456", "", ""}, "1.2346", ""},
        {&two, {"1.5", "", "", ""}, "1.5", ""},
        // Letters after the digits: the trial does not count, and the row is judged on nothing.
        {&two, {"12a", "", "", "0", "10 이상"}, "", ""},
        {&two, {"12a", "14", "", "0", "10 이상"}, "14", "합격"},
        // "수동" keeps the typed judgement; the mean is still computed.
        {&two, {"8", "9", "", "1", "10 이상", "수동", "합격"}, "8.5", "합격"},
        {&three, {"8", "9", "10", "0", "10 이상", "정량", "합격"}, "9", "불합격"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.trials.t1 + "|" + c.trials.t2 + "|" + c.trials.t3).toStdString());
        QcGridModel d;
        oneRow(d, *c.member, c.trials);
        // The returned text stays empty in every case, even for the trial "12a", so an unreadable
        // trial shows only in the mean and the judgement.
        EXPECT_EQ(CementAcc_CalcRows(d, 0, *c.member), "");
        EXPECT_EQ(Grid_GetCellByCol(d, "평균", 2), QString::fromUtf8(c.mean));
        EXPECT_EQ(Grid_GetCellByCol(d, "DECISION", 2), QString::fromUtf8(c.decision));
    }
}

// Shows how the width passed as memo44 carries through to the layout. Slag powder takes 5.5 as
// given and falls back to 5.5 for 0.0, while pozzolan and silica fume expect 6.0 although 9.0 is
// passed.
TEST(MaterialCertificate, WidthsAndRules)
{
    const QList<CertRow> rows = {row("감수율", "10 이상")};
    struct Case
    {
        const AcceptanceDef* def;
        // The end can fall short of W: tap water at 6.5 has W 17.7 but its last cell ends at 17.2.
        double memo44, A, W, end;
    } cases[] = {
        {&AcceptanceDef_OtherWater(), 6.0, 6.0, 16.7, 16.7},
        {&AcceptanceDef_OtherWater(), 7.0, 7.0, 17.7, 17.7},
        {&AcceptanceDef_TapWater(), 6.5, 6.5, 17.7, 17.2},
        {&AcceptanceDef_SlagPowder(), 5.5, 5.5, 16.7, 16.7},
        {&AcceptanceDef_SlagPowder(), 6.0, 6.0, 17.7, 17.2},
        {&AcceptanceDef_SlagPowder(), 0.0, 5.5, 16.7, 16.7}, // a template without "Memo44"
        {&AcceptanceDef_Admixture(), 4.5, 4.5, 16.7, 16.7},
        {&AcceptanceDef_Admixture(), 5.5, 5.5, 17.7, 17.7},
        {&AcceptanceDef_FlyAshPowder(), 6.0, 6.0, 16.7, 16.7},
        {&AcceptanceDef_Pozzolan(), 9.0, 6.0, 16.7, 16.7},
        {&AcceptanceDef_SilicaFume(), 9.0, 6.0, 16.7, 16.7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.def->programId.toStdString() + " " + std::to_string(c.memo44));
        // The last argument asks for a blank certificate; with false the values are printed, and
        // rowEnd needs the decision cell.
        const CertLayout l = CementCertificate_Layout(rows, c.def->cement.certificate, c.memo44, false);
        EXPECT_DOUBLE_EQ(l.A, c.A);
        EXPECT_DOUBLE_EQ(l.W, c.W);
        ASSERT_EQ(l.bands.size(), 1);
        EXPECT_NEAR(rowEnd(l.bands[0]), c.end, 1e-9);
    }
}

// Seven rows become two bands: three strengths make 3 x 0.7 = 2.1, and four setting times make 4 x
// 0.7 = 2.8.
TEST(MaterialCertificate, PozzolanGroups)
{
    const QList<CertRow> rows = {row("압축강도1일(시멘트인수)", "5 이상", "MPa"),
                                 row("압축강도3일(시멘트인수)", "10 이상", "MPa"),
                                 row("압축강도7일(시멘트인수)", "17 이상", "MPa"),
                                 row("응결시간초결-길모어(시멘트인수)", "60 이상", "분"),
                                 row("응결시간종결-길모어(시멘트인수)", "10 이하", "시간"),
                                 row("응결시간초결-비카(시멘트인수)", "45 이상", "분"),
                                 row("응결시간종결-비카(시멘트인수)", "10 이하", "시간")};
    const CertLayout l = CementCertificate_Layout(rows, AcceptanceDef_Pozzolan().cement.certificate, 0, false);
    ASSERT_EQ(l.bands.size(), 2);
    const CertBand& s = l.bands[0];
    EXPECT_NEAR(s.height, 2.1, 1e-9);
    const CertCell* title = find(s, "압축강도\n  MPa");
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->width, 3.8);
    for (const char* age : {"1일", "3일", "7일"})
        EXPECT_TRUE(find(s, QString::fromUtf8(age))) << age;
    const CertBand& t = l.bands[1];
    EXPECT_NEAR(t.height, 2.8, 1e-9);
    // The label is the certificate's own spelling, "길모아", while the row codes say "길모어", so it
    // cannot be taken from the rows.
    const CertCell* gill = find(t, "길모아시험");
    const CertCell* vicat = find(t, "비카시험");
    ASSERT_TRUE(gill && vicat && find(t, "응결시간"));
    // Each method covers two rows, 1.4, so the second one starts where the first ends.
    EXPECT_NEAR(gill->height, 1.4, 1e-9);
    EXPECT_NEAR(vicat->top, 1.4, 1e-9);
    // find stops at the first match, so labels that must appear once per method are counted by
    // hand.
    int initial = 0, final = 0;
    for (const CertCell& c : t.cells) {
        initial += c.text == u"초결";
        final += c.text == u"종결";
    }
    EXPECT_EQ(initial, 2);
    EXPECT_EQ(final, 2);
    // Only a cell that reads exactly "시간" counts; the title "응결시간" does not satisfy this.
    EXPECT_TRUE(find(t, "시간")) << "each sub-label shows its unit";
    // A 91-day strength is labelled so.
    const CertLayout n = CementCertificate_Layout({row("압축강도28일", "1", "MPa"), row("압축강도91일", "1", "MPa")},
                                                  AcceptanceDef_Pozzolan().cement.certificate, 0, false);
    EXPECT_TRUE(find(n.bands[0], "91일"));
    EXPECT_TRUE(find(n.bands[0], "28일"));
}

TEST(MaterialCertificate, ActivityIndexGroups)
{
    // The fineness row stands second on purpose: the group must gather the 7, 28 and 91-day rows
    // around it and push it into the next band.
    const QList<CertRow> three = {
        row("활성도지수7일(슬래그미분말)", "55 이상"), row("분말도(슬래그미분말)", "4000 이상"),
        row("활성도지수28일(슬래그미분말)", "75 이상"), row("활성도지수91일(슬래그미분말)", "95 이상")};
    struct Case
    {
        const AcceptanceDef* def;
        // The padding spaces belong to the labels and differ between the definitions.
        const char* labels[3];
    } cases[] = {{&AcceptanceDef_SlagPowder(), {"재령  7일", "재령 28일", "재령 91일"}},
                 {&AcceptanceDef_FlyAshPowder(), {"재령  7일   ", "재령 28일   ", "재령 91일   "}},
                 {&AcceptanceDef_SilicaFume(), {"7일   ", "28일   ", "91일   "}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.def->programId.toStdString());
        const CertLayout l = CementCertificate_Layout(three, c.def->cement.certificate, 6.0, false);
        ASSERT_EQ(l.bands.size(), 2) << "the group, then the row that stood between its rows";
        EXPECT_NEAR(l.bands[0].height, 2.1, 1e-9);
        const CertCell* title = find(l.bands[0], "활 성 도\n지    수\n   %");
        ASSERT_TRUE(title);
        // The title gets what 3.2 leaves of the first width, 6.0 - 3.2 = 2.8. Passing 6.0 suits
        // all three definitions, since silica fume uses 6.0 whatever it is given.
        EXPECT_NEAR(title->width, 6.0 - 3.2, 1e-9);
        for (int i = 0; i < 3; ++i) {
            const CertCell* label = find(l.bands[0], QString::fromUtf8(c.labels[i]));
            ASSERT_TRUE(label) << c.labels[i];
            EXPECT_NEAR(label->top, 0.7 * i, 1e-9);
            EXPECT_DOUBLE_EQ(label->width, 3.0);
        }
        EXPECT_TRUE(find(l.bands[1], "이름:분말도(슬래그미분말)"));
    }
    // Only the 28-day row keeps a standard: a plain row under its own name.
    QList<CertRow> one = three;
    // Rows without a standard are dropped, so two of the four remain. With a single activity row
    // left no group forms, and the rows keep their order: fineness first, then the 28-day row.
    one[0].standard.clear();
    one[3].standard.clear();
    const CertLayout p = CementCertificate_Layout(one, AcceptanceDef_SlagPowder().cement.certificate, 5.5, false);
    ASSERT_EQ(p.bands.size(), 2);
    EXPECT_NEAR(p.bands[0].height, 0.7, 1e-9);
    EXPECT_TRUE(find(p.bands[1], "이름:활성도지수28일(슬래그미분말)"));
    // Fly ash: the fineness row by its Blaine name, only with both words.
    const CertLayout f = CementCertificate_Layout(
        {row("분말도비표면적(플라이애시)", "3000 이상", "㎠/g"), row("분말도(플라이애시)", "3000 이상", "㎠/g")},
        AcceptanceDef_FlyAshPowder().cement.certificate, 6.0, false);
    EXPECT_TRUE(find(f.bands[0], "분말도 비표면적(브레인 방법)"));
    EXPECT_TRUE(find(f.bands[1], "이름:분말도(플라이애시)"));
}

TEST(MaterialCertificate, AdmixtureAndWaterGroups)
{
    // Three strength ratios, two setting times and the freeze-thaw row give three bands; the
    // bleeding row has an empty standard.
    const QList<CertRow> admixture = {row("압축강도비3일(혼화제)", "115 이상"),
                                      row("압축강도비7일(혼화제)", "110 이상"),
                                      row("압축강도비28일(혼화제)", "110 이상"),
                                      row("응결시간의차초결(혼화제)", "-60 ~ +90", "분"),
                                      row("응결시간의차종결(혼화제)", "-60 ~ +90", "분"),
                                      row("동결융해저항성(혼화제)", "80 이상"),
                                      row("블리딩량의비(혼화제)", "")};
    const CertLayout a = CementCertificate_Layout(admixture, AcceptanceDef_Admixture().cement.certificate, 4.5, false);
    ASSERT_EQ(a.bands.size(), 3) << "a row without a standard is not printed";
    EXPECT_TRUE(find(a.bands[0], "압축강도의 비\n" + QString(13, ' ') + "\n    %"));
    for (const char* age : {"3일", "7일", "28일"})
        EXPECT_TRUE(find(a.bands[0], QString::fromUtf8(age))) << age;
    EXPECT_TRUE(find(a.bands[1], "응결시간의차\n\n   분"));
    EXPECT_TRUE(find(a.bands[1], "초결") && find(a.bands[1], "종결")) << "no unit after the phase";
    const CertBand& tall = a.bands[2];
    EXPECT_NEAR(tall.height, 1.4, 1e-9);
    // The second line is added to the row's own name, which is why this lone row is two plain
    // heights tall, 2 x 0.7 = 1.4.
    const CertCell* name = find(tall, "이름:동결융해저항성(혼화제)\n(상대 동탄성 계수 %)");
    ASSERT_TRUE(name);
    EXPECT_NEAR(name->height, 1.4, 1e-9);
    EXPECT_NEAR(find(tall, "합격")->height, 1.4, 1e-9);

    // The second trial is empty in all four rows, which decides below whether the mean is printed.
    const QList<CertRow> water = {row("모르타르의압축강도비7일(사용수)", "90 이상", "%", "98", ""),
                                  row("모르타르의압축강도비28일(사용수)", "90 이상", "%", "99", ""),
                                  row("시멘트응결시간의차초결(사용수)", "30 이내", "분", "12", ""),
                                  row("시멘트응결시간의차종결(사용수)", "60 이내", "분", "20", "")};
    const CertLayout o = CementCertificate_Layout(water, AcceptanceDef_OtherWater().cement.certificate, 6.0, false);
    ASSERT_EQ(o.bands.size(), 2);
    const CertCell* title = find(o.bands[0], "압축강도 의 비 (%)");
    ASSERT_TRUE(title);
    EXPECT_NEAR(title->width, 3.8, 1e-9);
    EXPECT_TRUE(find(o.bands[0], "7일") && find(o.bands[0], "28일"));
    EXPECT_TRUE(find(o.bands[1], "응결시간의차 (분)"));
    EXPECT_TRUE(find(o.bands[1], "초결 분") && find(o.bands[1], "종결 분"));
    EXPECT_TRUE(find(o.bands[0], "m")) << "the mean always prints here";

    const CertLayout t = CementCertificate_Layout(water, AcceptanceDef_TapWater().cement.certificate, 6.0, false);
    // The same rows under another definition: the phase stands without its unit.
    EXPECT_TRUE(find(t.bands[1], "초결") && !find(t.bands[1], "초결 분"));
    EXPECT_FALSE(find(t.bands[0], "m")) << "no row holds both trials";
    QList<CertRow> both = water;
    // The second trial is added to a setting-time row, yet the mean appears in the strength band.
    // The choice is made once for the whole certificate, not per row or band.
    both[2].trial2 = "15";
    EXPECT_TRUE(
        find(CementCertificate_Layout(both, AcceptanceDef_TapWater().cement.certificate, 6.0, false).bands[0], "m"));

    const CertLayout r = CementCertificate_Layout(water, AcceptanceDef_RecoveredWater().cement.certificate, 6.0, false);
    EXPECT_TRUE(find(r.bands[0], "모르타르의 압축 강도비 \n        (%)"));
    EXPECT_TRUE(find(r.bands[1], "시멘트 응결시간의차\n         (분)"));
    // Recovered water holds the mean back as tap water does.
    EXPECT_FALSE(find(r.bands[0], "m"));
    // A lone setting-time row prints plainly, with its name and unit.
    const CertLayout single =
        CementCertificate_Layout({water[2]}, AcceptanceDef_RecoveredWater().cement.certificate, 6.0, false);
    ASSERT_EQ(single.bands.size(), 1);
    EXPECT_TRUE(find(single.bands[0], "이름:시멘트응결시간의차초결(사용수)"));
    EXPECT_TRUE(find(single.bands[0], "분"));
    // Blank: group titles and sub-labels stay, no values.
    const CertLayout b = CementCertificate_Layout(water, AcceptanceDef_OtherWater().cement.certificate, 6.0, true);
    EXPECT_TRUE(find(b.bands[0], "압축강도 의 비 (%)"));
    // The standard disappears along with the trial values.
    EXPECT_FALSE(find(b.bands[0], "90 이상"));
    EXPECT_FALSE(find(b.bands[0], "98"));
}

} // namespace acceptance_material_acceptance_test
