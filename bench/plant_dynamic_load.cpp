// Dynamic-load weighing checks at real scale: ten years of lots of five weighed batches (100,000 records, 500,000
// batches; QC_BENCH_DYNAMIC_LOAD_CHECKS sets another count), copied by the database from the first five batches of
// the demo lot of 2026-03-12, on SQLite always and on PostgreSQL when QC_TEST_PG names a server. Timed, as the form
// meets them:
//   BM_OpenRecord      a record of the middle of the ten years opened: its list page, header, batches, the record's
//                      process-option set and site options, and its first batch recomputed (fills, field mix,
//                      judgement);
//   BM_BatchRowChange  another batch of the open record made current: its fills, field mix and judgement;
//   BM_BatchPrint      "일괄내부" of 100 ticked records (500 batches, five to a page: 100 pages), every record read as
//                      stored, each batch recomputed, the template served, the site's print settings applied.
// Each run checks what it produced (the record listed first, five batches, the specified mix, a field mix and a
// verdict of the sand; the page count, the lots in order and every weighed mass printed with a field mix beside its
// verdict) and stops the program with an error otherwise.
// Beside the records, the site's ten-year mix table (MixDesignFixture.h, 450,000 rows; QC_BENCH_MIX_ROWS) that the
// screens read their designs' mixes from.
//
// Goals: open and batch change each ≤ 100 ms; the batch print ≤ 3 s.

#include "FormBenchMain.h"
#include "MixDesignFixture.h"
#include "RecordFixture.h"
#include "fieldmix/options/core/ProcessOptionSets.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/RecordForm.h"
#include "plant/weighing/WeighingCheckPrint.h"
#include "plant/weighing/core/DynamicLoadCheckDef.h"
#include "plant/weighing/core/WeighingCheckRecords.h"
#include "plant/weighing/core/WeighingFieldMix.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

using benchfixture::kDays;
using benchfixture::kDept;
using benchfixture::kFirstDay;
using benchfixture::kProduct;
using benchfixture::kSite;

constexpr int kBatches = 5;
constexpr int kPrinted = 100;
const QString kDemo = QStringLiteral("QCC001001202603120001");
const QString kPattern = QStringLiteral("DLBENCHPATTERN0000001");
const plant::WeighingCheckKey kKey{kDept, kSite, kProduct};

const plant::WeighingTables& tables()
{
    static const plant::WeighingTables t = weighingCheck::tablesOf(weighingCheck::dynamicLoadDef());
    return t;
}

int recordCount()
{
    return benchfixture::benchCount("QC_BENCH_DYNAMIC_LOAD_CHECKS", 100000);
}
int perDay()
{
    return (recordCount() + kDays - 1) / kDays;
}
QString recordCode(int day, int n)
{
    return QStringLiteral("QCC0010B1") + kFirstDay.addDays(day).toString("yyyyMMdd") +
           QStringLiteral("%1").arg(n + 1, 4, 10, QChar('0'));
}
QString recordDate(int day)
{
    return kFirstDay.addDays(day).toString("yyyy-MM-dd");
}
int middleDay()
{
    return std::min(kDays / 2, (recordCount() - 1) / perDay());
}

void fill(qcdb::QcDatabase& db)
{
    benchfixture::patternTables_Create(db, perDay());
    // The pattern: the demo lot's header and its first five batches.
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
    const QString pattern = QStringLiteral("'%1'").arg(kPattern);
    copy(QStringLiteral("QM_QCC_0010"), {{"IN_CD", pattern}}, "IN_CD = ?", {kDemo});
    for (int k = 1; k <= kBatches; ++k)
        copy(QStringLiteral("QM_QCC_0010_DETAIL"), {{"IN_CD", pattern}, {"SUB_IN_CD", QStringLiteral("'P%1'").arg(k)}},
             "IN_CD = ? AND ORDNO = ?", {kDemo, k});
    const QString code = "'QCC0010B1' || d.DTC || SUBSTR(s.S9, 6, 4)";
    benchfixture::patternRows_Repeat(
        db, "QM_QCC_0010", kPattern,
        {{"IN_CD", code}, {"INSPT_DT", "d.DT"}, {"LOTNO", "'L-' || d.DTC || '-' || SUBSTR(s.S9, 6, 4)"}}, perDay(),
        recordCount());
    benchfixture::patternRows_Repeat(
        db, "QM_QCC_0010_DETAIL", kPattern,
        {{"IN_CD", code}, {"SUB_IN_CD", "'QCC10S' || d.DTC || SUBSTR(s.S9, 6, 4) || t.SUB_IN_CD"}}, perDay(),
        recordCount());
    db.exec("DELETE FROM QM_QCC_0010_DETAIL WHERE IN_CD = ?", {kPattern});
    db.exec("DELETE FROM QM_QCC_0010 WHERE IN_CD = ?", {kPattern});
    db.commit();
    benchfixture::patternTables_Drop(db);
    // The site's ten-year mix table, which the screen reads its designs' mixes from.
    mixbench::fillSiteMixTable(db, mixbench::siteMixRows(), benchfixture::kProduct);
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] {
        return benchfixture::openFixture(
            backend, QStringLiteral("qcbench_dynamic_load_%1_mix%2").arg(recordCount()).arg(mixbench::siteMixRows()),
            recordCount(), fill);
    });
}

// What the form holds of an open record.
struct OpenRecord
{
    qcdb::RowSet page;
    qcdb::RowSet header;
    QList<weighing::WeighingRow> rows;
    weighing::WeighingSetup setup;
    weighing::AggregateRows aggregates;
    weighing::WeighingAnalysis analysis;
};

OpenRecord openRecord(qcdb::QcDatabase& db, const QString& date, const QString& code)
{
    OpenRecord r;
    r.page = plant::weighingCheckListPage(db, kKey, date, code, QStringLiteral("=NEXT"), tables());
    r.header = plant::weighingCheckHeader(db, code, tables());
    r.rows = plant::weighingCheckRowValues(plant::weighingCheckRows(db, kDept, kSite, code, tables()));
    r.setup = weighing::Weighing_Setup(db, kDept, kSite, kProduct, r.header.text(0, "OPTION_CD"));
    if (!r.rows.isEmpty())
        weighing::Weighing_Recompute(r.setup, 1, r.rows[0], r.aggregates, r.analysis);
    return r;
}

QString recomputeProblem(const weighing::WeighingRow& row, const weighing::WeighingAnalysis& a)
{
    if (a.cell(QStringLiteral("시방BOM"), QStringLiteral("C1")) != row.value(QStringLiteral("CB1_C1")))
        return QStringLiteral("시방BOM C1 '%1'").arg(a.cell(QStringLiteral("시방BOM"), QStringLiteral("C1")));
    if (a.cell(QStringLiteral("현장배합"), QStringLiteral("S1")).trimmed().isEmpty())
        return QStringLiteral("no field mix of S1");
    if (a.cell(QStringLiteral("판정"), QStringLiteral("S1")).trimmed().isEmpty())
        return QStringLiteral("no verdict of S1");
    return QString();
}

void BM_OpenRecord(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    qcdb::QcDatabase& db = TERPSetData::qc();
    const int day = middleDay();
    const QString date = recordDate(day);
    int n = 0;
    for (auto _ : state) {
        const QString code = recordCode(day, n++ % perDay());
        const OpenRecord r = openRecord(db, date, code);
        QString problem;
        if (r.page.isEmpty() || r.page.text(0, "IN_CD") != code)
            problem = QStringLiteral("list page does not begin at %1").arg(code);
        else if (r.header.text(0, "INSPT_DT") != date)
            problem = QStringLiteral("header of %1 dated '%2'").arg(code, r.header.text(0, "INSPT_DT"));
        else if (r.rows.size() != kBatches)
            problem = QStringLiteral("%1 batches").arg(r.rows.size());
        else if (r.rows[0].value(QStringLiteral("REMARK")) != QStringLiteral("12가3456"))
            problem = QStringLiteral("truck '%1'").arg(r.rows[0].value(QStringLiteral("REMARK")));
        else
            problem = recomputeProblem(r.rows[0], r.analysis);
        if (!problem.isEmpty()) {
            state.SkipWithError(qPrintable(problem));
            return;
        }
    }
}

void BM_BatchRowChange(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    const int day = middleDay();
    OpenRecord r = openRecord(TERPSetData::qc(), recordDate(day), recordCode(day, 0));
    if (r.rows.size() != kBatches) {
        state.SkipWithError("the record has no five batches");
        return;
    }
    int n = 0;
    for (auto _ : state) {
        const int row = n++ % kBatches + 1;
        weighing::Weighing_Recompute(r.setup, row, r.rows[row - 1], r.aggregates, r.analysis);
        const QString problem = recomputeProblem(r.rows[row - 1], r.analysis);
        if (!problem.isEmpty()) {
            state.SkipWithError(qPrintable(QStringLiteral("batch %1: %2").arg(row).arg(problem)));
            return;
        }
    }
}

// The ticked records: those of the days from the middle of the ten years on, in list order of a day.
QStringList tickedRecords()
{
    QStringList codes;
    for (int day = middleDay(); codes.size() < kPrinted; day = (day + 1) % kDays)
        for (int n = 0; n < perDay() && codes.size() < kPrinted; ++n)
            if (day * perDay() + n < recordCount())
                codes << recordCode(day, n);
    return codes;
}

QString pagesProblem(const Report& r, const QStringList& codes)
{
    const auto& pages = r.preparedPages();
    if (int(pages.size()) != codes.size())
        return QStringLiteral("%1 pages").arg(pages.size());
    int masses = 0;
    for (size_t p = 0; p < pages.size(); ++p) {
        QString lot;
        QHash<QString, QString> cells;
        for (const auto& item : pages[p].items) {
            if (item->kind() != ComponentKind::Memo)
                continue;
            const QString& text = static_cast<const ReportMemo&>(*item).text;
            if (item->name == QLatin1String("H_LOTNO"))
                lot = text;
            if (!item->name.startsWith('D') || text.trimmed().isEmpty())
                continue;
            if (item->name.endsWith(QStringLiteral("_자재구분")))
                cells.clear();
            if (item->name.endsWith(QStringLiteral("_측정치")))
                ++masses;
            cells.insert(item->name.mid(item->name.indexOf('_') + 1), text);
            if (item->name.endsWith(QStringLiteral("_판정")) &&
                cells.value(QStringLiteral("현장배합")).trimmed().isEmpty())
                return QStringLiteral("page %1: a verdict without a field mix").arg(p + 1);
        }
        const QString code = codes[int(p)];
        const QString expected = QStringLiteral("L-") + code.mid(9, 8) + "-" + code.right(4);
        if (lot != expected)
            return QStringLiteral("page %1 shows lot '%2', not '%3'").arg(p + 1).arg(lot, expected);
    }
    // Every batch prints its five materials (C1, W1, S1, G1, AD1), each with its weighed mass.
    if (masses != 5 * kBatches * codes.size())
        return QStringLiteral("%1 weighed masses printed").arg(masses);
    return QString();
}

void BM_BatchPrint(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 3000);
    if (!useBackend(state, backend))
        return;
    const QStringList codes = tickedRecords();
    TFmProgram form;
    form.MyBuMunCode = kDept;
    form.MySubsiteCd = kSite;
    form.MyProductCd = kProduct;
    form.MyProgramId = weighingCheck::dynamicLoadDef().programId;
    QString problem;
    plant::WeighingCheckPrint run;
    run.form = &form;
    run.db = &TERPSetData::qc();
    run.kind = plant::WeighingPrintKind::Batch;
    run.inCds = codes;
    run.layout = weighingCheck::printLayoutOf(weighingCheck::dynamicLoadDef());
    run.reportDir = QCoreApplication::applicationDirPath() + QStringLiteral("/Report/");
    run.preview = [&](Report& r, QWidget*) { problem = pagesProblem(r, codes); };
    for (auto _ : state) {
        problem = QStringLiteral("no preview");
        plant::printWeighingChecks(run);
        if (!problem.isEmpty()) {
            state.SkipWithError(qPrintable(problem));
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
            registerProcessOptionProcedures();
            registerDynamicLoadCheckProcedures();
            registerReportProcedures();
        },
        [] {
            benchmain::Benchmarks_PerBackend({{"BM_OpenRecord", BM_OpenRecord},
                                              {"BM_BatchRowChange", BM_BatchRowChange},
                                              {"BM_BatchPrint", BM_BatchPrint}});
        },
        true);
}
