#include "testrecords/core/MaterialTestCalc.h"
#include "framework/quality/core/Judgement.h"
#include "testrecords/core/AggregateTestsCalc.h"
#include "testrecords/core/CementTestsCalc.h"

#include <QMap>
#include <functional>

#include <gtest/gtest.h>

namespace testrecords_material_test_calc_test {

namespace {

std::array<FractionReading, 5> fractions(const QStringList& mass, const QStringList& m1 = {},
                                         const QStringList& m2 = {})
{
    std::array<FractionReading, 5> rows;
    for (int i = 0; i < 5; ++i)
        rows[i] = {mass.value(i), m1.value(i), m2.value(i)};
    return rows;
}

// What a reading cell may hold: empty, "-" or a number as the number cells take it. "inf" and "nan" parse as doubles
// but are no measurement, and a thousands comma or an exponent is no reading a lab types, so the record is not
// calculated on them.
TEST(MaterialTestCalc, ReadingsThatAreNumbers)
{
    for (const char* t : {"", " ", "-", "12", " 1234.5 ", "-0.5", "-0", ".5"})
        EXPECT_TRUE(Reading_IsNumber(t)) << t;
    for (const char* t : {"1:30", "12g", "inf", "-inf", "nan", "1e999", "1e3", "2,400", " 1,234.5 ", "1a5", "5x0"})
        EXPECT_FALSE(Reading_IsNumber(t)) << t;
}

TEST(SoftParticleCalc, SharesLossesAndTotals)
{
    // The shares of the five fractions and their total.
    SoftParticleGrid g = SoftParticle_Grid(fractions({"100", "200", "300", "250", "150"}), 1, false);
    EXPECT_EQ(QStringList(g.pw.begin(), g.pw.end()), QStringList({"10.0", "20.0", "30.0", "25.0", "15.0"}));
    EXPECT_EQ(g.totalPw, "100.0");
    EXPECT_EQ(g.totalMass, "1000.0");
    // Without any m2 no loss is computed: the mass grid totals only what it has, the count grid writes "0.0".
    EXPECT_EQ(g.p1[0], "");
    EXPECT_EQ(g.totalP1, "");
    EXPECT_EQ(SoftParticle_Grid(fractions({"100"}), 1, true).totalP2, "0.0");

    // m1 = 0 in a fraction gets P1 0 and P2 0 in the record's decimals; P2 with two decimals, Pw and P1 with one.
    g = SoftParticle_Grid(
        fractions({"100", "200", "300", "250", "150"}, {"50", "0", "60", "70", "80"}, {"2", "", "3", "7", "1"}), 2,
        false);
    EXPECT_EQ(g.p1[0], "4.0");
    EXPECT_EQ(g.p1[1], "0.0");
    EXPECT_EQ(g.p2[1], "0.00");
    EXPECT_EQ(g.p2[0], "0.40"); // 10.0 x 4.0 / 100
    EXPECT_EQ(g.p2[3], "2.50"); // 25.0 x 10.0 / 100
    EXPECT_EQ(g.p1[4], "1.3");  // 1.25 half away from zero
    EXPECT_EQ(g.p2[4], "0.20"); // 15.0 x 1.3 / 100 = 0.195
    EXPECT_EQ(g.totalP2, "4.60");
    EXPECT_EQ(g.totalP1, "20.3");
}

TEST(SoftParticleCalc, ResultBySection)
{
    // Equal values written differently tell which grid's total was taken.
    struct Case
    {
        const char* section;
        const char* mass;
        const char* count;
        const char* result;
    } cases[] = {
        {"전체", "1.2", "1.20", "1.20"},       {"", "1.5", "1.2", "1.5"},           {"전체", "", "0.8", "0.8"},
        {" 질량백분율 ", "0.4", "3.0", "0.4"}, {"개수백분율", "3.0", "0.4", "0.4"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SoftParticle_Result(c.section, c.mass, c.count), c.result) << c.section;
}

TEST(SoftParticleCalc, DecisionOfTheResult)
{
    EXPECT_EQ(Lot_Decision(Judge_PassFail("5.0 이하", "2.5")), "합격");
    EXPECT_EQ(Lot_Decision(Judge_PassFail("2.0 이하", "2.5")), "불합격");
    EXPECT_EQ(Lot_Decision(Judge_PassFail("", "2.5")), "");
}

TEST(ContentCalc, ClayLumpsAndLightweightPieces)
{
    struct Case
    {
        const char* name;
        const ContentTest* test;
        std::array<QString, 2> a, b;
        const char* decimals;
        const char* method;
        const char* trial1;
        const char* trial2;
        const char* mean;
        const char* remark;
    } cases[] = {
        {"clay one trial", &ClayLumpTest(), {"1000", ""}, {"985", ""}, "", "", "1.5", "", "1.5", ""},
        // The mean is taken over the results as shown: 1.1 and 1.0 give 1.1, not 1.0 from 1.05 and 1.04.
        {"clay mean of shown",
         &ClayLumpTest(),
         {"1000", "1000"},
         {"989.5", "989.6"},
         "1",
         "",
         "1.1",
         "1.0",
         "1.1",
         "0.1"},
        {"clay mean error",
         &ClayLumpTest(),
         {"1000", "1000"},
         {"989.5", "989.6"},
         "1",
         "평균오차",
         "1.1",
         "1.0",
         "1.1",
         "0.0 , 0.1"},
        {"clay mp1 0 counts", &ClayLumpTest(), {"0", ""}, {"5", ""}, "1", "", "0.0", "", "0.0", ""},
        {"clay only trial 2", &ClayLumpTest(), {"", "500"}, {"", "490"}, "1", "", "", "2.0", "2.0", ""},
        {"clay gain", &ClayLumpTest(), {"100", ""}, {"110", ""}, "1", "", "-10.0", "", "-10.0", ""},
        {"lightweight", &LightweightPieceTest(), {"2.5", ""}, {"500", ""}, "", "", "0.50", "", "0.50", ""},
        {"lightweight W23 0", &LightweightPieceTest(), {"2.5", ""}, {"0", ""}, "", "", "0.00", "", "0.00", ""},
    };
    for (const Case& c : cases) {
        const ContentResult r = Content_Calc(*c.test, c.a, c.b, c.decimals, c.method, QString(), QString());
        EXPECT_EQ(r.trial[0], c.trial1) << c.name;
        EXPECT_EQ(r.trial[1], c.trial2) << c.name;
        EXPECT_EQ(r.mean, c.mean) << c.name;
        EXPECT_EQ(r.remark, c.remark) << c.name;
    }
}

TEST(ContentCalc, StandardAndAllowanceDecide)
{
    const auto decide = [](const char* standard, const char* allowance) {
        const ContentResult r =
            Content_Calc(ClayLumpTest(), {"1000", "1000"}, {"990", "985"}, "1", "", standard, allowance);
        return Lot_Decision(r.verdicts); // mean 1.3, difference 0.5
    };
    EXPECT_EQ(decide("2.0 이하", "1.0 이하"), "합격");
    EXPECT_EQ(decide("1.0 이하", "1.0 이하"), "불합격");
    EXPECT_EQ(decide("2.0 이하", "0.3 이하"), "불합격");
    EXPECT_EQ(decide("", ""), "");
}

TEST(ContentCalc, LightweightTextsFollowTheClass)
{
    LightweightTexts t;
    ASSERT_TRUE(LightweightPiece_Texts(AggregateClass_OfRoot("잔골재"), &t));
    EXPECT_EQ(t.sieveSymbol, "W2");
    EXPECT_EQ(t.formula, "W1/W2 X 100");
    ASSERT_TRUE(LightweightPiece_Texts(AggregateClass_OfRoot("굵은골재"), &t));
    EXPECT_EQ(t.sieveSymbol, "W3");
    EXPECT_EQ(t.resultItem, "경량 골재편의 백분율(굵은골재)");
    // A name holding 잔, 골 and 재 is fine aggregate even when it also holds 굵 and 은.
    EXPECT_EQ(AggregateClass_OfRoot("굵은잔골재"), AggregateClass::Fine);
    EXPECT_FALSE(LightweightPiece_Texts(AggregateClass_OfRoot("시멘트"), &t));
}

std::array<SoundnessRow, 7> soundnessRows(const QStringList& mass, const QStringList& m1, const QStringList& m2)
{
    std::array<SoundnessRow, 7> rows;
    for (int i = 0; i < 7; ++i)
        rows[i] = {QString(), QString(), mass.value(i), m1.value(i), m2.value(i)};
    return rows;
}

TEST(SoundnessCalc, FineAggregateExample)
{
    const SoundnessResult r = Soundness_Calc(AggregateClass::Fine,
                                             soundnessRows({"20", "40", "100", "200", "300", "250", "90"},
                                                           {"", "", "100", "100", "100", "100", "100"},
                                                           {"", "", "97", "97", "97", "97", "97"}),
                                             "1");
    EXPECT_EQ(QStringList(r.pw.begin(), r.pw.end()),
              QStringList({"2.00", "4.00", "10.00", "20.00", "30.00", "25.00", "9.00"}));
    EXPECT_EQ(QStringList(r.p1.begin(), r.p1.end()), QStringList({"", "", "3.00", "3.00", "3.00", "3.00", "3.00"}));
    EXPECT_EQ(QStringList(r.p2.begin(), r.p2.end()), QStringList({"", "", "0.3", "0.6", "0.9", "0.8", "0.3"}));
    EXPECT_EQ(QStringList({r.totalMass, r.totalPw, r.totalM1, r.totalM2, r.totalP1, r.totalP2}),
              QStringList({"1000.0", "100.00", "500.0", "485.0", "15", "2.9"}));
    EXPECT_EQ(r.result, "2.9");
    EXPECT_EQ(Lot_Decision(Judge_PassFail("10 이하", r.result)), "합격");
    EXPECT_EQ(r.retained[0], "-");
    EXPECT_EQ(r.passing[6], "10");
}

TEST(SoundnessCalc, UntestedAndSmallFractions)
{
    struct Case
    {
        const char* name;
        const char* share; // mass of 체4 out of 100 in total with the others
        const char* p1;
    } cases[] = {{"3 % between 4.00 and 6.00", "3", "5.00"}, {"0.05 %", "0.05", "0.00"}, {"7 %", "7", "0.00"}};
    for (const Case& c : cases) {
        const double rest = (100 - QString(c.share).toDouble()) / 4;
        const QString r = QString::number(rest);
        // 체3 loses 4 %, 체5 loses 6 %, 체4 has no m1 of its own.
        const SoundnessResult s =
            Soundness_Calc(AggregateClass::Fine,
                           soundnessRows({"", "", r, c.share, r, r, r}, {"", "", "100", "", "100", "100", "100"},
                                         {"", "", "96", "", "94", "97", "97"}),
                           "1");
        EXPECT_EQ(s.p1[3], c.p1) << c.name;
    }
    // An m1 typed into an untested fraction (-/0.15) goes; its m2 still counts in the total; a tested fraction with
    // m1 and no m2 loses everything.
    const SoundnessResult s = Soundness_Calc(AggregateClass::Fine,
                                             soundnessRows({"10", "10", "20", "20", "20", "10", "10"},
                                                           {"50", "", "100", "100", "100", "100", "100"},
                                                           {"5", "", "", "90", "90", "90", "90"}),
                                             "0");
    EXPECT_EQ(s.m1[0], "");
    EXPECT_EQ(s.p1[0], "");
    EXPECT_EQ(s.p1[2], "100.00");
    EXPECT_EQ(s.totalM2, "365");
    EXPECT_EQ(s.p2[2], "20"); // DECIMAL1 0: whole numbers
}

TEST(SoundnessCalc, CoarseLayoutAndGates)
{
    // Coarse: 체5 is the last shown row but not the last fraction row; the hidden 체6 reads 0, so it takes 체4's.
    const SoundnessResult c =
        Soundness_Calc(AggregateClass::Coarse,
                       soundnessRows({"100", "300", "300", "297", "3", "", ""},
                                     {"100", "100", "100", "100", "", "", ""}, {"90", "90", "90", "92", "", "", ""}),
                       "");
    EXPECT_FALSE(c.shown[5]);
    EXPECT_FALSE(c.shown[6]);
    EXPECT_EQ(c.retained[0], "5");
    EXPECT_EQ(c.p1[4], "8.00");
    EXPECT_EQ(c.totalMass, "1000.0"); // blank DECIMAL1 behaves as 1
    // The first coarse fraction under 5 % takes the next row's loss, even 0.
    const SoundnessResult first =
        Soundness_Calc(AggregateClass::Coarse,
                       soundnessRows({"3", "300", "300", "300", "97"}, {"", "100", "100", "100", "100"},
                                     {"", "100", "90", "90", "90"}),
                       "1");
    EXPECT_EQ(first.p1[0], "0.00");
    // Masses without m1 or m2: shares and the mass total with two decimals, no losses, no result.
    const SoundnessResult gate =
        Soundness_Calc(AggregateClass::Coarse, soundnessRows({"500", "500"}, {"100", "100"}, {}), "1");
    EXPECT_EQ(gate.totalMass, "1000.00");
    EXPECT_EQ(gate.totalPw, "100.00");
    EXPECT_EQ(gate.p1[0], "");
    EXPECT_EQ(gate.result, "");
}

TEST(AbrasionCalc, ClassesAndLoss)
{
    const QMap<QString, QString> masses = {{"E체1", "5000"}, {"E체2", "2500"}, {"E체3", "2500"}, {"A체1", "1250"},
                                           {"A체2", "1250"}, {"A체3", "1250"}, {"A체4", "1250"}, {"B체1", "999"}};
    const auto massOf = [&](const QString& row) { return masses.value(row); };
    AbrasionResult r = Abrasion_Calc("E", massOf, "7500", "1");
    EXPECT_EQ(r.m1, "10000");
    EXPECT_EQ(r.r, "25.0");
    EXPECT_EQ(r.cls->band, "E_Child");
    r = Abrasion_Calc("A", massOf, "", "");
    EXPECT_EQ(r.m1, "5000");
    // No class: m1 0, R 0 in the record's decimals.
    r = Abrasion_Calc("", massOf, "", "2");
    EXPECT_EQ(r.cls, nullptr);
    EXPECT_EQ(r.m1, "0");
    EXPECT_EQ(r.r, "0.00");
    // A stored class that is not one letter: the earliest of A to H that occurs in it, and no radio item.
    EXPECT_EQ(Abrasion_ClassOf("xGB")->letter, "B");
    EXPECT_EQ(Abrasion_RadioIndex("xGB"), -1);
    EXPECT_EQ(Abrasion_RadioIndex("H"), 7);
    EXPECT_EQ(Abrasion_Classes()[7].nominalTotal, "5000 ± 10");
    EXPECT_EQ(Abrasion_Calc("B", massOf, "1100", "1").r, "-10.1");
}

TEST(CementDensityCalc, Runs)
{
    DensityRuns r = CementDensity_Calc({"10.00", "", ""}, {"3.20", "", ""}, "");
    EXPECT_EQ(r.p[0], "3.13");
    EXPECT_EQ(r.mean, "3.13");
    EXPECT_EQ(Lot_Decision(Judge_PassFail("3.10 이상", r.mean)), "합격");
    r = CementDensity_Calc({"10", "", "9.6"}, {"3.2", "", "3.1"}, "2");
    EXPECT_EQ(r.mean, "3.12"); // (3.13 + 3.10) / 2 = 3.115
    r = CementDensity_Calc({"10", "9.6", ""}, {"3.2", "", ""}, "2");
    EXPECT_EQ(r.p[1], "0.00");
    EXPECT_EQ(r.mean, "1.57"); // 1.565 half away from zero
    EXPECT_EQ(CementDensity_Calc({"10", "", ""}, {"3.2", "", ""}, "3").p[0], "3.125");
    EXPECT_EQ(CementDensity_Calc({}, {}, "").mean, "");
}

TEST(IgnitionCalc, ConstantMassSheet)
{
    const IgnitionMaterial portland = IgnitionMaterial_Of("시멘트", "포틀랜드시멘트");
    IgnitionSheet1 s = Ignition_Sheet1(portland, {"1.0000", "0.9900", "0.9896"}, {"0.9900", "0.9896", "0.9894"}, "");
    EXPECT_EQ(s.diff[0], "10.0");
    EXPECT_EQ(s.diff[1], "0.4");
    EXPECT_EQ(s.constantMass, "0.9896");
    EXPECT_EQ(s.c, "1.0");
    EXPECT_TRUE(s.constant);
    // One ignition of 20.0 mg never reaches constant mass.
    s = Ignition_Sheet1(portland, {"1.0000", "", ""}, {"0.9800", "", ""}, "");
    EXPECT_EQ(s.diff[0], "20.0");
    EXPECT_FALSE(s.constant);
    EXPECT_EQ(s.c, "");
    // A change shown as 0.5 mg reaches constant mass on a later ignition too, though it computes 0.500000000000056.
    s = Ignition_Sheet1(portland, {"1.0000", "0.9000", ""}, {"0.9000", "0.8995", ""}, "");
    EXPECT_EQ(s.diff[1], "0.5");
    EXPECT_TRUE(s.constant);
    EXPECT_EQ(s.c, "10.1"); // (1 - 0.8995) / 1 x 100
    // An empty second ignition is passed over.
    s = Ignition_Sheet1(portland, {"1.0000", "", "0.9800"}, {"0.9800", "", "0.9797"}, "");
    EXPECT_EQ(s.constantMass, "0.9797");
    EXPECT_FALSE(Ignition_Sheet1(portland, {"", "1", ""}, {"", "0.9", ""}, "").computed);
    // Slag cement adds the correction to the apparent loss.
    s = Ignition_Sheet1(IgnitionMaterial_Of("시멘트", "고로슬래그시멘트"), {"1.0000"}, {"0.9996"}, "0.3");
    EXPECT_EQ(s.c1, "0.0");
    EXPECT_EQ(s.c, "0.3");
}

TEST(IgnitionCalc, RunsSheetAndMaterials)
{
    const IgnitionMaterial portland = IgnitionMaterial_Of("시멘트", "포틀랜드시멘트");
    IgnitionSheet2 s = Ignition_Sheet2(portland, {"1", "1", ""}, {"0.5", "1.2", ""}, {});
    EXPECT_FALSE(s.constant);
    EXPECT_EQ(s.c[0], "50.0");
    s = Ignition_Sheet2(portland, {"", "1.0", ""}, {"0.012", "0.013", ""}, {});
    EXPECT_EQ(s.c[0], "0.0"); // m1 empty, m2 filled: counts with 0
    EXPECT_EQ(s.meanC, "0.7");
    EXPECT_TRUE(s.constant);
    const IgnitionMaterial slag = IgnitionMaterial_Of("시멘트", "고로슬래그시멘트");
    s = Ignition_Sheet2(slag, {"1", "", ""}, {"0.012", "", ""}, {"0.3", "", ""});
    EXPECT_EQ(s.c1[0], "1.2");
    EXPECT_EQ(s.c[0], "1.5");
    EXPECT_EQ(s.meanC1, "1.2");
    // Slag powder shows the correction rows but neither computes c1 nor adds d.
    const IgnitionMaterial powder = IgnitionMaterial_Of("혼화재료", "고로슬래그미분말");
    EXPECT_TRUE(Ignition_Formulas(powder, false).correctionShown);
    EXPECT_EQ(Ignition_Formulas(powder, false).cFormula, "c1 + d");
    EXPECT_EQ(Ignition_Sheet2(powder, {"1"}, {"0.012"}, {"0.3"}).c[0], "1.2");
    EXPECT_EQ(Ignition_Formulas(portland, true).cFormula, "(m1-m2)/m1 x 100");
    EXPECT_EQ(Ignition_RelatedStd(IgnitionMaterial_Of("혼화재료", "플라이애시")), "KS L 5405");
    EXPECT_EQ(Ignition_RelatedStd(powder), "KS L 5120");
    EXPECT_EQ(Ignition_RelatedStd(portland), "KS L 5120");
}

TEST(SettingTimeCalc, BlankDecimalsDifferByNeedle)
{
    struct Case
    {
        const char* name;
        const SettingTimeTest* test;
        std::array<QString, 3> initial, final;
        const char* initialDecimals;
        const char* finalDecimals;
        const char* initialMean;
        const char* finalMean;
    } cases[] = {
        {"gillmore", &GillmoreTest(), {"65", "70", ""}, {"6.25", "6.5", "6.75"}, "0", "2", "68", "6.50"},
        {"vicat", &VicatTest(), {"65", "70", ""}, {"6.25", "6.5", "6.75"}, "0", "2", "68", "6.50"},
        {"gillmore blank", &GillmoreTest(), {"65", "70", ""}, {"6.25", "6.5", "6.75"}, "", "", "68", "7"},
        {"vicat blank", &VicatTest(), {"65", "70", ""}, {"6.25", "6.5", "6.75"}, "", "", "68", "6.50"},
        {"dash counts", &VicatTest(), {"-", "60", ""}, {}, "0", "", "30", ""},
    };
    for (const Case& c : cases) {
        const SettingTimeResult r =
            SettingTime_Calc(*c.test, c.initial, c.initialDecimals, "", c.final, c.finalDecimals, "");
        EXPECT_EQ(r.initialMean, c.initialMean) << c.name;
        EXPECT_EQ(r.finalMean, c.finalMean) << c.name;
    }
    // One judged row decides alone; none gives no decision.
    EXPECT_EQ(Lot_Decision(SettingTime_Calc(VicatTest(), {"65"}, "0", "", {"6.5"}, "2", "10 이하").verdicts), "합격");
    EXPECT_EQ(Lot_Decision(SettingTime_Calc(VicatTest(), {"65"}, "0", "60 이하", {"6.5"}, "2", "10 이하").verdicts),
              "불합격");
    EXPECT_EQ(Lot_Decision(SettingTime_Calc(GillmoreTest(), {}, "", "60 이상", {}, "", "10 이하").verdicts), "");
}

TEST(MortarCalc, StrengthAndAir)
{
    const MortarStrengthResult s =
        MortarStrength_Calc({{{"40.2", "41.0", "39.9"}, {"0", "30", "30"}, {}, {"", "52", ""}}}, {"", "1", "1", "2"},
                            {"", "", "", "50 이상"});
    EXPECT_EQ(s.mean[0], "40.4");
    EXPECT_EQ(s.mean[1], "20.0");
    EXPECT_EQ(s.mean[2], "");
    EXPECT_EQ(s.mean[3], "52.00");
    EXPECT_EQ(Lot_Decision(s.verdicts), "합격");

    MortarAirResult a = MortarAir_Calc({"850", "830", ""}, {"50", "48.5", ""}, "2");
    EXPECT_EQ(a.a[0], "10.09");
    EXPECT_EQ(a.a[1], "12.54");
    EXPECT_EQ(a.mean, "11.32");
    a = MortarAir_Calc({"840", "", ""}, {"", "50", ""}, "2");
    EXPECT_EQ(a.a[0], "23.27");
    EXPECT_EQ(a.a[1], "100.00");
    EXPECT_EQ(a.a[2], "");
    EXPECT_EQ(MortarAir_Calc({"850"}, {"50"}, "").a[0], "10.1");
    EXPECT_EQ(MortarAir_Calc({}, {}, "2").mean, "");
}

BlaineInput blaine(const QString& material)
{
    BlaineInput in;
    in.a = {"80.2345", "80.2350"};
    in.b = {"30.0000", "30.0000"};
    in.c = {"50.1000", "50.1100"};
    in.d = {"25.0000", "25.0000"};
    in.mercury = {"13.54", "13.54"};
    in.rho = "3.15";
    in.eps = "0.5";
    in.factorB = "0.9";
    in.ts = {"50.0", "50.4"};
    in.epsS = "0.5";
    in.rhoS = "3.15";
    in.sS = "3400";
    in.t = {"52.0", "53.1"};
    in.material = material;
    return in;
}

TEST(BlaineCalc, BedVolumeAndSpecificSurface)
{
    BlaineInput in = blaine("포틀랜드시멘트 1종");
    in.a = {"31.23456", ""};
    in.b = {"30", ""};
    in.c = {"", ""};
    in.d = {"", ""};
    BlaineResult r = Blaine_Calc(in);
    EXPECT_EQ(r.wa[0], "1.235"); // 1.2346 kept, 1.235 shown
    EXPECT_EQ(r.v[0], "0.091");  // 1.2346 / 13.54
    EXPECT_EQ(r.wa[1], "");
    EXPECT_EQ(r.meanV, "0.091");
    EXPECT_EQ(r.meanTs, "50.2");
    // Portland: Ss x sqrt(T) / sqrt(Ts), the other inputs are not read.
    EXPECT_EQ(r.s[0], "3460"); // 3400 x sqrt(52 / 50.2)
    EXPECT_EQ(r.s[1], "3497");
    EXPECT_EQ(r.meanS, "3479"); // 3478.5
    EXPECT_TRUE(r.problem.isEmpty());
    // The general formula with equal porosities and densities reduces to the same ratio.
    EXPECT_EQ(Blaine_Calc(blaine("고로슬래그시멘트")).s[0], "3460");
    // No flow time: no S and no mean (a mean of no trial would be judged); no bed-volume run: W "0.000", mean V
    // blank.
    in = blaine("포틀랜드시멘트");
    in.t = {"", ""};
    in.a = in.b = in.c = in.d = {"", ""};
    r = Blaine_Calc(in);
    EXPECT_EQ(r.s[0], "");
    EXPECT_EQ(r.meanS, "");
    EXPECT_EQ(r.meanV, "");
    EXPECT_EQ(r.w, "0.000");
    // No reference time Ts: no S is worked out from a Ts of 0, so no mean either.
    in.t = {"52", ""};
    in.ts = {"", ""};
    r = Blaine_Calc(in);
    EXPECT_EQ(r.meanTs, "");
    EXPECT_EQ(r.s[0], "");
    EXPECT_EQ(r.meanS, "");
    // One trial timed: the mean is that trial's S.
    in = blaine("포틀랜드시멘트");
    in.t = {"", "53.1"};
    r = Blaine_Calc(in);
    EXPECT_EQ(r.s[0], "");
    EXPECT_EQ(r.meanS, r.s[1]);
}

TEST(BlaineCalc, RoundingOfTheMean)
{
    // Mean of 3450 and 3453 is 3451.5: "3452".
    BlaineInput in = blaine("포틀랜드시멘트");
    in.sS = "3450";
    in.ts = {"50", "50"};
    in.t = {"50", "50.087"}; // 3450 x sqrt(50.087 / 50) = 3452.999...
    const BlaineResult r = Blaine_Calc(in);
    EXPECT_EQ(r.s[0], "3450");
    EXPECT_EQ(r.s[1], "3453");
    EXPECT_EQ(r.meanS, "3452");
}

TEST(BlaineCalc, GeneralFormulaWithoutValueSaysWhy)
{
    struct Case
    {
        const char* name;
        std::function<void(BlaineInput&)> change;
        const char* why;
    } cases[] = {
        {"rho 0", [](BlaineInput& in) { in.rho = "0"; }, "ρ"},
        {"b - eps 0", [](BlaineInput& in) { in.factorB = "0.5"; }, "b-ε"},
        {"epsS 0", [](BlaineInput& in) { in.epsS = ""; }, "εs"},
        {"negative eps", [](BlaineInput& in) { in.eps = "-0.2"; }, "ε"},
        {"negative T",
         [](BlaineInput& in) {
             in.t = {"-4", "53"};
         },
         "T"},
    };
    for (const Case& c : cases) {
        BlaineInput in = blaine("고로슬래그시멘트");
        c.change(in);
        const BlaineResult r = Blaine_Calc(in);
        EXPECT_EQ(r.s[0], "") << c.name;
        EXPECT_EQ(r.meanS, "") << c.name;
        EXPECT_TRUE(r.problem.contains(c.why)) << c.name << " " << r.problem.toStdString();
        EXPECT_FALSE(r.s[1].contains("inf") || r.s[1].contains("nan")) << c.name;
    }
}

} // namespace

} // namespace testrecords_material_test_calc_test
