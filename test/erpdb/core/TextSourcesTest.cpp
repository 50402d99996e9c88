// The text files of other vendors' shipping programs read whole into one table: fields at byte positions of code page
// 949 lines, ";"-ended fields, and delimited lines whose delimiter the file itself gives away.
#include "erpdb/core/TextSources.h"
#include "common/TestDb.h"
#include "qcdb/core/Cp949.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace erpdb;

namespace {

QString writeFile(const QString& name, const QByteArray& bytes)
{
    const QString path = qctest::tempDir() + u'/' + name;
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

QByteArray cp(const char* utf8)
{
    return qcdb::toCp949(QString::fromUtf8(utf8));
}

TEST(TextCutFieldTest, CutsFieldAfterFieldAndKeepsTheRestWhenNoSemicolonFollows)
{
    const struct
    {
        const char* line;
        QList<QByteArray> fields;
    } cases[] = {
        {"12;고객;현장;x;6.5;", {"12", "고객", "현장", "x", "6.5"}},
        {"12;고객;6.5", {"12", "고객", "6.5"}}, // the last field without ";" comes whole
        {";;7;", {"", "", "7"}},
        {"단일", {"단일"}},
    };
    for (const auto& c : cases) {
        QByteArray line = cp(c.line);
        QList<QByteArray> got;
        QByteArray field;
        while (!line.isEmpty()) {
            Text_CutField(line, field);
            got << field;
        }
        QList<QByteArray> want;
        for (const QByteArray& f : c.fields)
            want << qcdb::toCp949(QString::fromUtf8(f));
        EXPECT_EQ(got, want) << c.line;
    }
}

TEST(DelimitedTextTest, ChoosesTheDelimiterFromTheFirstTwoLines)
{
    const struct
    {
        const char* first;
        const char* second;
        char want;
    } cases[] = {
        {"1,a,b", "2,c,d", ','},
        {"1;a;b", "2;c;d", ';'},
        {"1\ta\tb", "2\tc\td", '\t'},
        {"1|a|b", "2|c|d", '|'},
        {"1&a&b", "2&c&d", '&'},
        // A date's minus signs do not win over the bars that split both lines alike.
        {"2026-03-10|a|b", "2026-03-10|c|d", '|'},
        // Quoted commas are text: the semicolons are the delimiter.
        {"\"a,b\";c", "\"d,e\";f", ';'},
        {"a,b,c", "", ','},
        {"abc", "def", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chooseDelimiter(c.first, c.second), c.want) << c.first;

    EXPECT_EQ(splitDelimited("1,\"가,나\",\"say \"\"hi\"\"\",", ','),
              (QList<QByteArray>{"1", "가,나", "say \"hi\"", ""}));
}

TEST(DelimitedTextTest, TitledFileNamesItsColumnsAndSkipsBlankLines)
{
    const QString path = writeFile("titled.txt", cp("순번#거래처#출하량\r\n1#\"가#나\"#6\r\n\r\n2#다#7\r\n"));
    const SourceRead read = readDelimitedFile(path, "titled.txt", true);
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    EXPECT_EQ(read.table.columns, (QStringList{"순번", "거래처", "출하량"}));
    ASSERT_EQ(read.table.rows.size(), 2);
    EXPECT_EQ(read.table.rows[0], (QStringList{"1", "가#나", "6"}));
    EXPECT_EQ(read.table.value(1, read.table.column("출하량")), "7");

    const SourceRead plain = readDelimitedFile(path, "titled.txt", false);
    EXPECT_EQ(plain.table.columns, (QStringList{"1", "2", "3"}));
    EXPECT_EQ(plain.table.rows.size(), 3);
}

TEST(FixedWidthTextTest, CutsAtBytePositionsOfCodePage949)
{
    // "가나" is four bytes: a field of bytes 2-4 cuts the first character in half and keeps only the whole one.
    QByteArray line = cp("가나") + "  12" + "\r\n" + "AB";
    const QString path = writeFile("fixed.dat", line);
    const SourceRead read = readFixedWidthFile(path, "fixed.dat", {{1, 4}, {2, 3}, {5, 4}, {9, 2}});
    ASSERT_TRUE(read.ok()) << read.message.toStdString();
    EXPECT_EQ(read.table.columns, (QStringList{"1", "2", "3", "4"}));
    ASSERT_EQ(read.table.rows.size(), 2);
    EXPECT_EQ(read.table.rows[0], (QStringList{"가나", "나", "  12", ""}));
    // A line that ends early leaves the fields past its end empty.
    EXPECT_EQ(read.table.rows[1], (QStringList{"AB", "B", "", ""}));
}

TEST(TextSourcesTest, AFileThatCannotBeReadIsNamedAndGivesNoRows)
{
    const QString dir = qctest::tempDir() + "/not-a-file.dat";
    QDir().mkpath(dir);
    for (const SourceRead& read : {readFixedWidthFile(dir, "X.dat", {{1, 2}}), readCutFieldFile(dir, "X.dat"),
                                   readDelimitedFile(dir, "X.dat", false)}) {
        EXPECT_FALSE(read.ok());
        EXPECT_TRUE(read.message.startsWith("X.dat")) << read.message.toStdString();
        EXPECT_TRUE(read.table.rows.isEmpty());
    }
}

} // namespace
