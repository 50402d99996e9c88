/*
 * Checks the product tree and the two grids built from it, test standards and sieve limits, on a
 * small hand-made tree. A node's products become grid rows, edits are marked on the model, the
 * save-rows functions turn marked rows into records, and a fresh grid loaded after the save shows
 * what reached the tables. Rows must carry the changed mark to be sent. Further tests cover the
 * asphalt options that prune the tree's roots and the demo data.
 */
#include "master/core/ProductStandards.h"
#include "MasterCoreFixture.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "qcdb/core/ProcCall.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>

namespace master_product_standards_test {

using namespace qcdb;

namespace {

// References to the shared constants, so these rows belong to the same department and site as the
// other master tests.
const QString& kDept = qctest::kMasterDept;
const QString& kSite = qctest::kMasterSite;

// root 1 (group 100) > group 2 (group 110) > products 3, 4 ; root 1 > group 5 (group 120, not in use) > product 6;
// root 7 alone.
class ProductStandardsTest : public qctest::MasterCoreTest
{
protected:
    void SetUp() override
    {
        // Procedures have to be registered by the base before a test calls them; the rows below
        // are added on top.
        MasterCoreTest::SetUp();
        // The in-use flag is left NULL on purpose: root 1 has this group and must still appear in
        // the tree, so NULL counts as in use and only N takes a group out.
        db->exec("INSERT INTO QMSPRODG (MPRODG_CD, UYN) VALUES (100, NULL)");
        db->exec("INSERT INTO QMSPRODG (MPRODG_CD, UYN) VALUES (110, 'Y')");
        db->exec("INSERT INTO QMSPRODG (MPRODG_CD, UYN) VALUES (120, 'N')");
        prod(1, "레미콘", "P", 100, "레미콘", -1, 1);
        prod(2, "보통", "P", 110, "보통콘크리트", 1, 1);
        // Product 4 goes in before product 3 but has the higher order number, so a list in
        // insertion order would fail the tests.
        prod(4, "B제품", "C", 112, "25-24-150", 2, 2);
        prod(3, "A제품", "C", 111, "25-21-150", 2, 1);
        prod(5, "특수", "P", 120, "특수", 1, 2);
        prod(6, "C제품", "C", 121, "25-40-150", 5, 1);
        prod(7, "단독", "P", 100, "단독", -1, 2);
        item(3, 1, "SLUMP", "슬럼프", "mm", 1, "150±25", "Y");
        item(3, 1, "FC", "압축강도", "MPa", 2, "21 이상", "Y");
        item(4, 1, "SLUMP", "슬럼프", "mm", 1, "180±25", "Y");
        // The item exists for product 4 but is not in use there. The grid must therefore show a
        // blocked cell in a column that product 3 still needs.
        item(4, 1, "FC", "압축강도", "MPa", 2, "", "N");
        item(3, 2, "TEMP", "온도", "", 1, "5~35", "Y");
        // S250 comes first by ORDNO although S050 sorts first as text, so the column order of the
        // sieve grid shows which one is used.
        for (const char* s : {"S250", "S050"})
            db->exec(
                "INSERT INTO QMSSIEVESIZE (SIEVE_CD, SIEVE_NM1, SIEVE_NM2, SIEVE_NM3, ORDNO) VALUES (?, ?, ?, ?, ?)",
                {s, QString(s) + "-1", QString(s) + "-2", QString(s) + "-3", QString(s) == "S250" ? 1 : 2});
    }

    // A negative parent is stored as NULL and makes a root. In QMPROD the column MPRODG_CD holds
    // the parent's PROD_CD, whereas in QMSPRODG the column of that name holds a group code.
    void prod(int cd, const QString& nm, const QString& cp, int prodg, const QString& prodgNm, int parent, int ord)
    {
        db->exec("INSERT INTO QMPROD (부문코드, SUBSITE_CD, PROD_CD, PROD_NM, PRODUCT_CD, CP_ID, PRODG_CD, PRODG_NM, "
                 "MPRODG_CD, ORD, UYN) VALUES (?, ?, ?, ?, '1-52P', ?, ?, ?, ?, ?, 'Y')",
                 {kDept, kSite, cd, nm, cp, prodg, prodgNm, parent < 0 ? QVariant() : QVariant(parent), ord});
    }
    // The group number decides the page an item appears on: group 1 holds SLUMP and FC, group 2
    // holds TEMP.
    void item(int prod, int group, const QString& cd, const QString& nm, const QString& unit, int ord,
              const QString& st, const QString& uyn)
    {
        db->exec(
            "INSERT INTO QMPROD_TESTITEM (부문코드, SUBSITE_CD, PROD_CD, TESTG_CD, TESTITEM_CD, DIS_NM, UNIT, ORDNO, "
            "TESTITEM_ST, UYN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {kDept, kSite, prod, group, cd, nm, unit, ord, st, uyn});
    }
};

TEST_P(ProductStandardsTest, TableFunctionListsTheRowsUnderANodeInTreeOrder)
{
    ProcCall call(*db, "QMPROD_TLIST01_TOP_FC");
    call.addInput("@AS_BUMUNCODE", kDept);
    call.addInput("@AS_SUBSITE_CD", kSite);
    call.addInput("@AI_PROD_CD", 1);
    ASSERT_TRUE(call.execute()) << call.error().toStdString();
    const RowSet& rs = call.rows();
    QStringList order;
    // Code and kind are joined into one text, so a single comparison checks both order and type.
    for (int i = 0; i < rs.size(); ++i)
        order << rs.text(i, "PROD_CD") + rs.text(i, "CP_ID");
    // The start node itself is listed, and group 5 too although its group is not in use; that
    // filter belongs to the tree built for display. Root 7 is missing because it is not under node
    // 1.
    EXPECT_EQ(order, QStringList({"1P", "2P", "3C", "4C", "5P", "6C"}));
    // The order key sorts as the tree does.
    for (int i = 1; i < rs.size(); ++i)
        EXPECT_LT(rs.text(i - 1, "PPRODGS"), rs.text(i, "PPRODGS"));
    // Only the products come back, without group 2 itself.
    EXPECT_EQ(Prod_ProductsUnder(*db, kDept, kSite, 2), QList<int>({3, 4}));

    const RowSet tree = Prod_TreeList(*db, kDept, kSite, 1);
    ASSERT_EQ(tree.size(), 6);
    // GR is the depth below the start node: 0 for the root, 2 for product 3, whose parent column
    // names group 2.
    EXPECT_EQ(tree.value(0, "GR").toInt(), 0);
    EXPECT_TRUE(tree.text(0, "MPRODG_CD").isEmpty());
    EXPECT_EQ(tree.value(2, "GR").toInt(), 2);
    EXPECT_EQ(tree.text(2, "MPRODG_CD"), "2");
}

TEST_P(ProductStandardsTest, TreeKeepsGroupsInUseAndSelectsTheFirstChild)
{
    const QList<ProdTreeNode> nodes = Prod_BuildTree(*db, kDept, kSite, "1-52P", "레미콘");
    // Root 7 has no rows below it; group 120 is not in use; products are not nodes.
    ASSERT_EQ(nodes.size(), 2);
    EXPECT_EQ(nodes[0].text, "레미콘");
    // Parent is an index into this same list, with -1 for a root, not a product code. A parent has
    // to stand before the nodes that refer to it.
    EXPECT_EQ(nodes[0].parent, -1);
    // Level counts from 1, unlike GR in the tree list, which counts from 0.
    EXPECT_EQ(nodes[0].data.Level, 1);
    EXPECT_EQ(nodes[1].text, "보통콘크리트 (보통)");
    EXPECT_EQ(nodes[1].parent, 0);
    // The selection is an index as well: 1 is the group under the root. An empty list gives -1,
    // which callers must check before indexing.
    EXPECT_EQ(Prod_FirstSelection(nodes), 1);
    EXPECT_EQ(Prod_FirstSelection({}), -1);
}

TEST_P(ProductStandardsTest, GridCrossesItemsThatDoNotApplyAndSavesChangedRows)
{
    QcGridModel grid;
    ProdStd_LoadGrid(*db, grid, kDept, kSite, 2, 110, 1, false);
    // Five fixed columns come first, then one per test item, so SLUMP is column 5 and FC column 6
    // in the calls below.
    ASSERT_EQ(grid.columnHeaders(), QStringList({"PRODG_CD", "PROD_CD", "PRODG_NM", "PROD_NM", "UYN", "SLUMP", "FC"}));
    // Two heading rows and two products; the products therefore start at row 2.
    EXPECT_EQ(grid.rowCount(), 4);
    const int a = Grid_RowByName(grid, "3"), b = Grid_RowByName(grid, "4");
    ASSERT_EQ(a, 2);
    ASSERT_EQ(b, 3);
    // The caption is the item name, an empty line and the unit in brackets.
    EXPECT_EQ(grid.cellText(6, 0), "압축강도\n\n(MPa)");
    EXPECT_EQ(Grid_GetCellByCol(grid, "FC", a), "21 이상");
    EXPECT_FALSE(grid.isReadOnly(6, a));
    EXPECT_TRUE(grid.isReadOnly(6, b)); // FC does not apply to product 4
    EXPECT_TRUE(grid.propsIfAny(6, b)->crossed);

    // Product 4: standard typed, in-use box cleared. Product 3 unchanged: not sent.
    Grid_SetCellByCol(grid, "SLUMP", b, "150±30");
    // Column 4 is the in-use box of the product.
    grid.setChecked(4, b, false);
    // Setting cells from code is followed by an explicit mark; ProdStd_SaveRows picks its rows by
    // it, which is why product 3 is not sent.
    grid.setChangedMark(b, true);
    const QList<QStringList> rows = ProdStd_SaveRows({&grid}, grid);
    ASSERT_EQ(rows.size(), 1);
    // A record holds product code, name, group code, group name, item, standard and in-use flag.
    // The crossed FC cell yields no record, so product 4 gives one and not two.
    EXPECT_EQ(rows[0], QStringList({"4", "B제품", "112", "25-24-150", "SLUMP", "150±30", "N"}));

    const DocCallResult r = ProdStd_Save(*db, kDept, kSite, rows);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // A new model is loaded so that the values can only come from the tables. Row b still fits, as
    // saving does not change the order of the products.
    QcGridModel again;
    ProdStd_LoadGrid(*db, again, kDept, kSite, 2, 110, 1, false);
    EXPECT_EQ(Grid_GetCellByCol(again, "SLUMP", b), "150±30");
    EXPECT_FALSE(again.isChecked(4, b));
    EXPECT_TRUE(again.isReadOnly(6, b)); // the item still does not apply
    // Nothing changed: the call still runs with one empty record.
    EXPECT_TRUE(ProdStd_Save(*db, kDept, kSite, {}).ok);
}

TEST_P(ProductStandardsTest, SecondPageAndEmptyNodes)
{
    QcGridModel grid;
    ProdStd_LoadGrid(*db, grid, kDept, kSite, 2, 110, 2, true);
    EXPECT_EQ(grid.columnHeaders().value(5), "TEMP");
    EXPECT_EQ(grid.colWidth(3), 0);
    EXPECT_EQ(grid.colWidth(4), 0);
    // TEMP has no unit: the brackets are left out, but the two line breaks stay.
    EXPECT_EQ(grid.cellText(5, 0), "온도\n\n");
    // Reuses the loaded grid with a group that does not exist. The load must replace the old rows
    // and leave two headings and one blank row.
    ProdStd_LoadGrid(*db, grid, kDept, kSite, 2, -1, 1, false);
    EXPECT_EQ(grid.rowCount(), 3); // one empty product row
    EXPECT_TRUE(grid.cellText(3, 2).isEmpty());
}

TEST_P(ProductStandardsTest, SieveLimitsEditAndSaveAsTyped)
{
    // A cell holds one number or two joined by a hyphen. A lone lower limit of 90 is written as 90
    // and read back as 90 for both ends, so an empty upper limit does not survive the round trip.
    // Spaces are trimmed.
    const struct
    {
        const char *lower, *upper, *cell, *min, *max;
    } cases[] = {{"90", "", "90", "90", "90"},
                 {"100", "100", "100", "100", "100"},
                 {"90", "100", "90-100", "90", "100"},
                 {" 5 ", "25", "5-25", "5", "25"}};
    for (const auto& c : cases) {
        EXPECT_EQ(SieveLimit_Join(c.lower, c.upper), c.cell) << c.lower << "/" << c.upper;
        QString mn, mx;
        SieveLimit_Split(c.cell, mn, mx);
        EXPECT_EQ(mn, c.min);
        EXPECT_EQ(mx, c.max);
    }
    EXPECT_EQ(ProdSieve_CaptionColumn("체크기2"), "SIEVE_NM2");
    EXPECT_EQ(ProdSieve_CaptionColumn("체크기3"), "SIEVE_NM3");
    // Without a choice the first sieve name is used as the caption.
    EXPECT_EQ(ProdSieve_CaptionColumn(""), "SIEVE_NM1");

    // Adds the missing pairs of product and sieve. Product 6 counts too, although its group is not
    // in use, and a second run finds nothing left to add.
    ProdSieve_TopUp(*db, kDept, kSite);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QMPROD_SIEVE").toInt(), 6); // 3 products x 2 sieves
    ProdSieve_TopUp(*db, kDept, kSite);
    EXPECT_EQ(db->scalar("SELECT COUNT(*) FROM QMPROD_SIEVE").toInt(), 6);

    QcGridModel grid;
    ProdSieve_LoadGrid(*db, grid, kDept, kSite, 2);
    // A sieve takes two columns, its tick box and then its limits: 5 and 6 for S250, 7 and 8 for
    // S050.
    ASSERT_EQ(grid.columnHeaders(), QStringList({"PROD_CD", "PRODG_CD", "UYN", "PRODG_NM", "PROD_NM", "CUYN_S250",
                                                 "S250", "CUYN_S050", "S050"}));
    EXPECT_EQ(grid.cellText(5, 0), "S250-1");
    const int a = Grid_RowByName(grid, "3"), b = Grid_RowByName(grid, "4");
    grid.setChecked(5, a, true);
    grid.setCellText(6, a, "90-100");
    grid.setChecked(7, a, true);
    grid.setCellText(8, a, "90");
    grid.setChangedMark(a, true);
    grid.setChecked(5, b, false); // a changed row with no ticked sieve adds nothing
    grid.setChangedMark(b, true);
    const QList<QStringList> rows = ProdSieve_SaveRows(grid);
    ASSERT_EQ(rows.size(), 2);
    // The upper limit comes before the lower one in the record: the cell 90-100 is sent as 100,
    // 90.
    EXPECT_EQ(rows[0], QStringList({"3", "A제품", "111", "25-21-150", "S250", "100", "90"}));
    EXPECT_EQ(rows[1], QStringList({"3", "A제품", "111", "25-21-150", "S050", "90", "90"}));
    ASSERT_TRUE(ProdSieve_Save(*db, kDept, kSite, rows).ok);

    QcGridModel again;
    ProdSieve_LoadGrid(*db, again, kDept, kSite, 2);
    EXPECT_TRUE(again.isChecked(5, a));
    EXPECT_EQ(again.cellText(6, a), "90-100");
    EXPECT_EQ(again.cellText(8, a), "90");
    EXPECT_FALSE(again.isChecked(5, b));

    // Clearing a sieve of a product that is saved again takes it out of use.
    again.setChecked(7, a, false);
    again.setChangedMark(a, true);
    ASSERT_TRUE(ProdSieve_Save(*db, kDept, kSite, ProdSieve_SaveRows(again)).ok);
    // S250 is still ticked, so product 3 is sent again without S050, and the save sets the sieve
    // left out to N instead of deleting its row.
    EXPECT_EQ(db->scalar("SELECT UYN FROM QMPROD_SIEVE WHERE PROD_CD = 3 AND SIEVE_CD = 'S050'").toString(), "N");
    // A product not in use is never sent.
    again.setChecked(2, a, false);
    // The row is still marked as changed and S250 is still ticked, so only the cleared in-use box
    // in column 2 can empty the result.
    EXPECT_TRUE(ProdSieve_SaveRows(again).isEmpty());
}

TEST_P(ProductStandardsTest, AsphaltOptionsPruneTheRoots)
{
    // An asphalt plant of another department: three mix kinds, each with one group below it.
    const QString dept = "000000002", site = "00003";
    const QStringList kinds = {"가열 아스콘", "재활용 가열 아스콘(GR)", "재활용 상온 아스팔트 혼합물"};
    for (int i = 0; i < kinds.size(); ++i) {
        db->exec("INSERT INTO QMPROD (부문코드, SUBSITE_CD, PROD_CD, PROD_NM, PRODUCT_CD, CP_ID, PRODG_CD, PRODG_NM, "
                 "MPRODG_CD, ORD, UYN) VALUES (?, ?, ?, ?, '2-41P', 'X', 0, ?, NULL, ?, 'Y')",
                 {dept, site, 100 + i, kinds[i], kinds[i], i});
        // A root with no rows below it is left out of the tree, as root 7 shows, so each kind
        // needs this child to be visible at all.
        db->exec("INSERT INTO QMPROD (부문코드, SUBSITE_CD, PROD_CD, PROD_NM, PRODUCT_CD, CP_ID, PRODG_CD, PRODG_NM, "
                 "MPRODG_CD, ORD, UYN) VALUES (?, ?, ?, '밀입도', '2-41P', 'P', 110, '밀입도', ?, 1, 'Y')",
                 {dept, site, 200 + i, 100 + i});
    }
    // Builds the tree anew on every call, so option rows added between two calls take effect.
    auto roots = [&] {
        QStringList out;
        for (const ProdTreeNode& n : Prod_BuildTree(*db, dept, site, "2-41P", "아스콘"))
            if (n.parent < 0)
                out << n.text;
        return out;
    };
    // With neither option stored for a site, all three kinds stay.
    EXPECT_EQ(roots(), kinds);

    db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM) VALUES ('0000000193', '순환골재사용')");
    db->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM) VALUES ('0000000305', '상온재활용전용')");
    db->exec(
        "INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, '0000000193', '사용안함')",
        {dept, site});
    // With recycled aggregate set to 사용안함 both recycled kinds disappear.
    EXPECT_EQ(roots(), QStringList({"가열 아스콘"}));

    // The cold-recycled option is read for the fixed department and site, whatever the form's own.
    db->exec("DELETE FROM BSCONFIG_SITE");
    // The option is written for 000000000 and 00001, while the tree is built for 000000002 and
    // 00003. The earlier option row is deleted first, so the result comes from this option alone.
    db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('000000000', '00001', "
             "'0000000305', '사용함')");
    EXPECT_EQ(roots(), QStringList({"재활용 상온 아스팔트 혼합물"}));
}

QC_INSTANTIATE_DB_SUITE(ProductStandardsTest);

} // namespace

namespace {

// Derives from DbTest directly, so the hand-made tree above is not mixed into the demo data.
class ProductStandardsDemoTest : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
};

// The demo site shows a tree with its products and standards on first start.
TEST_P(ProductStandardsDemoTest, DemoSiteHasATreeWithStandards)
{
    const QList<ProdTreeNode> nodes = Prod_BuildTree(*db, "000000000", "00001", "1-52P", "레미콘");
    ASSERT_GE(nodes.size(), 4);
    // At least four nodes were asserted above, so the -1 given for an empty list cannot occur here
    // and sel can be used as an index.
    const int sel = Prod_FirstSelection(nodes);
    QcGridModel grid;
    ProdStd_LoadGrid(*db, grid, "000000000", "00001", nodes[sel].data.PROD_CD, nodes[sel].data.PRODG_CD, 1, false);
    // Two headings and at least two products; eight columns are the five fixed ones and at least
    // three test items.
    EXPECT_GE(grid.rowCount(), 4);
    EXPECT_GE(grid.colCount(), 8);
}

QC_INSTANTIATE_DB_SUITE(ProductStandardsDemoTest);

} // namespace

} // namespace master_product_standards_test
