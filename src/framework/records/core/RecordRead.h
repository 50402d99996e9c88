#pragma once

#include <QString>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// One record by its full key (department, site, product, code) through the named procedure of one record: a table
// whose record is read by its _LST01_SP rather than the family's _LST02_SP. Empty when there is none; database errors
// are thrown as qcdb::DbError.
qcdb::RowSet recordReadBy(qcdb::QcDatabase& db, const QString& procName, const QString& buMunCode,
                          const QString& subsiteCd, const QString& productCd, const QString& inCd);
