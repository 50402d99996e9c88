// The text files of other vendors' shipping programs read whole into one table: fields at byte positions of code page
// 949 lines, ";"-ended fields, and delimited lines whose delimiter the file itself gives away.
#include "erpdb/core/TextSources.h"
#include "common/TestDb.h"
#include "qcdb/core/Cp949.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace erpdb_text_sources_test {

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

// The bytes of a literal, NULs included.
template <std::size_t N> QByteArray bytes(const char (&literal)[N])
{
    return QByteArray(literal, qsizetype(N - 1));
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

// A line that is no text or does not parse is left out, and the read says how many and which: a shipment file with a
// stray binary record must not become a delivery of garbage, nor stop the import of the good lines.
TEST(TextSourcesTest, ALineThatDoesNotParseIsSkippedCountedAndNamed)
{
    struct Case
    {
        const char* what;
        std::function<SourceRead(const QString& path)> read;
        QByteArray bytes;
        int rows;
        QString notice; // "" when nothing is skipped
    };
    QByteArray manyFields;
    for (int i = 0; i < kMaxTextFields + 1; ++i)
        manyFields += "x;";
    const QList<Case> cases = {
        {"fixed width: NUL bytes and a bell",
         [](const QString& p) {
             return readFixedWidthFile(p, "S.txt", {{1, 3}});
         },
         bytes("001\r\n0\0\0"
               "2\r\n003\r\n\x07\r\n"),
         2,
         "S.txt 파일에서 읽을 수 없는 줄 2개를 건너뛰었습니다.\n2번째 줄: 글자가 아닌 바이트(0x00)가 있습니다.\n"
         "4번째 줄: 글자가 아닌 바이트(0x07)가 있습니다."},
        {"fixed width: bytes that are not code page 949",
         [](const QString& p) {
             return readFixedWidthFile(p, "S.txt", {{1, 3}});
         },
         cp("가나") + "\n\xC8\x20x\n", 1,
         "S.txt 파일에서 읽을 수 없는 줄 1개를 건너뛰었습니다.\n2번째 줄: 한글 코드(CP949)가 아닌 바이트가 있습니다."},
        {"fixed width: a DOS end mark is no line",
         [](const QString& p) {
             return readFixedWidthFile(p, "S.txt", {{1, 3}});
         },
         "001\r\n002\r\n\x1A", 2, ""},
        {"cut fields: too many fields", [](const QString& p) { return readCutFieldFile(p, "S.txt"); },
         "a;b;\n" + manyFields + "\nc;d;\n", 2,
         QStringLiteral("S.txt 파일에서 읽을 수 없는 줄 1개를 건너뛰었습니다.\n2번째 줄: 필드가 %1개를 넘습니다.")
             .arg(kMaxTextFields)},
        {"delimited: a quote never closed", [](const QString& p) { return readDelimitedFile(p, "S.txt", true); },
         cp("순번,거래처\n1,\"가나\n2,\"대한, 건설\"\n"), 1,
         "S.txt 파일에서 읽을 수 없는 줄 1개를 건너뛰었습니다.\n2번째 줄: 따옴표(\")가 닫히지 않았습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SourceRead read = c.read(writeFile("skips.txt", c.bytes));
        ASSERT_TRUE(read.ok()) << read.message.toStdString();
        EXPECT_EQ(read.table.rows.size(), c.rows);
        EXPECT_EQ(read.notice, c.notice);
    }

    // Past five lines the notice counts the rest.
    QByteArray bad;
    for (int i = 0; i < 8; ++i)
        bad += "\x01\n";
    const SourceRead many = readFixedWidthFile(writeFile("skips.txt", bad + "ok\n"), "S.txt", {{1, 2}});
    EXPECT_EQ(many.table.rows, (QList<QStringList>{{"ok"}}));
    EXPECT_TRUE(many.notice.startsWith("S.txt 파일에서 읽을 수 없는 줄 8개를 건너뛰었습니다.\n1번째 줄: "));
    EXPECT_TRUE(many.notice.endsWith("\n5번째 줄: 글자가 아닌 바이트(0x01)가 있습니다.\n… 외 3줄"))
        << many.notice.toStdString();

    // A titled file whose title line cannot be read has no columns to map: refused whole.
    const SourceRead untitled = readDelimitedFile(writeFile("skips.txt", cp("순번,\"거래처\n1,가나\n")), "S.txt", true);
    EXPECT_EQ(untitled.message,
              "S.txt 자료를 가져올수 없습니다.\n1번째 줄(제목)을 읽을 수 없습니다: 따옴표(\")가 닫히지 않았습니다.");
    EXPECT_TRUE(untitled.table.rows.isEmpty());
}

// A file larger than any day's shipments, or of more lines, is refused with a message before it fills the memory.
TEST(TextSourcesTest, AFileBeyondTheBoundIsRefusedWithAMessage)
{
    const QString big = writeFile("big.txt", QByteArray(kMaxTextFileBytes + 1, 'x'));
    const QString lines = writeFile("lines.txt", QByteArray(kMaxTextLines + 1, '\n'));
    for (const SourceRead& read : {readFixedWidthFile(big, "B.txt", {{1, 2}}), readCutFieldFile(big, "B.txt"),
                                   readDelimitedFile(big, "B.txt", false)}) {
        EXPECT_EQ(read.message, "B.txt 자료를 가져올수 없습니다.\n파일이 너무 큽니다. (8MB까지 가져올 수 있습니다.)");
        EXPECT_TRUE(read.table.rows.isEmpty());
    }
    const SourceRead many = readCutFieldFile(lines, "L.txt");
    EXPECT_EQ(many.message, "L.txt 자료를 가져올수 없습니다.\n줄이 너무 많습니다. (100000줄까지 가져올 수 있습니다.)");
    // At the bound the file is read.
    const SourceRead atBound =
        readCutFieldFile(writeFile("bound.txt", QByteArray(kMaxTextFileBytes - 1, 'x') + "\n"), "A.txt");
    EXPECT_TRUE(atBound.ok()) << atBound.message.toStdString();
    EXPECT_EQ(atBound.table.rows.size(), 1);
}

// The bounded read takes what the file holds and one byte past the bound at most, across the chunks it reads in, and
// keeps no more room than that.
TEST(TextSourcesTest, ABoundedReadTakesWhatTheFileHoldsUpToOnePastTheBound)
{
    struct Case
    {
        qint64 size;
        qint64 limit;
        qint64 read;
    };
    const Case cases[] = {{0, 100, 0},
                          {10, 100, 10},
                          {100, 100, 100},
                          {101, 100, 101},
                          {5000, 100, 101},
                          {200000, 150000, 150001},
                          {150000, 150000, 150000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        QByteArray bytes(c.size, 'x');
        for (qint64 i = 0; i < c.size; ++i)
            bytes[i] = char('a' + i % 26);
        QFile f(writeFile("bounded.txt", bytes));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray all = readBounded(f, c.limit);
        EXPECT_EQ(all.size(), c.read);
        EXPECT_EQ(all, bytes.left(c.read));
        EXPECT_LE(all.capacity(), c.read + 1 + 64 * 1024);
    }
}

} // namespace

} // namespace erpdb_text_sources_test
