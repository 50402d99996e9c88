// The day page of issued field-mix reports at real scale: ten years of issued reports (twenty a day, 73,000 rows) and
// one busy day of 120 reports in the middle, on the demo site's designs. Entering the page loads the day (header, list
// with the specified mix of each row's design, optional columns); printing 100 ticked reports computes each through
// the issue builder and the engine and prepares the collected certificates where the preview would open. SQLite
// always, PostgreSQL when QC_TEST_PG names a server. The fixture (qcbench_fmday_10y) lives in build/bench-data and
// on the server; delete it after a run.
//
// Goals: entering the day within 100 ms, 100 certificates within 3 s.

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "fieldmix/core/CertificateDemo.h"
#include "fieldmix/daily/FieldMixDayPage.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "framework/TFmProgram.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"

#include <QVBoxLayout>

namespace {

const QString kD = QStringLiteral("000000000"), kS = QStringLiteral("00001"), kP = QStringLiteral("1-52P");
constexpr int kDays = 3650;
constexpr int kBusyReports = 100;
const QString kBusyDay = QDate(2016, 1, 1).addDays(kDays / 2).toString("yyyy-MM-dd");

void fill(qcdb::QcDatabase& db)
{
    const bool pg = db.backend() == qcdb::Backend::PostgreSQL;
    // The day of row number I (twenty rows a day) as "yyyy-mm-dd".
    const QString day =
        pg ? "CAST(DATE '2016-01-01' + (I / 20) AS VARCHAR(10))" : "date('2016-01-01', '+' || (I / 20) || ' days')";
    const QString rows = "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < %1) ";
    db.beginWrite();
    db.exec("INSERT INTO QM_QCC_0008 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_DT) " + rows.arg(kDays * 20 - 1) +
            "SELECT DISTINCT '" + kD + "', '" + kS + "', '" + kP + "', " + day + " FROM N WHERE I % 20 = 0");
    const QString columns = "INSERT INTO QM_QCC_0008_DETAIL (부문코드, SUBSITE_CD, ISU_SQ, PRODUCT_CD, IN_DT, ORD_DT, "
                            "ISU_DT, ISU_DIV, RP_NM, ORD_NO, CUST_CD, CUST_NM, FILD_CD, FILD_NM, SERKE_NO, SERKE_CD, "
                            "ORD_QT, WC, SPMEMO, PR_DIV) ";
    const QString values = "'발행', '거래처' || (I % 7), '' || (I %1), 'C' || (I % 7), '거래처' || (I % 7), "
                           "'F' || (I % 5), '현장' || (I % 5), '2026-01', '' || (I % 2 + 1), '60', 'W/C', "
                           "'타설 전 슬럼프 확인', CASE WHEN I % 2 = 1 THEN '*' ELSE '' END FROM N";
    db.exec(columns + rows.arg(kDays * 20 - 1) + "SELECT '" + kD + "', '" + kS + "', 'QCCB' || I, '" + kP + "', " +
            day + ", " + day + ", " + day + ", " + QString(values).arg("% 20 + 1"));
    db.exec(columns + rows.arg(kBusyReports - 1) + "SELECT '" + kD + "', '" + kS + "', 'QCCX' || I, '" + kP +
                "', ?, ?, ?, " + QString(values).arg("+ 101"),
            {kBusyDay, kBusyDay, kBusyDay});
    db.commit();
}

class DayHost : public TFmProgram
{
public:
    DayHost()
    {
        MyProgramId = QStringLiteral("QCC_0006_01");
        MyModuleCd = QStringLiteral("QM");
        MyProductCd = kP;
        MyBuMunCode = kD;
        MySubsiteCd = kS;
        page = new FieldMixDayPage(this);
        (new QVBoxLayout(this))->addWidget(page);
        resize(1200, 640);
    }
    FieldMixDayPage* page = nullptr;

protected:
    void firstShown() override { page->setForm(this, &db()); }
};

std::string g_backend;
std::unique_ptr<DayHost> g_host;
std::string g_failed;

// The page of the backend, its database installed in the data module.
FieldMixDayPage* page(benchmark::State& state, const std::string& backend)
{
    if (g_backend != backend) {
        g_host.reset();
        g_backend = backend;
        g_failed.clear();
        try {
            TERPSetData::create()->setQc(benchfixture::openFixture(backend, "qcbench_fmday_10y", kDays, fill));
        } catch (const qcdb::DbError& e) {
            g_failed = e.text().toStdString();
        }
        if (g_failed.empty()) {
            g_host = std::make_unique<DayHost>();
            g_host->show();
        }
    }
    if (!g_failed.empty()) {
        state.SkipWithError(g_failed.c_str());
        return nullptr;
    }
    return g_host->page;
}

FieldMixDayPage::OpenRecord busyDay()
{
    FieldMixDayPage::OpenRecord rec;
    rec.inCd = QStringLiteral("QCC000601202603100001");
    rec.insptDt = kBusyDay;
    rec.optionCd = QStringLiteral("1");
    rec.insptTime = QStringLiteral("08:30");
    rec.input = certificateDemoInput();
    rec.certificate = certificateDemoRecord();
    return rec;
}

void BM_DayPageEnter(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    FieldMixDayPage* p = page(state, backend);
    if (!p)
        return;
    for (auto _ : state)
        p->enterDay(busyDay());
    const QcGridModel& list = *p->Tb_gr->model();
    if (list.rowCount() - 1 != kBusyReports + 20 || Grid_GetCellByCol(list, "CB1_C1", 1).isEmpty())
        state.SkipWithError("not the day's reports with their specified mixes");
}

void BM_DayPagePrint100(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 3000);
    FieldMixDayPage* p = page(state, backend);
    if (!p)
        return;
    int pages = 0;
    FieldMixDayPage::ShowPreview = [&pages](Report& r, QWidget*) { pages = int(r.preparedPages().size()); };
    TFmProgram::ExecDialog = [](QDialog*) { return int(QDialog::Accepted); };
    for (auto _ : state) {
        state.PauseTiming();
        p->enterDay(busyDay()); // a new loading of the day: every report is computed again
        QcGridModel& list = *p->Tb_gr->model();
        const int c = Grid_ColByName(list, "출력");
        for (int r = 1; r <= kBusyReports; ++r)
            list.setChecked(c, r, true);
        state.ResumeTiming();
        p->Btn_Print2Click();
    }
    if (pages != kBusyReports)
        state.SkipWithError("not 100 pages");
}

void registerBenchmarks()
{
    for (const std::string backend : {"SQLite", "PostgreSQL"}) {
        if (backend == "PostgreSQL" && qEnvironmentVariableIsEmpty("QC_TEST_PG"))
            continue;
        benchmark::RegisterBenchmark(("BM_DayPageEnter/" + backend).c_str(), BM_DayPageEnter, backend)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DayPagePrint100/" + backend).c_str(), BM_DayPagePrint100, backend)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(benchmain::timedRuns(3));
    }
}

} // namespace

int main(int argc, char** argv)
{
    // The templates are those the build copies into the report folder beside the program.
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            qcdb::registerCoreProcedures();
            registerFieldMixRecordProcedures();
            // The page goes before the application object (its post routines run first).
            qAddPostRoutine([] { g_host.reset(); });
        },
        registerBenchmarks, true);
}
