/*
 * Checks the grading corrections, which turn the specified masses of fine and coarse aggregate
 * into corrected ones, against numbers worked by hand and the exact text of their worksheet lines.
 * Each test gets one or more new engines from gradingEngine, adds the inputs its correction needs,
 * calls Calc and only then reads the masses, symbols, share texts and rows. No engine is shared
 * between tests. The parameterised test runs most corrections on one common example, and the tests
 * after it take up what sets each family apart, such as several aggregates, empty slots or a zero
 * denominator.
 */
#include "FieldMixTestSupport.h"

#include <gtest/gtest.h>

namespace fieldmix_field_mix_grading_test {

namespace {

// An engine with the given fine and coarse aggregates (slots S1.., G1..), their a and b, and the modes the worked
// examples use: intermediate terms unrounded, results to `d2`, shares unrounded.
std::unique_ptr<TFieldCOMBIN> gradingEngine(const char* bj1, std::initializer_list<double> s,
                                            std::initializer_list<double> g, std::initializer_list<double> a,
                                            std::initializer_list<double> b, const char* d2 = "0")
{
    // Values go into the slots in the order given, so a leading 0 is a way to leave a slot unused:
    // {0, 800} puts 800 into S2. Mix slots count from 1, hence ++k, and the a and b arrays from 0,
    // hence k++. An empty list leaves the values of the new engine.
    auto e = newEngine();
    int k = 0;
    for (double v : s)
        e->Input.S(++k) = v;
    k = 0;
    for (double v : g)
        e->Input.G(++k) = v;
    k = 0;
    for (double v : a)
        e->AbcdInput.A[k++] = v;
    k = 0;
    for (double v : b)
        e->AbcdInput.B[k++] = v;
    e->BJ1 = u8(bj1);
    e->BJ1_DECIMAL1 = u8("처리안함");
    e->BJ1_DECIMAL2 = u8(d2);
    return e;
}

// The worked example of one fine and one coarse aggregate: S1 = 800, G1 = 1000, a1 = 5, b1 = 10.
struct OneToOneCase
{
    const char* bj1;
    // The masses expected after the correction; the specified ones are the same for all rows.
    double s1;
    double g1;
    int rows;
    // Written as multiples of 15.1181, the height of one plain line. A row drawn with fractions
    // takes 30.2362, twice as much.
    double height;
};

class GradingOneToOneTest : public ::testing::TestWithParam<OneToOneCase>
{
};

TEST_P(GradingOneToOneTest, GivesTheWorkedResult)
{
    const OneToOneCase& c = GetParam();
    auto e = gradingEngine(c.bj1, {800}, {1000}, {5}, {10});
    // The cross tables repeat a1 = 5 and b1 = 10, so the corrections that read them in place of a
    // and b work on the same example.
    e->AbcdInput.G_IN_S[0][0] = 5;
    e->AbcdInput.S_IN_G[0][0] = 10;
    e->Calc();
    // Exact comparison is possible because the results are rounded to whole numbers by the default
    // mode of gradingEngine.
    EXPECT_EQ(e->GradedMix.S(1), c.s1) << c.bj1;
    EXPECT_EQ(e->GradedMix.G(1), c.g1) << c.bj1;
    EXPECT_EQ(e->PicGrading.rowCount(), c.rows) << c.bj1;
    // The height is a long double compared with a double product, so it can match only within a
    // tolerance.
    EXPECT_NEAR(double(e->PicGradingHeight), c.height, 1e-9) << c.bj1;
    // Only the first three characters are compared, because corrections that work in several steps
    // add a step number to the symbol.
    EXPECT_EQ(e->LblGraded.S(1).left(3), u8("S1g")) << c.bj1;
}

// Two results recur. With the denominator 100 - (a1 + b1), S1 is (80000 - 10 x 1800) / 85 = 729
// and G1 is (100000 - 5 x 1800) / 85 = 1071. With plain percentages, S1 is (800 x 105 - 1000 x 10)
// / 100 = 740 and G1 is (1000 x 110 - 800 x 5) / 100 = 1060. Both pairs keep the total of 1800.
// 입도보정9-6 is the one row that does not: 929 + 1167 = 2096.
INSTANTIATE_TEST_SUITE_P(
    Corrections, GradingOneToOneTest,
    ::testing::Values(
        OneToOneCase{"입도보정9-1", 740, 1060, 2, 2 * 15.1181}, OneToOneCase{"학회권장식", 740, 1060, 2, 2 * 30.2362},
        OneToOneCase{"입도보정9-2", 729, 1071, 2, 2 * 15.1181}, OneToOneCase{"입도보정9-3", 729, 1071, 2, 2 * 15.1181},
        OneToOneCase{"입도보정9-4", 729, 1071, 2, 60.4724}, OneToOneCase{"입도보정9-5", 729, 1071, 2, 60.4724},
        OneToOneCase{"입도보정11", 729, 1071, 3, 45.3543}, OneToOneCase{"입도보정9-6", 929, 1167, 2, 60.4724},
        OneToOneCase{"입도보정10", 729, 1071, 2, 2 * 15.1181}, OneToOneCase{"입도보정12", 729, 1071, 2, 2 * 15.1181},
        OneToOneCase{"입도보정1", 729, 1071, 2, 2 * 15.1181}, OneToOneCase{"입도보정2", 740, 1060, 2, 2 * 15.1181},
        OneToOneCase{"입도보정3", 729, 1071, 2, 2 * 30.2362}, OneToOneCase{"입도보정5", 729, 1071, 2, 2 * 15.1181},
        OneToOneCase{"입도보정5-2", 729, 1071, 2, 2 * 15.1181}, OneToOneCase{"입도보정7-1", 729, 1071, 2, 2 * 15.1181},
        OneToOneCase{"입도보정7-2", 729, 1071, 2, 2 * 15.1181}, OneToOneCase{"입도보정8-1", 729, 1071, 2, 2 * 15.1181},
        OneToOneCase{"입도보정8-2", 729, 1071, 4, 4 * 15.1181}, OneToOneCase{"입도보정8-3", 729, 1071, 4, 4 * 15.1181},
        OneToOneCase{"입도보정4", 729, 1071, 2, 2 * 15.1181}, OneToOneCase{"입도보정9-7", 740, 1060, 2, 2 * 15.1181}));

// --- Grading corrections I ---------------------------------------------------------------------------------------

TEST(FieldMixGrading1, WorkedLineAndZeroDenominator)
{
    // The subtracted 3024 is b1 x (S1 + G1) = 2 x 1512 and the denominator is 100 - 3.5.
    auto e = gradingEngine("입도보정1", {512}, {1000}, {1.5}, {2}, "1");
    e->Calc();
    EXPECT_DOUBLE_EQ(e->GradedMix.S(1), 499.2);
    EXPECT_EQ(e->PicGrading.lines().at(0),
              u8("S1     S1g   = {100xS1 - b1(S1+G1)} / {100-(a1+b1)} = (51200 - 3024) / 96.5 = 499.2"));

    // a1 + b1 = 100 makes the denominator zero. The result is then 0, in the mass and in the
    // worksheet line, and not an infinite value.
    auto zero = gradingEngine("입도보정1", {512}, {1000}, {40}, {60}, "1");
    zero->Calc();
    EXPECT_EQ(zero->GradedMix.S(1), 0.0);
    EXPECT_TRUE(zero->PicGrading.lines().at(0).endsWith(u8("= 0.0")));
}

TEST(FieldMixGrading1, CoarseWithoutPartnerShowsTheShortForm)
{
    auto e = gradingEngine("입도보정1", {800}, {600, 400}, {5}, {10, 6}, "1");
    e->Calc();
    // G2 pairs with the empty fine position 2: (40000 - 0) / 94
    EXPECT_DOUBLE_EQ(e->GradedMix.G(2), 425.5);
    // With no fine partner the terms in a and S drop out of the printed formula as well, so the
    // line shows what was really computed.
    EXPECT_EQ(e->PicGrading.lines().at(2), u8("G2     G2g   = (100xG2) / (100-b2) = 40000 / 94 = 425.5"));
    EXPECT_NEAR(double(e->PicGradingHeight), 45.3543, 1e-9);
}

TEST(FieldMixGrading2, OneFineTwoCoarseTakesBothCoarseTerms)
{
    // The masses move without loss: S1 gains its own 40 and gives up 60 and 24, G1 gains 60 and
    // gives up 40, G2 gains 24, and 756 + 620 + 424 is again 1800. The whole of a1 is taken from
    // G1 and none of it from G2.
    auto e = gradingEngine("입도보정2", {800}, {600, 400}, {5}, {10, 6}, "1");
    e->Calc();
    const QStringList lines = e->PicGrading.lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(0), u8("S1     S1g   = {S1x(100+a1)/100} - (G1xb1/100) - (G2xb2/100)  = 840 - 60 - 24 = 756.0"));
    EXPECT_EQ(lines.at(1), u8("G1     G1g   = {G1x(100+b1)/100} - (S1xa1/100) = 660 - 40 = 620.0"));
    EXPECT_EQ(lines.at(2), u8("G2     G2g   = G2x(100+b2)/ 100 = 424.0"));
}

TEST(FieldMixGrading2, ThirdFineAggregateStaysAsSpecified)
{
    auto e = gradingEngine("입도보정2", {400, 300, 100}, {1000}, {3, 2, 1}, {5});
    e->Calc();
    EXPECT_EQ(e->GradedMix.S(3), 100.0);
    // The symbol keeps no g, which marks the mass as not corrected, and the third fine aggregate
    // gets no row: three rows for four aggregates.
    EXPECT_EQ(e->LblGraded.S(3), u8("S3"));
    EXPECT_EQ(e->PicGrading.rowCount(), 3);
}

TEST(FieldMixGrading5, FewerFineAggregatesWorkOnTheChainResults)
{
    // Both engines get the same numbers, so every difference below comes from the name of the
    // correction.
    auto chained = gradingEngine("입도보정5", {800}, {600, 400}, {5}, {10, 6}, "1");
    chained->Calc();
    auto plain = gradingEngine("입도보정5-2", {800}, {600, 400}, {5}, {10, 6}, "1");
    plain->Calc();
    const QStringList lc = chained->PicGrading.lines();
    const QStringList lp = plain->PicGrading.lines();
    ASSERT_EQ(lc.size(), 4);
    ASSERT_EQ(lp.size(), 4);
    // The two corrections print this line with a different blank after the slash. The texts are
    // pinned as they are, so a routine shared by both has to keep that difference.
    EXPECT_TRUE(lc.at(1).contains(u8(")} /{100-(a1+b2)}")));
    EXPECT_TRUE(lp.at(1).contains(u8(")} / {100-(a1+b2)}")));
    EXPECT_TRUE(lc.at(3).startsWith(u8("G2    G2g1   = {100xG2 - a1(G2+S1g1)} / {100-(a1+b2)}")));
    // The 2 at the end counts the steps: S1 is corrected against G1 and then against G2.
    EXPECT_EQ(chained->LblGraded.S(1), u8("S1g2"));
    // S1 is the same in both; G2 works against S1g1 only in "입도보정5"
    EXPECT_EQ(chained->GradedMix.S(1), plain->GradedMix.S(1));
    EXPECT_EQ(chained->GradedMix.G(1), plain->GradedMix.G(1));
    EXPECT_NE(chained->GradedMix.G(2), plain->GradedMix.G(2));
}

TEST(FieldMixGrading5, EqualCountsGiveExactlyTheChainsOf5_2)
{
    auto a = gradingEngine("입도보정5", {500, 300}, {600, 400}, {4, 2}, {6, 3}, "1");
    auto b = gradingEngine("입도보정5-2", {500, 300}, {600, 400}, {4, 2}, {6, 3}, "1");
    a->Calc();
    b->Calc();
    // With as many fine as coarse aggregates both names must give the same lines, down to the
    // blanks.
    EXPECT_EQ(a->PicGrading.lines(), b->PicGrading.lines());
    EXPECT_EQ(b->LblGraded.S(2), u8("S2g2"));
    // Two steps for each of the four aggregates.
    EXPECT_EQ(b->PicGrading.rowCount(), 8);
}

TEST(FieldMixGrading9_7, SharesTheOtherGroupsPart)
{
    auto e = gradingEngine("입도보정9-7", {600, 400}, {1000}, {0, 0}, {10}, "1");
    e->Calc();
    EXPECT_DOUBLE_EQ(e->GradedMix.S(1), 540.0); // (60000 - 1000 x 10 x 0.6) / 100
    // S1비율 is the share of S1 in the fine total, 600 / 1000 = 0.6. With a = 0 the first term is
    // just 100 x S1, so the result shows the shared part alone.
    EXPECT_EQ(e->PicGrading.lines().at(0), u8("S1     S1g   = {S1 x (100+a1) - ((G1xb1xS1비율))} / 100 = 540.0"));
}

// --- Grading corrections by totals ---------------------------------------------------------------------------------

TEST(FieldMixGrading4, OneFineTwoCoarseWithUsageShares)
{
    auto e = gradingEngine("입도보정4", {800}, {600, 400}, {5}, {10, 6}, "1");
    // With one fine and two coarse aggregates the usage shares are read from BG_BI.
    e->MixPer.BG_BI[0] = 60;
    e->MixPer.BG_BI[1] = 40;
    e->RATE_DECIMAL = u8("3");
    e->Calc();
    // The total uses b1 = 10 alone, not 10 + 6: (80000 - 10 x 1800) / 85 = 729.4. The coarse total
    // (100000 - 5 x 1800) / 85 = 1070.6 is then split 60 to 40 into 642.4 and 428.2.
    EXPECT_DOUBLE_EQ(e->GradedMix.S(1), 729.4);
    EXPECT_DOUBLE_EQ(e->GradedMix.G(1), 642.4);
    EXPECT_DOUBLE_EQ(e->GradedMix.G(2), 428.2);
    const QStringList lines = e->PicGrading.lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(0), u8("S      S1g   = {100 x S1 - b(S1 + ∑G)} / {100-(a+b)} = (80000 - 18000) / 85 = 729.4"));
    EXPECT_EQ(lines.at(1).left(15), u8("G      Ggt   = "));
    EXPECT_EQ(lines.at(2), u8("       G1g   = Ggt x G1사용%/100  = 1070.6 x 0.600 = 642.4"));
}

TEST(FieldMixGrading4, TwoAndTwoSplitTheTotalsByUsage)
{
    auto e = gradingEngine("입도보정4", {480, 320}, {600, 400}, {4, 2}, {6, 3}, "1");
    // With two fine and two coarse aggregates the shares come from SG_BI instead. 60 % and 40 % of
    // 768.9 give the 461.3 and 307.6 expected below.
    e->MixPer.SG_BI[0] = 60;
    e->MixPer.SG_BI[1] = 40;
    e->Calc();
    // Sgt = (80000 - 6 x 1800) / 90 = 768.9
    EXPECT_DOUBLE_EQ(e->GradedMix.S(1), 461.3);
    EXPECT_DOUBLE_EQ(e->GradedMix.S(2), 307.6);
}

TEST(FieldMixGrading4, TakesAAndBOfTheCallersFirstSlots)
{
    // The used slot S2 moves up to position 1 of the graded mix, but a is still taken from the
    // caller's slot S1. With the 5 of S2 the result would be 729.4.
    auto e = gradingEngine("입도보정4", {0, 800}, {1000}, {0, 5}, {10}, "1");
    e->Calc();
    // a of slot S1 is 0 though only S2 is used: (80000 - 10 x 1800) / 90
    EXPECT_DOUBLE_EQ(e->GradedMix.S(1), 688.9);
}

TEST(FieldMixGrading8, TotalsAndSharesOfTheFamily)
{
    auto e83 = gradingEngine("입도보정8-3", {800}, {600, 400}, {5}, {10, 6}, "1");
    e83->RATE_DECIMAL = u8("3");
    e83->Calc();
    const QStringList l83 = e83->PicGrading.lines();
    ASSERT_EQ(l83.size(), 5); // Sgt, one fine part, Ggt, two coarse parts
    EXPECT_EQ(l83.at(1).left(15), u8("       S1g   = "));
    EXPECT_TRUE(l83.at(1).contains(u8("Sgt x ( S1 / ∑S )")));
    // (80000 - (10 + 6) x 1800) / (100 - 21) = 648.1, times the share 1
    EXPECT_DOUBLE_EQ(e83->GradedMix.S(1), 648.1);

    auto e81 = gradingEngine("입도보정8-1", {800}, {600, 400}, {5}, {10, 6}, "1");
    e81->Calc();
    EXPECT_DOUBLE_EQ(e81->GradedMix.S(1), 648.1); // same total as 8-3 when a and b are those summed
    EXPECT_EQ(e81->PicGrading.rowCount(), 4);

    // This correction prints the formula on one line and the numbers on the next, so two
    // aggregates fill four rows.
    auto e82 = gradingEngine("입도보정8-2", {800}, {1000}, {5}, {10}, "1");
    e82->Calc();
    const QStringList l82 = e82->PicGrading.lines();
    ASSERT_EQ(l82.size(), 4);
    EXPECT_EQ(l82.at(0).left(12), u8("S     S1g = "));
    EXPECT_EQ(l82.at(1), u8("           = (80000 - (10x1800)) / 85 = 729.4"));
    EXPECT_EQ(l82.at(2).left(13), u8("G      G1g = "));
}

TEST(FieldMixGrading6, FinenessModulusThroughVolumes)
{
    // The path has several stages: masses corrected as in the common example, volumes from the
    // densities, the sand ratio S/a shifted by the fineness term, and masses again from the new
    // ratio. Each stage works on rounded values, so the order of rounding decides the last digit.
    auto e = gradingEngine("입도보정6", {800}, {1000}, {5}, {10}, "1");
    e->SG_FM = 2.9;
    e->ST_FM = 2.8;
    e->SG_MILDO = 2.6;
    e->BG_MILDO = 2.65;
    e->Calc();
    const QStringList lines = e->PicGrading.lines();
    ASSERT_EQ(lines.size(), 6);
    EXPECT_EQ(lines.at(2), u8("조립율보정     FM = (잔골재FM - 기준FM) x 5  = (2.9 - 2.8) x 5  = 0.5"));
    // Sg 729.4, Gg 1070.6; SV 280.5, GV 404.0; S/a 41.5; V 684.5
    EXPECT_EQ(lines.at(3), u8("S/a보정       S/a = (SV / (SV+GV)) x 100 + FM  = (280.5 / 684.5) x 100 + 0.5 = 41.5"));
    // The volume 684.5 is held and divided anew: 684.5 x 0.415 x 2.6 = 738.6 for the fine part and
    // 684.5 x 0.585 x 2.65 = 1061.1 for the coarse. The masses therefore need not add up to 1800
    // any more.
    EXPECT_DOUBLE_EQ(e->GradedMix.S(1), 738.6);
    EXPECT_DOUBLE_EQ(e->GradedMix.G(1), 1061.1);
    EXPECT_TRUE(lines.at(4).startsWith(u8("보정후S       S1g = ")));
}

TEST(FieldMixGrading6, WithoutDensitiesTheAggregatesStayAsSpecified)
{
    auto e = gradingEngine("입도보정6", {800}, {1000}, {5}, {10}, "1");
    e->Calc();
    // Without densities there are no volumes to divide, and the result falls back to the specified
    // mass, not to the 729.4 of the first stage. The sheet then has four rows instead of six.
    EXPECT_EQ(e->GradedMix.S(1), 800.0);
    EXPECT_EQ(e->GradedMix.G(1), 1000.0);
    EXPECT_EQ(e->PicGrading.rowCount(), 4);
}

// --- Distributed shares --------------------------------------------------------------------------------------------

TEST(FieldMixGrading3, SharesOfAAndTheirTexts)
{
    struct Case
    {
        double a1;
        // The value of a1 and, in brackets, its shares for G1 and G2. They follow the masses 600
        // to 400: 0.6 x 3.2 = 1.92 is rounded to 1.9 and the rest is 1.3; 0.6 x 3.3 = 1.98 becomes
        // 2.0 and the rest is again 1.3.
        const char* text;
    } cases[] = {{3.2, "3.2 (1.9,1.3)"}, {3.3, "3.3 (2.0,1.3)"}};
    for (const Case& c : cases) {
        auto e = gradingEngine("입도보정3", {800}, {600, 400}, {c.a1}, {2, 3}, "1");
        // Three modes act on one text: A_DECIMAL and B_DECIMAL on the value in front,
        // TN_DECIMALSIZE on the shares in brackets. That is why b1 reads 2.00 but its share 2.0.
        e->AbcdInput.A_DECIMAL[0] = u8("1");
        e->AbcdInput.B_DECIMAL[0] = u8("2");
        e->TN_DECIMALSIZE = u8("1");
        e->Calc();
        EXPECT_EQ(e->Abcd.IPDO3_A[0], u8(c.text));
        EXPECT_EQ(e->Abcd.IPDO3_B[0], u8("2.00 (2.0)"));
        // A position without a fine aggregate has no text at all, not a zero.
        EXPECT_TRUE(e->Abcd.IPDO3_A[1].isEmpty());
        EXPECT_NEAR(double(e->PicGradingHeight), 3 * 30.2362, 1e-9);
    }
}

TEST(FieldMixGrading3, RowsOfFractionsNameTheShares)
{
    auto e = gradingEngine("입도보정3", {500, 300}, {600, 400}, {4, 2}, {6, 3}, "1");
    e->TN_DECIMALSIZE = u8("2");
    e->Calc();
    const FieldMixSheetRow& row = e->PicGrading.rows.at(0);
    EXPECT_TRUE(row.fractionRow);
    // a1 = 4 splits by 600 to 400 into a1' = 2.4 and a1" = 1.6. The parts of b1 and b2 for S1
    // follow 500 / 800: b1' = 3.75 and b2' = 1.88. So (50000 - 4125) / 93.85 + (800 - 752) / 96.52
    // = 488.8 + 0.5 = 489.3.
    EXPECT_EQ(row.plainText(), u8("S1g       ( 100xS1-b1'(S1+G1))/(100 - (a1'+b1')) + ( a1\"xS1 - b2'xG2)/(100 - "
                                  "(a1\"+b2'))  = 489.3"));
    EXPECT_EQ(e->PicGrading.rowCount(), 4);
}

TEST(FieldMixGrading3, ThirdCoarseAggregateTakesTheRemainder)
{
    auto e = gradingEngine("입도보정3", {800}, {500, 300, 200}, {3.3}, {2, 3, 4}, "1");
    e->TN_DECIMALSIZE = u8("1");
    e->Calc();
    // 0.5 x 3.3 = 1.65 -> 1.7; 0.3 x 3.3 = 0.99 -> 1.0; the rest 0.6
    EXPECT_EQ(e->Abcd.IPDO3_A[0], u8("3.3 (1.7,1.0,0.6)"));
}

TEST(FieldMixGrading3, CoarseWithoutFineAggregateStaysAsSpecified)
{
    auto e = gradingEngine("입도보정3", {}, {600, 400}, {}, {2, 3}, "1");
    e->Calc();
    EXPECT_EQ(e->GradedMix.G(1), 600.0);
    EXPECT_EQ(e->GradedMix.G(2), 400.0);
    // The masses must also reach the final result, although the grading step had nothing to do and
    // drew no row.
    EXPECT_EQ(e->ResultMix.G(1), 600.0);
    EXPECT_TRUE(e->PicGrading.isEmpty());
}

TEST(FieldMixGrading7, ExchangesPairByPairWithTheCallersNumbers)
{
    auto e = gradingEngine("입도보정7-1", {800}, {1000}, {}, {}, "1");
    // The a and b lists are empty because this family reads the cross tables. In the line below,
    // g1s1 is the 10 from S_IN_G and s1g1 the 5 from G_IN_S: (80000 - 10 x 1800) / 85 = 729.4.
    e->AbcdInput.G_IN_S[0][0] = 5;
    e->AbcdInput.S_IN_G[0][0] = 10;
    e->Calc();
    ASSERT_EQ(e->PicGrading.rowCount(), 2);
    EXPECT_EQ(e->PicGrading.lines().at(0),
              u8("S11 ={100xS1-g1s1x(S1+G1)}/(100-g1s1-s1g1)=729.4 S1g =S1-(S1-S11) = 729.4"));

    // The caller's S2 and S3 in use: position 1 is named s2.
    auto m = gradingEngine("입도보정7-2", {0, 500, 300}, {400, 300, 300}, {}, {}, "1");
    m->Calc();
    EXPECT_TRUE(m->PicGrading.lines().at(0).startsWith(u8("S21 ={100xS2-g1s2x(S2+G1)}")));
    // two fine with three coarse: two rows each; three coarse with two fine: two rows each
    EXPECT_EQ(m->PicGrading.rowCount(), 10);
    EXPECT_NEAR(double(m->PicGradingHeight), 10 * 15.1181, 1e-9);
    // with the cross tables empty every exchange only rounds
    EXPECT_EQ(m->GradedMix.S(1), 500.0);
}

// --- Grading corrections II ----------------------------------------------------------------------------------------

TEST(FieldMixGrading9, WorkedLineTexts)
{
    auto e92 = gradingEngine("입도보정9-2", {800}, {1000}, {5}, {10});
    e92->Calc();
    EXPECT_EQ(e92->PicGrading.lines().at(0),
              u8("S1     S1g   = {100xS1 - b1(S1+(G1xS1비율))} / {100 - (a1+b1)} = 729"));
    auto e91 = gradingEngine("입도보정9-1", {800}, {1000}, {5}, {10});
    e91->Calc();
    EXPECT_TRUE(e91->PicGrading.lines().at(0).endsWith(u8("(S1 x (100+a1) - G1xb1) / 100 = 740")));
}

TEST(FieldMixGrading9, Family92GivesZeroWhenAPlusBReachesAHundred)
{
    auto e = gradingEngine("입도보정9-2", {500, 300}, {600, 400}, {40, 2}, {60, 3});
    e->Calc();
    // a1 + b1 is exactly 100 here. Only S1 becomes zero; S2, with its small a2 and b2, is still
    // worked.
    EXPECT_EQ(e->GradedMix.S(1), 0.0);
    EXPECT_NE(e->GradedMix.S(2), 0.0);
}

TEST(FieldMixGrading9, Percent91PassesTheG2SlotOnRounded)
{
    auto e = gradingEngine("입도보정9-1", {800}, {0, 600, 400}, {5}, {0, 10, 6});
    e->Calc();
    // The slots G2 and G3 are used, so position 1 stands for the caller's G2. The correction goes
    // by this code and not by the position.
    EXPECT_EQ(e->SlotCode.G(1), u8("G2"));
    EXPECT_EQ(e->GradedMix.S(1), 816.0); // (105 x 800 - 400 x 6) / 100
    EXPECT_EQ(e->GradedMix.G(2), 384.0); // (106 x 400 - 800 x 5) / 100
    // 600 is passed on, only rounded, and plays no part in the two results above. Its row comes
    // last, after those of S1 and G3.
    EXPECT_EQ(e->GradedMix.G(1), 600.0);
    const QStringList lines = e->PicGrading.lines();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(2), u8("G2     G2g   = 600"));
}

TEST(FieldMixGrading11, FineWithoutOversizeIsOnlyRounded)
{
    auto e = gradingEngine("입도보정11", {500.4, 300}, {1000}, {0, 5}, {10}, "1");
    e->Calc();
    // With a1 = 0 the fine aggregate is left out of the exchange altogether. The formula would
    // have given (50040 - 10 x 1500.4) / 90 = 389.3.
    EXPECT_DOUBLE_EQ(e->GradedMix.S(1), 500.4);
    EXPECT_DOUBLE_EQ(e->GradedMix.S(2), 200.0); // (30000 - 1300 x 10) / 85
    // the coarse total counts only S2: (100000 - 5 x 1300) / 85
    EXPECT_DOUBLE_EQ(e->GradedMix.G(1), 1100.0);
    const QStringList lines = e->PicGrading.lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines.at(3), u8("G1     G1g   = (100xG1 - a(S+G1)) / (100 - (a+b1))  = (100000 - 6500) / 85 = 1100.0"));
}

TEST(FieldMixGrading11, SeveralCoarseShareTheTotal)
{
    auto e = gradingEngine("입도보정11", {800}, {600, 400}, {5}, {10, 6}, "1");
    e->Calc();
    const QStringList lines = e->PicGrading.lines();
    // The coarse total has a row of its own, followed by one row for each coarse aggregate, which
    // takes its part by G1 / ΣG = 0.6 or 0.4.
    ASSERT_EQ(lines.size(), 5);
    EXPECT_TRUE(lines.at(2).startsWith(u8("G       Gg   = (100xG - a(S+G)) / (100 - (a+b))  = ")));
    EXPECT_TRUE(lines.at(3).contains(u8("(Gg x G1/ ΣG ) = ")));
}

TEST(FieldMixGradingSociety, RowsOfDrawnFormulas)
{
    auto e = gradingEngine("학회권장식", {800}, {1000}, {5}, {10});
    e->Calc();
    ASSERT_EQ(e->PicGrading.rowCount(), 2);
    // plainText writes each drawn fraction as (numerator)/(denominator). The numbers are 800 + 40
    // = 840, less 1000 x 10 / 100 = 100 times the share of S1 among the fine aggregates, which is
    // 1 with a single one.
    EXPECT_EQ(e->PicGrading.rows.at(0).plainText(),
              u8("S1     S1g   = (S1+(S1xa1)/(100))-(((G1xb1)/(100))x((S1)/(ΣS))) = 840 - (100 x 1) = 740"));
    EXPECT_NEAR(double(e->PicGradingHeight), 60.4724, 1e-9);
}

TEST(FieldMixGradingNone, CopiesUnroundedAndShowsRounded)
{
    auto e = gradingEngine("입도보정안함", {800.44}, {1000.26}, {5}, {10}, "1");
    e->Calc();
    // The mass keeps all its digits and the mode acts only on the printed line, so the sheet shows
    // 800.4 while the mix holds 800.44.
    EXPECT_DOUBLE_EQ(e->GradedMix.S(1), 800.44);
    EXPECT_DOUBLE_EQ(e->GradedMix.G(1), 1000.26);
    EXPECT_EQ(e->PicGrading.lines(), QStringList({u8("S1     S1g   = 800.4"), u8("G1     G1g   = 1000.3")}));
}

// --- By aggregate count
// ------------------------------------------------------------------------------------------------

TEST(FieldMixGrading10, TwoFineOneCoarse)
{
    for (const char* bj1 : {"입도보정10", "입도보정12"}) {
        auto e = gradingEngine(bj1, {500, 300}, {1000}, {5, 3}, {10}, "2");
        e->Calc();
        // G1 is divided over the fine aggregates by mass, 625 to S1 and 375 to S2: (50000 - 10 x
        // 1125) / 85 = 455.88 and (30000 - 10 x 675) / 87 = 267.24. Both corrections agree on this
        // and part only at G1.
        EXPECT_DOUBLE_EQ(e->GradedMix.S(1), 455.88) << bj1;
        EXPECT_DOUBLE_EQ(e->GradedMix.S(2), 267.24) << bj1;
        const bool ten = u8(bj1) == u8("입도보정10");
        EXPECT_DOUBLE_EQ(e->GradedMix.G(1), ten ? 1076.97 : 1076.88) << bj1;
        EXPECT_EQ(e->PicGrading.rowCount(), ten ? 4 : 5) << bj1;
    }
}

TEST(FieldMixGrading10, TwoAndTwoPairBySlotCodes)
{
    // slots G1 and G3: crossed pairs
    auto crossed = gradingEngine("입도보정10", {500, 300}, {600, 0, 400}, {4, 2}, {6, 0, 3}, "1");
    crossed->Calc();
    EXPECT_TRUE(crossed->PicGrading.lines().at(0).contains(u8("{100xS1 - (b3(S1+G3))}")));
    EXPECT_EQ(crossed->PicGrading.rowCount(), 4);
    // slots G1 and G2: the G2 aggregate is passed on unchanged, not even rounded
    auto withG2 = gradingEngine("입도보정10", {500, 300}, {600, 400.04}, {4, 2}, {6, 3}, "0");
    withG2->Calc();
    // Mode 0 would have made this 400, so the odd input proves that the value skips the rounding.
    EXPECT_DOUBLE_EQ(withG2->GradedMix.G(2), 400.04);
    EXPECT_EQ(withG2->PicGrading.rowCount(), 5);
    // slots G2 and G3: straight pairs
    auto straight = gradingEngine("입도보정10", {500, 300}, {0, 600, 400}, {4, 2}, {0, 6, 3}, "1");
    straight->Calc();
    EXPECT_TRUE(straight->PicGrading.lines().at(0).contains(u8("{100xS1 - (b2(S1+G2))}")));
}

TEST(FieldMixGrading12, TwoFineOneCoarseWorksheetAlignsTheSecondPartUnderTheFirst)
{
    auto e = gradingEngine("입도보정12", {500, 300}, {1000}, {5, 3}, {10}, "2");
    e->Calc();
    const QStringList lines = e->PicGrading.lines();
    ASSERT_EQ(lines.size(), 5);
    // Ten blanks, then " + " and " = " each right-aligned in five cells.
    EXPECT_EQ(lines.at(2), u8("G1     G1g   = {100x(G1xS1비율) - a1(S1+G1xS1비율)}  / {100-(b1+a1)}"));
    EXPECT_EQ(lines.at(3), u8("             +  {100x(G1xS2비율) - a2(S2+G1xS2비율)}  / {100-(b1+a2)}"));
    // The 625 and 375 of G1 are worked as two separate parts: 5 x (500 + 625) = 5625 and 3 x (300
    // + 375) = 2025. The quotients 669.12 and 407.76 add up to 1076.88, which with the fine
    // results 455.88 and 267.24 makes 1800 again.
    EXPECT_EQ(lines.at(4), u8("             = (62500 - 5625) / 85 + (37500 - 2025) / 87 = 1076.88"));
}

TEST(FieldMixGrading12, CountsOutsideItsCasesLeaveTheAggregatesAsSpecified)
{
    auto three = gradingEngine("입도보정12", {400, 300, 100}, {1000}, {3, 2, 1}, {5});
    three->Calc();
    EXPECT_TRUE(three->PicGrading.isEmpty());
    // No row was added, so the height is exactly zero and needs no tolerance.
    EXPECT_EQ(three->PicGradingHeight, 0.0L);
    EXPECT_EQ(three->GradedMix.S(1), 400.0);
    EXPECT_EQ(three->GradedMix.G(1), 1000.0);
    EXPECT_EQ(three->ResultMix.S(3), 100.0);

    // One fine with two coarse aggregates is another combination this correction does not handle.
    // As above, the sheet stays empty and the specified masses go through to the final result.
    auto oneTwo = gradingEngine("입도보정12", {800}, {600, 400}, {5}, {10, 6});
    oneTwo->Calc();
    EXPECT_TRUE(oneTwo->PicGrading.isEmpty());
    EXPECT_EQ(oneTwo->ResultMix.G(2), 400.0);
}

} // namespace

} // namespace fieldmix_field_mix_grading_test
