// The QC day plan's look-ups of a design code in a ten-year site's mix table (the site shipment import's fixture:
// 450,000 mix rows beside the reference design): "설계번호 일괄" over a day of 300 plan rows, every row's design code
// of a design number of 700 to 999 codes looked up, and one typed design code. On SQLite, and on PostgreSQL when
// QC_TEST_PG names a server.
//
// Goals: the whole day within 100 ms; one typed code within 5 ms.

#include "FormBenchMain.h"
#include "PlanImportBench.h"
#include "RecordFixture.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/Sequence.h"
#include "shipping/dayplan/core/DayPlanDay.h"
#include "widgets/core/QcGridModel.h"

namespace {

constexpr int kRows = 300;
const QString kRef = QStringLiteral("REF-1");

bool useFixture(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] {
        return benchfixture::openFixture(backend, planbench::siteFixtureName("plan_adapters"),
                                         planbench::mixTableRows(),
                                         [](qcdb::QcDatabase& db) { planbench::fillDesigns(db, kRef); });
    });
}

// A design number of the ten years in the middle of the table, and its number of design codes.
QPair<QString, int> middleDesign(qcdb::QcDatabase& db)
{
    const qcdb::RowSet rs = db.select(
        "SELECT SERKE_NO, COUNT(*) AS N FROM QM_QCG_0001_TABLE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND SERKE_NO <> ? "
        "GROUP BY SERKE_NO ORDER BY SERKE_NO",
        {benchfixture::kDept, benchfixture::kSite, kRef});
    if (rs.isEmpty())
        return {};
    const int mid = rs.size() / 2;
    return {rs.text(mid, "SERKE_NO"), rs.value(mid, "N").toInt()};
}

void BM_DayPlanBulkCopy(benchmark::State& state, const std::string& backend)
{
    if (!useFixture(state, backend))
        return;
    qcdb::QcDatabase& db = TERPSetData::qc();
    const auto [number, codes] = middleDesign(db);
    const shipping::DayPlanSite site{benchfixture::kDept, benchfixture::kSite, QStringLiteral("3")};
    for (auto _ : state) {
        state.PauseTiming();
        QcGridModel plan;
        plan.setColCount(int(planbench::kPlanColumns.size()));
        plan.setRowCount(kRows + 1);
        plan.setFixedRows(1);
        plan.setColumnHeaders(planbench::kPlanColumns);
        for (int row = 1; row <= kRows; ++row)
            Grid_SetCellByCol(plan, QStringLiteral("SERKE_CD"), row, QString::number((row * 7) % codes + 1));
        state.ResumeTiming();
        const QList<int> changed = shipping::dayPlanBulkCopy(db, site, plan, number, 0, QString());
        if (changed.size() != kRows || Grid_GetCellByCol(plan, QStringLiteral("BEAHAPBI"), kRows).isEmpty()) {
            state.SkipWithError("the day's rows did not all take their design's mix");
            return;
        }
    }
    state.counters["rows"] = kRows;
    benchmain::setGoalMs(state, 100);
}

void BM_DayPlanDesignCode(benchmark::State& state, const std::string& backend)
{
    if (!useFixture(state, backend))
        return;
    qcdb::QcDatabase& db = TERPSetData::qc();
    const auto [number, codes] = middleDesign(db);
    const shipping::DayPlanSite site{benchfixture::kDept, benchfixture::kSite, QStringLiteral("3")};
    int i = 0;
    for (auto _ : state) {
        const QString mix = shipping::dayPlanDesignMix(db, site, number, QString::number(i++ % codes + 1));
        if (mix.isEmpty()) {
            state.SkipWithError("the typed design code found no mix");
            return;
        }
    }
    benchmain::setGoalMs(state, 5);
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv, [] { qcdb::registerCoreProcedures(); },
        [] {
            benchmain::Benchmarks_PerBackend(
                {{"BM_DayPlanBulkCopy", BM_DayPlanBulkCopy}, {"BM_DayPlanDesignCode", BM_DayPlanDesignCode}});
        },
        true);
}
