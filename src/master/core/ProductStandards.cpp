/*
 * Reads the product tree of a site, fills grids with the test standards and sieve limits of the
 * products under a node, and turns changed grid rows into documents for the procedures registered
 * at the end. Rows of QMPROD with CP_ID "C" are treated as the products, the others as groups
 * above them. Grid headers hold database codes, and loading and saving both find cells through
 * them. Loading ends by clearing the changed marks; saving picks its rows by those marks, so rows
 * must be collected before the grid is loaded again.
 */
#include "master/core/ProductStandards.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/Utilities.h"
#include "master/core/MasterProcedures.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SaveDocument.h"
#include "widgets/core/QcGridModel.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

// hasParent is kept apart from parent because a NULL MPRODG_CD converts to 0 and could not be told
// from a stored code of 0.
struct ProdRow
{
    int prodCd = 0;
    QString prodNm;
    QString cpId;
    QVariant prodgCd;
    QString prodgNm;
    int parent = 0;
    bool hasParent = false;
    int ord = 0;
    QString uyn;
};

// Every QMPROD row of the department and site with the children of each row in display order.
struct ProdForest
{
    QHash<int, ProdRow> rows;
    // Keyed by the parent's PROD_CD as stored in the child. A key may have no entry in rows;
    // walk() does not reach such children, since it stops at codes that rows lacks.
    QHash<int, QList<int>> children;

    ProdForest(qcdb::QcDatabase& db, const QString& dept, const QString& site)
    {
        const qcdb::RowSet rs =
            db.select("SELECT PROD_CD, PROD_NM, CP_ID, PRODG_CD, PRODG_NM, MPRODG_CD, ORD, UYN FROM QMPROD "
                      "WHERE 부문코드 = ? AND SUBSITE_CD = ?",
                      {dept, site});
        for (int i = 0; i < rs.size(); ++i) {
            ProdRow r;
            r.prodCd = rs.value(i, "PROD_CD").toInt();
            r.prodNm = rs.text(i, "PROD_NM").trimmed();
            r.cpId = rs.text(i, "CP_ID");
            r.prodgCd = rs.value(i, "PRODG_CD");
            r.prodgNm = rs.text(i, "PRODG_NM").trimmed();
            r.hasParent = !rs.value(i, "MPRODG_CD").isNull();
            r.parent = rs.value(i, "MPRODG_CD").toInt();
            r.ord = rs.value(i, "ORD").toInt();
            r.uyn = rs.text(i, "UYN");
            rows.insert(r.prodCd, r);
            if (r.hasParent)
                children[r.parent] << r.prodCd;
        }
        // Sorting waits until all rows are loaded, because the comparison looks up ORD in rows.
        // Equal ORD falls back to the code: products 7 and 5, both with ORD 2, come out as 5, 7.
        for (auto it = children.begin(); it != children.end(); ++it)
            std::sort(it->begin(), it->end(), [this](int a, int b) {
                // Both codes were inserted into rows above, so operator[] adds nothing here and
                // the first reference stays valid while the second is fetched.
                const ProdRow &ra = rows[a], &rb = rows[b];
                return ra.ord != rb.ord ? ra.ord < rb.ord : a < b;
            });
    }

    // Depth-first from a row; each row is visited once even if the stored links loop.
    template <class Fn> void walk(int start, Fn&& fn) const
    {
        QSet<int> seen;
        // A std::function is used because the lambda has to call itself by name. The code is
        // marked as seen before its children are visited, which is what ends a loop in the links.
        std::function<void(int, int, const QString&)> visit = [&](int cd, int depth, const QString& key) {
            if (seen.contains(cd) || !rows.contains(cd))
                return;
            seen.insert(cd);
            fn(rows[cd], depth, key);
            const QList<int> kids = children.value(cd);
            // The key is the path of sibling positions from the start row: the second child of the
            // start gets "000001.000002". Padding to six digits makes text order agree with
            // numeric order, so position 10 sorts after 9.
            for (int i = 0; i < kids.size(); ++i)
                visit(kids[i], depth + 1, key + "." + QString::number(i + 1).rightJustified(6, '0'));
        };
        visit(start, 0, QStringLiteral("000001"));
    }
};

// Gives one marker per value, "(?, ?, ?)" for 3. For 0 it gives "()", which standard SQL does not
// accept, so callers first check that they have products.
QString inList(int n)
{
    QStringList marks;
    for (int i = 0; i < n; ++i)
        marks << "?";
    return "(" + marks.join(", ") + ")";
}

// The order must follow the markers in the SQL: department, site, then the products of inList().
// Callers whose statement ends with TESTG_CD append that value last.
QVariantList bindsOf(const QString& dept, const QString& site, const QList<int>& products)
{
    QVariantList b = {dept, site};
    for (int p : products)
        b << p;
    return b;
}

// Department and site of a procedure called with named parameters, or positionally.
void deptSite(qcdb::ProcContext& ctx, QString& dept, QString& site)
{
    // Each value is looked up on its own, so a call that names only one of them still takes the
    // other by position, 0 for the department and 1 for the site.
    dept = ctx.has("AS_BuMunCode") ? ctx.text("AS_BuMunCode") : positionalText(ctx, 0);
    site = ctx.has("AS_SUBSITE_CD") ? ctx.text("AS_SUBSITE_CD") : positionalText(ctx, 1);
}

// Removes the given nodes with everything below them. One forward pass is enough to collect the
// descendants, because a parent is already in gone when its child is examined.
void removeSubtrees(QList<ProdTreeNode>& nodes, const QSet<int>& roots)
{
    QSet<int> gone = roots;
    for (int i = 0; i < nodes.size(); ++i)
        if (nodes[i].parent >= 0 && gone.contains(nodes[i].parent))
            gone.insert(i); // parents always come before their children
    // parent is a position in the list, so it has to be renumbered after a removal. With node 1
    // dropped from 0, 1, 2, 3, old node 2 becomes 1 and old node 3 becomes 2; if 3 had parent 2,
    // its parent is now 1.
    QHash<int, int> newIndex;
    QList<ProdTreeNode> kept;
    for (int i = 0; i < nodes.size(); ++i) {
        if (gone.contains(i))
            continue;
        ProdTreeNode n = nodes[i];
        n.parent = n.parent >= 0 ? newIndex.value(n.parent, -1) : -1;
        newIndex.insert(i, kept.size());
        kept << n;
    }
    nodes = kept;
}

// Marks the header of a sieve's check column. The column to its right holds the limits and has the
// bare SIEVE_CD as its header.
const QString kCheckPrefix = QStringLiteral("CUYN_");

} // namespace

const QList<QPair<QString, QString>>& Prod_Classes()
{
    static const QList<QPair<QString, QString>> c = {{"1-52P", "레미콘"},    {"2-41P", "아스콘"}, {"3-48P", "흄관"},
                                                     {"4-54P", "전주,파일"}, {"5-41GP", "골재"},  {"6-53P", "2차제품"},
                                                     {"7-451P", "기타1"},    {"8-452P", "기타2"}};
    return c;
}

// GR is the depth counted from the given row, which itself has 0. That row's MPRODG_CD is returned
// as NULL even if a parent is stored, so the result stands as a tree of its own. An unknown code
// gives the columns and no rows.
qcdb::RowSet Prod_TreeList(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, int rootProdCd)
{
    qcdb::RowSet out;
    out.columns = {"CP_ID", "PRODG_CD", "PRODG_NM", "PROD_CD", "PROD_NM", "GR", "MPRODG_CD", "UYN"};
    const ProdForest forest(db, buMunCode, subsiteCd);
    forest.walk(rootProdCd, [&](const ProdRow& r, int depth, const QString&) {
        out.rows << QVariantList{r.cpId,
                                 r.prodgCd,
                                 r.prodgNm,
                                 r.prodCd,
                                 r.prodNm,
                                 depth,
                                 depth == 0 || !r.hasParent ? QVariant() : QVariant(r.parent),
                                 r.uyn};
    });
    return out;
}

// Makes the same walk as Prod_TreeList but returns the path key in place of the depth. The given
// row comes first whatever its kind, so callers that want only products filter on CP_ID "C".
qcdb::RowSet Prod_TopList(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, int prodCd)
{
    qcdb::RowSet out;
    out.columns = {"PPRODGS", "PRODG_CD", "PRODG_NM", "PROD_CD", "PROD_NM", "CP_ID", "UYN"};
    const ProdForest forest(db, buMunCode, subsiteCd);
    forest.walk(prodCd, [&](const ProdRow& r, int, const QString& key) {
        out.rows << QVariantList{key, r.prodgCd, r.prodgNm, r.prodCd, r.prodNm, r.cpId, r.uyn};
    });
    return out; // depth-first order is the order of the keys
}

// Keeps the display order of the tree. If prodCd is itself a "C" row, it is part of the result.
QList<int> Prod_ProductsUnder(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, int prodCd)
{
    QList<int> out;
    const qcdb::RowSet rs = Prod_TopList(db, buMunCode, subsiteCd, prodCd);
    for (int i = 0; i < rs.size(); ++i)
        if (rs.text(i, "CP_ID") == "C")
            out << rs.value(i, "PROD_CD").toInt();
    return out;
}

// Builds a flat list in which parent is the position of another node, or -1 at the top. The trees
// of the product's root rows are added one after another, then two options may remove whole
// subtrees.
QList<ProdTreeNode> Prod_BuildTree(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                   const QString& productCd, const QString& productNm)
{
    QList<ProdTreeNode> nodes;
    const qcdb::RowSet roots = db.select("SELECT PROD_CD FROM QMPROD WHERE MPRODG_CD IS NULL AND PRODUCT_CD = ? AND "
                                         "부문코드 = ? AND SUBSITE_CD = ? ORDER BY ORD",
                                         {productCd, buMunCode, subsiteCd});
    // previous is the position of the last node added and carries over from one root to the next.
    // tracker holds that node's GR and starts again at 1 for each root.
    int previous = -1;
    for (int r = 0; r < roots.size(); ++r) {
        const qcdb::RowSet list = Prod_TreeList(db, buMunCode, subsiteCd, roots.value(r, "PROD_CD").toInt());
        // A root without any child is left out of the tree.
        if (list.size() < 2)
            continue;
        int tracker = 1;
        for (int i = 0; i < list.size(); ++i) {
            const QString cp = list.text(i, "CP_ID");
            // Rows passed over here leave previous and tracker alone, so the next node is placed
            // relative to the last one really added.
            if (cp == "C")
                continue;
            // A "P" row is shown only if QMSPRODG has at least one entry in use under its
            // PRODG_CD, where a NULL UYN counts as in use. This costs one query for each such row.
            if (cp == "P" &&
                db.scalar("SELECT COUNT(*) FROM QMSPRODG WHERE MPRODG_CD = ? AND COALESCE(UYN, 'Y') <> 'N'",
                          {list.value(i, "PRODG_CD").toInt()})
                        .toInt() == 0)
                continue;
            ProdTreeNode n;
            n.data.PRODG_CD = list.value(i, "PRODG_CD").toInt();
            n.data.PRODG_NM = list.text(i, "PRODG_NM").trimmed();
            n.data.PROD_CD = list.value(i, "PROD_CD").toInt();
            n.data.PROD_NM = list.text(i, "PROD_NM").trimmed();
            const int gr = list.value(i, "GR").toInt();
            // Level counts from 1, so the root of each tree has Level 1, which the option filters
            // below look for.
            n.data.Level = gr + 1;
            n.data.PRODUCT_CD = productCd;
            n.data.PRODUCT_NM = productNm;
            n.data.UYN = list.text(i, "UYN");
            // Equal names are shown once, different ones as "group (product)". The suffix for rows
            // not in use becomes part of the same text, and the option filters below test that
            // full text.
            n.text =
                n.data.PRODG_NM == n.data.PROD_NM ? n.data.PRODG_NM : n.data.PRODG_NM + " (" + n.data.PROD_NM + ")";
            if (n.data.UYN == "N")
                n.text += QStringLiteral(" (사용안함)");
            // The parent follows from the change in GR: the same value shares the previous node's
            // parent, a higher one hangs under the previous node, a lower one takes the previous
            // node's grandparent. GR values 0, 1, 2, 1 give the parents -1, 0, 1, 0.
            if (list.text(i, "MPRODG_CD").isEmpty() || previous < 0)
                n.parent = -1;
            else if (gr == tracker)
                n.parent = nodes[previous].parent;
            else if (gr < tracker)
                n.parent = nodes[previous].parent >= 0 ? nodes[nodes[previous].parent].parent : -1;
            else
                n.parent = previous;
            nodes << n;
            previous = nodes.size() - 1;
            tracker = gr;
        }
    }
    // With this site option set to the compared value, top nodes recognised as recycled mixes go,
    // together with their subtrees. The loop ends at 1, so node 0 is not tested here.
    if (SiteConfig_GetOn(db, buMunCode, subsiteCd, "0000000193", QString(), QString()) == QStringLiteral("사용안함")) {
        QSet<int> drop;
        for (int i = nodes.size() - 1; i >= 1; --i)
            if (nodes[i].data.Level == 1 && Asphalt_IsRecycledMix(nodes[i].text))
                drop.insert(i);
        removeSubtrees(nodes, drop);
    }
    // This option is read for a fixed department and site, not for those of the caller. When it is
    // on, only top nodes recognised as cold recycled stay. Node 0 is tested too, so the list may
    // end up empty.
    if (SiteConfig_GetOn(db, "000000000", "00001", "0000000305", QString(), QString()) == QStringLiteral("사용함")) {
        QSet<int> drop;
        for (int i = nodes.size() - 1; i >= 0; --i)
            if (nodes[i].data.Level == 1 && !Asphalt_IsColdRecycled(nodes[i].text))
                drop.insert(i);
        removeSubtrees(nodes, drop);
    }
    return nodes;
}

// Returns a position in the list, or -1 when there is nothing to select. With the parents -1, -1,
// 1, node 0 has no child, so the result is 1, the first node that shares its parent. Node 0 itself
// is the last resort.
int Prod_FirstSelection(const QList<ProdTreeNode>& nodes)
{
    if (nodes.isEmpty())
        return -1;
    for (int i = 1; i < nodes.size(); ++i)
        if (nodes[i].parent == 0)
            return i; // first child
    for (int i = 1; i < nodes.size(); ++i)
        if (nodes[i].parent == nodes[0].parent)
            return i; // next sibling
    return 0;
}

QList<QPair<int, QString>> Prod_TestGroups(qcdb::QcDatabase& db, const QString& productCd)
{
    QList<QPair<int, QString>> out;
    const qcdb::RowSet rs =
        db.select("SELECT TESTG_CD, TESTG_NM FROM QMS_TESTG WHERE PRODUCT_CD = ? ORDER BY TESTG_CD", {productCd});
    for (int i = 0; i < rs.size(); ++i)
        out << qMakePair(rs.value(i, "TESTG_CD").toInt(), rs.text(i, "TESTG_NM"));
    return out;
}

// Rebuilds the grid for one test group. Row 0 holds captions, row 1 units, and products start at
// row 2; five leading columns are followed by one column per test item. With prodgCd -1 no product
// is read, and only the headings and one blank row remain.
void ProdStd_LoadGrid(qcdb::QcDatabase& db, QcGridModel& grid, const QString& buMunCode, const QString& subsiteCd,
                      int prodCd, int prodgCd, int testgCd, bool secondPage)
{
    grid.beginUpdate();
    grid.clear();
    grid.clearChangedMarks();
    QStringList names = {"PRODG_CD", "PROD_CD", "PRODG_NM", "PROD_NM", "UYN"};
    QStringList captions = {"제품그룹코드", "제품코드코드", "혼합물종류", "사용자명", "사용\n\n유무"};
    QStringList units = {"", "", "", "", ""};
    QList<int> products;
    qcdb::RowSet productRows;
    if (prodgCd != -1) {
        products = Prod_ProductsUnder(db, buMunCode, subsiteCd, prodCd);
        if (!products.isEmpty()) {
            const qcdb::RowSet items = db.select(
                "SELECT DISTINCT TESTITEM_CD, DIS_NM, UNIT, ORDNO FROM QMPROD_TESTITEM A WHERE A.부문코드 = ? AND "
                "A.SUBSITE_CD = ? AND A.PROD_CD IN " +
                    inList(products.size()) + " AND A.TESTG_CD = ? ORDER BY ORDNO",
                bindsOf(buMunCode, subsiteCd, products) << testgCd);
            for (int i = 0; i < items.size(); ++i) {
                const QString unit = items.text(i, "UNIT");
                names << items.text(i, "TESTITEM_CD");
                captions << items.text(i, "DIS_NM") + "\n\n" + (unit.isEmpty() ? QString() : "(" + unit + ")");
                units << unit;
            }
        }
        const qcdb::RowSet top = Prod_TopList(db, buMunCode, subsiteCd, prodCd);
        productRows.columns = top.columns;
        for (int i = 0; i < top.size(); ++i)
            if (top.text(i, "CP_ID") == "C")
                productRows.rows << top.rows[i];
    }
    grid.setColCount(names.size());
    // Three products give 5 rows and none gives 3. The blank row of the empty case has no text in
    // column 1, which is how the save functions know to pass over it.
    grid.setRowCount(2 + std::max(1, productRows.size()));
    grid.setFixedRows(2);
    grid.setFixedCols(3);
    grid.setColumnHeaders(names);
    QStringList rowNames = {"", "UNIT"};
    for (int c = 0; c < names.size(); ++c) {
        grid.setCellText(c, 0, captions[c]);
        grid.setCellText(c, 1, units[c]);
    }
    // Has to match the position of "UYN" in names. Item columns begin right after it, and
    // ProdStd_SaveRows counts from that column in the same way.
    const int uynCol = 4;
    for (int i = 0; i < productRows.size(); ++i) {
        const int row = 2 + i;
        rowNames << productRows.text(i, "PROD_CD");
        grid.setCellText(0, row, productRows.text(i, "PRODG_CD"));
        grid.setCellText(1, row, productRows.text(i, "PROD_CD"));
        grid.setCellText(2, row, productRows.text(i, "PRODG_NM").trimmed());
        grid.setCellText(3, row, productRows.text(i, "PROD_NM").trimmed());
        grid.addCheckBox(uynCol, row, productRows.text(i, "UYN") != "N");
        for (int c = uynCol + 1; c < names.size(); ++c) {
            // Item cells start out locked and crossed, and the query further down opens those that
            // have a row in use. Cells that stay locked are not saved, so a product gets no record
            // for an item that does not apply to it.
            grid.setReadOnly(c, row, true);
            grid.setCrossed(c, row, true);
        }
    }
    // The product codes become row headers here, before the loop below looks rows up by PROD_CD.
    // The two leading entries stand for the heading rows.
    grid.setRowHeaders(rowNames);
    if (!products.isEmpty()) {
        const qcdb::RowSet st =
            db.select("SELECT PROD_CD, TESTITEM_CD, TESTITEM_ST, UYN FROM QMPROD_TESTITEM A WHERE A.부문코드 = ? AND "
                      "A.SUBSITE_CD = ? AND A.PROD_CD IN " +
                          inList(products.size()) + " AND A.TESTG_CD = ?",
                      bindsOf(buMunCode, subsiteCd, products) << testgCd);
        for (int i = 0; i < st.size(); ++i) {
            const int col = Grid_ColByName(grid, st.text(i, "TESTITEM_CD"));
            const int row = Grid_RowByName(grid, st.text(i, "PROD_CD"));
            // Row 0 and row 1 are headings, so a match below 2 is no product row.
            if (col < 0 || row < 2)
                continue;
            if (st.text(i, "UYN") != "N") {
                grid.setReadOnly(col, row, false);
                grid.setCrossed(col, row, false);
            }
            // The standard is filled in even when the item is not in use, so it can still be read
            // in the locked cell.
            grid.setCellText(col, row, st.text(i, "TESTITEM_ST"));
        }
    }
    // Joins the caption and unit rows into one heading cell. The unit stays readable because an
    // item's caption already includes it in brackets.
    for (int c = 0; c < names.size(); ++c) {
        grid.mergeCells(c, 0, 1, 2);
        grid.setAlignment(c, 0, Qt::AlignCenter);
    }
    // Zero width hides the two code columns, but their cells must stay filled: saving reads the
    // product codes from them.
    grid.setColWidth(0, 0);
    grid.setColWidth(1, 0);
    // The second page also hides the user name and the in-use check. ProdStd_SaveRows does not
    // take these from the page it saves but from the identity grid.
    if (secondPage) {
        grid.setColWidth(3, 0);
        grid.setColWidth(uynCol, 0);
    } else {
        grid.setColWidth(uynCol, 40);
    }
    // Cleared again after the fill, so that the marks tell only what changed since loading.
    grid.clearChangedMarks();
    grid.endUpdate();
}

// The order has to match the value lists that ProdStd_SaveRows builds, since values are given by
// position.
const QStringList& ProdStd_SaveColumns()
{
    static const QStringList c = {"PROD_CD", "PROD_NM", "PRODG_CD", "PRODG_NM", "TESTITEM_CD", "TESTITEM_ST", "UYN"};
    return c;
}

// Writes one record for each open item cell of a changed row, not just for the edited cell: a
// changed row with 6 items, 2 of them locked, gives 4 records. Product details and the in-use
// check are read from identity at the same row number, so the grids must list the same products in
// the same order.
QList<QStringList> ProdStd_SaveRows(const QList<const QcGridModel*>& grids, const QcGridModel& identity)
{
    QList<QStringList> out;
    const int idUyn = Grid_ColByName(identity, "UYN");
    for (const QcGridModel* g : grids) {
        const int uyn = Grid_ColByName(*g, "UYN");
        // A grid without a "UYN" header has not been filled by ProdStd_LoadGrid and has nothing to
        // save.
        if (uyn < 0)
            continue;
        for (int row = 2; row < g->rowCount(); ++row) {
            if (!g->changedMark(row) || g->cellText(1, row).isEmpty())
                continue;
            for (int col = uyn + 1; col < g->colCount(); ++col) {
                if (g->isReadOnly(col, row))
                    continue;
                out << QStringList{Grid_GetCellByCol(identity, "PROD_CD", row),
                                   Grid_GetCellByCol(identity, "PROD_NM", row),
                                   Grid_GetCellByCol(identity, "PRODG_CD", row),
                                   Grid_GetCellByCol(identity, "PRODG_NM", row),
                                   g->columnHeaders().value(col),
                                   g->cellText(col, row),
                                   identity.isChecked(idUyn, row) ? "Y" : "N"};
            }
        }
    }
    return out;
}

// Picks rows by the same test as ProdStd_SaveRows. Each grid's hint has to hold its test group
// code as text, because it becomes the first half of the row id.
QStringList ProdStd_SavedRowIds(const QList<const QcGridModel*>& grids, const QcGridModel& identity)
{
    QStringList out;
    for (const QcGridModel* g : grids) {
        if (Grid_ColByName(*g, "UYN") < 0)
            continue;
        for (int row = 2; row < g->rowCount(); ++row)
            if (g->changedMark(row) && !g->cellText(1, row).isEmpty())
                out << ProdStd_RowId(g->hint().toInt(), Grid_GetCellByCol(identity, "PROD_CD", row));
    }
    return out;
}

DocCallResult ProdStd_Save(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                           const QList<QStringList>& rows)
{
    // With nothing changed the document still holds one (empty) record.
    return Document_Call(db, "QMPROD_TESTITEM_UDT01_SP", "QMPROD_TESTITEM_UDT01_SP.xml", "QMPROD_TESTITEM",
                         ProdStd_SaveColumns(), rows.isEmpty() ? QList<QStringList>{QStringList()} : rows, true,
                         {{"@AS_BuMunCode", buMunCode}, {"@AS_SUBSITE_CD", subsiteCd}});
}

// Test group 12 and product 345 give "12|345". The ids made while taking stamps and while saving
// must agree, hence the trimmed code.
QString ProdStd_RowId(int testgCd, const QString& prodCd)
{
    return QString::number(testgCd) + u'|' + prodCd.trimmed();
}

namespace {

recordStamp::Key siteKey(const QString& buMunCode, const QString& subsiteCd)
{
    return {{QStringLiteral("부문코드"), buMunCode}, {QStringLiteral("SUBSITE_CD"), subsiteCd}};
}

// The products under a node (none for the empty node): code and name.
QList<std::pair<QString, QString>> productsUnder(qcdb::QcDatabase& db, const QString& buMunCode,
                                                 const QString& subsiteCd, int prodCd)
{
    QList<std::pair<QString, QString>> out;
    if (prodCd < 0)
        return out;
    const qcdb::RowSet top = Prod_TopList(db, buMunCode, subsiteCd, prodCd);
    for (int i = 0; i < top.size(); ++i)
        if (top.text(i, "CP_ID") == "C")
            out.append({top.text(i, "PROD_CD").trimmed(), top.text(i, "PROD_NM").trimmed()});
    return out;
}

} // namespace

// Takes one stamp per product and test group, so 3 products and 2 groups give 6. Each covers the
// product's QMPROD row as well as its test items, because QMPROD_TESTITEM_UDT01_SP writes to both
// tables.
void ProdStd_TakeStamps(GridStamps& stamps, qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                        int prodCd, const QList<int>& testgCds)
{
    stamps.clear();
    for (const auto& [code, name] : productsUnder(db, buMunCode, subsiteCd, prodCd)) {
        const recordStamp::Key product = siteKey(buMunCode, subsiteCd) << std::pair{QStringLiteral("PROD_CD"), code};
        for (const int testg : testgCds)
            stamps.take(db, ProdStd_RowId(testg, code), name,
                        {{QStringLiteral("QMPROD"), product},
                         {QStringLiteral("QMPROD_TESTITEM"),
                          recordStamp::Key(product) << std::pair{QStringLiteral("TESTG_CD"), QString::number(testg)}}});
    }
}

// The id is the bare product code, as in ProdSieve_SavedRowIds. The key stops at the product and
// so covers all its sieves, which a save may change together.
void ProdSieve_TakeStamps(GridStamps& stamps, qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                          int prodCd)
{
    stamps.clear();
    for (const auto& [code, name] : productsUnder(db, buMunCode, subsiteCd, prodCd))
        stamps.take(db, code, name,
                    {{QStringLiteral("QMPROD_SIEVE"), siteKey(buMunCode, subsiteCd)
                                                          << std::pair{QStringLiteral("PROD_CD"), code}}});
}

// Limits 5 and 10 give "5-10"; 5 and 5, or 5 with no upper limit, give "5". With only an upper
// limit of 10 the result is "-10", which SieveLimit_Split reads back as an empty lower limit.
QString SieveLimit_Join(const QString& lower, const QString& upper)
{
    const QString a = lower.trimmed();
    QString b = upper.trimmed();
    if (!a.isEmpty() && b.isEmpty())
        b = a;
    return a == b ? a : a + "-" + b;
}

// Splits at the first dash, so "5-10" gives 5 and 10. Text without a dash becomes both limits
// exactly as it stands, and empty text leaves both empty.
void SieveLimit_Split(const QString& text, QString& lower, QString& upper)
{
    const int dash = text.indexOf('-');
    if (dash < 0) {
        lower = upper = text;
        return;
    }
    lower = text.left(dash).trimmed();
    upper = text.mid(dash + 1).trimmed();
}

// Chooses which column of QMSSIEVESIZE supplies the captions. Any other value, including the empty
// text of an option that is not set, leads to SIEVE_NM1.
QString ProdSieve_CaptionColumn(const QString& optionValue)
{
    if (optionValue == QStringLiteral("체크기2"))
        return QStringLiteral("SIEVE_NM2");
    if (optionValue == QStringLiteral("체크기3"))
        return QStringLiteral("SIEVE_NM3");
    return QStringLiteral("SIEVE_NM1");
}

// Each sieve takes two columns, a check and then its limits, after five leading columns. Counting
// sieves from 0, sieve k has its check at 5 + 2k and its limits at 6 + 2k, so the third sieve uses
// columns 9 and 10. Products start at row 1.
void ProdSieve_LoadGrid(qcdb::QcDatabase& db, QcGridModel& grid, const QString& buMunCode, const QString& subsiteCd,
                        int prodCd)
{
    const QString option =
        db.scalar("SELECT CFG_VAL FROM BSCONFIG_SITE WHERE CFG_CD = (SELECT CFG_CD FROM BSCONFIG WHERE CFG_NM = ?) "
                  "AND 부문코드 = ? AND SUBSITE_CD = ?",
                  {QStringLiteral("입도시험체크기표시"), buMunCode, subsiteCd})
            .toString();
    const QString captionColumn = ProdSieve_CaptionColumn(option);
    const qcdb::RowSet sieves = db.select("SELECT * FROM QMSSIEVESIZE ORDER BY ORDNO");
    const int oldRows = grid.rowCount();

    grid.beginUpdate();
    grid.clear();
    grid.clearChangedMarks();
    QStringList names = {"PROD_CD", "PRODG_CD", "UYN", "PRODG_NM", "PROD_NM"};
    QStringList captions = {"제품코드", "제품그룹코드", "사용\n\n유무", "혼합물종류", "사용자명"};
    for (int i = 0; i < sieves.size(); ++i) {
        const QString cd = sieves.text(i, "SIEVE_CD");
        names << kCheckPrefix + cd << cd;
        captions << sieves.text(i, captionColumn) << sieves.text(i, captionColumn);
    }
    grid.setColCount(names.size());
    grid.setFixedRows(1);
    grid.setFixedCols(5);
    grid.setColumnHeaders(names);
    for (int c = 0; c < names.size(); ++c) {
        grid.setCellText(c, 0, captions[c]);
        grid.setAlignment(c, 0, Qt::AlignCenter);
    }

    const qcdb::RowSet top = Prod_TopList(db, buMunCode, subsiteCd, prodCd);
    QList<int> products;
    // The first entry stands for the heading row, so positions in rowNames agree with grid rows.
    QStringList rowNames = {""};
    int row = 0;
    for (int i = 0; i < top.size(); ++i) {
        if (top.text(i, "CP_ID") != "C")
            continue;
        ++row;
        grid.setRowCount(row + 1);
        products << top.value(i, "PROD_CD").toInt();
        rowNames << top.text(i, "PROD_CD");
        grid.setCellText(0, row, top.text(i, "PROD_CD"));
        grid.setCellText(1, row, top.text(i, "PRODG_CD"));
        grid.addCheckBox(2, row, top.text(i, "UYN") != "N");
        grid.setCellText(3, row, top.text(i, "PRODG_NM").trimmed());
        grid.setCellText(4, row, top.text(i, "PROD_NM").trimmed());
        for (int c = 5; c < names.size(); c += 2)
            grid.addCheckBox(c, row, false);
    }
    // Without products the grid goes back to the row count it had before loading, with at least
    // the heading and one blank row.
    if (products.isEmpty())
        grid.setRowCount(std::max(2, oldRows));
    grid.setRowHeaders(rowNames);

    if (!products.isEmpty()) {
        const qcdb::RowSet limits = db.select(
            "SELECT PROD_CD, SIEVE_CD, MAX_SIEVE, MIN_SIEVE, UYN FROM QMPROD_SIEVE A WHERE A.부문코드 = ? AND "
            "A.SUBSITE_CD = ? AND A.PROD_CD IN " +
                inList(products.size()),
            bindsOf(buMunCode, subsiteCd, products));
        for (int i = 0; i < limits.size(); ++i) {
            const int r = Grid_RowByName(grid, limits.text(i, "PROD_CD"));
            const int check = Grid_ColByName(grid, kCheckPrefix + limits.text(i, "SIEVE_CD"));
            if (r < 1 || check < 0)
                continue;
            // Only "Y" ticks the sieve, so a NULL flag reads as not applying. This differs from
            // the product's own flag above, where anything but "N" counts as in use.
            grid.setChecked(check, r, limits.text(i, "UYN") == "Y");
            const QString mn = limits.text(i, "MIN_SIEVE").trimmed(), mx = limits.text(i, "MAX_SIEVE").trimmed();
            // Written in the form that SieveLimit_Split takes apart again on saving: 5 and 10 as
            // "5-10", 5 and 5 as "5". Limits of an unticked sieve are shown as well.
            grid.setCellText(check + 1, r, mn == mx ? mn : mn + "-" + mx);
        }
    }
    // Both columns of a sieve were given the same caption, and merging them leaves a single
    // heading above the check and its limits.
    for (int c = 5; c + 1 < names.size(); c += 2) {
        grid.mergeCells(c, 0, 2, 1);
        grid.setColWidth(c, 20);
        grid.setColWidth(c + 1, 75);
    }
    // The hidden columns are still needed on saving: the first two give the codes, and the check
    // in the third decides whether the row is saved at all.
    grid.setColWidth(0, 0);
    grid.setColWidth(1, 0);
    grid.setColWidth(2, 0);
    grid.clearChangedMarks();
    grid.endUpdate();
}

const QStringList& ProdSieve_SaveColumns()
{
    // MAX_SIEVE comes before MIN_SIEVE. ProdSieve_SaveRows fills its values in this order, so
    // changing one without the other would swap the limits.
    static const QStringList c = {"PROD_CD", "PROD_NM", "PRODG_CD", "PRODG_NM", "SIEVE_CD", "MAX_SIEVE", "MIN_SIEVE"};
    return c;
}

// Writes one record per ticked sieve, for changed rows whose product is in use. Unticked sieves
// are simply left out, and QMPROD_SIEVE_UDT01_SP takes their absence to mean that they do not
// apply to a product it finds in the document.
QList<QStringList> ProdSieve_SaveRows(const QcGridModel& grid)
{
    QList<QStringList> out;
    const int uyn = Grid_ColByName(grid, "UYN");
    const int last = Grid_ColByName(grid, "PROD_NM");
    for (int row = 1; row < grid.rowCount(); ++row) {
        if (!grid.changedMark(row) || !grid.isChecked(uyn, row))
            continue;
        // The loop meets check and limit columns alike and lets only headers with the prefix
        // through. It stops one column early because the limits are read from col + 1.
        for (int col = last + 1; col + 1 < grid.colCount(); ++col) {
            if (!grid.columnHeaders().value(col).contains(kCheckPrefix) || !grid.isChecked(col, row))
                continue;
            QString mn, mx;
            SieveLimit_Split(grid.cellText(col + 1, row), mn, mx);
            out << QStringList{Grid_GetCellByCol(grid, "PROD_CD", row),
                               Grid_GetCellByCol(grid, "PROD_NM", row),
                               Grid_GetCellByCol(grid, "PRODG_CD", row),
                               Grid_GetCellByCol(grid, "PRODG_NM", row),
                               grid.columnHeaders().value(col + 1),
                               mx,
                               mn};
        }
    }
    return out;
}

// Uses the same row test as ProdSieve_SaveRows, and trims the code so that it equals the id under
// which the stamp was taken.
QStringList ProdSieve_SavedRowIds(const QcGridModel& grid)
{
    QStringList out;
    const int uyn = Grid_ColByName(grid, "UYN");
    for (int row = 1; row < grid.rowCount(); ++row)
        if (grid.changedMark(row) && grid.isChecked(uyn, row))
            out << Grid_GetCellByCol(grid, "PROD_CD", row).trimmed();
    return out;
}

DocCallResult ProdSieve_Save(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QList<QStringList>& rows)
{
    return Document_Call(db, "QMPROD_SIEVE_UDT01_SP", "QMPROD_SIEVE_UDT01_SP.xml", "QMPROD_SIEVE",
                         ProdSieve_SaveColumns(), rows, true,
                         {{"@AS_BuMunCode", buMunCode}, {"@AS_SUBSITE_CD", subsiteCd}});
}

// Gives each product of the site a row for each sieve it lacks. Calling it again adds nothing,
// since stored pairs are passed over. A failure is thrown as DbError, not returned as the save
// functions do.
void ProdSieve_TopUp(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    const DocCallResult r =
        Positional_Call(db, "QMPROD_SIEVE_INS02_SP", {"@ASBUMUNCODE", "@ASSITE_CD"}, {buMunCode, subsiteCd});
    if (!r.ok)
        throw qcdb::DbError(r.message);
}

// The save and top-up functions above call their procedures by name, so the names registered here
// must stay equal to the ones they pass.
void registerProductStandardProcedures()
{
    using qcdb::ProcContext;
    qcdb::ProcRegistry::add(
        "QMPROD_TLIST01_SP",
        [](ProcContext& ctx) {
            ctx.setRows(
                Prod_TreeList(ctx.db, positionalText(ctx, 0), positionalText(ctx, 1), positionalText(ctx, 2).toInt()));
            return 0;
        },
        true);
    qcdb::ProcRegistry::add(
        "QMPROD_TLIST01_TOP_FC",
        [](ProcContext& ctx) {
            ctx.setRows(
                Prod_TopList(ctx.db, positionalText(ctx, 0), positionalText(ctx, 1), positionalText(ctx, 2).toInt()));
            return 0;
        },
        true);
    // The standard of each item; the check state of a product row is the product's own in-use flag, so an item
    // keeps whether it applies to the product.
    qcdb::ProcRegistry::add("QMPROD_TESTITEM_UDT01_SP", [](ProcContext& ctx) {
        QString dept, site;
        deptSite(ctx, dept, site);
        for (const qcdb::SaveRow& r :
             qcdb::procDocument(ctx, QStringLiteral("@MYXML"), qcdb::DocumentNeed::Required).allRows()) {
            // Records without a product or item are passed over, so the single empty record that
            // ProdStd_Save sends when nothing has changed writes nothing.
            const QString prod = r.value("PROD_CD").trimmed(), item = r.value("TESTITEM_CD");
            if (prod.isEmpty() || item.isEmpty())
                continue;
            // Only updates, so an item the product does not have is not added, and one that is not
            // in use keeps its standard. An empty standard is stored as NULL.
            ctx.db.exec(
                "UPDATE QMPROD_TESTITEM SET TESTITEM_ST = ? WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PROD_CD = ? "
                "AND TESTITEM_CD = ? AND COALESCE(UYN, 'Y') <> 'N'",
                {r.value("TESTITEM_ST").isEmpty() ? QVariant() : QVariant(r.value("TESTITEM_ST")), dept, site,
                 prod.toInt(), item});
            // Runs for each record, so a product with four items has its flag written four times.
            // Any value other than "N", an absent one included, is stored as "Y".
            ctx.db.exec("UPDATE QMPROD SET UYN = ? WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PROD_CD = ?",
                        {r.value("UYN") == "N" ? "N" : "Y", dept, site, prod.toInt()});
        }
        return 0;
    });
    // Pairs each "C" product with each sieve and inserts the pairs not yet stored, switched off
    // and without limits. With 10 products and 8 sieves there are 80 pairs; if 75 exist, 5 rows
    // are added.
    qcdb::ProcRegistry::add("QMPROD_SIEVE_INS02_SP", [](ProcContext& ctx) {
        ctx.db.exec(
            "INSERT INTO QMPROD_SIEVE (부문코드, SUBSITE_CD, PROD_CD, SIEVE_CD, UYN) "
            "SELECT P.부문코드, P.SUBSITE_CD, P.PROD_CD, S.SIEVE_CD, 'N' FROM QMPROD P CROSS JOIN QMSSIEVESIZE S "
            "WHERE P.부문코드 = ? AND P.SUBSITE_CD = ? AND P.CP_ID = 'C' AND NOT EXISTS (SELECT 1 FROM "
            "QMPROD_SIEVE Q WHERE Q.부문코드 = P.부문코드 AND Q.SUBSITE_CD = P.SUBSITE_CD AND "
            "Q.PROD_CD = P.PROD_CD AND Q.SIEVE_CD = S.SIEVE_CD)",
            {positionalText(ctx, 0), positionalText(ctx, 1)});
        return 0;
    });
    // The document lists the sieves that apply to each product it names; that product's other sieves no longer
    // apply (their limits are kept).
    qcdb::ProcRegistry::add("QMPROD_SIEVE_UDT01_SP", [](ProcContext& ctx) {
        QString dept, site;
        deptSite(ctx, dept, site);
        const QList<qcdb::SaveRow> rows =
            qcdb::procDocument(ctx, QStringLiteral("@MYXML"), qcdb::DocumentNeed::Required).allRows();
        // The first loop switches off all sieves of each named product, once per product, and the
        // second switches on those listed. All clearing is done before any limit is written, so it
        // cannot undo one. If sieves 1, 2 and 3 applied and the document lists only 2, then 1 and
        // 3 end as 'N' and 2 as 'Y'.
        QSet<int> cleared;
        for (const qcdb::SaveRow& r : rows) {
            const int prod = r.value("PROD_CD").toInt();
            // Emptiness is tested on the text, because an empty code would convert to 0 and pass
            // for a product.
            if (r.value("PROD_CD").isEmpty() || cleared.contains(prod))
                continue;
            cleared.insert(prod);
            ctx.db.exec("UPDATE QMPROD_SIEVE SET UYN = 'N' WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PROD_CD = ?",
                        {dept, site, prod});
        }
        for (const qcdb::SaveRow& r : rows) {
            const QString sieve = r.value("SIEVE_CD");
            if (r.value("PROD_CD").isEmpty() || sieve.isEmpty())
                continue;
            // values and key are kept in the order of the markers, limits first and then the four
            // key fields, so the same joined list serves both the UPDATE and the INSERT.
            const QVariantList values = {r.value("MIN_SIEVE"), r.value("MAX_SIEVE")};
            const QVariantList key = {dept, site, r.value("PROD_CD").toInt(), sieve};
            // A result of 0 means that no row exists yet for this product and sieve, and the row
            // is then inserted already switched on.
            if (ctx.db.exec("UPDATE QMPROD_SIEVE SET MIN_SIEVE = ?, MAX_SIEVE = ?, UYN = 'Y' WHERE 부문코드 = ? AND "
                            "SUBSITE_CD = ? AND PROD_CD = ? AND SIEVE_CD = ?",
                            values + key) == 0)
                ctx.db.exec(
                    "INSERT INTO QMPROD_SIEVE (MIN_SIEVE, MAX_SIEVE, 부문코드, SUBSITE_CD, PROD_CD, SIEVE_CD, UYN) "
                    "VALUES (?, ?, ?, ?, ?, ?, 'Y')",
                    values + key);
        }
        return 0;
    });
}
