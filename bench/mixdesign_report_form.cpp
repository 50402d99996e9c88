// The mix report issue form at real scale: ten years of one plant (MixReportFixture.h with the ten years of mix
// designs: 50,000 issued reports with 150,000 material rows, 500 option sets), on SQLite always and on PostgreSQL when
// QC_TEST_PG names a server. Timed as a lab user meets the form: shown from the menu with the last 90 days listed and
// the newest report open (its material rows, its design's material standards, decimals and base options read, the
// columns and the specified items worked out), and a move to another report of the list. Every run checks the reports
// listed and the report shown against the fixture.
//
// Goal: open and row change within 100 ms.

#include "FormBenchMain.h"
#include "MixReportFixture.h"
#include "framework/core/GridAccess.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/report/PAS_QCG_0005_01.h"
#include "mixdesign/report/core/MixReportLayout.h"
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
    return benchmain::FixtureBackend_Use(state, backend,
                                         [backend] { return openMixReports(backend, Designs::WithDesigns); });
}

TFQCG_0005_01* openReportForm()
{
    RecordForm::Today = [] { return lastDay(); };
    auto* form = new TFQCG_0005_01;
    form->MyProgramId = form->MyProgCd = QStringLiteral("QCG_0005_01");
    form->MyModuleCd = QStringLiteral("QMG");
    form->MyProductCd = kProduct;
    form->MyBuMunCode = kDept;
    form->MySubsiteCd = kSite;
    form->MyTitle = QStringLiteral("배합보고서 발행");
    form->resize(1400, 900);
    form->show();
    QApplication::processEvents(); // laid out and painted, as the user first sees it
    return form;
}

// What the report shown must hold: the fixture's report of that code, with its mix in the report row and its
// material columns shown.
QString shownProblem(TFQCG_0005_01& form, int index)
{
    const mrbench::Report r = reportOf(index);
    if (form.openCode() != r.inCd)
        return QStringLiteral("open '%1', not '%2'").arg(form.openCode(), r.inCd);
    if (form.value(QStringLiteral("PRN_DT")) != r.prnDt || form.value(QStringLiteral("BEAHAPBI")).isEmpty())
        return QStringLiteral("header of %1 not shown").arg(r.inCd);
    if (form.material(QStringLiteral("C1"), mixdesign::kMaterialReportRow).isEmpty() || form.design().rows.isEmpty() ||
        !form.report().shown.value(0))
        return QStringLiteral("material rows of %1 not shown").arg(r.inCd);
    return QString();
}

int listedReports(TFQCG_0005_01& form)
{
    return form.dataRowCount();
}

// Shown from the menu: the last 90 days listed, the newest report open.
void BM_FormOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useFixture(state, backend))
        return;
    delete openReportForm(); // the first open of a process also loads fonts and resources
    int listed = 0;
    QString problem;
    for (auto _ : state) {
        std::unique_ptr<TFQCG_0005_01> form(openReportForm());
        state.PauseTiming();
        listed = listedReports(*form);
        problem = shownProblem(*form, reportCount() - 1);
        form.reset();
        state.ResumeTiming();
    }
    const int expected = reportsBetween(lastDay().addDays(-90), lastDay());
    if (listed != expected)
        problem = QStringLiteral("%1 listed, not %2. ").arg(listed).arg(expected) + problem;
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
    state.counters["listed"] = listed;
}

// A move to another report of the list (two taken in turn): the unsaved-edits check, the report and its material
// rows read, its design's standards and the specified items worked out again.
void BM_RowChange(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useFixture(state, backend))
        return;
    std::unique_ptr<TFQCG_0005_01> form(openReportForm());
    QcGridModel& list = *form->b_gr->model();
    const int rows[] = {2, 3};
    int k = 0;
    for (auto _ : state) {
        list.setCurrentRow(rows[k]);
        k = 1 - k;
    }
    // The list is newest first: row r holds the report r - 1 places before the newest.
    const int shown = rows[1 - k];
    const QString problem = shownProblem(*form, reportCount() - shown);
    if (!problem.isEmpty() || form->isModified())
        state.SkipWithError(
            qPrintable(problem.isEmpty() ? QStringLiteral("a report read counts as changed") : problem));
}

void registerBenchmarks()
{
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends) {
        // Median of 15 single runs, as a user would time them one after another.
        benchmark::RegisterBenchmark(("BM_FormOpen/" + b).c_str(), BM_FormOpen, b)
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
