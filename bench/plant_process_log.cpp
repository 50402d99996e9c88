// The daily process-control log at real scale: ten years of logs (100,000, QC_BENCH_PROCESS_LOGS sets another count),
// as many process aggregate tests (copies of the first demo lot's rows and moisture measurements) and dynamic-load
// inspections of five batches (copies of the demo inspection of 2026-03-12), on SQLite always and on PostgreSQL when
// QC_TEST_PG names a server. Timed, as the form meets them on a day in the middle of the ten years:
//   BM_LogOpen     a log opened with its refresh chain: its list page, the record, its header and items shown, the
//                  day's grading and moisture, the newest inspection's five batches recomputed and judged into the
//                  weighing summary, and the stored cycles and solids written back;
//   BM_BatchPrint  "일괄내부" of 100 ticked logs as the form prints them: the day's tests and the checks of all their
//                  days read at once and the template loaded once, then each log's record read and shown with its
//                  share of them, a copy of the template, its transport band chosen, filled and its page appended: 100
//                  pages; the statements one batch sent are counted.
// Each run checks what it produced (the log listed first, its date and cycle, the day's test date, the inspection's
// date and a verdict of its first batch; the page count and every page's lot and cycle in order) and stops with an
// error otherwise.
// Beside the records, the site's ten-year mix table (MixDesignFixture.h, 450,000 rows; QC_BENCH_MIX_ROWS) that the
// screens read their designs' mixes from.
//
// Goals: the open ≤ 100 ms; the batch print ≤ 3 s.

#include "FormBenchMain.h"
#include "MixDesignFixture.h"
#include "RecordFixture.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/SitePrintSettings.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/core/RecordLayout.h"
#include "plant/processlog/core/ProcessDayTests.h"
#include "plant/processlog/core/ProcessLogBatch.h"
#include "plant/processlog/core/ProcessLogLayout.h"
#include "plant/processlog/core/ProcessLogPrint.h"
#include "plant/processlog/core/ProcessLogRecords.h"
#include "plant/processlog/core/ProcessMixCheck.h"
#include "plant/weighing/core/DynamicLoadCheckDef.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "widgets/core/QcGridModel.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace benchfixture;

const QString kAggregatePattern = QStringLiteral("QCC520260302000000001");
const QString kInspectionDemo = QStringLiteral("QCC001001202603120001");
const QString kInspectionPattern = QStringLiteral("PLBENCHINSPECT0000001");
const QString kLogPattern = QStringLiteral("PLBENCHLOGPATTERN0001");
const QString kCycle = QStringLiteral("1회/일\n오전·오후");
constexpr int kBatches = 5;
constexpr int kPrinted = 100;
const processLog::LogKey kKey{kDept, kSite, kProduct};

int count()
{
    return benchCount("QC_BENCH_PROCESS_LOGS", 100000);
}
int perDay()
{
    return (count() + kDays - 1) / kDays;
}
int middleDay()
{
    return std::min(kDays / 2, (count() - 1) / perDay());
}
QString dayText(int day)
{
    return kFirstDay.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
}
// A log's code and lot: 'QCC0014L' + day + the serial in four digits (21 characters).
QString logCode(int day, int n)
{
    return QStringLiteral("QCC0014L") + kFirstDay.addDays(day).toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(n + 1, 4, 10, QChar('0')).right(4) + QStringLiteral("0");
}
QString logLot(int day, int n)
{
    return kFirstDay.addDays(day).toString(QStringLiteral("yyyyMMdd")) + QStringLiteral("-L%1").arg(n + 1);
}

void fill(qcdb::QcDatabase& db)
{
    patternTables_Create(db, perDay());
    auto repeat = [&](const QString& table, const QString& pattern, const QHash<QString, QString>& own) {
        patternRows_Repeat(db, table, pattern, own, perDay(), count());
    };
    // Aggregate tests: the demo lot's rows under codes of their own.
    const QString lot = QStringLiteral("'QCC8' || d.DTC || s.S9");
    repeat("QM_QCC_0005", kAggregatePattern,
           {{"IN_CD", lot}, {"INSPT_DT", "d.DT"}, {"LOTNO", "d.DTC || '-A' || s.S9"}});
    repeat("QM_QCC_0005_DETAIL", kAggregatePattern, {{"IN_CD", lot}});
    repeat("QM_QCC_0005_S_WATER", kAggregatePattern, {{"IN_CD", lot}, {"INSPT_DT", "d.DT"}});
    repeat("QM_QCC_0005_B_WATER", kAggregatePattern, {{"IN_CD", lot}, {"INSPT_DT", "d.DT"}});
    // Inspections: the demo inspection's header and first five batches.
    auto copy = [&](const QString& table, const QHash<QString, QString>& own, const QString& where,
                    const QVariantList& binds) {
        QStringList names, values;
        for (const qcdb::ColumnDef& c : db.columns(table)) {
            names << c.name;
            values << own.value(c.name, c.name);
        }
        db.exec("INSERT INTO " + table + " (" + names.join(", ") + ") SELECT " + values.join(", ") + " FROM " + table +
                    " WHERE " + where,
                binds);
    };
    copy("QM_QCC_0010", {{"IN_CD", "'" + kInspectionPattern + "'"}}, "IN_CD = ?", {kInspectionDemo});
    for (int k = 1; k <= kBatches; ++k)
        copy("QM_QCC_0010_DETAIL",
             {{"IN_CD", "'" + kInspectionPattern + "'"}, {"SUB_IN_CD", QStringLiteral("'P%1'").arg(k)}},
             "IN_CD = ? AND ORDNO = ?", {kInspectionDemo, k});
    const QString inspection = QStringLiteral("'QCC0010L' || d.DTC || SUBSTR(s.S9, 5, 5)");
    repeat("QM_QCC_0010", kInspectionPattern,
           {{"IN_CD", inspection}, {"INSPT_DT", "d.DT"}, {"LOTNO", "d.DTC || '-I' || s.S9"}});
    repeat("QM_QCC_0010_DETAIL", kInspectionPattern,
           {{"IN_CD", inspection}, {"SUB_IN_CD", "'S' || d.DTC || SUBSTR(s.S9, 5, 5) || t.SUB_IN_CD"}});
    db.exec("DELETE FROM QM_QCC_0010_DETAIL WHERE IN_CD = ?", {kInspectionPattern});
    db.exec("DELETE FROM QM_QCC_0010 WHERE IN_CD = ?", {kInspectionPattern});
    // Logs: one typed in every stored cell as the pattern.
    QStringList names{"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "PROG_CD"};
    QVariantList values{kDept, kSite, kProduct, kLogPattern, processLog::kProgram};
    for (const QString& f : processLog::headerStoredFields() + processLog::itemStoredFields()) {
        if (names.contains(f))
            continue;
        names << f;
        values << (f == "IPDO_CYCLE" ? kCycle
                   : f == "V_DIV"    ? QStringLiteral("1")
                   : f == "INSPT_DT" ? dayText(0)
                                     : f.left(12));
    }
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << "?";
    db.exec("INSERT INTO QM_QCC_0014 (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")", values);
    repeat("QM_QCC_0014", kLogPattern,
           {{"IN_CD", "'QCC0014L' || d.DTC || SUBSTR(s.S9, 6, 4) || '0'"},
            {"INSPT_DT", "d.DT"},
            {"LOTNO", "d.DTC || '-L' || CAST(s.SNO + 1 AS VARCHAR(9))"}});
    db.exec("DELETE FROM QM_QCC_0014 WHERE IN_CD = ?", {kLogPattern});
    db.commit();
    patternTables_Drop(db);
    // The site's ten-year mix table, which the screen reads its designs' mixes from.
    mixbench::fillSiteMixTable(db, mixbench::siteMixRows(), kProduct);
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] {
        return openFixture(backend,
                           QStringLiteral("qcbench_process_log_%1_mix%2").arg(count()).arg(mixbench::siteMixRows()),
                           count(), fill);
    });
}

// The grids of the form, laid out once.
struct LogView
{
    QcGridModel a, c, j, k, ipdo, d, e, f, g, h, i;
    GridLayout header = processLog::headerLayout(), items = processLog::itemLayout();
    LogView()
    {
        processLog::layOutHeader(a);
        processLog::layOutItems(c);
        processLog::layOutDayTests(j);
        processLog::layOutWeighSum(k);
        processLog::layOutIpdo(ipdo);
        processCheck::MixCheckGrids_Layout(d, e, f, g, h, i);
    }
    // The form's open of a log: its list page and record, shown, and the refresh chain.
    QString open(qcdb::QcDatabase& db, const QString& date, const QString& code)
    {
        const qcdb::RowSet page = processLog::logListPage(db, kKey, date, code, QStringLiteral("=NEXT"));
        if (page.isEmpty() || page.text(0, "IN_CD") != code)
            return QStringLiteral("list page does not begin at %1").arg(code);
        return show(db, date, code, nullptr);
    }
    // A log of a batch print: its record shown, its day's tests and check taken from what the batch read at once (as
    // the form's Day_Refresh does), or read now without them.
    QString show(qcdb::QcDatabase& db, const QString& date, const QString& code, const processLog::DayChecks* batch)
    {
        const qcdb::RowSet record = processLog::logRead(db, kKey, code);
        recordLayout::clearHeader(header, a, kDept, kSite, kProduct);
        processLog::clearItems(c);
        recordLayout::showHeader(header, a, record);
        recordLayout::showHeader(items, c, record);
        const QString day = Grid_GetNamed(a, "INSPT_DT"), lot = Grid_GetNamed(a, "LOTNO");
        const processLog::DayChecks::Entry* read = batch ? batch->find(day, lot) : nullptr;
        if (batch && !read)
            return QStringLiteral("log %1 not among the batch's days").arg(code);
        processCheck::DayTests_Show(read ? read->tests : processCheck::DayTest_Fetch(db, kDept, kSite, day, lot), j,
                                    ipdo);
        const processCheck::MixCheck check =
            read ? read->check : processCheck::DynLoad_Fill(db, kDept, kSite, kProduct, day, lot);
        processCheck::MixCheck_Show(check, d, e, f, g, h, i, k, &j);
        processLog::writeBackCarried(a, j, k);
        if (day != date)
            return QStringLiteral("log dated '%1'").arg(day);
        if (j.cellText(Grid_ColByName(j, "관리주기"), 1) != kCycle)
            return QStringLiteral("cycle '%1'").arg(j.cellText(Grid_ColByName(j, "관리주기"), 1));
        if (j.cellText(Grid_ColByName(j, "작업일자"), 1) != date)
            return QStringLiteral("day's tests of '%1'").arg(j.cellText(Grid_ColByName(j, "작업일자"), 1));
        if (Grid_GetNamed(k, "작업일자") != date || check.batches.size() != kBatches || check.firstBadBatch() >= 0)
            return QStringLiteral("inspection of '%1' with %2 batches")
                .arg(Grid_GetNamed(k, "작업일자"))
                .arg(check.batches.size());
        if (Grid_GetNamed(k, "1회판정").isEmpty())
            return QStringLiteral("no verdict of the first batch");
        return QString();
    }
};

void BM_LogOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    qcdb::QcDatabase& db = TERPSetData::qc();
    const int day = middleDay();
    LogView view;
    int n = 0;
    for (auto _ : state) {
        const QString problem = view.open(db, dayText(day), logCode(day, n++ % perDay()));
        if (!problem.isEmpty()) {
            state.SkipWithError(qPrintable(problem));
            return;
        }
    }
}

void BM_BatchPrint(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 3000);
    if (!useBackend(state, backend))
        return;
    qcdb::QcDatabase& db = TERPSetData::qc();
    QList<QPair<int, int>> ticked;
    for (int day = middleDay(); ticked.size() < kPrinted; day = (day + 1) % kDays)
        for (int n = 0; n < perDay() && ticked.size() < kPrinted; ++n)
            if (day * perDay() + n < count())
                ticked << QPair<int, int>{day, n};
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/Report/");
    LogView view;
    quint64 statements = 0;
    for (auto _ : state) {
        const quint64 before = db.statementCount();
        Report collected;
        QString problem;
        // The batch begins: the ticked logs' days (the list's date and lot of each) are read at once, and the
        // transport option once, as the form does when "일괄내부" is clicked.
        QList<processCheck::LogDay> days;
        for (const auto& [day, n] : ticked)
            days.append({dayText(day), logLot(day, n)});
        processLog::DayChecks batch;
        batch.read(db, kDept, kSite, kProduct, days);
        const QString measureMode =
            SiteConfig_GetOn(db, kDept, kSite, processLog::kMeasureModeOption, QString(), QString());
        Report once;
        if (!once.loadFromFile(dir + processLog::kLogTemplate))
            problem = once.lastError();
        for (const auto& [day, n] : ticked) {
            if (!problem.isEmpty())
                break;
            problem = view.show(db, dayText(day), logCode(day, n), &batch);
            if (!problem.isEmpty())
                break;
            Report report;
            processLog::copyTemplate(once, report);
            processLog::applyCarryBands(report, measureMode);
            processLog::fillLogReport(report, {&view.a, &view.k, &view.e, &view.c, &view.j}, QString());
            Report_ApplyPrintSettings(report, kDept, kSite, processLog::kLogPrintName, QString());
            report.prepare();
            for (PreparedPage& p : report.preparedPages())
                collected.preparedPages().push_back(std::move(p));
        }
        statements = db.statementCount() - before;
        if (problem.isEmpty() && int(collected.preparedPages().size()) != kPrinted)
            problem = QStringLiteral("%1 pages").arg(collected.preparedPages().size());
        for (int p = 0; problem.isEmpty() && p < kPrinted; ++p) {
            QString lot, cycle;
            for (const auto& item : collected.preparedPages()[size_t(p)].items) {
                if (item->kind() != ComponentKind::Memo)
                    continue;
                if (item->name == QLatin1String("A_GR_LOTNO"))
                    lot = static_cast<const ReportMemo&>(*item).text;
                if (item->name == QLatin1String("IPDOCYCLE"))
                    cycle = static_cast<const ReportMemo&>(*item).text;
            }
            if (lot != logLot(ticked[p].first, ticked[p].second) || cycle != kCycle)
                problem = QStringLiteral("page %1 shows lot '%2', cycle '%3'").arg(p + 1).arg(lot, cycle);
        }
        if (!problem.isEmpty()) {
            state.SkipWithError(qPrintable(problem));
            return;
        }
    }
    state.counters["statements"] = double(statements);
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            qcdb::registerCoreProcedures();
            registerProcessOptionProcedures();
            registerDynamicLoadCheckProcedures();
            processLog::registerProcessLogProcedures();
        },
        [] {
            benchmain::Benchmarks_PerBackend({{"BM_LogOpen", BM_LogOpen}, {"BM_BatchPrint", BM_BatchPrint}});
        },
        true);
}
