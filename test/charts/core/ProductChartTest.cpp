// The lots of the product quality analysis, on every backend: which lots a query finds (item, kind, customer and
// site, mix-code parts, start lot), how a lot splits into subgroups, where the row cap cuts the list, and the
// development ratio with its refusal of a mix code without a strength.
#include "charts/core/ProductChart.h"
#include "ProductLotRows.h"
#include "common/TestDb.h"
#include "shipping/productoptions/core/ProductOptionSets.h"

namespace productchartload {

using namespace charts;
using namespace chartlots;

// Each test starts from its own fixture object: `add` writes lots into the test database, `query`
// builds a search that matches the defaults of `Lot`, and `load` runs it. A test then changes
// single fields of the query to narrow or cut the list.
class ProductChartLoad : public qctest::DbTest
{
protected:
    // The counter goes up before it is used, so the first lot gets index 1. The index becomes part
    // of the lot's key codes, so every lot of a test has its own.
    void add(const Lot& l) { insertLot(*db, l, ++m_count); }
    // Department, site, product and kind equal what `insertLot` writes by default, so a lot dated
    // in May 2026 is found unless a test narrows the query.
    ProductQuery query(const QString& item, int n) const
    {
        ProductQuery q;
        q.buMunCode = kDept;
        q.subsiteCd = kSite;
        q.productCd = kProduct;
        q.kind = QStringLiteral("제품내부");
        q.start = QStringLiteral("2026-05-01");
        q.end = QStringLiteral("2026-05-31");
        q.item = item;
        q.n = n;
        return q;
    }
    // The format shows in the expected texts only when `ratio` is set, as "112.5"; without it a
    // stored "21" is expected back as "21".
    ProductLoad load(const ProductQuery& q, bool ratio = false)
    {
        return productChartLoad(*db, q, ratio, QStringLiteral("%5.1f"));
    }
    // Gives one entry per subgroup, not per lot: a lot split into three rows is named three times,
    // which lets tests count its subgroups.
    static QStringList lots(const ProductLoad& l)
    {
        QStringList out;
        for (const ProductRow& r : l.rows)
            out << r.lotNo;
        return out;
    }
    int m_count = 0;
};

// Nine readings make three subgroups for n = 3 and a single one for n = 9. The whole part tells
// the subgroup and the decimal the place in it, so a misplaced value shows at once.
QStringList nine()
{
    return {"21.1", "21.2", "21.3", "22.1", "22.2", "22.3", "23.1", "23.2", "23.3"};
}

TEST_P(ProductChartLoad, StrengthLotsSplitIntoSubgroupsOfN)
{
    add({"2026-05-02", "L1", "25-24-150", nine()});
    add({"2026-05-03", "L2", "25-24-150", {"30.0", "31.0"}}); // two values: not enough for n = 3
    add({"2026-05-04", "L3", "25-24-150", {"24.0", "25.0", "26.0", "27.0"}});
    const ProductLoad l = load(query(QStringLiteral("28일강도"), 3));
    ASSERT_EQ(l.rows.size(), 4);
    EXPECT_EQ(lots(l), QStringList({"L1", "L1", "L1", "L3"}));
    EXPECT_EQ(l.rows[0].values, QStringList({"21.1", "21.2", "21.3"}));
    EXPECT_EQ(l.rows[1].values, QStringList({"22.1", "22.2", "22.3"}));
    EXPECT_EQ(l.rows[2].values, QStringList({"23.1", "23.2", "23.3"}));
    EXPECT_EQ(l.rows[2].ordDt, "2026-05-02");
    EXPECT_EQ(l.rows[3].values, QStringList({"24.0", "25.0", "26.0"})); // 4 div 3: one subgroup, the fourth left out
    EXPECT_TRUE(l.remark.isEmpty());
    // A count held as text is compared as a number: "10" is more than "3".
    add({"2026-05-05",
         "L4",
         "25-24-150",
         nine(),
         {},
         {},
         QStringLiteral("C001"),
         QStringLiteral("ABC"),
         QStringLiteral("제품내부"),
         QStringLiteral("10")});
    // The count is 10, and 10 div 3 gives the three rows expected. Compared as text, "10" would
    // sort before "3" and the lot would be lost.
    EXPECT_EQ(lots(load(query(QStringLiteral("28일강도"), 3))).count("L4"), 3);
}

TEST_P(ProductChartLoad, TemperatureTakesOneValueOfLotsThatHaveOne)
{
    add({"2026-05-02", "L1", "25-24-150", {}, "18"});
    add({"2026-05-03", "", "25-24-150", {}, "19"}); // no lot number
    // An empty temperature leaves the lot out although it has a strength reading: only the queried
    // item's own reading counts.
    add({"2026-05-04", "L3", "25-24-150", {"25.0"}, ""});
    add({"2026-05-05", "L4", "25-24-150", {}, "21"});
    // n = 9 is asked for, yet each lot found gives a single value: the sample size does not apply
    // to temperature.
    const ProductLoad l = load(query(QStringLiteral("온도"), 9));
    EXPECT_EQ(lots(l), QStringList({"L1", "L4"}));
    EXPECT_EQ(l.rows[1].values, QStringList({"21"}));
}

TEST_P(ProductChartLoad, FiltersNarrowTheLots)
{
    add({"2026-05-02", "L1", "25-24-150", nine(), {}, {}, "C001", "ABC"});
    add({"2026-05-03", "L2", "25-21-150", nine(), {}, {}, "C002", "ABC"});
    add({"2026-05-04", "L3", "20-24-120", nine(), {}, {}, "C003", "XYZ"});
    // This code begins with "25" but not with "25-", so the size filter must pass it over. Its
    // fourth character is the dash, so strength "24" must not match it either.
    add({"2026-05-05", "L4", "250-24-150", nine(), {}, {}, "C001", "ABC"});
    add({"2026-06-01", "L5", "25-24-150", nine()}); // after the period
    add({"2026-05-06", "L6", "25-24-150", nine(), {}, {}, "C001", "ABC", "확인내부"});
    struct Case
    {
        const char* what;
        std::function<void(ProductQuery&)> set;
        QStringList lots;
    };
    const QList<Case> cases = {
        {"customer code after the slash", [](ProductQuery& q) { q.customer = "ABC/C001"; }, {"L1", "L4"}},
        {"a slash without a code filters nothing",
         [](ProductQuery& q) { q.customer = "ABC/"; },
         {"L1", "L2", "L3", "L4"}},
        {"a name without a slash", [](ProductQuery& q) { q.customer = "XYZ"; }, {"L3"}},
        {"size: the code begins with it and a dash", [](ProductQuery& q) { q.ho = "25"; }, {"L1", "L2"}},
        {"strength from the fourth character", [](ProductQuery& q) { q.kangdo = "24"; }, {"L1", "L3"}},
        {"slump at the end", [](ProductQuery& q) { q.slump = "120"; }, {"L3"}},
        {"all three parts",
         [](ProductQuery& q) {
             q.ho = "25";
             q.kangdo = "21";
             q.slump = "150";
         },
         {"L2"}},
        {"start lot is a lower bound", [](ProductQuery& q) { q.startLot = " L3 "; }, {"L3", "L4"}},
        {"a quote in a name is only text", [](ProductQuery& q) { q.customer = "X' OR '1'='1"; }, {}},
        {"the confirmation checks", [](ProductQuery& q) { q.kind = productKindOf("QCE_0006_01"); }, {"L6"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a fresh query, so no filter carries over to the next. With n = 9 a
        // lot of nine readings gives one row.
        ProductQuery q = query(QStringLiteral("28일강도"), 9);
        c.set(q);
        const QStringList found = lots(load(q));
        // Names are kept in the order they are first found, so the comparison below checks the
        // order of the lots as well as which ones were found.
        QStringList distinct;
        for (const QString& lot : found)
            if (!distinct.contains(lot))
                distinct << lot;
        EXPECT_EQ(distinct, c.lots);
    }
    EXPECT_EQ(productKindOf("QCD_0006_01"), "제품내부");
    // A code that is not known falls back to the internal product check.
    EXPECT_EQ(productKindOf("QCX_9999_01"), "제품내부");
}

TEST_P(ProductChartLoad, RowCapCutsTheListAndNamesTheLot)
{
    // Fifteen lots of three subgroups would give 45 rows. Day and lot number are padded to two
    // digits so that their text order is also their number order.
    for (int i = 1; i <= 15; ++i)
        add({QStringLiteral("2026-05-%1").arg(i, 2, 10, QLatin1Char('0')),
             QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0')), "25-24-150", nine()});
    ProductQuery q = query(QStringLiteral("28일강도"), 3);
    // Thirteen lots fill 39 rows, so the cap of 40 falls inside lot 14 rather than between two
    // lots.
    q.rowCap = 40;
    ProductLoad l = load(q);
    ASSERT_EQ(l.rows.size(), 40);
    EXPECT_EQ(l.rows[39].lotNo, "L14"); // lot 14's first subgroup fills row 40, its other two are dropped
    EXPECT_EQ(l.rows[38].lotNo, "L13");
    EXPECT_EQ(l.remark, "L15");
    // Without a lot after it, the lot that filled the last row is named.
    q.end = QStringLiteral("2026-05-14");
    // Fourteen lots still give 42 rows, so the list is cut again, but no further lot is left to
    // name.
    l = load(q);
    ASSERT_EQ(l.rows.size(), 40);
    EXPECT_EQ(l.remark, "L14");
    // Below the cap nothing is named.
    q.end = QStringLiteral("2026-05-13");
    // Thirteen lots give 39 rows, one below the cap.
    EXPECT_TRUE(load(q).remark.isEmpty());
}

TEST_P(ProductChartLoad, DevelopmentRatioAgainstTheMixStrength)
{
    // The middle part of the mix code is the strength, 24: 27.0 / 24 × 100 = 112.5 and 24.0 / 24 ×
    // 100 = 100.0. The empty reading still counts towards the three, so the subgroup is complete.
    add({"2026-05-02", "L1", "25-24-150", {"27.0", "", "24.0"}});
    ProductLoad l = load(query(QStringLiteral("28일강도"), 3), true);
    ASSERT_EQ(l.rows.size(), 1);
    // A reading nobody took stays empty rather than becoming 0 %.
    EXPECT_EQ(l.rows[0].values, QStringList({"112.5", "", "100.0"}));
    // Nothing stands between the dashes, so there is no strength to divide by. This one lot
    // refuses the whole load: L1 is still stored, yet no rows come back.
    add({"2026-05-03", "L2", "25--150", {"27.0", "26.0", "25.0"}});
    l = load(query(QStringLiteral("28일강도"), 3), true);
    EXPECT_TRUE(l.rows.isEmpty());
    EXPECT_TRUE(l.error.contains("25--150")) << l.error.toStdString();
}

TEST_P(ProductChartLoad, ItemSettingsFollowTheOptionSet)
{
    insertOptionSet(*db, {{"품질항목평균소수점기준^^압축강도", "2자리"},
                          {"품질항목평균소수점기준^^슬럼프", "정수5"},
                          {"제품품질분석항목설정^^최대도수", "5"},
                          {"제품품질분석항목설정^^최대로트수", "100"}});
    const shipping::ProductOptionSet set = shipping::Option_Load(*db, {kDept, kSite, kProduct});
    struct Case
    {
        const char* item;
        const char* fv;
        const char* fa;
        int cap;
    };
    // Both strength items take the two decimals set for compressive strength, and the average
    // shows one decimal more than the values. Air, chloride and temperature have no entry in this
    // set and are expected as whole numbers.
    for (const Case& c : {Case{"28일강도", "%5.2f", "%5.3f", 9}, Case{"기타강도", "%5.2f", "%5.3f", 9},
                          Case{"슬럼프&플로", "%5.0f", "%5.1f", 3}, Case{"공기량", "%5.0f", "%5.1f", 3},
                          Case{"염화물량", "%5.0f", "%5.1f", 4}, Case{"온도", "%5.0f", "%5.1f", 1}}) {
        SCOPED_TRACE(c.item);
        const ChartSettings s = productChartSettings(QString::fromUtf8(c.item), set);
        EXPECT_EQ(s.valueFormat, c.fv);
        EXPECT_EQ(s.averageFormat, c.fa);
        // Temperature is charted as single values, so its size is compared as 1 whatever its
        // `sizeCap` holds.
        EXPECT_EQ(s.singleValues ? 1 : s.sizeCap, c.cap);
        EXPECT_EQ(s.classCap, 5);
    }
    EXPECT_EQ(productChartSettings("슬럼프&플로", set).meanRounding, MeanRounding::StepsOfFive);
    EXPECT_EQ(productItem("28일강도").family, "KANGDO28");
    EXPECT_EQ(productItem("기타강도").family, "KANGDO00");
    EXPECT_EQ(productUnit("28일강도", "발현율(Xbar-R)관리도"), "%");
    EXPECT_EQ(productUnit("공기량", "발현율(Xbar-R)관리도"), "%");
    EXPECT_EQ(productUnit("염화물량", "X-Rs관리도"), "Kg/m3");
    EXPECT_EQ(shipping::Option_MaxLots(set), 100);
}

// The TEST_P bodies above run only through this instantiation, once for each backend.
QC_INSTANTIATE_DB_SUITE(ProductChartLoad);

} // namespace productchartload
