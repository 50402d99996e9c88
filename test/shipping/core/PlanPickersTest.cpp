/*
 * Checks how an editable cell of the shipping plan grid gets its choices and what a choice does to
 * the plan row. The first two tests need no database: one maps column names to pickers, the other
 * reads and writes row fields by column name. The database tests follow the path of a cell:
 * planPickList builds the list for a column and row, then planPickChosen takes a row index of that
 * list, returns the text for the edited cell and updates the related fields of the PlanRow. The
 * fixture starts with unfilled tables, so a test that wants data calls seed() first.
 */
#include "shipping/erpplan/core/PlanPickers.h"
#include "ErpPlanFixture.h"
#include "common/TestDb.h"
#include "framework/core/SiteConfig.h"

namespace shipping_plan_pickers_test {

using namespace shipping;
using namespace plantest;

namespace {

TEST(PlanPickersTest, EveryEditableColumnHasItsPicker)
{
    // The three pop fields have values only for PlanPicker::Pop entries, and popFilter may be
    // blank even there. Comparing them for the other pickers too proves that those entries carry
    // no leftover pop data.
    struct Case
    {
        const char* column;
        PlanPicker picker;
        const char* popKind;
        const char* popFilter;
        const char* popColumn;
    };
    const Case cases[] = {
        {"혼화재료1", PlanPicker::BlendMaterial, "", "", ""},
        {"혼화재료2", PlanPicker::BlendMaterial, "", "", ""},
        {"시멘트종류1", PlanPicker::CementType, "", "", ""},
        {"시멘트종류2", PlanPicker::CementType, "", "", ""},
        {"설계번호", PlanPicker::DesignNo, "", "", ""},
        {"설계코드", PlanPicker::DesignCode, "", "", ""},
        {"혼화제명", PlanPicker::Admixture, "", "", ""},
        {"콘크리트구분", PlanPicker::Pop, "콘크리트구분", "출력안함", "CON_GB"},
        {"공기량기준", PlanPicker::Pop, "공기량기준", "출력안함", "AIR_GM"},
        {"배합출력", PlanPicker::Pop, "배합출력", "", "BEAHAP_PRN"},
        {"회수수적용", PlanPicker::Pop, "회수수적용", "", "HESUSU_GUBUN"},
        {"염화물량", PlanPicker::None, "", "", ""},
        {"예정번호", PlanPicker::None, "", "", ""},
    };
    for (const Case& c : cases) {
        const PlanPickerEntry s = planPickerOf(QString::fromUtf8(c.column));
        EXPECT_EQ(s.picker, c.picker) << c.column;
        EXPECT_EQ(s.popKind, QString::fromUtf8(c.popKind)) << c.column;
        EXPECT_EQ(s.popFilter, QString::fromUtf8(c.popFilter)) << c.column;
        EXPECT_EQ(s.popColumn, QString::fromUtf8(c.popColumn)) << c.column;
    }
}

TEST(PlanPickersTest, RowValuesByColumnName)
{
    PlanRow r;
    // Each field receives its own column name plus a suffix, so two columns wired to the same or a
    // swapped member would show up as the wrong text below.
    for (const PlanRowField& f : planRowFields())
        EXPECT_TRUE(setPlanRowValue(r, QString::fromUtf8(f.column), QString::fromUtf8(f.column) + "값"));
    EXPECT_EQ(r.admixtureCode, "혼화제코드값");
    EXPECT_EQ(r.productKind, "제품구분코드값");
    EXPECT_EQ(planRowValue(r, "시멘트종류2"), "시멘트종류2값");
    // The plan number is not a settable column: writing it is refused with false, and reading it
    // gives an empty text, not an error.
    EXPECT_FALSE(setPlanRowValue(r, "예정번호", "1"));
    EXPECT_EQ(planRowValue(r, "예정번호"), "");
}

class PlanPickersDbTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the lines after it already use db.
        DbTest::SetUp();
        prepareErpPlanTables(*db);
        ctx.buMunCode = kDept;
        ctx.siteCode = kSite;
        CommonOption_SetOn(*db, kDept, "설계코드제품코드대체", "N");
    }
    void seed()
    {
        // The codes go in unsorted to prove the list's order. Code 0999 belongs to another product
        // and 0777 to site 00002, so neither may appear among the codes of product 300123.
        addRegister(*db, "D-1", "300123", "25-24-150", {"0150", "0123"});
        addRegister(*db, "D-1", "300124", "25-27-150", {"0999"});
        addRegister(*db, "D-1", "300123", "25-24-150", {"0777"}, "00002");
        // The blank flag is stored as NULL. D-1 (Y) and D-0 (NULL) count as in use, and only N
        // hides a number, here D-X.
        for (const auto& [no, inUse] : {std::pair{"D-1", "Y"}, {"D-0", ""}, {"D-X", "N"}})
            db->exec(
                "INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 사용유무) VALUES (?, ?, 3, ?, ?)",
                {kDept, kSite, no, inUse[0] ? QVariant(inUse) : QVariant()});
        // D-Z lies in another department and D-4 below has product kind 4 instead of 3; both must
        // stay out of the design number list.
        db->exec("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 사용유무) VALUES ('000000002', "
                 "'00001', 3, 'D-Z', "
                 "'Y')");
        db->exec(
            "INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 사용유무) VALUES (?, ?, 4, 'D-4', 'Y')",
            {kDept, kSite});
        // The range 0100 to 0199 holds both 0123 and 0150, so either design code leads to GGBS and
        // SLAG. It is inserted before 0001 to 0009, yet the list must show the lower range first.
        addRange(*db, "D-1", "0100", "0199", "GGBS", "", "OPC", "SLAG");
        addRange(*db, "D-1", "0001", "0009", "FA", "SF", "1종", "2종");
        db->exec("INSERT INTO 시멘트종류등록 VALUES ('02', '고로', '보통'), ('01', '보통', '')");
        db->exec("INSERT INTO 혼화제구분 VALUES ('B', '고성능'), ('A', '표준형')");
    }
    static PlanRow row() { return planRow("D-1", "0123"); }
    PlanContext ctx;
};

// Runs without seed(), so each source is empty and the list must carry the message for its own
// column.
TEST_P(PlanPickersDbTest, EmptySourcesGiveTheirMessageInsteadOfAList)
{
    const std::pair<const char*, const char*> cases[] = {
        {"혼화재료1", "등록된 자료가 없습니다 ERP모듈에서 혼화재료등록을 먼저하세요!"},
        {"시멘트종류2", "등록된 자료가 없습니다 ERP모듈에서 시멘트종류등록을 먼저하세요!"},
        {"설계번호", "등록된 자료가 없습니다 ERP모듈에서 시방배합표등록을 먼저하세요!"},
        {"설계코드", "제품코드에 맞는 설계코드가 시방배합표(영업)에 없습니다."},
        {"혼화제명", "등록된 자료가 없습니다 ERP모듈에서 혼화제등록을 먼저하세요!"},
    };
    for (const auto& [column, message] : cases) {
        const PickList list = planPickList(*db, ctx, QString::fromUtf8(column), row(), "");
        EXPECT_TRUE(list.rows.isEmpty()) << column;
        EXPECT_EQ(list.emptyMessage, QString::fromUtf8(message)) << column;
    }
}

TEST_P(PlanPickersDbTest, BlendMaterialRangeSetsBothBlendsAndCementTypes)
{
    seed();
    const PickList list = planPickList(*db, ctx, "혼화재료2", row(), "old2");
    EXPECT_EQ(list.caption, "혼화재료선택");
    EXPECT_EQ(list.columns,
              (QStringList{"시작설계코드", "마감설계코드", "혼화재료1", "혼화재료2", "시멘트종류1", "시멘트종류2"}));
    EXPECT_EQ(list.captions[1], "마감설게코드");
    // Stops the test here if the size is wrong, since the next lines index into the rows.
    ASSERT_EQ(list.rows.size(), 2);
    EXPECT_EQ(list.rows[0], (QStringList{"0001", "0009", "FA", "SF", "1종", "2종"}));
    EXPECT_TRUE(list.locateColumn.isEmpty());

    PlanRow r = row();
    // The return value belongs to the edited column, here the second blend; the other three values
    // of the range go into the row.
    EXPECT_EQ(planPickChosen(*db, ctx, "혼화재료2", r, list, 0), "SF");
    EXPECT_EQ(r.blend1, "FA");
    EXPECT_EQ(r.cement1, "1종");
    EXPECT_EQ(r.cement2, "2종");
    EXPECT_EQ(r.designCode, "0123"); // choosing a range derives nothing
}

TEST_P(PlanPickersDbTest, BlendMaterialListWithoutCementColumnsLeavesTheCementTypes)
{
    // Rebuilds the tables from SetUp with ranges that lack the cement columns. The list shrinks
    // from six columns to four, and the choice must then keep the row's cement types oc1 and oc2
    // instead of blanking them.
    prepareErpPlanTables(*db, {.cementInRanges = false});
    addRange(*db, "D-1", "0100", "0199", "GGBS", "FA");
    const PickList list = planPickList(*db, ctx, "혼화재료1", row(), "");
    EXPECT_EQ(list.columns.size(), 4);
    PlanRow r = row();
    EXPECT_EQ(planPickChosen(*db, ctx, "혼화재료1", r, list, 0), "GGBS");
    EXPECT_EQ(r.blend2, "FA");
    EXPECT_EQ(r.cement1, "oc1");
    EXPECT_EQ(r.cement2, "oc2");
}

TEST_P(PlanPickersDbTest, CementTypeAndAdmixtureWriteTheirPairs)
{
    seed();
    const PickList cement = planPickList(*db, ctx, "시멘트종류1", row(), "");
    EXPECT_EQ(cement.caption, "시멘트종류선택");
    ASSERT_EQ(cement.rows.size(), 2);
    EXPECT_EQ(cement.rows[0][0], "01");
    PlanRow r = row();
    // The list read for the first cement column also serves the second. Index 1 is code 02 with
    // the pair 고로 and 보통: the edited second cell gets 보통, and 고로 goes to cement1.
    EXPECT_EQ(planPickChosen(*db, ctx, "시멘트종류2", r, cement, 1), "보통");
    EXPECT_EQ(r.cement1, "고로");
    EXPECT_EQ(r.blend1, "old1");

    r.admixtureName = "고성능";
    const PickList admixture = planPickList(*db, ctx, "혼화제명", r, "");
    EXPECT_EQ(admixture.caption, "혼화제선택");
    EXPECT_EQ(admixture.columns, (QStringList{"혼화제코드", "혼화제명"}));
    EXPECT_EQ(admixture.locateColumn, "혼화제명");
    // The current text passed in is empty, so the place to stand on comes from the row's admixture
    // name.
    EXPECT_EQ(admixture.locateValue, "고성능");
    // Index 0 is code A although B was inserted first. The cell shows the name, while the matching
    // code is stored in the row.
    EXPECT_EQ(planPickChosen(*db, ctx, "혼화제명", r, admixture, 0), "표준형");
    EXPECT_EQ(r.admixtureCode, "A");
}

TEST_P(PlanPickersDbTest, DesignNumberListsTheDepartmentsUsedNumbersAndDerivesTheCode)
{
    seed();
    PlanRow r = row();
    r.designNo = "D-0";
    r.designCode = "";
    const PickList list = planPickList(*db, ctx, "설계번호", r, "D-0");
    EXPECT_EQ(list.caption, "설계번호선택");
    EXPECT_EQ(list.rows, (QList<QStringList>{{"D-0"}, {"D-1"}}));
    EXPECT_EQ(list.locateColumn, "설계번호");
    EXPECT_EQ(list.locateValue, "D-0");

    EXPECT_EQ(planPickChosen(*db, ctx, "설계번호", r, list, 1), "D-1");
    EXPECT_EQ(r.designNo, "D-1");
    EXPECT_EQ(r.designCode, "0123"); // the product's code in the register
    // The derived code 0123 falls in the range 0100 to 0199 of D-1, so picking a design number
    // also replaces the blends and cement types.
    EXPECT_EQ(r.blend1, "GGBS");
    EXPECT_EQ(r.cement2, "SLAG");

    // A register without 사용유무 lists every number of the department.
    prepareErpPlanTables(*db, {.inUse = false});
    for (const char* no : {"D-X", "D-1"})
        db->exec("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호) VALUES (?, ?, 3, ?)",
                 {kDept, kSite, no});
    // D-0 is gone because the tables were rebuilt, and D-1 comes first although it was inserted
    // last.
    EXPECT_EQ(planPickList(*db, ctx, "설계번호", r, "").rows, (QList<QStringList>{{"D-1"}, {"D-X"}}));
}

TEST_P(PlanPickersDbTest, DesignCodeListsTheProductsCodesAtTheSite)
{
    seed();
    PlanRow r = row();
    const PickList list = planPickList(*db, ctx, "설계코드", r, "");
    EXPECT_EQ(list.caption, "설계코드선택");
    EXPECT_EQ(list.columns, (QStringList{"설계코드", "규격명", "특기사항"}));
    EXPECT_EQ(list.rows, (QList<QStringList>{{"0123", "25-24-150", ""}, {"0150", "25-24-150", ""}}));
    EXPECT_EQ(list.locateValue, "0123");

    // Index 1 is 0150, which lies in the same range as 0123, so the blend changes from the row's
    // old value to GGBS.
    EXPECT_EQ(planPickChosen(*db, ctx, "설계코드", r, list, 1), "0150");
    EXPECT_EQ(r.designCode, "0150");
    EXPECT_EQ(r.blend1, "GGBS");

    // The row's values are bound: a quote in them finds nothing and breaks nothing.
    r.productCode = "0123' OR '1'='1";
    EXPECT_TRUE(planPickList(*db, ctx, "설계코드", r, "").rows.isEmpty());

    prepareErpPlanTables(*db, {.remark = false});
    addRegister(*db, "D-1", "300123", "25-24-150", {"0150"});
    // Starts from a fresh row, because the product code was overwritten with the quoted text
    // above.
    r = row();
    EXPECT_EQ(planPickList(*db, ctx, "설계코드", r, "").columns, (QStringList{"설계코드", "규격명"}));
}

// TEST_P bodies run only through an instantiation of their suite.
QC_INSTANTIATE_DB_SUITE(PlanPickersDbTest);

} // namespace

} // namespace shipping_plan_pickers_test
