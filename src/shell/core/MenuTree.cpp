/*
 * Reads the menu tables one level at a time and turns their rows into tree entries. Either root
 * query gives the top level; an entry's node then goes back in as the parent for its children,
 * carrying the module and product codes and the level down with it. Each entry costs one further
 * query to learn whether it can expand. Also here are the loading of the login's site into the
 * run-time state and a flat list of the menu's programs.
 */
#include "shell/core/MenuTree.h"

#include "framework/core/RunState.h"
#include "qcdb/core/QcDatabase.h"

#include <QSet>

namespace {

// Fills what root and child entries have in common. PROG_CD and PRODUCT_NM stay empty and level
// stays 1 unless the caller sets them, as Menu_Children does.
MenuEntry menuRow(const qcdb::RowSet& rs, int i)
{
    MenuEntry e;
    e.node.MENU_CD = rs.text(i, "MENU_CD");
    e.node.MENU_NM = rs.text(i, "MENU_NM");
    e.node.MODULE_CD = rs.text(i, "MODULE_CD");
    e.node.DESCT = rs.text(i, "DESCT");
    e.node.EXEID = rs.text(i, "EXEID");
    e.node.TABMENU_NM = rs.text(i, "TABMENU_NM");
    e.node.PRODUCT_CD = rs.text(i, "PRODUCT_CD");
    e.caption = e.node.MENU_NM;
    return e;
}

// Shared by Menu_Roots and Menu_Children; a column that menuRow or either of them reads by name
// has to be listed here.
const char* const MenuColumns = "MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, "
                                "TABMENU_NM, UYN, ORDNO";

} // namespace

QString Menu_ModuleMenuCd(const QString& moduleCd)
{
    // "QM01" becomes "QM01000000"; a code of 10 or more characters is returned whole, never cut.
    return moduleCd.size() >= 10 ? moduleCd : moduleCd + QString(10 - moduleCd.size(), '0');
}

bool Menu_HasChildren(qcdb::QcDatabase& db, const QString& menuCd)
{
    return !db.select("SELECT MENU_CD FROM bsMenu WHERE PMENU_CD = ? LIMIT 1", {menuCd}).isEmpty();
}

QList<MenuEntry> Menu_ModuleRoots(qcdb::QcDatabase& db)
{
    QList<MenuEntry> out;
    const qcdb::RowSet rs =
        db.select("SELECT MODULE_CD, MODULE_NM, PRODUCT_CD, PRODUCT_NM, ORDNO FROM KVRPSQ1 ORDER BY ORDNO");
    for (int i = 0; i < rs.size(); ++i) {
        const QString moduleCd = rs.text(i, "MODULE_CD");
        // The match is case-sensitive and accepts "QM" at any position in the code, not just at
        // the start.
        if (!moduleCd.contains(QStringLiteral("QM")))
            continue;
        MenuEntry e;
        e.node.MENU_CD = Menu_ModuleMenuCd(moduleCd);
        e.node.MODULE_CD = moduleCd;
        e.node.PRODUCT_CD = rs.text(i, "PRODUCT_CD");
        e.node.PRODUCT_NM = rs.text(i, "PRODUCT_NM");
        e.caption = rs.text(i, "MODULE_NM") + "(" + moduleCd + ")";
        e.expandable = Menu_HasChildren(db, e.node.MENU_CD);
        out << e;
    }
    return out;
}

QList<MenuEntry> Menu_Roots(qcdb::QcDatabase& db)
{
    QList<MenuEntry> out;
    // A null parent and an empty one both make a root; MENU_CD settles the order of rows with
    // equal ORDNO.
    const qcdb::RowSet rs = db.select(QStringLiteral("SELECT %1 FROM bsMenu WHERE COALESCE(PMENU_CD, '') = '' "
                                                     "ORDER BY ORDNO, MENU_CD")
                                          .arg(MenuColumns));
    for (int i = 0; i < rs.size(); ++i) {
        MenuEntry e = menuRow(rs, i);
        e.expandable = Menu_HasChildren(db, e.node.MENU_CD);
        out << e;
    }
    return out;
}

bool Menu_WeighServerSet(qcdb::QcDatabase& db)
{
    // The site's value wins and a null one falls back to the BSCONFIG value, but an empty site
    // text does not fall back and counts as not set. The condition on B.CFG_NM means a site row
    // without its BSCONFIG row finds nothing.
    const qcdb::RowSet rs = db.select("SELECT COALESCE(A.CFG_VAL, B.CFG_VAL) AS CFG_VAL FROM BSCONFIG_SITE A "
                                      "LEFT OUTER JOIN BSCONFIG B ON A.CFG_CD = B.CFG_CD "
                                      "WHERE A.CFG_CD = ? AND B.CFG_NM = ? LIMIT 1",
                                      {QStringLiteral("0000000254"), QStringLiteral("레미콘계량데이타db서버")});
    return !rs.isEmpty() && !rs.text(0, "CFG_VAL").isEmpty();
}

QList<MenuEntry> Menu_Children(qcdb::QcDatabase& db, const TNodeMenu& parent)
{
    QList<MenuEntry> out;
    const qcdb::RowSet rs = db.select(QStringLiteral("SELECT %1 FROM bsMenu WHERE PMENU_CD = ? AND UYN = 'Y' "
                                                     "ORDER BY ORDNO, MENU_CD")
                                          .arg(MenuColumns),
                                      {parent.MENU_CD});
    int weighServer = -1; // read once, only when a weighing-data entry comes up
    for (int i = 0; i < rs.size(); ++i) {
        const QString menuCd = rs.text(i, "MENU_CD");
        if (menuCd == QStringLiteral("PVX0000193") || menuCd == QStringLiteral("PVX0000194")) {
            if (weighServer < 0)
                weighServer = Menu_WeighServerSet(db) ? 1 : 0;
            if (weighServer == 0)
                continue;
        }
        MenuEntry e = menuRow(rs, i);
        // The parent's module and product codes replace those of the row, so a whole branch keeps
        // the codes of its root.
        e.node.MODULE_CD = parent.MODULE_CD;
        e.node.PRODUCT_CD = parent.PRODUCT_CD;
        e.node.PRODUCT_NM = rs.text(i, "PRODUCT_NM");
        e.node.PROG_CD = rs.text(i, "PROG_CD");
        e.node.level = parent.level + 1;
        e.expandable = Menu_HasChildren(db, menuCd);
        out << e;
    }
    return out;
}

void Site_Load(qcdb::QcDatabase& db)
{
    BuMunCode.clear();
    SubsiteCd.clear();
    SubsiteNm.clear();
    SubsiteAddr.clear();
    SubsiteTel.clear();
    const qcdb::RowSet rs = db.select("SELECT * FROM bsSUBSITE ORDER BY 부문코드, SUBSITE_CD");
    if (!rs.isEmpty()) {
        BuMunCode = rs.text(0, "부문코드");
        SubsiteCd = rs.text(0, "SUBSITE_CD");
        SubsiteNm = rs.text(0, "SHSUBSITE_NM");
        SubsiteAddr = rs.text(0, "ADDR");
        SubsiteTel = rs.text(0, "TEL");
    }
    // Runs for an empty table too, so this name is blanked together with the others.
    SubsiteNmNoSpace = QString(SubsiteNm).remove(' ');
}

namespace shell {

QStringList menuPrograms(qcdb::QcDatabase& db)
{
    // A null UYN counts as in use here, while Menu_Children wants exactly 'Y'.
    const qcdb::RowSet rs =
        db.select(QStringLiteral("SELECT MENU_NM, PROG_CD FROM bsMenu WHERE COALESCE(PROG_CD, '') <> '' "
                                 "AND COALESCE(UYN, 'Y') = 'Y' ORDER BY MENU_CD"));
    QStringList out;
    QSet<QString> seen;
    for (int i = 0; i < rs.size(); ++i) {
        const QString id = rs.text(i, QStringLiteral("PROG_CD")).trimmed();
        // Compared after trimming; of several menu rows with one program, the lowest MENU_CD gives
        // the name.
        if (seen.contains(id))
            continue;
        seen.insert(id);
        out << rs.text(i, QStringLiteral("MENU_NM")).trimmed() + QStringLiteral(" (") + id + u')';
    }
    return out;
}

} // namespace shell
