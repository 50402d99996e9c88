// The shipping program's day plan as its editor reads and writes it: the changed rows written by their key in one
// transaction (a cleared set number and the optional columns of a year file without them left out, a row gone from
// the plan named, a failure undoing every row), the blend materials of a set number's range, and where the
// blend-material basis file lies.
#include "shipping/erpplan/core/ChulhacrDay.h"
#include "YearFileFixture.h"
#include "common/TestDb.h"
#include "qcdb/core/DbError.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace shipping_chulhacr_day_test {

using namespace shipping;

namespace {

const QString kDay = QStringLiteral("2026-03-10");

// Each database test starts with rows 1 to 3 on kDay, alike in set number 0100, blend FA and
// cement OPC, plus a row 1 on the next day. The tables begin without the two optional columns; a
// test that wants them calls addOptionalColumns() first.
class ChulhacrDay : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        QFile ddl(QStringLiteral(":/erpdb/shipping/0001_year_file.sql"));
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its tables.
        ASSERT_TRUE(ddl.open(QIODevice::ReadOnly));
        db->execScript(QString::fromUtf8(ddl.readAll()));
        for (int no : {1, 2, 3})
            db->exec("INSERT INTO CHULHACR (CREATEDAY, DISPLAYNO, SETMARKNUM, HONJERYO1, CIMENT1) "
                     "VALUES (?, ?, '0100', 'FA', 'OPC')",
                     {kDay, no});
        // Shares its number with a row of kDay and has no blend material. An update that matched
        // on the number alone would show up here.
        db->exec("INSERT INTO CHULHACR (CREATEDAY, DISPLAYNO, SETMARKNUM) VALUES ('2026-03-11', 1, '0100')");
    }
    // The concrete class and air content, as only some versions of the shipping program have them.
    void addOptionalColumns()
    {
        db->exec("ALTER TABLE CHULHACR ADD CON_GB VARCHAR(30)");
        db->exec("ALTER TABLE CHULHACR ADD AIR_GM VARCHAR(20)");
    }
    // The optional columns are in the map whether or not the table has them; the flag given to
    // Chulhacr_SaveRows decides if they may be written. The fixed SRC differs from the seeded OPC,
    // so a written row can be told from an untouched one.
    static ChulhacrRow row(const QString& no, const QString& setNo, const QString& blend)
    {
        return {{"DISPLAYNO", no},  {"SETMARKNUM", setNo}, {"HONJERYO1", blend},         {"HONJERYO2", "SLAG"},
                {"CIMENT1", "SRC"}, {"CIMENT2", ""},       {"CON_GB", "고강도콘크리트"}, {"AIR_GM", "4.5 ± 1.5"}};
    }
    // The column name is put into the text because a bound parameter cannot name a column. A NULL
    // reads as empty text.
    QString stored(int no, const char* column, const QString& day = kDay)
    {
        return db
            ->scalar(QStringLiteral("SELECT %1 FROM CHULHACR WHERE CREATEDAY = ? AND DISPLAYNO = ?")
                         .arg(QString::fromLatin1(column)),
                     {day, no})
            .toString();
    }
};

TEST_P(ChulhacrDay, WritesOnlyTheGivenRowsOfTheDayAndKeepsAClearedSetNumber)
{
    // The flag is false because this table lacks the optional columns. Row 3 has a set number of
    // two blanks: its stored 0100 must stay while its blend still changes to FA2.
    const ChulhacrSaveOutcome out =
        Chulhacr_SaveRows(*db, kDay, false, {row("1", "0200", "GGBS"), row("3", "  ", "FA2")});
    EXPECT_TRUE(out.missing.isEmpty());
    EXPECT_EQ(stored(1, "SETMARKNUM"), "0200");
    EXPECT_EQ(stored(1, "HONJERYO1"), "GGBS");
    EXPECT_EQ(stored(1, "CIMENT1"), "SRC");
    EXPECT_EQ(stored(3, "SETMARKNUM"), "0100") << "a blank set number is not written";
    EXPECT_EQ(stored(3, "HONJERYO1"), "FA2");
    EXPECT_EQ(stored(2, "HONJERYO1"), "FA") << "a row not given is not touched";
    EXPECT_EQ(stored(1, "HONJERYO1", "2026-03-11"), "") << "the same number on another day is another row";
}

TEST_P(ChulhacrDay, OptionalColumnsAreWrittenOnlyWhereTheTableHasThem)
{
    EXPECT_FALSE(Chulhacr_HasConcreteClass(*db));
    EXPECT_EQ(Chulhacr_ReadDay(*db, kDay).indexOf("CON_GB"), -1);
    // Without the columns the update names none of them (it would fail on the year file otherwise).
    Chulhacr_SaveRows(*db, kDay, false, {row("1", "0200", "GGBS")});
    EXPECT_EQ(stored(1, "HONJERYO1"), "GGBS");

    addOptionalColumns();
    // The same connection answered false a moment ago, so the check has to look at the table as it
    // is now and not at a remembered answer.
    EXPECT_TRUE(Chulhacr_HasConcreteClass(*db));
    EXPECT_GE(Chulhacr_ReadDay(*db, kDay).indexOf("CON_GB"), 0);
    Chulhacr_SaveRows(*db, kDay, true, {row("2", "0200", "GGBS")});
    EXPECT_EQ(stored(2, "CON_GB"), "고강도콘크리트");
    EXPECT_EQ(stored(2, "AIR_GM"), "4.5 ± 1.5");
}

TEST_P(ChulhacrDay, ARowGoneFromThePlanIsNamedAndTheOthersAreWritten)
{
    db->exec("DELETE FROM CHULHACR WHERE CREATEDAY = ? AND DISPLAYNO = 2", {kDay});
    // The missing row stands between two present ones. Row 3 being written shows that a missing
    // row neither stops the loop nor undoes row 1, unlike a database error.
    const ChulhacrSaveOutcome out =
        Chulhacr_SaveRows(*db, kDay, false, {row("1", "0200", "A"), row("2", "0200", "B"), row("3", "0200", "C")});
    EXPECT_EQ(out.missing, QStringList{"2"});
    EXPECT_EQ(stored(1, "HONJERYO1"), "A");
    EXPECT_EQ(stored(3, "HONJERYO1"), "C");
}

TEST_P(ChulhacrDay, AFailingRowUndoesTheWholeSave)
{
    // The shipping program holds row 2 (a trigger of its own refuses the update): row 1, written before, goes too.
    if (GetParam() == "SQLite") {
        // ABORT in SQLite takes back the failing statement but leaves the transaction and its
        // earlier changes standing. Row 1 therefore returns to FA only if the save itself rolls
        // back.
        db->exec("CREATE TRIGGER CHULHACR_HELD BEFORE UPDATE ON CHULHACR WHEN OLD.DISPLAYNO = 2 "
                 "BEGIN SELECT RAISE(ABORT, 'row held by the shipping program'); END");
    } else {
        // PostgreSQL needs the function before the trigger. RETURN NEW lets the other rows
        // through; a BEFORE row trigger that returned NULL would silently skip their update.
        db->exec("CREATE OR REPLACE FUNCTION chulhacr_held() RETURNS trigger AS $$ BEGIN IF OLD.DISPLAYNO = 2 THEN "
                 "RAISE EXCEPTION 'row held by the shipping program'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        db->exec(
            "CREATE TRIGGER chulhacr_held BEFORE UPDATE ON CHULHACR FOR EACH ROW EXECUTE FUNCTION chulhacr_held()");
    }
    try {
        // The order matters: with the held row first there would be no earlier write to undo.
        Chulhacr_SaveRows(*db, kDay, false, {row("1", "0200", "A"), row("2", "0200", "B")});
        FAIL() << "the held row did not fail the save";
    } catch (const qcdb::DbError& e) {
        // The text is checked so that some other database error, such as a wrong column name,
        // cannot pass for the held row.
        EXPECT_TRUE(e.text().contains("row held by the shipping program")) << e.text().toStdString();
    }
    // Besides the old values, these reads need a finished rollback: PostgreSQL refuses queries in
    // a transaction that has failed.
    EXPECT_EQ(stored(1, "HONJERYO1"), "FA");
    EXPECT_EQ(stored(2, "HONJERYO1"), "FA");
}

TEST_P(ChulhacrDay, TheSetNumberFindsTheBlendMaterialsOfItsRange)
{
    db->exec("INSERT INTO HONJERYO_KIJUN (MARKNUM1, MARKNUM2, HONJERYO1, HONJERYO2) VALUES ('0100', '0199', 'FA', '')");
    db->exec(
        "INSERT INTO HONJERYO_KIJUN (MARKNUM1, MARKNUM2, HONJERYO1, HONJERYO2) VALUES ('0300', '0399', 'GGBS', 'FA')");
    // Both ends belong to a range: 0100 and 0199 find the first, 0399 the second. 0200 falls in
    // the gap between them, 0099 lies below and 0400 above, and these three find nothing. An empty
    // second material is still a hit, which is different from no range at all.
    const struct
    {
        const char* setNo;
        const char* blend1; // nullptr: no range holds it
        const char* blend2;
    } cases[] = {{"0100", "FA", ""},        {"0150", "FA", ""},         {"0199", "FA", ""},
                 {"0399", "GGBS", "FA"},    {"0200", nullptr, nullptr}, {"0099", nullptr, nullptr},
                 {"0400", nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setNo);
        const std::optional<BlendPair> found = HonJeryo_ForSetNo(*db, c.setNo);
        // Being fatal, this also guards the comparisons below: they are reached with a found pair
        // and thus never with a null blend1.
        ASSERT_EQ(found.has_value(), c.blend1 != nullptr);
        if (found) {
            EXPECT_EQ(found->honjeryo1, c.blend1);
            EXPECT_EQ(found->honjeryo2, c.blend2);
        }
    }
}

TEST_P(ChulhacrDay, PickerListsAndTheirEmptyMessages)
{
    // The list carries its own message for the empty case, so a caller can show it without knowing
    // which table was read.
    EXPECT_TRUE(HonJeryo_PickList(*db).rows.isEmpty());
    EXPECT_EQ(HonJeryo_PickList(*db).emptyMessage,
              "등록된 자료가 없습니다 영업관리모듈에서 혼화재료등록을 먼저하세요!");
    EXPECT_EQ(Ciment_PickList(*db).emptyMessage,
              "등록된 자료가 없습니다 영업관리모듈에서 자료를먼저 등록을 먼저하세요!");
    // Code 02 goes in before 01, so the sorted result cannot come from the order of insertion.
    db->exec("INSERT INTO CIMENT_KIJUN (CIMENTCODE, CIMENT1, CIMENT2, BIGO) VALUES ('02', 'SRC', '', '내황산')");
    db->exec("INSERT INTO CIMENT_KIJUN (CIMENTCODE, CIMENT1, CIMENT2, BIGO) VALUES ('01', 'OPC', 'SLAG', '')");
    const PickList cement = Ciment_PickList(*db);
    EXPECT_EQ(cement.captions, (QStringList{"코드", "시멘트종류1", "시멘트종류2", "비고"}));
    ASSERT_EQ(cement.rows.size(), 2);
    EXPECT_EQ(cement.rows[0], (QStringList{"01", "OPC", "SLAG", ""})) << "by code";
}

QC_INSTANTIATE_DB_SUITE(ChulhacrDay);

TEST(HonJeryoCfg, LiesBesideALocalYearFileElseInTheIniFolder)
{
    const QString ini = QStringLiteral("/qc/INI");
    // A colon alone does not make a server: C: is a drive, while plant-server: before the drive,
    // or a host with a port, names one. For a local file the last part of the path is replaced and
    // backslashes become slashes, so C:\DATA\ABCD2008.GDB gives C:/DATA/HonJeryo.cfg. A bare file
    // name has no folder to keep and gives the bare cfg name.
    const struct
    {
        const char* dataSource;
        QString expected;
    } cases[] = {
        {"C:\\DATA\\ABCD2008.GDB", "C:/DATA/HonJeryo.cfg"},
        {"C:\\DATA\\ABC2008.GDB", "C:/DATA/HonJeryo.cfg"}, // a name of seven characters: the same folder
        {"/var/zemo/SHIP2026.GDB", "/var/zemo/HonJeryo.cfg"},
        {"SHIP2026.GDB", "HonJeryo.cfg"},                                // the working folder's file
        {"plant-server:C:\\DATA\\ABCD2008.GDB", "/qc/INI/HonJeryo.cfg"}, // a server's file
        {"10.1.1.5/3050:/data/SHIP2026.GDB", "/qc/INI/HonJeryo.cfg"},
        {"", "/qc/INI/HonJeryo.cfg"}, // no year file named
    };
    for (const auto& c : cases)
        EXPECT_EQ(honJeryoCfgPath(QString::fromUtf8(c.dataSource), ini), c.expected) << c.dataSource;
}

TEST(HonJeryoCfg, AMissingFileIsWrittenWithTheFirstBasis)
{
    const QString dir = qctest::tempDir() + "/honjeryo";
    // A file left by an earlier run would hide the case under test, so the folder is emptied
    // first.
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    const QString path = dir + "/HonJeryo.cfg";
    // Loading has a side effect: when the file is absent it returns 0 and also creates the file.
    EXPECT_EQ(honJeryoCfg_Load(path), 0);
    ASSERT_TRUE(QFile::exists(path));
    ASSERT_TRUE(honJeryoCfg_Save(path, 1));
    EXPECT_EQ(honJeryoCfg_Load(path), 1);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Trimmed, so the test fixes the stored number but not the line ending.
    EXPECT_EQ(f.readAll().trimmed(), "1");
    f.close();
    // The file has to be closed before it can be opened in another mode. WriteOnly truncates, so
    // the 1 is gone and x is the whole content, which must load as 0.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x\n");
    f.close();
    EXPECT_EQ(honJeryoCfg_Load(path), 0);
}

// The shipping program's own server: a year file on Firebird (CI's server; QC_TEST_FB_SHIPEDIT names a file of this
// suite's own). The day read, written and read again, the file's optional columns laid in, a range looked up.
TEST(ChulhacrDayFirebird, ADayOfAYearFileReadWrittenAndReadAgain)
{
    auto db = shiptest::openEmptyFirebirdYearFile();
    if (!db)
        GTEST_SKIP() << "QC_TEST_FB_SHIPEDIT is not set";
    db->execScript(qcdb::QcDatabase::resourceScript(":/erpdb/shipping/0001_year_file.sql"));
    // Run after the first script, since it extends the table made there; this is why the save
    // below may pass true.
    db->execScript(qcdb::QcDatabase::resourceScript(":/erpdb/shipping/0002_optional_columns.sql"));
    // Row 2 is inserted first, so finding number 1 at index 0 shows that the day is read in order
    // of its number.
    for (int no : {2, 1})
        db->exec("INSERT INTO CHULHACR (CREATEDAY, DISPLAYNO, SETMARKNUM, HONJERYO1, FUTUREYANG) VALUES (?, ?, '0100', "
                 "'FA', 30)",
                 {kDay, no});
    db->exec(
        "INSERT INTO HONJERYO_KIJUN (MARKNUM1, MARKNUM2, HONJERYO1, HONJERYO2) VALUES ('0100', '0199', 'FA', 'SLAG')");

    ASSERT_TRUE(Chulhacr_HasConcreteClass(*db));
    qcdb::RowSet day = Chulhacr_ReadDay(*db, kDay);
    ASSERT_EQ(day.size(), 2);
    EXPECT_EQ(day.text(0, "DISPLAYNO"), "1");
    const ChulhacrRow changed{
        {"DISPLAYNO", "2"}, {"SETMARKNUM", "0150"}, {"HONJERYO1", "GGBS"},        {"HONJERYO2", ""},
        {"CIMENT1", "1종"}, {"CIMENT2", ""},        {"CON_GB", "고강도콘크리트"}, {"AIR_GM", "4.5 ± 1.5"}};
    // No row 7 exists on this day. Its map also lacks the cement and optional columns, and it must
    // still be reported as missing and not raise an error.
    const ChulhacrRow gone{{"DISPLAYNO", "7"}, {"SETMARKNUM", "0150"}, {"HONJERYO1", "X"}};
    const ChulhacrSaveOutcome out = Chulhacr_SaveRows(*db, kDay, true, {changed, gone});
    EXPECT_EQ(out.missing, QStringList{"7"});
    day = Chulhacr_ReadDay(*db, kDay);
    EXPECT_EQ(day.text(1, "SETMARKNUM"), "0150");
    EXPECT_EQ(day.text(1, "HONJERYO1"), "GGBS");
    EXPECT_EQ(day.text(1, "CON_GB"), "고강도콘크리트");
    EXPECT_EQ(day.text(1, "AIR_GM"), "4.5 ± 1.5");
    EXPECT_EQ(day.text(0, "HONJERYO1"), "FA") << "the row not handed over keeps what it had";
    // The saved row 2 has an empty second blend, so SLAG can only come from the range table, where
    // 0150 lies within 0100 to 0199.
    const std::optional<BlendPair> blend = HonJeryo_ForSetNo(*db, "0150");
    ASSERT_TRUE(blend.has_value());
    EXPECT_EQ(blend->honjeryo2, "SLAG");
}

} // namespace

} // namespace shipping_chulhacr_day_test
