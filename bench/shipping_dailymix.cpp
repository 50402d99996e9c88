// The daily mix data per load over ten years of the ERP's shipping: the dispatch bench's plans and loads
// (bench/ShippingDispatchFixture.h: 700,000 plans, 3,000,000 loads, QC_BENCH_PLANS) with a per-load row in
// 배차관리_일일배합표 for every load, the register row the plans name, and a day of 400 loads after the ten years that
// the rebuild writes. On SQLite always and on PostgreSQL when QC_TEST_PG names a server; written once and kept like
// the other fixtures of real scale.
//
// Goals: "자료가져오기" of the 400-load day (plans, register, readings read; the day's rows replaced in one
// transaction) within 1 s; the form opened on a day of the ten years (its 822 rows read with their names and shown)
// within 100 ms.

#include "FormBenchMain.h"
#include "ShippingDispatchFixture.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/erpplan/PAS_QCC_0001_03_ERP_BEAHAPDATA.h"
#include "shipping/erpplan/core/DailyMix.h"

#include <QDateEdit>

#include <QCoreApplication>

namespace {

using namespace benchfixture;

// The day the rebuild writes: after the ten years, 400 loads of the open day's plans.
inline const QDate kRebuildDay(2027, 1, 5);
constexpr int kRebuildLoads = 400;

QString day(const QDate& d)
{
    return d.toString(QStringLiteral("yyyy-MM-dd"));
}

void dailyMixFill(qcdb::QcDatabase& db)
{
    dispatchFill(db);
    db.beginWrite();
    // Every plan names the one register row, and uses recovered water.
    db.exec("UPDATE 출하예정표 SET 설계번호 = 'D-1', 회수수적용 = 'Y'");
    db.exec("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 제품코드, 설계코드, WC, SA, "
            "배합1, 배합4, "
            "배합5, 배합6, 배합11, 배합13, 배합19) VALUES (?, ?, 3, 'D-1', '300123', '0123', 52.5, 47.1, 300, 150, 35, "
            "800, "
            "900, 2.1, 50)",
            {kDept, kSite});
    const QString plans =
        "부문코드, SUBSITE_CD, 제품구분코드, 예정순번, 예정번호, 주문번호, 설계번호, 설계코드, 예정량, "
        "출하량, 첫차시간, 회수수적용";
    db.exec("INSERT INTO 출하예정표 (출하예정일, " + plans + ") SELECT ?, " + plans +
                " FROM 출하예정표 WHERE 출하예정일 = ?",
            {day(kRebuildDay), day(kOpenDay)});
    const QString loads = "부문코드, SUBSITE_CD, 제품구분코드, 순번, 예정번호, 예정순번, 주문번호, 설계코드, 차량코드, "
                          "출발시, 출하량, 반품량, 회차구분, BP, 매입처코드";
    db.exec("INSERT INTO 배차관리 (등록일, " + loads + ") SELECT ?, " + loads +
                " FROM 배차관리 WHERE 등록일 = ? AND 순번 <= ?",
            {day(kRebuildDay), day(kOpenDay), kRebuildLoads});
    for (const QDate& d : {kOpenDay, kRebuildDay})
        for (const char* bp : {"A", "B", "C"})
            for (const char* time : {"08:00", "13:00"})
                db.exec("INSERT INTO 배차관리_일일고형분회수수등록 (부문코드, 제품구분코드, SUBSITE_CD, 등록일, BP, "
                        "출발시, "
                        "슬러지농도, 회수수비율, 고형분율보정기준) VALUES (?, 3, ?, ?, ?, ?, 5, 30, 0)",
                        {kDept, kSite, day(d), QString::fromUtf8(bp), QString::fromUtf8(time)});
    // A row per load of the ten years, as the rebuild writes them.
    db.exec(
        "INSERT INTO 배차관리_일일배합표 (부문코드, 제품구분코드, 등록일, 순번, SUBSITE_CD, 예정번호, 예정순번, "
        "주문번호, "
        "설계번호, 설계코드, WB, WC, SA, C1, B1, W1, W2, S1, G1, AD1, 슬러지농도, 회수수비율, 고형분율, "
        "고형분율보정기준) "
        "SELECT 부문코드, 제품구분코드, 등록일, 순번, SUBSITE_CD, 예정번호, 예정순번, 주문번호, 'D-1', 설계코드, 52.5, "
        "52.5, 47.1, 300, 50, 132, 56, 800, 900, 2.1, 5, 30, 0.8, 0 FROM 배차관리 WHERE 등록일 <> ?",
        {day(kRebuildDay)});
    db.commit();
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(
        state, backend,
        [&] {
            return openFixture(backend, QStringLiteral("qcbench_dailymix_%1").arg(planCount()), planCount(),
                               dailyMixFill);
        },
        [](qcdb::QcDatabase& qc) {
            QString error;
            auto erp = qcdb::QcDatabase::open(qc.connectionString(), &error);
            if (!erp)
                throw qcdb::DbError(error);
            TERPSetData::instance()->setErp(std::move(erp));
        });
}

qcdb::QcDatabase& erp()
{
    return *TERPSetData::instance()->Erp_DataBase;
}

shipping::DailyMixDay dayOf(const QDate& d)
{
    return {kDept, kSite, day(d)};
}

// "자료가져오기" of the 400-load day: its loads, plans, register rows and readings read, its rows replaced.
void BM_DailyMixRebuildDay(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 1000);
    if (!useBackend(state, backend))
        return;
    const shipping::MixSlotList slotList = shipping::Bom_SymbolList2(erp(), "레미콘", "", "", {});
    int missing = -1;
    for (auto _ : state)
        missing = shipping::dailyMixRebuildDay(erp(), dayOf(kRebuildDay), slotList, "설계코드");
    const int rows =
        erp().scalar("SELECT COUNT(*) FROM 배차관리_일일배합표 WHERE 등록일 = ?", {day(kRebuildDay)}).toInt();
    const double w1 =
        erp().scalar("SELECT MAX(W1) FROM 배차관리_일일배합표 WHERE 등록일 = ?", {day(kRebuildDay)}).toDouble();
    state.counters["loads"] = rows;
    if (missing != 0 || rows != kRebuildLoads || w1 != 132)
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows, %2 missing, W1 %3").arg(rows).arg(missing).arg(w1)));
}

// The form's read of a day of the ten years: 822 rows with their loads', orders' and plans' names.
void BM_DailyMixReadDay(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    int rows = 0;
    for (auto _ : state)
        rows = shipping::dailyMixReadDay(erp(), dayOf(kOpenDay), "출발시간").size();
    state.counters["rows"] = rows;
    if (rows != kLoadsPerDay)
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows, not %2").arg(rows).arg(kLoadsPerDay)));
}

TFQCC_0001_03_ERP_BEAHAPDATA* openForm(const QDate& d)
{
    auto* f = new TFQCC_0001_03_ERP_BEAHAPDATA;
    f->MyProgramId = QStringLiteral("QCC_0001_03_ERP_BEAHAPDATA");
    f->MyModuleCd = QStringLiteral("PVX");
    f->MyProductCd = kProduct;
    f->MyBuMunCode = kDept;
    f->MySubsiteCd = kSite;
    f->MyTitle = QStringLiteral("납품서배합자료");
    f->DTP_ChulHaDate->setDate(d);
    f->resize(1280, 800);
    f->show();
    return f;
}

// The form opened on a day of the ten years as the plan editor opens it: its slot list taken, the day's 822 rows read
// with their names, laid out and painted.
void BM_DailyMixFormOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    delete openForm(kOpenDay); // the first open of a process also loads fonts and resources
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<TFQCC_0001_03_ERP_BEAHAPDATA> f(openForm(kOpenDay));
        QCoreApplication::processEvents();
        rows = f->Query_Master->rowCount();
        if (rows != kLoadsPerDay || f->DBGrid1->model()->rowCount() != kLoadsPerDay + 1) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 rows shown, not %2").arg(rows).arg(kLoadsPerDay)));
            return;
        }
        state.PauseTiming();
        f.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}

void registerBenchmarks()
{
    benchmain::Benchmarks_PerBackend({{"BM_DailyMixRebuildDay", BM_DailyMixRebuildDay},
                                      {"BM_DailyMixReadDay", BM_DailyMixReadDay},
                                      {"BM_DailyMixFormOpen", BM_DailyMixFormOpen}});
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv, [] {}, registerBenchmarks, true);
}
