// Ten years of mix designs at real scale: 1,000 designs by default (QC_BENCH_DESIGNS sets another count), about two a
// week, holding about 1,000,000 rows in the design tables together, on SQLite always and on PostgreSQL when QC_TEST_PG
// names a server. Every other design is a specified design (a mix table of 700 to 999 design codes, its base data,
// material standards, options, other-work rows and two trial records kept for reference); the others are trial
// designs (60 to 99 design codes, 16 to 21 trial records, each with its batches, W/C stages and material amounts).
// The mix-design form is timed as a lab user meets it: shown with its design list and the newest design open, the
// design list again (the list procedure as the search button calls it, with and without a search text), opening a
// design from the middle of the ten years (on the first tab and on the mix table), and the trial tab's list.
//
// Goal: every screen within 100 ms.
//
// The designs are written once per database and kept (RecordFixture.h). The demo designs are the pattern: their base
// data, standards, options and trial records are repeated for every design by INSERT … SELECT on the server, with each
// design's own keys, number and date, and the mix codes from a table of the plant's codes.

#include "FormBenchMain.h"
#include "MixDesignFixture.h"
#include "RecordFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/design/PAS_QCG_0001_01.h"
#include "mixdesign/design/SihumTab.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/design/core/MixDesignSave.h"
#include "qcdb/core/Sequence.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QApplication>
#include <QSet>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cmath>
#include <map>

namespace {

using namespace benchfixture;
using namespace mixbench;

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(
        state, backend, [&] { return openFixture(backend, designFixtureName(), designCount(), fillDesigns); });
}

// The form as the menu opens it, in the mode its title gives: shown with its design list and the newest design.
TFQCG_0001_01* openForm(bool specified)
{
    auto* form = new TFQCG_0001_01;
    form->MyProgramId = form->MyProgCd = specified ? QStringLiteral("QCG_0001_01") : QStringLiteral("QCG_0003_01");
    form->MyModuleCd = QStringLiteral("QMG");
    form->MyProductCd = kProduct;
    form->MyBuMunCode = kDept;
    form->MySubsiteCd = kSite;
    form->MyTitle = specified ? QStringLiteral("시방배합설계") : QStringLiteral("시험배합설계");
    form->resize(1200, 800);
    form->show();
    QApplication::processEvents(); // laid out and painted, as the user first sees it
    return form;
}

int listedDesigns(TFQCG_0001_01* form)
{
    QcGridModel& b = *form->in_b_gr->model();
    int n = 0;
    for (int r = 1; r < b.rowCount(); ++r)
        if (!Grid_GetCellByCol(b, QStringLiteral("IN_CD"), r).trimmed().isEmpty())
            ++n;
    return n;
}

// Designs of one mode among the first count.
int designsOfMode(bool specified, int count)
{
    return specified ? (count + 1) / 2 : count / 2;
}

const QString kFirstYear = QStringLiteral("2000");
QString lastYear()
{
    return QString::number(QDate::currentDate().year());
}

void BM_DesignFormOpen(benchmark::State& state, bool specified, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    delete openForm(specified); // the first open of a process also loads fonts and resources
    const int n = designCount();
    const Design newest = designOf(specified ? (n - 1) / 2 * 2 : (n - 2) / 2 * 2 + 1);
    qcdb::QcDatabase& db = *TERPSetData::instance()->QC_Database;
    quint64 statements = 0;
    for (auto _ : state) {
        const quint64 before = db.statementCount();
        TFQCG_0001_01* form = openForm(specified);
        state.PauseTiming();
        statements = db.statementCount() - before;
        const int listed = listedDesigns(form);
        const QString open = form->currentKey();
        delete form;
        state.ResumeTiming();
        if (listed != designsOfMode(specified, n) || open != newest.inCd) {
            state.SkipWithError(qPrintable(QStringLiteral("listed %1 designs, opened '%2'").arg(listed).arg(open)));
            return;
        }
    }
    state.counters["statements"] = double(statements);
}

// The list procedure as the search button calls it, over the form's default year range; with a search text the
// list keeps the designs whose number holds it.
void BM_DesignList(benchmark::State& state, const QString& search, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<TFQCG_0001_01> form(openForm(true));
    for (auto _ : state)
        form->Serke_ListLoad(kFirstYear, lastYear(), search);
    int expected = 0;
    for (int k = 0; k < designCount(); k += 2)
        if (designOf(k).date.toString(QStringLiteral("yyyy-MM")).contains(search))
            ++expected;
    if (listedDesigns(form.get()) != expected)
        state.SkipWithError(
            qPrintable(QStringLiteral("listed %1 designs, not %2").arg(listedDesigns(form.get())).arg(expected)));
    state.counters["designs"] = expected;
}

// A list row in the middle of the ten years, and the design it holds.
int middleRow(TFQCG_0001_01* form, Design* design)
{
    const int row = listedDesigns(form) / 2;
    const QString code = Grid_GetCellByCol(*form->in_b_gr->model(), QStringLiteral("IN_CD"), row);
    *design = designOf(code.right(9).toInt());
    return row;
}

// A specified design opened from the list as the form opens it (every tab it reads at once), with the first tab
// current (the calculation table over the whole calculation range) or the mix table current.
void BM_DesignOpen(benchmark::State& state, bool mixTable, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<TFQCG_0001_01> form(openForm(true));
    if (mixTable)
        form->Menu_AdvPageControl->setCurrentWidget(form->sb_table_AdvTabSheet);
    Design d;
    const int row = middleRow(form.get(), &d);
    for (auto _ : state)
        form->Data_Detail_Load(row, QStringLiteral("전체"));
    QcGrid* shown = mixTable ? form->sb_table_in_gr : form->sb_kesan_tbl_gr;
    const int rows = shown->model()->rowCount() - 1;
    if (rows != d.mixRows)
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows shown, not %2").arg(rows).arg(d.mixRows)));
    state.counters["rows"] = rows;
}

// The trial tab of a trial design from the middle of the ten years: its record list and the first record on the
// tab's grids.
void BM_TrialTab(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<TFQCG_0001_01> form(openForm(false));
    Design d;
    const int row = middleRow(form.get(), &d);
    form->Data_Detail_Load(row, QStringLiteral("전체"));
    for (auto _ : state)
        form->SihumList_Load(d.inCd);
    const mixdesign::SihumGrids g = form->Sihum->grids();
    const int listed = g.list->rowCount() - 1;
    const QString first = Grid_GetCellByCol(*g.list, QStringLiteral("S_IN_CD"), 1);
    const int batches = Grid_ColByName(*g.beachi, QStringLiteral("SLUMP1"));
    if (listed != d.trials || first.isEmpty() || g.beachi->cellText(batches, 1).isEmpty())
        state.SkipWithError(qPrintable(QStringLiteral("%1 trial records listed, not %2").arg(listed).arg(d.trials)));
    state.counters["records"] = listed;
}

bool useDemo(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, "Demo/" + backend, [&] { return openDemo(backend); });
}

// "신규등록" on the design tab of the specified-mix form as the menu opens it (the newest design open): the new
// design registered with the options, base data and material standards it starts with, listed, opened on every tab
// and laid out for typing. Each run starts from a freshly opened form; the design is taken away again afterwards.
void BM_DesignNew(benchmark::State& state, bool demo, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!(demo ? useDemo(state, backend) : useBackend(state, backend)))
        return;
    delete openForm(true); // the first open of a process also loads fonts and resources
    qcdb::QcDatabase& db = *TERPSetData::instance()->QC_Database;
    const int before = db.scalar("SELECT COUNT(*) FROM QM_QCG_0001").toInt();
    quint64 statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<TFQCG_0001_01> form(openForm(true));
        const QString shown = form->currentKey();
        const quint64 start = db.statementCount();
        state.ResumeTiming();
        QString status;
        form->QM_QCG_OOO1_Qadd(QStringLiteral("0"), QStringLiteral("0"), status);
        state.PauseTiming();
        statements = db.statementCount() - start;
        const QString added = form->currentKey();
        const bool ok = status == u"성공" && !added.isEmpty() && added != shown &&
                        db.scalar("SELECT COUNT(*) FROM QM_QCG_0001").toInt() == before + 1;
        if (!added.isEmpty() && added != shown)
            mixdesign::removeDesign(db, {kDept, kSite, kProduct, added});
        form.reset();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError(qPrintable(QStringLiteral("status '%1', open '%2'").arg(status, added)));
            return;
        }
    }
    state.counters["statements"] = double(statements);
}

void registerBenchmarks()
{
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends) {
        // Median of 15 single runs, as a user would time them one after another.
        for (const bool specified : {true, false})
            benchmark::RegisterBenchmark(
                ("BM_DesignFormOpen/" + std::string(specified ? "Specified/" : "Trial/") + b).c_str(),
                BM_DesignFormOpen, specified, b)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(benchmain::timedRuns(15))
                ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("BM_DesignList/" + b).c_str(), BM_DesignList, QString(), b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DesignListSearch/" + b).c_str(), BM_DesignList, QStringLiteral("2021"), b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DesignOpen/" + b).c_str(), BM_DesignOpen, false, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DesignOpenMixTable/" + b).c_str(), BM_DesignOpen, true, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_TrialTab/" + b).c_str(), BM_TrialTab, b)->Unit(benchmark::kMillisecond);
        for (const bool demo : {true, false})
            benchmark::RegisterBenchmark(("BM_DesignNew/" + std::string(demo ? "Demo/" : "TenYears/") + b).c_str(),
                                         BM_DesignNew, demo, b)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(benchmain::timedRuns(10))
                ->ReportAggregatesOnly(true);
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
