// Ten years of repeated sieve analyses: 1,000,000 records by default (spread evenly over the days;
// QC_BENCH_SIEVE_RECORDS sets another count), each a copy of the demo record (washed sand, eight sieve rows, five
// trials of which four hold masses) under its own code, date and lot number, on SQLite always and on PostgreSQL when
// QC_TEST_PG names a server. Timed through the form TFQCA_0059_01: a record of the middle year opened (header, sieve
// set with the stored masses, every trial, the averages and the curve), a mass typed (the current trial, the averages,
// the curve), a trial switched, a record saved and shown again, and a page of the list from a date of the middle year.
//
// Goals: every step ≤ 100 ms; open, typing and switching ≤ 50 ms.

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "framework/quality/core/ItemTree.h"
#include "qcdb/core/Sequence.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "testrecords/sieve/PAS_QCA_0059_01.h"
#include "testrecords/sieve/core/SieveTrialProcedures.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace benchfixture;

const QString kPattern = QStringLiteral("QCA005901202603100001"); // the demo record

int recordTotal()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QC_BENCH_SIEVE_RECORDS", &ok);
    return ok && n > 0 ? n : 1000000;
}

int perDay()
{
    return (recordTotal() + kDays - 1) / kDays;
}

// "QCA9": no record of the fixture takes the demo record's code.
QString recordCode(int day, int serial)
{
    return QStringLiteral("QCA9") + kFirstDay.addDays(day).toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(serial, 9, 10, QChar('0'));
}

QString dayDate(int day)
{
    return kFirstDay.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
}

void fillRecords(qcdb::QcDatabase& db)
{
    patternTables_Create(db, perDay());
    const QString code = QStringLiteral("'QCA9' || d.DTC || s.S9");
    patternRows_Repeat(db, "QM_QCA_0059", kPattern,
                       {{"IN_CD", code}, {"INSPT_DT", "d.DT"}, {"LOTNO", "d.DTC || '-' || s.S9"}}, perDay(),
                       recordTotal());
    patternRows_Repeat(db, "QM_QCA_0059_SIEVE", kPattern, {{"IN_CD", code}}, perDay(), recordTotal());
    db.commit();
    patternTables_Drop(db);
}

TFQCA_0059_01* g_form = nullptr; // the form of the running benchmark

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] {
        return openFixture(backend, QStringLiteral("qcbench_sieve_trials_%1").arg(recordTotal()), recordTotal(),
                           fillRecords);
    });
}

// The form shown for one benchmark (it lists and opens the newest record), freed after it.
struct ShownForm
{
    ShownForm()
    {
        g_form = new TFQCA_0059_01;
        g_form->MyProgramId = QStringLiteral("QCA_0059_01");
        g_form->MyModuleCd = QStringLiteral("QMA");
        g_form->MyProductCd = kProduct;
        g_form->MyBuMunCode = kDept;
        g_form->MySubsiteCd = kSite;
        g_form->MyTitle = QStringLiteral("골재다회입도시험");
        g_form->resize(1280, 800);
        g_form->show();
        QApplication::processEvents();
    }
    ~ShownForm()
    {
        delete g_form;
        g_form = nullptr;
    }
};

QcGridModel& grid()
{
    return *g_form->c_gr->model();
}

// The record is open with its sieves and every trial computed: the averaged modulus is shown.
bool opened(const QString& code)
{
    for (int r = 2; r < grid().rowCount(); ++r) {
        if (Grid_GetCellByCol(grid(), QStringLiteral("체크기"), r) == QStringLiteral("조립률"))
            return g_form->openCode() == code && !Grid_GetCellByCol(grid(), QStringLiteral("평균"), r).isEmpty();
    }
    return false;
}

void BM_FormOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 50);
    if (!useBackend(state, backend))
        return;
    ShownForm shown;
    const QString codes[] = {recordCode(kDays / 2, 1), recordCode(kDays / 2, 2)};
    int n = 0;
    for (auto _ : state)
        g_form->Record_Load(codes[n++ % 2]);
    if (!opened(codes[(n - 1) % 2]))
        state.SkipWithError("the record is not shown");
}

void BM_FormTypeMass(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 50);
    if (!useBackend(state, backend))
        return;
    ShownForm shown;
    const QString code = recordCode(kDays / 2, 3);
    g_form->Record_Load(code);
    const int mass = Grid_ColByName(grid(), QStringLiteral("SIEVE_AMT"));
    int n = 0;
    for (auto _ : state) {
        grid().setCellText(mass, 4, QString::number(70 + (n++ % 5))); // never the stored 62
        emit g_form->c_gr->cellChanged(mass, 4);
    }
    if (!opened(code))
        state.SkipWithError("the record is not shown");
    else if (!g_form->isModified())
        state.SkipWithError("the typed mass did not count");
    g_form->Record_Load(code); // the edit is dropped
}

void BM_FormTrialSwitch(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 50);
    if (!useBackend(state, backend))
        return;
    ShownForm shown;
    const QString code = recordCode(kDays / 2, 4);
    g_form->Record_Load(code);
    int n = 0;
    for (auto _ : state)
        g_form->trialGrid->chooseRadioItem(1, 0, 1 + n++ % 2);
    if (g_form->currentTrial() < 2)
        state.SkipWithError("no trial switched");
}

void BM_FormSave(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    ShownForm shown;
    // A record of the next day: the check's small scale keeps four records a day, and the cases above take them.
    const QString code = recordCode(kDays / 2 + 1, 1);
    g_form->Record_Load(code);
    if (g_form->openCode() != code) {
        state.SkipWithError("the record is not opened");
        return;
    }
    const int mass = Grid_ColByName(grid(), QStringLiteral("SIEVE_AMT"));
    int n = 0;
    for (auto _ : state) {
        grid().setCellText(mass, 4, QString::number(90 + (n++ % 5)));
        emit g_form->c_gr->cellChanged(mass, 4);
        QString status;
        g_form->Record_Save(status);
        if (status != QStringLiteral("성공")) {
            state.SkipWithError("save failed");
            break;
        }
    }
    if (!opened(code) || g_form->isModified())
        state.SkipWithError("the record is not shown as saved");
}

void BM_ListPage(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    ShownForm shown;
    const int day = kDays / 2;
    for (auto _ : state)
        g_form->List_Load(dayDate(day), recordCode(day, 1), QStringLiteral("=NEXT"), QString(), QString());
    if (g_form->listCount() < 50)
        state.SkipWithError(qPrintable(QStringLiteral("%1 rows listed").arg(g_form->listCount())));
}

void registerBenchmarks()
{
    benchmain::Benchmarks_PerBackend({{"BM_FormOpen", BM_FormOpen},
                                      {"BM_FormTypeMass", BM_FormTypeMass},
                                      {"BM_FormTrialSwitch", BM_FormTrialSwitch},
                                      {"BM_FormSave", BM_FormSave},
                                      {"BM_ListPage", BM_ListPage}});
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            qcdb::registerCoreProcedures();
            registerItemTreeProcedures();
            registerTestRecordProcedures();
            registerSieveTrialProcedures();
        },
        registerBenchmarks, true);
}
