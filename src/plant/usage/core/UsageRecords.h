#pragma once

#include "framework/records/core/SaveResult.h"
#include "plant/usage/core/UsageCalc.h"
#include "qcdb/core/RowSet.h"

#include <QList>
#include <QString>

namespace qcdb {
class QcDatabase;
struct RowsFamilyDef;
} // namespace qcdb

// The records of the material-usage inspection (QM_QCC_0023 with its material rows QM_QCC_0023_DETAIL) and the
// material list they take kinds and tolerances from (QM_QCC_0023_OPTION, one list for the whole database).

namespace usage {

inline const QString kUsageProgram = QStringLiteral("QCC_0023_01");
inline const QString kUsageTable = QStringLiteral("QM_QCC_0023");
inline const QString kUsageRowTable = QStringLiteral("QM_QCC_0023_DETAIL");
inline const QString kMaterialTable = QStringLiteral("QM_QCC_0023_OPTION");
inline const QString kUsageRowSequence = QStringLiteral("QCC_0023_02");

// The seven procedures: the record family's insert, update, delete, list and read, the header read
// QM_QCC_0023_LST01_SP (by IN_CD), the row list QM_QCC_0023_DETAIL_LST01_SP (with the kind and tolerance each row
// was saved with) and the row delete QM_QCC_0023_DEL02_SP. The update stores the header and the rows of the document
// in one transaction; the record delete takes its rows with it.
void registerUsageProcedures();

// One material of the list.
struct ListMaterial
{
    QString name, kind, tolerance, inCd;
};

QList<ListMaterial> materialList(qcdb::QcDatabase& db);
// The kind and tolerance of a material by name; false when the list has no such material.
bool materialByName(qcdb::QcDatabase& db, const QString& name, ListMaterial* out);

// The first row the list's save refuses (1-based) and why; row 0 when every row may be saved.
struct ListProblem
{
    int row = 0;
    QString message;
};
ListProblem materialListCheck(const QList<ListMaterial>& rows);
// Replaces the whole list by the rows, numbered 1 … n in their order and stamped with the saving department and site,
// in one transaction: a failure leaves the stored list as it was.
SaveResult materialListSave(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                            const QList<ListMaterial>& rows);
// Deletes one stored row by its number.
SaveResult materialDelete(qcdb::QcDatabase& db, const QString& inCd);

// A record's stored rows as the form shows them: a material still in the list takes the list's kind and tolerance
// (also for old records), one removed from it keeps those stored with the row. Kinds in *kinds, one per row.
QList<UsageRow> loadedRows(qcdb::QcDatabase& db, const qcdb::RowSet& stored, QStringList* kinds = nullptr);

// The material rows' family (list, save with the header, row delete): each row stored at its position among the rows
// kept; a row holding nothing but its unit and decision is not stored.
qcdb::RowsFamilyDef usageRowsFamily();

// Reads for the form.
qcdb::RowSet usageHeader(qcdb::QcDatabase& db, const QString& inCd);
qcdb::RowSet usageRows(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& inCd);

} // namespace usage
