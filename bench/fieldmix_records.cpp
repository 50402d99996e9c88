// The readers of the daily field mix at real scale: ten years of field-mix records (three a day, ten mixes each, one
// record of 30 mixes in the middle), twenty issued reports a day (half printed, a quarter of them reports of shipment
// plans with a printed grading row) and 200 specified mixes. SQLite always, PostgreSQL when QC_TEST_PG names a server.
// The fixture lives in build/bench-data (qcbench_field_mix_*) and on the server; delete it after a run.
//
// Goal: every reader within 100 ms whatever the number of records.

#include "BenchRun.h"
#include "RecordFixture.h"
#include "fieldmix/daily/core/FieldMixDay.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "fieldmix/daily/core/FieldMixRegister.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "widgets/core/QcGridModel.h"

#include <QCoreApplication>
#include <QDate>
#include <benchmark/benchmark.h>

#include <map>

namespace {

// fill() writes these key values into its rows and the readers pass the same ones as filters, so a
// change here needs a freshly filled fixture.
const QString kD = QStringLiteral("000000000"), kS = QStringLiteral("00001"), kP = QStringLiteral("1-52P");
constexpr int kYears = 10;
constexpr int kDays = 3650;
const QDate kFirstDay(2016, 1, 1);
// Day 1825 counted from 2016-01-01, which is 2020-12-30. These globals are initialised in the
// order they are written, so kFirstDay has to stay above both values derived from it.
const QString kMiddleDay = kFirstDay.addDays(kDays / 2).toString("yyyy-MM-dd");
// Has to match the code that fill() builds in SQL: QCCR, the day without hyphens, then the
// record's number within the day padded to nine digits. Here that is QCCR20201230000000001, the
// first of its day and row I = 5475 of the generated records.
const QString kMiddleRecord = QStringLiteral("QCCR") + kFirstDay.addDays(kDays / 2).toString("yyyyMMdd") + "000000001";

std::map<std::string, std::unique_ptr<qcdb::QcDatabase>> g_databases;
// Error text of each backend whose fixture could not be opened, keyed like g_databases.
std::map<std::string, std::string> g_failed;

// Backend-specific pieces of the generated rows: the day of a number, a number padded to a width.
struct Sql
{
    bool pg;
    // n is an SQL expression, not a value. It is put in parentheses because it may hold operators
    // such as I / 3, which would otherwise bind to the cast or the || next to it.
    QString day(const QString& n) const
    {
        return pg ? "to_char(DATE '2016-01-01' + (" + n + ")::int, 'YYYY-MM-DD')"
                  : "date('2016-01-01', '+' || (" + n + ") || ' days')";
    }
    QString pad(const QString& n, int width) const
    {
        return pg ? "lpad((" + n + ")::text, " + QString::number(width) + ", '0')"
                  : "printf('%0" + QString::number(width) + "d', " + n + ")";
    }
    QString numbers(int count) const
    {
        return "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < " +
               QString::number(count - 1) + ") ";
    }
};

void fill(qcdb::QcDatabase& db)
{
    const Sql s{db.backend() == qcdb::Backend::PostgreSQL};
    db.beginWrite();
    // 200 specified mixes of one design number.
    db.exec(
        "INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, KIND, SERKE_CD, "
        "BEAHAPBI, WC, SA, C1, W1, S1, G1, AD1) " +
        s.numbers(200) + "SELECT '" + kD + "', '" + kS + "', '" + kP + "', 'BENCHDESIGN', 'T' || " + s.pad("I", 6) +
        ", 'B-01', '시방배합', 'B' || " + s.pad("I", 3) +
        ", '25-24-150', '51.0', '48.5', '343', '175', '851', '921', '2.06' FROM N");
    // Three records a day, ten mixes each.
    const QString code = "'QCCR' || replace(" + s.day("I / 3") + ", '-', '') || " + s.pad("I % 3 + 1", 9);
    db.exec("INSERT INTO QM_QCC_0006 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO, BP_DIV, INSPT_TIME, "
            "OPTION_CD, A0, B0, C0, D0, LBL_CEMENT1, LBL_WATER1, LBL_SG1, LBL_BG1, LBL_AD1) " +
            s.numbers(kDays * 3) + "SELECT '" + kD + "', '" + kS + "', '" + kP + "', " + code + ", " + s.day("I / 3") +
            ", 'L-' || I, '1호기', '08:30', '1', '3.2', '4.5', '4.8', '0.6', 'C', 'W', 'S', 'G', 'AD' FROM N");
    db.exec(
        "INSERT INTO QM_QCC_0006_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, SERKE_NO, SERKE_CD, "
        "BEAHAPBI, OPTION_CD, CB1_C1, CB1_W1, CB1_S1, CB1_G1, CB1_AD1, CB2_C1, CB2_W1, CB2_S1, CB2_G1, CB2_AD1, "
        "ORD_NO) " +
        s.numbers(kDays * 3 * 10) + "SELECT '" + kD + "', '" + kS + "', '" + kP + "', " +
        QString(code).replace("I / 3", "(I / 10) / 3").replace("I % 3", "(I / 10) % 3") + ", 'QCCM' || " +
        s.pad("I", 17) + ", 'B-01', 'B' || " + s.pad("I % 10", 3) +
        ", '25-24-150', '1', '343', '175', '851', '921', '2.06', '343', '139', '889', '922', '2.06', I % 10 FROM N");
    // The middle record has 30 mixes.
    db.exec("INSERT INTO QM_QCC_0006_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, SERKE_NO, SERKE_CD, "
            "ORD_NO) " +
            s.numbers(20) + "SELECT '" + kD + "', '" + kS + "', '" + kP + "', '" + kMiddleRecord + "', 'QCCX' || " +
            s.pad("I", 17) + ", 'B-01', 'B' || " + s.pad("I + 10", 3) + ", I + 10 FROM N");
    // Twenty reports a day: odd ones printed; every fourth a plan report with its printed grading row.
    db.exec("INSERT INTO QM_QCC_0008 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_DT, OPTION_CD) " + s.numbers(kDays) +
            "SELECT '" + kD + "', '" + kS + "', '" + kP + "', " + s.day("I") + ", '1' FROM N");
    db.exec("INSERT INTO QM_QCC_0008_DETAIL (부문코드, SUBSITE_CD, ISU_SQ, PRODUCT_CD, IN_DT, ORD_DT, ISU_DT, ISU_DIV, "
            "ORD_NO, CUST_CD, CUST_NM, SERKE_NO, SERKE_CD, ORD_QT, PR_DIV, WDIV) " +
            s.numbers(kDays * 20) + "SELECT '" + kD + "', '" + kS + "', 'QCCI' || " + s.pad("I", 17) + ", '" + kP +
            "', " + s.day("I / 20") + ", " + s.day("I / 20") + ", " + s.day("I / 20") +
            ", '발행', '' || (I % 20 + 1), 'C' || (I % 7), '거래처' || (I % 7), 'B-01', 'B' || " + s.pad("I % 200", 3) +
            ", '60', CASE WHEN I % 2 = 1 THEN '*' ELSE '' END, CASE WHEN I % 4 = 0 THEN '2' ELSE '' END FROM N");
    db.exec(
        "INSERT INTO QM_QCC_0006_2 (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, INSPT_DT, PR_DIV, ISU_DT, BP_DIV, A0) " +
        s.numbers(kDays * 5) + "SELECT '" + kD + "', '" + kS + "', 'QCCI' || " + s.pad("I * 4", 17) + ", 'QCCG' || " +
        s.pad("I", 17) + ", " + s.day("(I * 4) / 20") + ", '*', " + s.day("(I * 4) / 20") + ", '1호기', '3.0' FROM N");
    db.commit();
}

// Opens a backend's fixture at first use and keeps it for the later cases. A failure is
// remembered, so the other cases of that backend are skipped with the same message instead of
// trying to open it again. On null the case has already been marked as skipped and must simply
// return.
qcdb::QcDatabase* database(benchmark::State& state, const std::string& backend)
{
    if (g_failed.count(backend)) {
        state.SkipWithError(g_failed[backend].c_str());
        return nullptr;
    }
    auto& db = g_databases[backend];
    if (!db) {
        try {
            db = benchfixture::openFixture(backend, QStringLiteral("qcbench_field_mix_%1y").arg(kYears), kDays, fill);
        } catch (const qcdb::DbError& e) {
            g_failed[backend] = e.text().toStdString();
            state.SkipWithError(g_failed[backend].c_str());
            return nullptr;
        }
    }
    return db.get();
}

// Runs a listed procedure and returns its rows. Every input gets the same name, so only the order
// of values tells them apart. A failed call throws, so it cannot pass for an empty result.
qcdb::RowSet call(qcdb::QcDatabase& db, const QString& proc, const QStringList& values)
{
    qcdb::ProcCall c(db, proc);
    for (const QString& v : values)
        c.addInput("p", v);
    if (!c.execute())
        throw qcdb::DbError(c.error());
    return c.rows();
}

// Argument 0 asks for the first page with an empty position and "=NEXT"; argument 1 continues with
// "NEXT" from the middle record. Thousands of records lie on either side of it, so both must
// return a full page of 50.
void BM_RecordListPage(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    qcdb::QcDatabase* db = database(state, backend);
    if (!db)
        return;
    const bool middle = state.range(0) == 1;
    int rows = 0;
    for (auto _ : state)
        rows = call(*db, "QM_QCC_0006_LST01_SG_SP",
                    {kD, kS, kP, middle ? kMiddleDay : QString(), middle ? kMiddleRecord : QString(),
                     middle ? "NEXT" : "=NEXT"})
                   .size();
    if (rows != 50)
        state.SkipWithError("not a full page");
}

// Times the two reads together: the record itself, then its mixes. The expected 30 are the 10
// every record gets plus the 20 extra ones fill() adds.
void BM_RecordWith30Mixes(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    qcdb::QcDatabase* db = database(state, backend);
    if (!db)
        return;
    int mixes = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(call(*db, "QM_QCC_0006_LST01_SP", {kMiddleRecord}).size());
        mixes = call(*db, "QM_QCC_0006_DETAIL_LST01_SP", {kD, kS, kP, kMiddleRecord}).size();
    }
    if (mixes != 30)
        state.SkipWithError("not the 30 mixes");
}

// The day holds 20 reports, 5 of them with WDIV '2', which leaves the 15 expected here.
void BM_DayIssues(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    qcdb::QcDatabase* db = database(state, backend);
    if (!db)
        return;
    int rows = 0;
    for (auto _ : state)
        rows = call(*db, "QM_QCC_0008_DETAIL_LST01_SP", {kD, kS, kMiddleDay, QString()}).size();
    if (rows != 15)
        state.SkipWithError("not the day's 15 own reports");
}

// Times the search, the filling of the grid and the calendar marks as one step. The grid is set up
// once, before the timing, and every iteration fills the same one.
void BM_RegisterMonth(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    qcdb::QcDatabase* db = database(state, backend);
    if (!db)
        return;
    // The month is 2020-12, which has 31 days, so the "-31" below is a real date.
    const QString month = kMiddleDay.left(7);
    QcGridModel list;
    QStringList cols{QString()};
    cols += Register_Columns();
    list.setColCount(cols.size());
    list.setRowCount(2);
    list.setFixedRows(1);
    list.setFixedCols(1);
    list.setColumnHeaders(cols);
    int rows = 0;
    for (auto _ : state) {
        const qcdb::RowSet rs =
            Register_Search(*db, kD, kS, month + "-01", month + "-31", RegisterCustomer{}, QStringLiteral("발행일자"));
        Register_Fill(*db, kD, kS, kP, rs, list);
        benchmark::DoNotOptimize(calendarMarks::markedDays(*db, fieldmix::issuedDays(kD, kS), month).size());
        rows = rs.size();
    }
    state.counters["rows"] = rows;
    // December holds 31 * 10 = 310 reports printed in their own row and 31 * 5 = 155 printed
    // grading rows, 465 together. The 310 alone would stay below this limit.
    if (rows < 400)
        state.SkipWithError("not a month of printed reports");
}

// The same search as in BM_RegisterMonth without grid and calendar, so the difference between the
// two shows what those cost.
void BM_RegisterSearch(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    qcdb::QcDatabase* db = database(state, backend);
    if (!db)
        return;
    const QString month = kMiddleDay.left(7);
    int rows = 0;
    for (auto _ : state)
        rows =
            Register_Search(*db, kD, kS, month + "-01", month + "-31", RegisterCustomer{}, QStringLiteral("발행일자"))
                .size();
    if (rows < 400)
        state.SkipWithError("not a month of printed reports");
}

void registerBenchmarks()
{
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends) {
        benchmark::RegisterBenchmark(("BM_RecordListPage/" + b).c_str(), BM_RecordListPage, b)
            ->Arg(0)
            ->Arg(1)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_RecordWith30Mixes/" + b).c_str(), BM_RecordWith30Mixes, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_DayIssues/" + b).c_str(), BM_DayIssues, b)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_RegisterSearch/" + b).c_str(), BM_RegisterSearch, b)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_RegisterMonth/" + b).c_str(), BM_RegisterMonth, b)
            ->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    qcdb::registerCoreProcedures();
    // The readers are called by procedure name, so registration has to come before the run.
    registerFieldMixRecordProcedures();
    registerBenchmarks();
    const int status = benchmain::runSelected(&argc, argv);
    // Closes the databases while app still exists; left to the global map, they would be destroyed
    // only after main has returned.
    g_databases.clear();
    return status;
}
