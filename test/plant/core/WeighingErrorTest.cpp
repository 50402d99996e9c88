// The weighing error and its verdict: one mass against its field mix, the tolerance texts, and the judgement of a
// whole weighing with its group sums.
#include "plant/weighing/core/WeighingError.h"

#include "WeighingTestSupport.h"

#include "common/TestDb.h"
#include "qcdb/core/QcDatabase.h"

#include <gtest/gtest.h>

namespace plant_weighing_error_test {

using namespace weighing;
using weighingtest::q;

namespace {

JudgeSettings settings(int decimals)
{
    JudgeSettings s;
    s.decimals = decimals;
    return s;
}

const char* verdictName(Verdict v)
{
    return v == Verdict::Pass ? "pass" : v == Verdict::Fail ? "fail" : "keep";
}

} // namespace

TEST(WeighingJudgeMass, ErrorTextAndVerdict)
{
    const struct
    {
        double field, measured;
        int decimals;
        const char* tolerance;
        const char* error;
        Verdict verdict;
    } cases[] = {
        {500, 510, 0, "±2", "2", Verdict::Pass}, // both ends pass
        {500, 510, 0, "±1", "2", Verdict::Fail},
        {2500, 2499, 1, "±1", "0.0", Verdict::Pass}, // -0.04 rounds to 0, written without a sign
        {1000, 0, 0, "±1", "-100", Verdict::Fail},   // nothing weighed
        {1000, 1012, 0, "±1", "1", Verdict::Pass},   // the rounded error is compared
        {1000, 1012, 1, "±1", "1.2", Verdict::Fail},
        {1000, 995, 1, "±1", "-0.5", Verdict::Pass},
        {1000, 1005, 0, "±1", "1", Verdict::Pass}, // 0.5 rounds away from zero
        {1000, 995, 0, "±1", "-1", Verdict::Pass},
        {-200, -210, 0, "±5", "5", Verdict::Pass}, // a negative field mix is divided by as well
        {0, 5, 0, "±1", "", Verdict::Fail},        // weighed without a field mix: no error, fails
        {0, 5, 1, "-1~2", "", Verdict::Fail},
        {0, 0, 0, "±1", "0", Verdict::Pass}, // nothing against nothing
        {0, 0, 1, "±1", "0.0", Verdict::Pass},
        {1000, 1010, 0, "10", "1", Verdict::Pass}, // a plain number is a limit either side
        {1000, 1120, 0, "10", "12", Verdict::Fail},
        {1000, 1020, 0, "1.5", "2", Verdict::Fail},
        {1000, 1010, 0, "5", "1", Verdict::Pass},
        {1000, 1010, 0, "±", "1", Verdict::Keep}, // no limit after the sign
        {1000, 1010, 0, "± ", "1", Verdict::Keep},
        {1000, 1010, 0, "", "1", Verdict::Keep},
        {1000, 990, 0, "-1~2", "-1", Verdict::Pass},
        {1000, 1025, 1, "-1~2", "2.5", Verdict::Fail},
        {1000, 990, 0, "2~-1", "-1", Verdict::Pass},
        {1000, 980, 0, "-3--1", "-2", Verdict::Pass},
        {1000, 1000, 0, "-3--1", "0", Verdict::Fail},
        {1000, 980, 0, "-2", "-2", Verdict::Keep},     // one limit only
        {1000, 1010, 0, "±1.5%", "1", Verdict::Pass},  // the limit's number reading stops at the unit
        {1000, 1030, 1, "-2~3", "3.0", Verdict::Pass}, // both limits of a range belong to it
        {1000, 980, 1, "-2~3", "-2.0", Verdict::Pass},
        {1000, 1031, 1, "-2~3", "3.1", Verdict::Fail},
        {1000, 1010, 0, "5~", "1", Verdict::Keep}, // a range with one side missing
        {1000, 1010, 0, "-5", "1", Verdict::Keep},
    };
    for (const auto& c : cases) {
        const Judgement j = judgeMass(c.field, c.measured, q(c.tolerance), settings(c.decimals));
        const QString where =
            QStringLiteral("%1/%2 d%3 %4").arg(c.field).arg(c.measured).arg(c.decimals).arg(q(c.tolerance));
        EXPECT_EQ(j.error, q(c.error)) << where.toStdString();
        EXPECT_STREQ(verdictName(j.verdict), verdictName(c.verdict)) << where.toStdString();
    }
}

TEST(WeighingTolerance, SplitIntoUpperAndLower)
{
    const struct
    {
        const char* text;
        const char* upper;
        const char* lower;
    } cases[] = {
        {"-1~2", "2", "-1"},   {"2~-1", "2", "-1"},
        {"3--5", "3", "-5"},   {"3--2", "3", "-2"},
        {"1-3", "3", "1"},     {"1,3", "3", "1"},
        {"-1,2", "2", "-1"},   {"-3-5", "5", "-3"},
        {"-5-3", "3", "-5"},   {"-3--1", "-1", "-3"},
        {"-2", "", "-2"},      {"0.5", "", ""},
        {"", "", ""},          {"1.5~-0.5", "1.5", "-0.5"},
        {"2~2", "2", "2"},     {" -1 ~ 2 ", " 2 ", " -1 "},
        {"1-3,5", "5", "1-3"}, // a comma after a single "-" separates the limits
        {"-3-2", "2", "-3"},   {"5~", "5", ""},
    };
    for (const auto& c : cases) {
        const ToleranceLimits l = Tolerance_Split(q(c.text));
        EXPECT_EQ(l.upper, q(c.upper)) << c.text;
        EXPECT_EQ(l.lower, q(c.lower)) << c.text;
        const ToleranceLimits p = Tolerance_Parse(q(c.text));
        EXPECT_EQ(p.upper, l.upper);
        EXPECT_EQ(p.lower, l.lower);
    }
}

TEST(WeighingTolerance, ShownWithThePlusMinusSign)
{
    const struct
    {
        const char* set;
        const char* shown;
    } cases[] = {{"2", "±2"},      {" 2 ", "±2"},    {"1.5", "±1.5"},  {"10", "±10"}, {"0.5", "±0.5"}, {"±2", "±2"},
                 {"±1.5", "±1.5"}, {"-1~2", "-1~2"}, {"3--2", "3--2"}, {"", ""},      {"-2", "-2"},    {"+2", "+2"},
                 {"1,5", "1,5"},   {"±", "±"},       {"5", "±5"},      {"%", "±%"}};
    for (const auto& c : cases)
        EXPECT_EQ(toleranceText(q(c.set)), q(c.shown)) << c.set;
}

TEST(WeighingJudgeSettings, WordsAndDecimalsFromTheSiteOptions)
{
    const struct
    {
        const char* option;
        const char* pass;
        const char* fail;
    } words[] = {{"적합/부적합", "적합", "부적합"},
                 {"양호/불량", "양호", "불량"},
                 {"적합 양호", "양호", "불량"},
                 {"", "합격", "불합격"},
                 {"합격/불합격", "합격", "불합격"}};
    for (const auto& w : words) {
        JudgeSettings s;
        setVerdictWords(s, q(w.option));
        EXPECT_EQ(s.pass, q(w.pass)) << w.option;
        EXPECT_EQ(s.fail, q(w.fail)) << w.option;
    }
    const struct
    {
        const char* option;
        int decimals;
    } decimals[] = {{"1", 1}, {" 1 ", 1}, {"2", 0}, {"", 0}, {"0", 0}, {"1자리", 0}};
    for (const auto& d : decimals)
        EXPECT_EQ(errorDecimals(q(d.option)), d.decimals) << d.option;
}

// --- a whole weighing ---------------------------------------------------------------------------------------------

namespace {

struct SlotCells
{
    const char* slot;
    const char* batch;
    const char* field;
    const char* measured;
    const char* tolerance;
};

WeighingAnalysis analysisOf(std::initializer_list<SlotCells> cells)
{
    WeighingAnalysis a;
    for (const SlotCells& c : cells) {
        AnalysisColumn& col = a.slot[slotOf(q(c.slot))];
        col.batch = q(c.batch);
        col.field = q(c.field);
        col.measured = q(c.measured);
        col.tolerance = q(c.tolerance);
    }
    return a;
}

std::array<QString, kGroupCount> switchesWith(const char* column, const char* value)
{
    WeighingOptions o;
    o.set.values.insert(q(column), q(value));
    return sumSwitches(o);
}

const AnalysisColumn& at(WeighingAnalysis& a, const char* slot)
{
    return weighingtest::slotAt(a, slot);
}

} // namespace

TEST(WeighingErrorJudge, UsedSlotsAreJudgedOthersKeepTheirTexts)
{
    WeighingAnalysis a = analysisOf({
        {"C1", "320", "320", "321", "±2"},
        {"S2", "", "800", "900", "±2"},    // not in the design: not judged
        {"W2", "", "12", "12", "±3"},      // a water the correction adds is judged by its field mix
        {"W1", "160", "", "160", "±3"},    // a designed water the field mix does not name is not
        {"AD3", "2.00", "2.00", "", "±3"}, // nothing weighed: neither error nor verdict
        {"G1", "900", "900", "910", "±"},  // no limit: the old word stays
        {"B1", "0", "50", "49", "±5"},     // a specified 0 is still a used slot
    });
    a.slot[slotOf("S2")].error = q("old");
    a.slot[slotOf("S2")].verdict = q("old");
    a.slot[slotOf("W1")].verdict = q("old");
    a.slot[slotOf("G1")].verdict = q("불합격");
    JudgeSettings s = settings(1);
    setVerdictWords(s, q("적합"));
    ASSERT_TRUE(Error_Judge(a, switchesWith("SUMS_DIV", ""), s).ok);
    EXPECT_EQ(at(a, "C1").error, q("0.3"));
    EXPECT_EQ(at(a, "C1").verdict, q("적합"));
    EXPECT_EQ(at(a, "S2").error, q("old"));
    EXPECT_EQ(at(a, "S2").verdict, q("old"));
    EXPECT_EQ(at(a, "W2").error, q("0.0"));
    EXPECT_EQ(at(a, "W2").verdict, q("적합"));
    EXPECT_EQ(at(a, "W1").verdict, q("old"));
    EXPECT_EQ(at(a, "AD3").error, QString());
    EXPECT_EQ(at(a, "AD3").verdict, QString());
    EXPECT_EQ(at(a, "G1").error, q("1.1"));
    EXPECT_EQ(at(a, "G1").verdict, q("불합격"));
    EXPECT_EQ(at(a, "B1").error, q("-2.0"));
    EXPECT_EQ(at(a, "B1").verdict, q("적합"));
}

TEST(WeighingErrorJudge, AGroupWithItsSwitchIsJudgedOnItsSums)
{
    // S1 and S2 used; S3 not used but with an old error, which the sum empties.
    const auto sands = [] {
        WeighingAnalysis a = analysisOf({{"S1", "500", "510", "520", "±1"}, {"S2", "300", "305", "300", "±1"}});
        a.slot[slotOf("S3")].error = q("old");
        a.slot[slotOf("S3")].verdict = q("old");
        return a;
    };
    WeighingAnalysis a = sands();
    ASSERT_TRUE(Error_Judge(a, switchesWith("SUMS_DIV", "Y"), settings(1)).ok);
    EXPECT_EQ(at(a, "S1").error, q("0.6")); // (820 - 815) / 815
    EXPECT_EQ(at(a, "S1").verdict, q("합격"));
    for (const char* s : {"S2", "S3", "S4"}) {
        EXPECT_EQ(at(a, s).error, QString()) << s;
        EXPECT_EQ(at(a, s).verdict, QString()) << s;
    }
    // Only "Y" itself sums.
    for (const char* off : {"y", "Y ", " Y", "N", ""}) {
        WeighingAnalysis b = sands();
        ASSERT_TRUE(Error_Judge(b, switchesWith("SUMS_DIV", off), settings(1)).ok);
        EXPECT_EQ(at(b, "S1").error, q("2.0")) << off;
        EXPECT_EQ(at(b, "S2").error, q("-1.6")) << off;
        EXPECT_EQ(at(b, "S3").error, q("old")) << off;
    }
}

TEST(WeighingErrorJudge, GroupSumsTakeTheWeighedMassesOfSlotsWithAQuantity)
{
    // Admixtures: AD2 and AD5 used; AD5's specified 0 keeps its mass out of the sum; AD7 has a field mix but no
    // specified mix, so its field mix counts and its mass does not.
    WeighingAnalysis a = analysisOf({{"AD2", "2.00", "2.00", "2.04", "±3"},
                                     {"AD5", "0", "0", "9", "±3"},
                                     {"AD7", "", "1.00", "5", "±3"},
                                     {"AD9", "", "", "n/a", "±3"}, // neither used nor summed: never read
                                     {"AD1", "", "", "", "±3"}});
    a.slot[slotOf("AD1")].verdict = q("old");
    ASSERT_TRUE(Error_Judge(a, switchesWith("SUMAD_DIV", "Y"), settings(1)).ok);
    EXPECT_EQ(at(a, "AD2").error, q("-32.0")); // (2.04 - 3.00) / 3.00
    EXPECT_EQ(at(a, "AD2").verdict, q("불합격"));
    for (const char* s : {"AD1", "AD5", "AD7", "AD9", "AD10"})
        EXPECT_EQ(at(a, s).error + at(a, s).verdict, QString()) << s;

    // Waters: the field mix marks use and selects the masses.
    WeighingAnalysis w =
        analysisOf({{"W1", "150", "140", "141", "±2"}, {"W2", "", "10", "10", "±2"}, {"W3", "20", "0", "30", "±2"}});
    ASSERT_TRUE(Error_Judge(w, switchesWith("SUMW_DIV", "Y"), settings(1)).ok);
    EXPECT_EQ(at(w, "W1").error, q("0.7")); // (151 - 150) / 150
    EXPECT_EQ(at(w, "W2").error, QString());
    EXPECT_EQ(at(w, "W3").error, QString());

    // A group whose sum has no field mix but a weighed mass fails without an error.
    WeighingAnalysis z = analysisOf({{"C1", "300", "0", "5", "±2"}});
    ASSERT_TRUE(Error_Judge(z, switchesWith("SUMC_DIV", "Y"), settings(0)).ok);
    EXPECT_EQ(at(z, "C1").error, QString());
    EXPECT_EQ(at(z, "C1").verdict, q("불합격"));
}

TEST(WeighingErrorJudge, TextThatIsNoNumberStopsTheJudgementAndIsNamed)
{
    // Admixtures are judged before the sands, so AD1 is written before S1 stops the run; G1 is never reached.
    WeighingAnalysis a = analysisOf(
        {{"AD1", "1.00", "1.00", "1.01", "±3"}, {"S1", "800", "800", "8OO", "±2"}, {"G1", "900", "900", "900", "±2"}});
    const JudgeStatus st = Error_Judge(a, switchesWith("SUMS_DIV", ""), settings(0));
    EXPECT_FALSE(st.ok);
    EXPECT_EQ(st.badField, q("S1.측정치"));
    EXPECT_EQ(st.badText, q("8OO"));
    EXPECT_EQ(at(a, "AD1").error, q("1"));
    EXPECT_EQ(at(a, "S1").error, QString());
    EXPECT_EQ(at(a, "G1").error, QString());
    // A blank field mix reads 0; a "-" weighed is no reading, so its slot gets no error and no verdict.
    WeighingAnalysis b = analysisOf({{"S1", "800", "800", "-", "±2"}, {"S2", "10", " ", "3", "±2"}});
    ASSERT_TRUE(Error_Judge(b, switchesWith("SUMS_DIV", ""), settings(0)).ok);
    EXPECT_EQ(at(b, "S1").error, QString());
    EXPECT_EQ(at(b, "S1").verdict, QString());
    EXPECT_EQ(at(b, "S2").error, QString());
    EXPECT_EQ(at(b, "S2").verdict, q("불합격"));
}

// The two site options as the judgement reads them from a site's configuration.
class WeighingJudgeSettingsDb : public qctest::DbTest
{
};

TEST_P(WeighingJudgeSettingsDb, ReadFromTheSitesOptions)
{
    const QString bumun = "B01", site = "S01";
    for (const auto& [code, value] :
         {std::pair{kCfgVerdictWords, q("적합/부적합")}, std::pair{kCfgErrorDecimals, q(" 1 ")}}) {
        db->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = ?", {code});
        db->exec("DELETE FROM BSCONFIG WHERE CFG_CD = ?", {code});
        db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_KIND, CFG_VAL) VALUES (?, ?, ?, ?)",
                 {code, code, q("일반"), QString()});
        db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, ?, ?)",
                 {bumun, site, code, value});
    }
    const JudgeSettings s = judgeSettings(*db, bumun, site);
    EXPECT_EQ(s.decimals, 1);
    EXPECT_EQ(s.pass, q("적합"));
    EXPECT_EQ(s.fail, q("부적합"));
    // Another site has neither option.
    const JudgeSettings other = judgeSettings(*db, bumun, "S02");
    EXPECT_EQ(other.decimals, 0);
    EXPECT_EQ(other.pass, q("합격"));
}

QC_INSTANTIATE_DB_SUITE(WeighingJudgeSettingsDb);

} // namespace plant_weighing_error_test
