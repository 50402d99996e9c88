// The certificates of one planned delivery at real scale (PlanFieldMixFixture.h: ten years of deliveries and their
// grading rows): the busy day's first delivery with 100 ticked grading rows, printed as the plan form prints them.
// Each grading row's field mix is computed with its worksheets, written back into the row and made into its page
// (FieldMixCertificate_PlanPage); the pages are filled on the ruled template, collected with the site's print
// settings, prepared and written to PDF where the preview would open. The delivery's list row and its grading rows
// are read before the timing, as the form holds them when "출력" is pressed. SQLite always, PostgreSQL when QC_TEST_PG
// names a server.
//
// Goal: 100 certificate pages within 3 s.

#include "PlanFieldMixFixture.h"
#include "PrintBench.h"
#include "fieldmix/daily/core/FieldMixCertificate.h"
#include "fieldmix/daily/core/IssueDay.h"
#include "fieldmix/plan/core/DeliveryFieldMix.h"
#include "fieldmix/plan/core/PlanIssueSave.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/RowsFamily.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

struct Loaded
{
    std::unique_ptr<qcdb::QcDatabase> db;
    DeliveryFieldMixSetup setup;
    PlanDeliveryMix delivery;
    FieldMixPlanDelivery texts;
    QList<QHash<QString, QString>> gradings; // the ticked rows
    QHash<QString, QString> options;
};

std::unique_ptr<Loaded> g_loaded;
std::string g_backend;

// The fixture with the delivery's list row (as the plan form's list holds it) and its ticked grading rows.
std::unique_ptr<Loaded> load(const std::string& backend)
{
    auto l = std::make_unique<Loaded>();
    l->db = pfmbench::open(backend);
    qcdb::QcDatabase& db = *l->db;
    const QString day = pfmbench::kBusyDay.toString("yyyy-MM-dd");
    l->setup = DeliveryFieldMix_Setup(db, pfmbench::kDept, pfmbench::kSite, pfmbench::kProduct, QStringLiteral("1"));
    const fieldmix::IssueDayKey key{pfmbench::kDept, pfmbench::kSite, pfmbench::kProduct, day, QStringLiteral("1")};
    QcGridModel list;
    fieldmix::IssueDay_LayoutList(list, fieldmix::planDay());
    // The day's deliveries as the form lists them: the deliveries family's list.
    qcdb::ProcCall call(db, fieldmix::planDeliveryRows().listProc);
    call.addInput(QStringLiteral("AS_BUMUNCODE"), key.buMunCode);
    call.addInput(QStringLiteral("AS_SUBSITE_CD"), key.subsiteCd);
    call.addInput(QStringLiteral("AS_IN_DT"), key.day);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    fieldmix::IssueDay_Fill(db, key, call.rows(), list);
    int row = -1;
    for (int r = list.fixedRows(); r < list.rowCount(); ++r)
        if (Grid_GetCellByCol(list, QStringLiteral("ISU_SQ"), r) == pfmbench::printDelivery())
            row = r;
    if (row < 0)
        throw qcdb::DbError(QStringLiteral("the busy day's first delivery is not listed"));
    auto cell = [&](const QString& c) { return Grid_GetCellByCol(list, c, row); };
    l->delivery = PlanDeliveryMix::fromCells(cell);
    l->texts = {cell("RP_NM"), cell("CUST_NM"), cell("FILD_NM"), cell("배합비"),
                cell("WC"),    cell("AIR_GM"),  cell("SPMEMO")};
    const qcdb::RowSet rows =
        db.select("SELECT * FROM QM_QCC_0006_2 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ? ORDER BY SNO",
                  {pfmbench::kDept, pfmbench::kSite, pfmbench::printDelivery()});
    for (int r = pfmbench::kBusyDayGradings; r < rows.size(); ++r) {
        QHash<QString, QString> values;
        for (const QString& c : rows.columns)
            values.insert(c.toUpper(), rows.text(r, c));
        l->gradings << values;
    }
    for (const char* o : {"BJ1", "TOTAL_PRINT", "WGRATE_YN", "DWBJ_YN"})
        l->options.insert(QString::fromLatin1(o), l->setup.options.value(QString::fromLatin1(o)));
    return l;
}

void BM_PlanCertificates100(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 3000);
    if (g_backend != backend) {
        g_loaded.reset();
        g_backend = backend;
        try {
            g_loaded = load(backend);
        } catch (const qcdb::DbError& e) {
            state.SkipWithError(e.text().toStdString().c_str());
            return;
        }
    }
    Loaded& l = *g_loaded;
    if (l.gradings.size() != pfmbench::kPrintDeliveryRows) {
        state.SkipWithError("not the delivery's 100 ticked grading rows");
        return;
    }
    const QString pdf = QDir::tempPath() + "/qc-bench-plan-certificates.pdf";
    FieldMixCertificateJob job;
    job.buMunCode = pfmbench::kDept;
    job.subsiteCd = pfmbench::kSite;
    job.reportDir = QCoreApplication::applicationDirPath() + "/Report"; // the templates the build copies there
    job.prIniFile = QDir::tempPath() + "/qc-bench-none.INI";
    job.printOptions.confirmer = "김철수";
    job.rules = FieldMixCertificate_PlanRules();
    job.record.bj1 = l.options.value("BJ1");
    job.record.totalPrint = l.options.value("TOTAL_PRINT");
    const QString day = pfmbench::kBusyDay.toString("yyyy-MM-dd");
    for (auto _ : state) {
        job.reports.clear();
        for (const QHash<QString, QString>& values : l.gradings) {
            PlanGradingRow row = PlanGradingRow::fromValues(values);
            const DeliveryFieldMixResult result = ComputeDeliveryFieldMix(l.setup, l.delivery, &row, true);
            if (result.status != DeliveryFieldMixStatus::Computed) {
                state.SkipWithError("a grading row was not computed");
                return;
            }
            DeliveryFieldMix_WriteBack(result, row);
            job.reports << FieldMixCertificate_PlanPage(
                l.texts, day, row.cells, FieldMixCertificate_FromResult(result.input, result.engine), l.options);
        }
        Report collect;
        const FieldMixCertificateOutcome out = FieldMixCertificate_Build(collect, *l.db, job);
        if (!out.error.isEmpty()) {
            state.SkipWithError(out.error.toStdString().c_str());
            return;
        }
        if (out.printed != 100 || collect.preparedPages().size() != 100) {
            state.SkipWithError("not 100 pages");
            return;
        }
        if (!exportReportPdf(collect, pdf)) {
            state.SkipWithError("no PDF");
            return;
        }
    }
    QFile::remove(pdf);
}

} // namespace

int main(int argc, char** argv)
{
    return printbench::run(
        argc, argv,
        [] {
            fieldmix::registerPlanIssueProcedures();
            for (const std::string& b : printbench::backends())
                benchmark::RegisterBenchmark(("BM_PlanCertificates100/" + b).c_str(), BM_PlanCertificates100, b)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(benchmain::timedRuns(3));
        },
        [] { g_loaded.reset(); });
}
