// Rounding, number texts and judgement run for every cell of every grid a record form recalculates.
// Goal: each routine within 1 µs a number, so that a screen's thousands of cells take a few of its 100 ms.
#include "BenchRun.h"
#include "framework/core/DigitRules.h"
#include "framework/quality/core/Judgement.h"

#include <QStringList>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

// One number's share of the goal.
constexpr double kNumberGoalMs = 0.001;

// The same 1000 distinct values on every run, from -20.000 to below 80 with three decimals: i = 0
// gives -20, i = 1 gives 7.919 - 20 = -12.081. The largest product, 999 * 7919, fits an int.
std::vector<double> sampleValues()
{
    std::vector<double> v;
    for (int i = 0; i < 1000; ++i)
        v.push_back((i * 7919 % 100000) / 1000.0 - 20.0);
    return v;
}

void BM_RoundDigits(benchmark::State& state)
{
    // One iteration covers all 1000 samples, so the goal is 1000 * 0.001 = 1 ms a pass.
    benchmain::setCpuGoalMs(state, 1000 * kNumberGoalMs);
    const auto values = sampleValues();
    // 0, 2 or 4, from the Arg calls of the registration.
    const int n = int(state.range(0));
    for (auto _ : state)
        for (double x : values)
            benchmark::DoNotOptimize(RoundDigits(n, x));
    // Counts numbers instead of passes, so the reported rate is per number.
    state.SetItemsProcessed(state.iterations() * int64_t(values.size()));
}
BENCHMARK(BM_RoundDigits)->Arg(0)->Arg(2)->Arg(4);

void BM_RoundByRule5(benchmark::State& state)
{
    benchmain::setCpuGoalMs(state, 1000 * kNumberGoalMs);
    const auto values = sampleValues();
    for (auto _ : state)
        for (double x : values)
            benchmark::DoNotOptimize(RoundByRule(5, x));
    state.SetItemsProcessed(state.iterations() * int64_t(values.size()));
}
BENCHMARK(BM_RoundByRule5);

void BM_FormatByDigitRule(benchmark::State& state)
{
    benchmain::setCpuGoalMs(state, 1000 * kNumberGoalMs);
    const auto values = sampleValues();
    // Built once outside the loop, so that the timing holds no string construction for the rule.
    const QString rule = QStringLiteral("2자리");
    for (auto _ : state)
        for (double x : values)
            benchmark::DoNotOptimize(FormatByDigitRule(rule, x));
    state.SetItemsProcessed(state.iterations() * int64_t(values.size()));
}
BENCHMARK(BM_FormatByDigitRule);

void BM_StrToFloatSafe(benchmark::State& state)
{
    benchmain::setCpuGoalMs(state, 1000 * kNumberGoalMs);
    // The texts are made before the timing starts, leaving only the parsing in the loop; the first
    // is "-20.000".
    QStringList texts;
    for (double x : sampleValues())
        texts << QString::number(x, 'f', 3);
    for (auto _ : state)
        for (const QString& t : texts)
            benchmark::DoNotOptimize(StrToFloatSafe(t));
    state.SetItemsProcessed(state.iterations() * texts.size());
}
BENCHMARK(BM_StrToFloatSafe);

void BM_JudgePassFail(benchmark::State& state)
{
    // The 8 is the number of standards below and has to follow the list when a pair is added or
    // removed.
    benchmain::setCpuGoalMs(state, 8 * kNumberGoalMs);
    const QStringList standards = {QStringLiteral("2.5 이상"),       QStringLiteral("2.50 이상 2.70 이하"),
                                   QStringLiteral("0.5 이하"),       QStringLiteral("4.5 ± 1.5"),
                                   QStringLiteral("± 1.5"),          QStringLiteral("150 ~ 200"),
                                   QStringLiteral("5 초과 10 이하"), QStringLiteral("1:30 이하")};
    // Paired with the standards by index, so both lists need the same length and order: "5.9"
    // meets "4.5 ± 1.5", whose upper end is 6.0, and "2.7" sits exactly on the upper limit of its
    // range. The verdicts are only timed, not compared with expected ones.
    const QStringList values = {"2.61", "2.7", "0.4", "5.9", "1.2,1.6", "175", "7", "1:20"};
    for (auto _ : state)
        for (qsizetype i = 0; i < standards.size(); ++i)
            benchmark::DoNotOptimize(Judge_PassFail(standards[i], values[i]));
    state.SetItemsProcessed(state.iterations() * standards.size());
}
BENCHMARK(BM_JudgePassFail);

} // namespace

QC_BENCHMARK_MAIN()
