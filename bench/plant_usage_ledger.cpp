// The ERP stock ledger over ten years of the ERP's shipping and the material-usage record, on SQLite always and on
// PostgreSQL when QC_TEST_PG names a server. The fixture is the dispatch bench's ten years (ShippingDispatchFixture.h:
// 700,000 plans, 3,000,000 loads; QC_BENCH_PLANS) with 300 materials in six classes, their opening stock of the bench
// month, ten receipts and one stock adjustment a day over the ten years, and the 21 materials a cubic metre of the
// loads' design uses; written once per backend and kept.
//
// Goals: a month's ledger (stock procedure, members, adjustments, the production usage of the month's loads, the
// register, the computation and ordering) within 100 ms; a usage record opened in its form within 100 ms.
#include "FormBenchMain.h"
#include "ShippingDispatchFixture.h"
#include "framework/core/GridAccess.h"
#include "plant/usage/UsageCheckForm.h"
#include "plant/usage/core/StockLedgerErp.h"
#include "plant/usage/core/UsageRecords.h"
#include "qcdb/core/Sequence.h"
#include "widgets/QcGrid.h"

#include <QDate>

namespace {

using namespace benchfixture;

constexpr int kMaterials = 300;
const QString kMonthStart = QStringLiteral("2021-06-01");
const QString kMonthEnd = QStringLiteral("2021-06-30");
const QString kUsageRecord = QStringLiteral("QCC002301202603310001"); // the demo record

QString materialCode(int i)
{
    return QStringLiteral("%1").arg(i / 50 + 1, 2, 10, QChar('0')) +
           QStringLiteral("%1").arg(i % 50 + 1, 5, 10, QChar('0'));
}

void ledgerFill(qcdb::QcDatabase& db)
{
    dispatchFill(db);
    db.beginWrite();
    for (int c = 1; c <= 6; ++c)
        db.exec("INSERT INTO 자재분류등록 (부문코드, 자재분류코드, 자재구분명, 제품구분명) VALUES (?, ?, ?, '레미콘')",
                {kDept, QStringLiteral("%1").arg(c, 2, 10, QChar('0')), QStringLiteral("분류 %1").arg(c)});
    for (int i = 0; i < kMaterials; ++i) {
        const QString code = materialCode(i);
        db.exec("INSERT INTO 자재등록 (부문코드, 자재분류코드, 자재코드, 자재명, 단위, 안전재고량) VALUES (?, ?, ?, ?, "
                "'ton', 10)",
                {kDept, code.left(2), code.mid(2), QStringLiteral("자재 %1").arg(i + 1, 3, 10, QChar('0'))});
        db.exec("INSERT INTO 자재월재고 (부문코드, 재고년월, 자재분류코드, 자재코드, 전월재고량) VALUES (?, '2021-06', "
                "?, ?, ?)",
                {kDept, code.left(2), code.mid(2), 1000 + i});
    }
    for (int k = 0; k <= 20; ++k)
        db.exec("INSERT INTO 배합자재사용량 (부문코드, 제품구분코드, 설계코드, 순서, 자재코드, 사용량, 단가) VALUES "
                "(?, 3, '0123', ?, ?, ?, 1000)",
                {kDept, k, materialCode(k * 14), 0.01 * (k + 1)});
    db.commit();
    // Ten receipts a day, each of another material, and one adjustment a day, over the ten years.
    patternTables_Create(db, 10);
    db.exec("INSERT INTO 자재입고 (부문코드, 입고일자, 순번, 자재분류코드, 자재코드, 입고량, 입고금액) "
            "SELECT ?, d.DT, s.SNO + 1, '01', '00001', 25, 250000 FROM BENCH_DAY d CROSS JOIN BENCH_SERIAL s",
            {kDept});
    db.exec("INSERT INTO 자재재고조정 (부문코드, 조정일자, 순번, 자재분류코드, 자재코드, 조정량) "
            "SELECT ?, d.DT, 1, '02', '00003', -1.5 FROM BENCH_DAY d",
            {kDept});
    db.commit();
    patternTables_Drop(db);
}

std::unique_ptr<qcdb::QcDatabase> openLedger(const std::string& backend)
{
    return openFixture(backend, QStringLiteral("qcbench_usage_ledger_%1").arg(planCount()), planCount(), ledgerFill);
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(
        state, backend, [&] { return openLedger(backend); },
        [](qcdb::QcDatabase& qc) {
            QString error;
            auto erp = qcdb::QcDatabase::open(qc.connectionString(), &error);
            if (!erp)
                throw qcdb::DbError(error);
            TERPSetData::instance()->setErp(std::move(erp));
        });
}

void BM_MonthLedger(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    qcdb::QcDatabase& erp = TERPSetData::erp();
    // What the month's loads of the design use of its first material, worked out apart.
    const double m3 =
        erp.select("SELECT SUM(출하량 - 반품량) FROM 배차관리 WHERE 등록일 BETWEEN ? AND ? AND 설계코드 = '0123' "
                   "AND 부문코드 = ?",
                   {kMonthStart, kMonthEnd, kDept})
            .text(0, 0)
            .toDouble();
    const stockLedger::LedgerQuery q{kDept, kMonthStart, kMonthEnd, QString(), false};
    QList<stockLedger::LedgerRow> rows;
    for (auto _ : state)
        rows = stockLedger::Ledger_Search(erp, q, false);
    if (rows.size() != kMaterials) {
        state.SkipWithError("the month's ledger does not list every material");
        return;
    }
    for (const stockLedger::LedgerRow& r : rows)
        if (r.material == materialCode(0) && qAbs(r.out - m3 * 0.01) > 1e-6)
            state.SkipWithError("the first material's issues are not the month's loads");
    if (m3 <= 0)
        state.SkipWithError("the month has no loads");
}

void BM_UsageRecordOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    int rows = 0;
    for (auto _ : state) {
        auto* f = new TFQCC_0023_01;
        f->MyProgramId = usage::kUsageProgram;
        f->MyModuleCd = QStringLiteral("QM");
        f->MyProductCd = kProduct;
        f->MyBuMunCode = kDept;
        f->MySubsiteCd = kSite;
        f->MyTitle = QStringLiteral("자재사용량검사");
        f->resize(1200, 700);
        f->show();
        f->Record_Load(kUsageRecord);
        rows = 0;
        for (int r = 1; r < f->c_gr->model()->rowCount(); ++r)
            rows += !Grid_GetCellByCol(*f->c_gr->model(), QStringLiteral("판정"), r).isEmpty();
        delete f;
    }
    if (rows != 3)
        state.SkipWithError("the record's three rows are not judged");
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            qcdb::registerCoreProcedures();
            usage::registerUsageProcedures();
            stockLedger::registerStockLedgerStandIns();
        },
        [] {
            benchmain::Benchmarks_PerBackend(
                {{"BM_MonthLedger", BM_MonthLedger}, {"BM_UsageRecordOpen", BM_UsageRecordOpen}});
        },
        true);
}
