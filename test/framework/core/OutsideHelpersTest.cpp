// The helpers the ERP-facing forms rely on, on every backend an outside database may have: the table lookup, the
// ERP's common options (with their lock) and the alias check.
#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/Utilities.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/DbAlias.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>

namespace framework_outside_helpers_test {

namespace {

// "SQLite", "PostgreSQL" (QC_TEST_PG), "ODBC" (the same PostgreSQL database through psqlODBC), "Firebird"
// (QC_TEST_FB: the table lookup only, the ERP's Korean table names being SQL Server's).
std::vector<std::string> outsideBackends()
{
    std::vector<std::string> out = qctest::testBackends();
    if (!qEnvironmentVariable("QC_TEST_PG").isEmpty())
        out.push_back("ODBC");
    if (!qEnvironmentVariable("QC_TEST_FB").isEmpty())
        out.push_back("Firebird");
    return out;
}

class OutsideHelpersTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        QString error;
        if (GetParam() == "Firebird") {
            db = qcdb::QcDatabase::open(qEnvironmentVariable("QC_TEST_FB"), &error);
        } else if (GetParam() == "ODBC") {
            fresh = qctest::openFreshDb("PostgreSQL");
            QString odbc = qcdb::withConnectionValue(qctest::lastConnectionString("PostgreSQL"), "Provider", "ODBC");
            db = qcdb::QcDatabase::open(qcdb::withConnectionValue(odbc, "Driver", "PostgreSQL Unicode"), &error);
        } else {
            db = qctest::openFreshDb(GetParam());
        }
        ASSERT_TRUE(db) << error.toStdString();
    }
    std::unique_ptr<qcdb::QcDatabase> fresh;
    std::unique_ptr<qcdb::QcDatabase> db;
};

TEST_P(OutsideHelpersTest, TableExistsIgnoresCaseAndOwner)
{
    if (GetParam() == "Firebird" && ErpTable_ExistsOn(*db, "BSSUBSITE_Y"))
        db->exec("DROP TABLE BSSUBSITE_Y"); // left by an earlier run on the same server database
    db->exec("CREATE TABLE BSSUBSITE_Y (A INTEGER)");
    EXPECT_TRUE(ErpTable_ExistsOn(*db, "dbo.bssubsite_y"));
    EXPECT_TRUE(ErpTable_ExistsOn(*db, "BSSUBSITE_Y"));
    EXPECT_FALSE(ErpTable_ExistsOn(*db, "dbo.nothing_here"));
    EXPECT_FALSE(ErpTable_ExistsOn(*db, "dbo."));
    if (GetParam() != "Firebird") {
        db->exec(QStringLiteral("CREATE TABLE 배차관리_일일배합표Y (A INTEGER)"));
        EXPECT_TRUE(ErpTable_ExistsOn(*db, QStringLiteral("dbo.배차관리_일일배합표y")));
    }
    if (GetParam() == "Firebird")
        db->exec("DROP TABLE BSSUBSITE_Y");
}

TEST_P(OutsideHelpersTest, CommonOptionsTakeTheNextCodeUnderTheLock)
{
    if (GetParam() == "Firebird")
        GTEST_SKIP() << "the ERP's option table lives on SQL Server";
    EXPECT_EQ(CommonOption_GetOn(*db, "D", QStringLiteral("출하연동"), "N"), "N");
    CommonOption_SetOn(*db, "D", QStringLiteral("출하연동"), "Y");
    CommonOption_SetOn(*db, "E", QStringLiteral("출하연동"), "X");
    EXPECT_EQ(CommonOption_GetOn(*db, "D", QStringLiteral("출하연동"), "N"), "Y");
    EXPECT_EQ(CommonOption_GetOn(*db, "E", QStringLiteral("출하연동"), "N"), "X");
    EXPECT_EQ(db->scalar("SELECT MAX(Code) FROM 공통옵션").toInt(), 2);
    EXPECT_FALSE(db->inTransaction());
}

INSTANTIATE_TEST_SUITE_P(Outside, OutsideHelpersTest, ::testing::ValuesIn(outsideBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// The aliases are those of INI/DBALIAS.ini, names compared without case.
TEST(OutsideAliasTest, AliasExistsReadsTheAliasFile)
{
    const QString saved = IniPath;
    IniPath = qctest::tempDir() + "/alias-ini/";
    QDir().mkpath(IniPath);
    QFile f(qcdb::dbAliasPath(IniPath));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[ZEMOGDB]\nConnection=Provider=Firebird;Data Source=fb:C:\\Z\\Z2024.GDB\n"
                           "[Tarvo_Sehan_Myodbc_A]\nConnection=Provider=ODBC;DSN=sehan\n")
                .toUtf8());
    f.close();
    EXPECT_TRUE(BdeAlias_Exists("zemogdb"));
    EXPECT_TRUE(BdeAlias_Exists("TARVO_SEHAN_MYODBC_A"));
    EXPECT_FALSE(BdeAlias_Exists("Tarvo_Sehan_Myodbc_B"));
    EXPECT_FALSE(BdeAlias_Exists("Connection"));
    IniPath = saved;
}

} // namespace

} // namespace framework_outside_helpers_test
