// The latest grading and surface moisture of a plant, on fixture tests, on every backend.
#include "lookups/core/GradingMoisturePick.h"
#include "common/TestDb.h"
#include "qcdb/core/QcDatabase.h"

namespace lookups_grading_moisture_pick_test {

namespace {

const QString kD = QStringLiteral("D"), kS = QStringLiteral("S"), kP = QStringLiteral("1-52P");

class GradingMoisturePickDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Both digit options are kept per material: item "SAND" shows two decimals, "GRAVEL" whole numbers
        // for its 5-mm values and one decimal for its moisture; other items have no rule.
        for (const char* cd : {"0000000002", "0000000137"}) {
            db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_KIND) VALUES (?, ?, ?)", {cd, cd, "자재그룹"});
            db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD) VALUES (?, ?, ?)", {kD, kS, cd});
        }
        option("0000000002", "SAND", "2자리");
        option("0000000137", "SAND", "2");
        option("0000000002", "GRAVEL", "정수");
        option("0000000137", "GRAVEL", "1자리");
    }
    void option(const QString& cd, const QString& item, const QString& value)
    {
        db->exec(
            "INSERT INTO BSCONFIG_ITEMG_SITE (부문코드, SUBSITE_CD, CFG_CD, ITEM_CD, CFG_VAL) VALUES (?, ?, ?, ?, ?)",
            {kD, kS, cd, item, value});
    }
    // A test header; bp empty stores no plant.
    void test(const QString& inCd, const QString& date, const QString& bp = QString())
    {
        db->exec("INSERT INTO QM_QCC_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, BP_DIV) VALUES (?, ?, ?, "
                 "?, ?, ?)",
                 {kD, kS, kP, inCd, date, bp.isEmpty() ? QVariant() : QVariant(bp)});
    }
    // An aggregate row with its sieve time and 5-mm values (retained for fine, passing for coarse).
    void row(const QString& inCd, const QString& sub, const QString& mark, const QString& time, double fiveMm,
             const QString& itemCd = "SAND", const QString& itemNm = "모래", const QString& itemgNm = "세척사")
    {
        const bool fine = mark.startsWith('S');
        db->exec(
            "INSERT INTO QM_QCC_0005_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, AGG_MARK, ITEM_CD, "
            "ITEM_NM, ITEMG_CD, ITEMG_NM, INSPT_TIME, SIEVE_RM, SIEVE_PA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?)",
            {kD, kS, kP, inCd, sub, mark, itemCd, itemNm, "G" + itemCd, itemgNm, time,
             fine ? QVariant(fiveMm) : QVariant(), fine ? QVariant() : QVariant(fiveMm)});
    }
    void water(const QString& inCd, const QString& sub, int subNo, const QString& mark, const QString& date,
               const QString& time, double bpH)
    {
        const QString table = mark.startsWith('S') ? "QM_QCC_0005_S_WATER" : "QM_QCC_0005_B_WATER";
        db->exec("INSERT INTO " + table +
                     " (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, SUB_NO, AGG_MARK, INSPT_DT, "
                     "INSPT_TIME, BP_H) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
                 {kD, kS, inCd, sub, subNo, mark, date, time, bpH});
    }
    GradingMoisturePick load(const QString& date, const QString& time, const QString& bp = QString())
    {
        return GradingMoisture_Load(*db, kD, kS, bp, time, date);
    }
};

TEST_P(GradingMoisturePickDb, NothingQualifiesLeavesEveryValueEmpty)
{
    test("T1", "2026-03-11");
    row("T1", "1", "S1", "08:00", 3);
    const GradingMoisturePick p = load("2026-03-10", "23:59");
    EXPECT_TRUE(p.date.isEmpty());
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(p.lines[i].mark, GradingMoisture_Mark(i));
        EXPECT_TRUE(p.lines[i].fiveMm.isEmpty() && p.lines[i].moisture.isEmpty() && p.lines[i].itemCd.isEmpty() &&
                    p.lines[i].workDate.isEmpty());
    }
    EXPECT_EQ(GradingMoisture_Mark(4), "25G");
    EXPECT_EQ(GradingMoisture_Mark(7), "13G");
}

TEST_P(GradingMoisturePickDb, SameDayTakesTheLatestUpToTheTime)
{
    test("T1", "2026-03-10");
    row("T1", "1", "S1", "08:00", 3.111);
    row("T1", "2", "25G", "08:00", 4.4, "GRAVEL", "자갈", "자갈");
    water("T1", "1", 1, "S1", "2026-03-10", "08:00", 5.5);
    water("T1", "1", 3, "S1", "2026-03-10", "14:30", 6.25);
    water("T1", "2", 1, "25G", "2026-03-10", "08:00", 1.26);
    test("T2", "2026-03-10");
    row("T2", "1", "S1", "14:00", 7.777);

    GradingMoisturePick p = load("2026-03-10", "13:00");
    EXPECT_EQ(p.date, "2026-03-10");
    EXPECT_EQ(p.lines[0].sieveTime, "08:00");
    EXPECT_EQ(p.lines[0].fiveMm, "3.11");
    EXPECT_EQ(p.lines[0].moistureTime, "08:00");
    EXPECT_EQ(p.lines[0].moisture, "5.50");
    EXPECT_EQ(p.lines[0].specName, "모래/세척사");
    EXPECT_EQ(p.lines[4].fiveMm, "4");
    EXPECT_EQ(p.lines[4].moisture, "1.3");
    EXPECT_EQ(p.lines[4].specName, "자갈");
    EXPECT_EQ(p.lines[4].itemgCd, "GGRAVEL");

    p = load("2026-03-10", "15:00");
    EXPECT_EQ(p.lines[0].sieveTime, "14:00");
    EXPECT_EQ(p.lines[0].fiveMm, "7.78");
    EXPECT_EQ(p.lines[0].moistureTime, "14:30");
    EXPECT_EQ(p.lines[0].moisture, "6.25");
    EXPECT_EQ(p.lines[1].workDate, "2026-03-10"); // a symbol without rows: the date only
    EXPECT_TRUE(p.lines[1].fiveMm.isEmpty() && p.lines[1].moisture.isEmpty() && p.lines[1].specName.isEmpty());
}

TEST_P(GradingMoisturePickDb, AnEarlierDateCountsWhateverItsTime)
{
    // An earlier day's 15:00 test is the latest for 13:00, its sieve row and its moisture alike; a later test
    // that holds no aggregate rows yet does not count.
    test("T1", "2026-03-08");
    test("T2", "2026-03-09");
    row("T1", "1", "S2", "09:00", 2);
    row("T1", "2", "S2", "15:00", 4);
    water("T1", "1", 1, "S2", "2026-03-08", "09:00", 3);
    water("T1", "2", 1, "S2", "2026-03-08", "15:00", 4.5);
    for (const QString& time : {QStringLiteral("13:00"), QStringLiteral("  :  ")}) {
        const GradingMoisturePick p = load("2026-03-10", time);
        EXPECT_EQ(p.date, "2026-03-08") << time.toStdString();
        EXPECT_EQ(p.lines[1].sieveTime, "15:00") << time.toStdString();
        EXPECT_EQ(p.lines[1].fiveMm, "4.00") << time.toStdString();
        EXPECT_EQ(p.lines[1].moistureTime, "15:00") << time.toStdString();
        EXPECT_EQ(p.lines[1].moisture, "4.50") << time.toStdString();
    }
    // A test of the day itself counts from its time on; an empty time admits none of the day's.
    test("T3", "2026-03-10");
    row("T3", "1", "S2", "08:00", 9);
    EXPECT_EQ(load("2026-03-10", "13:00").lines[1].fiveMm, "9.00");
    EXPECT_EQ(load("2026-03-10", "  :  ").date, "2026-03-08");
}

TEST_P(GradingMoisturePickDb, EqualTimesGoToTheLaterTestThenTheLaterRow)
{
    test("T1", "2026-03-10");
    test("T2", "2026-03-10");
    row("T1", "9", "S1", "10:00", 1);
    row("T2", "1", "S1", "10:00", 2);
    row("T2", "2", "S1", "10:00", 3);
    water("T1", "9", 1, "S1", "2026-03-10", "10:00", 1);
    water("T2", "1", 1, "S1", "2026-03-10", "10:00", 2);
    water("T2", "2", 1, "S1", "2026-03-10", "10:00", 3);
    const GradingMoisturePick p = load("2026-03-10", "10:00");
    EXPECT_EQ(p.lines[0].fiveMm, "3.00");
    EXPECT_EQ(p.lines[0].moisture, "3.00");
}

TEST_P(GradingMoisturePickDb, PlantsAreNeverMixed)
{
    test("T1", "2026-03-10", "1");
    row("T1", "1", "S1", "08:00", 5);
    water("T1", "1", 1, "S1", "2026-03-10", "08:00", 5);
    test("T2", "2026-03-09");
    row("T2", "1", "S1", "08:00", 6);
    water("T2", "1", 1, "S1", "2026-03-09", "08:00", 6);
    // A measurement whose header is missing never counts.
    water("T9", "1", 1, "S1", "2026-03-09", "09:00", 9);

    GradingMoisturePick p = load("2026-03-10", "12:00");
    EXPECT_EQ(p.date, "2026-03-09");
    EXPECT_EQ(p.lines[0].fiveMm, "6.00");
    EXPECT_EQ(p.lines[0].moisture, "6.00");
    p = load("2026-03-10", "12:00", "1");
    EXPECT_EQ(p.date, "2026-03-10");
    EXPECT_EQ(p.lines[0].fiveMm, "5.00");
    EXPECT_TRUE(load("2026-03-10", "12:00", "2").date.isEmpty());
}

TEST_P(GradingMoisturePickDb, MoistureWithoutASieveRowTakesItsTestsItem)
{
    // The 14:00 sieve row is too late for 13:00, its 10:00 moisture is not; T0 fixes the found date.
    test("T0", "2026-03-10");
    row("T0", "1", "S1", "07:00", 1);
    test("T1", "2026-03-10");
    row("T1", "1", "S3", "14:00", 2, "OTHER", "부순모래", "부순모래");
    water("T1", "1", 1, "S3", "2026-03-10", "10:00", 3.14159);
    const GradingMoistureLine l = load("2026-03-10", "13:00").lines[2];
    EXPECT_TRUE(l.fiveMm.isEmpty());
    EXPECT_TRUE(l.sieveTime.isEmpty());
    EXPECT_EQ(l.moisture, "3.1416"); // no rule for the item: the free rule
    EXPECT_EQ(l.moistureTime, "10:00");
    EXPECT_EQ(l.specName, "부순모래");
    EXPECT_EQ(l.itemCd, "OTHER");
}

TEST_P(GradingMoisturePickDb, ZerosShowOnlyUnderANamedItemAndHundredStaysWhole)
{
    test("T1", "2026-03-10");
    row("T1", "1", "S1", "08:00", 0);                 // named, 0, no moisture
    row("T1", "2", "S2", "08:00", 0, "SAND", "", ""); // unnamed
    row("T1", "3", "25G", "08:00", 100, "GRAVEL", "자갈", "자갈");
    water("T1", "2", 1, "S2", "2026-03-10", "08:00", 0);
    const GradingMoisturePick p = load("2026-03-10", "08:00");
    EXPECT_EQ(p.lines[0].fiveMm, "0");
    EXPECT_EQ(p.lines[0].moisture, "0");
    EXPECT_TRUE(p.lines[1].fiveMm.isEmpty());
    EXPECT_TRUE(p.lines[1].moisture.isEmpty());
    EXPECT_EQ(p.lines[4].fiveMm, "100");
}

TEST_P(GradingMoisturePickDb, ASiteWideOptionHoldsForEveryItem)
{
    test("T1", "2026-03-10");
    row("T1", "1", "S1", "08:00", 3.333);
    row("T1", "2", "25G", "08:00", 4.44, "GRAVEL", "자갈", "자갈");
    water("T1", "1", 1, "S1", "2026-03-10", "08:00", 5.55);
    water("T1", "2", 1, "25G", "2026-03-10", "08:00", 1.26);
    // The moisture option kept for the site as a whole: the site's value, else the option's own, for every item;
    // the 5-mm option stays per material. Without the site's row an option gives no rule at all.
    db->exec("UPDATE BSCONFIG SET CFG_KIND = '일반', CFG_VAL = '정수' WHERE CFG_CD = '0000000137'");
    struct Case
    {
        const char* siteValue; // nullptr: the site's value empty; "-": the site has no row of the option
        const char* sandMoisture;
        const char* gravelMoisture;
    };
    for (const Case& c : {Case{"1자리", "5.6", "1.3"}, Case{nullptr, "6", "1"}, Case{"-", "5.55", "1.26"}}) {
        const QString value = c.siteValue ? QString::fromUtf8(c.siteValue) : QString();
        db->exec("DELETE FROM BSCONFIG_SITE WHERE CFG_CD = '0000000137'");
        if (value != "-")
            db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, '0000000137', ?)",
                     {kD, kS, c.siteValue ? QVariant(value) : QVariant()});
        const GradingMoisturePick p = load("2026-03-10", "12:00");
        EXPECT_EQ(p.lines[0].moisture, c.sandMoisture) << value.toStdString();
        EXPECT_EQ(p.lines[4].moisture, c.gravelMoisture) << value.toStdString();
        EXPECT_EQ(p.lines[0].fiveMm, "3.33") << value.toStdString();
        EXPECT_EQ(p.lines[4].fiveMm, "4") << value.toStdString();
    }
}

QC_INSTANTIATE_DB_SUITE(GradingMoisturePickDb);

} // namespace

} // namespace lookups_grading_moisture_pick_test
