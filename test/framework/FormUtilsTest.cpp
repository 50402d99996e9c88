/*
 * Checks helpers for item trees and grids against live widgets: one test builds a tree from a flat
 * node list and looks roots up by item code, the other leaves a grid cell in mid-edit and checks
 * that the typed text is kept.
 */
#include "framework/FormUtils.h"
#include "framework/core/FormConveniences.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTreeWidget>
#include <gtest/gtest.h>

TEST(FormUtils, TreeWidgetCarriesNodeRecordsAndFindsRoots)
{
    QList<ItemTreeNode> nodes;
    auto add = [&](const char* text, int itemCd, const char* itemNm, int level, int parent) {
        ItemTreeNode n;
        n.text = QString::fromUtf8(text);
        n.data.ITEM_CD = itemCd;
        n.data.ITEM_NM = QString::fromUtf8(itemNm);
        n.data.Level = level;
        n.parent = parent;
        nodes << n;
    };
    // The last argument is the parent's index in the list, -1 for a root, so the order of these
    // calls matters: the fifth node names index 3, which names index 2, a root.
    add("잔골재", 1, "잔골재", 1, -1);
    add("KS F 2526(세척사)", 2, "세척사", 2, 0);
    add("굵은골재", 3, "굵은골재", 1, -1);
    add("그룹", 4, "그룹", 2, 2);
    add("KS F 2527(쇄석)", 5, "쇄석", 3, 3);
    QTreeWidget tree;
    ItemTree_Fill(&tree, nodes);
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
    QTreeWidgetItem* deep = tree.topLevelItem(1)->child(0)->child(0);
    EXPECT_EQ(deep->text(0), "KS F 2527(쇄석)");
    EXPECT_EQ(TreeNode_Data(deep).ITEM_CD, 5);
    EXPECT_EQ(TreeNode_Data(deep).Level, 3);
    EXPECT_TRUE(deep->parent()->isExpanded());
    // The code is matched despite its leading blank; 5 climbs through 그룹 to 굵은골재. A code no node
    // has gives an empty name.
    EXPECT_EQ(Tree_RootNameById(&tree, " 5"), "굵은골재");
    EXPECT_EQ(Tree_RootNameById(&tree, "2"), "잔골재");
    EXPECT_EQ(Tree_RootNameById(&tree, "77"), "");
}

TEST(FormUtils, FocusFirstGridCompletesEditsInProgress)
{
    QWidget form;
    auto* a = new QcGrid("a_gr", &form);
    auto* c = new QcGrid("c_gr", &form);
    form.resize(400, 300);
    a->setGeometry(0, 0, 400, 140);
    c->setGeometry(0, 150, 400, 140);
    form.show();
    QApplication::processEvents();
    int validated = 0;
    c->cellValidate.add([&](int, int, QString&) {
        ++validated;
        return true;
    });
    // The edit is in the second grid, so focusing the first one has to leave it.
    c->setFocus();
    c->model()->setCurrentCell(1, 1);
    const QString typed = "7";
    c->showEditor(&typed);
    ASSERT_TRUE(c->isEditing());
    Form_FocusFirstGrid(&form);
    EXPECT_FALSE(c->isEditing());
    EXPECT_EQ(c->model()->cellText(1, 1), "7");
    // Exactly one validation: ending the edit must not run the handler twice.
    EXPECT_EQ(validated, 1);
    // The core routine reaches the view through the model as well.
    c->showEditor(&typed);
    Grid_CommitEdit(*c);
    EXPECT_FALSE(c->isEditing());
}
