// The process-control log's two reads at real scale, on SQLite always and on PostgreSQL when QC_TEST_PG names a
// server. The fixture holds ten years of process aggregate tests (100,000 lots, QC_BENCH_PROCESS_CHECKS sets another
// count; each a copy of the first demo lot's aggregate rows and moisture measurements) and as many dynamic-load
// inspections of five batches (copies of the demo inspection of 2026-03-12), written by INSERT … SELECT, beside the
// site's ten-year mix table (450,000 rows, MixDesignFixture.h) the inspection reads its designs' mixes from.
// Timed, as the log meets them on a day in the middle of the ten years:
//   BM_DayTestFetch      DayTest_Fetch by date: the source test, the morning and afternoon grading and moisture of
//                        the eight aggregates;
//   BM_DayTestFetchByLot the same by the day's newest lot;
//   BM_MixCheck          DynLoad_Fill: the newest inspection on or before the day, its option set and site options,
//                        five batches recomputed through the field-mix engine and judged, the summary of k_gr.
// Each run checks what it read (the day, the sand's morning 5-mm value and moisture, the gravel's afternoon values and
// material; five batches, each with a field mix of the sand and no refused cell, a verdict of the first batch) and
// stops with an error otherwise. The plans of the statements are printed once per backend.
//
// Goals: each ≤ 100 ms.

#include "FormBenchMain.h"
#include "MixDesignFixture.h"
#include "RecordFixture.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/core/TERPSetData.h"
#include "plant/processlog/core/ProcessDayTests.h"
#include "plant/processlog/core/ProcessMixCheck.h"
#include "plant/weighing/core/DynamicLoadCheckDef.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"

#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

using namespace benchfixture;

const QString kAggregatePattern = QStringLiteral("QCC520260302000000001");
const QString kInspectionDemo = QStringLiteral("QCC001001202603120001");
const QString kInspectionPattern = QStringLiteral("PCBENCHPATTERN0000001");
constexpr int kBatches = 5;

int count()
{
    return benchCount("QC_BENCH_PROCESS_CHECKS", 100000);
}
int perDay()
{
    return (count() + kDays - 1) / kDays;
}
int middleDay()
{
    return std::min(kDays / 2, (count() - 1) / perDay());
}
QString dayText(int day)
{
    return kFirstDay.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
}
// The lot of the day's last test: the newest of the day.
QString newestLot(int day)
{
    const int serial = std::min(perDay(), count() - day * perDay());
    return kFirstDay.addDays(day).toString(QStringLiteral("yyyyMMdd")) + '-' +
           QStringLiteral("%1").arg(serial, 9, 10, QChar('0'));
}

void fill(qcdb::QcDatabase& db)
{
    patternTables_Create(db, perDay());
    // Aggregate tests: the demo lot's rows under codes of their own ("QCC9…" is no demo code).
    const QString lot = QStringLiteral("'QCC9' || d.DTC || s.S9");
    auto repeat = [&](const QString& table, const QString& pattern, const QHash<QString, QString>& own) {
        patternRows_Repeat(db, table, pattern, own, perDay(), count());
    };
    repeat("QM_QCC_0005", kAggregatePattern, {{"IN_CD", lot}, {"INSPT_DT", "d.DT"}, {"LOTNO", "d.DTC || '-' || s.S9"}});
    repeat("QM_QCC_0005_DETAIL", kAggregatePattern, {{"IN_CD", lot}});
    repeat("QM_QCC_0005_S_WATER", kAggregatePattern, {{"IN_CD", lot}, {"INSPT_DT", "d.DT"}});
    repeat("QM_QCC_0005_B_WATER", kAggregatePattern, {{"IN_CD", lot}, {"INSPT_DT", "d.DT"}});

    // Inspections: the demo inspection's header and first five batches as the pattern.
    const QString pattern = QStringLiteral("'%1'").arg(kInspectionPattern);
    tableRows_Copy(db, "QM_QCC_0010", {{"IN_CD", pattern}}, "IN_CD = ?", {kInspectionDemo});
    for (int k = 1; k <= kBatches; ++k)
        tableRows_Copy(db, "QM_QCC_0010_DETAIL", {{"IN_CD", pattern}, {"SUB_IN_CD", QStringLiteral("'P%1'").arg(k)}},
                       "IN_CD = ? AND ORDNO = ?", {kInspectionDemo, k});
    const QString inspection = "'QCC10P' || d.DTC || SUBSTR(s.S9, 3, 7)";
    repeat("QM_QCC_0010", kInspectionPattern,
           {{"IN_CD", inspection}, {"INSPT_DT", "d.DT"}, {"LOTNO", "d.DTC || '-' || s.S9"}});
    repeat("QM_QCC_0010_DETAIL", kInspectionPattern,
           {{"IN_CD", inspection}, {"SUB_IN_CD", "'S' || d.DTC || s.S9 || t.SUB_IN_CD"}});
    db.exec("DELETE FROM QM_QCC_0010_DETAIL WHERE IN_CD = ?", {kInspectionPattern});
    db.exec("DELETE FROM QM_QCC_0010 WHERE IN_CD = ?", {kInspectionPattern});
    db.commit();
    patternTables_Drop(db);
    // The site's ten-year mix table, which the screen reads a design code's mix from.
    mixbench::fillSiteMixTable(db, mixbench::siteMixRows(), kProduct);
}

// The plans of the reads, printed once per backend.
void printPlans(qcdb::QcDatabase& db, const std::string& backend)
{
    const QString date = dayText(middleDay());
    const QList<QPair<QString, QVariantList>> statements{
        {"SELECT h.IN_CD, COALESCE(h.INSPT_DT, '') AS INSPT_DT, COALESCE(h.LOTNO, '') AS LOTNO FROM QM_QCC_0005 h "
         "WHERE h.부문코드 = ? AND h.SUBSITE_CD = ? AND h.INSPT_DT <= ? AND EXISTS (SELECT 1 FROM QM_QCC_0005_DETAIL d "
         "WHERE d.부문코드 = h.부문코드 AND d.SUBSITE_CD = h.SUBSITE_CD AND d.PRODUCT_CD = h.PRODUCT_CD AND d.IN_CD = "
         "h.IN_CD) ORDER BY h.INSPT_DT DESC, h.IN_CD DESC LIMIT 1",
         {kDept, kSite, date}},
        {"SELECT h.IN_CD, COALESCE(h.INSPT_DT, '') AS INSPT_DT, COALESCE(h.LOTNO, '') AS LOTNO FROM QM_QCC_0005 h "
         "WHERE h.부문코드 = ? AND h.SUBSITE_CD = ? AND h.LOTNO = ? AND EXISTS (SELECT 1 FROM QM_QCC_0005_DETAIL d "
         "WHERE d.부문코드 = h.부문코드 AND d.SUBSITE_CD = h.SUBSITE_CD AND d.PRODUCT_CD = h.PRODUCT_CD AND d.IN_CD = "
         "h.IN_CD) ORDER BY COALESCE(h.INSPT_DT, '') DESC, h.IN_CD DESC LIMIT 1",
         {kDept, kSite, newestLot(middleDay())}},
        {"SELECT AGG_MARK, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, INSPT_TIME, SIEVE_RM, SIEVE_PA FROM "
         "QM_QCC_0005_SIEVE_WATER WHERE 부문코드 = ? AND SUBSITE_CD = ? AND INSPT_DT = ? AND INSPT_TIME < ? ORDER BY "
         "INSPT_TIME DESC, SUB_IN_CD DESC",
         {kDept, kSite, date, "12:00"}},
        {"SELECT AGG_MARK, IN_CD, SUB_IN_CD, INSPT_TIME, BP_H FROM QM_QCC_0005_S_WATER WHERE 부문코드 = ? AND "
         "SUBSITE_CD = ? AND INSPT_DT = ? AND INSPT_TIME >= ? ORDER BY INSPT_TIME DESC, SUB_IN_CD DESC, SUB_NO DESC",
         {kDept, kSite, date, "12:00"}},
        {"SELECT IN_CD, INSPT_DT, OPTION_CD FROM QM_QCC_0010 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND INSPT_DT <= ? "
         "ORDER BY INSPT_DT DESC, IN_CD DESC LIMIT 1",
         {kDept, kSite, date}},
        {"SELECT IN_CD, INSPT_DT, OPTION_CD FROM QM_QCC_0010 WHERE 부문코드 = ? AND SUBSITE_CD = ? AND LOTNO = ? "
         "ORDER BY INSPT_DT DESC, IN_CD DESC LIMIT 1",
         {kDept, kSite, newestLot(middleDay())}}};
    queryPlans_Print(db, backend, statements);
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(
        state, backend,
        [&] {
            return openFixture(
                backend, QStringLiteral("qcbench_process_check_%1_mix%2").arg(count()).arg(mixbench::siteMixRows()),
                count(), fill);
        },
        [&](qcdb::QcDatabase& db) { printPlans(db, backend); });
}

// What the demo lot's copies show on their day: the sand graded at 08:30 and measured at 09:00, the gravel at 13:10
// and 13:20.
QString dayProblem(const processCheck::DayTests& t, const QString& date)
{
    if (t.sourceDate != date)
        return QStringLiteral("source date '%1'").arg(t.sourceDate);
    const processCheck::DayTestHalf& sand = t.morning[0];
    if (sand.gradingTime != QStringLiteral("08:30") || sand.fiveMm.toDouble() != 2 || sand.moisture.toDouble() != 3)
        return QStringLiteral("morning sand '%1' '%2' '%3'").arg(sand.gradingTime, sand.fiveMm, sand.moisture);
    const processCheck::DayTestHalf& gravel = t.afternoon[4];
    if (gravel.gradingTime != QStringLiteral("13:10") || gravel.fiveMm.toDouble() != 5 ||
        gravel.moistureTime != QStringLiteral("13:20"))
        return QStringLiteral("afternoon gravel '%1' '%2' '%3'")
            .arg(gravel.gradingTime, gravel.fiveMm, gravel.moistureTime);
    if (t.material[4].itemCd != QStringLiteral("2001"))
        return QStringLiteral("gravel material '%1'").arg(t.material[4].itemCd);
    return QString();
}

void BM_DayTestFetch(benchmark::State& state, const std::string& backend, processCheck::SourceMode mode)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    const int day = middleDay();
    const QString date = dayText(day);
    const QString lot = mode == processCheck::SourceMode::ByLot ? newestLot(day) : QString();
    for (auto _ : state) {
        const processCheck::DayTests t = processCheck::DayTest_Fetch(TERPSetData::qc(), kDept, kSite, date, lot, mode);
        const QString problem = dayProblem(t, date);
        if (!problem.isEmpty()) {
            state.SkipWithError(qPrintable(problem));
            return;
        }
    }
}

void BM_DayTestFetchByDate(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    BM_DayTestFetch(state, backend, processCheck::SourceMode::ByDate);
}

void BM_DayTestFetchByLot(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    BM_DayTestFetch(state, backend, processCheck::SourceMode::ByLot);
}

void BM_MixCheck(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    const QString date = dayText(middleDay());
    for (auto _ : state) {
        const processCheck::MixCheck c =
            processCheck::DynLoad_Fill(TERPSetData::qc(), kDept, kSite, kProduct, date, QString());
        QString problem;
        if (c.inspectionDate != date)
            problem = QStringLiteral("inspection of '%1'").arg(c.inspectionDate);
        else if (c.batches.size() != kBatches)
            problem = QStringLiteral("%1 batches").arg(c.batches.size());
        else if (c.firstBadBatch() >= 0)
            problem = QStringLiteral("batch %1 refused %2")
                          .arg(c.firstBadBatch() + 1)
                          .arg(c.batches[c.firstBadBatch()].badField);
        else if (c.batches[0].sheet.slot[weighing::kS1].field.trimmed().isEmpty())
            problem = QStringLiteral("no field mix of S1");
        else if (c.summary.value(QStringLiteral("1회판정")).isEmpty())
            problem = QStringLiteral("no verdict of the first batch");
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
            registerDynamicLoadCheckProcedures();
        },
        [] {
            benchmain::Benchmarks_PerBackend({{"BM_DayTestFetch", BM_DayTestFetchByDate},
                                              {"BM_DayTestFetchByLot", BM_DayTestFetchByLot},
                                              {"BM_MixCheck", BM_MixCheck}});
        },
        true);
}
