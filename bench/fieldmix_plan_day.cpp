// The field mix per shipment plan (TFQCC_0006_02) at ten years: ~180,000 planned deliveries with ~500,000 grading
// rows (bench/PlanFieldMixFixture.h) and the busy day of 200 deliveries of two grading rows each. Opening the busy
// day reads its header, option set and 200 deliveries with the specified mix of each, and selects the first; selecting
// a delivery reads its grading rows and computes its field mix for the current one; the month marks read the days of
// a month that have deliveries of this form. SQLite always, PostgreSQL when QC_TEST_PG names a server.
//
// Goals: the day opens within 100 ms, a delivery selected and computed within 100 ms, the month marks within 100 ms.

#include "FormBenchMain.h"
#include "PlanFieldMixFixture.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "fieldmix/plan/PAS_QCC_0006_02.h"
#include "fieldmix/plan/PlanGradingPage.h"
#include "framework/DateCalendar.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/ItemTree.h"
#include "qcdb/core/Sequence.h"
#include "widgets/QcGrid.h"

namespace {

std::unique_ptr<TFQCC_0006_02> g_form;
std::string g_formBackend;

TFQCC_0006_02* form(benchmark::State& state, const std::string& backend)
{
    if (!benchmain::FixtureBackend_Use(state, backend, [&] { return pfmbench::open(backend); }))
        return nullptr;
    if (g_formBackend != backend || !g_form) {
        g_form.reset();
        auto* f = new TFQCC_0006_02;
        f->MyProgramId = QStringLiteral("QCC_0006_02");
        f->MyModuleCd = QStringLiteral("QM");
        f->MyProductCd = pfmbench::kProduct;
        f->MyBuMunCode = pfmbench::kDept;
        f->MySubsiteCd = pfmbench::kSite;
        f->resize(1400, 900);
        f->show();
        g_form.reset(f);
        g_formBackend = backend;
    }
    return g_form.get();
}

QString busyDay()
{
    return pfmbench::kBusyDay.toString("yyyy-MM-dd");
}

void BM_PlanDayOpen(benchmark::State& state, const std::string& backend)
{
    TFQCC_0006_02* f = form(state, backend);
    if (!f)
        return;
    for (auto _ : state)
        f->LoadDay(busyDay());
    const QcGridModel& list = *f->Tb_gr->model();
    if (list.rowCount() - 1 != pfmbench::kBusyDayDeliveries || Grid_GetCellByCol(list, "CB1_C1", 1).isEmpty() ||
        f->isModified())
        state.SkipWithError("not the busy day's 200 deliveries with their specified mixes");
    benchmain::setGoalMs(state, 100);
}

void BM_PlanDeliverySelectAndCompute(benchmark::State& state, const std::string& backend)
{
    TFQCC_0006_02* f = form(state, backend);
    if (!f)
        return;
    f->LoadDay(busyDay());
    int row = 2;
    for (auto _ : state) {
        f->SelectPlannedDelivery(row);
        row = row == pfmbench::kBusyDayDeliveries ? 2 : row + 1;
    }
    // The last delivery shown: its two grading rows, and a field mix computed for the current one.
    const QcGridModel& view = *f->TCView_GR->model();
    bool computed = false;
    for (int c = 1; c < view.colCount(); ++c)
        computed = computed || !view.cellText(c, 3).trimmed().isEmpty();
    if (f->gradingPage->rowCount() != pfmbench::kBusyDayGradings || !computed)
        state.SkipWithError("the delivery's grading rows or its field mix are missing");
    benchmain::setGoalMs(state, 100);
}

void BM_PlanMonthMarks(benchmark::State& state, const std::string& backend)
{
    TFQCC_0006_02* f = form(state, backend);
    if (!f)
        return;
    for (auto _ : state)
        f->MarkIssueDays(busyDay().left(7));
    if (!f->PCalendar1->markedDays().contains(pfmbench::kBusyDay))
        state.SkipWithError("the busy day is not marked");
    benchmain::setGoalMs(state, 100);
}

void registerBenchmarks()
{
    benchmain::Benchmarks_PerBackend({{"BM_PlanDayOpen", BM_PlanDayOpen},
                                      {"BM_PlanDeliverySelectAndCompute", BM_PlanDeliverySelectAndCompute},
                                      {"BM_PlanMonthMarks", BM_PlanMonthMarks}});
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            qcdb::registerCoreProcedures();
            registerItemTreeProcedures();
            registerFieldMixRecordProcedures();
            // The form goes before the data module and the application object.
            qAddPostRoutine([] { g_form.reset(); });
        },
        registerBenchmarks, true);
}
