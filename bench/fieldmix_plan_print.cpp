// The certificates of one delivery of the field mix per shipping-day plan at real scale (PlanFieldMixFixture.h).

#include "BenchRun.h"
#include "PlanFieldMixFixture.h"
#include "qcdb/core/DbError.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

std::unique_ptr<qcdb::QcDatabase> g_db;
std::string g_backend;

void BM_PlanCertificates100(benchmark::State& state, const std::string& backend)
{
    if (g_backend != backend) {
        g_db.reset();
        g_backend = backend;
        try {
            g_db = pfmbench::open(backend);
        } catch (const qcdb::DbError& e) {
            state.SkipWithError(e.text().toStdString().c_str());
            return;
        }
    }
    int rows = 0;
    for (auto _ : state)
        rows = g_db->scalar("SELECT COUNT(*) FROM QM_QCC_0006_2 WHERE IN_CD = ?", {pfmbench::printDelivery()}).toInt();
    if (rows != pfmbench::kBusyDayGradings + pfmbench::kPrintDeliveryRows)
        state.SkipWithError("not the delivery's grading rows");
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends)
        benchmark::RegisterBenchmark(("BM_PlanCertificates100/" + b).c_str(), BM_PlanCertificates100, b)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    const int status = benchmain::runSelected(&argc, argv);
    g_db.reset();
    return status;
}
