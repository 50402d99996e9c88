#include "shell/core/DataSourceList.h"
#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "qcdb/core/ConnectionInfo.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/QcDatabase.h"
#include "shell/core/TTEAEncryptor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <chrono>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace shell_data_source_list_test {

namespace {

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = qctest::tempDir() + "/" + name;
    QFile f(path);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
    return path;
}

// Vectors worked out apart from this program's code, from the cipher's definition.
TEST(TeaTest, KnownVectorsOfTheListCipher)
{
    EXPECT_EQ(TTEAEncryptor::EncryptString("abc", CkgKey).toHex().toUpper(), QByteArray("5FFB720C446B66C0"));
    const QByteArray list = qcdb::toCp949(QStringLiteral("데이타명\r\nLOCAL\r\n"));
    EXPECT_EQ(TTEAEncryptor::EncryptString(list, CkgKey).toHex().toUpper(),
              QByteArray("11C6AD0E6B4770BFDD9B1B2907A4C2FF6889936E3A805503"));
    EXPECT_TRUE(TTEAEncryptor::EncryptString("", CkgKey).isEmpty());
}

TEST(TeaTest, RoundTripKeepsThePaddingAndDiffersFromPublishedTea)
{
    const QByteArray text = qcdb::toCp949(QStringLiteral("Provider=SQLite;Data Source=/한글/qc.db"));
    const QByteArray enc = TTEAEncryptor::EncryptString(text, CkgKey);
    EXPECT_EQ(enc.size() % 8, 0);
    const QByteArray dec = TTEAEncryptor::DecryptString(enc, CkgKey);
    EXPECT_EQ(dec.left(text.size()), text);
    EXPECT_EQ(dec.mid(text.size()), QByteArray(enc.size() - text.size(), '\0'));

    // The published round step on the same block gives another cipher text.
    const auto k = TTEAEncryptor::MakeKey(CkgKey);
    std::uint32_t y = 0x00636261, z = 0, sum = 0;
    for (int i = 0; i < 32; ++i) {
        sum += 0x9E3779B9u;
        y += ((z << 4) + k[0]) ^ (z + sum) ^ ((z >> 5) + k[1]);
        z += ((y << 4) + k[2]) ^ (y + sum) ^ ((y >> 5) + k[3]);
    }
    std::uint32_t vy = 0x00636261, vz = 0;
    TTEAEncryptor::EncipherBlock(vy, vz, k);
    EXPECT_FALSE(vy == y && vz == z);
}

TEST(CkgTest, LoadModesAndHeaderOnlyList)
{
    const QString three = writeFile("three.ckg", Ckg_Encode({QStringLiteral("데이타명"), "A", "B"}));
    QStringList combo, grid;
    Ckg_Load(three, combo, CkgMode::Combo);
    Ckg_Load(three, grid, CkgMode::Grid);
    EXPECT_EQ(combo, QStringList({"A", "B"}));
    EXPECT_EQ(grid, QStringList({QStringLiteral("데이타명"), "A", "B"}));

    // Only the caption line: it is offered as the one entry.
    const QString header = writeFile("header.ckg", Ckg_Encode({QStringLiteral("데이타명")}));
    Ckg_Load(header, combo, CkgMode::Combo);
    EXPECT_EQ(combo, QStringList({QStringLiteral("데이타명")}));

    QStringList untouched{"kept"};
    Ckg_Load(qctest::tempDir() + "/missing.ckg", untouched, CkgMode::Combo);
    EXPECT_EQ(untouched, QStringList({"kept"}));
}

TEST(CkgTest, SaveDropsEmptyRowsKeepsOrderAndWritesOneHexLine)
{
    const QString file = qctest::tempDir() + "/saved.ckg";
    ASSERT_TRUE(Ckg_Save(file, {QStringLiteral("경로"), "", "first", "   ", "second", ""}));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray line = f.readAll();
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_EQ(line, line.toUpper());
    EXPECT_EQ(line.size() % 16, 0);
    QStringList back;
    Ckg_Load(file, back, CkgMode::Grid);
    EXPECT_EQ(back, QStringList({QStringLiteral("경로"), "first", "second"}));

    // An empty list is an empty line.
    ASSERT_TRUE(Ckg_Save(file, {}));
    f.close();
    EXPECT_EQ(QFile(file).size(), 0);
}

TEST(CkgTest, DamagedHexReadsAsZeroBytesAndAnOddDigitIsIgnored)
{
    QByteArray hex = Ckg_Encode({"H", "A"});
    const QStringList good = Ckg_Decode(hex);
    EXPECT_EQ(good, QStringList({"H", "A"}));
    EXPECT_EQ(Ckg_Decode(hex + "F"), good);
    hex[0] = 'Z';
    EXPECT_NO_THROW(Ckg_Decode(hex)); // garbage, but no failure
}

TEST(DataSourceTest, SelectionByTheSecondArgument)
{
    const QStringList names{"A", "B", "Plant"};
    EXPECT_EQ(DataSource_SelectIndex(names, {"KMR4918", "b"}, -1), 1);
    EXPECT_EQ(DataSource_SelectIndex(names, {"KMR4918", "PLANT"}, 1), 2);
    EXPECT_EQ(DataSource_SelectIndex(names, {"KMR4918", "none"}, 2), 0);
    EXPECT_EQ(DataSource_SelectIndex(names, {"KMR4918", "b", "x"}, -1), 0); // only with exactly two arguments
    EXPECT_EQ(DataSource_SelectIndex(names, {"KMR4918"}, 2), 2);            // the remembered position
    EXPECT_EQ(DataSource_SelectIndex({}, {"KMR4918", "A"}, -1), -1);
}

// A start opens the data source the lab last worked on; the command line's name and a choice made in this session
// come first, and a name no longer in the list falls back on the first.
TEST(DataSourceTest, AStartOpensTheDataSourceLastUsed)
{
    const QStringList names{"LOCAL", "PLANT", "LAB2"};
    struct Case
    {
        const char* what;
        QStringList args;
        int remembered;
        const char* lastUsed;
        int expected;
    };
    const Case cases[] = {
        {"last used", {"KMR4918"}, -1, "plant", 1},
        {"the command line wins", {"KMR4918", "LAB2"}, -1, "PLANT", 2},
        {"this session's choice wins", {"KMR4918"}, 0, "PLANT", 0},
        {"removed since", {"KMR4918"}, -1, "OLD", 0},
        {"none kept", {"KMR4918"}, -1, "", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataSource_SelectIndex(names, c.args, c.remembered, c.lastUsed), c.expected) << c.what;

    const QString saved = IniPath;
    IniPath = qctest::tempDir() + "/lastused/INI/";
    QDir().mkpath(IniPath);
    EXPECT_EQ(DataSource_LastUsed(), "");
    ASSERT_TRUE(DataSource_SetLastUsed("PLANT"));
    EXPECT_EQ(DataSource_LastUsed(), "PLANT");
    ASSERT_TRUE(DataSource_SetLastUsed("공장 2"));
    EXPECT_EQ(DataSource_LastUsed(), "공장 2");
    IniPath = saved;
}

// The list never shows a password, nor its length: a fixed mask in the cell.
TEST(DataSourceTest, PasswordsAreMaskedInTheList)
{
    const QString stored = "Provider=PostgreSQL;Data Source=10.0.0.5,5432;Initial Catalog=qc;User ID=lab;"
                           "Password=\"s;cret=1\"";
    const QString shown = DataSource_MaskedPassword(stored);
    EXPECT_FALSE(shown.contains("cret")) << shown.toStdString();
    EXPECT_EQ(qcdb::connectionValue(shown, "Password"), "********");
    EXPECT_EQ(qcdb::connectionValue(shown, "User ID"), "lab");
    EXPECT_EQ(DataSource_MaskedPassword("Provider=PostgreSQL;Password=a"),
              DataSource_MaskedPassword("Provider=PostgreSQL;Password=a-much-longer-one"));
    EXPECT_EQ(qcdb::connectionValue(DataSource_MaskedPassword("Provider=MySQL;Pwd=x"), "Pwd"), "********");
    EXPECT_EQ(DataSource_MaskedPassword("Provider=SQLite;Data Source=/data/qc.db"),
              "Provider=SQLite;Data Source=/data/qc.db");
}

// In the editor the password is masked mark by mark as it is typed, pasted or deleted, and the string behind the
// marks is what was typed: each case is one edit of the shown text, the cursor where the edit leaves it.
TEST(DataSourceTest, TheEditorMasksAPasswordWhileItIsTypedAndKeepsWhatWasTyped)
{
    const QChar mark(0x25CF);
    const QString dots3 = QString(3, mark);
    EXPECT_EQ(DataSource_MaskedInPlace("Provider=PostgreSQL;User ID=lab;Password=abc"),
              "Provider=PostgreSQL;User ID=lab;Password=" + dots3);
    EXPECT_EQ(DataSource_MaskedInPlace("Password=\"s;c\";Pwd=xy;Data Source=h"),
              "Password=" + QString(5, mark) + ";Pwd=" + QString(2, mark) + ";Data Source=h");
    EXPECT_EQ(DataSource_MaskedInPlace("Provider=SQLite;Data Source=/data/qc.db"),
              "Provider=SQLite;Data Source=/data/qc.db");

    struct Edit
    {
        const char* what;
        QString real;  // before the edit
        QString after; // the shown text after it
        int cursor;
        QString expected;
    };
    const QString pre = "User ID=lab;Password=";
    const Edit edits[] = {
        {"a key typed at the end", pre + "ab", pre + QString(2, mark) + "c", int(pre.size()) + 3, pre + "abc"},
        {"a key typed between marks", pre + "ab", pre + mark + "x" + mark, int(pre.size()) + 2, pre + "axb"},
        {"backspace at the end", pre + "abc", pre + QString(2, mark), int(pre.size()) + 2, pre + "ab"},
        {"the first mark deleted", pre + "abc", pre + QString(2, mark), int(pre.size()), pre + "bc"},
        {"the middle mark deleted", pre + "abc", pre + QString(2, mark), int(pre.size()) + 1, pre + "ac"},
        {"a password pasted over the marks", pre + "abc", pre + "Zq7;x", int(pre.size()) + 5, pre + "Zq7;x"},
        {"the host changed, the cursor at the end", "Data Source=10.0.0.5;" + pre + "abc",
         "Data Source=10.0.0.6;" + pre + dots3, int(("Data Source=10.0.0.6;" + pre).size()) + 3,
         "Data Source=10.0.0.6;" + pre + "abc"},
        {"the first key of a password typed", "User ID=lab;Pa", "User ID=lab;Pas", 15, "User ID=lab;Pas"},
    };
    for (const Edit& e : edits) {
        SCOPED_TRACE(e.what);
        EXPECT_EQ(DataSource_EditBehindMask(e.real, e.after, e.cursor), e.expected);
    }
    // Typed key by key, the string holds the password and the shown text never does.
    QString real;
    for (const QChar c : QString("Provider=PostgreSQL;Password=Zq7SecretPw93")) {
        const QString after = DataSource_MaskedInPlace(real) + c;
        real = DataSource_EditBehindMask(real, after, int(after.size()));
        EXPECT_FALSE(DataSource_MaskedInPlace(real).contains("Zq7"));
    }
    EXPECT_EQ(real, "Provider=PostgreSQL;Password=Zq7SecretPw93");
}

// A database file made where the user registers it: the program's tables and base rows, none of the demo's records
// and no site name yet; an existing file is never touched.
TEST(DataSourceTest, AnSqliteDatabaseIsCreatedWhereTheUserSaysWithoutTheDemo)
{
    const QString file = qctest::tempDir() + "/created/sub folder/공장.db";
    QString error;
    ASSERT_TRUE(DataSource_CreateSqlite(file, false, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(file + ".new"));
    {
        auto db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
        ASSERT_TRUE(db) << error.toStdString();
        EXPECT_TRUE(db->isBase());
        EXPECT_FALSE(db->isDemo());
        EXPECT_GT(db->scalar("SELECT COUNT(*) FROM bsMenu").toInt(), 0);
        EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_CUST").toInt(), 0);
        EXPECT_EQ(db->scalar("SELECT COALESCE(SUBSITE_NM, '') FROM bsSUBSITE").toString(), "");
        db->exec(
            "INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM) VALUES ('000000000', '00001', '1', 'A')");
    }
    const qint64 size = QFileInfo(file).size();
    EXPECT_FALSE(DataSource_CreateSqlite(file, false, &error));
    EXPECT_TRUE(error.contains(file)) << error.toStdString();
    EXPECT_EQ(QFileInfo(file).size(), size);
    auto db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + file, &error);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QM_CUST").toInt(), 1) << "the existing database is left as it was";
}

TEST(DataSourceTest, QcLoginIsSubstituted)
{
    EXPECT_EQ(
        DataSource_LoginString("Provider=SQLOLEDB.1;User ID=tarvo;Initial Catalog=QC;Data Source=S"),
        QStringLiteral("Provider=SQLOLEDB.1;User ID=tarvoqc;Initial Catalog=QC;Data Source=S;Password=zentulop!&"));
    EXPECT_EQ(DataSource_LoginString("Password=qolbinxaz;User ID=tarvo;Data Source=S"),
              QStringLiteral("Password=zentulop!&;User ID=tarvoqc;Data Source=S"));
    const QString sqlite = DataSource_LoginString("Provider=SQLite;Data Source=/x/qc.db");
    EXPECT_EQ(qcdb::connectionValue(sqlite, "Data Source"), QStringLiteral("/x/qc.db"));
}

TEST(DataSourceTest, FirstStartCreatesLocalEntryAndDemoDatabase)
{
    const QString saved = ExePath;
    ExePath = qctest::tempDir() + "/firststart/";
    RunState_SetFolders();
    QString error;
    ASSERT_TRUE(DataSource_EnsureLocal(&error)) << error.toStdString();
    QStringList names, paths;
    Db_Nm_Load(names, CkgMode::Combo);
    Db_Path_Load(paths, CkgMode::Combo);
    EXPECT_EQ(names, QStringList({"LOCAL"}));
    ASSERT_EQ(paths.size(), 1);
    auto db = qcdb::QcDatabase::open(DataSource_LoginString(paths[0]), &error);
    ASSERT_TRUE(db) << error.toStdString();
    EXPECT_TRUE(db->isDemo());
    EXPECT_GT(db->scalar("SELECT COUNT(*) FROM bsMenu").toInt(), 0);
    // Every lot photo the demo names lies in the demo site's photo folder, a folder of the program folder.
    const QString photoFolder =
        db->scalar("SELECT CFG_VAL FROM BSCONFIG_SITE WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND "
                   "CFG_CD = '0000000245'")
            .toString();
    const qcdb::RowSet photos = db->select("SELECT DISTINCT IMAGEPATH FROM QM_QCD_0001_LOT WHERE IMAGEPATH <> ''");
    ASSERT_GT(photos.size(), 0);
    for (int r = 0; r < photos.size(); ++r)
        EXPECT_TRUE(QFileInfo(ExePath + photoFolder + "/" + photos.text(r, 0)).size() > 1000)
            << photos.text(r, 0).toStdString();
    db.reset();
    // The demo's ERP is the stand-in file beside the QC database, named by the alias the data module looks for; the
    // batching controllers' MySQL databases of BP A and B are named too, with no login in the file.
    const qcdb::DbAliasFile aliases(qcdb::dbAliasPath(IniPath));
    EXPECT_EQ(aliases.names(), QStringList({"TARVOERPPRO", "Tarvo_Sehan_Myodbc_A", "Tarvo_Sehan_Myodbc_B"}));
    for (const QString alias : {"Tarvo_Sehan_Myodbc_A", "Tarvo_Sehan_Myodbc_B"}) {
        EXPECT_EQ(qcdb::connectionValue(aliases.connection(alias), "Password"), "") << alias.toStdString();
    }
    EXPECT_EQ(qcdb::connectionValue(aliases.connection("TARVOERPPRO"), "Data Source"), DataSource_LocalErpFile());

    // A list that exists is left alone.
    ASSERT_TRUE(Ckg_Save(Db_Nm_FileName(), {QStringLiteral("데이타명"), "OTHER"}));
    ASSERT_TRUE(DataSource_EnsureLocal(&error));
    Db_Nm_Load(names, CkgMode::Combo);
    EXPECT_EQ(names, QStringList({"OTHER"}));
    ExePath = saved;
    RunState_SetFolders();
}

// What a complete first start leaves: the list, and the local database with every schema and seed file and the demo
// data.
struct FirstStartState
{
    int files = -1, menus = -1, sites = -1;
    bool listed = false;
    bool operator==(const FirstStartState&) const = default;
};

FirstStartState firstStartState()
{
    FirstStartState st;
    QStringList names;
    Db_Nm_Load(names, CkgMode::Combo);
    st.listed = names == QStringList({"LOCAL"});
    QString error;
    auto db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + DataSource_LocalQcFile(), &error);
    if (db && db->isDemo()) {
        st.files = db->scalar("SELECT COUNT(*) FROM QC_SCHEMA_FILES").toInt();
        st.menus = db->scalar("SELECT COUNT(*) FROM bsMenu").toInt();
        st.sites = db->scalar("SELECT COUNT(*) FROM bsSUBSITE").toInt();
    }
    return st;
}

void useFolder(const QString& name)
{
    ExePath = qctest::tempDir() + "/" + name + "/";
    RunState_SetFolders();
}

// A first start killed at any moment (here at moments spread over its whole run) is finished by the next start: the
// local database then holds all of its demo data.
TEST(DataSourceTest, FirstStartKilledAnywhereRecoversToACompleteDemoDatabase)
{
    const QString saved = ExePath;
    useFolder("firststart-reference");
    QString error;
    const auto started = std::chrono::steady_clock::now();
    ASSERT_TRUE(DataSource_EnsureLocal(&error)) << error.toStdString();
    const int runMs =
        int(std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
    const FirstStartState complete = firstStartState();
    ASSERT_TRUE(complete.listed);
    ASSERT_GT(complete.menus, 0);

    for (int step = 0; step <= 10; ++step) {
        const int killAfterMs = runMs * step / 10;
        SCOPED_TRACE(killAfterMs);
        useFolder(QString("firststart-kill%1").arg(step));
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            QString childError;
            DataSource_EnsureLocal(&childError);
            _exit(0);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ASSERT_TRUE(DataSource_EnsureLocal(&error)) << error.toStdString();
        EXPECT_EQ(firstStartState(), complete);
    }

    // A database that an earlier version left without its demo data gets it.
    useFolder("firststart-unseeded");
    QDir().mkpath(ExePath + "DATA");
    {
        auto db = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + DataSource_LocalQcFile(), &error);
        ASSERT_TRUE(db);
        db->applySchema(qcdb::SchemaSet::Qc, false);
    }
    ASSERT_TRUE(DataSource_EnsureLocal(&error)) << error.toStdString();
    EXPECT_EQ(firstStartState(), complete);
    ExePath = saved;
    RunState_SetFolders();
}

} // namespace

} // namespace shell_data_source_list_test
