// Production mix checks at real scale: ten years of checks of ten delivered batches (ProductionMixFixture.h: 100,000
// records, 1,000,000 batch rows), on SQLite always and on PostgreSQL when QC_TEST_PG names a server. Timed, as the form
// meets them:
//   BM_ListAndOpen  a record of the middle of the ten years listed and opened: its list page, header, batches, the
//                   record's process-option set and site options, and its first batch recomputed (fills, field mix
//                   of one m3, judgement per m3);
//   BM_BatchPrint   the batch print of 25 ticked records: each read as stored, every batch recomputed, placed three
//                   to a page and written into its own copy of the template page, the site's print settings applied
//                   and the pages prepared and collected: 100 pages.
// Each run checks what it produced (the record listed first, ten batches, a per-m3 mass, field mix and verdict of
// the cement; the page count and a verdict in every block) and stops the program with an error otherwise.
//
// Goals: BM_ListAndOpen ≤ 100 ms, BM_BatchPrint ≤ 3 s.

#include "FormBenchMain.h"
#include "ProductionMixFixture.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/TERPSetData.h"
#include "plant/weighing/core/ProductionMix.h"
#include "plant/weighing/core/ProductionMixReport.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "plant/weighing/core/WeighingFieldMix.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace pmbench;

const plant::WeighingCheckKey kKey{kDept, kSite, kProduct};
constexpr int kPrinted = 25;

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] { return pmbench::open(backend); });
}

void BM_ListAndOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    qcdb::QcDatabase& db = TERPSetData::qc();
    const plant::WeighingTables& t = plant::productionMixTables();
    const int day = middleDay();
    const QString date = recordDate(day);
    int n = 0;
    for (auto _ : state) {
        const QString code = recordCode(day, n++ % perDay());
        const qcdb::RowSet page = plant::weighingCheckListPage(db, kKey, date, code, QStringLiteral("=NEXT"), t);
        const qcdb::RowSet header = plant::weighingCheckHeader(db, code, t);
        QList<weighing::WeighingRow> rows =
            plant::weighingCheckRowValues(plant::weighingCheckRows(db, kDept, kSite, code, t), t);
        weighing::WeighingSetup setup =
            weighing::Weighing_Setup(db, kDept, kSite, kProduct, header.text(0, "OPTION_CD"));
        setup.perCubicMetre = true;
        weighing::AggregateRows aggregates;
        weighing::WeighingAnalysis analysis;
        if (!rows.isEmpty())
            weighing::Weighing_Recompute(setup, 1, rows[0], aggregates, analysis);
        QString problem;
        const weighing::AnalysisColumn& c1 = analysis.slot[size_t(weighing::slotOf(QStringLiteral("C1")))];
        if (page.isEmpty() || page.text(0, "IN_CD") != code)
            problem = QStringLiteral("list page does not begin at %1").arg(code);
        else if (header.text(0, "INSPT_DT") != date)
            problem = QStringLiteral("header of %1 dated '%2'").arg(code, header.text(0, "INSPT_DT"));
        else if (rows.size() != kBatchesPerRecord)
            problem = QStringLiteral("%1 batches").arg(rows.size());
        else if (rows[0].value(QStringLiteral("ORD_DT")) != date)
            problem = QStringLiteral("shipping date '%1'").arg(rows[0].value(QStringLiteral("ORD_DT")));
        else if (c1.measuredPerM3 != QStringLiteral("344") || c1.field.trimmed().isEmpty() ||
                 c1.verdict.trimmed().isEmpty())
            problem = QStringLiteral("C1 per m3 '%1', field mix '%2', verdict '%3'")
                          .arg(c1.measuredPerM3, c1.field, c1.verdict);
        if (!problem.isEmpty()) {
            state.SkipWithError(qPrintable(problem));
            return;
        }
    }
}

// The ticked records: those of the days from the middle of the ten years on.
QStringList tickedRecords()
{
    QStringList codes;
    for (int day = middleDay(); codes.size() < kPrinted; day = (day + 1) % kDays)
        for (int n = 0; n < perDay() && codes.size() < kPrinted; ++n)
            if (day * perDay() + n < recordCount())
                codes << recordCode(day, n);
    return codes;
}

void BM_BatchPrint(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 3000);
    if (!useBackend(state, backend))
        return;
    qcdb::QcDatabase& db = TERPSetData::qc();
    const QStringList codes = tickedRecords();
    const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/Report/") +
                         plant::productionMixReportLayout().templateFile;
    for (auto _ : state) {
        Report collected;
        plant::WeighingSetups setups;
        for (const QString& code : codes) {
            Report report;
            if (!report.loadFromFile(file)) {
                state.SkipWithError(qPrintable(QStringLiteral("template: ") + report.lastError()));
                return;
            }
            plant::serveProductionMixReport(report,
                                            plant::readWeighingReportRecord(db, kDept, kSite, kProduct, code, &setups,
                                                                            plant::productionMixTables(), true));
            Report_ApplyPrintSettings(report, kDept, kSite, plant::productionMixReportLayout().printName,
                                      QStringLiteral("All"));
            report.prepare();
            for (PreparedPage& p : report.preparedPages())
                collected.preparedPages().push_back(std::move(p));
        }
        // Ten batches a record: three pages of three and one of one.
        QString problem;
        const auto& pages = collected.preparedPages();
        if (int(pages.size()) != 4 * kPrinted)
            problem = QStringLiteral("%1 pages").arg(pages.size());
        for (size_t p = 0; problem.isEmpty() && p < pages.size(); ++p) {
            int verdicts = 0;
            for (const auto& item : pages[p].items)
                if (item->kind() == ComponentKind::Memo && item->visible &&
                    static_cast<const ReportMemo&>(*item).text.contains(QStringLiteral("합격")))
                    ++verdicts;
            if (verdicts == 0)
                problem = QStringLiteral("page %1 holds no verdict").arg(p + 1);
        }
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
            registerProductionMixProcedures();
            registerReportProcedures();
        },
        [] {
            benchmain::Benchmarks_PerBackend({{"BM_ListAndOpen", BM_ListAndOpen}, {"BM_BatchPrint", BM_BatchPrint}});
        },
        true);
}
