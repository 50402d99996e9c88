// Save round trip and list paging of a record table on the embedded database.
// Goals: a save (document -> procedure -> commit) within 20 ms; one page of 50 from 1,000,000 records within 100 ms.
#include "qcdb/core/Cp949.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/Sequence.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace qcdb;

namespace {

const char* kTable = "CREATE TABLE QM_BEN_0001 ("
                     "부문코드 VARCHAR(9) NOT NULL, SUBSITE_CD VARCHAR(9) NOT NULL, PRODUCT_CD VARCHAR(9) NOT NULL, "
                     "IN_CD VARCHAR(21) NOT NULL, PROG_CD VARCHAR(21), INSPT_DT VARCHAR(10) NOT NULL DEFAULT '', "
                     "LOTNO VARCHAR(50), ITEM_CD VARCHAR(21), ITEM_NM VARCHAR(100), W1 VARCHAR(20), W2 VARCHAR(20), "
                     "W3 VARCHAR(20), DECISION VARCHAR(10), SPMEMO VARCHAR(2000), "
                     "PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD))";
constexpr int kRecords = 1000000;

QcDatabase& database()
{
    static std::unique_ptr<QcDatabase> db;
    if (db)
        return *db;
    registerCoreProcedures();
    const QString file = QDir::tempPath() + "/qc-bench-1m.db";
    const bool exists = QFile::exists(file);
    QString error;
    db = QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
    db->applySchema(SchemaSet::Qc);
    if (!exists) {
        db->createTable(kTable);
        db->exec("CREATE INDEX QM_BEN_0001_LIST ON QM_BEN_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, INSPT_DT, IN_CD)");
        db->beginWrite();
        QSqlQuery q(db->sql());
        q.prepare("INSERT INTO QM_BEN_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO, ITEM_CD, W1, W2) "
                  "VALUES ('000000000', '00001', '1-52P', ?, ?, ?, 'FA01', '495.0', '650.0')");
        for (int i = 0; i < kRecords; ++i) {
            const QDate d = QDate(2015, 1, 1).addDays(i / 274); // ten years, ~274 records a day
            q.bindValue(0, composeDocNumber("BEN0001" + d.toString("yyyyMMdd"), QString::number(i)));
            q.bindValue(1, d.toString("yyyy-MM-dd"));
            q.bindValue(2, "LOT" + QString::number(i % 5000));
            q.exec();
        }
        db->commit();
    } else {
        db->createTable(QString(kTable).replace("CREATE TABLE", "CREATE TABLE IF NOT EXISTS"));
    }
    RecordFamilyDef def;
    def.table = "QM_BEN_0001";
    registerRecordFamily(def);
    return *db;
}

void BM_SaveRoundTrip(benchmark::State& state)
{
    QcDatabase& db = database();
    QString xml = "<?xml version=\"1.0\" encoding=\"EUC-KR\" ?>\r\n<QM_BEN_0001>\r\n<ROW>\r\n";
    for (auto [k, v] : {std::pair{"PROG_CD", "BEN_0001_01"},
                        {"부문코드", "000000000"},
                        {"SUBSITE_CD", "00001"},
                        {"PRODUCT_CD", "1-52P"},
                        {"INSPT_DT", "2026-12-12"},
                        {"LOTNO", "LOT-BENCH"},
                        {"ITEM_CD", "FA01"},
                        {"ITEM_NM", "부순모래"},
                        {"W1", "495.0"},
                        {"W2", "650.0"},
                        {"W3", "960.0"},
                        {"DECISION", "합격"}})
        xml += QString("<%1><![CDATA[%2]]></%1>\r\n").arg(QString::fromUtf8(k), QString::fromUtf8(v));
    xml += "</ROW>\r\n</QM_BEN_0001>\r\n";
    const QByteArray doc = toCp949(xml);
    for (auto _ : state) {
        ProcCall call(db, "QM_BEN_0001_INS_SP");
        call.addReturnValue();
        call.addParam("@MYXML", ParamType::Memo, ParamDir::Input, doc.size(), doc);
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
        call.addOutput("@RS_IN_CD", 21);
        if (!call.execute() || call.returnValue() != 0)
            state.SkipWithError("insert failed");
    }
}
BENCHMARK(BM_SaveRoundTrip)->Unit(benchmark::kMillisecond);

void BM_ListPage(benchmark::State& state)
{
    QcDatabase& db = database();
    const QString work = state.range(0) == 0 ? "=NEXT" : "NEXT";
    for (auto _ : state) {
        ProcCall call(db, "QM_BEN_0001_LST01_SG_SP");
        for (auto [n, v] : {std::pair{"BuMunCode", "000000000"}, {"SUBSITE_CD", "00001"}, {"PRODUCT_CD", "1-52P"}})
            call.addInput(n, v);
        call.addInput("INSPT_DT", state.range(0) == 0 ? "" : "2020-06-30");
        call.addInput("IN_CD", state.range(0) == 0 ? "" : composeDocNumber("BEN000120200630", "500000"));
        call.addInput("AS_LOTNO", "");
        call.addInput("AI_ITEM_CD", QVariant());
        call.addInput("AS_WORK", work);
        if (!call.execute() || call.rows().size() != 50)
            state.SkipWithError("list failed");
    }
}
BENCHMARK(BM_ListPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
