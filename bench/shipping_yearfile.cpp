// The shipping program's year file at a plant's scale: one year of 70,080 planned deliveries (QC_BENCH_YEAR_PLANS; 192
// a day) in CHULHACR and 300,030 loads in BEACAR (822 a day), in an SQLite file named by the year rule
// (build/bench-data/QCBENCHSHIP2021.GDB, written once and kept). The year file is the shipping program's own database:
// the forms reach it through the alias ZEMOGDB and the year switch, so it is measured on SQLite here (a plant's is
// InterBase or Firebird), not on PostgreSQL.
//
// Goals: the InterBase plan editor opened on a day (the year switched, the day's 192 rows read, the month marked) and a
// month's marks each within 100 ms; the year file's dispatch status opened on a day within 100 ms.

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "framework/DateCalendar.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "shipping/erpplan/PAS_QCC_0001_01.h"
#include "shipping/erpplan/PAS_QCC_0001_03_BEACHALIST.h"
#include "widgets/QcGrid.h"

#include <QLabel>
#include <QTime>

namespace {

using namespace benchfixture;

constexpr int kPlansPerDay = 192;
constexpr int kLoadsPerDay = 822;
const QDate kOpenDay(2021, 6, 16);

int planCount()
{
    return benchCount("QC_BENCH_YEAR_PLANS", 70080);
}

QString yearFilePath()
{
    const QString dir = QCoreApplication::applicationDirPath() + "/../bench-data";
    QDir().mkpath(dir);
    return QDir(dir).absoluteFilePath(QStringLiteral("QCBENCHSHIP%1_2021.GDB").arg(planCount()));
}

// The year's days from the open day's half a year back, as many as the count reaches; a day's loads go to its plans in
// turn and leave at a minute of the working day each, a third at each plant.
void fillYear(qcdb::QcDatabase& db)
{
    db.execScript(qcdb::QcDatabase::resourceScript(":/erpdb/shipping/0001_year_file.sql"));
    // The optional columns of a newer shipping program, one at a time as SQLite adds them.
    db.exec("ALTER TABLE CHULHACR ADD CON_GB VARCHAR(30)");
    db.exec("ALTER TABLE CHULHACR ADD AIR_GM VARCHAR(20)");
    minuteTable_Create(db);
    patternTables_Create(db, kLoadsPerDay);
    const int days = (planCount() + kPlansPerDay - 1) / kPlansPerDay;
    const int firstDay = qMax(0, int(kFirstDay.daysTo(kOpenDay)) - days / 2);
    db.exec(
        "INSERT INTO CHULHACR (CREATEDAY, DISPLAYNO, GUBUN, PANMEACHER, NAPPUMCHER, SETMARKNUM, MARKNUM, MARKNAME, "
        "HONJERYO1, CIMENT1, FIRSTTIME, FUTUREYANG, CHULHAYANG, CON_GB) SELECT d.DT, s.SNO + 1, '정상', "
        "'거래처 ' || CAST(s.SNO % 50 + 1 AS VARCHAR(10)), '현장', '0123', '2301', '25-24-150', 'FA', 'OPC', '08:00', "
        "30, 12, '보통콘크리트' FROM BENCH_DAY d CROSS JOIN BENCH_SERIAL s "
        "WHERE s.SNO < ? AND d.DAYNO >= ? AND (d.DAYNO - ?) * ? + s.SNO < ?",
        {kPlansPerDay, firstDay, firstDay, kPlansPerDay, planCount()});
    const qint64 loads = qint64(planCount()) * kLoadsPerDay / kPlansPerDay;
    db.exec(
        "INSERT INTO BEACAR (CREATEDAY, DISPLAYNO, DISPLAYCOUNT, CARNUM, FIRSTTIME, CHULHAYANG, BPGUBUN, PANMEACHER, "
        "MARKNUM, SETMARKNUM, MARKNAME) SELECT d.DT, s.SNO % 192 + 1, s.SNO + 1, "
        "'V' || CAST(s.SNO % 200 + 1000 AS VARCHAR(10)), t.HM, 6, "
        "CASE s.SNO % 3 WHEN 0 THEN 'A' WHEN 1 THEN 'B' ELSE 'C' END, '거래처', '2301', '0123', '25-24-150' "
        "FROM BENCH_DAY d CROSS JOIN BENCH_SERIAL s JOIN BENCH_TIME t ON t.TNO = s.SNO % 720 "
        "WHERE d.DAYNO >= ? AND (d.DAYNO - ?) * ? + s.SNO < ?",
        {firstDay, firstDay, kLoadsPerDay, loads});
    db.commit();
    patternTables_Drop(db);
    db.exec("DROP TABLE BENCH_TIME");
}

// The year file, built when it is missing or incomplete; the alias file of the run points ZEMOGDB at it.
void prepareYearFile()
{
    const QString file = yearFilePath();
    QString error;
    auto db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
    if (!db)
        throw qcdb::DbError(error);
    if (!fixtureComplete(*db, planCount())) {
        db.reset();
        QFile::remove(file);
        db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
        if (!db)
            throw qcdb::DbError(error);
        fillYear(*db);
        db->exec("CREATE TABLE BENCH_FIXTURE (RECORDS INTEGER)");
        db->exec("INSERT INTO BENCH_FIXTURE (RECORDS) VALUES (?)", {planCount()});
    }
    // The run's own INI folder (the data module points the folders at the program's; the bench writes none there).
    IniPath = QDir::tempPath() + QStringLiteral("/qc-bench-yearfile-%1/INI/").arg(QCoreApplication::applicationPid());
    QDir().mkpath(IniPath);
    QFile ini(TERPSetData::aliasFilePath());
    if (!ini.open(QIODevice::WriteOnly))
        throw qcdb::DbError(QStringLiteral("the alias file cannot be written"));
    ini.write(("[ZEMOGDB]\nConnection=Provider=SQLite;Data Source=" + file + "\n").toUtf8());
}

bool useYearFile(benchmark::State& state)
{
    return benchmain::FixtureBackend_Use(
        state, "SQLite", [] { return openDemo("SQLite"); }, [](qcdb::QcDatabase&) { prepareYearFile(); });
}

TFQCC_0001_01* openEditor()
{
    auto* f = new TFQCC_0001_01;
    f->Temp_SerkeDt_Label->setText(kOpenDay.toString("yyyy-MM-dd"));
    f->MyProgramId = QStringLiteral("QCC_0001_01");
    f->MyModuleCd = QStringLiteral("PVX");
    f->MyProductCd = kProduct;
    f->MyBuMunCode = kDept;
    f->MySubsiteCd = kSite;
    f->resize(1280, 800);
    f->show();
    return f;
}

void BM_YearFileEditorDayOpen(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    if (!useYearFile(state))
        return;
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<TFQCC_0001_01> f(openEditor());
        QCoreApplication::processEvents();
        rows = f->b_gr->model()->rowCount() - 1;
        if (rows != kPlansPerDay || f->PCalendar1->markedDays().isEmpty()) {
            state.SkipWithError("the day's rows or the month's marks are missing");
            return;
        }
    }
    state.counters["rows"] = rows;
}

void BM_YearFileEditorMonthMarks(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    if (!useYearFile(state))
        return;
    std::unique_ptr<TFQCC_0001_01> f(openEditor());
    for (auto _ : state)
        f->PCalendar1->markMonth(kOpenDay.toString("yyyy-MM"));
    if (f->PCalendar1->markedDays().size() < 28)
        state.SkipWithError("the month's days are not all marked");
}

void BM_YearFileDispatchDayOpen(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    if (!useYearFile(state))
        return;
    int loads = 0;
    for (auto _ : state) {
        TERPSetData* dm = TERPSetData::instance();
        QString message;
        if (!dm->SetDataPath("2021", dm->Zemo_DataBase, QStringLiteral("확인"), &message)) {
            state.SkipWithError(qPrintable(message));
            return;
        }
        auto f = std::make_unique<TFQCC_0001_03_ZEMO_BEACHALIST>();
        f->MyProgramId = QStringLiteral("QCC_0001_03_ZEMO_BEACHALIST");
        f->MyModuleCd = QStringLiteral("PVX");
        f->MyBuMunCode = kDept;
        f->MySubsiteCd = kSite;
        f->in_t_gr->model()->setHint(kOpenDay.toString("yyyy-MM-dd"));
        f->resize(1280, 800);
        f->show();
        QCoreApplication::processEvents();
        loads = f->BeachaView_gr->model()->rowCount() - 1;
        if (loads != kLoadsPerDay || f->Edt_YeJungRyang->text() == QStringLiteral("0.00")) {
            state.SkipWithError("the day's loads or totals are missing");
            return;
        }
    }
    state.counters["loads"] = loads;
}

} // namespace

int main(int argc, char** argv)
{
    const int status = benchmain::FormBench_Run(
        argc, argv, [] {},
        [] {
            benchmark::RegisterBenchmark("BM_YearFileEditorDayOpen", BM_YearFileEditorDayOpen)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_YearFileEditorMonthMarks", BM_YearFileEditorMonthMarks)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark("BM_YearFileDispatchDayOpen", BM_YearFileDispatchDayOpen)
                ->Unit(benchmark::kMillisecond);
        },
        true);
    QDir(QDir::tempPath() + QStringLiteral("/qc-bench-yearfile-%1").arg(QCoreApplication::applicationPid()))
        .removeRecursively();
    return status;
}
