// A day's field-mix certificates: 100 ticked issued reports, each computed by the engine with its worksheets (as the
// print run recomputes every report) and given its page, the pages collected with the site's print settings and
// prepared, then written to PDF where the preview would open. On SQLite and, when QC_TEST_PG names a server, on
// PostgreSQL (the run reads the site, its material print rule and the print layout).
//
// Goal: 100 certificates within 3 s.

#include "PrintBench.h"
#include "fieldmix/core/CertificateDemo.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

std::map<std::string, std::unique_ptr<qcdb::QcDatabase>> g_databases;

qcdb::QcDatabase* database(const std::string& backend)
{
    auto& db = g_databases[backend];
    if (db)
        return db.get();
    db = printbench::openWithSite(backend, QStringLiteral("fieldmix-print"));
    return db.get();
}

void BM_Certificates100(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 3000);
    qcdb::QcDatabase* db = database(backend);
    if (!db) {
        state.SkipWithError("no database");
        return;
    }
    const QString pdf = QDir::tempPath() + "/qc-bench-certificates.pdf";
    FieldMixCertificateJob job;
    job.buMunCode = "B01";
    job.subsiteCd = "S01";
    job.reportDir = QCoreApplication::applicationDirPath() + "/Report"; // the templates the build copies there
    job.prIniFile = QDir::tempPath() + "/qc-bench-none.INI";
    job.printOptions.confirmer = "김철수";
    job.record = certificateDemoRecord();
    for (auto _ : state) {
        job.reports.clear();
        for (int i = 0; i < 100; ++i)
            job.reports.append(certificateDemoReport(QStringLiteral("수신처 %1").arg(i + 1)));
        Report collect;
        const FieldMixCertificateOutcome out = FieldMixCertificate_Build(collect, *db, job);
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
            for (const std::string& b : printbench::backends())
                benchmark::RegisterBenchmark(("BM_Certificates100/" + b).c_str(), BM_Certificates100, b)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(benchmain::timedRuns(3));
        },
        [] { g_databases.clear(); });
}
