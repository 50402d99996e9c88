/*
 * Pins down by worked numbers how the admixture tests turn readings into results, means, a lot
 * decision, standard keys and stored field names. The calculation cases are tables: each entry
 * pairs a test definition with cells typed as row@column=value and the cells expected afterwards,
 * and the shared run function takes the entries one by one. The decision cases add the expected
 * verdict as a last member. The final two tests calculate nothing and question the definitions
 * directly, so a renamed row, key or column shows up there even when the arithmetic still holds.
 */
#include "AggregateRecord.h"
#include "TrialCalcCases.h"
#include "testrecords/core/AdmixtureTests.h"
#include "testrecords/core/MineralAdmixtureTests.h"
#include "testrecords/core/TrialTestCalc.h"

#include <gtest/gtest.h>

namespace {

// The worked examples of the five mineral-admixture tests.
TEST(MineralAdmixtureTests, WorkedExamples)
{
    // A trial whose readings add up to 0 holds no data: its results stay blank and the mean skips
    // it. A trial with just one reading still counts, the blank taken as 0, so moisture gives 0.0
    // and the mean of 0.0 and 0.2 is 0.1. Intermediates are rounded before use: 5.3 / 4.6 = 1.152
    // becomes 1.2, and 1.2 × 0.10 / 1.00 × 100 = 12.0, where the unrounded factor would give 11.5.
    // Likewise 0.0123 × (100 + 8) = 1.3284 becomes 1.3 and F is 98.70, not 98.67. Blank decimals
    // fall back to the row's own default, none for the activity index.
    const CalcCase cases[] = {
        {"moisture: typed weighings shown with four decimals",
         FlyAshMoistureDef,
         {"M1@1=200", "M2@1=0.25"},
         {"M1@1=200.0000", "M2@1=0.2500", "수분@1=0.1", "수분@2=", "수분@평균=0.1"}},
        {"moisture: the mean of 0.1 and 0.2 rounds half away from zero",
         FlyAshMoistureDef,
         {"M1@1=200", "M2@1=0.25", "M1@2=100", "M2@2=0.2"},
         {"수분@2=0.2", "수분@평균=0.2"}},
        {"moisture: two zero weighings are emptied and not counted",
         FlyAshMoistureDef,
         {"M1@1=0", "M2@1=0", "M1@2=100", "M2@2=0.2"},
         {"M1@1=", "M2@1=", "수분@1=", "수분@평균=0.2"}},
        {"moisture: a weighing nobody made stays blank, the trial counts",
         FlyAshMoistureDef,
         {"M1@1=200", "M1@2=100", "M2@2=0.2"},
         {"M1@1=200.0000", "M2@1=", "수분@1=0.0", "수분@평균=0.1"}},
        {"fineness: the sieve correction is rounded before it is used",
         FlyAshFinenessDef,
         {"R1@1=5.3", "R@1=4.6", "M1@1=1.00", "M2@1=0.10"},
         {"C@1=1.2", "잔분@1=12.0", "R1@1=5.3", "M1@1=1.00"}},
        {"fineness: mean of 12.0 and 11.0",
         FlyAshFinenessDef,
         {"R1@1=5", "R@1=5", "M1@1=1", "M2@1=0.12", "R1@2=5", "R@2=5", "M1@2=1", "M2@2=0.11"},
         {"잔분@1=12.0", "잔분@2=11.0", "C@3=", "잔분@평균=11.5"}},
        {"silica fume: Rc at one decimal", SilicaFumeResidueDef, {"RS@1=0.05", "C@1=10"}, {"RC@1=5.5", "F@1=94.5"}},
        {"silica fume: F from the rounded Rc at two decimals",
         SilicaFumeResidueDef,
         {"RS@1=0.0123", "C@1=8", "F@DECIMAL=2"},
         {"RC@1=1.3", "F@1=98.70", "F@평균=98.70"}},
        {"silica fume: Rs and C adding up to 0 hold no data",
         SilicaFumeResidueDef,
         {"RS@1=0.05", "C@1=-0.05"},
         {"RC@1=", "F@1=", "F@평균="}},
        {"flow ratio at blank decimals", FlowRatioDef, {"L1@1=180", "L2@1=171"}, {"F@1=95.0"}},
        {"flow ratio at 0 decimals", FlowRatioDef, {"L1@1=180", "L2@1=171", "F@DECIMAL=0"}, {"F@1=95"}},
        {"flow ratio: mean of three",
         FlowRatioDef,
         {"L1@1=100", "L2@1=95", "L1@2=100", "L2@2=96", "L1@3=100", "L2@3=97"},
         {"F@평균=96.0"}},
        {"activity index at blank decimals", ActivityIndexDef, {"7일C1@1=42.5", "7일C2@1=36.1"}, {"7일A@1=85"}},
        {"activity index at one decimal",
         ActivityIndexDef,
         {"7일C1@1=42.5", "7일C2@1=36.1", "7일A@DECIMAL=1"},
         {"7일A@1=84.9"}},
        {"activity index: each age counts its own trials",
         ActivityIndexDef,
         {"28일C1@1=100", "28일C2@1=85", "28일C1@3=100", "28일C2@3=86", "91일C1@1=50", "91일C2@1=50"},
         {"28일A@2=", "28일A@평균=86", "91일A@평균=100", "7일A@평균="}},
    };
    for (const CalcCase& c : cases)
        run(c);
}

// The worked examples of the seven chemical-admixture tests.
TEST(AdmixtureTests, WorkedExamples)
{
    // Ratios are second reading over reference times 100, differences keep their sign. A zero or
    // blank reference must not divide: the result is 0.0 and enters the mean, so 0.0 and 90.0 give
    // 45.0. The first length-change trial, 0.03 and -0.03, adds up to 0 and is left out, while two
    // negative readings are valid: -0.030 / -0.025 gives 120.0. Unit water is 12.6 / 160 × 2350 =
    // 185.06, shown as 185.1, against 166.7, so the reduction is 18.4 / 185.1 = 9.9 %. W1 and W2
    // get no mean, only WR does.
    const CalcCase cases[] = {
        {"bleeding ratio", BleedingRatioDef, {"B2@1=2.40", "B1@1=3.00"}, {"B@1=80.0", "B@평균=80.0"}},
        {"bleeding ratio: no reference gives 0 and counts",
         BleedingRatioDef,
         {"B2@1=1.5", "B1@1=0", "B2@2=2.7", "B1@2=3.0"},
         {"B@1=0.0", "B@2=90.0", "B@평균=45.0"}},
        {"setting-time difference",
         SettingDifferenceDef,
         {"T12@1=420", "T11@1=360", "T22@1=560", "T21@1=600"},
         {"T1@1=60.0", "T2@1=-40.0"}},
        {"setting-time difference: mean of 60.0 and 75.0",
         SettingDifferenceDef,
         {"T12@1=420", "T11@1=360", "T12@2=435", "T11@2=360"},
         {"T1@평균=67.5", "T2@평균="}},
        {"setting-time difference at 0 decimals",
         SettingDifferenceDef,
         {"T12@1=420", "T11@1=360", "T12@2=435", "T11@2=360", "T1@DECIMAL=0"},
         {"T1@1=60", "T1@2=75", "T1@평균=68"}},
        {"strength ratio at three ages",
         StrengthRatioDef,
         {"S12@1=25.3", "S11@1=24.1", "S12@2=24.8", "S11@2=24.6", "S22@1=30", "S21@1=28", "S22@2=30", "S32@1=38.6",
          "S31@1=40", "S3@DECIMAL=0"},
         {"S1@1=105.0", "S1@2=100.8", "S1@3=", "S1@평균=102.9", "S2@1=107.1", "S2@2=0.0", "S2@평균=53.6", "S3@1=97"}},
        {"length-change ratio",
         LengthChangeRatioDef,
         {"L2@2=0.045", "L1@2=0.050", "L2@3=-0.030", "L1@3=-0.025", "L2@1=0.03", "L1@1=-0.03"},
         {"L@1=", "L@2=90.0", "L@3=120.0", "L@평균=105.0"}},
        {"length-change ratio at two decimals",
         LengthChangeRatioDef,
         {"L2@1=0.045", "L1@1=0.050", "L2@2=0.09555", "L1@2=0.1", "L@DECIMAL=2"},
         {"L@1=90.00", "L@2=95.55", "L@평균=92.78"}},
        {"total alkali", TotalAlkaliDef, {"MA@1=5", "RA@1=4", "RM@DECIMAL=2"}, {"RM@1=0.20", "RM@평균=0.20"}},
        {"total alkali: three trials",
         TotalAlkaliDef,
         {"MA@1=5", "RA@1=4", "MA@2=5", "RA@2=4.2", "MA@3=5", "RA@3=3.8", "RM@DECIMAL=2"},
         {"RM@1=0.20", "RM@2=0.21", "RM@3=0.19", "RM@평균=0.20"}},
        {"total alkali: a blank Ra counts as 0",
         TotalAlkaliDef,
         {"MA@1=5", "RA@1=4", "MA@2=5", "RM@DECIMAL=2"},
         {"RM@2=0.00", "RM@평균=0.10"}},
        {"slump and air change",
         SlumpAirChangeDef,
         {"S0@1=21.0", "S60@1=18.5", "S0@2=21.0", "S60@2=18.0", "A0@1=4.5", "A60@1=3.8", "A0@2=4.0", "A60@2=5.5"},
         {"SD@1=2.5", "SD@2=3.0", "SD@평균=2.8", "AD@1=0.7", "AD@2=-1.5", "AD@평균=-0.4"}},
        {"water reduction from the rounded unit water contents",
         WaterReductionDef,
         {"M1@1=2350", "MW1@1=12.6", "MB1@1=160", "M2@1=2360", "MW2@1=11.3", "MB2@1=160", "M1@2=2350", "MW1@2=12.6",
          "MB1@2=160", "M2@2=2360", "MW2@2=11.722", "MB2@2=160"},
         {"W1@1=185.1", "W2@1=166.7", "WR@1=9.9", "W2@2=172.9", "WR@2=6.6", "WR@평균=8.3", "W1@평균="}},
        {"water reduction: a blank mb2",
         WaterReductionDef,
         {"M1@1=2350", "MW1@1=12.6", "MB1@1=160", "M2@1=2360", "MW2@1=11.3"},
         {"W2@1=0.0", "WR@1=100.0"}},
    };
    for (const CalcCase& c : cases)
        run(c);
}

// Every mean is judged against its standard and one failure fails the lot; limits below zero keep their sign.
TEST(AdmixtureTests, LotDecisionJudgesEveryResultWithSignedLimits)
{
    // The last member is the expected verdict. Strength ratio passes at two ages (105.2 and 104.0
    // against 95) but 99.0 misses 100, which fails the whole lot. Limits are inclusive: 4.0 - 5.5
    // = -1.5 passes on the lower limit and 4.0 - 5.6 = -1.6 fails; losing the minus sign of the
    // limit would turn these verdicts around. A result without a standard, such as the slump here,
    // does not keep the lot from passing, and a standard without any readings gives an empty
    // verdict rather than a failure.
    const CalcCase cases[] = {
        {"strength ratio: one age below its standard",
         StrengthRatioDef,
         {"S12@1=105.2", "S11@1=100", "S22@1=104", "S21@1=100", "S32@1=99", "S31@1=100", "S1@품질기준=95 이상",
          "S2@품질기준=95 이상", "S3@품질기준=100 이상"},
         {"S1@평균=105.2", "S3@평균=99.0"},
         "불합격"},
        {"setting time: -40 lies within -60 to 90",
         SettingDifferenceDef,
         {"T12@1=560", "T11@1=600", "T1@품질기준=-60 이상 90 이하", "T22@1=600", "T21@1=560",
          "T2@품질기준=-60 이상 90 이하"},
         {"T1@평균=-40.0"},
         "합격"},
        {"setting time: -70 lies below -60",
         SettingDifferenceDef,
         {"T12@1=530", "T11@1=600", "T1@품질기준=-60 이상 90 이하"},
         {"T1@평균=-70.0"},
         "불합격"},
        {"air change: -1.5 on the lower limit, slump without standard",
         SlumpAirChangeDef,
         {"S0@1=21", "S60@1=18", "A0@1=4.0", "A60@1=5.5", "AD@품질기준=-1.5 이상 1.5 이하"},
         {"AD@평균=-1.5"},
         "합격"},
        {"air change: -1.6 below the lower limit",
         SlumpAirChangeDef,
         {"A0@1=4.0", "A60@1=5.6", "AD@품질기준=-1.5 이상 1.5 이하"},
         {},
         "불합격"},
        {"no trial with data empties the decision", BleedingRatioDef, {"B@품질기준=75 이하"}, {"B@평균="}, ""},
    };
    for (const CalcCase& c : cases)
        run(c);

    // A decision cell relabelled as the receipt date keeps what was typed.
    AggregateRecord rec(BleedingRatioDef());
    // The relabelling has to come before the calculation, which is what must notice that the cell
    // no longer holds a verdict.
    Grid_SetNamedOffset(rec.a, "DECISION", "입고일자", -1);
    rec.head("DECISION", "2026-03-02");
    // Readings and standard are chosen to give a real verdict: 2.4 / 3.0 × 100 = 80.0 exceeds 75,
    // so a calculation that still wrote its decision would replace the date with 불합격.
    Grid_SetCellByNames(rec.c, "품질기준", "B", "75 이하");
    Grid_SetCellByNames(rec.c, "1회", "B2", "2.4");
    Grid_SetCellByNames(rec.c, "1회", "B1", "3.0");
    rec.calc(0);
    EXPECT_EQ(rec.head("DECISION"), "2026-03-02");
}

// Tests that serve several materials read their keys under the material of the record's group.
TEST(MineralAdmixtureTests, KeysFollowTheMaterialGroup)
{
    // One material group with the keys expected for it; an empty key means that the test has no
    // standard to look up for that group.
    struct KeyCase
    {
        const char* group;
        QString flow, activity28;
    };
    // The group is matched by the material word it contains, not as a whole, so "플라이애시 2종" still
    // finds fly ash. The two tests serve different materials: silica fume has an activity index
    // key but no flow ratio key.
    const KeyCase cases[] = {
        {"고로슬래그미분말", "플로값비(슬래그미분말)", "활성도지수28일(슬래그미분말)"},
        {"플라이애시 2종", "플로값비(플라이애시)", "활성도지수28일(플라이애시)"},
        // Slag powder is tried first.
        {"슬래그미분말 플라이애시 혼합", "플로값비(슬래그미분말)", "활성도지수28일(슬래그미분말)"},
        {"실리카퓸", "", "활성도지수28일(실리카퓸)"},
        {"혼화제", "", ""},
        {"", "", ""},
    };
    for (const KeyCase& k : cases) {
        SCOPED_TRACE(k.group);
        EXPECT_EQ(FlowRatioDef().itemKey(FlowRatioDef().row("F")->userCd, k.group), k.flow);
        EXPECT_EQ(ActivityIndexDef().itemKey(ActivityIndexDef().row("28일A")->userCd, k.group), k.activity28);
    }
    // The key for the related standard goes through the same material substitution as the row
    // keys, and it is the 7-day one, not the 28-day one checked above.
    EXPECT_EQ(ActivityIndexDef().itemKey(ActivityIndexDef().relatedStdUserCd, "실리카퓸"), "활성도지수7일(실리카퓸)");
    // Keys without a material word stand as written.
    EXPECT_EQ(TotalAlkaliDef().itemKey(TotalAlkaliDef().row("RM")->userCd, "아무거나"), "전체알카리량(혼화제)");
}

// The stored fields are the table's columns: readings and results per trial, the result's standard, unit and
// decimals; computed intermediates and means are not stored.
TEST(AdmixtureTests, StoredFieldsOfEveryTest)
{
    // A sample of fields per test, not the full list. The trial number is appended to the
    // reading's name, with an underscore in some tables: M23 is M2 in trial 3, S12_1 is S12 in
    // trial 1. In the fineness test R11 is trial 1 of row R1, while R1 is trial 1 of row R.
    // RESULT2_3 is the second result row in trial 3.
    const QList<QPair<const TestRecordDef*, QStringList>> cases = {
        {&FlyAshMoistureDef(), {"M11", "M23", "RESULT1_3"}},
        {&FlyAshFinenessDef(), {"R11", "R1", "R3", "M21", "RESULT1_1"}},
        {&SilicaFumeResidueDef(), {"RS1", "C3", "RESULT1_2"}},
        {&FlowRatioDef(), {"L11", "L23", "RESULT1_3"}},
        {&ActivityIndexDef(), {"C71_1", "C282_2", "C912_3", "RESULT3_3"}},
        {&BleedingRatioDef(), {"B21", "B13", "RESULT1_1"}},
        {&SettingDifferenceDef(), {"T12_1", "T21_3", "RESULT2_3"}},
        {&StrengthRatioDef(), {"S12_1", "S31_3", "RESULT3_1"}},
        {&LengthChangeRatioDef(), {"L2_1", "L1_3", "RESULT1_2"}},
        {&TotalAlkaliDef(), {"MA1", "RA3", "RESULT1_3"}},
        {&SlumpAirChangeDef(), {"S01", "S603", "A601", "RESULT2_1"}},
        {&WaterReductionDef(), {"M11", "MW23", "MB13", "RESULT1_3"}},
    };
    for (const auto& [def, fields] : cases) {
        SCOPED_TRACE(def->programId.toStdString());
        EXPECT_EQ(def->trials, 3);
        EXPECT_FALSE(def->prints);
        for (const QString& f : fields)
            EXPECT_TRUE(def->trialFields().contains(f)) << f.toStdString();
        // These prefixes belong to computed rows: the unit waters W1 and W2, the sieve correction
        // C and the residue RC. The underscore in "C_" matters, since readings such as C3 and
        // C71_1 are stored and must pass. A new reading whose field starts with W would fail here.
        for (const QString& f : def->trialFields())
            EXPECT_FALSE(f.startsWith("W") || f.startsWith("C_") || f.startsWith("RC")) << f.toStdString();
        for (const TestItemRow* r : def->resultRows())
            EXPECT_TRUE(r->allowField.isEmpty());
    }
}

} // namespace
