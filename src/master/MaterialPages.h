#pragma once

#include <QMetaType>
#include <QString>
#include <functional>

class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace qcdb {
class QcDatabase;
}

// The record each node of the material-standard trees owns.
struct TNodeData
{
    int ITEMG_CD = 0;
    QString ITEMG_NM;
    int ITEM_CD = 0;
    QString ITEM_NM;
    int Level = 0; // GR + 1
    QString PRODUCT_CD;
    QString PRODUCT_NM;
    QString UYN;
};
Q_DECLARE_METATYPE(TNodeData)

TNodeData NodeData_Of(const QTreeWidgetItem* item);

// The look of the material trees: no header, and the chosen node shown only by red text.
void MaterialTree_SetLook(QTreeWidget* tree);

// The eight product pages of the material-standard forms, each with one tree. A page shows only the form's own
// product when the site makes it.
class MaterialPages
{
public:
    // Builds AdvPageControl4 with its pages and trees (Tree1 … Tree8) under the parent.
    explicit MaterialPages(QWidget* parent);

    QTabWidget* AdvPageControl4 = nullptr;
    QTreeWidget* trees[8] = {};

    // Options of the tree filling: which subtree procedure, whether the group catalogue, the site options and the
    // in-use mark apply.
    struct Mode
    {
        QString subtreeProc = QStringLiteral("QMITEM_TLIST01_SP");
        bool catalogueTest = true;
        bool siteOptions = true;
        bool unusedMark = true;
    };

    // Shows the page of the form's product when the site has it, fills its tree and selects the first node below the
    // top (the node reached by stepping forward while nodes have children). Returns the selected item or nullptr.
    QTreeWidgetItem* show(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                          const QString& productCd, const Mode& mode);
    // Fills one tree.
    static void MyItemgFullExpand(qcdb::QcDatabase& db, QTreeWidget* tree, const QString& buMunCode,
                                  const QString& subsiteCd, const QString& productCd, const QString& productNm,
                                  const Mode& mode);
};
