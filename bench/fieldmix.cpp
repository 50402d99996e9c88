// Throughput of the field-mix engine: one engine per calculation, as every caller uses it.

#include "fieldmix/core/PAS_FCOMBIN.h"

#include <benchmark/benchmark.h>

namespace {

void fill(TFieldCOMBIN& e, const QString& bj1)
{
    for (int i = 0; i < fieldmix::kSlotCount; ++i)
        e.LblInput.Slot[i] = fieldmix::slotName(i);
    // The caller's symbols come from its grids, already as texts.
    static const QString symbols[4][4] = {
        {QStringLiteral("a1"), QStringLiteral("a2"), QStringLiteral("a3"), QStringLiteral("a4")},
        {QStringLiteral("b1"), QStringLiteral("b2"), QStringLiteral("b3"), QStringLiteral("b4")},
        {QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("c3"), QStringLiteral("c4")},
        {QStringLiteral("d1"), QStringLiteral("d2"), QStringLiteral("d3"), QStringLiteral("d4")}};
    for (int k = 0; k < 4; ++k) {
        e.LblInput.A_PRINT[k] = symbols[0][k];
        e.LblInput.B_PRINT[k] = symbols[1][k];
        e.LblInput.C_PRINT[k] = symbols[2][k];
        e.LblInput.D_PRINT[k] = symbols[3][k];
    }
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
    e.M3_QTY = 6;
    e.BJ1 = bj1;
    e.BJ1_DECIMAL1 = QStringLiteral("처리안함");
    e.BJ1_DECIMAL2 = QStringLiteral("1");
    e.TN_DECIMALSIZE = QStringLiteral("1");
    e.RATE_DECIMAL = QStringLiteral("3");
    e.WRATE_DECIMAL = QStringLiteral("3");
    e.BJ2 = QStringLiteral("표면수단식1");
    e.BJ2_DECIMAL1 = QStringLiteral("1");
    e.BJ2_DECIMAL2 = QStringLiteral("0");
    e.BJ3 = QStringLiteral("표면수보정재료 - 시방배합재료");
    e.BJ3_DECIMAL1 = QStringLiteral("0");
    e.M3_DECIMAL1 = QStringLiteral("0");
    e.DWBJ_YN = QStringLiteral("보정함 일반식");
    e.AD_WATER = 3;
    e.SOLID_C = 2;
    e.W_AD = QStringLiteral("AD희석량감량");
    e.SetAdDilution(1, 0.5);
}

void runEngine(benchmark::State& state, const QString& bj1)
{
    for (auto _ : state) {
        TFieldCOMBIN e;
        fill(e, bj1);
        e.Calc();
        benchmark::DoNotOptimize(e.ResultMix.Qty[0]);
        benchmark::DoNotOptimize(e.UnitMassField);
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FieldMix_Grading1(benchmark::State& state)
{
    runEngine(state, QStringLiteral("입도보정1"));
}
void BM_FieldMix_Grading3(benchmark::State& state)
{
    runEngine(state, QStringLiteral("입도보정3"));
}
void BM_FieldMix_Grading5(benchmark::State& state)
{
    runEngine(state, QStringLiteral("입도보정5"));
}
void BM_FieldMix_Society(benchmark::State& state)
{
    runEngine(state, QStringLiteral("학회권장식"));
}
void BM_FieldMix_RoundByMode(benchmark::State& state)
{
    const QString modes[] = {QStringLiteral("0"), QStringLiteral("2자리"), QStringLiteral("1자리버림"),
                             QStringLiteral("소수점0.5"), QStringLiteral("처리안함")};
    double x = 123.456;
    for (auto _ : state) {
        for (const QString& m : modes)
            benchmark::DoNotOptimize(TFieldCOMBIN::RoundByMode(m, x));
        x += 0.001;
    }
    state.SetItemsProcessed(state.iterations() * 5);
}

} // namespace

BENCHMARK(BM_FieldMix_Grading1);
BENCHMARK(BM_FieldMix_Grading3);
BENCHMARK(BM_FieldMix_Grading5);
BENCHMARK(BM_FieldMix_Society);
BENCHMARK(BM_FieldMix_RoundByMode);

BENCHMARK_MAIN();
