// A day of 300 deliveries imported through the database kinds of the site adapters: an alias of DBALIAS.ini (the
// vendor's tables on SQLite, and on PostgreSQL through psqlODBC when QC_TEST_PG names a server) and a server by host
// and catalog (that PostgreSQL through psqlODBC, in place of SQL Server through FreeTDS). Each run reads the day with
// its bound statement and merges every delivery into a fresh plan grid of a QC database on SQLite (customers and
// sites registered before the timed runs); it checks that all 300 arrived. The Firebird kind (오경정보's r_suju through
// the data module's Okyung_Database) runs where QC_TEST_FB names a Firebird file: the older mix-design database of the
// tests, whose tables no suite of the shipping link touches.
//
// Goal: the day imported within 1 s on each.

#include "BenchRun.h"
#include "PlanImportBench.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/IniFile.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "shipping/dayplan/core/PlanAdapters.h"
#include "widgets/core/QcGridModel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

constexpr int kDeliveries = 300;
const QString kDay = QStringLiteral("2026-03-10");
const QString kSection = QStringLiteral("예정데이타경로");

std::unique_ptr<qcdb::QcDatabase> g_qc;
QString g_sqliteVendor; // connection string of the vendor's SQLite file
QString g_pgVendor;     // connection string of the vendor's PostgreSQL database; empty without a server
QString g_fbVendor;     // connection string of the Firebird file holding r_suju; empty without a server

std::unique_ptr<qcdb::QcDatabase> open(const QString& connection)
{
    QString error;
    auto db = qcdb::QcDatabase::open(connection, &error);
    if (!db)
        throw qcdb::DbError(error);
    return db;
}

// The 토벤산업 view with a day of kDeliveries plans of 30 customers and their sites, and the next day's.
void writeVendorDay(qcdb::QcDatabase& db)
{
    if (!db.serverColumns("Vw_SmtPLMst").isEmpty() || !db.serverColumns("vw_smtplmst").isEmpty())
        db.exec("DROP TABLE Vw_SmtPLMst");
    db.createTable("CREATE TABLE Vw_SmtPLMst (SMTPLNO VARCHAR(10), CSTMNM VARCHAR(60), CSTMSPNM VARCHAR(60), BOMNO "
                   "VARCHAR(10), GSSYZ VARCHAR(20), SMTPLQTT DOUBLE PRECISION, SMTQTT DOUBLE PRECISION, addmixnm "
                   "VARCHAR(20), CPNCD VARCHAR(10), PLtCd VARCHAR(4), SmtPLDyt VARCHAR(8), Prfct1 VARCHAR(2))");
    db.beginWrite();
    for (const char* day : {"20260310", "20260311"}) {
        for (int i = 1; i <= kDeliveries; ++i)
            db.exec("INSERT INTO Vw_SmtPLMst VALUES (?, ?, ?, ?, '', ?, ?, '', 'TI', 'B', ?, '01')",
                    {QString("%1").arg(i, 5, 10, QChar('0')), QStringLiteral("거래처%1").arg(i % 30),
                     QStringLiteral("현장%1").arg(i % 30), QString::number(i % 7), 6.0, 3.0, day});
    }
    db.commit();
}

// 오경정보's r_suju with the same day of kDeliveries orders, and the next day's.
void writeFirebirdDay(qcdb::QcDatabase& db)
{
    if (!db.serverColumns("r_suju").isEmpty() || !db.serverColumns("R_SUJU").isEmpty())
        db.exec("DROP TABLE r_suju");
    db.createTable("CREATE TABLE r_suju (ilja VARCHAR(10), seq INTEGER, v_inout VARCHAR(60), v_station VARCHAR(60), "
                   "remi_code VARCHAR(10), remi_code1 VARCHAR(10), order_m3 DOUBLE PRECISION, v_outorder DOUBLE "
                   "PRECISION)");
    db.beginWrite();
    for (const char* day : {"2026-03-10", "2026-03-11"}) {
        for (int i = 1; i <= kDeliveries; ++i)
            db.exec("INSERT INTO r_suju VALUES (?, ?, ?, ?, ?, '0', ?, ?)",
                    {QString::fromLatin1(day), i, QStringLiteral("거래처%1").arg(i % 30),
                     QStringLiteral("현장%1").arg(i % 30), QString::number(i % 7), 6.0, 3.0});
    }
    db.commit();
}

void setUp(const QString& folder)
{
    IniPath = folder + "/INI/";
    QDir().mkpath(IniPath);
    TERPSetData::create();
    qcdb::registerCoreProcedures();
    g_qc = open("Provider=SQLite;Data Source=" + folder + "/qc.db");
    g_qc->applySchema(qcdb::SchemaSet::Qc);
    for (const char* prog : {"QB_QMCUST", "QB_QMCUST_FILD"})
        g_qc->exec("INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES (?, '', '', '0')",
                   {QString::fromLatin1(prog)});
    g_sqliteVendor = "Provider=SQLite;Data Source=" + folder + "/vendor.db";
    writeVendorDay(*open(g_sqliteVendor));

    const QString admin = qEnvironmentVariable("QC_TEST_PG");
    if (!admin.isEmpty()) {
        auto server = open(admin);
        const QString name = QStringLiteral("qcbench_plan_sources");
        if (server->scalar("SELECT COUNT(*) FROM pg_database WHERE datname = ?", {name}).toInt() == 0)
            server->exec("CREATE DATABASE " + name + " ENCODING 'UTF8' TEMPLATE template0");
        g_pgVendor = qcdb::withConnectionValue(admin, "Initial Catalog", name);
        writeVendorDay(*open(g_pgVendor));
    }
    g_fbVendor = qEnvironmentVariable("QC_TEST_FB");
    if (!g_fbVendor.isEmpty())
        writeFirebirdDay(*open(g_fbVendor));
}

QString odbcOf(const QString& pg)
{
    return qcdb::withConnectionValue(qcdb::withConnectionValue(pg, "Provider", "ODBC"), "Driver", "PostgreSQL Unicode");
}

void BM_PlanAdapterDay(benchmark::State& state, const std::string& source)
{
    const bool server = source == "ServerViaOdbc";
    const bool firebird = source == "Firebird";
    const bool viaPg = source != "AliasSQLite";
    const QString settings = IniPath + QStringLiteral("출하예정경로.ini");
    QFile::remove(settings);
    if (firebird) {
        IniFile ini(settings);
        ini.writeString(kSection, QStringLiteral("경로"), qcdb::connectionValue(g_fbVendor, "Data Source"));
        QFile aliases(TERPSetData::aliasFilePath());
        if (!aliases.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            state.SkipWithError("DBALIAS.ini cannot be written");
            return;
        }
        aliases.write(("[tarvo_Okyung]\nConnection=" + g_fbVendor + "\n").toUtf8());
    } else {
        IniFile ini(settings);
        ini.writeString(kSection, "CompanyCode", "B");
        ini.writeString(kSection, "MainCompanyCode", "TI");
        if (server) {
            ini.writeString(kSection, "DbDriver", "PostgreSQL Unicode");
            for (const auto& [key, part] : {std::pair{"DbPath", "Data Source"}, std::pair{"DbName", "Initial Catalog"},
                                            std::pair{"DbUserName", "User ID"}, std::pair{"DbPass", "Password"}})
                ini.writeString(kSection, key, qcdb::connectionValue(g_pgVendor, part));
        } else {
            ini.writeString(kSection, "DbAlias", "EBIS");
            QFile aliases(TERPSetData::aliasFilePath());
            if (!aliases.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
                state.SkipWithError("DBALIAS.ini cannot be written");
                return;
            }
            aliases.write(("[EBIS]\nConnection=" + (viaPg ? odbcOf(g_pgVendor) : g_sqliteVendor) + "\n").toUtf8());
        }
    }
    const shipping::PlanAdapter* adapter = shipping::planAdapter(firebird ? QStringLiteral("오경정보(파이어버드)")
                                                                 : server ? QStringLiteral("토벤산업(MSSQL)")
                                                                          : QStringLiteral("토벤산업"));
    const shipping::DayPlanContext ctx{"1", "00001", "REF-1", kDay};
    planbench::importDays(state, *adapter, *g_qc, ctx, kDay, {}, settings,
                          {kDeliveries, QStringLiteral("CUST_CD"), {}});
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir work;
    try {
        setUp(work.path());
    } catch (const qcdb::DbError& e) {
        fprintf(stderr, "fixture: %s\n", qPrintable(e.text()));
        return 1;
    }
    // The PostgreSQL and Firebird sources only where a server is named.
    for (const std::string source : {"AliasSQLite", "AliasViaOdbc", "ServerViaOdbc", "Firebird"})
        if (source == "AliasSQLite" || (source == "Firebird" ? !g_fbVendor.isEmpty() : !g_pgVendor.isEmpty()))
            benchmark::RegisterBenchmark(("BM_PlanAdapterDay/" + source).c_str(), BM_PlanAdapterDay, source)
                ->Unit(benchmark::kMillisecond);
    const int status = benchmain::runSelected(&argc, argv);
    g_qc.reset();
    TERPSetData::destroy();
    // The Firebird file belongs to the tests: the vendor's table leaves with the run.
    if (!g_fbVendor.isEmpty()) {
        try {
            open(g_fbVendor)->exec("DROP TABLE r_suju");
        } catch (const qcdb::DbError& e) {
            fprintf(stderr, "r_suju stays: %s\n", qPrintable(e.text()));
        }
    }
    return status;
}
