// The batch print of mix reports at real scale: ten years of one plant's reports over ten years of mix designs
// (MixReportFixture.h, with designs), on SQLite always and on PostgreSQL when QC_TEST_PG names a server. Timed: the
// hundred newest reports printed as the report form's "일괄출력" does it, one page each through the same fill as its
// single print (the template loaded, the report, its design's material standards and its option set read and written
// in, the print settings applied, the page laid out and collected). Every run checks the collected pages: one per
// report, each carrying its own recipient, mix table and option set.
//
// Goal: a batch of 100 reports within 3 s.

#include "FormBenchMain.h"
#include "MixReportFixture.h"
#include "framework/core/TERPSetData.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/report/core/MixReportPrint.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

constexpr int kBatch = 100;

bool useFixture(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(
        state, backend, [backend] { return mrbench::openMixReports(backend, mrbench::Designs::WithDesigns); });
}

QString pageText(const PreparedPage& page)
{
    QStringList lines;
    for (const QStringList& row : preparedPageTextRows(page))
        lines << row.join(u' ');
    return lines.join(u'\n');
}

// Why the collected pages are not those of the reports, empty when they are.
QString checkPages(const std::vector<PreparedPage>& pages, const QList<mrbench::Report>& reports)
{
    if (int(pages.size()) != reports.size())
        return QStringLiteral("%1 pages for %2 reports").arg(pages.size()).arg(reports.size());
    for (const int at : {0, int(reports.size()) / 2, int(reports.size()) - 1}) {
        const mrbench::Report& r = reports[at];
        const QString text = pageText(pages[size_t(at)]);
        const QString recipient = mrbench::customerOf(mrbench::siteOf(r.site)).custNm;
        for (const QString& want : {recipient, r.prnDt, QStringLiteral("C1"), QStringLiteral("1종 보통포틀랜드시멘트")})
            if (!text.contains(want))
                return QStringLiteral("page %1 (%2) lacks %3").arg(at + 1).arg(r.inCd, want);
    }
    return {};
}

void BM_BatchPrint100(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 3000);
    if (!useFixture(state, backend))
        return;
    QList<mrbench::Report> reports;
    for (int i = mrbench::reportCount() - kBatch; i < mrbench::reportCount(); ++i)
        reports << mrbench::reportOf(i);
    const QString file =
        QCoreApplication::applicationDirPath() + QStringLiteral("/Report/") + mixdesign::MixReportPrint_File();
    const QString prIni = IniPath + QStringLiteral("PR.INI");
    qcdb::QcDatabase& db = TERPSetData::qc();
    for (auto _ : state) {
        Report batch;
        QStringList notices;
        for (const mrbench::Report& r : reports) {
            Report page;
            page.loadFromFile(file);
            mixdesign::MixReport_PrintFill(page, db, prIni, mrbench::kDept, mrbench::kSite, mrbench::kProduct, r.inCd,
                                           QString(), &notices);
            page.prepare();
            for (PreparedPage& p : page.preparedPages())
                batch.preparedPages().push_back(std::move(p));
        }
        state.PauseTiming();
        QString why = notices.join(QStringLiteral(" | "));
        if (why.isEmpty())
            why = checkPages(batch.preparedPages(), reports);
        if (!why.isEmpty()) {
            state.SkipWithError(qPrintable(why));
            return;
        }
        state.ResumeTiming();
    }
    state.counters["pages"] = kBatch;
}

void registerBenchmarks()
{
    benchmain::Benchmarks_PerBackend({{"BM_BatchPrint100", BM_BatchPrint100}});
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            qcdb::registerCoreProcedures();
            registerMixDesignProcedures();
            registerMasterProcedures();
            registerReportProcedures();
        },
        registerBenchmarks, true);
}
