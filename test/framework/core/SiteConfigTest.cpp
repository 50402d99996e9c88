/*
 * Seeds option definitions and per-site values into a test database and checks which value a
 * lookup returns: the site's, a material's, the definition's default or nothing. The fixture's get
 * helper fixes department D and subsite S, so the cases vary just the code, the name and the
 * material. The other tests cover shared options, which a first read creates, and sequence
 * numbers, which reading leaves as they are.
 */
#include "framework/core/SiteConfig.h"
#include "common/TestDb.h"

namespace framework_site_config_test {

namespace {

class SiteConfigTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Every definition carries the default DEF, so a lookup that answers DEF can have taken it
        // only from here and not from a site row.
        const char* defs[][3] = {{"0000000001", "소수점", "일반"},
                                 {"0000000007", "밀도및흡수율소수점처리", "자재그룹"},
                                 {"0000000243", "계량기준", "일반"},
                                 {"0000000300", "기본값있음", "일반"}};
        for (auto& d : defs)
            db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_VAL, CFG_KIND) VALUES (?, ?, 'DEF', ?)",
                     {d[0], d[1], d[2]});
        auto site = [&](const char* cd, const QVariant& v) {
            db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('D', 'S', ?, ?)",
                     {cd, v});
        };
        site("0000000001", "3");
        site("0000000007", "1");
        site("0000000243", QStringLiteral("미설정"));
        site("0000000300", QVariant()); // NULL: the definition's default applies
        // The material's value 4 differs from the site's value 1 for the same option, so a result
        // shows which of the two tables it came from.
        db->exec("INSERT INTO BSCONFIG_ITEMG_SITE (부문코드, SUBSITE_CD, CFG_CD, ITEM_CD, CFG_VAL) "
                 "VALUES ('D', 'S', '0000000007', 'FA01', '4')");
    }
    QString get(const QString& cd, const QString& nm, const QString& item = {})
    {
        return SiteConfig_GetOn(*db, "D", "S", cd, nm, item);
    }
};

TEST_P(SiteConfigTest, SiteValueDefaultMaterialAndNotSet)
{
    EXPECT_EQ(get("0000000001", ""), "3");
    EXPECT_EQ(get("", QStringLiteral("소수점")), "3");                        // by name
    EXPECT_EQ(get("0000000300", ""), "DEF");                                  // NULL site value -> default
    EXPECT_EQ(get("0000000999", ""), "");                                     // no site row -> empty, no default
    EXPECT_EQ(get("0000000007", "", "FA01"), "4");                            // per material
    // The site does hold 1 for this option, but a lookup with a material does not fall back to it.
    EXPECT_EQ(get("0000000007", "", "CA99"), "");                             // material without a row
    EXPECT_EQ(get("0000000243", ""), "");                                     // "미설정" read by code
    EXPECT_EQ(get("", QStringLiteral("계량기준")), QStringLiteral("미설정")); // ... but not by name
    // Rows were seeded for subsite S alone, so the same code under another subsite is empty and
    // not DEF.
    EXPECT_EQ(SiteConfig_GetOn(*db, "D", "OTHER", "0000000001", "", ""), "");
}

TEST_P(SiteConfigTest, CommonOptionsAreCreatedOnFirstUse)
{
    EXPECT_EQ(CommonOption_GetOn(*db, "D", QStringLiteral("출하연동"), "N"), "N");
    // The read above inserted the row itself, and the first row of the table gets code 1.
    EXPECT_EQ(db->scalar("SELECT Code FROM 공통옵션 WHERE Code_Name = ?", {QStringLiteral("출하연동")}).toInt(), 1);
    CommonOption_SetOn(*db, "D", QStringLiteral("출하연동"), "Y");
    EXPECT_EQ(CommonOption_GetOn(*db, "D", QStringLiteral("출하연동"), "N"), "Y");
    // Another department gets its own row with the next code over the whole table.
    CommonOption_SetOn(*db, "E", QStringLiteral("출하연동"), "X");
    // This is the first row of department E, yet its code is 2 because D already holds 1.
    EXPECT_EQ(db->scalar("SELECT Code FROM 공통옵션 WHERE 부문코드 = 'E'").toInt(), 2);
    EXPECT_EQ(CommonOption_GetOn(*db, "D", QStringLiteral("출하연동"), "N"), "Y");
}

TEST_P(SiteConfigTest, SequenceNextOnlyReadsAndPadsToTwentyOne)
{
    db->exec("INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) "
             "VALUES ('QCA_0002_01', 'QCA', '20240105', '12')");
    // The prefix (3), date (8) and number (2) make 13 characters, so eight zeros go between date
    // and number to reach 21.
    EXPECT_EQ(Sequence_NextOn(*db, "QCA_0002_01"), "QCA20240105" + QString(8, '0') + "12");
    EXPECT_EQ(Sequence_NextOn(*db, "QCA_0002_01"), "QCA20240105" + QString(8, '0') + "12");
    EXPECT_EQ(Sequence_NextOn(*db, "NONE"), QString(21, '0'));
    db->exec("INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) "
             "VALUES ('LONG', 'ABCDEFGHIJKL', '20240105', '12345')");
    // Here the parts make 12 + 8 + 5 = 25 characters. The result is still 21 long and keeps the
    // whole number at its end.
    const QString longer = Sequence_NextOn(*db, "LONG");
    EXPECT_EQ(longer.size(), 21);
    EXPECT_TRUE(longer.endsWith("12345"));
}

QC_INSTANTIATE_DB_SUITE(SiteConfigTest);

} // namespace

} // namespace framework_site_config_test
