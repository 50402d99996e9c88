// The plan form's import of a busy day's batch-plant records ("BP자료가져오기"): 2,000 batches of 100 plans at two
// plants (200 groups of the same moisture and grading values) added after the ten years of the weighing-data fixture
// (WeighDataFixture.h: 22,000,000 stored batches), grouped by the database, matched to the day's 100 deliveries and
// written as 200 grading rows, each with its new code and the items of the day's moisture test. Timed twice: the first
// import (every row inserted; the rows of the run before are removed untimed) and a second import of the same day
// (every row updated). On SQLite, and on PostgreSQL when QC_TEST_PG names a server. Each run checks its counts.
//
// Goal: the day imported within 1 s.

#include "BenchRun.h"
#include "WeighDataFixture.h"
#include "erpdb/core/BatchDaySums.h"
#include "fieldmix/plan/core/PlantBatchImport.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/Sequence.h"

#include <QCoreApplication>
#include <map>

namespace {

constexpr int kBatches = 2000;
constexpr int kPlans = 100;
constexpr int kGroups = kPlans * 2;
const QString kDay = QStringLiteral("2030-01-16"); // after the fixture's ten years
const QString kBatchDay = QStringLiteral("20300116");
const QString kIssuePrefix = QStringLiteral("BPBENCH");

std::map<std::string, std::unique_ptr<qcdb::QcDatabase>>& fixtures()
{
    static std::map<std::string, std::unique_ptr<qcdb::QcDatabase>> open;
    return open;
}

QString issueOf(int plan)
{
    return kIssuePrefix + QStringLiteral("%1").arg(plan, 14, 10, QLatin1Char('0'));
}

// The busy day's batches (plan p: ten batches at plant A, then ten at B, moisture by plan) and the day's moisture test
// without a plant; written once per program run over whatever a run before left.
void writeDay(qcdb::QcDatabase& db)
{
    db.applySchema(qcdb::SchemaSet::Qc);
    db.beginWrite();
    db.exec("DELETE FROM 배차BP자료 WHERE P_DATE = ?", {kBatchDay});
    const QStringList names{"부문코드", "SUBSITE_CD", "제품구분코드", "P_DATE",    "P_PLANT",        "P_NO",   "P_BNO",
                            "P_TIME",   "P_YNO",      "P_M3",         "P_MOS1",    "P_MOS2",         "P_MOG1", "P_MOG2",
                            "P_IPS1",   "P_IPS2",     "P_IPG1",       "P_SLUGYUL", "P_GOHYUNGBUNYUL"};
    const QString one = "(" + QStringList(names.size(), "?").join(", ") + ")";
    for (int first = 1; first <= kBatches; first += 50) {
        QStringList groups;
        QVariantList binds;
        for (int s = first; s < first + 50 && s <= kBatches; ++s) {
            const int plan = (s - 1) / 20 + 1;
            const bool b = (s - 1) % 20 >= 10;
            groups << one;
            binds << wdbench::kDept << wdbench::kSite << "3" << kBatchDay << (b ? "B" : "A") << s << 1
                  << QTime(6, 0).addSecs(s * 25).toString("HH:mm:ss") << QString::number(plan) << 3.0
                  << 4.0 + plan % 7 * 0.25 << 3.5 << 0.5 << 0.75 << 92.5 - plan % 5 << 90.0 << 3.5 << 1.5 << 0.25;
        }
        db.exec("INSERT INTO 배차BP자료 (" + names.join(", ") + ") VALUES " + groups.join(", "), binds);
    }
    for (const QString& plant : {QStringLiteral("A"), QStringLiteral("B")})
        erpdb::batchDaySums_Refresh(db, plant, kBatchDay, kBatchDay);
    db.exec("DELETE FROM QM_QCC_0006_2 WHERE IN_CD LIKE ?", {kIssuePrefix + "%"});
    db.exec("DELETE FROM QM_QCC_0005_DETAIL WHERE IN_CD = ?", {kIssuePrefix + "MT"});
    db.exec("DELETE FROM QM_QCC_0005 WHERE IN_CD = ?", {kIssuePrefix + "MT"});
    db.exec("INSERT INTO QM_QCC_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT) VALUES (?, ?, '1-52P', ?, ?)",
            {wdbench::kDept, wdbench::kSite, kIssuePrefix + "MT", kDay});
    int n = 0;
    for (const char* mark : {"S1", "S2", "S3", "S4", "25G", "40G", "20G", "13G"})
        db.exec(
            "INSERT INTO QM_QCC_0005_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, AGG_MARK, ITEM_CD, "
            "ITEM_NM, ITEMG_CD, ITEMG_NM, INSPT_TIME) VALUES (?, ?, '1-52P', ?, ?, ?, ?, '골재', '001', '그룹', "
            "'05:30')",
            {wdbench::kDept, wdbench::kSite, kIssuePrefix + "MT", QString::number(++n), QString::fromLatin1(mark),
             QStringLiteral("I%1").arg(n)});
    qcdb::ensureSequence(db, "QCC_0008_01_S1", "QCC8BP");
    db.commit();
}

// Takes the busy day away again, so that the fixture stays as the other benches expect it.
void removeDay(qcdb::QcDatabase& db)
{
    db.beginWrite();
    db.exec("DELETE FROM 배차BP자료 WHERE P_DATE = ?", {kBatchDay});
    for (const QString& plant : {QStringLiteral("A"), QStringLiteral("B")})
        erpdb::batchDaySums_Refresh(db, plant, kBatchDay, kBatchDay);
    db.exec("DELETE FROM QM_QCC_0006_2 WHERE IN_CD LIKE ?", {kIssuePrefix + "%"});
    db.exec("DELETE FROM QM_QCC_0005_DETAIL WHERE IN_CD = ?", {kIssuePrefix + "MT"});
    db.exec("DELETE FROM QM_QCC_0005 WHERE IN_CD = ?", {kIssuePrefix + "MT"});
    db.commit();
}

qcdb::QcDatabase* fixture(benchmark::State& state, const std::string& backend)
{
    try {
        auto& db = fixtures()[backend];
        if (!db) {
            db = wdbench::open(backend);
            writeDay(*db);
        }
        return db.get();
    } catch (const qcdb::DbError& e) {
        state.SkipWithError(qPrintable(e.text()));
        return nullptr;
    }
}

plantbatch::PlantImportRequest request()
{
    plantbatch::PlantImportRequest r;
    r.buMunCode = wdbench::kDept;
    r.subsiteCd = wdbench::kSite;
    r.day = kDay;
    r.optionCd = "1";
    r.bj1 = "입도보정2";
    r.printLabels = {{"LBL_SG1", "S1"}, {"LBL_BG1", "G1"}};
    r.computer = "BENCH";
    r.today = kDay;
    for (int p = 1; p <= kPlans; ++p)
        r.deliveries << plantbatch::PlannedDelivery{QString::number(p), issueOf(p)};
    return r;
}

// One import of the day; a wrong count stops the case with an error.
bool importOnce(benchmark::State& state, qcdb::QcDatabase& db, bool expectInserts)
{
    // The statements an import sends (the batches read, the rows read and written), each a round trip to the server.
    const quint64 before = db.statementCount();
    const plantbatch::PlantImportResult r = plantbatch::PlantBatches_Import(db, db, request());
    state.counters["statements"] = double(db.statementCount() - before);
    const int written = expectInserts ? r.inserted : r.updated;
    if (!r.error.isEmpty() || !r.messages.isEmpty() || written != kGroups || r.passedOver != 0) {
        state.SkipWithError(qPrintable(QStringLiteral("%1 inserted, %2 updated, %3 passed over: %4 %5")
                                           .arg(r.inserted)
                                           .arg(r.updated)
                                           .arg(r.passedOver)
                                           .arg(r.error, r.messages.join(' '))));
        return false;
    }
    return true;
}

void BM_PlantImportFirst(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 1000);
    qcdb::QcDatabase* db = fixture(state, backend);
    if (!db)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        db->exec("DELETE FROM QM_QCC_0006_2 WHERE IN_CD LIKE ?", {kIssuePrefix + "%"});
        state.ResumeTiming();
        if (!importOnce(state, *db, true))
            break;
    }
    // Every row carries the moisture test's items.
    const int withItems =
        db->scalar("SELECT COUNT(*) FROM QM_QCC_0006_2 WHERE IN_CD LIKE ? AND BG4_ITEM_CD = 'I8'", {kIssuePrefix + "%"})
            .toInt();
    if (withItems != kGroups && !state.error_occurred())
        state.SkipWithError(
            qPrintable(QStringLiteral("%1 rows with the test's items, not %2").arg(withItems).arg(kGroups)));
}

void BM_PlantImportAgain(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 1000);
    qcdb::QcDatabase* db = fixture(state, backend);
    if (!db)
        return;
    if (db->scalar("SELECT COUNT(*) FROM QM_QCC_0006_2 WHERE IN_CD LIKE ?", {kIssuePrefix + "%"}).toInt() != kGroups &&
        !importOnce(state, *db, true))
        return;
    for (auto _ : state)
        if (!importOnce(state, *db, false))
            break;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qcdb::registerCoreProcedures();
    plantbatch::registerPlantImportProcedures();
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends) {
        benchmark::RegisterBenchmark(("BM_PlantImportFirst/" + b).c_str(), BM_PlantImportFirst, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_PlantImportAgain/" + b).c_str(), BM_PlantImportAgain, b)
            ->Unit(benchmark::kMillisecond);
    }
    const int status = benchmain::runSelected(&argc, argv);
    for (auto& [backend, db] : fixtures())
        if (db)
            removeDay(*db);
    fixtures().clear();
    return status;
}
