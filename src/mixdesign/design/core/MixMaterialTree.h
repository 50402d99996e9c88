#pragma once

#include "framework/quality/core/ItemTree.h"

namespace mixdesign {

// The material picker of a material-standards row: the node "입력취소" first, then the material kinds of the row's
// group (시멘트 also offers 혼화재료) with their items, items marked unused left out; a kind with fewer than two
// rows is skipped. A node's caption is "ITEMG_NM (ITEM_NM)" when the two names differ. Every value is bound.
QList<ItemTreeNode> MaterialTree_Load(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                      const QString& product, const QString& group);

// What a chosen leaf writes into its row (the parent gives the kind): MITEMG_CD/NM, ITEM_CD/NM, ITEMG_CD/NM.
struct MaterialChoice
{
    QString mitemgCd, mitemgNm, itemCd, itemNm, itemgCd, itemgNm;
    bool cancel = false; // "입력취소": the six cells are blanked
};
MaterialChoice MaterialTree_Choice(const QList<ItemTreeNode>& nodes, int node);

} // namespace mixdesign
