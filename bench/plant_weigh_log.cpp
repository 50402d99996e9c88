// The daily material-weighing log at real scale: ten years of logged days, six rows a day on three batch plants
// (about 22,000 rows), on SQLite always and on PostgreSQL when QC_TEST_PG names a server. Timed:
//   BM_YearList   the period list of a year as the log's search makes it: the year's rows formatted by the options'
//                 digit rules, a subtotal per B/P and the total (goal ≤ 100 ms)
//   BM_YearPrint  the printed log of that year: the list, the print's column choice, the template loaded and its
//                 columns made, the site's print settings applied and the pages prepared (goal ≤ 3 s)
// Each run checks what it produced (the number of lines, the subtotals and the total against the figures the fixture
// was written with, the lines printed) and stops the program with an error otherwise.

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "plant/batch/core/WeighLog.h"
#include "plant/batch/core/WeighLogPrint.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RecordFamily.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace weighlog;

constexpr int kYears = 10;
constexpr int kRowsPerDay = 6;
const QStringList kPlants{QStringLiteral("1호기"), QStringLiteral("2호기"), QStringLiteral("3호기")};
const QDate kFirst(2016, 1, 1);
const int kBenchYear = 2021;

int days()
{
    return int(kFirst.daysTo(kFirst.addYears(kYears)));
}

// The volume and the cement of row k of day d, so that the sums can be checked.
double volumeOf(int d, int k)
{
    return 100 + (d % 50) + k * 0.5;
}
double cementOf(int d, int k)
{
    return 30 + (d % 7) + k;
}

void fill(qcdb::QcDatabase& db)
{
    db.exec(QStringLiteral("DELETE FROM QM_QCC_0021_DETAIL"));
    db.exec(QStringLiteral("DELETE FROM QM_QCC_0021"));
    db.beginWrite();
    QList<QList<QPair<QString, QString>>> heads, rows;
    auto flush = [&] {
        qcdb::insertRecordRows(db, kTable, heads);
        qcdb::insertRecordRows(db, kRowTable, rows);
        heads.clear();
        rows.clear();
    };
    for (int d = 0; d < days(); ++d) {
        const QString date = kFirst.addDays(d).toString(QStringLiteral("yyyy-MM-dd"));
        const QString inCd = QStringLiteral("QCC21B%1").arg(d, 15, 10, QChar('0'));
        heads.append({{QStringLiteral("부문코드"), benchfixture::kDept},
                      {QStringLiteral("SUBSITE_CD"), benchfixture::kSite},
                      {QStringLiteral("PRODUCT_CD"), benchfixture::kProduct},
                      {QStringLiteral("INSPT_DT"), date},
                      {QStringLiteral("IN_CD"), inCd},
                      {QStringLiteral("MER_NM"), QStringLiteral("최유진")}});
        for (int k = 0; k < kRowsPerDay; ++k)
            rows.append(
                {{QStringLiteral("부문코드"), benchfixture::kDept},
                 {QStringLiteral("SUBSITE_CD"), benchfixture::kSite},
                 {QStringLiteral("INSPT_DT"), date},
                 {QStringLiteral("IN_CD"), inCd},
                 {QStringLiteral("SUB_IN_CD"), QStringLiteral("QCC21S%1").arg(d * kRowsPerDay + k, 15, 10, QChar('0'))},
                 {QStringLiteral("ORDNO"), QString::number(k + 1)},
                 {QStringLiteral("BP_DIV"), kPlants[k % 3]},
                 {QStringLiteral("MIX_OUTGRAM"), QString::number(volumeOf(d, k))},
                 {QStringLiteral("C1"), QString::number(cementOf(d, k))},
                 {QStringLiteral("W1"), QString::number(20 + k)},
                 {QStringLiteral("S1"), QString::number(80.5)},
                 {QStringLiteral("G1"), QString::number(95)},
                 {QStringLiteral("AD1"), QString::number(0.625)}});
        if (heads.size() == 200)
            flush();
    }
    flush();
    db.commit();
}

std::unique_ptr<qcdb::QcDatabase> open(const std::string& backend)
{
    const int count = days() * kRowsPerDay;
    return benchfixture::openFixture(backend, QStringLiteral("qcbench_weigh_log_%1").arg(count), count, fill);
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] { return open(backend); });
}

Period benchYear()
{
    return periodOf(PeriodKind::Year, QDate(kBenchYear, 6, 15));
}

// What is wrong with the year's list, or nothing.
QString listProblem(const PeriodList& list)
{
    const Period y = benchYear();
    const int first = int(kFirst.daysTo(y.start)), n = int(y.start.daysTo(y.end)) + 1;
    const int logLines = n * kRowsPerDay;
    if (list.lines.size() != logLines + 1 + 3 + 1 || list.sums.size() != 4)
        return QStringLiteral("%1 lines, %2 sums").arg(list.lines.size()).arg(list.sums.size());
    double volume = 0, cementPlant2 = 0;
    for (int d = first; d < first + n; ++d)
        for (int k = 0; k < kRowsPerDay; ++k) {
            volume += volumeOf(d, k);
            if (k % 3 == 1)
                cementPlant2 += cementOf(d, k);
        }
    const LogOptions o = LogOptions::defaults();
    const ListLine& total = list.sums.last();
    if (total.date != QStringLiteral("합계") || total.amount.value(QStringLiteral("MIX_OUTGRAM")) !=
                                                    FormatByDigitRuleGrouped(o.rule.value("MIX_OUTGRAM"), volume))
        return QStringLiteral("total %1").arg(total.amount.value(QStringLiteral("MIX_OUTGRAM")));
    const ListLine& plant2 = list.sums.at(1);
    if (plant2.date != QStringLiteral("2호기소계") ||
        plant2.amount.value(QStringLiteral("C1")) != FormatByDigitRuleGrouped(o.rule.value("C1"), cementPlant2))
        return QStringLiteral("%1 %2").arg(plant2.date, plant2.amount.value(QStringLiteral("C1")));
    return QString();
}

void BM_YearList(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    const LogOptions options = LogOptions::defaults();
    for (auto _ : state) {
        const PeriodList list = periodList_Read(TERPSetData::qc(), benchfixture::kDept, benchfixture::kSite,
                                                benchYear(), QString(), options);
        const QString problem = listProblem(list);
        if (!problem.isEmpty()) {
            state.SkipWithError(qPrintable(problem));
            return;
        }
    }
}

void BM_YearPrint(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 3000);
    if (!useBackend(state, backend))
        return;
    qcdb::QcDatabase& db = TERPSetData::qc();
    const LogOptions options = LogOptions::defaults();
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/Report/");
    const Period year = benchYear();
    for (auto _ : state) {
        const PeriodList list = periodList_Read(db, benchfixture::kDept, benchfixture::kSite, year, QString(), options);
        const QString optionCd = logOptionSet(db, benchfixture::kDept, benchfixture::kSite);
        const PrintStaging st =
            printStaging(list, options, logSlotTexts(db, benchfixture::kDept, benchfixture::kSite, optionCd), false);
        Report report;
        if (!report.loadFromFile(dir + kReportFile)) {
            state.SkipWithError("template missing");
            return;
        }
        printReport_Fill(report, st, printPeriodCaption(year.startText(), year.endText(), QString(), QString()),
                         QString());
        Report_ApplyPrintSettings(report, db, IniPath + QStringLiteral("PR.INI"), benchfixture::kDept,
                                  benchfixture::kSite, kPrintLayout);
        report.prepare();
        // Every log line and every sum printed: count the line band's date memos.
        int dates = 0;
        for (const PreparedPage& p : report.preparedPages())
            for (const auto& item : p.items)
                if (item->kind() == ComponentKind::Memo) {
                    const QString& text = static_cast<const ReportMemo&>(*item).text;
                    if (text.startsWith(QString::number(kBenchYear) + QLatin1Char('-')) ||
                        text.endsWith(QStringLiteral("소계")) || text == QStringLiteral("합계"))
                        ++dates;
                }
        const int expected = int(st.lines.size() + st.sums.size());
        if (dates != expected || st.lines.size() < 2000) {
            state.SkipWithError(qPrintable(QStringLiteral("%1 dated lines printed of %2").arg(dates).arg(expected)));
            return;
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
            registerWeighLogProcedures();
        },
        [] {
            benchmain::Benchmarks_PerBackend({{"BM_YearList", BM_YearList}, {"BM_YearPrint", BM_YearPrint}});
        },
        true);
}
