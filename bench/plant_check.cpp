// The plant equipment checks at real scale: ten years of records per table (100,000 static-load checks with five
// instruments each, 100,000 sludge-water records; QC_BENCH_PLANT_CHECKS sets another count), on SQLite always and on
// PostgreSQL when QC_TEST_PG names a server. Timed, as the user meets them, on the forms themselves:
//   BM_OpenStaticLoad   a check of the middle of the ten years opened: header, instruments and their errors;
//   BM_OpenSludgeWater  a sludge record of the middle of the ten years opened: header, trials, the kind's rows and the
//                       calculation;
//   BM_SludgeBatchPrint "일괄내부" of 100 sludge records: each loaded, computed and printed into the collecting report
//                       (one page each).
// Each run checks what it produced (the record's date and lot, five instruments with the last error, the trials'
// concentration and verdict; the page count and every page's lot in order) and stops the program with an error
// otherwise.
//
// Goals: each open ≤ 100 ms; the batch print ≤ 3 s.

#include "FormBenchMain.h"
#include "PlantCheckFixture.h"
#include "framework/core/GridAccess.h"
#include "plant/checks/PAS_QCC_0002_01.h"
#include "plant/checks/PAS_QCC_0012_01.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"

#include <QCoreApplication>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {

using namespace plantbench;

constexpr int kPrinted = 100;

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] { return plantbench::open(backend); });
}

const PlantCheckTable& table(const QString& name)
{
    static const QList<PlantCheckTable> all = tables();
    for (const PlantCheckTable& t : all)
        if (t.table == name)
            return t;
    return all.first();
}

template <typename Form> std::unique_ptr<Form> openForm(const QString& program)
{
    auto f = std::make_unique<Form>();
    f->MyProgramId = program;
    f->MyModuleCd = QStringLiteral("QM");
    f->MyProductCd = kProduct;
    f->MyBuMunCode = kDept;
    f->MySubsiteCd = kSite;
    f->MyTitle = QStringLiteral("bench");
    f->show();
    return f;
}

void BM_OpenStaticLoad(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    const PlantCheckTable& t = table(QStringLiteral("QM_QCC_0012"));
    auto f = openForm<TFQCC_0012_01>(QStringLiteral("QCC_0012_01"));
    const int day = middleDay();
    int n = 0;
    for (auto _ : state) {
        const int serial = n++ % perDay();
        f->Record_Load(recordCode(t, day, serial));
        QcGridModel& c = *f->c_gr->model();
        QString problem;
        if (f->named(QStringLiteral("INSPT_DT")) != recordDate(day) ||
            f->named(QStringLiteral("LOTNO")) != recordLot(day, serial))
            problem = QStringLiteral("header '%1' '%2'")
                          .arg(f->named(QStringLiteral("INSPT_DT")), f->named(QStringLiteral("LOTNO")));
        else if (c.rowCount() != 6)
            problem = QStringLiteral("%1 instruments").arg(c.rowCount() - 1);
        else if (Grid_GetCellByCol(c, QStringLiteral("오차"), 5) != QStringLiteral("-0.5"))
            problem = QStringLiteral("error of the admixture scale '%1'")
                          .arg(Grid_GetCellByCol(c, QStringLiteral("오차"), 5));
        if (!problem.isEmpty()) {
            state.SkipWithError(qPrintable(problem));
            return;
        }
    }
}

QString sludgeProblem(TFQCC_0002_01& f, int day, int serial)
{
    if (f.named(QStringLiteral("LOTNO")) != recordLot(day, serial))
        return QStringLiteral("lot '%1'").arg(f.named(QStringLiteral("LOTNO")));
    if (f.testCell(QStringLiteral("1회"), QStringLiteral("CS")) != QStringLiteral("2.4") ||
        f.testCell(QStringLiteral("평균"), QStringLiteral("CS")) != QStringLiteral("2.5"))
        return QStringLiteral("concentration '%1'").arg(f.testCell(QStringLiteral("1회"), QStringLiteral("CS")));
    if (f.testCell(QStringLiteral("2회"), QStringLiteral("판정")) != QStringLiteral("합격") || f.kindChosen() != 1)
        return QStringLiteral("verdict '%1'").arg(f.testCell(QStringLiteral("2회"), QStringLiteral("판정")));
    return QString();
}

void BM_OpenSludgeWater(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    const PlantCheckTable& t = table(QStringLiteral("QM_QCC_0002"));
    auto f = openForm<TFQCC_0002_01>(QStringLiteral("QCC_0002_01"));
    const int day = middleDay();
    int n = 0;
    for (auto _ : state) {
        const int serial = n++ % perDay();
        f->Record_Load(recordCode(t, day, serial));
        const QString problem = sludgeProblem(*f, day, serial);
        if (!problem.isEmpty()) {
            state.SkipWithError(qPrintable(problem));
            return;
        }
    }
}

void BM_SludgeBatchPrint(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 3000);
    if (!useBackend(state, backend))
        return;
    const PlantCheckTable& t = table(QStringLiteral("QM_QCC_0002"));
    auto f = openForm<TFQCC_0002_01>(QStringLiteral("QCC_0002_01"));
    QList<QPair<int, int>> records;
    for (int day = middleDay(); records.size() < kPrinted; day = (day + 1) % kDays)
        for (int n = 0; n < perDay() && records.size() < kPrinted; ++n)
            if (day * perDay() + n < recordCount())
                records.append({day, n});
    for (auto _ : state) {
        f->Multi_frxReport->clearPrepared();
        for (const auto& [day, n] : records) {
            f->Record_Load(recordCode(t, day, n));
            f->Btn_Print1Click(f->Check_Print);
        }
        const auto& pages = f->Multi_frxReport->preparedPages();
        QString problem;
        if (int(pages.size()) != records.size())
            problem = QStringLiteral("%1 pages").arg(pages.size());
        for (size_t p = 0; p < pages.size() && problem.isEmpty(); ++p) {
            QString lot;
            for (const auto& item : pages[p].items)
                if (item->kind() == ComponentKind::Memo && item->name == QLatin1String("H_LOTNO"))
                    lot = static_cast<const ReportMemo&>(*item).text;
            const QString expected = recordLot(records[int(p)].first, records[int(p)].second);
            if (lot != expected)
                problem = QStringLiteral("page %1 shows lot '%2', not '%3'").arg(p + 1).arg(lot, expected);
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
            registerPlantCheckProcedures();
            registerReportProcedures();
        },
        [] {
            benchmain::Benchmarks_PerBackend({{"BM_OpenStaticLoad", BM_OpenStaticLoad},
                                              {"BM_OpenSludgeWater", BM_OpenSludgeWater},
                                              {"BM_SludgeBatchPrint", BM_SludgeBatchPrint}});
        },
        true);
}
