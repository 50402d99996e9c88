// The field-mix calculation as the daily field-mix forms run it, from cell texts to result texts: every mix of a
// record when it is opened (one engine per mix, no worksheets), and the issued reports of a day when their
// certificates are printed (one engine per report, with its worksheets and the items' display modes).
//
// Goal: 30 mixes well inside the 100 ms of opening a record; 100 reports well inside the 3 s of printing them.

#include "BenchRun.h"
#include "fieldmix/engine/core/FieldMixInput.h"

#include <benchmark/benchmark.h>

namespace {

FieldMixInput mixOf(int k)
{
    FieldMixInput in;
    const struct
    {
        const char* slot;
        double qty;
    } mix[] = {{"C1", 300}, {"B1", 40},  {"W1", 170}, {"W3", 20},   {"S1", 500},
               {"S2", 320}, {"G1", 600}, {"G2", 380}, {"AD1", 2.1}, {"AD2", 0.4}};
    for (const auto& m : mix) {
        const int i = fieldmix::slotIndex(QString::fromLatin1(m.slot));
        in.specified[i] = QString::number(m.qty + k % 7);
        in.labels[i] = QString::fromLatin1(m.slot);
    }
    in.M3 = "6";
    in.AD_WATER = "2.5";
    in.SOLID_C = "3";
    for (int n = 0; n < 2; ++n) {
        in.fine[n].A = "4.5";
        in.fine[n].C = "3.2";
        in.fine[n].W_BI = n == 0 ? "80" : "";
        in.fine[n].ITEM_CD = QStringLiteral("S-%1").arg(n);
        in.coarse[n].B = "1.4";
        in.coarse[n].C = "0.8";
        in.coarse[n].ITEM_CD = QStringLiteral("G-%1").arg(n);
        in.fine[n].A_PRINT = in.fine[n].C_PRINT = in.coarse[n].B_PRINT = in.coarse[n].C_PRINT = "x";
    }
    in.fine[2].W_BI = "20";
    const struct
    {
        const char *column, *value;
    } options[] = {{"BJ1", "입도보정3"},
                   {"BJ2", "표면수복식1"},
                   {"BJ3", "표면수보정재료 - 시방배합재료"},
                   {"DWBJ_YN", "보정함 일반식 G"},
                   {"WGRATE_YN", "W사용비율설정"},
                   {"BJ1_DECIMAL1", "1"},
                   {"BJ1_DECIMAL2", "0"},
                   {"BJ2_DECIMAL1", "1"},
                   {"BJ2_DECIMAL2", "0"},
                   {"BJ3_DECIMAL1", "0"},
                   {"M3_DECIMAL1", "0"},
                   {"SEND_M3_DECIMAL", "0"},
                   {"TN_DECIMALSIZE", "2자리버림"},
                   {"RATE_DECIMAL", "3"},
                   {"WRATE_DECIMAL", "3"},
                   {"DIL_AD1", "0.5"}};
    for (const auto& o : options)
        in.options.values.insert(QString::fromLatin1(o.column), QString::fromUtf8(o.value));
    return in;
}

void BM_FieldMix_RecordOf30Mixes(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    QList<FieldMixInput> mixes;
    for (int k = 0; k < 30; ++k)
        mixes << mixOf(k);
    for (auto _ : state)
        for (const FieldMixInput& in : mixes)
            benchmark::DoNotOptimize(FieldMix_CalcRecord(in));
    state.SetItemsProcessed(state.iterations() * mixes.size());
}
BENCHMARK(BM_FieldMix_RecordOf30Mixes)->Unit(benchmark::kMillisecond);

void BM_FieldMix_100IssuedReports(benchmark::State& state)
{
    benchmain::setGoalMs(state, 3000);
    QList<FieldMixInput> reports;
    for (int k = 0; k < 100; ++k)
        reports << mixOf(k);
    // The items' display modes as the site's options give them (the lookup itself is cached per item).
    const FieldMixItemRule rule = [](const QString& cfg, const QString&) {
        return cfg == kCfgFiveMmDigits ? QStringLiteral("1") : QStringLiteral("2");
    };
    for (auto _ : state)
        for (const FieldMixInput& in : reports)
            benchmark::DoNotOptimize(FieldMix_CalcIssue(in, rule));
    state.SetItemsProcessed(state.iterations() * reports.size());
}
BENCHMARK(BM_FieldMix_100IssuedReports)->Unit(benchmark::kMillisecond);

} // namespace

QC_BENCHMARK_MAIN()
