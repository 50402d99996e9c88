// Ten years of combined-grading records: 20,000 by default (QC_BENCH_BLEND_RECORDS sets another count), about five a
// day, each two sands on the seven sieves and the pan of the demo sand with their final ratios, on SQLite always and on
// PostgreSQL when QC_TEST_PG names a server. Timed through the form TFQCC_0016_01: a record of the middle year opened
// (header, sieve rows, the sieve arithmetic of four slots, the decision diagram with the ratio search, the blend and
// both curves), and a mass typed and the record saved and shown again.
//
// Goals: open ≤ 100 ms; save ≤ 100 ms.

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "framework/quality/core/ItemTree.h"
#include "framework/quality/core/SieveAnalysis.h"
#include "plant/aggregate/PAS_QCC_0016_01.h"
#include "plant/aggregate/core/AggregateTestProcedures.h"
#include "plant/aggregate/core/CombinedGradingProcedures.h"
#include "qcdb/core/Sequence.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <benchmark/benchmark.h>

namespace {

using namespace benchfixture;

int blendCount()
{
    bool ok = false;
    const int n = qEnvironmentVariableIntValue("QC_BENCH_BLEND_RECORDS", &ok);
    return ok && n > 0 ? n : 20000;
}

int perDay()
{
    return (blendCount() + kDays - 1) / kDays;
}

QString dayText(int day)
{
    return kFirstDay.addDays(day).toString(QStringLiteral("yyyy-MM-dd"));
}

// "QCC6" + date + serial: 21 characters, never a code the form issues.
QString blendCode(int day, int serial)
{
    return QStringLiteral("QCC6") + kFirstDay.addDays(day).toString(QStringLiteral("yyyyMMdd")) +
           QStringLiteral("%1").arg(serial, 9, 10, QChar('0'));
}

void fillBlends(qcdb::QcDatabase& db)
{
    db.exec("DELETE FROM QM_QCC_0016_SIEVE");
    db.exec("DELETE FROM QM_QCC_0016");
    const qcdb::RowSet set = SieveSet_Read(db, kDept, kSite, QStringLiteral("1001"));
    db.beginWrite();
    for (int day = 0; day < kDays; ++day) {
        for (int s = 1; s <= perDay() && day * perDay() + s <= blendCount(); ++s) {
            const QString code = blendCode(day, s);
            db.exec(
                "INSERT INTO QM_QCC_0016 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, LOTNO, MER_CD, MER_NM, "
                "MITEMG_NM, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, WORK_DIV, USE_ITEM_NM1, USE_ITEM_NM2, V_DIV, "
                "LA_RE_RATE1, LA_RE_RATE2, PROG_CD) VALUES (?, ?, ?, ?, ?, ?, '3', '박지훈', '잔골재', '1001', "
                "'세척사(서해 태안)', '1010', '세척사', '공정관리용', 'S1 세척사', 'S2 부순모래', '1', 60, 40, "
                "'QCC_0016_01')",
                {kDept, kSite, kProduct, code, dayText(day), QStringLiteral("B-%1").arg(s)});
            for (int i = 0; i < set.size(); ++i) {
                const bool pan = set.text(i, "SIEVE_CD") == u"9000";
                db.exec("INSERT INTO QM_QCC_0016_SIEVE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SIEVE_CD, ORDNO, "
                        "SIEVE_AMT1, SIEVE_AMT2, R_MAX, R_MIN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                        {kDept, kSite, kProduct, code, set.text(i, "SIEVE_CD"), pan ? set.size() + 1 : i,
                         i == 0 ? 0 : 40 + 10 * i, i < 2 ? 0 : 25 * i, pan ? QVariant() : set.value(i, "R_MAX"),
                         pan ? QVariant() : set.value(i, "R_MIN")});
            }
        }
    }
    db.commit();
}

qcdb::QcDatabase& qc()
{
    return TERPSetData::qc();
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return benchmain::FormBench_UseBackend(state, backend, [&backend] {
        return openFixture(backend, QStringLiteral("qcbench_combined_grading_%1").arg(blendCount()), blendCount(),
                           fillBlends);
    });
}

TFQCC_0016_01* openForm()
{
    auto* form = new TFQCC_0016_01;
    form->MyProgramId = QStringLiteral("QCC_0016_01");
    form->MyModuleCd = QStringLiteral("QMC");
    form->MyProductCd = kProduct;
    form->MyBuMunCode = kDept;
    form->MySubsiteCd = kSite;
    form->MyTitle = QStringLiteral("골재합성입도");
    form->resize(1200, 800);
    form->show();
    QApplication::processEvents();
    return form;
}

// A record of the middle year opened and worked out again.
void BM_FormOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    TFQCC_0016_01* form = openForm();
    const QString code = blendCode(kDays / 2, 1);
    for (auto _ : state)
        form->Record_Load(code);
    const QcGridModel& s = *form->Sub_d_gr->model();
    if (form->openCode() != code ||
        Grid_GetCellByRow(s, Grid_ColByName(s, "자재1"), "계산된배합비").trimmed().isEmpty())
        state.SkipWithError("the record was not opened and worked out");
    delete form;
}

// A mass typed into the sieve grid, then the save: document, procedure, list row, the record read and shown again.
void BM_FormSave(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    TFQCC_0016_01* form = openForm();
    const QString code = blendCode(kDays / 2, 2);
    form->Record_Load(code);
    QcGridModel& c = *form->c_gr->model();
    const int mass = Grid_ColByName(c, QStringLiteral("SIEVE_AMT"));
    int n = 0;
    for (auto _ : state) {
        c.setCellText(mass, 4, QString::number(60 + (n++ % 5)));
        emit form->c_gr->cellChanged(mass, 4);
        QString status;
        form->Record_Save(status);
        if (status != QStringLiteral("성공")) {
            state.SkipWithError("save failed");
            break;
        }
    }
    if (form->openCode() != code ||
        qc().scalar("SELECT COUNT(*) FROM QM_QCC_0016_SIEVE WHERE IN_CD = ?", {code}).toInt() != c.rowCount() - 3)
        state.SkipWithError("the record's sieve rows are not as saved");
    delete form;
}

void registerBenchmarks()
{
    std::vector<std::string> backends{"SQLite"};
    if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends) {
        benchmark::RegisterBenchmark(("BM_FormOpen/" + b).c_str(), BM_FormOpen, b)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("BM_FormSave/" + b).c_str(), BM_FormSave, b)->Unit(benchmark::kMillisecond);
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
            registerAggregateTestProcedures();
            registerCombinedGradingProcedures();
        },
        registerBenchmarks, true);
}
