// The relation record's digit settings read from its design, on every backend.
#include "common/TestDb.h"
#include "mixdesign/analysis/core/StrengthRelation.h"
#include "mixdesign/design/core/MixDesignProcedures.h"

namespace mixdesign_strength_relation_db_test {

using namespace mixdesign;

class StrengthRelationDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        registerMixDesignProcedures();
    }
    void setting(const QString& inCd, const QString& kind, const QString& name, const QString& value)
    {
        db->exec(
            "INSERT INTO QM_QCG_0001_CFG_KIJUN (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUNBUN, CFG_KIND, CFG_NM, "
            "CFG_VALUE) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
            {"D", "S", "1-52P", inCd, ++sunbun, kind, name, value});
    }
    int sunbun = 0;
};

TEST_P(StrengthRelationDb, DigitsOfTheDesign)
{
    const QString sosu = QStringLiteral("배합설계소수점설정");
    const QString chamgo = QStringLiteral("참고자료설정기준");
    const QString design = QStringLiteral("D1");
    setting(design, sosu, "W/C", "1자리");
    setting(design, sosu, "배합강도", "1자리");
    setting(design, sosu, "C/W A값", "2자리");
    setting(design, sosu, "C/W B값", "소수점0.5");
    setting(design, sosu, "W/C A값", "4자리");
    setting(design, sosu, "W/C B값", "정수");
    setting(design, sosu, "표준편차", "2자리");
    setting(design, sosu, "평균값", "1자리");
    setting(design, sosu, "관계식XI,YI소수점", "5자리"); // a name of the other set: not read from this one
    setting(design, chamgo, "관계식XI,YI소수점", "3자리");
    setting(design, chamgo, "강도시료수", "3");
    // Another design's rows stay out.
    setting("D2", sosu, "W/C", "3자리");
    setting("D2", chamgo, "강도시료수", "0");

    const RelationDigits d = Digits_Load(*db, "D", "S", "1-52P", design, RelationDigits());
    EXPECT_EQ(d.wc, "%4.1f");
    EXPECT_EQ(d.kangdo, "%5.1f");
    EXPECT_EQ(d.cwA, "%4.2f");
    EXPECT_EQ(d.cwB, "%4.1f");
    EXPECT_EQ(d.wcA, "%4.4f");
    EXPECT_EQ(d.wcB, "%4.0f");
    EXPECT_EQ(d.sd, "%6.2f");
    EXPECT_EQ(d.avg, "%6.1f");
    EXPECT_EQ(d.sdRule, "2자리");
    EXPECT_EQ(d.avgRule, "1자리");
    EXPECT_EQ(d.xy, "%5.3f");
    EXPECT_EQ(d.specimens, 3);

    // A design without a row keeps what the form held; a count of 0 prints all nine.
    const RelationDigits other = Digits_Load(*db, "D", "S", "1-52P", "D2", d);
    EXPECT_EQ(other.wc, "%4.3f");
    EXPECT_EQ(other.cwA, "%4.2f");
    EXPECT_EQ(other.xy, "%5.3f");
    EXPECT_EQ(other.sdRule, "2자리");
    EXPECT_EQ(other.specimens, 9);
    // Nothing read yet: every format empty.
    const RelationDigits none = Digits_Load(*db, "D", "S", "1-52P", "D3", RelationDigits());
    EXPECT_TRUE(none.wc.isEmpty() && none.xy.isEmpty() && none.avg.isEmpty());
    EXPECT_EQ(none.specimens, 9);
}

QC_INSTANTIATE_DB_SUITE(StrengthRelationDb);

} // namespace mixdesign_strength_relation_db_test
