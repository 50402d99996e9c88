// The QC day plan's import of a day from the ERP, over the ERP's ten years of shipping of bench/shipping_dispatch.cpp
// (192 concrete deliveries on the open day): the view read through the data module's ERP alias and every delivery
// written into a fresh plan grid, its customer and site found in the QC database (registered before the timed runs). On
// SQLite, on PostgreSQL when QC_TEST_PG names a server, and on that server through psqlODBC, the path a plant's SQL
// Server takes.
//
// Goal: the day imported within 1 s on each.

#include "FormBenchMain.h"
#include "PlanImportBench.h"
#include "ShippingDispatchFixture.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/Sequence.h"
#include "shipping/dayplan/core/DayPlanReaders.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using namespace benchfixture;

const QStringList kPlanColumns{"",        "삭제",       "CHK",       "ORD_NO",       "CUST_NM",   "CUST_CD",
                               "FILD_NM", "FILD_CD",    "SERKE_NO",  "SERKE_CD",     "JAEPUM_CD", "BEAHAPBI",
                               "CON_GB",  "AIR_GM",     "SLUMP_ST",  "YUMHWAMUL_ST", "ORD_QT",    "ORDOUT_QT",
                               "B1",      "B2",         "B3",        "AD1",          "AD2",       "AD3",
                               "REMARK",  "INFILD_TEL", "INFILD_NM", "IN_CD",        "SNO",       "CHK_STR"};

// The fixture as the data module's QC database, its ERP alias pointing at the same database (directly, or through
// ODBC), and the numbering of customers and sites.
bool useBackend(benchmark::State& state, const std::string& backend)
{
    const bool odbc = backend == "PgViaOdbc";
    const std::string fixture = odbc ? "PostgreSQL" : backend;
    return benchmain::FixtureBackend_Use(
        state, backend, [&] { return openDispatch(fixture); },
        [odbc](qcdb::QcDatabase& qc) {
            QString conn = qc.connectionString();
            if (odbc) {
                conn = qcdb::withConnectionValue(conn, "Provider", "ODBC");
                conn = qcdb::withConnectionValue(conn, "Driver", "PostgreSQL Unicode");
            }
            QDir().mkpath(QFileInfo(TERPSetData::aliasFilePath()).path());
            QFile ini(TERPSetData::aliasFilePath());
            if (!ini.open(QIODevice::WriteOnly))
                throw qcdb::DbError("INI/DBALIAS.ini");
            ini.write(("[TARVOERPPRO]\nConnection=" + conn + "\n").toUtf8());
            ini.close();
            for (const char* prog : {"QB_QMCUST", "QB_QMCUST_FILD"})
                if (qc.scalar("SELECT COUNT(*) FROM BSSEQUENCE WHERE PROG_CD = ?", {QString::fromLatin1(prog)})
                        .toInt() == 0)
                    qc.exec("INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, "
                            "CURRENT_NM) VALUES (?, '', '', '0')",
                            {QString::fromLatin1(prog)});
        });
}

void BM_DayPlanImportErp(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 1000);
    if (!useBackend(state, backend))
        return;
    const shipping::DayPlanContext ctx{kDept, kSite, QStringLiteral("REF-1"), QStringLiteral("2026-03-10")};
    {
        // The day's customers and sites are the plant's, registered before (the day's save registers new ones).
        QcGridModel plan;
        plan.setColCount(int(kPlanColumns.size()));
        plan.setRowCount(2);
        plan.setColumnHeaders(kPlanColumns);
        shipping::dayPlanImport(TERPSetData::qc(), plan, ctx, kOpenDay.toString("yyyy-MM-dd"), "SQL",
                                shipping::DayPlanImportMode::Plan);
        planbench::registerDayNames(TERPSetData::qc(), plan, kDept, kSite, ctx.today);
    }
    int rows = 0;
    for (auto _ : state) {
        QcGridModel plan;
        plan.setColCount(int(kPlanColumns.size()));
        plan.setRowCount(2);
        plan.setColumnHeaders(kPlanColumns);
        const shipping::DayPlanImportOutcome out = shipping::dayPlanImport(
            TERPSetData::qc(), plan, ctx, kOpenDay.toString("yyyy-MM-dd"), "SQL", shipping::DayPlanImportMode::Plan);
        rows = plan.rowCount() - 1;
        if (!out.messages.isEmpty() || rows != kPlansPerDay ||
            Grid_GetCellByCol(plan, QStringLiteral("CUST_CD"), 1).isEmpty()) {
            state.SkipWithError(out.messages.isEmpty() ? "the day's deliveries are not all imported"
                                                       : qPrintable(out.messages.join(" | ")));
            return;
        }
    }
    state.counters["deliveries"] = rows;
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv, [] { qcdb::registerCoreProcedures(); },
        [] {
            benchmain::Benchmarks_PerBackend({{"BM_DayPlanImportErp", BM_DayPlanImportErp}});
            if (!qEnvironmentVariableIsEmpty("QC_TEST_PG"))
                benchmark::RegisterBenchmark("BM_DayPlanImportErp/PgViaOdbc", BM_DayPlanImportErp,
                                             std::string("PgViaOdbc"))
                    ->Unit(benchmark::kMillisecond);
        },
        true);
}
