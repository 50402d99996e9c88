// The import of a closed controller day of 1,100 batches (550 loads of two batches, 15 weighed materials each) from
// the 무한4000 controller's SQLite file and from its Access file into the weighing-data database that already holds
// ten years of batches (WeighDataFixture.h): the day table read and joined to the mixes, every value checked, the
// day's stored batches replaced in one transaction. On SQLite, and on PostgreSQL when QC_TEST_PG names a server.
//
// Goal: the day imported within 1 s.

#include "BenchRun.h"
#include "WeighDataFixture.h"
#include "erpdb/core/BatchDaySums.h"
#include "erpdb/core/BatchImport.h"
#include "erpdb/core/ControllerDayFile.h"

#include <QCoreApplication>
#include <QTemporaryDir>

namespace {

constexpr int kBatches = 1100;
const QString kDay = QStringLiteral("2030-01-15"); // after the fixture's ten years

struct ControllerFiles
{
    QTemporaryDir dir;
    QString error;
    ControllerFiles()
    {
        ctrlday::Day day{QString(kDay).remove('-'), true, {}};
        for (int s = 1; s <= kBatches; ++s) {
            ctrlday::Batch b;
            b.serial = s;
            b.batchNo = (s - 1) % 2 + 1;
            b.time = QTime(6, 0).addSecs(s * 40).toString("HH:mm:ss");
            b.truck = QString::number(1000 + (s / 2) % 40);
            b.item = QStringLiteral("M%1").arg(s % 6 + 1);
            b.qty = 3;
            b.invoice = QString::number(500000 + s / 2);
            b.planNo = QString::number(s / 20 + 1);
            b.place = QStringLiteral("거래처%1/현장%1").arg(s / 20 % 30);
            for (const auto& [slot, mass] : wdbench::weighedSlots()) {
                b.set[slot] = mass * 3;
                b.mass[slot] = mass * 3 + (s % 5) * 0.5;
            }
            day.batches << b;
        }
        QList<ctrlday::Formula> formulas;
        for (int m = 1; m <= 6; ++m) {
            ctrlday::Formula f{QStringLiteral("M%1").arg(m), QStringLiteral("25-24-150 배합%1").arg(m), {}};
            for (const auto& [slot, mass] : wdbench::weighedSlots())
                f.mass[slot] = mass;
            formulas << f;
        }
        error = ctrlday::writeSqlite(dir.filePath("bpprod.sqlite"), {day}, formulas);
        if (error.isEmpty())
            error = ctrlday::writeAccess(dir.filePath("bpprod.mdb"), {day}, formulas);
    }
};

ControllerFiles& files()
{
    static ControllerFiles f;
    return f;
}

// The fixture of each backend, opened once; reset before the program ends.
std::map<std::string, std::unique_ptr<qcdb::QcDatabase>>& fixtures()
{
    static std::map<std::string, std::unique_ptr<qcdb::QcDatabase>> open;
    return open;
}

void BM_ImportControllerDay(benchmark::State& state, const std::string& backend, const QString& fileName)
{
    benchmain::setGoalMs(state, 1000);
    if (!files().error.isEmpty()) {
        state.SkipWithError(qPrintable(files().error));
        return;
    }
    qcdb::QcDatabase* weigh = nullptr;
    try {
        auto& db = fixtures()[backend];
        if (!db)
            db = wdbench::open(backend);
        weigh = db.get();
        // The fixture is whole: every day of the ten years holds its batches.
        const int middle =
            weigh->scalar("SELECT COUNT(*) FROM 배차BP자료 WHERE P_DATE = ?", {wdbench::dayText(wdbench::middleDay())})
                .toInt();
        if (middle != wdbench::perDay()) {
            state.SkipWithError(qPrintable(QStringLiteral("the fixture's middle day holds %1 batches, not %2")
                                               .arg(middle)
                                               .arg(wdbench::perDay())));
            return;
        }
    } catch (const qcdb::DbError& e) {
        state.SkipWithError(qPrintable(e.text()));
        return;
    }
    erpdb::ControllerFile file{files().dir.path() + "/", fileName};
    const erpdb::BatchKeys keys = erpdb::batchKeys(kDay, "A");
    erpdb::BatchImportContext context;
    context.buMunCode = wdbench::kDept;
    context.subsiteCd = wdbench::kSite;
    for (auto _ : state) {
        const erpdb::BatchImportResult r = erpdb::importControllerDay(*weigh, file, keys, context);
        if (!r.ok || r.stored != kBatches) {
            state.SkipWithError(qPrintable("import: " + r.message));
            break;
        }
    }
    const int stored = weigh
                           ->scalar("SELECT COUNT(*) FROM 배차BP자료 WHERE P_DATE = ? AND P_PLANT = 'A' AND "
                                    "S_G1 > 0 AND P_TYPE LIKE '25-24-150%'",
                                    {keys.date})
                           .toInt();
    // The day taken away again with its day sums, so that the fixture's sums stay those of its batches.
    weigh->beginWrite();
    weigh->exec("DELETE FROM 배차BP자료 WHERE P_DATE = ?", {keys.date});
    erpdb::batchDaySums_Refresh(*weigh, keys.plant, keys.date, keys.date);
    weigh->commit();
    if (stored != kBatches && !state.error_occurred())
        state.SkipWithError(qPrintable(QStringLiteral("%1 batches stored, not %2").arg(stored).arg(kBatches)));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends)
        for (const char* file : {"bpprod.sqlite", "bpprod.mdb"})
            benchmark::RegisterBenchmark(("BM_ImportControllerDay/" + std::string(file) + "/" + b).c_str(),
                                         BM_ImportControllerDay, b, QString(file))
                ->Unit(benchmark::kMillisecond);
    const int status = benchmain::runSelected(&argc, argv);
    fixtures().clear();
    return status;
}
