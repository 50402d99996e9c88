// 키온's day of 300 deliveries (30 customers of 10 sites, 20 design codes) imported into a fresh QC day plan from the
// month's Access file of the plant's shipping program (a month of 9,300 deliveries of three plants, the day and plant
// picked by the select): the file read through libmdb, every delivery merged, its plan row searched, its mix looked
// up, its customer and site found in the QC database (registered in the first run). On SQLite, and on PostgreSQL when
// QC_TEST_PG names a server.
//
// Goal: the day imported within 1 s.

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "common/JetWriter.h"
#include "framework/core/GridAccess.h"
#include "framework/core/IniFile.h"
#include "qcdb/core/Sequence.h"
#include "shipping/core/PlanAdapters.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr int kDeliveries = 300;
const QString kDay = QStringLiteral("2026-03-10");
const QString kRef = QStringLiteral("REF-1");

const QStringList kPlanColumns{"",        "삭제",       "CHK",       "ORD_NO",       "CUST_NM",   "CUST_CD",
                               "FILD_NM", "FILD_CD",    "SERKE_NO",  "SERKE_CD",     "JAEPUM_CD", "BEAHAPBI",
                               "CON_GB",  "AIR_GM",     "SLUMP_ST",  "YUMHWAMUL_ST", "ORD_QT",    "ORDOUT_QT",
                               "B1",      "B2",         "B3",        "AD1",          "AD2",       "AD3",
                               "REMARK",  "INFILD_TEL", "INFILD_NM", "IN_CD",        "SNO",       "CHK_STR"};

// The month's file, written once into the run's folder; the settings file points the adapter there.
struct MonthFile
{
    QTemporaryDir dir;
    QString ini;
    QString error;

    MonthFile()
    {
        const QString folder = dir.path() + u'/';
        ini = folder + "출하예정경로.ini";
        IniFile settings(ini);
        settings.writeString(shipping::PlanSettings::section(), "경로", folder);
        settings.writeString(shipping::PlanSettings::section(), "공장구분", "10");
        using qctest::JetType;
        qctest::JetTable su{"su",
                            {{"Wkd", JetType::Text, 8},
                             {"StTm", JetType::Text, 2},
                             {"Sna", JetType::Text, 50},
                             {"Hna", JetType::Text, 50},
                             {"Bco", JetType::Text, 10},
                             {"Bsi", JetType::Text, 20},
                             {"SuQty", JetType::Double},
                             {"SaQty", JetType::Double}},
                            {}};
        for (int day = 1; day <= 31; ++day) {
            const QString wkd = QString("202603%1").arg(day, 2, 10, QChar(u'0'));
            for (const QString plant : {"10", "20", "30"}) {
                const int count = plant == "10" ? kDeliveries : kDeliveries / 2;
                for (int i = 0; i < count; ++i)
                    su.rows.append({wkd, plant, QString("거래처%1").arg(i % 30, 2, 10, QChar(u'0')),
                                    QString("현장%1").arg(i % 300 / 30), QString::number(i % 20 + 1),
                                    QString("25-24-150"), 6.0 + i % 3, double(i % 6)});
            }
        }
        QDir().mkpath(folder + "Year2026");
        error = qctest::writeJetFile(folder + "Year2026/GSSuSa03.mdb", {su});
    }
};

MonthFile& month()
{
    static MonthFile f;
    return f;
}

// The numbering of customers and sites and the 20 design codes of the reference design number.
void fill(qcdb::QcDatabase& db)
{
    for (const char* prog : {"QB_QMCUST", "QB_QMCUST_FILD"})
        db.exec("INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES (?, '', '', '0')",
                {QString::fromLatin1(prog)});
    db.exec("INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SERKE_NO) VALUES (?, ?, '3', 'D1', ?)",
            {benchfixture::kDept, benchfixture::kSite, kRef});
    for (int code = 1; code <= 20; ++code)
        db.exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, SERKE_CD, "
                "BEAHAPBI) VALUES (?, ?, '3', 'D1', ?, ?, ?, '25-24-150')",
                {benchfixture::kDept, benchfixture::kSite, "D1-" + QString::number(code), kRef, QString::number(code)});
}

void BM_PlanAccessDay(benchmark::State& state, const std::string& backend)
{
    if (!benchmain::FixtureBackend_Use(state, backend, [&] {
            return benchfixture::openFixture(backend, QStringLiteral("qcbench_plan_access"), 1, fill);
        }))
        return;
    if (!month().error.isEmpty()) {
        state.SkipWithError(qPrintable(month().error));
        return;
    }
    const shipping::PlanAdapter* adapter = shipping::planAdapterByHandler(QStringLiteral("Kion_Muka_BtnClick"));
    const shipping::DayPlanContext ctx{benchfixture::kDept, benchfixture::kSite, kRef, kDay};
    const shipping::PlanHooks hooks;
    for (auto _ : state) {
        QcGridModel plan;
        plan.setColCount(int(kPlanColumns.size()));
        plan.setRowCount(2);
        plan.setFixedRows(1);
        plan.setColumnHeaders(kPlanColumns);
        const shipping::DayPlanImportOutcome out = shipping::planAdapterImport(
            *adapter, TERPSetData::qc(), plan, ctx, kDay, shipping::DayPlanImportMode::Plan, hooks, month().ini);
        const int rows = plan.rowCount() - 1;
        if (!out.messages.isEmpty() || rows != kDeliveries ||
            Grid_GetCellByCol(plan, QStringLiteral("FILD_CD"), rows).isEmpty() ||
            Grid_GetCellByCol(plan, QStringLiteral("BEAHAPBI"), rows) != QStringLiteral("25-24-150")) {
            state.SkipWithError(out.messages.isEmpty() ? "the day's deliveries are not all imported"
                                                       : qPrintable(out.messages.join(" | ")));
            return;
        }
    }
    state.counters["deliveries"] = kDeliveries;
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv, [] { qcdb::registerCoreProcedures(); },
        [] {
            std::vector<std::string> backends{"SQLite"};
            if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
                backends.push_back("PostgreSQL");
            for (const std::string& b : backends)
                benchmark::RegisterBenchmark(("BM_PlanAccessDay/" + b).c_str(), BM_PlanAccessDay, b)
                    ->Unit(benchmark::kMillisecond);
        },
        true);
}
