/*
 * Checks how a plan row gets its design code and its blend materials. The plain tests cover the
 * text rules: padding to four characters, the digit put in at a position, and the key for the
 * blend ranges. The database tests then follow a row through the register of design codes and the
 * blend ranges, first one lookup at a time, then through a typed cell and a bulk copy that join
 * both steps. Department, site and position rule travel in the context, while the substitute
 * option and the blend rule are read from the database, so a test must store them before the call.
 */
#include "shipping/erpplan/core/PlanCellRules.h"
#include "ErpPlanFixture.h"
#include "common/TestDb.h"
#include "framework/core/SiteConfig.h"

#include <optional>

namespace shipping_plan_cell_rules_test {

using namespace shipping;
using namespace plantest;

namespace {

// The code is trimmed, filled with zeros on the left and cut to its last four characters, so 20481
// loses its 2 and letters pass through. An empty code stays empty instead of becoming 0000.
TEST(PlanCellRulesTest, DesignCodeIsRightJustifiedToFourCharacters)
{
    const std::pair<const char*, const char*> cases[] = {
        {"7", "0007"}, {"20481", "0481"}, {"45", "0045"}, {"0481", "0481"}, {" 12 ", "0012"}, {"", ""}, {"A1", "00A1"},
    };
    for (const auto& [typed, stored] : cases)
        EXPECT_EQ(normaliseDesignCode(QString::fromUtf8(typed)), QString::fromUtf8(stored)) << typed;
}

// The rule counts positions from the right: 1 is the last character and 4 the first. Rule 2 with
// digit 5 turns 0123 into 0153. Rules 0 and -1 leave the product code as it is.
TEST(PlanCellRulesTest, SubstituteTakesTheDigitAtThePositionTheRuleFixes)
{
    struct Case
    {
        int rule;
        const char* digit;
        const char* product;
        const char* substitute;
    };
    const Case cases[] = {
        {0, "5", "0123", "0123"},
        {1, "5", "0123", "0125"},
        {2, "5", "0123", "0153"},
        {3, "5", "0123", "0523"},
        {4, "5", "0123", "5123"},
        {-1, "5", "0123", "0123"},
        // A position without a single digit fixes nothing.
        {2, "", "0123", "0123"},
        {2, "x", "0123", "0123"},
        {2, "55", "0123", "0123"},
        // A short product code is right-justified first, so the position always exists.
        {4, "9", "12", "9012"},
    };
    for (const Case& c : cases) {
        PlanContext ctx;
        ctx.positionRule = c.rule;
        ctx.positionDigit = QString::fromUtf8(c.digit);
        EXPECT_EQ(substituteDesignCode(c.product, ctx), QString::fromUtf8(c.substitute))
            << c.rule << " " << c.digit << " " << c.product;
    }
    // A four-character product code gets 30 in front; a longer one is cut to its last six
    // characters, so 9990123 gives 990123.
    EXPECT_EQ(erpProductCode("0123"), "300123");
    EXPECT_EQ(erpProductCode("9990123"), "990123");
}

// The rule picks the source of the key, which is then padded to four: the last digit of 0123 gives
// 0003, its last two give 0023. An unknown or empty rule uses the whole design code. No value at
// all, as for 수동적용, differs from an empty key, which only says that the design code was blank.
TEST(PlanCellRulesTest, BlendKeyFollowsTheDesignatedItem)
{
    struct Case
    {
        const char* rule;
        const char* design;
        const char* product;
        std::optional<QString> key;
    };
    const Case cases[] = {
        {"설계코드끝번호기준", "0123", "0456", QString("0003")},
        {"설계코드끝2자리기준", "0123", "0456", QString("0023")},
        {"제품코드기준", "0123", "0456", QString("0456")},
        {"제품코드기준", "0123", "12", QString("0012")},
        {"", "123", "0456", QString("0123")},
        {"다른기준", " 0777 ", "0456", QString("0777")},
        {"설계코드끝번호기준", "", "0456", QString("")},
        {"수동적용", "0123", "0456", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(blendKey(QString::fromUtf8(c.rule), QString::fromUtf8(c.design), QString::fromUtf8(c.product)), c.key)
            << c.rule << " " << c.design;
}

// The register of the plant (site 00001) and of another site, and the blend-material ranges of D-1.
class PlanRulesDbTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        prepareErpPlanTables(*db);
        // The order of the codes matters: 0101 comes first and is what a lookup falls back on.
        // Product 0123 is registered under its six-character form 300123.
        addRegister(*db, "D-1", "300123", "25-24-150", {"0101", "0123", "0150", "0153"});
        addRegister(*db, "D-1", "300120", "25-21-150", {"0120"});
        // D-2 exists only at site 00002, so a lookup for the context's site must come back empty.
        addRegister(*db, "D-2", "300123", "25-24-150", {"0001"}, "00002");
        // The first range catches keys made of a last digit, such as 0003. The other two overlap
        // from 0120 to 0130, which lets the tests check which one wins.
        addRange(*db, "D-1", "0001", "0009", "FA", "SF", "1종", "");
        addRange(*db, "D-1", "0100", "0199", "GGBS", "", "OPC", "SLAG");
        addRange(*db, "D-1", "0120", "0130", "X", "Y", "C1", "C2");
        ctx.buMunCode = kDept;
        ctx.siteCode = kSite;
    }
    // Stores the option in the database for the context's department; DesignCode_Lookup finds it
    // there, not in ctx.
    void setSubstitute(const QString& yn) { CommonOption_SetOn(*db, kDept, "설계코드제품코드대체", yn); }
    static PlanRow row(const QString& designNo, const QString& designCode, const QString& product = "0123")
    {
        return planRow(designNo, designCode, product);
    }
    // Every test gets a new fixture object, so a position rule set in one test does not reach the
    // next; within a test it stays until it is set again.
    PlanContext ctx;
};

// The lookup is given the row's present code and returns the one to use, with an empty text when
// nothing fits. The table runs through the position rule, the register and the substitute option
// together.
TEST_P(PlanRulesDbTest, DesignCodeOfAProduct)
{
    struct Case
    {
        int rule;
        const char* digit;
        const char* designNo;
        const char* product;
        const char* current;
        const char* substitute; // 설계코드제품코드대체
        const char* expected;
    };
    // Without a rule, a present code the register lacks gives the first registered one, so 0999
    // becomes 0101, while an empty present code gives the product's own, 0123.
    const Case cases[] = {
        // No rule: the current code when the register has it, else the substitute when it has that, else its first.
        {0, "", "D-1", "0123", "0153", "N", "0153"},
        {0, "", "D-1", "0123", "0999", "N", "0101"},
        {0, "", "D-1", "0123", "", "N", "0123"},
        {0, "", "D-1", "0120", "", "N", "0120"},
        // 십단위 with 5: only codes whose third character is 5, the substitute 0153 preferred over the current code.
        {2, "5", "D-1", "0123", "0101", "N", "0153"},
        {2, "5", "D-1", "0123", "0150", "N", "0153"},
        // 천단위 with 0: every code qualifies; the substitute wins.
        {4, "0", "D-1", "0123", "0150", "N", "0123"},
        // No code with 7 as its fourth character: the substitute only when the option lets it stand in.
        {1, "7", "D-1", "0123", "", "N", ""},
        {1, "7", "D-1", "0123", "", "Y", "0127"},
        // A position chosen without its digit is no rule.
        {2, "", "D-1", "0123", "0101", "N", "0101"},
        // No register row: the product code stands in only with "Y".
        {0, "", "D-9", "0123", "0150", "Y", "0123"},
        {0, "", "D-9", "0123", "0150", "N", ""},
        // Another site's register does not count.
        {0, "", "D-2", "0123", "", "N", ""},
        // The design number is a value, never pasted into the statement.
        {0, "", "D-1' OR '1'='1", "0123", "", "N", ""},
        {0, "", "D-1", "0123' OR '1'='1", "", "N", ""},
        // Nothing without a design number or a product.
        {0, "", "", "0123", "0150", "Y", ""},
        {0, "", "D-1", "", "0150", "Y", ""},
    };
    for (const Case& c : cases) {
        // All three settings are written for every case, since both the option row and ctx keep
        // the values of the case before.
        setSubstitute(c.substitute);
        ctx.positionRule = c.rule;
        ctx.positionDigit = QString::fromUtf8(c.digit);
        EXPECT_EQ(DesignCode_Lookup(*db, ctx, QString::fromUtf8(c.designNo), QString::fromUtf8(c.product),
                                    QString::fromUtf8(c.current)),
                  QString::fromUtf8(c.expected))
            << "rule " << c.rule << c.digit << " " << c.designNo << " " << c.product << " current " << c.current << " "
            << c.substitute;
    }
}

// SetUp stores no substitute option and this test must not either: the lookup itself has to add
// the row. The empty result agrees with N, as D-9 has no register row and the product code may not
// stand in.
TEST_P(PlanRulesDbTest, MissingSubstituteOptionIsCreatedAsNo)
{
    EXPECT_EQ(DesignCode_Lookup(*db, ctx, "D-9", "0123", ""), "");
    EXPECT_EQ(db->scalar("SELECT Code_Value FROM 공통옵션 WHERE 부문코드 = ? AND Code_Name = ?",
                         {kDept, QStringLiteral("설계코드제품코드대체")})
                  .toString(),
              "N");
}

TEST_P(PlanRulesDbTest, BlendMaterialsOfTheRangeEnclosingTheKey)
{
    struct Case
    {
        const char* rule; // nullptr: no designated item
        const char* designNo;
        const char* code;
        const char* product;
        // When false, the row keeps the old1, old2, oc1 and oc2 that planRow gave it. When true,
        // all four are overwritten, also with empty values: for 0150 the range has no second
        // blend, so old2 is cleared.
        bool applied;
        const char* blend1;
        const char* blend2;
        const char* cement1;
        const char* cement2;
    };
    const Case cases[] = {
        {"설계코드끝번호기준", "D-1", "0123", "0123", true, "FA", "SF", "1종", ""},
        // Two ranges enclose 0120: the one starting at the key wins over the first.
        {nullptr, "D-1", "0120", "0123", true, "X", "Y", "C1", "C2"},
        {nullptr, "D-1", "0150", "0123", true, "GGBS", "", "OPC", "SLAG"},
        // Two ranges enclose 0123 and neither starts at it: the first of the order.
        {"제품코드기준", "D-1", "0999", "0123", true, "GGBS", "", "OPC", "SLAG"},
        {"설계코드끝2자리기준", "D-1", "0128", "0123", false, "old1", "old2", "oc1", "oc2"},
        {"수동적용", "D-1", "0123", "0123", false, "old1", "old2", "oc1", "oc2"},
        {nullptr, "D-1", "0500", "0123", false, "old1", "old2", "oc1", "oc2"},
        {nullptr, "", "0123", "0123", false, "old1", "old2", "oc1", "oc2"},
        {nullptr, "D-1", " ", "0123", false, "old1", "old2", "oc1", "oc2"},
        {nullptr, "D-1'--", "0123", "0123", false, "old1", "old2", "oc1", "oc2"},
    };
    for (const Case& c : cases) {
        // Removes the rule of the case before, so that a case with a null rule really runs without
        // a designated item.
        db->exec("DELETE FROM 지정사항");
        if (c.rule)
            setBlendRule(*db, QString::fromUtf8(c.rule));
        PlanRow r = row(QString::fromUtf8(c.designNo), QString::fromUtf8(c.code), QString::fromUtf8(c.product));
        // A copy taken before the call, to show that applying blends leaves the design code and
        // design number alone.
        const PlanRow before = r;
        EXPECT_EQ(BlendMaterial_Apply(*db, ctx, r), c.applied) << (c.rule ? c.rule : "-") << " " << c.code;
        EXPECT_EQ(r.blend1, QString::fromUtf8(c.blend1)) << c.code;
        EXPECT_EQ(r.blend2, QString::fromUtf8(c.blend2)) << c.code;
        EXPECT_EQ(r.cement1, QString::fromUtf8(c.cement1)) << c.code;
        EXPECT_EQ(r.cement2, QString::fromUtf8(c.cement2)) << c.code;
        EXPECT_EQ(r.designCode, before.designCode);
        EXPECT_EQ(r.designNo, before.designNo);
    }
}

// The rule and the ranges are the program's department's, whatever department the plan row carries.
TEST_P(PlanRulesDbTest, RuleAndRangesAreTheProgramsDepartments)
{
    // Were this department's 수동적용 used, there would be no key and the call would return false.
    // With the context's department no rule is set, so key 0150 falls in 0100 to 0199 and gives
    // GGBS.
    db->exec("INSERT INTO 지정사항 (부문코드, 제품구분코드, 지정코드, 지정사항, 지정내용) VALUES ('000000002', "
             "'103', '01', '혼합재적용기준', '수동적용')");
    PlanRow r = row("D-1", "0150");
    r.buMunCode = "000000002";
    ASSERT_TRUE(BlendMaterial_Apply(*db, ctx, r));
    EXPECT_EQ(r.blend1, "GGBS");
}

TEST_P(PlanRulesDbTest, RangesWithoutCementTypesLeaveTheRowsCementTypes)
{
    // SetUp has built the tables with cement types; this builds them again without, so the range
    // has to be added afterwards. FA as second blend shows that the new range answered, since the
    // one in SetUp has none there.
    prepareErpPlanTables(*db, {.cementInRanges = false});
    addRange(*db, "D-1", "0100", "0199", "GGBS", "FA");
    PlanRow r = row("D-1", "0150");
    ASSERT_TRUE(BlendMaterial_Apply(*db, ctx, r));
    EXPECT_EQ(r.blend1, "GGBS");
    EXPECT_EQ(r.blend2, "FA");
    EXPECT_EQ(r.cement1, "oc1");
    EXPECT_EQ(r.cement2, "oc2");
}

// A warning does not reject the code: 7 is stored as 0007 and, though the register lacks it, the
// key 0007 lies in 0001 to 0009 and brings FA. The code 20481 becomes 0481, which no range
// encloses, so old1 stays. Blank input is kept as typed, without warning or new blends.
TEST_P(PlanRulesDbTest, TypedCellsKeepTheCodeWarnAndDeriveOnlyFromTheDesignCode)
{
    struct Case
    {
        const char* column;
        const char* value;
        const char* standard;
        const char* designCode;
        const char* warning;
        const char* blend1;
    };
    const QString noStandard = designCodeNoStandardWarning();
    const QString noMatch = designCodeNoMatchWarning();
    const Case cases[] = {
        {"설계코드", "7", "25-24-150", "0007", "일치되는 설계코드가 없습니다.", "FA"},
        {"설계코드", "20481", "25-24-150", "0481", "일치되는 설계코드가 없습니다.", "old1"},
        {"설계코드", "153", "25-24-150", "0153", "", "GGBS"},
        {"설계코드", "0153", "99-99-999", "0153", "규격명과 일치되는 설계코드가 없습니다.", "GGBS"},
        {"설계코드", "", "25-24-150", "", "", "old1"},
        {"설계코드", "  ", "25-24-150", "  ", "", "old1"},
    };
    for (const Case& c : cases) {
        // Each case starts from 0101 and the old blends, so a changed value can only come from the
        // typed cell.
        PlanRow r = row("D-1", "0101");
        r.standardName = QString::fromUtf8(c.standard);
        const CellEditResult result =
            planCellTyped(*db, ctx, r, QString::fromUtf8(c.column), QString::fromUtf8(c.value));
        EXPECT_EQ(r.designCode, QString::fromUtf8(c.designCode)) << c.value;
        EXPECT_EQ(result.warning, QString::fromUtf8(c.warning)) << c.value;
        EXPECT_EQ(r.blend1, QString::fromUtf8(c.blend1)) << c.value;
    }
    // The table above compares with literal texts; these two lines tie the same texts to the
    // functions that supply them.
    EXPECT_EQ(noMatch, "일치되는 설계코드가 없습니다.");
    EXPECT_EQ(noStandard, "규격명과 일치되는 설계코드가 없습니다.");

    // A typed design number derives nothing: picked, D-2 would find no code at this site and empty the design code.
    setSubstitute("N");
    PlanRow typed = row("D-1", "0150");
    PlanRow expected = typed;
    expected.designNo = "D-2";
    EXPECT_TRUE(planCellTyped(*db, ctx, typed, "설계번호", "D-2").warning.isEmpty());
    // Compares the whole rows, so a change to a code, blend or cement type would fail here as
    // well.
    EXPECT_EQ(typed, expected);
}

TEST_P(PlanRulesDbTest, BulkCopyGivesEveryRowItsOwnCodeAndBlendsAndIsUnsaved)
{
    setSubstitute("N");
    // The four rows differ in what the lookup finds under D-1. 0153 is registered and stays; an
    // empty code becomes 0123; 0777 is unknown for product 0120 and becomes its only code, 0120;
    // product 0555 has no register row, so its code is emptied.
    QList<PlanRow> rows = {row("", "0153"), row("D-0", ""), row("D-0", "0777", "0120"), row("", "0555", "0555")};
    const BulkCopyResult result = copyDesignNumber(*db, ctx, rows, "D-1");
    EXPECT_EQ(result.changedRows, (QList<int>{0, 1, 2, 3}));
    EXPECT_TRUE(result.unsaved());
    const QStringList codes = {"0153", "0123", "0120", ""};
    // The blends follow the new codes: 0153 and 0123 take the range from 0100, 0120 takes the
    // range that starts at it, and the last row, left without a code, keeps old1 and oc1.
    const QStringList blends = {"GGBS", "GGBS", "X", "old1"};
    const QStringList cements = {"OPC", "OPC", "C1", "oc1"};
    for (int i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].designNo, "D-1") << i;
        EXPECT_EQ(rows[i].designCode, codes[i]) << i;
        EXPECT_EQ(rows[i].blend1, blends[i]) << i;
        EXPECT_EQ(rows[i].cement1, cements[i]) << i;
    }

    QList<PlanRow> none;
    // With no rows nothing was changed, so the copy must not mark the plan as unsaved.
    EXPECT_FALSE(copyDesignNumber(*db, ctx, none, "D-1").unsaved());
}

// Runs the PlanRulesDbTest cases on the test databases; the plain PlanCellRulesTest cases need no
// database and are not part of it.
QC_INSTANTIATE_DB_SUITE(PlanRulesDbTest);

} // namespace

} // namespace shipping_plan_cell_rules_test
