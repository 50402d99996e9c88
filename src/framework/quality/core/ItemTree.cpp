/*
 * Builds the material tree of a form as a flat list whose nodes point to their parents by index,
 * and supplies the procedure that delivers its rows. itemTreeRows walks the item table depth first
 * and gives each row its depth; ItemTree_Read calls the procedure, lets ItemTree_FromRows turn the
 * depths back into parent indexes, and then drops branches switched off by site options. The
 * indexes tie the functions together: removing nodes means renumbering the parents of those that
 * stay.
 */
#include "framework/quality/core/ItemTree.h"

#include "framework/core/SiteConfig.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"

#include <QSet>

#include <functional>

QList<ItemTreeNode> ItemTree_FromRows(const qcdb::RowSet& rows)
{
    QList<ItemTreeNode> nodes;
    int prevLevel = 0;
    int prev = -1;
    for (int i = 0; i < rows.size(); ++i) {
        ItemTreeNode n;
        n.data.ITEM_CD = rows.value(i, "ITEM_CD").toInt();
        n.data.ITEM_NM = rows.text(i, "ITEM_NM").trimmed();
        n.data.ITEMG_CD = rows.value(i, "ITEMG_CD").toInt();
        n.data.ITEMG_NM = rows.text(i, "ITEMG_NM").trimmed();
        const int tgr = rows.value(i, "TGR").toInt();
        n.data.Level = tgr + 1;
        // A node reads "group(item)" when the two names differ and just the group name when they
        // match. ItemTree_RemoveFirst compares with this composed text.
        n.text = (n.data.ITEMG_NM != n.data.ITEM_NM ? n.data.ITEMG_NM + "(" + n.data.ITEM_NM + ")" : n.data.ITEMG_NM)
                     .trimmed();
        // Depths 0, 1, 2, 1 give the parents -1, 0, 1, 0, if only the first row lacks MITEMG_CD.
        // The test on prev keeps the first row from looking up a node before it. A parent thus has
        // a lower index than its child, so walks up or down the tree come to an end.
        if (rows.text(i, "MITEMG_CD").trimmed().isEmpty() || prev < 0)
            n.parent = -1;
        else if (tgr == prevLevel)
            n.parent = nodes[prev].parent;
        else if (tgr < prevLevel)
            n.parent = nodes[prev].parent < 0 ? -1 : nodes[nodes[prev].parent].parent;
        else
            n.parent = prev;
        nodes << n;
        prev = nodes.size() - 1;
        prevLevel = tgr;
    }
    return nodes;
}

QList<int> ItemTree_Order(const QList<ItemTreeNode>& nodes)
{
    // Filling the lists in index order keeps siblings in the order of the rows.
    QList<QList<int>> children(nodes.size());
    QList<int> roots;
    for (int i = 0; i < nodes.size(); ++i)
        (nodes[i].parent < 0 ? roots : children[nodes[i].parent]) << i;
    QList<int> order;
    std::function<void(int)> walk = [&](int i) {
        order << i;
        for (int c : children[i])
            walk(c);
    };
    for (int r : roots)
        walk(r);
    return order;
}

bool ItemTree_RemoveFirst(QList<ItemTreeNode>& nodes, int level, const QString& text)
{
    const QList<int> order = ItemTree_Order(nodes);
    int target = -1;
    for (int k = 1; k < order.size(); ++k) {
        const ItemTreeNode& n = nodes[order[k]];
        if (n.data.Level == level && n.text == text) {
            target = order[k];
            break;
        }
    }
    if (target < 0)
        return false;
    // The node and everything below it.
    QSet<int> gone{target};
    // Each pass adds the nodes whose parent is already marked, until a pass adds nothing, so the
    // subtree is found wherever its nodes stand in the list.
    for (bool grew = true; grew;) {
        grew = false;
        for (int i = 0; i < nodes.size(); ++i)
            if (!gone.contains(i) && nodes[i].parent >= 0 && gone.contains(nodes[i].parent)) {
                gone.insert(i);
                grew = true;
            }
    }
    QList<int> newIndex(nodes.size(), -1);
    QList<ItemTreeNode> kept;
    for (int i = 0; i < nodes.size(); ++i)
        if (!gone.contains(i)) {
            newIndex[i] = kept.size();
            kept << nodes[i];
        }
    // A kept node has a kept parent, since children of removed nodes were removed too, so the
    // lookup cannot give -1 here. If nodes 1 and 2 of five go, old index 3 becomes 1 and its
    // children are pointed there.
    for (ItemTreeNode& n : kept)
        n.parent = n.parent < 0 ? -1 : newIndex[n.parent];
    nodes = kept;
    return true;
}

QList<ItemTreeNode> ItemTree_Read(qcdb::QcDatabase& db, const QString& buMunCode, const QString& siteCd,
                                  const QString& progId, const QString& moduleCd, const QString& productCd,
                                  const QString& callProgramId)
{
    const bool all = callProgramId == QStringLiteral("ALL");
    // The two procedures differ in their inputs: the "ALL" one gets neither PROG_CD nor
    // CALLPROGRAMID, and the absence of PROG_CD is what turns off the filter by program in
    // itemTreeRows.
    qcdb::ProcCall call(db, all ? QStringLiteral("QMITEM_TLIST04_SP") : QStringLiteral("QMITEM_TLIST03_SP"));
    call.addReturnValue();
    call.addInput("BUMUNCODE", buMunCode);
    call.addInput("SITE_CD", siteCd);
    if (!all)
        call.addInput("PROG_CD", progId);
    call.addInput("MODULE_CD", moduleCd);
    call.addInput("PRODUCT_CD", productCd);
    if (!all)
        call.addInput("CALLPROGRAMID", callProgramId);
    // A failed call throws, so an empty result means that there were no rows.
    if (!call.execute())
        throw qcdb::DbError(call.error());
    QList<ItemTreeNode> nodes = ItemTree_FromRows(call.rows());
    const QString off = QStringLiteral("사용안함");
    // The match needs the bare name as node text, thus a node whose item and group names are equal
    // or whose item name does not show. A tree without such a node stays as it is, which is why
    // the result is ignored.
    if (SiteConfig_GetOn(db, buMunCode, siteCd, QStringLiteral("0000000193"), QString(), QString()) == off)
        ItemTree_RemoveFirst(nodes, 1, QStringLiteral("순환골재"));
    if (SiteConfig_GetOn(db, buMunCode, siteCd, QStringLiteral("0000000305"), QString(), QString()) == off)
        ItemTree_RemoveFirst(nodes, 2, QStringLiteral("유화아스팔트"));
    return nodes;
}

QString ItemTree_RootNameById(const QList<ItemTreeNode>& nodes, const QString& itemCode)
{
    const QString code = itemCode.trimmed();
    for (int i : ItemTree_Order(nodes)) {
        // The comparison is between texts, so a code typed as "007" does not find item 7.
        if (QString::number(nodes[i].data.ITEM_CD) != code)
            continue;
        int r = i;
        while (nodes[r].parent >= 0)
            r = nodes[r].parent;
        return nodes[r].data.ITEM_NM;
    }
    return QString();
}

namespace {
int itemTreeRows(qcdb::ProcContext& ctx)
{
    const QString dept = ctx.text("BUMUNCODE");
    const QString site = ctx.text("SITE_CD");
    const QString product = ctx.text("PRODUCT_CD");
    const qcdb::RowSet all =
        ctx.db.select("SELECT ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, MITEMG_CD, ORD FROM QMITEM "
                      "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND COALESCE(UYN, 'Y') <> 'N' "
                      "ORDER BY COALESCE(ORD, 0), ITEM_CD",
                      {dept, site, product});
    qcdb::RowSet out;
    out.columns = {"ITEM_CD", "ITEM_NM", "ITEMG_CD", "ITEMG_NM", "MITEMG_CD", "TGR"};
    // A test program offers only the material kinds it applies to; the ALL variant and unlisted programs offer all.
    QSet<QString> kinds;
    // An empty set means no restriction, whether PROG_CD was not passed or has no entries. The
    // filter is applied to the top rows only; whatever hangs below an accepted one is listed with
    // it.
    if (ctx.has("PROG_CD")) {
        const qcdb::RowSet rs =
            ctx.db.select("SELECT ITEMG_CD FROM QMS_PROG_ITEMG WHERE PROG_CD = ?", {ctx.text("PROG_CD").trimmed()});
        for (int i = 0; i < rs.size(); ++i)
            kinds.insert(rs.text(i, "ITEMG_CD"));
    }
    // Marking rows before descending also stops the recursion when groups refer to each other, or
    // when a row names its own group as its parent.
    QSet<int> visited;
    // A row's children are the rows whose MITEMG_CD is its ITEMG_CD; each row is listed once.
    std::function<void(int, int)> walk = [&](int i, int depth) {
        visited.insert(i);
        out.rows << QVariantList{all.value(i, "ITEM_CD"),  all.value(i, "ITEM_NM"),   all.value(i, "ITEMG_CD"),
                                 all.value(i, "ITEMG_NM"), all.value(i, "MITEMG_CD"), depth};
        const QString group = all.text(i, "ITEMG_CD");
        for (int j = 0; j < all.size(); ++j)
            if (!visited.contains(j) && !all.text(j, "MITEMG_CD").isEmpty() && all.text(j, "MITEMG_CD") == group)
                walk(j, depth + 1);
    };
    // Only rows without a parent group start a walk, so a row whose parent group is not reached
    // from one of them does not appear. The scan follows the query's order at each depth.
    for (int i = 0; i < all.size(); ++i)
        if (!visited.contains(i) && all.text(i, "MITEMG_CD").isEmpty() &&
            (kinds.isEmpty() || kinds.contains(all.text(i, "ITEMG_CD"))))
            walk(i, 0);
    ctx.setRows(out);
    return 0;
}
} // namespace

// Both names share one handler, which tells them apart by the inputs it receives.
void registerItemTreeProcedures()
{
    qcdb::ProcRegistry::add(QStringLiteral("QMITEM_TLIST03_SP"), itemTreeRows, true);
    qcdb::ProcRegistry::add(QStringLiteral("QMITEM_TLIST04_SP"), itemTreeRows, true);
}

// Puts the item first, "item / group", the reverse of the node text in ItemTree_FromRows.
QString materialGradeText(const QString& itemNm, const QString& itemgNm)
{
    return itemNm == itemgNm ? itemNm : itemNm + QStringLiteral(" / ") + itemgNm;
}
