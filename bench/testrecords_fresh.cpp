// Ten years of fresh-concrete tests: 1,000,000 lots in each of the four tables (QM_QCB_0001 … QM_QCB_0004) by default
// (QC_BENCH_FRESH_RECORDS sets another count), each a copy of the table's demo lot under its own code, date and lot
// number, on SQLite always and on PostgreSQL when QC_TEST_PG names a server. Timed through the form of each test: a
// lot of the middle year opened (its record read with the specified mix joined, the grids filled and calculated), and
// 100 lots printed into one batch (each opened, its report filled and laid out, its page added to the batch).
//
// Goals: open ≤ 100 ms; a batch of 100 pages ≤ 3 s.

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "testrecords/fresh/FreshConcreteForm.h"
#include "testrecords/fresh/core/FreshConcreteRecords.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QToolButton>
#include <benchmark/benchmark.h>

namespace {

using namespace benchfixture;

const QString kDemoCodes[] = {QStringLiteral("QCB000101202603120001"), QStringLiteral("QCB000201202603120001"),
                              QStringLiteral("QCB000301202603120001"), QStringLiteral("QCB000401202603120001")};

int recordTotal()
{
    return benchCount("QC_BENCH_FRESH_RECORDS", 1000000);
}

int perDay()
{
    return (recordTotal() + kDays - 1) / kDays;
}

// "QCB9" and the member's number: no record of the fixture takes a demo lot's code.
QString recordCode(int member, int day, int serial)
{
    return QStringLiteral("QCB9%1").arg(member + 1) + kFirstDay.addDays(day).toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(serial, 8, 10, QChar('0'));
}

void fillRecords(qcdb::QcDatabase& db)
{
    patternTables_Create(db, perDay());
    for (int member = 0; member < 4; ++member) {
        const freshConcrete::Def& d = *freshConcrete::allDefs().at(member);
        const QString code = QStringLiteral("'QCB9%1' || d.DTC || SUBSTR(s.S9, 2)").arg(member + 1);
        patternRows_Repeat(db, d.table, kDemoCodes[member],
                           {{"IN_CD", code}, {"INSPT_DT", "d.DT"}, {"LOTNO", "d.DTC || '-' || s.S9"}}, perDay(),
                           recordTotal());
    }
    db.commit();
    patternTables_Drop(db);
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] {
        return openFixture(backend, QStringLiteral("qcbench_fresh_concrete_%1").arg(recordTotal()), recordTotal(),
                           fillRecords);
    });
}

FreshConcreteForm* g_form = nullptr;

struct ShownForm
{
    explicit ShownForm(int member)
    {
        const freshConcrete::Def& d = *freshConcrete::allDefs().at(member);
        g_form = new FreshConcreteForm(d);
        g_form->MyProgramId = d.programId;
        g_form->MyModuleCd = QStringLiteral("QMC");
        g_form->MyProductCd = kProduct;
        g_form->MyBuMunCode = kDept;
        g_form->MySubsiteCd = kSite;
        g_form->MyTitle = d.title;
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

// The lot is open and calculated: the member's first computed result of the demo lot is shown.
bool calculated(int member, const QString& code)
{
    static const char* const shown[][3] = {
        {"c_gr", "M", "평균"}, {"c_gr", "M", "1회"}, {"c_gr", "BQB", "평균"}, {"c_gr", "U_MB", "시험값"}};
    QcGrid* g = g_form->grid(QString::fromLatin1(shown[member][0]));
    const QString text =
        Grid_GetCellByRow(*g->model(), Grid_ColByName(*g->model(), QString::fromUtf8(shown[member][2])),
                          QString::fromUtf8(shown[member][1]));
    return g_form->openCode() == code && !text.isEmpty() && Grid_GetNamed(*g_form->a_gr->model(), "BEAHAPBI") != "";
}

void BM_Open(benchmark::State& state, const std::string& backend, int member)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    ShownForm shown(member);
    const QString codes[] = {recordCode(member, kDays / 2, 1), recordCode(member, kDays / 2, 2)};
    int n = 0;
    for (auto _ : state)
        g_form->Record_Load(codes[n++ % 2]);
    if (!calculated(member, codes[(n - 1) % 2]))
        state.SkipWithError("the lot is not shown calculated");
}

void BM_BatchPrint100(benchmark::State& state, const std::string& backend, int member)
{
    benchmain::setGoalMs(state, 3000);
    if (!useBackend(state, backend))
        return;
    ShownForm shown(member);
    QStringList codes;
    for (int i = 0; codes.size() < 100; ++i)
        for (int s = 1; s <= std::min(perDay(), 100) && codes.size() < 100; ++s)
            codes << recordCode(member, kDays / 2 + i, s);
    size_t pages = 0;
    for (auto _ : state) {
        g_form->Multi_frxReport->clearPrepared();
        for (const QString& code : codes) {
            g_form->Record_Load(code);
            g_form->Btn_Print1Click(g_form->Check_Print);
        }
        pages = g_form->Multi_frxReport->preparedPages().size();
    }
    if (pages != 100)
        state.SkipWithError(qPrintable(QStringLiteral("%1 pages in the batch").arg(pages)));
}

template <int Member> void BM_OpenOf(benchmark::State& state, const std::string& backend)
{
    BM_Open(state, backend, Member);
}

template <int Member> void BM_BatchPrint100Of(benchmark::State& state, const std::string& backend)
{
    BM_BatchPrint100(state, backend, Member);
}

void registerBenchmarks()
{
    benchmain::Benchmarks_PerBackend({{"BM_OpenChloride", BM_OpenOf<0>},
                                      {"BM_BatchPrint100Chloride", BM_BatchPrint100Of<0>},
                                      {"BM_OpenVolume", BM_OpenOf<1>},
                                      {"BM_BatchPrint100Volume", BM_BatchPrint100Of<1>},
                                      {"BM_OpenBleeding", BM_OpenOf<2>},
                                      {"BM_BatchPrint100Bleeding", BM_BatchPrint100Of<2>},
                                      {"BM_OpenWashOut", BM_OpenOf<3>},
                                      {"BM_BatchPrint100WashOut", BM_BatchPrint100Of<3>}});
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv,
        [] {
            qcdb::registerCoreProcedures();
            registerFreshConcreteProcedures();
        },
        registerBenchmarks, true);
}
