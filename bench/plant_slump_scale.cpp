// Truck-mixer slump-difference tests and scale reliability inspections at real scale: ten years of records of ten
// rows each, 100,000 in each of QM_QCC_0018 and QM_QCC_0020 by default (QC_BENCH_SLUMP_SCALE sets another count),
// copied by the database from a pattern of ten rows made of the demo record's rows, on SQLite always and on
// PostgreSQL when QC_TEST_PG names a server. Timed through each member's form:
//   BM_Open<member>          a list page anchored at a record of the middle of the ten years, and that record opened
//                            (header, ten rows, each row judged);
//   BM_BatchPrint100<member> 100 records printed into one batch (each opened, its report filled and laid out, its
//                            page added to the batch).
// Each run checks what it produced (the record at the head of the page, ten judged rows; 100 pages, each of ten
// printed rows with their verdicts) and stops the program with an error otherwise.
//
// Goals: open and list ≤ 100 ms; a batch of 100 pages ≤ 3 s.

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "framework/core/GridAccess.h"
#include "plant/checks/PAS_QCC_0018_01.h"
#include "plant/checks/PAS_QCC_0020_01.h"
#include "plant/checks/core/PlantCheckDef.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {

using namespace benchfixture;

constexpr int kRows = 10;
constexpr int kPrinted = 100;

// What tells the two members apart here: the definition, the demo record the pattern is made of, the form, the
// column that shows a row's verdict and the printed view of it.
struct Member
{
    const PlantCheckDef& (*def)();
    QString demo;
    QString codeStem; // "QCC9018": no record of the fixture takes a demo record's code
    QString verdictColumn;
    QString printedVerdict;
    std::function<PlantCheckForm*()> make;
};

const Member& member(int m)
{
    static const Member members[] = {
        {slumpCheckDef, QStringLiteral("QCC018001202603100001"), QStringLiteral("QCC9018"), QStringLiteral("DECISION"),
         QStringLiteral("D_DECISION"), [] { return new TFQCC_0018_01; }},
        {scaleCheckDef, QStringLiteral("QCC020001202603110001"), QStringLiteral("QCC9020"), QStringLiteral("판정"),
         QStringLiteral("D_판정"), [] { return new TFQCC_0020_01; }}};
    return members[m];
}

int recordTotal()
{
    return benchCount("QC_BENCH_SLUMP_SCALE", 100000);
}

int perDay()
{
    return (recordTotal() + kDays - 1) / kDays;
}

QString recordCode(int m, int day, int serial)
{
    return member(m).codeStem + kFirstDay.addDays(day).toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(serial, 6, 10, QChar('0'));
}

int middleDay()
{
    return std::min(kDays / 2, (recordTotal() - 1) / perDay());
}

// A table's row of the record code copied with some columns of its own ("'P1'" …).
void copyRow(qcdb::QcDatabase& db, const QString& table, const QHash<QString, QString>& own, const QString& where,
             const QVariantList& binds)
{
    QStringList names, values;
    for (const qcdb::ColumnDef& c : db.columns(table)) {
        names << c.name;
        values << own.value(c.name, c.name);
    }
    db.exec("INSERT INTO " + table + " (" + names.join(", ") + ") SELECT " + values.join(", ") + " FROM " + table +
                " WHERE " + where,
            binds);
}

void fillRecords(qcdb::QcDatabase& db)
{
    patternTables_Create(db, perDay());
    for (int m = 0; m < 2; ++m) {
        const PlantCheckDef& d = member(m).def();
        const QString pattern = member(m).codeStem + QStringLiteral("PATTERN0000000");
        const QString quoted = "'" + pattern + "'";
        // The pattern: the demo header and ten rows, the demo's four rows in turn.
        copyRow(db, d.table, {{"IN_CD", quoted}}, "IN_CD = ?", {member(m).demo});
        for (int k = 1; k <= kRows; ++k)
            copyRow(db, d.rows->table,
                    {{"IN_CD", quoted},
                     {"SUB_IN_CD", QStringLiteral("'%1'").arg(k, 2, 10, QChar('0'))},
                     {"ORDNO", QString::number(k)}},
                    "IN_CD = ? AND ORDNO = ?", {member(m).demo, (k - 1) % 4 + 1});
        const QString code = "'" + member(m).codeStem + "' || d.DTC || SUBSTR(s.S9, 4)";
        patternRows_Repeat(db, d.table, pattern,
                           {{"IN_CD", code}, {"INSPT_DT", "d.DT"}, {"LOTNO", "d.DTC || '-' || s.S9"}}, perDay(),
                           recordTotal());
        patternRows_Repeat(db, d.rows->table, pattern,
                           {{"IN_CD", code}, {"SUB_IN_CD", "'S' || d.DTC || SUBSTR(s.S9, 4) || t.SUB_IN_CD"}}, perDay(),
                           recordTotal());
        db.exec("DELETE FROM " + d.rows->table + " WHERE IN_CD = ?", {pattern});
        db.exec("DELETE FROM " + d.table + " WHERE IN_CD = ?", {pattern});
    }
    db.commit();
    patternTables_Drop(db);
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] {
        return openFixture(backend, QStringLiteral("qcbench_slump_scale_%1").arg(recordTotal()), recordTotal(),
                           fillRecords);
    });
}

PlantCheckForm* g_form = nullptr;

struct ShownForm
{
    explicit ShownForm(int m)
    {
        const PlantCheckDef& d = member(m).def();
        g_form = member(m).make();
        g_form->MyProgramId = d.programId;
        g_form->MyModuleCd = QStringLiteral("QMC");
        g_form->MyProductCd = kProduct;
        g_form->MyBuMunCode = kDept;
        g_form->MySubsiteCd = kSite;
        g_form->MyTitle = d.formName;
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

// The record is open at the head of its page with ten judged rows.
QString openProblem(int m, const QString& code)
{
    if (g_form->openCode() != code)
        return QStringLiteral("open record '%1', not %2").arg(g_form->openCode(), code);
    if (g_form->listCode(1) != code)
        return QStringLiteral("the list page begins at '%1'").arg(g_form->listCode(1));
    const QcGridModel& c = *g_form->c_gr->model();
    if (c.rowCount() - c.fixedRows() != kRows)
        return QStringLiteral("%1 rows").arg(c.rowCount() - c.fixedRows());
    for (int r = c.fixedRows(); r < c.rowCount(); ++r)
        if (Grid_GetCellByCol(c, member(m).verdictColumn, r).isEmpty())
            return QStringLiteral("row %1 has no verdict").arg(r);
    return QString();
}

void BM_Open(benchmark::State& state, const std::string& backend, int m)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    ShownForm shown(m);
    const int day = middleDay();
    const QString date = kFirstDay.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
    const QString codes[] = {recordCode(m, day, 1), recordCode(m, day, std::min(2, perDay()))};
    int n = 0;
    QString last;
    for (auto _ : state) {
        last = codes[n++ % 2];
        g_form->List_Load(date, last, QStringLiteral("=NEXT"), QString(), QString());
        g_form->Record_Load(last);
    }
    const QString problem = openProblem(m, last);
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
}

QString batchProblem(int m, const Report& batch)
{
    const auto& pages = batch.preparedPages();
    if (pages.size() != size_t(kPrinted))
        return QStringLiteral("%1 pages in the batch").arg(pages.size());
    for (size_t p = 0; p < pages.size(); ++p) {
        int verdicts = 0;
        for (const auto& item : pages[p].items)
            if (item->kind() == ComponentKind::Memo && item->name == member(m).printedVerdict &&
                !static_cast<const ReportMemo&>(*item).text.isEmpty())
                ++verdicts;
        if (verdicts != kRows)
            return QStringLiteral("page %1 prints %2 verdicts").arg(p + 1).arg(verdicts);
    }
    return QString();
}

void BM_BatchPrint100(benchmark::State& state, const std::string& backend, int m)
{
    benchmain::setGoalMs(state, 3000);
    if (!useBackend(state, backend))
        return;
    ShownForm shown(m);
    QStringList codes;
    for (int day = middleDay(); codes.size() < kPrinted; day = (day + 1) % kDays)
        for (int s = 1; s <= perDay() && codes.size() < kPrinted; ++s)
            if (day * perDay() + s <= recordTotal())
                codes << recordCode(m, day, s);
    QString problem;
    for (auto _ : state) {
        g_form->Multi_frxReport->clearPrepared();
        for (const QString& code : codes) {
            g_form->Record_Load(code);
            g_form->Btn_Print1Click(g_form->Check_Print);
        }
        problem = batchProblem(m, *g_form->Multi_frxReport);
        if (!problem.isEmpty())
            break;
    }
    if (!problem.isEmpty())
        state.SkipWithError(qPrintable(problem));
}

template <int M> void BM_OpenOf(benchmark::State& state, const std::string& backend)
{
    BM_Open(state, backend, M);
}

template <int M> void BM_BatchPrint100Of(benchmark::State& state, const std::string& backend)
{
    BM_BatchPrint100(state, backend, M);
}

void registerBenchmarks()
{
    benchmain::Benchmarks_PerBackend({{"BM_OpenSlump", BM_OpenOf<0>},
                                      {"BM_BatchPrint100Slump", BM_BatchPrint100Of<0>},
                                      {"BM_OpenScale", BM_OpenOf<1>},
                                      {"BM_BatchPrint100Scale", BM_BatchPrint100Of<1>}});
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            qcdb::registerCoreProcedures();
            registerPlantCheckProcedures();
        },
        registerBenchmarks, true);
}
