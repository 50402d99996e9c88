#pragma once

#include <QString>

namespace qcdb {
class QcDatabase;
}

// Site options of the QC database, the ERP database's common options, and document numbers. The routines use the
// data module's connections (ADOConnection1 / QC_Database for the QC database, Erp_DataBase for the ERP); the *_On
// variants take the connection explicitly. Database errors are thrown as qcdb::DbError.

// The option's value for the department and site (by code, by name, or both), the material's own value for an option
// kept per material; empty when the site has no row for it.
QString SiteConfig_Get(const QString& buMunCode, const QString& subsiteCd, const QString& cfgCd, const QString& cfgNm,
                       const QString& itemCd);
QString SiteConfig_GetOn(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& cfgCd,
                         const QString& cfgNm, const QString& itemCd);

// The ERP common option of the current department (BuMunCode); created with the default when missing.
QString CommonOption_Get(const QString& name, const QString& defaultValue);
void CommonOption_Set(const QString& name, const QString& value);
QString CommonOption_GetOn(qcdb::QcDatabase& erp, const QString& buMunCode, const QString& name,
                           const QString& defaultValue);
void CommonOption_SetOn(qcdb::QcDatabase& erp, const QString& buMunCode, const QString& name, const QString& value);

// The proposed document number of a program: prefix + current number padded with zeros to 21 characters. Only
// reads; the counter is not advanced.
QString Sequence_Next(const QString& progCd);
QString Sequence_NextOn(qcdb::QcDatabase& db, const QString& progCd);
