// The transfer of QC specified-mix designs into the ERP's register: three designs of 300 mix rows each
// (QC_BENCH_TRANSFER_ROWS per design), each mix code one ready-mixed-concrete product, beside the site's ten years of
// mix rows (MixDesignFixture.h, 450,000 rows), on SQLite always and on PostgreSQL when QC_TEST_PG names a server.
// Timed: the work rows of the three designs read as the dialog opens them, and the transfer of all 900 rows under one
// design number (header, detail rows with their running numbers, the map kept) in its one transaction; the register's
// rows are taken away untimed before each transfer.
//
// Goal: the transfer of three designs (900 rows) within 1 s.

#include "FormBenchMain.h"
#include "MixDesignFixture.h"
#include "RecordFixture.h"
#include "qcdb/core/RecordFamily.h"
#include "shipping/register/core/RegisterTransfer.h"

#include <benchmark/benchmark.h>

namespace {

using namespace benchfixture;
using namespace shipping;

int rowsPerDesign()
{
    return benchCount("QC_BENCH_TRANSFER_ROWS", 300);
}

const QStringList kDesigns{"BT-01", "BT-02", "BT-03"};
const TransferScope kScope{kDept, QStringLiteral("00001"), 3};

QString mixCode(int i)
{
    return QStringLiteral("25-%1-%2").arg(18 + i % 20).arg(80 + 10 * (i / 20));
}

void fillDesigns(qcdb::QcDatabase& db)
{
    db.beginWrite();
    QList<QList<QPair<QString, QString>>> products, rows;
    for (int i = 0; i < rowsPerDesign(); ++i)
        products << QList<QPair<QString, QString>>{{"부문코드", kDept},
                                                   {"제품코드", QStringLiteral("30%1").arg(i, 4, 10, QChar('0'))},
                                                   {"규격명", mixCode(i)}};
    qcdb::insertRecordRows(db, "제품등록", products);
    for (const QString& no : kDesigns) {
        db.exec(
            "INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, KIND, SERKE_NO) VALUES (?, ?, 'P', ?, "
            "'시방배합', ?)",
            {kDept, kSite, no, no});
        for (int i = 0; i < rowsPerDesign(); ++i) {
            QList<QPair<QString, QString>> r{{"부문코드", kDept},
                                             {"SUBSITE_CD", kSite},
                                             {"PRODUCT_CD", "P"},
                                             {"IN_CD", no},
                                             {"T_IN_CD", no + QString::number(i)},
                                             {"SERKE_NO", no},
                                             {"KIND", "시방배합"},
                                             {"SERKE_CD", QString::number(i + 1)},
                                             {"BEAHAPBI", mixCode(i)},
                                             {"WC", "45.5"},
                                             {"SA", "48.1"}};
            for (const QString& slot : transferSlots())
                r << QPair<QString, QString>{slot, slot.startsWith("AD") ? "1.5" : QString::number(100 + i % 50)};
            rows << r;
        }
    }
    qcdb::insertRecordRows(db, "QM_QCG_0001_TABLE", rows);
    db.commit();
    // The site's ten years of mix designs, among which the transfer finds the rows of its design numbers.
    mixbench::fillSiteMixTable(db, mixbench::siteMixRows(), QStringLiteral("P"));
}

qcdb::QcDatabase* useBackend(benchmark::State& state, const std::string& backend)
{
    if (!benchmain::FixtureBackend_Use(state, backend, [&] {
            return openFixture(
                backend,
                QStringLiteral("qcbench_register_transfer_%1_mix%2").arg(rowsPerDesign()).arg(mixbench::siteMixRows()),
                rowsPerDesign(), fillDesigns);
        }))
        return nullptr;
    return &TERPSetData::qc();
}

QList<TransferWorkRow> loadAll(qcdb::QcDatabase& db)
{
    QList<TransferWorkRow> rows;
    for (const QString& no : kDesigns)
        rows += transferWorkRows(db, db, kScope, no, false);
    return rows;
}

void clearRegister(qcdb::QcDatabase& db)
{
    db.beginWrite();
    for (const char* t : {"시방배합표디테일", "시방배합표", "시방배합표디테일_SequenceNumbers", "QC데이타설정"})
        db.exec(QStringLiteral("DELETE FROM %1 WHERE 부문코드 = ?").arg(QString::fromUtf8(t)), {kDept});
    db.commit();
}

void BM_TransferLoadThreeDesigns(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    qcdb::QcDatabase* db = useBackend(state, backend);
    if (!db)
        return;
    qsizetype n = 0;
    for (auto _ : state)
        n = loadAll(*db).size();
    if (n != 3 * rowsPerDesign())
        state.SkipWithError(qPrintable(QStringLiteral("%1 work rows").arg(n)));
    state.counters["rows"] = double(n);
}

void BM_TransferThreeDesigns(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 1000);
    qcdb::QcDatabase* db = useBackend(state, backend);
    if (!db)
        return;
    TransferRequest request{kScope, kDesigns.first(), defaultSymbolMap(), loadAll(*db), "2026-12-13"};
    request.map[17] = "S4+AD6+AD7+AD8+AD9+AD10+B3+W2";
    for (TransferWorkRow& r : request.rows)
        markTransferRow(r, true);
    TransferResult res;
    for (auto _ : state) {
        state.PauseTiming();
        clearRegister(*db);
        state.ResumeTiming();
        res = transferToRegister(*db, request);
    }
    // Rows of the three designs share product and design code: the later ones overwrite the first design's.
    if (!res.refusal.isEmpty() || res.inserted != rowsPerDesign() || res.updated != 2 * rowsPerDesign())
        state.SkipWithError(qPrintable(
            QStringLiteral("%1 added, %2 overwritten %3").arg(res.inserted).arg(res.updated).arg(res.refusal)));
    state.counters["rows"] = double(res.inserted + res.updated);
    clearRegister(*db);
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv, [] {},
        [] {
            benchmain::Benchmarks_PerBackend({{"BM_TransferLoadThreeDesigns", BM_TransferLoadThreeDesigns},
                                              {"BM_TransferThreeDesigns", BM_TransferThreeDesigns}});
        },
        true);
}
