// The site adapters that read a vendor's shipping database, each from its real kind of component: an alias of
// DBALIAS.ini (the QC database's own server: SQLite, or PostgreSQL through psqlODBC as a site's ODBC source), a server
// by host and catalog (PostgreSQL through psqlODBC in place of SQL Server through FreeTDS), and a Firebird file
// through the data module's Okyung_Database. Every import runs twice into the QC database of each backend and gives
// the same plan; a source that cannot be read names itself and leaves the plan as it was.
#include "DayPlanFixture.h"
#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/IniFile.h"
#include "shipping/dayplan/core/PlanAdapters.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <algorithm>

namespace dayplantest {
namespace shipping_plan_database_adapters_test {
using namespace shipping;
namespace {

const QString kDay = QStringLiteral("2026-03-10");
const QString kSection = QStringLiteral("예정데이타경로");

struct VendorTable
{
    const char* name;
    const char* ddl;
    QList<QVariantList> rows;
};

enum class Reach { Alias, Server, Firebird };

// The plan columns compared after an import, in this order.
const char* const kShown[] = {"ORD_NO", "CUST_NM", "FILD_NM", "SERKE_CD", "BEAHAPBI", "ORD_QT", "ORDOUT_QT", "B1"};

struct AdapterCase
{
    const char* option;
    Reach reach;
    QList<QPair<QString, QString>> settings; // besides the server's; "{ALIAS}" is the alias the test lays out
    QList<VendorTable> tables;
    QList<QStringList> expected; // kShown of the data rows
    bool ordered = true;         // false: the statement has no order, rows are compared sorted without ORD_NO
};

QList<QStringList> shownRows(const QcGridModel& plan, bool withPlanNo = true)
{
    QList<QStringList> out;
    for (int r = 1; r < plan.rowCount(); ++r) {
        QStringList row;
        for (const char* c : kShown)
            row << cell(plan, c, r);
        if (!withPlanNo)
            row[0].clear();
        out << row;
    }
    if (!withPlanNo)
        std::sort(out.begin(), out.end());
    return out;
}

QList<QStringList> rowsOf(std::initializer_list<std::initializer_list<const char*>> rows)
{
    QList<QStringList> out;
    for (const auto& r : rows) {
        QStringList row;
        for (const char* c : r)
            row << QString::fromUtf8(c);
        out << row;
    }
    return out;
}

const VendorTable kToben{
    "Vw_SmtPLMst",
    "CREATE TABLE Vw_SmtPLMst (SMTPLNO VARCHAR(10), CSTMNM VARCHAR(60), CSTMSPNM VARCHAR(60), BOMNO VARCHAR(10), "
    "GSSYZ VARCHAR(20), SMTPLQTT DOUBLE PRECISION, SMTQTT DOUBLE PRECISION, addmixnm VARCHAR(20), CPNCD VARCHAR(10), "
    "PLtCd VARCHAR(4), SmtPLDyt VARCHAR(8), Prfct1 VARCHAR(2))",
    {{"0002 ", QStringLiteral(" 세종건설 "), QStringLiteral("나성동 "), " 12.0", "25-21-80", 30.0, 12.5,
      QStringLiteral("플라이애시"), "TI", "B", "20260310", "01"},
     {"0001", QStringLiteral("O'Neil 건설"), QStringLiteral("반곡동"), "", "", 6.0, 0.0, QVariant(), "TI", "B",
      "20260310", "01"},
     // another plant, another company, another day, another kind of plan
     {"0003", "x", "x", "1", "", 1.0, 1.0, "", "TI", "C", "20260310", "01"},
     {"0004", "x", "x", "1", "", 1.0, 1.0, "", "TRM", "B", "20260310", "01"},
     {"0005", "x", "x", "1", "", 1.0, 1.0, "", "TI", "B", "20260311", "01"},
     {"0006", "y", "y", "1", "", 1.0, 1.0, "", "TI", "B", "20260310", "02"}}};

const QList<AdapterCase>& adapterCases()
{
    static const QList<AdapterCase> cases{
        {"토벤산업",
         Reach::Alias,
         // The alias in small letters finds EBIS.
         {{"DbAlias", "ebis"}, {"CompanyCode", "B"}, {"MainCompanyCode", "TI"}},
         {kToben},
         rowsOf({{"0001", "O'Neil 건설", "반곡동", "0", "25-18-100", "6", "0", ""},
                 {"0002", "세종건설", "나성동", "12", "25-21-80", "30", "12.5", "플라이애시"},
                 {"0006", "y", "y", "1", "", "1", "1", ""}})},
        {"토벤산업(MSSQL)",
         Reach::Server,
         {{"CompanyCode", "B"}, {"MainCompanyCode", "TI"}},
         {kToben},
         rowsOf({{"0001", "O'Neil 건설", "반곡동", "0", "25-18-100", "6", "0", ""},
                 {"0002", "세종건설", "나성동", "12", "25-21-80", "30", "12.5", "플라이애시"}})},
        {"베단",
         Reach::Alias,
         {{"DbAlias", "EBIS"}, {"CompanyCode", "C"}},
         {{"Vw_SmtPL",
           "CREATE TABLE Vw_SmtPL (SMTPLNO VARCHAR(10), CSTMNM VARCHAR(60), CSTMSPNM VARCHAR(60), BOMNO VARCHAR(10), "
           "GSSYZ VARCHAR(20), SMTPLQTT DOUBLE PRECISION, PLtCd VARCHAR(4), SmtPLDyt VARCHAR(8))",
           {{"P1", QStringLiteral("세종건설"), QStringLiteral(" 나성동"), "12", "25-21-80", 30.0, "C", "20260310"},
            {"P2", QStringLiteral("세종건설"), QStringLiteral("반곡동"), "0", "", 8.0, "C", "20260310"},
            {"P3", QStringLiteral("무적재"), QStringLiteral("현장"), "0", "", 8.0, "C", "20260310"},
            {"P1", QStringLiteral("다른공장"), QStringLiteral("현장"), "0", "", 8.0, "B", "20260310"}}},
          {"Tb_Smt",
           "CREATE TABLE Tb_Smt (SMTPLNO VARCHAR(10), PLtCd VARCHAR(4), SmtPLDyt VARCHAR(8), SMTQTT DOUBLE PRECISION, "
           "DELFLG VARCHAR(1))",
           {{"P1", "C", "20260310", 6.0, "N"},
            {"P1", "C", "20260310", 6.5, "N"},
            {"P1", "C", "20260310", 6.0, "Y"}, // a deleted load
            {"P2", "C", "20260310", 4.0, "N"},
            {"P1", "B", "20260310", 9.0, "N"}}}},
         rowsOf({{"1", "세종건설", "나성동", "12", "25-21-80", "30", "12.5", ""},
                 {"2", "세종건설", "반곡동", "0", "25-18-100", "8", "4", ""}})},
        {"부란하이믹스(오단)",
         Reach::Alias,
         {{"DbAlias", "RCBURAMIX"}},
         {{"r_chul_plan",
           "CREATE TABLE r_chul_plan (chul_plan_date VARCHAR(8), vendor_name VARCHAR(60), hyun_name VARCHAR(60), "
           "chul_cd VARCHAR(10), item_cd VARCHAR(20), chul_plan_qty DOUBLE PRECISION, chul_qty DOUBLE PRECISION)",
           {{"20260310", QStringLiteral(" 가나건설 "), QStringLiteral("현장1"), "12.0", "x", 12.5, 6.0},
            {"20260310", QStringLiteral("가나건설"), QStringLiteral("현장2"), "", "y", 3.0, QVariant()},
            {"20260311", QStringLiteral("다음날"), QStringLiteral("현장"), "1", "", 1.0, 1.0}}}},
         rowsOf({{"", "가나건설", "현장1", "12", "25-21-80", "12.5", "6", ""},
                 {"", "가나건설", "현장2", "0", "25-18-100", "3", "", ""}}),
         false},
        {"무카레미콘",
         Reach::Alias,
         {{"DbAlias", "erpjob"}},
         {{"sale_a5v",
           "CREATE TABLE sale_a5v (frev_key VARCHAR(10), frev_date VARCHAR(8), comp_code VARCHAR(10), jumun_key "
           "VARCHAR(10), spec_code VARCHAR(20), jumun_qty DOUBLE PRECISION, jumun_qty1 DOUBLE PRECISION)",
           {{"F1", "20260310", "G1", "J1", "2524015", 10.0, QVariant()},
            {"F2", "20260310", "G1", "J2", " 2521008 ", 5.0, 1.0},
            {"F3", "20260310", "G1", "J3", "m3", 2.0, 0.0},
            {"F4", "20260310", "G1", "J4", "water", 1.0, 0.0},
            {"F5", "20260310", "G1", "J5", "2599915", 1.0, 0.0},
            {"F6", "20260311", "G1", "J1", "2524015", 9.0, 0.0}}},
          {"CHUL_A2V",
           "CREATE TABLE CHUL_A2V (frev_key VARCHAR(10), chulha_qty DOUBLE PRECISION)",
           {{"F1", 4.0}, {"F3", 2.0}}},
          {"sale_a3v",
           "CREATE TABLE sale_a3v (comp_code VARCHAR(10), comp_name VARCHAR(60))",
           {{"G1", QStringLiteral("무카건설 ")}}},
          {"sale_a4v",
           "CREATE TABLE sale_a4v (jumun_key VARCHAR(10), jumun_name VARCHAR(60))",
           {{"J1", QStringLiteral("현장1")},
            {"J2", QStringLiteral("현장2")},
            {"J3", QStringLiteral("현장3")},
            {"J4", QStringLiteral("현장4")},
            {"J5", QStringLiteral("현장5")}}}},
         // Design codes come from the QC mix designs by mix code: none for a mortar or an unknown mix.
         rowsOf({{"", "무카건설", "현장1", "0123", "25-24-150", "10", "4", ""},
                 {"", "무카건설", "현장2", "12", "25-21-80", "6", "", ""},
                 {"", "무카건설", "현장3", "", "몰탈 1:3", "2", "2", ""},
                 {"", "무카건설", "현장5", "", "25-99.9-150", "1", "", ""}}),
         false},
        {"대한시스템",
         Reach::Server,
         {},
         {{"RC_ISSU1",
           "CREATE TABLE RC_ISSU1 (ISSU1_SEQNO VARCHAR(10), ISSU1_CUSTNAME VARCHAR(60), ISSU1_SPOTNAME VARCHAR(60), "
           "ISSU1_MIXNO VARCHAR(10), ISSU1_RMIXNO VARCHAR(10), ISSU1_PRODID VARCHAR(10), ISSU1_ISUQTY DOUBLE "
           "PRECISION, ISSU1_RELQTY DOUBLE PRECISION, ISSU1_RELDATE VARCHAR(8))",
           {{"1", QStringLiteral("대한건설"), QStringLiteral("현장1"), " 12 ", "0", "252415", 20.0, 8.0, "20260310"},
            {"2", QStringLiteral("대한건설"), QStringLiteral("현장2"), "5", "", "252408", 6.0, 0.0, "20260310"},
            {"3", QStringLiteral("대한건설"), QStringLiteral("현장3"), "77", "12.0", "252118", 6.0, 6.0, "20260310"},
            {"4", QStringLiteral("다음날"), QStringLiteral("현장"), "1", "", "252415", 1.0, 1.0, "20260311"}}}},
         // The QC mix design of the code wins over the vendor's mix name; without one the converted name stays.
         rowsOf({{"1", "대한건설", "현장1", "12", "25-21-80", "20", "8", ""},
                 {"2", "대한건설", "현장2", "5", "25-24-80", "6", "0", ""},
                 {"3", "대한건설", "현장3", "12", "25-21-80", "6", "6", ""}})},
        {"오경정보(파이어버드)",
         Reach::Firebird,
         {},
         {{"r_suju",
           "CREATE TABLE r_suju (ilja VARCHAR(10), seq INTEGER, v_inout VARCHAR(60), v_station VARCHAR(60), remi_code "
           "VARCHAR(10), remi_code1 VARCHAR(10), order_m3 DOUBLE PRECISION, v_outorder DOUBLE PRECISION)",
           {{"2026-03-10", 2, QStringLiteral("오경건설 "), QStringLiteral("현장2"), "5", "12", 7.5, 7.5},
            {"2026-03-10", 1, QStringLiteral("오경건설"), QStringLiteral(" 현장1"), "12.0", "0", 20.0, 0.0},
            {"2026-03-11", 3, QStringLiteral("다음날"), QStringLiteral("현장"), "1", "", 1.0, 1.0}}}},
         rowsOf({{"1", "오경건설", "현장1", "12", "25-21-80", "20", "0", ""},
                 {"2", "오경건설", "현장2", "12", "25-21-80", "7.5", "7.5", ""}})},
    };
    return cases;
}

QString odbcOf(const QString& pgConnection)
{
    return qcdb::withConnectionValue(qcdb::withConnectionValue(pgConnection, "Provider", "ODBC"), "Driver",
                                     "PostgreSQL Unicode");
}

void makeTables(qcdb::QcDatabase& db, const QList<VendorTable>& tables)
{
    for (const VendorTable& t : tables) {
        if (!db.serverColumns(QString::fromUtf8(t.name)).isEmpty() ||
            !db.serverColumns(QString::fromUtf8(t.name).toUpper()).isEmpty())
            db.exec(QStringLiteral("DROP TABLE ") + t.name);
        db.createTable(QString::fromUtf8(t.ddl));
        for (const QVariantList& row : t.rows) {
            QStringList marks;
            for (int i = 0; i < row.size(); ++i)
                marks << "?";
            db.exec(QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(t.name, marks.join(", ")), row);
        }
    }
}

// A QC database of the backend with the plan's mix designs, the INI folder of a data module, and the vendors'
// databases: the aliases on the QC database's own server, a PostgreSQL server by host and catalog where QC_TEST_PG
// is set, the Firebird file of QC_TEST_FB_SHIPEDIT where that is set.
class PlanDatabaseAdaptersTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        TERPSetData::destroy();
        TERPSetData::create();
        m_savedIni = IniPath;
        IniPath = qctest::tempDir() + "/plan-db-adapters/INI/";
        QDir(IniPath).removeRecursively();
        QDir().mkpath(IniPath);

        const bool pg = !qEnvironmentVariable("QC_TEST_PG").isEmpty();
        if (GetParam() == "SQLite" && pg) {
            // The server named by host and catalog is PostgreSQL whichever database QC is on.
            server = qctest::openFreshDb("PostgreSQL");
            serverConnection = qctest::lastConnectionString("PostgreSQL");
        }
        qc = qctest::openFreshDb(GetParam());
        prepareQc(*qc);
        qc->exec("INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, SERKE_NO, SERKE_CD, "
                 "BEAHAPBI) VALUES (?, ?, '3', 'D1', 'D112', ?, '12', '25-21-80')",
                 {kDept, kSite, kRefNo});
        const QString own = qctest::lastConnectionString(GetParam());
        aliasConnection = GetParam() == "SQLite" ? own : odbcOf(own);
        if (GetParam() == "PostgreSQL") {
            serverConnection = own;
            serverDb = qc.get();
        } else if (server) {
            serverDb = server.get();
        }
        const QString fb = qEnvironmentVariable("QC_TEST_FB_SHIPEDIT");
        if (!fb.isEmpty()) {
            QString error;
            firebird = qcdb::QcDatabase::open(fb, &error);
            ASSERT_TRUE(firebird) << error.toStdString();
            firebirdPath = qcdb::connectionValue(fb, "Data Source");
        }
        QFile aliases(TERPSetData::aliasFilePath());
        ASSERT_TRUE(aliases.open(QIODevice::WriteOnly));
        for (const char* alias : {"EBIS", "RCBURAMIX", "erpjob"})
            aliases.write(QStringLiteral("[%1]\nConnection=%2\n").arg(alias, aliasConnection).toUtf8());
        if (!fb.isEmpty())
            aliases.write(QStringLiteral("[tarvo_Okyung]\nConnection=%1\n").arg(fb).toUtf8());
    }
    void TearDown() override
    {
        TERPSetData::destroy();
        IniPath = m_savedIni;
    }

    QString settingsFile() const { return IniPath + QStringLiteral("출하예정경로.ini"); }

    // The settings of a case: its own lines and those of the server it reaches.
    void writeSettings(const AdapterCase& c)
    {
        QFile::remove(settingsFile());
        IniFile ini(settingsFile());
        for (const auto& [key, value] : c.settings)
            ini.writeString(kSection, key, value);
        if (c.reach == Reach::Server) {
            ini.writeString(kSection, "DbDriver", "PostgreSQL Unicode");
            ini.writeString(kSection, "DbPath", qcdb::connectionValue(serverConnection, "Data Source"));
            ini.writeString(kSection, "DbName", qcdb::connectionValue(serverConnection, "Initial Catalog"));
            ini.writeString(kSection, "DbUserName", qcdb::connectionValue(serverConnection, "User ID"));
            ini.writeString(kSection, "DbPass", qcdb::connectionValue(serverConnection, "Password"));
        } else if (c.reach == Reach::Firebird) {
            ini.writeString(kSection, QStringLiteral("경로"), firebirdPath);
        }
    }

    // The vendor's database of a case, or null when this run has none of its kind.
    qcdb::QcDatabase* vendorOf(Reach reach) const
    {
        switch (reach) {
        case Reach::Alias:
            return qc.get();
        case Reach::Server:
            return serverDb;
        case Reach::Firebird:
            return firebird.get();
        }
        return nullptr;
    }

    DayPlanImportOutcome import(const QString& option, QcGridModel& plan,
                                DayPlanImportMode mode = DayPlanImportMode::Plan)
    {
        const PlanAdapter* adapter = planAdapter(option);
        EXPECT_NE(adapter, nullptr) << option.toStdString();
        if (!adapter)
            return {};
        return planAdapterImport(*adapter, *qc, plan, context(), kDay, mode, PlanHooks{}, settingsFile());
    }

    std::unique_ptr<qcdb::QcDatabase> qc;
    std::unique_ptr<qcdb::QcDatabase> server; // a PostgreSQL database of its own when QC is on SQLite
    qcdb::QcDatabase* serverDb = nullptr;
    std::unique_ptr<qcdb::QcDatabase> firebird;
    QString aliasConnection;
    QString serverConnection;
    QString firebirdPath;

private:
    QString m_savedIni;
};

TEST_P(PlanDatabaseAdaptersTest, EveryAdapterImportsItsDayTwiceWithTheSameResult)
{
    int ran = 0;
    for (const AdapterCase& c : adapterCases()) {
        SCOPED_TRACE(c.option);
        qcdb::QcDatabase* vendor = vendorOf(c.reach);
        if (!vendor)
            continue; // no such server in this run
        makeTables(*vendor, c.tables);
        writeSettings(c);
        auto plan = planGrid();
        const DayPlanImportOutcome first = import(QString::fromUtf8(c.option), *plan);
        EXPECT_EQ(first.messages, QStringList());
        EXPECT_EQ(first.rowsMerged, c.expected.size());
        QList<QStringList> expected = c.expected;
        if (!c.ordered)
            std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shownRows(*plan, c.ordered), expected);
        for (int r = 1; r < plan->rowCount(); ++r)
            EXPECT_EQ(cell(*plan, "CHK_STR", r), "N");

        const QList<QStringList> before = shownRows(*plan);
        const DayPlanImportOutcome second = import(QString::fromUtf8(c.option), *plan);
        EXPECT_EQ(second.messages, QStringList());
        EXPECT_EQ(shownRows(*plan), before);
        ++ran;
    }
    EXPECT_GE(ran, 4);
}

// 무카레미콘 leaves the last record's design and mix code for the plan's design picker.
TEST_P(PlanDatabaseAdaptersTest, MukaremiLeavesTheLastMixForThePicker)
{
    const AdapterCase& c = adapterCases()[4];
    ASSERT_EQ(QString::fromUtf8(c.option), QStringLiteral("무카레미콘"));
    QList<VendorTable> tables = c.tables;
    tables[0].rows = {{"F1", "20260310", "G1", "J1", "2521008", 1.0, 0.0}};
    makeTables(*qc, tables);
    writeSettings(c);
    auto plan = planGrid();
    EXPECT_EQ(import(QStringLiteral("무카레미콘"), *plan).messages, QStringList());
    const IniFile ini(IniPath + QStringLiteral("출하예정표(레미콘).ini"));
    EXPECT_EQ(ini.readString(QStringLiteral("예정가져오기"), QStringLiteral("규격")), "12");
    EXPECT_EQ(ini.readString(QStringLiteral("예정가져오기"), QStringLiteral("규격명")), "25-21-80");
}

// The file decides, not the key: a file the first adapter wrote with its defaults is what a second one reads.
TEST_P(PlanDatabaseAdaptersTest, SettingsWrittenOnceAreReadByTheNextAdapter)
{
    makeTables(*qc, adapterCases()[4].tables); // 무카레미콘's views
    makeTables(*qc, adapterCases()[3].tables); // 부란하이믹스's table
    QFile::remove(settingsFile());
    auto plan = planGrid();
    const DayPlanImportOutcome muka = import(QStringLiteral("무카레미콘"), *plan);
    EXPECT_EQ(muka.messages, QStringList());
    EXPECT_EQ(plan->rowCount(), 5); // the caption row and four deliveries (water is none)
    const IniFile written(settingsFile());
    EXPECT_EQ(written.readString(kSection, "DbAlias"), "erpjob");
    // No login in the defaults: the alias's own login is used until the site sets one.
    EXPECT_TRUE(written.valueExists(kSection, "DbUserName"));
    EXPECT_EQ(written.readString(kSection, "DbUserName"), "");
    EXPECT_EQ(written.readString(kSection, "DbPass"), "");

    // 부란하이믹스 takes the alias the file holds.
    const DayPlanImportOutcome buramix = import(QStringLiteral("부란하이믹스"), *plan);
    EXPECT_EQ(buramix.messages, QStringList());
    EXPECT_EQ(buramix.rowsMerged, 2);
    EXPECT_EQ(IniFile(settingsFile()).readString(kSection, "DbAlias"), "erpjob");

    // 토벤산업 finds no plant or company code there: the key is named and nothing is merged.
    const QList<QStringList> before = shownRows(*plan);
    const DayPlanImportOutcome toben = import(QStringLiteral("토벤산업"), *plan);
    EXPECT_EQ(toben.rowsMerged, 0);
    ASSERT_EQ(toben.messages.size(), 1);
    EXPECT_EQ(toben.messages[0], planMissingKeyMessage(settingsFile(), "CompanyCode"));
    EXPECT_EQ(shownRows(*plan), before);
}

// What cannot be read is named, with the line or column where there is one; the plan keeps what it had.
TEST_P(PlanDatabaseAdaptersTest, UnreadableSourcesAreNamedAndChangeNothing)
{
    const AdapterCase& buramix = adapterCases()[3];
    writeSettings(buramix);
    makeTables(*qc, {{"r_chul_plan",
                      "CREATE TABLE r_chul_plan (chul_plan_date VARCHAR(8), vendor_name VARCHAR(60), hyun_name "
                      "VARCHAR(60), chul_cd VARCHAR(10), item_cd VARCHAR(20), chul_plan_qty DOUBLE PRECISION)",
                      {{"20260310", "a", "b", "1", "", 1.0}}}});
    auto plan = planGrid();
    setCell(*plan, "CUST_NM", 1, QStringLiteral("이미 있는 거래처"));
    setCell(*plan, "CHK_STR", 1, "Y");
    const QList<QStringList> before = shownRows(*plan);

    struct Case
    {
        const char* option;
        QList<QPair<QString, QString>> settings;
        const char* message; // its start
    };
    const Case cases[] = {
        {"부란하이믹스", {{"DbAlias", "RCBURAMIX"}}, "RCBURAMIX: r_chul_plan 테이블에 chul_qty 열이 없습니다."},
        {"부란하이믹스", {{"DbAlias", "BURAMIX"}}, "BDE에서 BURAMIX 가 설정이 안되어있습니다."},
        // A file that lacks the alias of an adapter with a default alias: the alias check of the plant's old program.
        {"무카레미콘", {{"DbUserName", "u"}}, "BDE에서  가 설정이 안되어있습니다."},
        {"대한시스템",
         {{"DbDriver", "PostgreSQL Unicode"}, {"DbPath", "127.0.0.1,1"}, {"DbName", "Xkaydz"}},
         "127.0.0.1,1/Xkaydz 연결하는 동안 오류가 발싱했습니다.\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        QFile::remove(settingsFile());
        IniFile ini(settingsFile());
        for (const auto& [key, value] : c.settings)
            ini.writeString(kSection, key, value);
        QElapsedTimer timer;
        timer.start();
        const DayPlanImportOutcome out = import(QString::fromUtf8(c.option), *plan);
        EXPECT_LT(timer.elapsed(), 15000);
        EXPECT_EQ(out.rowsMerged, 0);
        ASSERT_EQ(out.messages.size(), 1);
        EXPECT_TRUE(out.messages[0].startsWith(QString::fromUtf8(c.message))) << out.messages[0].toStdString();
        EXPECT_EQ(shownRows(*plan), before);
    }

    // A server that is not set up names its keys.
    QFile::remove(settingsFile());
    const DayPlanImportOutcome dehan = import(QStringLiteral("대한시스템"), *plan);
    ASSERT_EQ(dehan.messages.size(), 1);
    EXPECT_EQ(dehan.messages[0], planMissingKeyMessage(settingsFile(), "DbPath"));
    EXPECT_TRUE(IniFile(settingsFile()).valueExists(kSection, "DbName"));
    EXPECT_EQ(IniFile(settingsFile()).readString(kSection, "DbName"), "");
}

// A Firebird file whose r_suju has no second mix number reads the first alone.
TEST_P(PlanDatabaseAdaptersTest, OkyungWithoutSecondMixNumber)
{
    if (!firebird)
        GTEST_SKIP() << "QC_TEST_FB_SHIPEDIT is not set";
    const AdapterCase& c = adapterCases()[6];
    makeTables(*firebird,
               {{"r_suju",
                 "CREATE TABLE r_suju (ilja VARCHAR(10), seq INTEGER, v_inout VARCHAR(60), v_station VARCHAR(60), "
                 "remi_code VARCHAR(10), order_m3 DOUBLE PRECISION, v_outorder DOUBLE PRECISION)",
                 {{"2026-03-10", 1, QStringLiteral("오경건설"), QStringLiteral("현장1"), "12.0", 20.0, 0.0}}}});
    writeSettings(c);
    auto plan = planGrid();
    const DayPlanImportOutcome out = import(QString::fromUtf8(c.option), *plan);
    EXPECT_EQ(out.messages, QStringList());
    EXPECT_EQ(shownRows(*plan), rowsOf({{"1", "오경건설", "현장1", "12", "25-21-80", "20", "0", ""}}));

    // A path that cannot be opened says so, through the data module's own message.
    IniFile(settingsFile()).writeString(kSection, QStringLiteral("경로"), firebirdPath + ".none");
    const DayPlanImportOutcome bad = import(QString::fromUtf8(c.option), *plan);
    ASSERT_EQ(bad.messages.size(), 1);
    EXPECT_TRUE(bad.messages[0].startsWith(QStringLiteral("데이타를 열수 없습니다."))) << bad.messages[0].toStdString();
}

QC_INSTANTIATE_DB_SUITE(PlanDatabaseAdaptersTest);

} // namespace
} // namespace shipping_plan_database_adapters_test
} // namespace dayplantest
