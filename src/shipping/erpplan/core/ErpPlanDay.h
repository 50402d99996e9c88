#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// The ERP's own shipment plan of ready-mixed concrete, one day at a time, as the laboratory edits its mix columns in
// place: read from the view 출하예정표뷰, written back into the table 출하예정표 with one UPDATE per changed row in one
// transaction of the ERP. Nothing of it is kept in the QC database.
namespace shipping {

// What the ERP at hand has of the plan's optional columns (they differ from plant to plant).
struct ErpPlanShape
{
    bool concreteClass = false; // the view has 콘크리트구분: it, 공기량기준 and 염화물량 are shown and written
    bool tableMixPrint = false;  // the table has 배합출력: the editor has the column
    bool tableRecovered = false; // the table has 회수수적용
    bool viewMixPrint = false;   // the view has 배합출력: it is filled and written
    bool viewRecovered = false;  // the view has 회수수적용
};
ErpPlanShape ErpPlan_Shape(qcdb::QcDatabase& erp);

// One plan row as the editor shows it, by column name (the editor's column names, keys included: 예정번호, 부문코드,
// 제품구분코드).
using ErpPlanRow = QHash<QString, QString>;

// The editor's columns in order for the shape (the optional ones only where the ERP has them).
QStringList ErpPlan_Columns(const ErpPlanShape& shape);
// The columns the laboratory may change.
const QStringList& ErpPlan_EditableColumns();

// The 레미콘 rows of the day, by plan number: the product code's last four characters, the quantities with two
// decimals, the optional columns only where the view has them.
QList<ErpPlanRow> ErpPlan_ReadDay(qcdb::QcDatabase& erp, const QString& day, const ErpPlanShape& shape);

// The plan numbers of the given rows that matched no plan row of the day (deleted or renumbered in the ERP since
// they were read): their change was not written.
struct ErpPlanSaveOutcome
{
    QStringList missing;
};
// Writes the changed rows of the day in one transaction of the ERP, each by its key (예정번호, 부문코드, the day,
// 제품구분코드): the mix columns and 혼화제코드, the optional ones only where the view has them; the admixture's name
// and every read-only column are never written. A failure rolls the whole save back and is thrown as qcdb::DbError.
ErpPlanSaveOutcome ErpPlan_SaveRows(qcdb::QcDatabase& erp, const QString& day, const ErpPlanShape& shape,
                                    const QList<ErpPlanRow>& changed);

// The changed rows (as they were read) that another user stored other values in since: the columns the save writes
// as the table holds them now, compared with the values read, under the row locks of the write's transaction; a plan
// no longer stored is left out (the save names it). The key and written columns of those rows as stored now.
qcdb::RowSet ErpPlan_ChangedMeanwhile(qcdb::QcDatabase& erp, const QString& day, const ErpPlanShape& shape,
                                      const QList<ErpPlanRow>& read);

} // namespace shipping
