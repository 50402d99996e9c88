#pragma once

#include "framework/records/core/SaveResult.h"
#include "plant/aggregate/core/AggregateTestDocs.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>

class QcGridModel;
struct RecordWriter;
namespace qcdb {
class QcDatabase;
struct RowSet;
} // namespace qcdb

// The writes of the process-control aggregate test. Each builds its document, leaves a copy in the save-document
// folder and runs its one procedure, which applies every group of the document in one transaction; what that came
// to is returned, never shown.

// The record: header, aggregate rows with their sieve and test rows (QM_QCC_0005_UDT01_SP).
SaveResult AggregateTest_Update(qcdb::QcDatabase& db, const QString& progCd,
                                const QList<QPair<QString, QString>>& header, const QList<AggregateRowCells>& rows,
                                const QStringList& sieveCodes, const QString& xmlFolder);
// The saved aggregate rows named by their SUB_IN_CD, with their sieve and test rows (QM_QCC_0005_DEL02_SP).
SaveResult AggregateTest_DeleteRows(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                    const QString& productCd, const QString& inCd, const QStringList& subInCds,
                                    const QString& xmlFolder);

// What the form's grids hold for the save: the header's saved cells (tag 100) by field name, and the aggregate rows of
// the aggregate grid by column name with their unsaved-change marks.
QList<QPair<QString, QString>> AggregateTest_HeaderFields(const QcGridModel& header);
AggregateRowCells AggregateTest_Row(const QcGridModel& rows, int row);
QList<AggregateRowCells> AggregateTest_Rows(const QcGridModel& rows);
// The update document of the grids, for telling unsaved edits, and the record's update from them.
QByteArray AggregateTest_State(qcdb::QcDatabase& db, const QcGridModel& header, const QcGridModel& rows,
                               const QStringList& sieveCodes);
SaveResult AggregateTest_Update(qcdb::QcDatabase& db, const QString& progCd, const QcGridModel& header,
                                const QcGridModel& rows, const QStringList& sieveCodes, const QString& xmlFolder);
// The record's own writer for its layout: what its update would send, from the header a_gr and the aggregate rows
// d_gr for the sieves those rows are laid out for (compared to tell unsaved edits), and that update.
RecordWriter AggregateTest_Writer(const std::function<qcdb::QcDatabase&()>& db, const std::function<QString()>& progCd);
// What is stored of a record: its header, its aggregate rows and their sieve and test rows, every table its update and
// deletes write, read for the check against another user's change.
QList<qcdb::RowSet> AggregateTest_Stored(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                         const QString& productCd, const QString& inCd);
// A new record after previousInCd (QM_QCC_0005_INS_SP); *inCd is the code it was given.
SaveResult AggregateTest_Insert(qcdb::QcDatabase& db, const QString& progCd, const QString& buMunCode,
                                const QString& subsiteCd, const QString& productCd, const QString& previousInCd,
                                const QString& xmlFolder, QString* inCd);
