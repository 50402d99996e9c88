// The product-inspection day driven over the grids' models, without a widget, on every backend: what a save writes
// (the edited delivery, never its neighbours), where the lot grid's rows go when the selection has moved on, a delete
// of ticked deliveries, a photo name that leaves nothing unsaved, and the grid moves the session makes itself.
#include "shipping/product/core/ProductDaySession.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "shipping/product/core/ProductCheckGrids.h"
#include "shipping/product/core/ProductCheckLayout.h"
#include "shipping/product/core/ProductLotPhoto.h"
#include "widgets/core/QcGridModel.h"

#include <memory>

namespace shipping_product_day_session_test {

using namespace shipping;

// Named, so that the helpers never meet another suite's in the unity build.
namespace productsessiontest {

const QString kDept = QStringLiteral("000000001");
const QString kSite = QStringLiteral("00001");
const QString kProduct = QStringLiteral("P1");
const QString kDay = QStringLiteral("2026-03-10");

ProductLot storedLot(const QString& no, const QString& slump, const QString& n28)
{
    ProductLot l;
    l.marked = true;
    l.cells.set("LOT_NO", no);
    l.cells.set("LOT_SIZE", "450.00");
    l.cells.set("SLUMP_1", slump);
    ProductStrengthRow r{"28_1", {}};
    r.cells.set("N1", n28);
    r.cells.set("INSPT_DT", "2026-04-07");
    l.strength << r;
    return l;
}

class ProductDaySessionTest : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        qcdb::registerCoreProcedures();
        registerProductInspectionProcedures();
        registerProductOptionProcedures();
        layout = productCheckLayout([] { return true; });
        for (const GridLayout& g : layout.grids) {
            models.insert(g.grid, std::make_shared<QcGridModel>());
            productLayOutGrid(g, *models[g.grid]);
        }
        ProductDayGrids grids{&model("in_t_gr"), &model("in_b_gr"), &model("in_a_gr"), &model("in_a_del_gr"), {}};
        for (const QString& n : productStrengthGridNames())
            grids.strengths << models[n].get();
        session = std::make_unique<ProductDaySession>(grids, [this]() -> qcdb::QcDatabase& { return *db; });
        session->setContext(kDept, kSite, kProduct, QStringLiteral("제품내부"));
        session->showKindColumns();

        // Three stored deliveries of the day, each with lots and a strength.
        ProductDay d;
        d.dept = kDept;
        d.site = kSite;
        d.product = kProduct;
        d.ordDt = kDay;
        d.kind = QStringLiteral("제품내부");
        for (const char* no : {"1", "2", "3"}) {
            ProductDelivery del;
            del.marked = true;
            del.cells.set("ORD_NO", QString::fromUtf8(no));
            del.cells.set("BEAHAPBI", "25-24-150");
            del.cells.set("SLUMP_ST", "150 ± 25");
            del.cells.set("ORDOUT_QT", "900");
            del.cells.set("ORD_DT", kDay);
            del.cells.set("KIND", "제품내부");
            const QString base = QStringLiteral("26031000") + QString::fromUtf8(no);
            del.lots << storedLot(base + "1", "150", "25.0") << storedLot(base + "2", "160", "26.0");
            d.deliveries << del;
        }
        ASSERT_TRUE(productDaySave(*db, d).ok());
        open();
    }
    QcGridModel& model(const char* name) { return *models[QString::fromUtf8(name)]; }
    void open()
    {
        session->setHeader("ORD_DT", kDay);
        session->fetch(kDay);
        session->showFetched();
        readState = session->state();
    }
    ProductDay stored() { return productDayRead(*db, kDept, kSite, kProduct, kDay, QStringLiteral("제품내부")); }
    // A cell of the lot grid typed as the grid's behaviour reports it.
    void typeLot(const char* column, int row, const QString& text)
    {
        Grid_SetCellByCol(model("in_a_gr"), QString::fromUtf8(column), row, text);
        session->fieldEdited(&model("in_a_gr"), QString::fromUtf8(column), row);
    }

    RecordLayout layout;
    QHash<QString, std::shared_ptr<QcGridModel>> models;
    std::unique_ptr<ProductDaySession> session;
    QStringList readState;
};

TEST_P(ProductDaySessionTest, AReadingTypedIsJudgedAndTheSaveWritesOnlyItsDelivery)
{
    const ProductDay before = stored();
    session->selectDelivery(1);
    EXPECT_EQ(Grid_GetCellByCol(model("in_a_gr"), "LOT_NO", 1), "260310002"
                                                                "1");
    ASSERT_TRUE(session->day().deliveries[1].lots[0].cells.value("SLUMP_DECISION").isEmpty()); // stored unjudged
    typeLot("SLUMP_1", 1, "180");
    session->collect();
    EXPECT_NE(session->state(), readState);
    // Judged at once, the grid showing the verdict.
    EXPECT_FALSE(session->day().deliveries[1].lots[0].cells.value("SLUMP_DECISION").isEmpty());
    EXPECT_EQ(Grid_GetCellByCol(model("in_a_gr"), "SLUMP_DECISION", 1),
              session->day().deliveries[1].lots[0].cells.value("SLUMP_DECISION"));
    EXPECT_FALSE(session->deliveryChanged(0));
    EXPECT_TRUE(session->deliveryChanged(1));
    EXPECT_FALSE(session->deliveryChanged(2));

    ASSERT_TRUE(session->save().ok());
    const ProductDay after = stored();
    ASSERT_EQ(after.deliveries.size(), 3);
    EXPECT_EQ(after.deliveries[0], before.deliveries[0]);
    EXPECT_EQ(after.deliveries[2], before.deliveries[2]);
    EXPECT_EQ(after.deliveries[1].lots[0].cells.value("SLUMP_1"), "180");
    EXPECT_EQ(after.deliveries[1].lots[1], before.deliveries[1].lots[1]);

    // Read again after the save: the selection stays, and nothing is left to save.
    session->saved();
    EXPECT_EQ(session->selected(), 1);
    EXPECT_EQ(Grid_GetCellByCol(model("in_a_gr"), "SLUMP_1", 1), "180");
    EXPECT_FALSE(session->deliveryChanged(1));
}

TEST_P(ProductDaySessionTest, TheLotGridsRowsStayWithTheDeliveryTheyWereShownFor)
{
    // The lot grid shows the first delivery's lots; the selection moves on before the grid is shown again (a row
    // clicked while the question about unsaved edits is open).
    Grid_SetCellByCol(model("in_a_gr"), "SLUMP_3", 2, "140");
    session->select(2);
    session->collect();
    EXPECT_EQ(session->day().deliveries[0].lots[1].cells.value("SLUMP_3"), "140");
    EXPECT_EQ(session->day().deliveries[2].lots, session->loaded().deliveries[2].lots);
    session->selectDelivery(2);
    EXPECT_EQ(Grid_GetCellByCol(model("in_a_gr"), "LOT_NO", 1), "260310003"
                                                                "1");
    EXPECT_TRUE(Grid_GetCellByCol(model("in_a_gr"), "SLUMP_3", 2).isEmpty());
}

TEST_P(ProductDaySessionTest, TickedDeliveriesDeletedLeaveTheOthersAndNothingUnsaved)
{
    const ProductDay before = stored();
    model("in_b_gr").setChecked(Grid_ColByName(model("in_b_gr"), kProductDeleteColumn), 2, true);
    ASSERT_TRUE(session->deleteTickedDeliveries().ok());
    const ProductDay after = stored();
    ASSERT_EQ(after.deliveries.size(), 2);
    EXPECT_EQ(after.deliveries[0], before.deliveries[0]);
    EXPECT_EQ(after.deliveries[1], before.deliveries[2]);
    EXPECT_EQ(session->selected(), 0);
    ASSERT_EQ(session->day().deliveries.size(), 2);
    EXPECT_FALSE(session->deliveryChanged(0));
    EXPECT_FALSE(session->deliveryChanged(1));
    EXPECT_EQ(Grid_GetCellByCol(model("in_b_gr"), "ORD_NO", 2), "3");
}

TEST_P(ProductDaySessionTest, APhotoNameStoredByItsDialogLeavesNothingToSave)
{
    session->selectDelivery(2);
    session->photoNamed(1, "lot-2.jpg");
    EXPECT_EQ(Grid_GetCellByCol(model("in_a_gr"), "IMAGEPATH", 2), "lot-2.jpg");
    EXPECT_EQ(session->day().deliveries[2].lots[1].cells.value("IMAGEPATH"), "lot-2.jpg");
    EXPECT_FALSE(session->deliveryChanged(2));
    session->photoNamed(7, "none.jpg"); // no such lot: nothing happens
    EXPECT_FALSE(session->deliveryChanged(2));
}

TEST_P(ProductDaySessionTest, APhotoIsRegisteredOnlyForAStoredLotOfASiteWithAPhotoFolder)
{
    session->selectDelivery(0);
    ASSERT_TRUE(session->selectedHasPlan());
    // A stored lot, but the site names no folder for photos.
    EXPECT_EQ(session->photoRefusal(), productPhotoNoFolder());
    // A lot not stored yet has no code to name its photo by, whatever the site keeps.
    ASSERT_TRUE(session->addLots());
    EXPECT_EQ(session->photoRefusal(), "로트신규등록 버튼을 눌러 자료입력후 사용하세요!");
}

TEST_P(ProductDaySessionTest, ThePlanIsPickedOnlyInThePlanNumberOfADeliveryAddedByHand)
{
    QcGridModel& b = model("in_b_gr");
    const int ordNo = Grid_ColByName(b, "ORD_NO");
    EXPECT_FALSE(session->planPickable(ordNo, 1)); // a delivery of the day plan
    Grid_SetCellByCol(b, "IN_GB", 1, "추가");
    EXPECT_TRUE(session->planPickable(ordNo, 1));
    EXPECT_FALSE(session->planPickable(Grid_ColByName(b, "BEAHAPBI"), 1));
}

TEST_P(ProductDaySessionTest, GridMovesOfTheSessionAreItsOwn)
{
    QList<bool> ownMoves;
    for (const char* grid : {"in_b_gr", "in_a_gr"})
        QObject::connect(&model(grid), &QcGridModel::currentCellChanged,
                         [&](int, int) { ownMoves << session->showing(); });
    session->selectDelivery(1);
    open();
    ASSERT_FALSE(ownMoves.isEmpty());
    EXPECT_FALSE(ownMoves.contains(false));
    // A lot row the user clicks shows its sheet; the same row again is no move.
    ownMoves.clear();
    EXPECT_TRUE(session->lotRowChanged(2));
    EXPECT_EQ(session->selectedLotIndex(), 1);
    EXPECT_FALSE(session->lotRowChanged(2));
    EXPECT_EQ(Grid_GetCellByCol(*models[productStrengthGridNames()[0]], "N1", 1), "26.0");
}

QC_INSTANTIATE_DB_SUITE(ProductDaySessionTest);

} // namespace productsessiontest

} // namespace shipping_product_day_session_test
