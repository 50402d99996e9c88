// Material weighing checks at real scale: ten years of lots of five weighed batches (WeighingCheckFixture.h: 100,000
// records, 500,000 weighings), on SQLite always and on PostgreSQL when QC_TEST_PG names a server. Timed, as the form
// meets them:
//   BM_OpenRecord      a record of the middle of the ten years opened: its list page, header, weighings, the record's
//                      process-option set and site options, and its first weighing recomputed (aggregate and analysis
//                      fills, field mix, judgement);
//   BM_WeighingRecompute another weighing of the open record made current: its fills, field mix and judgement.
// Each run checks what it produced (the record listed first, five weighings, the specified mix, a field mix and a
// verdict for the fine aggregate) and stops the program with an error otherwise.
//
// Goals: each ≤ 100 ms.

#include "FormBenchMain.h"
#include "WeighingCheckFixture.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/core/TERPSetData.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "plant/weighing/core/WeighingFieldMix.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"

#include <benchmark/benchmark.h>

namespace {

using namespace wcbench;

const plant::WeighingCheckKey kKey{kDept, kSite, kProduct};

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] { return wcbench::open(backend); });
}

// What the form holds of an open record.
struct OpenRecord
{
    qcdb::RowSet page;
    qcdb::RowSet header;
    QList<weighing::WeighingRow> rows;
    weighing::WeighingSetup setup;
    weighing::AggregateRows aggregates;
    weighing::WeighingAnalysis analysis;
};

OpenRecord openRecord(qcdb::QcDatabase& db, const QString& date, const QString& code)
{
    OpenRecord r;
    r.page = plant::weighingCheckListPage(db, kKey, date, code, QStringLiteral("=NEXT"));
    r.header = plant::weighingCheckHeader(db, code);
    r.rows = plant::weighingCheckRowValues(plant::weighingCheckRows(db, kDept, kSite, code));
    r.setup = weighing::Weighing_Setup(db, kDept, kSite, kProduct, r.header.text(0, "OPTION_CD"));
    if (!r.rows.isEmpty())
        weighing::Weighing_Recompute(r.setup, 1, r.rows[0], r.aggregates, r.analysis);
    return r;
}

// The checks of a recomputed weighing: its specified mix per batch and a field mix and verdict of the sand.
QString recomputeProblem(const weighing::WeighingRow& row, const weighing::WeighingAnalysis& a)
{
    if (a.cell(QStringLiteral("시방BOM"), QStringLiteral("C1")) != row.value(QStringLiteral("CB1_C1")))
        return QStringLiteral("시방BOM C1 '%1', CB1_C1 '%2'")
            .arg(a.cell(QStringLiteral("시방BOM"), QStringLiteral("C1")), row.value(QStringLiteral("CB1_C1")));
    if (a.cell(QStringLiteral("현장배합"), QStringLiteral("S1")).trimmed().isEmpty())
        return QStringLiteral("no field mix of S1");
    if (a.cell(QStringLiteral("판정"), QStringLiteral("S1")).trimmed().isEmpty())
        return QStringLiteral("no verdict of S1 (tolerance '%1', error '%2')")
            .arg(a.cell(QStringLiteral("관리오차"), QStringLiteral("S1")),
                 a.cell(QStringLiteral("오차"), QStringLiteral("S1")));
    return QString();
}

void BM_OpenRecord(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    qcdb::QcDatabase& db = TERPSetData::qc();
    const int day = middleDay();
    const QString date = recordDate(day);
    int n = 0;
    for (auto _ : state) {
        // A record of the day each time, so that no answer is the one read just before.
        const QString code = recordCode(day, n++ % perDay());
        const OpenRecord r = openRecord(db, date, code);
        QString problem;
        if (r.page.isEmpty() || r.page.text(0, "IN_CD") != code)
            problem = QStringLiteral("list page does not begin at %1").arg(code);
        else if (r.header.text(0, "INSPT_DT") != date)
            problem = QStringLiteral("header of %1 dated '%2'").arg(code, r.header.text(0, "INSPT_DT"));
        else if (r.rows.size() != kWeighingsPerRecord)
            problem = QStringLiteral("%1 weighings").arg(r.rows.size());
        else if (r.rows[0].value(QStringLiteral("배합비")) != QStringLiteral("25-24-150"))
            problem = QStringLiteral("배합비 '%1'").arg(r.rows[0].value(QStringLiteral("배합비")));
        else
            problem = recomputeProblem(r.rows[0], r.analysis);
        if (!problem.isEmpty()) {
            state.SkipWithError(qPrintable(problem));
            return;
        }
    }
}

void BM_WeighingRecompute(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    qcdb::QcDatabase& db = TERPSetData::qc();
    const int day = middleDay();
    OpenRecord r = openRecord(db, recordDate(day), recordCode(day, 0));
    if (r.rows.size() != kWeighingsPerRecord) {
        state.SkipWithError("the record has no five weighings");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        const int row = n++ % kWeighingsPerRecord + 1;
        weighing::Weighing_Recompute(r.setup, row, r.rows[row - 1], r.aggregates, r.analysis);
        const QString problem = recomputeProblem(r.rows[row - 1], r.analysis);
        if (!problem.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("weighing %1: %2").arg(row).arg(problem)));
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
        },
        [] {
            benchmain::Benchmarks_PerBackend(
                {{"BM_OpenRecord", BM_OpenRecord}, {"BM_WeighingRecompute", BM_WeighingRecompute}});
        },
        true);
}
