// The fineness-modulus and weighing-error control charts at real scale, on SQLite always and on PostgreSQL when
// QC_TEST_PG names a server. One fixture database per backend holds three sets of lots, each made as its own bench
// makes it: the weighing checks of WeighingCheckFixture.h (QC_BENCH_WEIGHING_CHECKS), the process grading lots
// copied from the first demo lot (QC_BENCH_AGG_LOTS, as bench_plant_aggregate), and the fine-aggregate acceptance
// lots copied from the demo lot (half of QC_BENCH_LOTS, as bench_acceptance_scale counts them; headers only, which is
// all the chart reads), the moduli stepping through three values. Timed, as "자료불러오기" meets them (the load and
// the chart calculation):
//   BM_FinenessChart/Process     the sand's process grading tests of ten days of the middle of the ten years;
//   BM_FinenessChart/Acceptance  the same over its acceptance inspections;
//   BM_WeighingChart             the weighing checks of ten days, subgroups of five: the procedure's rows with the
//                                columns a recompute reads, each weighing's field mix computed again and judged
//                                (up to 40 × 5 engine runs), then the chart.
// Each run checks what it produced and stops the program with an error otherwise. The plans of the load statements
// are printed once per backend: each must read its table through an index.
//
// Goals: each ≤ 100 ms.

#include "FormBenchMain.h"
#include "WeighingCheckFixture.h"
#include "charts/core/FinenessSource.h"
#include "charts/core/WeighingErrors.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/core/TERPSetData.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "plant/weighing/core/WeighingError.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"

#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using namespace benchfixture;

constexpr int kPeriodDays = 10;

int processLots()
{
    return benchCount("QC_BENCH_AGG_LOTS", 100000);
}

int fineLots()
{
    const int all = benchCount("QC_BENCH_LOTS", 1000000);
    return all - all / 2;
}

int perDayOf(int lots)
{
    return (lots + kDays - 1) / kDays;
}

// Copies of the demo process lot (its aggregate rows: the sand 1001 and the gravel 2001) and of the demo
// fine-aggregate acceptance lot, one set of lots a day over the ten years; the moduli step through three values so
// that the charts have ranges.
void fillLots(qcdb::QcDatabase& db)
{
    // The weighing checks of WeighingCheckFixture.h first: the cases of one backend share one database.
    wcbench::fill(db);
    const QString code = QStringLiteral("'QCF9' || d.DTC || s.S9");
    const QString lot = QStringLiteral("d.DTC || '-' || s.S9");
    const QString process = QStringLiteral("QCC520260302000000001");
    patternTables_Create(db, perDayOf(processLots()));
    patternRows_Repeat(db, "QM_QCC_0005", process, {{"IN_CD", code}, {"INSPT_DT", "d.DT"}, {"LOTNO", lot}},
                       perDayOf(processLots()), processLots());
    patternRows_Repeat(db, "QM_QCC_0005_DETAIL", process, {{"IN_CD", code}, {"FM", "t.FM + (s.SNO % 3) * 0.05"}},
                       perDayOf(processLots()), processLots());
    db.commit();
    patternTables_Drop(db);
    patternTables_Create(db, perDayOf(fineLots()));
    patternRows_Repeat(db, "QM_QC0_0001", QStringLiteral("QC0000101DEMO00000001"),
                       {{"IN_CD", code},
                        {"INSPT_DT", "d.DT"},
                        {"COLT_DT", "d.DT"},
                        {"LOTNO", lot},
                        {"JORIP_VALUE", "CASE s.SNO % 3 WHEN 0 THEN '2.85' WHEN 1 THEN '2.90' ELSE '2.80' END"}},
                       perDayOf(fineLots()), fineLots());
    db.commit();
    patternTables_Drop(db);
}

QString fixtureName()
{
    return QStringLiteral("qcbench_chart_lots_%1_%2_%3").arg(processLots()).arg(fineLots()).arg(wcbench::recordCount());
}

// The plan of each load statement, printed once per backend.
void printPlans(qcdb::QcDatabase& db, const std::string& backend, const QList<QPair<QString, QVariantList>>& statements)
{
    for (const auto& [sql, binds] : statements) {
        // PostgreSQL cannot prepare an EXPLAIN: there the bench's own constants (never a user's text) are written
        // into the statement.
        QString text = sql;
        QVariantList b = binds;
        if (backend != "SQLite") {
            for (const QVariant& v : binds)
                text.replace(text.indexOf(u'?'), 1, "'" + v.toString().replace("'", "''") + "'");
            b.clear();
        }
        QStringList lines;
        if (backend == "SQLite") {
            const qcdb::RowSet plan = db.select("EXPLAIN QUERY PLAN " + text, b);
            for (int i = 0; i < plan.size(); ++i)
                lines << plan.text(i, plan.columns.last());
        } else {
            QSqlQuery q(db.sql());
            if (!q.exec("EXPLAIN " + text))
                throw qcdb::DbError(q.lastError().text());
            while (q.next())
                lines << q.value(0).toString();
        }
        fprintf(stderr, "[%s] %s\n  %s\n", backend.c_str(), qPrintable(sql.left(90)), qPrintable(lines.join("\n  ")));
        // Every table read through an index: no sequential scan on PostgreSQL; on SQLite no scan but of a subquery
        // the plan materialised itself.
        QStringList own;
        for (const QString& line : lines)
            if (line.startsWith(QStringLiteral("MATERIALIZE ")))
                own << line.mid(12).trimmed();
        for (const QString& line : lines) {
            const QString step = line.trimmed();
            const bool scan = backend == "SQLite" ? step.startsWith(QStringLiteral("SCAN ")) &&
                                                        !own.contains(step.mid(5).section(u' ', 0, 0))
                                                  : step.contains(QStringLiteral("Seq Scan"));
            if (scan)
                throw qcdb::DbError(QStringLiteral("%1: a table read without an index: %2").arg(sql.left(60), step));
        }
    }
}

QString dayText(int day)
{
    return kFirstDay.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
}

// The three fixtures in one database per backend, and the plans of the load statements printed once.
bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(
        state, backend, [&] { return openFixture(backend, fixtureName(), processLots(), fillLots); },
        [&](qcdb::QcDatabase& db) {
            const int mid = kDays / 2;
            const QVariantList binds{kDept, kSite, kProduct, dayText(mid - kPeriodDays + 1), dayText(mid), "1001"};
            const int wmid = wcbench::middleDay();
            const QString from = wcbench::recordDate(wmid - kPeriodDays + 1), to = wcbench::recordDate(wmid);
            using charts::finenessLoadSql;
            printPlans(db, backend,
                       {{finenessLoadSql(charts::processGradingSource(), "QM_QCC_0005_SIEVE_WATER"), binds},
                        {finenessLoadSql(charts::acceptanceSource(), "QM_QC0_0001"), binds},
                        {charts::weighingChartReadSql(false), {kDept, kSite, from, to}},
                        {charts::weighingChartReadSql(true), {kDept, kSite, from, to, "L-"}}});
        });
}

void finenessCase(benchmark::State& state, const std::string& backend, const charts::FinenessSource& source, int lots)
{
    if (!useBackend(state, backend))
        return;
    qcdb::QcDatabase& db = TERPSetData::qc();
    const int mid = kDays / 2;
    const charts::FinenessQuery query{
        kDept, kSite, kProduct, dayText(mid - kPeriodDays + 1), dayText(mid), "1001", QStringLiteral("잔골재"), 1};
    const int listed = std::min(charts::kFinenessRowCap, perDayOf(lots) * kPeriodDays);
    for (auto _ : state) {
        const charts::FinenessLoad load = charts::loadFineness(db, source, query);
        const charts::ChartResult r = charts::finenessChart(load.rows, QStringLiteral("해석용관리도"), 3.10, 2.30, {});
        QString problem;
        if (load.rows.size() != listed)
            problem = QStringLiteral("%1 values listed, %2 expected").arg(load.rows.size()).arg(listed);
        else if (listed == charts::kFinenessRowCap && perDayOf(lots) * kPeriodDays > listed && load.remark.isEmpty())
            problem = QStringLiteral("the list was cut without a lot in 비고");
        else if (!r.message.isEmpty() || r.grandMean.toDouble() < 2.7 || r.grandMean.toDouble() > 7 || r.cp.isEmpty())
            problem = QStringLiteral("chart: '%1', X̄ '%2', Cp '%3'").arg(r.message, r.grandMean, r.cp);
        if (!problem.isEmpty()) {
            state.SkipWithError(qPrintable(problem));
            return;
        }
    }
}

void BM_FinenessProcess(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    finenessCase(state, backend, charts::processGradingSource(), processLots());
}

void BM_FinenessAcceptance(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    finenessCase(state, backend, charts::acceptanceSource(), fineLots());
}

// The errors of a material in the weighings of a check as the weighing check itself computes them, from its weighings
// read with every column: what the chart's first subgroup must show.
QStringList checkErrors(qcdb::QcDatabase& db, const QString& inCd, const QString& material, int n)
{
    const QString optionCd = db.select("SELECT OPTION_CD FROM QM_QCC_0009 WHERE IN_CD = ?", {inCd}).text(0, 0);
    const weighing::WeighingSetup setup = weighing::Weighing_Setup(db, kDept, kSite, kProduct, optionCd);
    QStringList out;
    for (weighing::WeighingRow w : plant::weighingCheckRowValues(plant::weighingCheckRows(db, kDept, kSite, inCd))) {
        if (out.size() == n)
            break;
        weighing::AggregateRows aggregates;
        weighing::WeighingAnalysis analysis;
        weighing::Weighing_Recompute(setup, 1, w, aggregates, analysis);
        out << charts::weighingErrorOf(analysis, weighing::sumSwitches(setup.options), setup.judge,
                                       charts::weighingMaterialSlot(material))
                   .text;
    }
    return out;
}

void BM_WeighingChart(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    qcdb::QcDatabase& db = TERPSetData::qc();
    const int mid = wcbench::middleDay();
    const charts::WeighingChartQuery query{kDept,
                                           kSite,
                                           kProduct,
                                           wcbench::recordDate(mid - kPeriodDays + 1),
                                           wcbench::recordDate(mid),
                                           QString(),
                                           QStringLiteral("잔골재 1"),
                                           QStringLiteral("5")};
    const int listed = std::min(charts::kWeighingRowCap, wcbench::perDay() * kPeriodDays);
    const QStringList first = checkErrors(db, wcbench::recordCode(mid - kPeriodDays + 1, 0), query.material, 5);
    for (auto _ : state) {
        const charts::WeighingChartLoad load = charts::loadWeighingErrors(db, query);
        charts::WeighingChartInput in;
        in.size = query.size;
        in.purpose = QStringLiteral("해석용관리도");
        in.su = 2;
        in.sl = -2;
        for (const charts::WeighingChartRow& row : load.rows) {
            in.values << row.values;
            in.unmeasured << row.unmeasured;
        }
        const charts::ChartResult r = charts::weighingChart(in);
        QString problem;
        if (!load.message.isEmpty() || load.rows.size() != listed)
            problem =
                QStringLiteral("%1 subgroups, %2 expected ('%3')").arg(load.rows.size()).arg(listed).arg(load.message);
        else if (load.rows[0].values.size() != 5 || load.rows[0].values[0].isEmpty() || load.rows[0].values != first)
            problem = QStringLiteral("first subgroup: '%1', the check's own errors '%2'")
                          .arg(load.rows[0].values.join(','), first.join(','));
        else if (!r.message.isEmpty() || !r.limitsDone || r.sigma.isEmpty())
            problem = QStringLiteral("chart: '%1'").arg(r.message);
        if (!problem.isEmpty()) {
            state.SkipWithError(qPrintable(problem));
            return;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            qcdb::registerCoreProcedures();
            registerProcessOptionProcedures();
            registerWeighingCheckProcedures();
            charts::registerWeighingChartProcedures();
        },
        [] {
            benchmain::Benchmarks_PerBackend({{"BM_FinenessChart/Process", BM_FinenessProcess},
                                              {"BM_FinenessChart/Acceptance", BM_FinenessAcceptance},
                                              {"BM_WeighingChart", BM_WeighingChart}});
        },
        true);
}
