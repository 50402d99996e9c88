/*
 * Shared helpers of the forms: tab colours, focus and edit handling for grids, the item trees and
 * a file choice. The item tree is the main path: QmItemTree_LoadFor passes the form's codes to
 * QmItemTree_Load, whose rows ItemTree_Fill turns into tree items carrying a TNodeITEMGP under
 * Qt::UserRole. The lookups, Tree_Pick and the two show functions read that data back through
 * TreeNode_Data. Once a tree is shown, MaterialTree_Event handles its keys and hides it when the
 * focus leaves.
 */
#include "framework/FormUtils.h"

#include "framework/TFmProgram.h"
#include "qcdb/core/QcDatabase.h"

#include "framework/core/TERPSetData.h"
#include "widgets/QcGrid.h"

#include <QFileDialog>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <functional>

void Form_FocusFirstGrid(QWidget* form)
{
    if (!form)
        return;
    for (QcGrid* g : form->findChildren<QcGrid*>()) {
        if (g->isVisible() && g->isEnabled() && g->focusPolicy() != Qt::NoFocus)
            g->setFocus(Qt::OtherFocusReason);
        // Runs for every grid of the form, also for a hidden or disabled one that is passed over
        // for the focus, so no grid is left out of the commit.
        g->commitEdit();
    }
}

namespace {
// The placeholders follow the order of the arg call, not of the parameters: background, bold,
// font, active, active text. Colours go in by name, so 255, 227, 148 becomes #ffe394. One arg call
// with all five fills them in a single pass.
QString tabStyle(const QColor& active, const QColor& activeText, const QColor& background, bool boldTabs)
{
    const QString font = QStringLiteral("font-family: \"NanumGothicCoding\"; font-size: 9pt;");
    return QStringLiteral("QTabWidget::pane { background: %1; border: 1px solid #a0a0a0; }"
                          "QTabBar::tab { background: white; %2 %3 padding: 4px 12px; border: 1px solid #a0a0a0;"
                          " border-bottom: none; margin-right: 1px; }"
                          "QTabBar::tab:selected { background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 %4,"
                          " stop:1 white); color: %5; font-weight: bold; }")
        .arg(background.name(), boldTabs ? QStringLiteral("font-weight: bold;") : QString(), font, active.name(),
             activeText.name());
}
} // namespace

void PageControl_Style1(QTabWidget* pages)
{
    if (pages)
        pages->setStyleSheet(tabStyle(QColor(255, 227, 148), QColor(0, 0, 255), QColor(236, 232, 216), true));
}

void PageControl_Style2(QTabWidget* pages)
{
    if (pages)
        pages->setStyleSheet(tabStyle(QColor(130, 193, 130), QColor(0, 0, 128), QColor(236, 232, 216), true));
}

void PageControl_Style3(QTabWidget* pages)
{
    if (pages)
        pages->setStyleSheet(tabStyle(QColor(236, 236, 0), QColor(0, 0, 255), QColor(236, 232, 216), true));
}

void TabSet_Style(QTabBar* tabs)
{
    // The pane rule of tabStyle matches only a QTabWidget, so a bare tab bar gets its background
    // from a rule of its own.
    if (tabs)
        tabs->setStyleSheet(QStringLiteral("QTabBar { background: rgb(236, 233, 216); }") +
                            tabStyle(QColor(236, 236, 0), QColor(0, 0, 0), QColor(236, 233, 216), false));
}

void ItemTree_Fill(QTreeWidget* tree, const QList<ItemTreeNode>& nodes)
{
    tree->clear();
    // Holds the item made for each node, by the node's index in nodes. A child hangs under its
    // parent only if ItemTree_Order names the parent first; a node with parent -1, or whose parent
    // has no item yet, goes to the top level. A parent index must be below nodes.size().
    QList<QTreeWidgetItem*> items(nodes.size(), nullptr);
    for (int i : ItemTree_Order(nodes)) {
        const ItemTreeNode& n = nodes[i];
        QTreeWidgetItem* item =
            n.parent >= 0 && items[n.parent] ? new QTreeWidgetItem(items[n.parent]) : new QTreeWidgetItem(tree);
        item->setText(0, n.text);
        item->setData(0, Qt::UserRole, QVariant::fromValue(n.data));
        items[i] = item;
    }
    tree->expandAll();
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

void QmItemTree_Load(const QString& buMunCode, const QString& siteCd, const QString& progId, const QString& moduleCd,
                     const QString& productCd, const QString& callProgramId, QTreeWidget* tree)
{
    if (!tree)
        return;
    // Cleared before the connection is looked up, so without a database the tree ends up empty
    // instead of keeping the items of an earlier load.
    tree->clear();
    qcdb::QcDatabase* db = TERPSetData::instance() ? TERPSetData::instance()->QC_Database : nullptr;
    if (!db)
        return;
    ItemTree_Fill(tree, ItemTree_Read(*db, buMunCode, siteCd, progId, moduleCd, productCd, callProgramId));
}

TNodeITEMGP TreeNode_Data(const QTreeWidgetItem* item)
{
    // A null item gives a default TNodeITEMGP, which lets callers skip their own null check.
    return item ? item->data(0, Qt::UserRole).value<TNodeITEMGP>() : TNodeITEMGP();
}

// Takes the leaf's parent as the kind and climbs from there to the top for the root. In A > B > C
// > leaf the kind is C and the root A; in A > leaf both are A. A top-level leaf has no kind, and
// both names stay empty.
MaterialPick Tree_Pick(const QTreeWidgetItem* leaf)
{
    MaterialPick pick;
    pick.leaf = TreeNode_Data(leaf);
    const QTreeWidgetItem* kind = leaf ? leaf->parent() : nullptr;
    const QTreeWidgetItem* root = kind;
    while (root && root->parent())
        root = root->parent();
    pick.hasKind = kind != nullptr;
    pick.kindName = kind ? kind->text(0) : QString();
    pick.kindItemgCd = kind ? TreeNode_Data(kind).ITEMG_CD : 0;
    pick.rootName = root ? root->text(0) : QString();
    return pick;
}

std::pair<QWidget*, QVBoxLayout*> Tab_Page(QTabWidget* tabs, const QString& objectName, const QString& caption)
{
    // Made without a parent: addTab puts it into the tab widget, which then owns it. The layout is
    // set on the page here, so layout->parentWidget() gives the page to code that gets only the
    // layout.
    auto* w = new QWidget;
    w->setObjectName(objectName);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    tabs->addTab(w, caption);
    return {w, l};
}

// Walks depth first and stops at the first node with the code, then climbs to its top node. Codes
// are compared as text after trimming: " 12 " finds 12, but "0012" does not. The name comes from
// the node's data, not from the text shown.
QString Tree_RootNameById(QTreeWidget* tree, const QString& itemCode)
{
    const QString code = itemCode.trimmed();
    QTreeWidgetItem* found = nullptr;
    std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* it) {
        if (found)
            return;
        if (QString::number(TreeNode_Data(it).ITEM_CD) == code) {
            found = it;
            return;
        }
        for (int i = 0; i < it->childCount(); ++i)
            walk(it->child(i));
    };
    for (int i = 0; tree && i < tree->topLevelItemCount() && !found; ++i)
        walk(tree->topLevelItem(i));
    if (!found)
        return QString();
    while (found->parent())
        found = found->parent();
    return TreeNode_Data(found).ITEM_NM;
}

void MaterialTree_Show(QTreeWidget* tree, QcGrid* header, QWidget* panel, const QString& itemCd)
{
    // Lays the tree over the header from cell 1, 1 across columns 1 to 3. The panel must be an
    // ancestor of the header for mapTo, and the tree's parent for the position to fit.
    const QRect cell = header->cellRect(1, 1);
    const QPoint topLeft = header->mapTo(panel, cell.topLeft());
    const QcGridModel& a = *header->model();
    // A panel 600 high with the header at y 50 gives a height of 520; one 120 high would give 40
    // and gets the minimum of 100.
    tree->setGeometry(topLeft.x(), topLeft.y(), a.colWidth(1) + a.colWidth(2) + a.colWidth(3),
                      qMax(100, panel->height() - header->y() - 30));
    const QString code = itemCd.trimmed();
    QTreeWidgetItem* select = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        // The first node is kept as the choice until a match replaces it, so an empty or unknown
        // code still selects something. A node with children can match here too.
        if (!select)
            select = *it;
        if (!code.isEmpty() && QString::number(TreeNode_Data(*it).ITEM_CD) == code) {
            select = *it;
            break;
        }
    }
    if (select)
        tree->setCurrentItem(select);
    tree->raise();
    tree->show();
    // The tree hides on FocusOut, which only a widget holding the focus receives; without this
    // step, clicking elsewhere would leave it open.
    tree->setFocus();
}

void MaterialTree_ShowAt(QTreeWidget* tree, const QRect& geometry, const QString& itemCd)
{
    tree->setGeometry(geometry);
    QTreeWidgetItem* pick = nullptr;
    // Only a node without children counts, so a group with the same code is passed over. The code
    // is compared as given, without trimming.
    for (QTreeWidgetItemIterator it(tree); *it && !pick; ++it)
        if (QString::number(TreeNode_Data(*it).ITEM_CD) == itemCd && (*it)->childCount() == 0)
            pick = *it;
    if (!pick && tree->topLevelItemCount() > 0)
        pick = tree->topLevelItem(0);
    tree->setCurrentItem(pick);
    tree->raise();
    tree->show();
    tree->setFocus();
}

// Meant to be called from an event filter: true takes the key away from the tree, false lets the
// tree handle the event as usual. Enter does not hide the tree here, so hiding after a choice is
// up to choose.
bool MaterialTree_Event(QTreeWidget* tree, QEvent* e, const std::function<void(QTreeWidgetItem*)>& choose)
{
    if (e->type() == QEvent::FocusOut) {
        tree->hide();
    } else if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            choose(tree->currentItem());
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            tree->hide();
            return true;
        }
    }
    return false;
}

bool Remarks_RefuseFourthLine(QPlainTextEdit* memo, QEvent* e)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Blocks count from 0, so 3 is the fourth line; a long line that wraps is still one block.
    // Enter on the third line passes, but typing on the fourth is refused. Arrow keys carry no
    // text and still work, as do Backspace and Delete.
    return memo->textCursor().blockNumber() >= 3 && !k->text().isEmpty() && k->key() != Qt::Key_Backspace &&
           k->key() != Qt::Key_Delete;
}

void QmItemTree_LoadFor(const TFmProgram* form, QTreeWidget* tree)
{
    try {
        // The form's program id serves both as the program and as the calling program. A null tree
        // returns before anything is read, so the handler below has a tree to clear.
        QmItemTree_Load(form->MyBuMunCode, form->MySubsiteCd, form->MyProgramId, form->MyModuleCd, form->MyProductCd,
                        form->MyProgramId, tree);
    } catch (const qcdb::DbError&) {
        tree->clear(); // a site without its material master shows an empty tree
    }
}

QString formDialogs::chooseCsvFile(QWidget* parent)
{
    QFileDialog dlg(parent, QString(), QString(), QStringLiteral("csv (*.csv)"));
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an extension gets one: "list" comes back as "list.csv". A cancelled
    // dialog gives an empty string, which callers must check before writing.
    dlg.setDefaultSuffix(QStringLiteral("csv"));
    return dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty() ? dlg.selectedFiles().constFirst()
                                                                             : QString();
}
