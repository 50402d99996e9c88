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
#include "RecordFixture.h"
#include "framework/DateCalendar.h"
#include "framework/core/GridAccess.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "shipping/PAS_QCC_0001_02.h"
#include "shipping/PAS_QCC_0001_03_BEACHALIST.h"
#include "widgets/QcGrid.h"

#include <QCalendarWidget>
#include <QLabel>
#include <QTime>

namespace {

using namespace benchfixture;

constexpr int kPlansPerDay = 192;
constexpr int kLoadsPerDay = 822;
const QDate kBigDay(2021, 6, 15);
const QDate kOpenDay(2021, 6, 16);

int planCount()
{
    return benchCount("QC_BENCH_PLANS", 700000);
}
int loadCount()
{
    return int(qint64(planCount()) * 30 / 7);
}
int bigDayLoads()
{
    return benchCount("QC_BENCH_BIGDAY_LOADS", 4000);
}

// The days around the open day that the counts fill: kPlansPerDay plans and kLoadsPerDay loads a day, the loads of
// a day going to its plans in turn and leaving at a minute of the working day each, a third of them at each plant.
// Numbers are written as the ERP keeps them (plan numbers "1" … "192" a day, 50 orders of 50 customers).
void fill(qcdb::QcDatabase& db)
{
    minuteTable_Create(db);
    patternTables_Create(db, kLoadsPerDay);
    const auto number = [](const char* expr) { return QStringLiteral("CAST(%1 AS VARCHAR(20))").arg(QLatin1String(expr)); };
    db.exec("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명) SELECT ?, 'C' || " + number("SNO + 1") + ", '거래처 ' || " +
                number("SNO + 1") + " FROM BENCH_SERIAL WHERE SNO < 50",
            {kDept});
    db.exec("INSERT INTO 납품처등록 (부문코드, 거래처코드, 납품처코드, 납품처명, 현장명) SELECT ?, 'C' || " + number("SNO + 1") +
                ", 'S1', '납품처 ' || " + number("SNO + 1") + ", '현장 ' || " + number("SNO + 1") +
                " FROM BENCH_SERIAL WHERE SNO < 50",
            {kDept});
    db.exec("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 규격명) VALUES (?, '300123', '레미콘', '25-24-150')", {kDept});
    db.exec("INSERT INTO 주문서등록 (부문코드, 제품구분코드, 주문번호, 거래처코드, 납품처코드, 제품코드, 삭제구분) SELECT ?, 3, 'O' || " +
                number("SNO + 1") + ", 'C' || " + number("SNO + 1") + ", 'S1', '300123', '정상' FROM BENCH_SERIAL WHERE SNO < 50",
            {kDept});
    const int days = (planCount() + kPlansPerDay - 1) / kPlansPerDay;
    const int firstDay = qMax(0, int(kFirstDay.daysTo(kOpenDay)) - days / 2);
    db.exec("INSERT INTO 출하예정표 (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번, 예정번호, 주문번호, 설계코드, "
            "예정량, 출하량, 첫차시간) SELECT ?, ?, 3, d.DT, s.SNO + 1, " +
                number("s.SNO + 1") + ", 'O' || " + number("s.SNO % 50 + 1") +
                ", '0123', 30, 12, '08:00' FROM BENCH_DAY d CROSS JOIN BENCH_SERIAL s "
                "WHERE s.SNO < ? AND d.DAYNO >= ? AND (d.DAYNO - ?) * ? + s.SNO < ?",
            {kDept, kSite, kPlansPerDay, firstDay, firstDay, kPlansPerDay, planCount()});
    const QString loads =
        "INSERT INTO 배차관리 (부문코드, SUBSITE_CD, 제품구분코드, 등록일, 순번, 예정번호, 예정순번, 주문번호, 설계코드, "
        "차량코드, 출발시, 출하량, 반품량, 회차구분, BP, 매입처코드) SELECT ?, ?, 3, d.DT, s.SNO + 1, " +
        number("s.SNO % 192 + 1") + ", s.SNO % 192 + 1, 'O' || " + number("s.SNO % 192 % 50 + 1") + ", '0123', 'V' || " +
        number("s.SNO % 200 + 1000") +
        ", t.HM, 6, 0, '출하', CASE s.SNO % 3 WHEN 0 THEN 'A' WHEN 1 THEN 'B' ELSE 'C' END, 'C1' "
        "FROM BENCH_DAY d CROSS JOIN BENCH_SERIAL s JOIN BENCH_TIME t ON t.TNO = s.SNO % 720 WHERE ";
    db.exec(loads + "s.SNO < ? AND d.DAYNO >= ? AND d.DT <> ? AND (d.DAYNO - ?) * ? + s.SNO < ?",
            {kDept, kSite, kLoadsPerDay, firstDay, kBigDay.toString("yyyy-MM-dd"), firstDay, kLoadsPerDay, loadCount()});
    db.commit();
    patternTables_Drop(db);
    // The big day's loads, over the same plans, from a serial table of their number.
    patternTables_Create(db, bigDayLoads());
    db.exec(loads + "d.DT = ?", {kDept, kSite, kBigDay.toString("yyyy-MM-dd")});
    db.commit();
    patternTables_Drop(db);
    db.exec("DROP TABLE BENCH_TIME");
}

std::unique_ptr<qcdb::QcDatabase> openDispatch(const std::string& backend)
{
    return openFixture(backend, QStringLiteral("qcbench_dispatch_%1").arg(planCount()), planCount(), fill);
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] { return openDispatch(backend); },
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
