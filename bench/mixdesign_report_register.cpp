// The register of issued mix reports at real scale: ten years of one plant's reports (MixReportFixture.h: 50,000
// reports to several hundred customers and sites, their 150,000 material rows, 500 option sets), on SQLite always
// and on PostgreSQL when QC_TEST_PG names a server. Timed: the register of the last year of issue dates read and made
// into list rows, the same through the register form (its list filled and sized, as "자료불러오기" does), the year
// narrowed to one customer, and the issue days of a month the calendar marks. Every run checks what it read against
// the fixture's own count.
//
// Goal: the register over a year within 100 ms.

#include "FormBenchMain.h"
#include "MixReportFixture.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/report/PAS_QCG_0006_01.h"
#include "mixdesign/report/core/MixReportRegister.h"
#include "qcdb/core/Sequence.h"
#include "widgets/QcGrid.h"

#include <benchmark/benchmark.h>

namespace {

using namespace mrbench;

bool useFixture(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [backend] { return openMixReports(backend); });
}

mixdesign::RegisterSearch lastYear()
{
    mixdesign::RegisterSearch s;
    s.dept = kDept;
    s.site = kSite;
    s.product = kProduct;
    s.start = lastDay().addYears(-1).addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    s.end = lastDay().toString(QStringLiteral("yyyy-MM-dd"));
    return s;
}

void BM_RegisterYear(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useFixture(state, backend))
        return;
    const mixdesign::RegisterSearch s = lastYear();
    const int expected = reportsBetween(QDate::fromString(s.start, Qt::ISODate), lastDay());
    for (auto _ : state) {
        const QList<QStringList> rows = mixdesign::Register_Rows(mixdesign::Register_Search(TERPSetData::qc(), s));
        if (rows.size() != expected || rows.isEmpty() || rows.first().value(8) != s.end) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 rows, %2 expected").arg(rows.size()).arg(expected)));
            return;
        }
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows"] = expected;
}

// The register form with the last year searched: the list filled row by row and its columns sized to their texts.
void BM_RegisterFormYear(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useFixture(state, backend))
        return;
    const mixdesign::RegisterSearch s = lastYear();
    const int expected = reportsBetween(QDate::fromString(s.start, Qt::ISODate), lastDay());
    auto form = std::make_unique<TFQCG_0006_01>();
    form->MyProgramId = QStringLiteral("QCG_0006_01");
    form->MyModuleCd = QStringLiteral("QMG");
    form->MyProductCd = kProduct;
    form->MyBuMunCode = kDept;
    form->MySubsiteCd = kSite;
    form->resize(1400, 700);
    form->show();
    QcGridModel& list = *form->in_b_gr->model();
    for (auto _ : state) {
        Grid_SetNamed(*form->in_t_gr->model(), QStringLiteral("START_DT"), s.start);
        Grid_SetNamed(*form->in_t_gr->model(), QStringLiteral("END_DT"), s.end);
        form->SpeedButton2Click();
        if (list.rowCount() != expected + 1 || Grid_GetCellByCol(list, QStringLiteral("PRN_DT"), 1) != s.end) {
            state.SkipWithError(
                qPrintable(QStringLiteral("%1 rows listed, %2 expected").arg(list.rowCount() - 1).arg(expected)));
            return;
        }
    }
    state.counters["rows"] = expected;
}

// One customer over the year: the customer typed as "name/code", its reports only.
void BM_RegisterYearCustomer(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useFixture(state, backend))
        return;
    mixdesign::RegisterSearch s = lastYear();
    const auto last = reportOf(reportCount() - 1);
    const Customer& c = customerOf(siteOf(last.site));
    s.customerCell = c.custNm + u'/' + c.custCd;
    for (auto _ : state) {
        const qcdb::RowSet rows = mixdesign::Register_Search(TERPSetData::qc(), s);
        bool ok = !rows.isEmpty();
        for (int r = 0; ok && r < rows.size(); ++r)
            ok = rows.text(r, QStringLiteral("CUST_CD")) == c.custCd;
        if (!ok) {
            state.SkipWithError("the customer's reports were not read alone");
            return;
        }
        benchmark::DoNotOptimize(rows);
    }
}

// The issue days of the last full month, as the calendar reads them when that month is shown.
void BM_CalendarMonth(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useFixture(state, backend))
        return;
    const QDate first(lastDay().year(), lastDay().month(), 1);
    const QDate month = first.addMonths(-1);
    const int expectedDays = [&] {
        int n = 0;
        for (QDate d = month; d < first; d = d.addDays(1))
            n += reportsBetween(d, d) > 0;
        return n;
    }();
    const CalendarMarkSource source = mixdesign::Register_IssueDays(kDept, kSite);
    for (auto _ : state) {
        const QStringList days =
            calendarMarks::markedDays(TERPSetData::qc(), source, month.toString(QStringLiteral("yyyy-MM")));
        if (days.size() != expectedDays) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 days, %2 expected").arg(days.size()).arg(expectedDays)));
            return;
        }
        benchmark::DoNotOptimize(days);
    }
}

void registerBenchmarks()
{
    benchmain::Benchmarks_PerBackend({{"BM_RegisterYear", BM_RegisterYear},
                                      {"BM_RegisterFormYear", BM_RegisterFormYear},
                                      {"BM_RegisterYearCustomer", BM_RegisterYearCustomer},
                                      {"BM_CalendarMonth", BM_CalendarMonth}});
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            qcdb::registerCoreProcedures();
            registerMixDesignProcedures();
            registerMasterProcedures();
        },
        registerBenchmarks, true);
}
