// Ten years of fine-aggregate density records (1,000,000 by default, RecordFixture.h) through the program's own
// form, as a lab user meets them: the form opened from the menu with its first list page, the Save button (save,
// then reload), and a batch print of real records to PDF. Runs on SQLite always and on PostgreSQL when QC_TEST_PG
// names a server.
//
// Goals: form open within 100 ms; Save within 20 ms on SQLite and 50 ms on PostgreSQL; 100 pages within 3 s.
//
// The form is driven only by what the program itself uses: the program id through the program table and the form
// factory, its widgets by object name, its buttons by click. The preview the batch print ends in is replaced by the
// PDF export the preview offers.

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/quality/core/ItemTree.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "shell/ProgramForms.h"
#include "shell/core/ProgramTable.h"
#include "testrecords/TestRecordForm.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QToolButton>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

namespace {

using namespace benchfixture;

// The data module of the program, connected to the fixture of one backend at a time.
bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] { return openFixture(backend); });
}

qcdb::QcDatabase& currentDb()
{
    return *TERPSetData::instance()->QC_Database;
}

// The form as the main window opens it: the program table names the class, the factory creates it, the context is
// the menu's, then it is shown and painted.
TFmProgram* openForm()
{
    TFmProgram* form = ProgramForms_Create(Program_FormClass(kProgram));
    if (!form)
        return nullptr;
    form->MyProgramId = kProgram;
    form->MyModuleCd = QStringLiteral("QM");
    form->MyProductCd = kProduct;
    form->MyBuMunCode = kDept;
    form->MySubsiteCd = kSite;
    form->MyTitle = QStringLiteral("잔골재 밀도 및 흡수율 시험");
    form->show();
    QApplication::processEvents(); // laid out and painted, as the user first sees it
    return form;
}

QcGridModel* grid(TFmProgram* form, const char* name)
{
    auto* g = form->findChild<QcGrid*>(QString::fromLatin1(name));
    return g ? g->model() : nullptr;
}

// Records listed on the form's page.
int listedRecords(TFmProgram* form)
{
    QcGridModel* b = grid(form, "b_gr");
    if (!b)
        return -1;
    int n = 0;
    for (int r = 1; r < b->rowCount(); ++r)
        if (!Grid_GetCellByCol(*b, QStringLiteral("IN_CD"), r).isEmpty())
            ++n;
    return n;
}

void click(TFmProgram* form, const char* button)
{
    if (auto* b = form->findChild<QToolButton*>(QString::fromLatin1(button)))
        b->click();
}

void BM_FormOpenFirstPage(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    delete openForm(); // the first open of a process also loads fonts and the form's resources
    for (auto _ : state) {
        TFmProgram* form = openForm();
        state.PauseTiming();
        const int listed = form ? listedRecords(form) : -1;
        const QString code = form ? Grid_GetNamed(*grid(form, "a_gr"), QStringLiteral("IN_CD")) : QString();
        delete form;
        state.ResumeTiming();
        if (listed != 50 || code.isEmpty()) {
            state.SkipWithError("the form did not show a page of 50 records with the newest one open");
            return;
        }
    }
}

void BM_SaveButtonRoundTrip(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, backend == "SQLite" ? 20 : 50);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<TFmProgram> form(openForm());
    QcGridModel* c = form ? grid(form.get(), "c_gr") : nullptr;
    if (!c) {
        state.SkipWithError("the form did not open");
        return;
    }
    const QString code = Grid_GetNamed(*grid(form.get(), "a_gr"), QStringLiteral("IN_CD"));
    auto* cGrid = form->findChild<QcGrid*>(QStringLiteral("c_gr"));
    MessageBox::clear();
    int n = 0;
    QString typed;
    for (auto _ : state) {
        state.PauseTiming();
        // A reading typed as the grid delivers it: written, then reported as changed.
        typed = (++n % 2) ? QStringLiteral("500.1") : QStringLiteral("500.0");
        Grid_SetCellByNames(*c, QStringLiteral("1회"), QStringLiteral("M"), typed);
        emit cGrid->cellChanged(Grid_ColByName(*c, QStringLiteral("1회")), Grid_RowByName(*c, QStringLiteral("M")));
        state.ResumeTiming();
        click(form.get(), "Btn_Save");
    }
    const QString stored = currentDb()
                               .scalar("SELECT M1 FROM " + kTable +
                                           " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ?",
                                       {kDept, kSite, kProduct, code})
                               .toString();
    if (stored != typed || !MessageBox::shownTexts().isEmpty())
        state.SkipWithError("the typed reading was not saved");
}

int pdfPages(const QString& file)
{
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray pdf = f.readAll();
    int pages = 0;
    for (qsizetype at = pdf.indexOf("/Type /Page"); at >= 0; at = pdf.indexOf("/Type /Page", at + 1))
        if (pdf.mid(at + 11, 1) != "s")
            ++pages;
    return pages;
}

// "일괄내부" on two full list pages: every row ticked, the batch printed, the PDF written; then the next page.
void BM_BatchPrint100Pages(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 3000);
    if (!useBackend(state, backend))
        return;
    std::unique_ptr<TFmProgram> form(openForm());
    QcGridModel* b = form ? grid(form.get(), "b_gr") : nullptr;
    if (!b) {
        state.SkipWithError("the form did not open");
        return;
    }
    QTemporaryDir out;
    int batch = 0;
    int pages = 0;
    const auto savedPreview = TestRecordForm::ShowPreview;
    TestRecordForm::ShowPreview = [&](Report& report, QWidget*) {
        const QString file = out.filePath(QStringLiteral("batch%1.pdf").arg(++batch));
        if (exportReportPdf(report, file))
            pages += pdfPages(file);
    };
    const int cSel = Grid_ColByName(*b, QStringLiteral("선택"));
    MessageBox::clear();
    for (auto _ : state) {
        state.PauseTiming();
        pages = 0;
        click(form.get(), "PRE_LOAD"); // back to the first page
        state.ResumeTiming();
        for (int page = 0; page < 2; ++page) {
            if (page == 1)
                click(form.get(), "NEXT_LOAD");
            for (int r = 1; r < b->rowCount(); ++r)
                b->setChecked(cSel, r, true);
            click(form.get(), "Check_Print");
        }
        state.PauseTiming();
        if (pages != 100) {
            state.SkipWithError(qPrintable(QStringLiteral("the PDFs hold %1 pages, not 100").arg(pages)));
            break;
        }
        state.ResumeTiming();
    }
    TestRecordForm::ShowPreview = savedPreview;
    state.counters["pages"] = pages;
    if (!MessageBox::shownTexts().isEmpty())
        state.SkipWithError(qPrintable(MessageBox::shownTexts().join(" | ")));
}

void registerBenchmarks()
{
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends) {
        // Median of 15 single runs, as a user would time them one after another.
        benchmark::RegisterBenchmark(("BM_FormOpenFirstPage/" + b).c_str(), BM_FormOpenFirstPage, b)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(benchmain::timedRuns(15))
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("BM_SaveButtonRoundTrip/" + b).c_str(), BM_SaveButtonRoundTrip, b)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(benchmain::timedRuns(15))
            ->ReportAggregatesOnly(true);
        benchmark::RegisterBenchmark(("BM_BatchPrint100Pages/" + b).c_str(), BM_BatchPrint100Pages, b)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(benchmain::timedRuns(3))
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
            registerItemTreeProcedures();
            registerReportProcedures();
            registerTestRecordProcedures();
        },
        registerBenchmarks, false);
}
