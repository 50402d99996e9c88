#include "widgets/core/QcGridModel.h"

#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

TEST(QcGridModel, CellsPropsAndSizes)
{
    QcGridModel g;
    g.setColCount(4);
    g.setRowCount(3);
    g.setCellText(3, 2, "x");
    EXPECT_EQ(g.cellText(3, 2), "x");
    g.setCellText(9, 9, "ignored");
    EXPECT_EQ(g.cellText(9, 9), "");
    EXPECT_EQ(g.propsIfAny(1, 1), nullptr);
    g.setCellTag(1, 1, 100);
    g.setCellHint(1, 1, "M1");
    EXPECT_EQ(g.cellTag(1, 1), 100);
    EXPECT_EQ(g.cellHint(1, 1), "M1");
    // Growing keeps cells and gives new columns the default width; shrinking drops what falls outside.
    g.setColCount(6);
    EXPECT_EQ(g.colWidth(5), g.options().defaultColWidth);
    EXPECT_EQ(g.cellText(3, 2), "x");
    g.setColCount(3);
    EXPECT_EQ(g.cellText(3, 2), "");
    g.setColCount(4);
    EXPECT_EQ(g.cellText(3, 2), "");

    g.setColWidth(2, 0);
    EXPECT_TRUE(g.isColHidden(2));
    g.setColWidth(1, 80);
    g.hideColumn(1);
    g.hideRow(2);
    EXPECT_EQ(g.colWidth(1), 0);
    EXPECT_EQ(g.rowHeight(2), 0);
    g.unhideAll(); // a hidden column gets its width back; a width of 0 stays 0
    EXPECT_EQ(g.colWidth(1), 80);
    EXPECT_EQ(g.colWidth(2), 0);
    EXPECT_EQ(g.rowHeight(2), g.options().defaultRowHeight);

    g.setFloatFormat("%6.2f");
    g.setCellFloat(1, 1, 2.5);
    EXPECT_EQ(g.cellText(1, 1), "  2.50");
    g.setFloatFormat("%s%s"); // not a number format: never handed to printf
    g.setCellFloat(1, 1, 2.5);
    EXPECT_EQ(g.cellText(1, 1), "2.5");
}

TEST(QcGridModel, MergedBlockReadsAndWritesItsFirstCell)
{
    QcGridModel g;
    g.setColCount(6);
    g.setRowCount(6);
    g.mergeCells(1, 1, 3, 2);
    g.setCellText(3, 2, "block");
    EXPECT_EQ(g.cellText(1, 1), "block");
    EXPECT_EQ(g.cellText(2, 1), "block");
    EXPECT_EQ(g.mergedRect(2, 2), QRect(1, 1, 3, 2));
    EXPECT_FALSE(g.isMergeBase(2, 2));
    // A row inserted above moves the block; one inserted inside stretches it.
    g.insertRows(0, 1);
    EXPECT_EQ(g.mergedRect(1, 2), QRect(1, 2, 3, 2));
    g.insertRows(3, 1);
    EXPECT_EQ(g.mergedRect(1, 2), QRect(1, 2, 3, 3));
    g.removeRows(2, 1); // the block's first row goes: the block goes
    EXPECT_EQ(g.mergedRect(1, 2), QRect(1, 2, 1, 1));
}

// Rows get their property slots with their first property: a cell of a row that has none reads as without, in every
// column, however the row came (laid out, inserted, grown, cleared), and takes one like any other.
TEST(QcGridModel, PropertiesOfRowsThatHadNone)
{
    QcGridModel g;
    g.setColCount(3);
    g.setRowCount(4);
    g.setCellColor(2, 1, Qt::red);
    g.insertRows(2, 2);
    g.setColCount(6); // row 1 had properties, the others none
    g.setRowCount(8);
    for (int row = 0; row < g.rowCount(); ++row)
        for (int col = 0; col < g.colCount(); ++col) {
            const bool coloured = row == 1 && col == 2;
            ASSERT_EQ(g.propsIfAny(col, row) != nullptr, coloured) << col << "," << row;
            EXPECT_FALSE(g.isReadOnly(col, row));
            EXPECT_EQ(g.cellHint(col, row), "");
        }
    g.setReadOnly(5, 6, true);
    g.setCellTag(0, 3, 100);
    EXPECT_TRUE(g.isReadOnly(5, 6));
    EXPECT_EQ(g.cellTag(0, 3), 100);
    EXPECT_EQ(g.propsIfAny(4, 6), nullptr);
    g.addCheckBox(4, 7, true);
    g.clearNormalCells(); // unticks the box of a row that has slots, passes rows without
    EXPECT_TRUE(g.hasCheckBox(4, 7));
    EXPECT_FALSE(g.isChecked(4, 7));
    g.moveRow(6, 0);
    EXPECT_TRUE(g.isReadOnly(5, 0)) << "the property moves with its row";
    g.clear();
    for (int row = 0; row < g.rowCount(); ++row)
        for (int col = 0; col < g.colCount(); ++col)
            EXPECT_EQ(g.propsIfAny(col, row), nullptr) << col << "," << row;
    g.setCellColor(5, 7, Qt::blue);
    EXPECT_EQ(g.propsIfAny(5, 7)->color, QColor(Qt::blue));
}

TEST(QcGridModel, RowsCarryTheirCellsPropsAndMarks)
{
    QcGridModel g;
    g.setColCount(2);
    g.setRowCount(5);
    for (int r = 1; r < 5; ++r)
        g.setCellText(1, r, QString::number(r));
    g.setChangedMark(2, true);
    g.addCheckBox(1, 2, true);
    GridCellProps* p = g.props(1, 2);
    g.moveRow(2, 4);
    EXPECT_EQ(g.cellText(1, 4), "2");
    EXPECT_EQ(g.cellText(1, 2), "3");
    EXPECT_TRUE(g.changedMark(4));
    EXPECT_FALSE(g.changedMark(2));
    EXPECT_EQ(g.props(1, 4), p);
    EXPECT_TRUE(g.isChecked(1, 4));
    g.insertRows(1, 2);
    EXPECT_EQ(g.rowCount(), 7);
    EXPECT_EQ(g.cellText(1, 1), "");
    EXPECT_EQ(g.propsIfAny(1, 1), nullptr);
    EXPECT_EQ(g.changedRows(), QList<int>{6});
    g.removeRows(1, 2);
    EXPECT_EQ(g.cellText(1, 1), "1");

    g.setRowSelected(1, true);
    g.setRowSelected(3, true);
    EXPECT_EQ(g.selectedRows(), (QList<int>{1, 3}));
    g.clearRowSelection();
    EXPECT_TRUE(g.selectedRows().isEmpty());
}

TEST(QcGridModel, ClearingAndColumnTicks)
{
    QcGridModel g;
    g.setColCount(3);
    g.setRowCount(4);
    g.setCellText(1, 0, "head");
    for (int r = 1; r < 4; ++r) {
        g.setCellText(1, r, "v");
        g.addCheckBox(2, r);
    }
    g.setColumnChecked(2, true);
    EXPECT_TRUE(g.isChecked(2, 1) && g.isChecked(2, 3));
    g.clearNormalCells();
    EXPECT_EQ(g.cellText(1, 0), "head");
    EXPECT_EQ(g.cellText(1, 2), "");
    EXPECT_TRUE(g.hasCheckBox(2, 2));
    EXPECT_FALSE(g.isChecked(2, 2));
    g.setColumnHeaders({"", "A"});
    g.clear();
    EXPECT_EQ(g.cellText(1, 0), "");
    EXPECT_FALSE(g.hasCheckBox(2, 2));
    EXPECT_EQ(g.columnHeaders(), (QStringList{"", "A"}));
}

// A worksheet picture held by a cell outlives the emptying of the cell's text (a recalculation empties the rows and
// then writes new pictures), moves with its row, and goes with clear() or a null picture.
TEST(QcGridModel, CellPictureStaysThroughTextClearsAndMovesWithItsRow)
{
    QcGridModel g;
    g.setColCount(3);
    g.setRowCount(4);
    QPicture pic;
    {
        QPainter p(&pic);
        p.drawLine(0, 0, 40, 10);
    }
    EXPECT_FALSE(g.hasCellPicture(2, 3));
    EXPECT_TRUE(g.cellPicture(2, 3).isNull());
    int changes = 0;
    QObject::connect(&g, &QcGridModel::cellsChanged, [&](int, int) { ++changes; });
    g.setCellPicture(2, 3, pic);
    EXPECT_EQ(changes, 1);
    g.setCellText(2, 3, "12.5");
    g.clearRow(3);
    g.clearNormalCells();
    ASSERT_TRUE(g.hasCellPicture(2, 3));
    EXPECT_EQ(g.cellPicture(2, 3).boundingRect(), pic.boundingRect());
    g.moveRow(3, 1);
    EXPECT_TRUE(g.hasCellPicture(2, 1));
    EXPECT_FALSE(g.hasCellPicture(2, 3));
    g.setCellPicture(9, 9, pic); // outside the grid: ignored
    g.setCellPicture(2, 1, QPicture());
    EXPECT_FALSE(g.hasCellPicture(2, 1));
    g.setCellPicture(1, 2, pic);
    g.clear();
    EXPECT_FALSE(g.hasCellPicture(1, 2));
}

TEST(QcGridModel, CurrentCellHooksAndSignals)
{
    QcGridModel g;
    int current = 0, structure = 0, cells = 0;
    QObject::connect(&g, &QcGridModel::currentCellChanged, [&](int, int) { ++current; });
    QObject::connect(&g, &QcGridModel::structureChanged, [&] { ++structure; });
    QObject::connect(&g, &QcGridModel::cellsChanged, [&](int, int) { ++cells; });
    int rowHooks = 0;
    g.rowChanging.add([&](int, int newRow) {
        ++rowHooks;
        return newRow != 3;
    });
    EXPECT_TRUE(g.setCurrentCell(2, 1)); // same row: no row hook
    EXPECT_EQ(rowHooks, 0);
    EXPECT_TRUE(g.setCurrentCell(2, 2));
    EXPECT_FALSE(g.setCurrentCell(2, 3)); // refused
    EXPECT_EQ(g.currentRow(), 2);
    EXPECT_FALSE(g.setCurrentCell(7, 7));
    EXPECT_EQ(current, 2);

    g.beginUpdate();
    for (int i = 0; i < 10; ++i)
        g.setCellText(1, 1, QString::number(i));
    g.setColWidth(1, 5);
    g.endUpdate();
    EXPECT_EQ(cells, 0);
    EXPECT_EQ(structure, 1);
    g.setCellText(1, 2, "a");
    EXPECT_EQ(cells, 1);
}

// Two parties on one hook: neither replaces the other, and the answers combine as the hook says.
TEST(GridHookTest, EveryPartyIsHeard)
{
    GridHook<void(int& key)> keys;
    keys.add([](int& k) { k = k == ' ' ? 'F' : k; });
    keys.add([](int& k) { k = k == 'F' ? 'G' : k; });
    int key = ' ';
    keys(key);
    EXPECT_EQ(key, 'G'); // the second saw what the first changed

    GridHook<bool(int), HookAnswer::AllTrue> editable;
    GridHook<bool(int), HookAnswer::AnyTrue> fixed;
    GridHook<QString(int), HookAnswer::LastAnswer> mask;
    EXPECT_TRUE(editable(1));
    EXPECT_FALSE(fixed(1));
    EXPECT_EQ(mask(1), "");
    editable.add([](int c) { return c != 0; });
    editable.add([](int c) { return c != 2; });
    fixed.add([](int c) { return c == 0; });
    fixed.add([](int c) { return c == 2; });
    mask.add([](int) { return QStringLiteral("####"); });
    mask.add([](int c) { return c == 1 ? QStringLiteral("##:##") : QString(); });
    const struct
    {
        int col;
        bool editable, fixed;
        const char* mask;
    } cases[] = {
        {0, false, true, "####"}, {1, true, false, "##:##"}, {2, false, true, "####"}, {3, true, false, "####"}};
    for (const auto& c : cases) {
        EXPECT_EQ(editable(c.col), c.editable) << c.col;
        EXPECT_EQ(fixed(c.col), c.fixed) << c.col;
        EXPECT_EQ(mask(c.col), c.mask) << c.col;
    }
    // A fallback, added after the form's own handler, answers only where that one gives no answer.
    GridHook<int(int), HookAnswer::LastAnswer> length;
    length.add([](int c) { return c == 1 ? 10 : 0; });
    length.addFallback([](int) { return 50; });
    EXPECT_EQ(length(1), 10);
    EXPECT_EQ(length(2), 50);
}
