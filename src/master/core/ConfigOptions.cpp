/*
 * Reads and writes the option tables behind the configuration editor and the per-material dialog.
 * A definition in BSCONFIG says what an option is, and other tables tie it to a site, module or
 * program. The value comes from BSCONFIG_SITE for the site or BSCONFIG_ITEMG_SITE for one
 * material, so callers read the definition and the stored value separately. Both writing functions
 * go through inOwnTransaction, while the reads are single selects. The last functions touch no
 * database: they describe the editor's grid and name the stored row a save works on.
 */
#include "master/core/ConfigOptions.h"

#include "framework/core/GridAccess.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

#include <type_traits>

namespace {

// The first row's text of the field; empty when there is no row.
QString firstText(const qcdb::RowSet& rs, const char* field)
{
    // A missing row, and a stored value that reads as empty text, give the same result, so callers
    // that must tell them apart need the row set itself.
    return rs.isEmpty() ? QString() : rs.text(0, field);
}

// Runs the writes in one transaction (the caller's when it has one open); rolled back on an error.
template <typename Work> auto inOwnTransaction(qcdb::QcDatabase& db, Work work)
{
    // An exception from work() skips the commit below and passes on to the caller, so callers
    // still see the database error.
    qcdb::WriteTransaction tx(db);
    // A void result cannot be held in a variable, hence two branches: the rebuild of the choices
    // returns nothing, the creation of item rows returns its count.
    if constexpr (std::is_void_v<decltype(work())>) {
        work();
        tx.commit();
    } else {
        // The result is kept until the commit has gone through, so a count is not returned for
        // rows whose commit failed.
        auto result = work();
        tx.commit();
        return result;
    }
}

} // namespace

qcdb::RowSet ConfigOptions_List(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                const QString& moduleCd, const QString& callProgCd, bool adminMode)
{
    // COALESCE is needed because NULL <> 'N' is not true in SQL: without it a definition with no
    // UYN would drop out of the list instead of counting as in use.
    QString sql = "SELECT CFG_CD, CFG_NM, DIS_CFG_NM, CFG_VAL, CFG_DOC, CFG_KIND, EDIT_KIND, MAX_VAL, MIN_VAL, STEP, "
                  "UYN, UMODIFY, ORD FROM BSCONFIG WHERE COALESCE(UYN, 'Y') <> 'N' "
                  "AND CFG_CD IN (SELECT CFG_CD FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ?)";
    // The placeholders are positional, so each bind must be appended together with its piece of
    // SQL. With a calling program the order is department, site, program, module; without one it
    // is department, site, module.
    QVariantList binds{buMunCode, subsiteCd};
    if (!callProgCd.isEmpty()) {
        sql += " AND CFG_CD IN (SELECT CFG_CD FROM BSCONFIG_PRO WHERE PROG_CD = ?)";
        binds << callProgCd;
    }
    sql += " AND CFG_CD IN (SELECT CFG_CD FROM BSCONFIG_MODULE WHERE MODULE_CD = ?)";
    binds << moduleCd;
    // A NULL UMODIFY reads as 'N': such an option is missing in administrator mode and listed in
    // the other two. An 'A' option shows only when a program opened the list.
    if (adminMode)
        sql += " AND COALESCE(UMODIFY, 'N') = 'Y'";
    else if (!callProgCd.isEmpty())
        sql += " AND (COALESCE(UMODIFY, 'N') <> 'Y' OR COALESCE(UMODIFY, 'N') = 'A')";
    else
        sql += " AND COALESCE(UMODIFY, 'N') <> 'Y' AND COALESCE(UMODIFY, 'N') <> 'A'";
    return db.select(sql + " ORDER BY ORD, CFG_CD", binds);
}

// CFG_VAL here is the definition's default, not what the site stored. Neither site nor module is
// checked, and an 'A' option is found too, since only 'Y' is shut out.
qcdb::RowSet ConfigOptions_Definition(qcdb::QcDatabase& db, const QString& cfgCd)
{
    return db.select("SELECT CFG_CD, DIS_CFG_NM, CFG_VAL, CFG_DOC, CFG_KIND, EDIT_KIND, MAX_VAL, MIN_VAL, STEP "
                     "FROM BSCONFIG WHERE COALESCE(UYN, 'Y') <> 'N' AND CFG_CD = ? AND COALESCE(UMODIFY, 'N') <> 'Y'",
                     {cfgCd});
}

QString ConfigOptions_SiteValue(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                const QString& cfgCd)
{
    return firstText(db.select("SELECT CFG_VAL FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ?",
                               {buMunCode, subsiteCd, cfgCd}),
                     "CFG_VAL");
}

QString ConfigOptions_ItemValue(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                const QString& cfgCd, int itemCd)
{
    return firstText(ConfigOptions_ItemRow(db, buMunCode, subsiteCd, cfgCd, itemCd), "CFG_VAL");
}

// Choices without an ORDNO have length 0 and come first; then "2" (length 1) precedes "10" (length
// 2). CB_NO settles equal numbers.
qcdb::RowSet ConfigOptions_Choices(qcdb::QcDatabase& db, const QString& cfgCd)
{
    // ORDNO is text: order by its number where it holds one so that "10" follows "9".
    return db.select("SELECT CB_F1, CB_F2, CB_F3, ORDNO FROM BSCONFIG_CB WHERE CFG_CD = ? ORDER BY "
                     "LENGTH(COALESCE(ORDNO, '')), ORDNO, CB_NO",
                     {cfgCd});
}

QStringList ConfigOptions_ChoiceValues(qcdb::QcDatabase& db, const QString& cfgCd)
{
    const qcdb::RowSet rs = ConfigOptions_Choices(db, cfgCd);
    QStringList values;
    for (int i = 0; i < rs.size(); ++i)
        values << rs.text(i, "CB_F1");
    return values;
}

void ConfigOptions_RebuildOdbcChoices(qcdb::QcDatabase& db, const QString& cfgCd, bool useSql,
                                      const QStringList& dataSourceNames)
{
    inOwnTransaction(db, [&] {
        // Deleting inside the same transaction as the inserts means a failing insert brings the
        // old choices back rather than leaving a partial list.
        db.exec("DELETE FROM BSCONFIG_CB WHERE CFG_CD = ?", {cfgCd});
        if (useSql) {
            for (int i = 0; i < dataSourceNames.size(); ++i) {
                const QString upper = dataSourceNames[i].toUpper();
                if (!upper.contains(QStringLiteral("TARVOERPPRO")))
                    continue;
                // The index counts the skipped names too: if only positions 1 and 3 match, the
                // rows are numbered 1 and 3. ORDNO repeats the number as text, so
                // ConfigOptions_Choices returns them in list order.
                db.exec("INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, ORDNO) VALUES (?, ?, ?, ?, ?)",
                        {cfgCd, QStringLiteral("출하데이타연동ODBC"), i, upper, QString::number(i)});
            }
        }
    });
}

QString ConfigOptions_ItemName(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, int itemCd)
{
    return firstText(db.select("SELECT ITEM_NM FROM QMITEM WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ITEM_CD = ?",
                               {buMunCode, subsiteCd, itemCd}),
                     "ITEM_NM");
}

int ConfigOptions_CreateItemRows(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                 const QString& productCd, const QString& cfgCd)
{
    return inOwnTransaction(db, [&] {
        // NOT EXISTS tests the group, not the material: if a group holds materials 1 and 2 and
        // only 1 has a row, 2 gets none. Groups without a material at the site fall out through
        // the conditions on Q. ITEM_CD is cast to text because ConfigOptions_ItemRow looks it up
        // as text. Department, site and option are bound twice, once for each half of the query.
        return db.exec(
            "INSERT INTO BSCONFIG_ITEMG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, ITEM_CD, ITEM_NM, ITEMG_CD, "
            "ITEMG_NM, CFG_VAL, CFG_UYN, ITEMG_UYN) "
            "SELECT Q.부문코드, Q.SUBSITE_CD, Q.SUBSITE_NM, C.CFG_CD, CAST(Q.ITEM_CD AS VARCHAR(21)), Q.ITEM_NM, "
            "C.ITEMG_CD, C.ITEMG_NM, C.CFG_VAL, 'Y', 'Y' "
            "FROM BSCONFIG_ITEMG C LEFT OUTER JOIN QMITEM Q ON Q.ITEMG_CD = C.ITEMG_CD "
            "WHERE Q.부문코드 = ? AND Q.SUBSITE_CD = ? AND Q.PRODUCT_CD = ? AND C.CFG_CD = ? "
            "AND COALESCE(C.UYN, 'Y') <> 'N' AND Q.ITEM_CD IS NOT NULL "
            "AND NOT EXISTS (SELECT 1 FROM BSCONFIG_ITEMG_SITE S WHERE S.부문코드 = ? AND S.SUBSITE_CD = ? "
            "AND S.CFG_CD = ? AND S.ITEMG_CD = C.ITEMG_CD)",
            {buMunCode, subsiteCd, productCd, cfgCd, buMunCode, subsiteCd, cfgCd});
    });
}

qcdb::RowSet ConfigOptions_ItemRow(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                   const QString& cfgCd, int itemCd)
{
    return db.select("SELECT A.ITEM_CD, A.ITEM_NM, A.ITEMG_CD, A.ITEMG_NM, A.CFG_VAL FROM BSCONFIG_ITEMG_SITE A "
                     "WHERE A.부문코드 = ? AND A.SUBSITE_CD = ? AND A.CFG_CD = ? AND A.ITEM_CD = ?",
                     {buMunCode, subsiteCd, cfgCd, QString::number(itemCd)});
}

GridLayout ConfigOptions_GridLayout(std::function<bool()> perMaterial)
{
    GridLayout g = recordLayout::plainGrid(QStringLiteral("a_gr"));
    g.otherCells = FieldColour::Computed;
    FieldLayout value;
    value.name = QStringLiteral("CFG_VAL");
    // perMaterial is copied into the check and asked each time it runs, so the grid follows a
    // change of mode without a new layout. It must hold a callable: for a row of another kind an
    // empty std::function would throw.
    value.editableWhen = [perMaterial](const QcGridModel& m, int, int row) {
        return Grid_GetCellByCol(m, QStringLiteral("CFG_KIND"), row) == QStringLiteral("프로그램") || perMaterial();
    };
    value.greyWhen = [](const QcGridModel& m, int col, int row) {
        return m.cellText(col, row) == QStringLiteral("자재별설정");
    };
    g.fields = {value};
    return g;
}

// The key columns are the ones ConfigOptions_SiteValue selects by; a change to the table's key has
// to be made in both places.
GridStamps::Parts ConfigOptions_SiteParts(const QString& buMunCode, const QString& subsiteCd, const QString& cfgCd)
{
    return {{QStringLiteral("BSCONFIG_SITE"),
             {{QStringLiteral("부문코드"), buMunCode},
              {QStringLiteral("SUBSITE_CD"), subsiteCd},
              {QStringLiteral("CFG_CD"), cfgCd.trimmed()}}}};
}

// ITEM_CD is given as text, in the form ConfigOptions_CreateItemRows stores and
// ConfigOptions_ItemRow searches.
GridStamps::Parts ConfigOptions_ItemParts(const QString& buMunCode, const QString& subsiteCd, const QString& cfgCd,
                                          int itemCd)
{
    return {{QStringLiteral("BSCONFIG_ITEMG_SITE"),
             {{QStringLiteral("부문코드"), buMunCode},
              {QStringLiteral("SUBSITE_CD"), subsiteCd},
              {QStringLiteral("CFG_CD"), cfgCd.trimmed()},
              {QStringLiteral("ITEM_CD"), QString::number(itemCd)}}}};
}
