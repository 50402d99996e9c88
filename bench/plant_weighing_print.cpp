// The batch print of material weighing checks ("일괄내부") at real scale: 80 ticked records of the ten years of lots of
// five weighed batches (WeighingCheckFixture.h), 400 weighings, on SQLite always and on PostgreSQL when QC_TEST_PG
// names a server. Timed, as the list's batch print meets them:
//   BM_BatchPrint  every record read as stored, each weighing recomputed (fills, field mix, judgement), the template
//                  loaded and served, the site's print settings applied and the pages prepared and collected: 160
//                  pages (four weighings on the first page of a record, the fifth on its second).
// Each run checks what it produced (the page count, the records' lot numbers in the given order, every weighed mass
// printed once with a field mix and a verdict beside it) and stops the program with an error otherwise.
//
// Goal: ≤ 3 s.

#include "FormBenchMain.h"
#include "WeighingCheckFixture.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/RecordForm.h"
#include "plant/weighing/WeighingCheckPrint.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace wcbench;

constexpr int kRecords = 80;

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] { return wcbench::open(backend); });
}

// The ticked records: those of the days from the middle of the ten years on, in list order of a day.
QStringList tickedRecords()
{
    QStringList codes;
    for (int day = middleDay(); codes.size() < kRecords; day = (day + 1) % kDays)
        for (int n = 0; n < perDay() && codes.size() < kRecords; ++n)
            if (day * perDay() + n < recordCount())
                codes << recordCode(day, n);
    return codes;
}

// What is wrong with the collected pages, or nothing.
QString pagesProblem(const Report& r, const QStringList& codes)
{
    const auto& pages = r.preparedPages();
    if (int(pages.size()) != 2 * codes.size())
        return QStringLiteral("%1 pages").arg(pages.size());
    int masses = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        QString lot;
        QHash<QString, QString> cells; // D<k>_<field> of the last row seen, to pair a mass with its field mix
        for (const auto& item : pages[p].items) {
            if (item->kind() != ComponentKind::Memo)
                continue;
            const QString& text = static_cast<const ReportMemo&>(*item).text;
            if (item->name == QLatin1String("H_LOTNO"))
                lot = text;
            if (!item->name.startsWith('D') || text.trimmed().isEmpty())
                continue;
            if (item->name.endsWith(QStringLiteral("_자재구분")))
                cells.clear(); // a new material row (every printed row names its material)
            if (item->name.endsWith(QStringLiteral("_측정치")))
                ++masses;
            cells.insert(item->name.mid(item->name.indexOf('_') + 1), text);
            if (item->name.endsWith(QStringLiteral("_판정")) &&
                (cells.value(QStringLiteral("현장배합")).trimmed().isEmpty()))
                return QStringLiteral("page %1: a verdict without a field mix").arg(p + 1);
        }
        const QString code = codes[int(p) / 2];
        const QString expected = QStringLiteral("L-") + code.mid(9, 8) + "-" + code.right(4);
        if (lot != expected)
            return QStringLiteral("page %1 shows lot '%2', not '%3'").arg(p + 1).arg(lot, expected);
    }
    // Every weighing prints its five materials (C1, W1, S1, G1, AD1), each with its weighed mass.
    if (masses != 5 * kWeighingsPerRecord * codes.size())
        return QStringLiteral("%1 weighed masses printed").arg(masses);
    return QString();
}

void BM_BatchPrint(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 3000);
    if (!useBackend(state, backend))
        return;
    const QStringList codes = tickedRecords();
    TFmProgram form;
    form.MyBuMunCode = kDept;
    form.MySubsiteCd = kSite;
    form.MyProductCd = kProduct;
    form.MyProgramId = plant::kWeighingCheckProgram;
    QString problem;
    plant::WeighingCheckPrint run;
    run.form = &form;
    run.db = &TERPSetData::qc();
    run.kind = plant::WeighingPrintKind::Batch;
    run.inCds = codes;
    run.reportDir = QCoreApplication::applicationDirPath() + QStringLiteral("/Report/");
    run.preview = [&](Report& r, QWidget*) { problem = pagesProblem(r, codes); };
    for (auto _ : state) {
        problem = QStringLiteral("no preview");
        plant::printWeighingChecks(run);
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
            registerReportProcedures();
        },
        [] {
            benchmain::Benchmarks_PerBackend({{"BM_BatchPrint", BM_BatchPrint}});
        },
        true);
}
