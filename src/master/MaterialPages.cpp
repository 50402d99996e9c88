/*
 * Builds a tab widget of eight pages, each holding one tree, and fills the tree of the wanted
 * product from the database. show() hides all tabs, goes through the site's products, and for the
 * one asked for reveals its tab and calls MyItemgFullExpand, which turns flat, level-numbered
 * procedure rows into nested items. Each item carries its TNodeData in the user role, and
 * NodeData_Of reads it back. The forms set the tree's look once, at construction, while the
 * filling can be repeated.
 */
#include "master/MaterialPages.h"

#include "master/core/MaterialQueries.h"

#include "framework/core/SiteConfig.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"

#include <QPainter>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The index ties the arrays together: kCaptions[i], kProducts[i], tab i and trees[i] are the same
// page, so an entry has to be moved in both arrays at once.
const char* kCaptions[8] = {"레미콘", "아스콘", "흄관", "전주,파일", "골재", "2차제품", "기타1", "기타2"};
const char* kProducts[8] = {"1-52P", "2-41P", "3-48P", "4-54P", "5-41GP", "6-53P", "7-451P", "8-452P"};

// Draws the whole cell without calling the base class, so icons, check boxes and fonts set on an
// item do not appear in a tree that uses it.
class RedSelectionDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override
    {
        // The cell is filled with the normal background whatever its state, so no selection bar
        // remains; the fill has to come before the text or it would cover it.
        p->fillRect(opt.rect, opt.palette.color(QPalette::Base));
        p->setPen((opt.state & QStyle::State_Selected) ? QColor(Qt::red) : QColor(Qt::black));
        p->drawText(opt.rect.adjusted(2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, index.data().toString());
    }
};

} // namespace

TNodeData NodeData_Of(const QTreeWidgetItem* item)
{
    // A null item, or one without a stored record, gives a default TNodeData, in which both codes
    // are 0.
    return item ? item->data(0, Qt::UserRole).value<TNodeData>() : TNodeData();
}

void MaterialTree_SetLook(QTreeWidget* tree)
{
    tree->setHeaderHidden(true);
    // A view does not take ownership of its delegate; making the tree its parent is what frees it.
    tree->setItemDelegate(new RedSelectionDelegate(tree));
    // The selection shows as red text only, not as a bar in the branch area.
    tree->setStyleSheet(QStringLiteral("QTreeView::branch:selected { background: palette(base); }"));
}

MaterialPages::MaterialPages(QWidget* parent)
{
    AdvPageControl4 = new QTabWidget(parent);
    AdvPageControl4->setObjectName(QStringLiteral("AdvPageControl4"));
    AdvPageControl4->setFixedWidth(281);
    for (int i = 0; i < 8; ++i) {
        // The page starts without a parent; addTab below hands it over to the tab widget.
        auto* page = new QWidget;
        page->setObjectName(QStringLiteral("AdvTabSheet%1").arg(i + 1));
        page->setToolTip(QString::fromLatin1(kProducts[i]));
        auto* lay = new QVBoxLayout(page);
        lay->setContentsMargins(0, 0, 0, 0);
        trees[i] = new QTreeWidget(page);
        trees[i]->setObjectName(QStringLiteral("Tree%1").arg(i + 1));
        MaterialTree_SetLook(trees[i]);
        lay->addWidget(trees[i]);
        AdvPageControl4->addTab(page, QString::fromUtf8(kCaptions[i]));
    }
}

// Refills the tree from scratch, one procedure call for each group. A row tells its level (GR) but
// its place is worked out from the row kept before it, so the procedure's row order decides the
// shape of the tree.
void MaterialPages::MyItemgFullExpand(qcdb::QcDatabase& db, QTreeWidget* tree, const QString& buMunCode,
                                      const QString& subsiteCd, const QString& productCd, const QString& productNm,
                                      const Mode& mode)
{
    tree->clear();
    const QList<int> groups = materialGroupCodes(db, buMunCode, subsiteCd, productCd);
    // "유화아스팔트" is offered by the head office's own setting, whatever the form's site.
    const bool asphalt = !mode.siteOptions || SiteConfig_GetOn(db, QStringLiteral("000000000"), QStringLiteral("00001"),
                                                               QStringLiteral("0000000305"), QString(),
                                                               QString()) == QStringLiteral("사용함");
    for (const int group : groups) {
        qcdb::ProcCall call(db, mode.subtreeProc);
        call.addReturnValue();
        call.addInput("부문코드", buMunCode);
        call.addInput("SUBSITE_CD", subsiteCd);
        call.addInput("ITEM_CD", group);
        // The exception leaves the groups added so far in the tree.
        if (!call.execute())
            throw qcdb::DbError(call.error());
        const qcdb::RowSet& rs = call.rows();
        // A group needs at least two rows to appear. The count is taken before the filters below,
        // which may still drop some of them.
        if (rs.size() < 2)
            continue;
        // Both start afresh for each group, so the first row kept becomes a top-level node
        // whatever its level.
        int prevLevel = 1;
        QTreeWidgetItem* prev = nullptr;
        for (int i = 0; i < rs.size(); ++i) {
            const QString cp = rs.text(i, "CP_ID");
            if (cp == QStringLiteral("C"))
                continue;
            // The catalogue is queried only for rows marked "P". A row skipped here or below
            // leaves prev alone, so the next row is placed against the last one really added.
            if (mode.catalogueTest && cp == QStringLiteral("P") && !catalogueHasGrades(db, rs.value(i, "ITEMG_CD")))
                continue;
            if (!asphalt && rs.text(i, "ITEM_NM").trimmed() == QStringLiteral("유화아스팔트"))
                continue;
            TNodeData d;
            d.ITEMG_CD = rs.value(i, "ITEMG_CD").toInt();
            d.ITEMG_NM = rs.text(i, "ITEMG_NM");
            d.ITEM_CD = rs.value(i, "ITEM_CD").toInt();
            d.ITEM_NM = rs.text(i, "ITEM_NM");
            const int level = rs.value(i, "GR").toInt();
            d.Level = level + 1;
            d.PRODUCT_CD = productCd;
            d.PRODUCT_NM = productNm;
            d.UYN = rs.text(i, "UYN");
            // Equal names are shown once: "A" and "A" give "A", while "A" and "B" give "A (B)".
            QString text = d.ITEMG_NM == d.ITEM_NM ? d.ITEMG_NM : d.ITEMG_NM + " (" + d.ITEM_NM + ")";
            if (mode.unusedMark && d.UYN == QStringLiteral("N"))
                text += QStringLiteral(" (사용안함)");
            QTreeWidgetItem* item = nullptr;
            // Example with GR 1, 2, 3, 3, 2, where only the first has a blank MITEMG_CD: the first
            // goes to the top, the second under it, the third under the second. The fourth has the
            // same level and shares the third's parent. The fifth is lower, so it goes to the
            // grandparent of the fourth, which is the first node.
            if (rs.text(i, "MITEMG_CD").trimmed().isEmpty() || !prev) {
                item = new QTreeWidgetItem(tree);
            } else if (level == prevLevel) {
                item = prev->parent() ? new QTreeWidgetItem(prev->parent()) : new QTreeWidgetItem(tree);
            } else if (level < prevLevel) {
                QTreeWidgetItem* up = prev->parent() ? prev->parent()->parent() : nullptr;
                item = up ? new QTreeWidgetItem(up) : new QTreeWidgetItem(tree);
            } else {
                item = new QTreeWidgetItem(prev);
            }
            item->setText(0, text);
            item->setData(0, Qt::UserRole, QVariant::fromValue(d));
            prev = item;
            prevLevel = level;
        }
    }
    if (mode.siteOptions && SiteConfig_GetOn(db, buMunCode, subsiteCd, QStringLiteral("0000000193"), QString(),
                                             QString()) == QStringLiteral("사용안함")) {
        // The first level-1 node after the first whose whole text is "순환골재" goes, with its subtree.
        for (int i = 1; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == QStringLiteral("순환골재")) {
                // Taking the item out of the tree and deleting it frees its children too. The loop
                // must stop here, as the later items have moved up by one.
                delete tree->takeTopLevelItem(i);
                break;
            }
    }
    // show() relies on the expansion: itemBelow() steps only over rows that are not inside a
    // collapsed node.
    tree->expandAll();
    if (tree->topLevelItemCount() > 0)
        tree->setCurrentItem(tree->topLevelItem(0));
}

QTreeWidgetItem* MaterialPages::show(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                     const QString& productCd, const Mode& mode)
{
    const qcdb::RowSet prods = siteProducts(db, buMunCode, subsiteCd);
    int first = -1, shown = 0;
    // A tab revealed by an earlier call for another product would otherwise stay visible.
    for (int i = 0; i < 8; ++i)
        AdvPageControl4->setTabVisible(i, false);
    for (int p = 0; p < prods.size(); ++p) {
        const QString code = prods.text(p, "PRODUCT_CD");
        for (int i = 0; i < 8; ++i) {
            // The code has to match both the page's product and the one asked for, so a product
            // outside kProducts shows nothing.
            if (code != QString::fromLatin1(kProducts[i]) || code != productCd)
                continue;
            AdvPageControl4->setTabVisible(i, true);
            MyItemgFullExpand(db, trees[i], buMunCode, subsiteCd, code, prods.text(p, "PRODUCT_NM"), mode);
            if (first < 0)
                first = i;
            ++shown;
            break;
        }
    }
    // With a single page there is nothing to switch between, so the tab bar is hidden.
    AdvPageControl4->tabBar()->setVisible(shown != 1);
    if (first < 0) {
        AdvPageControl4->setVisible(false);
        return nullptr;
    }
    AdvPageControl4->setVisible(true);
    AdvPageControl4->setCurrentIndex(first);
    QTreeWidget* tree = trees[first];
    // A page whose tree came out empty stays visible, but nullptr is returned.
    QTreeWidgetItem* node = tree->topLevelItemCount() > 0 ? tree->topLevelItem(0) : nullptr;
    if (!node)
        return nullptr;
    // Step forward at least once, and on while the node reached has children.
    QTreeWidgetItem* reached = node;
    // For A with child B and grandchild C the steps are A, B, C, and C is selected. If A has no
    // children and D follows it, D is selected; if A stands alone, A itself is.
    QTreeWidgetItem* next = tree->itemBelow(reached);
    while (next) {
        reached = next;
        if (reached->childCount() == 0)
            break;
        next = tree->itemBelow(reached);
    }
    tree->setCurrentItem(reached);
    return reached;
}
