#pragma once

#include <QList>
#include <QMetaType>
#include <QString>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// The record each node of a material tree owns.
struct TNodeITEMGP
{
    int ITEM_CD = 0;
    QString ITEM_NM;
    int ITEMG_CD = 0;
    QString ITEMG_NM;
    int Level = 0; // TGR + 1: 1 for a material kind at the top
};
Q_DECLARE_METATYPE(TNodeITEMGP)

// One node of a material tree, kept flat: parent is the index of the parent node (-1 for a root); a node's children
// follow the order they were added in.
struct ItemTreeNode
{
    QString text;
    TNodeITEMGP data;
    int parent = -1;
};

// Builds the tree from the rows of the tree procedure (ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, MITEMG_CD, TGR, in
// tree order): a row without MITEMG_CD is a root; otherwise, against the previous row's TGR, the same level is a
// sibling of the previous node, a lower one a sibling of its parent, a higher one its child.
QList<ItemTreeNode> ItemTree_FromRows(const qcdb::RowSet& rows);
// Nodes in display order (depth first, children in their order).
QList<int> ItemTree_Order(const QList<ItemTreeNode>& nodes);
// Removes the first node from the second node on (display order) at that level with exactly that text, with its
// subtree. False when there is none.
bool ItemTree_RemoveFirst(QList<ItemTreeNode>& nodes, int level, const QString& text);
// The material tree of a form: the tree procedure (QMITEM_TLIST03_SP, or QMITEM_TLIST04_SP when the calling program
// id is "ALL"), then the site options "0000000193" (recycled aggregate) and "0000000305" (emulsified asphalt): when
// one reads "사용안함" its node goes.
QList<ItemTreeNode> ItemTree_Read(qcdb::QcDatabase& db, const QString& buMunCode, const QString& siteCd,
                                  const QString& progId, const QString& moduleCd, const QString& productCd,
                                  const QString& callProgramId);
// The item name of the root above the first node (display order) whose ITEM_CD as text equals the trimmed code;
// empty when none.
QString ItemTree_RootNameById(const QList<ItemTreeNode>& nodes, const QString& itemCode);

// A grade (규격) chosen in a material tree: the leaf, the kind above it and the root of its branch (the product
// name; in a tree of two levels the kind is that root).
struct MaterialPick
{
    TNodeITEMGP leaf;
    QString kindName;
    int kindItemgCd = 0;
    bool hasKind = false;
    QString rootName;
};

// The shown name of a grade: its item name, and its group's after " / " when the two differ.
QString materialGradeText(const QString& itemNm, const QString& itemgNm);

// Registers QMITEM_TLIST03_SP and QMITEM_TLIST04_SP: the material kinds of a department, site and product with their
// items, in tree order (kinds by ORD, then ITEM_CD), with the depth TGR (0 for a kind). Items marked UYN 'N' are
// left out.
void registerItemTreeProcedures();
