#pragma once

#include <QString>

namespace qcdb {
class QcDatabase;
}

namespace master {

// Who the site is, as its prints and the main window name it: the row of bsSUBSITE.
struct SiteIdentity
{
    QString name;      // SUBSITE_NM, the full name on the prints
    QString shortName; // SHSUBSITE_NM, the main window's and the records' short name
    QString address;   // ADDR
    QString tel;       // TEL
    QString fax;       // FAX
};

// The identity of the department and site; empty texts when the site has no row.
SiteIdentity siteIdentity(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);

// Whether the database waits for its site's name: a database of a site's own (not the demo) whose site row has none
// yet. Its people are asked for it when they first open it.
bool siteIdentityMissing(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);

// Stores the identity in the site row and the short name in the site's option and material rows that carry it, in one
// transaction. A short name left empty takes the name. Throws qcdb::DbError with a Korean message when the name is
// empty or the site has no row.
void saveSiteIdentity(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                      const SiteIdentity& identity);

} // namespace master
