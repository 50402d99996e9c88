// A vendor's shipping database as a source of the day: a statement read whole into texts on every server a site may
// have (SQLite, PostgreSQL, and PostgreSQL through psqlODBC in place of a SQL Server through FreeTDS), what a missing
// table or column says, and the two ways in: an alias of DBALIAS.ini, and a server named by host and catalog.
#include "erpdb/core/DatabaseSource.h"
#include "common/TestDb.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/DbAlias.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace erpdb_database_source_test {

using namespace erpdb;
using namespace qcdb;

namespace {

// The parameter list of the suite. "ODBC" is no server of its own: SetUp turns it into a
// PostgreSQL database read through a second connection, so it joins the list only when QC_TEST_PG
// is set.
std::vector<std::string> sourceBackends()
{
    std::vector<std::string> out = qctest::testBackends();
    if (!qEnvironmentVariable("QC_TEST_PG").isEmpty())
        out.push_back("ODBC");
    return out;
}

// Sets two keys of the native connection string and so reaches the same database through the
// driver manager. "PostgreSQL Unicode" has to be the name under which psqlODBC is registered on
// the machine.
QString odbcOf(const QString& pgConnection)
{
    return withConnectionValue(withConnectionValue(pgConnection, "Provider", "ODBC"), "Driver", "PostgreSQL Unicode");
}

// Gives each test a fresh r_chul_plan with three rows. The owner connection creates, fills and
// recounts the table; the tests read through source(), which is another connection only for
// "ODBC".
class DatabaseSourceTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        odbc = GetParam() == "ODBC";
        const std::string server = odbc ? "PostgreSQL" : GetParam();
        owner = qctest::openFreshDb(server);
        // Asked for after openFreshDb, because the alias test and the ODBC reader must reach the
        // very database just made.
        connection = qctest::lastConnectionString(server);
        owner->createTable("CREATE TABLE r_chul_plan (chul_plan_date VARCHAR(10), vendor_name VARCHAR(60), "
                           "hyun_name VARCHAR(60), chul_cd VARCHAR(10), chul_plan_qty DOUBLE PRECISION, "
                           "chul_qty DOUBLE PRECISION, seq INTEGER, ship_day DATE)");
        // Two rows fall on 2026-03-10 and one on the next day, which a query by day must leave
        // out. The second row holds an empty chul_cd beside a NULL chul_qty and a NULL ship_day,
        // so the empty text and NULL are both read in one row.
        const QVariantList rows[] = {
            {"2026-03-10", QStringLiteral("세종건설(주)"), QStringLiteral("나성동 현장"), "12.0", 6.5, 12.0, 1,
             QDate(2026, 3, 10)},
            {"2026-03-10", QStringLiteral("O'Neil 건설"), QStringLiteral("반곡동"), "", 120.25, QVariant(), 2,
             QVariant()},
            {"2026-03-11", QStringLiteral("다음날 건설"), QStringLiteral("현장"), "13", 1.0, 1.0, 3,
             QDate(2026, 3, 11)},
        };
        // The eight values follow the column order of the CREATE TABLE. They are bound, so the
        // apostrophe in O'Neil needs no doubling.
        for (const QVariantList& r : rows)
            owner->exec("INSERT INTO r_chul_plan VALUES (?, ?, ?, ?, ?, ?, ?, ?)", r);
        if (odbc) {
            connection = odbcOf(connection);
            QString error;
            reader = QcDatabase::open(connection, &error);
            // A fatal failure in SetUp keeps gtest from running the test body, so no "ODBC" test
            // falls back to the owner connection unnoticed.
            ASSERT_TRUE(reader) << error.toStdString();
        }
    }
    QcDatabase& source() { return reader ? *reader : *owner; }

    // DBALIAS.ini with one alias for this database.
    DbAliasFile aliasFile(const QString& alias)
    {
        // One folder per backend, so the alias file of one parameter never overwrites that of
        // another.
        const QString dir = qctest::tempDir() + "/alias-" + QString::fromStdString(GetParam());
        QDir().mkpath(dir);
        QFile f(dbAliasPath(dir));
        // EXPECT and not ASSERT: gtest's fatal checks return without a value, which a function
        // returning DbAliasFile cannot do.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(("[" + alias + "]\nConnection=" + connection + "\n").toUtf8());
        // QFile buffers what is written; closing puts it on disk before DbAliasFile is given the
        // path.
        f.close();
        return DbAliasFile(dbAliasPath(dir));
    }

    bool odbc = false;
    QString connection;
    // Declared before reader, so it is destroyed after it: the reading connection closes first.
    std::unique_ptr<QcDatabase> owner;
    // Stays null except for "ODBC".
    std::unique_ptr<QcDatabase> reader;
};

// The table and columns a statement relies on, handed over beside the SQL. All of these exist in
// the fixture's table, so a statement that fails with this need fails for another reason than a
// missing name.
const SourceNeed kPlanNeed{"r_chul_plan", {"chul_plan_date", "vendor_name", "hyun_name", "chul_cd", "chul_qty"}};

TEST_P(DatabaseSourceTest, ReadsTheDaysRowsAsTexts)
{
    // The braces hold, in order, the source's name for messages, the SQL, the values bound to its
    // question marks, and the needs.
    const SourceRead read = readStatement(
        source(), {"RCBURAMIX",
                   "SELECT vendor_name AS Panmeacher, chul_cd AS MarkNum, chul_plan_qty AS FUTUREYANG, chul_qty AS "
                   "Chulhayang, seq, ship_day FROM r_chul_plan WHERE chul_plan_date = ? ORDER BY seq",
                   {"2026-03-10"},
                   {kPlanNeed}});
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    EXPECT_EQ(read.table.source, "RCBURAMIX");
    ASSERT_EQ(read.table.rows.size(), 2);
    // Columns keep the server's spelling (PostgreSQL folds them); the adapters find them without letter case.
    EXPECT_EQ(read.table.column("PANMEACHER"), 0);
    // Positions follow the SELECT list: Panmeacher 0, MarkNum 1, FUTUREYANG 2, Chulhayang 3.
    EXPECT_EQ(read.table.column("Chulhayang"), 3);
    // chul_cd is a text column and keeps its "12.0", while the number 12.0 in chul_qty reads as
    // "12". The DATE comes back in ISO form.
    EXPECT_EQ(read.table.rows[0],
              (QStringList{QStringLiteral("세종건설(주)"), "12.0", "6.5", "12", "1", "2026-03-10"}));
    // A name with an apostrophe is only data; NULLs read as empty texts.
    EXPECT_EQ(read.table.rows[1], (QStringList{QStringLiteral("O'Neil 건설"), "", "120.25", "", "2", ""}));

    // The day is bound: a text that would break a pasted statement finds no row and harms nothing.
    const SourceRead none = readStatement(
        source(), {"RCBURAMIX", "SELECT * FROM r_chul_plan WHERE vendor_name = ?", {"x' OR '1'='1"}, {kPlanNeed}});
    // A statement that finds nothing is still a good read; only rows is empty.
    ASSERT_TRUE(none.ok()) << none.message.toStdString();
    EXPECT_TRUE(none.table.rows.isEmpty());
    EXPECT_EQ(owner->scalar("SELECT COUNT(*) FROM r_chul_plan").toInt(), 3);
}

TEST_P(DatabaseSourceTest, AMissingTableOrColumnIsNamedWithTheSource)
{
    struct Case
    {
        const char* sql;
        SourceNeed need;
        const char* message; // the whole message, or its start when the server's text follows
        bool whole;
    };
    // The first two cases ask in SQL and need alike for a name the table lacks, and the message
    // must give that name alone: vendor_name exists, so only item_cd is told. The third has all
    // its names but ends in a dangling AND, which leads to the general message.
    const Case cases[] = {
        {"SELECT vendor_name FROM r_chul_plans WHERE chul_plan_date = ?",
         {"r_chul_plans", {"vendor_name"}},
         "RCBURAMIX: r_chul_plans 테이블이 없습니다.",
         true},
        {"SELECT vendor_name, item_cd FROM r_chul_plan WHERE chul_plan_date = ?",
         {"r_chul_plan", {"vendor_name", "item_cd"}},
         "RCBURAMIX: r_chul_plan 테이블에 item_cd 열이 없습니다.",
         true},
        // What is not a missing name brings the server's own text on the next line.
        {"SELECT vendor_name FROM r_chul_plan WHERE chul_plan_date = ? AND", kPlanNeed,
         "RCBURAMIX: 자료를 읽지 못했습니다.\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        const SourceRead read = readStatement(source(), {"RCBURAMIX", c.sql, {"2026-03-10"}, {c.need}});
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.table.rows.isEmpty());
        // The server's own text differs from backend to backend, so that case can compare only the
        // fixed start.
        if (c.whole)
            EXPECT_EQ(read.message, QString::fromUtf8(c.message));
        else
            EXPECT_TRUE(read.message.startsWith(QString::fromUtf8(c.message))) << read.message.toStdString();
    }
}

TEST_P(DatabaseSourceTest, AliasOpensWithTheSitesLoginOrSaysWhatFailed)
{
    const DbAliasFile file = aliasFile("RCBURAMIX");
    QString error;
    // Letter case of the alias does not matter; an empty user name keeps the alias's own login.
    auto db = openAliasSource(file, "rcburamix", "", "", &error);
    ASSERT_TRUE(db) << error.toStdString();
    // No values and no needs: both lists may be empty when a statement binds nothing.
    const SourceRead read = readStatement(*db, {"rcburamix", "SELECT COUNT(*) AS n FROM r_chul_plan", {}, {}});
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    EXPECT_EQ(read.table.rows, (QList<QStringList>{{"3"}}));

    // The site's login replaces the alias's.
    const QString withLogin = aliasConnection(file, "RCBURAMIX", "buramix", "p;w");
    EXPECT_EQ(connectionValue(withLogin, "User ID"), "buramix");
    EXPECT_EQ(connectionValue(withLogin, "Password"), "p;w");
    // Only the login changes; the server still comes from the alias.
    EXPECT_EQ(connectionValue(withLogin, "Data Source"), connectionValue(connection, "Data Source"));

    EXPECT_EQ(openAliasSource(file, "BURAMIX", "", "", &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("BDE에서 BURAMIX 가 설정이 안되어있습니다."));
    // An empty alias takes the same way as an unknown one; the message then has two spaces where
    // the name would stand.
    EXPECT_EQ(openAliasSource(file, "", "", "", &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("BDE에서  가 설정이 안되어있습니다."));

    // SQLite knows no logins, so a wrong user could not make it fail.
    if (GetParam() != "SQLite") {
        EXPECT_EQ(openAliasSource(file, "RCBURAMIX", "no_such_login", "x", &error), nullptr);
        EXPECT_TRUE(error.startsWith(QStringLiteral("RCBURAMIX 연결하는 동안 오류가 발싱했습니다.\r")))
            << error.toStdString();
        // Longer than the fixed start means that a reason follows the carriage return.
        EXPECT_GT(error.size(), QStringLiteral("RCBURAMIX 연결하는 동안 오류가 발싱했습니다.\r").size());
    }
}

// The parameter itself becomes the end of the test's name, and gtest accepts only letters, digits
// and underscores there.
INSTANTIATE_TEST_SUITE_P(Db, DatabaseSourceTest, ::testing::ValuesIn(sourceBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

TEST(SqlServerSourceTest, ConnectionNamesTheSitesDriverHostAndCatalog)
{
    struct Case
    {
        SqlServerSource server;
        const char* text;
    };
    // The fields run driver, host, catalog, user, password. An empty driver becomes FreeTDS, a
    // password with a semicolon is put in quotes, and blanks around the host are dropped while the
    // port after its comma stays.
    const Case cases[] = {
        {{"", "10.0.0.7", "AdicsDB_Live", "zpq", "x;y"},
         "Provider=ODBC;Driver=FreeTDS;Data Source=10.0.0.7;Initial Catalog=AdicsDB_Live;User ID=zpq;Password=\"x;y\""},
        {{"PostgreSQL Unicode", " 127.0.0.1,55432 ", "erp", "qc", "qc"},
         "Provider=ODBC;Driver=PostgreSQL Unicode;Data Source=127.0.0.1,55432;Initial Catalog=erp;User ID=qc;"
         "Password=qc"},
    };
    for (const Case& c : cases) {
        const QString text = sqlServerConnection(c.server);
        EXPECT_EQ(text, QString::fromUtf8(c.text));
        ConnectionInfo info;
        QString error;
        EXPECT_TRUE(ConnectionInfo::parse(text, &info, &error)) << error.toStdString();
        // Parsing must undo the quoting: "x;y" goes in, stands quoted in the text, and comes out
        // as x;y.
        EXPECT_EQ(info.password, c.server.password);
    }
}

TEST(SqlServerSourceTest, UnsetOrUnreachableServerIsToldWithinSeconds)
{
    QString error;
    // The host is empty and the catalog given: one missing part is enough to refuse. The message
    // starts with host/catalog, hence the bare slash.
    EXPECT_EQ(openSqlServer({"", "", "Xkaydz-mcw", "tarvo", ""}, &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("/Xkaydz-mcw: 서버와 데이타베이스 이름이 설정되어 있지 않습니다."));

    QElapsedTimer timer;
    timer.start();
    // Port 1 normally has no listener, so the attempt fails; the limit of 15000 ms guards against
    // a driver that waits much longer.
    EXPECT_EQ(openSqlServer({"PostgreSQL Unicode", "127.0.0.1,1", "erp", "qc", "qc"}, &error), nullptr);
    EXPECT_TRUE(error.startsWith(QStringLiteral("127.0.0.1,1/erp 연결하는 동안 오류가 발싱했습니다.\r")))
        << error.toStdString();
    EXPECT_LT(timer.elapsed(), 15000);
}

TEST(SqlServerSourceTest, ReadsThroughTheSitesOdbcDriver)
{
    const QString pg = qEnvironmentVariable("QC_TEST_PG");
    if (pg.isEmpty())
        GTEST_SKIP() << "QC_TEST_PG is not set";
    auto owner = qctest::openFreshDb("PostgreSQL");
    owner->createTable("CREATE TABLE RC_ISSU1 (ISSU1_SEQNO VARCHAR(10), ISSU1_RELDATE VARCHAR(10))");
    owner->exec("INSERT INTO RC_ISSU1 VALUES (?, ?)", {"0001", "2026-03-10"});
    const QString conn = qctest::lastConnectionString("PostgreSQL");
    const QString data = connectionValue(conn, "Data Source");
    QString error;
    // Takes the connection string apart and passes the pieces as a site's settings would, so
    // sqlServerConnection's text is tried on a live server. Data Source goes in whole as the host.
    auto db = openSqlServer({"PostgreSQL Unicode", data, connectionValue(conn, "Initial Catalog"),
                             connectionValue(conn, "User ID"), connectionValue(conn, "Password")},
                            &error);
    ASSERT_TRUE(db) << error.toStdString();
    // PostgreSQL folds the unquoted RC_ISSU1 to lower case, yet the need spells it in capitals;
    // the read must succeed all the same.
    const SourceRead read = readStatement(*db, {data,
                                                "SELECT ISSU1_SEQNO AS ORD_NO FROM RC_ISSU1 WHERE ISSU1_RELDATE = ?",
                                                {"2026-03-10"},
                                                {{"RC_ISSU1", {"ISSU1_SEQNO", "ISSU1_RELDATE"}}}});
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    EXPECT_EQ(read.table.rows, (QList<QStringList>{{"0001"}}));
}

} // namespace

} // namespace erpdb_database_source_test
