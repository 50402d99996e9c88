// Picking products for a design number, on SQLite, PostgreSQL and PostgreSQL through ODBC: the list holds the kind's
// products in use of the department (사용유무 "N" left out, no flag listed) in product-code or size-name order
// (-80 before -150); "12" finds 300012; the marks; and the rows handed to the detail rows: the free default code, the
// highest + 1 once that row is saved, the design number's highest + 1 where another product holds the default
// ("0007" after "0006"), nothing when nothing is marked, and nothing written before the detail rows are saved.
#include "shipping/register/core/ProductSearch.h"
#include "DetailRowsText.h"
#include "ErpPlanFixture.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/core/DetailRegister.h"

namespace productsearchtest {

using namespace shipping;

const QString kD = plantest::kDept, kS = QStringLiteral("00002");

class ProductSearchTest : public ::testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        const bool odbc = GetParam() == "PgViaOdbc";
        local = qctest::openFreshDb(odbc ? "PostgreSQL" : GetParam());
        for (const char* t : {"시방배합표", "시방배합표디테일", "시방배합표디테일_SequenceNumbers", "제품등록"})
            local->exec("DELETE FROM " + QString::fromUtf8(t));
        ensureDetailColumns(*local);
        if (odbc) {
            QString error;
            viaOdbc = plantest::openPgViaOdbc(&error);
            ASSERT_TRUE(viaOdbc) << error.toStdString();
        }
    }
    qcdb::QcDatabase& erp() { return viaOdbc ? *viaOdbc : *local; }
    void product(const QString& code, const QString& sizeName, const QVariant& inUse = {}, const QString& dept = kD)
    {
        local->exec("INSERT INTO 제품등록 (부문코드, 제품코드, 제품명, 호칭, 규격명, 사용유무) VALUES (?, ?, '레미콘', "
                    "'보통', ?, ?)",
                    {dept, code, sizeName, inUse});
    }
    void detail(const QString& product, const QString& code, const QString& site = kS)
    {
        local->exec(
            "INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 일련번호, 제품코드, 설계코드) "
            "VALUES (?, ?, 3, '25-01', 0, ?, ?)",
            {kD, site, product, code});
    }
    QStringList column(const erpgrid::ErpRows& rows, const char* field)
    {
        QStringList out;
        for (int r = 0; r < rows.rowCount(); ++r)
            out << rows.text(r, QString::fromUtf8(field));
        return out;
    }
    QStringList stored() { return plantest::storedDetailRows(*local, kD, kS); }
    void mark(erpgrid::ErpRows& list, const QString& productCode)
    {
        const int r = list.locate("제품코드", productCode);
        ASSERT_GE(r, 0) << productCode.toStdString();
        productSearchToggle(list, r);
    }
    RegisterScope scope{kD, kS, 3};
    DetailDesign design{kD, kS, 3, QStringLiteral("레미콘"), QStringLiteral("25-01")};
    std::unique_ptr<qcdb::QcDatabase> local, viaOdbc;
};

TEST_P(ProductSearchTest, ListsTheKindsProductsInUseInEitherOrder)
{
    product("300012", "25-24-150");
    product("300124", "25-24-80", "Y");
    product("300125", "25-24-120", "N");
    product("300126", "25-21-150", "");
    product("200001", "25-24-8");
    product("300127", "25-24-8", {}, "000000002");
    detail("300124", "0124");

    erpgrid::ErpRows list;
    openProductSearchRows(erp(), scope, "25-01", ProductSearchOrder::ProductCode, list);
    EXPECT_EQ(column(list, "제품코드"), QStringList({"300012", "300124", "300126"}));
    QStringList shown;
    for (const erpgrid::ErpField& f : list.fields())
        if (f.visible)
            shown << f.name;
    EXPECT_EQ(shown, QStringList({"선택", "제품코드", "제품명", "호칭", "규격명"}));
    EXPECT_EQ(column(list, "설계코드"), QStringList({"0012", "0124", "0126"}));
    EXPECT_EQ(column(list, "설계코드존재"), QStringList({" ", "Y", " "}));

    openProductSearchRows(erp(), scope, "25-01", ProductSearchOrder::SizeName, list);
    EXPECT_EQ(column(list, "규격명"), QStringList({"25-21-150", "25-24-80", "25-24-150"}));
    EXPECT_EQ(column(list, "정렬규격명"), QStringList({"25-21-150", "25-24-080", "25-24-150"}));

    // The search: by product code the kind code and the text padded to five ("12" is 300012), by size name as typed;
    // whole values, without regard to case.
    struct Case
    {
        ProductSearchOrder order;
        const char* typed;
        const char* found; // the product code of the row found; "" for none
    };
    for (const Case& c : {Case{ProductSearchOrder::ProductCode, "12", "300012"},
                          {ProductSearchOrder::ProductCode, "300124", "300124"},
                          {ProductSearchOrder::ProductCode, "1", ""},
                          {ProductSearchOrder::SizeName, "25-24-80", "300124"},
                          {ProductSearchOrder::SizeName, "25-24-8", ""}}) {
        const int r = productSearchFind(list, c.order, 3, QString::fromUtf8(c.typed));
        EXPECT_EQ(r < 0 ? QString() : list.text(r, "제품코드"), QString::fromUtf8(c.found)) << c.typed;
    }
}

TEST_P(ProductSearchTest, MarkedProductsJoinTheDetailRowsWithTheirCodes)
{
    product("300123", "25-24-150");
    product("310006", "25-24-80");
    product("300200", "25-21-120");
    detail("300006", "0006");
    erpgrid::ErpRows detailRows, list;
    openDetailRows(erp(), design, DetailOrder::ProductCode, detailRows);
    openProductSearchRows(erp(), scope, "25-01", ProductSearchOrder::ProductCode, list);

    // Nothing marked: nothing added.
    EXPECT_EQ(appendMarkedProducts(erp(), scope, "25-01", list, detailRows), 0);
    EXPECT_EQ(detailRows.rowCount(), 1);

    // Space twice takes the mark off again; "전체선택" on and off.
    mark(list, "300200");
    mark(list, "300200");
    productSearchMarkAll(list, true);
    EXPECT_EQ(column(list, "선택"), QStringList({"Y", "Y", "Y"}));
    productSearchMarkAll(list, false);
    mark(list, "300123");
    mark(list, "310006");
    EXPECT_EQ(column(list, "선택"), QStringList({"Y", " ", "Y"}));

    // 300123's default code is free; 310006's default 0006 is held by 300006: the design number's highest + 1.
    EXPECT_EQ(appendMarkedProducts(erp(), scope, "25-01", list, detailRows), 2);
    ASSERT_EQ(detailRows.rowCount(), 3);
    QStringList added;
    for (int r = 1; r < 3; ++r)
        added << detailRows.text(r, "제품코드") + " " + detailRows.text(r, "등록제품코드") + " " +
                     detailRows.text(r, "설계코드") + " " + detailRows.text(r, "규격명") + " " +
                     detailRows.text(r, "호칭");
    EXPECT_EQ(added, QStringList({"0123 300123 0123 25-24-150 보통", "0006 310006 0007 25-24-80 보통"}));
    EXPECT_EQ(stored(), QStringList({"300006/0006#0"})) << "nothing is written before the detail rows are saved";

    EXPECT_TRUE(saveDetailRows(erp(), design, detailRows).clashes.isEmpty());
    EXPECT_EQ(stored(), QStringList({"300006/0006#0", "300123/0123#0", "310006/0007#1"}));

    // Once saved, the same product again gets its highest code + 1.
    openDetailRows(erp(), design, DetailOrder::ProductCode, detailRows);
    openProductSearchRows(erp(), scope, "25-01", ProductSearchOrder::ProductCode, list);
    EXPECT_EQ(list.text(list.locate("제품코드", "300123"), "설계코드존재"), "Y");
    mark(list, "300123");
    EXPECT_EQ(appendMarkedProducts(erp(), scope, "25-01", list, detailRows), 1);
    EXPECT_EQ(detailRows.text(detailRows.rowCount() - 1, "설계코드"), "0124");
}

TEST(ProductSearchNames, CaptionOrderAndIniStem)
{
    EXPECT_EQ(productKindNameOfCaption("레미콘 제품코드 등록하기"), "레미콘");
    EXPECT_EQ(productKindNameOfCaption(" 아스콘제품코드 등록하기"), "아스콘");
    EXPECT_EQ(productSearchIniStem("레미콘"), "레미콘시방배합표제품코드등록");
    EXPECT_EQ(productSearchOrderFromText("규격명"), ProductSearchOrder::SizeName);
    EXPECT_EQ(productSearchOrderFromText(""), ProductSearchOrder::ProductCode);
    EXPECT_EQ(productSearchOrderText(ProductSearchOrder::SizeName), "규격명");
}

INSTANTIATE_TEST_SUITE_P(Erp, ProductSearchTest, ::testing::ValuesIn(plantest::erpBackends()),
                         [](const auto& info) { return info.param; });

} // namespace productsearchtest
