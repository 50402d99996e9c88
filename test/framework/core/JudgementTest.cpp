#include "framework/core/Judgement.h"

#include "common/TestDb.h"

#include <gtest/gtest.h>

namespace {

struct JudgeCase
{
    const char* standard;
    const char* value;
    const char* expected;
};

TEST(Judgement, StandardForms)
{
    const JudgeCase cases[] = {
        // a 이상
        {"2.5 이상", "2.5", "합격"},
        {"2.5 이상", "2.49", "불합격"},
        {"2.5 이상", "", ""},
        {"2.5 이상", "   ", ""},
        {"2.5 이상 3.0 미만", "3.5", "합격"}, // judged as a lower limit alone
        {"-", "12", ""},
        {" - ", "12", ""},
        // a 이상 b 이하, signs read
        {"2.50 이상 2.70 이하", "2.70", "합격"},
        {"2.50 이상 2.70 이하", "2.71", "불합격"},
        {"2.50 이상 2.70 이하", "2.49", "불합격"},
        {"-1 이상 1 이하", "-0.5", "합격"},
        {"-1 이상 1 이하", "-1.5", "불합격"},
        {"-3 이상 -1 이하", "-2", "합격"},
        {"-3 이상 -1 이하", "-0.5", "불합격"},
        // a 초과 b 이하
        {"5 초과 10 이하", "5", "불합격"},
        {"5 초과 10 이하", "10", "합격"},
        {"5 초과 10 이하", "10.01", "불합격"},
        // ±x 이하
        {"±0.5 이하", "0.4", "합격"},
        {"±0.5 이하", "-0.5", "합격"},
        {"±0.5 이하", "0.6", "불합격"},
        {"±0.5 이하", "0.4 ", ""},     // not a plain number
        {" ±0.5 이하", "0.4", "합격"}, // a stray blank before the sign changes nothing
        {"±0.5 이하", "1,2", ""},
        // x 이하, numbers and times of day
        {"0.5 이하", "0.5", "합격"},
        {"0.5 이하", "0.51", "불합격"},
        {"1:30 이하", "1:20", "합격"},
        {"1:30 이하", "1:30", "합격"},
        {"1:30 이하", "1:31", "불합격"},
        {"2 이하", "2:00", "합격"},
        {"2 이하", "2:01", "불합격"},
        {"1:30 이하", " 1 : 20 ", "합격"},
        {"1:30 이하", "1:75", ""}, // not a time of day: no verdict, no exception
        {"abc 이하", "1:00", ""},
        // ±t, two readings, c ± t
        {"± 1.5", "1.2", "합격"},
        {"± 1.5", "-1.6", "불합격"},
        {"± 1.5", "1.2,1.6", "합격불합격"},
        {"± 1.5", "-1.6,0", "불합격합격"},
        {"± 1.5", "1.2,", "합격"},            // a missing second reading has no verdict
        {"4.5 ± 1.5", "1.0,1.2", "합격합격"}, // deviations: the centre is not used
        {"4.5 ± 1.5", "3.0", "합격"},
        {"4.5 ± 1.5", "6.0", "합격"},
        {"4.5 ± 1.5", "6.1", "불합격"},
        {"abc ± 1.5", "4", ""},
        {"0.3 ± 0.1", "0.2", "합격"}, // limits as written, free of binary noise
        {"0.1 ± 0.2", "0.3", "합격"},
        {"150 ± 25", "175", "합격"},
        // a ~ b, a - b, x 이내
        {"150 ~ 200", "175", "합격"},
        {"150 ~ 200", "1,500", "불합격"},
        {"10 - 20", "15", "합격"},
        {"10 - 20", "21", "불합격"},
        {"10-20", "15", ""},
        {"5 이내", "5", "합격"},
        {"5 이내", "5.1", "불합격"},
        // no known form
        {"5 초과", "6", ""},
        {"5 미만", "4", ""},
        {"", "4", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Judge_PassFail(QString::fromUtf8(c.standard), QString::fromUtf8(c.value)),
                  QString::fromUtf8(c.expected))
            << c.standard << " / " << c.value;
}

TEST(Judgement, ManualModeKeepsTheCallersVerdict)
{
    QString verdict = QStringLiteral("합격");
    Judge_PassFail(QStringLiteral("2.5 이상"), "1.0", QStringLiteral("수동"), verdict);
    EXPECT_EQ(verdict, QStringLiteral("합격"));
    Judge_PassFail(QStringLiteral("2.5 이상"), "1.0", QString(), verdict);
    EXPECT_EQ(verdict, QStringLiteral("불합격"));
    Judge_PassFail(QStringLiteral("-"), "1.0", QString(), verdict);
    EXPECT_EQ(verdict, QString());
}

TEST(Judgement, FormatMeanError)
{
    EXPECT_EQ(FormatMeanError(QStringLiteral("평균오차"), 1, 2.0, 2.3), "0.2 , -0.1");
    EXPECT_EQ(FormatMeanError(QStringLiteral("차이"), 1, 2.0, 2.3), "0.3");
    EXPECT_EQ(FormatMeanError(QString(), 2, 2.675, 0), "2.68");
    EXPECT_EQ(FormatMeanError(QString(), 0, 2.0, 4.5), "3");
    EXPECT_EQ(FormatMeanError(QString(), 7, 2.0, 2.3), "0.3"); // general format
    EXPECT_EQ(FormatMeanError(QStringLiteral("평균오차"), 2, 2.61, 2.62), "0.01 , 0.00");
}

class InsptItemTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        qctest::DbTest::SetUp();
        if (!db->hasTable("QMS_INSPTITEM"))
            db->exec("CREATE TABLE QMS_INSPTITEM (USER_CD VARCHAR(100), DECIMALSIZE VARCHAR(20), STD VARCHAR(100))");
        db->exec("INSERT INTO QMS_INSPTITEM (USER_CD, DECIMALSIZE, STD) VALUES (?, ?, ?)",
                 {QStringLiteral("조립률"), QStringLiteral("2자리"), QStringLiteral("KS F 2502")});
        db->exec("INSERT INTO QMS_INSPTITEM (USER_CD, DECIMALSIZE, STD) VALUES (?, ?, ?)",
                 {QStringLiteral("흡수율(잔골재)"), QStringLiteral("3자리"), QStringLiteral("KS F 2504의 부속서 1")});
        db->exec("INSERT INTO QMS_INSPTITEM (USER_CD, DECIMALSIZE, STD) VALUES (?, NULL, ?)",
                 {QStringLiteral("단위용적질량"), QStringLiteral("KS F 2505 부속서 A")});
    }
};

TEST_P(InsptItemTest, DecimalRuleAndStandardReference)
{
    // Density and absorption items take the site option, "2" when the site has none.
    EXPECT_EQ(InsptItem_DecimalRuleOn(*db, "001", "01", "1", QStringLiteral("흡수율(잔골재)")), "2");
    db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM, CFG_VAL, CFG_KIND) VALUES (?, ?, ?, ?)",
             {"0000000999", QStringLiteral("밀도및흡수율소수점처리"), "2", QStringLiteral("일반")});
    db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, ?, ?)",
             {"001", "01", "0000000999", "3"});
    EXPECT_EQ(InsptItem_DecimalRuleOn(*db, "001", "01", "1", QStringLiteral("진밀도(굵은골재)")), "3");
    EXPECT_EQ(InsptItem_DecimalRuleOn(*db, "001", "01", "1", QStringLiteral("조립률")), QStringLiteral("2자리"));
    EXPECT_EQ(InsptItem_DecimalRuleOn(*db, "001", "01", "1", QStringLiteral("단위용적질량")), "");
    EXPECT_EQ(InsptItem_DecimalRuleOn(*db, "001", "01", "1", QStringLiteral("없는항목")), "");

    EXPECT_EQ(InsptItem_StdOn(*db, QStringLiteral("흡수율(잔골재)")), "KS F 2504");
    EXPECT_EQ(InsptItem_StdOn(*db, QStringLiteral("조립률")), "KS F 2502");
    EXPECT_EQ(InsptItem_StdOn(*db, QStringLiteral("단위용적질량")), "KS F 2505 ");
    EXPECT_EQ(InsptItem_StdOn(*db, QStringLiteral("없는항목")), "");
}

QC_INSTANTIATE_DB_SUITE(InsptItemTest);

} // namespace
