// Paradox tables of other vendors' shipping programs: written here with pxlib as those programs leave them (code page
// 949 names and texts) and read back field by field.
#include "erpdb/core/ParadoxTable.h"
#include "common/ParadoxWriter.h"
#include "common/TestDb.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTime>
#include <gtest/gtest.h>

namespace erpdb_paradox_table_test {

using namespace erpdb;
using qctest::ParadoxField;
using qctest::ParadoxType;

namespace {

QString folder(const QString& name)
{
    const QString dir = qctest::tempDir() + "/paradox/" + name;
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

} // namespace

// Every field type the shipping programs use, Hangul field names and texts, NULLs, and values at the edges of the
// calendar and of a text field's width come back as the texts the adapters map.
TEST(ParadoxTableTest, ReadsEveryFieldTypeAsText)
{
    const QString dir = folder("types");
    const QString path = dir + "/S2024_05_01.db";
    const QList<ParadoxField> fields{{QStringLiteral("판매처"), ParadoxType::Alpha, 40},
                                     {QStringLiteral("배합NO"), ParadoxType::Alpha, 10},
                                     {QStringLiteral("예정량"), ParadoxType::Number},
                                     {"Cnt", ParadoxType::Short},
                                     {"YJNUM", ParadoxType::Long},
                                     {"Price", ParadoxType::Currency},
                                     {"Yjdate", ParadoxType::Date},
                                     {"Tm", ParadoxType::Time},
                                     {"Stamp", ParadoxType::Timestamp},
                                     {"Ok", ParadoxType::Logical}};
    // A 40-byte name fills its field exactly (20 Hangul syllables of two bytes each).
    const QString fullName = QString(20, QChar(0xAC00));
    const QList<QVariantList> rows{{QStringLiteral("(주)한빛건설 "), "12.0", 6.5, 3, 1001, 12.25, QDate(2024, 5, 1),
                                    QTime(7, 30, 15), QDateTime(QDate(2024, 5, 1), QTime(23, 59, 59)), true},
                                   {fullName, "", 1000000.0, -2, -7, 0.0, QDate(1999, 12, 31), QTime(0, 0),
                                    QDateTime(QDate(2000, 2, 29), QTime(0, 0)), false},
                                   {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(),
                                    QVariant(), QVariant(), QVariant()}};
    QString error;
    ASSERT_TRUE(qctest::writeParadoxTable(path, fields, rows, &error)) << error.toStdString();

    const SourceRead read = readParadoxTable(path);
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    EXPECT_EQ(read.table.source, path);
    EXPECT_EQ(read.table.columns,
              (QStringList{QStringLiteral("판매처"), QStringLiteral("배합NO"), QStringLiteral("예정량"), "Cnt", "YJNUM",
                           "Price", "Yjdate", "Tm", "Stamp", "Ok"}));
    ASSERT_EQ(read.table.rows.size(), 3);
    EXPECT_EQ(read.table.rows[0], (QStringList{QStringLiteral("(주)한빛건설 "), "12.0", "6.5", "3", "1001", "12.25",
                                               "2024-05-01", "07:30:15", "2024-05-01 23:59:59", "True"}));
    EXPECT_EQ(read.table.rows[1], (QStringList{fullName, "", "1000000", "-2", "-7", "0", "1999-12-31", "00:00:00",
                                               "2000-02-29 00:00:00", "False"}));
    EXPECT_EQ(read.table.rows[2], QStringList(10, QString()));
    EXPECT_EQ(read.table.column(QStringLiteral("배합no")), 1);

    // An empty table has its columns and no rows.
    ASSERT_TRUE(qctest::writeParadoxTable(dir + "/empty.db", fields, {}, &error)) << error.toStdString();
    const SourceRead empty = readParadoxTable(dir + "/empty.db");
    ASSERT_TRUE(empty.ok()) << empty.message.toStdString();
    EXPECT_EQ(empty.table.columns.size(), 10);
    EXPECT_TRUE(empty.table.rows.isEmpty());
}

// The writer refuses a text wider than its field instead of cutting a Hangul syllable in half.
TEST(ParadoxTableTest, WriterRefusesATextWiderThanItsField)
{
    const QString path = folder("wide") + "/gg.db";
    QString error;
    EXPECT_FALSE(
        qctest::writeParadoxTable(path, {{"Ggname", ParadoxType::Alpha, 5}}, {{QStringLiteral("가나다")}}, &error));
    EXPECT_TRUE(error.contains("Ggname")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(path));
}

// A table's file is found whatever the letter case of its name; a missing file, a file that is no Paradox table and
// a table cut short give a message naming the file and no rows.
TEST(ParadoxTableTest, FindsTheFileAndNamesWhatCannotBeRead)
{
    const QString dir = folder("files");
    QString error;
    QList<QVariantList> many;
    for (int i = 0; i < 400; ++i)
        many << QVariantList{QStringLiteral("거래처%1").arg(i), i};
    ASSERT_TRUE(qctest::writeParadoxTable(
        dir + "/GG.DB", {{"Ggname", ParadoxType::Alpha, 30}, {"YJNUM", ParadoxType::Long}}, many, &error))
        << error.toStdString();
    EXPECT_EQ(findTableFile(dir, "gg.db"), dir + "/GG.DB");
    EXPECT_EQ(findTableFile(dir + "/", "GG.DB"), dir + "/GG.DB");
    EXPECT_EQ(findTableFile(dir, "S2024_05_01.db"), QString());
    EXPECT_EQ(findTableFile(dir + "/none", "gg.db"), QString());
    EXPECT_EQ(findTableFile(QString(), "gg.db"), QString());

    const SourceRead missing = readParadoxTable(dir + "/S2024_05_01.db");
    EXPECT_FALSE(missing.ok());
    EXPECT_EQ(missing.message, dir + QStringLiteral("/S2024_05_01.db 파일을 찾을수가 없습니다."));

    {
        QFile f(dir + "/text.db");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("12;고객;현장;x;6.5;\r\n");
    }
    const SourceRead notATable = readParadoxTable(dir + "/text.db");
    EXPECT_FALSE(notATable.ok());
    EXPECT_TRUE(notATable.message.startsWith(dir + "/text.db")) << notATable.message.toStdString();
    EXPECT_TRUE(notATable.table.rows.isEmpty());

    // The header promises 400 records; the file ends inside the first data block.
    QFile::copy(dir + "/GG.DB", dir + "/cut.db");
    QFile cut(dir + "/cut.db");
    ASSERT_TRUE(cut.open(QIODevice::ReadWrite));
    ASSERT_TRUE(cut.resize(cut.size() / 3));
    cut.close();
    const SourceRead shortened = readParadoxTable(dir + "/cut.db");
    EXPECT_FALSE(shortened.ok());
    EXPECT_TRUE(shortened.message.startsWith(dir + "/cut.db")) << shortened.message.toStdString();
    EXPECT_TRUE(shortened.table.rows.isEmpty());
}

} // namespace erpdb_paradox_table_test
