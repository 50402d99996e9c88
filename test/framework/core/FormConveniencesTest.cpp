/*
 * Checks the grid setup helpers, the date-ordered record list, the settings kept in INI files and
 * the item tree read from the database. The grid tests work on a bare QcGridModel, whose cells are
 * addressed column first, then row. The ItemTreeDb tests fill QMITEM in SetUp, read it as a flat
 * list of nodes linked by parent index, and compare the list in display order. The INI test
 * redirects the global IniPath and has to put it back.
 */
#include "framework/core/FormConveniences.h"
#include "common/TestDb.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/quality/core/ItemTree.h"
#include "qcdb/core/IniFile.h"
#include "widgets/core/QcGridModel.h"

#include <QDir>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <gtest/gtest.h>

TEST(FormConveniences, InsptListSetupLaysOutTheStandardList)
{
    QcGridModel g;
    // Text left from earlier use lies outside the two rows and must not keep the grid larger than
    // the standard layout.
    g.setCellText(3, 3, "old");
    InsptList_Setup(g);
    EXPECT_EQ(g.colCount(), 13);
    EXPECT_EQ(g.rowCount(), 2);
    EXPECT_EQ(g.fixedCols(), 1);
    EXPECT_EQ(g.fixedRows(), 1);
    EXPECT_TRUE(g.options().disjointRowSelect);
    // The column headers hold the field names used for lookup, while row 0 holds the captions on
    // screen, so ITEM_NM is found by name but shows another text.
    EXPECT_EQ(g.columnHeaders().value(12), "COUNT");
    EXPECT_EQ(Grid_GetCellByCol(g, "ITEM_NM", 0), "종    류");
    EXPECT_EQ(Grid_GetCellByCol(g, "COUNT", 0), "0");
    EXPECT_EQ(g.colWidth(Grid_ColByName(g, "MITEMG_NM")), 120);
    EXPECT_EQ(g.colWidth(0), 20);
    // These columns have width 0 but can still be found by name, so code can keep keys such as
    // IN_CD in them unseen.
    for (const char* hidden : {"선택", "IN_CD", "MITEMG_CD", "ITEM_CD", "ITEMG_CD", "ITEMG_NM", "COUNT"})
        EXPECT_EQ(g.colWidth(Grid_ColByName(g, QString::fromUtf8(hidden))), 0) << hidden;
}

TEST(FormConveniences, StdLookClearsAndShowsHiddenParts)
{
    QcGridModel g;
    g.setCellText(1, 1, "x");
    g.setCellTag(1, 1, 100);
    g.setColWidth(2, 70);
    g.hideColumn(2);
    g.hideRow(3);
    g.setFloatFormat("%4.1f");
    Grid_StdLook(g);
    EXPECT_EQ(g.cellText(1, 1), "");
    EXPECT_EQ(g.cellTag(1, 1), 0);
    // The hidden column returns with the width it had before hiding, not with a default one.
    EXPECT_EQ(g.colWidth(2), 70);
    EXPECT_GT(g.rowHeight(3), 0);
    EXPECT_EQ(g.floatFormat(), "");
    EXPECT_EQ(g.options().fixedColor, QColor(236, 232, 216));
}

TEST(FormConveniences, QualityGridSetupEmptiesResultColumnsOnly)
{
    QcGridModel g;
    const QStringList names{"", "시험항목", "품질기준", "1회", "2회", "평균", "비고", "DECIMAL"};
    g.setColCount(names.size());
    g.setRowCount(3);
    g.setColumnHeaders(names);
    for (int c = 0; c < names.size(); ++c)
        for (int r = 0; r < 3; ++r)
            g.setCellText(c, r, "v");
    QualityGrid_Setup(g); // no 허용차 and 3회: those are skipped
    // Clearing starts at the third column and covers every result column in this layout, DECIMAL
    // included; the test item names in column 1 stay.
    for (int c = 2; c < names.size(); ++c) {
        EXPECT_EQ(g.cellText(c, 0), "v"); // fixed row kept
        EXPECT_EQ(g.cellText(c, 1), "") << c;
        EXPECT_EQ(g.cellText(c, 2), "") << c;
    }
    EXPECT_EQ(g.cellText(1, 1), "v");
}

TEST(FormConveniences, SavedColumnWidthsComeBack)
{
    QcGridModel g;
    g.setColCount(3);
    // The fourth entry lies beyond the three columns and is a cell tag rather than a caption.
    g.setColumnHeaders({"A", "B", "C", "[1,0]=TAG"});
    g.setColWidth(1, 85);
    Grid_SaveColWidths(g);
    // The widths are stored one per column, 64 being the untouched ones, and the entries after the
    // last column are carried over so that the cell tags survive.
    EXPECT_EQ(g.lookupItems(), (QStringList{"64", "85", "64", "[1,0]=TAG"}));
    Grid_ShowColumn(g, 1, false);
    EXPECT_EQ(g.colWidth(1), 0);
    // The width comes from the saved list, since hiding has set the column's own width to 0;
    // saving therefore has to come before hiding.
    Grid_ShowColumn(g, 1, true);
    EXPECT_EQ(g.colWidth(1), 85);
}

TEST(FormConveniences, InsertByDateKeepsNewestFirst)
{
    // In each case the row at current has been given newDate and must move to its place. In "moved
    // down", 2024-01-15 falls between 2024-02-01 and 2024-01-01, so c lands in row 2. Equal dates
    // are ordered by descending code, which puts k2 after k3 and before k1. A mark in 선택 holds the
    // first row in place even when the moved record is newer.
    struct Case
    {
        const char* name;
        QStringList dates, codes;
        int current;
        QString newDate, newCode;
        QStringList expectCodes;
        QString pinnedMark;
    } cases[] = {
        {"moved down",
         {"2024-03-01", "2024-02-01", "2024-01-01"},
         {"c", "b", "a"},
         1,
         "2024-01-15",
         "c",
         {"b", "c", "a"},
         ""},
        {"moved up",
         {"2024-03-01", "2024-02-01", "2024-01-01"},
         {"c", "b", "a"},
         3,
         "2024-02-15",
         "a",
         {"c", "a", "b"},
         ""},
        {"to the top",
         {"2024-03-01", "2024-02-01", "2024-01-01"},
         {"c", "b", "a"},
         3,
         "2024-04-01",
         "a",
         {"a", "c", "b"},
         ""},
        {"same date by code",
         {"2024-02-01", "2024-02-01", "2024-02-01"},
         {"k3", "k1", "k2"},
         3,
         "2024-02-01",
         "k2",
         {"k3", "k2", "k1"},
         ""},
        {"to the end",
         {"2024-03-01", "2024-02-01", "2024-01-01"},
         {"c", "b", "a"},
         1,
         "2023-01-01",
         "c",
         {"b", "a", "c"},
         ""},
        {"pinned first row",
         {"2024-01-01", "2024-02-01", "2024-01-01"},
         {"p", "b", "a"},
         3,
         "2024-05-01",
         "a",
         {"p", "a", "b"},
         "*"},
    };
    for (const Case& c : cases) {
        QcGridModel g;
        InsptList_Setup(g);
        g.setRowCount(4);
        for (int r = 1; r <= 3; ++r) {
            Grid_SetCellByCol(g, "INSPT_DT", r, c.dates[r - 1]);
            Grid_SetCellByCol(g, "IN_CD", r, c.codes[r - 1]);
        }
        Grid_SetCellByCol(g, "선택", 1, c.pinnedMark);
        // The row already shows its new date when the move starts, so the helper must not compare
        // the row with itself.
        Grid_SetCellByCol(g, "INSPT_DT", c.current, c.newDate);
        // Another row may be selected beforehand; afterwards only the moved row may be.
        g.setRowSelected(2, true);
        g.setCurrentRow(c.current);
        int notified = 0;
        // The handler is added after setCurrentRow, so it counts only the changes made by
        // Grid_InsertByDate. A move over several rows must still notify once, as in "to the top",
        // from row 3 to row 1.
        g.rowChanging.add([&](int, int) {
            ++notified;
            return true;
        });
        Grid_InsertByDate(g, c.newDate, c.newCode);
        QStringList got;
        for (int r = 1; r <= 3; ++r)
            got << Grid_GetCellByCol(g, "IN_CD", r);
        EXPECT_EQ(got, c.expectCodes) << c.name;
        EXPECT_EQ(Grid_GetCellByCol(g, "IN_CD", g.currentRow()), c.newCode) << c.name;
        EXPECT_EQ(g.selectedRows(), QList<int>{g.currentRow()}) << c.name;
        EXPECT_EQ(notified, g.currentRow() != c.current ? 1 : 0) << c.name;
    }
}

TEST(FormConveniences, IniReadWriteAndToolPanelLock)
{
    const QString old = IniPath;
    // The path ends with a slash because file names are appended to it directly.
    IniPath = qctest::tempDir() + "/ini_conv/";
    QDir().mkpath(IniPath);
    QString result = "untouched";
    // With 저장 the fourth argument is the value to write and result is left alone; with 불러오기 it is
    // the default for a missing file or key.
    Ini_ReadWrite("폼설정", "검색현황", "열너비", "X", "저장", result);
    EXPECT_EQ(result, "untouched");
    Ini_ReadWrite("폼설정", "검색현황", "열너비", "default", "불러오기", result);
    EXPECT_EQ(result, "X");
    Ini_ReadWrite("없는파일", "s", "k", "default", "불러오기", result);
    EXPECT_EQ(result, "default");

    // Angle brackets are not allowed in Windows file names, so the stem uses parentheses instead.
    EXPECT_EQ(ToolPanel_IniStem("QCA_0002_01<QM>"), "QCA_0002_01(QM)");
    EXPECT_FALSE(ToolPanel_ReadLock("QCA_0002_01<QM>", "AdvToolPanel1"));
    ToolPanel_WriteLock("QCA_0002_01<QM>", "AdvToolPanel1", true);
    EXPECT_TRUE(ToolPanel_ReadLock("QCA_0002_01<QM>", "AdvToolPanel1"));
    EXPECT_FALSE(ToolPanel_ReadLock("QCA_0002_01<QA>", "AdvToolPanel1")); // another module keeps its own state
    // A set lock is stored as the text -1.
    EXPECT_EQ(IniFile(IniPath + "QCA_0002_01(QM).ini").readString("AdvToolPanel1", "lock"), "-1");
    ToolPanel_WriteLock("QCA_0002_01<QM>", "AdvToolPanel1", false);
    EXPECT_FALSE(ToolPanel_ReadLock("QCA_0002_01<QM>", "AdvToolPanel1"));
    // IniPath is global, so later tests would otherwise use the temporary folder. The checks above
    // are EXPECTs, which do not end the test, so this line is reached even after a failed one.
    IniPath = old;
}

class ItemTreeDb : public qctest::DbTest
{
protected:
    void SetUp() override
    {
        // The base setup comes first because the inserts below work through db.
        DbTest::SetUp();
        registerItemTreeProcedures();
        // kind 잔골재 (10) with two items; kind 순환골재 (20) with one; kind 아스팔트 (30) with group 유화아스팔트 (31)
        // holding one item; an item not in use.
        const QVariantList rows[] = {
            {1, "잔골재", 10, "잔골재", QVariant(), 1, "Y"},
            {2, "세척사", 11, "KS F 2526", 10, 1, "Y"},
            {3, "KS F 2526", 11, "KS F 2526", 10, 2, "Y"},
            {4, "순환골재", 20, "순환골재", QVariant(), 2, "Y"},
            {5, "순환사", 21, "KS F 2573", 20, 1, "Y"},
            {6, "아스팔트", 30, "아스팔트", QVariant(), 3, "Y"},
            {7, "유화아스팔트", 31, "유화아스팔트", 30, 1, "Y"},
            {8, "RS(C)-4", 32, "KS M 2203", 31, 1, "Y"},
            {9, "폐기", 12, "KS F 2526", 10, 3, "N"},
        };
        // The seven values fill ITEM_CD to UYN in the order of the column list. MITEMG_CD holds
        // the ITEMG_CD of the parent and is null for a kind: item 8 points to 31, whose row points
        // to 30.
        for (const QVariantList& r : rows)
            db->exec("INSERT INTO QMITEM (부문코드, SUBSITE_CD, PRODUCT_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, "
                     "MITEMG_CD, ORD, UYN) VALUES ('D', 'S', '1-52P', ?, ?, ?, ?, ?, ?, ?)",
                     r);
    }
    void setOption(const QString& cd, const QString& v)
    {
        db->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES ('D', 'S', ?, ?)", {cd, v});
    }
    // Gives one text per node in display order, with a dash for each level below the top; levels
    // start at 1, so a kind has none.
    QStringList texts(const QList<ItemTreeNode>& nodes)
    {
        QStringList out;
        for (int i : ItemTree_Order(nodes))
            out << QString(nodes[i].data.Level - 1, '-') + nodes[i].text;
        return out;
    }
};

TEST_P(ItemTreeDb, TreeOfKindsAndItems)
{
    const auto nodes = ItemTree_Read(*db, "D", "S", "QCA_0002_01", "QM", "1-52P", "QCA_0002_01");
    // The item name is added in brackets only when it differs from the group name, so item 2 shows
    // both and item 3 just one.
    EXPECT_EQ(texts(nodes), (QStringList{"잔골재", "-KS F 2526(세척사)", "-KS F 2526", "순환골재", "-KS F 2573(순환사)",
                                         "아스팔트", "-유화아스팔트", "--KS M 2203(RS(C)-4)"}));
    // The id is an ITEM_CD and is trimmed; from item 8 the search climbs through the emulsion
    // group to its kind.
    EXPECT_EQ(ItemTree_RootNameById(nodes, " 8 "), "아스팔트");
    EXPECT_EQ(ItemTree_RootNameById(nodes, "99"), "");
    const auto viaAll = ItemTree_Read(*db, "D", "S", "", "QM", "1-52P", "ALL");
    EXPECT_EQ(texts(viaAll), texts(nodes));
}

TEST_P(ItemTreeDb, ATestProgramOffersOnlyTheKindsItAppliesTo)
{
    // The list names kinds only, and everything below a listed kind comes with it.
    db->exec("INSERT INTO QMS_PROG_ITEMG (PROG_CD, ITEMG_CD) VALUES ('QCA_0003_01', 20)");
    db->exec("INSERT INTO QMS_PROG_ITEMG (PROG_CD, ITEMG_CD) VALUES ('QCA_0003_01', 30)");
    const auto nodes = ItemTree_Read(*db, "D", "S", "QCA_0003_01", "QM", "1-52P", "QCA_0003_01");
    EXPECT_EQ(texts(nodes),
              (QStringList{"순환골재", "-KS F 2573(순환사)", "아스팔트", "-유화아스팔트", "--KS M 2203(RS(C)-4)"}));
    // Every kind for a program without a list, and for the ALL call.
    EXPECT_EQ(ItemTree_Read(*db, "D", "S", "QCA_0002_01", "QM", "1-52P", "QCA_0002_01").size(), 8);
    // Eight nodes are the nine rows without the one whose UYN is N.
    EXPECT_EQ(ItemTree_Read(*db, "D", "S", "", "QM", "1-52P", "ALL").size(), 8);
}

TEST_P(ItemTreeDb, SiteOptionsRemoveRecycledAndEmulsion)
{
    setOption("0000000193", "사용안함");
    setOption("0000000305", "사용안함");
    const auto nodes = ItemTree_Read(*db, "D", "S", "P", "QM", "1-52P", "P");
    // With both options off, one kind disappears with its item, while from the asphalt kind only
    // the group and its item go and the kind itself stays.
    EXPECT_EQ(texts(nodes), (QStringList{"잔골재", "-KS F 2526(세척사)", "-KS F 2526", "아스팔트"}));
}

TEST(ItemTree, PlacementAndRemovalRules)
{
    qcdb::RowSet rs;
    rs.columns = {"ITEM_CD", "ITEM_NM", "ITEMG_CD", "ITEMG_NM", "MITEMG_CD", "TGR"};
    rs.rows = {
        {1, "순환골재", 1, "순환골재", QVariant(), 0}, // the first node is never removed
        {2, "a", 2, "순환골재", 1, 1},                 // level 2 named like the level-1 node: kept
        {3, "b", 3, "b", 2, 2},
        {4, "순환골재", 4, "순환골재", QVariant(), 0},
        {5, "c", 5, "c", 4, 1},
        {6, "d", 6, "d", 4, 3}, // deeper by two: a child of the previous node
        {7, "e", 7, "e", 4, 1}, // lower: one level up from the previous node
    };
    auto nodes = ItemTree_FromRows(rs);
    ASSERT_EQ(nodes.size(), 7);
    // Parents are list indexes worked out from the change in TGR. Node 5 goes from depth 1 to 3
    // and hangs under node 4, although its MITEMG_CD names the group of node 3. Node 6 drops back
    // and becomes a sibling of node 4.
    EXPECT_EQ(nodes[5].parent, 4);
    EXPECT_EQ(nodes[6].parent, 3);
    EXPECT_TRUE(ItemTree_RemoveFirst(nodes, 1, "순환골재"));
    // The match at index 3 goes together with its three descendants, leaving 7 - 4 = 3 nodes.
    ASSERT_EQ(nodes.size(), 3);
    EXPECT_EQ(nodes[0].data.ITEM_CD, 1);
    EXPECT_EQ(nodes[1].text, "순환골재(a)");
    EXPECT_FALSE(ItemTree_RemoveFirst(nodes, 1, "순환골재"));
}

TEST_P(ItemTreeDb, DataGridColumnByField)
{
    QSqlQueryModel m;
    m.setQuery(QSqlQuery("SELECT ITEM_CD, ITEM_NM, UYN FROM QMITEM", db->sql()));
    EXPECT_EQ(DBGrid_ColIndexByField(m, "ITEM_NM", db.get()), 1);
    EXPECT_EQ(DBGrid_ColIndexByField(m, "UYN", db.get()), 2);
    // An unknown field gives 0, which is also the index of the first column.
    EXPECT_EQ(DBGrid_ColIndexByField(m, "NOPE", db.get()), 0);
}

// TEST_P bodies run only for the parameters instantiated here.
QC_INSTANTIATE_DB_SUITE(ItemTreeDb);
