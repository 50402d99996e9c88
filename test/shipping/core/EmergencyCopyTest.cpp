// The emergency copy of the mix register: a second database, named by the ERP option "응급용DB정보", gets the design
// number's rows of one department and site replaced in one transaction. A blank option does nothing; an older
// emergency table gets its missing columns once; an unreachable server answers within the connect time-out; a failing
// insert leaves the emergency rows as they were. The ERP rows are never touched. On SQLite (a second file),
// PostgreSQL (a second database) and PostgreSQL through ODBC.
#include "shipping/register/core/EmergencyCopy.h"
#include "ErpPlanFixture.h"
#include "common/TestDb.h"
#include "framework/core/SiteConfig.h"
#include "qcdb/core/ConnectionInfo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace shipping_emergency_copy_test {

using namespace shipping;

namespace {

// Both departments use the same site and design number in these tests, so a copy or delete that
// ignored the department would show up as changed rows of the other one.
const QString kDeptA = QStringLiteral("000000001");
const QString kDeptB = QStringLiteral("000000002");
const QString kSite = QStringLiteral("00002");
const QString kOtherSite = QStringLiteral("00001");
const QString kDesign = QStringLiteral("25-24-080");
const QString kOption = QStringLiteral("응급용DB정보");

// A server that takes the connection and never answers: the connect time-out is what ends the wait.
class SilentServer
{
public:
    // Listens but never calls accept. The kernel completes the handshake for connections waiting
    // in the backlog, so a client's connect succeeds and it then waits for a reply that never
    // comes.
    SilentServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 makes bind pick a free port, so runs side by side do not collide. The real number
        // is known only after bind, which is why getsockname comes later.
        a.sin_port = 0;
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
        ::listen(m_fd, 16);
        // An in and out argument: it must hold the buffer's size before getsockname fills the
        // address and writes back the length used.
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len);
        // The port is in network byte order and has to be turned into host order before it can go
        // into a connection string or an option value.
        m_port = ntohs(a.sin_port);
    }
    ~SilentServer() { ::close(m_fd); }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

// The parameter is the backend's name. Rows of the ERP are seeded and checked through local, the
// code under test gets erp(), and em is the test's own connection to the emergency database, used
// to seed stale rows and to read the result independently of the copy.
class EmergencyCopyTest : public ::testing::TestWithParam<std::string>
{
protected:
    // The order matters: openEmergency derives the emergency database's host, port and login from
    // local, so local has to be open first.
    void SetUp() override
    {
        const bool odbc = GetParam() == "PgViaOdbc";
        // "PgViaOdbc" is not a database kind of its own: the ERP tables are made over the native
        // PostgreSQL connection, and ODBC is only a second way in, opened below.
        local = qctest::openFreshDb(odbc ? "PostgreSQL" : GetParam());
        plantest::prepareErpPlanTables(*local, {.cementInRanges = true, .remark = true, .inUse = true});
        // Has to be there before addErpDesign runs, which names AIR_GM in its insert. The full
        // copy is expected to carry this column over and the transfer copy to leave it empty.
        local->exec("ALTER TABLE 시방배합표디테일 ADD AIR_GM VARCHAR(20)");
        if (odbc) {
            QString error;
            viaOdbc = plantest::openPgViaOdbc(&error);
            // A fatal failure here ends SetUp, and GoogleTest then skips the test body but still
            // runs TearDown, which therefore has to cope with a fixture that is only half set up.
            ASSERT_TRUE(viaOdbc) << error.toStdString();
        }
        openEmergency();
    }
    void TearDown() override
    {
        // The test's own connection is closed before its database is dropped. FORCE ends sessions
        // that are still open on it, which would otherwise make PostgreSQL refuse the drop.
        em.reset();
        // pgName stays empty on SQLite, where there is no server database to drop. On PostgreSQL
        // it is set before the create, so IF EXISTS covers a create that failed.
        if (!pgName.isEmpty()) {
            QString error;
            if (auto admin = qcdb::QcDatabase::open(qEnvironmentVariable("QC_TEST_PG"), &error))
                admin->exec("DROP DATABASE IF EXISTS " + pgName + " WITH (FORCE)");
        }
    }

    // The emergency database: another SQLite file, or another database on the PostgreSQL server.
    void openEmergency()
    {
        // Counts on through the whole process, so each test gets a database of its own. With the
        // process id, the third one of process 4711 is qct_emergency_4711_3, and parallel test
        // processes stay apart.
        static int serial = 0;
        QString error;
        if (GetParam() == "SQLite") {
            const QString file = QStringLiteral("%1/emergency%2.db").arg(qctest::tempDir()).arg(++serial);
            QFile::remove(file);
            // The option's items are server;port;database. A file needs neither of the first two,
            // so they stay blank and the path alone keeps the target from counting as blank.
            target = ";;" + file;
            em = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
        } else {
            pgName = QStringLiteral("qct_emergency_%1_%2").arg(QCoreApplication::applicationPid()).arg(++serial);
            // A database cannot be created or dropped from a connection to itself, so both go
            // through the server connection named by QC_TEST_PG.
            auto admin = qcdb::QcDatabase::open(qEnvironmentVariable("QC_TEST_PG"), &error);
            ASSERT_TRUE(admin) << error.toStdString();
            // A database name cannot be a bound parameter, so it is joined into the statement; it
            // holds only fixed text and numbers. template0 is the template that allows an encoding
            // other than the server's default.
            admin->exec("CREATE DATABASE " + pgName + " ENCODING 'UTF8' TEMPLATE template0");
            const qcdb::ConnectionInfo& pg = local->info();
            target = QStringLiteral("%1;%2;%3").arg(pg.host).arg(pg.port).arg(pgName);
            // Only the database name is exchanged; host, port and login stay those of local.
            em = qcdb::QcDatabase::open(qcdb::withConnectionValue(local->connectionString(), "Initial Catalog", pgName),
                                        &error);
        }
        ASSERT_TRUE(em) << error.toStdString();
        // An older emergency register: no SA, WC, REMARK, AIR_GM, no cement types in the ranges.
        em->exec("CREATE TABLE 시방배합표 (부문코드 VARCHAR(9), SUBSITE_CD VARCHAR(5), 제품구분 INTEGER, 설계번호 "
                 "VARCHAR(14), 설계구분 VARCHAR(16), 담당자코드 VARCHAR(6), 설계방법 VARCHAR(16), 코드범위1 "
                 "VARCHAR(10), 코드범위2 VARCHAR(10), 설계일자 VARCHAR(10), 비고 VARCHAR(200))");
        // Grows into ", 배합1 NUMERIC(18,5), … , 배합20 NUMERIC(18,5)". It starts with a comma because
        // it is appended after the last fixed column.
        QString mix;
        for (int i = 1; i <= 20; ++i)
            mix += QStringLiteral(", 배합%1 NUMERIC(18,5)").arg(i);
        // A quantity no plant doses: the emergency side refuses it, which lets a test make an insert fail.
        em->exec("CREATE TABLE 시방배합표디테일 (부문코드 VARCHAR(9), SUBSITE_CD VARCHAR(5), 제품구분 INTEGER, "
                 "설계번호 VARCHAR(14), 일련번호 INTEGER, 제품코드 VARCHAR(20), 설계코드 VARCHAR(4)" +
                 mix + ", CHECK (배합1 < 9000))");
        // Made without 시멘트종류1 and 시멘트종류2, so the first full copy has columns to add here as well
        // as in the detail table.
        em->exec("CREATE TABLE 혼화재료등록 (부문코드 VARCHAR(9), SUBSITE_CD VARCHAR(5), 제품구분 INTEGER, 설계번호 "
                 "VARCHAR(14), 시작설계코드 VARCHAR(4), 마감설계코드 VARCHAR(4), 혼화재료1 VARCHAR(30), 혼화재료2 "
                 "VARCHAR(30))");
    }
    // The connection handed to the code under test. Seeding goes through local even when this
    // returns the ODBC one, so rows written there must be visible to both before an entry is
    // called.
    qcdb::QcDatabase& erp() { return viaOdbc ? *viaOdbc : *local; }
    void setOption(const QString& value, const QString& dept = kDeptA)
    {
        // Written for one department only: a test that copies for both departments has to set the
        // option for each, as setOptionAll does.
        CommonOption_SetOn(*local, dept, kOption, value);
    }
    void setOptionAll(const QString& value)
    {
        setOption(value, kDeptA);
        setOption(value, kDeptB);
    }

    // One design number of a department and site in the ERP: header, two detail rows, one range.
    void addErpDesign(const QString& dept, const QString& site, const QString& designNo, double c1)
    {
        // The remark carries the department code, so a header copied from the wrong department can
        // be told from the right one.
        local->exec("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 설계방법, 설계일자, 비고, "
                    "사용유무) VALUES (?, ?, 3, ?, 'W/C', '2026-12-01', ?, 'Y')",
                    {dept, site, designNo, "ERP " + dept});
        // The rows differ in every value that identifies them: with c1 = 300 the first is product
        // 30001, design code 0001, quantity 300, and the second 30002, 0002, 301.
        for (int n = 0; n < 2; ++n)
            local->exec("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 일련번호, 제품코드, "
                        "설계코드, WC, SA, 배합1, 배합4, AIR_GM, REMARK) VALUES (?, ?, 3, ?, ?, ?, ?, 48.5, 47.2, ?, "
                        "170, '4.5±1.5', ?)",
                        {dept, site, designNo, n, QStringLiteral("3000%1").arg(n + 1),
                         QStringLiteral("000%1").arg(n + 1), c1 + n, "특기 " + dept});
        // 혼화재료2 is left null on purpose of the comparison lines: it shows there as two spaces
        // between AD1 and 보통.
        local->exec("INSERT INTO 혼화재료등록 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 시작설계코드, 마감설계코드, "
                    "혼화재료1, 시멘트종류1) VALUES (?, ?, 3, ?, '0001', '0009', 'AD1', '보통')",
                    {dept, site, designNo});
    }
    // Rows the emergency side held from an earlier copy.
    void addStale(const QString& dept, const QString& site, const QString& designNo)
    {
        // Names only columns of the older tables, so it works before a copy has added the missing
        // ones. The codes 39999 and 0999 and the remark 'old' never come from addErpDesign, so a
        // stale row that survives is recognisable.
        em->exec("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 비고) VALUES (?, ?, 3, ?, 'old')",
                 {dept, site, designNo});
        em->exec("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 제품코드, 설계코드, 배합1) "
                 "VALUES (?, ?, 3, ?, '39999', '0999', 1)",
                 {dept, site, designNo});
        em->exec("INSERT INTO 혼화재료등록 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 시작설계코드, 혼화재료1) VALUES "
                 "(?, ?, 3, ?, '0999', 'old')",
                 {dept, site, designNo});
    }
    // What the emergency side holds, one line per row, for comparisons.
    QStringList emergencyRows(const QString& extraDetail = QString())
    {
        // Lines start with H for a header, D for a detail row and R for a range, in that order,
        // each group sorted by its keys, so two snapshots can be compared as plain lists.
        QStringList out;
        const qcdb::RowSet h = em->select("SELECT 부문코드, SUBSITE_CD, 설계번호, 비고, 설계방법 FROM 시방배합표 "
                                          "ORDER BY 부문코드, SUBSITE_CD, 설계번호");
        for (int i = 0; i < h.size(); ++i)
            out << "H " + h.text(i, "부문코드") + " " + h.text(i, "SUBSITE_CD") + " " + h.text(i, "설계번호") + " " +
                       (h.text(i, "비고") + " " + h.text(i, "설계방법")).trimmed();
        // extraDetail is spliced in after the sixth column and so must begin with a comma, as in
        // ", WC, SA". A column may be asked for only once a copy has added it, or the select
        // fails.
        const qcdb::RowSet d =
            em->select("SELECT 부문코드, SUBSITE_CD, 설계번호, 제품코드, 설계코드, 배합1" + extraDetail +
                       " FROM 시방배합표디테일 ORDER BY 부문코드, SUBSITE_CD, 설계번호, 설계코드");
        for (int i = 0; i < d.size(); ++i) {
            // Going through double drops the trailing zeros a NUMERIC(18,5) may bring, so
            // 300.00000 and 300 both read "300" whichever backend answers.
            QString line = "D " + d.text(i, "부문코드") + " " + d.text(i, "SUBSITE_CD") + " " + d.text(i, "설계번호") +
                           " " + d.text(i, "제품코드") + " " + d.text(i, "설계코드") + " " +
                           QString::number(d.value(i, "배합1").toDouble());
            // Index 6 is the first column after the fixed six. Texts and empty values are taken as
            // they are, since a null would otherwise turn into "0"; other values go through
            // double, so 48.50000 reads "48.5".
            for (int c = 6; c < d.columns.size(); ++c)
                line += " " + (d.value(i, d.columns[c]).typeId() == QMetaType::QString || d.text(i, c).isEmpty()
                                   ? d.text(i, c)
                                   : QString::number(d.value(i, d.columns[c]).toDouble()));
            // Trimming removes the blanks left by empty columns at the end: a stale row with four
            // empty extra columns still ends in "0999 1".
            out << line.trimmed();
        }
        // All columns in table order, so columns added by a copy appear at the end of the line and
        // the product class stands between site and design number.
        const qcdb::RowSet r = em->select("SELECT * FROM 혼화재료등록 ORDER BY 부문코드, SUBSITE_CD, 설계번호");
        for (int i = 0; i < r.size(); ++i) {
            QString line = "R";
            for (int c = 0; c < r.columns.size(); ++c)
                line += " " + r.text(i, c);
            out << line.trimmed();
        }
        return out;
    }
    int erpRowCount()
    {
        // One design from addErpDesign adds four: a header, two detail rows and a range. Only the
        // number of rows is compared, so a changed value does not show here.
        return local->scalar("SELECT COUNT(*) FROM 시방배합표").toInt() +
               local->scalar("SELECT COUNT(*) FROM 시방배합표디테일").toInt() +
               local->scalar("SELECT COUNT(*) FROM 혼화재료등록").toInt();
    }

    std::unique_ptr<qcdb::QcDatabase> local;
    std::unique_ptr<qcdb::QcDatabase> viaOdbc;
    std::unique_ptr<qcdb::QcDatabase> em;
    QString target;
    QString pgName;
};

TEST(EmergencyTarget, OptionItemsAndConnection)
{
    // The blanks around the items are part of the test: they must be gone from the server name and
    // must not spoil the port number.
    const EmergencyTarget t = parseEmergencyTarget(" 10.0.0.7 ; 1433 ;QC_EMERGENCY");
    EXPECT_EQ(t.server, "10.0.0.7");
    EXPECT_EQ(t.port, 1433);
    EXPECT_EQ(t.database, "QC_EMERGENCY");
    EXPECT_TRUE(parseEmergencyTarget("").isBlank());
    EXPECT_TRUE(parseEmergencyTarget(" ; ; ").isBlank());

    // At a plant: FreeTDS with the ERP alias's login, whether the alias names the driver or a data source.
    qcdb::ConnectionInfo erp;
    QString error;
    ASSERT_TRUE(qcdb::ConnectionInfo::parse(
        "Provider=ODBC;Driver=FreeTDS;Data Source=erp,1433;Initial Catalog=ERP;User ID=plant;Password=pw", &erp,
        &error));
    qcdb::ConnectionInfo em;
    // The built string is parsed back and its fields compared, so the order and spelling of its
    // keys do not matter to the test.
    ASSERT_TRUE(qcdb::ConnectionInfo::parse(emergencyConnectionString(erp, t), &em, &error));
    EXPECT_EQ(em.backend, qcdb::Backend::Odbc);
    EXPECT_EQ(em.driver, "FreeTDS");
    EXPECT_EQ(em.host, "10.0.0.7");
    EXPECT_EQ(em.port, 1433);
    EXPECT_EQ(em.database, "QC_EMERGENCY");
    EXPECT_EQ(em.user, "plant");
    EXPECT_EQ(em.password, "pw");

    // This alias names a data source and no driver, server or database. The emergency connection
    // must not take the data source over, as that would lead back to the ERP; only the login
    // carries on.
    ASSERT_TRUE(qcdb::ConnectionInfo::parse("Provider=ODBC;DSN=TARVOERP;User ID=u;Password=x", &erp, &error));
    ASSERT_TRUE(qcdb::ConnectionInfo::parse(emergencyConnectionString(erp, t), &em, &error));
    EXPECT_TRUE(em.dsn.isEmpty());
    EXPECT_EQ(em.driver, "FreeTDS");
    EXPECT_EQ(em.host, "10.0.0.7");
    EXPECT_EQ(em.user, "u");
}

// A plant's emergency SQL Server through FreeTDS that takes the connection and never logs in: the login time-out
// ends the wait.
TEST(EmergencyTarget, SilentServerThroughFreeTdsAnswersWithinTheTimeOut)
{
    SilentServer silent;
    qcdb::ConnectionInfo erp;
    QString error;
    ASSERT_TRUE(qcdb::ConnectionInfo::parse(
        "Provider=ODBC;Driver=FreeTDS;Data Source=erp,1433;Initial Catalog=ERP;User ID=plant;Password=pw", &erp,
        &error));
    const EmergencyTarget t{"127.0.0.1", silent.port(), "QC_EMERGENCY"};
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(qcdb::QcDatabase::open(emergencyConnectionString(erp, t), &error));
    // In milliseconds: the five-second time-out plus half a second for starting up and for a slow
    // machine.
    EXPECT_LE(clock.elapsed(), 5000 + 500);
}

TEST_P(EmergencyCopyTest, BlankOptionDoesNothingAndCreatesTheOption)
{
    addErpDesign(kDeptA, kSite, kDesign, 300);
    addStale(kDeptA, kSite, kDesign);
    const QStringList before = emergencyRows();
    bool called = false;
    const auto progress = [&](const QString&) { called = true; };
    // The four entries share one signature, so they can be run from one list. Stale rows are in
    // place beforehand, so an entry that deleted or copied despite the blank option would change
    // the snapshot.
    for (const auto entry :
         {Emergency_CopyDesign, Emergency_CopyDesignTransfer, Emergency_CopyAdmixtures, Emergency_DeleteDesign}) {
        const EmergencyResult r = entry(erp(), {kDeptA, kSite, 3}, kDesign, progress);
        EXPECT_EQ(r.outcome, EmergencyResult::Outcome::Off);
        EXPECT_TRUE(r.message.isEmpty());
    }
    EXPECT_FALSE(called);
    EXPECT_EQ(emergencyRows(), before);
    // Four calls have run by now, yet there must be exactly one row: the option is created when
    // first missing and found from then on.
    EXPECT_EQ(
        local->scalar("SELECT COUNT(*) FROM 공통옵션 WHERE 부문코드 = ? AND Code_Name = ?", {kDeptA, kOption}).toInt(),
        1);
}

TEST_P(EmergencyCopyTest, FirstCopyAddsTheMissingColumnsOnceAndReplacesTheDesign)
{
    setOption(target);
    addErpDesign(kDeptA, kSite, kDesign, 300);
    addErpDesign(kDeptA, kSite, "25-24-150", 310);
    addStale(kDeptA, kSite, kDesign);
    addStale(kDeptA, kSite, "25-24-150");
    // Eight rows here, two designs of four; the count is taken before the copy and compared after
    // both runs.
    const int erpRows = erpRowCount();

    QStringList shown;
    const EmergencyResult r =
        Emergency_CopyDesign(erp(), {kDeptA, kSite, 3}, kDesign, [&](const QString& s) { shown << s; });
    ASSERT_EQ(r.outcome, EmergencyResult::Outcome::Done) << r.detail.toStdString();
    // The message is expected exactly once for the whole copy, not once per table.
    EXPECT_EQ(shown, QStringList{"응급db에 저장중입니다!"});
    EXPECT_TRUE(r.status.isEmpty());
    for (const char* c : {"SA", "WC", "REMARK", "AIR_GM"})
        EXPECT_TRUE(em->serverColumns("시방배합표디테일").contains(QString::fromUtf8(c), Qt::CaseInsensitive)) << c;
    for (const char* c : {"시멘트종류1", "시멘트종류2"})
        EXPECT_TRUE(em->serverColumns("혼화재료등록").contains(QString::fromUtf8(c), Qt::CaseInsensitive)) << c;

    // 25-24-150 exists in the ERP too, but only kDesign was asked for, so its stale rows must
    // still be there. Rows come sorted by design number, which puts 080 before 150.
    const QStringList expected{
        "H 000000001 00002 25-24-080 ERP 000000001 W/C",
        "H 000000001 00002 25-24-150 old",
        "D 000000001 00002 25-24-080 30001 0001 300 48.5 47.2 4.5±1.5 특기 000000001",
        "D 000000001 00002 25-24-080 30002 0002 301 48.5 47.2 4.5±1.5 특기 000000001",
        "D 000000001 00002 25-24-150 39999 0999 1",
        "R 000000001 00002 3 25-24-080 0001 0009 AD1  보통",
        "R 000000001 00002 3 25-24-150 0999  old",
    };
    EXPECT_EQ(emergencyRows(", WC, SA, AIR_GM, REMARK"), expected);

    // A second copy finds the columns there and gives the same rows.
    const int columns = em->serverColumns("시방배합표디테일").size();
    ASSERT_EQ(Emergency_CopyDesign(erp(), {kDeptA, kSite, 3}, kDesign).outcome, EmergencyResult::Outcome::Done);
    EXPECT_EQ(em->serverColumns("시방배합표디테일").size(), columns);
    EXPECT_EQ(emergencyRows(", WC, SA, AIR_GM, REMARK"), expected);
    EXPECT_EQ(erpRowCount(), erpRows);
}

TEST_P(EmergencyCopyTest, OnlyTheDepartmentAndSiteOfTheFormAreReplaced)
{
    // Both departments need the option, as each copy below runs for a different one.
    setOptionAll(target);
    addErpDesign(kDeptA, kSite, kDesign, 300);
    addErpDesign(kDeptB, kSite, kDesign, 500);
    for (const QString& dept : {kDeptA, kDeptB})
        addStale(dept, kSite, kDesign);
    addStale(kDeptA, kOtherSite, kDesign);

    ASSERT_EQ(Emergency_CopyDesign(erp(), {kDeptA, kSite, 3}, kDesign).outcome, EmergencyResult::Outcome::Done);
    QStringList rows = emergencyRows();
    EXPECT_TRUE(rows.contains("D 000000001 00002 25-24-080 30001 0001 300"));
    EXPECT_TRUE(rows.contains("D 000000002 00002 25-24-080 39999 0999 1")) << "the other department untouched";
    EXPECT_TRUE(rows.contains("D 000000001 00001 25-24-080 39999 0999 1")) << "the other site untouched";
    EXPECT_FALSE(rows.contains("D 000000001 00002 25-24-080 39999 0999 1"));

    ASSERT_EQ(Emergency_CopyDesign(erp(), {kDeptB, kSite, 3}, kDesign).outcome, EmergencyResult::Outcome::Done);
    rows = emergencyRows();
    // Two departments with one header, two detail rows and one range each make 8. The optional "3
    // " is the product class, which only the range lines carry before the design number; the other
    // site is 00001 and does not match.
    EXPECT_EQ(rows.filter(QRegularExpression(" 00002 (3 )?25-24-080 ")).size(), 8) << rows.join("\n").toStdString();
    EXPECT_TRUE(rows.contains("D 000000002 00002 25-24-080 30002 0002 501"));
    EXPECT_TRUE(rows.contains("H 000000002 00002 25-24-080 ERP 000000002 W/C"));
    // Stale detail rows do not contain the word "old", so the untouched site adds two lines and
    // not three.
    EXPECT_EQ(rows.filter("old").size(), 2) << "only the other site's header and range are old";
}

TEST_P(EmergencyCopyTest, TransferCopyLeavesAirOutAndTheOtherEntriesTouchTheirTables)
{
    setOption(target);
    addErpDesign(kDeptA, kSite, kDesign, 300);
    addErpDesign(kDeptA, kSite, "25-24-150", 310);
    addStale(kDeptA, kSite, kDesign);
    // The transfer adds no columns: the emergency table has them from an earlier full copy.
    ASSERT_EQ(Emergency_CopyDesign(erp(), {kDeptA, kSite, 3}, "25-24-150").outcome, EmergencyResult::Outcome::Done);

    ASSERT_EQ(Emergency_CopyDesignTransfer(erp(), {kDeptA, kSite, 3}, kDesign).outcome, EmergencyResult::Outcome::Done);
    // The two spaces before 특기 are the empty AIR_GM between the quantity and the remark.
    EXPECT_EQ(emergencyRows(", AIR_GM, REMARK").filter("25-24-080").filter("D ").join("\n"),
              "D 000000001 00002 25-24-080 30001 0001 300  특기 000000001\n"
              "D 000000001 00002 25-24-080 30002 0002 301  특기 000000001");

    // The ranges alone.
    local->exec("UPDATE 혼화재료등록 SET 혼화재료1 = 'AD2'");
    // Changes the ERP's details without copying them, so the 300 expected below can only be the
    // value from the earlier copy.
    local->exec("UPDATE 시방배합표디테일 SET 배합1 = 1");
    ASSERT_EQ(Emergency_CopyAdmixtures(erp(), {kDeptA, kSite, 3}, kDesign).outcome, EmergencyResult::Outcome::Done);
    QStringList rows = emergencyRows();
    EXPECT_TRUE(rows.contains("R 000000001 00002 3 25-24-080 0001 0009 AD2  보통"));
    EXPECT_TRUE(rows.contains("D 000000001 00002 25-24-080 30001 0001 300")) << "detail rows not copied";

    // Deleting removes the three tables' rows of the design number only.
    QStringList shown;
    const EmergencyResult r =
        Emergency_DeleteDesign(erp(), {kDeptA, kSite, 3}, kDesign, [&](const QString& s) { shown << s; });
    ASSERT_EQ(r.outcome, EmergencyResult::Outcome::Done);
    EXPECT_EQ(shown, QStringList{"응급용db 삭제중입니다!"});
    rows = emergencyRows();
    EXPECT_TRUE(rows.filter("25-24-080").isEmpty()) << rows.join("\n").toStdString();
    // The header, two detail rows and one range of the other design, copied at the start of the
    // test.
    EXPECT_EQ(rows.filter("25-24-150").size(), 4);
}

TEST_P(EmergencyCopyTest, UnreachableServerAnswersWithinTheTimeOutAndTheErpStands)
{
    addErpDesign(kDeptA, kSite, kDesign, 300);
    const int erpRows = erpRowCount();
    SilentServer silent;
    // On SQLite the file cannot be opened because its folder does not exist. On PostgreSQL the
    // database name is real, and it is the silent port that keeps the connection from coming up.
    const QString db = GetParam() == "SQLite" ? "/nonexistent-folder/emergency.db" : pgName;
    setOption(QStringLiteral("127.0.0.1;%1;%2").arg(silent.port()).arg(db));
    for (const auto entry : {Emergency_CopyDesign, Emergency_DeleteDesign}) {
        QElapsedTimer clock;
        clock.start();
        // An empty progress function is passed, so the entries have to do without one. The clock
        // restarts for each entry, so the limit holds for each call and not for their sum.
        const EmergencyResult r = entry(erp(), {kDeptA, kSite, 3}, kDesign, {});
        const qint64 ms = clock.elapsed();
        EXPECT_EQ(r.outcome, EmergencyResult::Outcome::Failed);
        EXPECT_EQ(r.message, "응급db연결이 되지않았습니다");
        EXPECT_TRUE(r.status.isEmpty());
        EXPECT_LE(ms, 5000 + 500) << ms << " ms";
    }
    EXPECT_EQ(erpRowCount(), erpRows);
}

TEST_P(EmergencyCopyTest, AFailingInsertLeavesTheEmergencyRowsAsTheyWere)
{
    setOption(target);
    addErpDesign(kDeptA, kSite, kDesign, 300);
    // A good copy comes first: it adds the missing columns, which the snapshot selects, and leaves
    // rows that a rollback has to bring back.
    ASSERT_EQ(Emergency_CopyDesign(erp(), {kDeptA, kSite, 3}, kDesign).outcome, EmergencyResult::Outcome::Done);
    const QStringList before = emergencyRows(", WC, SA, AIR_GM, REMARK");

    // The ERP now holds a row the emergency table refuses, after the header and before the ranges.
    local->exec("UPDATE 시방배합표디테일 SET 배합1 = 9500 WHERE 설계코드 = '0002'");
    // Without the transaction this header would stay behind as 'changed' beside the old detail
    // rows; the unchanged snapshot shows that the header and the deletes were taken back too.
    local->exec("UPDATE 시방배합표 SET 비고 = 'changed'");
    const int erpRows = erpRowCount();
    const EmergencyResult r = Emergency_CopyDesign(erp(), {kDeptA, kSite, 3}, kDesign);
    EXPECT_EQ(r.outcome, EmergencyResult::Outcome::Failed);
    EXPECT_EQ(r.message, "응급db연결이 되지않았습니다");
    // The user's message is the same as for a failed connection, so the cause of a refused insert
    // is to be found in detail.
    EXPECT_FALSE(r.detail.isEmpty());
    EXPECT_EQ(emergencyRows(", WC, SA, AIR_GM, REMARK"), before);
    EXPECT_EQ(erpRowCount(), erpRows);
    EXPECT_EQ(local->scalar("SELECT 비고 FROM 시방배합표").toString(), "changed");
}

// Runs each TEST_P once per backend that erpBackends() returns. The name becomes part of the
// test's name, so it must be unique and made of letters, digits or underscores only.
INSTANTIATE_TEST_SUITE_P(Erp, EmergencyCopyTest, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

} // namespace

} // namespace shipping_emergency_copy_test
