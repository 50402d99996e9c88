// Batch print of acceptance inspections: 100 fine-aggregate lots opened, filled into their template with the chart
// and collected into one report, on SQLite and (with QC_TEST_PG set) on PostgreSQL.
#include "BenchRun.h"
#include "acceptance/PAS_QC0_0001_01.h"
#include "acceptance/PAS_QC0_0029_01.h"
#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceProcedures.h"
#include "acceptance/core/AcceptanceRecord.h"
#include "acceptance/core/AcceptanceReport.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/quality/core/GradingCurve.h"
#include "framework/quality/core/ItemTree.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <benchmark/benchmark.h>

namespace {

// Each case builds a throwaway database, fills it with copies of one demo lot, and then times
// printing, opening or drawing. The timed loops call the acceptance code directly or drive a real
// form through its list, tick boxes and print handler. Building the data stays outside the timing,
// and the print cases check their page counts so that a fast but incomplete run is reported as an
// error. The form cases also depend on process-wide state: formsOn installs the database, folders
// and a silent preview before a form exists, and the case undoes this once the form is gone.
// SQLite cases register themselves statically, PostgreSQL cases from main.
constexpr int kLots = 100;
// The copied lots keep the department, site and product columns of their demo lot, so this key has
// to match the demo data. showOnDemoSite hands the same three values to the forms.
const AcceptanceKey kKey{"000000000", "00001", "1-52P"};
const QString kDemoLot = QStringLiteral("QC0000101DEMO00000001");

// A fresh demo database of that name (the PostgreSQL database, or a file in the temporary folder).
std::unique_ptr<qcdb::QcDatabase> freshDatabase(bool postgres, const QString& name)
{
    // The acceptance benchmarks share one database name and the cement ones another, so every call
    // starts by emptying what an earlier case or run left behind.
    qcdb::registerCoreProcedures();
    registerAcceptanceProcedures();
    registerReportProcedures();
    QString error;
    std::unique_ptr<qcdb::QcDatabase> db;
    if (postgres) {
        const QString admin = qEnvironmentVariable("QC_TEST_PG");
        auto server = qcdb::QcDatabase::open(admin, &error);
        if (!server)
            return nullptr;
        // PostgreSQL has no CREATE DATABASE IF NOT EXISTS, hence the count first. The name is
        // spliced in unquoted, which the server folds to lower case, so it must be lower case for
        // the datname comparison to find it on the next run. template0 allows an encoding that
        // differs from the server's default template.
        if (server->scalar("SELECT COUNT(*) FROM pg_database WHERE datname = ?", {name}).toInt() == 0)
            server->exec("CREATE DATABASE " + name + " ENCODING 'UTF8' TEMPLATE template0");
        db = qcdb::QcDatabase::open(qcdb::withConnectionValue(admin, "Initial Catalog", name), &error);
        if (db) {
            // The database itself outlives the run. Dropping the schema with CASCADE removes every
            // table in it, which gives the same empty start as deleting the SQLite file.
            db->exec("DROP SCHEMA IF EXISTS public CASCADE");
            db->exec("CREATE SCHEMA public");
        }
    } else {
        const QString file = QDir::tempPath() + "/" + name + ".db";
        QFile::remove(file);
        db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
    }
    // The copy statements of both callers select from the demo lots, and the database is empty up
    // to here, so this step has to bring them in. A failed open skips it and returns null, which
    // the print cases report as "no database".
    if (db)
        db->applySchema(qcdb::SchemaSet::Qc, true);
    return db;
}

// A demo database with kLots copies of the demo sand lot, each with its sieve masses.
std::unique_ptr<qcdb::QcDatabase> openDatabase(bool postgres, QStringList* codes)
{
    auto db = freshDatabase(postgres, QStringLiteral("qc_bench_acceptance"));
    if (!db)
        return nullptr;
    // One write covers all the copies, so there is a single commit instead of one per statement.
    db->beginWrite();
    for (int i = 0; i < kLots; ++i) {
        // Seven padded digits make the code 21 characters, as long as the demo lot's: i = 42 gives
        // QC0000101BENCH0000042. The demo lot stays in the table but is not added to codes.
        const QString code = QStringLiteral("QC0000101BENCH%1").arg(i, 7, 10, QChar('0'));
        db->exec(
            "INSERT INTO QM_QC0_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, PROG_CD, ITEM_CD, ITEM_NM, ITEMG_CD, "
            "ITEMG_NM, MITEMG_CD, MITEMG_NM, LOTNO, INSPT_DT, IPDO_DECISION, LOT_DECISION) "
            "SELECT 부문코드, SUBSITE_CD, PRODUCT_CD, ?, PROG_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, MITEMG_CD, "
            "MITEMG_NM, ?, INSPT_DT, IPDO_DECISION, LOT_DECISION FROM QM_QC0_0001 WHERE IN_CD = ?",
            {code, QStringLiteral("S-B-%1").arg(i), kDemoLot});
        // INSERT … SELECT copies however many sieve rows the demo lot has. With no matching row it
        // would insert nothing and raise no error, so a missing demo lot only shows up later, in
        // the checks on the printed result.
        db->exec("INSERT INTO QM_QC0_0001_SIEVE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SIEVE_CD, SIEVE_AMT, R_MAX, "
                 "R_MIN) "
                 "SELECT 부문코드, SUBSITE_CD, PRODUCT_CD, ?, SIEVE_CD, SIEVE_AMT, R_MAX, R_MIN FROM QM_QC0_0001_SIEVE "
                 "WHERE IN_CD = ?",
                 {code, kDemoLot});
        *codes << code;
    }
    db->commit();
    return db;
}

void batch(benchmark::State& state, bool postgres)
{
    if (postgres && qEnvironmentVariableIsEmpty("QC_TEST_PG")) {
        state.SkipWithError("QC_TEST_PG is not set");
        return;
    }
    QStringList codes;
    auto db = openDatabase(postgres, &codes);
    if (!db) {
        state.SkipWithError("no database");
        return;
    }
    // The templates are looked up beside the executable, so the benchmark does not depend on the
    // directory it is started from.
    const QString reports = QCoreApplication::applicationDirPath() + "/Report/";
    const QString prIni = QDir::tempPath() + "/qc-bench-acceptance-PR.INI";
    for (auto _ : state) {
        // A new report for each iteration, because the batch collects its pages into it and the
        // check below expects exactly one run's pages.
        Report collect;
        const int printed = AcceptanceReport_Batch(*db, AcceptanceDef_Fine(), kKey, codes, reports, prIni, collect);
        // Both numbers must be 100: the lots the batch says it printed, and the pages prepared, at
        // one page per lot.
        if (printed != kLots || collect.preparedPages().size() != size_t(kLots))
            state.SkipWithError(QStringLiteral("printed %1 lots on %2 pages")
                                    .arg(printed)
                                    .arg(collect.preparedPages().size())
                                    .toStdString()
                                    .c_str());
        benchmark::DoNotOptimize(collect.preparedPages().data());
    }
}

void BM_BatchPrint100Lots_SQLite(benchmark::State& state)
{
    // 3000 ms for 100 lots comes to 30 ms a lot. The form case's 1500 ms for a page of 50 lots is
    // the same rate.
    benchmain::setGoalMs(state, 3000);
    batch(state, false);
}
void BM_BatchPrint100Lots_PostgreSQL(benchmark::State& state)
{
    benchmain::setGoalMs(state, 3000);
    batch(state, true);
}
// The forms' run-time state on the database: data module, working folders, no preview; the preview it replaced.
std::function<void(Report&, QWidget*)> formsOn(std::unique_ptr<qcdb::QcDatabase> db)
{
    registerItemTreeProcedures();
    // The data module takes over the database here, so the caller's pointer is empty afterwards
    // and the connection lasts until TERPSetData::destroy.
    TERPSetData::create()->setQc(std::move(db));
    XmlPath = QDir::tempPath() + "/qc-bench-acceptance-xml/";
    IniPath = QDir::tempPath() + "/qc-bench-acceptance-ini/";
    QDir().mkpath(XmlPath);
    QDir().mkpath(IniPath);
    ReportPath = QCoreApplication::applicationDirPath() + "/Report/";
    // The form cases treat any shown message as a failure, so texts left by an earlier case must
    // be cleared first.
    MessageBox::clear();
    // The handler is shared by all record forms. The caller has to keep the returned one and put
    // it back when its form is gone.
    auto preview = RecordForm::ShowPreview;
    RecordForm::ShowPreview = [](Report&, QWidget*) {};
    return preview;
}

// The form shown with the demo site's context, as the main window opens it.
void showOnDemoSite(AcceptanceForm& form, const AcceptanceDef& def)
{
    // The context is set before show because formBatch reads the list straight after it, with no
    // load call in between.
    form.MyProgramId = def.programId;
    form.MyModuleCd = QStringLiteral("QMD");
    form.MyProductCd = kKey.productCd;
    form.MyBuMunCode = kKey.buMunCode;
    form.MySubsiteCd = kKey.subsiteCd;
    form.show();
}

// The user's path: the fine-aggregate form on the data module, every lot of its first list page ticked (a page
// holds 50 lots) and "일괄내부" pressed; the preview the batch ends in is left out.
void formBatch(benchmark::State& state, bool postgres)
{
    if (postgres && qEnvironmentVariableIsEmpty("QC_TEST_PG")) {
        state.SkipWithError("QC_TEST_PG is not set");
        return;
    }
    QStringList codes;
    auto db = openDatabase(postgres, &codes);
    if (!db) {
        state.SkipWithError("no database");
        return;
    }
    const auto preview = formsOn(std::move(db));
    {
        // The inner block destroys the form before the preview handler is restored and the data
        // module with its database is destroyed.
        TFQC0_0001_01 form;
        showOnDemoSite(form, AcceptanceDef_Fine());
        QcGridModel& b = *form.b_gr->model();
        const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
        // Row 0 is the heading, so ticking starts at 1. The ticks are set once, outside the
        // timing, and each iteration prints the same selection.
        for (int r = 1; r < b.rowCount(); ++r)
            b.setChecked(cSel, r, true);
        for (auto _ : state) {
            form.Check_PrintClick();
            // The expected count comes from the form, not from kLots, since the list shows one
            // page and not all lots. The report must hold the pages of this press alone; pages
            // piling up over iterations would fail here.
            if (form.Multi_frxReport->preparedPages().size() != size_t(form.dataRowCount()) ||
                !MessageBox::shownTexts().isEmpty())
                state.SkipWithError("the batch did not print one page per lot");
        }
        state.counters["lots"] = form.dataRowCount();
    }
    RecordForm::ShowPreview = preview;
    TERPSetData::destroy();
}
void BM_FormBatchPrintPage_SQLite(benchmark::State& state)
{
    benchmain::setGoalMs(state, 1500);
    formBatch(state, false);
}
void BM_FormBatchPrintPage_PostgreSQL(benchmark::State& state)
{
    benchmain::setGoalMs(state, 1500);
    formBatch(state, true);
}
// The parts of one lot's print: opening the record on its grids, and drawing the chart picture.
void BM_OpenLot_SQLite(benchmark::State& state)
{
    // The same lot is opened again and again on the same three grids. Only the header grid needs a
    // layout beforehand, and that is done once, outside the loop.
    benchmain::setGoalMs(state, 100);
    QStringList codes;
    auto db = openDatabase(false, &codes);
    QcGridModel a, c, d;
    AcceptanceHeader_Layout(a, AcceptanceDef_Fine());
    for (auto _ : state)
        AcceptanceRecord_Open(*db, AcceptanceDef_Fine(), kKey, codes.first(), a, c, d);
}
void BM_ChartPicture(benchmark::State& state)
{
    benchmain::setGoalMs(state, 30);
    QStringList codes;
    auto db = openDatabase(false, &codes);
    QcGridModel a, c, d;
    AcceptanceHeader_Layout(a, AcceptanceDef_Fine());
    // The lot is opened once, untimed, because the picture is drawn from the sieve grid c alone.
    // The loop therefore measures drawing without any database work.
    AcceptanceRecord_Open(*db, AcceptanceDef_Fine(), kKey, codes.first(), a, c, d);
    for (auto _ : state)
        benchmark::DoNotOptimize(GradingCurve_Image(c, AcceptanceDef_Fine().sieve, GradingCurveArgs::report()));
}
// Cement lots: kLots copies of the demo Portland lot of 2009 with its item rows, on a database of their own.
std::unique_ptr<qcdb::QcDatabase> openCementDatabase(bool postgres)
{
    auto db = freshDatabase(postgres, QStringLiteral("qc_bench_cement"));
    if (!db)
        return nullptr;
    const QString demo = QStringLiteral("QC0002901DEMO00000002");
    db->beginWrite();
    // All other demo lots are removed so that the table ends with exactly kLots lots: the kept one
    // plus 99 copies. cementBatch relies on this for its two full pages of 50.
    db->exec("DELETE FROM QM_QC0_0029_INSPT WHERE IN_CD <> ?", {demo});
    db->exec("DELETE FROM QM_QC0_0029 WHERE IN_CD <> ?", {demo});
    // Starts at 1 because the kept demo lot counts as the first. The copies run from
    // QC0002901BENCH0000001 to QC0002901BENCH0000099.
    for (int i = 1; i < kLots; ++i) {
        const QString code = QStringLiteral("QC0002901BENCH%1").arg(i, 7, 10, QChar('0'));
        db->exec(
            "INSERT INTO QM_QC0_0029 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, PROG_CD, ITEM_CD, ITEM_NM, ITEMG_CD, "
            "ITEMG_NM, MITEMG_CD, MITEMG_NM, LOTNO, LOTSIZE, CUST_CD, MAKER, FILD_CD, MAKEFA, INSPT_DT, INSPTER, "
            "MER_CD, DECISION, V_DIV) "
            "SELECT 부문코드, SUBSITE_CD, PRODUCT_CD, ?, PROG_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, MITEMG_CD, "
            "MITEMG_NM, ?, LOTSIZE, CUST_CD, MAKER, FILD_CD, MAKEFA, INSPT_DT, INSPTER, MER_CD, DECISION, V_DIV "
            "FROM QM_QC0_0029 WHERE IN_CD = ?",
            {code, QStringLiteral("P-B-%1").arg(i), demo});
        // The item rows carry the trial values and judgements along, so every certificate has the
        // same amount of content to lay out.
        db->exec("INSERT INTO QM_QC0_0029_INSPT (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DIV, INSPT_ITEM_CD, "
                 "INSPT_USER_CD, INSPT_ITEM_NM, UNIT, 판정유형, PR_YN, INSPT_ITEM_ST, TEST_VAL1, TEST_VAL2, TEST_VAL3, "
                 "DECISION, ORD, DECIMALSIZE) "
                 "SELECT 부문코드, SUBSITE_CD, PRODUCT_CD, ?, INSPT_DIV, INSPT_ITEM_CD, INSPT_USER_CD, INSPT_ITEM_NM, "
                 "UNIT, 판정유형, PR_YN, INSPT_ITEM_ST, TEST_VAL1, TEST_VAL2, TEST_VAL3, DECISION, ORD, DECIMALSIZE "
                 "FROM QM_QC0_0029_INSPT WHERE IN_CD = ?",
                 {code, demo});
    }
    db->commit();
    return db;
}

// The user's path for 100 Portland cement certificates: on each of the two list pages (50 lots a page) every lot
// ticked and "일괄내부" pressed; each lot is opened (header, item rows, means and judgements), its certificate's item
// bands laid out and chained, filled and prepared. The preview the batch ends in is left out.
void cementBatch(benchmark::State& state, bool postgres)
{
    if (postgres && qEnvironmentVariableIsEmpty("QC_TEST_PG")) {
        state.SkipWithError("QC_TEST_PG is not set");
        return;
    }
    auto db = openCementDatabase(postgres);
    if (!db) {
        state.SkipWithError("no database");
        return;
    }
    const auto preview = formsOn(std::move(db));
    {
        TFQC0_0029_01 form;
        showOnDemoSite(form, AcceptanceDef_Portland());
        QcGridModel& b = *form.b_gr->model();
        const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
        // Declared outside the loop so the counter can report the last iteration's total, and
        // reset inside it so iterations do not add up.
        size_t pages = 0;
        for (auto _ : state) {
            pages = 0;
            // Loading the two list pages is part of the measured time. The first page is loaded
            // explicitly because the previous iteration left the form on the second.
            for (int page = 0; page < 2; ++page) {
                if (page == 1)
                    form.PRE_LOADClick(1);
                else
                    form.List_Load(QString(), QString(), QStringLiteral("=NEXT"), QString(), QString());
                // Ticks are set after each load, on the rows that load has just listed.
                for (int r = 1; r < b.rowCount(); ++r)
                    b.setChecked(cSel, r, true);
                form.Check_PrintClick();
                // Each press must leave only its own pages in the report: 50 + 50 gives the
                // expected 100, whereas a report that kept the first page's lots would give 50 +
                // 100 = 150.
                pages += form.Multi_frxReport->preparedPages().size();
            }
            if (pages != size_t(kLots) || !MessageBox::shownTexts().isEmpty())
                state.SkipWithError(QStringLiteral("printed %1 pages").arg(pages).toStdString().c_str());
        }
        state.counters["certificates"] = double(pages);
    }
    RecordForm::ShowPreview = preview;
    TERPSetData::destroy();
}
void BM_CementBatchPrint100_SQLite(benchmark::State& state)
{
    benchmain::setGoalMs(state, 3000);
    cementBatch(state, false);
}
void BM_CementBatchPrint100_PostgreSQL(benchmark::State& state)
{
    benchmain::setGoalMs(state, 3000);
    cementBatch(state, true);
}
// The batch cases fix their iteration count, so their costly setup is not repeated while the
// library searches for one. The two single-lot cases leave the count to the library, which may
// call them, setup included, several times.
BENCHMARK(BM_CementBatchPrint100_SQLite)->Unit(benchmark::kMillisecond)->Iterations(benchmain::timedRuns(3));
BENCHMARK(BM_OpenLot_SQLite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChartPicture)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchPrint100Lots_SQLite)->Unit(benchmark::kMillisecond)->Iterations(benchmain::timedRuns(3));
BENCHMARK(BM_FormBatchPrintPage_SQLite)->Unit(benchmark::kMillisecond)->Iterations(benchmain::timedRuns(3));

// The PostgreSQL cases exist only where QC_TEST_PG names a server: elsewhere they are not run rather than failed.
void registerPostgresCases()
{
    // The variable is known only at run time, so these cases cannot use the static BENCHMARK
    // macro. main must call this before runSelected.
    if (qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        return;
    benchmark::RegisterBenchmark("BM_CementBatchPrint100_PostgreSQL", BM_CementBatchPrint100_PostgreSQL)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(benchmain::timedRuns(3));
    benchmark::RegisterBenchmark("BM_BatchPrint100Lots_PostgreSQL", BM_BatchPrint100Lots_PostgreSQL)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(benchmain::timedRuns(3));
    benchmark::RegisterBenchmark("BM_FormBatchPrintPage_PostgreSQL", BM_FormBatchPrintPage_PostgreSQL)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(benchmain::timedRuns(3));
}

} // namespace

int main(int argc, char** argv)
{
    // Qt chooses its platform plugin when QApplication is constructed, so the default has to be
    // set before that. A value already in the environment wins, for instance to watch the forms on
    // a real display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before any case runs: the forms are widgets, and
    // applicationDirPath needs it to find the templates.
    QApplication app(argc, argv);
    registerPostgresCases();
    return benchmain::runSelected(&argc, argv);
}
