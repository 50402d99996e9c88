// Base data derived backwards from given mixes: the stage strengths, each strength method, the zero divisors, and
// the round trip through "기본자료저장" and the forward calculation.
#include "MixDesignGrids.h"
#include "MixFixture.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/design/core/KitaCalc.h"

#include <cmath>

namespace mixdesign_kita_calc_test {

using namespace mixdesign;
using namespace mixtest;

namespace {

// The standard design with the corrections a real plant keeps, so that every term of the inverse is exercised.
MixSnapshot plantSnapshot(const char* method, const char* relation, const char* stageWidth = "5")
{
    // Each change below must be in place before a caller runs Kesan_Prepare, because the tests
    // take their settings from the finished snapshot.
    MixSnapshot s = standardSnapshot();
    s.method = QString::fromUtf8(method);
    s.relation = QString::fromUtf8(relation);
    // The base W/C 55 and slump 80 differ from the usual given mix (W/C 50, slump 150), so
    // corrections of -5 points and +70 come into play. The two air contents are both 4.5, so there
    // is no air difference to correct.
    put(s.ilban, 1,
        {{"기준W/C", "55"},
         {"기준S/A", "45"},
         {"기준W", "175"},
         {"기준SLUMP", "80"},
         {"기준조립률", "2.8"},
         {"SLUMP보정값", "0"},
         {"기준공기량", "4.5"},
         {"설계공기량", "4.5"},
         {"계수", "1.64"}});
    // Correction rows are looked up by their label, so these lines do not depend on the order of
    // the table.
    put(s.saw, s.saw.rowByName("조립률증감시"), {{"SA_VALUE", "0.5"}});
    put(s.saw, s.saw.rowByName("슬럼프증감시"), {{"W_VALUE", "1.2"}});
    put(s.saw, s.saw.rowByName("W/C증감시"), {{"SA_VALUE", "1"}});
    put(s.saw, s.saw.rowByName("S/A증감시"), {{"W_VALUE", "1.5"}});
    put(s.saw, s.saw.rowByName("자갈사용시"), {{"SA_VALUE", "0"}, {"W_VALUE", "0"}});
    put(s.saw, s.saw.rowByName("부순돌사용시"), {{"SA_VALUE", "3"}, {"W_VALUE", "9"}});
    put(s.saw, s.saw.rowByName("부순모래사용시"), {{"SA_VALUE", "2"}, {"W_VALUE", "6"}});
    put(s.slump, 2, {{"SA_VALUE", "1"}});
    put(s.chisu, 1, {{"W_VALUE", "-3"}, {"SA_VALUE", "-1"}});
    // The strength allowance T of 3 turns the nominal 24 into the F = 27 used in the method cases;
    // the same row also carries a water correction of 2.
    put(s.kejur, 1, {{"BKANGDO_VALUE", "3"}, {"W_VALUE", "2"}});
    // This is the spacing u between the three stages. Width 0 makes them coincide, which the C/W
    // relation cannot work with.
    setOption(s, "단계별W/C", stageWidth, "참고자료설정기준");
    setOption(s, "W/C합산", "계산식값만적용");
    return s;
}

// One given mix, held as text just as the grid has it, so a case can leave a coefficient empty.
// The code reads size, nominal strength, slump: "25-24-150" is size 25, strength 24, slump 150.
KitaRow given(const char* code, const char* wc, const char* sa, const char* w, const char* a, const char* b)
{
    KitaRow r;
    r.beahapbi = QString::fromUtf8(code);
    r.wc = wc;
    r.sa = sa;
    r.w = w;
    r.a = a;
    r.b = b;
    return r;
}

// The forward steps (1) to (4) of one code on a snapshot.
RowContext forward(const MixSnapshot& s, const KesanSettings& set, const QString& code)
{
    RowContext ctx;
    ctx.snap = &s;
    ctx.set = &set;
    ctx.wantSheet = false;
    ctx.K = NamedTable::number(s.kkangdo);
    ctx.method = s.method;
    ctx.relation = s.relation;
    ctx.coarseKind = Kesan_CoarseKind(s);
    ctx.seasonRow = Kesan_SeasonRow(s);
    // EXPECT is used because ASSERT can only stand in a function returning void. A failing step is
    // therefore reported, but the later ones still run.
    EXPECT_TRUE(ctx.startRow("1", code));
    // The order matters: the W/C follows from the mix strength, the S/A is corrected by the W/C,
    // and the water is corrected by the S/A.
    EXPECT_TRUE(SB_BKangdo_Kesan(ctx));
    EXPECT_TRUE(SB_Wc_Kesan(ctx));
    EXPECT_TRUE(SB_Sa_Kesan(ctx));
    EXPECT_TRUE(SB_W_Kesan(ctx));
    return ctx;
}

} // namespace

// Checks the three stage strengths against the relation itself, once per relation type. For W/C 50
// and u 5 the stages sit at 50 - 3.5, 50 + 1.5 and 50 + 6.5, so the middle stage is not the given
// W/C.
TEST(KitaCalc, StageStrengthsAroundTheGivenWc)
{
    // u 5: stages 46.5/51.5/56.5; u 4: 47/51/55. Under W/C the strengths follow K x (A / w - B) at those stages.
    struct Case
    {
        const char* width;
        double w1, w2, w3;
    } cases[] = {{"5", 46.5, 51.5, 56.5}, {"4", 47, 51, 55}};
    for (const Case& c : cases) {
        MixSnapshot s = plantSnapshot("표준편차", "W/C관계식", c.width);
        const KesanSettings set = Kesan_Prepare(s);
        QList<KitaRow> rows{given("25-24-150", "50", "46", "175", "0.61", "0.34")};
        Kita_Calc(s, set, KitaOptions{}, rows);
        ASSERT_TRUE(rows[0].calculated) << rows[0].reason.toStdString();
        // The expected text is computed separately from the code under test. At 46.5 it is 40 x
        // (0.61 / 0.465 - 0.34) = 38.87 before rounding. The fixed two decimals matter because the
        // cells are compared as strings.
        auto expect = [&](double w) {
            return QString::number(RoundDigits(1, 40 * (0.61 / (w * 0.01) - 0.34)), 'f', 2);
        };
        EXPECT_EQ(rows[0].haAvg, expect(c.w1)) << c.width;
        EXPECT_EQ(rows[0].avg, expect(c.w2)) << c.width;
        EXPECT_EQ(rows[0].sangAvg, expect(c.w3)) << c.width;
        EXPECT_EQ(rows[0].bkangdo, "35.2"); // 40 x (0.61 / 0.5 - 0.34)
        EXPECT_EQ(rows[0].c, "350");        // 175 / 0.5
    }

    // Under C/W the middle stage lies on the line and the least-squares line through the three stages is A + B x.
    MixSnapshot s = plantSnapshot("표준편차", "C/W관계식");
    QList<KitaRow> rows{given("25-24-150", "50", "46", "175", "-9.4", "19.4")};
    Kita_Calc(s, Kesan_Prepare(s), KitaOptions{}, rows);
    ASSERT_TRUE(rows[0].calculated);
    // The stages become C/W ratios rounded to two places, here 2.15, 1.94 and 1.77, before the
    // line is fitted through them.
    const double x[3] = {RoundDigits(2, 100 / 46.5), RoundDigits(2, 100 / 51.5), RoundDigits(2, 100 / 56.5)};
    const double y[3] = {rows[0].haAvg.toDouble(), rows[0].avg.toDouble(), rows[0].sangAvg.toDouble()};
    // The line at W/C 51.5 gives -9.4 + 37.67 = 28.27; the tolerance covers the rounding of the
    // shown strength.
    EXPECT_NEAR(y[1], -9.4 + 19.4 * 100 / 51.5, 0.05);
    const double mx = (x[0] + x[1] + x[2]) / 3, my = (y[0] + y[1] + y[2]) / 3;
    double sxy = 0, sxx = 0;
    for (int i = 0; i < 3; ++i) {
        // Ordinary least squares: the slope is sxy / sxx, and the intercept follows from the line
        // passing through the mean point.
        sxy += (x[i] - mx) * (y[i] - my);
        sxx += (x[i] - mx) * (x[i] - mx);
    }
    EXPECT_NEAR(sxy / sxx, 19.4, 0.2);
    // The intercept gets twice the slope's tolerance because a slope error reaches it multiplied
    // by the mean C/W, about 1.95.
    EXPECT_NEAR(my - sxy / sxx * mx, -9.4, 0.4);
    EXPECT_EQ(rows[0].bkangdo, "29.4"); // (-9.4 x 50 + 19.4 x 100) / 50
}

// One given mix is run through every strength method listed. Where two conditions each give a σ,
// the smaller is expected, as with 4.08 against 5.0. A value shown in the row is not necessarily
// saved: V appears as 10.00 under "표준편차", yet BKESU_VALUE is not among its written columns.
TEST(KitaCalc, MethodValuesAndWhatTheSaveWrites)
{
    // fcr 35.2 (W/C 50, K 40, A 0.61, B 0.34), Fc 24, T 3: F = 27.
    struct Case
    {
        const char* method;
        // The three texts are σ, V in percent and α. An empty string is a real expectation: the
        // cell has to stay empty for that method.
        const char* pcha;
        const char* bkesu;
        const char* hkesu;
        QStringList written; // method columns "기본자료저장" writes
    } cases[] = {
        // (35.2 - 27) / 1.64 = 5.0 against (35.2 - 22.95) / 3 = 4.08; V 10 from the strength row: mean 40.8.
        {"표준편차", "4.08", "10.00", "", {"PCHA_VALUE", "AVG_VALUE"}},
        // (35.2 - 27) / 1.28 = 6.41 against (35.2 - 22.95) / 1.64 = 7.47.
        {"건축학회", "6.41", "10.00", "", {"PCHA_VALUE", "AVG_VALUE"}},
        // (35.2 - 27) / 1.34 = 6.12 against (35.2 - 23.5) / 2.33 = 5.02.
        {"ACI", "5.02", "10.00", "", {"PCHA_VALUE", "AVG_VALUE"}},
        // A fixed margin: nothing to derive, σ stays empty and the stored one stays.
        {"표준편차모름", "", "10.00", "", {}},
        // Only α: σ and V keep what the strength row holds.
        {"할증계수", "", "", "1.342", {"HKESU_VALUE"}},
        // α 1.342 > 1.205: V = (1 - 0.85 / α) / 0.03; σ 3 from the strength row.
        {"KSF4009", "3.00", "12.22", "1.342", {"HKESU_VALUE", "BKESU_VALUE", "AVG_VALUE"}},
    };
    for (const Case& c : cases) {
        MixSnapshot s = plantSnapshot(c.method, "W/C관계식");
        const KesanSettings set = Kesan_Prepare(s);
        QList<KitaRow> rows{given("25-24-150", "50", "46", "175", "0.61", "0.34")};
        Kita_Calc(s, set, KitaOptions{}, rows);
        ASSERT_TRUE(rows[0].calculated) << c.method;
        EXPECT_EQ(rows[0].pcha, c.pcha) << c.method;
        EXPECT_EQ(rows[0].bkesu, c.bkesu) << c.method;
        EXPECT_EQ(rows[0].hkesu, c.hkesu) << c.method;
        QStringList methodCols;
        // The writes also carry columns common to the methods, such as SA_VALUE, so only the four
        // that depend on the method are kept for the comparison.
        for (const KitaBaseWrite& w : Kita_BaseWrites(s, KitaOptions{}, rows))
            if (QStringList{"PCHA_VALUE", "BKESU_VALUE", "HKESU_VALUE", "AVG_VALUE"}.contains(w.column))
                methodCols << w.column;
        // Both lists are sorted because the order of the writes is not part of what is checked.
        methodCols.sort();
        QStringList expected = c.written;
        expected.sort();
        EXPECT_EQ(methodCols, expected) << c.method;
    }
}

// A row that cannot be calculated must lose its old result, give a reason and produce no writes,
// without stopping the rows after it. An empty A is refused with the same reason as a water of 0.
TEST(KitaCalc, RowsLeftEmptyWithTheirReason)
{
    struct Case
    {
        const char* relation;
        const char* width;
        KitaRow row;
        const char* reasonPart;
    } cases[] = {
        {"W/C관계식", "5", given("25-30-150", "50", "46", "175", "0.61", "0.34"), "등록되어있지"},
        {"W/C관계식", "5", given("25-24-150", "50", "46", "0", "0.61", "0.34"), "0 이 있어"},
        {"C/W관계식", "5", given("25-24-150", "50", "46", "175", "", "19.4"), "0 이 있어"},
        // No stage width under C/W: the three stages coincide.
        {"C/W관계식", "0", given("25-24-150", "50", "46", "175", "-9.4", "19.4"), "단계별W/C"},
        // A lower stage at W/C 0 under W/C (W/C 3.5 - 1.5... with u 5 the lower stage is 0).
        {"W/C관계식", "5", given("25-24-150", "3.5", "46", "175", "0.61", "0.34"), "단계별 W/C"},
    };
    for (Case& c : cases) {
        MixSnapshot s = plantSnapshot("표준편차", c.relation, c.width);
        QList<KitaRow> rows{c.row, given("25-24-150", "50", "46", "175", "0.61", "0.34")};
        // The healthy second row needs coefficients that fit the relation; 0.61 and 0.34 belong to
        // W/C, -9.4 and 19.4 to C/W.
        if (QString::fromUtf8(c.relation).contains("C/W"))
            rows[1] = given("25-24-150", "50", "46", "175", "-9.4", "19.4");
        // An earlier result is planted so that the check below proves it is cleared, not merely
        // never filled.
        rows[0].bkangdo = "stale";
        Kita_Calc(s, Kesan_Prepare(s), KitaOptions{}, rows);
        EXPECT_FALSE(rows[0].calculated) << c.reasonPart;
        EXPECT_TRUE(rows[0].bkangdo.isEmpty()) << c.reasonPart;
        EXPECT_TRUE(rows[0].reason.contains(QString::fromUtf8(c.reasonPart))) << rows[0].reason.toUtf8().constData();
        // The other rows are calculated all the same (except where the stage width fails every row).
        if (QString::fromUtf8(c.width) != "0") {
            EXPECT_TRUE(rows[1].calculated) << c.reasonPart;
        }
        // Saving after a failed row must leave the stored base data untouched.
        EXPECT_TRUE(Kita_BaseWrites(s, KitaOptions{}, {rows[0]}).isEmpty());
    }
    // α from a nominal strength of 0 (Fc x Hk = 0) has no divisor.
    MixSnapshot s = plantSnapshot("할증계수", "W/C관계식");
    // Strength 0 is registered first, so the row gets past the lookup that stops 25-30-150 above
    // and fails at the division for α.
    put(s.kangdo, 5, {{"KANGDO", "0"}});
    QList<KitaRow> rows{given("25-0-150", "50", "46", "175", "0.61", "0.34")};
    Kita_Calc(s, Kesan_Prepare(s), KitaOptions{}, rows);
    EXPECT_FALSE(rows[0].calculated);
    EXPECT_TRUE(rows[0].reason.contains("할증계수")) << rows[0].reason.toStdString();
}

// The round trip: derive base data from a mix, write it into the snapshot, then run the forward
// calculation and expect the same mix. Between them the cases cover five strength methods, both
// relations and several slumps.
TEST(KitaCalc, SavedBaseDataGivesTheMixesBack)
{
    struct Case
    {
        const char* method;
        const char* relation;
        const char* code;
        const char *wc, *sa, *w, *a, *b;
        double workability;
    } cases[] = {
        {"표준편차", "W/C관계식", "25-24-150", "50", "46.3", "181", "0.61", "0.34", 0},
        {"건축학회", "W/C관계식", "25-40-80", "42", "44", "168", "0.61", "0.34", 0.5},
        {"ACI", "C/W관계식", "25-24-150", "50", "47.1", "177", "-9.4", "19.4", 0},
        {"할증계수", "C/W관계식", "25-40-180", "40", "45.2", "190", "-9.4", "19.4", -1},
        {"KSF4009", "W/C관계식", "25-24-150", "48", "46", "176", "0.61", "0.34", 0},
    };
    for (const Case& c : cases) {
        MixSnapshot s = plantSnapshot(c.method, c.relation);
        const KesanSettings set = Kesan_Prepare(s);
        QList<KitaRow> rows{given(c.code, c.wc, c.sa, c.w, c.a, c.b)};
        // The calculation and the writes receive the same options, so corrections such as 0.5 and
        // -1 have to cancel out in the forward S/A.
        const KitaOptions opt{c.workability};
        Kita_Calc(s, set, opt, rows);
        ASSERT_TRUE(rows[0].calculated) << c.method << " " << rows[0].reason.toStdString();
        Kita_ApplyWrites(s, Kita_BaseWrites(s, opt, rows));
        // The settings are prepared again from the changed snapshot, so the forward run works from
        // what was just written.
        const RowContext back = forward(s, Kesan_Prepare(s), c.code);
        // The tolerances are half of the last place kept plus a little slack: 0.05 for values with
        // one decimal, 0.5 for whole kilograms of water.
        EXPECT_NEAR(back.fcr, rows[0].bkangdo.toDouble(), 0.051) << c.method;
        EXPECT_NEAR(back.wc, QString(c.wc).toDouble(), 0.051) << c.method;
        EXPECT_NEAR(back.sa, QString(c.sa).toDouble(), 0.051) << c.method;
        EXPECT_NEAR(back.cat(Cat::Water).total, QString(c.w).toDouble(), 0.51) << c.method;
    }
}

TEST(KitaCalc, ProposedRowsPerNominalStrength)
{
    MixSnapshot s = plantSnapshot("표준편차", "W/C관계식");
    const QList<KitaRow> wc = Kita_ProposeRows(s, "25", "150");
    // The size is asserted because the lines below index the list directly.
    ASSERT_EQ(wc.size(), 3);
    EXPECT_EQ(wc[0].beahapbi, "25-24-150");
    EXPECT_EQ(wc[2].beahapbi, "25-휨4.5-150");
    EXPECT_EQ(wc[1].a, "0.61");
    EXPECT_EQ(wc[1].b, "0.34");
    s.relation = "C/W관계식";
    // Under C/W no A is proposed. A row calculated with A still empty is refused, as the case with
    // the empty A above shows.
    EXPECT_TRUE(Kita_ProposeRows(s, "25", "150")[0].a.isEmpty());
    EXPECT_TRUE(Kita_SavedMessage().contains("역산"));
}

TEST(KitaCalc, OnTheFormGridsSaveWritesTheStrengthRow)
{
    mixtest::DesignGrids g;
    g.fillStandard();
    Grid_SetCellByCol(g.kitaBojung, "S/A보정값", 1, "0.5");
    for (const auto& [col, text] : {std::pair<const char*, const char*>{"BEAHAPBI", "25-24-150"},
                                    {"WC_VALUE", "50"},
                                    {"SA_VALUE", "46"},
                                    {"W_VALUE", "175"},
                                    {"A_VALUE", "-9.4"},
                                    {"B_VALUE", "19.4"}})
        Grid_SetCellByCol(g.kita, col, 1, text);
    Grid_SetCellByCol(g.kita, "BEAHAPBI", 2, "25-99-150"); // not in the base data
    // Old text in a row that will fail; the run has to blank it.
    Grid_SetCellByCol(g.kita, "BKANGDO_VALUE", 2, "old");
    const MixSnapshot snap = g.snapshot();
    // The last two arguments are the grids that receive the saved base data; the checks below read
    // those grids, not the snapshot taken before the run.
    const KitaGridRun run = Kita_CalcGrid(snap, Kesan_Prepare(snap), g.kita, g.kitaBojung, true, &g.kangdo, &g.saw);
    // Only the first row counts, since strength 99 has no base data row to write to.
    EXPECT_EQ(run.written, 1);
    EXPECT_FALSE(Grid_GetCellByCol(g.kita, "J_SA_VALUE", 1).isEmpty());
    EXPECT_TRUE(Grid_GetCellByCol(g.kita, "BKANGDO_VALUE", 2).isEmpty());
    const int row = run.rows[0].strengthRow;
    EXPECT_EQ(Grid_GetCellByCol(g.kangdo, "SA_VALUE", row), Grid_GetCellByCol(g.kita, "J_SA_VALUE", 1));
    // B goes to the column of the C/W relation, and the text arrives unchanged.
    EXPECT_EQ(Grid_GetCellByCol(g.kangdo, "CW_B_VALUE", row), "19.4");
    // The S/A correction typed into the small grid is saved too, in the S/A table's row for
    // workability.
    EXPECT_EQ(g.saw.cellText(Grid_ColByName(g.saw, "SA_VALUE"), Grid_RowByName(g.saw, "워커빌리티및포장용")), "0.5");
}

} // namespace mixdesign_kita_calc_test
