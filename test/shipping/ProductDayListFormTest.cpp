// The daily test overview dialog: its grid from the stored day (columns by kind, every listed cell read-only), the
// jump back to the shipment and lot in its owner's grids, and the printed list.
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "shipping/product/PAS_QCD_0001_01_LIST.h"
#include "shipping/product/core/ProductCheckRecords.h"
#include "widgets/QcGrid.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>
#include <QVBoxLayout>

namespace shipping_product_day_list_form_test {

using namespace shipping;
using namespace Qt::StringLiterals;

namespace productdaylistform {

ProductDelivery delivery(const QString& ordNo, const QStringList& lotNos)
{
    ProductDelivery d;
    d.marked = true;
    d.cells.set(u"ORD_NO"_s, ordNo);
    d.cells.set(u"ORD_DT"_s, u"2026-12-14"_s);
    d.cells.set(u"CUST_NM"_s, u"대한건설"_s);
    d.cells.set(u"FILD_NM"_s, u"한빛아파트"_s);
    d.cells.set(u"BEAHAPBI"_s, u"25-24-150"_s);
    d.cells.set(u"SUSIN_NM"_s, u"대한건설 현장"_s);
    d.cells.set(u"PRN_DT"_s, u"2026-12-15"_s);
    for (const QString& no : lotNos) {
        ProductLot l;
        l.marked = true;
        l.cells.set(u"LOT_NO"_s, no);
        l.cells.set(u"SLUMP_1"_s, u"150"_s);
        l.cells.set(u"SLUMP_AVG"_s, u"150"_s);
        l.cells.set(u"LOT_DECISION"_s, u"합격"_s);
        d.lots << l;
    }
    return d;
}

// The owner's shipment list and lot grid as the product-inspection form names them; selecting a shipment loads its
// lots, as the form does.
struct Owner : QWidget
{
    QcGrid* shipments = new QcGrid(u"in_b_gr"_s, this);
    QcGrid* lots = new QcGrid(u"in_a_gr"_s, this);
    Owner()
    {
        // Cells are addressed column first, then row: (1, 2) is column 1 of row 2, the shipment
        // 1002. Row 0 is the fixed title row, so data starts at row 1.
        QcGridModel& s = *shipments->model();
        s.setColCount(2);
        s.setRowCount(3);
        s.setFixedRows(1);
        s.setColumnHeaders({QString(), u"ORD_NO"_s});
        s.setCellText(1, 1, u"1001"_s);
        s.setCellText(1, 2, u"1002"_s);
        QcGridModel& l = *lots->model();
        l.setColCount(2);
        l.setFixedRows(1);
        l.setColumnHeaders({QString(), u"LOT_NO"_s});
        l.setRowCount(2);
        connect(&s, &QcGridModel::currentCellChanged, this, [this](int, int row) {
            QcGridModel& lm = *lots->model();
            const QString ordNo = shipments->model()->cellText(1, row);
            // Any row other than 1002 gets the single lot of 1001, so the lot grid holds two lots
            // only after shipment 1002 has been selected.
            const QStringList nos =
                ordNo == u"1002"_s ? QStringList{u"2612140021"_s, u"2612140022"_s} : QStringList{u"2612140011"_s};
            // One row more than there are lots, for the title row: shipment 1002 gives three rows,
            // with its lots in rows 1 and 2.
            lm.setRowCount(nos.size() + 1);
            for (int i = 0; i < nos.size(); ++i)
                lm.setCellText(1, i + 1, nos[i]);
        });
    }
};

} // namespace productdaylistform

using namespace productdaylistform;

class ProductDayListForm : public qctest::FormFixture
{
protected:
    void registerProcedures() override
    {
        registerProductInspectionProcedures();
        registerReportProcedures();
    }
    void seed(qcdb::QcDatabase& db) override
    {
        // Both kinds hold the same shipments and lots, so a difference between the two lists comes
        // from the kind and not from the data.
        for (const QString& kind : {u"제품내부"_s, u"제품외부"_s}) {
            ProductDay d;
            d.dept = u"B01"_s;
            d.site = u"S01"_s;
            d.product = u"1-52P"_s;
            d.ordDt = u"2026-12-14"_s;
            d.kind = kind;
            // Shipment 1002 is put in before 1001, while the test expects 1001 in the first row: a
            // list that merely kept this order would fail.
            d.deliveries << delivery(u"1002"_s, {u"2612140021"_s, u"2612140022"_s})
                         << delivery(u"1001"_s, {u"2612140011"_s});
            ASSERT_TRUE(productDaySave(db, d).ok());
        }
    }
    // The kind and the day's keys are set before show(), because the tests read the filled grid as
    // soon as this returns. The dialog is a child of the owner, so a test that deletes it does so
    // while the owner still exists.
    TFQCD_0001_01_LIST* open(Owner& owner, const QString& kind)
    {
        auto* f = new TFQCD_0001_01_LIST(&owner);
        f->Kind_Gubun_Label->setText(kind);
        f->OrdDt = u"2026-12-14"_s;
        f->MyProductCd = u"1-52P"_s;
        f->MyBuMunCode = u"B01"_s;
        f->MySubsiteCd = u"S01"_s;
        f->show();
        return f;
    }
};

TEST_P(ProductDayListForm, ListsJumpsAndPrints)
{
    Owner owner;
    TFQCD_0001_01_LIST* f = open(owner, u"제품내부"_s);
    QcGridModel& g = *f->in_List_gr->model();
    // The title row plus one row per lot: one for 1001 and two for 1002, which puts 2612140022 in
    // row 3.
    ASSERT_EQ(g.rowCount(), 4);
    EXPECT_EQ(Grid_GetCellByCol(g, u"ORD_NO"_s, 1), u"1001"_s);
    EXPECT_EQ(Grid_GetCellByCol(g, u"LOT_NO"_s, 3), u"2612140022"_s);
    EXPECT_EQ(Grid_ColByName(g, u"SUSIN_NM"_s), -1);
    // Row 0 holds the caption the user sees, which differs from the column name used for the
    // lookup.
    EXPECT_EQ(g.cellText(Grid_ColByName(g, u"SLUMP_AVG"_s), 0), u"슬럼프&플로"_s);
    EXPECT_TRUE(g.isReadOnly(Grid_ColByName(g, u"LOT_NO"_s), 2));
    // The record codes stay in the grid as hidden columns, so they can still be found by name.
    EXPECT_TRUE(g.isColHidden(Grid_ColByName(g, u"LOT_IN_CD"_s)));
    EXPECT_TRUE(g.isColHidden(Grid_ColByName(g, u"IN_CD"_s)));
    EXPECT_FALSE(g.isColHidden(Grid_ColByName(g, u"KANGDO_DECISION"_s)));
    EXPECT_EQ(g.currentRow(), 1);
    qctest::grab(f, u"product-day-list"_s);

    // Printing: one row per listed lot and the date.
    Report* shown = nullptr;
    // The replacement captures a local variable by reference, so the saved hook goes back right
    // after the click, ahead of the assertions: a failing ASSERT leaves the test at once and would
    // skip a later restore.
    const auto saved = TFQCD_0001_01_LIST::ShowPreview;
    TFQCD_0001_01_LIST::ShowPreview = [&](Report& r, QWidget*) { shown = &r; };
    ReportPath = qctest::sourceDir() + u"/reports/"_s;
    f->Btn_OuntPrint1Click();
    TFQCD_0001_01_LIST::ShowPreview = saved;
    ASSERT_NE(shown, nullptr);
    ASSERT_FALSE(shown->preparedPages().empty());
    QStringList texts;
    // The kind is tested first because the cast to ReportMemo is unchecked and valid for memo
    // items alone.
    for (const auto& item : shown->preparedPages()[0].items)
        if (item->kind() == ComponentKind::Memo)
            texts << static_cast<const ReportMemo&>(*item).text;
    EXPECT_TRUE(texts.contains(u"2026-12-14"_s));
    EXPECT_EQ(texts.count(u"2612140021"_s), 1);
    EXPECT_EQ(texts.count(u"2612140022"_s), 1);
    // The customer is printed on each lot's row: once for 1001 and twice for 1002. The count
    // compares whole texts, so the recipient, which merely begins with the same name, would not
    // add to it.
    EXPECT_EQ(texts.count(u"대한건설"_s), 3);
    // The PDF has one fixed file name, so a single database's run writes it.
    if (GetParam() == "SQLite") {
        EXPECT_TRUE(exportReportPdf(*shown, qctest::keptPath(u"product-day-list.pdf"_s)));
    }

    // The jump: the second lot of plan 1002 selects that shipment, which loads its lots, and then the lot.
    g.setCurrentCell(1, 3);
    f->Move_BtnClick();
    EXPECT_EQ(owner.shipments->model()->currentRow(), 2);
    EXPECT_EQ(owner.lots->model()->currentRow(), 2);
    EXPECT_EQ(owner.lots->model()->currentCol(), 1);
    EXPECT_FALSE(f->isVisible());
    delete f;

    TFQCD_0001_01_LIST* ext = open(owner, u"제품외부"_s);
    QcGridModel& e = *ext->in_List_gr->model();
    // The external kind has the recipient and issue date as columns 2 and 3; the internal list
    // above has no recipient column at all.
    EXPECT_EQ(Grid_ColByName(e, u"SUSIN_NM"_s), 2);
    EXPECT_EQ(Grid_ColByName(e, u"PRN_DT"_s), 3);
    EXPECT_EQ(Grid_GetCellByCol(e, u"SUSIN_NM"_s, 1), u"대한건설 현장"_s);
    delete ext;
}

// The day is seeded for two other kinds, so this one finds no shipment. The grid then keeps its
// title row and one blank row, and a jump from that row has no order number to look for.
TEST_P(ProductDayListForm, ADayWithoutLotsKeepsOneEmptyRow)
{
    Owner owner;
    TFQCD_0001_01_LIST* f = open(owner, u"확인내부"_s);
    QcGridModel& g = *f->in_List_gr->model();
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(Grid_GetCellByCol(g, u"ORD_NO"_s, 1), u""_s);
    // Row 2 is chosen so that a jump falling back to the first shipment would show up as a changed
    // selection.
    owner.shipments->model()->setCurrentCell(1, 2);
    f->Move_BtnClick(); // nothing to find: the owner's selection stays
    EXPECT_EQ(owner.shipments->model()->currentRow(), 2);
    delete f;
}

QC_INSTANTIATE_DB_SUITE(ProductDayListForm);

} // namespace shipping_product_day_list_form_test
