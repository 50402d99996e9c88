// The QC day plan over ten years of planned deliveries (DayPlanFixture.h): 700,000 plan rows (QC_BENCH_DAYPLAN_ROWS),
// about 192 a day,
// each day with its day record, on SQLite always and on PostgreSQL when QC_TEST_PG names a server. The form is timed
// as a lab user meets it: shown (today's day, its month marked), a day of the middle of the ten years opened from the
// calendar (its rows read, their standards filled, the grid laid out), and that day printed.
//
// Goal: every screen within 100 ms; the print within 3 s.

#include "DayPlanFixture.h"
#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "framework/quality/core/ItemTree.h"
#include "lookups/core/PopMaintenance.h"
#include "lookups/core/PrintLayouts.h"
#include "master/core/MasterProcedures.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "shipping/dayplan/PAS_QCC_0001_03.h"
#include "shipping/dayplan/core/DayPlanProcedures.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace benchfixture;

int rowCount()
{
    return benchCount("QC_BENCH_DAYPLAN_ROWS", 700000);
}

// Named apart from the fixture written row by row before the day plan's shared builder (DayPlanFixture.h).
QString fixtureOfPlans()
{
    return QStringLiteral("qcbench_day_plan_%1").arg(rowCount());
}

int perDay()
{
    return (rowCount() + kDays - 1) / kDays;
}

// A day's planned deliveries (every day the same, each with its own date and row codes): five customers and their
// sites, five mixes of the register's design, three in four rows ticked.
void fillPlans(qcdb::QcDatabase& db)
{
    static const char* customers[] = {"한빛건설", "대한토건", "가나건설", "서해개발", "동원산업"};
    static const char* sites[] = {"세종아파트 3공구", "오송물류센터", "아파트", "공장 증축", "교량 하부"};
    static const char* mixes[] = {"25-24-150", "25-21-120", "25-30-180", "20-27-150", "25-35-210"};
    QList<dayplanbench::Fields> rows;
    for (int k = 1; k <= perDay(); ++k) {
        const int c = k % 5, m = (k * 3 + k / 5) % 5;
        rows << dayplanbench::Fields{{"CHK", k % 4 ? "Y" : "N"},
                                     {"ORD_NO", QString::number(k)},
                                     {"CUST_CD", QString::number(c + 1)},
                                     {"CUST_NM", customers[c]},
                                     {"FILD_CD", QString::number(c * 10 + 1)},
                                     {"FILD_NM", sites[c]},
                                     {"SERKE_NO", "2026-01"},
                                     {"SERKE_CD", QString::number(m + 1)},
                                     {"BEAHAPBI", mixes[m]},
                                     {"ORD_QT", QString::number(6 * (1 + k % 8))},
                                     {"ORDOUT_QT", QString::number(6 * (k % 3))},
                                     {"B1", "보통포틀랜드시멘트"},
                                     {"AD1", "AE감수제"}};
    }
    dayplanbench::fillPlanDays(db, {{"ORDER_CD", "M01"}, {"ORDER_NM", "김시험"}}, rows, rowCount());
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] {
        return openFixture(backend, fixtureOfPlans(), rowCount(), [](qcdb::QcDatabase& db) {
            db.exec("DELETE FROM QM_QCC_0001_ITEMS"); // the demo day: the fixture holds its own
            db.exec("DELETE FROM QM_QCC_0001");
            fillPlans(db);
        });
    });
}

TFQCC_0001_03* openForm()
{
    auto* form = new TFQCC_0001_03;
    form->MyProgramId = form->MyProgCd = QStringLiteral("QCC_0001_03");
    form->MyModuleCd = QStringLiteral("QMC");
    form->MyProductCd = kProduct;
    form->MyBuMunCode = kDept;
    form->MySubsiteCd = kSite;
    form->MyTitle = QStringLiteral("레미콘출하예정표");
    form->resize(1200, 800);
    form->show();
    QApplication::processEvents(); // laid out and painted, as the user first sees it
    return form;
}

int planRows(TFQCC_0001_03* form)
{
    QcGridModel& b = *form->b_gr->model();
    int n = 0;
    for (int r = 1; r < b.rowCount(); ++r)
        n += !b.cellText(b.columnHeaders().indexOf(QStringLiteral("IN_CD")), r).isEmpty();
    return n;
}

// Shown as the menu opens it: today's day and this month's marks.
void BM_DayPlanFormOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    delete openForm(); // the first open of a process also loads fonts and resources
    for (auto _ : state) {
        std::unique_ptr<TFQCC_0001_03> form(openForm());
        state.PauseTiming();
        form.reset();
        state.ResumeTiming();
    }
}

// A day of the middle of the ten years opened (two days taken in turn).
void BM_DayPlanOpenDay(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<TFQCC_0001_03> form(openForm());
    const QDate middle = kFirstDay.addDays(kDays / 2);
    const QString days[] = {middle.toString(QStringLiteral("yyyy-MM-dd")),
                            middle.addDays(1).toString(QStringLiteral("yyyy-MM-dd"))};
    int k = 0;
    for (auto _ : state)
        form->loadDay(days[k++ % 2]);
    const int shown = planRows(form.get());
    if (shown != perDay())
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows shown, not %2").arg(shown).arg(perDay())));
    state.counters["rows"] = shown;
}

// "출력" on an opened day: the template loaded, the grid's visible columns laid out at its widths, every row filled,
// the pages prepared and written to PDF where the preview would open.
void BM_DayPlanPrint(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 3000);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<TFQCC_0001_03> form(openForm());
    form->loadDay(kFirstDay.addDays(kDays / 2).toString(QStringLiteral("yyyy-MM-dd")));
    const QString pdf = QDir(XmlPath).filePath(QStringLiteral("dayplan.pdf"));
    auto preview = RecordForm::ShowPreview;
    int pages = 0;
    bool written = false;
    RecordForm::ShowPreview = [&](Report& r, QWidget*) {
        written = exportReportPdf(r, pdf);
        pages = int(r.preparedPages().size()); // prepared by the export
    };
    for (auto _ : state)
        form->Btn_Print1Click(form->Btn_Print1);
    RecordForm::ShowPreview = preview;
    if (!written || pages < 1 || !QFile::exists(pdf))
        state.SkipWithError(qPrintable(QStringLiteral("%1 pages, PDF %2").arg(pages).arg(written)));
    state.counters["pages"] = pages;
}

void registerBenchmarks()
{
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends) {
        // Median of 15 single runs, as a user would time them one after another.
        benchmark::RegisterBenchmark(("BM_DayPlanFormOpen/" + b).c_str(), BM_DayPlanFormOpen, b)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(benchmain::timedRuns(15))
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("BM_DayPlanOpenDay/" + b).c_str(), BM_DayPlanOpenDay, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DayPlanPrint/" + b).c_str(), BM_DayPlanPrint, b)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            qcdb::registerCoreProcedures();
            registerItemTreeProcedures();
            registerReportProcedures();
            registerLookupProcedures();
            registerDayPlanProcedures();
            registerPrintProcedures();
            registerMasterProcedures();
        },
        registerBenchmarks, true);
}
