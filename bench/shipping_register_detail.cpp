// The register's detail editor on a design number of 1,000 detail rows (QC_BENCH_DETAIL_ROWS) in the ERP stand-in,
// on SQLite always and on PostgreSQL when QC_TEST_PG names a server; 50 other design numbers of 20 rows each around
// it, at the form's site and at another.
//
// Goal: the editor opened (column probe, default symbol map, slot list, header and rows read with their product
// names, the grid laid out and painted) within 100 ms.
#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "qcdb/core/RecordFamily.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/TKJ_SIBANDBAE.h"
#include "shipping/register/core/DetailRegister.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <benchmark/benchmark.h>

namespace {

using namespace benchfixture;

const QString kRegisterSite = QStringLiteral("00002");

int detailRows()
{
    return benchCount("QC_BENCH_DETAIL_ROWS", 1000);
}

void fillRegister(qcdb::QcDatabase& db)
{
    shipping::ensureDetailColumns(db);
    db.beginWrite();
    const int products = 250;
    for (int p = 0; p < products; ++p)
        db.exec("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 호칭, 규격명) VALUES (?, ?, '레미콘', '보통', ?)",
                {kDept, QStringLiteral("3%1").arg(p, 5, 10, QChar('0')),
                 QStringLiteral("25-%1-%2").arg(18 + p % 20).arg(80 + 10 * (p % 12))});
    auto design = [&](const QString& site, const QString& no, int rows) {
        db.exec(
            "INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 설계구분, 설계일자) VALUES (?, ?, 3, "
            "?, '일반', '2026-03-01')",
            {kDept, site, no});
        QList<QList<QPair<QString, QString>>> batch;
        for (int r = 0; r < rows; ++r) {
            batch << QList<QPair<QString, QString>>{
                {"부문코드", kDept},
                {"SUBSITE_CD", site},
                {"제품구분", "3"},
                {"설계번호", no},
                {"일련번호", QString::number(r)},
                {"제품코드", QStringLiteral("3%1").arg(r % products, 5, 10, QChar('0'))},
                {"설계코드", QStringLiteral("%1").arg(r / products + 1, 4, 10, QChar('0'))},
                {"WC", "52.5"},
                {"SA", "47.1"},
                {"배합1", "320"},
                {"배합4", "175"},
                {"배합6", "820"},
                {"배합11", "950"},
                {"배합13", "2.1"}};
            if (batch.size() >= 500) {
                qcdb::insertRecordRows(db, "시방배합표디테일", batch);
                batch.clear();
            }
        }
        if (!batch.isEmpty())
            qcdb::insertRecordRows(db, "시방배합표디테일", batch);
    };
    design(kRegisterSite, "BIG", detailRows());
    for (int i = 0; i < 50; ++i) {
        design(kRegisterSite, QStringLiteral("D%1").arg(i), 20);
        design(QStringLiteral("00001"), QStringLiteral("D%1").arg(i), 20);
    }
    db.commit();
}

qcdb::QcDatabase* useBackend(benchmark::State& state, const std::string& backend)
{
    if (!benchmain::FixtureBackend_Use(state, backend, [&] {
            return openFixture(backend, QStringLiteral("qcbench_register_detail_%1").arg(detailRows()), detailRows(),
                               fillRegister);
        }))
        return nullptr;
    return &TERPSetData::qc();
}

void BM_DetailEditorOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    qcdb::QcDatabase* db = useBackend(state, backend);
    if (!db)
        return;
    // One connection serves as the ERP here.
    TERPSetData::instance()->Erp_DataBase = db;
    int rows = 0;
    for (auto _ : state) {
        TKJ_SIBANDBAE form;
        form.MyBuMunCode = kDept;
        form.MySubsiteCd = kRegisterSite;
        form.Edt_SubSite_cd = kRegisterSite;
        form.Start_Edit->setText(QStringLiteral("BIG"));
        form.resize(1400, 700);
        form.show();
        QCoreApplication::processEvents();
        rows = form.QSIBANDBAE_DETAIL->rowCount();
    }
    TERPSetData::instance()->Erp_DataBase = nullptr;
    if (rows != detailRows())
        state.SkipWithError(qPrintable(QStringLiteral("the editor shows %1 rows").arg(rows)));
    state.counters["rows"] = rows;
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv, [] {},
        [] {
            benchmain::Benchmarks_PerBackend({{"BM_DetailEditorOpen", BM_DetailEditorOpen}});
        },
        true);
}
