// The mix-design form on a design of 1,000 mix rows: opening the design (every tab's load and the record-form base's
// record of what each tab held) and one typed cell of the mix table (the base deciding whether the design is edited).
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/PAS_QCG_0001_01.h"
#include "mixdesign/core/MixDesignProcedures.h"
#include "qcdb/core/Sequence.h"
#include "qcdb/core/QcDatabase.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// Times the mix-design form on a stored design of 1,000 rows, once for loading the design again
// and once for typing into a cell of its mix table. Each benchmark calls openForm, which has
// openDb write a new database, hands it to the shared set data and shows a form on it. The loops
// then drive that one form, and the benchmark deletes it before the next one replaces the set
// data. main has to register the procedures and set the folders before the form is opened.
constexpr int kRows = 1000;
const QString kKeys = QStringLiteral("'D', 'S', '1-52P', 'QCG_FORM_BENCH'");

// Returns a newly filled database owned by the caller, or null when none could be opened.
std::unique_ptr<qcdb::QcDatabase> openDb(bool pg)
{
    QString error;
    std::unique_ptr<qcdb::QcDatabase> db;
    if (!pg) {
        const QString file = QDir::tempPath() + "/qc-bench-mixdesign-form.db";
        QFile::remove(file);
        db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
    } else {
        const QString conn = qEnvironmentVariable("QC_TEST_PG");
        // The empty text is tested first, so no connection is tried when QC_TEST_PG is not set.
        if (conn.isEmpty() || !(db = qcdb::QcDatabase::open(conn, &error)))
            return nullptr;
        db->exec("DROP SCHEMA IF EXISTS qc_bench_mixdesign_form CASCADE");
        db->exec("CREATE SCHEMA qc_bench_mixdesign_form");
        // Must come before applySchema, so that the tables are made in this schema and not in the
        // server's default one.
        db->exec("SET search_path TO qc_bench_mixdesign_form");
    }
    if (!db)
        return nullptr;
    db->applySchema(qcdb::SchemaSet::Qc);
    // The header and the rows go in as one transaction, which avoids a commit per row.
    db->beginWrite();
    QSqlQuery q(db->sql());
    q.exec("INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, KIND, SERKE_NO, SERKE_NO2, SERKE_DT, "
           "START_I_NO, END_I_NO) VALUES (" +
           kKeys + ", '시방배합', 'B', '1', '2026-01-05', '1', '1000')");
    q.prepare("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, I_NO, SERKE_CD, BEAHAPBI, "
              "WC, SA, W1, C1, S1, G1, AD1, TOTAL, BKANGDO, GUBUN) VALUES (" +
              kKeys + ", ?, ?, ?, ?, '51.0', '48.5', '175', '343', '851', '921', '2.06', '2292', '29.4', '시방')");
    for (int i = 1; i <= kRows; ++i) {
        q.bindValue(0, QStringLiteral("QCGT%1").arg(i, 17, 10, QChar('0')));
        q.bindValue(1, i);
        q.bindValue(2, QString::number(i));
        // Strength runs through 21 to 45 in steps of 3 while slump stays at 150, so nine codes
        // repeat: row 1 is 25-24-150 and row 9 is 25-21-150.
        q.bindValue(3, QStringLiteral("25-%1-150").arg(21 + 3 * (i % 9)));
        q.exec();
    }
    db->commit();
    return db;
}

// Gives the caller a shown form with its design loaded, to be deleted by the caller, or null with
// the reason already set in state.
TFQCG_0001_01* openForm(bool pg, benchmark::State& state)
{
    // Lets go of the previous database before openDb removes its file or drops its schema.
    TERPSetData::destroy();
    auto db = openDb(pg);
    if (!db) {
        state.SkipWithError("no PostgreSQL server (QC_TEST_PG)");
        return nullptr;
    }
    TERPSetData::create()->setQc(std::move(db));
    auto* form = new TFQCG_0001_01;
    form->MyProgramId = form->MyProgCd = QStringLiteral("QCG_0001_01");
    form->MyModuleCd = QStringLiteral("QMG");
    form->MyProductCd = QStringLiteral("1-52P");
    form->MyBuMunCode = QStringLiteral("D");
    form->MySubsiteCd = QStringLiteral("S");
    form->MyTitle = QStringLiteral("시방배합설계");
    form->resize(1200, 800);
    // The codes above must be set by now, as the design is expected in the grid once the pending
    // events have run.
    form->show();
    QApplication::processEvents();
    // Row 0 is the heading, hence the 1 taken off.
    if (form->sb_table_in_gr->model()->rowCount() - 1 != kRows) {
        state.SkipWithError("the mix table did not load");
        delete form;
        return nullptr;
    }
    return form;
}

void loadBench(benchmark::State& state, bool pg)
{
    TFQCG_0001_01* form = openForm(pg, state);
    if (!form)
        return;
    // Done outside the loop, so switching the tab is not timed.
    form->Menu_AdvPageControl->setCurrentWidget(form->sb_table_AdvTabSheet);
    for (auto _ : state)
        form->Data_Detail_Load(1, QStringLiteral("전체"));
    delete form;
}

void typeBench(benchmark::State& state, bool pg)
{
    TFQCG_0001_01* form = openForm(pg, state);
    if (!form)
        return;
    form->Menu_AdvPageControl->setCurrentWidget(form->sb_table_AdvTabSheet);
    QcGridModel& t = *form->sb_table_in_gr->model();
    const int col = Grid_ColByName(t, QStringLiteral("REMARK"));
    int n = 0;
    for (auto _ : state) {
        // A new number on each pass keeps the text different from the last one, so the cell really
        // changes.
        t.setCellText(col, 500, QString::number(++n));
        // Writing the model is followed by the signal sent by hand. No events are run in the loop,
        // so the time covers the work done directly in the signal's handlers.
        emit form->sb_table_in_gr->cellChanged(col, 500);
    }
    // Guards against timing an edit that the form did not take up.
    if (!form->designChanged())
        state.SkipWithError("the edit was not seen");
    delete form;
}

void BM_FormLoadDesign1000Rows_SQLite(benchmark::State& state)
{
    loadBench(state, false);
}
BENCHMARK(BM_FormLoadDesign1000Rows_SQLite)->Unit(benchmark::kMillisecond);

// Registered whether or not a server is named; without one, openForm marks it as skipped with an
// error.
void BM_FormLoadDesign1000Rows_PostgreSQL(benchmark::State& state)
{
    loadBench(state, true);
}
BENCHMARK(BM_FormLoadDesign1000Rows_PostgreSQL)->Unit(benchmark::kMillisecond);

void BM_FormTypeInMixTable1000Rows_SQLite(benchmark::State& state)
{
    typeBench(state, false);
}
BENCHMARK(BM_FormTypeInMixTable1000Rows_SQLite)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Has to precede the QApplication, which picks its platform when built; a platform chosen by
    // the caller stays.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    qcdb::registerCoreProcedures();
    registerMixDesignProcedures();
    registerTestRecordProcedures();
    registerMasterProcedures();
    RunState_SetExePath(QCoreApplication::applicationDirPath());
    RunState_SetFolders();
    QTemporaryDir work;
    // Points the XML and INI folders at a temporary directory after RunState_SetFolders has run,
    // and both are created before a form is opened.
    XmlPath = work.filePath(QStringLiteral("WXML/"));
    IniPath = work.filePath(QStringLiteral("INI/"));
    QDir().mkpath(XmlPath);
    QDir().mkpath(IniPath);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Frees the last benchmark's database before the application object goes away.
    TERPSetData::destroy();
    return 0;
}
