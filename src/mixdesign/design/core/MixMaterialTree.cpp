/*
 * Builds the flat node list of a material picker and turns a picked index back into cell values.
 * MaterialTree_Load puts the cancel node at index 0 and appends the nodes of one kind after
 * another, with parents held as indexes into that same list. MaterialTree_Choice relies on both
 * facts, so it needs the list in the order it was loaded.
 */
#include "mixdesign/design/core/MixMaterialTree.h"

#include "mixdesign/design/core/MixLoaders.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"

namespace mixdesign {

QList<ItemTreeNode> MaterialTree_Load(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                      const QString& product, const QString& group)
{
    QList<ItemTreeNode> nodes;
    ItemTreeNode cancel;
    cancel.text = QStringLiteral("입력취소");
    nodes << cancel;
    QString sql =
        QStringLiteral("SELECT * FROM QMITEM WHERE (MITEMG_CD IS NULL) AND 부문코드 = ? AND SUBSITE_CD = ? AND "
                       "PRODUCT_CD = ?");
    // The binds follow the order of the question marks: three keys, then the group name, and for
    // 시멘트 a second name for the OR.
    QVariantList binds{dept, site, product, group};
    if (group == u"시멘트") {
        sql += QStringLiteral(" AND (ITEMG_NM = ? OR ITEMG_NM = ?)");
        binds << QStringLiteral("혼화재료");
    } else {
        sql += QStringLiteral(" AND (ITEMG_NM = ?)");
    }
    const qcdb::RowSet kinds = db.select(sql + QStringLiteral(" ORDER BY ORD"), binds);
    for (int k = 0; k < kinds.size(); ++k) {
        const qcdb::RowSet items =
            Mix_ListProc(db, QStringLiteral("QMITEM_TLIST01_SP"), {dept, site, kinds.text(k, "ITEM_CD")});
        // Counted before the UYN filter, so a kind with two rows passes even when one of them is
        // marked N.
        if (items.size() < 2)
            continue;
        qcdb::RowSet used;
        used.columns = items.columns;
        used.columns << QStringLiteral("TGR");
        for (int i = 0; i < items.size(); ++i) {
            if (items.text(i, "UYN") == u"N")
                continue;
            QVariantList row = items.rows[i];
            row << items.value(i, "GR");
            used.rows << row;
        }
        // ItemTree_FromRows numbers parents within its own result. When just the cancel node is in
        // the list, offset is 1 and parent 0 becomes 1; a negative parent means a root and stays
        // as it is.
        const int offset = int(nodes.size());
        for (ItemTreeNode n : ItemTree_FromRows(used)) {
            if (n.parent >= 0)
                n.parent += offset;
            const TNodeITEMGP& d = n.data;
            n.text = d.ITEMG_NM != d.ITEM_NM ? d.ITEMG_NM + QStringLiteral(" (") + d.ITEM_NM + QStringLiteral(")")
                                             : d.ITEMG_NM;
            nodes << n;
        }
    }
    return nodes;
}

MaterialChoice MaterialTree_Choice(const QList<ItemTreeNode>& nodes, int node)
{
    MaterialChoice c;
    if (node < 0 || node >= nodes.size())
        return c;
    if (node == 0) {
        c.cancel = true;
        return c;
    }
    const TNodeITEMGP& d = nodes[node].data;
    const int parent = nodes[node].parent;
    if (parent >= 0) {
        c.mitemgCd = QString::number(nodes[parent].data.ITEM_CD);
        c.mitemgNm = nodes[parent].data.ITEM_NM;
    }
    // The pairs cross over here: the node's ITEMG code and name become the choice's item pair, its
    // ITEM code and name the itemg pair.
    c.itemCd = QString::number(d.ITEMG_CD);
    c.itemNm = d.ITEMG_NM;
    c.itemgCd = QString::number(d.ITEM_CD);
    c.itemgNm = d.ITEM_NM;
    return c;
}

} // namespace mixdesign
