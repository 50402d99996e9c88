// The specified-mix calculation over a large calculation table, and loading a design of 1,000 mix rows (its tables,
// and the form).
#include "BenchRun.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/core/KesanRun.h"
#include "mixdesign/core/MixColumns.h"
#include "mixdesign/design/PAS_QCG_0001_01.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "mixdesign/design/core/MixLoaders.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace mixdesign;

namespace {

// Times the mix calculation on a bare grid model, the load of a stored design into bare grid
// models, and the same design opened and edited in the real form. benchSnapshot, codeOf and
// fillTable supply the calculation's input, while openBenchDb writes a new database with the same
// mix codes and openForm puts that database behind a shown form. A bool picks SQLite or
// PostgreSQL, so both run through the same helpers. main has to register the procedures and set
// the folders before the benchmarks start, and the row counts are checked against kRows so that a
// run which did no work is not reported as a fast one.
constexpr int kRows = 1000;
// Spliced into the SQL text as the values of 부문코드, SUBSITE_CD, PRODUCT_CD and IN_CD, in that
// order. The MixKey in loadBench and the codes set in openForm must name the same values, or the
// design is not found.
const QString kKeys = QStringLiteral("'D', 'S', '1-52P', 'QCG_BENCH'");

// A design of one material per group whose strengths 21 to 45 and slumps 80 to 210 cover every row.
MixSnapshot benchSnapshot()
{
    MixSnapshot s;
    s.method = QStringLiteral("표준편차");
    s.relation = QStringLiteral("C/W관계식");
    s.beahapGb = QStringLiteral("표준배합");
    // Row numbers start at 1 in the data below, so a table made with 2 rows holds one row of
    // values, in row 1.
    auto table = [](const QStringList& cols, int rows) {
        NamedTable t;
        t.setColumns(cols);
        t.setRowCount(rows);
        return t;
    };
    s.ilban = table({"기준W/C", "기준S/A", "기준SLUMP", "용적공기량", "내구성W/C", "수밀성W/C"}, 2);
    s.ilban.set(1, "기준W/C", "55");
    s.ilban.set(1, "기준S/A", "45");
    s.ilban.set(1, "기준SLUMP", "150");
    s.ilban.set(1, "용적공기량", "4.5");
    s.ilban.set(1, "내구성W/C", "60");
    s.saw = table({"SA_VALUE", "W_VALUE"}, 10);
    // The first element spells out std::pair and so fixes the list's type, which lets the others
    // be bare braces.
    for (const auto& [i, n] : {std::pair{1, "W/C증감시"}, {2, "슬럼프증감시"}, {3, "S/A증감시"}})
        s.saw.setRowName(i, n);
    s.saw.set(1, "SA_VALUE", "1");
    s.saw.set(2, "W_VALUE", "1.2");
    s.saw.set(3, "W_VALUE", "1.5");
    s.slump = table({"SLUMP", "SA_VALUE"}, 12);
    // The same five slumps as in codeOf. A slump added there needs a row here to stay covered.
    const QStringList slumps = {"80", "120", "150", "180", "210"};
    for (int i = 0; i < slumps.size(); ++i)
        s.slump.set(i + 1, "SLUMP", slumps[i]);
    s.chisu = table({"CHISU", "W_VALUE", "SA_VALUE"}, 5);
    s.chisu.set(1, "CHISU", "25");
    s.kejur = table({"KEJUR_NM", "BKANGDO_VALUE", "W_VALUE"}, 4);
    // The same text as beahapGb above.
    s.kejur.set(1, "KEJUR_NM", "표준배합");
    s.kangdo = table({"KANGDO", "SA_VALUE", "W_VALUE", "PCHA_VALUE", "CW_A_VALUE", "CW_B_VALUE"}, 15);
    for (int i = 0; i < 9; ++i) {
        // Nine strengths in rows 2 to 10: i = 0 gives 21 and i = 8 gives 21 + 24 = 45, the range
        // codeOf draws from. Over the same rows SA_VALUE falls from 49 to 46.6, W_VALUE rises from
        // 170 to 178 and CW_B_VALUE from 21.6 to 23.2.
        s.kangdo.set(i + 2, "KANGDO", QString::number(21 + 3 * i));
        s.kangdo.set(i + 2, "SA_VALUE", QString::number(49 - 0.3 * i));
        s.kangdo.set(i + 2, "W_VALUE", QString::number(170 + i));
        s.kangdo.set(i + 2, "PCHA_VALUE", "3.5");
        s.kangdo.set(i + 2, "CW_A_VALUE", "-13.8");
        s.kangdo.set(i + 2, "CW_B_VALUE", QString::number(21.6 + 0.2 * i));
    }
    s.items = table({"KIHO", "YUL", "PMILDO", "JORIPYUL", "SOSU", "HEESUK"}, 22);
    // Each entry gives the row name, KIHO, PMILDO and SOSU. YUL is not listed because the loop
    // works it out from the row name.
    const std::tuple<const char*, const char*, const char*, const char*> mats[] = {{"시멘트1", "C1", "3.15", "정수"},
                                                                                   {"잔골재1", "S1", "2.60", "정수"},
                                                                                   {"굵은골재1", "25G", "2.65", "정수"},
                                                                                   {"혼화제1", "AD1", "0.7", "2자리"},
                                                                                   {"사용수1", "W1", "", "정수"}};
    // The materials fill rows 2 to 6 of the 22; the rest stay unset.
    int r = 2;
    for (const auto& [row, kiho, d, sosu] : mats) {
        s.items.setRowName(r, row);
        s.items.set(r, "KIHO", kiho);
        // Only 혼화제1 starts with this letter, so it gets 0.7 and the other four materials get 100.
        s.items.set(r, "YUL", QString::fromUtf8(row).startsWith(u'혼') ? "0.7" : "100");
        s.items.set(r, "PMILDO", d);
        s.items.set(r, "SOSU", sosu);
        ++r;
    }
    // Options are stored by set name, option name and value. The two set names used here are also
    // among the three that loadBench reads from the database.
    for (const auto& [n, v] : {std::pair{"AD사용량계산", "사용자재기준으로계산"},
                               {"결합재계산", "치환법"},
                               {"W/C합산", "산출W/C중 최소값"},
                               {"혼화제재료계산", "C"}})
        s.options.set("기본자료옵션설정", QString::fromUtf8(n), QString::fromUtf8(v));
    for (const auto& [n, v] : {std::pair{"W/C", "1자리"},
                               {"S/A", "1자리"},
                               {"배합강도", "1자리"},
                               {"골재용적", "2자리"},
                               {"표준편차", "2자리"}})
        s.options.set("배합설계소수점설정", QString::fromUtf8(n), QString::fromUtf8(v));
    return s;
}

// Strength changes with each row and slump after nine rows, so the 45 pairs come round in turn.
// Row 1 gives 25-24-80, row 9 gives 25-21-120 (9 % 9 = 0, 9 / 9 = 1) and row 1000 gives 25-24-120
// (1000 % 9 = 1, 111 % 5 = 1).
QString codeOf(int i)
{
    static const char* slumps[] = {"80", "120", "150", "180", "210"};
    return QStringLiteral("25-%1-%2").arg(21 + 3 * (i % 9)).arg(slumps[(i / 9) % 5]);
}

void fillTable(QcGridModel& t)
{
    // The layout has to come first, because the columns are looked up by name below.
    KesanTable_Layout(t);
    // Row 0 is the heading, so the table needs one row more than it has mixes.
    t.setRowCount(kRows + 1);
    // Looked up once, outside the loop, rather than for each of the 1,000 rows.
    const int iNo = Grid_ColByName(t, "I_NO"), cd = Grid_ColByName(t, "SERKE_CD"), code = Grid_ColByName(t, "BEAHAPBI"),
              gubun = Grid_ColByName(t, "GUBUN");
    for (int r = 1; r <= kRows; ++r) {
        t.setCellText(iNo, r, QString::number(r));
        t.setCellText(cd, r, QString::number(r));
        t.setCellText(code, r, codeOf(r));
        t.setCellText(gubun, r, "시방");
    }
}

// The snapshot, the prepared settings and the filled table are made before the loop, so the time
// covers SB_AutoKesan alone. The iterations all work on the same table object, which is not filled
// again between them.
void runBench(benchmark::State& state, RunSheets sheets)
{
    const MixSnapshot snap = benchSnapshot();
    const KesanSettings set = Kesan_Prepare(snap);
    QcGridModel t;
    fillTable(t);
    int count = 0;
    for (auto _ : state) {
        const KesanRunResult res = SB_AutoKesan(t, snap, set, "자동계산", sheets);
        count = res.count;
        // Keeps the result in use, so the optimizer cannot drop it as unread.
        benchmark::DoNotOptimize(res.memo);
    }
    // Looks at the count from the last iteration. A calculation that stopped early would otherwise
    // show up as a good time.
    if (count != kRows)
        state.SkipWithError("not every row was calculated");
    // Adds a rows-per-second figure to the report.
    state.SetItemsProcessed(state.iterations() * kRows);
}

// "자동계산" over 1,000 rows, writing the worksheet of the row the memo shows only.
void BM_KesanRun1000(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    runBench(state, RunSheets::LastOnly);
}
BENCHMARK(BM_KesanRun1000)->Unit(benchmark::kMillisecond);

// The same with every row's worksheet (as a print of every row writes them).
void BM_KesanRun1000WithWorksheets(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    runBench(state, RunSheets::All);
}
BENCHMARK(BM_KesanRun1000WithWorksheets)->Unit(benchmark::kMillisecond);

// Builds the design from nothing on each call and hands ownership to the caller. Returns null when
// the database cannot be opened, which includes PostgreSQL being asked for while QC_TEST_PG is
// empty; the callers then skip the benchmark.
std::unique_ptr<qcdb::QcDatabase> openBenchDb(bool pg)
{
    QString error;
    std::unique_ptr<qcdb::QcDatabase> db;
    if (!pg) {
        const QString file = QDir::tempPath() + "/qc-bench-mixdesign.db";
        // A file left by an earlier run would already hold these keys, so it goes before the open.
        QFile::remove(file);
        db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
    } else {
        const QString conn = qEnvironmentVariable("QC_TEST_PG");
        if (conn.isEmpty())
            return nullptr;
        db = qcdb::QcDatabase::open(conn, &error);
        if (!db)
            return nullptr;
        // The tables get a schema of their own, dropped with all it holds and made again, so other
        // schemas on the server are left alone. The search path must be set before applySchema for
        // the unqualified table names to land there.
        db->exec("DROP SCHEMA IF EXISTS qc_bench_mixdesign CASCADE");
        db->exec("CREATE SCHEMA qc_bench_mixdesign");
        db->exec("SET search_path TO qc_bench_mixdesign");
    }
    if (!db)
        return nullptr;
    db->applySchema(qcdb::SchemaSet::Qc);
    registerMixDesignProcedures();
    // One transaction spans the header and all 1,000 rows, which spares a commit per row while the
    // data is prepared.
    db->beginWrite();
    QSqlQuery q(db->sql());
    q.exec("INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, KIND, SERKE_NO, SERKE_NO2, SERKE_DT, "
           "START_I_NO, END_I_NO) VALUES (" +
           kKeys + ", '시방배합', 'B', '1', '2026-01-05', '1', '1000')");
    // The four placeholders are T_IN_CD, I_NO, SERKE_CD and BEAHAPBI, bound as 0 to 3 below. The
    // other values are the same in each row.
    q.prepare(
        "INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, I_NO, SERKE_CD, BEAHAPBI, "
        "WC, SA, W1, C1, S1, G1, AD1, TOTAL, BKANGDO, GUBUN) VALUES (" +
        kKeys + ", ?, ?, ?, ?, '51.0', '48.5', '175', '343', '851', '921', '2.06', '2292', '29.4', '시방')");
    for (int i = 1; i <= kRows; ++i) {
        // Pads the number with zeros to 17 digits, so each row has its own key of equal length and
        // text order matches number order: row 1 is QCGT00000000000000001.
        q.bindValue(0, QStringLiteral("QCGT%1").arg(i, 17, 10, QChar('0')));
        q.bindValue(1, i);
        q.bindValue(2, QString::number(i));
        q.bindValue(3, codeOf(i));
        q.exec();
    }
    db->commit();
    return db;
}

// Loading a design as the form does on a full load: header, six base-data lists, materials, three option sets and
// the mix table of 1,000 rows into its grid.
void loadBench(benchmark::State& state, bool pg)
{
    auto db = openBenchDb(pg);
    if (!db) {
        state.SkipWithError("no PostgreSQL server (QC_TEST_PG)");
        return;
    }
    // Plain models without widgets, laid out once before the loop and loaded again in each
    // iteration, so layout is not part of the time.
    QcGridModel ilban, saw, slump, chisu, kejur, kangdo, items, kibon, chamgo, sosu, table;
    IlbanKijun_Layout(ilban);
    SaWKijun_Layout(saw);
    SlumpKijun_Layout(slump);
    ChisuKijun_Layout(chisu);
    KejurKijun_Layout(kejur);
    KangdoKijun_Layout(kangdo);
    ItemKijun_Layout(items);
    KibonCfg_Layout(kibon, true);
    ChamgoCfg_Layout(chamgo, true);
    SosuCfg_Layout(sosu, true);
    MixTable_Layout(table, true);
    const MixKey key{"D", "S", "1-52P", "QCG_BENCH"};
    // The list procedure takes its arguments by position, in the same order as kKeys.
    const QStringList args{key.dept, key.site, key.product, key.inCd};
    int rows = 0;
    for (auto _ : state) {
        Mix_HeaderRow(*db, key);
        KibonKijun_Load(ilban, saw, slump, chisu, kejur, kangdo, KibonKijun_Read(*db, key), "보통콘크리트");
        ItemKijun_Load(items, Mix_ListProc(*db, "QM_QCG_0001_ITEM_KIJUN_LST01_SP", args));
        for (const auto& [g, set] :
             {std::pair{&kibon, "기본자료옵션설정"}, {&chamgo, "참고자료설정기준"}, {&sosu, "배합설계소수점설정"}})
            CfgKijun_Load(*g, CfgKijun_Read(*db, key, set), set, true);
        // The snapshot is built inside the loop, so making it counts towards the time along with
        // Kesan_Prepare.
        const KesanSettings s = Kesan_Prepare(benchSnapshot());
        Table_Load(table, Mix_TableRows(*db, key, "일련번호"), s, true);
        // Leaves out the heading row, so the figure compares directly with kRows.
        rows = table.rowCount() - 1;
    }
    if (rows != kRows)
        state.SkipWithError("the mix table did not load");
}

void BM_LoadDesign1000Rows_SQLite(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    loadBench(state, false);
}
BENCHMARK(BM_LoadDesign1000Rows_SQLite)->Unit(benchmark::kMillisecond);

// Has no BENCHMARK line; registerPostgresCases adds it when a server is named.
void BM_LoadDesign1000Rows_PostgreSQL(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    loadBench(state, true);
}

// The form itself on the same design: opening it (every tab read once, the mix table and the calculation table over
// all 1,000 rows filled, the record-form base taking what each tab holds) and one typed cell of the mix table (the
// base comparing every tab with what was loaded once the edit is done, and marking the list row).
TFQCG_0001_01* openForm(bool pg, benchmark::State& state)
{
    // The set data owns the database of the form opened before. It must go first, because
    // openBenchDb removes that file or drops that schema.
    TERPSetData::destroy();
    auto db = openBenchDb(pg);
    if (!db) {
        state.SkipWithError("no PostgreSQL server (QC_TEST_PG)");
        return nullptr;
    }
    TERPSetData::create()->setQc(std::move(db));
    // The caller owns the returned form and deletes it. That has to happen before the next
    // openForm or the end of main, both of which destroy the set data the form works on.
    auto* form = new TFQCG_0001_01;
    // The program and site codes are set before show(), since the design is expected to be loaded
    // once the events below have run.
    form->MyProgramId = form->MyProgCd = QStringLiteral("QCG_0001_01");
    form->MyModuleCd = QStringLiteral("QMG");
    form->MyProductCd = QStringLiteral("1-52P");
    form->MyBuMunCode = QStringLiteral("D");
    form->MySubsiteCd = QStringLiteral("S");
    form->MyTitle = QStringLiteral("시방배합설계");
    form->resize(1200, 800);
    form->show();
    QApplication::processEvents();
    // Checked before any timing starts. On failure the state already carries the error, so callers
    // need only return on null.
    if (form->sb_table_in_gr->model()->rowCount() - 1 != kRows) {
        state.SkipWithError("the mix table did not load");
        delete form;
        return nullptr;
    }
    return form;
}

void formLoadBench(benchmark::State& state, bool pg)
{
    TFQCG_0001_01* form = openForm(pg, state);
    if (!form)
        return;
    // The tab is switched before the loop, so the loads are timed with the mix table in front and
    // the switch itself is not counted.
    form->Menu_AdvPageControl->setCurrentWidget(form->sb_table_AdvTabSheet);
    for (auto _ : state)
        form->Data_Detail_Load(1, QStringLiteral("전체"));
    delete form;
}

// The trial tab's share of a design load: the record list and the first record (here: the tab laid out afresh).
void formTrialBench(benchmark::State& state, bool pg)
{
    TFQCG_0001_01* form = openForm(pg, state);
    if (!form)
        return;
    // Read once before the loop, so that only the list load is timed.
    const QString key = form->currentKey();
    for (auto _ : state)
        form->SihumList_Load(key);
    delete form;
}

void formTypeBench(benchmark::State& state, bool pg)
{
    TFQCG_0001_01* form = openForm(pg, state);
    if (!form)
        return;
    form->Menu_AdvPageControl->setCurrentWidget(form->sb_table_AdvTabSheet);
    QcGridModel& t = *form->sb_table_in_gr->model();
    const int col = Grid_ColByName(t, QStringLiteral("REMARK"));
    int n = 0;
    for (auto _ : state) {
        // The counter makes each text differ from the one before (1, 2, 3 and so on), so each pass
        // is a real change to row 500, in the middle of the table.
        t.setCellText(col, 500, QString::number(++n));
        // The signal is sent by hand, straight after the model is written, to start the form's
        // handling of an edit.
        emit form->sb_table_in_gr->cellChanged(col, 500);
        // Runs what the edit left in the event queue inside the timed loop, so that work counts
        // too.
        QCoreApplication::processEvents();
    }
    // Shows that the edit reached both the comparison and the list row; without either, the time
    // would be that of a cell write.
    if (!form->designChanged() || !form->currentRowMarked())
        state.SkipWithError("the edit was not seen");
    delete form;
}

void BM_FormLoadDesign1000Rows_SQLite(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    formLoadBench(state, false);
}
BENCHMARK(BM_FormLoadDesign1000Rows_SQLite)->Unit(benchmark::kMillisecond);

void BM_FormTrialTabLoad_SQLite(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    formTrialBench(state, false);
}
BENCHMARK(BM_FormTrialTabLoad_SQLite)->Unit(benchmark::kMillisecond);

void BM_FormLoadDesign1000Rows_PostgreSQL(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    formLoadBench(state, true);
}

void BM_FormTypeInMixTable1000Rows_SQLite(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    formTypeBench(state, false);
}
BENCHMARK(BM_FormTypeInMixTable1000Rows_SQLite)->Unit(benchmark::kMillisecond);

// The PostgreSQL cases exist only where QC_TEST_PG names a server: elsewhere they are not run rather than failed.
void registerPostgresCases()
{
    // Tested at run time, before the benchmarks are selected, which the BENCHMARK macro cannot do.
    if (qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        return;
    benchmark::RegisterBenchmark("BM_LoadDesign1000Rows_PostgreSQL", BM_LoadDesign1000Rows_PostgreSQL)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_FormLoadDesign1000Rows_PostgreSQL", BM_FormLoadDesign1000Rows_PostgreSQL)
        ->Unit(benchmark::kMillisecond);
}

} // namespace

int main(int argc, char** argv)
{
    // Qt reads the platform when the application object is built, so this must come before it. A
    // value already set is kept, which lets the form be watched on a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qcdb::registerCoreProcedures();
    registerMixDesignProcedures();
    registerTestRecordProcedures();
    registerMasterProcedures();
    // applicationDirPath needs the application object, so this cannot move above it.
    RunState_SetExePath(QCoreApplication::applicationDirPath());
    RunState_SetFolders();
    QTemporaryDir work;
    // Assigned after RunState_SetFolders so that these paths are the ones in force. They lie in a
    // temporary folder, which is deleted with its contents when main ends.
    XmlPath = work.filePath(QStringLiteral("WXML/"));
    IniPath = work.filePath(QStringLiteral("INI/"));
    QDir().mkpath(XmlPath);
    QDir().mkpath(IniPath);
    registerPostgresCases();
    const int status = benchmain::runSelected(&argc, argv);
    // Releases the last database while the application object still exists.
    TERPSetData::destroy();
    return status;
}
