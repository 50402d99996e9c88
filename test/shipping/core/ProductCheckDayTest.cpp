// The day's deliveries taken from the QC day plan and the lots a delivery is cut into, over value objects.
#include "shipping/product/core/ProductCheckDay.h"

#include <gtest/gtest.h>

namespace shipping_product_check_day_test {

using namespace shipping;

// Named, so that the helpers never meet another suite's in the unity build.
namespace productdaytest {

qcdb::RowSet items(const QList<QStringList>& rows)
{
    qcdb::RowSet rs;
    rs.columns = {"CHK", "ORD_NO", "IN_CD", "BEAHAPBI", "ORDOUT_QT", "AIR_GM", "CUST_NM"};
    for (const QStringList& r : rows) {
        QVariantList v;
        for (const QString& s : r)
            v << s;
        rs.rows << v;
    }
    return rs;
}

ProductDay emptyDay()
{
    ProductDay d;
    d.ordDt = "2026-03-10";
    d.kind = "제품내부";
    return d;
}

TEST(ProductPlanImportTest, TicksDecideAndPlanNumbersFindTheirRows)
{
    ProductDay day = emptyDay();
    EXPECT_EQ(productPlanImport(day, {}).message, "등록된 출하예정표가 없습니다.!");
    EXPECT_EQ(productPlanImport(day, items({{"N", "1", "I1", "25-24-150", "100", ""}})).message,
              "Y로 체크된 출하예정표가 없습니다.");
    EXPECT_TRUE(day.deliveries.isEmpty());

    // The free row of an empty day is filled first; an item's own air standard wins over the mix code's.
    day.deliveries << ProductDelivery{};
    PlanImportResult r = productPlanImport(
        day, items({{"Y", "2", "I2", "25-24-150", "100", ""}, {"Y", "1", "I1", "25-30-150", "200", "5.0 ± 1.5"}}));
    EXPECT_TRUE(r.message.isEmpty());
    ASSERT_EQ(day.deliveries.size(), 2);
    EXPECT_EQ(day.deliveries[0].cells.value("ORD_NO"), "2");
    EXPECT_EQ(day.deliveries[0].cells.value("AIR_GM"), "4.5 ± 1.5");
    EXPECT_EQ(day.deliveries[0].cells.value("YUMHWAMUL_ST"), "0.30 이하");
    EXPECT_EQ(day.deliveries[1].cells.value("AIR_GM"), "5.0 ± 1.5");
    EXPECT_EQ(day.deliveries[1].cells.value("ORD_IN_CD"), "I1");
    EXPECT_EQ(day.deliveries[1].cells.value("KITAKANGDO_JEARUNGDAY"), "7");
    EXPECT_TRUE(day.deliveries[1].marked);

    // Again: the same rows by plan number, their code and lots kept; a changed mix is reported for a new judgement.
    day.deliveries[1].cells.set("IN_CD", "D1");
    day.deliveries[1].lots << ProductLot{};
    day.deliveries[1].cells.set("DECISION", "합격");
    r = productPlanImport(day, items({{"Y", "1", "I1", "25-21-150", "200", ""}}));
    ASSERT_EQ(day.deliveries.size(), 2);
    EXPECT_EQ(day.deliveries[1].cells.value("IN_CD"), "D1");
    EXPECT_EQ(day.deliveries[1].lots.size(), 1);
    EXPECT_EQ(day.deliveries[1].cells.value("DECISION"), "합격");
    EXPECT_EQ(r.mixChanged, QList<int>{1});
}

TEST(ProductNewLotsTest, NumberSizeAndTestDatesOnly)
{
    InspectionRules rules;
    rules.lotSize = "450";
    rules.autoLotNumber = true;
    ProductDelivery d;
    d.cells.set("ORD_NO", "3");
    d.cells.set("ORDOUT_QT", "1351");
    EXPECT_TRUE(productNewLots(ProductDelivery{}, {}, "2026-03-10", rules, "7").isEmpty());

    const QList<ProductLot> lots = productNewLots(d, {}, "2026-03-10", rules, "14");
    ASSERT_EQ(lots.size(), 4);
    EXPECT_EQ(lots[0].cells.value("LOT_NO"), "2603100031");
    EXPECT_EQ(lots[3].cells.value("LOT_SIZE"), "1.00");
    EXPECT_EQ(lots[0].sheetRow("28_1")->cells.value("INSPT_DT"), "2026-04-07");
    EXPECT_EQ(lots[0].sheetRow("00_1")->cells.value("INSPT_DT"), "2026-03-24");
    // Nothing is copied from another lot: only the number, the size and the test dates.
    EXPECT_EQ(lots[1].cells.values.keys(), (QList<QString>{"LOT_NO", "LOT_SIZE"}));

    // A delivery that has lots gets one lot of its whole quantity, numbered after the last.
    const QList<ProductLot> more = productNewLots(d, lots, "2026-03-10", rules, "7");
    ASSERT_EQ(more.size(), 1);
    EXPECT_EQ(more[0].cells.value("LOT_NO"), "2603100035");
    EXPECT_EQ(more[0].cells.value("LOT_SIZE"), "1351.00");
}

} // namespace productdaytest

} // namespace shipping_product_check_day_test
