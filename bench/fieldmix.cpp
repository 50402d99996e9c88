// Throughput of the field-mix engine on one core: one engine per calculation, as every caller uses it, on a light,
// a mid-weight and the heaviest correction chain, each with the worksheets (a form that shows or prints them) and
// without (every other caller).
//
// Goal: 200,000 mixes/s on the heaviest chain without worksheets; with them no slower than before they became
// optional (about 39,000/s).

#include "BenchRun.h"
#include "fieldmix/core/FieldMixChains.h"
#include "fieldmix/engine/core/PAS_FCOMBIN.h"

#include <benchmark/benchmark.h>

namespace {

// Rounding by a mode runs for every quantity of every mix: within 1 µs each, as the other number routines.
constexpr double kNumberGoalMs = 0.001;

void symbols(TFieldCOMBIN& e)
{
    for (int i = 0; i < fieldmix::kSlotCount; ++i)
        e.LblInput.Slot[i] = fieldmix::slotName(i);
    // The caller's symbols come from its grids, already as texts.
    static const QString names[4][4] = {
        {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"), QStringLiteral("a4")},
        {QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3"), QStringLiteral("b4")},
        {QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("c4")},
        {QStringLiteral("d1"), QStringLiteral("d2"), QStringLiteral("d3"), QStringLiteral("d4")}};
    for (int k = 0; k < 4; ++k) {
        e.LblInput.A_PRINT[k] = names[0][k];
        e.LblInput.B_PRINT[k] = names[1][k];
        e.LblInput.C_PRINT[k] = names[2][k];
        e.LblInput.D_PRINT[k] = names[3][k];
    }
}

// One cement, one water, one fine and one coarse aggregate; position-by-position grading, the simple surface
// formula and the unit water by difference.
void light(TFieldCOMBIN& e)
{
    symbols(e);
    fieldmixchains::light(e);
}

// Two cements, two waters by usage ratio, a binder, two fine and two coarse aggregates with distributed shares,
// diluted admixtures.
void mid(TFieldCOMBIN& e)
{
    symbols(e);
    fieldmixchains::mid(e);
}

// The heaviest chain: four fine and four coarse aggregates each corrected against every aggregate of the other
// group in turn (32 chain steps), the exact surface formula per aggregate, three waters with recovered water and
// its sludge, admixtures with their dilution water.
void heavy(TFieldCOMBIN& e)
{
    symbols(e);
    fieldmixchains::heavy(e);
}

template <void (*Fill)(TFieldCOMBIN&)> void runEngine(benchmark::State& state)
{
    const bool sheets = state.range(0) != 0;
    // 200,000 mixes a second without worksheets; with them no slower than the 39,000 a second of before they became
    // optional (the heaviest chain's figures, which the lighter ones must hold as well).
    benchmain::setCpuGoalMs(state, sheets ? 1000.0 / 39000 : 1000.0 / 200000);
    int lines = 0;
    for (auto _ : state) {
        TFieldCOMBIN e;
        e.worksheets = sheets;
        Fill(e);
        e.Calc();
        benchmark::DoNotOptimize(e.ResultMix.Qty[0]);
        benchmark::DoNotOptimize(e.UnitMassField);
        lines = int(e.PicGrading.rows.size() + e.PicSurface.rows.size() + e.PicWater.rows.size());
    }
    // The work was done: with worksheets every step wrote its line, without them no text was built.
    if (sheets ? lines == 0 : lines != 0)
        state.SkipWithError("worksheets not as asked");
    state.counters["lines"] = lines;
    state.SetItemsProcessed(state.iterations());
}

void BM_FieldMix_Light(benchmark::State& state)
{
    runEngine<light>(state);
}
void BM_FieldMix_Mid(benchmark::State& state)
{
    runEngine<mid>(state);
}
void BM_FieldMix_Heaviest(benchmark::State& state)
{
    runEngine<heavy>(state);
}

void BM_FieldMix_RoundByMode(benchmark::State& state)
{
    const QString modes[] = {QStringLiteral("0"), QStringLiteral("2자리"), QStringLiteral("1자리버림"),
                             QStringLiteral("소수점0.5"), QStringLiteral("처리안함")};
    double x = 123.456;
    benchmain::setCpuGoalMs(state, 5 * kNumberGoalMs);
    for (auto _ : state) {
        for (const QString& m : modes)
            benchmark::DoNotOptimize(TFieldCOMBIN::RoundByMode(m, x));
        x += 0.001;
    }
    state.SetItemsProcessed(state.iterations() * 5);
}

} // namespace

// Arg 0: without worksheets; arg 1: with them.
BENCHMARK(BM_FieldMix_Light)->ArgName("worksheets")->Arg(0)->Arg(1);
BENCHMARK(BM_FieldMix_Mid)->ArgName("worksheets")->Arg(0)->Arg(1);
BENCHMARK(BM_FieldMix_Heaviest)->ArgName("worksheets")->Arg(0)->Arg(1);
BENCHMARK(BM_FieldMix_RoundByMode);

QC_BENCHMARK_MAIN()
