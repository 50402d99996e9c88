// Ten years of combined gradings: 1,000,000 records by default (spread evenly over the days; QC_BENCH_BLEND_RECORDS
// sets another count),
// each with the demo record's eight sieve rows, and as many process-control lots holding the demo lot's two sands, on
// SQLite always and on PostgreSQL when QC_TEST_PG names a server. Timed: a list page, opening a record with every
// calculation and drawing of the recompute sequence, the pull of a lot with its recalculation, and a save.
//
// Goals: every step ≤ 100 ms (a screen's answer).

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/TERPSetData.h"
#include "framework/quality/core/ItemTree.h"
#include "plant/aggregate/core/AggregateTestProcedures.h"
#include "plant/aggregate/core/BlendCharts.h"
#include "plant/aggregate/core/CombinedGrading.h"
#include "plant/aggregate/core/CombinedGradingProcedures.h"
#include "plant/aggregate/core/ProcessPull.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/Sequence.h"
#include "widgets/core/QcGridModel.h"

#include <QPicture>
#include <benchmark/benchmark.h>

#include <map>

namespace {

using namespace benchfixture;

// Both codes name the pattern rows that fill copies. They must already be in the database it is
// given, because a pattern without rows makes repeatRows insert nothing.
const QString kDemoRecord = QStringLiteral("QCC001601202602270001");
const QString kDemoLot = QStringLiteral("QCC520260226000000003");

// An unset, non-numeric, zero or negative setting falls back to 1,000,000, so callers can count on
// a positive number.
int recordCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QC_BENCH_BLEND_RECORDS", &ok);
    return ok && n > 0 ? n : 1000000;
}

int perDay()
{
    // Rounds up so that the days together have room for the whole count. For instance, 10 records
    // over 4 days give (10 + 3) / 4 = 3 a day, and the places left over stay empty at the end.
    return (recordCount() + kDays - 1) / kDays;
}

// The pattern's rows repeated for every day and serial: own code and date, the rest as the pattern.
void repeatRows(qcdb::QcDatabase& db, const QString& table, const QString& pattern, const QHash<QString, QString>& own)
{
    QStringList names, values;
    for (const qcdb::ColumnDef& col : db.columns(table)) {
        names << col.name;
        // The entries of own are SQL expressions, not values. They go into the SELECT unquoted and
        // may use the aliases t, d and s of the statement below; a column without an entry is
        // copied from the pattern row.
        values << own.value(col.name, "t." + col.name);
    }
    // DAYNO * perDay + SNO numbers the copies from 0, and the filter cuts them off at the count.
    // With 10 records, 4 days and 3 a day, day 3 keeps only serial 0 (3 * 3 + 0 = 9). A pattern of
    // several rows, such as the sieve rows, is repeated whole for each number.
    db.exec("INSERT INTO " + table + " (" + names.join(", ") + ") SELECT " + values.join(", ") + " FROM " + table +
                " t CROSS JOIN BENCH_DAY d CROSS JOIN BENCH_SERIAL s WHERE t.IN_CD = ? AND d.DAYNO * ? + s.SNO < ?",
            {pattern, perDay(), recordCount()});
}

QString recordCode(int day, int serial)
{
    // Must build the same text as the SQL expression in fill, or the benchmarks ask for records
    // that do not exist. The serial counts from 0 but is written from 1, so serial 0 ends in
    // 00000001.
    return QStringLiteral("QCC9B") + kFirstDay.addDays(day).toString("yyyyMMdd") +
           QStringLiteral("%1").arg(serial + 1, 8, 10, QChar('0'));
}
QString lotCode(int day, int serial)
{
    return QStringLiteral("QCC9L") + kFirstDay.addDays(day).toString("yyyyMMdd") +
           QStringLiteral("%1").arg(serial + 1, 8, 10, QChar('0'));
}

// Fills two small helper tables, one row a day and one row a serial, and lets the database cross
// join them with the pattern rows. This way the big tables need one statement each instead of one
// per record.
void fill(qcdb::QcDatabase& db)
{
    db.createTable("CREATE TABLE BENCH_DAY (DAYNO INTEGER, DT VARCHAR(10), DTC VARCHAR(8))");
    db.createTable("CREATE TABLE BENCH_SERIAL (SNO INTEGER, S8 VARCHAR(8))");
    db.beginWrite();
    for (int day = 0; day < kDays; ++day)
        db.exec("INSERT INTO BENCH_DAY (DAYNO, DT, DTC) VALUES (?, ?, ?)",
                {day, kFirstDay.addDays(day).toString("yyyy-MM-dd"), kFirstDay.addDays(day).toString("yyyyMMdd")});
    // SNO counts from 0 because the row filter in repeatRows calculates with it, while S8 holds
    // the same serial from 1 as the eight digits that end a code.
    for (int s = 0; s < perDay(); ++s)
        db.exec("INSERT INTO BENCH_SERIAL (SNO, S8) VALUES (?, ?)",
                {s, QStringLiteral("%1").arg(s + 1, 8, 10, QChar('0'))});
    const QString record = QStringLiteral("'QCC9B' || d.DTC || s.S8");
    const QString lot = QStringLiteral("'QCC9L' || d.DTC || s.S8");
    // LOAD_0005 gives each record the lot of its own day and serial, so the two sets of tables
    // must be filled with the same code expressions.
    repeatRows(db, "QM_QCC_0016", kDemoRecord, {{"IN_CD", record}, {"INSPT_DT", "d.DT"}, {"LOAD_0005", lot}});
    repeatRows(db, "QM_QCC_0016_SIEVE", kDemoRecord, {{"IN_CD", record}});
    repeatRows(db, "QM_QCC_0005", kDemoLot, {{"IN_CD", lot}, {"INSPT_DT", "d.DT"}});
    repeatRows(db, "QM_QCC_0005_DETAIL", kDemoLot, {{"IN_CD", lot}});
    repeatRows(db, "QM_QCC_0005_SIEVE", kDemoLot, {{"IN_CD", lot}});
    db.commit();
    // The helper tables serve only the inserts above, so they do not stay in the fixture.
    for (const char* t : {"BENCH_DAY", "BENCH_SERIAL"})
        db.exec(QStringLiteral("DROP TABLE %1").arg(QLatin1String(t)));
}

qcdb::QcDatabase& qc()
{
    return TERPSetData::qc();
}

// The backend whose database TERPSetData holds now, empty when there is none; g_failed keeps the
// error text of each backend that could not be opened.
std::string g_installed;
std::map<std::string, std::string> g_failed;

// Makes the backend's fixture the one that qc() returns. Only one is held at a time, so asking for
// another backend destroys the current one first. On false the state already carries the error and
// the caller just returns.
bool install(benchmark::State& state, const std::string& backend)
{
    // A backend that failed once is not tried again; its remaining benchmarks are skipped with the
    // stored text.
    if (g_failed.count(backend)) {
        state.SkipWithError(g_failed[backend].c_str());
        return false;
    }
    if (g_installed == backend)
        return true;
    TERPSetData::destroy();
    // Cleared before opening, so that a failed open does not leave the name of a database that is
    // already gone.
    g_installed.clear();
    try {
        // The count is part of the fixture's name, as in qcbench_blend_1000000, so fixtures of
        // different sizes are kept apart.
        TERPSetData::create()->setQc(
            openFixture(backend, QStringLiteral("qcbench_blend_%1").arg(recordCount()), recordCount(), fill));
    } catch (const qcdb::DbError& e) {
        g_failed[backend] = e.text().toStdString();
        state.SkipWithError(g_failed[backend].c_str());
        return false;
    }
    g_installed = backend;
    return true;
}

qcdb::RowSet call(const QString& proc, const QList<QPair<QString, QVariant>>& args)
{
    qcdb::ProcCall c(qc(), proc);
    for (const auto& [name, value] : args)
        c.addParam(name, qcdb::ParamType::String, qcdb::ParamDir::Input, 21, value);
    // A failed call throws instead of returning rows, so an error cannot pass for an empty result.
    if (!c.execute())
        throw qcdb::DbError(c.error());
    return c.rows();
}

// The grids of the form, laid out as the cores need them.
struct Grids
{
    QcGridModel a, d, sub, c, h;
    QPicture diagram, curve1, curve2;
    Grids()
    {
        QStringList tags;
        const QStringList names = {"JORIP",          "LA_RE_JORIP",    "USE_ITEM_NM1",  "USE_ITEM_NM2",
                                   "USE_ITEM_NM3",   "USE_ITEM_NM4",   "REMARK1",       "REMARK2",
                                   "REMARK3",        "REMARK4",        "LOAD_0005",     "LOAD_0005_SUB1",
                                   "LOAD_0005_SUB2", "LOAD_0005_SUB3", "LOAD_0005_SUB4"};
        // Each header joins a position and a field name, such as [0,0]=JORIP and
        // [1,0]=LA_RE_JORIP. The benchmarks read their results from this grid by those field
        // names.
        for (int i = 0; i < names.size(); ++i)
            tags << QStringLiteral("[%1,0]=%2").arg(i).arg(names[i]);
        a.setColCount(int(names.size()));
        a.setRowCount(1);
        a.setColumnHeaders(tags);
        d.setColCount(6);
        d.setRowCount(3);
        d.setColumnHeaders({"", "구분", "자재1", "자재2", "자재3", "자재4"});
        d.setRowHeaders({"", "사용자재", "비고"});
        sub.setColCount(8);
        sub.setRowCount(5);
        // BM_OpenRecord finds its cells by these column and row labels, so their text must match
        // the names used there.
        sub.setColumnHeaders({"", "구분", "자재1", "자재2", "자재3", "자재4", "합계", "조립률"});
        sub.setRowHeaders({"", "사용자재", "비고", "계산된배합비", "최종보정배합비"});
        CGrid_Setup(c);
    }
    void recompute(const QString& digits)
    {
        // The order matters: the sieve grid is calculated before the chart, the blend and the
        // curves take it. Blend_Calc is the only step here that is given the grid whose result
        // fields the benchmarks check. The two curves differ only in the last argument and the
        // picture they draw into.
        Sieve_Calc(c, digits, 1, 4, 1);
        Sieve_Calc(c, digits, 1, 1, 1);
        RatioChart_Draw(c, sub, diagram, ChartFrame::grid(), ChartMode::Grid);
        Blend_Calc(c, sub, a, h);
        BlendCurve_Draw(c, sub, curve1, Qt::blue, Qt::blue, Qt::red, ChartFrame::grid(), ChartMode::Grid, 1);
        BlendCurve_Draw(c, sub, curve2, Qt::blue, Qt::blue, Qt::red, ChartFrame::grid(), ChartMode::Grid, 2);
    }
};

const QString middleRecord()
{
    return recordCode(kDays / 2, 0);
}

void BM_ListPage(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!install(state, backend))
        return;
    // Must be the date of middleRecord(), since the second page is asked for by date and code
    // together.
    const QString from = kFirstDay.addDays(kDays / 2).toString("yyyy-MM-dd");
    for (auto _ : state) {
        const qcdb::RowSet first = call("QM_QCC_0016_LST01_SG_SP", {{"BuMunCode", kDept},
                                                                    {"SUBSITE_CD", kSite},
                                                                    {"PRODUCT_CD", kProduct},
                                                                    {"INSPT_DT", ""},
                                                                    {"IN_CD", ""},
                                                                    {"AS_WORK", "=NEXT"}});
        const qcdb::RowSet next = call("QM_QCC_0016_LST01_SG_SP", {{"BuMunCode", kDept},
                                                                   {"SUBSITE_CD", kSite},
                                                                   {"PRODUCT_CD", kProduct},
                                                                   {"INSPT_DT", from},
                                                                   {"IN_CD", middleRecord()},
                                                                   {"AS_WORK", "NEXT"}});
        // Both pages must be full, so the fixture needs at least 50 records beyond the middle one
        // as well.
        if (first.size() != 50 || next.size() != 50)
            state.SkipWithError(
                QStringLiteral("pages of %1 and %2 rows").arg(first.size()).arg(next.size()).toStdString().c_str());
    }
}

// Opening a record: its header and sieve rows, then the recompute sequence with the three drawings.
void BM_OpenRecord(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!install(state, backend))
        return;
    // Read once before the loop, so this lookup is not part of the measured time.
    const QString digits = SiteConfig_GetOn(qc(), kDept, kSite, "0000000002", QString(), "1001");
    for (auto _ : state) {
        // New grids in each pass, so a result left from the pass before cannot satisfy the check
        // below. Laying them out is therefore timed too.
        Grids g;
        const qcdb::RowSet head =
            call("QM_QCC_0016_LST01_SP",
                 {{"IN_CD", middleRecord()}, {"BuMunCode", kDept}, {"SUBSITE_CD", kSite}, {"PRODUCT_CD", kProduct}});
        const qcdb::RowSet rows = call("QM_QCC_0016_SIEVE_LST01_SP", {{"@AS_BUMUNCODE", kDept},
                                                                      {"@AS_SUBSITE_CD", kSite},
                                                                      {"@AS_IN_CD", middleRecord()},
                                                                      {"@AI_ITEM_CD", "1001"}});
        CGrid_LoadRows(g.c, rows, 1);
        // The stored ratios LA_RE_RATE1 and LA_RE_RATE2 go into the columns 자재1 and 자재2. They must
        // be in place before recompute, which hands this grid to the blend and the curves.
        for (int k = 1; k <= 2; ++k)
            Grid_SetCellByNames(g.sub, QStringLiteral("자재%1").arg(k), "최종보정배합비",
                                FinalRatio_LoadText(head.text(0, QStringLiteral("LA_RE_RATE%1").arg(k))));
        g.recompute(digits);
        // Each generated record copies the demo record's figures, so one expected value fits
        // whichever is opened. The second curve is the last step of recompute, so a picture in it
        // shows that the sequence ran to its end.
        if (Grid_GetNamed(g.a, "LA_RE_JORIP") != "2.63" || g.curve2.isNull())
            state.SkipWithError("the record did not compute");
    }
}

// The pull of a lot into an open record and its recalculation.
void BM_Pull(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!install(state, backend))
        return;
    const QString digits = SiteConfig_GetOn(qc(), kDept, kSite, "0000000002", QString(), "1001");
    // Unlike in BM_OpenRecord, the grids and the record's sieve rows are prepared once outside the
    // loop. Each pass then pulls into the same open record.
    Grids g;
    CGrid_LoadRows(g.c,
                   call("QM_QCC_0016_SIEVE_LST01_SP", {{"@AS_BUMUNCODE", kDept},
                                                       {"@AS_SUBSITE_CD", kSite},
                                                       {"@AS_IN_CD", middleRecord()},
                                                       {"@AI_ITEM_CD", "1001"}}),
                   1);
    for (auto _ : state) {
        const bool symbols = ProcessPull_SymbolOrder(qc(), kDept, kSite);
        // Serial 1 is the second lot of the middle day, not the one the open record refers to. It
        // exists only if a day holds at least two records, which takes a count above kDays. The
        // sieve codes come from the rows loaded before the loop.
        const QList<PulledAggregate> pulled = ProcessPull_Read(qc(), kDept, kSite, lotCode(kDays / 2, 1), true,
                                                               Grid_GetCellByCol(g.c, "SIEVE_CD", 2), symbols);
        // The pulled lot has to be in the grids before recompute, otherwise the old figures would
        // be calculated again.
        ProcessPull_Apply(g.a, g.d, g.sub, g.c, lotCode(kDays / 2, 1), pulled, 1);
        g.recompute(digits);
        if (pulled.size() != 2 || Grid_GetNamed(g.a, "JORIP") != "2.64")
            state.SkipWithError("the pull did not take both sands");
    }
}

void registerBenchmarks()
{
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    // The backend is the outer loop, so in this order install changes databases once rather than
    // between neighbouring benchmarks.
    for (const std::string& b : backends) {
        benchmark::RegisterBenchmark(("BM_ListPage/" + b).c_str(), BM_ListPage, b)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_OpenRecord/" + b).c_str(), BM_OpenRecord, b)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_Pull/" + b).c_str(), BM_Pull, b)->Unit(benchmark::kMillisecond);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            // call() runs its procedures by name, so a benchmark that uses a procedure from
            // another module needs that module's registration added here.
            qcdb::registerCoreProcedures();
            registerItemTreeProcedures();
            registerAggregateTestProcedures();
            registerCombinedGradingProcedures();
        },
        registerBenchmarks, true);
}
