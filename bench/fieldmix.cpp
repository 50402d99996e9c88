// Throughput of the field-mix engine on one core: one engine per calculation, as every caller uses it, on a light,
// a mid-weight and the heaviest correction chain, each with the worksheets (a form that shows or prints them) and
// without (every other caller).
//
// Goal: 200,000 mixes/s on the heaviest chain without worksheets; with them no slower than before they became
// optional (about 39,000/s).

#include "BenchRun.h"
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

void options(TFieldCOMBIN& e)
{
    e.M3_QTY = 6;
    e.BJ1_DECIMAL1 = QStringLiteral("처리안함");
    e.BJ1_DECIMAL2 = QStringLiteral("1");
    e.TN_DECIMALSIZE = QStringLiteral("1");
    e.RATE_DECIMAL = QStringLiteral("3");
    e.WRATE_DECIMAL = QStringLiteral("3");
    e.BJ2_DECIMAL1 = QStringLiteral("1");
    e.BJ2_DECIMAL2 = QStringLiteral("0");
    e.BJ3_DECIMAL1 = QStringLiteral("0");
    e.M3_DECIMAL1 = QStringLiteral("0");
}

// One cement, one water, one fine and one coarse aggregate; position-by-position grading, the simple surface
// formula and the unit water by difference.
void light(TFieldCOMBIN& e)
{
    symbols(e);
    options(e);
    e.Input.C(1) = 320;
    e.Input.W(1) = 170;
    e.Input.S(1) = 800;
    e.Input.G(1) = 1000;
    e.Input.AD(1) = 2.4;
    e.AbcdInput.A[0] = 3.2;
    e.AbcdInput.B[0] = 4.5;
    e.AbcdInput.C[0] = 4.1;
    e.AbcdInput.D[0] = 0.8;
    e.BJ1 = QStringLiteral("입도보정1");
    e.BJ2 = QStringLiteral("표면수단식1");
    e.BJ3 = QStringLiteral("표면수보정재료 - 시방배합재료");
}

// Two cements, two waters by usage ratio, a binder, two fine and two coarse aggregates with distributed shares,
// diluted admixtures.
void mid(TFieldCOMBIN& e)
{
    symbols(e);
    options(e);
    e.Input.C(1) = 300;
    e.Input.C(2) = 50;
    e.Input.W(1) = 120;
    e.Input.W(2) = 45;
    e.Input.B(1) = 30;
    e.Input.S(1) = 520;
    e.Input.S(2) = 310;
    e.Input.G(1) = 600;
    e.Input.G(3) = 380;
    e.Input.AD(1) = 2.35;
    e.Input.AD(2) = 1.1;
    e.AbcdInput.A[0] = 3.2;
    e.AbcdInput.A[1] = 2.1;
    e.AbcdInput.B[0] = 4.5;
    e.AbcdInput.B[2] = 3.8;
    e.AbcdInput.C[0] = 4.1;
    e.AbcdInput.C[1] = 3.3;
    e.AbcdInput.D[0] = 0.8;
    e.AbcdInput.D[2] = 1.1;
    e.MixPer.W_BI[0] = 60;
    e.MixPer.W_BI[1] = 30;
    e.MixPer.W_BI[2] = 10;
    e.BJ1 = QStringLiteral("입도보정3");
    e.BJ2 = QStringLiteral("표면수단식1");
    e.BJ3 = QStringLiteral("표면수보정재료 - 시방배합재료");
    e.DWBJ_YN = QStringLiteral("보정함 일반식");
    e.AD_WATER = 3;
    e.SOLID_C = 2;
    e.W_AD = QStringLiteral("AD희석량감량");
    e.SetAdDilution(1, 0.5);
}

// The heaviest chain: four fine and four coarse aggregates each corrected against every aggregate of the other
// group in turn (32 chain steps), the exact surface formula per aggregate, three waters with recovered water and
// its sludge, admixtures with their dilution water.
void heavy(TFieldCOMBIN& e)
{
    symbols(e);
    options(e);
    e.Input.C(1) = 300;
    e.Input.C(2) = 40;
    e.Input.B(1) = 30;
    e.Input.W(1) = 110;
    e.Input.W(2) = 40;
    e.Input.W(3) = 20;
    const double s[4] = {300, 250, 150, 100};
    const double g[4] = {400, 300, 200, 100};
    for (int k = 0; k < 4; ++k) {
        e.Input.S(k + 1) = s[k];
        e.Input.G(k + 1) = g[k];
        e.AbcdInput.A[k] = 2.1 + k;
        e.AbcdInput.B[k] = 3.4 + k;
        e.AbcdInput.C[k] = 3.5 + 0.2 * k;
        e.AbcdInput.D[k] = 0.8 + 0.1 * k;
    }
    for (int k = 0; k < 4; ++k) {
        e.Input.AD(k + 1) = 1.2 + 0.3 * k;
        e.SetAdDilution(k + 1, 0.5);
    }
    e.BJ1 = QStringLiteral("입도보정5");
    e.BJ2 = QStringLiteral("표면수복식1");
    e.BJ3 = QStringLiteral("표면수보정재료 x 표면수");
    e.DWBJ_YN = QStringLiteral("보정함 일반식");
    e.AD_WATER = 3;
    e.SOLID_C = 2;
    e.W_AD = QStringLiteral("AD재료량감량");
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
