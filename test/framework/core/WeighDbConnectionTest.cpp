// The data module's weighing-data connection: found from the site's two options beside an SQLite QC file or on the
// QC connection's server with the ERP alias's login, its table laid in, kept once connected, absent when the site
// names no server.
#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/ConnectionInfo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace framework_weigh_db_connection_test {

namespace {

// Gives each backend a data module created anew, a folder of its own and a fresh QC database, and
// points the global path, department and site at them. The earlier globals are saved in SetUp and
// put back in TearDown, because other tests in the process share them.
class WeighDbConnection : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        savedIni = IniPath;
        savedDept = BuMunCode;
        savedSite = SubsiteCd;
        // The data module keeps its weighing connection once made, so one left by an earlier test
        // has to go first.
        TERPSetData::destroy();
        dm = TERPSetData::create();
        folder = qctest::tempDir() + "/weighdb_" + QString::fromStdString(GetParam()) + "/";
        // Clears files left by an earlier run, which would otherwise be found in place of fresh
        // ones.
        QDir(folder).removeRecursively();
        QDir().mkpath(folder + "INI");
        IniPath = folder + "INI/";
        BuMunCode = "000000000";
        SubsiteCd = "00001";
        qc = qctest::openFreshDb(GetParam()).release();
        QFile aliases(TERPSetData::aliasFilePath());
        ASSERT_TRUE(aliases.open(QIODevice::WriteOnly));
        // The PostgreSQL case later expects the weighing connection to be logged in as this qc
        // user.
        aliases.write("[TARVOERPPRO]\nConnection=Provider=ODBC;DSN=erp;User ID=qc;Password=qc\n");
    }
    void TearDown() override
    {
        // The module goes first because it holds the connections, and PostgreSQL refuses to drop a
        // database that is still in use. The name is set only in the PostgreSQL case, so SQLite
        // skips the drop.
        TERPSetData::destroy();
        if (!database.isEmpty()) {
            QString error;
            if (auto admin = qcdb::QcDatabase::open(qEnvironmentVariable("QC_TEST_PG"), &error))
                admin->exec("DROP DATABASE IF EXISTS " + database);
        }
        IniPath = savedIni;
        BuMunCode = savedDept;
        SubsiteCd = savedSite;
    }
    // Deleting before inserting leaves one row per option, so a test can change a value by calling
    // this again. Department and site match the globals set in SetUp.
    void option(const QString& cfgCd, const QString& value)
    {
        qc->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = ?", {cfgCd});
        qc->exec(
            "INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('000000000', '00001', ?, ?)",
            {cfgCd, value});
    }
    QString savedIni, savedDept, savedSite, folder, database;
    TERPSetData* dm = nullptr;
    qcdb::QcDatabase* qc = nullptr; // owned by the data module once handed over
};

TEST_P(WeighDbConnection, ConnectsWhereTheSiteSaysAndKeepsTheConnection)
{
    QString server = "127.0.0.1";
    QString catalog = "BATCH";
    if (GetParam() == "PostgreSQL") {
        const QString admin = qEnvironmentVariable("QC_TEST_PG");
        server = qcdb::connectionValue(admin, "Data Source");
        // The process id keeps test runs going on side by side from sharing a database.
        database = QStringLiteral("qc_weigh_%1").arg(QCoreApplication::applicationPid());
        QString error;
        auto db = qcdb::QcDatabase::open(admin, &error);
        ASSERT_TRUE(db) << error.toStdString();
        db->exec("DROP DATABASE IF EXISTS " + database);
        db->exec("CREATE DATABASE " + database);
        catalog = database;
    }
    // No server named: no weighing-data database, and nothing to say.
    option("0000000254", "");
    // Ownership passes to the module here. The raw pointer stays usable for changing options as
    // long as the module lives.
    dm->setQc(std::unique_ptr<qcdb::QcDatabase>(qc));
    QString error;
    EXPECT_FALSE(dm->SetWeighDb(&error));
    // False with an empty message means that no weighing database is set up, while a failed
    // connection returns false with a message.
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(dm->Bp_ADOConnection, nullptr);

    option("0000000254", server);
    option("0000000255", catalog);
    ASSERT_TRUE(dm->SetWeighDb(&error)) << error.toStdString();
    ASSERT_NE(dm->Bp_ADOConnection, nullptr);
    EXPECT_TRUE(dm->Bp_ADOConnection->hasTable("배차BP자료"));
    EXPECT_EQ(dm->Bp_ADOConnection->scalar("SELECT COUNT(*) FROM 배차BP자료").toInt(), 0); // no demo day here
    // On SQLite the catalog name becomes a file, BATCH.db, in the folder of the QC database, and
    // the server's name does not appear in the path.
    if (GetParam() == "SQLite") {
        EXPECT_EQ(qcdb::connectionValue(dm->Bp_ADOConnection->connectionString(), "Data Source"),
                  QFileInfo(qcdb::connectionValue(qc->connectionString(), "Data Source")).absolutePath() + "/BATCH.db");
    } else {
        EXPECT_EQ(dm->Bp_ADOConnection->scalar("SELECT current_database()").toString(), database);
        EXPECT_EQ(dm->Bp_ADOConnection->scalar("SELECT current_user").toString(), "qc");
    }
    // Connected: the options are not read again.
    qcdb::QcDatabase* connected = dm->Bp_ADOConnection;
    // Clearing the server would make a new lookup return false, so true and the same pointer prove
    // that the connection was kept.
    option("0000000254", "");
    EXPECT_TRUE(dm->SetWeighDb());
    EXPECT_EQ(dm->Bp_ADOConnection, connected);

    // A server that does not answer: a message, no connection.
    dm->setWeighDb(nullptr);
    // The connection was dropped just before, so the next call has to read the options again.
    option("0000000254", "127.0.0.1,1");
    // Checked on PostgreSQL alone, since SQLite opens a file and has no server that could fail to
    // answer.
    if (GetParam() == "PostgreSQL") {
        EXPECT_FALSE(dm->SetWeighDb(&error));
        EXPECT_FALSE(error.isEmpty());
        EXPECT_EQ(dm->Bp_ADOConnection, nullptr);
    }
}

// Names each case after its backend instead of a bare index, so a failure shows which database it
// ran on.
INSTANTIATE_TEST_SUITE_P(Weigh, WeighDbConnection, ::testing::ValuesIn(qctest::testBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace

} // namespace framework_weigh_db_connection_test
