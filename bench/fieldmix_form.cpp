// The field-mix design form at real scale: ten years of field-mix records of the demo plant (ten a day, 25 mixes
// each: 36,500 records and 912,500 mixes) on the demo designs and process-option set, and one record of 30 mixes in
// the middle of the ten years. SQLite always, PostgreSQL when QC_TEST_PG names a server. The fixture lives in
// build/bench-data (fmform_bench_field_mix_*) and on the server; delete it after a run.
//
// Goal: opening a record of 30 mixes (header, grading, option set, mixes, every mix computed with its specified mix
// read again) within 100 ms; the form's first show as well.

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "fieldmix/daily/PAS_QCC_0006_01.h"
#include "fieldmix/daily/core/FieldMixRecords.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/Sequence.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using benchfixture::kDept;
using benchfixture::kProduct;
using benchfixture::kSite;

// Counted from 2016-01-01, day numbers run from 0 to 3649, so the last filled day is 2025-12-28.
constexpr int kDays = 3650;
constexpr int kPerDay = 10;
constexpr int kMixes = 25;
// Same shape as the generated codes: QCCF, the day without hyphens, nine digits. Generated records
// of a day end in 0 to 9, so 30 cannot collide with one of them.
const QString kMiddleRecord = QStringLiteral("QCCF20210101000000030");

QString fixtureName()
{
    return QStringLiteral("fmform_bench_field_mix_%1").arg(kDays * kPerDay);
}

// Builds the fixture inside the database: each bulk insert derives its rows from a row number I,
// so no row crosses from C++. The lambdas return SQL text, not values, and hide the differences
// between the two dialects.
void fill(qcdb::QcDatabase& db)
{
    const bool pg = db.backend() == qcdb::Backend::PostgreSQL;
    // n is an SQL expression giving whole days since 2016-01-01, and both forms yield yyyy-mm-dd
    // text; 1827 gives 2021-01-01.
    auto day = [pg](const QString& n) {
        return pg ? "to_char(DATE '2016-01-01' + (" + n + ")::int, 'YYYY-MM-DD')"
                  : "date('2016-01-01', '+' || (" + n + ") || ' days')";
    };
    auto pad = [pg](const QString& n, int width) {
        return pg ? "lpad((" + n + ")::text, " + QString::number(width) + ", '0')"
                  : "printf('%0" + QString::number(width) + "d', " + n + ")";
    };
    // The recursion adds I + 1 while I < count - 1, so N holds 0 to count - 1; numbers(30) ends at
    // 29. The text goes between an INSERT's column list and its SELECT.
    auto numbers = [](int count) {
        return "WITH RECURSIVE N(I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < " +
               QString::number(count - 1) + ") ";
    };
    // Values of the first three columns in every insert below; the column lists must keep that
    // order.
    const QString head = "'" + kDept + "', '" + kSite + "', '" + kProduct + "', ";
    db.beginWrite();
    // Ten records a day by integer division: I = 12 falls on day 1 as number 2, giving
    // QCCF20160102000000002.
    const QString code = "'QCCF' || replace(" + day("I / 10") + ", '-', '') || " + pad("I % 10", 9);
    db.exec("INSERT INTO QM_QCC_0006 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO, BP_DIV, INSPT_TIME, "
            "OPTION_CD, SERKE_NO, M3, S1_ITEM_CD, S1_ITEM_NM, S1_ITEMG_NM, BG1_ITEM_CD, BG1_ITEM_NM, BG1_ITEMG_NM, A0, "
            "B0, C0, D0, SG1_BI, BG1_BI, W1_BI, LBL_A0, LBL_B0, LBL_C0, LBL_D0, LBL_CEMENT1, LBL_WATER1, LBL_SG1, "
            "LBL_BG1, LBL_AD1) " +
            numbers(kDays * kPerDay) + "SELECT " + head + code + ", " + day("I / 10") +
            ", 'L-' || I, '1호기', '08:30', '1', '2026-01', '1', '1001', '세척사(서해 태안)', '세척사', '2001', "
            "'부순자갈 25mm(세종석산)', '부순굵은골재 25mm', '3.2', '4.5', '4.8', '0.6', '100', '100', '100', 'a', "
            "'b', 'c', 'd', 'C', 'W', 'S', 'G', 'AD' FROM N");
    // Turns the record's code into that of the record owning mix I, by putting I / 25 where the
    // record number stood. Mix 312 belongs to record 12, and so gets the code ending in
    // 0102000000002. The replacement is textual: it needs "I / 10" and "I % 10" spelled exactly so
    // in the code expression, and 25 must stay equal to kMixes.
    const QString mixCode = QString(code).replace("I / 10", "(I / 25) / 10").replace("I % 10", "(I / 25) % 10");
    db.exec("INSERT INTO QM_QCC_0006_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, SERKE_NO, SERKE_CD, "
            "BEAHAPBI, OPTION_CD, LBL_C1, LBL_W1, LBL_S1, LBL_G1, LBL_AD1, CB1_C1, CB1_W1, CB1_S1, CB1_G1, CB1_AD1, "
            "ORD_NO) " +
            numbers(kDays * kPerDay * kMixes) + "SELECT " + head + mixCode + ", 'QCCD' || " + pad("I", 17) +
            ", '2026-01', '' || (I % 2 + 1), '25-24-150', '1', 'C', 'W', 'S', 'G', 'AD', '343', '175', '851', "
            "'921', '2.06', I % 25 FROM N");
    // The record of 30 mixes.
    db.exec("INSERT INTO QM_QCC_0006 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO, BP_DIV, INSPT_TIME, "
            "OPTION_CD, SERKE_NO, M3, A0, B0, C0, D0, LBL_CEMENT1, LBL_WATER1, LBL_SG1, LBL_BG1, LBL_AD1) VALUES (" +
            head + "'" + kMiddleRecord +
            "', '2021-01-01', 'L-30', '1호기', '09:00', '1', '2026-01', '1', '3.2', '4.5', '4.8', '0.6', 'C', 'W', "
            "'S', 'G', 'AD')");
    // The QCCX prefix keeps these sub-codes apart from the QCCD ones, which use the same numbers 0
    // to 29. No CB1 quantities are stored here, unlike in the bulk rows.
    db.exec("INSERT INTO QM_QCC_0006_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, SERKE_NO, SERKE_CD, "
            "BEAHAPBI, OPTION_CD, ORD_NO) " +
            numbers(30) + "SELECT " + head + "'" + kMiddleRecord + "', 'QCCX' || " + pad("I", 17) +
            ", '2026-01', '' || (I % 2 + 1), '', '1', I FROM N");
    db.commit();
}

// On false the callers return at once, before any form is created.
bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FormBench_UseFixture(state, backend, [&] {
        return benchfixture::openFixture(backend, fixtureName(), kDays * kPerDay * kMixes, fill);
    });
}

// The caller owns the returned form. The codes are set before show() because showing the form
// already loads a record: BM_FormOpen counts computed mixes without calling Record_Load.
TFQCC_0006_01* openForm()
{
    auto* form = new TFQCC_0006_01;
    form->MyProgramId = QStringLiteral("QCC_0006_01");
    form->MyModuleCd = QStringLiteral("QMC");
    form->MyProductCd = kProduct;
    form->MyBuMunCode = kDept;
    form->MySubsiteCd = kSite;
    form->MyTitle = QStringLiteral("현장배합설계");
    form->resize(1200, 800);
    form->show();
    // Runs the events the show has queued, so their work falls within the measured opening.
    QApplication::processEvents();
    return form;
}

// Mixes of the open record whose field mix was computed.
int computedMixes(TFQCC_0006_01* form)
{
    const QcGridModel& c = *form->c_gr->model();
    int n = 0;
    // Mixes start at grid row 2, which is why BM_FormOpen subtracts 2 from the row count: 25 mixes
    // make 27 rows. A mix counts only when both its C1 and S1 cells are filled.
    for (int r = 2; r < c.rowCount(); ++r)
        if (!Grid_GetCellByCol(c, QStringLiteral("C1"), r).isEmpty() &&
            !Grid_GetCellByCol(c, QStringLiteral("S1"), r).isEmpty())
            ++n;
    return n;
}

void BM_FormOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    delete openForm(); // the first open of a process also loads fonts and resources
    // Kept from the last opening for the check after the loop, where zero mixes is an error of its
    // own; otherwise an empty grid would pass as 0 of 0.
    int mixes = 0, rows = 0;
    for (auto _ : state) {
        TFQCC_0006_01* form = openForm();
        // Counting the cells and destroying the form stay out of the measured time.
        state.PauseTiming();
        mixes = computedMixes(form);
        rows = form->c_gr->model()->rowCount() - 2;
        delete form;
        state.ResumeTiming();
    }
    // The newest record is opened with every mix computed.
    if (mixes == 0 || mixes != rows)
        state.SkipWithError(qPrintable(QStringLiteral("%1 of %2 mixes computed").arg(mixes).arg(rows)));
}

void BM_OpenRecordOf30Mixes(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    // One form serves all iterations and is opened before the loop, so only Record_Load is timed.
    std::unique_ptr<TFQCC_0006_01> form(openForm());
    qcdb::QcDatabase& db = *TERPSetData::instance()->QC_Database;
    quint64 statements = 0;
    for (auto _ : state) {
        // The counter runs on across loads, so the difference gives the statements of one load;
        // the last iteration's figure is reported.
        const quint64 before = db.statementCount();
        form->Record_Load(kMiddleRecord);
        statements = db.statementCount() - before;
    }
    const int mixes = computedMixes(form.get());
    if (form->openCode() != kMiddleRecord || mixes != 30)
        state.SkipWithError(qPrintable(QStringLiteral("%1 mixes computed, not 30").arg(mixes)));
    state.counters["statements"] = double(statements);
}

void registerBenchmarks()
{
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends) {
        benchmark::RegisterBenchmark(("BM_OpenRecordOf30Mixes/" + b).c_str(), BM_OpenRecordOf30Mixes, b)
            ->Unit(benchmark::kMillisecond);
        // Each repetition calls BM_FormOpen afresh: one untimed opening to warm up, then a single
        // timed one. The spread therefore comes from the repetitions, and only their aggregates
        // are printed.
        benchmark::RegisterBenchmark(("BM_FieldMixFormOpen/" + b).c_str(), BM_FormOpen, b)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(benchmain::timedRuns(10))
            ->ReportAggregatesOnly(true);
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
            registerFieldMixRecordProcedures();
        },
        registerBenchmarks, true);
}
