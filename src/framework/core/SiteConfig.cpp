/*
 * Reads site options, reads and writes the ERP's common options, and composes proposed document
 * numbers. The short forms pick the connection from TERPSetData and, for common options, the
 * current department, then hand over to the *_On forms that hold the SQL. Since those connections
 * come from TERPSetData::qc() and erp(), a short form throws when there is no connection.
 */
#include "framework/core/SiteConfig.h"

#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "qcdb/core/WriteTransaction.h"

namespace {

qcdb::QcDatabase& erpDb()
{
    return TERPSetData::erp();
}

} // namespace

QString SiteConfig_Get(const QString& buMunCode, const QString& subsiteCd, const QString& cfgCd, const QString& cfgNm,
                       const QString& itemCd)
{
    return SiteConfig_GetOn(TERPSetData::qc(), buMunCode, subsiteCd, cfgCd, cfgNm, itemCd);
}

QString SiteConfig_GetOn(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& cfgCd,
                         const QString& cfgNm, const QString& itemCd)
{
    // The site's row decides whether the option exists at all; its own value wins, and the general
    // one fills in only where the site's is NULL.
    QString sql = "SELECT A.CFG_CD, B.CFG_KIND, COALESCE(A.CFG_VAL, B.CFG_VAL) AS CFG_VAL "
                  "FROM BSCONFIG_SITE A LEFT OUTER JOIN BSCONFIG B ON A.CFG_CD = B.CFG_CD "
                  "WHERE A.부문코드 = ? AND A.SUBSITE_CD = ?";
    QVariantList binds{buMunCode, subsiteCd};
    if (!cfgCd.isEmpty()) {
        sql += " AND A.CFG_CD = ?";
        binds << cfgCd;
    }
    // Filtering on the name also drops site rows without a BSCONFIG entry, because their joined
    // CFG_NM is NULL.
    if (!cfgNm.isEmpty()) {
        sql += " AND B.CFG_NM = ?";
        binds << cfgNm;
    }
    const qcdb::RowSet rs = db.select(sql + " ORDER BY A.CFG_CD", binds);
    if (rs.isEmpty())
        return {};
    // When several options match, the one with the lowest code is used.
    QString value = rs.text(0, "CFG_VAL");
    // Options of this kind are kept per material, so the value read above is replaced even when
    // the material has no row; the result is then empty and does not fall back to the site's
    // value.
    if (rs.text(0, "CFG_KIND") == QStringLiteral("자재그룹")) {
        const qcdb::RowSet item = db.select("SELECT CFG_VAL FROM BSCONFIG_ITEMG_SITE "
                                            "WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ? AND ITEM_CD = ?",
                                            {buMunCode, subsiteCd, rs.text(0, "CFG_CD"), itemCd});
        value = item.isEmpty() ? QString() : item.text(0, "CFG_VAL");
    }
    if ((cfgCd == "0000000243" || cfgCd == "0000000244") && value == QStringLiteral("미설정"))
        return {};
    return value;
}

QString CommonOption_Get(const QString& name, const QString& defaultValue)
{
    return CommonOption_GetOn(erpDb(), BuMunCode, name, defaultValue);
}

void CommonOption_Set(const QString& name, const QString& value)
{
    CommonOption_SetOn(erpDb(), BuMunCode, name, value);
}

// Adds the option with the next free code. The write lock of the transaction keeps two clients from taking the same
// code; on the servers the table lock of the dialect does the same.
static void insertCommonOption(qcdb::QcDatabase& erp, const QString& buMunCode, const QString& name,
                               const QString& value)
{
    qcdb::WriteTransaction tx(erp);
    const QString lock = qcdb::ErpDialect::of(erp).lockTable(QStringLiteral("공통옵션"));
    if (!lock.isEmpty())
        erp.exec(lock);
    // The highest code is taken over all departments, so codes are unique in the whole table: 41
    // gives 42, and an empty table gives 1.
    const int code = erp.scalar("SELECT COALESCE(MAX(Code), 0) FROM 공통옵션").toInt() + 1;
    erp.exec("INSERT INTO 공통옵션 (Code, Code_Name, Code_Value, 부문코드) VALUES (?, ?, ?, ?)",
             {code, name, value, buMunCode});
    tx.commit();
}

QString CommonOption_GetOn(qcdb::QcDatabase& erp, const QString& buMunCode, const QString& name,
                           const QString& defaultValue)
{
    const qcdb::RowSet rs = erp.select(
        "SELECT Code, Code_Value FROM 공통옵션 WHERE 부문코드 = ? AND Code_Name = ? ORDER BY Code", {buMunCode, name});
    if (!rs.isEmpty())
        return rs.text(0, "Code_Value");
    // Reading a missing option writes to the ERP database, so this getter needs a connection that
    // may insert.
    insertCommonOption(erp, buMunCode, name, defaultValue);
    return defaultValue;
}

void CommonOption_SetOn(qcdb::QcDatabase& erp, const QString& buMunCode, const QString& name, const QString& value)
{
    const qcdb::RowSet rs =
        erp.select("SELECT Code FROM 공통옵션 WHERE 부문코드 = ? AND Code_Name = ? ORDER BY Code", {buMunCode, name});
    if (!rs.isEmpty()) {
        // Updates by code, so among rows of the same name only the lowest code changes, which is
        // the one CommonOption_GetOn reads.
        erp.exec("UPDATE 공통옵션 SET Code_Value = ? WHERE Code = ?", {value, rs.value(0, "Code").toInt()});
        return;
    }
    insertCommonOption(erp, buMunCode, name, value);
}

QString Sequence_Next(const QString& progCd)
{
    return Sequence_NextOn(TERPSetData::qc(), progCd);
}

QString Sequence_NextOn(qcdb::QcDatabase& db, const QString& progCd)
{
    const qcdb::RowSet rs =
        db.select("SELECT FIRST_CAP, CURRENT_DT, CURRENT_NM FROM BSSEQUENCE WHERE PROG_CD = ?", {progCd});
    // A program without a sequence row gets a number made up of zeros at full width instead of an
    // error.
    if (rs.isEmpty())
        return QString(qcdb::kDocNumberWidth, '0');
    return qcdb::composeDocNumber(rs.text(0, "FIRST_CAP"), rs.text(0, "CURRENT_DT"), rs.text(0, "CURRENT_NM"));
}
