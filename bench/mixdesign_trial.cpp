// The trial tab's run-all: five test batches, the three stages, the relation, the decided mix and six slump
// variants, with every memo written into the trial report.
#include "framework/core/GridAccess.h"
#include "mixdesign/core/MixLayouts.h"
#include "mixdesign/core/SihumRecords.h"
#include "mixdesign/core/TrialKesan.h"
#include "report/core/Report.h"
#include "widgets/core/QcGridModel.h"

#include <QGuiApplication>
#include <QFileInfo>
#include <array>
#include <benchmark/benchmark.h>

using namespace mixdesign;

namespace {

NamedTable table(const QStringList& cols, int rows)
{
    NamedTable t;
    t.setColumns(cols);
    t.setRowCount(rows);
    return t;
}

// One material per group, four slumps of one strength, every option a trial record reads.
MixSnapshot snapshot()
{
    MixSnapshot s;
    s.modeName = QStringLiteral("시험배합");
    s.method = QStringLiteral("표준편차");
    s.relation = QStringLiteral("C/W관계식");
    s.beahapGb = QStringLiteral("표준배합");
    s.kkangdo = QStringLiteral("40");
    s.ilban = table({"기준W/C", "기준S/A", "기준W", "기준SLUMP", "용적공기량", "설계공기량", "SLUMP보정값"}, 2);
    s.ilban.set(1, "기준SLUMP", "150");
    s.ilban.set(1, "용적공기량", "4.5");
    s.ilban.set(1, "설계공기량", "4.5");
    s.saw = table({"SA_VALUE", "W_VALUE"}, 10);
    for (const auto& [i, n] : {std::pair{1, "W/C증감시"}, {2, "슬럼프증감시"}, {3, "S/A증감시"}, {4, "공기량증감시"}})
        s.saw.setRowName(i, n);
    s.saw.set(1, "SA_VALUE", "1");
    s.saw.set(2, "W_VALUE", "1.2");
    s.saw.set(3, "W_VALUE", "1.5");
    s.saw.set(4, "SA_VALUE", "0.75");
    s.slump = table({"SLUMP", "SA_VALUE"}, 12);
    const QStringList slumps = {"80", "120", "150", "180", "210", "100", "130"};
    for (int i = 0; i < slumps.size(); ++i)
        s.slump.set(i + 1, "SLUMP", slumps[i]);
    s.chisu = table({"CHISU", "W_VALUE", "SA_VALUE"}, 5);
    s.chisu.set(1, "CHISU", "25");
    s.kejur = table({"KEJUR_NM", "BKANGDO_VALUE", "W_VALUE"}, 4);
    s.kejur.set(1, "KEJUR_NM", "표준배합");
    s.kangdo = table({"KANGDO", "SA_VALUE", "W_VALUE", "PCHA_VALUE", "CW_A_VALUE", "CW_B_VALUE"}, 4);
    for (const auto& [c, v] : {std::pair{"KANGDO", "24"}, {"SA_VALUE", "47"}, {"W_VALUE", "170"}, {"PCHA_VALUE", "3"},
                               {"CW_A_VALUE", "-9.4"}, {"CW_B_VALUE", "19.4"}})
        s.kangdo.set(2, c, v);
    s.items = table({"KIHO", "YUL", "PMILDO", "JORIPYUL", "SOSU", "HEESUK"}, 22);
    const QList<std::pair<const char*, QStringList>> items = {
        {"시멘트1", {"C1", "100", "3.15", "", "정수"}},    {"혼화재료1", {"B1", "20", "2.9", "", "정수"}},
        {"잔골재1", {"S1", "60", "2.6", "2.8", "정수"}},   {"잔골재2", {"S2", "40", "2.58", "2.6", "정수"}},
        {"굵은골재1", {"25G", "100", "2.65", "", "정수"}}, {"혼화제1", {"AD1", "0.8", "1.03", "", "2자리", "0.5"}},
        {"사용수1", {"W1", "100", "1", "", "정수"}}};
    int row = 2;
    for (const auto& [name, v] : items) {
        s.items.setRowName(row, QString::fromUtf8(name));
        const QStringList cols = {"KIHO", "YUL", "PMILDO", "JORIPYUL", "SOSU", "HEESUK"};
        for (int c = 0; c < v.size(); ++c)
            s.items.set(row, cols[c], v[c]);
        ++row;
    }
    for (const auto& [n, v] : {std::pair{"시험배치량", "30"}, {"단계별W/C", "5"}, {"단계별S/A,W보정", "S/a와W보정"},
                               {"결정S/A,W보정", "S/a와W보정"}, {"배치공기량보정", "보정함"}})
        s.options.set(QStringLiteral("참고자료설정기준"), QString::fromUtf8(n), QString::fromUtf8(v));
    for (const auto& [n, v] : {std::pair{"W/C", "1자리"}, {"S/A", "1자리"}, {"배합강도", "1자리"}, {"골재용적", "2자리"}})
        s.options.set(QStringLiteral("배합설계소수점설정"), QString::fromUtf8(n), QString::fromUtf8(v));
    return s;
}

struct Tab
{
    QcGridModel list, in, slump, choki, last, beachi, danke, kuljung;
    std::array<QcGridModel, 8> jaeryo;
    SihumGrids g;
    Tab()
    {
        g = {&list, &in, &slump, &choki, &last, &beachi, &danke, &kuljung, {}};
        for (QcGridModel& m : jaeryo)
            g.jaeryo << &m;
        Sihum_Layout(g, false, true, 5);
        Grid_SetNamed(in, "SERKE_CD", "7");
        Grid_SetNamed(in, "BEAHAPBI", "25-24-150");
        Grid_SetNamed(in, "BKANGDO_GB", "표준편차");
        Grid_SetNamed(in, "WC_GB", "C/W관계식");
        const QStringList variants = {"80", "120", "180", "210", "100", "130"};
        for (int k = 1; k <= 6; ++k) {
            Grid_SetNamed(slump, "SERKE_CD" + QString::number(k), QString::number(10 + k));
            Grid_SetNamed(slump, "BEAHAPBI" + QString::number(k), "25-24-" + variants[k - 1]);
        }
        for (int r = 1; r <= 5; ++r) {
            Grid_SetCellByCol(beachi, "SLUMP1", r, QString::number(130 + 5 * r));
            Grid_SetCellByCol(beachi, "SLUMP2", r, QString::number(140 + 5 * r));
            Grid_SetCellByCol(beachi, "AIR", r, "4.8");
        }
        for (int s = 1; s <= 3; ++s)
            for (int i = 1; i <= 9; ++i)
                Grid_SetCellByCol(danke, "KANGDO" + QString::number(i), s, QString::number(38 - 4 * s + (i % 3)));
    }
};

void BM_TrialRunAll(benchmark::State& state)
{
    const MixSnapshot snap = snapshot();
    Tab tab;
    Report report;
    const QString path = QGuiApplication::applicationDirPath() + QStringLiteral("/../../reports/레미콘시험배합설계.fr3");
    const bool withTemplate = QFileInfo::exists(path) && report.loadFromFile(path);
    TrialEnv env;
    Kesan_Prepare(env, snap);
    env.grids = tab.g;
    env.batches = 5;
    env.report = &report;
    for (int s = 1; s <= 3; ++s)
        Chamgo_Danke_gr_AvgKesan(env, s);
    for (auto _ : state) {
        SH_ReKesan(env, QStringLiteral("재계산"));
        benchmark::DoNotOptimize(tab.kuljung.cellText(1, 1));
    }
    int variants = 0;
    QcGridModel& slumps = tab.jaeryo[7];
    for (int r = 1; r < slumps.rowCount(); r += 2)
        variants += !Grid_GetCellByCol(slumps, "C1", r).trimmed().isEmpty();
    state.counters["variants"] = variants;
    state.counters["pages"] = report.pageCount();
    state.SetLabel(withTemplate ? "with the trial template" : "without a template");
}
BENCHMARK(BM_TrialRunAll)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The report measures its texts to spread memo lines: fonts need a GUI application (no display).
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
