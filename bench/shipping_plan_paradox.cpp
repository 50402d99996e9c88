// A day of 300 deliveries imported through each Paradox source kind into a fresh QC day plan: 누벨's gg.db (900 rows
// of three days in the folder of a DBALIAS.ini alias, the day's 300 chosen by Yjdate) and 프리엔터's table of the day
// (300 rows). Each run reads the table whole, maps every row and merges it (customers and sites found in the QC
// database, registered before the timed runs). On SQLite.
//
// Goal: the day imported within 1 s through each kind.

#include "BenchRun.h"
#include "PlanImportBench.h"
#include "common/ParadoxWriter.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "shipping/dayplan/core/PlanAdapters.h"
#include "widgets/core/QcGridModel.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace {

using qctest::ParadoxField;
using qctest::ParadoxType;

const QDate kDay(2026, 3, 10);
constexpr int kDeliveries = 300;

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<qcdb::QcDatabase> qc;
    QString error;

    QString ini() const { return dir.path() + QStringLiteral("/INI/출하예정경로.ini"); }

    // 30 customers of 10 sites each, design codes among five, quantities of a truck.
    static QVariantList delivery(int i, bool korean)
    {
        const QString customer = QStringLiteral("거래처%1").arg(i % 30);
        const QString site = QStringLiteral("현장%1-%2").arg(i % 30).arg(i / 30 % 10);
        if (korean)
            return {QString::number(i + 1), customer, site, double(100 + i % 5), 6.0, double(i % 7)};
        return {i + 1, QVariant(), customer, site, QString::number(100 + i % 5), 6.0, double(i % 7)};
    }

    bool build()
    {
        if (!dir.isValid())
            return false;
        qcdb::registerCoreProcedures();
        qc = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + dir.path() + "/qc.db", &error);
        if (!qc)
            return false;
        qc->applySchema(qcdb::SchemaSet::Qc);
        for (const char* prog : {"QB_QMCUST", "QB_QMCUST_FILD"})
            qc->exec("INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES (?, '', '', '0')",
                     {QString::fromLatin1(prog)});

        const QString gg = dir.path() + "/Siljuk/db", fe = dir.path() + "/FreeEnter";
        QDir().mkpath(gg);
        QDir().mkpath(fe);
        QDir().mkpath(dir.path() + "/INI");
        QList<QVariantList> ggRows, feRows;
        for (int i = 0; i < 3 * kDeliveries; ++i) {
            QVariantList row = delivery(i, false);
            row[1] = kDay.addDays(i % 3 - 1); // the day's rows among those of the days before and after
            ggRows << row;
        }
        for (int i = 0; i < kDeliveries; ++i)
            feRows << delivery(i, true);
        const QList<ParadoxField> ggFields{{"YJNUM", ParadoxType::Long},       {"Yjdate", ParadoxType::Date},
                                           {"Ggname", ParadoxType::Alpha, 40}, {"Hjname", ParadoxType::Alpha, 40},
                                           {"Bhcode", ParadoxType::Alpha, 8},  {"Yjm3", ParadoxType::Number},
                                           {"Sam3", ParadoxType::Number}};
        const QList<ParadoxField> feFields{
            {QStringLiteral("예정NO"), ParadoxType::Alpha, 10}, {QStringLiteral("판매처"), ParadoxType::Alpha, 50},
            {QStringLiteral("납품처"), ParadoxType::Alpha, 50}, {QStringLiteral("배합NO"), ParadoxType::Number},
            {QStringLiteral("예정량"), ParadoxType::Number},    {QStringLiteral("출하량"), ParadoxType::Number}};
        if (!qctest::writeParadoxTable(gg + "/gg.db", ggFields, ggRows, &error) ||
            !qctest::writeParadoxTable(fe + "/S2026_03_10.db", feFields, feRows, &error))
            return false;
        QFile aliases(dir.path() + "/INI/DBALIAS.ini");
        QFile settings(ini());
        if (!aliases.open(QIODevice::WriteOnly) || !settings.open(QIODevice::WriteOnly))
            return false;
        aliases.write(("[GGCODE]\nConnection=Provider=Paradox;Data Source=" + gg + "\n").toUtf8());
        settings.write(
            qcdb::toCp949("[예정데이타경로]\nDbAlias=GGCODE\n경로=" + fe + "/\n")); // INI files are code page 949
        return true;
    }
};

// Built by the first case and dropped by main while Qt is still up: a database connection or folder left to the
// static destructors outlives the SQL plugins and crashed the exit, leaving the fixture's folder behind.
std::unique_ptr<Fixture> g_fixture;

Fixture& fixture()
{
    if (!g_fixture) {
        g_fixture = std::make_unique<Fixture>();
        if (!g_fixture->build() && g_fixture->error.isEmpty())
            g_fixture->error = QStringLiteral("the fixture could not be written");
    }
    return *g_fixture;
}

void BM_ParadoxDay(benchmark::State& state, const char* handler)
{
    Fixture& f = fixture();
    if (!f.qc) {
        state.SkipWithError(qPrintable(f.error));
        return;
    }
    const shipping::PlanAdapter* adapter = shipping::planAdapterByHandler(QString::fromLatin1(handler));
    const shipping::DayPlanContext ctx{"000000001", "00001", "REF-1", "2026-03-10"};
    planbench::importDays(state, *adapter, *f.qc, ctx, kDay.toString("yyyy-MM-dd"), shipping::PlanHooks{}, f.ini(),
                          {kDeliveries, QStringLiteral("FILD_CD"), {}});
}

BENCHMARK_CAPTURE(BM_ParadoxDay, NubelAliasTable, "Nubel_BtnClick")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ParadoxDay, FreeEnterDayTable, "FreeEnter_BtnClick")->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const int status = benchmain::runSelected(&argc, argv);
    g_fixture.reset();
    return status;
}
