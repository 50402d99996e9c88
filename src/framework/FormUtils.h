#pragma once

#include "framework/quality/core/ItemTree.h"

#include <QString>
#include <functional>

class QEvent;
class QPlainTextEdit;
class QcGrid;
class TFmProgram;
class QTabBar;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

// Form conveniences that need widgets. The grid routines that need none are in framework/core/FormConveniences.h
// and take a QcGrid as well (it converts to its model).

// For every grid of the form, in creation order: focuses it when it can take the focus and completes its edit in
// progress; the last focusable grid keeps the focus.
void Form_FocusFirstGrid(QWidget* form);

// Colour schemes of page controls and tab sets: active tab colour fading to white, other tabs white, background
// (236, 232, 216), bold tab fonts.
void PageControl_Style1(QTabWidget* pages);
void PageControl_Style2(QTabWidget* pages);
void PageControl_Style3(QTabWidget* pages);
void TabSet_Style(QTabBar* tabs);

// Fills a material tree (cleared first) from the QC database of the data module: one node per item with its
// TNodeITEMGP record (TreeNode_Data), fully expanded, the first node selected. Database errors are thrown as
// qcdb::DbError.
void QmItemTree_Load(const QString& buMunCode, const QString& siteCd, const QString& progId, const QString& moduleCd,
                     const QString& productCd, const QString& callProgramId, QTreeWidget* tree);
// The material tree of a program form (its context and program); empty when the site has no material master.
void QmItemTree_LoadFor(const TFmProgram* form, QTreeWidget* tree);
// Fills a tree widget from built nodes (expanded, first node selected).
void ItemTree_Fill(QTreeWidget* tree, const QList<ItemTreeNode>& nodes);
TNodeITEMGP TreeNode_Data(const QTreeWidgetItem* item);
// A leaf of a material tree with its kind (the parent) and the root of its branch.
MaterialPick Tree_Pick(const QTreeWidgetItem* leaf);
// A page of a tab set: a widget of that object name with a margin-less column layout, added under the caption.
std::pair<QWidget*, class QVBoxLayout*> Tab_Page(QTabWidget* tabs, const QString& objectName, const QString& caption);
// The item name of the root above the first node whose ITEM_CD as text equals the trimmed code; empty when none.
QString Tree_RootNameById(QTreeWidget* tree, const QString& itemCode);

// The material tree of a record header: placed over the header below its first row, from its first value column,
// three value columns wide and down to the panel's foot; the node of the item code selected (the first node when
// none carries it), then shown and focused.
void MaterialTree_Show(QTreeWidget* tree, QcGrid* header, QWidget* panel, const QString& itemCd);
// The tree shown at geometry, on top and focused, its material of itemCd chosen (a leaf; the first item when no leaf
// has the code).
void MaterialTree_ShowAt(QTreeWidget* tree, const QRect& geometry, const QString& itemCd);
// The material tree's events: leaving hides it, Escape hides it, Enter chooses the current node. True when the
// event was taken.
bool MaterialTree_Event(QTreeWidget* tree, QEvent* e, const std::function<void(QTreeWidgetItem*)>& choose);
// The remarks of a record print three lines: a character typed on a fourth is refused. True when the key was taken.
bool Remarks_RefuseFourthLine(QPlainTextEdit* memo, QEvent* e);

namespace formDialogs {
// The file a grid is saved to as comma-separated text ("엑셀저장"): a save dialog for "csv" files that adds the
// extension; empty when the user cancels.
QString chooseCsvFile(QWidget* parent);
} // namespace formDialogs
