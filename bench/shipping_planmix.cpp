// The planned mix table and the solids readings over ten years of the ERP's shipping: the dispatch fixture's 700,000
// planned deliveries (QC_BENCH_PLANS; 192 a day, every one with a design number of the register) and 3,000,000 loads,
// with four readings a day at each of the three plants over the ten years (43,824 rows). On SQLite and, when
// QC_TEST_PG names a server, on PostgreSQL; the fixture is written once and kept like the other fixtures of real scale.
//
// Goals: each form opened on a day within 100 ms: the planned mix table with its slot list, the day's 192 deliveries
// and each design number's register rows placed; the solids readings with the department's correction basis and the
// day's readings of plant A.

#include "ErpRegisterFixture.h"
#include "FormBenchMain.h"
#include "ShippingDispatchFixture.h"
#include "framework/core/RunState.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/erpplan/PAS_QCC_0001_03_ERP_GOHYUNGBUN.h"
#include "shipping/erpplan/PAS_QCC_0001_03_ERP_YEJUNG_BEAHAPDATA.h"

#include <QDateEdit>

namespace {

using namespace benchfixture;

// The register of the two design numbers the deliveries take in turn, and the readings of every day.
void planMixFill(qcdb::QcDatabase& db)
{
    dispatchFill(db);
    db.beginWrite();
    db.exec("UPDATE 출하예정표 SET 설계번호 = CASE WHEN 예정순번 % 2 = 0 THEN 'B-1' ELSE 'B-2' END");
    for (const char* designNo : {"B-1", "B-2"})
        db.exec(
            "INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 제품코드, 설계코드, WC, SA, "
            "배합1, "
            "배합4, 배합6, 배합9, 배합11, 배합13, 배합19) VALUES (?, ?, 3, ?, '300123', '0123', 50.5, 47.5, 330, 175, "
            "850, 410, 520, 2.1, 30)",
            {kDept, kSite, QString::fromUtf8(designNo)});
    db.commit();
    patternTables_Create(db, 12);
    db.exec(
        "INSERT INTO 배차관리_일일고형분회수수등록 (부문코드, 제품구분코드, SUBSITE_CD, 등록일, BP, 출발시, "
        "슬러지농도, "
        "회수수비율, 고형분율보정기준, 비고) SELECT ?, 3, ?, d.DT, CASE s.SNO % 3 WHEN 0 THEN 'A' WHEN 1 THEN 'B' "
        "ELSE 'C' END, CASE s.SNO / 3 WHEN 0 THEN '06:00' WHEN 1 THEN '09:00' WHEN 2 THEN '12:00' ELSE '15:00' END, "
        "3.5, 25, 0, '' FROM BENCH_DAY d CROSS JOIN BENCH_SERIAL s",
        {kDept, kSite});
    db.commit();
    patternTables_Drop(db);
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return erpFixture_Use(state, backend, [&] {
        return openFixture(backend, QStringLiteral("qcbench_planmix_%1").arg(planCount()), planCount(), planMixFill);
    });
}

template <typename Form> Form* openForm(const char* programId)
{
    auto* f = new Form;
    f->DTP_ChulHaDate->setDate(kOpenDay);
    f->MyProgramId = QString::fromUtf8(programId);
    f->MyModuleCd = QStringLiteral("PVX");
    f->MyProductCd = kProduct;
    f->MyBuMunCode = kDept;
    f->MySubsiteCd = kSite;
    f->resize(1280, 800);
    f->show();
    return f;
}

void BM_PlannedMixDayOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA> f(
            openForm<TFQCC_0001_03_ERP_YEJUNG_BEAHAPDATA>("QCC_0001_03_ERP_YEJUNG_BEAHAPDATA"));
        QCoreApplication::processEvents();
        erpgrid::ErpRows& r = *f->Query_Master;
        rows = r.rowCount();
        if (rows != kPlansPerDay || r.value(0, QStringLiteral("C1")).toDouble() != 330.0 ||
            r.value(rows - 1, QStringLiteral("G1")).toDouble() != 520.0) {
            state.SkipWithError("the day's deliveries or their mix are missing");
            return;
        }
    }
    state.counters["rows"] = rows;
}

void BM_SolidsDayOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<TFQCC_0001_03_ERP_GOHYUNGBUN> f(
            openForm<TFQCC_0001_03_ERP_GOHYUNGBUN>("QCC_0001_03_ERP_GOHYUNGBUN"));
        QCoreApplication::processEvents();
        rows = f->Query_Master->rowCount();
        if (rows != 4 || f->Query_Master->text(3, QStringLiteral("출발시")) != QStringLiteral("15:00")) {
            state.SkipWithError("the day's readings are missing");
            return;
        }
    }
    state.counters["rows"] = rows;
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv, [] {},
        [] {
            benchmain::Benchmarks_PerBackend(
                {{"BM_PlannedMixDayOpen", BM_PlannedMixDayOpen}, {"BM_SolidsDayOpen", BM_SolidsDayOpen}});
        },
        true);
}
