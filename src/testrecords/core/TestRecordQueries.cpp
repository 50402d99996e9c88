/*
 * Runs parameterised SELECTs on the connection the caller passes and hands back plain texts
 * instead of row sets. An absent row is not an error: it comes back as an empty text, a default
 * struct or an empty list. No state is kept between calls, so the functions can be called in any
 * order.
 */
#include "testrecords/core/TestRecordQueries.h"

#include "qcdb/core/QcDatabase.h"

namespace {

// Item codes are whole numbers in the material master; a code that is not one matches no row.
QVariant itemCode(const QString& text)
{
    // " 1024 " gives 1024, while "", "12A" and "3.5" fail the conversion and give a null variant.
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

} // namespace

QString InsptItem_Unit(qcdb::QcDatabase& db, const QString& userCd)
{
    const qcdb::RowSet rs = db.select("SELECT UNIT FROM QMS_INSPTITEM WHERE USER_CD = ?", {userCd});
    return rs.isEmpty() ? QString() : rs.text(0, "UNIT");
}

QString InsptItem_AllowCalc(qcdb::QcDatabase& db, const QString& userCd)
{
    const qcdb::RowSet rs = db.select("SELECT ALLOWCALC FROM QMS_INSPTITEM WHERE USER_CD = ?", {userCd});
    return rs.isEmpty() ? QString() : rs.text(0, "ALLOWCALC");
}

ItemStandard ItemInspt_Standard(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                const QString& itemCd, const QString& userCd)
{
    const QVariant code = itemCode(itemCd);
    // In SQL a comparison with NULL is never true, so the query could not find a row and is
    // skipped.
    if (code.isNull())
        return {};
    const qcdb::RowSet rs = db.select("SELECT INSPTITEM_ST, ALLOWABLE FROM QMITEM_INSPT "
                                      "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND ITEM_CD = ? AND USER_CD = ?",
                                      {buMunCode, subsiteCd, code, userCd});
    if (rs.isEmpty())
        return {};
    return {rs.text(0, "INSPTITEM_ST"), rs.text(0, "ALLOWABLE"), true};
}

QList<QPair<QString, QString>> ProgramOptions_Load(qcdb::QcDatabase& db, const QString& programId,
                                                   const QString& buMunCode, const QString& subsiteCd,
                                                   const QString& cfgCd)
{
    QList<QPair<QString, QString>> out;
    // The query below names BSCONFIG_PRO in a subquery and would fail on a database without that
    // table, so the check has to come first.
    if (!db.hasTable("BSCONFIG_PRO"))
        return out;
    // The condition on B.CFG_CD drops site rows without a BSCONFIG entry, so the outer join works
    // like an inner one here.
    QString sql = "SELECT A.CFG_CD, B.CFG_NM, B.CFG_KIND, A.CFG_VAL FROM BSCONFIG_SITE A "
                  "LEFT OUTER JOIN BSCONFIG B ON A.CFG_CD = B.CFG_CD "
                  "WHERE B.CFG_CD IN (SELECT C.CFG_CD FROM BSCONFIG_PRO C WHERE C.PROG_CD = ?) "
                  "AND A.부문코드 = ? AND A.SUBSITE_CD = ?";
    QVariantList binds{programId, buMunCode, subsiteCd};
    if (!cfgCd.isEmpty()) {
        // Text and bind are appended together and last, which keeps the positional placeholders in
        // step with the binds.
        sql += " AND A.CFG_CD = ?";
        binds << cfgCd;
    }
    const qcdb::RowSet rs = db.select(sql + " ORDER BY A.CFG_CD", binds);
    for (int r = 0; r < rs.size(); ++r)
        out.append({rs.text(r, "CFG_NM"), rs.text(r, "CFG_VAL")});
    return out;
}
