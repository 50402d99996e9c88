// The mixing performance of a plant mixer: each sample's mortar and coarse aggregate, the two differences between
// the samples against their inclusive limits, the decision words, and samples that are left empty.
#include "plant/checks/core/MixerPerformance.h"

#include <gtest/gtest.h>

#include <functional>

namespace plant_mixer_performance_test {

using namespace mixerperformance;

namespace {

const SampleInput kFront{"7.0", "4.5", "16.10", "6.20"};
const SampleInput kRear{"7.0", "4.6", "16.05", "6.05"};

Inputs worked(const char* option239 = "표시함", const char* option154 = "")
{
    return {{kFront, kRear}, "2.60", QString::fromUtf8(option239), QString::fromUtf8(option154)};
}

} // namespace

TEST(MixerPerformanceCalc, WorkedExampleOfTwoSamples)
{
    const Result r = calc(worked());
    ASSERT_TRUE(r.status.ok);
    const struct
    {
        int n;
        const char *va, *airFree, *vs, *mg, *ml, *m, *g;
    } samples[] = {{0, "0.315", "6.685", "2.385", "9.900", "4.300", "2302", "886"},
                   {1, "0.322", "6.678", "2.327", "10.000", "4.351", "2298", "864"}};
    for (const auto& s : samples) {
        const SampleResult& out = r.samples[s.n];
        EXPECT_TRUE(out.counted);
        EXPECT_EQ(out.VA, s.va) << s.n;
        EXPECT_EQ(out.airFree, s.airFree) << s.n;
        EXPECT_EQ(out.Vs, s.vs) << s.n;
        EXPECT_EQ(out.Mg, s.mg) << s.n;
        EXPECT_EQ(out.Ml, s.ml) << s.n;
        EXPECT_EQ(out.M, s.m) << s.n;
        EXPECT_EQ(out.G, s.g) << s.n;
    }
    EXPECT_EQ(r.RESULT1, "0.09");
    EXPECT_EQ(r.RESULT2, "1.26");
    EXPECT_EQ(r.DECISION, "합격");
    EXPECT_EQ(r.text1, "  |2302-2298|  \r--------------- x 100 = 0.09%\r   2302+2298   ");
    EXPECT_EQ(r.text2, "  |886-864|    \r--------------- x 100 = 1.26%\r   886+864     ");
}

TEST(MixerPerformanceCalc, DifferencesJudgedAgainstInclusiveLimits)
{
    // Samples whose M and G come out as given: V 1000, Ca 0 and B 1 make G = ms and Ml = 1000 − ms, so
    // m = M × (1000 − G) / 1000 + G.
    const auto sample = [](double m, double g) {
        return SampleInput{"1000", "0", QString::number(m * (1000 - g) / 1000 + g, 'f', 3), QString::number(g)};
    };
    const struct
    {
        double m1, m2, g1, g2;
        const char *r1, *r2, *decision;
    } cases[] = {
        {2269, 2233, 800, 800, "0.8", "0", "합격"},    // 0.7996 rounds to 0.80: on the limit passes
        {2270, 2232, 800, 800, "0.84", "0", "불합격"}, // over it fails
        {2300, 2300, 840, 760, "0", "5", "합격"},      // exactly 5 % passes
        {2300, 2300, 842, 758, "0", "5.25", "불합격"},
    };
    for (const auto& c : cases) {
        const Inputs in{{sample(c.m1, c.g1), sample(c.m2, c.g2)}, "1", "표시함", ""};
        const Result r = calc(in);
        ASSERT_EQ(r.samples[0].M, QString::number(c.m1)) << c.m1;
        ASSERT_EQ(r.samples[1].G, QString::number(c.g2)) << c.g2;
        EXPECT_EQ(r.RESULT1, c.r1) << c.m1 << "/" << c.m2;
        EXPECT_EQ(r.RESULT2, c.r2) << c.g1 << "/" << c.g2;
        EXPECT_EQ(r.DECISION, QString::fromUtf8(c.decision)) << c.m1 << "/" << c.m2;
    }
}

TEST(MixerPerformanceCalc, DecisionWordsAndWhetherTheDecisionIsShown)
{
    const struct
    {
        const char *option239, *option154, *decision;
    } cases[] = {
        {"표시함", "", "합격"},
        {"표시함", "적합-부적합", "적합"},
        {"표시함", "합격-불합격", "합격"},
        {"표시안함", "적합-부적합", ""},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        const Result r = calc(worked(c.option239, c.option154));
        EXPECT_EQ(r.DECISION, QString::fromUtf8(c.decision)) << c.option239 << " " << c.option154;
        // The results are computed and kept whether or not the decision is shown.
        EXPECT_EQ(r.RESULT1, "0.09");
    }
    EXPECT_EQ(decisionWord(false, "적합-부적합"), "부적합");
    EXPECT_EQ(decisionWord(false, "양호"), "불합격");
}

TEST(MixerPerformanceCalc, SamplesLeftEmpty)
{
    // Only the front sample: the rear is no reading, not a sample of 0 — no differences and no verdict (as 0 it made
    // both differences 100 % and failed the lot).
    Inputs front = worked();
    front.samples[1] = {};
    Result r = calc(front);
    EXPECT_FALSE(r.samples[1].counted);
    EXPECT_EQ(r.samples[0].M, "2302");
    EXPECT_TRUE(r.RESULT1.isEmpty() && r.RESULT2.isEmpty() && r.verdict.isEmpty() && r.DECISION.isEmpty());
    EXPECT_TRUE(r.text1.isEmpty() && r.text2.isEmpty());
    // The emptied sample's computed cells are empty, not left with figures of readings that are gone.
    const SampleResult& rear = r.samples[1];
    EXPECT_TRUE(rear.VA.isEmpty() && rear.airFree.isEmpty() && rear.Vs.isEmpty() && rear.Mg.isEmpty() &&
                rear.Ml.isEmpty() && rear.M.isEmpty() && rear.G.isEmpty());
    // One reading of a sample emptied or "-", or the density missing: no verdict either.
    for (const auto& [what, change] : std::initializer_list<std::pair<const char*, std::function<void(Inputs&)>>>{
             {"B2 empty", [](Inputs& in) { in.samples[1].ms.clear(); }},
             {"A1 -", [](Inputs& in) { in.samples[0].Ca = "-"; }},
             {"density empty", [](Inputs& in) { in.density.clear(); }}}) {
        Inputs in = worked();
        change(in);
        const Result partial = calc(in);
        EXPECT_TRUE(partial.status.ok) << what;
        EXPECT_TRUE(partial.RESULT1.isEmpty() && partial.verdict.isEmpty() && partial.DECISION.isEmpty()) << what;
    }

    // Neither sample: no results, no decision, no result texts.
    r = calc({{}, "2.60", "표시함", ""});
    EXPECT_TRUE(r.status.ok);
    EXPECT_TRUE(r.RESULT1.isEmpty() && r.RESULT2.isEmpty() && r.DECISION.isEmpty());
    EXPECT_TRUE(r.text1.isEmpty() && r.text2.isEmpty());

    // A sample with readings that give no mortar (only an air content) counts, but M stays 0.
    Inputs airOnly = worked();
    airOnly.samples[0] = {"", "4.5", "", ""};
    airOnly.samples[1] = {};
    r = calc(airOnly);
    EXPECT_TRUE(r.samples[0].counted);
    EXPECT_EQ(r.samples[0].VA, "0.000");
    EXPECT_EQ(r.samples[0].M, "0");
    EXPECT_TRUE(r.RESULT1.isEmpty());
}

TEST(MixerPerformanceCalc, ZeroDivisorsGiveZero)
{
    // No density: the coarse aggregate has no volume, so Ml is V − VA.
    for (const char* density : {"", "0", "-"}) {
        Inputs in = worked();
        in.density = QString::fromUtf8(density);
        const Result r = calc(in);
        EXPECT_EQ(r.samples[0].Vs, "0.000") << density;
        EXPECT_EQ(r.samples[0].Ml, "6.685") << density;
        EXPECT_EQ(r.samples[0].M, "1481") << density; // 9.9 / 6.685
    }
    // No container volume: G is 0; and with no volume left for the mortar M is 0.
    Inputs in = worked();
    in.samples[0] = {"", "", "5", ""};
    const Result r = calc(in);
    EXPECT_EQ(r.samples[0].G, "0");
    EXPECT_EQ(r.samples[0].Ml, "0.000");
    EXPECT_EQ(r.samples[0].M, "0");
}

TEST(MixerPerformanceCalc, ReadingThatIsNoNumberIsNamedAndNothingComputed)
{
    const struct
    {
        int sample;
        SampleInput readings;
        const char* field;
    } cases[] = {{0, {"7.0", "4,5", "16.10", "6.20"}, "A1"},
                 {1, {"7.0", "4.6", "16kg", "6.05"}, "C2"},
                 {1, {"칠", "4.6", "16.05", "6.05"}, "V2"}};
    for (const auto& c : cases) {
        Inputs in = worked();
        in.samples[c.sample] = c.readings;
        const Result r = calc(in);
        EXPECT_FALSE(r.status.ok);
        EXPECT_EQ(r.status.badField, c.field);
        EXPECT_TRUE(r.samples[0].VA.isEmpty() && r.RESULT1.isEmpty() && r.DECISION.isEmpty()) << c.field;
    }
    Inputs in = worked();
    in.density = "2.6t";
    EXPECT_EQ(calc(in).status.badField, "BIGAGG_MILDO");
}

} // namespace plant_mixer_performance_test
