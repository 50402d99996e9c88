// Reading a table of a site's Access file: the rows of a day and plant, values as texts, and a message naming the
// file and the table or column when something is missing.
#include "erpdb/core/AccessReader.h"
#include "common/JetWriter.h"
#include "common/TestDb.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace erpdb_access_reader_test {

namespace {

using erpdb::readAccessTable;
using qctest::JetTable;
using qctest::JetType;
using qctest::writeJetFile;

// Gives the full path of a file in the test's own folder. Only that folder is made: a subfolder
// within the name is not, and an empty name gives the folder itself, ending in a slash. The
// missing-file cases below rest on both.
QString readerPath(const QString& name)
{
    QDir().mkpath(qctest::tempDir() + "/access");
    return qctest::tempDir() + "/access/" + name;
}

// A month of deliveries as the shipping program keeps them: the day as text and as a date, the plant as text.
QString monthFile()
{
    const QString file = readerPath("GSSuSa05.mdb");
    JetTable su{"su",
                {{"Wkd", JetType::Text, 10},
                 {"StTm", JetType::Text, 2},
                 {"Sna", JetType::Text, 50},
                 {"SaQty", JetType::Double},
                 {"Day", JetType::Date}},
                {}};
    // The rows differ so that each filter has something to drop: the first by day, the third by
    // plant, and the last by its time of 07:30, which only the Day column carries.
    su.rows = {
        {QString("2024-05-01"), QString("10"), QString("가나건설"), 6, QDate(2024, 5, 1)},
        {QString("2024-05-02"), QString("10"), QString("대한건설"), 6.5, QDate(2024, 5, 2)},
        {QString("2024-05-02"), QString("20"), QString("세론"), 3, QDate(2024, 5, 2)},
        {QString("2024-05-02"), QString("10"), QString("라벤"), 1.25, QDateTime(QDate(2024, 5, 2), QTime(7, 30))},
    };
    // EXPECT rather than ASSERT, since a googletest ASSERT returns without a value and cannot
    // stand in a function that returns a string. A failed write is reported here and the caller
    // goes on.
    EXPECT_EQ(writeJetFile(file, {su}), QString());
    return file;
}

TEST(AccessReader, KeepsTheRowsOfEveryFilterInTheirOrder)
{
    const QString file = monthFile();
    // Both filters must hold: three rows are of 2 May, and plant 10 leaves two of them. "SU" and
    // "wkd" are written in another case than in the file, yet they match, and the columns come
    // back in the file's own spelling.
    const erpdb::SourceRead day = readAccessTable(file, "SU", {{"wkd", "2024-05-02"}, {"StTm", "10"}});
    ASSERT_TRUE(day.ok()) << day.message.toStdString();
    EXPECT_EQ(day.table.columns, (QStringList{"Wkd", "StTm", "Sna", "SaQty", "Day"}));
    EXPECT_EQ(day.table.rows, (QList<QStringList>{{"2024-05-02", "10", "대한건설", "6.5", "2024-05-02"},
                                                  {"2024-05-02", "10", "라벤", "1.25", "2024-05-02 07:30:00"}}));

    // A date column matches the day's text only where the time is midnight.
    const erpdb::SourceRead byDate = readAccessTable(file, "su", {{"Day", "2024-05-02"}});
    ASSERT_TRUE(byDate.ok());
    // Of the three rows of 2 May, the one at 07:30 reads as "2024-05-02 07:30:00" and so differs
    // from the filter's text.
    EXPECT_EQ(byDate.table.rows.size(), 2);

    // A day without rows is a successful read, not an error: the columns are still given, which
    // tells it from a failed read, where they are empty too.
    const erpdb::SourceRead noDay = readAccessTable(file, "su", {{"Wkd", "2024-05-03"}});
    ASSERT_TRUE(noDay.ok());
    EXPECT_TRUE(noDay.table.rows.isEmpty());
    EXPECT_EQ(noDay.table.columns.size(), 5);
}

TEST(AccessReader, RendersNumbersAndDatesAsStoredNotAsTheLocaleWouldShowThem)
{
    struct Case
    {
        QVariant value;
        JetType type;
        QString text;
    };
    // Numbers come without an exponent or a negative zero, and a null as an empty text. Times go
    // to the nearest second: 23:59:59.700 on 29 February carries to midnight of 1 March, and
    // midnight is shown as the date alone. Jet counts days from 1899-12-30 with the time as a
    // fraction away from zero, so 06:00 on the 29th is -1.25; simply adding that to the base would
    // give 18:00 on the 28th.
    const Case cases[] = {
        {6.0, JetType::Double, "6"},
        {-0.0, JetType::Double, "0"},
        {0.1, JetType::Double, "0.1"},
        {1e20, JetType::Double, "100000000000000000000"},
        {-1e-7, JetType::Double, "-0.0000001"},
        {123456789.125, JetType::Double, "123456789.125"},
        {QVariant(), JetType::Double, ""},
        {-42, JetType::Long, "-42"},
        {QDate(2024, 2, 29), JetType::Date, "2024-02-29"},
        {QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59)), JetType::Date, "2024-02-29 23:59:59"},
        {QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 700)), JetType::Date, "2024-03-01"},
        {QDateTime(QDate(1899, 12, 29), QTime(6, 0)), JetType::Date, "1899-12-29 06:00:00"},
        {QDateTime(QDate(1899, 12, 30), QTime(18, 0)), JetType::Date, "1899-12-30 18:00:00"},
        {QDate(1800, 1, 1), JetType::Date, "1800-01-01"},
        {QVariant(), JetType::Date, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        const QString file = readerPath("value.mdb");
        ASSERT_EQ(writeJetFile(file, {JetTable{"t", {{"v", c.type}}, {{c.value}}}}), QString());
        const erpdb::SourceRead read = readAccessTable(file, "t");
        ASSERT_TRUE(read.ok()) << read.message.toStdString();
        // Stops here unless there is exactly one row, as the next line indexes it.
        ASSERT_EQ(read.table.rows.size(), 1);
        EXPECT_EQ(read.table.rows[0], QStringList{c.text});
    }
}

TEST(AccessReader, MissingOrUnreadableSourcesGiveAMessageNamingThemAndNoRows)
{
    const QString file = monthFile();
    const QString notJet = readerPath("note.mdb");
    {
        // The inner block closes the file at its end, so the bytes are on disk before the reader
        // opens it.
        QFile f(notJet);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(8192, 'x'));
    }
    const QString empty = readerPath("empty.mdb");
    {
        QFile f(empty);
        // Opening for writing is enough to leave a file of zero length.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A file cut after its header and first page: the catalogue's pages are missing.
    const QString cut = readerPath("cut.mdb");
    {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        QFile out(cut);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(in.read(8192));
    }
    struct Case
    {
        QString file;
        QString table;
        QList<erpdb::AccessFilter> filters;
        QString message;
    };
    // Neither the file nor its Year2024 folder exists.
    const QString absent = readerPath("Year2024/GSSuSa06.mdb");
    // A folder given as the file counts as not found, while a file that exists but cannot be
    // parsed counts as unreadable. In the last case the first filter's column exists, so the
    // message has to name the second.
    const Case cases[] = {
        {absent, "su", {}, absent + " 파일을 찾을수가 없습니다."},
        {readerPath(""), "su", {}, readerPath("") + " 파일을 찾을수가 없습니다."},
        {notJet, "su", {}, notJet + " 파일을 읽을 수 없습니다."},
        {empty, "su", {}, empty + " 파일을 읽을 수 없습니다."},
        {cut, "su", {}, cut + " 파일을 읽을 수 없습니다."},
        {file, "sa", {}, file + ": sa 테이블이 없습니다."},
        {file, "su", {{"Wkd", "2024-05-02"}, {"공장", "10"}}, file + " su: 공장 열이 없습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        const erpdb::SourceRead read = readAccessTable(c.file, c.table, c.filters);
        EXPECT_EQ(read.message, c.message);
        EXPECT_TRUE(read.table.rows.isEmpty());
        EXPECT_TRUE(read.table.columns.isEmpty());
    }
}

TEST(AccessReader, ASelectOfNamedColumnsWithBoundValues)
{
    const QString file = monthFile();
    // Keywords in either case, brackets, an alias and extra spaces are all accepted, and the
    // result's columns take the aliases. StTm filters without being selected, and the values fill
    // the question marks in order; the number 10 matches the text "10".
    const erpdb::SourceRead day = erpdb::readAccessSelect(
        file, " Select Sna as panmeacher, [SaQty] AS ChulhaYang, Wkd from [su]  where Wkd = ? and StTm = ? ",
        {QString("2024-05-02"), 10});
    ASSERT_TRUE(day.ok()) << day.message.toStdString();
    EXPECT_EQ(day.table.columns, (QStringList{"panmeacher", "ChulhaYang", "Wkd"}));
    EXPECT_EQ(day.table.rows, (QList<QStringList>{{"대한건설", "6.5", "2024-05-02"}, {"라벤", "1.25", "2024-05-02"}}));

    const erpdb::SourceRead all = erpdb::readAccessSelect(file, "SELECT * FROM su", {});
    ASSERT_TRUE(all.ok()) << all.message.toStdString();
    EXPECT_EQ(all.table.columns.size(), 5);
    EXPECT_EQ(all.table.rows.size(), 4);

    // A value is never written into the statement: a literal, another operator or a missing value is refused.
    struct Case
    {
        const char* statement;
        QList<QVariant> values;
        QString message;
    };
    const QString refused = file + ": 읽을 수 없는 문장입니다: ";
    // The statements with > and with "or" are given as many values as they have question marks, so
    // they are refused for their form and not for a missing value. An unknown column is reported
    // alike whether it is selected or filtered on.
    const Case cases[] = {
        {"select Sna from su where Wkd = '2024-05-02'", {}, refused + "select Sna from su where Wkd = '2024-05-02'"},
        {"select Sna from su where Wkd > ?", {1}, refused + "select Sna from su where Wkd > ?"},
        {"select Sna from su where Wkd = ? or StTm = ?",
         {1, 2},
         refused + "select Sna from su where Wkd = ? or StTm = ?"},
        {"select Sna su", {}, refused + "select Sna su"},
        {"select Sna from su where Wkd = ?",
         {},
         file + ": 값 1개가 필요한 문장에 0개가 주어졌습니다: select Sna from su where Wkd = ?"},
        {"select Sna, Hna from su", {}, file + " su: Hna 열이 없습니다."},
        {"select Sna from su where Hna = ?", {1}, file + " su: Hna 열이 없습니다."},
        {"select Sna from sa", {}, file + ": sa 테이블이 없습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.statement);
        const erpdb::SourceRead read = erpdb::readAccessSelect(file, QString::fromUtf8(c.statement), c.values);
        EXPECT_EQ(read.message, c.message);
        EXPECT_TRUE(read.table.rows.isEmpty());
    }
}

} // namespace

} // namespace erpdb_access_reader_test
