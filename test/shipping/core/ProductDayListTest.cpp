// The daily test overview's read: which lots of a date and kind are listed, in what order, with which mean
// strengths.
#include "shipping/product/core/ProductDayList.h"
#include "common/TestDb.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/product/core/ProductCheckRecords.h"

namespace shipping_product_day_list_test {

using namespace shipping;
using namespace Qt::StringLiterals;

namespace productdaylisttest {

// The readings and the count go in as the text given, so an empty string stands for a value not
// entered. Strength rows are left to the caller, which is how a lot without any means is made.
ProductLot lot(const QString& no, const QString& slump, const QString& ondo, const QString& n28Count)
{
    ProductLot l;
    l.marked = true;
    l.cells.set(u"LOT_NO"_s, no);
    l.cells.set(u"SLUMP_1"_s, slump);
    l.cells.set(u"ONDO"_s, ondo);
    l.cells.set(u"KANGDO28_CNT"_s, n28Count);
    return l;
}

// Date, customer, recipient and print date are the same for each delivery built here; plan number
// and kind are what vary, so the order expected of the list has to come from the plan and lot
// numbers.
ProductDelivery delivery(const QString& ordNo, const QString& kind)
{
    ProductDelivery d;
    d.marked = true;
    d.cells.set(u"ORD_NO"_s, ordNo);
    d.cells.set(u"ORD_DT"_s, u"2026-12-14"_s);
    d.cells.set(u"KIND"_s, kind);
    d.cells.set(u"CUST_NM"_s, u"대한건설"_s);
    d.cells.set(u"SUSIN_NM"_s, u"대한건설 현장"_s);
    d.cells.set(u"PRN_DT"_s, u"2026-12-15"_s);
    return d;
}

// A day of the kind: plan 1002 with a lot measured and a lot holding a number only; plan 1001 with a lot whose 28-day
// and other-age means are stored; plan 1003 without lots.
ProductDay demoDay(const QString& kind)
{
    ProductDay d;
    d.dept = u"B01"_s;
    d.site = u"S01"_s;
    d.product = u"P1"_s;
    d.ordDt = u"2026-12-14"_s;
    d.kind = kind;
    // Plans go in as 1002, 1001, 1003 and the first plan's lots as ...22 before ...21. Neither is
    // sorted, so a list that merely repeated the order of entry would fail the order check.
    d.deliveries << delivery(u"1002"_s, kind) << delivery(u"1001"_s, kind) << delivery(u"1003"_s, kind);
    d.deliveries[0].lots << lot(u"2612140022"_s, u""_s, u""_s, u""_s)
                         << lot(u"2612140021"_s, u"150"_s, u"18"_s, u"0"_s);
    // The means are not cells of the lot but strength rows named 28_AVG and 00_AVG, each with its
    // value in NAVG. The list has to bring them back as KANGDO28_AVG and KANGDO00_AVG of the lot's
    // own row.
    ProductLot strong = lot(u"2612140011"_s, u"160"_s, u""_s, u"3"_s);
    ProductStrengthRow avg28{u"28_AVG"_s, {}};
    avg28.cells.set(u"NAVG"_s, u"24.17"_s);
    ProductStrengthRow avg00{u"00_AVG"_s, {}};
    avg00.cells.set(u"NAVG"_s, u"17.10"_s);
    strong.strength << avg28 << avg00;
    d.deliveries[1].lots << strong;
    return d;
}

} // namespace productdaylisttest

using namespace productdaylisttest;

class ProductDayListDbTest : public qctest::DbTest
{
};

TEST_P(ProductDayListDbTest, ListsTheLotsOfTheDateAndKindByPlanAndLot)
{
    registerProductInspectionProcedures();
    ASSERT_TRUE(productDaySave(*db, demoDay(u"제품내부"_s)).ok());
    ProductDay other = demoDay(u"제품외부"_s);
    // Keeps plan 1002 with its two lots. Date, plan and lot numbers equal those saved under the
    // first kind, so the kind alone separates the two sets.
    other.deliveries.resize(1);
    ASSERT_TRUE(productDaySave(*db, other).ok());

    const qcdb::RowSet rows = productDayList(*db, u"B01"_s, u"S01"_s, u"P1"_s, u"2026-12-14"_s, u"제품내부"_s);
    ASSERT_EQ(rows.size(), 3); // the delivery without lots is not listed, nor the other kind's lots
    QStringList order;
    for (int i = 0; i < rows.size(); ++i)
        order << rows.text(i, u"ORD_NO"_s) + u'/' + rows.text(i, u"LOT_NO"_s);
    EXPECT_EQ(order, (QStringList{u"1001/2612140011"_s, u"1002/2612140021"_s, u"1002/2612140022"_s}));
    EXPECT_EQ(rows.text(0, u"KANGDO28_AVG"_s), u"24.17"_s);
    EXPECT_EQ(rows.text(0, u"KANGDO00_AVG"_s), u"17.10"_s);
    // Row 1 is lot 2612140021, which has readings but no strength rows: it must still be listed,
    // with an empty mean.
    EXPECT_EQ(rows.text(1, u"KANGDO28_AVG"_s), u""_s);
    EXPECT_EQ(rows.text(0, u"CUST_NM"_s), u"대한건설"_s);

    // Two lots, both of plan 1002, the one delivery that was kept for this kind.
    EXPECT_EQ(productDayList(*db, u"B01"_s, u"S01"_s, u"P1"_s, u"2026-12-14"_s, u"제품외부"_s).size(), 2);
    EXPECT_TRUE(productDayList(*db, u"B01"_s, u"S01"_s, u"P1"_s, u"2026-12-13"_s, u"제품내부"_s).isEmpty());
}

TEST(ProductDayList, ExternalKindsShowRecipientAndSendDateAfterThePlan)
{
    for (const QString& kind : {u"제품내부"_s, u"확인외부"_s}) {
        const QList<DayListColumn> cols = productDayListColumns(kind);
        // The two kinds differ in their first half as well, so the recipient column must depend on
        // the 외부 part and not on one complete kind name.
        const bool external = kind.contains(u"외부"_s);
        EXPECT_EQ(cols[0].name, u"ORD_NO"_s);
        EXPECT_EQ(cols[1].name, external ? u"SUSIN_NM"_s : u"CUST_NM"_s) << kind.toStdString();
        // An external kind has two columns more, yet the plan number stays first and IN_CD last,
        // so code that counts columns from the left must not assume one fixed layout.
        EXPECT_EQ(cols.size(), external ? 22 : 20);
        EXPECT_EQ(cols.last().name, u"IN_CD"_s);
    }
}

QC_INSTANTIATE_DB_SUITE(ProductDayListDbTest);

} // namespace shipping_product_day_list_test
