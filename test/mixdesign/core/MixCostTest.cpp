// The material cost of specified mixes without a database: the cost cells and totals, the prices a design's standards
// give beside those a record keeps, the print's material columns and page, and its row source over the ticked rows.
#include "mixdesign/analysis/core/MixCost.h"
#include "common/TestDb.h"
#include "mixdesign/core/MixColumns.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace mixdesign_mix_cost_test {

namespace {

QString cell(const QcGridModel& g, const QString& col, int row)
{
    const int c = g.columnHeaders().indexOf(col);
    return c < 0 ? QString("<no column>") : g.cellText(c, row);
}

void setCell(QcGridModel& g, const QString& col, int row, const QString& text)
{
    const int c = g.columnHeaders().indexOf(col);
    ASSERT_GE(c, 0) << col.toStdString();
    g.setCellText(c, row, text);
}

// A cost grid with one mix per entry, each a list of (slot, quantity).
void fillMixes(QcGridModel& costs, const QList<QList<QPair<QString, QString>>>& mixes)
{
    qcdb::RowSet none;
    mixcost::Beahap_Fill(costs, none);
    costs.setRowCount(int(mixes.size()) + 1);
    for (int i = 0; i < mixes.size(); ++i)
        for (const auto& [slot, quantity] : mixes[i])
            setCell(costs, slot + "_W", i + 1, quantity);
}

struct CostCase
{
    const char* what;
    QList<QPair<QString, QString>> prices;   // slot, price
    QList<QPair<QString, QString>> quantity; // slot, kg/m³
    QList<QPair<QString, QString>> costs;    // slot, cell shown
    QString total;
};

TEST(MixCost, CostCellsAndTotals)
{
    const QList<CostCase> cases{
        {"85 × 320", {{"C1", "85"}}, {{"C1", "320"}}, {{"C1", "27,200"}}, "27,200"},
        {"12.4 × 333 shows whole won and the total adds them as shown",
         {{"C1", "85"}, {"S1", "12.4"}},
         {{"C1", "320"}, {"S1", "333"}},
         {{"C1", "27,200"}, {"S1", "4,129"}},
         "31,329"},
        {"the total adds the rounded costs, not the exact products",
         {{"S1", "1.4"}, {"S2", "1.4"}},
         {{"S1", "1"}, {"S2", "1"}},
         {{"S1", "1"}, {"S2", "1"}},
         "2"},
        {"half a won goes up", {{"AD1", "0.5"}}, {{"AD1", "1"}}, {{"AD1", "1"}}, "1"},
        {"a quantity without a price costs nothing",
         {{"C1", "85"}},
         {{"C1", "100"}, {"W1", "170"}},
         {{"C1", "8,500"}, {"W1", ""}},
         "8,500"},
        {"no quantity or a text: empty cells and total",
         {{"C1", "85"}, {"S1", "12"}},
         {{"C1", ""}, {"S1", "약간"}},
         {{"C1", ""}, {"S1", ""}},
         ""},
        {"a price written with a separator", {{"AD1", "1,500"}}, {{"AD1", "1.85"}}, {{"AD1", "2,775"}}, "2,775"},
        {"millions keep their separators", {{"C1", "9000"}}, {{"C1", "1234.5"}}, {{"C1", "11,110,500"}}, "11,110,500"},
    };
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.what);
        QcGridModel prices, costs;
        mixcost::priceGrid_Setup(prices);
        mixcost::costGrid_Setup(costs);
        for (const auto& [slot, price] : c.prices)
            setCell(prices, slot, 1, price);
        fillMixes(costs, {c.quantity});
        mixcost::Wonga_Kesan(prices, costs);
        for (const auto& [slot, shown] : c.costs)
            EXPECT_EQ(cell(costs, slot, 1), shown) << slot.toStdString();
        EXPECT_EQ(cell(costs, "TOTAL", 1), c.total);
    }
}

// One price column recomputed: the other columns stay as they were, every total follows.
TEST(MixCost, OnePriceColumnRecomputesItAndEveryTotal)
{
    QcGridModel prices, costs;
    mixcost::priceGrid_Setup(prices);
    mixcost::costGrid_Setup(costs);
    setCell(prices, "C1", 1, "85");
    setCell(prices, "S1", 1, "10");
    fillMixes(costs, {{{"C1", "320"}, {"S1", "800"}}, {{"C1", "400"}, {"S1", "700"}}});
    mixcost::Wonga_Kesan(prices, costs);
    setCell(prices, "C1", 1, "100");
    setCell(prices, "S1", 1, "99"); // not yet recomputed: only C1 is asked for
    mixcost::Wonga_Kesan(prices, costs, "C1");
    EXPECT_EQ(cell(costs, "C1", 1), "32,000");
    EXPECT_EQ(cell(costs, "C1", 2), "40,000");
    EXPECT_EQ(cell(costs, "S1", 1), "8,000");
    EXPECT_EQ(cell(costs, "TOTAL", 1), "40,000");
    EXPECT_EQ(cell(costs, "TOTAL", 2), "47,000");
}

qcdb::RowSet standards(const QList<QStringList>& rows)
{
    qcdb::RowSet rs;
    rs.columns = {"ITEM_KIJUN_NM", "KIHO", "DANGA"};
    for (const QStringList& r : rows)
        rs.rows.append(QVariantList{r.value(0), r.value(1), r.value(2)});
    return rs;
}

// The design's standards decide the used slots (coarse aggregates by size) and give prices; a record's own prices
// stay where it has them, and a slot the design does not use loses its price.
TEST(MixCost, DesignStandardsGiveUsedSlotsAndPrices)
{
    QcGridModel itemKijun, prices, costs;
    mixcost::itemKijunGrid_Setup(itemKijun);
    mixcost::priceGrid_Setup(prices);
    mixcost::costGrid_Setup(costs);
    const mixcost::DesignPrices d = mixcost::ItemKijun_Fill(
        itemKijun, standards({{"시멘트1", "C1", "85"},
                              {"잔골재1", "S1", "12.4"},
                              {"굵은골재1", "25G", "14"},
                              {"시멘트2", "", ""},
                              {"잔골재9", "S3", "99"}})); // none of the twenty rows: passed over
    EXPECT_EQ(d.usedSlots, QStringList({"C1", "S1", "G1"}));
    EXPECT_EQ(d.prices.value("G1"), "14");
    EXPECT_FALSE(d.prices.contains("S3"));

    // A fresh record: the design's prices.
    mixcost::Prices_Apply(prices, d, true);
    EXPECT_EQ(cell(prices, "C1", 1), "85");
    EXPECT_EQ(cell(prices, "G1", 1), "14");
    // A record with prices of its own keeps them; an empty one takes the design's; an unused slot is emptied.
    setCell(prices, "C1", 1, "90");
    setCell(prices, "S1", 1, "");
    setCell(prices, "W1", 1, "1");
    mixcost::Prices_Apply(prices, d, true);
    EXPECT_EQ(cell(prices, "C1", 1), "90");
    EXPECT_EQ(cell(prices, "S1", 1), "12.4");
    EXPECT_EQ(cell(prices, "W1", 1), "");
    // Another design: its prices replace the shown ones.
    mixcost::Prices_Apply(prices, d, false);
    EXPECT_EQ(cell(prices, "C1", 1), "85");

    for (QcGridModel* g : {&prices, &costs}) {
        mixcost::Jaeryo_Columns(*g, d.usedSlots);
        EXPECT_EQ(mixcost::shownSlots(*g), d.usedSlots);
    }
    EXPECT_EQ(prices.cellText(prices.columnHeaders().indexOf("G1"), 0), "25G");
    const auto cols = mixcost::printColumns(costs);
    ASSERT_EQ(cols.size(), 3);
    EXPECT_EQ(cols[2], qMakePair(QString("G1"), QString("25G")));

    // A design without standards: no column, no price.
    const mixcost::DesignPrices none = mixcost::ItemKijun_Fill(itemKijun, standards({}));
    mixcost::Prices_Apply(prices, none, true);
    mixcost::Jaeryo_Columns(prices, none.usedSlots);
    EXPECT_TRUE(mixcost::shownSlots(prices).isEmpty());
    EXPECT_EQ(cell(prices, "C1", 1), "");
}

// The save sends the design columns and the prices of the used slots only, in slot order.
TEST(MixCost, SaveFieldsHoldTheUsedSlotsOnly)
{
    QcGridModel design, prices;
    mixcost::priceGrid_Setup(prices);
    design.setColCount(2);
    design.setRowCount(2);
    design.setColumnHeaders({"설계번호", "SERKE_IN_CD"});
    design.setCellText(1, 1, "DSN1");
    setCell(prices, "S1", 1, "12");
    setCell(prices, "C1", 1, "85");
    setCell(prices, "W1", 1, "3");
    mixcost::Jaeryo_Columns(prices, {"C1", "S1"});
    const mixcost::Fields f = mixcost::saveFields({"D", "S", "P", "CODE"}, design, prices);
    QStringList names;
    for (const auto& p : f)
        names << p.first;
    EXPECT_EQ(names.mid(0, 4), QStringList({"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD"}));
    EXPECT_EQ(names.mid(names.size() - 2), QStringList({"C1", "S1"}));
    EXPECT_FALSE(names.contains("W1"));
    EXPECT_TRUE(names.contains("SERKE_IN_CD"));
    const QByteArray doc = mixcost::saveDocument(f);
    EXPECT_TRUE(doc.contains("<QM_QCG_0008>"));
    EXPECT_TRUE(doc.contains("<C1><![CDATA[85]]></C1>"));
}

class CostPrint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(report.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/레미콘시방배합설계원가산출.fr3"));
    }
    bool visible(const QString& name) const
    {
        const ReportComponent* o = report.findObject(name);
        return o && o->visible;
    }
    Report report;
};

// C1, S1, S2, G1 and AD1: five columns headed by their captions, J6 to J20 hidden, a portrait page on the portrait
// guides; twelve stay landscape.
TEST_F(CostPrint, MaterialColumnsAndPage)
{
    QcGridModel costs;
    mixcost::costGrid_Setup(costs);
    mixcost::Jaeryo_Columns(costs, {"C1", "S1", "S2", "G1", "AD1"});
    const auto cols = mixcost::printColumns(costs);
    mixcost::printMaterials(report, cols);
    const QStringList heads{"C1", "S1", "S2", "25G", "AD1"};
    for (int n = 1; n <= 20; ++n) {
        SCOPED_TRACE(n);
        const auto* label = report.findMemo(QString("J%1_LABEL").arg(n));
        const auto* data = report.findMemo(QString("J%1_DATA").arg(n));
        ASSERT_TRUE(label && data);
        EXPECT_EQ(label->visible, n <= 5);
        EXPECT_EQ(data->visible, n <= 5);
        if (n <= 5) {
            EXPECT_EQ(label->text, heads[n - 1]);
            EXPECT_EQ(data->dataField,
                      mixdesign::Mix_SlotColumns().value(mixdesign::Mix_SlotColumns().indexOf(cols[n - 1].first)));
        } else {
            EXPECT_TRUE(data->dataField.isEmpty());
        }
    }
    EXPECT_TRUE(mixcost::printPortrait(5));
    EXPECT_TRUE(mixcost::printPortrait(11));
    EXPECT_FALSE(mixcost::printPortrait(12));

    ASSERT_TRUE(report.page(0)->landscape);
    mixcost::printPortraitLayout(report);
    EXPECT_FALSE(report.page(0)->landscape);
    EXPECT_LT(report.page(0)->paperWidth, report.page(0)->paperHeight);
    const double guide = report.findObject("Line80")->width;
    for (const char* name : {"Line1", "Line2", "SITE_NM"})
        EXPECT_DOUBLE_EQ(report.findObject(name)->width, guide) << name;
    EXPECT_DOUBLE_EQ(report.findObject("KulJea_Box")->right(), guide);
    EXPECT_DOUBLE_EQ(report.findObject("FORM_SIZE")->left, report.findObject("FORM_SIZE80")->left);
    EXPECT_FALSE(visible("Memo58"));
    EXPECT_FALSE(visible("Serke_Dt"));
    // The portrait page holds every object still shown.
    EXPECT_LE(report.findObject("FORM_SIZE")->right(), report.page(0)->printableWidth() + 0.01);
}

// The footer's paper size follows the page as printed: the settings' landscape text is turned on a portrait page and
// left on a landscape one; a text already right, or one without a size, stays.
TEST_F(CostPrint, FooterPaperSizeFollowsThePage)
{
    const struct
    {
        bool portrait;
        const char* settings;
        const char* printed;
    } cases[] = {{true, "A4(297×210)", "A4(210×297)"},
                 {false, "A4(297×210)", "A4(297×210)"},
                 {true, "A4(210*297mm)", "A4(210*297mm)"},
                 {false, "A4(210×297)", "A4(297×210)"},
                 {true, "", ""},
                 {true, "A4", "A4"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(report.loadFromFile(QString(QC_SOURCE_DIR) + "/reports/레미콘시방배합설계원가산출.fr3"));
        if (c.portrait)
            mixcost::printPortraitLayout(report);
        report.findMemo("FORM_SIZE")->text = QString::fromUtf8(c.settings);
        mixcost::printPaperSize(report);
        EXPECT_EQ(report.findMemo("FORM_SIZE")->text, QString::fromUtf8(c.printed)) << c.settings << c.portrait;
    }
}

// The design objects; one the template lacks is named.
TEST_F(CostPrint, DesignObjects)
{
    EXPECT_TRUE(
        mixcost::printDesign(report, "2026-07 - 1", "일반배합", "배합강도식", "C/W관계식", "2026-03-02").isEmpty());
    EXPECT_EQ(report.findMemo("KESAN_Gb")->text, "배합강도식-C/W관계식");
    report.findObject("Beahap_Gb")->name = "Other";
    EXPECT_EQ(mixcost::printDesign(report, "", "", "", "", ""), QStringList({"Beahap_Gb"}));
}

// The row source walks the ticked rows only; none ticked, or an end of 0, gives no row.
TEST(MixCost, RowSourceSkipsUntickedRows)
{
    QcGridModel costs;
    mixcost::costGrid_Setup(costs);
    fillMixes(costs, {{{"C1", "1"}}, {{"C1", "2"}}, {{"C1", "3"}}, {{"C1", "4"}}});
    const int check = costs.columnHeaders().indexOf("출력");
    for (int r = 1; r <= 4; ++r) {
        costs.setChecked(check, r, r != 2 && r != 4);
        setCell(costs, "SERKE_CD", r, QString("A%1").arg(r));
    }
    const auto walk = [&](int end) {
        auto ds = mixcost::costDataSet(costs);
        ds->rangeEndCount = end;
        QStringList seen;
        for (ds->first(); !ds->eof(); ds->next())
            seen << ds->value("SERKE_CD").toString();
        return seen;
    };
    EXPECT_EQ(walk(costs.rowCount()), QStringList({"A1", "A3"}));
    EXPECT_TRUE(walk(0).isEmpty());
    for (int r = 1; r <= 4; ++r)
        costs.setChecked(check, r, false);
    EXPECT_TRUE(walk(costs.rowCount()).isEmpty());
}

} // namespace

} // namespace mixdesign_mix_cost_test
