// The material cost of specified mixes at real scale: the ten years of mix designs (MixDesignFixture.h), every
// design's material standards priced, and the cost record on the specified design with the largest mix table, on
// SQLite always and on PostgreSQL when QC_TEST_PG names a server. The form is timed as a lab user meets it: shown with
// its record open (the design, its standards and prices, its mix table read and every cost worked out), and a unit
// price typed (its column and every total worked out again).
//
// Goal: every screen within 100 ms.

#include "FormBenchMain.h"
#include "MixDesignFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/analysis/PAS_QCG_0008_01.h"
#include "mixdesign/analysis/core/MixCost.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/Sequence.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace benchfixture;
using namespace mixbench;

const QString kRecord = QStringLiteral("QCG_COST_BENCH_0001");

QString fixtureName()
{
    return QStringLiteral("qcbench_mix_cost_%1").arg(designCount());
}

// The prices of the pattern's materials, won per kilogram.
const QList<QPair<QString, QString>> kPrices{
    {"시멘트1", "92"}, {"잔골재1", "16.5"}, {"굵은골재1", "14"}, {"혼화제1", "1500"}, {"사용수1", "0.5"}};

void fillAll(qcdb::QcDatabase& db)
{
    fillDesigns(db);
    db.beginWrite();
    for (const auto& [name, price] : kPrices)
        db.exec("UPDATE QM_QCG_0001_ITEM_KIJUN SET DANGA = ? WHERE ITEM_KIJUN_NM = ?", {price, name});
    db.exec("DELETE FROM QM_QCG_0008");
    const qcdb::RowSet largest = db.select("SELECT IN_CD, COUNT(*) AS N FROM QM_QCG_0001_TABLE GROUP BY IN_CD "
                                           "ORDER BY COUNT(*) DESC, IN_CD LIMIT 1");
    const qcdb::RowSet head =
        db.select("SELECT * FROM QM_QCG_0001 WHERE IN_CD = ?", {largest.text(0, QStringLiteral("IN_CD"))});
    QList<QPair<QString, QString>> record{
        {"부문코드", kDept}, {"SUBSITE_CD", kSite}, {"PRODUCT_CD", kProduct}, {"IN_CD", kRecord}};
    for (const QString& c : mixcost::designColumns())
        record.append({c, c == "SERKE_IN_CD" ? head.text(0, "IN_CD") : head.text(0, c)});
    qcdb::insertRecordRows(db, "QM_QCG_0008", {record});
    db.commit();
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend,
                                         [&] { return openFixture(backend, fixtureName(), designCount(), fillAll); });
}

std::unique_ptr<TFQCG_0008_01> openCostForm()
{
    auto form = std::make_unique<TFQCG_0008_01>();
    form->MyProgramId = form->MyProgCd = QStringLiteral("QCG_0008_01");
    form->MyModuleCd = QStringLiteral("QMG");
    form->MyProductCd = kProduct;
    form->MyBuMunCode = kDept;
    form->MySubsiteCd = kSite;
    form->MyTitle = QStringLiteral("시방배합 설계원가 산출");
    form->resize(1200, 800);
    form->show();
    QApplication::processEvents(); // laid out and painted, as the user first sees it
    return form;
}

// The form's cost of cement in every row against the price times the quantity it read, and a total that adds the
// shown costs: an empty text when they agree.
QString costsChecked(TFQCG_0008_01& form)
{
    const QcGridModel& prices = *form.in_a_gr->model();
    const QcGridModel& costs = *form.BunSuk_gr->model();
    const double price = mixcost::cellNumber(Grid_GetCellByCol(prices, QStringLiteral("C1"), 1));
    if (price == 0)
        return QStringLiteral("no cement price");
    for (int r = 1; r < costs.rowCount(); ++r) {
        const double kg = mixcost::cellNumber(Grid_GetCellByCol(costs, QStringLiteral("C1_W"), r));
        const QString want = mixcost::wonText(price * kg);
        if (Grid_GetCellByCol(costs, QStringLiteral("C1"), r) != want)
            return QStringLiteral("row %1: cement %2, not %3")
                .arg(r)
                .arg(Grid_GetCellByCol(costs, QStringLiteral("C1"), r), want);
        double total = 0;
        for (const char* s : {"W1", "C1", "S1", "G1", "AD1"})
            total += mixcost::cellNumber(Grid_GetCellByCol(costs, QString::fromLatin1(s), r));
        if (Grid_GetCellByCol(costs, QStringLiteral("TOTAL"), r) != mixcost::wonText(total))
            return QStringLiteral("row %1: total %2").arg(r).arg(Grid_GetCellByCol(costs, QStringLiteral("TOTAL"), r));
    }
    return QString();
}

// Shown as the menu opens it: the record, its design and its 700 to 999 mixes with their costs.
void BM_CostFormOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    openCostForm().reset(); // the first open of a process also loads fonts and resources
    int mixes = 0;
    QString problem;
    for (auto _ : state) {
        std::unique_ptr<TFQCG_0008_01> form = openCostForm();
        state.PauseTiming();
        mixes = form->BunSuk_gr->model()->rowCount() - 1;
        problem = form->openCode() == kRecord ? costsChecked(*form) : "open '" + form->openCode() + "'";
        form.reset();
        state.ResumeTiming();
    }
    if (mixes < 700 || !problem.isEmpty() || !MessageBox::shownTexts().isEmpty())
        state.SkipWithError(
            qPrintable(QStringLiteral("%1 mixes; %2 %3").arg(mixes).arg(problem, MessageBox::shownTexts().join(' '))));
    state.counters["mixes"] = mixes;
}

// A cement price typed: the column and every total of the mixes worked out again.
void BM_PriceTyped(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<TFQCG_0008_01> form = openCostForm();
    QcGrid* grid = form->in_a_gr;
    const int c = Grid_ColByName(*grid->model(), QStringLiteral("C1"));
    int k = 0;
    for (auto _ : state) {
        grid->model()->setCurrentCell(c, 1);
        grid->model()->setCellText(c, 1, (k++ % 2) ? QStringLiteral("92") : QStringLiteral("95.5"));
        emit grid->cellChanged(c, 1);
    }
    const QString problem = costsChecked(*form);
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
        benchmark::RegisterBenchmark(("BM_CostFormOpen/" + b).c_str(), BM_CostFormOpen, b)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(benchmain::timedRuns(15))
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("BM_PriceTyped/" + b).c_str(), BM_PriceTyped, b)->Unit(benchmark::kMillisecond);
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
        },
        registerBenchmarks, true);
}
