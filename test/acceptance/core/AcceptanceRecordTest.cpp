/*
 * Opens acceptance records into the grids for header, sieves and items and checks what they then
 * show. Further tests fetch linked test results, recalculate the sieves after an edit and apply
 * the site options that relabel the header. The grids belong to the fixture, so opening a second
 * record in one test works on grids that are already filled, and one test depends on exactly that.
 */
#include "acceptance/core/AcceptanceRecord.h"
#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceProcedures.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/QualityItems.h"
#include "widgets/core/QcGridModel.h"

namespace acceptance_acceptance_record_test {

namespace {

const AcceptanceKey kKey{"000000000", "00001", "1-52P"};

class AcceptanceRecordTest : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
    void SetUp() override
    {
        DbTest::SetUp();
        registerAcceptanceProcedures();
    }
    QString open(const AcceptanceDef& def, const QString& code)
    {
        AcceptanceHeader_Layout(a, def);
        return AcceptanceRecord_Open(*db, def, kKey, code, a, c, d);
    }
    // Finds an item by its user code, starting at row 2 because the rows above hold no items.
    // Gives -1 when the opened record does not list the item.
    int itemRow(const AcceptanceDef& def, const QString& user)
    {
        for (int r = 2; r < d.rowCount(); ++r)
            if (Grid_GetCellByCol(d, def.items.userCd, r) == user)
                return r;
        return -1;
    }
    QcGridModel a, c, d;
};

} // namespace

TEST_P(AcceptanceRecordTest, DemoLotsOpenWithModulusGradingAndItems)
{
    struct Case
    {
        const AcceptanceDef* def;
        const char* code;
        const char* modulus;
        const char* standard;
    } cases[] = {
        {&AcceptanceDef_Fine(), "QC0000101DEMO00000001", "2.89", "KS F 2526"},
        {&AcceptanceDef_Coarse(), "QC0001401DEMO00000001", "6.46", "KS F 2527"},
    };
    for (const Case& k : cases) {
        const AcceptanceDef& def = *k.def;
        open(def, k.code);
        EXPECT_EQ(Grid_GetNamed(a, def.header.modulus), k.modulus) << k.code;
        EXPECT_EQ(Grid_GetNamed(a, "관련규격"), k.standard);
        EXPECT_EQ(Grid_GetNamed(a, def.header.grading), "합격");
        EXPECT_EQ(Grid_GetNamed(a, def.header.lotNo).left(2), def.kind == AggregateKind::Fine ? "S-" : "G-");
        const int fm = itemRow(def, "조립률(골재)");
        // The modulus item must be listed, and the check also stops a result of -1 from being used
        // as a row below.
        ASSERT_GT(fm, 1);
        // The modulus is shown in two places, the header field and the first trial of its item,
        // and both must agree: 2.89 for the fine lot, 6.46 for the coarse one.
        EXPECT_EQ(Grid_GetCellByCol(d, def.items.trial1, fm), k.modulus);
        EXPECT_EQ(Grid_GetCellByCol(d, def.items.decision, fm), "합격");
        EXPECT_EQ(Grid_GetCellByCol(d, "DECIMALSIZE", fm), "2");
    }
}

TEST_P(AcceptanceRecordTest, DemoItemsFetchTheDemoTestRecords)
{
    const AcceptanceDef& def = AcceptanceDef_Fine();
    open(def, "QC0000101DEMO00000001");
    // Material, date and lot are read from the header grid, so the record has to be open before
    // the key is built.
    TestFetchKey key{kKey.buMunCode,
                     kKey.subsiteCd,
                     kKey.productCd,
                     Grid_GetNamed(a, def.header.itemCd),
                     Grid_GetNamed(a, def.header.inspectionDate),
                     Grid_GetNamed(a, def.header.lotNo),
                     true};
    EXPECT_GE(TestResults_Fetch(*db, d, def.items, def.kind, key), 5);
    // Judging follows the fetch because the decisions checked below depend on the values it has
    // brought in.
    ItemRow_Judge(d, def.items, 0, Grid_GetNamed(a, def.header.grading), def.judge);
    const int density = itemRow(def, "절대건조밀도(잔골재)");
    EXPECT_EQ(Grid_GetCellByCol(d, "관련시험코드", density), "QCA000201202403010001");
    EXPECT_FALSE(Grid_GetCellByCol(d, "평균", density).isEmpty());
    EXPECT_EQ(Grid_GetCellByCol(d, "1회", itemRow(def, "유기불순물(골재)")), "연함");
    EXPECT_EQ(Grid_GetCellByCol(d, "판정", itemRow(def, "유기불순물(골재)")), "합격");
}

TEST_P(AcceptanceRecordTest, ARecordWithoutMassesDoesNotKeepTheModulusShownBefore)
{
    const AcceptanceDef& def = AcceptanceDef_Fine();
    open(def, "QC0000101DEMO00000001");
    ASSERT_EQ(Grid_GetNamed(a, "JORIP_VALUE"), "2.89");
    // This record has a material and a date but no sieve rows, so there is nothing to work out a
    // modulus from.
    db->exec("INSERT INTO QM_QC0_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, ITEM_CD, INSPT_DT) "
             "VALUES ('000000000', '00001', '1-52P', 'EMPTY', '1001', '2024-06-01')");
    // Called directly and not through the fixture's open, which would lay out the header again
    // first; here the header still shows 2.89, and opening the record must clear it.
    AcceptanceRecord_Open(*db, def, kKey, "EMPTY", a, c, d);
    EXPECT_EQ(Grid_GetNamed(a, "JORIP_VALUE"), "");
    EXPECT_EQ(Grid_GetCellByCol(d, "1회", itemRow(def, "조립률(골재)")), "");

    // Masses cleared on screen clear the modulus too.
    open(def, "QC0000101DEMO00000001");
    // The row labelled 조립률 is the modulus row and not a sieve, so it is left alone.
    for (int r = 2; r < c.rowCount(); ++r)
        if (Grid_GetCellByCol(c, "체크기", r) != "조립률")
            Grid_SetCellByCol(c, "남은량", r, QString());
    Acceptance_SieveRecalc(def, a, c, d, "1");
    EXPECT_EQ(Grid_GetNamed(a, "JORIP_VALUE"), "");
}

// googletest expands parameterised tests when the run starts, so the test defined after this macro
// is instantiated as well.
QC_INSTANTIATE_DB_SUITE(AcceptanceRecordTest);

TEST_P(AcceptanceRecordTest, OptionsRelabelTheHeaderAndAskForRecalculation)
{
    for (const AcceptanceDef* def : AcceptanceDefs()) {
        AcceptanceHeader_Layout(a, *def);
        // The last argument changes the answer: 화면초기화 gives 0, while an empty string gives 3, one
        // for each option named in the message below.
        EXPECT_EQ(AcceptanceOptions_Apply(*db, *def, kKey, a, "화면초기화"), 0);
        EXPECT_EQ(Grid_GetNamedOffset(a, def->header.lotNo, -1), "로트번호");
        EXPECT_EQ(AcceptanceOptions_Apply(*db, *def, kKey, a, QString()), 3)
            << "percent decimals, matching rule and print order";
        const QString lotOption = def->kind == AggregateKind::Fine ? "0000000961" : "0000000963";
        const QString remarkOption = def->kind == AggregateKind::Fine ? "0000000962" : "0000000964";
        // One setting holds two captions separated by a comma: the first goes to the lot number,
        // the second to the lot size, where 입고량 is shown spaced out as 입 고 량.
        db->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = '시료번호,입고량' WHERE CFG_CD = ?", {lotOption});
        db->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = '입고일자' WHERE CFG_CD = ?", {remarkOption});
        AcceptanceOptions_Apply(*db, *def, kKey, a, "화면초기화");
        EXPECT_EQ(Grid_GetNamedOffset(a, def->header.lotNo, -1), "시료번호");
        EXPECT_EQ(Grid_GetNamedOffset(a, def->header.lotSize, -1), "입 고 량");
        EXPECT_EQ(Grid_GetNamedOffset(a, def->header.remark, -1), "입고일자");
    }
}

} // namespace acceptance_acceptance_record_test
