#pragma once

#include "framework/TFmProgram.h"
#include "master/core/ProductStandards.h"

#include <QList>

class QcGrid;
class QHBoxLayout;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
namespace qcdb {
class QcDatabase;
}

// The product-class pages with one product tree each, shared by the product standards and grading-limit forms:
// only the page of the form's product class is shown, and its tree is loaded for the classes the site makes.
class ProdTreePages
{
public:
    ProdTreePages(QWidget* parent, int width);
    QTabWidget* pages = nullptr; // AdvPageControl4
    QList<QTreeWidget*> trees;   // Tree1 .. Tree8

    // Loads the tree of the product class (signals of the trees blocked) and selects the first node to show.
    void load(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& productCd);
    QTreeWidget* visibleTree() const;
    // The node record of an item; false when the item is null or has none.
    static bool nodeOf(const QTreeWidgetItem* item, TNodePRODGP* node);

private:
    QList<QList<ProdTreeNode>> m_nodes;
};

// The frame both product forms share: 저장 and 닫기 above, the product trees on the left. Returns the body row the
// form adds its own pages or grid to.
QHBoxLayout* ProdForm_Frame(QWidget* form, QToolButton*& save, QToolButton*& close, ProdTreePages*& trees,
                            int treeWidth);

// Product quality standards: the products under the chosen tree node as rows, one column per test item, one page
// per test group.
class TFB_QMPROD : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFB_QMPROD(QWidget* parent = nullptr);

    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QTabWidget* AdvPageControl4 = nullptr;
    QTabWidget* AdvPageControl1 = nullptr;
    QcGrid* a_gr = nullptr;
    QcGrid* b_gr = nullptr;
    QcGrid* c_gr = nullptr;
    QcGrid* d_gr = nullptr;
    QcGrid* e_gr = nullptr;
    ProdTreePages* Trees = nullptr;

    void FormShow();
    void LoadGrids();
    // Saves the changed rows; true when saved (or nothing to save).
    bool SpeedButton3Click();
    void Tree1Change(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    bool HasChanges() const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void setupGrid(QcGrid* grid);
    void fitGrid(QcGrid* grid, bool secondPage);
    QList<QcGrid*> grids() const;
    bool m_shown = false;
    bool m_reverting = false;
    GridStamps m_stamps;
};
