// Calculation of a density record in its grids. Reading and listing records at real scale: bench_qcdb (procedures)
// and bench_forms (the form).
#include "BenchRun.h"
#include "framework/core/GridAccess.h"
#include "testrecords/core/MineralAdmixtureTests.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordLayout.h"
#include "widgets/core/QcGridModel.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

// The header and test grids are built and filled once, before timing starts. The loop then repeats
// only the calculation on the same two grids, so whatever one pass leaves in their cells is there
// for the next.
void BM_FineDensityRecordCalc(benchmark::State& state)
{
    benchmain::setGoalMs(state, 20);
    const TestRecordDef& def = FineDensityDef();
    QcGridModel a, c;
    setupHeaderGrid(a);
    setupTestGrid(def, c);
    Grid_SetNamed(a, "V_DIV", "1");
    Grid_SetCellByNames(c, "품질기준", "표면밀도", "2.50 이상");
    Grid_SetCellByNames(c, "허용차", "표면밀도", "0.02 이하");
    // Both trial columns get the same five inputs.
    for (const char* col : {"1회", "2회"}) {
        for (auto [row, v] :
             {std::pair{"시험온도", "20"}, {"M", "500.0"}, {"B", "650.0"}, {"C", "960.0"}, {"A", "495.0"}})
            Grid_SetCellByNames(c, col, row, v);
    }
    for (auto _ : state)
        def.calc(a, c, 2);
}
BENCHMARK(BM_FineDensityRecordCalc);

// The largest three-trial test: three ages of three trials, each judged.
void BM_ActivityIndexRecordCalc(benchmark::State& state)
{
    benchmain::setGoalMs(state, 20);
    const TestRecordDef& def = ActivityIndexDef();
    QcGridModel a, c;
    setupHeaderGrid(a);
    setupTestGrid(def, c);
    // Row names join the age and a suffix: "7일" gives rows "7일A", "7일C1" and "7일C2". Three ages of
    // three trials with two readings make 18 input cells, beside one criterion for each age.
    for (const char* age : {"7일", "28일", "91일"}) {
        Grid_SetCellByNames(c, "품질기준", QString(age) + "A", "75 이상");
        for (const char* col : {"1회", "2회", "3회"}) {
            Grid_SetCellByNames(c, col, QString(age) + "C1", "42.5");
            Grid_SetCellByNames(c, col, QString(age) + "C2", "36.1");
        }
    }
    for (auto _ : state)
        def.calc(a, c, 0);
}
BENCHMARK(BM_ActivityIndexRecordCalc);

} // namespace

int main(int argc, char** argv)
{
    // The application object has to outlive the benchmarks, so it is a local of main; no event
    // loop is started here.
    QCoreApplication app(argc, argv);
    return benchmain::runSelected(&argc, argv);
}
