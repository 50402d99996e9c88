#include "shell/core/DataSourceList.h"
#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/QcDatabase.h"
#include "shell/core/TTEAEncryptor.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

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
    db.reset();

    // A list that exists is left alone.
    ASSERT_TRUE(Ckg_Save(Db_Nm_FileName(), {QStringLiteral("데이타명"), "OTHER"}));
    ASSERT_TRUE(DataSource_EnsureLocal(&error));
    Db_Nm_Load(names, CkgMode::Combo);
    EXPECT_EQ(names, QStringList({"OTHER"}));
    ExePath = saved;
    RunState_SetFolders();
}

} // namespace
