// Connections to the outside databases: connection strings of every provider, the alias file, the SQL dialect per
// server, an unreachable server, and (when QC_TEST_PG is set) a PostgreSQL database reached through ODBC.
#include "common/TestDb.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/WriteTransaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace qcdb_outside_connection_test {

using namespace qcdb;

namespace {

struct ConnectionCase
{
    const char* text;
    Backend backend;
    const char* serverHost; // where the reachability check goes; empty for a file or a data source name
    int serverPort;
    const char* odbc; // the driver manager's text; empty when not ODBC
};

const ConnectionCase kConnections[] = {
    {"Provider=ODBC;Driver=FreeTDS;Data Source=erp.plant,1433;Initial Catalog=TarvoERP;User ID=tarvo;"
     "Password=\"a;b\"",
     Backend::Odbc, "erp.plant", 1433,
     "DRIVER={FreeTDS};SERVER=erp.plant;PORT=1433;DATABASE=TarvoERP;UID=tarvo;PWD={a;b};TDS_Version=7.4;"
     "ClientCharset=UTF-8"},
    // SQL Server's own port when none is written; a brace in a value is doubled inside the braces.
    {"Provider=ODBC;Driver=FreeTDS;Data Source=10.1.2.3;Initial Catalog=ERP;User ID=sa;Password=x}y", Backend::Odbc,
     "10.1.2.3", 1433,
     "DRIVER={FreeTDS};SERVER=10.1.2.3;PORT=1433;DATABASE=ERP;UID=sa;PWD={x}}y};TDS_Version=7.4;ClientCharset=UTF-8"},
    {"Provider=ODBC;Driver=PostgreSQL Unicode;Data Source=127.0.0.1,55432;Initial Catalog=erp;User ID=qc;Password=qc",
     Backend::Odbc, "127.0.0.1", 55432,
     "DRIVER={PostgreSQL Unicode};SERVER=127.0.0.1;PORT=55432;DATABASE=erp;UID=qc;PWD=qc"},
    // A data source of the ODBC manager: the manager knows the server, no check of ours.
    {"Provider=ODBC;DSN=TARVOERPPRO;User ID=tarvo;Password=pw", Backend::Odbc, "", 1433,
     "DSN=TARVOERPPRO;UID=tarvo;PWD=pw"},
    {"Provider=Firebird;Data Source=10.0.0.5/3051:D:\\ZEMO\\ZEMO2008.GDB;User ID=u;Password=p", Backend::Firebird,
     "10.0.0.5", 3051, ""},
    {"Provider=Firebird;Data Source=SERVER:C:\\DATA\\ABCD2008.GDB;User ID=u;Password=p", Backend::Firebird, "SERVER",
     3050, ""},
    {"Provider=Firebird;Data Source=C:\\DATA\\ABCD2008.GDB;User ID=u;Password=p", Backend::Firebird, "", 3050, ""},
    {"Provider=InterBase;Data Source=/var/lib/zemo/ZEMO2024.GDB", Backend::Firebird, "", 3050, ""},
    {"Provider=PostgreSQL;Data Source=db.plant;Initial Catalog=qc;User ID=qc;Password=qc", Backend::PostgreSQL,
     "db.plant", 5432, ""},
    {"Provider=SQLite;Data Source=/tmp/qc.db", Backend::SQLite, "", 5432, ""},
};

TEST(OutsideConnectionTest, ConnectionStringsOfEveryProvider)
{
    for (const ConnectionCase& c : kConnections) {
        SCOPED_TRACE(c.text);
        ConnectionInfo info;
        QString error;
        ASSERT_TRUE(ConnectionInfo::parse(QString::fromUtf8(c.text), &info, &error)) << error.toStdString();
        EXPECT_EQ(info.backend, c.backend);
        EXPECT_EQ(info.serverHost(), QString::fromUtf8(c.serverHost));
        if (*c.serverHost) {
            EXPECT_EQ(info.serverPort(), c.serverPort);
        }
        if (c.backend == Backend::Odbc) {
            EXPECT_EQ(info.odbcConnectionString(), QString::fromUtf8(c.odbc));
        }
        // What toString writes parses back to the same connection.
        ConnectionInfo again;
        ASSERT_TRUE(ConnectionInfo::parse(info.toString(), &again, &error)) << info.toString().toStdString();
        EXPECT_EQ(again.toString(), info.toString());
        EXPECT_EQ(again.password, info.password);
    }
}

TEST(OutsideConnectionTest, IncompleteConnectionsAreRefusedWithAMessage)
{
    for (const char* text : {"Provider=ODBC;User ID=tarvo", "Provider=ODBC;Driver=FreeTDS;Initial Catalog=ERP",
                             "Provider=Firebird;User ID=u", "Provider=Paradox;Data Source=C:\\DATA"}) {
        SCOPED_TRACE(text);
        ConnectionInfo info;
        QString error;
        EXPECT_FALSE(ConnectionInfo::parse(QString::fromUtf8(text), &info, &error));
        EXPECT_FALSE(error.isEmpty());
    }
}

// The statement a reader writes once, rendered for each server.
TEST(OutsideConnectionTest, DialectRendersOneTextPerServer)
{
    struct Case
    {
        ErpDialect::Kind kind;
        const char* statement;
    };
    const Case cases[] = {
        {ErpDialect::Kind::SqlServer, "SELECT TOP 1 A.코드 + '-' + CONVERT(VARCHAR(40), A.순번), ISNULL(A.비고, ''), "
                                      "SUBSTRING(A.코드, 2, 1) FROM 제품등록 "
                                      "A"},
        {ErpDialect::Kind::PostgreSQL,
         "SELECT A.코드 || '-' || CAST(A.순번 AS VARCHAR), COALESCE(A.비고, ''), substr(A.코드, 2, 1) FROM 제품등록 A "
         "LIMIT 1"},
        {ErpDialect::Kind::SQLite,
         "SELECT A.코드 || '-' || CAST(A.순번 AS TEXT), COALESCE(A.비고, ''), substr(A.코드, 2, 1) FROM 제품등록 A "
         "LIMIT 1"},
        {ErpDialect::Kind::Firebird,
         "SELECT FIRST 1 A.코드 || '-' || CAST(A.순번 AS VARCHAR(40)), COALESCE(A.비고, ''), SUBSTRING(A.코드 FROM 2 "
         "FOR 1) FROM 제품등록 A"},
    };
    for (const Case& c : cases) {
        const ErpDialect d(c.kind);
        const QString sql = "SELECT " + d.top(1) + d.concat({"A.코드", "'-'", d.numberToText("A.순번")}) + ", " +
                            d.ifNull("A.비고", "''") + ", " + d.substring("A.코드", 2, 1) + " FROM 제품등록 A" +
                            d.limit(1);
        EXPECT_EQ(sql, QString::fromUtf8(c.statement));
    }
}

TEST(OutsideConnectionTest, DialectFollowsTheDriversServerType)
{
    const std::pair<QSqlDriver::DbmsType, ErpDialect::Kind> cases[] = {
        {QSqlDriver::MSSqlServer, ErpDialect::Kind::SqlServer}, {QSqlDriver::Sybase, ErpDialect::Kind::SqlServer},
        {QSqlDriver::PostgreSQL, ErpDialect::Kind::PostgreSQL}, {QSqlDriver::SQLite, ErpDialect::Kind::SQLite},
        {QSqlDriver::Interbase, ErpDialect::Kind::Firebird},
    };
    for (const auto& [type, kind] : cases)
        EXPECT_EQ(ErpDialect::fromDbms(type).kind(), kind) << int(type);
}

// SQL Server keeps tables in owners' schemas: "dbo.배차관리_일일배합표" looks in dbo; the other servers in their own
// schema, whatever the owner written in front.
TEST(OutsideConnectionTest, TableLookupOnSqlServerNamesTheOwner)
{
    const BoundSql owned =
        ErpDialect(ErpDialect::Kind::SqlServer).tableExists(QStringLiteral("dbo.배차관리_일일배합표"));
    EXPECT_EQ(owned.sql, "SELECT COUNT(*) FROM INFORMATION_SCHEMA.TABLES WHERE UPPER(TABLE_SCHEMA) = UPPER(?) AND "
                         "UPPER(TABLE_NAME) = UPPER(?)");
    EXPECT_EQ(owned.binds, (QVariantList{"dbo", QStringLiteral("배차관리_일일배합표")}));
    const BoundSql bare = ErpDialect(ErpDialect::Kind::SqlServer).tableExists("bssubsite");
    EXPECT_EQ(bare.binds, QVariantList{"bssubsite"});
    for (ErpDialect::Kind kind : {ErpDialect::Kind::PostgreSQL, ErpDialect::Kind::SQLite, ErpDialect::Kind::Firebird})
        EXPECT_EQ(ErpDialect(kind).tableExists("dbo.bssubsite").binds, QVariantList{"bssubsite"});
    EXPECT_EQ(ErpDialect(ErpDialect::Kind::SqlServer).lockTable(QStringLiteral("공통옵션")),
              QStringLiteral("SELECT COUNT(*) FROM 공통옵션 WITH (TABLOCKX, HOLDLOCK)"));
}

// The alias file of the plant: comments and other aliases stay exactly as they were when one alias's file changes.
TEST(OutsideConnectionTest, AliasFileResolvesAndRewritesOnlyTheDataSource)
{
    const QString dir = qctest::tempDir() + "/alias";
    QDir().mkpath(dir);
    const QString path = dbAliasPath(dir);
    EXPECT_TRUE(path.endsWith("/alias/DBALIAS.ini"));
    const QByteArray text = QStringLiteral("; 출하 프로그램과 ERP\n"
                                           "[TARVOERPPRO_레미콘]\n"
                                           "Connection=Provider=ODBC;Driver=FreeTDS;Data Source=erp,1433;"
                                           "Initial Catalog=ERP;User ID=tarvo;Password=\"p;w\"\n"
                                           "\n"
                                           "[ZEMOGDB]\n"
                                           "# 년도별 파일\n"
                                           "Connection = Provider=Firebird;Data Source=fb:C:\\ZEMO\\ZEMO2008.GDB;"
                                           "User ID=u;Password=p\n")
                                .toUtf8();
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
    DbAliasFile file(path);
    EXPECT_EQ(file.names(), (QStringList{QStringLiteral("TARVOERPPRO_레미콘"), "ZEMOGDB"}));
    EXPECT_TRUE(file.exists("zemogdb"));
    EXPECT_TRUE(file.exists(QStringLiteral("tarvoerppro_레미콘")));
    EXPECT_FALSE(file.exists("TARVOERPPRO"));
    EXPECT_EQ(connectionValue(file.connection(QStringLiteral("tarvoerppro_레미콘")), "Password"), "p;w");
    EXPECT_EQ(file.connection("Mivorda"), QString());

    QString error;
    ASSERT_TRUE(file.setDataSource("zemogdb", "fb:C:\\ZEMO\\ZEMO2009.GDB", &error)) << error.toStdString();
    EXPECT_EQ(connectionValue(file.connection("ZEMOGDB"), "Data Source"), "fb:C:\\ZEMO\\ZEMO2009.GDB");
    EXPECT_EQ(connectionValue(file.connection("ZEMOGDB"), "Password"), "p");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QList<QByteArray> before = text.split('\n');
    const QList<QByteArray> after = f.readAll().split('\n');
    ASSERT_EQ(after.size(), before.size());
    for (int i = 0; i < before.size(); ++i)
        if (i != 6) {
            EXPECT_EQ(after[i], before[i]) << i;
        }
    f.close();

    // An alias opens its database; a missing one says so in the forms' words.
    EXPECT_EQ(openAlias(file, "ZEMOGDB", &error), nullptr); // no server "fb" here
    EXPECT_TRUE(error.contains(QStringLiteral("접속할 수 없습니다"))) << error.toStdString();
    EXPECT_EQ(openAlias(file, "Mivorda", &error), nullptr);
    EXPECT_EQ(error, QStringLiteral("BDE에서 Mivorda 가 설정이 안되어있습니다."));

    // A missing alias is reported and the file is left alone.
    EXPECT_FALSE(file.setDataSource("Mivorda", "x.gdb", &error));
    EXPECT_TRUE(error.contains("Mivorda"));
    EXPECT_EQ(DbAliasFile(dir + "/none.ini").names(), QStringList());
}

// A folder of Paradox tables under an alias: its folder is found whatever the letter case of the name, an alias of a
// database kind has no folder, and the folder is never opened as a database.
TEST(OutsideConnectionTest, ParadoxFolderAliasGivesItsFolder)
{
    const QString dir = qctest::tempDir() + "/paradoxalias";
    QDir().mkpath(dir);
    const QString path = dbAliasPath(dir);
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("[GGCODE]\n"
                               "Connection=Provider=Paradox;Data Source=C:\\Siljuk\\db\\\n"
                               "[빈폴더]\n"
                               "Connection=provider=paradox\n"
                               "[ZEMOGDB]\n"
                               "Connection=Provider=Firebird;Data Source=C:\\ZEMO\\ZEMO2008.GDB\n")
                    .toUtf8());
    }
    const DbAliasFile file(path);
    struct Case
    {
        QString alias;
        bool paradox;
        QString folder;
    };
    for (const Case& c :
         {Case{"GGCODE", true, "C:\\Siljuk\\db\\"}, Case{"ggcode", true, "C:\\Siljuk\\db\\"},
          Case{QStringLiteral("빈폴더"), true, ""}, Case{"ZEMOGDB", false, ""}, Case{"Mivorda", false, ""}}) {
        EXPECT_EQ(file.isParadoxFolder(c.alias), c.paradox) << c.alias.toStdString();
        EXPECT_EQ(file.paradoxFolder(c.alias), c.folder) << c.alias.toStdString();
    }
    QString error;
    EXPECT_EQ(openAlias(file, "ggcode", &error), nullptr);
    EXPECT_TRUE(error.contains("ggcode")) << error.toStdString();
}

// A server that does not answer (or answers but is no database server) gives the Korean message within the connect
// time-out, and leaves no connection behind.
TEST(OutsideConnectionTest, UnreachableServerAnswersInTime)
{
    const QStringList before = QSqlDatabase::connectionNames();
    for (const char* text :
         {"Provider=ODBC;Driver=FreeTDS;Data Source=10.255.255.1,1433;Initial Catalog=ERP;User ID=u;Password=p",
          "Provider=Firebird;Data Source=10.255.255.1/3050:C:\\ZEMO\\ZEMO2024.GDB;User ID=u;Password=p",
          "Provider=ODBC;Driver=FreeTDS;Data Source=127.0.0.1,1;Initial Catalog=ERP;User ID=u;Password=p"}) {
        SCOPED_TRACE(text);
        QElapsedTimer timer;
        timer.start();
        QString error;
        EXPECT_EQ(QcDatabase::open(QString::fromUtf8(text), &error), nullptr);
        EXPECT_LT(timer.elapsed(), (kConnectTimeoutSeconds + 1) * 1000);
        EXPECT_TRUE(error.startsWith(QStringLiteral("데이타베이스 서버에 접속할 수 없습니다."))) << error.toStdString();
    }
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}

namespace {

// A server that takes every connection and never says a word: a listening socket that nobody reads (the system
// completes the connections into its queue).
class SilentListener
{
public:
    SilentListener()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), len) != 0 || ::listen(m_fd, 64) != 0 ||
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) != 0)
            return;
        m_port = ntohs(a.sin_port);
    }
    ~SilentListener()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

} // namespace

// A server that takes the connection and then never answers is given up within 10 s with a Korean message naming it,
// whichever kind it is (Firebird's client has no time limit of its own: its first answer is awaited in the helper).
// The kinds are tried side by side, each from a thread of its own.
TEST(OutsideConnectionTest, SilentServerOfEveryKindIsGivenUpWithinTenSeconds)
{
    const SilentListener silent;
    ASSERT_GT(silent.port(), 0);
    const QString port = QString::number(silent.port());
    const QStringList texts = {
        "Provider=Firebird;Data Source=127.0.0.1/" + port + ":/data/SHIP2026.GDB;User ID=SYSDBA;Password=p",
        "Provider=PostgreSQL;Data Source=127.0.0.1," + port + ";Initial Catalog=erp;User ID=u;Password=p",
        "Provider=MySQL;Data Source=127.0.0.1," + port + ";Initial Catalog=bp;User ID=u;Password=p",
        "Provider=ODBC;Driver=FreeTDS;Data Source=127.0.0.1," + port + ";Initial Catalog=ERP;User ID=u;Password=p",
        "Provider=ODBC;Driver=PostgreSQL Unicode;Data Source=127.0.0.1," + port +
            ";Initial Catalog=erp;User ID=u;Password=p",
    };
    struct Outcome
    {
        bool opened = true;
        qint64 ms = 0;
        QString error;
    };
    QList<Outcome> outcomes(texts.size());
    std::vector<std::thread> threads;
    for (int i = 0; i < texts.size(); ++i)
        threads.emplace_back([&, i] {
            QElapsedTimer timer;
            timer.start();
            outcomes[i].opened = QcDatabase::open(texts[i], &outcomes[i].error) != nullptr;
            outcomes[i].ms = timer.elapsed();
        });
    for (std::thread& t : threads)
        t.join();
    static const QRegularExpression hangul(QStringLiteral("[가-힣]"));
    for (int i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(texts[i].toStdString());
        EXPECT_FALSE(outcomes[i].opened);
        // The user's limit, not a speed: a silent server may hold the open no longer than this.
        EXPECT_LT(outcomes[i].ms, 10000);
        EXPECT_TRUE(outcomes[i].error.contains(hangul)) << outcomes[i].error.toStdString();
        EXPECT_TRUE(outcomes[i].error.contains(port)) << outcomes[i].error.toStdString();
    }
}

// The fixture table of the dialect runs: a text, a number and a NULL.
class DialectRunTest : public qctest::DbTest
{
};

TEST_P(DialectRunTest, RenderedStatementRunsOnTheBackend)
{
    db->createTable("CREATE TABLE T_DIALECT (코드 VARCHAR(10), 순번 INTEGER, 비고 VARCHAR(10))");
    db->exec("INSERT INTO T_DIALECT (코드, 순번, 비고) VALUES (?, ?, ?)", {"B53", 7, QVariant()});
    db->exec("INSERT INTO T_DIALECT (코드, 순번, 비고) VALUES (?, ?, ?)", {"A", 12, QStringLiteral("비")});
    const ErpDialect d = ErpDialect::of(*db);
    const RowSet rs = db->select("SELECT " + d.top(1) + d.concat({"코드", "'-'", d.numberToText("순번")}) + " AS K, " +
                                 d.ifNull("비고", "'없음'") + " AS R, " + d.substring("코드", 2, 1) +
                                 " AS S FROM T_DIALECT ORDER BY 순번" + d.limit(1));
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.rows[0][0].toString(), "B53-7");
    EXPECT_EQ(rs.rows[0][1].toString(), QStringLiteral("없음"));
    EXPECT_EQ(rs.rows[0][2].toString(), "5");
}

QC_INSTANTIATE_DB_SUITE(DialectRunTest);

// The ERP through ODBC: CI's PostgreSQL reached through the psqlODBC driver, the path a plant's SQL Server takes
// through FreeTDS.
class OdbcRoundTripTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (qEnvironmentVariable("QC_TEST_PG").isEmpty())
            GTEST_SKIP() << "QC_TEST_PG is not set";
        pg = qctest::openFreshDb("PostgreSQL");
        QString odbc = withConnectionValue(qctest::lastConnectionString("PostgreSQL"), "Provider", "ODBC");
        odbc = withConnectionValue(odbc, "Driver", "PostgreSQL Unicode");
        QString error;
        db = QcDatabase::open(odbc, &error);
        ASSERT_TRUE(db) << error.toStdString();
    }
    std::unique_ptr<QcDatabase> pg;
    std::unique_ptr<QcDatabase> db;
};

TEST_F(OdbcRoundTripTest, WritesInOneTransactionAndProbesColumns)
{
    EXPECT_EQ(db->backend(), Backend::Odbc);
    EXPECT_EQ(ErpDialect::of(*db).kind(), ErpDialect::Kind::PostgreSQL);
    EXPECT_THROW(db->applySchema(SchemaSet::Erp), DbError);
    db->createTable("CREATE TABLE T_ODBC (코드 VARCHAR(10), 순번 INTEGER)");
    {
        WriteTransaction tx(*db);
        db->exec("INSERT INTO T_ODBC (코드, 순번) VALUES (?, ?)", {QStringLiteral("가나"), 1});
        tx.commit();
    }
    {
        WriteTransaction tx(*db);
        db->exec("INSERT INTO T_ODBC (코드, 순번) VALUES (?, ?)", {QStringLiteral("다라"), 2});
        // left without commit: rolled back
    }
    EXPECT_EQ(pg->scalar("SELECT COUNT(*) FROM T_ODBC").toInt(), 1);
    EXPECT_EQ(db->scalar("SELECT 코드 FROM T_ODBC WHERE 순번 = ?", {1}).toString(), QStringLiteral("가나"));
    EXPECT_EQ(db->serverColumns("t_odbc"), (QStringList{QStringLiteral("코드"), "순번"}));
    EXPECT_EQ(db->serverColumns("t_none"), QStringList());
}

// The shipping program's Firebird files (QC_TEST_FB): the driver's own transactions, the server's columns and the
// dialect's FIRST and casts.
TEST(FirebirdConnectionTest, WritesInOneTransactionProbesColumnsAndRendersTheDialect)
{
    const QString fb = qEnvironmentVariable("QC_TEST_FB");
    if (fb.isEmpty())
        GTEST_SKIP() << "QC_TEST_FB is not set";
    QString error;
    auto db = QcDatabase::open(fb, &error);
    ASSERT_TRUE(db) << error.toStdString();
    EXPECT_EQ(ErpDialect::of(*db).kind(), ErpDialect::Kind::Firebird);
    // A table of this process's own: other suites use the same server database at the same time.
    const QString table = QStringLiteral("T_FBCONN_%1").arg(QCoreApplication::applicationPid());
    if (!db->serverColumns(table).isEmpty())
        db->exec("DROP TABLE " + table); // left by an earlier run on the same server database
    db->exec("CREATE TABLE " + table + " (CODE VARCHAR(10), SEQ INTEGER, NOTE VARCHAR(10))");
    {
        WriteTransaction tx(*db);
        db->exec("INSERT INTO " + table + " (CODE, SEQ, NOTE) VALUES (?, ?, ?)", {QStringLiteral("가"), 7, QVariant()});
        db->exec("INSERT INTO " + table + " (CODE, SEQ, NOTE) VALUES (?, ?, ?)", {"B", 12, "x"});
        tx.commit();
    }
    {
        WriteTransaction tx(*db);
        db->exec("INSERT INTO " + table + " (CODE, SEQ) VALUES (?, ?)", {"C", 13});
    }
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM " + table).toInt(), 2);
    // Names in the spelling that select() reports them in (the catalogue's where it knows the name).
    EXPECT_EQ(db->serverColumns(table).join(',').toUpper(), "CODE,SEQ,NOTE");
    const ErpDialect d = ErpDialect::of(*db);
    const RowSet rs = db->select("SELECT " + d.top(1) + d.concat({"CODE", "'-'", d.numberToText("SEQ")}) + ", " +
                                 d.ifNull("NOTE", "'none'") + " FROM " + table + " ORDER BY SEQ" + d.limit(1));
    ASSERT_EQ(rs.size(), 1);
    EXPECT_EQ(rs.rows[0][0].toString(), QStringLiteral("가-7"));
    EXPECT_EQ(rs.rows[0][1].toString(), "none");
    db->exec("DROP TABLE " + table);
}

} // namespace

} // namespace qcdb_outside_connection_test
