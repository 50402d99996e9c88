// The product quality analysis at real scale, on the ten years of product checks (ProductLotFixture.h), on SQLite and,
// when QC_TEST_PG names a server, on PostgreSQL. The lots of the first weeks of the ten years carry nine 28-day
// strengths each (written once into the fixture; the other benches of the fixture read days of the middle).
//   BM_ProductChartLoad40: "자료불러오기" as the form runs it at the default cap of 40 rows: the lots found by the load
//     query, split into subgroups of three and run through the engine; checks 40 rows and the limits.
//   BM_ProductChartLoad4000: the same with a cap of 4,000 rows (1,334 lots of three subgroups).
//   BM_ProductChartPrint4000: "관리도" of the form holding 4,000 subgroups: 100 pages of the chart template, each with
//     its X and R charts drawn, prepared and written to PDF; checks the 100 pages.
// The first case also checks that the load query reads the deliveries through an index (EXPLAIN).
//
// Goal: each load with its calculation within 100 ms; the 100 chart pages to PDF within 3 s.

#include "FormBenchMain.h"
#include "ProductLotFixture.h"
#include "charts/PAS_QCD_0006_01.h"
#include "charts/core/ProductChart.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "shipping/productoptions/core/ProductOptionSets.h"
#include "widgets/QcGrid.h"

#include <QDir>
#include <QTemporaryDir>

using namespace plbench;
using namespace charts;

namespace {

constexpr int kSubgroups = 4000;
const QString kOptionSet = QStringLiteral("QCDBENCHCHART00000001");

// Days from the first day whose lots hold the 4,000 subgroups and one lot more.
int windowDays()
{
    const int lotsNeeded = (kSubgroups + 2) / 3 + 1;
    const int lotsPerDay = deliveriesPerDay() * kLotsPerDelivery;
    return std::min(kDays, (lotsNeeded + lotsPerDay - 1) / lotsPerDay + 1);
}

QString windowEnd()
{
    return dayOf(windowDays() - 1);
}

// Nine strengths in every lot of the window (the fixture's lots hold their sheets only).
void prepare(qcdb::QcDatabase& db)
{
    db.beginWrite();
    db.exec(
        "UPDATE QM_QCD_0001_LOT SET KANGDO28_1 = '24.5', KANGDO28_2 = '23.0', KANGDO28_3 = '25.0', "
        "KANGDO28_4 = '24.0', KANGDO28_5 = '25.5', KANGDO28_6 = '23.5', KANGDO28_7 = '24.8', KANGDO28_8 = '24.2', "
        "KANGDO28_9 = '25.1', KANGDO28_CNT = '9' WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD IN "
        "(SELECT IN_CD FROM QM_QCD_0001 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND ORD_DT <= ?)",
        {kDept, kSite, kProduct, kDept, kSite, kProduct, windowEnd()});
    db.commit();
}

ProductQuery query(int cap, const QString& end)
{
    ProductQuery q;
    q.buMunCode = kDept;
    q.subsiteCd = kSite;
    q.productCd = kProduct;
    q.kind = kKind;
    q.start = dayOf(0);
    q.end = end;
    q.item = QStringLiteral("28일강도");
    q.n = 3;
    q.rowCap = cap;
    return q;
}

// The load and the calculation as "자료불러오기" runs them; empty when the figures are what the lots give.
QString loadAndRun(qcdb::QcDatabase& db, int cap)
{
    const ProductQuery q = query(cap, windowEnd());
    const ProductLoad load = productChartLoad(db, q, false, QStringLiteral("%5.1f"));
    ChartInput in;
    in.chartKind = QStringLiteral("Xbar-R관리도");
    in.purpose = QStringLiteral("해석용관리도");
    in.cpSide = QStringLiteral("규격한쪽");
    in.n = 3;
    in.su = 30;
    for (const ProductRow& r : load.rows)
        in.rows.append(r.values);
    const ChartResult result = Kwanrido_Kesan(productSettings(q.item, QStringLiteral("1자리"), 20), in);
    if (load.rows.size() != cap)
        return QStringLiteral("%1 rows, not %2").arg(load.rows.size()).arg(cap);
    if (load.remark.isEmpty())
        return QStringLiteral("the cut lot is not named");
    if (!result.message.isEmpty() || !result.sigmaDone)
        return QStringLiteral("engine: ") + result.message;
    // Subgroup means 24.2, 24.3, 24.7 in turn: X̿ between them, ranges 2.0, 2.0, 0.9.
    if (result.rows[0].navg != QStringLiteral("24.2") || result.rows[1].rs != QStringLiteral("2.0"))
        return QStringLiteral("subgroup figures %1 / %2").arg(result.rows[0].navg, result.rows[1].rs);
    return QString();
}

void runLoad(benchmark::State& state, const std::string& backend, int cap)
{
    if (!benchmain::FixtureBackend_Use(
            state, backend, [&] { return openProductLots(backend); }, prepare))
        return;
    qcdb::QcDatabase& db = TERPSetData::qc();
    QString problem;
    if (cap == 40) {
        // The period of ten days the form opens with: the deliveries are found through an index that leads with
        // their day (the day's own, or the plan number's, which also holds the product before the day).
        const qcdb::BoundSql s = productLotQuery(query(cap, dayOf(9)));
        QStringList values;
        for (const QVariant& v : s.binds)
            values << v.toString();
        const QStringList plan = qctest::queryPlan(db, s.sql, values);
        const QString used = plan.join(' ');
        if (!used.contains(QStringLiteral("QM_QCD_0001_DAY"), Qt::CaseInsensitive) &&
            !used.contains(QStringLiteral("QM_QCD_0001_PLAN_NO"), Qt::CaseInsensitive))
            problem = QStringLiteral("the load reads no index: ") + plan.join(" | ");
    }
    for (auto _ : state) {
        if (!problem.isEmpty())
            break;
        problem = loadAndRun(db, cap);
    }
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
}

void BM_ProductChartLoad40(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    runLoad(state, backend, 40);
}

void BM_ProductChartLoad4000(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    runLoad(state, backend, kSubgroups);
}

void BM_ProductChartPrint4000(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 3000);
    if (!benchmain::FixtureBackend_Use(
            state, backend, [&] { return openProductLots(backend); }, prepare))
        return;
    qcdb::QcDatabase& db = TERPSetData::qc();
    // An option set that lets the list take 4,000 rows, in use only while this case runs.
    const auto dropSet = [&db] {
        db.exec("DELETE FROM QM_QCD_0005_CFG_KIJUN WHERE IN_CD = ?", {kOptionSet});
        db.exec("DELETE FROM QM_QCD_0005 WHERE IN_CD = ?", {kOptionSet});
    };
    dropSet();
    db.exec("INSERT INTO QM_QCD_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, UYN, OPTION_NO, IN_DT) VALUES "
            "(?, ?, ?, ?, 'Y', '99', '2099-12-31')",
            {kDept, kSite, kProduct, kOptionSet});
    for (const auto& [name, value] : {std::pair{"최대로트수", "4000"}, std::pair{"일자", "사용함"}})
        db.exec("INSERT INTO QM_QCD_0005_CFG_KIJUN (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, CFG_KIND, CFG_NM, "
                "CFG_VALUE) VALUES (?, ?, ?, ?, '제품품질분석항목설정', ?, ?)",
                {kDept, kSite, kProduct, kOptionSet, QString::fromUtf8(name), QString::fromUtf8(value)});
    QTemporaryDir out;
    int pages = 0;
    const auto preview = ChartForm::ShowPreview;
    ChartForm::ShowPreview = [&](Report& r, QWidget*) {
        pages = int(r.preparedPages().size());
        exportReportPdf(r, out.filePath(QStringLiteral("chart.pdf")));
    };
    auto* f = new TFQCD_0006_01;
    f->MyProgramId = QStringLiteral("QCD_0006_01");
    f->MyModuleCd = QStringLiteral("QM");
    f->MyProductCd = kProduct;
    f->MyBuMunCode = kDept;
    f->MySubsiteCd = kSite;
    f->show();
    Grid_SetNamed(f->t(), QStringLiteral("START_DT"), dayOf(0));
    Grid_SetNamed(f->t(), QStringLiteral("END_DT"), windowEnd());
    Grid_SetNamed(f->a(), QStringLiteral("시료수"), QStringLiteral("3"));
    Grid_SetNamed(f->a(), QStringLiteral("적용관리도"), QStringLiteral("Xbar-R관리도"));
    f->SpeedButton2Click();
    QString problem;
    if (charts::subgroupCount(f->b(), f->def().grids) != kSubgroups)
        problem = QStringLiteral("%1 subgroups listed").arg(charts::subgroupCount(f->b(), f->def().grids));
    for (auto _ : state) {
        if (!problem.isEmpty())
            break;
        pages = 0;
        f->SpeedButton3Click();
        if (pages != kSubgroups / 40)
            problem = QStringLiteral("%1 pages").arg(pages);
    }
    delete f;
    ChartForm::ShowPreview = preview;
    dropSet();
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            registerProductInspectionProcedures(); // the fixture saves its pattern day through the form's procedure
            registerProductOptionProcedures();
        },
        [] {
            benchmain::Benchmarks_PerBackend({{"BM_ProductChartLoad40", BM_ProductChartLoad40},
                                              {"BM_ProductChartLoad4000", BM_ProductChartLoad4000},
                                              {"BM_ProductChartPrint4000", BM_ProductChartPrint4000}});
        },
        true);
}
