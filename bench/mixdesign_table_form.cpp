// The table of specified mixes at real scale: the ten years of mix designs (MixDesignFixture.h: a thousand designs,
// every specified one with a mix table of 700 to 999 rows), on SQLite always and on PostgreSQL when QC_TEST_PG names a
// server. The form is timed as a lab user meets it: shown from the menu with every specified design of the period
// listed and the newest design number's table read, each column in its design's format, the unused slots hidden; and a
// move to another design number of the list.
//
// The fixture numbers its designs by month, so a number carries about four specified designs and their trial designs
// (3,672 rows for the numbers timed): the heavy cases. A plant's design number holds one design of 700 to 999 rows:
// the "OneDesign" cases give the three newest specified designs numbers of their own for their run, inside a
// transaction they roll back, so that the fixture other benches read stays as it is.
//
// Goal: each within 100 ms.

#include "FormBenchMain.h"
#include "MixDesignFixture.h"
#include "framework/core/GridAccess.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/table/PAS_QCG_0002_01.h"
#include "qcdb/core/Sequence.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace benchfixture;
using namespace mixbench;

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(
        state, backend, [&] { return openFixture(backend, designFixtureName(), designCount(), fillDesigns); });
}

std::unique_ptr<TFQCG_0002_01> openForm()
{
    auto form = std::make_unique<TFQCG_0002_01>();
    form->MyProgramId = form->MyProgCd = QStringLiteral("QCG_0002_01");
    form->MyModuleCd = QStringLiteral("QMG");
    form->MyProductCd = kProduct;
    form->MyBuMunCode = kDept;
    form->MySubsiteCd = kSite;
    form->MyTitle = QStringLiteral("시방배합표");
    form->resize(1300, 800);
    form->show();
    QApplication::processEvents(); // laid out and painted, as the user first sees it
    return form;
}

// The rows the form must show for the design number of a list row: every row stored under that number.
int storedRows(const QString& serkeNo)
{
    qcdb::QcDatabase& db = *TERPSetData::instance()->QC_Database;
    return db
        .scalar(QStringLiteral("SELECT COUNT(*) FROM QM_QCG_0001_TABLE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                               "PRODUCT_CD = ? AND SERKE_NO = ?"),
                {kDept, kSite, kProduct, serkeNo})
        .toInt();
}

int specifiedDesigns()
{
    int n = 0;
    for (int k = 0; k < designCount(); ++k)
        n += designOf(k).specified ? 1 : 0;
    return n;
}

// The rows shown and their check: the count of the number's stored rows, and a formatted quantity in the first.
QString checkShown(TFQCG_0002_01& form)
{
    const QcGridModel& t = *form.sb_table_in_gr->model();
    const QString no = Grid_GetCellByCol(*form.Serke_Data_gr->model(), QStringLiteral("SERKE_NO"), 1);
    const int shown = Grid_GetCellByCol(t, QStringLiteral("SERKE_CD"), 1).isEmpty() ? 0 : t.rowCount() - 1;
    if (no.isEmpty() || shown != storedRows(no) || shown < 700)
        return QStringLiteral("design number '%1': %2 rows shown, %3 stored").arg(no).arg(shown).arg(storedRows(no));
    if (Grid_GetCellByCol(t, QStringLiteral("C1"), 1).isEmpty() ||
        Grid_GetCellByCol(t, QStringLiteral("AD1"), 1).count(u'.') != 1)
        return QStringLiteral("quantities not formatted: C1 '%1', AD1 '%2'")
            .arg(Grid_GetCellByCol(t, QStringLiteral("C1"), 1), Grid_GetCellByCol(t, QStringLiteral("AD1"), 1));
    return QString();
}

// The three newest specified designs (list rows 1 to 3) each under a number of its own ("<month>-<NO>"), with their
// mix-table rows, until the object goes: the change is never committed.
class OwnNumbers
{
public:
    OwnNumbers() : m_db(*TERPSetData::instance()->QC_Database)
    {
        const qcdb::RowSet newest = m_db.select(
            QStringLiteral("SELECT IN_CD, SERKE_NO, SERKE_NO2 FROM QM_QCG_0001 WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                           "AND PRODUCT_CD = ? AND KIND = ? ORDER BY SERKE_DT DESC, SERKE_NO DESC, IN_CD DESC"),
            {kDept, kSite, kProduct, kSpecified});
        m_db.beginWrite();
        for (int i = 0; i < 3 && i < newest.size(); ++i) {
            const QString own = newest.text(i, 1) + QStringLiteral("-") + newest.text(i, 2);
            for (const char* table : {"QM_QCG_0001", "QM_QCG_0001_TABLE"})
                m_db.exec(QStringLiteral("UPDATE %1 SET SERKE_NO = ? WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                                         "PRODUCT_CD = ? AND IN_CD = ?")
                              .arg(QLatin1String(table)),
                          {own, kDept, kSite, kProduct, newest.text(i, 0)});
            numbers << own;
        }
    }
    ~OwnNumbers() { m_db.rollback(); }
    OwnNumbers(const OwnNumbers&) = delete;
    OwnNumbers& operator=(const OwnNumbers&) = delete;

    QStringList numbers;

private:
    qcdb::QcDatabase& m_db;
};

// The designs whose rows the shown number carries: one for the "OneDesign" cases.
int designsShown(TFQCG_0002_01& form)
{
    const QString no = Grid_GetCellByCol(*form.Serke_Data_gr->model(), QStringLiteral("SERKE_NO"), 1);
    return TERPSetData::instance()
        ->QC_Database
        ->scalar(QStringLiteral("SELECT COUNT(DISTINCT IN_CD) FROM QM_QCG_0001_TABLE WHERE 부문코드 = ? AND "
                                "SUBSITE_CD = ? AND PRODUCT_CD = ? AND SERKE_NO = ?"),
                 {kDept, kSite, kProduct, no})
        .toInt();
}

void BM_TableFormOpen(benchmark::State& state, const std::string& backend, bool oneDesign)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<OwnNumbers> own;
    if (oneDesign)
        own = std::make_unique<OwnNumbers>();
    openForm(); // the first open of a process also loads fonts and resources
    int listed = 0;
    QString problem;
    qcdb::QcDatabase& db = *TERPSetData::instance()->QC_Database;
    quint64 statements = 0;
    for (auto _ : state) {
        const quint64 before = db.statementCount();
        std::unique_ptr<TFQCG_0002_01> form = openForm();
        state.PauseTiming();
        statements = db.statementCount() - before;
        const QcGridModel& list = *form->in_b_gr->model();
        listed = 0;
        for (int r = 1; r < list.rowCount(); ++r)
            listed += Grid_GetCellByCol(list, QStringLiteral("SERKE_NO"), r).isEmpty() ? 0 : 1;
        problem = checkShown(*form);
        if (oneDesign && designsShown(*form) != 1)
            problem += QStringLiteral(" %1 designs under the number shown").arg(designsShown(*form));
        form.reset();
        state.ResumeTiming();
    }
    if (listed != specifiedDesigns())
        problem += QStringLiteral(" %1 designs listed, not %2").arg(listed).arg(specifiedDesigns());
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
    state.counters["listed"] = listed;
    state.counters["statements"] = double(statements);
}

// Another design number of the list picked (two taken in turn; in the heavy case each number holds several designs'
// tables, with oneDesign one design each).
void BM_TableRowChange(benchmark::State& state, const std::string& backend, bool oneDesign)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<OwnNumbers> own;
    if (oneDesign)
        own = std::make_unique<OwnNumbers>();
    std::unique_ptr<TFQCG_0002_01> form = openForm();
    const int rows[] = {2, 3};
    int k = 0;
    QString problem;
    for (auto _ : state) {
        form->Row_Load(rows[k]);
        k = 1 - k;
        // Both numbers are checked, each once, outside the timing.
        if (state.iterations() < 2) {
            state.PauseTiming();
            problem += checkShown(*form);
            if (oneDesign && designsShown(*form) != 1)
                problem += QStringLiteral(" %1 designs under the number shown").arg(designsShown(*form));
            state.ResumeTiming();
        }
    }
    problem += checkShown(*form);
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
    state.counters["rows"] = form->sb_table_in_gr->model()->rowCount() - 1;
    form.reset();
}

void registerBenchmarks()
{
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends) {
        for (const bool one : {false, true}) {
            const std::string tail = (one ? "OneDesign/" : "/") + b;
            // Median of 15 single runs, as a user would time them one after another.
            benchmark::RegisterBenchmark(("BM_TableFormOpen" + tail).c_str(), BM_TableFormOpen, b, one)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1)
                ->Repetitions(benchmain::timedRuns(15))
                ->ReportAggregatesOnly(true);
            benchmark::RegisterBenchmark(("BM_TableRowChange" + tail).c_str(), BM_TableRowChange, b, one)
                ->Unit(benchmark::kMillisecond);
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
            registerMixDesignProcedures();
            registerMasterProcedures();
        },
        registerBenchmarks, true);
}
