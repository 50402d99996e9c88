// The material option set form at real scale: ten years of one plant (MixReportFixture.h: 500 option sets, about one
// a week, each with its seventeen material rows, beside 50,000 issued reports), on SQLite always and on PostgreSQL
// when QC_TEST_PG names a server. Timed as a lab user meets the form: shown from the menu with every set listed and
// the first open, shown by the mix report form at the set a report uses, and a move to another set of the list. Every
// run checks the sets listed and the set shown against the fixture.
//
// Goal: open and row change within 100 ms.

#include "FormBenchMain.h"
#include "MixReportFixture.h"
#include "framework/core/GridAccess.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/report/PAS_QCG_0009_01.h"
#include "qcdb/core/Sequence.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace mrbench;

bool useFixture(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [backend] { return openMixReports(backend); });
}

// As the menu opens it (tag 0), or as the mix report form does at a set (tag 100 and the set's code).
TFQCG_0009_01* openSetForm(int tag = 0, const QString& hint = QString())
{
    auto* form = new TFQCG_0009_01;
    form->MyProgramId = form->MyProgCd = QStringLiteral("QCG_0009_01");
    form->MyModuleCd = QStringLiteral("QMG");
    form->MyProductCd = kProduct;
    form->MyBuMunCode = kDept;
    form->MySubsiteCd = kSite;
    form->MyTitle = QStringLiteral("레미콘 레디믹스트 콘크리트 배합표 자재옵션");
    form->Tag = tag;
    form->Hint = hint;
    form->resize(1400, 800);
    form->show();
    QApplication::processEvents(); // laid out and painted, as the user first sees it
    return form;
}

// What the set shown must hold: every set of the fixture carries the demo set's rows, the first cement among them.
QString shownProblem(TFQCG_0009_01& form, const QString& expectedCode)
{
    if (form.openCode() != expectedCode || expectedCode.isEmpty())
        return QStringLiteral("open '%1', not '%2'").arg(form.openCode(), expectedCode);
    const QcGridModel& c = *form.in_c_gr->model();
    if (Grid_GetCellByCol(c, QStringLiteral("ITEM_CD"), 2).isEmpty() ||
        Grid_GetCellByCol(c, QStringLiteral("ITEM_KIJUN_NM"), 2) != QStringLiteral("시멘트 1"))
        return QStringLiteral("the set's material rows are not shown");
    return QString();
}

QString listCodeOf(TFQCG_0009_01& form, int row)
{
    return Grid_GetCellByCol(*form.in_b_gr->model(), QStringLiteral("IN_CD"), row).trimmed();
}

int listedSets(TFQCG_0009_01& form)
{
    int n = 0;
    for (int r = 1; r < form.in_b_gr->model()->rowCount(); ++r)
        n += !listCodeOf(form, r).isEmpty();
    return n;
}

// Shown from the menu: every set listed, the first one open with its rows.
void BM_FormOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useFixture(state, backend))
        return;
    delete openSetForm(); // the first open of a process also loads fonts and resources
    QString problem;
    int listed = 0;
    for (auto _ : state) {
        std::unique_ptr<TFQCG_0009_01> form(openSetForm());
        state.PauseTiming();
        listed = listedSets(*form);
        problem = shownProblem(*form, listCodeOf(*form, 1));
        form.reset();
        state.ResumeTiming();
    }
    if (listed != optionSetCount())
        problem = QStringLiteral("%1 sets listed, not %2").arg(listed).arg(optionSetCount());
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
    state.counters["listed"] = listed;
}

// Shown by the mix report form at the set of its newest report.
void BM_FormOpenAtSet(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useFixture(state, backend))
        return;
    const QString wanted = reportOf(reportCount() - 1).set.inCd;
    delete openSetForm();
    QString problem;
    for (auto _ : state) {
        std::unique_ptr<TFQCG_0009_01> form(openSetForm(100, wanted));
        state.PauseTiming();
        problem = shownProblem(*form, wanted);
        form.reset();
        state.ResumeTiming();
    }
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
}

// A move to another set of the list (two sets taken in turn).
void BM_RowChange(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useFixture(state, backend))
        return;
    std::unique_ptr<TFQCG_0009_01> form(openSetForm());
    QcGridModel& list = *form->in_b_gr->model();
    const int rows[] = {2, 3};
    int k = 0;
    for (auto _ : state) {
        list.setCurrentRow(rows[k]);
        k = 1 - k;
    }
    const QString problem = shownProblem(*form, listCodeOf(*form, rows[1 - k]));
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
}

void registerBenchmarks()
{
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends) {
        // Median of 15 single runs, as a user would time them one after another.
        using Case = void (*)(benchmark::State&, const std::string&);
        const std::pair<std::string, Case> opens[] = {{"BM_FormOpen/", BM_FormOpen},
                                                      {"BM_FormOpenAtSet/", BM_FormOpenAtSet}};
        for (const auto& [name, run] : opens)
            benchmark::RegisterBenchmark((name + b).c_str(), run, b)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(benchmain::timedRuns(15))
                ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("BM_RowChange/" + b).c_str(), BM_RowChange, b)->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            qcdb::registerCoreProcedures();
            registerMixDesignProcedures();
            registerTestRecordProcedures();
            registerMasterProcedures();
        },
        registerBenchmarks, true);
}
