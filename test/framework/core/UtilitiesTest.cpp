/*
 * Pins down the results of the date, text, code-table, alias-parameter and table-export helpers,
 * mostly through tables of inputs and expected values. Bad input generally shows up as an empty
 * text or zero, while an export with an unusable column name throws. The table lookup and the
 * export into a database run on a test database, and the export without one writes a local file
 * under the global TempDataPath, which that test redirects and then puts back.
 */
#include "framework/core/Utilities.h"

#include "common/TestDb.h"
#include "framework/core/RunState.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/QcDatabase.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace framework_utilities_test {

namespace {

TEST(Utilities, DateSteps)
{
    // Step -1 gives the day before, 1 the day after and 100 the last day of the date's month.
    // February 1900 ends on the 28th and February 2000 on the 29th, since a century year is a leap
    // year only when 400 divides it.
    const struct
    {
        int step;
        const char* date;
        const char* expected;
    } days[] = {
        {-1, "2024-03-01", "2024-02-29"},
        {-1, "2023-03-01", "2023-02-28"},
        {-1, "2024-01-01", "2023-12-31"},
        {-1, "2024-05-17", "2024-05-16"},
        {1, "2023-12-31", "2024-01-01"},
        {1, "2024-02-28", "2024-02-29"},
        {1, "2023-02-28", "2023-03-01"},
        {1, "2024-04-30", "2024-05-01"},
        {100, "2023-02-10", "2023-02-28"},
        {100, "2024-02-10", "2024-02-29"},
        {100, "1900-02-01", "1900-02-28"},
        {100, "2000-02-01", "2000-02-29"},
        {1, "2024-2-9", "2024-02-10"}, // the short format read leniently
        {1, "2024-02-30", ""},         // not a date: empty, no exception
        {1, "abc", ""},
        {1, "", ""},
    };
    for (const auto& c : days)
        EXPECT_EQ(Date_StepDay(c.step, c.date), c.expected) << c.step << " " << c.date;

    EXPECT_EQ(Date_StepParts(-1, "2024", "3", "1"), "2024-02-29");
    // A part that is not a number gives an empty text, as an invalid whole date does.
    EXPECT_EQ(Date_StepParts(1, "2024", "x", "1"), "");

    // With carry the step runs on into the next or previous year: 2023-11 plus 3 is 2024-02.
    // Without it the month stops at the year's edge, so the same step gives 2023-12, and January
    // minus 1 stays January.
    const struct
    {
        int n;
        bool carry;
        const char* ym;
        const char* expected;
    } months[] = {
        {1, true, "2023-12", "2024-01"},   {-1, true, "2024-01", "2023-12"}, {1, false, "2023-12", "2023-12"},
        {-1, false, "2024-01", "2024-01"}, {1, true, "2023-05", "2023-06"},  {-1, true, "2023-05", "2023-04"},
        {3, true, "2023-11", "2024-02"},   {3, false, "2023-11", "2023-12"}, {1, true, "20x3-05", ""},
    };
    for (const auto& c : months)
        EXPECT_EQ(Date_StepMonth(c.n, c.carry, c.ym), c.expected) << c.n << " " << c.ym;

    EXPECT_EQ(Date_MonthEnd(QDate(2024, 2, 10)), QDate(2024, 2, 29));
    EXPECT_EQ(Date_MonthEnd(QDate(2023, 12, 5)), QDate(2023, 12, 31));
    EXPECT_TRUE(Date_IsLeapYear(2000));
    EXPECT_FALSE(Date_IsLeapYear(1900));
    // A month outside 1 to 12 has no days; the result is 0.
    EXPECT_EQ(Date_DaysInMonth(13, 2024), 0);
}

TEST(Utilities, FixedWidthTextsInCodePageBytes)
{
    // Widths count CP949 bytes, where a Hangul syllable takes two. "L" keeps the start and fills
    // on the right, "R" keeps the end and fills on the left. For 가나 at width 3, "L" keeps 가 (2
    // bytes), finds no room for 나 and fills the last byte, giving 가*.
    const struct
    {
        const char* text;
        int width;
        const char* mode;
        char fill;
        const char* expected;
    } cases[] = {
        {"7 kg", 6, "R", '0', "007 kg"}, {"ABCDEFG", 4, "L", ' ', "ABCD"},
        {"ABC", 4, "R", '0', "0ABC"},    {"ABCDEFG", 4, "R", ' ', "DEFG"},
        {"  AB  ", 4, "L", '*', "AB**"}, // "L" trims
        {" 가나", 4, "L", '_', "가나"},  {" 가나다 ", 5, "L", '_', "가나_"},
        {"AB ", 4, "R", '*', "*AB "}, // "R" does not
        {"가나", 3, "L", '*', "가*"}, // a two-byte character is never split
        {"가나", 3, "R", '*', "*나"},    {"가나", 4, "L", ' ', "가나"},
        {"A가", 2, "L", ' ', "A "},      {"가나다", 5, "R", ' ', " 나다"},
        {"ABC", 0, "L", ' ', ""},        {"ABC", 4, "X", ' ', ""}, // another mode gives nothing
    };
    for (const auto& c : cases) {
        const QString result = PadText(QString::fromUtf8(c.text), c.width, c.mode, QChar(c.fill));
        EXPECT_EQ(result, QString::fromUtf8(c.expected)) << c.text << " " << c.width << c.mode;
        if (QString::fromUtf8(c.mode) != "X") {
            // Measured in bytes because the character count would differ: 가* is two characters but
            // three bytes. Mode X is left out, as its empty result does not have the asked width.
            EXPECT_EQ(qcdb::toCp949(result).size(), c.width) << c.text;
        }
    }
    // Blanks inside the text become the fill as well: 1 2 is widened to five places and its inner
    // blank turns into 0. PadText above keeps such a blank, as in 007 kg.
    EXPECT_EQ(PadLeftN("1 2", "0", 5), "00102");
    EXPECT_EQ(PadWith(" 12 ", "0", 4, 0), "0012");
    // For a blank text the last argument decides: 1 leaves it empty, 0 fills the whole width.
    EXPECT_EQ(PadWith("  ", "0", 3, 1), "");
    EXPECT_EQ(PadWith("  ", "0", 3, 0), "000");
}

TEST(Utilities, ReplaceAndDelete)
{
    // The replacement is repeated until nothing matches: abb becomes ab, which matches again and
    // becomes a.
    EXPECT_EQ(ReplaceAll("abb", "ab", "a"), "a");
    EXPECT_EQ(ReplaceAll("a b c", " ", "_"), "a_b_c");
    EXPECT_EQ(ReplaceAll("aa", "a", "aa"), "aaaa"); // would never end: replaced once
    EXPECT_EQ(ReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(DeleteAll("a-b-c", "-"), "abc");
    EXPECT_EQ(DeleteAll("abab", "ab"), "bb");
    QString s = "1,234,5";
    // DeleteChar changes the string passed to it, whereas ReplaceChar below returns its result.
    DeleteChar(s, u',');
    EXPECT_EQ(s, "12345");
    EXPECT_EQ(ReplaceChar("a.b.c", u'.', u'/'), "a/b/c");
    EXPECT_EQ(StrToIntOrZero("42"), 42);
    EXPECT_EQ(StrToIntOrZero("-7"), -7);
    // Anything that is not wholly an integer in range gives 0, including a thousands separator, a
    // fraction and a value too large for 32 bits. A caller cannot tell these from a real 0.
    EXPECT_EQ(StrToIntOrZero("1,200"), 0);
    EXPECT_EQ(StrToIntOrZero("12.5"), 0);
    EXPECT_EQ(StrToIntOrZero(""), 0);
    EXPECT_EQ(StrToIntOrZero("99999999999"), 0);
}

TEST(Utilities, CodeTables)
{
    EXPECT_EQ(GSize_ToCode("25G"), "G1");
    EXPECT_EQ(GSize_ToCode("13G"), "G4");
    EXPECT_EQ(GSize_ToCode("30G"), "");
    // Each of the four sizes must survive the way to its code and back, so a change to one table
    // needs the matching change in the other.
    for (const char* size : {"25G", "40G", "20G", "13G"})
        EXPECT_EQ(GCode_ToSize(GSize_ToCode(size)), size);
    // Sizes in between are put with a standard one: 15 goes to 13, 19 to 20 and 32 to 40, while 25
    // stays itself.
    EXPECT_EQ(GSize_Group("15"), "13");
    EXPECT_EQ(GSize_Group("19"), "20");
    EXPECT_EQ(GSize_Group("32"), "40");
    EXPECT_EQ(GSize_Group("25"), "25");
    // Blanks around the code do not hinder the match.
    EXPECT_EQ(SieveCode_SortKey(" 0030 ", 10), 910);
    EXPECT_EQ(SieveCode_SortKey("0190", 2.5), 102.5);
    EXPECT_EQ(SieveCode_FmCompletion("0500", 2.5), 2.5);
    EXPECT_TRUE(Asphalt_IsRecycledMix(QStringLiteral("재활용 가열 아스콘(GR)")));
    EXPECT_FALSE(Asphalt_IsRecycledMix(QStringLiteral("일반 아스콘")));
    EXPECT_TRUE(Asphalt_IsColdRecycled(QStringLiteral("재활용 상온 아스팔트 혼합물")));
    EXPECT_FALSE(Asphalt_IsColdRecycled(QStringLiteral("순환골재 포함한 혼합물")));
}

TEST(Utilities, SystemAndAliasParameters)
{
    EXPECT_FALSE(ComputerName().isEmpty());
    // 15 characters is the longest NetBIOS computer name.
    EXPECT_LE(ComputerName().size(), 15);
    EXPECT_GT(CmToPixel(2.54), 0);

    QStringList params{"DATABASE NAME=zemo", "Server Name=plant:c:\\data\\zemo.gdb", "USER NAME=sysdba"};
    // The key is matched with its case, so the entry written as Server Name is not found.
    EXPECT_EQ(AliasParams_ServerName(params), "");
    params[1] = "SERVER NAME=plant:c:\\data\\zemo.gdb";
    // The whole entry comes back, key included, and in upper case.
    EXPECT_EQ(AliasParams_ServerName(params), "SERVER NAME=PLANT:C:\\DATA\\ZEMO.GDB");
    AliasParams_SetServerName(params, "SERVER NAME=other:d:\\z.gdb");
    // The setter replaces the whole entry and keeps the case it was given, unlike the getter.
    EXPECT_EQ(params[1], "SERVER NAME=other:d:\\z.gdb");
    QStringList none{"USER NAME=x"};
    AliasParams_SetServerName(none, "SERVER NAME=y");
    // Without a SERVER NAME entry the list stays as it was; nothing is appended.
    EXPECT_EQ(none, QStringList{"USER NAME=x"});
}

// A suite of its own, since GoogleTest does not let plain TEST cases and parameterised fixture
// cases share one suite name.
class UtilitiesDbTest : public qctest::DbTest
{
};

TEST_P(UtilitiesDbTest, TableExistsIgnoresCaseAndOwner)
{
    db->exec("CREATE TABLE BSSUBSITE_X (A INTEGER)");
    // 배차관리_일일배합표 is a table of the ERP stand-in that every test database carries.
    EXPECT_TRUE(ErpTable_ExistsOn(*db, "dbo.bssubsite_x"));
    EXPECT_TRUE(ErpTable_ExistsOn(*db, "BSSUBSITE_X"));
    EXPECT_TRUE(ErpTable_ExistsOn(*db, QStringLiteral("dbo.배차관리_일일배합표")));
    EXPECT_FALSE(ErpTable_ExistsOn(*db, "dbo.nothing_here"));
    // The quotes must be taken as part of the name. Spliced into a query, this text would make the
    // condition true for any table.
    EXPECT_FALSE(ErpTable_ExistsOn(*db, "x' OR '1'='1"));
}

// The second row has no RATE, so an export must carry NULL as well as integers, fractions, texts
// and Korean column names.
qcdb::RowSet sampleRows()
{
    qcdb::RowSet rows;
    rows.columns = {QStringLiteral("제품코드"), QStringLiteral("제품구분코드"), "QTY", "RATE"};
    rows.rows = {{QStringLiteral("A-01"), "1", 3, 2.5}, {QStringLiteral("B-02"), "2", 4, QVariant()}};
    return rows;
}

TEST_P(UtilitiesDbTest, ExportTableReplacesTheTable)
{
    Query_ExportTable(sampleRows(), "TEMPOUT1", db.get(), "");
    Query_ExportTable(sampleRows(), "TEMPOUT1", db.get(), "N"); // replaced, not appended
    const qcdb::RowSet back = db->select(QStringLiteral("SELECT 제품코드, QTY, RATE FROM TEMPOUT1 ORDER BY 제품코드"));
    ASSERT_EQ(back.size(), 2);
    EXPECT_EQ(back.text(0, QStringLiteral("제품코드")), "A-01");
    EXPECT_EQ(back.value(0, "QTY").toInt(), 3);
    EXPECT_EQ(back.value(0, "RATE").toDouble(), 2.5);
    // NULL has to come back as NULL and not as 0.
    EXPECT_TRUE(back.value(1, "RATE").isNull());

    qcdb::RowSet bad = sampleRows();
    // Column names become part of the CREATE TABLE text, so one that is not a plain name must be
    // refused with an error. The count below shows that TEMPOUT1 still stands with its two rows.
    bad.columns[2] = "QTY); DROP TABLE TEMPOUT1; --";
    EXPECT_THROW(Query_ExportTable(bad, "TEMPOUT2", db.get(), ""), qcdb::DbError);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM TEMPOUT1").toInt(), 2);
}

QC_INSTANTIATE_DB_SUITE(UtilitiesDbTest);

TEST(Utilities, ExportTableIntoTheTemporaryFolder)
{
    const QString saved = TempDataPath;
    TempDataPath = qctest::tempDir() + "/TEMPDATA/";
    QDir().mkpath(TempDataPath);
    // With no database given, the rows go to a local file named after the table. Running it twice
    // must leave two rows, not four.
    Query_ExportTable(sampleRows(), QStringLiteral("설계코드수정"), nullptr, "0");
    Query_ExportTable(sampleRows(), QStringLiteral("설계코드수정"), nullptr, "0");
    const QString path = localTablePath(QStringLiteral("설계코드수정"));
    EXPECT_TRUE(path.endsWith(QStringLiteral("TEMPDATA/설계코드수정.DB")));
    {
        // The .DB file is an SQLite database, so it is opened as one to count its rows.
        auto local = qcdb::QcDatabase::open("Provider=SQLite;Data Source=" + path, nullptr);
        ASSERT_TRUE(local);
        EXPECT_EQ(local->scalar(QStringLiteral("SELECT COUNT(*) FROM 설계코드수정")).toInt(), 2);
    }
    TempDataPath = saved;
}

} // namespace

} // namespace framework_utilities_test
