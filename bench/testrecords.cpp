// Calculation of a density record in its grids, and a page of the density test list over many records.
#include "framework/core/GridAccess.h"
#include "framework/core/RecordFormDef.h"
#include "qcdb/core/QcDatabase.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordLayout.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "testrecords/core/TestRecordQueries.h"
#include "widgets/core/QcGridModel.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

void BM_FineDensityRecordCalc(benchmark::State& state)
{
    const TestRecordDef& def = FineDensityDef();
    QcGridModel a, c;
    setupHeaderGrid(a);
    setupTestGrid(def, c);
    Grid_SetNamed(a, "V_DIV", "1");
    Grid_SetCellByNames(c, "품질기준", "표면밀도", "2.50 이상");
    Grid_SetCellByNames(c, "허용차", "표면밀도", "0.02 이하");
    for (const char* col : {"1회", "2회"}) {
        for (auto [row, v] :
             {std::pair{"시험온도", "20"}, {"M", "500.0"}, {"B", "650.0"}, {"C", "960.0"}, {"A", "495.0"}})
            Grid_SetCellByNames(c, col, row, v);
    }
    for (auto _ : state)
        def.calc(a, c, 2);
}
BENCHMARK(BM_FineDensityRecordCalc);

constexpr int kRecords = 100000;

qcdb::QcDatabase& database()
{
    static std::unique_ptr<qcdb::QcDatabase> db;
    if (db)
        return *db;
    registerTestRecordProcedures();
    const QString file = QDir::tempPath() + "/qc-bench-testrecords.db";
    QFile::remove(file);
    QString error;
    db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
    db->applySchema(qcdb::SchemaSet::Qc);
    db->beginWrite();
    QSqlQuery q(db->sql());
    q.prepare("INSERT INTO QM_QCA_0002 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO, ITEM_CD, V_DIV, M1, "
              "B1, C1, A1) VALUES ('000000000', '00001', '1-52P', ?, ?, ?, '1001', '1', '500.0', '650.0', '960.0', "
              "'495.0')");
    for (int i = 0; i < kRecords; ++i) {
        const QDate d = QDate(2020, 1, 1).addDays(i / 30);
        q.bindValue(0, QString("QCA000201%1%2").arg(d.toString("yyyyMMdd")).arg(i, 4, 10, QChar('0')));
        q.bindValue(1, d.toString("yyyy-MM-dd"));
        q.bindValue(2, "S-" + QString::number(i));
        q.exec();
    }
    db->commit();
    return *db;
}

// Arg 0: the first page; arg 1: the page after a record in the middle.
void BM_DensityListPage(benchmark::State& state)
{
    qcdb::QcDatabase& db = database();
    const QString ref = QString("QCA000201%1%2").arg(QDate(2020, 1, 1).addDays(kRecords / 60).toString("yyyyMMdd"));
    const QString refDate = QDate(2020, 1, 1).addDays(kRecords / 60).toString("yyyy-MM-dd");
    for (auto _ : state) {
        const qcdb::RowSet rs = state.range(0) == 0 ? recordListPage(db, "QM_QCA_0002", "000000000", "00001", "1-52P",
                                                                     {}, {}, "=NEXT", {}, {})
                                                    : recordListPage(db, "QM_QCA_0002", "000000000", "00001", "1-52P",
                                                                     refDate, ref + "0000", "NEXT", {}, {});
        benchmark::DoNotOptimize(rs.size());
    }
}
BENCHMARK(BM_DensityListPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
