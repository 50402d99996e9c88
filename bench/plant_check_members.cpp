// Ten years of two plant equipment checks: 100,000 records each (QC_BENCH_AIR_MIXER_CHECKS sets another count) of the
// aggregate correction factor (QM_QCC_0003) and the mixer mixing-performance test (QM_QCC_0013), each a copy of the
// table's demo record under its own code, date and lot number, beside the site's ten-year mix table (450,000 rows,
// MixDesignFixture.h), on SQLite always and on PostgreSQL when QC_TEST_PG names a server. Timed through the form of
// each check: a record of the middle year opened (read with its design's mix code, the grids filled and calculated).
//
// Goal: open ≤ 100 ms.

#include "FormBenchMain.h"
#include "MixDesignFixture.h"
#include "RecordFixture.h"
#include "framework/core/GridAccess.h"
#include "plant/checks/PAS_QCC_0003_01.h"
#include "plant/checks/PAS_QCC_0013_01.h"
#include "plant/checks/core/AirCorrectionGrids.h"
#include "qcdb/core/Sequence.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace benchfixture;

struct Member
{
    QString programId, table, demoCode, codePrefix;
    // A computed cell of the demo record and what it shows once the record is open and calculated.
    QString column, row, shown;
};

const Member kMembers[] = {
    {"QCC_0003_01", "QM_QCC_0003", "QCC003001202603050001", "QCC93", "계산값", "FS", "5.957"},
    {"QCC_0013_01", "QM_QCC_0013", "QCC013001202603060001", "QCC9M", "질량1", "BM", "2302"},
};

int recordTotal()
{
    return benchCount("QC_BENCH_AIR_MIXER_CHECKS", 100000);
}

int perDay()
{
    return (recordTotal() + kDays - 1) / kDays;
}

QString recordCode(const Member& m, int day, int serial)
{
    return m.codePrefix + kFirstDay.addDays(day).toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(serial, 8, 10, QChar('0'));
}

void fillRecords(qcdb::QcDatabase& db)
{
    patternTables_Create(db, perDay());
    for (const Member& m : kMembers) {
        const QString code = QStringLiteral("'%1' || d.DTC || SUBSTR(s.S9, 2)").arg(m.codePrefix);
        patternRows_Repeat(db, m.table, m.demoCode,
                           {{"IN_CD", code}, {"INSPT_DT", "d.DT"}, {"LOTNO", "d.DTC || '-' || s.S9"}}, perDay(),
                           recordTotal());
    }
    db.commit();
    patternTables_Drop(db);
    // The site's ten-year mix table, which the screen reads a design code's mix from.
    mixbench::fillSiteMixTable(db, mixbench::siteMixRows(), kProduct);
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FixtureBackend_Use(state, backend, [&] {
        return openFixture(
            backend,
            QStringLiteral("qcbench_air_mixer_checks_%1_mix%2").arg(recordTotal()).arg(mixbench::siteMixRows()),
            recordTotal(), fillRecords);
    });
}

PlantCheckForm* g_form = nullptr;

struct ShownForm
{
    explicit ShownForm(int member)
    {
        if (member == 0)
            g_form = new TFQCC_0003_01;
        else
            g_form = new TFQCC_0013_01;
        g_form->MyProgramId = kMembers[member].programId;
        g_form->MyModuleCd = QStringLiteral("QMC");
        g_form->MyProductCd = kProduct;
        g_form->MyBuMunCode = kDept;
        g_form->MySubsiteCd = kSite;
        g_form->MyTitle = kMembers[member].programId;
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

bool calculated(const Member& m, const QString& code)
{
    const QPoint p = plantItems::namedCell(*g_form->c_gr->model(), m.column, m.row);
    return g_form->openCode() == code && p.x() >= 0 && g_form->c_gr->model()->cellText(p.x(), p.y()) == m.shown;
}

void BM_Open(benchmark::State& state, const std::string& backend, int member)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    ShownForm shown(member);
    const Member& m = kMembers[member];
    const QString codes[] = {recordCode(m, kDays / 2, 1), recordCode(m, kDays / 2 + 1, 1)};
    int n = 0;
    for (auto _ : state)
        g_form->Record_Load(codes[n++ % 2]);
    if (!calculated(m, codes[(n - 1) % 2]))
        state.SkipWithError("the record is not shown calculated");
}

void BM_OpenAirCorrection(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    BM_Open(state, backend, 0);
}

void BM_OpenMixer(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    BM_Open(state, backend, 1);
}

void registerBenchmarks()
{
    benchmain::Benchmarks_PerBackend({{"BM_OpenAirCorrection", BM_OpenAirCorrection}, {"BM_OpenMixer", BM_OpenMixer}});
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
