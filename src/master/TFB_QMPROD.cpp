/*
 * Shows the quality standards of one product class: a tree on the left picks the node, tabbed
 * grids on the right hold the standards by test group. FormShow loads the tree, puts each page's
 * test-group number in its grid model's hint and calls LoadGrids; later node changes pass through
 * Tree1Change, which asks about unsaved edits first. Changed marks on the rows tell whether there
 * are such edits. SpeedButton3Click writes through gridWrite with the stamps LoadGrids took.
 */
#include "master/TFB_QMPROD.h"

#include "master/core/MaterialQueries.h"
#include "master/core/StandardGrids.h"

#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/FieldBehaviour.h"
#include "master/GridWrite.h"
#include "master/TFB_QMCUST_ED.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"

#include <QHBoxLayout>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kNodeRole = Qt::UserRole + 1;

} // namespace

ProdTreePages::ProdTreePages(QWidget* parent, int width)
{
    pages = new QTabWidget(parent);
    pages->setObjectName("AdvPageControl4");
    pages->setFixedWidth(width);
    int i = 0;
    // The pages, trees and m_nodes are kept parallel, and the class code in the Hint property is
    // what load matches against productCd.
    for (const auto& [code, caption] : Prod_Classes()) {
        auto* tree = new QTreeWidget;
        tree->setObjectName(QString("Tree%1").arg(++i));
        tree->setHeaderHidden(true);
        tree->setProperty("Hint", code);
        // The chosen node is shown by its red text, without a highlight bar.
        tree->setStyleSheet("QTreeView::item:selected { background: palette(base); color: red; }"
                            "QTreeView::item { color: black; }");
        pages->addTab(tree, caption);
        trees << tree;
        m_nodes << QList<ProdTreeNode>();
    }
    pages->tabBar()->hide();
}

QTreeWidget* ProdTreePages::visibleTree() const
{
    return qobject_cast<QTreeWidget*>(pages->currentWidget());
}

// On false *node is left untouched, so the caller must test the result before reading it.
bool ProdTreePages::nodeOf(const QTreeWidgetItem* item, TNodePRODGP* node)
{
    if (!item)
        return false;
    const QVariant v = item->data(0, kNodeRole);
    if (!v.canConvert<TNodePRODGP>())
        return false;
    *node = v.value<TNodePRODGP>();
    return true;
}

void ProdTreePages::load(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                         const QString& productCd)
{
    int shown = -1;
    for (int i = 0; i < trees.size(); ++i) {
        const bool mine = trees[i]->property("Hint").toString() == productCd;
        pages->setTabVisible(i, mine);
        if (mine)
            shown = i;
    }
    // When no page stands for the product, the pages are all hidden and no tree is filled.
    if (shown < 0)
        return;
    pages->setCurrentIndex(shown);
    QTreeWidget* tree = trees[shown];
    // Clearing and refilling would otherwise fire currentItemChanged and with it Tree1Change;
    // FormShow loads the grids itself afterwards.
    const QSignalBlocker block(tree);
    tree->clear();
    const qcdb::RowSet classes = siteProducts(db, buMunCode, subsiteCd);
    for (int r = 0; r < classes.size(); ++r) {
        if (classes.text(r, "PRODUCT_CD") != productCd)
            continue;
        const QList<ProdTreeNode> nodes =
            Prod_BuildTree(db, buMunCode, subsiteCd, productCd, classes.text(r, "PRODUCT_NM"));
        // Runs parallel to nodes so that a parent index finds its item, which needs a parent to
        // come before its children. Parents -1, 0, 0 give one root with two children.
        QList<QTreeWidgetItem*> items;
        for (const ProdTreeNode& n : nodes) {
            auto* item = n.parent < 0 ? new QTreeWidgetItem(tree) : new QTreeWidgetItem(items[n.parent]);
            item->setText(0, n.text);
            item->setData(0, kNodeRole, QVariant::fromValue(n.data));
            items << item;
        }
        tree->expandAll();
        const int sel = Prod_FirstSelection(nodes);
        if (sel >= 0)
            tree->setCurrentItem(items[sel]);
    }
}

QHBoxLayout* ProdForm_Frame(QWidget* form, QToolButton*& save, QToolButton*& close, ProdTreePages*& trees,
                            int treeWidth)
{
    auto* layout = new QVBoxLayout(form);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* tools = new QHBoxLayout;
    save = Master_ToolButton(form, "SpeedButton3", QStringLiteral("저장"));
    close = Master_ToolButton(form, "SpeedButton5", QStringLiteral("닫기"));
    tools->addWidget(save);
    tools->addStretch(1);
    tools->addWidget(close);
    layout->addLayout(tools);
    auto* body = new QHBoxLayout;
    trees = new ProdTreePages(form, treeWidth);
    body->addWidget(trees->pages);
    layout->addLayout(body, 1);
    return body;
}

TFB_QMPROD::TFB_QMPROD(QWidget* parent) : TFmProgram(parent)
{
    setObjectName("FB_QMPROD");
    setWindowTitle(QStringLiteral("제품 품질기준"));
    auto* body = ProdForm_Frame(this, SpeedButton3, SpeedButton5, Trees, 200);
    AdvPageControl4 = Trees->pages;
    AdvPageControl1 = new QTabWidget(this);
    AdvPageControl1->setObjectName("AdvPageControl1");
    int i = 0;
    // The pointer is set before setupGrid, which compares the grid with a_gr to treat the first
    // one differently. The names run from "a_gr" to "e_gr".
    for (QcGrid** g : {&a_gr, &b_gr, &c_gr, &d_gr, &e_gr}) {
        *g = new QcGrid(QString("abcde").mid(i++, 1) + "_gr", this);
        setupGrid(*g);
        AdvPageControl1->addTab(*g, QString());
    }
    body->addWidget(AdvPageControl1, 1);
    PageControl_Style1(AdvPageControl1);

    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, &QWidget::close);
    for (QTreeWidget* t : Trees->trees)
        connect(t, &QTreeWidget::currentItemChanged, this, &TFB_QMPROD::Tree1Change);
}

// Same order as the pages of AdvPageControl1: page i and grids()[i] belong together.
QList<QcGrid*> TFB_QMPROD::grids() const
{
    return {a_gr, b_gr, c_gr, d_gr, e_gr};
}

void TFB_QMPROD::setupGrid(QcGrid* grid)
{
    QcGridModel& m = *grid->model();
    m.setColCount(5);
    m.setRowCount(3);
    m.setFixedRows(2);
    m.setFixedCols(3);
    m.options().enterMoves = GridEnterMove::Right;
    // A product's in-use tick and its quality items are typed; while the first grid has the focus its current cell
    // is aqua.
    const auto layout =
        std::make_shared<const GridLayout>(standardGrids::productStandards_Layout(grid->objectName(), grid == a_gr));
    FieldBehaviour::install(grid, *layout, this, layout);
    // Typing and ticking arrive by separate signals, and both have to mark the row because
    // HasChanges looks at nothing but these marks.
    connect(grid, &QcGrid::cellChanged, this, [grid](int, int row) { grid->model()->setChangedMark(row, true); });
    connect(grid, &QcGrid::checkBoxClicked, this,
            [grid](int, int row, bool) { grid->model()->setChangedMark(row, true); });
}

void TFB_QMPROD::fitGrid(QcGrid* grid, bool secondPage)
{
    Master_FitColumns(grid);
    QcGridModel& m = *grid->model();
    for (int r = 0; r < m.rowCount(); ++r)
        m.setRowHeight(r, 21);
    // The fixed width has to follow the fitting, which would replace it.
    if (!secondPage)
        m.setColWidth(Grid_ColByName(m, "UYN"), 40);
}

void TFB_QMPROD::showEvent(QShowEvent* e)
{
    TFmProgram::showEvent(e);
    // Loading belongs to the first show; a form hidden and shown again keeps its node and its
    // edits.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFB_QMPROD::FormShow()
{
    guarded([&] {
        Trees->load(db(), MyBuMunCode, MySubsiteCd, MyProductCd);
        const QList<QPair<int, QString>> groups = Prod_TestGroups(db(), MyProductCd);
        // With three test groups pages 0 to 2 are shown and the others hidden with an empty hint,
        // which reads as 0. The hints must be set before LoadGrids uses them.
        for (int i = 0; i < AdvPageControl1->count(); ++i) {
            const bool used = i < groups.size();
            AdvPageControl1->setTabVisible(i, used);
            grids()[i]->model()->setHint(used ? QString::number(groups[i].first) : QString());
            if (used)
                AdvPageControl1->setTabText(i, groups[i].second);
        }
        AdvPageControl1->setCurrentIndex(0);
        LoadGrids();
        // The first page is hidden from view, but its grid has been loaded and the save still
        // reads it.
        if (MyExeId == QStringLiteral("공정")) {
            AdvPageControl1->setTabVisible(0, false);
            AdvPageControl1->setCurrentIndex(1);
        }
    });
}

void TFB_QMPROD::LoadGrids()
{
    QTreeWidget* tree = Trees->visibleTree();
    TNodePRODGP node;
    const bool hasNode = ProdTreePages::nodeOf(tree ? tree->currentItem() : nullptr, &node);
    // What the products' rows hold is taken before the grids read them: a change stored in between is one the save
    // stops at.
    ProdStd_TakeStamps(m_stamps, db(), MyBuMunCode, MySubsiteCd, hasNode && node.PRODG_CD != -1 ? node.PROD_CD : -1,
                       {grids()[0]->model()->hint().toInt(), grids()[1]->model()->hint().toInt()});
    for (int i = 0; i < 2; ++i) {
        QcGrid* g = grids()[i];
        // Text in an open editor is dropped here, so a caller that wants to keep it has to commit
        // first, as Tree1Change does.
        if (g->isEditing())
            g->cancelEdit();
        if (!hasNode) {
            // No node to show: empty grids.
            ProdStd_LoadGrid(db(), *g->model(), MyBuMunCode, MySubsiteCd, 0, -1, 0, i == 1);
        } else {
            ProdStd_LoadGrid(db(), *g->model(), MyBuMunCode, MySubsiteCd, node.PROD_CD, node.PRODG_CD,
                             g->model()->hint().toInt(), i == 1);
        }
        fitGrid(g, i == 1);
    }
}

// Looks at the two grids LoadGrids fills. Commit an open editor before asking, since text not yet
// in its cell may not have marked the row.
bool TFB_QMPROD::HasChanges() const
{
    for (QcGrid* g : {a_gr, b_gr})
        if (!g->model()->changedRows().isEmpty())
            return true;
    return false;
}

void TFB_QMPROD::Tree1Change(QTreeWidgetItem* current, QTreeWidgetItem* previous)
{
    Q_UNUSED(current);
    // Setting the former node again below fires this same signal; without the flag the question
    // would be asked a second time.
    if (m_reverting)
        return;
    for (QcGrid* g : {a_gr, b_gr})
        g->commitEdit();
    if (HasChanges()) {
        // Edits of the shown products are not dropped unasked.
        const int answer =
            MessageBox::askYesNoCancel(this, unsavedChangesQuestion(windowTitle()), QStringLiteral("자료저장"));
        // Cancel, or a save that did not succeed, puts the tree back on the former node and skips
        // the load below. No falls through to LoadGrids, which replaces the edits.
        if (answer == MessageBox::Cancel || (answer == MessageBox::Yes && !SpeedButton3Click())) {
            m_reverting = true;
            Trees->visibleTree()->setCurrentItem(previous);
            m_reverting = false;
            return;
        }
    }
    guarded([&] { LoadGrids(); });
}

bool TFB_QMPROD::SpeedButton3Click()
{
    bool saved = false;
    guarded([&] {
        QList<const QcGridModel*> models;
        for (int i = 0; i < AdvPageControl1->count(); ++i) {
            // In "공정" mode the hidden first page is still committed and collected; other hidden
            // pages have no test group and are left out.
            if (!AdvPageControl1->isTabVisible(i) && !(i == 0 && MyExeId == QStringLiteral("공정")))
                continue;
            grids()[i]->commitEdit();
            models << grids()[i]->model();
        }
        DocCallResult r;
        const bool ran = gridWrite(
            this, db(), m_stamps, ProdStd_SavedRowIds(models, *a_gr->model()),
            [&] {
                r = ProdStd_Save(db(), MyBuMunCode, MySubsiteCd, ProdStd_SaveRows(models, *a_gr->model()));
                return r.ok;
            },
            [this] { LoadGrids(); });
        if (!ran)
            return;
        if (!r.ok) {
            // The returned message is shown when returnValue is 0 and the message is not empty;
            // otherwise the general failure text takes its place. The changed marks are not
            // cleared on this path.
            MessageBox::info(this, r.returnValue != 0 || r.message.isEmpty() ? QStringLiteral("저장실패") : r.message);
            return;
        }
        MessageBox::info(this, QStringLiteral("저장되었습니다"));
        // Without this HasChanges would stay true and the next node change would ask about edits
        // already saved.
        for (QcGrid* g : grids())
            g->model()->clearChangedMarks();
        saved = true;
    });
    return saved;
}
