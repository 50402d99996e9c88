// The dispatch status over ten years of the ERP's shipping: 700,000 planned deliveries (QC_BENCH_PLANS; 192 a day)
// and 3,000,000 dispatched loads (30 for every 7 plans, 822 a day), with one day of 4,000 loads
// (QC_BENCH_BIGDAY_LOADS) in the middle of the ten years. On SQLite and, when QC_TEST_PG names a server, on
// PostgreSQL; the fixture is written once and kept like the other fixtures of real scale.
//
// Goals: the form opened on a day (its month's plan days marked, the plans, the first plan's trucks, the day's loads
// and totals) and a month's marks each within 100 ms; the print of the 4,000-load day (about 100 pages, prepared and
// written to PDF) within 3 s. The ERP plan editor over the same plans: its day opened (the month marked, the day's
// 192 concrete plans read and shown) and a month's marks each within 100 ms.

#include "FormBenchMain.h"
#include "ShippingDispatchFixture.h"
#include "framework/DateCalendar.h"
#include "framework/core/GridAccess.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "shipping/erpplan/PAS_QCC_0001_02.h"
#include "shipping/erpplan/PAS_QCC_0001_03_BEACHALIST.h"
#include "widgets/QcGrid.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QTime>

namespace {

using namespace benchfixture;

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(
        state, backend, [&] { return openDispatch(backend); },
        [](qcdb::QcDatabase& qc) {
            QString error;
            auto erp = qcdb::QcDatabase::open(qc.connectionString(), &error);
            if (!erp)
                throw qcdb::DbError(error);
            TERPSetData::instance()->setErp(std::move(erp));
        });
}

TFQCC_0001_03_ERP_BEACHALIST* openForm(const QDate& day)
{
    auto* f = new TFQCC_0001_03_ERP_BEACHALIST;
    f->MyProgramId = QStringLiteral("QCC_0001_03_ERP_BEACHALIST");
    f->MyModuleCd = QStringLiteral("QM");
    f->MyProductCd = kProduct;
    f->MyBuMunCode = kDept;
    f->MySubsiteCd = kSite;
    f->in_t_gr->model()->setHint(day.toString("yyyy-MM-dd"));
    f->resize(1280, 800);
    f->show();
    return f;
}

void BM_DispatchDayOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    int plans = 0, loads = 0;
    for (auto _ : state) {
        std::unique_ptr<TFQCC_0001_03_ERP_BEACHALIST> f(openForm(kOpenDay));
        QCoreApplication::processEvents();
        plans = f->Yejung_gr->model()->rowCount() - 1;
        loads = f->BeachaView_gr->model()->rowCount() - 1;
        if (plans < 1 || Grid_GetCellByCol(*f->Car_gr->model(), QStringLiteral("NO"), 1).isEmpty() ||
            f->Edt_YeJungRyang->text() == QStringLiteral("0.00")) {
            state.SkipWithError("the day's plans, trucks or totals are missing");
            return;
        }
    }
    state.counters["plans"] = plans;
    state.counters["loads"] = loads;
}

void BM_DispatchMonthMarks(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<TFQCC_0001_03_ERP_BEACHALIST> f(openForm(kOpenDay));
    for (auto _ : state)
        f->Calendar_MarkPlanDays(kOpenDay.toString("yyyy-MM"));
    if (f->PCalendar1->markedDays().isEmpty())
        state.SkipWithError("no day of the month marked");
}

void BM_DispatchPrintBigDay(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 3000);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<TFQCC_0001_03_ERP_BEACHALIST> f(openForm(kBigDay));
    int pages = 0;
    const auto saved = DispatchStatusForm::ShowPreview;
    // The pages are written to PDF where the preview would open, as the user's print produces them.
    const QString pdf = QDir::tempPath() + "/qc-bench-dispatch.pdf";
    DispatchStatusForm::ShowPreview = [&pages, &pdf](Report& r, QWidget*) {
        pages = exportReportPdf(r, pdf) ? int(r.preparedPages().size()) : 0;
    };
    for (auto _ : state)
        f->Btn_Print1Click();
    DispatchStatusForm::ShowPreview = saved;
    QFile::remove(pdf);
    const int loads = f->BeachaView_gr->model()->rowCount() - 1;
    state.counters["loads"] = loads;
    state.counters["pages"] = pages;
    if (loads != bigDayLoads() || pages < loads / 60)
        state.SkipWithError("the big day's loads are not all printed");
}

TFQCC_0001_02* openPlanEditor(const QDate& day)
{
    auto* f = new TFQCC_0001_02;
    f->MyProgramId = QStringLiteral("QCC_0001_02");
    f->MyModuleCd = QStringLiteral("PVX");
    f->MyProductCd = kProduct;
    f->MyBuMunCode = kDept;
    f->MySubsiteCd = kSite;
    f->Temp_SerkeDt_Label->setText(day.toString("yyyy-MM-dd"));
    f->resize(1280, 800);
    f->show();
    return f;
}

void BM_ErpPlanDayOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    int plans = 0;
    for (auto _ : state) {
        std::unique_ptr<TFQCC_0001_02> f(openPlanEditor(kOpenDay));
        QCoreApplication::processEvents();
        plans = f->b_gr->model()->rowCount() - 1;
        if (plans != kPlansPerDay || Grid_GetCellByCol(*f->b_gr->model(), QStringLiteral("제품코드"), 1) != "0123") {
            state.SkipWithError("the day's plans are not all shown");
            return;
        }
    }
    state.counters["plans"] = plans;
}

void BM_ErpPlanMonthMarks(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<TFQCC_0001_02> f(openPlanEditor(kOpenDay));
    for (auto _ : state)
        f->Calendar_MarkPlanDays(kOpenDay.toString("yyyy-MM"));
    if (f->PCalendar1->markedDays().size() < 28)
        state.SkipWithError("the month's plan days are not all marked");
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv, [] {},
        [] {
            benchmain::Benchmarks_PerBackend({{"BM_DispatchDayOpen", BM_DispatchDayOpen},
                                              {"BM_DispatchMonthMarks", BM_DispatchMonthMarks},
                                              {"BM_DispatchPrintBigDay", BM_DispatchPrintBigDay},
                                              {"BM_ErpPlanDayOpen", BM_ErpPlanDayOpen},
                                              {"BM_ErpPlanMonthMarks", BM_ErpPlanMonthMarks}});
        },
        true);
}
