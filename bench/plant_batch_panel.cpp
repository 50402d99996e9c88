// The panel record and the batch record of the batching plant at real scale: ten years of stored batches
// (WeighDataFixture.h: 22,000,000 batches, 15 materials each) on SQLite always and on PostgreSQL when QC_TEST_PG names
// a server. Timed as the forms meet them, each on the middle day of the ten years (its month, its year):
//   BM_DayPanel      the day's batches of plant A read, laid out as the panel grid's rows (three a batch) and handed
//                    to a grid model as the form's grid takes them;
//   BM_MonthMarks    the days of the month that hold batches;
//   BM_PerBatch, BM_PerLoad, BM_PerPlan   the day's analysis by batch, load and plan (query, three rows a record,
//                    handed to a grid model);
//   BM_DayViewOfMonth, BM_MonthViewOfYear the period views with their total row;
//   BM_BatchRecordDay the older form's error rows of every batch of a 1,100-batch day against the set values.
// Each run checks what it produced (the number of rows, an error row written) and stops with an error otherwise.
//
// Goals: each ≤ 100 ms.

#include "FormBenchMain.h"
#include "WeighDataFixture.h"
#include "erpdb/core/BatchDaySums.h"
#include "plant/batch/core/BatchAnalysis.h"
#include "plant/batch/core/BatchPanelGrids.h"
#include "plant/batch/core/BatchPanelQueries.h"
#include "plant/batch/core/BatchRecordMix.h"
#include "qcdb/core/ColumnSet.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/RowSet.h"
#include "widgets/core/QcGridModel.h"

#include <QCoreApplication>
#include <QSet>
#include <benchmark/benchmark.h>
#include <map>

namespace {

using namespace batchpanel;
using namespace batchrecord;

std::map<std::string, std::unique_ptr<qcdb::QcDatabase>>& fixtures()
{
    static std::map<std::string, std::unique_ptr<qcdb::QcDatabase>> open;
    return open;
}

qcdb::QcDatabase* fixture(benchmark::State& state, const std::string& backend)
{
    try {
        auto& db = fixtures()[backend];
        if (!db)
            db = wdbench::open(backend);
        return db.get();
    } catch (const qcdb::DbError& e) {
        state.SkipWithError(qPrintable(e.text()));
        return nullptr;
    }
}

QStringList analysisColumns()
{
    QStringList c{QString(), "GUBUN", "P_DATE", "P_YNO", "P_PANNAP", "P_NOBNO", "P_TIMECNO", "P_SNOTYPE", "P_M3"};
    c << materialColumns() << "P_PLANT";
    return c;
}

QString middleDay()
{
    return wdbench::dayText(wdbench::middleDay());
}

int plantABatches()
{
    int n = 0;
    for (int s = 1; s <= wdbench::perDay(); ++s)
        n += wdbench::plantOf(s) == "A";
    return n;
}

void fail(benchmark::State& state, const QString& what)
{
    state.SkipWithError(qPrintable(what));
}

// A grid laid out as the form lays its batch grids out: a header row of the column names, one empty data row.
void layOut(QcGridModel& grid, const QStringList& columns)
{
    grid.beginUpdate();
    grid.setRowCount(2);
    grid.clear();
    grid.setColCount(int(columns.size()));
    grid.setFixedRows(1);
    grid.setFixedCols(1);
    grid.setColumnHeaders(columns);
    grid.endUpdate();
}

QString cell(const QcGridModel& grid, const QString& column, int row)
{
    return grid.cellText(int(grid.columnHeaders().indexOf(column)), row);
}

// The weighed row of the day's batch of this serial says what the fixture wrote (WeighDataFixture.h's swing around the
// set mass), each mass as the text of its 15 significant digits.
bool weighedRowAsWritten(const QcGridModel& grid, int row, int serial)
{
    for (const auto& [slot, mass] : wdbench::weighedSlots()) {
        const double set = mass * 3;
        const double swing = ((serial * 7 + slot.size() * 3) % 9 - 4) * set / 400.0;
        if (cell(grid, "P_" + slot, row) != QString::number(set + swing, 'g', 15))
            return false;
    }
    return cell(grid, "GUBUN", row) == "계량값";
}

void BM_DayPanel(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    qcdb::QcDatabase* db = fixture(state, backend);
    if (!db)
        return;
    QStringList cols = analysisColumns();
    cols << gradingColumns() << "색";
    QcGridModel grid;
    for (auto _ : state) {
        // As the form lays a day out: the grid laid out anew, its columns sorted once, then the batches.
        layOut(grid, cols);
        const PanelLayout layout = panelLayout(cols);
        const Query q = storedBatchesQuery(middleDay(), "A", "전체", PanelSort::Time);
        const QList<BatchFields> batches = batchRows(qcdb::selectColumns(*db, q.sql, q.binds));
        grid.beginUpdate();
        {
            BatchRowWriter writer(grid, batches.size() * panelRowCount(true));
            QList<GridRow> rows;
            for (const BatchFields& b : batches) {
                PanelBatch_GridRows(b, layout, true, &rows);
                writer.append(rows);
            }
        }
        grid.endUpdate();
        planNumbers(*db, middleDay(), "A");
        const int rows = grid.rowCount() - 1;
        // The first two batches, serials 1 and 2.
        const bool written = weighedRowAsWritten(grid, 3, 1) && weighedRowAsWritten(grid, 6, 2);
        if (rows != 3 * plantABatches() || !written) {
            fail(state, QStringLiteral("%1 panel rows, not %2%3")
                            .arg(rows)
                            .arg(3 * plantABatches())
                            .arg(written ? "" : "; a weighed mass not as written"));
            break;
        }
    }
}

void BM_MonthMarks(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    qcdb::QcDatabase* db = fixture(state, backend);
    if (!db)
        return;
    for (auto _ : state)
        if (storedDays(*db, middleDay().left(6)).size() < 28) {
            fail(state, "a month of the fixture without its days");
            break;
        }
}

void analyse(benchmark::State& state, const std::string& backend, const AnalysisRequest& r, int expectRecords)
{
    qcdb::QcDatabase* db = fixture(state, backend);
    if (!db)
        return;
    const QStringList cols = analysisColumns();
    const int c1 = int(cols.indexOf("P_C1"));
    AnalysisRequest request = r;
    QcGridModel grid;
    for (auto _ : state) {
        // As the form asks: whether the database keeps day sums is looked up on every analysis.
        layOut(grid, cols);
        request.daySums = isPeriodView(r.view) && erpdb::batchDaySumsKept(*db);
        const Query q = analysisQuery(request);
        QList<BatchFields> records = batchRows(qcdb::selectColumns(*db, q.sql, q.binds));
        if (const std::optional<Query> t = totalQuery(request))
            records << batchRows(db->select(t->sql, t->binds));
        grid.beginUpdate();
        {
            BatchRowWriter writer(grid, records.size() * 3);
            QList<GridRow> rows;
            QSet<QString> unmatched;
            for (const BatchFields& rec : records) {
                Batch_AnalyseGrid(rec, cols, false, &rows, &unmatched);
                writer.append(rows);
            }
        }
        grid.endUpdate();
        int written = 0;
        for (int row = 3; row < grid.rowCount(); row += 3)
            written += grid.cellText(c1, row).isEmpty() ? 0 : 1;
        if (records.size() != expectRecords || written != expectRecords) {
            fail(state, QStringLiteral("%1 records (%2 with an error), not %3")
                            .arg(records.size())
                            .arg(written)
                            .arg(expectRecords));
            break;
        }
    }
}

AnalysisRequest dayRequest(AnalysisView view)
{
    AnalysisRequest r;
    r.view = view;
    r.day = middleDay();
    r.plant = "A";
    return r;
}

void BM_PerBatch(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    analyse(state, backend, dayRequest(AnalysisView::PerBatch), plantABatches());
}

void BM_PerLoad(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    analyse(state, backend, dayRequest(AnalysisView::PerLoad), plantABatches() / wdbench::kBatchesPerLoad);
}

void BM_PerPlan(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    qcdb::QcDatabase* db = fixture(state, backend);
    if (!db)
        return;
    const int plans = db->scalar("SELECT COUNT(DISTINCT P_YNO) FROM 배차BP자료 WHERE 제품구분코드 = '3' AND "
                                 "P_DATE = ? AND P_PLANT = 'A'",
                                 {middleDay()})
                          .toInt();
    analyse(state, backend, dayRequest(AnalysisView::PerPlan), plans);
}

void BM_DayViewOfMonth(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    const QDate d = QDate::fromString(middleDay(), "yyyyMMdd");
    AnalysisRequest r = dayRequest(AnalysisView::PerDay);
    r.from = QDate(d.year(), d.month(), 1).toString("yyyyMMdd");
    r.to = QDate(d.year(), d.month(), d.daysInMonth()).toString("yyyyMMdd");
    // Every day of the month holds batches in the ten years; a fixture of fewer days may end or start within it.
    int days = 0;
    for (int day = 0; day < wdbench::dayCount(); ++day) {
        const QDate shown = wdbench::kFirstDay.addDays(day);
        days += shown.year() == d.year() && shown.month() == d.month() ? 1 : 0;
    }
    analyse(state, backend, r, days + 1);
}

void BM_MonthViewOfYear(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    const QDate d = QDate::fromString(middleDay(), "yyyyMMdd");
    AnalysisRequest r = dayRequest(AnalysisView::PerMonth);
    r.from = monthStart(QString::number(d.year()) + "-01");
    r.to = monthEnd(QString::number(d.year()) + "-12");
    // Every month of the year holds batches in the ten years; a fixture of fewer days holds some of them.
    QSet<int> months;
    for (int day = 0; day < wdbench::dayCount(); ++day)
        if (wdbench::kFirstDay.addDays(day).year() == d.year())
            months.insert(wdbench::kFirstDay.addDays(day).month());
    analyse(state, backend, r, int(months.size()) + 1);
}

// The older form's analysis of a day of 1,100 batches: three rows a batch, the errors against the set values.
void BM_BatchRecordDay(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    BatchMixSources sources;
    sources.setValuesAsReference = true;
    QList<RowCells> day;
    for (int s = 1; s <= 1100; ++s) {
        RowCells b{{"P_NO", QString::number(s)}, {"P_TIME", "08:00:00"}, {"P_M3", "3"}};
        for (const auto& [slot, mass] : wdbench::weighedSlots()) {
            b.insert("P_" + slot, QString::number(mass * 3 + s % 5));
            b.insert("S_" + slot, QString::number(mass * 3));
        }
        day << b;
    }
    for (auto _ : state) {
        int errors = 0;
        for (const RowCells& b : day)
            errors += Batch_Analyse(sources, b, true).error.value("P_C1").isEmpty() ? 0 : 1;
        if (errors != 1100 - 1100 / 5) {
            fail(state, QStringLiteral("%1 error rows").arg(errors));
            break;
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    using Fn = void (*)(benchmark::State&, const std::string&);
    const std::pair<const char*, Fn> cases[] = {{"BM_DayPanel", BM_DayPanel},
                                                {"BM_MonthMarks", BM_MonthMarks},
                                                {"BM_PerBatch", BM_PerBatch},
                                                {"BM_PerLoad", BM_PerLoad},
                                                {"BM_PerPlan", BM_PerPlan},
                                                {"BM_DayViewOfMonth", BM_DayViewOfMonth},
                                                {"BM_MonthViewOfYear", BM_MonthViewOfYear}};
    for (const std::string& b : backends)
        for (const auto& [name, fn] : cases)
            benchmark::RegisterBenchmark((std::string(name) + "/" + b).c_str(), fn, b)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("BM_BatchRecordDay", BM_BatchRecordDay)->Unit(benchmark::kMillisecond);
    const int status = benchmain::runSelected(&argc, argv);
    fixtures().clear();
    return status;
}
