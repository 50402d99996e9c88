// The product-inspection grids as declared, without a widget: which cells each kind types (readings, lots and
// strengths in the internal kinds; the issue columns and a hand-added row's plan number in the external ones), which
// stay grey, and a plan item picked for a row added by hand.
#include "shipping/product/core/ProductCheckLayout.h"
#include "framework/core/GridAccess.h"
#include "shipping/product/core/ProductCheckDay.h"
#include "shipping/product/core/ProductCheckGrids.h"

#include <gtest/gtest.h>

namespace shipping_product_check_layout_test {

using namespace shipping;

// Named, so that the helpers never meet another suite's in the unity build.
namespace productlayouttest {

class ProductCheckLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layout = productCheckLayout([this] { return internal; });
        for (const GridLayout& g : layout.grids) {
            grids.insert(g.grid, std::make_shared<QcGridModel>());
            productLayOutGrid(g, *grids[g.grid]);
        }
        // Two deliveries (the second added by hand) over an empty third row; two lots, the second not shown yet.
        QcGridModel& b = model("in_b_gr");
        b.setRowCount(4);
        for (int row : {1, 2})
            Grid_SetCellByCol(b, "KIND", row, "제품외부");
        Grid_SetCellByCol(b, "IN_GB", 2, "추가");
        QcGridModel& a = model("in_a_gr");
        a.setRowCount(3);
        Grid_SetCellByCol(a, "CHK_STR", 1, "Y");
    }
    QcGridModel& model(const char* name) { return *grids[QString::fromUtf8(name)]; }
    void showKind(bool in)
    {
        internal = in;
        QList<QcGridModel*> strengths;
        for (const QString& n : productStrengthGridNames())
            strengths << grids[n].get();
        productShowKindColumns(model("in_b_gr"), model("in_a_gr"), strengths, in);
    }

    bool internal = true;
    RecordLayout layout;
    QHash<QString, std::shared_ptr<QcGridModel>> grids;
};

TEST_F(ProductCheckLayout, EachKindTypesItsOwnCellsAndTheOthersAreGrey)
{
    struct Case
    {
        bool internal;
        const char* grid;
        const char* column;
        int row;
        bool typed;
        FieldColour colour;
    } cases[] = {
        // Internal: quantities and remarks of a delivery, the lot's readings and staff, the three specimen rows.
        {true, "in_b_gr", "ORDOUT_QT", 1, true, FieldColour::Plain},
        {true, "in_b_gr", "ORDOUT_QT", 3, false, FieldColour::Computed}, // the empty row holds no delivery
        {true, "in_b_gr", "ORD_NO", 2, false, FieldColour::Computed},
        {true, "in_b_gr", "CUST_NM", 1, false, FieldColour::Computed},
        {true, "in_a_gr", "SLUMP_1", 1, true, FieldColour::Plain},
        {true, "in_a_gr", "SLUMP_1", 2, false, FieldColour::Computed}, // a row without a shown lot
        {true, "in_a_gr", "MER_NM", 1, true, FieldColour::Lookup},
        {true, "in_a_gr", "LOT_DECISION", 1, false, FieldColour::Computed},
        {true, "in_a_gr", "OLD_LOT_IN_CD", 1, false, FieldColour::Computed},
        {true, "in_Kangdo28_gr", "N1", 3, true, FieldColour::Plain},
        {true, "in_Kangdo28_gr", "N1", 4, false, FieldColour::Computed}, // the average row
        {true, "in_Kangdo28_gr", "NAVG", 1, false, FieldColour::Computed},
        {true, "in_Kangdo28_gr", "CAR_NM", 1, true, FieldColour::Plain},
        // External: the issue columns, a hand-added row's plan number; lots and strengths only read.
        {false, "in_b_gr", "PRN_GB", 1, true, FieldColour::Lookup},
        {false, "in_b_gr", "PRN_DT", 1, true, FieldColour::Lookup},
        {false, "in_b_gr", "SUSIN_NM", 1, true, FieldColour::Plain},
        {false, "in_b_gr", "ORD_NO", 1, false, FieldColour::Computed},
        {false, "in_b_gr", "ORD_NO", 2, true, FieldColour::Plain},
        {false, "in_b_gr", "ORDOUT_QT", 1, false, FieldColour::Computed},
        {false, "in_a_gr", "SLUMP_1", 1, false, FieldColour::Computed},
        {false, "in_a_gr", "MER_NM", 1, false, FieldColour::Computed}, // a yellow lookup locked is grey
        {false, "in_a_gr", "LOCATED", 1, false, FieldColour::Computed},
        {false, "in_Kangdo28_gr", "N1", 1, false, FieldColour::Computed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.internal ? "internal " : "external ") + c.grid + " " + c.column + " " +
                     std::to_string(c.row));
        showKind(c.internal);
        const GridLayout& g = *layout.grid(QString::fromUtf8(c.grid));
        QcGridModel& m = model(c.grid);
        const int col = Grid_ColByName(m, QString::fromUtf8(c.column));
        ASSERT_GT(m.colWidth(col), 0);
        EXPECT_EQ(recordLayout::isTyped(g, m, col, c.row), c.typed);
        EXPECT_EQ(recordLayout::cellColour(g, m, col, c.row), c.colour);
    }
    // The header's option set is chosen in the internal kinds only.
    const GridLayout& head = *layout.grid("in_t_gr");
    TCellColRow option;
    Grid_NamedCell(model("in_t_gr"), "OPTION_NO", option);
    showKind(true);
    EXPECT_TRUE(recordLayout::isTyped(head, model("in_t_gr"), option.Col, option.Row));
    showKind(false);
    EXPECT_FALSE(recordLayout::isTyped(head, model("in_t_gr"), option.Col, option.Row));
    EXPECT_EQ(recordLayout::cellColour(head, model("in_t_gr"), option.Col, option.Row), FieldColour::Computed);
}

// The shipment grid holds the day's deliveries and gives them back as shown, the print tick as PRN_CHK. Before an
// external certificate a ticked delivery without a judged lot loses its tick (it is neither printed nor stored as
// issued) and is named to the user; an external tick fills the send date and issue type of an issuable row only.
TEST_F(ProductCheckLayout, ShipmentRowsRoundTripAndOnlyJudgedDeliveriesStayTickedForIssue)
{
    showKind(false);
    ProductDay day;
    for (const char* no : {"1", "2", "3"}) {
        ProductDelivery d;
        d.cells.set("KIND", "제품외부");
        d.cells.set("ORD_NO", QString::fromUtf8(no));
        d.cells.set("CUST_NM", "금강종합건설(주)");
        d.cells.set("PRN_CHK", "Y");
        ProductLot lot;
        lot.cells.set("LOT_NO", "1");
        d.lots << lot;
        day.deliveries << d;
    }
    day.deliveries[0].lots[0].cells.set("LOT_DECISION", "합격");
    day.deliveries[2].lots[0].cells.set("KANGDO_DECISION", "불합격");
    QcGridModel& b = model("in_b_gr");
    productShowDeliveries(b, day, 1);
    EXPECT_EQ(b.currentRow(), 2);
    ProductDay back = day;
    for (ProductDelivery& d : back.deliveries)
        d.cells = {};
    productCollectDeliveries(b, back);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(back.deliveries[i].cells, day.deliveries[i].cells) << i;

    const QStringList leftOut = productUnjudgedTicksCleared(b, day);
    EXPECT_EQ(leftOut, QStringList{"예정No 2 금강종합건설(주)"});
    EXPECT_EQ(productTickedRows(b, kProductPrintColumn, 3), (QList<int>{0, 2}));
    productCollectDeliveries(b, back);
    EXPECT_EQ(back.deliveries[1].cells.value("PRN_CHK"), "");
    EXPECT_EQ(back.deliveries[2].cells.value("PRN_CHK"), "Y");

    const struct
    {
        int row;
        bool internal;
        const char* sendDate;
        const char* issue;
    } ticks[] = {
        {1, false, "2026-03-11", "발행"}, // judged: issued on the header's send date
        {2, false, "", ""},               // nothing judged: not issued
        {3, true, "", ""},                // the internal kinds issue nothing
    };
    for (const auto& t : ticks) {
        SCOPED_TRACE(t.row);
        Grid_SetCellByCol(b, "PRN_DT", t.row, QString());
        Grid_SetCellByCol(b, "PRN_GB", t.row, QString());
        productPrintBoxClicked(b, day.deliveries[t.row - 1], t.row, true, t.internal, "2026-03-11");
        EXPECT_EQ(Grid_GetCellByCol(b, "PRN_DT", t.row), QString::fromUtf8(t.sendDate));
        EXPECT_EQ(Grid_GetCellByCol(b, "PRN_GB", t.row), QString::fromUtf8(t.issue));
    }
}

TEST(ProductPlanItem, APickedItemTakesAFreePlanNumberAndTheMixsStandards)
{
    ProductDay day;
    for (const char* no : {"1", "3", ""}) {
        ProductDelivery d;
        if (*no)
            d.cells.set("ORD_NO", QString::fromUtf8(no));
        d.cells.set("KIND", "제품외부");
        day.deliveries << d;
    }
    day.deliveries[2].cells.set("IN_GB", "추가");
    day.deliveries[2].cells.set("REMARK", "손으로 추가");
    day.deliveries[2].cells.set("SLUMP_ST", "120");
    ProductCells item;
    item.set("ORD_NO", "3");
    item.set("IN_CD", "P7");
    item.set("CUST_CD", "C1");
    item.set("CUST_NM", "가나건설");
    item.set("BEAHAPBI", "25-24-150");

    const ProductCells taken = productPlanItemTaken(day, 2, item);
    EXPECT_EQ(taken.value("ORD_NO"), "4"); // 3 is the first row's: the largest number plus one
    EXPECT_EQ(taken.value("ORD_IN_CD"), "P7");
    EXPECT_EQ(taken.value("SUSIN_CD"), "C1");
    EXPECT_EQ(taken.value("SUSIN_NM"), "가나건설");
    EXPECT_EQ(taken.value("BEAHAPBI"), "25-24-150");
    EXPECT_EQ(taken.value("SLUMP_ST"), "120");     // a standard the row holds stays
    EXPECT_FALSE(taken.value("AIR_GM").isEmpty()); // a blank one comes from the mix code
    EXPECT_EQ(taken.value("IN_GB"), "추가");
    EXPECT_FALSE(taken.values.contains("IN_CD"));  // the item's code is the plan's, not the delivery's
    EXPECT_FALSE(taken.values.contains("REMARK")); // the item's (empty) remark replaces the typed one

    // A free number stays as the plan gives it; the other deliveries are untouched.
    item.set("ORD_NO", "2");
    EXPECT_EQ(productPlanItemTaken(day, 2, item).value("ORD_NO"), "2");
    EXPECT_EQ(day.deliveries[0].cells.value("ORD_NO"), "1");
}

} // namespace productlayouttest

} // namespace shipping_product_check_layout_test
