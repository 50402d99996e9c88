// 키온's day of 300 deliveries (30 customers of 10 sites, 20 design codes) imported into a fresh QC day plan from the
// month's Access file of the plant's shipping program (a month of 9,300 deliveries of three plants, the day and plant
// picked by the select): the file read through libmdb, every delivery merged, its plan row searched, its mix looked
// up, its customer and site found in the QC database (registered before the timed runs). On SQLite, and on PostgreSQL
// when QC_TEST_PG names a server.
//
// Goal: the day imported within 1 s.

#include "FormBenchMain.h"
#include "PlanImportBench.h"
#include "RecordFixture.h"
#include "common/JetWriter.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/Sequence.h"
#include "shipping/dayplan/core/PlanAdapters.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>
#include <QTemporaryDir>

namespace {

constexpr int kDeliveries = 300;
const QString kDay = QStringLiteral("2026-03-10");
const QString kRef = QStringLiteral("REF-1");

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

void BM_PlanAccessDay(benchmark::State& state, const std::string& backend)
{
    if (!benchmain::FixtureBackend_Use(state, backend, [&] {
            return benchfixture::openFixture(backend, planbench::siteFixtureName("plan_access"),
                                             planbench::mixTableRows(),
                                             [](qcdb::QcDatabase& db) { planbench::fillDesigns(db, kRef); });
        }))
        return;
    if (!month().error.isEmpty()) {
        state.SkipWithError(qPrintable(month().error));
        return;
    }
    const shipping::PlanAdapter* adapter = shipping::planAdapterByHandler(QStringLiteral("Kion_Muka_BtnClick"));
    const shipping::DayPlanContext ctx{benchfixture::kDept, benchfixture::kSite, kRef, kDay};
    const shipping::PlanHooks hooks;
    planbench::importDays(state, *adapter, TERPSetData::qc(), ctx, kDay, hooks, month().ini,
                          {kDeliveries, QStringLiteral("FILD_CD"), QStringLiteral("25-24-150")});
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
