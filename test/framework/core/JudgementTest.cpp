#include "framework/quality/core/Judgement.h"

#include "common/TestDb.h"

#include <gtest/gtest.h>

namespace framework_judgement_test {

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
        // two deviations "a , b" of the mean-error method: the size of each is judged, whichever trial is larger
        {"0.05 이하", "-0.10 , 0.10", "불합격불합격"},
        {"0.05 이하", "0.10 , -0.10", "불합격불합격"},
        {"0.05 이하", "-0.13 , 0.14", "불합격불합격"},
        {"0.05 이하", "-0.02 , 0.03", "합격합격"},
        {"0.05 이하", "0.05 , -0.05", "합격합격"},
        {"0.02 이하", "-0.01 , 0.02", "합격합격"},
        {"± 0.05", "-0.10 , 0.10", "불합격불합격"},
        {"±0.05 이하", "-0.04 , 0.04", "합격합격"},
        {"5 이내", "-6 , 6", "불합격불합격"},
        // a single value keeps its sign
        {"0.05 이하", "-0.10", "합격"},
        {"-60 이상 90 이하", "-40.0", "합격"},
        {"-60 이상 90 이하", "-61", "불합격"},
        {"0.05 이하", "1,500", "불합격"}, // a thousands separator is no second reading
        // limits and readings as the judgement reads them: a "-" inside a limit with a leading sign ends it, one
        // without a leading sign is dropped; blanks around a reading and a lone "-" between them
        {"-1-2 이상 3 이하", "-1.5", "불합격"},
        {"-1-2 이상 3 이하", "-0.5", "합격"},
        {"2024-01 이상 2024-12 이하", "202406", "합격"},
        {"2024-01 이상 2024-12 이하", "202413", "불합격"},
        {"2.5 이상", " - ", ""},
        {"2.5 이상", " 2.6 ", "합격"},
        {"± 1.5", "1.2, -", "합격"},
        {"± 1.5", "-,1.2", ""},
        {"4.5 ± 1.5", "  3.0", "합격"},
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

TEST(Judgement, StandardTextsTheJudgementCannotReadAreRefused)
{
    const char* readable[] = {"",
                              "  ",
                              "-",
                              "2.5 이상",
                              "2.5 이상 3.0 미만",
                              "2.50 이상 2.70 이하",
                              "-60 이상 90 이하",
                              "5 초과 10 이하",
                              "±0.5 이하",
                              "0.05 이하",
                              "1:30 이하",
                              "± 1.5",
                              "4.5 ± 1.5",
                              "150 ~ 200",
                              "10 - 20",
                              "5 이내",
                              "표준색보다 연할 것"};
    for (const char* t : readable)
        EXPECT_EQ(standardTextProblem(QString::fromUtf8(t)), QString()) << t;
    const char* unreadable[] = {
        "x2.5 zz", "2.5",   "2.5이상x", "abc 이상", "0.05 이하 x", "1:75 이하",           "abc ± 1.5",
        "4.5 ±",   "150 ~", "10-20",    "5 초과",   "5 미만",      "2.70 이하 2.50 이상", "이하"};
    for (const char* t : unreadable)
        EXPECT_TRUE(standardTextProblem(QString::fromUtf8(t)).startsWith(QStringLiteral("판정할 수 없는 기준입니다")))
            << t;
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

namespace {

// The demo database a new lab user starts with.
class DemoDataTest : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
};

TEST_P(DemoDataTest, StandardsAreReadableAndRecordsNameListedPeople)
{
    const qcdb::RowSet st = db->select("SELECT INSPTITEM_ST, ALLOWABLE FROM QMITEM_INSPT");
    ASSERT_FALSE(st.isEmpty());
    for (int i = 0; i < st.size(); ++i)
        for (const char* col : {"INSPTITEM_ST", "ALLOWABLE"})
            EXPECT_EQ(standardTextProblem(st.text(i, col)), QString()) << st.text(i, col).toStdString();
    // The particle-shape item of the crushed aggregates has a standard.
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QMITEM_INSPT WHERE USER_CD = ? AND INSPTITEM_ST IS NOT NULL",
                         {QStringLiteral("입형실적률(부순골재)")})
                  .toInt(),
              3);
    for (const char* table :
         {"QM_QCA_0002", "QM_QCA_0003", "QM_QCA_0004", "QM_QCA_0005", "QM_QCA_0006", "QM_QCA_0007", "QM_QCA_0008"}) {
        const qcdb::RowSet rs = db->select(
            QStringLiteral("SELECT R.IN_CD, M.MER, C.CUST_NM, F.FILD_NM FROM %1 R "
                           "LEFT JOIN QM_MER M ON M.부문코드 = R.부문코드 AND M.SUBSITE_CD = R.SUBSITE_CD "
                           "AND CAST(M.MER_CD AS VARCHAR(20)) = R.MER_CD AND M.MER = R.INSPTER AND M.UYN = 'Y' "
                           "LEFT JOIN QM_CUST C ON C.부문코드 = R.부문코드 AND C.SUBSITE_CD = R.SUBSITE_CD "
                           "AND CAST(C.CUST_CD AS VARCHAR(20)) = R.CUST_CD AND C.CUST_NM = R.MAKER "
                           "LEFT JOIN QM_CUST_FILD F ON F.부문코드 = R.부문코드 AND F.SUBSITE_CD = R.SUBSITE_CD "
                           "AND CAST(F.FILD_CD AS VARCHAR(20)) = R.FILD_CD AND F.FILD_NM = R.MAKEFA")
                .arg(QString::fromLatin1(table)));
        ASSERT_FALSE(rs.isEmpty()) << table;
        for (int i = 0; i < rs.size(); ++i) {
            EXPECT_FALSE(rs.text(i, "MER").isEmpty()) << table << " " << rs.text(i, "IN_CD").toStdString();
            EXPECT_FALSE(rs.text(i, "CUST_NM").isEmpty()) << table << " " << rs.text(i, "IN_CD").toStdString();
            EXPECT_FALSE(rs.text(i, "FILD_NM").isEmpty()) << table << " " << rs.text(i, "IN_CD").toStdString();
        }
    }
}

TEST_P(DemoDataTest, EveryTestReportHasATitleAndApprovalBoxes)
{
    // The layouts of test reports (the mix design's layout is a design document, not a test report).
    const qcdb::RowSet rs = db->select("SELECT PRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE3 FROM QM_PR "
                                       "WHERE PRINT_NM LIKE '%시험' OR PRINT_NM = '레미콘시멘트강열감량'");
    EXPECT_EQ(rs.size(), 23); // with the bleeding, wash-out, recovered-water, correction-factor, mixer-performance and
                              // slump-difference test reports
    for (int i = 0; i < rs.size(); ++i) {
        EXPECT_NE(rs.text(i, "UPRINT_NM"), rs.text(i, "PRINT_NM"));
        EXPECT_TRUE(rs.text(i, "UPRINT_NM").endsWith(QStringLiteral("성적서")));
        EXPECT_EQ(rs.text(i, "DECIDE_COUNT"), "3");
        EXPECT_FALSE(rs.text(i, "DECIDE3").isEmpty());
    }
}

QC_INSTANTIATE_DB_SUITE(DemoDataTest);

} // namespace

} // namespace framework_judgement_test
