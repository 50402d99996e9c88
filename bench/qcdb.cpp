// The procedures of a record table at real scale (RecordFixture.h: ten years of fine-aggregate density records, the
// table's own keys and indexes): one record by its full key, a list page at the newest records and in the middle of
// the ten years, and the update procedure a Save runs (document -> procedure -> commit). SQLite always, PostgreSQL
// when QC_TEST_PG names a server.
//
// Goals: a record or a page within a few milliseconds whatever the number of records; the update within 20 ms on
// SQLite and 50 ms on PostgreSQL.

#include "BenchRun.h"
#include "RecordFixture.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/Sequence.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

#include <map>

using namespace benchfixture;

namespace {

// Open fixtures by backend; closed in main, before the application object goes.
std::map<std::string, std::unique_ptr<qcdb::QcDatabase>> g_databases;
std::map<std::string, std::string> g_failed;

qcdb::QcDatabase* database(benchmark::State& state, const std::string& backend)
{
    if (g_failed.count(backend)) {
        state.SkipWithError(g_failed[backend].c_str());
        return nullptr;
    }
    auto& db = g_databases[backend];
    if (!db) {
        try {
            db = openFixture(backend);
        } catch (const qcdb::DbError& e) {
            g_failed[backend] = e.text().toStdString();
            state.SkipWithError(g_failed[backend].c_str());
            return nullptr;
        }
    }
    return db.get();
}

// Code of the record in the middle of the ten years, and its date.
QString middleCode()
{
    const int perDay = (recordCount() + kDays - 1) / kDays;
    return recordRow(recordCount() / 2, perDay).at(kColumns.indexOf(QStringLiteral("IN_CD"))).toString();
}
QString middleDate()
{
    const int perDay = (recordCount() + kDays - 1) / kDays;
    return recordRow(recordCount() / 2, perDay).at(kColumns.indexOf(QStringLiteral("INSPT_DT"))).toString();
}

void BM_RecordByFullKey(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 5);
    qcdb::QcDatabase* db = database(state, backend);
    if (!db)
        return;
    const QString code = middleCode();
    for (auto _ : state) {
        qcdb::ProcCall call(*db, kTable + "_LST02_SP");
        call.addInput("IN_CD", code);
        call.addInput("BuMunCode", kDept);
        call.addInput("SUBSITE_CD", kSite);
        call.addInput("PRODUCT_CD", kProduct);
        if (!call.execute() || call.rows().size() != 1) {
            state.SkipWithError("the record was not read");
            return;
        }
    }
}

// Arg 0: the first page; arg 1: the page after the record in the middle.
void BM_ListPage(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 5);
    qcdb::QcDatabase* db = database(state, backend);
    if (!db)
        return;
    const bool middle = state.range(0) == 1;
    for (auto _ : state) {
        qcdb::ProcCall call(*db, kTable + "_LST01_SG_SP");
        call.addInput("BuMunCode", kDept);
        call.addInput("SUBSITE_CD", kSite);
        call.addInput("PRODUCT_CD", kProduct);
        call.addInput("INSPT_DT", middle ? middleDate() : QString());
        call.addInput("IN_CD", middle ? middleCode() : QString());
        call.addInput("AS_LOTNO", QString());
        call.addInput("AI_ITEM_CD", QVariant());
        call.addInput("AS_WORK", middle ? QStringLiteral("NEXT") : QStringLiteral("=NEXT"));
        if (!call.execute() || call.rows().size() != 50) {
            state.SkipWithError("no page of 50 records");
            return;
        }
    }
}

// The document a Save sends for the record in the middle: its keys, header and readings.
QByteArray saveDocument(const QString& m1)
{
    const int perDay = (recordCount() + kDays - 1) / kDays;
    const QVariantList row = recordRow(recordCount() / 2, perDay);
    QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"EUC-KR\" ?>\r\n<%1>\r\n<ROW>\r\n").arg(kTable);
    for (int i = 0; i < kColumns.size(); ++i) {
        const QString value = kColumns[i] == QStringLiteral("M1") ? m1 : row[i].toString();
        if (!value.isEmpty())
            xml += QStringLiteral("<%1><![CDATA[%2]]></%1>\r\n").arg(kColumns[i], value);
    }
    xml += QStringLiteral("</ROW>\r\n</%1>\r\n").arg(kTable);
    return qcdb::toCp949(xml);
}

void BM_UpdateProcedure(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, backend == "SQLite" ? 20 : 50);
    qcdb::QcDatabase* db = database(state, backend);
    if (!db)
        return;
    const QByteArray docs[] = {saveDocument(QStringLiteral("500.1")), saveDocument(QStringLiteral("500.0"))};
    int n = 0;
    for (auto _ : state) {
        const QByteArray& doc = docs[n++ % 2];
        qcdb::ProcCall call(*db, kTable + "_UDT01_SP");
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, doc.size(), doc);
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
        if (!call.execute() || call.returnValue() != 0) {
            state.SkipWithError("the update failed");
            return;
        }
    }
    const QString stored = db->scalar("SELECT M1 FROM " + kTable +
                                          " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                                      {kDept, kSite, kProduct, middleCode()})
                               .toString();
    if (stored != (n % 2 ? QStringLiteral("500.1") : QStringLiteral("500.0")))
        state.SkipWithError("the last document was not stored");
}

void registerBenchmarks()
{
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends) {
        benchmark::RegisterBenchmark(("BM_RecordByFullKey/" + b).c_str(), BM_RecordByFullKey, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_ListPage/" + b).c_str(), BM_ListPage, b)
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_UpdateProcedure/" + b).c_str(), BM_UpdateProcedure, b)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qcdb::registerCoreProcedures();
    qcdb::RecordFamilyDef def;
    def.table = kTable;
    qcdb::registerRecordFamily(def);
    registerBenchmarks();
    const int status = benchmain::runSelected(&argc, argv);
    // Connections close before the application object goes.
    g_databases.clear();
    return status;
}
