#pragma once

#include <QList>
#include <QString>
#include <QVariant>

namespace qcdb {
class QcDatabase;
class RowSet;
} // namespace qcdb

// Reads of the material and product pages. Database errors are thrown as qcdb::DbError.

// Item codes of the material groups (root rows of QMITEM) of a product at a site, in their order.
QList<int> materialGroupCodes(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                              const QString& productCd);
// True when the catalogue of grades (QMSITEMG) holds an entry in use under the grade group.
bool catalogueHasGrades(qcdb::QcDatabase& db, const QVariant& itemgCd);
// The products of a site (BS_SITEPROD): PRODUCT_CD and PRODUCT_NM.
qcdb::RowSet siteProducts(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);
