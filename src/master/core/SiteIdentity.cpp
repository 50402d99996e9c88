/*
 * Reads, checks and stores the name and contact data of one site, keyed by department and site
 * code. Texts are trimmed both on reading and on saving, so a name of blanks counts as no name
 * throughout. Saving also carries the short name into the other tables that repeat it, all inside
 * one write transaction.
 */
#include "master/core/SiteIdentity.h"

#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

#include <QStringList>

namespace master {

SiteIdentity siteIdentity(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    const qcdb::RowSet rs = db.select(QStringLiteral("SELECT SUBSITE_NM, SHSUBSITE_NM, ADDR, TEL, FAX FROM bsSUBSITE "
                                                     "WHERE 부문코드 = ? AND SUBSITE_CD = ?"),
                                      {buMunCode, subsiteCd});
    if (rs.isEmpty())
        return {};
    return {rs.text(0, "SUBSITE_NM").trimmed(), rs.text(0, "SHSUBSITE_NM").trimmed(), rs.text(0, "ADDR").trimmed(),
            rs.text(0, "TEL").trimmed(), rs.text(0, "FAX").trimmed()};
}

bool siteIdentityMissing(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd)
{
    if (db.isDemo())
        return false;
    const qcdb::RowSet rs =
        db.select(QStringLiteral("SELECT SUBSITE_NM FROM bsSUBSITE WHERE 부문코드 = ? AND SUBSITE_CD = ?"),
                  {buMunCode, subsiteCd});
    // A site without a row is not reported as missing its name: saveSiteIdentity() only updates,
    // so asking for a name could not help there.
    return !rs.isEmpty() && rs.text(0, "SUBSITE_NM").trimmed().isEmpty();
}

void saveSiteIdentity(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                      const SiteIdentity& identity)
{
    const QString name = identity.name.trimmed();
    // Checked before the transaction opens, so a refused name leaves the database untouched.
    if (name.isEmpty())
        throw qcdb::DbError(QStringLiteral("사업장명을 입력하십시오."));
    const QString shortName = identity.shortName.trimmed().isEmpty() ? name : identity.shortName.trimmed();
    qcdb::WriteTransaction tx(db);
    const int rows = db.exec(QStringLiteral("UPDATE bsSUBSITE SET SUBSITE_NM = ?, SHSUBSITE_NM = ?, ADDR = ?, TEL = ?, "
                                            "FAX = ? WHERE 부문코드 = ? AND SUBSITE_CD = ?"),
                             {name, shortName, identity.address.trimmed(), identity.tel.trimmed(),
                              identity.fax.trimmed(), buMunCode, subsiteCd});
    // No row matched the department and site. Throwing here comes before the carrier tables are
    // updated and before the commit.
    if (rows <= 0)
        throw qcdb::DbError(QStringLiteral("사업장 자료가 없습니다. 데이타베이스를 확인하십시오."));
    // The site's own rows that were written before it had a name (its options and materials) carry the name they
    // were given then.
    static const QStringList carriers = {QStringLiteral("BSCONFIG_SITE"), QStringLiteral("BSCONFIG_ITEMG_SITE"),
                                         QStringLiteral("QMITEM"), QStringLiteral("QMITEM_INSPT"),
                                         QStringLiteral("QMITEM_SIEVE")};
    for (const QString& table : carriers) {
        // A table or column that this database lacks is passed over; an UPDATE naming it would
        // fail and stop the whole save.
        if (!db.hasTable(table) || !db.columnNames(table).contains(QStringLiteral("SUBSITE_NM")))
            continue;
        // A placeholder can bind values but not a table name, so the name is put into the text; it
        // comes only from the fixed list above. These rows get the short name although their
        // column is called SUBSITE_NM.
        db.exec(QStringLiteral("UPDATE %1 SET SUBSITE_NM = ? WHERE 부문코드 = ? AND SUBSITE_CD = ?").arg(table),
                {shortName, buMunCode, subsiteCd});
    }
    // The last step, so that the site row and its copies change together.
    tx.commit();
}

} // namespace master
