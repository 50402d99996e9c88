#include "master/core/MasterProcedures.h"

#include "master/core/SieveRange.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/ProcDocument.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SaveDocument.h"

#include <QHash>
#include <QSet>
#include <functional>

namespace {

// A named parameter, or the n-th one for callers that pass them positionally.
QString arg(qcdb::ProcContext& ctx, const QStringList& names, int position)
{
    for (const QString& n : names)
        if (ctx.has(n))
            return ctx.text(n);
    const QVariant v = ctx.positional(position);
    return v.isNull() ? QString() : v.toString();
}

bool toItemCode(const QString& text, int& code)
{
    bool good = false;
    code = text.trimmed().toInt(&good);
    return good;
}

// --- option values ---------------------------------------------------------------------------------------------

// Runs over the records of an option save document that name an option (CFG_CD), with its department, site and value
// (an emptied value as NULL, so readers fall back to the option's default). A record without CFG_CD (the empty
// record of a save with no changed row) is passed over. A non-zero result of a record ends the run and is returned.
int forEachOptionRecord(qcdb::ProcContext& ctx,
                        const std::function<int(const qcdb::SaveRow& r, const QString& cfg, const QString& dept,
                                                const QString& site, const QVariant& value)>& record)
{
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx, QStringLiteral("@MYXML"), qcdb::DocumentNeed::Required);
    for (const qcdb::SaveRow& r : doc.allRows()) {
        const QString cfg = r.value("CFG_CD");
        if (cfg.isEmpty())
            continue;
        if (const int rc = record(r, cfg, r.value("부문코드"), r.value("SUBSITE_CD"), nullIfEmpty(r.value("CFG_VAL"))))
            return rc;
    }
    return qcdb::procFinish(ctx, 0);
}

// Stores each record's CFG_VAL as the site's value of (부문코드, SUBSITE_CD, CFG_CD). An emptied value is stored as
// NULL, so readers fall back to the option's default. A record without CFG_CD (the empty record of a save with no
// changed row) is passed over.
int bsconfigSiteUdt(qcdb::ProcContext& ctx)
{
    return forEachOptionRecord(ctx, [&](const qcdb::SaveRow&, const QString& cfg, const QString& dept,
                                        const QString& site, const QVariant& value) {
        if (ctx.db.scalar("SELECT COUNT(*) FROM BSCONFIG WHERE CFG_CD = ?", {cfg}).toInt() == 0)
            return qcdb::procFinish(ctx, 1, QStringLiteral("등록되지 않은 옵션입니다: ") + cfg);
        if (ctx.db.exec("UPDATE BSCONFIG_SITE SET CFG_VAL = ? WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ?",
                        {value, dept, site, cfg}) == 0) {
            const QVariant name =
                ctx.db.scalar("SELECT SHSUBSITE_NM FROM bsSUBSITE WHERE 부문코드 = ? AND SUBSITE_CD = ?", {dept, site});
            ctx.db.exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) "
                        "VALUES (?, ?, ?, ?, ?)",
                        {dept, site, name, cfg, value});
        }
        return 0;
    });
}

// Stores each record's CFG_VAL as the value of (부문코드, SUBSITE_CD, CFG_CD, ITEM_CD); a material without a row
// gets one with its names from the material master.
int bsconfigItemgSiteUdt(qcdb::ProcContext& ctx)
{
    return forEachOptionRecord(ctx, [&](const qcdb::SaveRow& r, const QString& cfg, const QString& dept,
                                        const QString& site, const QVariant& value) {
        int item = 0;
        if (!toItemCode(r.value("ITEM_CD"), item))
            return qcdb::procFinish(ctx, 1, QStringLiteral("자재코드가 올바르지 않습니다: ") + r.value("ITEM_CD"));
        if (ctx.db.exec("UPDATE BSCONFIG_ITEMG_SITE SET CFG_VAL = ? "
                        "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ? AND ITEM_CD = ?",
                        {value, dept, site, cfg, QString::number(item)}) > 0)
            return 0;
        const qcdb::RowSet q = ctx.db.select(
            "SELECT SUBSITE_NM, ITEM_NM, ITEMG_CD, ITEMG_NM FROM QMITEM WHERE 부문코드 = ? AND SUBSITE_CD = ? "
            "AND ITEM_CD = ?",
            {dept, site, item});
        if (q.isEmpty())
            return qcdb::procFinish(ctx, 2, QStringLiteral("등록되지 않은 자재입니다: ") + QString::number(item));
        ctx.db.exec("INSERT INTO BSCONFIG_ITEMG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, ITEM_CD, ITEM_NM, "
                    "ITEMG_CD, ITEMG_NM, CFG_VAL, CFG_UYN, ITEMG_UYN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y', 'Y')",
                    {dept, site, q.value(0, "SUBSITE_NM"), cfg, QString::number(item), q.value(0, "ITEM_NM"),
                     q.value(0, "ITEMG_CD"), q.value(0, "ITEMG_NM"), value});
        return 0;
    });
}

// --- material tree ---------------------------------------------------------------------------------------------

struct ItemRows
{
    qcdb::RowSet all;
    QHash<int, QList<int>> children; // row index -> child row indexes (MITEMG_CD = the row's ITEMG_CD)
    QList<int> roots;
    QHash<int, int> byItem; // ITEM_CD -> row index
};

ItemRows readItems(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product)
{
    ItemRows r;
    QString sql = "SELECT ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, MITEMG_CD, ORD, UYN, PRODUCT_CD FROM QMITEM "
                  "WHERE 부문코드 = ? AND SUBSITE_CD = ?";
    QVariantList binds{dept, site};
    if (!product.isNull()) {
        sql += " AND PRODUCT_CD = ?";
        binds << product;
    }
    r.all = db.select(sql + " ORDER BY COALESCE(ORD, 0), ITEM_CD", binds);
    QHash<QString, QList<int>> byParentGroup;
    for (int i = 0; i < r.all.size(); ++i) {
        r.byItem.insert(r.all.value(i, "ITEM_CD").toInt(), i);
        const QString parent = r.all.text(i, "MITEMG_CD").trimmed();
        if (parent.isEmpty())
            r.roots << i;
        else
            byParentGroup[parent] << i;
    }
    for (int i = 0; i < r.all.size(); ++i) {
        const QList<int> kids = byParentGroup.value(r.all.text(i, "ITEMG_CD").trimmed());
        for (int k : kids)
            if (k != i)
                r.children[i] << k;
    }
    return r;
}

// The node and its subtree, depth first, each row once, with its depth below the node.
void walkSubtree(const ItemRows& r, int start, const std::function<void(int row, int depth)>& visit)
{
    QSet<int> seen;
    std::function<void(int, int)> walk = [&](int i, int depth) {
        if (seen.contains(i))
            return;
        seen.insert(i);
        visit(i, depth);
        for (int k : r.children.value(i))
            walk(k, depth + 1);
    };
    walk(start, 0);
}

// QMITEM_TLIST01_SP / QMITEM_TLIST02_SP (부문코드, SUBSITE_CD, ITEM_CD): a top-level group and everything below it in
// tree order, with the level GR (1 for the group), CP_ID "P" for a row that has rows below it and "I" for a
// grade, and the in-use flag.
int itemSubtree(qcdb::ProcContext& ctx)
{
    const QString dept = arg(ctx, {"부문코드", "AS_BUMUNCODE"}, 0);
    const QString site = arg(ctx, {"SUBSITE_CD", "AS_SUBSITE_CD"}, 1);
    const int item = arg(ctx, {"ITEM_CD"}, 2).toInt();
    const ItemRows r = readItems(ctx.db, dept, site, QString());
    qcdb::RowSet out;
    out.columns = {"ITEM_CD", "ITEM_NM", "ITEMG_CD", "ITEMG_NM", "MITEMG_CD", "GR", "CP_ID", "UYN", "ORD"};
    if (r.byItem.contains(item))
        walkSubtree(r, r.byItem.value(item), [&](int i, int depth) {
            out.rows << QVariantList{r.all.value(i, "ITEM_CD"),
                                     r.all.value(i, "ITEM_NM"),
                                     r.all.value(i, "ITEMG_CD"),
                                     r.all.value(i, "ITEMG_NM"),
                                     r.all.value(i, "MITEMG_CD"),
                                     depth + 1,
                                     r.children.value(i).isEmpty() ? QStringLiteral("I") : QStringLiteral("P"),
                                     r.all.value(i, "UYN"),
                                     r.all.value(i, "ORD")};
        });
    ctx.setRows(out);
    return 0;
}

// QM_BSCONFIG_QMITEM_LIST01_SP (BUMUNCODE, SITE_CD, MODULE_CD, PRODUCT_CD, CFG_CD): the materials of the product
// whose group is offered for the option, under their top-level kinds, in tree order with the depth TGR.
int bsconfigItemTree(qcdb::ProcContext& ctx)
{
    const QString dept = arg(ctx, {"BUMUNCODE"}, 0);
    const QString site = arg(ctx, {"SITE_CD"}, 1);
    const QString product = arg(ctx, {"PRODUCT_CD"}, 3);
    const QString cfg = arg(ctx, {"CFG_CD"}, 4);
    const ItemRows r = readItems(ctx.db, dept, site, product);
    QSet<QString> offered;
    const qcdb::RowSet groups =
        ctx.db.select("SELECT ITEMG_CD FROM BSCONFIG_ITEMG WHERE CFG_CD = ? AND COALESCE(UYN, 'Y') <> 'N'", {cfg});
    for (int i = 0; i < groups.size(); ++i)
        offered.insert(groups.text(i, "ITEMG_CD").trimmed());
    qcdb::RowSet out;
    out.columns = {"ITEM_CD", "ITEM_NM", "ITEMG_CD", "ITEMG_NM", "MITEMG_CD", "TGR"};
    for (int root : r.roots) {
        QList<QVariantList> members;
        walkSubtree(r, root, [&](int i, int depth) {
            if (depth > 0 && r.children.value(i).isEmpty() && offered.contains(r.all.text(i, "ITEMG_CD").trimmed()))
                members << QVariantList{r.all.value(i, "ITEM_CD"),   r.all.value(i, "ITEM_NM"),
                                        r.all.value(i, "ITEMG_CD"),  r.all.value(i, "ITEMG_NM"),
                                        r.all.value(i, "MITEMG_CD"), 1};
        });
        if (members.isEmpty())
            continue;
        out.rows << QVariantList{r.all.value(root, "ITEM_CD"),
                                 r.all.value(root, "ITEM_NM"),
                                 r.all.value(root, "ITEMG_CD"),
                                 r.all.value(root, "ITEMG_NM"),
                                 QVariant(),
                                 0};
        out.rows << members;
    }
    ctx.setRows(out);
    return 0;
}

// The grades a node of the tree stands for: the node itself when nothing hangs below it, else every
// grade of its subtree. Each comes with the ITEMG_CD of its top-level kind.
struct Grade
{
    int row;
    int kind;
};

QList<Grade> gradesOf(const ItemRows& r, int item)
{
    QList<Grade> grades;
    if (!r.byItem.contains(item))
        return grades;
    auto kindOf = [&](int i) {
        QSet<int> seen;
        int cur = i;
        for (;;) {
            seen.insert(cur);
            const QString parent = r.all.text(cur, "MITEMG_CD").trimmed();
            if (parent.isEmpty())
                break;
            int up = -1;
            for (int j = 0; j < r.all.size() && up < 0; ++j)
                if (r.all.text(j, "ITEMG_CD").trimmed() == parent && !seen.contains(j))
                    up = j;
            if (up < 0)
                break;
            cur = up;
        }
        return r.all.value(cur, "ITEMG_CD").toInt();
    };
    walkSubtree(r, r.byItem.value(item), [&](int i, int) {
        if (r.children.value(i).isEmpty())
            grades << Grade{i, kindOf(i)};
    });
    return grades;
}

QVariantList gradeHead(const ItemRows& r, int i)
{
    return {r.all.value(i, "ITEM_CD"),  r.all.value(i, "ITEM_NM"), r.all.value(i, "ITEMG_CD"),
            r.all.value(i, "ITEMG_NM"), r.all.value(i, "UYN"),     r.all.value(i, "ORD")};
}

QVariantList describe(int code, int pairs, const std::function<QString(int)>& value)
{
    QVariantList row{code, QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
    for (int k = 0; k < pairs; ++k) {
        row << value(k) << value(k);
    }
    return row;
}

// The node a pivot procedure is asked for (@AS_BUMUNCODE, @AS_SUBSITE_CD, @AS_PRODUCT_CD, @AI_ITEM_CD) and the
// grades it stands for.
struct NodeGrades
{
    QString dept, site;
    ItemRows r;
    QList<Grade> grades;
};

NodeGrades nodeGrades(qcdb::ProcContext& ctx)
{
    NodeGrades n;
    n.dept = arg(ctx, {"AS_BUMUNCODE"}, 0);
    n.site = arg(ctx, {"AS_SUBSITE_CD"}, 1);
    const QString product = arg(ctx, {"AS_PRODUCT_CD"}, 2);
    const int item = arg(ctx, {"AI_ITEM_CD"}, 3).toInt();
    n.r = readItems(ctx.db, n.dept, n.site, product);
    n.grades = gradesOf(n.r, item);
    return n;
}

// Returns the pivot: the six head fields and the further columns; the rows that describe the columns; then per
// grade its head fields and its cells.
int sendPivot(qcdb::ProcContext& ctx, const NodeGrades& n, const QStringList& columns,
              const QList<QVariantList>& described,
              const std::function<QVariantList(const Grade& s, int itemCd)>& cellsOf)
{
    qcdb::RowSet out;
    out.columns = QStringList{"ITEM_CD", "ITEM_NM", "ITEMG_CD", "ITEMG_NM", "UYN", "ORD"} + columns;
    out.rows = described;
    for (const Grade& s : n.grades)
        out.rows << gradeHead(n.r, s.row) + cellsOf(s, n.r.all.value(s.row, "ITEM_CD").toInt());
    ctx.setRows(out);
    return 0;
}

// Runs over the records of a save document that name a grade (ITEM_CD). The grade's in-use flag is
// the record's UYN ("N", else "Y"); firstOf runs once per grade, before its first record. A record whose
// ITEM_CD is not a number ends the run with badItem's return value.
int forEachGradeRecord(const qcdb::SaveDocument& doc, const std::function<int(const QString& itemText)>& badItem,
                       const std::function<void(int item, const QString& uyn)>& firstOf,
                       const std::function<int(const qcdb::SaveRow& r, int item, const QString& uyn)>& record)
{
    QSet<int> seen;
    for (const qcdb::SaveRow& r : doc.allRows()) {
        if (r.value("ITEM_CD").isEmpty())
            continue;
        int item = 0;
        if (!toItemCode(r.value("ITEM_CD"), item))
            return badItem(r.value("ITEM_CD"));
        const QString uyn = r.value("UYN") == QStringLiteral("N") ? QStringLiteral("N") : QStringLiteral("Y");
        if (!seen.contains(item)) {
            seen.insert(item);
            firstOf(item, uyn);
        }
        if (const int rc = record(r, item, uyn))
            return rc;
    }
    return 0;
}

// QMITEM_INSPT_LIST02 (@AS_BUMUNCODE, @AS_SUBSITE_CD, @AS_PRODUCT_CD, @AI_ITEM_CD, @AI_ITEMG_CD): the standards of
// the node's grades as a pivot. Columns: the six head fields, then per inspection item of their kinds a
// standard column "C_<code>" and a tolerance column "CALLOW_<code>". Rows -6 to -3 describe the columns (code, user
// code, display name, unit); then one row per grade. "NN" marks a cell that does not apply: an item that
// the grade's kind is not judged on (unless a standard is stored for it), and the tolerance of an item that
// has no allowance method.
int insptList(qcdb::ProcContext& ctx)
{
    const NodeGrades n = nodeGrades(ctx);
    if (n.grades.isEmpty())
        return sendPivot(ctx, n, {}, {}, nullptr);
    struct Item
    {
        QString code, user, name, unit, calc;
        QSet<int> kinds;
    };
    QList<Item> items;
    QHash<QString, int> index;
    QList<int> kindOrder;
    for (const Grade& s : n.grades)
        if (!kindOrder.contains(s.kind))
            kindOrder << s.kind;
    for (int kind : kindOrder) {
        const qcdb::RowSet rs =
            ctx.db.select("SELECT I.INSPTITEM_CD, I.USER_CD, I.DIS_NM, I.UNIT, I.ALLOWCALC FROM QMS_INSPTITEM_KIND K "
                          "JOIN QMS_INSPTITEM I ON I.INSPTITEM_CD = K.INSPTITEM_CD WHERE K.ITEMG_CD = ? "
                          "ORDER BY K.ORD, K.INSPTITEM_CD",
                          {kind});
        for (int i = 0; i < rs.size(); ++i) {
            const QString code = rs.text(i, "INSPTITEM_CD");
            if (!index.contains(code)) {
                index.insert(code, items.size());
                items << Item{code,
                              rs.text(i, "USER_CD"),
                              rs.text(i, "DIS_NM"),
                              rs.text(i, "UNIT"),
                              rs.text(i, "ALLOWCALC").trimmed(),
                              {}};
            }
            items[index.value(code)].kinds.insert(kind);
        }
    }
    QStringList columns;
    for (const Item& it : items)
        columns << "C_" + it.code << "CALLOW_" + it.code;
    const int count = items.size();
    const QList<QVariantList> described = {describe(-6, count, [&](int k) { return items[k].code; }),
                                           describe(-5, count, [&](int k) { return items[k].user; }),
                                           describe(-4, count, [&](int k) { return items[k].name; }),
                                           describe(-3, count, [&](int k) { return items[k].unit; })};
    return sendPivot(ctx, n, columns, described, [&](const Grade& s, int itemCd) {
        QHash<QString, QPair<QString, QString>> stored;
        QSet<QString> has;
        const qcdb::RowSet st = ctx.db.select("SELECT INSPTITEM_CD, INSPTITEM_ST, ALLOWABLE FROM QMITEM_INSPT "
                                              "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ITEM_CD = ?",
                                              {n.dept, n.site, itemCd});
        for (int i = 0; i < st.size(); ++i) {
            stored.insert(st.text(i, "INSPTITEM_CD"), {st.text(i, "INSPTITEM_ST"), st.text(i, "ALLOWABLE")});
            has.insert(st.text(i, "INSPTITEM_CD"));
        }
        QVariantList cells;
        for (const Item& it : items) {
            const bool applies = it.kinds.contains(s.kind) || has.contains(it.code);
            const auto v = stored.value(it.code);
            cells << (applies ? v.first : QStringLiteral("NN"));
            cells << (applies && !it.calc.isEmpty() ? v.second : QStringLiteral("NN"));
        }
        return cells;
    });
}

// QMITEM_INSPT_UDT_01 (@AS_BuMunCode, @AS_SUBSITE_CD, @MYXML): each record is the standard and tolerance of
// (ITEM_CD, INSPTITEM_CD) and carries the grade's in-use flag. The tolerance of an item without an allowance
// method is never shown, so it is left as stored.
int insptUdt(qcdb::ProcContext& ctx)
{
    const QString dept = ctx.text("AS_BuMunCode");
    const QString site = ctx.text("AS_SUBSITE_CD");
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx, QStringLiteral("@MYXML"), qcdb::DocumentNeed::Required);
    const int rc = forEachGradeRecord(
        doc,
        [&](const QString& itemText) {
            return qcdb::procFinish(ctx, 1, QStringLiteral("규격코드가 올바르지 않습니다: ") + itemText);
        },
        [&](int item, const QString& uyn) {
            ctx.db.exec("UPDATE QMITEM SET UYN = ? WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ITEM_CD = ?",
                        {uyn, dept, site, item});
            ctx.db.exec("UPDATE QMITEM_SIEVE SET UYN = ? WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ITEM_CD = ?",
                        {uyn, dept, site, item});
        },
        [&](const qcdb::SaveRow& r, int item, const QString&) {
            const QString code = r.value("INSPTITEM_CD");
            if (code.isEmpty())
                return 0;
            const qcdb::RowSet cat =
                ctx.db.select("SELECT USER_CD, ALLOWCALC FROM QMS_INSPTITEM WHERE INSPTITEM_CD = ?", {code});
            if (cat.isEmpty())
                return qcdb::procFinish(ctx, 2, QStringLiteral("등록되지 않은 검사항목입니다: ") + code);
            const bool hasAllowance = !cat.text(0, "ALLOWCALC").trimmed().isEmpty();
            const QVariant standard = nullIfEmpty(r.value("INSPTITEM_ST"));
            const QVariant allowance = nullIfEmpty(r.value("ALLOWABLE"));
            const bool exists = ctx.db
                                    .scalar("SELECT COUNT(*) FROM QMITEM_INSPT WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                                            "AND ITEM_CD = ? AND INSPTITEM_CD = ?",
                                            {dept, site, item, code})
                                    .toInt() > 0;
            if (exists) {
                if (hasAllowance)
                    ctx.db.exec("UPDATE QMITEM_INSPT SET INSPTITEM_ST = ?, ALLOWABLE = ?, USER_CD = ? "
                                "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ITEM_CD = ? AND INSPTITEM_CD = ?",
                                {standard, allowance, cat.value(0, "USER_CD"), dept, site, item, code});
                else
                    ctx.db.exec("UPDATE QMITEM_INSPT SET INSPTITEM_ST = ?, USER_CD = ? "
                                "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ITEM_CD = ? AND INSPTITEM_CD = ?",
                                {standard, cat.value(0, "USER_CD"), dept, site, item, code});
            } else if (!standard.isNull() || (hasAllowance && !allowance.isNull())) {
                ctx.db.exec(
                    "INSERT INTO QMITEM_INSPT (부문코드, SUBSITE_CD, ITEM_CD, INSPTITEM_CD, USER_CD, INSPTITEM_ST, "
                    "ALLOWABLE) VALUES (?, ?, ?, ?, ?, ?, ?)",
                    {dept, site, item, code, cat.value(0, "USER_CD"), standard, hasAllowance ? allowance : QVariant()});
            }
            return 0;
        });
    return rc != 0 ? rc : qcdb::procFinish(ctx, 0);
}

// --- grading limits --------------------------------------------------------------------------------------------

// QMITEM_SIEVE_INS02_SP (@ASBUMUNCODE, @ASSITE_CD): a limit row, not required, for every grade and standard
// sieve that the site lacks.
int sieveCreate(qcdb::ProcContext& ctx)
{
    const QString dept = arg(ctx, {"ASBUMUNCODE", "AS_BUMUNCODE"}, 0);
    const QString site = arg(ctx, {"ASSITE_CD", "AS_SUBSITE_CD"}, 1);
    const ItemRows r = readItems(ctx.db, dept, site, QString());
    const qcdb::RowSet sieves = ctx.db.select("SELECT SIEVE_CD FROM QMSSIEVESIZE ORDER BY ORDNO, SIEVE_CD");
    for (int i = 0; i < r.all.size(); ++i) {
        if (r.all.text(i, "MITEMG_CD").trimmed().isEmpty() || !r.children.value(i).isEmpty())
            continue;
        const int item = r.all.value(i, "ITEM_CD").toInt();
        QSet<QString> present;
        const qcdb::RowSet have =
            ctx.db.select("SELECT SIEVE_CD FROM QMITEM_SIEVE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ITEM_CD = ?",
                          {dept, site, item});
        for (int k = 0; k < have.size(); ++k)
            present.insert(have.text(k, "SIEVE_CD"));
        for (int k = 0; k < sieves.size(); ++k) {
            const QString sieve = sieves.text(k, "SIEVE_CD");
            if (present.contains(sieve))
                continue;
            ctx.db.exec(
                "INSERT INTO QMITEM_SIEVE (부문코드, SUBSITE_CD, ITEM_CD, SIEVE_CD, ITEMG_CD, ITEMG_NM, ITEM_NM, "
                "SIEVE_UYN, UYN) VALUES (?, ?, ?, ?, ?, ?, ?, 'N', ?)",
                {dept, site, item, sieve, r.all.value(i, "ITEMG_CD"), r.all.value(i, "ITEMG_NM"),
                 r.all.value(i, "ITEM_NM"), r.all.value(i, "UYN")});
        }
    }
    return 0;
}

// QMITEM_SIEVE_LIST01 (@AS_BUMUNCODE, @AS_SUBSITE_CD, @AS_PRODUCT_CD, @AI_ITEM_CD, @AI_ITEMG_CD): the limits of the
// node's grades as a pivot: the six head fields, then per standard sieve a tick column "CUYN_<code>" and a
// range column "C_<code>"; rows -6, -5 and -4 hold the sieve codes and the two captions.
int sieveList(qcdb::ProcContext& ctx)
{
    const NodeGrades n = nodeGrades(ctx);
    if (n.grades.isEmpty())
        return sendPivot(ctx, n, {}, {}, nullptr);
    const qcdb::RowSet sieves =
        ctx.db.select("SELECT SIEVE_CD, SIEVE_NM1, SIEVE_NM2 FROM QMSSIEVESIZE ORDER BY ORDNO, SIEVE_CD");
    const int count = sieves.size();
    QStringList columns;
    for (int k = 0; k < count; ++k)
        columns << "CUYN_" + sieves.text(k, "SIEVE_CD") << "C_" + sieves.text(k, "SIEVE_CD");
    const QList<QVariantList> described = {describe(-6, count, [&](int k) { return sieves.text(k, "SIEVE_CD"); }),
                                           describe(-5, count, [&](int k) { return sieves.text(k, "SIEVE_NM1"); }),
                                           describe(-4, count, [&](int k) { return sieves.text(k, "SIEVE_NM2"); })};
    return sendPivot(ctx, n, columns, described, [&](const Grade&, int itemCd) {
        const qcdb::RowSet lim = ctx.db.select("SELECT SIEVE_CD, SIEVE_UYN, MIN_SIEVE, MAX_SIEVE FROM QMITEM_SIEVE "
                                               "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ITEM_CD = ?",
                                               {n.dept, n.site, itemCd});
        QHash<QString, int> at;
        for (int i = 0; i < lim.size(); ++i)
            at.insert(lim.text(i, "SIEVE_CD"), i);
        QVariantList cells;
        for (int k = 0; k < count; ++k) {
            const int i = at.value(sieves.text(k, "SIEVE_CD"), -1);
            if (i < 0) {
                cells << QString() << QString();
                continue;
            }
            const QString lo = lim.text(i, "MIN_SIEVE").trimmed(), hi = lim.text(i, "MAX_SIEVE").trimmed();
            cells << lim.text(i, "SIEVE_UYN");
            if (lo.isEmpty() && hi.isEmpty())
                cells << QString();
            else if (lo == hi || hi.isEmpty())
                cells << lo;
            else if (lo.isEmpty())
                cells << hi;
            else
                cells << lo + " - " + hi;
        }
        return cells;
    });
}

// QMITEM_SIEVE_UDT01_SP (AS_BuMunCode, AS_SUBSITE_CD, MYXML): the records are the required sieves of the changed
// grades with their limits. Every grade named in the document first has all of its sieves marked
// not required, so that a sieve unticked in the grid is no longer required; a record without SIEVE_CD names a
// grade whose sieves were all unticked.
int sieveUdt(qcdb::ProcContext& ctx)
{
    const QString dept = ctx.text("AS_BuMunCode");
    const QString site = ctx.text("AS_SUBSITE_CD");
    const qcdb::SaveDocument doc = qcdb::procDocument(ctx, QStringLiteral("@MYXML"), qcdb::DocumentNeed::Required);
    return forEachGradeRecord(
        doc, [](const QString&) { return 1; },
        [&](int item, const QString& uyn) {
            ctx.db.exec("UPDATE QMITEM_SIEVE SET SIEVE_UYN = 'N', UYN = ? WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                        "AND ITEM_CD = ?",
                        {uyn, dept, site, item});
        },
        [&](const qcdb::SaveRow& r, int item, const QString& uyn) {
            const QString sieve = r.value("SIEVE_CD");
            if (sieve.isEmpty())
                return 0;
            const QVariant lo = nullIfEmpty(r.value("MIN_SIEVE")), hi = nullIfEmpty(r.value("MAX_SIEVE"));
            if (ctx.db.exec("UPDATE QMITEM_SIEVE SET SIEVE_UYN = 'Y', MIN_SIEVE = ?, MAX_SIEVE = ?, UYN = ? "
                            "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ITEM_CD = ? AND SIEVE_CD = ?",
                            {lo, hi, uyn, dept, site, item, sieve}) == 0)
                ctx.db.exec(
                    "INSERT INTO QMITEM_SIEVE (부문코드, SUBSITE_CD, ITEM_CD, SIEVE_CD, ITEMG_CD, ITEMG_NM, ITEM_NM, "
                    "SIEVE_UYN, MIN_SIEVE, MAX_SIEVE, UYN) VALUES (?, ?, ?, ?, ?, ?, ?, 'Y', ?, ?, ?)",
                    {dept, site, item, sieve, nullIfEmpty(r.value("ITEMG_CD")), nullIfEmpty(r.value("ITEMG_NM")),
                     nullIfEmpty(r.value("ITEM_NM")), lo, hi, uyn});
            return 0;
        });
}

} // namespace

QString positionalText(qcdb::ProcContext& ctx, int index)
{
    const QVariant v = ctx.positional(index);
    return v.isNull() ? QString() : v.toString().trimmed();
}

QVariant nullIfEmpty(const QString& s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

void registerMasterProcedures()
{
    qcdb::ProcRegistry::add("QM_BSCONFIG_SITE_UDT_01", bsconfigSiteUdt);
    qcdb::ProcRegistry::add("QM_BSCONFIG_ITEMG_SITE_UDT_01", bsconfigItemgSiteUdt);
    qcdb::ProcRegistry::add("QM_BSCONFIG_QMITEM_LIST01_SP", bsconfigItemTree, true);
    qcdb::ProcRegistry::add("QMITEM_TLIST01_SP", itemSubtree, true);
    qcdb::ProcRegistry::add("QMITEM_TLIST02_SP", itemSubtree, true);
    qcdb::ProcRegistry::add("QMITEM_INSPT_LIST02", insptList, true);
    qcdb::ProcRegistry::add("QMITEM_INSPT_UDT_01", insptUdt);
    qcdb::ProcRegistry::add("QMITEM_SIEVE_INS02_SP", sieveCreate);
    qcdb::ProcRegistry::add("QMITEM_SIEVE_LIST01", sieveList, true);
    qcdb::ProcRegistry::add("QMITEM_SIEVE_UDT01_SP", sieveUdt);
}
