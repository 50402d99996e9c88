// Ten years of repeated sieve analyses: 1,000,000 records by default (QC_BENCH_TRIAL_RECORDS sets another count),
// spread evenly over the days, each a copy of the demo record (a washed sand, eight sieve rows) under its own code,
// date and lot, on SQLite always and on PostgreSQL when QC_TEST_PG names a server. Timed on a record of the middle
// year: the list page, the record opened (header, sieve rows, all ten trials computed, the curve drawn), a mass typed,
// the save, and the test report of ten trials (two pages) filled and laid out.
//
// Goals: list page ≤ 20 ms; open ≤ 100 ms; typing ≤ 20 ms; save ≤ 50 ms; print ≤ 100 ms.

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/core/SaveXml.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "testrecords/sieve/core/SieveTrialPrints.h"
#include "testrecords/sieve/core/SieveTrialProcedures.h"
#include "testrecords/sieve/core/SieveTrials.h"
#include "widgets/core/QcGridModel.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace benchfixture;

// The demo record's IN_CD. Every generated row is copied from the rows under this code, so what is
// changed in them before the copying shows up in every copy.
const QString kPattern = QStringLiteral("QCA005901202603100001");
constexpr int kTrials = 10;

// An unset, non-numeric, zero or negative setting gives the default of 1,000,000.
int recordTotal()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QC_BENCH_TRIAL_RECORDS", &ok);
    return ok && n > 0 ? n : 1000000;
}

// Rounded up, so the days together hold at least the whole count: 10 records over 4 days give (10
// + 3) / 4 = 3 a day. Rounding down would give 0 a day for a count smaller than kDays.
int perDay()
{
    return (recordTotal() + kDays - 1) / kDays;
}

// Builds in C++ the code that fillRecords builds in SQL ('QCA9' || d.DTC || s.S9); the two must
// stay alike, or open finds no record. The serial is padded to nine digits: 5 becomes 000000005.
QString recordCode(int day, int serial)
{
    return QStringLiteral("QCA9") + kFirstDay.addDays(day).toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(serial, 9, 10, QChar('0'));
}

QString recordDate(int day)
{
    return kFirstDay.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
}

// The demo record with masses in all ten trials, repeated for every record under its own code, date and lot.
void fillRecords(qcdb::QcDatabase& db)
{
    // The aliases d and s in the expressions below refer to these helper tables, so they are
    // created before the copying and dropped only after it.
    patternTables_Create(db, perDay());
    // Trials 6 to 10 take trial 1's masses. This and the next update come before the rows are
    // repeated, so the copies inherit all ten trials.
    for (int n = 6; n <= kTrials; ++n)
        db.exec(QStringLiteral("UPDATE QM_QCA_0059_SIEVE SET SIEVE_AMT%1 = SIEVE_AMT1 WHERE IN_CD = ?").arg(n),
                {kPattern});
    db.exec("UPDATE QM_QCA_0059_SIEVE SET SIEVE_AMT4 = SIEVE_AMT2 WHERE IN_CD = ?", {kPattern});
    // An SQL expression worked out for each generated row. Header and sieve rows share it, along
    // with the same per-day and total counts, so each copied header finds its own sieve rows.
    const QString code = QStringLiteral("'QCA9' || d.DTC || s.S9");
    patternRows_Repeat(db, "QM_QCA_0059", kPattern,
                       {{"IN_CD", code}, {"INSPT_DT", "d.DT"}, {"LOTNO", "d.DTC || '-' || s.S9"}}, perDay(),
                       recordTotal());
    patternRows_Repeat(db, "QM_QCA_0059_SIEVE", kPattern, {{"IN_CD", code}}, perDay(), recordTotal());
    db.commit();
    patternTables_Drop(db);
}

qcdb::QcDatabase& qc()
{
    return TERPSetData::qc();
}

// False means the case must return without timing anything. The record count is part of the
// database name, so a run with another count does not meet a database filled for this one.
bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] {
        return openFixture(backend, QStringLiteral("qcbench_mc_sieve_trials_%1").arg(recordTotal()), recordTotal(),
                           fillRecords);
    });
}

// Runs a stored procedure by name and turns a failure into a DbError, so a failed call leaves the
// timing loop instead of counting as a quick one.
qcdb::RowSet call(const QString& proc, const QList<QPair<QString, QString>>& args)
{
    qcdb::ProcCall c(qc(), proc);
    for (const auto& [name, value] : args)
        c.addInput(name, value);
    if (!c.execute())
        throw qcdb::DbError(c.error());
    return c.rows();
}

// Opens a record as the form does: header, sieve rows, the trial refresh with the curve.
QString open(const QString& code, QcGridModel& c_gr)
{
    const qcdb::RowSet h =
        call("QM_QCA_0059_LST01_SP",
             {{"IN_CD", code}, {"BuMunCode", kDept}, {"SUBSITE_CD", kSite}, {"PRODUCT_CD", kProduct}});
    // The item code is read from row 0 next, and the sieve query depends on it.
    if (h.isEmpty())
        throw qcdb::DbError("no record " + code);
    const QString item = h.text(0, "ITEM_CD");
    SieveTrials_Fill(
        c_gr,
        call("QM_QCA_0059_SIEVE_LST01_SP",
             {{"@AS_BUMUNCODE", kDept}, {"@AS_SUBSITE_CD", kSite}, {"@AS_IN_CD", code}, {"@AI_ITEM_CD", item}}),
        1);
    // Two passes that differ only in the last argument: kTrials, then 1. The second is the same
    // call BM_TypeMass makes after each typed mass.
    SieveTrials_Calc(c_gr, "1", kTrials, 1, 1, kTrials);
    SieveTrials_Calc(c_gr, "1", kTrials, 1, 1, 1);
    GradingCurve_Image(c_gr, SieveTrials_Names(), SieveTrials_ScreenCurve());
    return item;
}

void BM_ListPage(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 20);
    if (!useBackend(state, backend))
        return;
    const QString date = recordDate(kDays / 2);
    for (auto _ : state) {
        const qcdb::RowSet page = call("QM_QCA_0059_LST01_SG_SP", {{"BuMunCode", kDept},
                                                                   {"SUBSITE_CD", kSite},
                                                                   {"PRODUCT_CD", kProduct},
                                                                   {"INSPT_DT", date},
                                                                   {"IN_CD", recordCode(kDays / 2, 5)},
                                                                   {"AS_WORK", "NEXT"}});
        // A short page would be cheaper to fetch and flatter the figure. SkipWithError does not
        // leave a range-for loop by itself, hence the break.
        if (page.size() != 50) {
            state.SkipWithError("short page");
            break;
        }
    }
}

void BM_Open(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    // Set up once outside the timed loop; from the second iteration on, open refills a grid that
    // already holds the record.
    QcGridModel c_gr;
    SieveTrials_GridInit(c_gr, kTrials);
    for (auto _ : state)
        open(recordCode(kDays / 2, 3), c_gr);
    // Checked after the timing: an open that computed nothing would otherwise pass as a fast one.
    if (!SieveTrials_HasMasses(c_gr, kTrials) || Grid_GetCellByCol(c_gr, "평균", 2).isEmpty())
        state.SkipWithError("the record's trials were not computed");
}

void BM_TypeMass(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 20);
    if (!useBackend(state, backend))
        return;
    QcGridModel c_gr;
    SieveTrials_GridInit(c_gr, kTrials);
    // Opened once, untimed; the loop itself calls no stored procedure.
    open(recordCode(kDays / 2, 3), c_gr);
    const int mass = Grid_ColByName(c_gr, "SIEVE_AMT");
    int n = 0;
    for (auto _ : state) {
        // The mass cycles through 60, 61, 62, 63, 64 and back to 60, so each turn types a value
        // different from the one before.
        c_gr.setCellText(mass, 4, QString::number(60 + (n++ % 5)));
        SieveTrials_KeepTyped(c_gr, 4, 1);
        SieveTrials_Calc(c_gr, "1", kTrials, 1, 1, 1);
        GradingCurve_Image(c_gr, SieveTrials_Names(), SieveTrials_ScreenCurve());
    }
}

void BM_Save(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 50);
    if (!useBackend(state, backend))
        return;
    // Serial 4 is opened by no other case, so the saves do not touch the record (serial 3) that
    // the open, typing and report cases read.
    const QString code = recordCode(kDays / 2, 4);
    QcGridModel c_gr;
    SieveTrials_GridInit(c_gr, kTrials);
    const QString item = open(code, c_gr);
    // Read again because open hands back only the item code, while the save needs every header
    // column.
    const qcdb::RowSet h =
        call("QM_QCA_0059_LST01_SP",
             {{"IN_CD", code}, {"BuMunCode", kDept}, {"SUBSITE_CD", kSite}, {"PRODUCT_CD", kProduct}});
    QcGridModel sieve;
    for (auto _ : state) {
        // The document SaveCalc writes: the header record, then one record per sieve row.
        SieveTrials_SaveRows(c_gr, kTrials, !item.isEmpty(), sieve);
        QcGridModel collect;
        // With no fixed rows or columns, row 0 and column 0 are ordinary cells: row 0 holds the
        // header record and column 0 the table names.
        collect.setFixedCols(0);
        collect.setFixedRows(0);
        // One column more than the header has, for the table name; eight sieve rows make nine rows
        // in all. The width comes from the header alone, so a sieve record must not have more
        // columns than it.
        collect.setColCount(int(h.columns.size()) + 1);
        collect.setRowCount(1 + sieve.rowCount());
        collect.setCellText(0, 0, "QM_QCA_0059");
        for (int c = 0; c < h.columns.size(); ++c) {
            collect.setCellText(c + 1, 0, h.text(0, c));
            // The column name travels with each cell as its hint, because the two tables share one
            // grid but not their columns.
            collect.setCellHint(c + 1, 0, h.columns[c]);
        }
        for (int r = 0; r < sieve.rowCount(); ++r) {
            collect.setCellText(0, r + 1, sieve.hint());
            for (int c = 0; c < sieve.colCount(); ++c) {
                collect.setCellText(c + 1, r + 1, sieve.cellText(c, r));
                collect.setCellHint(c + 1, r + 1, sieve.columnHeaders().value(c));
            }
        }
        qcdb::ProcCall call(qc(), "QM_QCA_0059_UDT01_SP");
        call.addReturnValue();
        call.addParam("@MYXML", qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0,
                      SaveXml_Grouped(collect, "ROW", QString()));
        call.addOutput("@RS_ERROR", 4);
        call.addOutput("@RS_MSG", 1000);
        // The procedure can run and still refuse the save, so its return value must be 0 as well.
        if (!call.execute() || call.returnValue() != 0) {
            state.SkipWithError(qPrintable("save failed: " + call.error()));
            break;
        }
    }
    // The demo record has eight sieve rows. They were there before the save too, so this catches
    // rows lost or doubled by saving, not wrong values.
    if (qc().scalar("SELECT COUNT(*) FROM QM_QCA_0059_SIEVE WHERE IN_CD = ?", {code}).toInt() != 8)
        state.SkipWithError("the sieve rows were not stored");
}

void BM_TestReport(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    QcGridModel c_gr;
    SieveTrials_GridInit(c_gr, kTrials);
    open(recordCode(kDays / 2, 3), c_gr);
    // A single row with just a lot number serves as the report's a_gr. The input holds pointers to
    // both grids, so they must outlive the loop.
    QcGridModel a;
    a.setColCount(2);
    a.setRowCount(1);
    a.setColumnHeaders({"[1,0]=LOTNO"});
    a.setCellText(1, 0, "L");
    TrialsPrintInput in;
    in.a_gr = &a;
    in.c_gr = &c_gr;
    in.trialCount = kTrials;
    const QString file = QCoreApplication::applicationDirPath() + "/Report/" + kTrialsTestReport;
    int pages = 0;
    for (auto _ : state) {
        // A new report each time, so loading the template file is part of the measured time.
        Report report;
        report.loadFromFile(file);
        pages = TrialsReport_Fill(report, in);
        report.prepare();
        // The smaller of the pages filled and the pages laid out: 2 filled but 1 laid out gives 1
        // and fails the check below.
        pages = std::min<int>(pages, int(report.preparedPages().size()));
    }
    if (pages != 2)
        state.SkipWithError("ten trials did not give two pages");
}

void registerBenchmarks()
{
    benchmain::Benchmarks_PerBackend({{"BM_ListPage", BM_ListPage},
                                      {"BM_Open", BM_Open},
                                      {"BM_TypeMass", BM_TypeMass},
                                      {"BM_Save", BM_Save},
                                      {"BM_TestReport", BM_TestReport}});
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            // The cases run their procedures by name, so the procedures are registered here.
            qcdb::registerCoreProcedures();
            registerTestRecordProcedures();
            registerSieveTrialProcedures();
        },
        registerBenchmarks, true);
}
