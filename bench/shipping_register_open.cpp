// The ERP register of specified mixes opened on a register of 5,000 design numbers (QC_BENCH_REGISTER_DESIGNS) of the
// form's site, each with a designer and remarks, beside as many of another site; on SQLite and, when QC_TEST_PG names
// a server, on PostgreSQL. The fixture is written once and kept like the other fixtures of real scale.
//
// Goal: the register form opened within 100 ms: the site's design numbers read with their designers' names, put in
// the order of their sort key, and shown.

#include "ErpRegisterFixture.h"
#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "framework/core/RunState.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/PAS_SP0_0015_01.h"

#include <QLineEdit>

namespace {

using namespace benchfixture;

const QString kRegDept = QStringLiteral("000000001");
const QString kRegSite = QStringLiteral("00001");

int designCount()
{
    const int n = qEnvironmentVariableIntValue("QC_BENCH_REGISTER_DESIGNS");
    return n > 0 ? n : 5000;
}

void registerFill(qcdb::QcDatabase& db)
{
    db.beginWrite();
    for (const char* t : {"시방배합표", "QC데이타설정", "담당자등록"})
        db.exec("DELETE FROM " + QString::fromUtf8(t));
    db.exec("INSERT INTO 담당자등록 (부문코드, 담당자코드, 성명) VALUES (?, 'D01', '홍길동')", {kRegDept});
    for (const QString& site : {kRegSite, QStringLiteral("00002")})
        for (int i = 0; i < designCount(); ++i)
            db.exec("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 담당자코드, 설계방법, 설계일자, "
                    "비고, 사용유무) VALUES (?, ?, 3, ?, 'D01', 'W/C', '2026-01-05', '고강도', 'Y')",
                    {kRegDept, site, QStringLiteral("%1-24-%2").arg(18 + i % 20).arg(i / 20 * 10 + 8)});
    db.commit();
}

bool useBackend(benchmark::State& state, const std::string& backend)
{
    return erpFixture_Use(state, backend, [&] {
        return openFixture(backend, QStringLiteral("qcbench_register_%1").arg(designCount()), designCount(),
                           registerFill);
    });
}

void BM_RegisterOpen(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    if (!useBackend(state, backend))
        return;
    int rows = 0;
    for (auto _ : state) {
        std::unique_ptr<TFSP0_0015_01> f(new TFSP0_0015_01);
        f->MyProgramId = QStringLiteral("SP0_0015_01");
        f->MyModuleCd = QStringLiteral("QMG");
        f->MyProductCd = QStringLiteral("1-52P");
        f->MyBuMunCode = kRegDept;
        f->MySubsiteCd = kRegSite;
        f->resize(1280, 800);
        f->show();
        QCoreApplication::processEvents();
        rows = f->QSIBANDBAE->rowCount();
        if (rows != designCount() || f->QSIBANDBAE->text(0, QStringLiteral("설계자성명")) != QStringLiteral("홍길동") ||
            f->Start_Edit->text() != QStringLiteral("18-24-8")) {
            state.SkipWithError("the register's design numbers are missing or out of order");
            return;
        }
    }
    state.counters["rows"] = rows;
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv, [] {},
        [] {
            benchmain::Benchmarks_PerBackend({{"BM_RegisterOpen", BM_RegisterOpen}});
        },
        true);
}
