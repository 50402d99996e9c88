/*
 * Runs read-only queries on material groups, grades and site products, with the caller's values
 * bound as parameters.
 */
#include "master/core/MaterialQueries.h"

#include "qcdb/core/QcDatabase.h"

// ITEM_CD settles the order between groups with the same ORD.
QList<int> materialGroupCodes(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                              const QString& productCd)
{
    const qcdb::RowSet rs = db.select("SELECT ITEM_CD FROM QMITEM WHERE MITEMG_CD IS NULL AND PRODUCT_CD = ? "
                                      "AND 부문코드 = ? AND SUBSITE_CD = ? ORDER BY ORD, ITEM_CD",
                                      {productCd, buMunCode, subsiteCd});
    QList<int> out;
    for (int i = 0; i < rs.size(); ++i)
        out << rs.value(i, "ITEM_CD").toInt();
    return out;
}

// A NULL UYN counts as in use, so only 'N' excludes a grade. A null itemgCd matches nothing and
// gives false, as SQL's = is not true for NULL.
bool catalogueHasGrades(qcdb::QcDatabase& db, const QVariant& itemgCd)
{
    return !db.select("SELECT ITEMG_CD FROM QMSITEMG WHERE MITEMG_CD = ? AND COALESCE(UYN, 'Y') <> 'N'", {itemgCd})
                .isEmpty();
}

qcdb::RowSet siteProducts(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    return db.select("SELECT PRODUCT_CD, PRODUCT_NM FROM BS_SITEPROD WHERE 부문코드 = ? AND SUBSITE_CD = ?",
                     {buMunCode, subsiteCd});
}
