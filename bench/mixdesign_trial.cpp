// The trial tab's run-all as the print and the design load run it: five test batches, the stages with their typed
// specimens, the relation drawn into the report's picture, the decided mix and six slump variants with a page each,
// every step writing its memos into the loaded trial report.
#include "BenchRun.h"
#include "framework/core/GridAccess.h"
#include "mixdesign/core/MixFixture.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "mixdesign/trial/core/KwankeSikGraph.h"
#include "mixdesign/trial/core/SihumRecords.h"
#include "mixdesign/trial/core/TrialKesan.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"

#include <QDir>
#include <QGuiApplication>
#include <QPicture>
#include <array>
#include <benchmark/benchmark.h>

using namespace mixdesign;

namespace {

// The graph callback and the first benchmark's closing check both find the picture by this name,
// so it has to match an object in the report template.
const char* const kGraph = "KwanKesikGraph_GraphImage";

// env holds pointers to the grids and the report beside it, and its graph callback captures this,
// so a TrialRun has to stay where setUp ran: a copy would still write into the old object.
struct TrialRun
{
    QcGridModel list, in, slump, choki, last, beachi, danke, kuljung;
    std::array<QcGridModel, 8> jaeryo;
    MixSnapshot snap = mixtest::standardSnapshot();
    Report report;
    TrialEnv env;

    // Returns false when the template cannot be loaded; env then has neither report nor graph
    // callback, and the caller must stop. The snapshot's options are complete before Kesan_Prepare
    // receives it, and the grids are laid out before cells are typed by name.
    bool setUp()
    {
        snap.modeName = QStringLiteral("시험배합");
        for (const auto& [name, value] : {std::pair{"시험배치량", "30"},
                                          {"단계별W/C", "5"},
                                          {"단계별S/A,W보정", "S/a와W보정"},
                                          {"결정S/A,W보정", "S/a와W보정"},
                                          {"관계식XI,YI소수점", "3자리"},
                                          {"강도시료수", "3"}})
            mixtest::setOption(snap, name, value, "참고자료설정기준");
        mixtest::setOption(snap, "C/W A값", "2자리", "배합설계소수점설정");
        mixtest::setOption(snap, "C/W B값", "2자리", "배합설계소수점설정");
        snap.saw.set(snap.saw.rowByName("슬럼프증감시"), "W_VALUE", "1.2");
        snap.saw.set(snap.saw.rowByName("S/A증감시"), "W_VALUE", "1.5");
        const char* more[] = {"100", "120", "210", "240"};
        // Rows 4 to 7 take four of the six slumps the variants below ask for: i = 0 puts 100 in
        // row 4, i = 3 puts 240 in row 7.
        for (int i = 0; i < 4; ++i)
            snap.slump.set(4 + i, "SLUMP", QString::fromLatin1(more[i]));

        // Filled by position with pointers of one type, so two swapped grids would still compile.
        // The empty braces leave the jaeryo list for the loop to fill.
        env.grids = {&list, &in, &slump, &choki, &last, &beachi, &danke, &kuljung, {}};
        for (QcGridModel& m : jaeryo)
            env.grids.jaeryo << &m;
        // This 5, env.batches and the five beachi rows typed below state the same batch count and
        // have to change together.
        Sihum_Layout(env.grids, false, true, 5);
        env.batches = 5;
        Kesan_Prepare(env, snap);
        const QString file = QCoreApplication::applicationDirPath() + QStringLiteral("/Report/레미콘시험배합설계.fr3");
        if (!report.loadFromFile(file))
            return false;
        env.report = &report;
        // Clearing first leaves the picture empty for a null plot or one that KwankeSik_Graph does
        // not draw, so hasDrawing() after the runs speaks for the latest call, not an earlier one.
        env.graph = [this](const KwankeSikPlot* p) {
            ReportPicture_Clear(report, kGraph);
            if (!p)
                return;
            KwankeSikGraphInput g;
            // Every kind other than "WC" is drawn as CW.
            g.kind = p->kind == u"WC" ? RelationKind::WC : RelationKind::CW;
            g.points = p->points;
            for (int i = 0; i < 3; ++i) {
                g.x[i] = p->X[i];
                g.y[i] = p->Y[i];
            }
            g.lineX1 = p->xa;
            g.lineY1 = p->ya;
            g.lineX2 = p->xb;
            g.lineY2 = p->yb;
            g.optimum = p->opt;
            g.fcr = p->fcr;
            g.fcrFormat = p->fcrFormat;
            const QSize size = ReportPicture_CanvasSize(report, kGraph);
            QPicture picture;
            if (KwankeSik_Graph(g, size.width(), size.height(), picture).drawn)
                ReportPicture_SetDrawing(report, kGraph, picture, QSizeF(size));
        };

        Grid_SetNamed(in, "SERKE_CD", "1");
        Grid_SetNamed(in, "BEAHAPBI", "25-24-150");
        Grid_SetNamed(in, "BKANGDO_GB", "표준편차");
        Grid_SetNamed(in, "WC_GB", "C/W관계식");
        const char* variants[] = {"80", "100", "120", "180", "210", "240"};
        // Code 1 belongs to the base mix, so variant k takes k + 1: k = 1 is 25-24-80 with code 2,
        // k = 6 is 25-24-240 with code 7.
        for (int k = 1; k <= 6; ++k) {
            Grid_SetNamed(slump, QStringLiteral("BEAHAPBI%1").arg(k), QStringLiteral("25-24-%1").arg(variants[k - 1]));
            Grid_SetNamed(slump, QStringLiteral("SERKE_CD%1").arg(k), QString::number(k + 1));
        }
        for (int r = 1; r <= 5; ++r) {
            Grid_SetCellByCol(beachi, "SLUMP1", r, "145");
            Grid_SetCellByCol(beachi, "SLUMP2", r, "150");
            Grid_SetCellByCol(beachi, "AIR", r, "4.5");
            Chamgo_Beachi_gr_SlumpAvgKesan(env, r, QStringLiteral("출력안함"));
        }
        SH_ReKesan(env, QStringLiteral("역산안함")); // stages laid out, then the specimens a tester types
        // Three specimens a row, as the sample count option above says; the row means fall from
        // 35.8 through about 30.2 to 25.6.
        const char* specimens[3][3] = {{"36.1", "35.4", "35.9"}, {"30.2", "29.8", "30.5"}, {"26.0", "25.1", "25.6"}};
        for (int r = 1; r <= 3; ++r) {
            for (int m = 0; m < 3; ++m)
                Grid_SetCellByCol(danke, QStringLiteral("KANGDO%1").arg(m + 1), r, specimens[r - 1][m]);
            Chamgo_Danke_gr_AvgKesan(env, r);
        }
        // Typed stage by stage, the relation named the stages still without a strength; the runs start silent.
        env.messages.clear();
        return true;
    }
};

void BM_TrialRunAllFiveBatchesSixVariants(benchmark::State& state)
{
    benchmain::setGoalMs(state, 50);
    TrialRun t;
    if (!t.setUp()) {
        state.SkipWithError("the trial template is missing beside the program");
        return;
    }
    // Each pass works on the grids and report the previous one left. The 20 pages expected
    // afterwards therefore also require that a rerun replaces the six variant pages instead of
    // adding six more.
    for (auto _ : state)
        SH_ReKesan(t.env, QStringLiteral("역산안함"));
    // Six variant pages after the template's fourteen, the decided mix and a graph in the report's picture.
    if (t.report.pageCount() != 20 || Grid_GetCellByCol(t.kuljung, "KULJUNG_C", 1).isEmpty() ||
        !t.report.findPicture(kGraph)->hasDrawing() || !t.env.messages.isEmpty())
        state.SkipWithError("the run did not do the whole work");
}
BENCHMARK(BM_TrialRunAllFiveBatchesSixVariants)->Unit(benchmark::kMillisecond);

// The same without slump variants: what the variants and their pages add.
void BM_TrialRunAllFiveBatchesNoVariants(benchmark::State& state)
{
    benchmain::setGoalMs(state, 50);
    TrialRun t;
    if (!t.setUp()) {
        state.SkipWithError("the trial template is missing beside the program");
        return;
    }
    // Only the codes are emptied, the mix names stay. setUp has already run once with the codes
    // present, so the 14 pages expected below also mean that no variant page of that run remains.
    for (int k = 1; k <= 6; ++k)
        Grid_SetNamed(t.slump, QStringLiteral("SERKE_CD%1").arg(k), QString());
    for (auto _ : state)
        SH_ReKesan(t.env, QStringLiteral("역산안함"));
    if (t.report.pageCount() != 14 || Grid_GetCellByCol(t.kuljung, "KULJUNG_C", 1).isEmpty())
        state.SkipWithError("the run did not do the whole work");
}
BENCHMARK(BM_TrialRunAllFiveBatchesNoVariants)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the application object, which picks its platform plugin when constructed; no
    // display is then needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return benchmain::runSelected(&argc, argv);
}
