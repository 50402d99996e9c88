#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace qcdb {
class QcDatabase;
class RowSet;
} // namespace qcdb

// The reads of the test-record template, on the QC connection given. Database errors are thrown as qcdb::DbError.

// Item master entry of a test item (QMS_INSPTITEM by USER_CD): its unit and its allowance method; empty when the
// item is missing.
QString InsptItem_Unit(qcdb::QcDatabase& db, const QString& userCd);
QString InsptItem_AllowCalc(qcdb::QcDatabase& db, const QString& userCd);

// The site's standard and allowance of a test item for a material (QMITEM_INSPT); empty texts when there is none.
struct ItemStandard
{
    QString standard;
    QString allowance;
    bool found = false; // the site has an entry for the item and material
};
ItemStandard ItemInspt_Standard(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                const QString& itemCd, const QString& userCd);

// The site options offered to a program: (CFG_NM, CFG_VAL) of BSCONFIG_SITE joined with BSCONFIG for the codes that
// BSCONFIG_PRO lists for the program; limited to one code when cfgCd is given. Empty when the database keeps no
// program list.
QList<QPair<QString, QString>> ProgramOptions_Load(qcdb::QcDatabase& db, const QString& programId,
                                                   const QString& buMunCode, const QString& subsiteCd,
                                                   const QString& cfgCd);
