// Product test certificates of a stored day: the day read back (deliveries, lots, both strength ages), the pasted
// lots' sources read, every page filled from its template and appended, the print settings applied, the report
// prepared and written to PDF where the preview would open. On SQLite and, when QC_TEST_PG names a server, on
// PostgreSQL.
//   BM_ExternalCertificates100: 20 ticked deliveries of 5 lots, one page a lot (100 pages).
//   BM_InternalCertificates100: 100 ticked deliveries of 6 lots, six lots a page (100 pages).
//
// Goal: 100 certificate pages within 3 s.

#include "PrintBench.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "shipping/product/core/ProductCertificate.h"
#include "shipping/product/core/ProductCheckRecords.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace shipping;

namespace {

std::map<std::string, std::unique_ptr<qcdb::QcDatabase>> g_databases;

const QString kDept = QStringLiteral("B01");
const QString kSite = QStringLiteral("S01");
const QString kProduct = QStringLiteral("P1");

ProductLot benchLot(const QString& lotNo, int i)
{
    ProductLot l;
    l.marked = true;
    auto set = [&](const char* name, const QString& v) { l.cells.set(QString::fromLatin1(name), v); };
    set("LOT_NO", lotNo);
    set("LOT_SIZE", QStringLiteral("450.00"));
    set("CAR_NM", QString::number(1000 + i));
    set("CHECK_TIME", QStringLiteral("10:30"));
    set("ONDO", QStringLiteral("18"));
    set("MER_NM", QStringLiteral("김채취"));
    set("CHECKER_NM", QStringLiteral("이시험"));
    for (int k = 1; k <= 3; ++k) {
        set(QStringLiteral("SLUMP_%1").arg(k).toLatin1(), QString::number(150 + 5 * k));
        set(QStringLiteral("AIR_%1").arg(k).toLatin1(), QStringLiteral("4.%1").arg(k));
    }
    for (int k = 1; k <= 4; ++k)
        set(QStringLiteral("YUMHWAMUL_%1").arg(k).toLatin1(), QStringLiteral("0.02%1").arg(k));
    set("SLUMP_CNT", QStringLiteral("3"));
    set("SLUMP_AVG", QStringLiteral("160"));
    set("SLUMP_DECISION", QStringLiteral("합격"));
    set("AIR_CNT", QStringLiteral("3"));
    set("AIR_AVG", QStringLiteral("4.2"));
    set("AIR_DECISION", QStringLiteral("합격"));
    set("YUMHWAMUL_CNT", QStringLiteral("4"));
    set("YUMHWAMUL_AVG", QStringLiteral("0.025"));
    set("YUMHWAMUL_DECISION", QStringLiteral("합격"));
    set("LOT_DECISION", QStringLiteral("합격"));
    set("KANGDO_DECISION", QStringLiteral("합격"));
    set("KANGDO28_CNT", QStringLiteral("3"));
    set("KANGDO00_CNT", QStringLiteral("3"));
    for (const QString& age : {QStringLiteral("28"), QStringLiteral("00")}) {
        ProductStrengthRow row{age + QStringLiteral("_1"), {}};
        row.cells.set(QStringLiteral("N1"), QStringLiteral("24.5"));
        row.cells.set(QStringLiteral("N2"), QStringLiteral("23.0"));
        row.cells.set(QStringLiteral("N3"), QStringLiteral("25.0"));
        row.cells.set(QStringLiteral("INSPT_DT"), QStringLiteral("2027-01-11"));
        ProductStrengthRow avg{age + QStringLiteral("_AVG"), {}};
        avg.cells.set(QStringLiteral("NAVG"), QStringLiteral("24.17"));
        avg.cells.set(QStringLiteral("N_DECISION"), QStringLiteral("합격"));
        l.strength << row << avg;
    }
    return l;
}

ProductDay benchDay(const QString& date, const QString& kind, int deliveries, int lots)
{
    ProductDay d;
    d.dept = kDept;
    d.site = kSite;
    d.product = kProduct;
    d.ordDt = date;
    d.kind = kind;
    const QString prefix = date.mid(2, 2) + date.mid(5, 2) + date.mid(8, 2);
    for (int i = 0; i < deliveries; ++i) {
        ProductDelivery del;
        del.marked = true;
        const QString ordNo = QStringLiteral("%1").arg(1000 + i);
        auto set = [&](const char* name, const QString& v) { del.cells.set(QString::fromLatin1(name), v); };
        set("ORD_NO", ordNo);
        set("ORD_DT", date);
        set("KIND", kind);
        set("CUST_NM", QStringLiteral("대한건설"));
        set("FILD_NM", QStringLiteral("한빛아파트 %1공구").arg(i + 1));
        set("SUSIN_NM", QStringLiteral("대한건설 현장"));
        set("PRN_DT", date);
        set("BEAHAPBI", QStringLiteral("25-24-150"));
        set("CON_GB", QStringLiteral("보통콘크리트"));
        set("SLUMP_ST", QStringLiteral("150 ± 25"));
        set("AIR_GM", QStringLiteral("4.5 ± 1.5"));
        set("YUMHWAMUL_ST", QStringLiteral("0.30 이하"));
        set("KITAKANGDO_JEARUNGDAY", QStringLiteral("7"));
        set("REMARK_SP", QStringLiteral("특기사항 %1").arg(i + 1));
        for (int k = 0; k < lots; ++k)
            del.lots << benchLot(prefix + ordNo.right(3) + QString::number(k + 1), k);
        d.deliveries << del;
    }
    return d;
}

qcdb::QcDatabase* database(const std::string& backend)
{
    auto& db = g_databases[backend];
    if (db)
        return db.get();
    db = printbench::openWithSite(backend, QStringLiteral("product-print"));
    if (!db)
        return nullptr;
    if (!productDaySave(*db, benchDay(QStringLiteral("2026-12-14"), QStringLiteral("제품외부"), 20, 5)).ok() ||
        !productDaySave(*db, benchDay(QStringLiteral("2026-12-14"), QStringLiteral("제품내부"), 100, 6)).ok()) {
        db.reset();
        return nullptr;
    }
    // Every lot of the external day names a lot of the internal day as its source (a taken-over delivery).
    db->exec("UPDATE QM_QCD_0001_LOT SET OLD_LOT_IN_CD = (SELECT MIN(L2.LOT_IN_CD) FROM QM_QCD_0001_LOT L2 JOIN "
             "QM_QCD_0001 M2 ON M2.IN_CD = L2.IN_CD WHERE M2.KIND = '제품내부') WHERE IN_CD IN (SELECT IN_CD FROM "
             "QM_QCD_0001 WHERE KIND = '제품외부')");
    // The planner's figures, as a database in use has them: on PostgreSQL those its autovacuum gathers after a bulk
    // load; SQLite has only those the program gathers itself. Without them PostgreSQL once took a minute over the
    // first read of the day; the day's read follows keys only since, and QC_BENCH_NO_ANALYZE=1 leaves the figures out
    // to show it.
    if (db->info().backend == qcdb::Backend::PostgreSQL && qEnvironmentVariableIsEmpty("QC_BENCH_NO_ANALYZE"))
        db->exec("ANALYZE");
    return db.get();
}

void BM_Certificates(benchmark::State& state, const std::string& backend, CertFormat format)
{
    benchmain::setGoalMs(state, 3000);
    qcdb::QcDatabase* db = database(backend);
    if (!db) {
        state.SkipWithError("no database");
        return;
    }
    const bool internal = format == CertFormat::Internal;
    const QString kind = internal ? QStringLiteral("제품내부") : QStringLiteral("제품외부");
    const QString pdf = QDir::tempPath() + "/qc-bench-product-certificates.pdf";
    CertJob job;
    job.format = format;
    job.buMunCode = kDept;
    job.subsiteCd = kSite;
    job.reportDir = QCoreApplication::applicationDirPath() + "/Report/"; // the templates the build copies there
    job.prIniFile = QDir::tempPath() + "/qc-bench-none.INI";
    job.confirmer = QStringLiteral("확인 confirmation : 김철수");
    for (auto _ : state) {
        const ProductDay day = productDayRead(*db, kDept, kSite, kProduct, QStringLiteral("2026-12-14"), kind);
        job.shipments = certShipments(*db, day, QList<bool>(day.deliveries.size(), true));
        job.site = certSite(*db, kDept, kSite);
        if (internal)
            job.remarks = certRemarks(*db, kDept, kSite, kProduct, QStringLiteral("2026-12-14"), kind);
        Report out;
        const CertOutcome outcome = productCertificateBuild(out, *db, job);
        if (outcome.pages != 100 || out.preparedPages().size() != 100 || !outcome.notices.isEmpty()) {
            state.SkipWithError("not 100 pages");
            return;
        }
        if (!internal && job.shipments[0].lots[0].source.isEmpty()) {
            state.SkipWithError("no lot source");
            return;
        }
        if (!exportReportPdf(out, pdf)) {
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
            registerProductInspectionProcedures();
            for (const std::string& b : printbench::backends()) {
                benchmark::RegisterBenchmark(("BM_ExternalCertificates100/" + b).c_str(), BM_Certificates, b,
                                             CertFormat::External)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(benchmain::timedRuns(3));
                benchmark::RegisterBenchmark(("BM_InternalCertificates100/" + b).c_str(), BM_Certificates, b,
                                             CertFormat::Internal)
                    ->Unit(benchmark::kMillisecond)
                    ->Iterations(benchmain::timedRuns(3));
            }
        },
        [] { g_databases.clear(); });
}
