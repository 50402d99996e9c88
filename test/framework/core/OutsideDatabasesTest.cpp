// The data module's outside databases: the ERP alias a site's option chooses, the shipping program's year files and
// the year rule of their paths, a re-pointed file, and (QC_TEST_FB_SHIP) two real year files on a Firebird server.
#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/DbAlias.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

namespace framework_outside_databases_test {

using qcdb::AliasDatabase;

namespace {

QString readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeFile(const QString& path, const QString& text)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text.toUtf8());
}

// A data module of its own, with the INI folder in a folder of the test; the globals are put back afterwards.
class DataModuleScope
{
public:
    explicit DataModuleScope(const QString& name) : m_savedIni(IniPath)
    {
        TERPSetData::destroy();
        m_dm = TERPSetData::create();
        m_folder = qctest::tempDir() + "/" + name + "/";
        QDir(m_folder).removeRecursively();
        QDir().mkpath(m_folder + "INI");
        IniPath = m_folder + "INI/";
    }
    ~DataModuleScope()
    {
        TERPSetData::destroy();
        IniPath = m_savedIni;
    }
    TERPSetData* operator->() const { return m_dm; }
    TERPSetData& dm() const { return *m_dm; }
    QString folder() const { return m_folder; }
    QString aliasFile() const { return TERPSetData::aliasFilePath(); }

private:
    QString m_savedIni;
    QString m_folder;
    TERPSetData* m_dm = nullptr;
};

struct YearRuleCase
{
    const char* dataSource;
    const char* year;
    bool ok;
    bool local;
    const char* path;
    const char* folder;
};

const YearRuleCase kYearRules[] = {
    {"C:\\DATA\\ABCD2008.GDB", "2009", true, true, "C:\\DATA\\ABCD2009.GDB", "C:\\DATA\\"},
    // A seven-letter name: still the four characters before ".GDB" (never "ABC22009").
    {"C:\\DATA\\ABC2008.GDB", "2009", true, true, "C:\\DATA\\ABC2009.GDB", "C:\\DATA\\"},
    {"C:\\ZEMO2008.gdb", "2010", true, true, "C:\\ZEMO2010.gdb", "C:\\"},
    // A server's path is never this machine's to check, whatever its separators.
    {"SERVER:C:\\DATA\\ABCD2008.GDB", "2009", true, false, "SERVER:C:\\DATA\\ABCD2009.GDB", "SERVER:C:\\DATA\\"},
    {"10.0.0.5/3051:D:\\ZEMO\\ZEMO2008.GDB", "2024", true, false, "10.0.0.5/3051:D:\\ZEMO\\ZEMO2024.GDB",
     "10.0.0.5/3051:D:\\ZEMO\\"},
    {"127.0.0.1/3050:/srv/ship/SHIP2025.GDB", "2026", true, false, "127.0.0.1/3050:/srv/ship/SHIP2026.GDB",
     "127.0.0.1/3050:/srv/ship/"},
    // "/" paths of this machine, the letter case of the name kept.
    {"/var/lib/zemo/Zemo2024.GDB", "2025", true, true, "/var/lib/zemo/Zemo2025.GDB", "/var/lib/zemo/"},
    {"  /data/ABCD2008.GDB ", "2009", true, true, "/data/ABCD2009.GDB", "/data/"},
    // No year before ".GDB": nothing to switch.
    {"C:\\DATA\\SHIP.FDB", "2009", false, false, "", ""},
    {"/d/AB.GDB", "2009", false, false, "", ""},
};

TEST(YearFileTest, TheYearBeforeGdbIsReplaced)
{
    for (const YearRuleCase& c : kYearRules) {
        SCOPED_TRACE(c.dataSource);
        const qcdb::YearFile y = qcdb::yearFilePath(QString::fromUtf8(c.dataSource), c.year);
        EXPECT_EQ(y.ok, c.ok);
        if (!c.ok)
            continue;
        EXPECT_EQ(y.local, c.local);
        EXPECT_EQ(y.path, QString::fromUtf8(c.path));
        EXPECT_EQ(y.folder, QString::fromUtf8(c.folder));
    }
}

// The local year file and its folder are real files here; the server case names a port that refuses at once.
struct SwitchCase
{
    const char* name;
    const char* mode;
    bool folderExists;
    bool fileExists;
    bool serverPath;
    bool result;
    bool aliasRewritten;
    const char* message; // the message's first line; "" for none
};

const SwitchCase kSwitches[] = {
    {"missing year, 확인", "확인", true, false, false, false, false, "2009년 데이타가 없습니다."},
    {"missing year, other mode", "불러오기", true, false, false, false, false, ""},
    // "만들기" points the alias at the new file all the same; the connect decides.
    {"missing year, 만들기", "만들기", true, false, false, false, true, "데이타를 열수 없습니다."},
    // A file that is there but no database: the alias follows, the connect fails with its message.
    {"unreadable year file", "확인", true, true, false, false, true, "데이타를 열수 없습니다."},
    // A folder this machine does not have: nothing changes and the answer is true, disconnected.
    {"missing folder", "확인", false, false, false, true, false, ""},
    // A server path is never checked: the alias follows, the unreachable server gives its message.
    {"unreachable server", "확인", true, false, true, false, true, "데이타를 열수 없습니다."},
};

TEST(SetDataPathTest, SwitchesTheYearFileOrSaysWhyNot)
{
    for (const SwitchCase& c : kSwitches) {
        SCOPED_TRACE(c.name);
        DataModuleScope dm("setdatapath");
        const QString folder = dm.folder() + (c.folderExists ? "ZEMO/" : "NOFOLDER/");
        QDir().mkpath(dm.folder() + "ZEMO");
        if (c.fileExists)
            writeFile(folder + "ABCD2009.GDB", "not a database");
        const QString old =
            c.serverPath ? QStringLiteral("127.0.0.1/1:C:\\DATA\\ABCD2008.GDB") : folder + "ABCD2008.GDB";
        const QString expected =
            c.serverPath ? QStringLiteral("127.0.0.1/1:C:\\DATA\\ABCD2009.GDB") : folder + "ABCD2009.GDB";
        // Comments, other keys and other aliases are the site's and stay as they are.
        const QString before = "; the plant's shipping program\n[TARVOERPPRO]\nConnection=Provider=SQLite;Data "
                               "Source=erp.db\n\n[ZEMOGDB]\nNote=kept\nConnection=Provider=Firebird;Data Source=" +
                               old + ";User ID=u;Password=\"p;w\"\n";
        writeFile(dm.aliasFile(), before);

        QString message = "stale";
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(dm->SetDataPath("2009", dm->Zemo_DataBase, QString::fromUtf8(c.mode), &message), c.result);
        EXPECT_LT(timer.elapsed(), (qcdb::kConnectTimeoutSeconds + 1) * 1000);
        EXPECT_FALSE(dm->Zemo_DataBase.connected());
        EXPECT_EQ(message.section('\n', 0, 0), QString::fromUtf8(c.message));
        if (c.serverPath) {
            EXPECT_TRUE(message.contains(QStringLiteral("데이타베이스 서버에 접속할 수 없습니다.")))
                << message.toStdString();
        }
        QString after = before;
        if (c.aliasRewritten)
            after.replace(old, expected);
        EXPECT_EQ(readAll(dm.aliasFile()), after);
        const QString conn = qcdb::DbAliasFile(dm.aliasFile()).connection("ZEMOGDB");
        EXPECT_EQ(qcdb::connectionValue(conn, "Password"), "p;w");
    }
}

TEST(SetDataPathTest, AMissingAliasIsNamed)
{
    DataModuleScope dm("setdatapath-alias");
    writeFile(dm.aliasFile(), "[TARVOERPPRO]\nConnection=Provider=SQLite;Data Source=erp.db\n");
    QString message;
    EXPECT_FALSE(dm->SetDataPath("2009", dm->Zemo_DataBase, QStringLiteral("확인"), &message));
    EXPECT_EQ(message, QStringLiteral("BDE에서 ZEMOGDB 가 설정이 안되어있습니다."));
    EXPECT_FALSE(dm->SetInterBaseAliasPath(dm->Okyung_Database, "tarvo_Okyung", "/x/OK.FDB", &message));
    EXPECT_EQ(message, QStringLiteral("BDE에서 tarvo_Okyung 가 설정이 안되어있습니다."));
    EXPECT_EQ(readAll(dm.aliasFile()), "[TARVOERPPRO]\nConnection=Provider=SQLite;Data Source=erp.db\n");
}

// SetInterBaseAliasPath re-points an alias at another file (here an SQLite file standing in for a vendor's file, so
// that the connect succeeds without a server) and connects the database under that alias.
TEST(SetInterBaseAliasPathTest, RepointsTheAliasAndConnects)
{
    DataModuleScope dm("interbase-alias");
    const QString target = dm.folder() + "okyung.db";
    writeFile(dm.aliasFile(), "[tarvo_Okyung]\nConnection=Provider=SQLite;Data Source=" + dm.folder() + "old.db\n");
    QString message;
    ASSERT_TRUE(dm->SetInterBaseAliasPath(dm->Okyung_Database, "TARVO_OKYUNG", target, &message))
        << message.toStdString();
    ASSERT_TRUE(dm->Okyung_Database.connected());
    EXPECT_EQ(dm->Okyung_Database.db().info().host, target);
    EXPECT_EQ(qcdb::connectionValue(qcdb::DbAliasFile(dm.aliasFile()).connection("tarvo_Okyung"), "Data Source"),
              target);
}

// The ERP alias a site's option names: which alias is chosen, and that a second call with nothing changed leaves the
// connection alone. Runs with the QC database on every backend and the ERP behind the aliases on the same server
// (on PostgreSQL also through psqlODBC).
std::vector<std::string> erpBackends()
{
    std::vector<std::string> out = qctest::testBackends();
    if (!qEnvironmentVariable("QC_TEST_PG").isEmpty())
        out.push_back("ODBC");
    return out;
}

struct ErpChoiceCase
{
    const char* option; // the site's value of "출하데이타연동ODBC명"; nullptr: no row
    bool remiconAlias;  // DBALIAS.ini has "TARVOERPPRO_레미콘"
    const char* chosen;
};

const ErpChoiceCase kErpChoices[] = {
    {"ERPX", true, "ERPX"},
    {" ERPX ", false, "ERPX"},
    {"", true, "TARVOERPPRO_레미콘"},
    {nullptr, true, "TARVOERPPRO_레미콘"},
    {nullptr, false, "TARVOERPPRO"},
    // An option naming no alias of this site ends on the plant's default ERP.
    {"NOSUCHALIAS", true, "TARVOERPPRO"},
};

class SetErpDatabaseTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        const bool odbc = GetParam() == "ODBC";
        qc = qctest::openFreshDb(odbc ? "PostgreSQL" : GetParam());
        erpConnection = qctest::lastConnectionString(odbc ? "PostgreSQL" : GetParam());
        if (odbc) {
            erpConnection = qcdb::withConnectionValue(erpConnection, "Provider", "ODBC");
            erpConnection = qcdb::withConnectionValue(erpConnection, "Driver", "PostgreSQL Unicode");
        }
        qc->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_VAL, CFG_KIND) VALUES ('0000000521', ?, 'DEFAULTERP', "
                 "'일반')",
                 {QStringLiteral("출하데이타연동ODBC명")});
    }
    void writeAliases(const QString& path, bool remicon)
    {
        QString text;
        for (const QString& alias :
             {QStringLiteral("ERPX"), QStringLiteral("TARVOERPPRO"), QStringLiteral("TARVOERPPRO_레미콘")})
            if (remicon || alias != QStringLiteral("TARVOERPPRO_레미콘"))
                text += "[" + alias + "]\nConnection=" + erpConnection + "\n";
        writeFile(path, text);
    }
    std::unique_ptr<qcdb::QcDatabase> qc;
    QString erpConnection;
};

TEST_P(SetErpDatabaseTest, TheSitesOptionChoosesAndASecondCallDoesNothing)
{
    for (const ErpChoiceCase& c : kErpChoices) {
        SCOPED_TRACE(c.option ? c.option : "(no row)");
        qc->exec("DELETE FROM BSCONFIG_SITE");
        if (c.option)
            qc->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('D', 'S', "
                     "'0000000521', ?)",
                     {QString::fromUtf8(c.option)});
        DataModuleScope dm("seterp");
        dm->setQc(qcdb::QcDatabase::open(qctest::lastConnectionString(GetParam() == "ODBC" ? "PostgreSQL" : GetParam()),
                                         nullptr));
        writeAliases(dm.aliasFile(), c.remiconAlias);
        dm->SetErp_Database("D", "S");
        ASSERT_NE(dm->Erp_DataBase, nullptr);
        EXPECT_EQ(dm->erpAliasName(), QString::fromUtf8(c.chosen));
        EXPECT_EQ(dm->Erp_DataBase->backend(),
                  GetParam() == "ODBC" ? qcdb::Backend::Odbc : dm->ADOConnection1->backend());
        if (QString::fromUtf8(c.option).trimmed() == "NOSUCHALIAS")
            continue; // each call tries the option's alias again before it falls back
        qcdb::QcDatabase* first = dm->Erp_DataBase;
        const quint64 statements = first->statementCount();
        dm->SetErp_Database("D", "S");
        EXPECT_EQ(dm->Erp_DataBase, first);
        EXPECT_EQ(first->statementCount(), statements);
    }
}

TEST_P(SetErpDatabaseTest, AnotherAliasReconnectsAndNoneReachableThrows)
{
    DataModuleScope dm("seterp-change");
    dm->setQc(qcdb::QcDatabase::open(qctest::lastConnectionString(GetParam() == "ODBC" ? "PostgreSQL" : GetParam()),
                                     nullptr));
    writeAliases(dm.aliasFile(), false);
    dm->SetErp_Database("D", "S");
    EXPECT_EQ(dm->erpAliasName(), "TARVOERPPRO");
    qc->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('D', 'S', '0000000521', "
             "'ERPX')");
    dm->SetErp_Database("D", "S");
    EXPECT_EQ(dm->erpAliasName(), "ERPX");
    ASSERT_NE(dm->Erp_DataBase, nullptr);
    // The ERP's tables by a part of their names, letter case aside.
    EXPECT_TRUE(dm->MyFind_Erp_Table(QStringLiteral("일일배합")));
    EXPECT_TRUE(dm->MyFind_Erp_Table("bom_inf"));
    EXPECT_TRUE(dm->MyFind_Erp_Table(QStringLiteral("출하예정표뷰")));
    EXPECT_FALSE(dm->MyFind_Erp_Table(QStringLiteral("없는테이블")));

    writeFile(dm.aliasFile(), "[ERPY]\nConnection=Provider=PostgreSQL;Data Source=127.0.0.1,1;Initial Catalog=x;"
                              "User ID=u;Password=p\n");
    qc->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = 'ERPY'");
    EXPECT_THROW(dm->SetErp_Database("D", "S"), qcdb::DbError);
    EXPECT_EQ(dm->Erp_DataBase, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Erp, SetErpDatabaseTest, ::testing::ValuesIn(erpBackends()),
                         [](const ::testing::TestParamInfo<std::string>& i) { return i.param; });

// Two year files of the shipping program on CI's Firebird server (QC_TEST_FB_SHIP names the 2025 file; the 2026 file
// lies beside it): the tables laid in from the year-file script, the 2026 file with the plan's optional columns and
// the 2025 file without, a day in each, and the switch between them.
class ShippingYearFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ship = qEnvironmentVariable("QC_TEST_FB_SHIP");
        if (ship.isEmpty())
            GTEST_SKIP() << "QC_TEST_FB_SHIP is not set";
        const QString tables = qcdb::QcDatabase::resourceScript(":/erpdb/shipping/0001_year_file.sql");
        const QString optional = qcdb::QcDatabase::resourceScript(":/erpdb/shipping/0002_optional_columns.sql");
        ASSERT_FALSE(tables.isEmpty());
        ASSERT_FALSE(optional.isEmpty());
        for (const char* year : {"2025", "2026"}) {
            const qcdb::YearFile file = qcdb::yearFilePath(qcdb::connectionValue(ship, "Data Source"), year);
            ASSERT_TRUE(file.ok);
            QString error;
            auto db = qcdb::QcDatabase::open(qcdb::withConnectionValue(ship, "Data Source", file.path), &error);
            ASSERT_TRUE(db) << error.toStdString();
            for (const char* table : {"CHULHACR", "BEACAR", "HONJERYO_KIJUN", "CIMENT_KIJUN"})
                if (!db->serverColumns(table).isEmpty())
                    db->exec(QStringLiteral("DROP TABLE ") + table); // left by an earlier run on the same server
            db->execScript(tables);
            if (QString(year) == "2026")
                db->execScript(optional);
            const QString day = QString(year) + "-03-10";
            for (int no : {2, 1})
                db->exec(
                    "INSERT INTO CHULHACR (CREATEDAY, DISPLAYNO, PANMEACHER, NAPPUMCHER, MARKNUM, FUTUREYANG) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                    {day, no, QStringLiteral("%1 거래처%2").arg(year).arg(no), QStringLiteral("현장"), "2301", 30});
            db->exec("INSERT INTO CHULHACR (CREATEDAY, DISPLAYNO, PANMEACHER) VALUES (?, 1, 'other day')",
                     {QString(year) + "-03-11"});
        }
    }
    QString ship;
};

TEST_F(ShippingYearFilesTest, TheYearSwitchReadsEachYearsDay)
{
    DataModuleScope dm("shipping-years");
    writeFile(dm.aliasFile(), "[ZEMOGDB]\nConnection=" + ship + "\n");
    AliasDatabase& zemo = dm->Zemo_DataBase;
    struct Step
    {
        const char* year;
        bool optionalColumns;
    };
    for (const Step& s : {Step{"2026", true}, Step{"2025", false}, Step{"2026", true}}) {
        SCOPED_TRACE(s.year);
        QString message;
        ASSERT_TRUE(dm->SetDataPath(s.year, zemo, QStringLiteral("확인"), &message)) << message.toStdString();
        ASSERT_TRUE(zemo.connected());
        const QString day = QString(s.year) + "-03-10";
        const qcdb::RowSet rs =
            zemo.db().select("SELECT * FROM CHULHACR WHERE CREATEDAY = ? ORDER BY DISPLAYNO", {day});
        ASSERT_EQ(rs.size(), 2);
        EXPECT_EQ(rs.text(0, "DISPLAYNO"), "1");
        EXPECT_EQ(rs.text(1, "PANMEACHER"), QStringLiteral("%1 거래처2").arg(s.year));
        EXPECT_EQ(rs.value(0, "FUTUREYANG").toDouble(), 30.0);
        EXPECT_EQ(zemo.db().serverColumns("CHULHACR").contains("CON_GB", Qt::CaseInsensitive), s.optionalColumns);
        // The alias now names that year's file, beside the other.
        const QString source =
            qcdb::connectionValue(qcdb::DbAliasFile(dm.aliasFile()).connection("ZEMOGDB"), "Data Source");
        EXPECT_TRUE(source.endsWith(QString(s.year) + ".GDB")) << source.toStdString();
    }
    // A year the server has no file for: a server path is not checked here, the server refuses the file.
    QString message;
    EXPECT_FALSE(dm->SetDataPath("2019", zemo, QStringLiteral("확인"), &message));
    EXPECT_TRUE(message.startsWith(QStringLiteral("데이타를 열수 없습니다."))) << message.toStdString();
    EXPECT_FALSE(zemo.connected());
}

} // namespace

} // namespace framework_outside_databases_test
