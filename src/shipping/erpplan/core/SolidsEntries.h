#pragma once

#include "qcdb/core/RowSet.h"
#include "shipping/erpgrid/core/ErpRows.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace qcdb {
class QcDatabase;
}

// The day's readings of the recovered water per batching plant ("일일고형분및회수수등록"), kept in the ERP table
// 배차관리_일일고형분회수수등록: one row per plant and time, the sludge concentration, the share of recovered water in
// the mixing water and the solids-ratio correction basis. The per-load mix data take, for each load, its plant's latest
// reading at or before the departure. Ready-mixed concrete only (product class 3).
namespace shipping {

// The day and plant a list of readings belongs to.
struct SolidsDay
{
    QString buMunCode; // the current department
    QString siteCode;  // the form's site
    QString day;       // "yyyy-mm-dd"
    QString plant;     // one letter: A, B or C
};

// The plant choices of the condition bar, the first the initial one.
const QStringList& solidsPlantChoices();
// The plant a choice stands for: its first character ("B배차" gives "B").
QString solidsPlantLetter(const QString& choice);

// The table, its key (in key order) and the columns a row writes.
const QString& solidsTable();
const QStringList& solidsKeyColumns();
const QStringList& solidsColumns();

// The readings of the day and plant, ordered by time; every column of the table.
erpgrid::ErpQuery solidsQuery(const SolidsDay& day);
qcdb::RowSet SolidsEntries_Read(qcdb::QcDatabase& erp, const SolidsDay& day);
// The form's statements: every column written, a row found by the old values of its key.
const erpgrid::RowStatements& solidsStatements();
// What a save of changed or deleted readings compares first: every column the update writes, by the reading's key.
const erpgrid::RowCheck& solidsCheck();

// The values a new reading starts with: the day's key and the correction basis typed in the condition bar at that
// moment (commas dropped; 0 when it is empty or no number). Time, concentration, ratio and remark are left to the user.
QHash<QString, QVariant> solidsNewRow(const SolidsDay& day, const QString& basisText);

// The department's common option "고형분율보정기준": the correction basis new readings start with ("0" when the
// department has none yet, which is then recorded).
QString solidsBasis_Read(qcdb::QcDatabase& erp, const QString& buMunCode);
void solidsBasis_Write(qcdb::QcDatabase& erp, const QString& buMunCode, const QString& text);

} // namespace shipping
